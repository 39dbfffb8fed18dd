/*
 * Implements arithmetic on vectors of three doubles, with * as scaling or dot product and ^ as
 * cross product. The binary + and - and the scalings copy an operand and reuse the compound
 * operators, so each rule is written once. Normalize and IsParallel build on Norm and refuse
 * lengths that are zero or not finite, while the plain operators check nothing.
 */
#include "PLXMathVector.h"

#include <cmath>

const PLXMathVector PLXMathI(1.0, 0.0, 0.0);
const PLXMathVector PLXMathJ(0.0, 1.0, 0.0);
const PLXMathVector PLXMathK(0.0, 0.0, 1.0);

PLXMathVector::PLXMathVector(const double iCoord[3]) noexcept
    : _x(iCoord[0]), _y(iCoord[1]), _z(iCoord[2]) {}

void PLXMathVector::GetCoord(double& oX, double& oY, double& oZ) const noexcept {
  oX = _x;
  oY = _y;
  oZ = _z;
}

void PLXMathVector::GetCoord(double oCoord[3]) const noexcept {
  oCoord[0] = _x;
  oCoord[1] = _y;
  oCoord[2] = _z;
}

void PLXMathVector::SetCoord(double iX, double iY, double iZ) noexcept {
  _x = iX;
  _y = iY;
  _z = iZ;
}

void PLXMathVector::SetCoord(const double iCoord[3]) noexcept {
  SetCoord(iCoord[0], iCoord[1], iCoord[2]);
}

double PLXMathVector::SquareNorm() const noexcept { return _x * _x + _y * _y + _z * _z; }

// hypot avoids overflow in the intermediate squares: for (1e200, 0, 0) SquareNorm gives infinity,
// but Norm gives 1e200.
double PLXMathVector::Norm() const noexcept { return std::hypot(_x, _y, _z); }

HRESULT PLXMathVector::Normalize() noexcept {
  const double length = Norm();
  // Written as a negated comparison so that NaN fails as well as zero. The vector is left
  // unchanged on failure.
  if (!(length > 0.0) || !std::isfinite(length)) return E_FAIL;
  _x /= length;
  _y /= length;
  _z /= length;
  return S_OK;
}

int PLXMathVector::IsParallel(const PLXMathVector& iOther, double iAngleTolerance) const noexcept {
  const double length = Norm();
  const double otherLength = iOther.Norm();
  if (!(length > 0.0) || !(otherLength > 0.0) || !std::isfinite(length) ||
      !std::isfinite(otherLength)) {
    return 0;
  }
  // For unit vectors the length of the cross product is the sine of their angle, so opposite
  // directions count as parallel too: (1,0,0) and (-2,0,0) give 0 and pass. Dividing first keeps
  // large lengths from overflowing the products. The tolerance is in radians and is meaningful
  // from 0 to pi/2, as its sine falls again beyond that.
  const PLXMathVector cross = (*this / length) ^ (iOther / otherLength);
  return cross.Norm() <= std::sin(iAngleTolerance) ? 1 : 0;
}

PLXMathVector& PLXMathVector::operator+=(const PLXMathVector& iOther) noexcept {
  _x += iOther._x;
  _y += iOther._y;
  _z += iOther._z;
  return *this;
}

PLXMathVector& PLXMathVector::operator-=(const PLXMathVector& iOther) noexcept {
  _x -= iOther._x;
  _y -= iOther._y;
  _z -= iOther._z;
  return *this;
}

PLXMathVector& PLXMathVector::operator*=(double iFactor) noexcept {
  _x *= iFactor;
  _y *= iFactor;
  _z *= iFactor;
  return *this;
}

PLXMathVector operator+(const PLXMathVector& iLeft, const PLXMathVector& iRight) noexcept {
  PLXMathVector result(iLeft);
  return result += iRight;
}

PLXMathVector operator-(const PLXMathVector& iLeft, const PLXMathVector& iRight) noexcept {
  PLXMathVector result(iLeft);
  return result -= iRight;
}

PLXMathVector operator-(const PLXMathVector& iVector) noexcept {
  return PLXMathVector(-iVector.GetX(), -iVector.GetY(), -iVector.GetZ());
}

PLXMathVector operator*(double iFactor, const PLXMathVector& iVector) noexcept {
  PLXMathVector result(iVector);
  return result *= iFactor;
}

PLXMathVector operator*(const PLXMathVector& iVector, double iFactor) noexcept {
  return iFactor * iVector;
}

// A zero divisor is not trapped: the components become infinite or NaN under IEEE arithmetic.
PLXMathVector operator/(const PLXMathVector& iVector, double iDivisor) noexcept {
  return PLXMathVector(iVector.GetX() / iDivisor, iVector.GetY() / iDivisor,
                       iVector.GetZ() / iDivisor);
}

double operator*(const PLXMathVector& iLeft, const PLXMathVector& iRight) noexcept {
  return iLeft.GetX() * iRight.GetX() + iLeft.GetY() * iRight.GetY() + iLeft.GetZ() * iRight.GetZ();
}

// Right-handed: I ^ J gives K, and swapping the operands flips the sign. In C++ ^ binds more
// loosely than + and ==, so calls inside larger expressions need parentheses.
PLXMathVector operator^(const PLXMathVector& iLeft, const PLXMathVector& iRight) noexcept {
  return PLXMathVector(iLeft.GetY() * iRight.GetZ() - iLeft.GetZ() * iRight.GetY(),
                       iLeft.GetZ() * iRight.GetX() - iLeft.GetX() * iRight.GetZ(),
                       iLeft.GetX() * iRight.GetY() - iLeft.GetY() * iRight.GetX());
}
