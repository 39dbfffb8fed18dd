/*
 * Converts between a count of seconds since 1970-01-01 UTC and calendar fields, by integer
 * arithmetic alone. The field constructor checks its ranges and goes through DaysFromCivil; Split
 * does the reverse, and the getters and the ISO text are built on it.
 */
#include "PLXDateTime.h"

#include <chrono>
#include <cstdio>

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar (month 1-12).
constexpr std::int64_t DaysFromCivil(std::int64_t iYear, int iMonth, int iDay) {
  // Years are counted from March, so that a leap day falls at the end; January and February belong
  // to the year before.
  const std::int64_t year = iMonth <= 2 ? iYear - 1 : iYear;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t yearOfEra = year - era * 400;
  // Gives the days before each month counted from March: 0 for March, 155 / 5 = 31 for April, 308
  // / 5 = 61 for May.
  const std::int64_t dayOfYear = (153 * (iMonth > 2 ? iMonth - 3 : iMonth + 9) + 2) / 5 + iDay - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // 400 years have 146097 days. For 1970-01-01, era 4 and day 135080 give 584388 + 135080 - 719468
  // = 0.
  return era * 146097 + dayOfEra - 719468;
}

bool IsLeapYear(int iYear) { return (iYear % 4 == 0 && iYear % 100 != 0) || iYear % 400 == 0; }

int DaysInMonth(int iYear, int iMonth) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return iMonth == 2 && IsLeapYear(iYear) ? 29 : kDays[iMonth - 1];
}

}  // namespace

PLXTime::PLXTime(int iYear, int iMonth, int iDay, int iHour, int iMinute, int iSecond) noexcept {
  // The month is tested before DaysInMonth, which uses it as an array index. Refused fields leave
  // the members at their defaults.
  if (iYear < 1970 || iYear > 9999 || iMonth < 1 || iMonth > 12 || iDay < 1 ||
      iDay > DaysInMonth(iYear, iMonth) || iHour < 0 || iHour > 23 || iMinute < 0 || iMinute > 59 ||
      iSecond < 0 || iSecond > 59) {
    return;
  }
  *this = PLXTime(DaysFromCivil(iYear, iMonth, iDay) * kSecondsPerDay + iHour * 3600 +
                  iMinute * 60 + iSecond);
}

PLXTime PLXTime::GetCurrentTime() noexcept {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return PLXTime(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

PLXTime::Fields PLXTime::Split() const noexcept {
  Fields fields;
  if (!_valid) return fields;
  // Valid counts are not negative, so plain division splits days and seconds of the day.
  const std::int64_t days = _count / kSecondsPerDay;
  const std::int64_t secondOfDay = _count % kSecondsPerDay;
  const std::int64_t shifted = days + 719468;
  const std::int64_t era = shifted / 146097;
  const std::int64_t dayOfEra = shifted - era * 146097;
  // Takes out the leap days passed so far, so that dividing by 365 gives 0 to 399. The last day,
  // 146096, gives 145999 / 365 = 399.
  const std::int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  // Inverts the month formula: day 306 gives 1532 / 153 = 10, which is January.
  const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
  const int month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
  fields.year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
  fields.month = month;
  fields.day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
  fields.hour = static_cast<int>(secondOfDay / 3600);
  fields.minute = static_cast<int>(secondOfDay / 60 % 60);
  fields.second = static_cast<int>(secondOfDay % 60);
  return fields;
}

// Each getter repeats the whole split.
int PLXTime::GetYear() const noexcept { return Split().year; }
int PLXTime::GetMonth() const noexcept { return Split().month; }
int PLXTime::GetDay() const noexcept { return Split().day; }
int PLXTime::GetHour() const noexcept { return Split().hour; }
int PLXTime::GetMinute() const noexcept { return Split().minute; }
int PLXTime::GetSecond() const noexcept { return Split().second; }

std::string PLXTime::ConvertToISOText() const {
  if (!_valid) return std::string();
  const Fields f = Split();
  char text[32];
  const int length = std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", f.year,
                                   f.month, f.day, f.hour, f.minute, f.second);
  return std::string(text, static_cast<std::size_t>(length));
}
