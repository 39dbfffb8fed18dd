// The ear test of the clipping, shared by the clipper and its two spatial indexes.
#pragma once

#include <algorithm>
#include <cmath>

#if defined(__x86_64__)
#include <cpuid.h>
#include <immintrin.h>
#endif

// The smallest turn of an ear; absolute, whatever the size of the coordinates.
inline constexpr double kQORUtMinimalTurn = 1e-9;

// The part of the plane where the error of the side values is bounded without overflow: the
// grid holds only vertices within it.
inline constexpr double kQORUtSafeMagnitude = 1e150;

// The three sides of a candidate ear (A, B, C), each as s(P) = alpha (Py - qy) - (Px - qx) beta,
// evaluated with the same operations as the containment test: P lies inside when all three are
// at least 0. Each value only grows with Py when alpha > 0 (shrinks when alpha < 0) and only
// shrinks with Px when beta > 0 (grows when beta < 0), which also holds for the rounded
// operations; so the largest value over a box is the value at one of its corners, and a box
// whose best corner is negative for one side holds no point that passes the test. A NaN at the
// corner rejects nothing.
struct QORUtEarSides {
  double alpha[3];
  double beta[3];
  double qx[3];
  double qy[3];
  // For each side, the box bounds (indices into x0, x1, y0, y1) of its best corner.
  int cornerX[3] = {};
  int cornerY[3] = {};

  // The sides of the triangle; iForBoxes false leaves out what RejectsBox needs, for callers
  // that test points only.
  QORUtEarSides(double iAx, double iAy, double iBx, double iBy, double iCx, double iCy,
                bool iForBoxes = true) {
    // (Cx - Bx)(Py - By) - (Px - Bx)(Cy - By)
    Set(0, iCx - iBx, iCy - iBy, iBx, iBy);
    // (Ax - Cx)(Py - Cy) - (Ay - Cy)(Px - Cx)
    Set(1, iAx - iCx, iAy - iCy, iCx, iCy);
    // (Py - Ay)(Bx - Ax) - (Px - Ax)(By - Ay)
    Set(2, iBx - iAx, iBy - iAy, iAx, iAy);
    if (!iForBoxes) return;
    for (int side = 0; side < 3; ++side) {
      cornerY[side] = alpha[side] > 0.0 ? 3 : 2;
      cornerX[side] = beta[side] > 0.0 ? 0 : 1;
    }
  }

