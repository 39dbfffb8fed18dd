/*
 * Maintains an axis-aligned box as a low and a high corner that grow to take in points. The _empty
 * flag marks a box that has taken in no point yet, and the first accepted point sets both corners.
 * From (0, 5, 0) and (3, 1, 2) the corners become (0, 1, 0) and (3, 5, 2).
 */
#include "PLXMathBox.h"

#include <cmath>

PLXMathBox::PLXMathBox(const PLXMathPoint& iFirst, const PLXMathPoint& iSecond) noexcept {
  AddInside(iFirst);
  AddInside(iSecond);
}

void PLXMathBox::AddInside(const PLXMathPoint& iPoint) noexcept {
  const double x = iPoint.GetX();
  const double y = iPoint.GetY();
  const double z = iPoint.GetZ();
  // One NaN coordinate rejects the whole point, leaving the box unchanged.
  if (std::isnan(x) || std::isnan(y) || std::isnan(z)) return;
  if (_empty) {
    _low = iPoint;
    _high = iPoint;
    _empty = false;
    return;
  }
  // No NaN comes this far, so plain comparisons order every coordinate.
  _low.SetCoord(x < _low.GetX() ? x : _low.GetX(), y < _low.GetY() ? y : _low.GetY(),
                z < _low.GetZ() ? z : _low.GetZ());
  _high.SetCoord(x > _high.GetX() ? x : _high.GetX(), y > _high.GetY() ? y : _high.GetY(),
                 z > _high.GetZ() ? z : _high.GetZ());
}

void PLXMathBox::AddInside(const PLXMathBox& iOther) noexcept {
  if (iOther._empty) return;
  // The two extreme corners bound the other box on every axis, so adding them covers it.
  AddInside(iOther._low);
  AddInside(iOther._high);
}

void PLXMathBox::GetExtremities(double& oXMin, double& oXMax, double& oYMin, double& oYMax,
                                double& oZMin, double& oZMax) const noexcept {
  oXMin = _low.GetX();
  oXMax = _high.GetX();
  oYMin = _low.GetY();
  oYMax = _high.GetY();
  oZMin = _low.GetZ();
  oZMax = _high.GetZ();
}

// Points on the boundary count as inside.
bool PLXMathBox::IsInside(const PLXMathPoint& iPoint) const noexcept {
  if (_empty) return false;
  return iPoint.GetX() >= _low.GetX() && iPoint.GetX() <= _high.GetX() &&
         iPoint.GetY() >= _low.GetY() && iPoint.GetY() <= _high.GetY() &&
         iPoint.GetZ() >= _low.GetZ() && iPoint.GetZ() <= _high.GetZ();
}
