// The k-d tree of the ear clipping: the index that answers every containment question.
//
// The clipper asks its indexes whether a remaining vertex lies in a candidate ear. The angular
// index (QORUtVertexAngles.h) and the grid (QORUtVertexGrid.h) answer first: most ears are
// small or point away from a centre the polygon winds around; a window of a few cells around
// one holds every vertex the test could find, so its answer costs a few cell boxes and the
// vertices in them, with nothing to descend. The grid declines the ears it cannot bound that way
// (a window of too many cells, a triangle too thin for the error bound of its window, too many
// vertices beyond its safe range); this tree answers those. It adapts to any distribution of
// the vertices and needs no window, but each answer descends from its root, and it is built only
// when the others first decline.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>

#include "QORUtEarSides.h"
#include "QORUtIndexVector.h"
#include "QORUtKeySort.h"

// A k-d tree of the vertices that have no NaN coordinate (a NaN vertex is inside no
// triangle). A removed vertex stays in its leaf with NaN coordinates, so that it passes no
// test; every box is kept tight around the vertices left.
class QORUtVertexTree {
 public:
  // Holds the vertices iAlive marks.
  QORUtVertexTree(const QORUtIndexVector<double>& iX, const QORUtIndexVector<double>& iY,
                  const QORUtIndexVector<char>& iAlive) {
    const int n = static_cast<int>(iX.size());
    _slotOf.assign(n, -1);
    _rank.reserve(n);
    for (int rank = 0; rank < n; ++rank) {
      if (!iAlive[rank] || std::isnan(iX[rank]) || std::isnan(iY[rank])) continue;
      _rank.push_back(rank);
    }
    if (_rank.empty()) return;
    _nodes.reserve(4 * _rank.size() / kLeafSize + 2);
    Build(iX, iY, 0, static_cast<int>(_rank.size()), -1);
    _x.resize(_rank.size());
    _y.resize(_rank.size());
    for (std::size_t slot = 0; slot < _rank.size(); ++slot) {
      const int rank = _rank[slot];
      _x[slot] = iX[rank];
      _y[slot] = iY[rank];
      _slotOf[rank] = static_cast<int>(slot);
    }
    for (int node = static_cast<int>(_nodes.size()) - 1; node >= 0; --node) Refit(node);
  }

  void Remove(int iRank) {
    const int slot = _slotOf[iRank];
    if (slot < 0) return;
    _slotOf[iRank] = -1;
    const double x = _x[slot];
    const double y = _y[slot];
    _x[slot] = std::numeric_limits<double>::quiet_NaN();
    _y[slot] = std::numeric_limits<double>::quiet_NaN();
    // A node's count changes only while the node below it empties, and its box only while the
    // vertex lay on its border: the walk up stops when neither holds.
    bool emptied = true;
    bool refit = true;
    for (int node = _leafOf[slot]; node >= 0 && (emptied || refit); node = _nodes[node].parent) {
      Node& current = _nodes[node];
      if (emptied) emptied = --current.count == 0;
      if (refit) {
        const bool onBorder = x == current.box[0] || x == current.box[1] || y == current.box[2] ||
                              y == current.box[3];
        if (onBorder) {
          const double before[4] = {current.box[0], current.box[1], current.box[2], current.box[3]};
          Refit(node);
          // An unchanged box leaves the boxes above unchanged too.
          refit = current.count == 0 || before[0] != current.box[0] ||
                  before[1] != current.box[1] || before[2] != current.box[2] ||
                  before[3] != current.box[3];
        } else {
          refit = false;
        }
      }
    }
  }

