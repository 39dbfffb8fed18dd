/*
 * Checks the vector, plane, rounding and box helpers of QORUtMathUtils against values worked out
 * by hand. The helpers are called as static functions, so the tests share no state and can run in
 * any order. Besides ordinary values, the cases cover tolerance limits, NaN and infinite input,
 * numbers too large for 32 bits and an empty box. Where a call may refuse its input, its output
 * arguments are checked as well.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "PLXMathBox.h"
#include "PLXMathPlane.h"
#include "PLXMathTransformation.h"
#include "PLXMathVector.h"
#include "QORUtMathUtils.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// The margin is absolute and applies to each component, which suits the values of about unit size
// passed here.
void ExpectVector(const PLXMathVector& iActual, double iX, double iY, double iZ) {
  EXPECT_NEAR(iActual.GetX(), iX, 1e-12);
  EXPECT_NEAR(iActual.GetY(), iY, 1e-12);
  EXPECT_NEAR(iActual.GetZ(), iZ, 1e-12);
}

TEST(QORUtMathUtils, GetOrthogonalGivesARightHandedFrame) {
  PLXMathVector first, second;
  // The exact pair is pinned, not just its orthogonality: for x the results are y and z, and y ^ z
  // gives x back. The second input has length 5, yet both results have length 1.
  ASSERT_TRUE(QORUtMathUtils::GetOrthogonal(PLXMathVector(1, 0, 0), first, second));
  ExpectVector(second, 0, 0, 1);
  ExpectVector(first, 0, 1, 0);
  ASSERT_TRUE(QORUtMathUtils::GetOrthogonal(PLXMathVector(0, 0, 5), first, second));
  ExpectVector(second, 0, 1, 0);
  ExpectVector(first, 1, 0, 0);

  const PLXMathVector tilted(1.0, -2.0, 0.5);
  ASSERT_TRUE(QORUtMathUtils::GetOrthogonal(tilted, first, second));
  const PLXMathVector direction = tilted / tilted.Norm();
  // The cross product in this order must give the input's direction; swapping the two results
  // would give its opposite. The input is about 2.29 long, so it is normalized before the
  // comparison.
  const PLXMathVector cross = first ^ second;
  ExpectVector(cross, direction.GetX(), direction.GetY(), direction.GetZ());
  EXPECT_NEAR(first.Norm(), 1.0, 1e-12);
  EXPECT_NEAR(second.Norm(), 1.0, 1e-12);
  EXPECT_NEAR(first * tilted, 0.0, 1e-12);
}

TEST(QORUtMathUtils, GetOrthogonalRefusesShortAndUndefinedVectors) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // The first vector is not zero, only 0.0009 long, and is still refused.
  for (const PLXMathVector& vector : {PLXMathVector(0, 0, 0.0009), PLXMathVector(),
                                      PLXMathVector(nan, 0, 1), PLXMathVector(inf, 0, 0)}) {
    // Recognizable start values show that a refused call leaves both outputs untouched.
    PLXMathVector first(7, 7, 7), second(8, 8, 8);
    EXPECT_FALSE(QORUtMathUtils::GetOrthogonal(vector, first, second));
    EXPECT_EQ(first, PLXMathVector(7, 7, 7));
    EXPECT_EQ(second, PLXMathVector(8, 8, 8));
  }
}

TEST(QORUtMathUtils, IsSameComparesPositionAndBothDirections) {
  const PLXMathPlane xy;
  struct Row {
    const char* name;
    PLXMathPlane other;
    bool same;
  };
  // Directions are compared as lines, so a reversed one still matches, but each must be parallel
  // to its counterpart. (1,1,0) with y spans the same xy plane and is nevertheless different. A
  // shift within the plane does not count, while a lift counts only above 0.001, the limit itself
  // being accepted.
  const Row rows[] = {
      {"itself", xy, true},
      {"moved within the plane, directions reversed",
       PLXMathPlane(PLXMathPoint(5, 5, 0), -PLXMathI, PLXMathJ), true},
      {"lifted by the length tolerance",
       PLXMathPlane(PLXMathPoint(0, 0, 0.001), PLXMathI, PLXMathJ), true},
      {"lifted above the tolerance", PLXMathPlane(PLXMathPoint(0, 0, 0.0011), PLXMathI, PLXMathJ),
       false},
      {"same plane, other first direction",
       PLXMathPlane(PLXMathPoint(), PLXMathVector(1, 1, 0), PLXMathJ), false},
      {"same plane, other second direction",
       PLXMathPlane(PLXMathPoint(), PLXMathI, PLXMathVector(1, 1, 0)), false},
      {"tilted", PLXMathPlane(PLXMathPoint(), PLXMathI, PLXMathK), false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(QORUtMathUtils::IsSame(row.other, xy), row.same);
  }
}

TEST(QORUtMathUtils, RoundingFunctions) {
  struct Row {
    const char* name;
    double actual, expected;
  };
  const double huge = 1e12;
  // Round takes halves away from zero: 7.5 / 5 is 1.5, which becomes 2 and gives 10. A step of 0
  // returns the value as it is. The RoundOff rows fit truncation toward zero, after adding half a
  // step when the flag is false: -2.2 becomes -1.7 and then -1, -2.7 becomes -2.2 and then -2.
  // Values whose quotient exceeds 32 bits come back unchanged, so 1e12 + 0.5 keeps its half.
  const Row rows[] = {
      {"Round(2.5, 1)", QORUtMathUtils::Round(2.5, 1.0), 3.0},
      {"Round(-2.5, 1)", QORUtMathUtils::Round(-2.5, 1.0), -3.0},
      {"Round(2.4, 1)", QORUtMathUtils::Round(2.4, 1.0), 2.0},
      {"Round(7.5, 5)", QORUtMathUtils::Round(7.5, 5.0), 10.0},
      {"Round(-7.5, 5)", QORUtMathUtils::Round(-7.5, 5.0), -10.0},
      {"Round(3, 0)", QORUtMathUtils::Round(3.0, 0.0), 3.0},
      {"Round(3.3, 1e-6)", QORUtMathUtils::Round(3.3, 1e-6), 3.3},
      {"Round(0, 1)", QORUtMathUtils::Round(0.0, 1.0), 0.0},
      {"Round beyond 32 bits", QORUtMathUtils::Round(huge + 0.5, 1.0), huge + 0.5},
      {"RoundDown(137, 0.1)", QORUtMathUtils::RoundDown(137.0, 0.1), 130.0},
      {"RoundDown(137, 0.5)", QORUtMathUtils::RoundDown(137.0, 0.5), 70.0},
      {"RoundDown(137, 0.01)", QORUtMathUtils::RoundDown(137.0, 0.01), 137.0},
      {"RoundDown beyond 32 bits", QORUtMathUtils::RoundDown(huge, 1e-5), huge},
      {"RoundOff(2.5, 1, false)", QORUtMathUtils::RoundOff(2.5, 1.0, false), 3.0},
      {"RoundOff(2.5, 1, true)", QORUtMathUtils::RoundOff(2.5, 1.0, true), 2.0},
      {"RoundOff(-2.2, 1, false)", QORUtMathUtils::RoundOff(-2.2, 1.0, false), -1.0},
      {"RoundOff(-2.7, 1, false)", QORUtMathUtils::RoundOff(-2.7, 1.0, false), -2.0},
      {"RoundOff(-2.7, 1, true)", QORUtMathUtils::RoundOff(-2.7, 1.0, true), -2.0},
      {"RoundOff(4.2, 0, false)", QORUtMathUtils::RoundOff(4.2, 0.0, false), 4.2},
      {"RoundOff beyond 32 bits", QORUtMathUtils::RoundOff(huge, 1e-3, true), huge},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // This allows a few units in the last place, enough for 3.3 rebuilt from steps of 1e-6. Near
    // 1e12 that is still far below 0.5, so a lost half would show.
    EXPECT_DOUBLE_EQ(row.actual, row.expected);
  }
  // NaN equals nothing, itself included, so these results cannot be rows of the table.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_TRUE(std::isnan(QORUtMathUtils::Round(nan, 1.0)));
  EXPECT_TRUE(std::isnan(QORUtMathUtils::RoundOff(nan, 1.0, false)));
  EXPECT_TRUE(std::isnan(QORUtMathUtils::RoundDown(nan, 1.0)));
}

TEST(QORUtMathUtils, TransformBoundingBox) {
  // The output starts as a real box, so finding it empty proves that the call wrote to it.
  PLXMathBox out(PLXMathPoint(1, 1, 1), PLXMathPoint(2, 2, 2));
  EXPECT_TRUE(QORUtMathUtils::TransformBoundingBox(PLXMathBox(), PLXMathTransformation(), out));
  EXPECT_TRUE(out.IsEmpty());

  const PLXMathBox cube(PLXMathPoint(0, 0, 0), PLXMathPoint(1, 1, 1));
  // An eighth of a turn about z sends (1,0) to (h,h), (0,1) to (-h,h) and (1,1) to (0,2h), with h
  // the root of 0.5. Transforming only the two extreme corners would give no width in x, so the
  // result must enclose all the turned corners. The shift moves z from 0..1 to 10..11.
  const PLXMathTransformation rotation(PLXMath3x3Matrix(PLXMathK, kPi / 4.0),
                                       PLXMathVector(0, 0, 10));
  EXPECT_TRUE(QORUtMathUtils::TransformBoundingBox(cube, rotation, out));
  double xMin, xMax, yMin, yMax, zMin, zMax;
  out.GetExtremities(xMin, xMax, yMin, yMax, zMin, zMax);
  const double half = std::sqrt(0.5);
  EXPECT_NEAR(xMin, -half, 1e-12);
  EXPECT_NEAR(xMax, half, 1e-12);
  EXPECT_NEAR(yMin, 0.0, 1e-12);
  EXPECT_NEAR(yMax, 2.0 * half, 1e-12);
  EXPECT_NEAR(zMin, 10.0, 1e-12);
  EXPECT_NEAR(zMax, 11.0, 1e-12);
}

}  // namespace