  void Set(int iSide, double iAlpha, double iBeta, double iQx, double iQy) {
    alpha[iSide] = iAlpha;
    beta[iSide] = iBeta;
    qx[iSide] = iQx;
    qy[iSide] = iQy;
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

// The bounding box of a triangle (A, B, C).
struct QORUtTriangleBox {
  QORUtTriangleBox(double iAx, double iAy, double iBx, double iBy, double iCx, double iCy)
      : xLow(std::min(std::min(iAx, iBx), iCx)),
        xHigh(std::max(std::max(iAx, iBx), iCx)),
        yLow(std::min(std::min(iAy, iBy), iCy)),
        yHigh(std::max(std::max(iAy, iBy), iCy)) {}
  // Whether the corners lie within the safe range: no infinity. A NaN that the bounds miss
  // makes the turn of the triangle NaN.
  bool InSafeRange() const {
    return xLow >= -kQORUtSafeMagnitude && xHigh <= kQORUtSafeMagnitude &&
           yLow >= -kQORUtSafeMagnitude && yHigh <= kQORUtSafeMagnitude;
  }
  double xLow, xHigh, yLow, yHigh;
};

// The window of QORUtEarWindow (QORUtVertexGrid.h), or one that holds it, for the common well
// shaped triangle, at the cost of a few comparisons: no division, one branch that is nearly
// always taken. With l the longest edge (the larger extent of the triangle's box, as there), e
// the shortest and T the turn, that window's margin is 4 k l with k = 64 u l^3 / (e T). The turn
// is the cross product of any two edges, so T <= 2 e l; when l^2 <= 2^10 T, k <= 128 u l^4 / T^2
// <= 2^-26 and the margin is at most 2^-24 l. This window takes the margin 2^-20 l, which leaves
// room for the rounding of the test itself. False when the test fails (a thin triangle, a
// turn of 2^-100 or less, corners beyond the safe range or NaN): then ask QORUtEarWindow.
inline bool QORUtEarQuickWindow(double iAx, double iAy, double iBx, double iBy, double iCx,
                                double iCy, double oWindow[4]) {
  constexpr double u = 1.0 / 9007199254740992.0;
  const QORUtTriangleBox box(iAx, iAy, iBx, iBy, iCx, iCy);
  if (!box.InSafeRange()) return false;
  const double xLow = box.xLow, xHigh = box.xHigh, yLow = box.yLow, yHigh = box.yHigh;
  // Within the safe range neither the squares nor the products below overflow.
  const double left = (iBx - iAx) * (iCy - iAy);
  const double right = (iBy - iAy) * (iCx - iAx);
  const double turnLow = (left - right) - 4.0 * u * (std::fabs(left) + std::fabs(right));
  const double longest = std::max(xHigh - xLow, yHigh - yLow) * (1.0 + 4.0 * u);
  if (!(turnLow >= 0x1p-100 && longest * longest <= 0x1p10 * turnLow)) return false;
  const double margin = longest * 0x1p-20 + 1e-200;
  oWindow[0] = xLow - margin;
  oWindow[1] = xHigh + margin;
  oWindow[2] = yLow - margin;
  oWindow[3] = yHigh + margin;
  return true;
}

// Slots a scan tests together; the coordinate arrays it reads run on by that much past their
// last slot, with NaN there.
inline constexpr int kQORUtScanChunk = 4;

#if defined(__x86_64__)
// What the processor and the system offer the scans: AVX, and AVX-512 F with the bit
// manipulations BMI 1 and 2, each only where the system also saves the registers it needs (the
// YMM state, and the opmask and ZMM states, enabled in XCR0). The triangulator asks the
// processor itself rather than through the compiler's processor model, whose set-up runs about
// ten CPUID instructions while the library loads (in a virtual machine each one traps to the
// host); it asks once, on first use.
struct QORUtProcessorVectors {
  bool avx = false;
  bool avx512 = false;
};

inline QORUtProcessorVectors QORUtAskProcessorForVectors() {
  QORUtProcessorVectors vectors;
  unsigned int eax = 0, ebx = 0, ecx = 0, edx = 0;
  if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx)) return vectors;
  constexpr unsigned int kOSXSave = 1u << 27, kAVX = 1u << 28;
  if ((ecx & (kOSXSave | kAVX)) != (kOSXSave | kAVX)) return vectors;
  unsigned int low = 0, high = 0;
  __asm__("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
  constexpr unsigned int kXMMAndYMMState = 0x6, kOpmaskAndZMMState = 0xE0;
  if ((low & kXMMAndYMMState) != kXMMAndYMMState) return vectors;
  vectors.avx = true;
  if (!__get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx)) return vectors;
  constexpr unsigned int kBMI1 = 1u << 3, kBMI2 = 1u << 8, kAVX512F = 1u << 16;
  vectors.avx512 = (ebx & (kBMI1 | kBMI2 | kAVX512F)) == (kBMI1 | kBMI2 | kAVX512F) &&
                   (low & kOpmaskAndZMMState) == kOpmaskAndZMMState;
  return vectors;
}

inline const QORUtProcessorVectors& QORUtProcessorVectorsOnce() {
  static const QORUtProcessorVectors kVectors = QORUtAskProcessorForVectors();
  return kVectors;
}
#endif

// Whether this processor runs the wide scans (AVX): always where the build itself targets AVX.
inline bool QORUtHasWideScans() {
#if defined(__AVX__)
  return true;
#elif defined(__x86_64__)
  return QORUtProcessorVectorsOnce().avx;
#else
  return false;
#endif
}

// A set of slots 0..127, one bit each, for the scans below.
__extension__ typedef unsigned __int128 QORUtSlotSet;

#if defined(__x86_64__)
// The terms of an ear's three sides, each in all four lanes, for the AVX scans; built and used
// only where QORUtHasWideScans() holds.
struct QORUtEarSideLanes {
  __attribute__((target("avx"))) explicit QORUtEarSideLanes(const QORUtEarSides& iSides) {
    for (int side = 0; side < 3; ++side) {
      alpha[side] = _mm256_set1_pd(iSides.alpha[side]);
      beta[side] = _mm256_set1_pd(iSides.beta[side]);
      qx[side] = _mm256_set1_pd(iSides.qx[side]);
      qy[side] = _mm256_set1_pd(iSides.qy[side]);
    }
  }
  __m256d alpha[3], beta[3], qx[3], qy[3];
};

