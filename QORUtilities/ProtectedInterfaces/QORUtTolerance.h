/// @file
/// The library's geometric tolerances: fixed constants, and the length tolerance and model size
/// of the platform tolerance object the instance refers to (the default tolerance, or the one a
/// component provides). The tolerance object is shared, not owned.
#pragma once

#include "PLXBaseUnknown_var.h"
#include "QORUtGeneralExport.h"

class PLXTolerance;

class ExportedByQORUtGeneral QORUtTolerance {
 public:
  /// Refers to the platform's default tolerance.
  QORUtTolerance();
  /// Refers to the tolerance of iComponent's QORIUtToleranceProvider; the default tolerance when
  /// the handle is empty, the component has no provider, or the provider gives none.
  explicit QORUtTolerance(const PLXBaseUnknown_var& iComponent);
  /// Copies share the tolerance object.
  QORUtTolerance(const QORUtTolerance& iOther) = default;
  QORUtTolerance& operator=(const QORUtTolerance& iOther) = default;
  ~QORUtTolerance();

  /// Constants: the same numbers whatever tolerance object the instance refers to.
  double AbsoluteTol() const { return 1e-9; }
  double AbsoluteTolSq() const { return 1e-18; }
  double AlmostZero() const { return 1e-13; }
  double CosZeroAngle() const { return 0.999999984769; }
  double Infinity() const { return 1e18; }
  double ModelResolution() const { return 0.001; }
  double ModelResolutionSq() const { return 1e-6; }
  double OneDegreeInRadiansAngle() const { return 0.0174532925; }
  double SinZeroAngle() const { return 0.0001745329; }
  double TessellationTol() const { return 0.1; }
  double TessellationTolSq() const { return 0.01; }
  double TimeTolerance() const { return 1e-10; }
  double ZeroAngle() const { return 0.000174532925; }

  /// From the tolerance object (0.0 when the instance refers to none). A tolerance object in its
  /// error state is reported to the platform before its value is given.
  double LengthTol() const;
  double LengthTolSq() const;
  double ModelSize() const;

 private:
  const PLXTolerance* _tolerance = nullptr;
};
