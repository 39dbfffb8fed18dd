// The uniform grid of the ear clipping: the index that answers a containment question first.
//
// The clipper asks its indexes whether a remaining vertex lies in a candidate ear. Where the
// angular index (QORUtVertexAngles.h) declines, this grid answers first: most ears are small, and a
// window of a few cells around one holds every vertex the test could find (QORUtEarWindow bounds
// it, rounding included), so its answer costs a few cell boxes and the vertices in them, with
// nothing to descend. It declines, and the k-d tree (QORUtVertexTree.h) answers, when the window
// spans too many cells, when the triangle is too thin for the bound, or when too many vertices lie
// beyond its safe range.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>
#include <vector>

#include "QORUtEarSides.h"
#include "QORUtIndexVector.h"

// Windows larger than this many cells go to the tree.
inline constexpr long long kMaxWindowCells = 2048;
// Windows at least this many columns wide are cut row by row.
inline constexpr int kCutColumns = 6;
// The grid serves only when at most this many vertices lie outside its safe range.
inline constexpr std::size_t kMaxOutsiders = 32;

// A window that holds every point the ear test can find inside the triangle (A, B, C), and the
// margin within which those points lie around the triangle itself; or false
// when the triangle is too thin for the bound below. The rounded side values differ from the
// exact ones by at most 4u (|alpha dy| + |beta dx|) (u = 2^-53), so a point that passes lies
// within the triangle pushed outwards by h = 8u S (D + S) / e on each side, where S is the
// extent of the triangle, e its shortest edge and D the point's distance to its box; the corners
// of that triangle move by at most 2h / sin(smallest angle) <= 4h l^2 / T, with l the longest
// edge and T the turn. Hence D <= k (D + S) with k = 32u S l^2 / (e T), and D <= 2kS for k <= 1/4.
// The bound doubles k once more for the rounding of its own evaluation.
inline bool QORUtEarWindow(double iAx, double iAy, double iBx, double iBy, double iCx, double iCy,
                           double oWindow[4], double& oMargin) {
  constexpr double u = 1.0 / 9007199254740992.0;
  const QORUtTriangleBox box(iAx, iAy, iBx, iBy, iCx, iCy);
  if (!box.InSafeRange()) return false;
  const double xLow = box.xLow, xHigh = box.xHigh, yLow = box.yLow, yHigh = box.yHigh;
  const double abx = iBx - iAx, aby = iBy - iAy;
  const double acx = iCx - iAx, acy = iCy - iAy;
  const double left = abx * acy;
  const double right = aby * acx;
  const double turnLow = (left - right) - 4.0 * u * (std::fabs(left) + std::fabs(right));
  if (!(turnLow > 0.0)) return false;
  const double ab = std::max(std::fabs(abx), std::fabs(aby));
  const double bc = std::max(std::fabs(iCx - iBx), std::fabs(iCy - iBy));
  const double ca = std::max(std::fabs(iAx - iCx), std::fabs(iAy - iCy));
  const double shortest = std::min(std::min(ab, bc), ca) * (1.0 - 4.0 * u);
  const double longest = std::max(std::max(ab, bc), ca) * (1.0 + 4.0 * u);
  if (!(shortest > 0.0)) return false;
  const double k = 2.0 * (32.0 * u * longest * longest * longest / (shortest * turnLow));
  if (!(k <= 0.25)) return false;
  const double margin = 2.0 * k * longest * 2.0 + 1e-200;
  oMargin = margin;
  oWindow[0] = xLow - margin;
  oWindow[1] = xHigh + margin;
  oWindow[2] = yLow - margin;
  oWindow[3] = yHigh + margin;
  return true;
}

