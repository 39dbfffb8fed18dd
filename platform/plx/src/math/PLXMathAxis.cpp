/*
 * Holds an origin and three directions, by default the base vectors I, J and K. New directions are
 * normalised one by one through PLXMathDirection, but are not made perpendicular to each other.
 */
#include "PLXMathAxis.h"

PLXMathAxis::PLXMathAxis() noexcept : _first(PLXMathI), _second(PLXMathJ), _third(PLXMathK) {}

PLXMathAxis::PLXMathAxis(const PLXMathPoint& iOrigin, const PLXMathVector& iFirst,
                         const PLXMathVector& iSecond, const PLXMathVector& iThird) noexcept
    : _origin(iOrigin), _first(iFirst), _second(iSecond), _third(iThird) {}

void PLXMathAxis::SetDirections(const PLXMathVector& iFirst, const PLXMathVector& iSecond,
                                const PLXMathVector& iThird) noexcept {
  _first = PLXMathDirection(iFirst);
  _second = PLXMathDirection(iSecond);
  _third = PLXMathDirection(iThird);
}
