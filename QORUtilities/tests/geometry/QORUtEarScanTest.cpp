// The chunked scans of the ear test: the portable one and, where the processor has AVX, the wide
// one must find the very slot the plain test finds, whatever the values (NaN, infinities, huge and
// tiny coordinates, points exactly on a side); so must the scans over a set of live slots, in
// each width, AVX-512 included.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <iostream>
#include <limits>
#include <random>
#include <vector>

#include "../../QORUtGeneral.m/src/QORUtEarSides.h"
#include "../../QORUtGeneral.m/src/QORUtVertexGrid.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The first slot of [iBegin, iEnd) rounded up to whole chunks that passes the plain test, or -1.
int PlainScan(const QORUtEarSides& iSides, const std::vector<double>& iX,
              const std::vector<double>& iY, int iBegin, int iEnd) {
  for (int slot = iBegin; slot < iEnd; slot += kQORUtScanChunk) {
    for (int lane = slot; lane < slot + kQORUtScanChunk; ++lane) {
      if (iSides.Inside(iX[static_cast<std::size_t>(lane)], iY[static_cast<std::size_t>(lane)]))
        return lane;
    }
  }
  return -1;
}

// As PlainScan over the members of iLive only, in chunks of iChunk slots.
int PlainLiveScan(const QORUtEarSides& iSides, const std::vector<double>& iX,
                  const std::vector<double>& iY, int iBegin, int iEnd, QORUtSlotSet iLive,
                  int iChunk) {
  for (int slot = iBegin; slot < iEnd; slot += iChunk) {
    for (int lane = slot; lane < slot + iChunk && lane < 128; ++lane) {
      if (((iLive >> lane) & 1) == 0) continue;
      if (iSides.Inside(iX[static_cast<std::size_t>(lane)], iY[static_cast<std::size_t>(lane)]))
        return lane;
    }
  }
  return -1;
}

// The scans over live slots, every width this processor runs, against the plain test.
void ExpectLiveScansAgree(const QORUtEarSides& iSides, const std::vector<double>& iX,
                          const std::vector<double>& iY, int iBegin, int iEnd) {
  const int count = static_cast<int>(iX.size()) - kQORUtWidestScanChunk;
  const QORUtSlotSet all = count >= 128 ? ~QORUtSlotSet{0} : (QORUtSlotSet{1} << count) - 1;
  QORUtSlotSet alternate = 0;
  for (int slot = 0; slot < count; slot += 2) alternate |= QORUtSlotSet{1} << slot;
  const QORUtSlotSet sets[] = {all, 0, alternate, all & ~alternate,
                               all & ~(QORUtSlotSet{1} << iBegin)};
  for (const QORUtSlotSet live : sets) {
    const int expected = PlainLiveScan(iSides, iX, iY, iBegin, iEnd, live, kQORUtScanChunk);
    ASSERT_EQ(QORUtScanLiveSlotsPortable(iSides, iX.data(), iY.data(), iBegin, iEnd, live),
              expected);
#if defined(__x86_64__)
    if (QORUtHasWideScans()) {
      ASSERT_EQ(QORUtScanLiveSlotsWide(iSides, iX.data(), iY.data(), iBegin, iEnd, live), expected);
    }
    if (QORUtHasWidestScans()) {
      ASSERT_EQ(QORUtScanLiveSlotsWidest(iSides, iX.data(), iY.data(), iBegin, iEnd, live),
                PlainLiveScan(iSides, iX, iY, iBegin, iEnd, live, kQORUtWidestScanChunk));
    }
#endif
  }
}

// Runs both scans over every start and end of the slots and checks them against the plain test,
// and so do the scans over live slots.
void ExpectScansAgree(const QORUtEarSides& iSides, std::vector<double> iX, std::vector<double> iY) {
  const int count = static_cast<int>(iX.size());
  iX.resize(iX.size() + kQORUtWidestScanChunk, kNaN);
  iY.resize(iY.size() + kQORUtWidestScanChunk, kNaN);
  for (int begin = 0; begin <= count; ++begin) {
    for (int end = begin; end <= count; ++end) {
      SCOPED_TRACE(::testing::Message() << "slots " << begin << ".." << end);
      const int expected = PlainScan(iSides, iX, iY, begin, end);
      ASSERT_EQ(QORUtScanSlotsPortable(iSides, iX.data(), iY.data(), begin, end), expected);
#if defined(__x86_64__)
      if (QORUtHasWideScans()) {
        ASSERT_EQ(QORUtScanSlotsWide(iSides, iX.data(), iY.data(), begin, end), expected);
      }
#endif
      ExpectLiveScansAgree(iSides, iX, iY, begin, end);
    }
  }
}

}  // namespace

