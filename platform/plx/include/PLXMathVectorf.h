/// @file
/// A vector in single precision, for data read from files and handed to graphics: three float
/// components, open for direct access.
#pragma once

#include "PLXMathVector.h"
#include "PLXPlatformExport.h"

class ExportedByPLXPlatform PLXMathVectorf {
 public:
  /// The null vector.
  constexpr PLXMathVectorf() noexcept = default;
  constexpr PLXMathVectorf(float iX, float iY, float iZ) noexcept : x(iX), y(iY), z(iZ) {}
  /// The double vector rounded to float (out-of-range values become infinite).
  explicit PLXMathVectorf(const PLXMathVector& iVector) noexcept;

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
  /// The same vector in double precision.
  PLXMathVector ToVector() const noexcept;

  friend bool operator==(const PLXMathVectorf&, const PLXMathVectorf&) noexcept = default;

  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
};
