#include "QORUtEarClipper.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>

namespace {

// The smallest turn of an ear; absolute, whatever the size of the coordinates.
constexpr double kMinimalTurn = 1e-9;

// A set of ranks 0..n-1 with a search for the next member, in levels of 64-bit words.
class RankSet {
 public:
  explicit RankSet(int iSize) {
    std::size_t count = static_cast<std::size_t>(iSize);
    do {
      count = (count + 63) / 64;
      _levels.emplace_back(count, 0);
    } while (count > 1);
  }

  // Makes every rank 0..n-1 a member.
  void InsertAll(int iSize) {
    std::size_t count = static_cast<std::size_t>(iSize);
    for (std::vector<std::uint64_t>& level : _levels) {
      std::fill(level.begin(), level.end(), ~std::uint64_t{0});
      if (count % 64 != 0) level.back() = (std::uint64_t{1} << (count % 64)) - 1;
      count = (count + 63) / 64;
    }
  }

  void Insert(int iRank) {
    std::size_t index = static_cast<std::size_t>(iRank);
    for (std::vector<std::uint64_t>& level : _levels) {
      std::uint64_t& word = level[index / 64];
      const bool wasEmpty = word == 0;
      word |= std::uint64_t{1} << (index % 64);
      if (!wasEmpty) return;
      index /= 64;
    }
  }

  void Erase(int iRank) {
    std::size_t index = static_cast<std::size_t>(iRank);
    for (std::vector<std::uint64_t>& level : _levels) {
      std::uint64_t& word = level[index / 64];
      word &= ~(std::uint64_t{1} << (index % 64));
      if (word != 0) return;
      index /= 64;
    }
  }

  // The smallest member not below iFrom, else the smallest member, else -1.
  int FindCyclic(int iFrom) const {
    const int found = FindFrom(static_cast<std::size_t>(iFrom));
    return found >= 0 ? found : FindFrom(0);
  }

 private:
  int FindFrom(std::size_t iFrom) const {
    // Climb while the rest of the current word is empty, then descend along first bits.
    std::size_t index = iFrom;
    std::size_t level = 0;
    for (;;) {
      if (level == _levels.size()) return -1;
      const std::vector<std::uint64_t>& words = _levels[level];
      const std::size_t wordIndex = index / 64;
      if (wordIndex >= words.size()) return -1;
      const std::uint64_t rest = words[wordIndex] & (~std::uint64_t{0} << (index % 64));
      if (rest != 0) {
        index = wordIndex * 64 + static_cast<std::size_t>(__builtin_ctzll(rest));
        break;
      }
      index = wordIndex + 1;
      ++level;
    }
    while (level > 0) {
      --level;
      const std::uint64_t word = _levels[level][index];
      index = index * 64 + static_cast<std::size_t>(__builtin_ctzll(word));
    }
    return static_cast<int>(index);
  }

  std::vector<std::vector<std::uint64_t>> _levels;
};

// The three sides of a candidate ear (A, B, C), each as s(P) = alpha (Py - qy) - (Px - qx) beta,
// evaluated with the same operations as the containment test: P lies inside when all three are
// at least 0. Each value only grows with Py when alpha > 0 (shrinks when alpha < 0) and only
// shrinks with Px when beta > 0 (grows when beta < 0), which also holds for the rounded
// operations; so the largest value over a box is the value at one of its corners, and a box
// whose best corner is negative for one side holds no point that passes the test. A NaN at the
// corner rejects nothing.
struct EarSides {
  double alpha[3];
  double beta[3];
  double qx[3];
  double qy[3];
  // For each side, the box bounds (indices into x0, x1, y0, y1) of its best corner.
  int cornerX[3];
  int cornerY[3];

  EarSides(double iAx, double iAy, double iBx, double iBy, double iCx, double iCy) {
    // (Cx - Bx)(Py - By) - (Px - Bx)(Cy - By)
    Set(0, iCx - iBx, iCy - iBy, iBx, iBy);
    // (Ax - Cx)(Py - Cy) - (Ay - Cy)(Px - Cx)
    Set(1, iAx - iCx, iAy - iCy, iCx, iCy);
    // (Py - Ay)(Bx - Ax) - (Px - Ax)(By - Ay)
    Set(2, iBx - iAx, iBy - iAy, iAx, iAy);
  }

