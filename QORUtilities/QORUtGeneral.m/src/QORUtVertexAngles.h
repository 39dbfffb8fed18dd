// The angular index of the ear clipping: the remaining vertices in the order of their direction
// from a centre, for the long thin ears that axis-aligned indexes cross cell by cell.
//
// An ear of a polygon that winds once around a point (a star-shaped polygon, or one near it)
// sees that point outside its triangle, and the triangle covers a narrow range of directions
// from it, in which few remaining vertices lie however long the triangle is. The grid
// (QORUtVertexGrid.h) pays for every cell such a spike crosses; this index pays for the
// vertices in its range of directions. It declines an ear whose range holds the centre or too
// many vertices, and the grid answers.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>

#include "QORUtEarSides.h"
#include "QORUtIndexVector.h"
#include "QORUtKeySort.h"
#include "QORUtVertexGrid.h"

// A stand-in for the direction of (iDx, iDy) in [0, 4): 0 along +x, 1 along +y, 2 along -x,
// 3 along -y, growing with the angle at a rate between 1/2 and 1 per radian. The differences
// of exact coordinates are rounded once each, so that the value is within 1e-14 of the one of
// the exact direction. The origin itself gives 0.
inline double QORUtPseudoAngle(double iDx, double iDy) {
  double angle = 0.0;
  if (iDy >= 0.0) {
    angle = iDx >= 0.0 ? iDy / (iDx + iDy) : 1.0 + (-iDx) / (iDy - iDx);
  } else {
    angle = iDx < 0.0 ? 2.0 + (-iDy) / (-iDx - iDy) : 3.0 + iDx / (iDx - iDy);
  }
  return angle == angle ? angle : 0.0;
}

