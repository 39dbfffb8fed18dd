// Polygon generators shared by the triangulator's tests, benchmarks and fuzz target: simple
// shapes of any size (convex, stars, combs, spirals, random star-shaped) and broken ones.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "PLXMathPoint.h"

namespace QORUtShapes {

inline constexpr double kPi = 3.14159265358979323846;

// A regular polygon of n vertices on a circle of radius n (so that its ears stay well above the
// clipping's absolute turn tolerance), counter-clockwise in z = 0.
inline std::vector<PLXMathPoint> Convex(int iCount) {
  std::vector<PLXMathPoint> points;
  const double radius = iCount;
  for (int i = 0; i < iCount; ++i) {
    const double angle = 2.0 * kPi * i / iCount;
    points.emplace_back(radius * std::cos(angle), radius * std::sin(angle), 0.0);
  }
  return points;
}

// A star: vertices alternate between radius n and n / 2.
inline std::vector<PLXMathPoint> Star(int iCount) {
  std::vector<PLXMathPoint> points;
  for (int i = 0; i < iCount; ++i) {
    const double angle = 2.0 * kPi * i / iCount;
    const double radius = i % 2 ? iCount : iCount / 2.0;
    points.emplace_back(radius * std::cos(angle), radius * std::sin(angle), 0.0);
  }
  return points;
}

// A comb of n vertices: teeth of width 1 and height 10 along x, standing on a bar 5 deep whose
// lower edge bulges slightly outwards to take the vertices that do not make a whole tooth.
inline std::vector<PLXMathPoint> Comb(int iCount) {
  std::vector<PLXMathPoint> points;
  const int teeth = std::max(1, (iCount - 2) / 4);
  for (int tooth = 0; tooth < teeth; ++tooth) {
    const double left = 4.0 * tooth;
    points.emplace_back(left, 0.0, 0.0);
    points.emplace_back(left + 1.0, 10.0, 0.0);
    points.emplace_back(left + 2.0, 10.0, 0.0);
    points.emplace_back(left + 3.0, 0.0, 0.0);
  }
  const double right = 4.0 * teeth;
  const int bottom = std::max(2, iCount - 4 * teeth);
  for (int i = 0; i < bottom; ++i) {
    const double t = static_cast<double>(i) / (bottom - 1);
    points.emplace_back(right * (1.0 - t), -5.0 - std::sin(kPi * t), 0.0);
  }
  return points;
}

// A spiral band: out along one arm, back along the other, iTurns times around.
inline std::vector<PLXMathPoint> Spiral(int iCount, double iTurns = 3.0) {
  std::vector<PLXMathPoint> points;
  const int half = std::max(2, iCount / 2);
  for (int i = 0; i < half; ++i) {
    const double t = static_cast<double>(i) / (half - 1);
    const double angle = 2.0 * kPi * iTurns * t;
    const double radius = 10.0 + 100.0 * t;
    points.emplace_back(radius * std::cos(angle), radius * std::sin(angle), 0.0);
  }
  for (int i = half - 1; i >= 0; --i) {
    const double t = static_cast<double>(i) / (half - 1);
    const double angle = 2.0 * kPi * iTurns * t;
    const double radius = 10.0 + 100.0 * t + 15.0;
    points.emplace_back(radius * std::cos(angle), radius * std::sin(angle), 0.0);
  }
  return points;
}

// A random simple polygon: random radii at sorted random angles around the origin.
inline std::vector<PLXMathPoint> RandomStarShaped(int iCount, std::mt19937_64& ioRandom) {
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::vector<double> angles(static_cast<std::size_t>(iCount));
  for (double& angle : angles) angle = 2.0 * kPi * unit(ioRandom);
  std::sort(angles.begin(), angles.end());
  std::vector<PLXMathPoint> points;
  for (double angle : angles) {
    const double radius = 10.0 + 90.0 * unit(ioRandom);
    points.emplace_back(radius * std::cos(angle), radius * std::sin(angle), 0.0);
  }
  return points;
}

// A star-shaped polygon of irregular outline: n evenly spaced directions around the origin, each
// at a random radius between 500 and 1,000 drawn from a generator seeded with iSeed.
inline std::vector<PLXMathPoint> RandomRadii(int iCount, unsigned iSeed = 14) {
  std::mt19937_64 random(iSeed);
  std::uniform_real_distribution<double> radii(500.0, 1000.0);
  std::vector<PLXMathPoint> points;
  for (int i = 0; i < iCount; ++i) {
    const double angle = 2.0 * kPi * i / iCount;
    const double radius = radii(random);
    points.emplace_back(radius * std::cos(angle), radius * std::sin(angle), 0.0);
  }
  return points;
}

// Random points: a polygon that crosses itself almost everywhere.
inline std::vector<PLXMathPoint> RandomCrossing(int iCount, std::mt19937_64& ioRandom,
                                                double iScale = 1.0) {
  std::uniform_real_distribution<double> coordinate(-iScale, iScale);
  std::vector<PLXMathPoint> points;
  for (int i = 0; i < iCount; ++i)
    points.emplace_back(coordinate(ioRandom), coordinate(ioRandom), 0.0);
  return points;
}

// Points on a small integer grid: repeated and collinear vertices everywhere.
inline std::vector<PLXMathPoint> GridNoise(int iCount, std::mt19937_64& ioRandom) {
  std::uniform_int_distribution<int> cell(0, 5);
  std::vector<PLXMathPoint> points;
  for (int i = 0; i < iCount; ++i) points.emplace_back(cell(ioRandom), cell(ioRandom), 0.0);
  return points;
}

// The polygon with every point scaled by iFactor.
inline std::vector<PLXMathPoint> Scaled(std::vector<PLXMathPoint> iPoints, double iFactor) {
  for (PLXMathPoint& point : iPoints) {
    point.SetCoord(point.GetX() * iFactor, point.GetY() * iFactor, point.GetZ() * iFactor);
  }
  return iPoints;
}

// The polygon in another plane: (x, y, z) becomes (x, z, y) or (z, x, y), with a small tilt.
inline std::vector<PLXMathPoint> Tilted(std::vector<PLXMathPoint> iPoints, int iPlane) {
  for (PLXMathPoint& point : iPoints) {
    const double x = point.GetX(), y = point.GetY(), tilt = 0.01 * (x + y);
    if (iPlane == 1) point.SetCoord(x, tilt, y);
    if (iPlane == 2) point.SetCoord(tilt, x, y);
  }
  return iPoints;
}

// The polygon walked the other way round.
inline std::vector<PLXMathPoint> Reversed(std::vector<PLXMathPoint> iPoints) {
  return std::vector<PLXMathPoint>(iPoints.rbegin(), iPoints.rend());
}

// The polygon with some coordinates replaced by NaN or infinities.
inline std::vector<PLXMathPoint> Poisoned(std::vector<PLXMathPoint> iPoints,
                                          std::mt19937_64& ioRandom) {
  const double specials[] = {std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             1e308,
                             -1e308,
                             1e-310};
  std::uniform_int_distribution<std::size_t> pick(0, iPoints.size() ? iPoints.size() - 1 : 0);
  std::uniform_int_distribution<int> which(0, 5);
  for (int i = 0; i < 3 && !iPoints.empty(); ++i) {
    PLXMathPoint& point = iPoints[pick(ioRandom)];
    if (which(ioRandom) % 2) {
      point.SetCoord(specials[which(ioRandom)], point.GetY(), point.GetZ());
    } else {
      point.SetCoord(point.GetX(), specials[which(ioRandom)], point.GetZ());
    }
  }
  return iPoints;
}

}  // namespace QORUtShapes
