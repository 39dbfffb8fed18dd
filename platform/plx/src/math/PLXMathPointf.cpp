/*
 * Converts points between double and single precision: ToFloat narrows each coordinate, and
 * ToPoint widens it back without further loss.
 */
#include "PLXMathPointf.h"

#include "PLXMathFloat.h"

using plx_math::ToFloat;

PLXMathPointf::PLXMathPointf(const PLXMathPoint& iPoint) noexcept
    : x(ToFloat(iPoint.GetX())), y(ToFloat(iPoint.GetY())), z(ToFloat(iPoint.GetZ())) {}

PLXMathPoint PLXMathPointf::ToPoint() const noexcept {
  return PLXMathPoint(static_cast<double>(x), static_cast<double>(y), static_cast<double>(z));
}