#if defined(__x86_64__)
// The sides of an ear laid out for AVX, built and used only where QORUtHasWideScans() holds:
// each side's terms in all four lanes for the point scans, and the three sides in lanes 0 to 2
// for the box test, with the lane that picks each side's best corner of a box. Every lane
// computes with the very operations of QORUtEarSides, in the same order.
struct QORUtWideSides {
  __attribute__((target("avx"))) explicit QORUtWideSides(const QORUtEarSides& iSides)
      : lanes(iSides) {
    // The fourth lane has zero terms: a finite corner gives 0, a NaN one NaN; neither rejects.
    boxAlpha = _mm256_set_pd(0.0, iSides.alpha[2], iSides.alpha[1], iSides.alpha[0]);
    boxBeta = _mm256_set_pd(0.0, iSides.beta[2], iSides.beta[1], iSides.beta[0]);
    boxQx = _mm256_set_pd(0.0, iSides.qx[2], iSides.qx[1], iSides.qx[0]);
    boxQy = _mm256_set_pd(0.0, iSides.qy[2], iSides.qy[1], iSides.qy[0]);
    // A lane picks the second of the pair (x0, x1), or (y0, y1), when bit 1 of its control is
    // set.
    pickX =
        _mm256_set_epi64x(0, 2 * iSides.cornerX[2], 2 * iSides.cornerX[1], 2 * iSides.cornerX[0]);
    pickY = _mm256_set_epi64x(0, 2 * (iSides.cornerY[2] - 2), 2 * (iSides.cornerY[1] - 2),
                              2 * (iSides.cornerY[0] - 2));
  }

  // QORUtEarSides::RejectsBox.
  __attribute__((target("avx"))) bool RejectsBox(const double* iBox) const {
    const __m256d box = _mm256_loadu_pd(iBox);
    const __m256d px = _mm256_permutevar_pd(_mm256_permute2f128_pd(box, box, 0x00), pickX);
    const __m256d py = _mm256_permutevar_pd(_mm256_permute2f128_pd(box, box, 0x11), pickY);
    const __m256d side = _mm256_sub_pd(_mm256_mul_pd(boxAlpha, _mm256_sub_pd(py, boxQy)),
                                       _mm256_mul_pd(_mm256_sub_pd(px, boxQx), boxBeta));
    return _mm256_movemask_pd(_mm256_cmp_pd(side, _mm256_setzero_pd(), _CMP_LT_OQ)) != 0;
  }

  QORUtEarSideLanes lanes;
  __m256d boxAlpha, boxBeta, boxQx, boxQy;
  __m256i pickX, pickY;
};
#else
struct QORUtWideSides;
#endif

// The first of the vertices iOutsiders (those an index keeps aside and asks every time) that
// remains, is no corner of the ear (iA, iB, iC) and passes its test, or -1.
inline int QORUtFindOutsider(const QORUtIndexVector<int>& iOutsiders, const QORUtEarSides& iSides,
                             int iA, int iB, int iC, const QORUtIndexVector<double>& iX,
                             const QORUtIndexVector<double>& iY,
                             const QORUtIndexVector<char>& iAlive) {
  for (int rank : iOutsiders) {
    if (!iAlive[rank] || rank == iA || rank == iB || rank == iC) continue;
    if (iSides.Inside(iX[rank], iY[rank])) return rank;
  }
  return -1;
}

