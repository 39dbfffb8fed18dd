// The ear clipping's search structures against the plain method, on polygons chosen to drive
// each of their paths: long thin ears that sweep whole rows of the vertex grid (asked block by
// block), windows too large for the grid (the tree, and its order of clustered vertices), ears
// asked by their directions from a centre, grids rebuilt as vertices go, small polygons scanned
// in chunks of slots, and sizes around the word boundaries of the set of corners still to test.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "PLXMathPoint.h"
#include "PolygonShapes.h"
#include "QORIUtTriangulator.h"
#include "QORUtCreateTriangulator.h"
#include "ReferenceTriangulator.h"

namespace {

// One polygon of a table of cases, with the name its failures are reported under.
struct Row {
  std::string name;
  std::vector<PLXMathPoint> points;
};

std::vector<int> Triangulated(const std::vector<PLXMathPoint>& iPoints) {
  QORIUtTriangulator_var triangulator = QORUtCreateTriangulator();
  for (const PLXMathPoint& point : iPoints) triangulator->AddPoint(point);
  int count = 0;
  const int* result = triangulator->Triangulate(count);
  return result ? std::vector<int>(result, result + 3 * count) : std::vector<int>();
}

// Each row's triangles against the reference's; stops at the first that differs.
void ExpectRowsMatchTheReference(const std::vector<Row>& iRows) {
  for (const Row& row : iRows) {
    SCOPED_TRACE(row.name);
    ASSERT_EQ(Triangulated(row.points), QORUtReference::Triangulate(row.points));
  }
}

// The polygon with x and y exchanged: rows of the grid become columns.
std::vector<PLXMathPoint> Transposed(std::vector<PLXMathPoint> iPoints) {
  for (PLXMathPoint& point : iPoints) point.SetCoord(point.GetY(), point.GetX(), point.GetZ());
  return iPoints;
}

// The polygon stretched along x: its ears grow longer and thinner.
std::vector<PLXMathPoint> Stretched(std::vector<PLXMathPoint> iPoints, double iFactor) {
  for (PLXMathPoint& point : iPoints)
    point.SetCoord(point.GetX() * iFactor, point.GetY(), point.GetZ());
  return iPoints;
}

}  // namespace

TEST(EarClipperSpeedPaths, MatchesTheReferenceWhereEarsSweepLongRuns) {
  std::mt19937_64 random(20261222);
  std::vector<Row> rows;
  for (int n : {130, 700, 1500, 2600, 4000}) {
    const std::string size = std::to_string(n);
    rows.push_back({"comb " + size, QORUtShapes::Comb(n)});
    rows.push_back({"reversed comb " + size, QORUtShapes::Reversed(QORUtShapes::Comb(n))});
    rows.push_back({"transposed comb " + size, Transposed(QORUtShapes::Comb(n))});
    rows.push_back({"stretched star " + size, Stretched(QORUtShapes::Star(n), 50.0)});
  }
  for (int n : {900, 2100}) {
    const std::string size = std::to_string(n);
    rows.push_back({"poisoned comb " + size, QORUtShapes::Poisoned(QORUtShapes::Comb(n), random)});
    rows.push_back({"stretched spiral " + size, Stretched(QORUtShapes::Spiral(n), 20.0)});
    rows.push_back(
        {"stretched random " + size, Stretched(QORUtShapes::RandomStarShaped(n, random), 30.0)});
    for (double factor : {1e-3, 1e100, 1e200}) {
      rows.push_back(
          {"comb " + size + " scaled", QORUtShapes::Scaled(QORUtShapes::Comb(n), factor)});
    }
  }
  ExpectRowsMatchTheReference(rows);
}

// The polygon with its vertex iIndex moved out to (iX, iY): every other vertex then crowds a
// small corner of the box, where the tree's curve order can no longer tell them apart.
std::vector<PLXMathPoint> WithFarVertex(std::vector<PLXMathPoint> iPoints, std::size_t iIndex,
                                        double iX, double iY) {
  iPoints[iIndex].SetCoord(iX, iY, 0.0);
  return iPoints;
}

