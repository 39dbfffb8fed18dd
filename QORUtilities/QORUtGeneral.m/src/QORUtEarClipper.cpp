#include "QORUtEarClipper.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <vector>

#include "QORUtEarClipperSmall.h"
#include "QORUtEarSides.h"
#include "QORUtVertexAngles.h"
#include "QORUtVertexGrid.h"
#include "QORUtVertexTree.h"

namespace {

// A set of ranks 0..n-1 with a search for the next member, in levels of 64-bit words, all in
// one array.
class RankSet {
 public:
  explicit RankSet(int iSize) {
    int count = iSize;
    int total = 0;
    do {
      count = (count + 63) / 64;
      _offset[_levels] = total;
      _size[_levels] = count;
      ++_levels;
      total += count;
    } while (count > 1);
    _words.assign(total, 0);
  }

  // Makes every rank 0..n-1 a member.
  void InsertAll(int iSize) {
    int count = iSize;
    for (int level = 0; level < _levels; ++level) {
      std::uint64_t* words = &_words[_offset[level]];
      const int size = _size[level];
      std::fill(words, words + size, ~std::uint64_t{0});
      if (count % 64 != 0) words[size - 1] = (std::uint64_t{1} << (count % 64)) - 1;
      count = (count + 63) / 64;
    }
  }

  void Insert(int iRank) {
    int index = iRank;
    for (int level = 0; level < _levels; ++level) {
      std::uint64_t& word = _words[_offset[level] + index / 64];
      const bool wasEmpty = word == 0;
      word |= std::uint64_t{1} << (index % 64);
      if (!wasEmpty) return;
      index /= 64;
    }
  }

  void Erase(int iRank) {
    int index = iRank;
    for (int level = 0; level < _levels; ++level) {
      std::uint64_t& word = _words[_offset[level] + index / 64];
      word &= ~(std::uint64_t{1} << (index % 64));
      if (word != 0) return;
      index /= 64;
    }
  }

  // The smallest member not below iFrom, else the smallest member, else -1.
  int FindCyclic(int iFrom) const {
    const int found = FindFrom(iFrom);
    return found >= 0 ? found : FindFrom(0);
  }

 private:
  int FindFrom(int iFrom) const {
    // Climb while the rest of the current word is empty, then descend along first bits.
    int index = iFrom;
    int level = 0;
    for (;;) {
      if (level == _levels) return -1;
      const int wordIndex = index / 64;
      if (wordIndex >= _size[level]) return -1;
      const std::uint64_t rest =
          _words[_offset[level] + wordIndex] & (~std::uint64_t{0} << (index % 64));
      if (rest != 0) {
        index = wordIndex * 64 + __builtin_ctzll(rest);
        break;
      }
      index = wordIndex + 1;
      ++level;
    }
    while (level > 0) {
      --level;
      const std::uint64_t word = _words[_offset[level] + index];
      index = index * 64 + __builtin_ctzll(word);
    }
    return index;
  }

  // A rank below 2^31 takes at most six levels.
  int _levels = 0;
  int _offset[6] = {};
  int _size[6] = {};
  QORUtIndexVector<std::uint64_t> _words;
};

// The arrays of a clipping.
struct Workspace {
  QORUtIndexVector<double> x;
  QORUtIndexVector<double> y;
  QORUtIndexVector<int> links;
  QORUtIndexVector<char> alive;
  QORUtVertexAngles angles;
  QORUtVertexGrid grid;
};

// Polygons of kMinKeptVertices to kMaxKeptVertices vertices leave their arrays to the next large
// clipping, so that a polygon no larger than an earlier one writes to memory already mapped;
// smaller ones allocate little enough, and larger ones give their memory back when they are
// done.
constexpr int kMinKeptVertices = 1 << 13;
constexpr int kMaxKeptVertices = 1 << 18;

// The one set of arrays the process keeps between clippings (about 15 MB at most). A clipping
// takes it and gives it back when done; a clipping on another thread meanwhile works with
// arrays of its own. The set goes when the library is unloaded.
class KeptWorkspace {
 public:
  KeptWorkspace() = default;
  KeptWorkspace(const KeptWorkspace&) = delete;
  KeptWorkspace& operator=(const KeptWorkspace&) = delete;
  ~KeptWorkspace() { delete _slot.exchange(nullptr); }