// A uniform grid of the remaining vertices that lie within the safe range, about two to a cell;
// the other vertices without NaN are kept aside as outsiders and asked every time. Each row is
// also cut into blocks of a few cells with one box around them, so that a long thin ear that
// crosses a whole row rejects most of it a block at a time.
class QORUtVertexGrid {
 public:
  // Rebuilds the grid over the vertices iAlive marks.
  void Build(const QORUtIndexVector<double>& iX, const QORUtIndexVector<double>& iY,
             const QORUtIndexVector<char>& iAlive) {
    const std::size_t n = iX.size();
    _cellOf.resize(n);
    _slotOf.assign(n, -1);
    _outsiders.clear();
    _members.clear();
    double x0 = std::numeric_limits<double>::infinity(), x1 = -x0, y0 = x0, y1 = -x0;
    for (std::size_t rank = 0; rank < n; ++rank) {
      const double px = iX[rank];
      const double py = iY[rank];
      if (!iAlive[rank] || std::isnan(px) || std::isnan(py)) continue;
      if (!(std::fabs(px) <= kQORUtSafeMagnitude && std::fabs(py) <= kQORUtSafeMagnitude)) {
        _outsiders.push_back(static_cast<int>(rank));
        continue;
      }
      _members.push_back(static_cast<int>(rank));
      x0 = std::min(x0, px);
      x1 = std::max(x1, px);
      y0 = std::min(y0, py);
      y1 = std::max(y1, py);
    }
    const std::size_t memberCount = _members.size();
    _built = memberCount;
    _alive = memberCount;
    if (memberCount == 0) {
      _columns = _rows = 0;
      return;
    }
    // About two vertices to a cell, the cells as square as the extents allow.
    const double width = x1 - x0;
    const double height = y1 - y0;
    const double cells = std::max(1.0, static_cast<double>(memberCount) / 2.0);
    double columns = 1.0;
    double rows = 1.0;
    if (width > 0.0 && height > 0.0) {
      columns = std::sqrt(cells * width / height);
      rows = cells / std::max(columns, 1.0);
    } else if (width > 0.0) {
      columns = cells;
    } else if (height > 0.0) {
      rows = cells;
    }
    _columns = static_cast<int>(std::clamp(columns, 1.0, cells));
    _rows = static_cast<int>(std::clamp(rows, 1.0, cells));
    _x0 = x0;
    _y0 = y0;
    _xScale = width > 0.0 ? _columns / width : 0.0;
    _yScale = height > 0.0 ? _rows / height : 0.0;
    _cellHeight = height > 0.0 ? height / _rows : 0.0;

    // Count the vertices of each cell, then lay the cells out one after the other.
    const int cellCount = _columns * _rows;
    _start.assign(cellCount + 1, 0);
    _count.resize(cellCount);
    _box.resize(4 * cellCount);
    _alongY.assign(cellCount, char{0});
    for (int rank : _members) {
      const int cell = CellOf(iX[rank], iY[rank]);
      _cellOf[rank] = cell;
      ++_start[cell + 1];
    }
    for (int cell = 0; cell < cellCount; ++cell) {
      _count[cell] = _start[cell + 1];
      _start[cell + 1] += _start[cell];
    }
    _rank.resize(memberCount);
    _x.assign(memberCount + kQORUtScanChunk, std::numeric_limits<double>::quiet_NaN());
    _y.assign(memberCount + kQORUtScanChunk, std::numeric_limits<double>::quiet_NaN());
    _key.resize(memberCount);
    // Fill each cell from its end, which leaves _start[cell] at the cell's first slot.
    for (int cell = 0; cell < cellCount; ++cell) _start[cell] = _start[cell + 1];
    for (std::size_t member = memberCount; member-- > 0;) {
      const int rank = _members[member];
      const int slot = --_start[_cellOf[rank]];
      _rank[slot] = rank;
      _x[slot] = iX[rank];
      _y[slot] = iY[rank];
      _key[slot] = iX[rank];
      _slotOf[rank] = slot;
    }
    // The exact box of each cell's vertices, for the corner test.
    for (int cell = 0; cell < cellCount; ++cell) {
      if (_count[cell] == 0) continue;
      const int begin = _start[cell];
      const int end = _start[cell + 1];
      double bx0 = _x[begin], bx1 = bx0, by0 = _y[begin], by1 = by0;
      for (int slot = begin + 1; slot < end; ++slot) {
        bx0 = std::min(bx0, _x[slot]);
        bx1 = std::max(bx1, _x[slot]);
        by0 = std::min(by0, _y[slot]);
        by1 = std::max(by1, _y[slot]);
      }
      double* box = &_box[4 * cell];
      box[0] = bx0;
      box[1] = bx1;
      box[2] = by0;
      box[3] = by1;
      // A crowded cell (vertices along a curve crowd a few cells of a grid sized for the whole
      // box) keeps its slots sorted along its longer side, so that a window sees only its part.
      _alongY[cell] = by1 - by0 > bx1 - bx0;
      if (end - begin > kSortedCell) SortCell(begin, end, _alongY[cell] != 0);
    }
    _blocks = (_columns + kBlockColumns - 1) / kBlockColumns;
    const int blockCount = _blocks * _rows;
    _blockCount.assign(blockCount, 0);
    _blockBox.assign(4 * blockCount, 0.0);
    _blockOf.resize(cellCount);
    for (int cell = 0; cell < cellCount; ++cell) {
      _blockOf[cell] = cell / _columns * _blocks + cell % _columns / kBlockColumns;
    }
    for (int block = 0; block < blockCount; ++block) RefitBlock(block);
  }

