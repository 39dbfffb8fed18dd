// Rounding of double coordinates to the single-precision point and vector.
#pragma once

#include <cfloat>
#include <cmath>

namespace plx_math {

// Rounds to float; a finite value beyond the float range becomes the infinity of its sign.
inline float ToFloat(double iValue) {
  if (std::isfinite(iValue) && std::fabs(iValue) > static_cast<double>(FLT_MAX)) {
    return iValue > 0.0 ? HUGE_VALF : -HUGE_VALF;
  }
  return static_cast<float>(iValue);
}

}  // namespace plx_math