// The tree orders its vertices along a curve over their box and halves runs of that order; runs
// that the curve cannot split (clustered vertices, an infinite or huge far vertex) are split by
// their coordinates instead.
TEST(EarClipperSpeedPaths, MatchesTheReferenceWhereTheTreeOrdersClusters) {
  std::mt19937_64 random(20270103);
  const double inf = std::numeric_limits<double>::infinity();
  std::vector<Row> rows;
  for (int n : {300, 2500}) {
    const std::string size = std::to_string(n);
    for (double far : {1e9, 1e14, 1e200, inf}) {
      const std::string label = size + " far " + std::to_string(far);
      rows.push_back({"comb " + label, WithFarVertex(QORUtShapes::Comb(n), 2, 4.0, far)});
      rows.push_back({"crossing " + label,
                      WithFarVertex(QORUtShapes::RandomCrossing(n, random), 0, far, -far)});
      rows.push_back({"spiral " + label, WithFarVertex(QORUtShapes::Spiral(n), 1, -far, 0.5)});
    }
    rows.push_back({"grid noise " + size, QORUtShapes::GridNoise(n, random)});
    rows.push_back({"tiny comb " + size, QORUtShapes::Scaled(QORUtShapes::Comb(n), 1e-290)});
  }
  ExpectRowsMatchTheReference(rows);
}

// A polygon of n vertices that winds iTurns times around the origin, at radii drawn between 500
// and 1,000.
std::vector<PLXMathPoint> Wound(int iCount, int iTurns, std::mt19937_64& ioRandom) {
  std::uniform_real_distribution<double> radii(500.0, 1000.0);
  std::vector<PLXMathPoint> points;
  for (int i = 0; i < iCount; ++i) {
    const double angle = 2.0 * QORUtShapes::kPi * iTurns * i / iCount;
    const double radius = radii(ioRandom);
    points.emplace_back(radius * std::cos(angle), radius * std::sin(angle), 0.0);
  }
  return points;
}

// The polygon with every iStep-th vertex replaced by (iX, iY).
std::vector<PLXMathPoint> WithEvery(std::vector<PLXMathPoint> iPoints, std::size_t iStep, double iX,
                                    double iY) {
  for (std::size_t i = 0; i < iPoints.size(); i += iStep) iPoints[i].SetCoord(iX, iY, 0.0);
  return iPoints;
}

// Polygons that wind around the mean of their vertices are asked by direction first: vertices
// at the centre or on one ray from it, far translations, vertices beyond the range the index
// holds (a few, and too many), polygons that wind more than once, and ears whose directions
// hold too many vertices.
TEST(EarClipperSpeedPaths, MatchesTheReferenceWhereEarsAreAskedByDirection) {
  std::mt19937_64 random(20270104);
  std::vector<Row> rows;
  for (int n : {200, 1000, 4000}) {
    const std::string size = std::to_string(n);
    rows.push_back({"random radii " + size, QORUtShapes::RandomRadii(n, 3)});
    rows.push_back(
        {"reversed random radii " + size, QORUtShapes::Reversed(QORUtShapes::RandomRadii(n, 4))});
    rows.push_back(
        {"centre vertices " + size, WithEvery(QORUtShapes::RandomRadii(n, 5), 97, 0, 0)});
    rows.push_back({"one ray " + size, WithEvery(QORUtShapes::Star(n), 7, 300.0, 0.0)});
    rows.push_back(
        {"translated " + size, QORUtShapes::Scaled(QORUtShapes::RandomRadii(n, 6), 1e-9)});
    rows.push_back({"few outsiders " + size,
                    WithEvery(QORUtShapes::RandomRadii(n, 7), n / 20, 1e200, -1e200)});
    rows.push_back({"many outsiders " + size,
                    WithEvery(QORUtShapes::RandomRadii(n, 8), n / 40, -1e200, 1e200)});
    // Two vertices pushed out along the x axis beyond the range the index holds, the polygon
    // still counter-clockwise.
    std::vector<PLXMathPoint> pushed = QORUtShapes::RandomRadii(n, 11);
    pushed[0].SetCoord(2e150, 0.0, 0.0);
    pushed[static_cast<std::size_t>(n / 2)].SetCoord(-3e150, 0.0, 0.0);
    rows.push_back({"pushed out " + size, pushed});
    rows.push_back({"wound twice " + size, Wound(n, 2, random)});
    rows.push_back({"wound five times " + size, Wound(n, 5, random)});
    rows.push_back({"convex " + size, QORUtShapes::Convex(n)});
    rows.push_back(
        {"poisoned " + size, QORUtShapes::Poisoned(QORUtShapes::RandomRadii(n, 9), random)});
  }
  std::vector<PLXMathPoint> far = QORUtShapes::RandomRadii(3000, 10);
  for (PLXMathPoint& point : far) point.SetCoord(point.GetX() + 1e12, point.GetY() - 3e11, 0.0);
  rows.push_back({"far from the origin", far});
  ExpectRowsMatchTheReference(rows);
}

