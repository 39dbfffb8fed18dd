/// @file
/// A direction of the platform's mathematics: a vector kept at unit length. A vector that has no
/// direction (zero length or not finite) is kept as given.
#pragma once

#include "PLXMathVector.h"
#include "PLXPlatformExport.h"

class ExportedByPLXPlatform PLXMathDirection : public PLXMathVector {
 public:
  /// The direction of x.
  constexpr PLXMathDirection() noexcept : PLXMathVector(1.0, 0.0, 0.0) {}
  /// The components divided by their length (kept as given when they have no direction).
  PLXMathDirection(double iX, double iY, double iZ) noexcept;
  PLXMathDirection(const PLXMathVector& iVector) noexcept;
  explicit PLXMathDirection(const double iCoord[3]) noexcept;

  /// Sets the components and brings them to unit length as the constructors do.
  void SetCoord(double iX, double iY, double iZ) noexcept;
  void SetCoord(const double iCoord[3]) noexcept;
};