  // A remaining vertex other than the three corners that the ear test finds inside the
  // triangle, or -1.
  int FindInside(const QORUtEarSides& iSides, int iA, int iB, int iC) const {
    if (_nodes.empty()) return -1;
    int stack[128];
    int depth = 0;
    stack[depth++] = 0;
    while (depth > 0) {
      const Node& node = _nodes[stack[--depth]];
      if (node.count == 0 || iSides.RejectsBox(node.box)) continue;
      if (node.left < 0) {
        for (int slot = node.begin; slot < node.end; ++slot) {
          if (!iSides.Inside(_x[slot], _y[slot])) continue;
          const int rank = _rank[slot];
          if (rank != iA && rank != iB && rank != iC) return rank;
        }
        continue;
      }
      stack[depth++] = node.left + 1;
      stack[depth++] = node.left;
    }
    return -1;
  }

 private:
  static constexpr int kLeafSize = 8;

  struct Node {
    double box[4];  // x0, x1, y0, y1
    int count;      // a leaf: its remaining vertices; else its children that have any
    int begin, end;
    int left;  // the right child follows the left one; -1 for a leaf
    int parent;
  };

  // Lays out the nodes of slots [iBegin, iEnd) with both children of a node side by side. The
  // vertices are first put in the order of a Z-order curve over their box, so that halving a
  // run of slots halves a region of the plane; a run whose vertices all fall on one point of
  // the curve (a dense cluster, or coordinates too far apart to tell) is split at the median of
  // its wider extent instead.
  void Build(const QORUtIndexVector<double>& iX, const QORUtIndexVector<double>& iY, int iBegin,
             int iEnd, int iParent) {
    const std::size_t count = _rank.size();
    // Each key holds a vertex's place on the curve above its rank.
    std::unique_ptr<std::uint64_t[]> keys = SortAlongCurve(iX, iY);
    auto codeOf = [&keys](int iSlot) {
      return QORUtKeyCode(keys[static_cast<std::size_t>(iSlot)]);
    };
    struct Pending {
      int node, begin, end;
    };
    QORUtIndexVector<Pending> pending;
    _nodes.push_back(Node{{0.0, 0.0, 0.0, 0.0}, iEnd - iBegin, iBegin, iEnd, -1, iParent});
    pending.push_back(Pending{0, iBegin, iEnd});
    _leafOf.resize(count);
    while (!pending.empty()) {
      const Pending item = pending.back();
      pending.pop_back();
      if (item.end - item.begin <= kLeafSize) {
        for (int slot = item.begin; slot < item.end; ++slot) _leafOf[slot] = item.node;
        continue;
      }
      const int middle = item.begin + (item.end - item.begin) / 2;
      if (codeOf(item.begin) == codeOf(item.end - 1)) {
        double x0 = std::numeric_limits<double>::infinity(), x1 = -x0, y0 = x0, y1 = -x0;
        for (int slot = item.begin; slot < item.end; ++slot) {
          const int rank = QORUtKeyRank(keys[static_cast<std::size_t>(slot)]);
          x0 = std::min(x0, iX[rank]);
          x1 = std::max(x1, iX[rank]);
          y0 = std::min(y0, iY[rank]);
          y1 = std::max(y1, iY[rank]);
        }
        // Split across the wider extent; an infinite or undefined extent splits across x.
        const QORUtIndexVector<double>& along = y1 - y0 > x1 - x0 ? iY : iX;
        std::uint64_t* const first = keys.get();
        std::nth_element(first + item.begin, first + middle, first + item.end,
                         [&](std::uint64_t iLeft, std::uint64_t iRight) {
                           return along[QORUtKeyRank(iLeft)] < along[QORUtKeyRank(iRight)];
                         });
      }
      const int left = static_cast<int>(_nodes.size());
      _nodes.push_back(
          Node{{0.0, 0.0, 0.0, 0.0}, middle - item.begin, item.begin, middle, -1, item.node});
      _nodes.push_back(
          Node{{0.0, 0.0, 0.0, 0.0}, item.end - middle, middle, item.end, -1, item.node});
      _nodes[item.node].left = left;
      _nodes[item.node].count = 2;
      pending.push_back(Pending{left, item.begin, middle});
      pending.push_back(Pending{left + 1, middle, item.end});
    }
    for (std::size_t slot = 0; slot < count; ++slot) _rank[slot] = QORUtKeyRank(keys[slot]);
  }