  std::unique_ptr<Workspace> Take() {
    return std::unique_ptr<Workspace>(_slot.exchange(nullptr, std::memory_order_acquire));
  }
  // Keeps iWorkspace unless the slot holds another set already.
  void Give(std::unique_ptr<Workspace> iWorkspace) {
    Workspace* empty = nullptr;
    if (_slot.compare_exchange_strong(empty, iWorkspace.get(), std::memory_order_release,
                                      std::memory_order_relaxed)) {
      static_cast<void>(iWorkspace.release());
    }
  }

 private:
  std::atomic<Workspace*> _slot{nullptr};
};

KeptWorkspace& Kept() {
  static KeptWorkspace kept;
  return kept;
}

// Gives the arrays of a clipping of iCount vertices back to the slot when the clipping ends, if
// it is one that keeps them.
class WorkspaceReturn {
 public:
  WorkspaceReturn(std::unique_ptr<Workspace>& ioTaken, Workspace& ioOwn, int iCount)
      : _taken(ioTaken), _own(ioOwn), _count(iCount) {}
  WorkspaceReturn(const WorkspaceReturn&) = delete;
  WorkspaceReturn& operator=(const WorkspaceReturn&) = delete;
  ~WorkspaceReturn() {
    if (_count < kMinKeptVertices || _count > kMaxKeptVertices) return;
    if (!_taken) _taken.reset(new (std::nothrow) Workspace(std::move(_own)));
    if (_taken) Kept().Give(std::move(_taken));
  }

 private:
  std::unique_ptr<Workspace>& _taken;
  Workspace& _own;
  int _count;
};

}  // namespace