// The remaining vertices within the safe range (kQORUtSafeMagnitude), sorted by their direction
// from a centre, and the few others, asked every time (an index with more than kMaxOutsiders
// of them is not usable). A removed vertex keeps its slot and leaves the set of live slots.
class QORUtVertexAngles {
 public:
  // Holds the vertices iAlive marks, in place of any it held; its arrays keep their room.
  void Build(const QORUtIndexVector<double>& iX, const QORUtIndexVector<double>& iY,
             const QORUtIndexVector<char>& iAlive) {
    _count = 0;
    _outsiders.clear();
    const int n = static_cast<int>(iX.size());
    // Walking the vertices in their order should turn the direction forwards by less than half
    // a turn at a time, and past the end of the turn about once; an index around a point the
    // polygon does not wind around would find too many vertices in the directions of its ears,
    // and stays empty. A sample of steps around the mean of the sampled vertices tells most
    // polygons that do not wind at little cost.
    auto forward = [](double iStep) { return iStep >= 0.0 && iStep < 2.0; };
    auto sampleRank = [n](int iSample) {
      return static_cast<int>(static_cast<long long>(n - 1) * iSample / kSamples);
    };
    double sumX = 0.0, sumY = 0.0;
    int sampled = 0;
    for (int sample = 0; sample < kSamples; ++sample) {
      const int rank = sampleRank(sample);
      if (!InRange(iAlive[rank], iX[rank], iY[rank])) continue;
      sumX += iX[rank];
      sumY += iY[rank];
      ++sampled;
    }
    if (sampled == 0) return;
    _centreX = sumX / sampled;
    _centreY = sumY / sampled;
    int steps = 0;
    int sampledForwards = 0;
    for (int sample = 0; sample < kSamples; ++sample) {
      const int rank = sampleRank(sample);
      if (!InRange(iAlive[rank], iX[rank], iY[rank]) ||
          !InRange(iAlive[rank + 1], iX[rank + 1], iY[rank + 1])) {
        continue;
      }
      ++steps;
      if (forward(AngleOf(iX[rank + 1], iY[rank + 1]) - AngleOf(iX[rank], iY[rank]))) {
        ++sampledForwards;
      }
    }
    if (sampledForwards < steps / 2) return;
    // The centre is the mean of every vertex in range, removed ones included: the point a
    // polygon that winds around one is most likely to wind around.
    sumX = 0.0;
    sumY = 0.0;
    int members = 0;
    int counted = 0;
    for (int rank = 0; rank < n; ++rank) {
      if (!InRange(1, iX[rank], iY[rank])) {
        if (iAlive[rank] && !std::isnan(iX[rank]) && !std::isnan(iY[rank])) {
          _outsiders.push_back(rank);
        }
        continue;
      }
      sumX += iX[rank];
      sumY += iY[rank];
      ++counted;
      if (iAlive[rank]) ++members;
    }
    if (members == 0 || _outsiders.size() > kMaxOutsiders) return;
    _centreX = sumX / counted;
    _centreY = sumY / counted;
    _angleOf.assign(n, 0.0);
    // Each slot's key holds the vertex's angle, rounded down to a multiple of 2^-30, above its
    // rank; in the vertices' order first.
    const std::size_t count = static_cast<std::size_t>(members);
    _keys.resize(count);
    QORUtIndexVector<std::uint64_t>& keys = _keys;
    std::size_t slot = 0;
    int forwards = 0;
    int wraps = 0;
    std::size_t descents = 0;
    std::size_t lastDescent = 0;
    double previous = -1.0;
    for (int rank = 0; rank < n; ++rank) {
      if (!InRange(iAlive[rank], iX[rank], iY[rank])) continue;
      const double angle = AngleOf(iX[rank], iY[rank]);
      _angleOf[rank] = angle;
      const double step = angle - previous;
      if (forward(step) || (step < -2.0 && ++wraps <= kMaxWraps)) ++forwards;
      previous = angle;
      const std::uint64_t key = QORUtKey(Quantum(angle), rank);
      if (slot > 0 && key < keys[slot - 1]) {
        ++descents;
        lastDescent = slot;
      }
      keys[slot++] = key;
    }
    if (forwards < members / 2) return;
    // Keys that ascend but for one return past the end of the turn are sorted by a rotation.
    if (descents == 0 || (descents == 1 && keys[count - 1] < keys[0])) {
      std::rotate(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(lastDescent),
                  keys.end());
    } else {
      _spare.resize(count);
      QORUtSortKeysByCode(_keys, _spare, count);
    }
    _count = static_cast<int>(count);
    _slotOf.assign(n, -1);
    for (int index = 0; index < _count; ++index) _slotOf[RankAt(index)] = index;
    _live.assign((count + 63) / 64, ~std::uint64_t{0});
    if (count % 64 != 0) _live.back() = (std::uint64_t{1} << (count % 64)) - 1;
  }

  // False when the polygon does not wind around the centre, or too many vertices lie beyond the
  // safe range: the index then holds nothing.
  bool Usable() const { return _count > 0; }

  void Remove(int iRank) {
    if (_count == 0) return;
    const int slot = _slotOf[iRank];
    if (slot < 0) return;
    _slotOf[iRank] = -1;
    _live[slot / 64] &= ~(std::uint64_t{1} << (slot % 64));
  }

  // Looks for a remaining vertex other than the corners that passes the ear test
  // of the triangle (iA, iB, iC), whose points that pass lie in iWindow and within iMargin of
  // the triangle. False when it declines (the centre too near, too wide a range, too many
  // vertices in it); otherwise oFound is the vertex or -1.
  bool FindInside(const QORUtEarSides& iSides, const double iWindow[4], double iMargin, int iA,
                  int iB, int iC, const QORUtIndexVector<double>& iX,
                  const QORUtIndexVector<double>& iY, const QORUtIndexVector<char>& iAlive,
                  int& oFound) const {
    if (!FindHeld(iSides, iWindow, iMargin, iA, iB, iC, iX, iY, oFound)) return false;
    // The vertices beyond the safe range, few enough to be asked every time.
    if (oFound < 0) oFound = QORUtFindOutsider(_outsiders, iSides, iA, iB, iC, iX, iY, iAlive);
    return true;
  }

