/*
 * Builds vectors that are scaled to unit length whenever they are set. The constructors and the
 * array overload lead to one SetCoord, which turns (3, 0, 4) into (0.6, 0, 0.8).
 */
#include "PLXMathDirection.h"

PLXMathDirection::PLXMathDirection(double iX, double iY, double iZ) noexcept {
  SetCoord(iX, iY, iZ);
}

PLXMathDirection::PLXMathDirection(const PLXMathVector& iVector) noexcept {
  SetCoord(iVector.GetX(), iVector.GetY(), iVector.GetZ());
}

PLXMathDirection::PLXMathDirection(const double iCoord[3]) noexcept {
  SetCoord(iCoord[0], iCoord[1], iCoord[2]);
}

void PLXMathDirection::SetCoord(double iX, double iY, double iZ) noexcept {
  // The qualified name reaches the base setter; unqualified, this call would recurse.
  PLXMathVector::SetCoord(iX, iY, iZ);
  // A vector without a direction stays as given.
  (void)Normalize();
}

void PLXMathDirection::SetCoord(const double iCoord[3]) noexcept {
  SetCoord(iCoord[0], iCoord[1], iCoord[2]);
}