// Large polygons keep their arrays for the next clipping: one after the other, larger and
// smaller, winding or not, each still matches.
TEST(EarClipperSpeedPaths, MatchesTheReferenceWhenLargePolygonsFollowEachOther) {
  std::mt19937_64 random(20270105);
  const std::vector<Row> rows = {
      {"random radii 12000", QORUtShapes::RandomRadii(12000, 21)},
      {"comb 9000", QORUtShapes::Comb(9000)},
      {"poisoned random radii 8500",
       QORUtShapes::Poisoned(QORUtShapes::RandomRadii(8500, 22), random)},
      {"crossing 8200", QORUtShapes::RandomCrossing(8200, random)},
      {"star 10000", QORUtShapes::Star(10000)},
      {"random radii 9000", QORUtShapes::RandomRadii(9000, 23)},
  };
  ExpectRowsMatchTheReference(rows);
}

// The kept arrays are one set for the whole process: threads that clip large polygons at once
// take turns with it or work with arrays of their own, and each gets its own polygon's answer.
TEST(EarClipperSpeedPaths, LargePolygonsClippedOnSeveralThreadsAtOnceKeepTheirAnswers) {
  const std::vector<std::vector<PLXMathPoint>> polygons = {
      QORUtShapes::RandomRadii(9000, 31), QORUtShapes::Comb(8500), QORUtShapes::Star(12000),
      QORUtShapes::RandomRadii(8200, 32)};
  std::vector<std::vector<int>> expected;
  for (const std::vector<PLXMathPoint>& polygon : polygons)
    expected.push_back(Triangulated(polygon));
  std::vector<int> mismatches(polygons.size(), 0);
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < polygons.size(); ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < 3; ++round) {
        const std::size_t which = (t + static_cast<std::size_t>(round)) % polygons.size();
        if (Triangulated(polygons[which]) != expected[which]) ++mismatches[t];
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(mismatches, std::vector<int>(polygons.size(), 0));
}

// Every remainder of the slot count by the chunk size, both words of the small polygons' corner
// set, vertices beyond the range the strips hold (NaN, infinite, huge), corners too far out for
// a window, and thin ears whose window cannot be bounded.
TEST(EarClipperSpeedPaths, MatchesTheReferenceOnSmallPolygonsScannedInChunks) {
  std::mt19937_64 random(20261225);
  for (int n = 61; n <= 128; n += 3) {
    SCOPED_TRACE(n);
    const std::vector<std::vector<PLXMathPoint>> polygons = {
        QORUtShapes::RandomRadii(n, static_cast<unsigned>(n)),
        QORUtShapes::Reversed(QORUtShapes::Comb(n)),
        QORUtShapes::Poisoned(QORUtShapes::RandomStarShaped(n, random), random),
        QORUtShapes::Poisoned(QORUtShapes::Comb(n), random),
        QORUtShapes::Scaled(QORUtShapes::Star(n), 1e200),
        // Partly beyond the strips' range, with products of coordinates still finite.
        QORUtShapes::Scaled(QORUtShapes::Star(n), 1e148),
        QORUtShapes::Scaled(QORUtShapes::Comb(n), 1e148),
        Stretched(QORUtShapes::Spiral(n), 1e12),
    };
    for (const std::vector<PLXMathPoint>& points : polygons) {
      ASSERT_EQ(Triangulated(points), QORUtReference::Triangulate(points));
    }
  }
  // A notch beyond the strips' range that lies in the triangles of other corners.
  for (double scale : {1.0, 1e150}) {
    SCOPED_TRACE(scale);
    std::vector<PLXMathPoint> notched;
    for (const auto& [x, y] :
         {std::pair{-4.0, -4.0}, {4.0, -4.0}, {4.0, 4.0}, {1.5, 0.0}, {0.5, 0.5}, {-4.0, 4.0}}) {
      notched.emplace_back(x * scale, y * scale, 0.0);
    }
    ASSERT_EQ(Triangulated(notched), QORUtReference::Triangulate(notched));
  }
}

TEST(EarClipperSpeedPaths, MatchesTheReferenceAtWordBoundariesOfTheCornerSet) {
  for (int n : {3, 4, 63, 64, 65, 127, 128, 129, 4095, 4096, 4097, 4159, 4160, 4161}) {
    SCOPED_TRACE(n);
    const std::vector<PLXMathPoint> star = QORUtShapes::Star(n);
    ASSERT_EQ(Triangulated(star), QORUtReference::Triangulate(star));
    const std::vector<PLXMathPoint> comb = QORUtShapes::Reversed(QORUtShapes::Comb(n));
    ASSERT_EQ(Triangulated(comb), QORUtReference::Triangulate(comb));
  }
}
