/*
 * Stores a 3x3 matrix by row and column, while building it from vectors and handing it back by
 * columns. A column is the image of the matching base vector, which is why the matrix product can
 * be formed by applying the left matrix to the columns of the right one. Vectors are treated as
 * columns standing to the right of the matrix.
 */
#include "PLXMath3x3Matrix.h"

#include <cmath>

PLXMath3x3Matrix::PLXMath3x3Matrix() noexcept
    : _coef{{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}} {}

PLXMath3x3Matrix::PLXMath3x3Matrix(const PLXMathVector& iFirstColumn,
                                   const PLXMathVector& iSecondColumn,
                                   const PLXMathVector& iThirdColumn) noexcept
    : _coef{{iFirstColumn.GetX(), iSecondColumn.GetX(), iThirdColumn.GetX()},
            {iFirstColumn.GetY(), iSecondColumn.GetY(), iThirdColumn.GetY()},
            {iFirstColumn.GetZ(), iSecondColumn.GetZ(), iThirdColumn.GetZ()}} {}

// Starts from the identity, which remains when the axis cannot be normalised. The angle is in
// radians. For axis (0, 0, 1) and a quarter turn, c is about 0 and s is 1, so the first column
// becomes (0, 1, 0): X turns towards Y.
PLXMath3x3Matrix::PLXMath3x3Matrix(const PLXMathVector& iAxis, double iAngle) noexcept
    : PLXMath3x3Matrix() {
  PLXMathVector axis(iAxis);
  if (FAILED(axis.Normalize())) return;
  // Rodrigues' rotation formula.
  const double c = std::cos(iAngle);
  const double s = std::sin(iAngle);
  const double t = 1.0 - c;
  const double x = axis.GetX();
  const double y = axis.GetY();
  const double z = axis.GetZ();
  _coef[0][0] = t * x * x + c;
  _coef[0][1] = t * x * y - s * z;
  _coef[0][2] = t * x * z + s * y;
  _coef[1][0] = t * x * y + s * z;
  _coef[1][1] = t * y * y + c;
  _coef[1][2] = t * y * z - s * x;
  _coef[2][0] = t * x * z - s * y;
  _coef[2][1] = t * y * z + s * x;
  _coef[2][2] = t * z * z + c;
}

PLXMathVector PLXMath3x3Matrix::GetFirstColumn() const noexcept {
  return PLXMathVector(_coef[0][0], _coef[1][0], _coef[2][0]);
}

PLXMathVector PLXMath3x3Matrix::GetSecondColumn() const noexcept {
  return PLXMathVector(_coef[0][1], _coef[1][1], _coef[2][1]);
}

PLXMathVector PLXMath3x3Matrix::GetThirdColumn() const noexcept {
  return PLXMathVector(_coef[0][2], _coef[1][2], _coef[2][2]);
}

// Indices run from 0 to 2. Others read as 0.0, which cannot be told from a stored zero, and
// SetCoef ignores them.
double PLXMath3x3Matrix::GetCoef(int iRow, int iColumn) const noexcept {
  if (iRow < 0 || iRow > 2 || iColumn < 0 || iColumn > 2) return 0.0;
  return _coef[iRow][iColumn];
}

void PLXMath3x3Matrix::SetCoef(int iRow, int iColumn, double iValue) noexcept {
  if (iRow < 0 || iRow > 2 || iColumn < 0 || iColumn > 2) return;
  _coef[iRow][iColumn] = iValue;
}

PLXMathVector PLXMath3x3Matrix::operator*(const PLXMathVector& iVector) const noexcept {
  const double x = iVector.GetX();
  const double y = iVector.GetY();
  const double z = iVector.GetZ();
  return PLXMathVector(_coef[0][0] * x + _coef[0][1] * y + _coef[0][2] * z,
                       _coef[1][0] * x + _coef[1][1] * y + _coef[1][2] * z,
                       _coef[2][0] * x + _coef[2][1] * y + _coef[2][2] * z);
}

// Order matters: applying the product to a vector applies iOther first, then this matrix.
PLXMath3x3Matrix PLXMath3x3Matrix::operator*(const PLXMath3x3Matrix& iOther) const noexcept {
  return PLXMath3x3Matrix(*this * iOther.GetFirstColumn(), *this * iOther.GetSecondColumn(),
                          *this * iOther.GetThirdColumn());
}

// Equality is exact, with no tolerance, so rounding differences count and a NaN coefficient makes
// a matrix unequal even to itself.
bool operator==(const PLXMath3x3Matrix& iLeft, const PLXMath3x3Matrix& iRight) noexcept {
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      if (iLeft.GetCoef(row, column) != iRight.GetCoef(row, column)) return false;
    }
  }
  return true;
}
