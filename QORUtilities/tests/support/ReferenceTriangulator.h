// The triangulation as plainly written as it can be: project on the plane of the two largest
// extents, then clip ears, testing every remaining vertex for each candidate ear. Tests,
// benchmarks and fuzz targets compare the library's triangulator with it, index for index.
#pragma once

#include <vector>

#include "PLXMathBox.h"
#include "PLXMathPoint.h"

namespace QORUtReference {

// The triangle corners (three point indices per triangle) for the polygon iPoints.
inline std::vector<int> Triangulate(const std::vector<PLXMathPoint>& iPoints) {
  std::vector<int> corners;
  const int n = static_cast<int>(iPoints.size());
  if (n == 0) return corners;

  // Projection: the axis of the largest extent first, then the larger of the other two; ties
  // go to the earlier axis.
  PLXMathBox box;
  for (const PLXMathPoint& point : iPoints) box.AddInside(point);
  double xMin, xMax, yMin, yMax, zMin, zMax;
  box.GetExtremities(xMin, xMax, yMin, yMax, zMin, zMax);
  const double dx = xMax - xMin;
  const double dy = yMax - yMin;
  const double dz = zMax - zMin;
  int primary, secondary;
  if (dx >= dy && dx >= dz) {
    primary = 0;
    secondary = dy >= dz ? 1 : 2;
  } else if (dy >= dx && dy >= dz) {
    primary = 1;
    secondary = dx >= dz ? 0 : 2;
  } else {
    primary = 2;
    secondary = dx >= dy ? 0 : 1;
  }
  std::vector<double> x(static_cast<std::size_t>(n));
  std::vector<double> y(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    double coord[3];
    iPoints[static_cast<std::size_t>(i)].GetCoord(coord);
    x[static_cast<std::size_t>(i)] = coord[primary];
    y[static_cast<std::size_t>(i)] = coord[secondary];
  }
  if (n < 3) return corners;

  auto X = [&](int i) { return x[static_cast<std::size_t>(i)]; };
  auto Y = [&](int i) { return y[static_cast<std::size_t>(i)]; };

  // Signed area by the shoelace formula.
  double sum = 0.0;
  for (int prev = n - 1, i = 0; i < n; prev = i++) sum += X(prev) * Y(i) - X(i) * Y(prev);
  const double area = 0.5 * sum;

  std::vector<int> V(static_cast<std::size_t>(n));
  const bool reversed = !(area > 0.0);
  for (int i = 0; i < n; ++i) V[static_cast<std::size_t>(i)] = reversed ? n - 1 - i : i;

  auto isEar = [&](int u, int v, int w, int nv) {
    const int a = V[static_cast<std::size_t>(u)];
    const int b = V[static_cast<std::size_t>(v)];
    const int c = V[static_cast<std::size_t>(w)];
    const double Ax = X(a), Ay = Y(a), Bx = X(b), By = Y(b), Cx = X(c), Cy = Y(c);
    const double turn = (Bx - Ax) * (Cy - Ay) - (By - Ay) * (Cx - Ax);
    if (!(turn >= 1e-9)) return false;
    for (int p = 0; p < nv; ++p) {
      if (p == u || p == v || p == w) continue;
      const double Px = X(V[static_cast<std::size_t>(p)]);
      const double Py = Y(V[static_cast<std::size_t>(p)]);
      const bool inside = (Cx - Bx) * (Py - By) - (Px - Bx) * (Cy - By) >= 0.0 &&
                          (Ax - Cx) * (Py - Cy) - (Ay - Cy) * (Px - Cx) >= 0.0 &&
                          (Py - Ay) * (Bx - Ax) - (Px - Ax) * (By - Ay) >= 0.0;
      if (inside) return false;
    }
    return true;
  };

  int nv = n;
  long long budget = 2LL * nv;
  for (int v = nv - 1; nv > 2;) {
    if (budget <= 0) break;
    --budget;
    int u = v < nv ? v : 0;
    v = u + 1 < nv ? u + 1 : 0;
    int w = v + 1 < nv ? v + 1 : 0;
    if (!isEar(u, v, w, nv)) continue;
    const int a = V[static_cast<std::size_t>(u)];
    const int b = V[static_cast<std::size_t>(v)];
    const int c = V[static_cast<std::size_t>(w)];
    if (reversed) {
      corners.insert(corners.end(), {a, b, c});
    } else {
      corners.insert(corners.end(), {c, b, a});
    }
    V.erase(V.begin() + v);
    --nv;
    budget = 2LL * nv;
  }
  return corners;
}

}  // namespace QORUtReference
