/*
 * Checks how a colour converts between a packed integer, channels from 0 to 255 and channels from
 * 0.0 to 1.0, and how two colours compare. Comparison works on the 8-bit steps and leaves the
 * input identifier out, and values outside the normal range still have a defined result.
 */
#include <gtest/gtest.h>

#include <climits>
#include <limits>

#include "QORCVColor.h"

namespace {

TEST(QORCVColor, PackedValueHoldsRedInTheLowestByte) {
  struct Row {
    int packed;
    int red, green, blue;
  };
  const Row rows[] = {{0x0000FF, 255, 0, 0},
                      {0x00FF00, 0, 255, 0},
                      {0xFF0000, 0, 0, 255},
                      {0x804020, 32, 64, 128},
                      {-1, 255, 255, 255}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.packed);
    QORCVColor color;
    color.SetColor(row.packed);
    int channels[3] = {};
    color.GetColor(channels);
    EXPECT_EQ(channels[0], row.red);
    EXPECT_EQ(channels[1], row.green);
    EXPECT_EQ(channels[2], row.blue);
  }
  QORCVColor red;
  red.SetColor(0x0000FF);
  double channels[3] = {};
  red.GetColor(channels);
  EXPECT_EQ(channels[0], 1.0);
  EXPECT_EQ(channels[1], 0.0);
  EXPECT_EQ(channels[2], 0.0);
}

TEST(QORCVColor, ComparesAtEightBitPrecision) {
  // Times 255, the reds are 127.5 and 127.98, which share a step, while 0.51 gives 130.05. The
  // differing identifiers 1 and 2 do not matter.
  EXPECT_TRUE(QORCVColor(0.5, 0.2, 0.2, 1) == QORCVColor(0.5019, 0.2, 0.2, 2));
  EXPECT_FALSE(QORCVColor(0.5, 0.2, 0.2, 1) != QORCVColor(0.5019, 0.2, 0.2, 2));
  EXPECT_FALSE(QORCVColor(0.5, 0.2, 0.2, 1) == QORCVColor(0.51, 0.2, 0.2, 1));
  EXPECT_TRUE(QORCVColor(0.1, 0.9, 0.9, 0) < QORCVColor(0.2, 0.0, 0.0, 0));
  EXPECT_TRUE(QORCVColor(0.2, 0.1, 0.9, 0) < QORCVColor(0.2, 0.2, 0.0, 0));
  EXPECT_TRUE(QORCVColor(0.2, 0.2, 0.1, 0) < QORCVColor(0.2, 0.2, 0.2, 0));
  EXPECT_FALSE(QORCVColor(0.2, 0.2, 0.2, 0) < QORCVColor(0.2, 0.2, 0.2, 0));
}

TEST(QORCVColor, ChannelsOutsideZeroToOneStayDefined) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  QORCVColor strange(-3.0, 1e300, nan, 4);
  int channels[3] = {1, 1, 1};
  strange.GetColor(channels);
  // Reading does not clamp to 0 and 255: -3.0 times 255 is -765, a value too large for an int
  // becomes INT_MAX, and NaN becomes 0.
  EXPECT_EQ(channels[0], -765);
  EXPECT_EQ(channels[1], INT_MAX);
  EXPECT_EQ(channels[2], 0);
  // In comparisons negative channels count as 0, but large ones are not cut at 1.0, so 2.0 still
  // sorts below 3.0.
  EXPECT_TRUE(strange == QORCVColor(0.0, inf, 0.0, 0));
  EXPECT_TRUE(QORCVColor(-1.0, 0, 0, 0) == QORCVColor(0.0, 0, 0, 0));
  EXPECT_TRUE(QORCVColor(2.0, 0, 0, 0) < QORCVColor(3.0, 0, 0, 0));
  EXPECT_EQ(strange.GetInputID(), 4);
  strange.SetInputID(9);
  QORCVColor copy;
  copy = strange;
  EXPECT_EQ(copy.GetInputID(), 9);
  EXPECT_TRUE(copy.IsAnyColorSet());
}

}  // namespace
