// The ear clipping behind QORUtTriangulatorImpl. It walks the polygon exactly as the plain
// method does (the same cursor, the same attempts, the same triangles in the same order) but
// remembers which corners are known not to be ears and why, so that a corner is tested again
// only when its neighbours or the vertex that blocked it go. The containment test asks a uniform
// grid of the remaining vertices first, over a window that bounds every point the test can pass;
// when the grid cannot answer (the window spans too many cells, the triangle is too thin for the
// bound, or too many vertices lie outside the grid's safe range) it asks a k-d tree, built on
// first need. Both reject cells and boxes with the very predicates of the test, and a triangle
// with an infinite corner asks every remaining vertex.
#pragma once

#include <vector>

class QORUtEarClipper {
 public:
  // Clips the polygon whose n = iX.size() vertices are (iX[i], iY[i]), in boundary order, and
  // appends three point indices per triangle to oCorners. iX and iY have the same size.
  static void Clip(const std::vector<double>& iX, const std::vector<double>& iY,
                   std::vector<int>& oCorners);
};