  void Set(int iSide, double iAlpha, double iBeta, double iQx, double iQy) {
    alpha[iSide] = iAlpha;
    beta[iSide] = iBeta;
    qx[iSide] = iQx;
    qy[iSide] = iQy;
    cornerY[iSide] = iAlpha > 0.0 ? 3 : 2;
    cornerX[iSide] = iBeta > 0.0 ? 0 : 1;
  }

  double Side(int iSide, double iPx, double iPy) const {
    return alpha[iSide] * (iPy - qy[iSide]) - (iPx - qx[iSide]) * beta[iSide];
  }

  bool Inside(double iPx, double iPy) const {
    return Side(0, iPx, iPy) >= 0.0 && Side(1, iPx, iPy) >= 0.0 && Side(2, iPx, iPy) >= 0.0;
  }

  // True when no point of the box {x0, x1, y0, y1} can pass the test.
  bool RejectsBox(const double* iBox) const {
    return Side(0, iBox[cornerX[0]], iBox[cornerY[0]]) < 0.0 ||
           Side(1, iBox[cornerX[1]], iBox[cornerY[1]]) < 0.0 ||
           Side(2, iBox[cornerX[2]], iBox[cornerY[2]]) < 0.0;
  }
};

// A k-d tree of the vertices that have no NaN coordinate (a NaN vertex is inside no
// triangle). A removed vertex stays in its leaf with NaN coordinates, so that it passes no
// test; every box is kept tight around the vertices left.
class VertexTree {
 public:
  // Holds the vertices iAlive marks.
  VertexTree(const std::vector<double>& iX, const std::vector<double>& iY,
             const std::vector<char>& iAlive) {
    const int n = static_cast<int>(iX.size());
    _slotOf.assign(static_cast<std::size_t>(n), -1);
    _rank.reserve(static_cast<std::size_t>(n));
    for (int rank = 0; rank < n; ++rank) {
      if (!iAlive[static_cast<std::size_t>(rank)] ||
          std::isnan(iX[static_cast<std::size_t>(rank)]) ||
          std::isnan(iY[static_cast<std::size_t>(rank)]))
        continue;
      _rank.push_back(rank);
    }
    if (_rank.empty()) return;
    _nodes.reserve(4 * _rank.size() / kLeafSize + 2);
    Build(iX, iY, 0, static_cast<int>(_rank.size()), -1);
    _x.resize(_rank.size());
    _y.resize(_rank.size());
    for (std::size_t slot = 0; slot < _rank.size(); ++slot) {
      const std::size_t rank = static_cast<std::size_t>(_rank[slot]);
      _x[slot] = iX[rank];
      _y[slot] = iY[rank];
      _slotOf[rank] = static_cast<int>(slot);
    }
    for (int node = static_cast<int>(_nodes.size()) - 1; node >= 0; --node) Refit(node);
  }

