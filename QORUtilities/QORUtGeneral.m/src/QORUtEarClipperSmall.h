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

  // How many slots the containment scans test at a time: two pairs (any processor), four
  // (AVX) or eight (AVX-512 F). Every width gives the same triangles.
  enum class Width { kPortable, kWide, kWidest };

  // QORUtEarClipper::Clip itself for 3 <= iCount <= kMaxCount, with scans of the widest width
  // this processor runs: the orientation is found here, with the very answer of the signed area
  // summed in the points' order, and sooner.
  static int Clip(const std::array<double, 3>* iPoints, int iCount, int* oCorners);
  // The same with scans of iWidth, which must be one that Runs.
  static int Clip(const std::array<double, 3>* iPoints, int iCount, int* oCorners, Width iWidth);
  // The same told the orientation: iReversed tells that the polygon runs clockwise, so that the
  // working order is the points' order backwards.
  static int Clip(const std::array<double, 3>* iPoints, int iCount, bool iReversed, int* oCorners,
                  Width iWidth);
  // Whether this processor runs the scans of iWidth.
  static bool Runs(Width iWidth);
};
