/*
 * Tests the triangulator component from its geometry to its registration. Polygons are added point
 * by point, and the returned index triples are compared with fixed tables or with a plain
 * reference implementation, including the order of triangles and corners. Where no exact result is
 * compared, the triangle count, the turning direction or the index range is checked. The last
 * tests cover class information, reference counting and the dictionary entry through which the
 * component is found.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "PLXDictionary.h"
#include "PLXMathBox.h"
#include "PLXMathPoint.h"
#include "PLXMetaClass.h"
#include "PolygonShapes.h"
#include "QORIUtTriangulator.h"
#include "QORUtCreateTriangulator.h"
#include "QORUtTriangulationPlane.h"
#include "QORUtTriangulatorImpl.h"
#include "ReferenceTriangulator.h"

namespace {

// The indices a new triangulator gives for iPoints.
std::vector<int> Triangulated(const std::vector<PLXMathPoint>& iPoints, int* oCount = nullptr) {
  QORIUtTriangulator_var triangulator = QORUtCreateTriangulator();
  for (const PLXMathPoint& point : iPoints) triangulator->AddPoint(point);
  // A start value of -1 exposes a call that leaves the count unset.
  int count = -1;
  const int* result = triangulator->Triangulate(count);
  if (oCount) *oCount = count;
  // No triangles must go together with a null array, and the early return keeps the copy below
  // from reading it.
  if (count == 0) {
    EXPECT_EQ(result, nullptr);
    return {};
  }
  EXPECT_NE(result, nullptr);
  // Each triangle takes three indices. They are copied while the triangulator is still alive,
  // since the handle ends with this function.
  return std::vector<int>(result, result + 3 * count);
}

std::string Describe(const std::vector<PLXMathPoint>& iPoints) {
  std::string text = std::to_string(iPoints.size()) + " points:";
  // Twelve points are enough to recognize a polygon; some inputs here have a million.
  for (std::size_t i = 0; i < iPoints.size() && i < 12; ++i) {
    text += " (" + std::to_string(iPoints[i].GetX()) + "," + std::to_string(iPoints[i].GetY()) +
            "," + std::to_string(iPoints[i].GetZ()) + ")";
  }
  return text;
}

struct FixedCase {
  const char* name;
  std::vector<PLXMathPoint> points;
  std::vector<int> corners;
};

TEST(QORUtTriangulator, FixedPolygonsGiveTheirKnownTriangles) {
  // A simple polygon of n vertices gives n - 2 triangles, as the L-shape does with 4 from 6. The
  // square in y = 0 gives the same indices as the one in z = 0, because the work is done in the
  // two axes where the polygon extends. Degenerate input may end early: the pentagon with a
  // repeated vertex yields one triangle, and the square of side 1e-5 yields none.
  const FixedCase cases[] = {
      {"unit square counter-clockwise",
       {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}},
       {1, 0, 3, 3, 2, 1}},
      {"unit square clockwise", {{0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, 0}}, {0, 3, 2, 2, 1, 0}},
      {"unit square in y = 0", {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}, {1, 0, 3, 3, 2, 1}},
      {"L-shaped hexagon",
       {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}},
       {2, 1, 0, 5, 4, 3, 3, 2, 0, 0, 5, 3}},
      {"single triangle", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {1, 0, 2}},
      {"no point", {}, {}},
      {"two points", {{0, 0, 0}, {1, 0, 0}}, {}},
      {"three collinear points", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {}},
      {"all points equal", {{3, 3, 3}, {3, 3, 3}, {3, 3, 3}, {3, 3, 3}}, {}},
      {"square scaled by 1e-5", {{0, 0, 0}, {1e-5, 0, 0}, {1e-5, 1e-5, 0}, {0, 1e-5, 0}}, {}},
      {"pentagon with a repeated vertex",
       {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 0}, {0, 1, 0}},
       {1, 0, 4}},
      {"self-crossing quadrilateral", {{0, 0, 0}, {1, 1, 0}, {1, 0, 0}, {0, 1, 0}}, {3, 2, 1}},
  };
  for (const FixedCase& row : cases) {
    SCOPED_TRACE(row.name);
    int count = -1;
    EXPECT_EQ(Triangulated(row.points, &count), row.corners);
    EXPECT_EQ(count, static_cast<int>(row.corners.size() / 3));
    // The reference is held to the same table, so the generated comparisons further down rest on
    // something checked by hand.
    EXPECT_EQ(QORUtReference::Triangulate(row.points), row.corners);
  }
}

TEST(QORUtTriangulator, TrianglesTurnAgainstThePolygon) {
  // Counter-clockwise input gives clockwise triangles, and the other way round.
  for (bool reversed : {false, true}) {
    SCOPED_TRACE(reversed ? "clockwise input" : "counter-clockwise input");
    std::vector<PLXMathPoint> points = QORUtShapes::Star(40);
    if (reversed) points = QORUtShapes::Reversed(points);
    const std::vector<int> corners = Triangulated(points);
    // 40 vertices give 38 triangles; a shortfall would otherwise leave some directions untested
    // without notice.
    ASSERT_EQ(corners.size(), 3u * 38u);
    for (std::size_t i = 0; i < corners.size(); i += 3) {
      const PLXMathPoint& a = points[static_cast<std::size_t>(corners[i])];
      const PLXMathPoint& b = points[static_cast<std::size_t>(corners[i + 1])];
      const PLXMathPoint& c = points[static_cast<std::size_t>(corners[i + 2])];
      // This is twice the signed area, positive for a counter-clockwise triangle. For the unit
      // square's first triangle (1,0) (0,0) (0,1) it is (-1)(1) - (0)(-1) = -1, so
      // counter-clockwise input gives a clockwise triangle.
      const double turn = (b.GetX() - a.GetX()) * (c.GetY() - a.GetY()) -
                          (b.GetY() - a.GetY()) * (c.GetX() - a.GetX());
      EXPECT_EQ(turn > 0.0, reversed) << "triangle " << i / 3;
    }
  }
}

TEST(QORUtTriangulator, TriangulateAgainGivesTheSameTrianglesInANewArrayAndSeesNewPoints) {
  QORIUtTriangulator_var triangulator = QORUtCreateTriangulator();
  const std::vector<PLXMathPoint> square = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  for (const PLXMathPoint& point : square) triangulator->AddPoint(point);
  int count = 0;
  const int* first = triangulator->Triangulate(count);
  ASSERT_EQ(count, 2);
  // The first result is copied before the next call, so the comparison does not depend on what
  // that call does to the earlier array.
  const std::vector<int> firstCorners(first, first + 6);
  const int* second = triangulator->Triangulate(count);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(std::vector<int>(second, second + 6), firstCorners);

  // One more vertex: the pentagon (0,0) (1,0) (1,1) (0,1) (-1,0.5) has three triangles.
  triangulator->AddPoint(PLXMathPoint(-1.0, 0.5, 0.0));
  // Triangulating does not use up the points: the new vertex joins the four already there as index
  // 4.
  const int* third = triangulator->Triangulate(count);
  ASSERT_EQ(count, 3);
  std::vector<PLXMathPoint> pentagon = square;
  pentagon.emplace_back(-1.0, 0.5, 0.0);
  EXPECT_EQ(std::vector<int>(third, third + 9), QORUtReference::Triangulate(pentagon));
}

// The differential check: every generated polygon, simple or not, gives exactly the reference's
// indices in the reference's order.
TEST(QORUtTriangulator, TheProjectionPlaneIsTheReferencesChoice) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  // Boxes from two corners: strict orders, every tie, infinite and undefined extents.
  const struct {
    double low[3];
    double high[3];
    // The primary axis has the largest extent and the secondary the next, with ties going to the
    // lower axis: extents 2 1 2 give 0 and 2. An infinite low and high of the same sign give a NaN
    // extent, which fails every comparison. The choice then falls through to z, so NaN 5 1 gives 2
    // and 1 although y is larger than z.
    int primary;
    int secondary;
  } cases[] = {
      {{0, 0, 0}, {3, 2, 1}, 0, 1},       {{0, 0, 0}, {3, 1, 2}, 0, 2},
      {{0, 0, 0}, {2, 3, 1}, 1, 0},       {{0, 0, 0}, {1, 3, 2}, 1, 2},
      {{0, 0, 0}, {2, 1, 3}, 2, 0},       {{0, 0, 0}, {1, 2, 3}, 2, 1},
      {{0, 0, 0}, {1, 1, 1}, 0, 1},       {{0, 0, 0}, {1, 2, 2}, 1, 2},
      {{0, 0, 0}, {2, 1, 2}, 0, 2},       {{0, 0, 0}, {2, 2, 1}, 0, 1},
      {{0, 0, 0}, {0, 0, 0}, 0, 1},       {{-kInf, 0, 0}, {kInf, 1, 2}, 0, 2},
      {{kInf, 0, 0}, {kInf, 5, 1}, 2, 1}, {{0, -kInf, 0}, {5, -kInf, 1}, 2, 1},
      {{0, 0, kInf}, {1, 5, kInf}, 2, 1}, {{0, 0, kInf}, {5, 1, kInf}, 2, 0},
  };
  for (const auto& box : cases) {
    PLXMathBox bounds;
    bounds.AddInside(PLXMathPoint(box.low[0], box.low[1], box.low[2]));
    bounds.AddInside(PLXMathPoint(box.high[0], box.high[1], box.high[2]));
    const QORUtTriangulationPlane plane = QORUtChooseTriangulationPlane(bounds);
    int primary = -1, secondary = -1;
    QORUtReference::ProjectionAxes(bounds, primary, secondary);
    // The label shows the three extents, the values on which the choice depends.
    const std::string label = std::to_string(box.high[0] - box.low[0]) + " " +
                              std::to_string(box.high[1] - box.low[1]) + " " +
                              std::to_string(box.high[2] - box.low[2]);
    EXPECT_EQ(plane.primary, box.primary) << label;
    EXPECT_EQ(plane.secondary, box.secondary) << label;
    // The axis numbers 0, 1 and 2 add up to 3, so the remaining axis follows by subtraction: 0 and
    // 2 leave 1.
    EXPECT_EQ(plane.dropped, 3 - box.primary - box.secondary) << label;
    EXPECT_EQ(primary, box.primary) << label;
    EXPECT_EQ(secondary, box.secondary) << label;
  }
}

TEST(QORUtTriangulator, MatchesTheReferenceOnGeneratedPolygons) {
  // A fixed seed makes the engine repeat its sequence, so a failing polygon appears again on the
  // next run. Adding or moving a generator call changes the polygons after it.
  std::mt19937_64 random(20240611);
  std::vector<std::vector<PLXMathPoint>> polygons;
  for (int n : {3, 4, 5, 8, 17, 64, 257}) {
    polygons.push_back(QORUtShapes::Convex(n));
    polygons.push_back(QORUtShapes::Star(n));
    polygons.push_back(QORUtShapes::Comb(n));
    polygons.push_back(QORUtShapes::Spiral(n));
  }
  for (int round = 0; round < 300; ++round) {
    // Sizes run from 3, the smallest polygon, to 62.
    const int n = 3 + static_cast<int>(random() % 60);
    polygons.push_back(QORUtShapes::RandomStarShaped(n, random));
    polygons.push_back(QORUtShapes::RandomCrossing(n, random));
    polygons.push_back(QORUtShapes::GridNoise(n, random));
    polygons.push_back(QORUtShapes::Poisoned(QORUtShapes::RandomStarShaped(n, random), random));
    polygons.push_back(QORUtShapes::Poisoned(QORUtShapes::GridNoise(n, random), random));
  }
  // Sizes at which the wide windows of combs and crossing polygons are searched another way.
  polygons.push_back(QORUtShapes::Comb(3000));
  polygons.push_back(QORUtShapes::Spiral(2000));
  polygons.push_back(QORUtShapes::RandomCrossing(1500, random));
  polygons.push_back(QORUtShapes::Poisoned(QORUtShapes::RandomCrossing(1500, random), random));
  // The loop below appends to the list it reads. Taking the size first limits it to the generated
  // polygons and keeps it from deriving further ones from its own results.
  const std::size_t generated = polygons.size();
  for (std::size_t i = 0; i < generated; i += 7) {
    polygons.push_back(QORUtShapes::Reversed(polygons[i]));
    // Alternating i % 2 passes 1 and 2 in turn, so both tilts are used.
    polygons.push_back(QORUtShapes::Tilted(polygons[i], 1 + static_cast<int>(i % 2)));
    // The small factors bring triangles near or under the size at which they are dropped. At 1e150
    // products of two coordinates are still finite, while at 1e300 they overflow to infinity, and
    // the result must follow the reference there too.
    for (double factor : {1e-6, 3e-4, 1e150, 1e300})
      polygons.push_back(QORUtShapes::Scaled(polygons[i], factor));
  }
  for (const std::vector<PLXMathPoint>& points : polygons) {
    SCOPED_TRACE(Describe(points));
    // The whole vectors are compared, so the same triangles in another order also fail. The first
    // mismatch ends the test, with the polygon described in the trace.
    ASSERT_EQ(Triangulated(points), QORUtReference::Triangulate(points));
  }
}

TEST(QORUtTriangulator, LargeSimplePolygonsAreCutCompletely) {
  // Only the count is checked at these sizes. A simple polygon cut to the end has n - 2 triangles,
  // so any lower count means that the clipping stopped early.
  for (int n : {20000, 50000}) {
    SCOPED_TRACE(n);
    int count = 0;
    Triangulated(QORUtShapes::Convex(n), &count);
    EXPECT_EQ(count, n - 2);
    Triangulated(QORUtShapes::Star(n), &count);
    EXPECT_EQ(count, n - 2);
  }
}

TEST(QORUtTriangulator, HostileInputEndsWithValidIndices) {
  std::mt19937_64 random(7);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // No particular triangles are expected here: crossing outlines, undefined or infinite points,
  // and scales where products overflow or vanish to zero. The calls must return, with a count and
  // indices within bounds.
  const std::vector<std::vector<PLXMathPoint>> inputs = {
      QORUtShapes::RandomCrossing(1000000, random),
      std::vector<PLXMathPoint>(20000, PLXMathPoint(nan, nan, nan)),
      std::vector<PLXMathPoint>(20000, PLXMathPoint(inf, -inf, 0.0)),
      QORUtShapes::Scaled(QORUtShapes::Star(2000), 1e305),
      QORUtShapes::Scaled(QORUtShapes::RandomCrossing(5000, random), 1e-300),
  };
  for (const std::vector<PLXMathPoint>& points : inputs) {
    SCOPED_TRACE(Describe(points));
    int count = -1;
    const std::vector<int> corners = Triangulated(points, &count);
    EXPECT_GE(count, 0);
    // Each triangle removes one vertex and the last needs three, so even bad input cannot give
    // more than n - 2.
    EXPECT_LE(count, static_cast<int>(points.size()) - 2);
    for (int corner : corners) {
      // A caller uses these numbers to index its own points, so one outside the range would read
      // beyond them.
      ASSERT_GE(corner, 0);
      ASSERT_LT(corner, static_cast<int>(points.size()));
    }
  }
}

TEST(QORUtTriangulator, ComponentFrame) {
  EXPECT_STREQ(QORUtTriangulatorImpl::ClassName(), "QORUtTriangulatorImpl");
  // Both calls must give the same object, since class descriptions are compared by address, as in
  // the next check.
  EXPECT_EQ(QORUtTriangulatorImpl::MetaObject(), QORUtTriangulatorImpl::MetaObject());
  EXPECT_EQ(QORUtTriangulatorImpl::MetaObject()->GetBase(), QORIUtTriangulator::MetaObject());
  EXPECT_STREQ(QORUtTriangulatorImpl::MetaObject()->GetFWname(), "QORUtilities");
  EXPECT_STREQ(QORUtTriangulatorImpl::MetaObject()->GetSecondClassName(), "PLXNull");
  EXPECT_EQ(QORUtTriangulatorImpl::MetaObject()->GetInstanceSize(), sizeof(QORUtTriangulatorImpl));
  // The class offers no creation through its own description; new objects come from
  // QORUtCreateTriangulator.
  EXPECT_EQ(QORUtTriangulatorImpl::CreateItself(), nullptr);

  QORIUtTriangulator_var triangulator = QORUtCreateTriangulator();
  ASSERT_TRUE(!!triangulator);
  // The handle is the only owner of a new triangulator. A higher count would mean that the
  // creating function left a reference nobody gives back.
  EXPECT_EQ(triangulator->GetRefCount(), 1u);
  EXPECT_STREQ(triangulator->IsA(), "QORUtTriangulatorImpl");
  EXPECT_TRUE(triangulator->IsAKindOf("QORIUtTriangulator"));

  // The factory answers with the object itself seen as the interface, without a reference.
  PLXBaseUnknown* object = triangulator;
  IUnknown* answer = CreateBOAQORIUtTriangulatorQORUtTriangulatorImpl(object, nullptr);
  // The conversion goes through the interface, so the address compared is that of the object seen
  // as QORIUtTriangulator.
  EXPECT_EQ(answer, static_cast<IUnknown*>(static_cast<QORIUtTriangulator*>(triangulator)));
  // Releasing the answer would take away the handle's only reference, so a caller that keeps it
  // must add one itself.
  EXPECT_EQ(triangulator->GetRefCount(), 1u);
}

TEST(QORUtTriangulator, TheBOAPairIsInTheDictionary) {
  // The identifier is checked only inside the loop, so without this flag a missing entry would
  // pass unnoticed.
  bool found = false;
  for (const PLXDictionaryEntry& entry : PLXGetDictionaryEntries()) {
    // The entry's name joins class and interface with a slash, and the kind must match as well.
    if (entry.kind == PLXDictionaryEntryKind::BOA &&
        entry.name == "QORUtTriangulatorImpl/QORIUtTriangulator") {
      found = true;
      EXPECT_EQ(entry.identifier, IID_QORIUtTriangulator);
    }
  }
  EXPECT_TRUE(found);
}

}  // namespace