  // The vertices of _rank along a Z-order curve, as keys of their place on the curve above
  // their rank: each vertex takes the cell of a 65536 x 65536 grid of square cells over the box
  // of the finite coordinates (an infinite one the border cell), and the cells go by their
  // interleaved column and row bits. A box too wide for its extent puts every vertex in one
  // cell.
  std::unique_ptr<std::uint64_t[]> SortAlongCurve(const QORUtIndexVector<double>& iX,
                                                  const QORUtIndexVector<double>& iY) const {
    const std::size_t count = _rank.size();
    double x0 = std::numeric_limits<double>::infinity(), x1 = -x0, y0 = x0, y1 = -x0;
    for (const int rank : _rank) {
      const double x = iX[rank];
      const double y = iY[rank];
      if (std::isfinite(x)) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
      }
      if (std::isfinite(y)) {
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
    }
    const double extent = std::max(x1 - x0, y1 - y0);
    const double scale =
        extent > 0.0 && extent < std::numeric_limits<double>::infinity() ? 65535.0 / extent : 0.0;
    auto cell = [scale](double iValue, double iLow) -> std::uint32_t {
      const double scaled = (iValue - iLow) * scale;
      if (!(scaled > 0.0)) return 0;
      if (!(scaled < 65535.0)) return 65535;
      return static_cast<std::uint32_t>(scaled);
    };
    auto spread = [](std::uint32_t iBits) {
      iBits = (iBits | (iBits << 8)) & 0x00FF00FFu;
      iBits = (iBits | (iBits << 4)) & 0x0F0F0F0Fu;
      iBits = (iBits | (iBits << 2)) & 0x33333333u;
      iBits = (iBits | (iBits << 1)) & 0x55555555u;
      return iBits;
    };
    std::unique_ptr<std::uint64_t[]> keys(new std::uint64_t[count]);
    for (std::size_t slot = 0; slot < count; ++slot) {
      const int rank = _rank[slot];
      const std::uint32_t code =
          scale > 0.0 ? spread(cell(iX[rank], x0)) | spread(cell(iY[rank], y0)) << 1 : 0;
      keys[slot] = QORUtKey(code, rank);
    }
    std::unique_ptr<std::uint64_t[]> spare(new std::uint64_t[count]);
    QORUtSortKeysByCode(keys, spare, count);
    return keys;
  }

  // Recomputes the box of a node from its remaining vertices (a leaf) or its children.
  void Refit(int iNode) {
    Node& node = _nodes[iNode];
    double x0 = std::numeric_limits<double>::infinity(), x1 = -x0, y0 = x0, y1 = -x0;
    if (node.left < 0) {
      for (int slot = node.begin; slot < node.end; ++slot) {
        const double x = _x[slot];
        const double y = _y[slot];
        if (std::isnan(x)) continue;
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
    } else {
      for (int child = node.left; child <= node.left + 1; ++child) {
        const Node& sub = _nodes[child];
        if (sub.count == 0) continue;
        x0 = std::min(x0, sub.box[0]);
        x1 = std::max(x1, sub.box[1]);
        y0 = std::min(y0, sub.box[2]);
        y1 = std::max(y1, sub.box[3]);
      }
    }
    node.box[0] = x0;
    node.box[1] = x1;
    node.box[2] = y0;
    node.box[3] = y1;
  }

  QORUtIndexVector<int> _rank;  // by slot: the vertex
  QORUtIndexVector<double> _x;  // by slot; NaN once removed
  QORUtIndexVector<double> _y;
  QORUtIndexVector<int> _slotOf;  // by vertex: its slot, -1 when not in the tree
  QORUtIndexVector<int> _leafOf;  // by slot: its leaf
  QORUtIndexVector<Node> _nodes;
};
