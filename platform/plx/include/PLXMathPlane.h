/// @file
/// A plane of the platform's mathematics: an origin and two directions in the plane. The normal
/// is the unit cross product of the directions.
#pragma once

#include "PLXMathDirection.h"
#include "PLXMathPoint.h"
#include "PLXPlatformExport.h"

class ExportedByPLXPlatform PLXMathPlane {
 public:
  /// The plane z = 0: origin, x and y.
  PLXMathPlane() noexcept;
  /// The directions are brought to unit length; they are not made orthogonal.
  PLXMathPlane(const PLXMathPoint& iOrigin, const PLXMathVector& iFirst,
               const PLXMathVector& iSecond) noexcept;

  const PLXMathPoint& GetOrigin() const noexcept { return _origin; }
  const PLXMathDirection& GetFirstDirection() const noexcept { return _first; }
  const PLXMathDirection& GetSecondDirection() const noexcept { return _second; }
  /// The unit normal; the null vector when the two directions are parallel.
  PLXMathVector GetNormal() const noexcept;
  /// The unsigned distance of iPoint to the plane; 0 for every point when the plane has no
  /// normal.
  double DistanceTo(const PLXMathPoint& iPoint) const noexcept;

 private:
  PLXMathPoint _origin;
  PLXMathDirection _first;
  PLXMathDirection _second;
};
