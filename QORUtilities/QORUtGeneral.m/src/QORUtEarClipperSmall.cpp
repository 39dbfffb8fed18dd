// The widest copy of the clipping is compiled for a target with fused multiply-adds; the turn,
// the window and the scans must round each product and difference apart, as everywhere else.
#if defined(__clang__)
#pragma clang fp contract(off)
#elif defined(__GNUC__)
#pragma GCC optimize("fp-contract=off")
#endif

#include "QORUtEarClipperSmall.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "QORUtEarSides.h"
#include "QORUtVertexGrid.h"

namespace {

constexpr int kMax = QORUtEarClipperSmall::kMaxCount;
// Slots past the last one that a scan may read: the largest chunk.
constexpr int kChunk = kQORUtWidestScanChunk;
static_assert(kQORUtScanChunk <= kChunk && kMax <= 128);
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// A slot that no scan reads, for the vertices that have none.
constexpr int kSpareSlot = kMax + kChunk;
// The mark of a member of the strips before its slot is known.
constexpr int kMember = -1;

using Width = QORUtEarClipperSmall::Width;

// What the clipping is told of the polygon's orientation.
enum Orientation { kCounterClockwise, kClockwise, kFind };

// Whether the signed area by the shoelace formula, summed in the order of the points, is not
// above 0: the polygon runs clockwise or is degenerate.
inline bool SumsClockwise(const double* iX, const double* iY, int iCount) {
  double sum = 0.0;
  for (int prev = iCount - 1, i = 0; i < iCount; prev = i++) {
    sum += iX[prev] * iY[i] - iX[i] * iY[prev];
  }
  return !(0.5 * sum > 0.0);
}

#if defined(__x86_64__)
// SumsClockwise by a sum in eight lanes, or kFind when that sum cannot tell: the terms are the
// same, and any order of summing them errs by at most g = n u / (1 - n u) times the sum of their
// magnitudes A (u = 2^-53), so when the lanes' sum is beyond 2 g A (and far from underflow) the
// sum in order has its sign.
QORUT_BEGIN_ROUNDING_MODE_CODE
__attribute__((target("avx512f,bmi,bmi2"))) inline Orientation OrientationWidest(const double* iX,
                                                                                 const double* iY,
                                                                                 int iCount) {
  constexpr int kAsSet = _MM_FROUND_CUR_DIRECTION;
  __m512d sum = _mm512_setzero_pd();
  __m512d magnitude = _mm512_setzero_pd();
  for (int i = 1; i < iCount; i += 8) {
    const __mmask8 lanes = static_cast<__mmask8>(iCount - i >= 8 ? 0xFF : (1u << (iCount - i)) - 1);
    const __m512d xPrev = _mm512_maskz_loadu_pd(lanes, iX + i - 1);
    const __m512d yPrev = _mm512_maskz_loadu_pd(lanes, iY + i - 1);
    const __m512d x = _mm512_maskz_loadu_pd(lanes, iX + i);
    const __m512d y = _mm512_maskz_loadu_pd(lanes, iY + i);
    const __m512d term = _mm512_sub_round_pd(_mm512_mul_round_pd(xPrev, y, kAsSet),
                                             _mm512_mul_round_pd(x, yPrev, kAsSet), kAsSet);
    sum = _mm512_add_round_pd(sum, term, kAsSet);
    magnitude = _mm512_add_round_pd(magnitude, _mm512_abs_pd(term), kAsSet);
  }
  const double first = iX[iCount - 1] * iY[0] - iX[0] * iY[iCount - 1];
  const double total = _mm512_reduce_add_pd(sum) + first;
  const double bound = _mm512_reduce_add_pd(magnitude) + std::fabs(first);
  // 2^-44 > 2 g (1 + g) for n <= 128; the bound on the magnitudes keeps every sum finite.
  static_assert(QORUtEarClipperSmall::kMaxCount <= 128);
  if (!(bound < 0x1p1000)) return kFind;
  const double margin = bound * 0x1p-44 + 0x1p-1000;
  if (total > margin) return kCounterClockwise;
  if (total < -margin) return kClockwise;
  return kFind;
}
QORUT_END_ROUNDING_MODE_CODE
#endif

// One clipping. The vertices by rank, the position in the counter-clockwise working order; the
// vertices within the safe range also in strips across the polygon's longer side, about two to a
// strip, where a removed vertex keeps its slot and leaves the set of live slots; the others
// without NaN beyond the safe range are asked apart. The corners whose ear test must be run
// (again) are a set of bits; the others are known not to be ears, either by their turn (until a
// neighbour changes) or because a vertex lies in their triangle (until that vertex or a
// neighbour goes). kWidth tells how many slots the scans test at a time; the whole clipping is
// compiled for the target of its scans, so that each scan is inlined into the ear loop.
template <Width kWidth>
class Clipping {
 public:
  // The polygon in the counter-clockwise working order; kFind tells to find its orientation as
  // QORUtEarClipper::Clip does.
  Clipping(const std::array<double, 3>* iPoints, int iCount, Orientation iOrientation)
      : _n(iCount) {
    const int n = _n;
    if (iOrientation == kClockwise) {
      for (int rank = 0; rank < n; ++rank) {
        _x[rank] = iPoints[n - 1 - rank][0];
        _y[rank] = iPoints[n - 1 - rank][1];
      }
    } else {
      for (int rank = 0; rank < n; ++rank) {
        _x[rank] = iPoints[rank][0];
        _y[rank] = iPoints[rank][1];
      }
    }
    if (iOrientation == kFind) {
#if defined(__x86_64__)
      if constexpr (kWidth == Width::kWidest) iOrientation = OrientationWidest(_x, _y, n);
#endif
      if (iOrientation == kFind) {
        iOrientation = SumsClockwise(_x, _y, n) ? kClockwise : kCounterClockwise;
      }
      if (iOrientation == kClockwise) {
        std::reverse(_x, _x + n);
        std::reverse(_y, _y + n);
      }
    }
    _reversed = iOrientation == kClockwise;
    for (int rank = 0; rank < n; ++rank) {
      _next[rank] = rank + 1;
      _prev[rank] = rank - 1;
    }
    _next[n - 1] = 0;
    _prev[0] = n - 1;
    // _blocker is read only for the corners of a _blocks set, each written with it.
    std::memset(_blocks, 0, sizeof _blocks[0] * static_cast<std::size_t>(n));
    std::fill_n(_alive, n, true);
    _untested[0] = _n >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << _n) - 1;
    _untested[1] = _n <= 64    ? 0
                   : _n >= 128 ? ~std::uint64_t{0}
                               : (std::uint64_t{1} << (_n - 64)) - 1;
    BuildStrips();
  }

