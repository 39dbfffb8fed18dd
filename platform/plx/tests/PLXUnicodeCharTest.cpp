/*
 * Checks that PLXUnicodeChar holds one UTF-16 code unit, turns a char above 0x7F or a number that
 * does not fit one unit into U+FFFD, and compares by numeric code with other characters and plain
 * literals.
 */
#include "PLXUnicodeChar.h"

#include <gtest/gtest.h>

namespace {

TEST(PLXUnicodeCharTest, ConstructionKeepsTheCodeOrReplacesWhatIsNoCharacter) {
  struct Row {
    const char* name;
    // Built inside the table, so the type of each row's argument picks the constructor under test.
    PLXUnicodeChar character;
    char16_t expected;
  };
  const Row rows[] = {
      {"default", PLXUnicodeChar(), 0},
      {"ascii byte", PLXUnicodeChar('A'), u'A'},
      {"non-ascii byte", PLXUnicodeChar('\xE9'), u'\uFFFD'},
      {"code unit", PLXUnicodeChar(u'\u00E9'), u'\u00E9'},
      {"number", PLXUnicodeChar(32), u' '},
      {"largest unit", PLXUnicodeChar(0xFFFF), u'\uFFFF'},
      {"negative number", PLXUnicodeChar(-1), u'\uFFFD'},
      {"above a unit", PLXUnicodeChar(0x10000), u'\uFFFD'},
      {"astral code point", PLXUnicodeChar(U'\U0001F600'), u'\uFFFD'},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.character.GetValue(), row.expected);
  }
  EXPECT_TRUE(PLXUnicodeChar().IsNull());
  EXPECT_FALSE(PLXUnicodeChar('0').IsNull());
}

TEST(PLXUnicodeCharTest, ComparesByCode) {
  const PLXUnicodeChar digit('7');
  EXPECT_TRUE(digit >= '0' && digit <= '9');
  EXPECT_FALSE(PLXUnicodeChar('a') >= '0' && PLXUnicodeChar('a') <= '9');
  EXPECT_EQ(PLXUnicodeChar('-'), '-');
  EXPECT_NE(PLXUnicodeChar('-'), '.');
  EXPECT_EQ(PLXUnicodeChar('\t'), 9);
  EXPECT_LT(PLXUnicodeChar('Z'), PLXUnicodeChar('a'));
  // The unit must compare as 233 against 122 for 'z'; read as a signed byte, E9 would be negative
  // and sort first.
  EXPECT_GT(PLXUnicodeChar(u'\u00E9'), 'z');
  EXPECT_TRUE('A' < PLXUnicodeChar('B'));
}

}  // namespace
