/// @file
/// PLXTime, the platform's point in time: a count of seconds since 1970-01-01 00:00:00 UTC, with
/// a status that tells whether it designates a time the platform can represent. (PLXTime.h holds
/// the platform's clock, PLXGetCurrentTime.)
#pragma once

#include <compare>
#include <cstdint>
#include <string>

#include "PLXPlatformExport.h"

class ExportedByPLXPlatform PLXTime {
 public:
  /// The values of GetStatus.
  enum Status { StatusInvalid = 0, StatusValid = 1 };
  /// The range of valid time counts: 1970-01-01 00:00:00 to 9999-12-31 23:59:59 UTC.
  static constexpr std::int64_t mFirstValidCount = 0;
  static constexpr std::int64_t mLastValidCount = 253402300799;

  /// An unset time: GetStatus() is StatusInvalid and the count is 0.
  constexpr PLXTime() noexcept = default;
  /// The time iTimeCount seconds after 1970-01-01 00:00:00 UTC. A count outside the valid range
  /// is kept as given but the time is invalid.
  constexpr explicit PLXTime(std::int64_t iTimeCount) noexcept
      : _count(iTimeCount),
        _valid(iTimeCount >= mFirstValidCount && iTimeCount <= mLastValidCount) {}
  /// The time of a date and time of day in UTC (month 1-12, day 1-31, hour 0-23, minute and
  /// second 0-59); an invalid time when a field is out of its range or the date does not exist.
  PLXTime(int iYear, int iMonth, int iDay, int iHour, int iMinute, int iSecond) noexcept;

  /// The current time of the system clock, to the second.
  [[nodiscard]] static PLXTime GetCurrentTime() noexcept;

  /// StatusValid (1) for a time in the valid range, StatusInvalid (0) otherwise.
  int GetStatus() const noexcept { return _valid ? StatusValid : StatusInvalid; }
  /// The seconds since 1970-01-01 00:00:00 UTC, as given at construction.
  std::int64_t GetTimeCount() const noexcept { return _count; }
  /// The UTC fields of a valid time; 0 for every field of an invalid one.
  int GetYear() const noexcept;
  int GetMonth() const noexcept;
  int GetDay() const noexcept;
  int GetHour() const noexcept;
  int GetMinute() const noexcept;
  int GetSecond() const noexcept;
  /// "YYYY-MM-DDTHH:MM:SSZ" for a valid time, the empty text for an invalid one.
  std::string ConvertToISOText() const;

  /// Times compare by their count; an invalid time equals only an invalid time of the same count.
  friend constexpr bool operator==(const PLXTime& iLeft, const PLXTime& iRight) noexcept {
    return iLeft._count == iRight._count && iLeft._valid == iRight._valid;
  }
  friend constexpr std::strong_ordering operator<=>(const PLXTime& iLeft,
                                                    const PLXTime& iRight) noexcept {
    if (iLeft._count != iRight._count) return iLeft._count <=> iRight._count;
    return iLeft._valid <=> iRight._valid;
  }

 private:
  struct Fields {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  };
  Fields Split() const noexcept;

  std::int64_t _count = 0;
  bool _valid = false;
};
