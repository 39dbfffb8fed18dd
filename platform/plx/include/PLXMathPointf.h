/// @file
/// A point in single precision, for data read from files and handed to graphics: three float
/// coordinates, open for direct access.
#pragma once

#include "PLXMathPoint.h"
#include "PLXPlatformExport.h"

class ExportedByPLXPlatform PLXMathPointf {
 public:
  /// The origin.
  constexpr PLXMathPointf() noexcept = default;
  constexpr PLXMathPointf(float iX, float iY, float iZ) noexcept : x(iX), y(iY), z(iZ) {}
  /// The double point rounded to float (out-of-range values become infinite).
  explicit PLXMathPointf(const PLXMathPoint& iPoint) noexcept;

  void SetCoord(float iX, float iY, float iZ) noexcept {
    x = iX;
    y = iY;
    z = iZ;
  }
  void GetCoord(float& oX, float& oY, float& oZ) const noexcept {
    oX = x;
    oY = y;
    oZ = z;
  }
  /// The same point in double precision.
  PLXMathPoint ToPoint() const noexcept;

  friend bool operator==(const PLXMathPointf&, const PLXMathPointf&) noexcept = default;

  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
};
