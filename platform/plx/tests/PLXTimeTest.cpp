/*
 * Checks that PLXGetCurrentTime splits the current time into whole seconds and a microsecond
 * remainder and returns 0, and that with either output pointer null it returns -1 and writes
 * nothing to the other.
 */
#include "PLXTime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <thread>

namespace {

double Seconds(int iSeconds, int iMicroseconds) { return iSeconds + iMicroseconds / 1e6; }

TEST(PLXGetCurrentTime, GivesTheWallClockWithMicroseconds) {
  int seconds = 0;
  // Starts at -1 so that the range check below fails if the call leaves it unwritten.
  int microseconds = -1;
  const std::time_t before = std::time(nullptr);
  ASSERT_EQ(PLXGetCurrentTime(&seconds, &microseconds), 0);
  EXPECT_GE(microseconds, 0);
  EXPECT_LT(microseconds, 1000000);
  EXPECT_LE(static_cast<std::time_t>(seconds) - before, 1);

  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  int laterSeconds = 0;
  int laterMicroseconds = 0;
  ASSERT_EQ(PLXGetCurrentTime(&laterSeconds, &laterMicroseconds), 0);
  const double elapsed = Seconds(laterSeconds, laterMicroseconds) - Seconds(seconds, microseconds);
  // The floor sits 1 ms under the 20 ms sleep; the loose ceiling tolerates a busy machine.
  EXPECT_GE(elapsed, 0.019);
  EXPECT_LT(elapsed, 5.0);
}

TEST(PLXGetCurrentTime, NullOutputsAreRefused) {
  int value = 7;
  EXPECT_EQ(PLXGetCurrentTime(nullptr, &value), -1);
  EXPECT_EQ(PLXGetCurrentTime(&value, nullptr), -1);
  EXPECT_EQ(value, 7);
}

}  // namespace