TEST(EarScan, BothScansFindThePlainTestsSlotOnSpecialValues) {
  if (!QORUtHasWideScans()) std::cout << "[ note ] no AVX here: only the portable scan runs\n";
  struct Triangle {
    const char* name;
    std::array<double, 6> corners;  // ax, ay, bx, by, cx, cy
  };
  const Triangle triangles[] = {
      {"unit", {0.0, 0.0, 1.0, 0.0, 0.0, 1.0}},
      {"axis edges", {-2.0, -1.0, 3.0, -1.0, 3.0, 4.0}},
      {"huge", {-1e300, -1e300, 1e300, -1e300, 0.0, 1e300}},
      {"tiny", {0.0, 0.0, 1e-300, 0.0, 0.0, 1e-300}},
      {"thin", {0.0, 0.0, 1e6, 1.0, 2e6, 2.000001}},
      {"infinite corner", {0.0, 0.0, kInf, 0.0, 0.0, 1.0}},
      {"NaN corner", {0.0, 0.0, 1.0, kNaN, 0.0, 1.0}},
  };
  // Points inside, outside, on each side and corner, and special values.
  const std::vector<std::array<double, 2>> points = {
      {kNaN, 0.25}, {0.25, kNaN}, {kInf, 0.0},      {-kInf, 0.5},    {0.5, kInf},  {5.0, 5.0},
      {0.0, 0.0},   {1.0, 0.0},   {0.0, 1.0},       {0.5, 0.0},      {0.0, 0.5},   {0.5, 0.5},
      {0.25, 0.25}, {3.0, 1.0},   {1e-300, 1e-301}, {1e300, -1e300}, {0.0, 1e300}, {-1e-320, 0.0},
      {3.0, -1.0},  {0.5, -1.0},  {1e6, 1.0},       {0.1, 0.1},      {-0.0, -0.0}, {-2.0, -1.0},
  };
  for (const Triangle& triangle : triangles) {
    SCOPED_TRACE(triangle.name);
    const auto& k = triangle.corners;
    const QORUtEarSides sides(k[0], k[1], k[2], k[3], k[4], k[5]);
    // Each point alone in every lane of a chunk of NaN, then all of them in a row.
    for (const auto& point : points) {
      for (int lane = 0; lane < 2 * kQORUtScanChunk; ++lane) {
        std::vector<double> x(2 * kQORUtScanChunk, kNaN), y(2 * kQORUtScanChunk, kNaN);
        x[static_cast<std::size_t>(lane)] = point[0];
        y[static_cast<std::size_t>(lane)] = point[1];
        ExpectScansAgree(sides, x, y);
      }
    }
    std::vector<double> x, y;
    for (const auto& point : points) {
      x.push_back(point[0]);
      y.push_back(point[1]);
    }
    ExpectScansAgree(sides, x, y);
  }
}

TEST(EarScan, BothScansFindThePlainTestsSlotOnRandomTriangles) {
  std::mt19937_64 random(20261226);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::uniform_int_distribution<int> pick(0, 9);
  const double scales[] = {1.0, 1e-200, 1e150, 1e300};
  auto value = [&](double iScale) {
    switch (pick(random)) {
      case 0:
        return kNaN;
      case 1:
        return pick(random) < 5 ? kInf : -kInf;
      case 2:
        return 0.0;
      default:
        return unit(random) * iScale;
    }
  };
  for (int round = 0; round < 200; ++round) {
    const double scale = scales[round % 4];
    double k[6];
    for (double& corner : k) corner = unit(random) * scale;
    const QORUtEarSides sides(k[0], k[1], k[2], k[3], k[4], k[5]);
    std::vector<double> x, y;
    for (int slot = 0; slot < 13; ++slot) {
      if (pick(random) < 3) {
        // A point on the line of a side: a corner, or the middle of an edge.
        const int from = pick(random) % 3, to = (from + 1) % 3;
        const bool middle = pick(random) < 5;
        x.push_back(middle ? 0.5 * (k[2 * from] + k[2 * to]) : k[2 * from]);
        y.push_back(middle ? 0.5 * (k[2 * from + 1] + k[2 * to + 1]) : k[2 * from + 1]);
      } else {
        x.push_back(value(scale));
        y.push_back(value(scale));
      }
    }
    ExpectScansAgree(sides, x, y);
  }
}

// The quick window answers only where the careful one does, and holds it, on triangles of every
// shape and size: well shaped, thin, tiny, huge, beyond the safe range and with NaN. The careful
// window's own arithmetic overflows for huge corners, so those are compared at a smaller scale,
// by a power of two, which scales every window exactly.
TEST(EarScan, TheQuickWindowHoldsTheCarefulOne) {
  std::mt19937_64 random(20270104);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  const double scales[] = {1.0, 1e-30, 1e-150, 1e-300, 1e100, 1e149, 1e151, 1e300};
  const double offsets[] = {0.0, 1.0, 1e6, 1e12, -1e16};
  for (int round = 0; round < 20000; ++round) {
    const double scale = scales[round % 8];
    const double offset = offsets[(round / 8) % 5] * scale;
    // Every fourth triangle thin: its third corner near the line of the first two.
    const double thinness = round % 4 == 0 ? std::pow(10.0, -(round % 13)) : 1.0;
    double k[6];
    for (double& corner : k) corner = unit(random) * scale + offset;
    k[4] = 0.5 * (k[0] + k[2]) + thinness * (k[4] - 0.5 * (k[0] + k[2]));
    k[5] = 0.5 * (k[1] + k[3]) + thinness * (k[5] - 0.5 * (k[1] + k[3]));
    if (round % 97 == 0) k[round % 6] = kNaN;
    double window[4];
    if (!QORUtEarQuickWindow(k[0], k[1], k[2], k[3], k[4], k[5], window)) continue;
    SCOPED_TRACE(::testing::Message() << "triangle " << k[0] << ' ' << k[1] << ' ' << k[2] << ' '
                                      << k[3] << ' ' << k[4] << ' ' << k[5]);
    const double down = scale > 1e50 ? 0x1p-400 : 1.0;
    double careful[4];
    double margin = 0.0;
    ASSERT_TRUE(QORUtEarWindow(k[0] * down, k[1] * down, k[2] * down, k[3] * down, k[4] * down,
                               k[5] * down, careful, margin));
    EXPECT_LE(window[0], careful[0] / down);
    EXPECT_GE(window[1], careful[1] / down);
    EXPECT_LE(window[2], careful[2] / down);
    EXPECT_GE(window[3], careful[3] / down);
  }
}
