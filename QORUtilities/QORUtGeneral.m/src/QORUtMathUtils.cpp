/*
 * Small numeric and geometric helpers: a frame around a vector, plane comparison, rounding to a
 * step and the transformed bounding box. The rounding functions share TruncateToInt32 and return
 * the value unchanged when a quotient does not fit 32 bits.
 */
#include "QORUtMathUtils.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "PLXMathBox.h"
#include "PLXMathPlane.h"
#include "PLXMathTransformation.h"
#include "PLXMathVector.h"
#include "QORUtTolerance.h"

namespace {

// iValue truncated towards zero into oInteger; false when it does not fit a 32-bit integer
// (NaN and infinities included).
bool TruncateToInt32(double iValue, double& oInteger) {
  const double truncated = std::trunc(iValue);
  // Written as a negated range test so that NaN, which fails every comparison, is refused as well.
  if (!(truncated >= static_cast<double>(std::numeric_limits<std::int32_t>::min()) &&
        truncated <= static_cast<double>(std::numeric_limits<std::int32_t>::max()))) {
    return false;
  }
  oInteger = truncated;
  return true;
}

}  // namespace

// Gives two unit vectors perpendicular to iVector and to each other. For the Z direction, Z ^ X
// gives Y as oSecond, and Y ^ Z gives X as oFirst. On false the outputs are untouched.
bool QORUtMathUtils::GetOrthogonal(const PLXMathVector& iVector, PLXMathVector& oFirst,
                                   PLXMathVector& oSecond) {
  const QORUtTolerance tolerance;
  const double squareLength = iVector.SquareNorm();
  // A NaN or infinite vector has no direction to build a frame on.
  if (!(squareLength >= tolerance.ModelResolutionSq()) || !std::isfinite(squareLength))
    return false;
  const PLXMathVector direction = squareLength == 1.0 ? iVector : iVector / std::sqrt(squareLength);
  PLXMathVector cross = direction ^ PLXMathI;
  // Close to the X axis the cross product nearly vanishes and its direction is unreliable, so the
  // Y axis takes over.
  if (cross.SquareNorm() < 1e-6) cross = direction ^ PLXMathJ;
  PLXMathVector second = cross;
  (void)second.Normalize();
  PLXMathVector first = second ^ direction;
  (void)first.Normalize();
  oFirst = first;
  oSecond = second;
  return true;
}

// The origins need not coincide: the first only has to lie on the second plane within the length
// tolerance.
bool QORUtMathUtils::IsSame(const PLXMathPlane& iFirst, const PLXMathPlane& iSecond) {
  const QORUtTolerance tolerance;
  if (iSecond.DistanceTo(iFirst.GetOrigin()) > tolerance.LengthTol()) return false;
  if (!iFirst.GetFirstDirection().IsParallel(iSecond.GetFirstDirection())) return false;
  return iFirst.GetSecondDirection().IsParallel(iSecond.GetSecondDirection()) != 0;
}

// Rounds to the nearest multiple, halves away from zero: with step 5, 7.5 gives 10 and -7.5 gives
// -10.
double QORUtMathUtils::Round(const double& iValue, const double& iStep) {
  if (iStep <= 1e-6) return iValue;
  double quotient = 0.0;
  if (!TruncateToInt32(iValue / iStep, quotient)) return iValue;
  const double multiple = quotient * iStep;
  if (iValue > 0.0) return iValue >= multiple + iStep / 2.0 ? multiple + iStep : multiple;
  if (iValue < 0.0) return iValue <= multiple - iStep / 2.0 ? multiple - iStep : multiple;
  return 0.0;
}

// The step is iValue * iFactor rounded to a multiple of ten. For 1234 and 0.1 it is 120, and the
// result 1200. For 40 and 0.1 it is 0, so 40 comes back unchanged.
double QORUtMathUtils::RoundDown(double iValue, double iFactor) {
  double tens = 0.0;
  if (!TruncateToInt32(iValue * iFactor / 10.0 + 0.5, tens)) return iValue;
  const double step = tens * 10.0;
  if (!(step > 0.0)) return iValue;
  double quotient = 0.0;
  if (!TruncateToInt32(iValue / step, quotient)) return iValue;
  return quotient * step;
}

double QORUtMathUtils::RoundOff(double iValue, double iStep, bool iTruncate) {
  if (iStep == 0.0) return iValue;
  double quotient = 0.0;
  if (!TruncateToInt32(iValue / iStep + (iTruncate ? 0.0 : 0.5), quotient)) return iValue;
  return quotient * iStep;
}

// All eight corners are needed, since a rotation can make any of them extreme. An empty box gives
// a default-constructed one.
bool QORUtMathUtils::TransformBoundingBox(const PLXMathBox& iBox,
                                          const PLXMathTransformation& iTransformation,
                                          PLXMathBox& oBox) {
  PLXMathBox result;
  if (!iBox.IsEmpty()) {
    double x[2], y[2], z[2];
    iBox.GetExtremities(x[0], x[1], y[0], y[1], z[0], z[1]);
    for (double cornerX : x) {
      for (double cornerY : y) {
        for (double cornerZ : z) {
          result.AddInside(iTransformation * PLXMathPoint(cornerX, cornerY, cornerZ));
        }
      }
    }
  }
  oBox = result;
  return true;
}