  void Remove(int iRank) {
    const int slot = _slotOf[static_cast<std::size_t>(iRank)];
    if (slot < 0) return;
    _slotOf[static_cast<std::size_t>(iRank)] = -1;
    const double x = _x[static_cast<std::size_t>(slot)];
    const double y = _y[static_cast<std::size_t>(slot)];
    _x[static_cast<std::size_t>(slot)] = std::numeric_limits<double>::quiet_NaN();
    _y[static_cast<std::size_t>(slot)] = std::numeric_limits<double>::quiet_NaN();
    // Boxes change only while the vertex lay on their border.
    bool refit = true;
    for (int node = _leafOf[static_cast<std::size_t>(slot)]; node >= 0;
         node = _nodes[static_cast<std::size_t>(node)].parent) {
      Node& current = _nodes[static_cast<std::size_t>(node)];
      --current.count;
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
  int FindInside(const EarSides& iSides, int iA, int iB, int iC) const {
    if (_nodes.empty()) return -1;
    int stack[128];
    int depth = 0;
    stack[depth++] = 0;
    while (depth > 0) {
      const Node& node = _nodes[static_cast<std::size_t>(stack[--depth])];
      if (node.count == 0 || iSides.RejectsBox(node.box)) continue;
      if (node.left < 0) {
        for (int slot = node.begin; slot < node.end; ++slot) {
          if (!iSides.Inside(_x[static_cast<std::size_t>(slot)],
                             _y[static_cast<std::size_t>(slot)]))
            continue;
          const int rank = _rank[static_cast<std::size_t>(slot)];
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
    int count;
    int begin, end;
    int left;  // the right child follows the left one; -1 for a leaf
    int parent;
  };

  // Lays out the nodes of slots [iBegin, iEnd) with both children of a node side by side.
  void Build(const std::vector<double>& iX, const std::vector<double>& iY, int iBegin, int iEnd,
             int iParent) {
    struct Entry {
      double x, y;
      int rank;
    };
    std::vector<Entry> entries(_rank.size());
    for (std::size_t slot = 0; slot < _rank.size(); ++slot) {
      const std::size_t rank = static_cast<std::size_t>(_rank[slot]);
      entries[slot] = Entry{iX[rank], iY[rank], _rank[slot]};
    }
    struct Pending {
      int node, begin, end;
    };
    std::vector<Pending> pending;
    _nodes.push_back(Node{{0.0, 0.0, 0.0, 0.0}, iEnd - iBegin, iBegin, iEnd, -1, iParent});
    pending.push_back(Pending{0, iBegin, iEnd});
    _leafOf.assign(_rank.size(), -1);
    while (!pending.empty()) {
      const Pending item = pending.back();
      pending.pop_back();
      if (item.end - item.begin <= kLeafSize) {
        for (int slot = item.begin; slot < item.end; ++slot)
          _leafOf[static_cast<std::size_t>(slot)] = item.node;
        continue;
      }
      double x0 = std::numeric_limits<double>::infinity(), x1 = -x0, y0 = x0, y1 = -x0;
      for (int slot = item.begin; slot < item.end; ++slot) {
        const Entry& entry = entries[static_cast<std::size_t>(slot)];
        x0 = std::min(x0, entry.x);
        x1 = std::max(x1, entry.x);
        y0 = std::min(y0, entry.y);
        y1 = std::max(y1, entry.y);
      }
      // Split across the wider extent; an infinite or undefined extent splits across x.
      const bool alongY = y1 - y0 > x1 - x0;
      const int middle = item.begin + (item.end - item.begin) / 2;
      const auto first = entries.begin() + item.begin;
      if (alongY) {
        std::nth_element(
            first, entries.begin() + middle, entries.begin() + item.end,
            [](const Entry& iLeft, const Entry& iRight) { return iLeft.y < iRight.y; });
      } else {
        std::nth_element(
            first, entries.begin() + middle, entries.begin() + item.end,
            [](const Entry& iLeft, const Entry& iRight) { return iLeft.x < iRight.x; });
      }
      const int left = static_cast<int>(_nodes.size());
      _nodes.push_back(
          Node{{0.0, 0.0, 0.0, 0.0}, middle - item.begin, item.begin, middle, -1, item.node});
      _nodes.push_back(
          Node{{0.0, 0.0, 0.0, 0.0}, item.end - middle, middle, item.end, -1, item.node});
      _nodes[static_cast<std::size_t>(item.node)].left = left;
      pending.push_back(Pending{left, item.begin, middle});
      pending.push_back(Pending{left + 1, middle, item.end});
    }
    for (std::size_t slot = 0; slot < entries.size(); ++slot) _rank[slot] = entries[slot].rank;
  }

  // Recomputes the box of a node from its remaining vertices (a leaf) or its children.
  void Refit(int iNode) {
    Node& node = _nodes[static_cast<std::size_t>(iNode)];
    double x0 = std::numeric_limits<double>::infinity(), x1 = -x0, y0 = x0, y1 = -x0;
    if (node.left < 0) {
      for (int slot = node.begin; slot < node.end; ++slot) {
        const double x = _x[static_cast<std::size_t>(slot)];
        const double y = _y[static_cast<std::size_t>(slot)];
        if (std::isnan(x)) continue;
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
    } else {
      for (int child = node.left; child <= node.left + 1; ++child) {
        const Node& sub = _nodes[static_cast<std::size_t>(child)];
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

  std::vector<int> _rank;  // by slot: the vertex
  std::vector<double> _x;  // by slot; NaN once removed
  std::vector<double> _y;
  std::vector<int> _slotOf;  // by vertex: its slot, -1 when not in the tree
  std::vector<int> _leafOf;  // by slot: its leaf
  std::vector<Node> _nodes;
};

// The part of the plane where the error of the side values is bounded without overflow.
constexpr double kSafeMagnitude = 1e150;
// Windows larger than this many cells go to the tree.
constexpr long long kMaxWindowCells = 2048;
// Windows at least this many columns wide are cut row by row.
constexpr int kCutColumns = 6;
// The grid serves only when at most this many vertices lie outside its safe range.
constexpr std::size_t kMaxOutsiders = 32;

// A window that holds every point the ear test can find inside the triangle (A, B, C), and the
// margin within which those points lie around the triangle itself; or false
// when the triangle is too thin for the bound below. The rounded side values differ from the
// exact ones by at most 4u (|alpha dy| + |beta dx|) (u = 2^-53), so a point that passes lies
// within the triangle pushed outwards by h = 8u S (D + S) / e on each side, where S is the
// extent of the triangle, e its shortest edge and D the point's distance to its box; the corners
// of that triangle move by at most 2h / sin(smallest angle) <= 4h l^2 / T, with l the longest
// edge and T the turn. Hence D <= k (D + S) with k = 32u S l^2 / (e T), and D <= 2kS for k <= 1/4.
// The bound doubles k once more for the rounding of its own evaluation.
bool EarWindow(double iAx, double iAy, double iBx, double iBy, double iCx, double iCy,
               double oWindow[4], double& oMargin) {
  constexpr double u = 1.0 / 9007199254740992.0;
  for (double coordinate : {iAx, iAy, iBx, iBy, iCx, iCy}) {
    if (!(std::fabs(coordinate) <= kSafeMagnitude)) return false;
  }
  const double left = std::fabs((iBx - iAx) * (iCy - iAy));
  const double right = std::fabs((iBy - iAy) * (iCx - iAx));
  const double turnLow =
      ((iBx - iAx) * (iCy - iAy) - (iBy - iAy) * (iCx - iAx)) - 4.0 * u * (left + right);
  if (!(turnLow > 0.0)) return false;
  const double ab = std::max(std::fabs(iBx - iAx), std::fabs(iBy - iAy));
  const double bc = std::max(std::fabs(iCx - iBx), std::fabs(iCy - iBy));
  const double ca = std::max(std::fabs(iAx - iCx), std::fabs(iAy - iCy));
  const double shortest = std::min({ab, bc, ca}) * (1.0 - 4.0 * u);
  const double longest = std::max({ab, bc, ca}) * (1.0 + 4.0 * u);
  if (!(shortest > 0.0)) return false;
  const double k = 2.0 * (32.0 * u * longest * longest * longest / (shortest * turnLow));
  if (!(k <= 0.25)) return false;
  const double margin = 2.0 * k * longest * 2.0 + 1e-200;
  oMargin = margin;
  oWindow[0] = std::min({iAx, iBx, iCx}) - margin;
  oWindow[1] = std::max({iAx, iBx, iCx}) + margin;
  oWindow[2] = std::min({iAy, iBy, iCy}) - margin;
  oWindow[3] = std::max({iAy, iBy, iCy}) + margin;
  return true;
}

// A uniform grid of the remaining vertices that lie within the safe range, about two to a cell;
// the other vertices without NaN are kept aside as outsiders and asked every time. Each row is
// also cut into blocks of a few cells with one box around them, so that a long thin ear that
// crosses a whole row rejects most of it a block at a time.
class VertexGrid {
 public:
  // Rebuilds the grid over the vertices iAlive marks.
  void Build(const std::vector<double>& iX, const std::vector<double>& iY,
             const std::vector<char>& iAlive) {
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
      if (!(std::fabs(px) <= kSafeMagnitude && std::fabs(py) <= kSafeMagnitude)) {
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

    // Count the vertices of each cell, then lay the cells out one after the other.
    const std::size_t cellCount =
        static_cast<std::size_t>(_columns) * static_cast<std::size_t>(_rows);
    _start.assign(cellCount + 1, 0);
    _count.resize(cellCount);
    _box.resize(4 * cellCount);
    for (int rank : _members) {
      const int cell =
          CellOf(iX[static_cast<std::size_t>(rank)], iY[static_cast<std::size_t>(rank)]);
      _cellOf[static_cast<std::size_t>(rank)] = cell;
      ++_start[static_cast<std::size_t>(cell) + 1];
    }
    for (std::size_t cell = 0; cell < cellCount; ++cell) {
      _count[cell] = _start[cell + 1];
      _start[cell + 1] += _start[cell];
    }
    _rank.resize(memberCount);
    _x.resize(memberCount);
    _y.resize(memberCount);
    // Fill each cell from its end, which leaves _start[cell] at the cell's first slot.
    for (std::size_t cell = 0; cell < cellCount; ++cell) _start[cell] = _start[cell + 1];
    for (std::size_t member = memberCount; member-- > 0;) {
      const int rank = _members[member];
      const int slot = --_start[static_cast<std::size_t>(_cellOf[static_cast<std::size_t>(rank)])];
      _rank[static_cast<std::size_t>(slot)] = rank;
      _x[static_cast<std::size_t>(slot)] = iX[static_cast<std::size_t>(rank)];
      _y[static_cast<std::size_t>(slot)] = iY[static_cast<std::size_t>(rank)];
      _slotOf[static_cast<std::size_t>(rank)] = slot;
    }
    // The exact box of each cell's vertices, for the corner test.
    for (std::size_t cell = 0; cell < cellCount; ++cell) {
      if (_count[cell] == 0) continue;
      const std::size_t begin = static_cast<std::size_t>(_start[cell]);
      const std::size_t end = static_cast<std::size_t>(_start[cell + 1]);
      double bx0 = _x[begin], bx1 = bx0, by0 = _y[begin], by1 = by0;
      for (std::size_t slot = begin + 1; slot < end; ++slot) {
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
    }
    _blocks = (_columns + kBlockColumns - 1) / kBlockColumns;
    const std::size_t blockCount =
        static_cast<std::size_t>(_blocks) * static_cast<std::size_t>(_rows);
    _blockCount.assign(blockCount, 0);
    _blockBox.assign(4 * blockCount, 0.0);
    _blockOf.resize(cellCount);
    for (std::size_t cell = 0; cell < cellCount; ++cell) {
      _blockOf[cell] = static_cast<int>(cell / static_cast<std::size_t>(_columns) *
                                            static_cast<std::size_t>(_blocks) +
                                        cell % static_cast<std::size_t>(_columns) / kBlockColumns);
    }
    for (std::size_t block = 0; block < blockCount; ++block) RefitBlock(block);
  }

  std::size_t Built() const { return _built; }
  std::size_t Alive() const { return _alive; }
  bool Usable() const { return _outsiders.size() <= kMaxOutsiders; }

  // Takes the vertex out of the grid: its slot keeps NaN coordinates, which pass no test.
  void Remove(int iRank) {
    const int slot = _slotOf.empty() ? -1 : _slotOf[static_cast<std::size_t>(iRank)];
    if (slot < 0) return;
    _slotOf[static_cast<std::size_t>(iRank)] = -1;
    _x[static_cast<std::size_t>(slot)] = std::numeric_limits<double>::quiet_NaN();
    _y[static_cast<std::size_t>(slot)] = std::numeric_limits<double>::quiet_NaN();
    const std::size_t cell = static_cast<std::size_t>(_cellOf[static_cast<std::size_t>(iRank)]);
    --_count[cell];
    --_alive;
    --_blockCount[static_cast<std::size_t>(_blockOf[cell])];
  }

  // Looks for a remaining vertex other than the corners that passes the ear test, among the
  // cells that meet iWindow and the outsiders. False when the window spans too many cells (the
  // caller asks elsewhere); otherwise oFound is the vertex or -1.
  bool FindInside(const EarSides& iSides, const double iWindow[4], double iMargin,
                  const double iCorners[6], int iA, int iB, int iC, const std::vector<double>& iX,
                  const std::vector<double>& iY, const std::vector<char>& iAlive,
                  int& oFound) const {
    oFound = -1;
    if (_columns > 0) {
      const int c0 = Column(iWindow[0]);
      const int c1 = Column(iWindow[1]);
      const int r0 = Row(iWindow[2]);
      const int r1 = Row(iWindow[3]);
      if (static_cast<long long>(c1 - c0 + 1) * (r1 - r0 + 1) > kMaxWindowCells) return false;
      // A wide window is cut row by row to the columns the triangle, grown by the margin, meets;
      // that takes row bounds known to a hundredth of a cell.
      const bool cutRows = r1 > r0 && c1 - c0 >= kCutColumns && std::fabs(_y0) * _yScale <= 1e10;
      // Looks through the cells [iFirst, iLast] of row iRow.
      auto scan = [&](int iRow, int iFirst, int iLast) {
        const std::size_t rowStart =
            static_cast<std::size_t>(iRow) * static_cast<std::size_t>(_columns);
        for (int column = iFirst; column <= iLast; ++column) {
          const std::size_t cell = rowStart + static_cast<std::size_t>(column);
          if (_count[cell] == 0 || iSides.RejectsBox(&_box[4 * cell])) continue;
          for (int slot = _start[cell]; slot < _start[cell + 1]; ++slot) {
            if (!iSides.Inside(_x[static_cast<std::size_t>(slot)],
                               _y[static_cast<std::size_t>(slot)]))
              continue;
            const int rank = _rank[static_cast<std::size_t>(slot)];
            if (rank != iA && rank != iB && rank != iC) {
              oFound = rank;
              return true;
            }
          }
        }
        return false;
      };
      for (int row = r0; row <= r1; ++row) {
        int first = c0;
        int last = c1;
        if (cutRows && !RowColumns(row, iCorners, iWindow, iMargin, first, last)) continue;
        if (last - first < 2 * kBlockColumns) {
          if (scan(row, first, last)) return true;
          continue;
        }
        // A long run of cells asks the boxes of their blocks first.
        const std::size_t rowBlocks =
            static_cast<std::size_t>(row) * static_cast<std::size_t>(_blocks);
        for (int block = first / kBlockColumns; block <= last / kBlockColumns; ++block) {
          const std::size_t index = rowBlocks + static_cast<std::size_t>(block);
          if (_blockCount[index] == 0 || iSides.RejectsBox(&_blockBox[4 * index])) continue;
          if (scan(row, std::max(first, block * kBlockColumns),
                   std::min(last, block * kBlockColumns + kBlockColumns - 1))) {
            return true;
          }
        }
      }
    }
    for (int rank : _outsiders) {
      if (!iAlive[static_cast<std::size_t>(rank)] || rank == iA || rank == iB || rank == iC)
        continue;
      if (iSides.Inside(iX[static_cast<std::size_t>(rank)], iY[static_cast<std::size_t>(rank)])) {
        oFound = rank;
        break;
      }
    }
    return true;
  }

 private:
  // Columns to a block: a row's run of cells whose joint box is tested before its cells.
  static constexpr int kBlockColumns = 8;

  // The remaining vertices of a block and the box around its cells' boxes.
  void RefitBlock(std::size_t iBlock) {
    const std::size_t row = iBlock / static_cast<std::size_t>(_blocks);
    const std::size_t firstColumn = (iBlock % static_cast<std::size_t>(_blocks)) * kBlockColumns;
    const std::size_t endColumn =
        std::min(firstColumn + kBlockColumns, static_cast<std::size_t>(_columns));
    int count = 0;
    double x0 = std::numeric_limits<double>::infinity(), x1 = -x0, y0 = x0, y1 = -x0;
    for (std::size_t column = firstColumn; column < endColumn; ++column) {
      const std::size_t cell = row * static_cast<std::size_t>(_columns) + column;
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

  // Narrows [ioFirst, ioLast] to the columns of row iRow that can hold a point within iMargin of
  // the triangle iCorners (ax, ay, bx, by, cx, cy); false when there is none. The row's slab is
  // widened by a hundredth of a cell and the columns by a relative 1e-9, far more than the
  // rounding of these computations.
  bool RowColumns(int iRow, const double iCorners[6], const double iWindow[4], double iMargin,
                  int& ioFirst, int& ioLast) const {
    const double spareY = 0.01 / _yScale + iMargin;
    const double low =
        iRow == 0 ? -std::numeric_limits<double>::infinity() : _y0 + iRow / _yScale - spareY;
    const double high = iRow == _rows - 1 ? std::numeric_limits<double>::infinity()
                                          : _y0 + (iRow + 1) / _yScale + spareY;
    double xLow = std::numeric_limits<double>::infinity();
    double xHigh = -xLow;
    for (int edge = 0; edge < 3; ++edge) {
      const double px = iCorners[2 * edge], py = iCorners[2 * edge + 1];
      const double qx = iCorners[(2 * edge + 2) % 6], qy = iCorners[(2 * edge + 3) % 6];
      double t0 = 0.0, t1 = 1.0;
      if (py != qy) {
        double ta = (low - py) / (qy - py);
        double tb = (high - py) / (qy - py);
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (!(t0 <= t1)) continue;
      } else if (!(py >= low && py <= high)) {
        continue;
      }
      const double x0 = px + t0 * (qx - px);
      const double x1 = px + t1 * (qx - px);
      xLow = std::min({xLow, x0, x1});
      xHigh = std::max({xHigh, x0, x1});
    }
    if (!(xLow <= xHigh)) return false;
    const double spareX =
        1e-9 * (std::max(std::fabs(xLow), std::fabs(xHigh)) + (iWindow[1] - iWindow[0])) + iMargin;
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
  std::vector<int> _start;        // by cell: first slot; one more entry at the end
  std::vector<int> _count;        // by cell: remaining vertices
  std::vector<double> _box;       // by cell: x0, x1, y0, y1 of the vertices it was built with
  int _blocks = 0;                // blocks to a row
  std::vector<int> _blockOf;      // by cell: its block
  std::vector<int> _blockCount;   // by block: remaining vertices
  std::vector<double> _blockBox;  // by block: x0, x1, y0, y1 around the boxes of its cells
  std::vector<int> _rank;         // by slot
  std::vector<double> _x;         // by slot; NaN once removed
  std::vector<double> _y;
  std::vector<int> _slotOf;  // by vertex
  std::vector<int> _cellOf;  // by vertex
  std::vector<int> _outsiders;
  std::vector<int> _members;  // the vertices the grid was built with, in rank order
};

}  // namespace

void QORUtEarClipper::Clip(const std::vector<double>& iX, const std::vector<double>& iY,
                           std::vector<int>& oCorners) {
  const int n = static_cast<int>(std::min(iX.size(), iY.size()));
  if (n < 3) return;

  // Signed area by the shoelace formula; walking the ranks below always goes counter-clockwise.
  double sum = 0.0;
  for (int prev = n - 1, i = 0; i < n; prev = i++) {
    sum += iX[static_cast<std::size_t>(prev)] * iY[static_cast<std::size_t>(i)] -
           iX[static_cast<std::size_t>(i)] * iY[static_cast<std::size_t>(prev)];
  }
  const bool reversed = !(0.5 * sum > 0.0);
  auto pointOf = [n, reversed](int iRank) { return reversed ? n - 1 - iRank : iRank; };

  // The vertices by rank, the position in the counter-clockwise working order.
  std::vector<double> x(static_cast<std::size_t>(n));
  std::vector<double> y(static_cast<std::size_t>(n));
  std::vector<int> next(static_cast<std::size_t>(n));
  std::vector<int> prev(static_cast<std::size_t>(n));
  for (int rank = 0; rank < n; ++rank) {
    x[static_cast<std::size_t>(rank)] = iX[static_cast<std::size_t>(pointOf(rank))];
    y[static_cast<std::size_t>(rank)] = iY[static_cast<std::size_t>(pointOf(rank))];
    next[static_cast<std::size_t>(rank)] = rank + 1 < n ? rank + 1 : 0;
    prev[static_cast<std::size_t>(rank)] = rank > 0 ? rank - 1 : n - 1;
  }
  std::vector<char> alive(static_cast<std::size_t>(n), 1);
  VertexGrid grid;
  grid.Build(x, y, alive);
  // The tree answers what the grid cannot; it is built when first needed.
  std::unique_ptr<VertexTree> tree;

  // Corners whose ear test must be run (again); the others are known not to be ears, either by
  // their turn (until a neighbour changes) or because a vertex lies in their triangle (until
  // that vertex or a neighbour goes).
  RankSet untested(n);
  untested.InsertAll(n);
  std::vector<int> blocker(static_cast<std::size_t>(n), -1);
  // For each vertex, the corners it was found blocking: a list threaded through the entries.
  // The entries of a removed vertex are reused.
  std::vector<int> blockedHead(static_cast<std::size_t>(n), -1);
  std::vector<int> entryCorner;
  std::vector<int> entryNext;
  int freeEntry = -1;

  auto retest = [&](int iRank) {
    blocker[static_cast<std::size_t>(iRank)] = -1;
    untested.Insert(iRank);
  };

  int remaining = n;
  // The middle corner of the next attempt: after a failed attempt the one after it, after an
  // ear the one after the ear's third corner.
  int cursor = 0;
  while (remaining > 2) {
    const int b = untested.FindCyclic(cursor);
    if (b < 0) break;  // every remaining corner fails: the clipping stops here
    const int a = prev[static_cast<std::size_t>(b)];
    const int c = next[static_cast<std::size_t>(b)];
    const double ax = x[static_cast<std::size_t>(a)], ay = y[static_cast<std::size_t>(a)];
    const double bx = x[static_cast<std::size_t>(b)], by = y[static_cast<std::size_t>(b)];
    const double cx = x[static_cast<std::size_t>(c)], cy = y[static_cast<std::size_t>(c)];
    untested.Erase(b);

    const double turn = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
    if (!(turn >= kMinimalTurn)) {
      cursor = b + 1 < n ? b + 1 : 0;
      continue;
    }
    if (remaining > 3) {
      const EarSides sides(ax, ay, bx, by, cx, cy);
      int inside = -1;
      if (std::isfinite(ax) && std::isfinite(ay) && std::isfinite(bx) && std::isfinite(by) &&
          std::isfinite(cx) && std::isfinite(cy)) {
        double window[4];
        double margin = 0.0;
        const double corners[6] = {ax, ay, bx, by, cx, cy};
        if (!grid.Usable() || !EarWindow(ax, ay, bx, by, cx, cy, window, margin) ||
            !grid.FindInside(sides, window, margin, corners, a, b, c, x, y, alive, inside)) {
          if (!tree) tree = std::make_unique<VertexTree>(x, y, alive);
          inside = tree->FindInside(sides, a, b, c);
        }
      } else {
        // Infinite corners defeat the box test: ask every other remaining vertex.
        for (int p = next[static_cast<std::size_t>(c)]; p != a;
             p = next[static_cast<std::size_t>(p)]) {
          if (sides.Inside(x[static_cast<std::size_t>(p)], y[static_cast<std::size_t>(p)])) {
            inside = p;
            break;
          }
        }
      }
      if (inside >= 0) {
        blocker[static_cast<std::size_t>(b)] = inside;
        int entry = freeEntry;
        if (entry >= 0) {
          freeEntry = entryNext[static_cast<std::size_t>(entry)];
        } else {
          entry = static_cast<int>(entryCorner.size());
          entryCorner.push_back(0);
          entryNext.push_back(0);
        }
        entryCorner[static_cast<std::size_t>(entry)] = b;
        entryNext[static_cast<std::size_t>(entry)] = blockedHead[static_cast<std::size_t>(inside)];
        blockedHead[static_cast<std::size_t>(inside)] = entry;
        cursor = b + 1 < n ? b + 1 : 0;
        continue;
      }
    }

    // An ear: output it and remove its middle corner.
    if (reversed) {
      oCorners.push_back(pointOf(a));
      oCorners.push_back(pointOf(b));
      oCorners.push_back(pointOf(c));
    } else {
      oCorners.push_back(pointOf(c));
      oCorners.push_back(pointOf(b));
      oCorners.push_back(pointOf(a));
    }
    next[static_cast<std::size_t>(a)] = c;
    prev[static_cast<std::size_t>(c)] = a;
    alive[static_cast<std::size_t>(b)] = 0;
    grid.Remove(b);
    if (tree) tree->Remove(b);
    --remaining;
    // A grid that has lost most of its vertices is rebuilt coarser.
    if (grid.Built() > 64 && grid.Alive() < grid.Built() / 4) grid.Build(x, y, alive);
    retest(a);
    retest(c);
    for (int entry = blockedHead[static_cast<std::size_t>(b)]; entry >= 0;) {
      const int corner = entryCorner[static_cast<std::size_t>(entry)];
      if (blocker[static_cast<std::size_t>(corner)] == b) retest(corner);
      const int following = entryNext[static_cast<std::size_t>(entry)];
      entryNext[static_cast<std::size_t>(entry)] = freeEntry;
      freeEntry = entry;
      entry = following;
    }
    blockedHead[static_cast<std::size_t>(b)] = -1;
    cursor = next[static_cast<std::size_t>(c)];
  }
}