// The scans four lanes at a time (AVX), with the same operations in each lane (AVX alone brings
// no fused multiply-add to change the rounding): over every slot, or with kLive over the members
// of iLive only (which then holds slots 0..127).
template <bool kLive>
__attribute__((target("avx"))) inline int QORUtScanFourLanes(const QORUtEarSideLanes& iLanes,
                                                             const double* iX, const double* iY,
                                                             int iBegin, int iEnd,
                                                             QORUtSlotSet iLive) {
  const __m256d* const alpha = iLanes.alpha;
  const __m256d* const beta = iLanes.beta;
  const __m256d* const qx = iLanes.qx;
  const __m256d* const qy = iLanes.qy;
  const __m256d zero = _mm256_setzero_pd();
  static_assert(kQORUtScanChunk == 4);
  QORUtSlotSet live = kLive && iBegin < 128 ? iLive >> iBegin : 0;  // lane 0 of a chunk in bit 0
  for (int slot = iBegin; slot < iEnd; slot += kQORUtScanChunk) {
    const __m256d px = _mm256_loadu_pd(iX + slot);
    const __m256d py = _mm256_loadu_pd(iY + slot);
    const __m256d side0 = _mm256_sub_pd(_mm256_mul_pd(alpha[0], _mm256_sub_pd(py, qy[0])),
                                        _mm256_mul_pd(_mm256_sub_pd(px, qx[0]), beta[0]));
    const __m256d side1 = _mm256_sub_pd(_mm256_mul_pd(alpha[1], _mm256_sub_pd(py, qy[1])),
                                        _mm256_mul_pd(_mm256_sub_pd(px, qx[1]), beta[1]));
    const __m256d side2 = _mm256_sub_pd(_mm256_mul_pd(alpha[2], _mm256_sub_pd(py, qy[2])),
                                        _mm256_mul_pd(_mm256_sub_pd(px, qx[2]), beta[2]));
    const __m256d inside = _mm256_and_pd(_mm256_and_pd(_mm256_cmp_pd(side0, zero, _CMP_GE_OQ),
                                                       _mm256_cmp_pd(side1, zero, _CMP_GE_OQ)),
                                         _mm256_cmp_pd(side2, zero, _CMP_GE_OQ));
    unsigned int lanes = static_cast<unsigned int>(_mm256_movemask_pd(inside));
    if constexpr (kLive) {
      lanes &= static_cast<unsigned int>(live);
      live >>= kQORUtScanChunk;
    }
    if (lanes != 0) return slot + __builtin_ctz(lanes);
  }
  return -1;
}
#endif

// The same scans two lanes at a time, on any processor.
template <bool kLive>
inline int QORUtScanTwoLanes(const QORUtEarSides& iSides, const double* iX, const double* iY,
                             int iBegin, int iEnd, QORUtSlotSet iLive) {
  using Pair = double __attribute__((vector_size(16)));
  const Pair alpha0 = {iSides.alpha[0], iSides.alpha[0]}, beta0 = {iSides.beta[0], iSides.beta[0]};
  const Pair alpha1 = {iSides.alpha[1], iSides.alpha[1]}, beta1 = {iSides.beta[1], iSides.beta[1]};
  const Pair alpha2 = {iSides.alpha[2], iSides.alpha[2]}, beta2 = {iSides.beta[2], iSides.beta[2]};
  const Pair qx0 = {iSides.qx[0], iSides.qx[0]}, qy0 = {iSides.qy[0], iSides.qy[0]};
  const Pair qx1 = {iSides.qx[1], iSides.qx[1]}, qy1 = {iSides.qy[1], iSides.qy[1]};
  const Pair qx2 = {iSides.qx[2], iSides.qx[2]}, qy2 = {iSides.qy[2], iSides.qy[2]};
  const Pair zero = {0.0, 0.0};
  auto inside = [&](int iSlot) {
    Pair px, py;
    __builtin_memcpy(&px, iX + iSlot, sizeof px);
    __builtin_memcpy(&py, iY + iSlot, sizeof py);
    return (alpha0 * (py - qy0) - (px - qx0) * beta0 >= zero) &
           (alpha1 * (py - qy1) - (px - qx1) * beta1 >= zero) &
           (alpha2 * (py - qy2) - (px - qx2) * beta2 >= zero);
  };
  static_assert(kQORUtScanChunk == 4);
  QORUtSlotSet live = kLive && iBegin < 128 ? iLive >> iBegin : 0;  // lane 0 of a chunk in bit 0
  for (int slot = iBegin; slot < iEnd; slot += kQORUtScanChunk) {
    const auto low = inside(slot);
    const auto high = inside(slot + 2);
    unsigned int lanes =
        static_cast<unsigned int>((low[0] & 1) | (low[1] & 2) | (high[0] & 4) | (high[1] & 8));
    if constexpr (kLive) {
      lanes &= static_cast<unsigned int>(live);
      live >>= kQORUtScanChunk;
    }
    if (lanes != 0) return slot + __builtin_ctz(lanes);
  }
  return -1;
}

