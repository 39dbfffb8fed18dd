#include "PLXMathVectorf.h"

#include <cfloat>
#include <cmath>

namespace {

// Rounds to float; a finite value beyond the float range becomes the infinity of its sign.
float ToFloat(double iValue) {
  if (std::isfinite(iValue) && std::fabs(iValue) > static_cast<double>(FLT_MAX)) {
    return iValue > 0.0 ? HUGE_VALF : -HUGE_VALF;
  }
  return static_cast<float>(iValue);
}

}  // namespace

PLXMathVectorf::PLXMathVectorf(const PLXMathVector& iVector) noexcept
    : x(ToFloat(iVector.GetX())),
      y(ToFloat(iVector.GetY())),
      z(ToFloat(iVector.GetZ())) {}

PLXMathVector PLXMathVectorf::ToVector() const noexcept {
  return PLXMathVector(static_cast<double>(x), static_cast<double>(y), static_cast<double>(z));
}