  std::size_t Built() const { return _built; }
  std::size_t Alive() const { return _alive; }
  bool Usable() const { return _outsiders.size() <= kMaxOutsiders; }

  // Takes the vertex out of the grid: its slot keeps NaN coordinates, which pass no test.
  void Remove(int iRank) {
    const int slot = _slotOf.empty() ? -1 : _slotOf[iRank];
    if (slot < 0) return;
    _slotOf[iRank] = -1;
    _x[slot] = std::numeric_limits<double>::quiet_NaN();
    _y[slot] = std::numeric_limits<double>::quiet_NaN();
    const int cell = _cellOf[iRank];
    --_count[cell];
    --_alive;
    --_blockCount[_blockOf[cell]];
  }

  // Looks for a remaining vertex other than the corners that passes the ear test, among the
  // cells that meet iWindow and the outsiders. False when the window spans too many cells (the
  // caller asks elsewhere); otherwise oFound is the vertex or -1.
  bool FindInside(const QORUtEarSides& iSides, const double iWindow[4], double iMargin,
                  const double iCorners[6], int iA, int iB, int iC,
                  const QORUtIndexVector<double>& iX, const QORUtIndexVector<double>& iY,
                  const QORUtIndexVector<char>& iAlive, int& oFound) {
    oFound = -1;
    if (_columns > 0) {
      const long long columns = Column(iWindow[1]) - Column(iWindow[0]) + 1;
      if (columns * (Row(iWindow[3]) - Row(iWindow[2]) + 1) > kMaxWindowCells) return false;
      // The corners fail the test while their slots hold NaN.
      const int corners[3] = {iA, iB, iC};
      for (int corner : corners) {
        const int slot = _slotOf[corner];
        if (slot >= 0) _x[slot] = std::numeric_limits<double>::quiet_NaN();
      }
      const int slot = FindInRowsAnyWidth(iSides, iWindow, iMargin, iCorners);
      for (int corner : corners) {
        const int cornerSlot = _slotOf[corner];
        if (cornerSlot >= 0) _x[cornerSlot] = iX[corner];
      }
      if (slot >= 0) {
        oFound = _rank[slot];
        return true;
      }
    }
    oFound = QORUtFindOutsider(_outsiders, iSides, iA, iB, iC, iX, iY, iAlive);
    return true;
  }

 private:
  // FindInRows with the widest scans this processor runs.
  int FindInRowsAnyWidth(const QORUtEarSides& iSides, const double iWindow[4], double iMargin,
                         const double iCorners[6]) const {
#if defined(__x86_64__)
    if (QORUtHasWideScans()) return FindInRowsWide(iSides, iWindow, iMargin, iCorners);
#endif
    return FindInRows<false>(iSides, nullptr, iWindow, iMargin, iCorners);
  }

#if defined(__x86_64__)
  __attribute__((target("avx"))) int FindInRowsWide(const QORUtEarSides& iSides,
                                                    const double iWindow[4], double iMargin,
                                                    const double iCorners[6]) const {
    const QORUtWideSides wide(iSides);
    return FindInRows<true>(iSides, &wide, iWindow, iMargin, iCorners);
  }
#endif