  __attribute__((always_inline)) int Run(int* oCorners) {
    int written = 0;
    int remaining = _n;
    // The middle corner of the next attempt: after a failed attempt the one after it, after an
    // ear the one after the ear's third corner.
    int cursor = 0;
    // The untested corners and the live slots stay in registers while the ear loop runs.
    std::uint64_t untestedLow = _untested[0], untestedHigh = _untested[1];
    QORUtSlotSet live = _live;
    auto untest = [&](int iRank) {
      const std::uint64_t bit = std::uint64_t{1} << (iRank & 63);
      untestedLow &= iRank < 64 ? ~bit : ~std::uint64_t{0};
      untestedHigh &= iRank < 64 ? ~std::uint64_t{0} : ~bit;
    };
    auto retest = [&](int iRank) {
      _blocker[iRank] = -1;
      const std::uint64_t bit = std::uint64_t{1} << (iRank & 63);
      untestedLow |= iRank < 64 ? bit : 0;
      untestedHigh |= iRank < 64 ? 0 : bit;
    };
    while (remaining > 2) {
      const int b = FindUntested(untestedLow, untestedHigh, cursor);
      if (b < 0) break;  // every remaining corner fails: the clipping stops here
      const int a = _prev[b];
      const int c = _next[b];
      const double ax = _x[a], ay = _y[a];
      const double bx = _x[b], by = _y[b];
      const double cx = _x[c], cy = _y[c];
      untest(b);

      const double turn = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
      if (!(turn >= kQORUtMinimalTurn)) {
        cursor = b + 1 < _n ? b + 1 : 0;
        continue;
      }
      if (remaining > 3) {
        const int inside = FindInside(QORUtEarSides(ax, ay, bx, by, cx, cy, false), a, b, c, live);
        if (inside >= 0) {
          _blocker[b] = inside;
          _blocks[inside][b >> 6] |= std::uint64_t{1} << (b & 63);
          cursor = b + 1 < _n ? b + 1 : 0;
          continue;
        }
      }

      // An ear: output it and remove its middle corner.
      QORUtWriteEar(oCorners + written, _reversed, PointOf(a), PointOf(b), PointOf(c));
      written += 3;
      _next[a] = c;
      _prev[c] = a;
      _alive[b] = false;
      --remaining;
      live &= ~_slotBit[b];
      retest(a);
      retest(c);
      if ((_blocks[b][0] | _blocks[b][1]) != 0) {
        for (int word = 0; word < 2; ++word) {
          for (std::uint64_t blocked = _blocks[b][word]; blocked != 0; blocked &= blocked - 1) {
            const int corner = word * 64 + __builtin_ctzll(blocked);
            if (_blocker[corner] == b) retest(corner);
          }
        }
      }
      cursor = _next[c];
    }
    return written / 3;
  }

