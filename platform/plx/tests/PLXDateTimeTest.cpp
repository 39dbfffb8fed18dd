/*
 * Checks PLXTime, a count of seconds since 1970 in UTC, from both directions: counts are turned
 * into calendar fields and text, and fields are turned back into counts. The status ties the tests
 * together, since a count outside the valid range, an impossible date and a default-built time
 * share StatusInvalid. The clock test compares against std::time, and the last test covers
 * ordering.
 */
#include "PLXDateTime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <string>

namespace {

TEST(PLXDateTime, StatusTellsWhetherTheCountIsInTheValidRange) {
  struct Row {
    std::int64_t count;
    int status;
  };
  // The valid range includes both its ends, 0 and mLastValidCount. It goes past the 32-bit limit
  // of 2147483647, hence the 64-bit count.
  const Row rows[] = {
      {0, PLXTime::StatusValid},
      {2147483647, PLXTime::StatusValid},
      {PLXTime::mLastValidCount, PLXTime::StatusValid},
      {PLXTime::mLastValidCount + 1, PLXTime::StatusInvalid},
      {-1, PLXTime::StatusInvalid},
      {-2147483648LL, PLXTime::StatusInvalid},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.count);
    const PLXTime time(row.count);
    EXPECT_EQ(time.GetStatus(), row.status);
    EXPECT_EQ(time.GetTimeCount(), row.count) << "kept as given";
  }
  EXPECT_EQ(PLXTime().GetStatus(), PLXTime::StatusInvalid);
}

TEST(PLXDateTime, FieldsAreTheUtcCalendarDateAndTime) {
  struct Row {
    std::int64_t count;
    const char* iso;
  };
  // The leap year rule is tried on both sides: 2000 divides by 400 and has a 29 February, whereas
  // 2100 does not, so its 1 March directly follows the 28th.
  const Row rows[] = {
      {0, "1970-01-01T00:00:00Z"},
      {951782400, "2000-02-29T00:00:00Z"},
      {1709251199, "2024-02-29T23:59:59Z"},
      {2147483647, "2038-01-19T03:14:07Z"},
      {4107542400, "2100-03-01T00:00:00Z"},
      {PLXTime::mLastValidCount, "9999-12-31T23:59:59Z"},
      {-1, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.iso);
    const PLXTime time(row.count);
    EXPECT_EQ(time.ConvertToISOText(), row.iso);
    // An invalid time has no date to rebuild from; its text is empty and its year reads as 0.
    if (time.GetStatus() != PLXTime::StatusValid) continue;
    const PLXTime rebuilt(time.GetYear(), time.GetMonth(), time.GetDay(), time.GetHour(),
                          time.GetMinute(), time.GetSecond());
    EXPECT_EQ(rebuilt, time);
  }
}

TEST(PLXDateTime, ImpossibleDatesAreInvalid) {
  EXPECT_EQ(PLXTime(2023, 2, 29, 0, 0, 0).GetStatus(), PLXTime::StatusInvalid);
  EXPECT_EQ(PLXTime(1900, 2, 29, 0, 0, 0).GetStatus(), PLXTime::StatusInvalid);
  // One second before the epoch, which would be count -1.
  EXPECT_EQ(PLXTime(1969, 12, 31, 23, 59, 59).GetStatus(), PLXTime::StatusInvalid);
  EXPECT_EQ(PLXTime(2024, 13, 1, 0, 0, 0).GetStatus(), PLXTime::StatusInvalid);
  EXPECT_EQ(PLXTime(2024, 4, 31, 0, 0, 0).GetStatus(), PLXTime::StatusInvalid);
  // Hour 24 is refused and not carried over into the next day.
  EXPECT_EQ(PLXTime(2024, 1, 1, 24, 0, 0).GetStatus(), PLXTime::StatusInvalid);
  EXPECT_EQ(PLXTime(2024, 2, 29, 12, 30, 15).ConvertToISOText(), "2024-02-29T12:30:15Z");
  EXPECT_EQ(PLXTime(-1).GetYear(), 0);
}

TEST(PLXDateTime, CurrentTimeFollowsTheSystemClock) {
  // Reading the clock on both sides gives bounds that hold even if the second changes during the
  // call.
  const std::time_t before = std::time(nullptr);
  const PLXTime now = PLXTime::GetCurrentTime();
  const std::time_t after = std::time(nullptr);
  EXPECT_EQ(now.GetStatus(), PLXTime::StatusValid);
  EXPECT_GE(now.GetTimeCount(), static_cast<std::int64_t>(before));
  EXPECT_LE(now.GetTimeCount(), static_cast<std::int64_t>(after));
}

TEST(PLXDateTime, TimesOrderByTheirCount) {
  EXPECT_LT(PLXTime(10), PLXTime(11));
  EXPECT_EQ(PLXTime(10), PLXTime(10));
  EXPECT_NE(PLXTime(), PLXTime(0)) << "an unset time is not the first valid one";
}

}  // namespace