 private:
  // FindInside among the vertices the index holds.
  bool FindHeld(const QORUtEarSides& iSides, const double iWindow[4], double iMargin, int iA,
                int iB, int iC, const QORUtIndexVector<double>& iX,
                const QORUtIndexVector<double>& iY, int& oFound) const {
    oFound = -1;
    if (_count == 0) return false;
    // The Chebyshev distance from the centre to the window, which holds the triangle; rounded
    // down.
    const double distance = std::max(std::max(iWindow[0] - _centreX, _centreX - iWindow[1]),
                                     std::max(iWindow[2] - _centreY, _centreY - iWindow[3])) *
                            (1.0 - 1e-9);
    if (!(distance > 0.0)) return false;
    // A point within the margin of the triangle lies within this much of the triangle's
    // directions (twice the arcsine of sqrt(2) margin / distance, for a ratio up to 1/2), and
    // the angle stand-in changes no faster than the angle.
    const double ratio = 1.5 * iMargin / distance;
    if (!(ratio <= 0.5)) return false;
    const double spare = 2.0 * ratio + 1e-12;
    // The corners' directions, and the arc of less than half a turn that covers them.
    const int corners[3] = {iA, iB, iC};
    int order[3] = {0, 1, 2};
    double angles[3] = {_angleOf[iA], _angleOf[iB], _angleOf[iC]};
    if (angles[order[1]] < angles[order[0]]) std::swap(order[0], order[1]);
    if (angles[order[2]] < angles[order[1]]) std::swap(order[1], order[2]);
    if (angles[order[1]] < angles[order[0]]) std::swap(order[0], order[1]);
    double start = angles[order[0]], end = angles[order[2]];
    int first = corners[order[0]];
    if (angles[order[0]] + 4.0 - angles[order[1]] < end - start) {
      start = angles[order[1]];
      end = angles[order[0]] + 4.0;
      first = corners[order[1]];
    }
    if (angles[order[1]] + 4.0 - angles[order[2]] < end - start) {
      start = angles[order[2]];
      end = angles[order[1]] + 4.0;
      first = corners[order[2]];
    }
    const double low = start - spare;
    const double high = end + spare;
    if (!(high - low < 1.5)) return false;
    // The range as one or two runs of slots; the run that holds the first corner is found from
    // its slot.
    int budget = kMaxVisits;
    int found = 0;
    if (low < 0.0) {
      found = ScanRun(LowerBoundFrom(_count, Quantum(low + 4.0)), Quantum(4.0), iSides, iA, iB, iC,
                      iX, iY, budget, oFound);
      if (found == 0) {
        found = ScanRun(0, Quantum(high), iSides, iA, iB, iC, iX, iY, budget, oFound);
      }
    } else {
      found = ScanRun(LowerBoundFrom(_slotOf[first], Quantum(low)), Quantum(std::min(high, 4.0)),
                      iSides, iA, iB, iC, iX, iY, budget, oFound);
      if (found == 0 && high >= 4.0) {
        found = ScanRun(0, Quantum(high - 4.0), iSides, iA, iB, iC, iX, iY, budget, oFound);
      }
    }
    return found >= 0;
  }

  // Live slots a question may look at (or skip a word of dead ones for) before it declines.
  static constexpr int kMaxVisits = 48;
  // Returns past the end of the turn that still count as forward steps.
  static constexpr int kMaxWraps = 8;
  // Steps of the sample that is checked before all of them.
  static constexpr int kSamples = 64;

  double AngleOf(double iX, double iY) const {
    return QORUtPseudoAngle(iX - _centreX, iY - _centreY);
  }

