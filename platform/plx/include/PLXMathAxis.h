/// @file
/// An axis system of the platform's mathematics: an origin and three directions.
#pragma once

#include "PLXMathDirection.h"
#include "PLXMathPoint.h"
#include "PLXPlatformExport.h"

class ExportedByPLXPlatform PLXMathAxis {
 public:
  /// The origin with x, y and z.
  PLXMathAxis() noexcept;
  /// The directions are brought to unit length; they are not made orthogonal.
  PLXMathAxis(const PLXMathPoint& iOrigin, const PLXMathVector& iFirst,
              const PLXMathVector& iSecond, const PLXMathVector& iThird) noexcept;

  const PLXMathPoint& GetOrigin() const noexcept { return _origin; }
  const PLXMathDirection& GetFirstDirection() const noexcept { return _first; }
  const PLXMathDirection& GetSecondDirection() const noexcept { return _second; }
  const PLXMathDirection& GetThirdDirection() const noexcept { return _third; }
  void SetOrigin(const PLXMathPoint& iOrigin) noexcept { _origin = iOrigin; }
  void SetDirections(const PLXMathVector& iFirst, const PLXMathVector& iSecond,
                     const PLXMathVector& iThird) noexcept;

 private:
  PLXMathPoint _origin;
  PLXMathDirection _first;
  PLXMathDirection _second;
  PLXMathDirection _third;
};
