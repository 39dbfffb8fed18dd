// The ear clipping's search structures against the plain method, on polygons chosen to drive
// each of their paths: long thin ears that sweep whole rows of the vertex grid (asked block by
// block), windows too large for the grid (the tree), grids rebuilt as vertices go, and sizes
// around the word boundaries of the set of corners still to test.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "PLXMathPoint.h"
#include "PolygonShapes.h"
#include "QORIUtTriangulator.h"
#include "QORUtCreateTriangulator.h"
#include "ReferenceTriangulator.h"

namespace {

std::vector<int> Triangulated(const std::vector<PLXMathPoint>& iPoints) {
  QORIUtTriangulator_var triangulator = QORUtCreateTriangulator();
  for (const PLXMathPoint& point : iPoints) triangulator->AddPoint(point);
  int count = 0;
  const int* result = triangulator->Triangulate(count);
  return result ? std::vector<int>(result, result + 3 * count) : std::vector<int>();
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
  struct Row {
    std::string name;
    std::vector<PLXMathPoint> points;
  };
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
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::vector<int> reference = QORUtReference::Triangulate(row.points);
    ASSERT_EQ(Triangulated(row.points), reference);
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