  static bool InRange(char iAlive, double iX, double iY) {
    return iAlive && std::fabs(iX) <= kQORUtSafeMagnitude && std::fabs(iY) <= kQORUtSafeMagnitude;
  }

  // An angle in [0, 4] rounded down to a multiple of 2^-30, as a 32-bit code; monotone, so that
  // the codes of the angles in a range lie within the codes of its ends.
  static std::uint32_t Quantum(double iAngle) {
    // Truncation rounds a positive value down.
    const double scaled = iAngle * 1073741824.0;
    if (!(scaled > 0.0)) return 0;
    if (!(scaled < 4294967295.0)) return 4294967295u;
    return static_cast<std::uint32_t>(scaled);
  }

  std::uint32_t CodeAt(int iSlot) const {
    return QORUtKeyCode(_keys[static_cast<std::size_t>(iSlot)]);
  }
  int RankAt(int iSlot) const { return QORUtKeyRank(_keys[static_cast<std::size_t>(iSlot)]); }

  // The first slot whose code is not below iCode, searched back from iSlot, whose code is not
  // below it (or the slot count).
  int LowerBoundFrom(int iSlot, std::uint32_t iCode) const {
    int high = iSlot;
    int step = 1;
    while (high > 0 && CodeAt(high - 1) >= iCode) {
      const int low = std::max(0, high - step);
      if (CodeAt(low) >= iCode) {
        high = low;
        step *= 2;
        continue;
      }
      // CodeAt(low) < iCode <= CodeAt(high - 1): the bound lies in (low, high - 1].
      int first = low + 1;
      int last = high - 1;
      while (first < last) {
        const int middle = first + (last - first) / 2;
        if (CodeAt(middle) >= iCode) {
          last = middle;
        } else {
          first = middle + 1;
        }
      }
      return first;
    }
    return high;
  }

  // Tests the live slots from iSlot on whose code is at most iHigh: 1 when one passes (oFound),
  // 0 when none does, -1 when that takes more than ioBudget slots or words.
  int ScanRun(int iSlot, std::uint32_t iHigh, const QORUtEarSides& iSides, int iA, int iB, int iC,
              const QORUtIndexVector<double>& iX, const QORUtIndexVector<double>& iY, int& ioBudget,
              int& oFound) const {
    for (int slot = iSlot;; ++slot) {
      slot = NextLive(slot, ioBudget);
      if (slot < 0) return -1;
      if (slot >= _count || CodeAt(slot) > iHigh) return 0;
      const int rank = RankAt(slot);
      if (rank != iA && rank != iB && rank != iC && iSides.Inside(iX[rank], iY[rank])) {
        oFound = rank;
        return 1;
      }
      if (--ioBudget < 0) return -1;
    }
  }

  // The first live slot not below iSlot, the slot count when there is none, or -1 when that
  // takes more than ioBudget words.
  int NextLive(int iSlot, int& ioBudget) const {
    const int count = _count;
    if (iSlot >= count) return count;
    int word = iSlot / 64;
    std::uint64_t bits = _live[word] & (~std::uint64_t{0} << (iSlot % 64));
    while (bits == 0) {
      if (++word == static_cast<int>(_live.size())) return count;
      if (--ioBudget < 0) return -1;
      bits = _live[word];
    }
    return word * 64 + __builtin_ctzll(bits);
  }

  double _centreX = 0.0, _centreY = 0.0;
  QORUtIndexVector<int> _outsiders;        // the vertices beyond the safe range without NaN
  int _count = 0;                          // slots; none when the index is not usable
  QORUtIndexVector<std::uint64_t> _keys;   // by slot: the angle's code above the vertex, ascending
  QORUtIndexVector<std::uint64_t> _spare;  // room for sorting the keys
  QORUtIndexVector<std::uint64_t> _live;   // by slot: still a remaining vertex
  QORUtIndexVector<double> _angleOf;       // by vertex
  QORUtIndexVector<int> _slotOf;           // by vertex: -1 when not held (or removed)
};
