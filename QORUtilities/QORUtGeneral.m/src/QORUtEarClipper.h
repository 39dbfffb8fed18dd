// The ear clipping behind QORUtTriangulatorImpl. It walks the polygon exactly as the plain
// method does (the same cursor, the same attempts, the same triangles in the same order) but
// remembers which corners are known not to be ears and why, so that a corner is tested again
// only when its neighbours or the vertex that blocked it go. The containment test asks, in turn,
// an index of the remaining vertices by their direction from a centre (QORUtVertexAngles.h, for
// polygons that wind around it), a grid (QORUtVertexGrid.h) and a k-d tree (QORUtVertexTree.h),
// each built when first needed and each declining what it cannot answer cheaply; the grid and
// the tree reject their boxes with the very predicates of the test. A polygon of at most 128
// vertices builds none of them: QORUtEarClipperSmall.h clips it.
#pragma once

#include <array>

class QORUtEarClipper {
 public:
  // Clips the polygon of the iCount points iPoints, in boundary order, whose first two
  // coordinates are its x and y, and writes three point indices per triangle to oCorners,
  // which has room for the n - 2 triangles of a whole clipping. Returns the number of
  // triangles.
  static int Clip(const std::array<double, 3>* iPoints, int iCount, int* oCorners);
};