 private:
  int PointOf(int iRank) const { return _reversed ? _n - 1 - iRank : iRank; }

  // The smallest corner of the set {iLow, iHigh} not below iFrom, else the smallest one, else -1.
  static int FindUntested(std::uint64_t iLow, std::uint64_t iHigh, int iFrom) {
    if (iFrom < 64) {
      const std::uint64_t low = iLow & (~std::uint64_t{0} << iFrom);
      if (low != 0) return __builtin_ctzll(low);
      if (iHigh != 0) return 64 + __builtin_ctzll(iHigh);
    } else {
      const std::uint64_t high = iHigh & (~std::uint64_t{0} << (iFrom - 64));
      if (high != 0) return 64 + __builtin_ctzll(high);
    }
    if (iLow != 0) return __builtin_ctzll(iLow);
    if (iHigh != 0) return 64 + __builtin_ctzll(iHigh);
    return -1;
  }

  void BuildStrips() {
    const int n = _n;
    // Commonly every vertex is a member: all coordinates are numbers within the safe range. The
    // extremities are then those of all vertices; otherwise they are taken again, of the members.
    int outside = 0;
    double x0 = std::numeric_limits<double>::infinity(), x1 = -x0, y0 = x0, y1 = -x0;
    for (int rank = 0; rank < n; ++rank) {
      const double px = _x[rank];
      const double py = _y[rank];
      outside |= !(std::fabs(px) <= kQORUtSafeMagnitude) | !(std::fabs(py) <= kQORUtSafeMagnitude);
      x0 = std::min(x0, px);
      x1 = std::max(x1, px);
      y0 = std::min(y0, py);
      y1 = std::max(y1, py);
    }
    int count = n;
    if (outside) {
      x0 = std::numeric_limits<double>::infinity(), x1 = -x0, y0 = x0, y1 = -x0;
      count = 0;
      for (int rank = 0; rank < n; ++rank) {
        const double px = _x[rank];
        const double py = _y[rank];
        _slotOf[rank] = kSpareSlot;
        _slotBit[rank] = 0;
        if (std::isnan(px) || std::isnan(py)) continue;
        if (!(std::fabs(px) <= kQORUtSafeMagnitude && std::fabs(py) <= kQORUtSafeMagnitude)) {
          _outsiders[_outsiderCount++] = rank;
          continue;
        }
        _slotOf[rank] = kMember;
        ++count;
        x0 = std::min(x0, px);
        x1 = std::max(x1, px);
        y0 = std::min(y0, py);
        y1 = std::max(y1, py);
      }
    }
    _slots = count;
    _live = count >= 128 ? ~QORUtSlotSet{0} : (QORUtSlotSet{1} << count) - 1;
    for (int slot = count; slot < count + kChunk; ++slot) {
      _sx[slot] = kNaN;
      _sy[slot] = kNaN;
    }
    if (count == 0) return;
    _alongY = y1 - y0 > x1 - x0;
    _low = _alongY ? y0 : x0;
    const double extent = _alongY ? y1 - y0 : x1 - x0;
    _strips = std::max(1, count / 2);
    _lastStrip = static_cast<double>(_strips - 1);
    _scale = extent > 0.0 ? _strips / extent : 0.0;
    // Count the vertices of each strip at _start[strip + 2] and sum them up, which leaves the
    // first slot of each strip at _start[strip + 1]; filling each strip moves that entry on to
    // the first slot of the next one, so that _start[strip] ends at the first slot of the strip.
    std::fill(_start, _start + _strips + 2, 0);
    const double* along = _alongY ? _y : _x;
    int stripOf[kMax];
    for (int rank = 0; rank < n; ++rank) stripOf[rank] = Strip(along[rank]);
    for (int rank = 0; rank < n; ++rank) {
      if (!outside || _slotOf[rank] == kMember) ++_start[stripOf[rank] + 2];
    }
    for (int strip = 1; strip <= _strips; ++strip) _start[strip + 1] += _start[strip];
    for (int rank = 0; rank < n; ++rank) {
      if (outside && _slotOf[rank] != kMember) continue;
      const int slot = _start[stripOf[rank] + 1]++;
      _sx[slot] = _x[rank];
      _sy[slot] = _y[rank];
      _rankOf[slot] = rank;
      _slotOf[rank] = slot;
      _slotBit[rank] = QORUtSlotSet{1} << slot;
    }
  }