int QORUtEarClipper::Clip(const std::array<double, 3>* iPoints, int iCount, int* oCorners) {
  const int n = iCount;
  if (n < 3) return 0;
  // A small polygon is clipped apart, which also finds its orientation.
  if (n <= QORUtEarClipperSmall::kMaxCount) return QORUtEarClipperSmall::Clip(iPoints, n, oCorners);

  // Signed area by the shoelace formula; walking the ranks below always goes counter-clockwise.
  double sum = 0.0;
  for (int prev = n - 1, i = 0; i < n; prev = i++) {
    sum += iPoints[prev][0] * iPoints[i][1] - iPoints[i][0] * iPoints[prev][1];
  }
  const bool reversed = !(0.5 * sum > 0.0);
  auto pointOf = [n, reversed](int iRank) { return reversed ? n - 1 - iRank : iRank; };

  // The vertices by rank, the position in the counter-clockwise working order; the links of
  // the remaining ones, and the state of their ear tests (below), in one array.
  // A large clipping works in the arrays an earlier one left, whose memory is already mapped when
  // the polygon is no larger; a small one, or one that finds none left, has its own.
  Workspace own;
  std::unique_ptr<Workspace> taken = n >= kMinKeptVertices ? Kept().Take() : nullptr;
  Workspace& workspace = taken ? *taken : own;
  const WorkspaceReturn giveBack(taken, own, n);
  QORUtIndexVector<double>& x = workspace.x;
  QORUtIndexVector<double>& y = workspace.y;
  QORUtIndexVector<int>& links = workspace.links;
  x.resize(n);
  y.resize(n);
  links.resize(4 * n);
  int* const next = links.data();
  int* const prev = next + n;
  int* const blocker = prev + n;
  int* const blockedHead = blocker + n;
  for (int rank = 0; rank < n; ++rank) {
    const std::array<double, 3>& point = iPoints[pointOf(rank)];
    x[rank] = point[0];
    y[rank] = point[1];
    next[rank] = rank + 1 < n ? rank + 1 : 0;
    prev[rank] = rank > 0 ? rank - 1 : n - 1;
    blocker[rank] = -1;
    blockedHead[rank] = -1;
  }
  QORUtIndexVector<char>& alive = workspace.alive;
  alive.assign(n, char{1});
  // The angular index answers first where the polygon winds around a centre; the grid then
  // answers what it declines, and is built only when first needed.
  QORUtVertexAngles& angles = workspace.angles;
  angles.Build(x, y, alive);
  bool useAngles = angles.Usable();
  long long angleAnswers = 0;
  long long angleDeclines = 0;
  QORUtVertexGrid& grid = workspace.grid;
  bool gridBuilt = false;
  // The tree answers what neither can; it is built when first needed.
  std::unique_ptr<QORUtVertexTree> tree;
  // Asks the indexes that bound the ear (iA, iB, iC) by a window, the angular one first, whether
  // a remaining vertex other than its corners passes its test (oInside, or -1); false when the
  // triangle has no window or both decline. Inlined into the ear loop, where it runs per ear.
  auto askByWindow = [&](const QORUtEarSides& iSides, int iA, int iB, int iC, int& oInside)
      __attribute__((always_inline)) {
    double window[4];
    double margin = 0.0;
    if (!QORUtEarWindow(x[iA], y[iA], x[iB], y[iB], x[iC], y[iC], window, margin)) return false;
    if (useAngles) {
      if (angles.FindInside(iSides, window, margin, iA, iB, iC, x, y, alive, oInside)) {
        ++angleAnswers;
        return true;
      }
      // An index that declines most of its questions is given up.
      if (++angleDeclines > 2 * angleAnswers + 256) useAngles = false;
    }
    if (!gridBuilt) {
      grid.Build(x, y, alive);
      gridBuilt = true;
    }
    const double corners[6] = {x[iA], y[iA], x[iB], y[iB], x[iC], y[iC]};
    return grid.Usable() &&
           grid.FindInside(iSides, window, margin, corners, iA, iB, iC, x, y, alive, oInside);
  };

  // Corners whose ear test must be run (again); the others are known not to be ears, either by
  // their turn (until a neighbour changes) or because a vertex lies in their triangle (until
  // that vertex or a neighbour goes).
  RankSet untested(n);
  untested.InsertAll(n);
  // For each vertex, the corners it was found blocking (blockedHead): a list threaded through
  // the entries. The entries of a removed vertex are reused.
  struct Entry {
    int corner;
    int next;
  };
  QORUtIndexVector<Entry> entries;
  entries.reserve(n);
  int freeEntry = -1;
  int written = 0;

  auto retest = [&](int iRank) {
    blocker[iRank] = -1;
    untested.Insert(iRank);
  };

  int remaining = n;
  // The middle corner of the next attempt: after a failed attempt the one after it, after an
  // ear the one after the ear's third corner.
  int cursor = 0;
  while (remaining > 2) {
    const int b = untested.FindCyclic(cursor);
    if (b < 0) break;  // every remaining corner fails: the clipping stops here
    const int a = prev[b];
    const int c = next[b];
    const double ax = x[a], ay = y[a];
    const double bx = x[b], by = y[b];
    const double cx = x[c], cy = y[c];
    untested.Erase(b);

    const double turn = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
    if (!(turn >= kQORUtMinimalTurn)) {
      cursor = b + 1 < n ? b + 1 : 0;
      continue;
    }
    if (remaining > 3) {
      const QORUtEarSides sides(ax, ay, bx, by, cx, cy);
      int inside = -1;
      if (std::isfinite(ax) && std::isfinite(ay) && std::isfinite(bx) && std::isfinite(by) &&
          std::isfinite(cx) && std::isfinite(cy)) {
        if (!askByWindow(sides, a, b, c, inside)) {
          if (!tree) tree = std::make_unique<QORUtVertexTree>(x, y, alive);
          inside = tree->FindInside(sides, a, b, c);
        }
      } else {
        // Infinite corners defeat the box test: ask every other remaining vertex.
        for (int p = next[c]; p != a; p = next[p]) {
          if (sides.Inside(x[p], y[p])) {
            inside = p;
            break;
          }
        }
      }
      if (inside >= 0) {
        blocker[b] = inside;
        int entry = freeEntry;
        if (entry >= 0) {
          freeEntry = entries[entry].next;
        } else {
          entry = entries.Count();
          entries.push_back(Entry{0, 0});
        }
        entries[entry] = Entry{b, blockedHead[inside]};
        blockedHead[inside] = entry;
        cursor = b + 1 < n ? b + 1 : 0;
        continue;
      }
    }

    // An ear: output it and remove its middle corner.
    QORUtWriteEar(oCorners + written, reversed, pointOf(a), pointOf(b), pointOf(c));
    written += 3;
    next[a] = c;
    prev[c] = a;
    alive[b] = 0;
    --remaining;
    if (useAngles) angles.Remove(b);
    if (tree) tree->Remove(b);
    if (gridBuilt) {
      grid.Remove(b);
      // A grid that has lost most of its vertices is rebuilt coarser.
      if (grid.Built() > 64 && grid.Alive() < grid.Built() / 4) grid.Build(x, y, alive);
    }
    retest(a);
    retest(c);
    for (int entry = blockedHead[b]; entry >= 0;) {
      const int corner = entries[entry].corner;
      if (blocker[corner] == b) retest(corner);
      const int following = entries[entry].next;
      entries[entry].next = freeEntry;
      freeEntry = entry;
      entry = following;
    }
    blockedHead[b] = -1;
    cursor = next[c];
  }
  return written / 3;
}
