/// @file
/// An axis-aligned box of the platform's mathematics, empty until a point is added. Adding a
/// point grows the box to hold it.
#pragma once

#include <cmath>

#include "PLXMathPoint.h"
#include "PLXPlatformExport.h"

class ExportedByPLXPlatform PLXMathBox {
 public:
  /// An empty box.
  PLXMathBox() noexcept = default;
  /// The smallest box that holds both points.
  PLXMathBox(const PLXMathPoint& iFirst, const PLXMathPoint& iSecond) noexcept;

  bool IsEmpty() const noexcept { return _empty; }
  /// Grows the box to hold iPoint. A point with a NaN coordinate has no place in a box and is
  /// ignored; infinite coordinates make the box infinite on that side. Inline: boxes are grown
  /// point by point in tight loops.
  void AddInside(const PLXMathPoint& iPoint) noexcept {
    const double x = iPoint.GetX();
    const double y = iPoint.GetY();
    const double z = iPoint.GetZ();
    if (std::isnan(x) || std::isnan(y) || std::isnan(z)) return;
    if (_empty) {
      _low = iPoint;
      _high = iPoint;
      _empty = false;
      return;
    }
    // No NaN comes this far, so plain comparisons order every coordinate.
    _low = PLXMathPoint(x < _low.GetX() ? x : _low.GetX(), y < _low.GetY() ? y : _low.GetY(),
                        z < _low.GetZ() ? z : _low.GetZ());
    _high = PLXMathPoint(x > _high.GetX() ? x : _high.GetX(), y > _high.GetY() ? y : _high.GetY(),
                         z > _high.GetZ() ? z : _high.GetZ());
  }
  /// Grows the box to hold iOther (nothing for an empty iOther).
  void AddInside(const PLXMathBox& iOther) noexcept;
  void SetToEmpty() noexcept {
    _empty = true;
    _low = PLXMathPoint();
    _high = PLXMathPoint();
  }

  /// The minimum and maximum on each axis; all six are 0 for an empty box.
  void GetExtremities(double& oXMin, double& oXMax, double& oYMin, double& oYMax, double& oZMin,
                      double& oZMax) const noexcept;
  /// The corner of the minima and the corner of the maxima (the origin for an empty box).
  const PLXMathPoint& GetLow() const noexcept { return _low; }
  const PLXMathPoint& GetHigh() const noexcept { return _high; }
  /// True when iPoint lies in the box or on its border; false for an empty box.
  bool IsInside(const PLXMathPoint& iPoint) const noexcept;

 private:
  bool _empty = true;
  PLXMathPoint _low;
  PLXMathPoint _high;
};
