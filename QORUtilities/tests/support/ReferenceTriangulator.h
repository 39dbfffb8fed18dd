// The triangulation as plainly written as it can be: project on the plane of the two largest
// extents (ranked by a sort of their own, not the library's comparisons), then clip ears, testing
// every remaining vertex for each candidate ear. Tests, benchmarks and fuzz targets compare the
// library's triangulator with it, index for index.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "PLXMathBox.h"
#include "PLXMathPoint.h"

namespace QORUtReference {

// The two axes (0 x, 1 y, 2 z) of the plane a polygon is projected on, ranked from its bounding
// box: the axes sorted by decreasing extent, a stable sort keeping the order x, y, z between
// equal extents, and the first two taken. When an extent is not a number (an axis whose
// coordinates are all +infinity or all -infinity), z comes first, then x if x and y both have
// an extent and x's is at least y's, else y.
inline void ProjectionAxes(const PLXMathBox& iBox, int& oPrimary, int& oSecondary) {
  double low[3], high[3];
  iBox.GetExtremities(low[0], high[0], low[1], high[1], low[2], high[2]);
  const double extent[3] = {high[0] - low[0], high[1] - low[1], high[2] - low[2]};
  const bool undefined[3] = {std::isnan(extent[0]), std::isnan(extent[1]), std::isnan(extent[2])};
  if (undefined[0] || undefined[1] || undefined[2]) {
    // z first; then y, unless x and y are both defined and x is at least as long.
    oPrimary = 2;
    oSecondary = !undefined[0] && !undefined[1] && extent[0] >= extent[1] ? 0 : 1;
    return;
  }
  int order[3] = {0, 1, 2};
  std::stable_sort(order, order + 3,
                   [&extent](int iLeft, int iRight) { return extent[iLeft] > extent[iRight]; });
  oPrimary = order[0];
  oSecondary = order[1];
}

// The triangle corners (three point indices per triangle) for the polygon iPoints.
inline std::vector<int> Triangulate(const std::vector<PLXMathPoint>& iPoints) {
  std::vector<int> corners;
  const int n = static_cast<int>(iPoints.size());
  if (n == 0) return corners;

  PLXMathBox box;
  for (const PLXMathPoint& point : iPoints) box.AddInside(point);
  int primary, secondary;
  ProjectionAxes(box, primary, secondary);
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