#if defined(__x86_64__)
// QORUtScanSlots four lanes at a time, for processors with AVX. Callable only where
// QORUtHasWideScans() holds.
__attribute__((target("avx"))) inline int QORUtScanSlotsWide(const QORUtEarSides& iSides,
                                                             const double* iX, const double* iY,
                                                             int iBegin, int iEnd) {
  return QORUtScanFourLanes<false>(QORUtEarSideLanes(iSides), iX, iY, iBegin, iEnd, 0);
}
#endif

// QORUtScanSlots two lanes at a time, on any processor.
inline int QORUtScanSlotsPortable(const QORUtEarSides& iSides, const double* iX, const double* iY,
                                  int iBegin, int iEnd) {
  return QORUtScanTwoLanes<false>(iSides, iX, iY, iBegin, iEnd, 0);
}

// The first slot of [iBegin, iEnd) whose point (iX, iY) passes the ear test, or -1. The slots go
// by whole chunks, with no branch within a chunk, so that a slot past iEnd may be the one found:
// the caller keeps there only points that may block the ear as well as any other, or NaN, which
// passes no test. Each lane evaluates the sides with the very operations of the test.
inline int QORUtScanSlots(const QORUtEarSides& iSides, const double* iX, const double* iY,
                          int iBegin, int iEnd) {
#if defined(__x86_64__)
  if (QORUtHasWideScans()) return QORUtScanSlotsWide(iSides, iX, iY, iBegin, iEnd);
#endif
  return QORUtScanSlotsPortable(iSides, iX, iY, iBegin, iEnd);
}

// Slots the widest scan tests together.
inline constexpr int kQORUtWidestScanChunk = 8;

// Whether this processor runs the widest scans (AVX-512 F), and the bit manipulations (BMI 1
// and 2) that every such processor has, for the code around them.
inline bool QORUtHasWidestScans() {
#if defined(__AVX512F__) && defined(__BMI2__)
  return true;
#elif defined(__x86_64__)
  return QORUtProcessorVectorsOnce().avx512;
#else
  return false;
#endif
}

// The scans of QORUtScanSlots over the members of iLive only: the first slot of [iBegin, iEnd)
// in iLive whose point passes the test, or -1, with iEnd <= 128. As there the slots go by whole
// chunks, so that a member of iLive past iEnd may be the one found; the coordinates of the slots
// outside iLive are never looked at, but must be readable up to the chunk's end. Nothing is
// written to the coordinates to leave a slot out, so that the loads of a scan never wait for
// such stores.
inline int QORUtScanLiveSlotsPortable(const QORUtEarSides& iSides, const double* iX,
                                      const double* iY, int iBegin, int iEnd, QORUtSlotSet iLive) {
  return QORUtScanTwoLanes<true>(iSides, iX, iY, iBegin, iEnd, iLive);
}

#if defined(__x86_64__)
// Four lanes at a time (AVX); callable only where QORUtHasWideScans() holds.
__attribute__((target("avx"))) inline int QORUtScanLiveSlotsWide(const QORUtEarSides& iSides,
                                                                 const double* iX, const double* iY,
                                                                 int iBegin, int iEnd,
                                                                 QORUtSlotSet iLive) {
  return QORUtScanFourLanes<true>(QORUtEarSideLanes(iSides), iX, iY, iBegin, iEnd, iLive);
}

// Code around the rounding-mode forms of the AVX-512 operations, between these two marks:
// unoptimised builds expand those forms to macros that convert a mask of -1 to unsigned, and
// GCC 12's optimised builds take the undefined vector they start from for an uninitialised one.
#if defined(__clang__)
#define QORUT_BEGIN_ROUNDING_MODE_CODE                                                   \
  _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Wsign-conversion\"") \
      _Pragma("GCC diagnostic ignored \"-Wuninitialized\"")
