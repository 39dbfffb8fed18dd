/*
 * Checks the texts that a QORUtFileData record builds from parts set one by one, and that these
 * parts survive copying. Month, day, hour, minute and year make up the date text, and the full
 * description puts the same date text between the owner and a place. The getters answer through
 * reference parameters, so several tests fill these with another value first to see that they are
 * really overwritten.
 */
#include "QORUtFileData.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The text starts as "replaced" so that a getter that appended to its argument, instead of
// overwriting it, would be noticed.
std::string DateOf(int iMonth, int iDay, int iHour, int iMinute, int iYear) {
  QORUtFileData data;
  data.SetMonth(iMonth);
  data.SetDay(iDay);
  data.SetHour(iHour);
  data.SetMinute(iMinute);
  data.SetYear(iYear);
  PLXUnicodeString text("replaced");
  data.GetCreatedModifiedDate(text);
  return text.ConvertToUTF8();
}

// Numbers are not padded, so minute 7 gives "14:7", and two spaces stand before the year. June,
// July and Sept are longer than three letters. The months 0, 13 and -1 lie just outside the range
// and leave two spaces before the day instead of a name.
TEST(QORUtFileDataTest, BuildsTheDateTextFromItsParts) {
  struct Row {
    int month;
    const char* expected;
  };
  const Row rows[] = {{1, "Jan 5 14:7  1999"},  {2, "Feb 5 14:7  1999"},  {3, "Mar 5 14:7  1999"},
                      {4, "Apr 5 14:7  1999"},  {5, "May 5 14:7  1999"},  {6, "June 5 14:7  1999"},
                      {7, "July 5 14:7  1999"}, {8, "Aug 5 14:7  1999"},  {9, "Sept 5 14:7  1999"},
                      {10, "Oct 5 14:7  1999"}, {11, "Nov 5 14:7  1999"}, {12, "Dec 5 14:7  1999"},
                      {0, "  5 14:7  1999"},    {13, "  5 14:7  1999"},   {-1, "  5 14:7  1999"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.month);
    EXPECT_EQ(DateOf(row.month, 5, 14, 7, 1999), row.expected);
  }
}

// Month 0 has no name, hence the two leading spaces. The id starts at -1 and the owner at "x", so
// the zero and the empty text must come from the getters.
TEST(QORUtFileDataTest, ANewRecordIsAllZeroAndEmpty) {
  QORUtFileData data;
  PLXUnicodeString text;
  data.GetCreatedModifiedDate(text);
  EXPECT_EQ(text.ConvertToUTF8(), "  0 0:0  0");
  int id = -1;
  data.GetConfigID(id);
  EXPECT_EQ(id, 0);
  PLXUnicodeString owner("x");
  data.GetOwner(owner);
  EXPECT_TRUE(owner.IsEmpty());
}

// One record is described twice. The collaborative space is still set the second time, so the
// change from "in  Space" to "at  C:\p" shows that a path on disc takes precedence.
TEST(QORUtFileDataTest, TheDescriptionNamesThePathOnDiscElseTheCollaborativeSpace) {
  QORUtFileData data;
  data.SetMonth(3);
  data.SetDay(5);
  data.SetHour(14);
  data.SetMinute(7);
  data.SetYear(1999);
  data.SetOwner("u1");
  data.SetCollabSpaceName("Space");
  PLXUnicodeString text;
  data.GetFullUserDescription(text);
  EXPECT_EQ(text.ConvertToUTF8(), "Modified  Mar 5 14:7  1999  by  u1  in  Space");
  data.SetPathOnDisc("C:\\p");
  data.GetFullUserDescription(text);
  EXPECT_EQ(text.ConvertToUTF8(), "Modified  Mar 5 14:7  1999  by  u1  at  C:\\p");
}

TEST(QORUtFileDataTest, CopiesCarryEveryField) {
  QORUtFileData data;
  data.SetConfigID(7);
  data.SetConfigName("cfg");
  data.SetOwner("me");
  data.SetFileName("a.prt");
  data.SetPathOnDisc("/p");
  data.SetCollabSpaceName("s");
  data.SetCorvexVersion("R1");
  // The other date parts stay zero, so the date text of the source is "Sept 0 0:0  0", and both
  // copies must give the same.
  data.SetMonth(9);
  QORUtFileData copy(data);
  QORUtFileData assigned;
  assigned = data;
  for (const QORUtFileData* record : {&copy, &assigned}) {
    int id = 0;
    PLXUnicodeString configName, owner, fileName, path, space, version, date, expectedDate;
    record->GetConfigID(id);
    record->GetConfigName(configName);
    record->GetOwner(owner);
    record->GetFileName(fileName);
    record->GetPathOnDisc(path);
    record->GetCollabSpaceName(space);
    record->GetCorvexVersion(version);
    record->GetCreatedModifiedDate(date);
    data.GetCreatedModifiedDate(expectedDate);
    EXPECT_EQ(id, 7);
    EXPECT_EQ(configName.ConvertToUTF8(), "cfg");
    EXPECT_EQ(owner.ConvertToUTF8(), "me");
    EXPECT_EQ(fileName.ConvertToUTF8(), "a.prt");
    EXPECT_EQ(path.ConvertToUTF8(), "/p");
    EXPECT_EQ(space.ConvertToUTF8(), "s");
    EXPECT_EQ(version.ConvertToUTF8(), "R1");
    EXPECT_EQ(date, expectedDate);
  }
}

}  // namespace
