/// @file
/// The platform's tolerance object: the length below which two points are one, and the size of
/// the largest model the tolerance suits. An object built from values that do not make a usable
/// tolerance is in its error state; its accessors then report it before answering.
#pragma once

#include <cstdint>

#include "PLXPlatformExport.h"

class ExportedByPLXPlatform PLXTolerance {
 public:
  /// The platform's default values: a length tolerance of 0.001 and a model size of 1e6.
  PLXTolerance() noexcept;
  /// A tolerance of its own. It is in its error state unless 0 \< iLengthTol \< iModelSize and
  /// both are finite; the values are kept as given either way.
  PLXTolerance(double iLengthTol, double iModelSize) noexcept;

  /// The length tolerance. In the error state PLXToleranceError is called with this object
  /// first; the stored value is then returned.
  double GetLengthTol() const;
  /// The model size; reports the error state as GetLengthTol does.
  double GetModelSize() const;
  /// True when the values do not make a usable tolerance.
  bool IsInErrorState() const noexcept { return _inError; }

 private:
  double _lengthTol;
  double _modelSize;
  bool _inError;
};

/// The process-wide default tolerance, built on first use; it lives until the process ends.
ExportedByPLXPlatform const PLXTolerance& PLXGetDefaultTolerance();

/// Reports the use of a tolerance object in its error state: the report is counted and handed to
/// the installed handler, if any; it returns to the caller.
ExportedByPLXPlatform void PLXToleranceError(const PLXTolerance& iTolerance);

using PLXToleranceErrorHandler = void (*)(const PLXTolerance& iTolerance);
/// Installs the function that receives the reports (null: none) and returns the previous one.
ExportedByPLXPlatform PLXToleranceErrorHandler
PLXSetToleranceErrorHandler(PLXToleranceErrorHandler iHandler);
/// How many reports PLXToleranceError has received in this process.
ExportedByPLXPlatform std::uint64_t PLXGetToleranceErrorCount();