  // The first slot of the cells of the rows iWindow meets that can hold a point of the
  // triangle whose point passes the test, or -1. kWide: iWide holds the sides for AVX.
  template <bool kWide>
  __attribute__((always_inline)) int FindInRows(const QORUtEarSides& iSides,
                                                const QORUtWideSides* iWide,
                                                const double iWindow[4], double iMargin,
                                                const double iCorners[6]) const {
    const int c0 = Column(iWindow[0]);
    const int c1 = Column(iWindow[1]);
    const int r0 = Row(iWindow[2]);
    const int r1 = Row(iWindow[3]);
    // A wide window is cut row by row to the columns the triangle, grown by the margin, meets;
    // that takes row bounds known to a hundredth of a cell.
    const bool cutRows = r1 > r0 && c1 - c0 >= kCutColumns && std::fabs(_y0) * _yScale <= 1e10;
    const RowCut cut(iCorners, iWindow, iMargin, _cellHeight);
    for (int row = r0; row <= r1; ++row) {
      int first = c0;
      int last = c1;
      if (cutRows && !RowColumns(row, cut, first, last)) continue;
      if (last - first < 2 * kBlockColumns) {
        const int slot = ScanCells<kWide>(iSides, iWide, iWindow, row, first, last);
        if (slot >= 0) return slot;
        continue;
      }
      // A long run of cells asks the boxes of their blocks first.
      const int rowBlocks = row * _blocks;
      for (int block = first / kBlockColumns; block <= last / kBlockColumns; ++block) {
        const int index = rowBlocks + block;
        if (_blockCount[index] == 0 || Rejects<kWide>(iSides, iWide, &_blockBox[4 * index])) {
          continue;
        }
        const int slot =
            ScanCells<kWide>(iSides, iWide, iWindow, row, std::max(first, block * kBlockColumns),
                             std::min(last, block * kBlockColumns + kBlockColumns - 1));
        if (slot >= 0) return slot;
      }
    }
    return -1;
  }

  // Looks through the cells [iFirst, iLast] of row iRow.
  template <bool kWide>
  __attribute__((always_inline)) int ScanCells(const QORUtEarSides& iSides,
                                               const QORUtWideSides* iWide, const double iWindow[4],
                                               int iRow, int iFirst, int iLast) const {
    const int rowStart = iRow * _columns;
    for (int column = iFirst; column <= iLast; ++column) {
      const int cell = rowStart + column;
      if (_count[cell] == 0 || Rejects<kWide>(iSides, iWide, &_box[4 * cell])) continue;
      int begin = _start[cell];
      int end = _start[cell + 1];
      // A sorted cell: only its slots within the window's range along the sorted side.
      if (end - begin > kSortedCell) {
        const bool alongY = _alongY[cell] != 0;
        const double* key = _key.data();
        begin = static_cast<int>(
            std::lower_bound(key + begin, key + end, alongY ? iWindow[2] : iWindow[0]) - key);
        end = static_cast<int>(
            std::upper_bound(key + begin, key + end, alongY ? iWindow[3] : iWindow[1]) - key);
      }
      const int slot = Scan<kWide>(iSides, iWide, begin, end);
      if (slot >= 0) return slot;
    }
    return -1;
  }

  template <bool kWide>
  __attribute__((always_inline)) int Scan(const QORUtEarSides& iSides, const QORUtWideSides* iWide,
                                          int iBegin, int iEnd) const {
#if defined(__x86_64__)
    if constexpr (kWide)
      return QORUtScanFourLanes<false>(iWide->lanes, _x.data(), _y.data(), iBegin, iEnd, 0);
#endif
    return QORUtScanSlotsPortable(iSides, _x.data(), _y.data(), iBegin, iEnd);
  }

  template <bool kWide>
  __attribute__((always_inline)) static bool Rejects(const QORUtEarSides& iSides,
                                                     const QORUtWideSides* iWide,
                                                     const double* iBox) {
#if defined(__x86_64__)
    if constexpr (kWide) return iWide->RejectsBox(iBox);
#endif
    return iSides.RejectsBox(iBox);
  }

  struct SortEntry {
    double key;
    int rank;
    double x, y;
  };

  // Cells with more vertices than this keep them sorted.
  static constexpr int kSortedCell = 8;

