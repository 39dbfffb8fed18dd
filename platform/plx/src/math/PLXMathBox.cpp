/*
 * Keeps an axis-aligned box as a low and a high corner, grown by points or by other boxes.
 */
#include "PLXMathBox.h"

PLXMathBox::PLXMathBox(const PLXMathPoint& iFirst, const PLXMathPoint& iSecond) noexcept {
  AddInside(iFirst);
  AddInside(iSecond);
}

void PLXMathBox::AddInside(const PLXMathBox& iOther) noexcept {
  // The corners of an empty box bound nothing and must not stretch this one.
  if (iOther._empty) return;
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

bool PLXMathBox::IsInside(const PLXMathPoint& iPoint) const noexcept {
  if (_empty) return false;
  // Faces count as inside; a NaN coordinate fails its comparisons, so the point is outside.
  return iPoint.GetX() >= _low.GetX() && iPoint.GetX() <= _high.GetX() &&
         iPoint.GetY() >= _low.GetY() && iPoint.GetY() <= _high.GetY() &&
         iPoint.GetZ() >= _low.GetZ() && iPoint.GetZ() <= _high.GetZ();
}
