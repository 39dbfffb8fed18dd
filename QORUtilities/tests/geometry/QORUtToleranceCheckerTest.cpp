/*
 * Checks the overloads of one comparison, from plain numbers up to points, vectors, matrices,
 * transformations and axes. Two values are equal when each pair of components differs by less than
 * 0.001. The tests keep just below or above that limit and, for composed types, spoil one part at
 * a time. NaN must make a comparison fail.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "PLXMath3x3Matrix.h"
#include "PLXMathAxis.h"
#include "PLXMathPoint.h"
#include "PLXMathTransformation.h"
#include "PLXMathVector.h"
#include "QORUtToleranceChecker.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(QORUtToleranceChecker, NumbersAreEqualBelowTheModelResolution) {
  struct Row {
    double first, second;
    bool equal;
  };
  // The limit itself is excluded: 0.0009 passes and 0.001 does not. Two equal infinities are
  // unequal here, since their difference is NaN and no comparison with NaN holds.
  const Row rows[] = {{0.0, 0.0009, true},        {0.0, 0.001, false}, {0.0, -0.0009, true},
                      {1e6, 1e6 + 0.0005, true},  {kNaN, kNaN, false}, {0.0, kNaN, false},
                      {INFINITY, INFINITY, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.first << " vs " << row.second);
    EXPECT_EQ(QORUtToleranceChecker::EqualWithinTolerance(row.first, row.second), row.equal);
  }
}

TEST(QORUtToleranceChecker, PointsAndVectorsCompareComponentByComponent) {
  // The tolerance is absolute: near 2.0, "2.001" lies a little less than 0.001 away.
  const PLXMathPoint origin;
  // The distance between these points is about 0.0016, above the limit, so only a test of the
  // separate components can accept them.
  EXPECT_TRUE(
      QORUtToleranceChecker::EqualWithinTolerance(origin, PLXMathPoint(0.0009, 0.0009, 0.0009)));
  EXPECT_FALSE(QORUtToleranceChecker::EqualWithinTolerance(origin, PLXMathPoint(0.0, 0.001, 0.0)));
  EXPECT_TRUE(QORUtToleranceChecker::EqualWithinTolerance(PLXMathPoint(1, 2, 3),
                                                          PLXMathPoint(1, 2.001, 3)));
  EXPECT_FALSE(QORUtToleranceChecker::EqualWithinTolerance(origin, PLXMathPoint(0.0, 0.0, kNaN)));
  const PLXMathVector vector(0.0, 0.0, 1.0);
  EXPECT_TRUE(QORUtToleranceChecker::EqualWithinTolerance(vector, PLXMathVector(0.0009, 0.0, 1.0)));
  EXPECT_FALSE(
      QORUtToleranceChecker::EqualWithinTolerance(vector, PLXMathVector(0.0, 0.0, 1.0011)));
}

TEST(QORUtToleranceChecker, MatricesTransformationsAndAxesCompareTheirParts) {
  // Turning by a further 0.0005 radians changes no matrix entry by more than 0.0005. Turning by
  // 0.01 changes the sines and cosines by about 0.009 and 0.005, beyond the limit.
  const PLXMath3x3Matrix rotation(PLXMathK, 0.5);
  const PLXMath3x3Matrix nearby(PLXMathK, 0.5 + 0.0005);
  const PLXMath3x3Matrix far(PLXMathK, 0.51);
  EXPECT_TRUE(QORUtToleranceChecker::EqualWithinTolerance(rotation, nearby));
  EXPECT_FALSE(QORUtToleranceChecker::EqualWithinTolerance(rotation, far));

  const PLXMathTransformation moved(rotation, PLXMathVector(1.0, 2.0, 3.0));
  EXPECT_TRUE(QORUtToleranceChecker::EqualWithinTolerance(
      moved, PLXMathTransformation(nearby, PLXMathVector(1.0, 2.0, 3.0009))));
  // The matrix is identical here and only the shift is off by 0.0011; the next check does the
  // reverse. Each part must therefore be able to fail the comparison alone.
  EXPECT_FALSE(QORUtToleranceChecker::EqualWithinTolerance(
      moved, PLXMathTransformation(rotation, PLXMathVector(1.0, 2.0, 3.0011))));
  EXPECT_FALSE(QORUtToleranceChecker::EqualWithinTolerance(
      moved, PLXMathTransformation(far, PLXMathVector(1.0, 2.0, 3.0))));

  // The default axis has its origin at zero and the directions x, y and z. Reversing z or
  // exchanging x and y keeps the same lines in space but must still be seen as a difference.
  const PLXMathAxis axis;
  EXPECT_TRUE(QORUtToleranceChecker::EqualWithinTolerance(
      axis, PLXMathAxis(PLXMathPoint(0.0005, 0.0, 0.0), PLXMathI, PLXMathJ, PLXMathK)));
  EXPECT_FALSE(QORUtToleranceChecker::EqualWithinTolerance(
      axis, PLXMathAxis(PLXMathPoint(), PLXMathI, PLXMathJ, -PLXMathK)));
  EXPECT_FALSE(QORUtToleranceChecker::EqualWithinTolerance(
      axis, PLXMathAxis(PLXMathPoint(), PLXMathJ, PLXMathI, PLXMathK)));
}

}  // namespace