  // Sorts the slots [iBegin, iEnd) by x (or y), moving their vertices along.
  void SortCell(int iBegin, int iEnd, bool iAlongY) {
    _sortBuffer.clear();
    for (int slot = iBegin; slot < iEnd; ++slot) {
      _sortBuffer.push_back({iAlongY ? _y[slot] : _x[slot], _rank[slot], _x[slot], _y[slot]});
    }
    std::sort(_sortBuffer.begin(), _sortBuffer.end(),
              [](const auto& iLeft, const auto& iRight) { return iLeft.key < iRight.key; });
    for (int slot = iBegin; slot < iEnd; ++slot) {
      const SortEntry& entry = _sortBuffer[static_cast<std::size_t>(slot - iBegin)];
      _key[slot] = entry.key;
      _rank[slot] = entry.rank;
      _x[slot] = entry.x;
      _y[slot] = entry.y;
      _slotOf[entry.rank] = slot;
    }
  }

  // Columns to a block: a row's run of cells whose joint box is tested before its cells.
  static constexpr int kBlockColumns = 8;

  // The remaining vertices of a block and the box around its cells' boxes.
  void RefitBlock(int iBlock) {
    const int row = iBlock / _blocks;
    const int firstColumn = iBlock % _blocks * kBlockColumns;
    const int endColumn = std::min(firstColumn + kBlockColumns, _columns);
    int count = 0;
    double x0 = std::numeric_limits<double>::infinity(), x1 = -x0, y0 = x0, y1 = -x0;
    for (int column = firstColumn; column < endColumn; ++column) {
      const int cell = row * _columns + column;
      if (_count[cell] == 0) continue;
      count += _count[cell];
      const double* box = &_box[4 * cell];
      x0 = std::min(x0, box[0]);
      x1 = std::max(x1, box[1]);
      y0 = std::min(y0, box[2]);
      y1 = std::max(y1, box[3]);
    }
    _blockCount[iBlock] = count;
    double* box = &_blockBox[4 * iBlock];
    box[0] = x0;
    box[1] = x1;
    box[2] = y0;
    box[3] = y1;
  }

  // A triangle iCorners (ax, ay, bx, by, cx, cy) prepared for RowColumns: its corners by y (low,
  // middle, high), the slopes dx/dy of the edge from low to high (the long side) and of the two
  // edges through the middle one (the short side), and the row slabs' spare. A triangle with a
  // turn has a long side that is not flat.
  struct RowCut {
    RowCut(const double iCorners[6], const double iWindow[4], double iMargin, double iCellHeight)
        : spareY(0.01 * iCellHeight + iMargin),
          spareWidth(iWindow[1] - iWindow[0]),
          margin(iMargin) {
      int order[3] = {0, 1, 2};
      auto yOf = [&](int iCorner) { return iCorners[2 * iCorner + 1]; };
      if (yOf(order[1]) < yOf(order[0])) std::swap(order[0], order[1]);
      if (yOf(order[2]) < yOf(order[1])) std::swap(order[1], order[2]);
      if (yOf(order[1]) < yOf(order[0])) std::swap(order[0], order[1]);
      for (int rank = 0; rank < 3; ++rank) {
        x[rank] = iCorners[2 * order[rank]];
        y[rank] = yOf(order[rank]);
      }
      longSlope = y[2] > y[0] ? (x[2] - x[0]) / (y[2] - y[0]) : 0.0;
      lowerSlope = y[1] > y[0] ? (x[1] - x[0]) / (y[1] - y[0]) : 0.0;
      upperSlope = y[2] > y[1] ? (x[2] - x[1]) / (y[2] - y[1]) : 0.0;
    }
    double spareY, spareWidth, margin;
    double x[3], y[3];
    double longSlope, lowerSlope, upperSlope;

    // The x of the long side and of the short side at iY, within [y[0], y[2]].
    double LongX(double iY) const { return x[0] + (iY - y[0]) * longSlope; }
    double ShortX(double iY) const {
      return iY < y[1] ? x[0] + (iY - y[0]) * lowerSlope : x[1] + (iY - y[1]) * upperSlope;
    }
  };

