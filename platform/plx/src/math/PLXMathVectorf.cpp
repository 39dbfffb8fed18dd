/*
 * Converts vectors between double and single precision: ToFloat narrows each component, and
 * ToVector widens it back without further loss.
 */
#include "PLXMathVectorf.h"

#include "PLXMathFloat.h"

using plx_math::ToFloat;

PLXMathVectorf::PLXMathVectorf(const PLXMathVector& iVector) noexcept
    : x(ToFloat(iVector.GetX())), y(ToFloat(iVector.GetY())), z(ToFloat(iVector.GetZ())) {}

PLXMathVector PLXMathVectorf::ToVector() const noexcept {
  return PLXMathVector(static_cast<double>(x), static_cast<double>(y), static_cast<double>(z));
}
