/*
 * Describes a plane by an origin and two directions, and derives its normal from their cross
 * product on each call. Parallel directions give a zero normal, which makes DistanceTo return 0.
 */
#include "PLXMathPlane.h"

#include <cmath>

PLXMathPlane::PLXMathPlane() noexcept : _first(PLXMathI), _second(PLXMathJ) {}

PLXMathPlane::PLXMathPlane(const PLXMathPoint& iOrigin, const PLXMathVector& iFirst,
                           const PLXMathVector& iSecond) noexcept
    : _origin(iOrigin), _first(iFirst), _second(iSecond) {}

PLXMathVector PLXMathPlane::GetNormal() const noexcept {
  PLXMathVector normal = _first ^ _second;
  if (FAILED(normal.Normalize())) return PLXMathVector();
  return normal;
}

double PLXMathPlane::DistanceTo(const PLXMathPoint& iPoint) const noexcept {
  return std::fabs((iPoint - _origin) * GetNormal());
}
