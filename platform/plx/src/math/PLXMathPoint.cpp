/*
 * Implements points and their arithmetic with vectors: subtracting two points gives a vector, and
 * adding a vector to a point gives a point. Distances are norms of such differences.
 */
#include "PLXMathPoint.h"

#include <cmath>

const PLXMathPoint PLXMathO(0.0, 0.0, 0.0);

PLXMathPoint::PLXMathPoint(const double iCoord[3]) noexcept
    : _x(iCoord[0]), _y(iCoord[1]), _z(iCoord[2]) {}

void PLXMathPoint::GetCoord(double& oX, double& oY, double& oZ) const noexcept {
  oX = _x;
  oY = _y;
  oZ = _z;
}

void PLXMathPoint::GetCoord(double oCoord[3]) const noexcept {
  oCoord[0] = _x;
  oCoord[1] = _y;
  oCoord[2] = _z;
}

void PLXMathPoint::SetCoord(double iX, double iY, double iZ) noexcept {
  _x = iX;
  _y = iY;
  _z = iZ;
}

void PLXMathPoint::SetCoord(const double iCoord[3]) noexcept {
  SetCoord(iCoord[0], iCoord[1], iCoord[2]);
}

// Gives the distance squared: from (0, 0, 0) to (3, 4, 0) it is 25, where DistanceTo gives 5.
double PLXMathPoint::SquareDistanceTo(const PLXMathPoint& iOther) const noexcept {
  return (iOther - *this).SquareNorm();
}

double PLXMathPoint::DistanceTo(const PLXMathPoint& iOther) const noexcept {
  return (iOther - *this).Norm();
}

PLXMathPoint& PLXMathPoint::operator+=(const PLXMathVector& iVector) noexcept {
  _x += iVector.GetX();
  _y += iVector.GetY();
  _z += iVector.GetZ();
  return *this;
}

PLXMathPoint& PLXMathPoint::operator-=(const PLXMathVector& iVector) noexcept {
  _x -= iVector.GetX();
  _y -= iVector.GetY();
  _z -= iVector.GetZ();
  return *this;
}

// The vector leads from the second operand to the first, so swapping them reverses its sign.
PLXMathVector operator-(const PLXMathPoint& iTo, const PLXMathPoint& iFrom) noexcept {
  return PLXMathVector(iTo.GetX() - iFrom.GetX(), iTo.GetY() - iFrom.GetY(),
                       iTo.GetZ() - iFrom.GetZ());
}

PLXMathPoint operator+(const PLXMathPoint& iPoint, const PLXMathVector& iVector) noexcept {
  // The compound operator changes its left operand, so it works on a copy and the caller's point
  // stays unchanged.
  PLXMathPoint result(iPoint);
  return result += iVector;
}

PLXMathPoint operator-(const PLXMathPoint& iPoint, const PLXMathVector& iVector) noexcept {
  PLXMathPoint result(iPoint);
  return result -= iVector;
}
