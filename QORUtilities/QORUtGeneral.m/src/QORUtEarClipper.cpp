#include "QORUtEarClipper.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "QORUtEarSides.h"
#include "QORUtVertexGrid.h"
#include "QORUtVertexTree.h"

namespace {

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

}  // namespace

void QORUtEarClipper::Clip(const QORUtIndexVector<double>& iX, const QORUtIndexVector<double>& iY,
                           QORUtIndexVector<int>& oCorners) {
  const int n = static_cast<int>(std::min(iX.size(), iY.size()));
  if (n < 3) return;

  // Signed area by the shoelace formula; walking the ranks below always goes counter-clockwise.
  double sum = 0.0;
  for (int prev = n - 1, i = 0; i < n; prev = i++) {
    sum += iX[prev] * iY[i] - iX[i] * iY[prev];
  }
  const bool reversed = !(0.5 * sum > 0.0);
  auto pointOf = [n, reversed](int iRank) { return reversed ? n - 1 - iRank : iRank; };

  // The vertices by rank, the position in the counter-clockwise working order.
  QORUtIndexVector<double> x(n);
  QORUtIndexVector<double> y(n);
  QORUtIndexVector<int> next(n);
  QORUtIndexVector<int> prev(n);
  for (int rank = 0; rank < n; ++rank) {
    x[rank] = iX[pointOf(rank)];
    y[rank] = iY[pointOf(rank)];
    next[rank] = rank + 1 < n ? rank + 1 : 0;
    prev[rank] = rank > 0 ? rank - 1 : n - 1;
  }
  QORUtIndexVector<char> alive(n, char{1});
  QORUtVertexGrid grid;
  grid.Build(x, y, alive);
  // The tree answers what the grid cannot; it is built when first needed.
  std::unique_ptr<QORUtVertexTree> tree;

  // Corners whose ear test must be run (again); the others are known not to be ears, either by
  // their turn (until a neighbour changes) or because a vertex lies in their triangle (until
  // that vertex or a neighbour goes).
  RankSet untested(n);
  untested.InsertAll(n);
  QORUtIndexVector<int> blocker(n, -1);
  // For each vertex, the corners it was found blocking: a list threaded through the entries.
  // The entries of a removed vertex are reused.
  QORUtIndexVector<int> blockedHead(n, -1);
  QORUtIndexVector<int> entryCorner;
  QORUtIndexVector<int> entryNext;
  int freeEntry = -1;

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
        double window[4];
        double margin = 0.0;
        const double corners[6] = {ax, ay, bx, by, cx, cy};
        if (!grid.Usable() || !QORUtEarWindow(ax, ay, bx, by, cx, cy, window, margin) ||
            !grid.FindInside(sides, window, margin, corners, a, b, c, x, y, alive, inside)) {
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
          freeEntry = entryNext[entry];
        } else {
          entry = static_cast<int>(entryCorner.size());
          entryCorner.push_back(0);
          entryNext.push_back(0);
        }
        entryCorner[entry] = b;
        entryNext[entry] = blockedHead[inside];
        blockedHead[inside] = entry;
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
    next[a] = c;
    prev[c] = a;
    alive[b] = 0;
    grid.Remove(b);
    if (tree) tree->Remove(b);
    --remaining;
    // A grid that has lost most of its vertices is rebuilt coarser.
    if (grid.Built() > 64 && grid.Alive() < grid.Built() / 4) grid.Build(x, y, alive);
    retest(a);
    retest(c);
    for (int entry = blockedHead[b]; entry >= 0;) {
      const int corner = entryCorner[entry];
      if (blocker[corner] == b) retest(corner);
      const int following = entryNext[entry];
      entryNext[entry] = freeEntry;
      freeEntry = entry;
      entry = following;
    }
    blockedHead[b] = -1;
    cursor = next[c];
  }
}
