// The ear clipping behind QORUtTriangulatorImpl. It walks the polygon exactly as the plain
// method does (the same cursor, the same attempts, the same triangles in the same order) but
// remembers which corners are known not to be ears and why, so that a corner is tested again
// only when its neighbours or the vertex that blocked it go. The containment test asks a grid of
// the remaining vertices first (QORUtVertexGrid.h) and a k-d tree (QORUtVertexTree.h) when the
// grid declines; both reject their boxes with the very predicates of the test.
#pragma once

#include "QORUtIndexVector.h"

class QORUtEarClipper {
 public:
  // Clips the polygon whose n = iX.size() vertices are (iX[i], iY[i]), in boundary order, and
  // appends three point indices per triangle to oCorners. iX and iY have the same size.
  static void Clip(const QORUtIndexVector<double>& iX, const QORUtIndexVector<double>& iY,
                   QORUtIndexVector<int>& oCorners);
};