  // Narrows [ioFirst, ioLast] to the columns of row iRow that can hold a point within the margin
  // of the triangle iCut; false when there is none. The triangle's part within the row's slab
  // reaches across from its sides at the slab's bounds to its middle corner when that lies
  // within. The slab is widened by a hundredth of a cell and the columns by a relative 1e-9, far
  // more than the rounding of these computations.
  bool RowColumns(int iRow, const RowCut& iCut, int& ioFirst, int& ioLast) const {
    const double low = iRow == 0 ? -std::numeric_limits<double>::infinity()
                                 : _y0 + iRow * _cellHeight - iCut.spareY;
    const double high = iRow == _rows - 1 ? std::numeric_limits<double>::infinity()
                                          : _y0 + (iRow + 1) * _cellHeight + iCut.spareY;
    const double bottom = std::max(low, iCut.y[0]);
    const double top = std::min(high, iCut.y[2]);
    if (!(bottom <= top)) return false;
    const double xs[4] = {iCut.LongX(bottom), iCut.LongX(top), iCut.ShortX(bottom),
                          iCut.ShortX(top)};
    double xLow = std::min(std::min(xs[0], xs[1]), std::min(xs[2], xs[3]));
    double xHigh = std::max(std::max(xs[0], xs[1]), std::max(xs[2], xs[3]));
    if (iCut.y[1] >= bottom && iCut.y[1] <= top) {
      xLow = std::min(xLow, iCut.x[1]);
      xHigh = std::max(xHigh, iCut.x[1]);
    }
    const double spareX =
        1e-9 * (std::max(std::fabs(xLow), std::fabs(xHigh)) + iCut.spareWidth) + iCut.margin;
    ioFirst = std::max(ioFirst, Column(xLow - spareX));
    ioLast = std::min(ioLast, Column(xHigh + spareX));
    return ioFirst <= ioLast;
  }

  // Cell coordinates of a position; monotone, so a window's cells hold all its vertices.
  int Column(double iX) const { return Index((iX - _x0) * _xScale, _columns); }
  int Row(double iY) const { return Index((iY - _y0) * _yScale, _rows); }
  static int Index(double iScaled, int iCount) {
    if (!(iScaled > 0.0)) return 0;
    if (iScaled >= static_cast<double>(iCount - 1)) return iCount - 1;
    return static_cast<int>(iScaled);
  }
  int CellOf(double iX, double iY) const { return Row(iY) * _columns + Column(iX); }

  std::size_t _built = 0;
  std::size_t _alive = 0;
  int _columns = 0;
  int _rows = 0;
  double _x0 = 0.0, _y0 = 0.0, _xScale = 0.0, _yScale = 0.0;
  double _cellHeight = 0.0;            // 1 / _yScale
  QORUtIndexVector<int> _start;        // by cell: first slot; one more entry at the end
  QORUtIndexVector<int> _count;        // by cell: remaining vertices
  QORUtIndexVector<double> _box;       // by cell: x0, x1, y0, y1 of the vertices it was built with
  int _blocks = 0;                     // blocks to a row
  QORUtIndexVector<int> _blockOf;      // by cell: its block
  QORUtIndexVector<int> _blockCount;   // by block: remaining vertices
  QORUtIndexVector<double> _blockBox;  // by block: x0, x1, y0, y1 around the boxes of its cells
  QORUtIndexVector<int> _rank;         // by slot
  QORUtIndexVector<double> _x;         // by slot; NaN once removed, and past the last slot
  QORUtIndexVector<double> _y;
  QORUtIndexVector<int> _slotOf;  // by vertex
  QORUtIndexVector<int> _cellOf;  // by vertex
  QORUtIndexVector<int> _outsiders;
  QORUtIndexVector<int> _members;  // the vertices the grid was built with, in rank order
  QORUtIndexVector<double> _key;   // by slot: the coordinate a crowded cell is sorted by
  QORUtIndexVector<char> _alongY;  // by cell: sorted by y rather than x
  std::vector<SortEntry> _sortBuffer;
};
