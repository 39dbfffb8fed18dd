// The clipping of small polygons with each width of scan this processor runs: every width must
// give the triangles of the plain method, index for index, on simple, broken and hostile
// polygons of every size the small clipper takes, whether it is told the polygon's orientation
// or finds it (degenerate polygons, whose signed area is 0 or lost in rounding, included). The
// clipper is compiled into this test, as it is not exported.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "../../QORUtGeneral.m/src/QORUtEarClipperSmall.cpp"
#include "PLXMathBox.h"
#include "PLXMathPoint.h"
#include "PolygonShapes.h"
#include "ReferenceTriangulator.h"

namespace {

using Width = QORUtEarClipperSmall::Width;

// The polygon projected as the triangulator projects it, with the reference's axes.
std::vector<std::array<double, 3>> Projected(const std::vector<PLXMathPoint>& iPoints) {
  PLXMathBox box;
  for (const PLXMathPoint& point : iPoints) box.AddInside(point);
  int primary = 0, secondary = 1;
  QORUtReference::ProjectionAxes(box, primary, secondary);
  std::vector<std::array<double, 3>> projected;
  for (const PLXMathPoint& point : iPoints) {
    double coordinates[3];
    point.GetCoord(coordinates);
    projected.push_back(
        {coordinates[primary], coordinates[secondary], coordinates[3 - primary - secondary]});
  }
  return projected;
}

// The triangles of the clipping told the orientation (by the signed area, as the triangulator
// sums it) or, with iFindOrientation, left to find it.
std::vector<int> Clipped(const std::vector<PLXMathPoint>& iPoints, Width iWidth,
                         bool iFindOrientation) {
  const std::vector<std::array<double, 3>> points = Projected(iPoints);
  const int n = static_cast<int>(points.size());
  double sum = 0.0;
  for (int prev = n - 1, i = 0; i < n; prev = i++) {
    const auto& p = points[static_cast<std::size_t>(prev)];
    const auto& q = points[static_cast<std::size_t>(i)];
    sum += p[0] * q[1] - q[0] * p[1];
  }
  std::vector<int> corners(3 * points.size());
  const int triangles = iFindOrientation
                            ? QORUtEarClipperSmall::Clip(points.data(), n, corners.data(), iWidth)
                            : QORUtEarClipperSmall::Clip(points.data(), n, !(0.5 * sum > 0.0),
                                                         corners.data(), iWidth);
  corners.resize(3 * static_cast<std::size_t>(triangles));
  return corners;
}

// Points on one line, back and forth: area 0.
std::vector<PLXMathPoint> OnALine(int iCount) {
  std::vector<PLXMathPoint> points;
  for (int i = 0; i < iCount; ++i) points.emplace_back(i % 7, 2.0 * (i % 7) + 1.0, 0.0);
  return points;
}

// Two loops of opposite turn: a signed area of 0 up to rounding.
std::vector<PLXMathPoint> FigureEight(int iCount) {
  std::vector<PLXMathPoint> points;
  for (int i = 0; i < iCount; ++i) {
    const double t = 2.0 * QORUtShapes::kPi * i / iCount;
    points.emplace_back(std::sin(2.0 * t), std::sin(t), 0.0);
  }
  return points;
}

// A thin polygon far from the origin, whose area terms are huge beside their sum.
std::vector<PLXMathPoint> FarSliver(int iCount) {
  std::vector<PLXMathPoint> points;
  for (int i = 0; i < iCount; ++i) {
    const double t = static_cast<double>(i) / iCount;
    points.emplace_back(1e9 + t, 1e9 + t + (i % 2 ? 1e-7 : -1e-7), 0.0);
  }
  return points;
}

}  // namespace

TEST(EarClipperSmall, EveryWidthGivesTheReferencesTriangles) {
  const struct {
    const char* name;
    Width width;
  } widths[] = {{"portable", Width::kPortable}, {"wide", Width::kWide}, {"widest", Width::kWidest}};
  std::mt19937_64 random(20270103);
  for (const auto& width : widths) {
    if (!QORUtEarClipperSmall::Runs(width.width)) {
      std::cout << "[ note ] this processor does not run the " << width.name << " scans\n";
      continue;
    }
    SCOPED_TRACE(width.name);
    for (int n = 3; n <= QORUtEarClipperSmall::kMaxCount; ++n) {
      SCOPED_TRACE(n);
      const std::vector<std::pair<std::string, std::vector<PLXMathPoint>>> polygons = {
          {"convex", QORUtShapes::Convex(n)},
          {"star", QORUtShapes::Star(n)},
          {"reversed comb", QORUtShapes::Reversed(QORUtShapes::Comb(n))},
          {"spiral", QORUtShapes::Spiral(n)},
          {"random radii", QORUtShapes::RandomRadii(n, static_cast<unsigned>(n))},
          {"crossing", QORUtShapes::RandomCrossing(n, random)},
          {"grid noise", QORUtShapes::GridNoise(n, random)},
          {"poisoned star", QORUtShapes::Poisoned(QORUtShapes::Star(n), random)},
          {"huge star", QORUtShapes::Scaled(QORUtShapes::Star(n), 1e148)},
          {"tiny comb", QORUtShapes::Scaled(QORUtShapes::Comb(n), 1e-6)},
          {"collinear", OnALine(n)},
          {"figure eight", FigureEight(n)},
          {"far sliver", FarSliver(n)},
      };
      for (const auto& [name, points] : polygons) {
        SCOPED_TRACE(name);
        const std::vector<int> reference = QORUtReference::Triangulate(points);
        ASSERT_EQ(Clipped(points, width.width, false), reference);
        ASSERT_EQ(Clipped(points, width.width, true), reference);
      }
    }
  }
}
