/*
 * Formats a file's date, owner and location as text for the user; the full description builds on
 * the date text.
 */
#include "QORUtFileData.h"

namespace {

PLXUnicodeString Decimal(int iValue) {
  PLXUnicodeString text;
  text.BuildFromNum(iValue, "%d");
  return text;
}

const char* MonthName(int iMonth) {
  static const char* const names[] = {"Jan ",  "Feb ", "Mar ",  "Apr ", "May ", "June ",
                                      "July ", "Aug ", "Sept ", "Oct ", "Nov ", "Dec "};
  // The range check keeps the index within the table; month 0 or 13 gives blanks.
  return iMonth >= 1 && iMonth <= 12 ? names[iMonth - 1] : "  ";
}

}  // namespace

QORUtFileData::QORUtFileData() = default;

QORUtFileData::QORUtFileData(const QORUtFileData& iOther) = default;

QORUtFileData& QORUtFileData::operator=(const QORUtFileData& iOther) = default;

QORUtFileData::~QORUtFileData() = default;

// Month 3, day 5, 14:30 gives "Mar 5 14:30", then two spaces and the year.
void QORUtFileData::GetCreatedModifiedDate(PLXUnicodeString& oText) const {
  oText = PLXUnicodeString(MonthName(_month)) + Decimal(_day) + " " + Decimal(_hour) + ":" +
          Decimal(_minute) + "  " + Decimal(_year);
}

void QORUtFileData::GetFullUserDescription(PLXUnicodeString& oText) const {
  PLXUnicodeString date;
  GetCreatedModifiedDate(date);
  // A path on disc takes precedence; the space name is used only without one.
  const PLXUnicodeString location =
      _pathOnDisc.IsEmpty() ? "in  " + _collabSpaceName : "at  " + _pathOnDisc;
  oText = "Modified  " + date + "  by  " + _owner + "  " + location;
}
