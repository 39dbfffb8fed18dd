/*
 * Decides whether numbers and geometric objects agree within one fixed absolute margin, without
 * asking a model or component for its tolerance. The overloads for objects break their arguments
 * into vectors, points or coordinates until the scalar test can decide, and stop at the first part
 * that differs.
 */
#include "QORUtToleranceChecker.h"

#include <cmath>

#include "PLXMath3x3Matrix.h"
#include "PLXMathAxis.h"
#include "PLXMathPoint.h"
#include "PLXMathTransformation.h"
#include "PLXMathVector.h"

namespace {

constexpr double kModelResolution = 0.001;

// The bound is strict: 1.0 and 1.0005 agree, 1.0 and 1.002 do not. Agreement does not chain: 0
// agrees with 0.0006 and 0.0006 with 0.0012, yet 0 and 0.0012 differ. A NaN agrees with nothing.
bool Equal(double iFirst, double iSecond) { return std::fabs(iFirst - iSecond) < kModelResolution; }

}  // namespace

bool QORUtToleranceChecker::EqualWithinTolerance(const double& iFirst, const double& iSecond) {
  return Equal(iFirst, iSecond);
}

bool QORUtToleranceChecker::EqualWithinTolerance(const PLXMathPoint& iFirst,
                                                 const PLXMathPoint& iSecond) {
  // Coordinates are tested singly, not the distance: an offset of 0.0009 on all three axes passes
  // though the points lie about 0.00156 apart.
  return Equal(iFirst.GetX(), iSecond.GetX()) && Equal(iFirst.GetY(), iSecond.GetY()) &&
         Equal(iFirst.GetZ(), iSecond.GetZ());
}

bool QORUtToleranceChecker::EqualWithinTolerance(const PLXMathVector& iFirst,
                                                 const PLXMathVector& iSecond) {
  return Equal(iFirst.GetX(), iSecond.GetX()) && Equal(iFirst.GetY(), iSecond.GetY()) &&
         Equal(iFirst.GetZ(), iSecond.GetZ());
}

bool QORUtToleranceChecker::EqualWithinTolerance(const PLXMath3x3Matrix& iFirst,
                                                 const PLXMath3x3Matrix& iSecond) {
  return EqualWithinTolerance(iFirst.GetFirstColumn(), iSecond.GetFirstColumn()) &&
         EqualWithinTolerance(iFirst.GetSecondColumn(), iSecond.GetSecondColumn()) &&
         EqualWithinTolerance(iFirst.GetThirdColumn(), iSecond.GetThirdColumn());
}

bool QORUtToleranceChecker::EqualWithinTolerance(const PLXMathTransformation& iFirst,
                                                 const PLXMathTransformation& iSecond) {
  // Matrix entries get the same margin as the translation, so a rotation of 0.0005 radians passes
  // although it moves a point 1000 units out by 0.5.
  return EqualWithinTolerance(iFirst.GetVector(), iSecond.GetVector()) &&
         EqualWithinTolerance(iFirst.GetMatrix(), iSecond.GetMatrix());
}

bool QORUtToleranceChecker::EqualWithinTolerance(const PLXMathAxis& iFirst,
                                                 const PLXMathAxis& iSecond) {
  // The casts send the directions to the vector overload.
  return EqualWithinTolerance(iFirst.GetOrigin(), iSecond.GetOrigin()) &&
         EqualWithinTolerance(static_cast<const PLXMathVector&>(iFirst.GetFirstDirection()),
                              static_cast<const PLXMathVector&>(iSecond.GetFirstDirection())) &&
         EqualWithinTolerance(static_cast<const PLXMathVector&>(iFirst.GetSecondDirection()),
                              static_cast<const PLXMathVector&>(iSecond.GetSecondDirection())) &&
         EqualWithinTolerance(static_cast<const PLXMathVector&>(iFirst.GetThirdDirection()),
                              static_cast<const PLXMathVector&>(iSecond.GetThirdDirection()));
}
