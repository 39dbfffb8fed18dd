/*
 * Applies and composes affine maps: a point takes the matrix and then the translation, while a
 * vector takes the matrix alone, since moving the origin does not change a direction.
 */
#include "PLXMathTransformation.h"

PLXMathTransformation::PLXMathTransformation(const PLXMath3x3Matrix& iMatrix,
                                             const PLXMathVector& iTranslation) noexcept
    : _matrix(iMatrix), _translation(iTranslation) {}

PLXMathTransformation::PLXMathTransformation(const PLXMathVector& iTranslation) noexcept
    : _translation(iTranslation) {}

PLXMathPoint PLXMathTransformation::operator*(const PLXMathPoint& iPoint) const noexcept {
  const PLXMathVector moved =
      _matrix * PLXMathVector(iPoint.GetX(), iPoint.GetY(), iPoint.GetZ()) + _translation;
  return PLXMathPoint(moved.GetX(), moved.GetY(), moved.GetZ());
}

PLXMathVector PLXMathTransformation::operator*(const PLXMathVector& iVector) const noexcept {
  return _matrix * iVector;
}

PLXMathTransformation PLXMathTransformation::operator*(
    const PLXMathTransformation& iOther) const noexcept {
  // The right operand acts first: M1*(M2*p + t2) + t1 = (M1*M2)*p + (M1*t2 + t1). Swapping the
  // operands therefore gives another map in general.
  return PLXMathTransformation(_matrix * iOther._matrix,
                               _matrix * iOther._translation + _translation);
}
