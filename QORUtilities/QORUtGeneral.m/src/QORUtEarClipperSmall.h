// The ear clipping of small polygons, the common case of faces and profiles. It walks the
// polygon exactly as QORUtEarClipper does (the same attempts, the same triangles in the same
// order) with all its state on the stack, and answers each containment question by a scan
// without branches over the strips of remaining vertices that the ear's window meets.
#pragma once

#include <array>

class QORUtEarClipperSmall {
 public:
  // Polygons up to this size are clipped here.
  static constexpr int kMaxCount = 128;

  // As QORUtEarClipper::Clip, for 3 <= iCount <= kMaxCount; iReversed tells that the polygon
  // runs clockwise, so that the working order is the points' order backwards.
  static int Clip(const std::array<double, 3>* iPoints, int iCount, bool iReversed, int* oCorners);
};