#else
#define QORUT_BEGIN_ROUNDING_MODE_CODE                                                   \
  _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Wsign-conversion\"") \
      _Pragma("GCC diagnostic ignored \"-Wuninitialized\"")                              \
          _Pragma("GCC diagnostic ignored \"-Wmaybe-uninitialized\"")
#endif
#define QORUT_END_ROUNDING_MODE_CODE _Pragma("GCC diagnostic pop")

// Eight lanes at a time (AVX-512 F); callable only where QORUtHasWidestScans() holds. The
// arithmetic goes through the rounding-mode forms of the operations, which the compiler never
// fuses into multiply-adds, although this target has them.
QORUT_BEGIN_ROUNDING_MODE_CODE
__attribute__((target("avx512f,bmi,bmi2"))) inline int QORUtScanLiveSlotsWidest(
    const QORUtEarSides& iSides, const double* iX, const double* iY, int iBegin, int iEnd,
    QORUtSlotSet iLive) {
  constexpr int kAsSet = _MM_FROUND_CUR_DIRECTION;
  const __m512d alpha0 = _mm512_set1_pd(iSides.alpha[0]), beta0 = _mm512_set1_pd(iSides.beta[0]);
  const __m512d alpha1 = _mm512_set1_pd(iSides.alpha[1]), beta1 = _mm512_set1_pd(iSides.beta[1]);
  const __m512d alpha2 = _mm512_set1_pd(iSides.alpha[2]), beta2 = _mm512_set1_pd(iSides.beta[2]);
  const __m512d qx0 = _mm512_set1_pd(iSides.qx[0]), qy0 = _mm512_set1_pd(iSides.qy[0]);
  const __m512d qx1 = _mm512_set1_pd(iSides.qx[1]), qy1 = _mm512_set1_pd(iSides.qy[1]);
  const __m512d qx2 = _mm512_set1_pd(iSides.qx[2]), qy2 = _mm512_set1_pd(iSides.qy[2]);
  const __m512d zero = _mm512_setzero_pd();
  static_assert(kQORUtWidestScanChunk == 8);
  QORUtSlotSet live = iBegin < 128 ? iLive >> iBegin : 0;  // lane 0 of each chunk in bit 0
  for (int slot = iBegin; slot < iEnd;
       slot += kQORUtWidestScanChunk, live >>= kQORUtWidestScanChunk) {
    const __m512d px = _mm512_loadu_pd(iX + slot);
    const __m512d py = _mm512_loadu_pd(iY + slot);
    const __m512d side0 = _mm512_sub_round_pd(
        _mm512_mul_round_pd(alpha0, _mm512_sub_round_pd(py, qy0, kAsSet), kAsSet),
        _mm512_mul_round_pd(_mm512_sub_round_pd(px, qx0, kAsSet), beta0, kAsSet), kAsSet);
    const __m512d side1 = _mm512_sub_round_pd(
        _mm512_mul_round_pd(alpha1, _mm512_sub_round_pd(py, qy1, kAsSet), kAsSet),
        _mm512_mul_round_pd(_mm512_sub_round_pd(px, qx1, kAsSet), beta1, kAsSet), kAsSet);
    const __m512d side2 = _mm512_sub_round_pd(
        _mm512_mul_round_pd(alpha2, _mm512_sub_round_pd(py, qy2, kAsSet), kAsSet),
        _mm512_mul_round_pd(_mm512_sub_round_pd(px, qx2, kAsSet), beta2, kAsSet), kAsSet);
    __mmask8 lanes = static_cast<__mmask8>(live);
    lanes = _mm512_mask_cmp_pd_mask(lanes, side0, zero, _CMP_GE_OQ);
    lanes = _mm512_mask_cmp_pd_mask(lanes, side1, zero, _CMP_GE_OQ);
    lanes = _mm512_mask_cmp_pd_mask(lanes, side2, zero, _CMP_GE_OQ);
    if (lanes != 0) return slot + __builtin_ctz(static_cast<unsigned int>(lanes));
  }
  return -1;
}
QORUT_END_ROUNDING_MODE_CODE
#endif

// Writes the triangle of an ear (a, b, c in the counter-clockwise working order, already turned
// into point indices) to oCorners: turned the other way round to the polygon as it was added,
// so a, b, c for a polygon added clockwise (iReversed) and c, b, a otherwise.
inline void QORUtWriteEar(int* oCorners, bool iReversed, int iA, int iB, int iC) {
  oCorners[0] = iReversed ? iA : iC;
  oCorners[1] = iB;
  oCorners[2] = iReversed ? iC : iA;
}
