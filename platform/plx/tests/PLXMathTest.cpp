/*
 * Checks the geometry types against small cases worked out by hand, from vectors and points up to
 * planes, boxes and transformations, and then the tolerance object with its error handler. Results
 * that floating point gives exactly are compared with EXPECT_EQ, while results of normalising or
 * rotating go through ExpectNear. Null vectors, NaN and overflow are tested along with ordinary
 * input, since these types answer them with defined values or a status.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "PLXMath3x3Matrix.h"
#include "PLXMathAxis.h"
#include "PLXMathBox.h"
#include "PLXMathDirection.h"
#include "PLXMathPlane.h"
#include "PLXMathPoint.h"
#include "PLXMathPointf.h"
#include "PLXMathTransformation.h"
#include "PLXMathVector.h"
#include "PLXMathVectorf.h"
#include "PLXTolerance.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The margin is absolute and applies to each coordinate, which suits the values near 1 used here.
// A NaN coordinate fails the check, because no comparison with NaN holds.
void ExpectNear(const PLXMathVector& iActual, const PLXMathVector& iExpected) {
  EXPECT_NEAR(iActual.GetX(), iExpected.GetX(), 1e-12);
  EXPECT_NEAR(iActual.GetY(), iExpected.GetY(), 1e-12);
  EXPECT_NEAR(iActual.GetZ(), iExpected.GetZ(), 1e-12);
}

TEST(PLXMathVector, AlgebraAndNormalisation) {
  // Here ^ is the cross product and * the dot product (4 + 10 + 18 = 32). In C++ ^ binds more
  // loosely than ==, so a cross product needs parentheses when it is compared directly.
  EXPECT_EQ(PLXMathI ^ PLXMathJ, PLXMathK);
  EXPECT_EQ(PLXMathJ ^ PLXMathI, -PLXMathK);
  EXPECT_EQ(PLXMathVector(1, 2, 3) * PLXMathVector(4, 5, 6), 32.0);
  EXPECT_EQ(PLXMathVector(1, 2, 2).Norm(), 3.0);
  PLXMathVector vector(0, 3, 4);
  EXPECT_EQ(vector.Normalize(), S_OK);
  ExpectNear(vector, PLXMathVector(0, 0.6, 0.8));
  for (PLXMathVector bad :
       {PLXMathVector(), PLXMathVector(kNaN, 0, 0), PLXMathVector(INFINITY, 0, 0)}) {
    const PLXMathVector before = bad;
    EXPECT_EQ(bad.Normalize(), E_FAIL);
    // A failed Normalize leaves the vector as it was. The NaN case needs the second condition,
    // because NaN is unequal even to itself.
    EXPECT_TRUE(bad == before || std::isnan(bad.GetX()));
  }
}

TEST(PLXMathVector, IsParallelAcceptsBothSensesAndRefusesNullVectors) {
  EXPECT_TRUE(PLXMathVector(1, 1, 0).IsParallel(PLXMathVector(-3, -3, 0)));
  EXPECT_TRUE(PLXMathVector(2, 0, 0).IsParallel(PLXMathI));
  // A deviation of 1e-6 on a unit vector is already too much to count as parallel.
  EXPECT_FALSE(PLXMathI.IsParallel(PLXMathVector(1, 1e-6, 0)));
  EXPECT_FALSE(PLXMathI.IsParallel(PLXMathVector()));
  EXPECT_FALSE(PLXMathI.IsParallel(PLXMathVector(kNaN, 0, 0)));
}

TEST(PLXMathPoint, PointsAndVectors) {
  const PLXMathPoint a(1, 2, 3), b(4, 6, 3);
  EXPECT_EQ(b - a, PLXMathVector(3, 4, 0));
  EXPECT_EQ(a + (b - a), b);
  EXPECT_EQ(a.DistanceTo(b), 5.0);
  double coord[3];
  b.GetCoord(coord);
  EXPECT_EQ(PLXMathPoint(coord), b);
}

TEST(PLXMathDirection, KeepsUnitLengthWhereThereIsADirection) {
  ExpectNear(PLXMathDirection(0, 0, 7), PLXMathK);
  PLXMathDirection direction;
  // The cast selects the vector comparison. A direction made without arguments is the X axis, not
  // a null vector.
  EXPECT_EQ(static_cast<const PLXMathVector&>(direction), PLXMathI);
  direction.SetCoord(3, 4, 0);
  ExpectNear(direction, PLXMathVector(0.6, 0.8, 0));
  // A null input stays null and does not fall back to the X axis, so code that receives a
  // direction cannot take unit length for granted.
  EXPECT_EQ(static_cast<const PLXMathVector&>(PLXMathDirection(0, 0, 0)), PLXMathVector());
}

TEST(PLXMathPlane, DistanceIsUnsignedAlongTheNormal) {
  // The two directions are neither of unit length nor perpendicular. Their cross product is (0, 0,
  // 2), which is normalised to K.
  const PLXMathPlane plane(PLXMathPoint(0, 0, 1), PLXMathVector(2, 0, 0), PLXMathVector(1, 1, 0));
  ExpectNear(plane.GetNormal(), PLXMathK);
  // The point lies at z = -2 and the plane at z = 1: the signed distance is -3, and its absolute
  // value is returned.
  EXPECT_NEAR(plane.DistanceTo(PLXMathPoint(5, 5, -2)), 3.0, 1e-12);
  ExpectNear(plane.GetFirstDirection(), PLXMathI);
  // Equal directions span no plane, so the normal is null and the distance comes out as 0 even for
  // points elsewhere. A zero distance alone does not prove that a point is on the plane.
  const PLXMathPlane degenerate(PLXMathPoint(), PLXMathI, PLXMathI);
  EXPECT_EQ(degenerate.GetNormal(), PLXMathVector());
  EXPECT_EQ(degenerate.DistanceTo(PLXMathPoint(1, 2, 3)), 0.0);
}

TEST(PLXMathBox, GrowsAroundItsPointsAndIgnoresNaN) {
  PLXMathBox box;
  EXPECT_TRUE(box.IsEmpty());
  box.AddInside(PLXMathPoint(kNaN, 0, 0));
  EXPECT_TRUE(box.IsEmpty());
  box.AddInside(PLXMathPoint(1, 5, -1));
  box.AddInside(PLXMathPoint(-2, 3, 4));
  // One NaN coordinate discards the whole point: its z of 100 must not raise zMax above 4.
  box.AddInside(PLXMathPoint(0, kNaN, 100));
  EXPECT_FALSE(box.IsEmpty());
  double xMin, xMax, yMin, yMax, zMin, zMax;
  box.GetExtremities(xMin, xMax, yMin, yMax, zMin, zMax);
  EXPECT_EQ(xMin, -2);
  EXPECT_EQ(xMax, 1);
  EXPECT_EQ(yMin, 3);
  EXPECT_EQ(yMax, 5);
  EXPECT_EQ(zMin, -1);
  EXPECT_EQ(zMax, 4);
  EXPECT_TRUE(box.IsInside(PLXMathPoint(0, 4, 0)));
  EXPECT_FALSE(box.IsInside(PLXMathPoint(0, 6, 0)));
  PLXMathBox empty;
  // The variables still hold the first box's limits, so the zeros prove that an empty box writes
  // its outputs. Only IsEmpty tells it from a box around the origin alone.
  empty.GetExtremities(xMin, xMax, yMin, yMax, zMin, zMax);
  EXPECT_EQ(xMin, 0.0);
  EXPECT_EQ(zMax, 0.0);
}

TEST(PLXMathTransformation, RotationThenTranslation) {
  const PLXMath3x3Matrix quarter(PLXMathK, kPi / 2.0);
  ExpectNear(quarter * PLXMathI, PLXMathJ);
  // The columns are the images of the base vectors, so the first column equals the matrix applied
  // to I.
  ExpectNear(quarter.GetFirstColumn(), PLXMathJ);
  const PLXMathTransformation move(quarter, PLXMathVector(1, 0, 0));
  // The rotation comes first: (1, 0, 0) turns to (0, 1, 0), and the translation then gives (1, 1,
  // 0). The opposite order would give (0, 2, 0).
  const PLXMathPoint moved = move * PLXMathPoint(1, 0, 0);
  ExpectNear(moved - PLXMathPoint(), PLXMathVector(1, 1, 0));
  // A vector has no position, so the translation leaves it alone.
  ExpectNear(move * PLXMathI, PLXMathJ);
  // The second pass turns (1, 1, 0) into (-1, 1, 0) and shifts it to (0, 1, 0).
  const PLXMathTransformation twice = move * move;
  ExpectNear((twice * PLXMathPoint(1, 0, 0)) - PLXMathPoint(), PLXMathVector(0, 1, 0));
  // A null axis defines no rotation and yields the default matrix. A coefficient index out of
  // range reads as 0.
  EXPECT_EQ(PLXMath3x3Matrix(PLXMathVector(), 1.0), PLXMath3x3Matrix());
  EXPECT_EQ(quarter.GetCoef(3, 0), 0.0);
}

TEST(PLXMathAxis, DefaultIsTheCanonicalFrame) {
  const PLXMathAxis axis;
  EXPECT_EQ(axis.GetOrigin(), PLXMathPoint());
  EXPECT_EQ(static_cast<const PLXMathVector&>(axis.GetThirdDirection()), PLXMathK);
  const PLXMathAxis scaled(PLXMathPoint(1, 1, 1), PLXMathVector(5, 0, 0), PLXMathVector(0, 5, 0),
                           PLXMathVector(0, 0, 5));
  ExpectNear(scaled.GetSecondDirection(), PLXMathJ);
}

TEST(PLXMathPointf, RoundsToFloatAndSaturatesToInfinity) {
  // 1e300 is beyond the float range of about 3.4e38, so it becomes infinity with its sign kept.
  // 1.5 and 0.25 are exact in binary, which allows the exact comparisons.
  const PLXMathPointf point(PLXMathPoint(1.5, 1e300, -1e300));
  EXPECT_EQ(point.x, 1.5f);
  EXPECT_TRUE(std::isinf(point.y) && point.y > 0);
  EXPECT_TRUE(std::isinf(point.z) && point.z < 0);
  EXPECT_EQ(PLXMathPointf(2, 3, 4).ToPoint(), PLXMathPoint(2, 3, 4));
  const PLXMathVectorf vector(PLXMathVector(0.25, -2, 0));
  EXPECT_EQ(vector, PLXMathVectorf(0.25f, -2.0f, 0.0f));
  EXPECT_EQ(vector.ToVector(), PLXMathVector(0.25, -2, 0));
}

TEST(PLXTolerance, ErrorStateIsReportedToTheHandler) {
  const PLXTolerance& defaults = PLXGetDefaultTolerance();
  EXPECT_FALSE(defaults.IsInErrorState());
  EXPECT_EQ(defaults.GetLengthTol(), 0.001);
  EXPECT_EQ(defaults.GetModelSize(), 1e6);
  EXPECT_EQ(&PLXGetDefaultTolerance(), &defaults);

  // Static, because a lambda that is to become a plain function pointer cannot capture a local
  // variable.
  static const PLXTolerance* reported = nullptr;
  const PLXToleranceErrorHandler previous =
      PLXSetToleranceErrorHandler([](const PLXTolerance& iTolerance) { reported = &iTolerance; });
  // The temporaries live until the loop ends, so their addresses can be compared with the one the
  // handler receives.
  for (const PLXTolerance& broken :
       {PLXTolerance(0.0, 1.0), PLXTolerance(2.0, 1.0), PLXTolerance(kNaN, 1.0)}) {
    ASSERT_TRUE(broken.IsInErrorState());
    reported = nullptr;
    // The count is compared with its value just before the call, since errors reported earlier in
    // the process are included in it.
    const auto before = PLXGetToleranceErrorCount();
    (void)broken.GetModelSize();
    EXPECT_EQ(reported, &broken);
    EXPECT_EQ(PLXGetToleranceErrorCount(), before + 1);
  }
  reported = nullptr;
  (void)defaults.GetLengthTol();
  EXPECT_EQ(reported, nullptr);
  // The handler is shared by the process, so the previous one is put back for later tests.
  PLXSetToleranceErrorHandler(previous);
}

}  // namespace