  // The strip of a coordinate along the sorted side; monotone, so that the strips of a window
  // hold all its vertices. Without branches: the clamps take NaN to the first strip.
  int Strip(double iValue) const {
    const double scaled = (iValue - _low) * _scale;
    const double low = 0.0 < scaled ? scaled : 0.0;
    return static_cast<int>(low < _lastStrip ? low : _lastStrip);
  }

  // A remaining vertex other than the corners that passes the ear test, or -1; iLive holds the
  // slots of the remaining vertices.
  __attribute__((always_inline)) int FindInside(const QORUtEarSides& iSides, int iA, int iB, int iC,
                                                QORUtSlotSet iLive) {
    if (_slots > 0) {
      int begin = 0;
      int end = _slots;
      double window[4];
      double margin = 0.0;
      // No window for huge or infinite corners: they fail its range.
      if (QORUtEarQuickWindow(_x[iA], _y[iA], _x[iB], _y[iB], _x[iC], _y[iC], window) ||
          QORUtEarWindow(_x[iA], _y[iA], _x[iB], _y[iB], _x[iC], _y[iC], window, margin)) {
        begin = _start[Strip(_alongY ? window[2] : window[0])];
        end = _start[Strip(_alongY ? window[3] : window[1]) + 1];
      }
      // The corners pass the test: they are left out of the scan's set.
      const QORUtSlotSet live = iLive & ~(_slotBit[iA] | _slotBit[iB] | _slotBit[iC]);
      const int hit = Scan(iSides, begin, end, live);
      if (hit >= 0) return _rankOf[hit];
    }
    for (int index = 0; index < _outsiderCount; ++index) {
      const int rank = _outsiders[index];
      if (!_alive[rank] || rank == iA || rank == iB || rank == iC) continue;
      if (iSides.Inside(_x[rank], _y[rank])) return rank;
    }
    return -1;
  }

  __attribute__((always_inline)) int Scan(const QORUtEarSides& iSides, int iBegin, int iEnd,
                                          QORUtSlotSet iLive) {
#if defined(__x86_64__)
    if constexpr (kWidth == Width::kWidest)
      return QORUtScanLiveSlotsWidest(iSides, _sx, _sy, iBegin, iEnd, iLive);
    if constexpr (kWidth == Width::kWide)
      return QORUtScanLiveSlotsWide(iSides, _sx, _sy, iBegin, iEnd, iLive);
#endif
    return QORUtScanLiveSlotsPortable(iSides, _sx, _sy, iBegin, iEnd, iLive);
  }

  const int _n;
  bool _reversed = false;
  double _x[kMax];
  double _y[kMax];
  int _next[kMax];
  int _prev[kMax];
  int _blocker[kMax];
  // For each vertex, the corners it was found blocking.
  std::uint64_t _blocks[kMax][2];
  bool _alive[kMax];
  std::uint64_t _untested[2];  // every corner at the start; Run keeps those to test

  bool _alongY = false;
  int _slots = 0;
  int _strips = 0;
  double _lastStrip = 0.0;  // _strips - 1
  double _low = 0.0;
  double _scale = 0.0;
  int _start[kMax / 2 + 2];   // by strip: first slot; then the ends, while counting
  double _sx[kMax + kChunk];  // by slot; NaN past the last slot
  double _sy[kMax + kChunk];
  int _rankOf[kMax + kChunk];
  int _slotOf[kMax];            // by vertex; kSpareSlot when it has none
  QORUtSlotSet _slotBit[kMax];  // by vertex: the set of its slot, empty when it has none
  QORUtSlotSet _live = 0;       // the slots of all members; Run keeps those that remain
  int _outsiders[kMax];
  int _outsiderCount = 0;
};

int ClipPortable(const std::array<double, 3>* iPoints, int iCount, Orientation iOrientation,
                 int* oCorners) {
  Clipping<Width::kPortable> clipping(iPoints, iCount, iOrientation);
  return clipping.Run(oCorners);
}

#if defined(__x86_64__)
__attribute__((target("avx"))) int ClipWide(const std::array<double, 3>* iPoints, int iCount,
                                            Orientation iOrientation, int* oCorners) {
  Clipping<Width::kWide> clipping(iPoints, iCount, iOrientation);
  return clipping.Run(oCorners);
}

__attribute__((target("avx512f,bmi,bmi2"))) int ClipWidest(const std::array<double, 3>* iPoints,
                                                           int iCount, Orientation iOrientation,
                                                           int* oCorners) {
  Clipping<Width::kWidest> clipping(iPoints, iCount, iOrientation);
  return clipping.Run(oCorners);
}
#endif

int ClipWith(const std::array<double, 3>* iPoints, int iCount, Orientation iOrientation,
             int* oCorners, Width iWidth) {
#if defined(__x86_64__)
  if (iWidth == Width::kWidest) return ClipWidest(iPoints, iCount, iOrientation, oCorners);
  if (iWidth == Width::kWide) return ClipWide(iPoints, iCount, iOrientation, oCorners);
#endif
  return ClipPortable(iPoints, iCount, iOrientation, oCorners);
}

Width Widest() {
  static const Width widest = QORUtEarClipperSmall::Runs(Width::kWidest) ? Width::kWidest
                              : QORUtEarClipperSmall::Runs(Width::kWide) ? Width::kWide
                                                                         : Width::kPortable;
  return widest;
}

}  // namespace

bool QORUtEarClipperSmall::Runs(Width iWidth) {
  switch (iWidth) {
    case Width::kWidest:
      return QORUtHasWidestScans();
    case Width::kWide:
      return QORUtHasWideScans();
    case Width::kPortable:
      break;
  }
  return true;
}

int QORUtEarClipperSmall::Clip(const std::array<double, 3>* iPoints, int iCount, bool iReversed,
                               int* oCorners, Width iWidth) {
  return ClipWith(iPoints, iCount, iReversed ? kClockwise : kCounterClockwise, oCorners, iWidth);
}

int QORUtEarClipperSmall::Clip(const std::array<double, 3>* iPoints, int iCount, int* oCorners) {
  return ClipWith(iPoints, iCount, kFind, oCorners, Widest());
}

int QORUtEarClipperSmall::Clip(const std::array<double, 3>* iPoints, int iCount, int* oCorners,
                               Width iWidth) {
  return ClipWith(iPoints, iCount, kFind, oCorners, iWidth);
}
