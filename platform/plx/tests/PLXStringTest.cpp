/*
 * Checks a byte string class, from construction, comparison and search to case mapping, number
 * formatting and hashing. Lengths and positions count bytes, while the Unicode conversion and the
 * case mapping decode those bytes as UTF-8 and put a replacement character where they are
 * malformed. Positions and lengths out of range are clamped or give an empty result rather than an
 * error.
 */
#include "PLXString.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <sstream>
#include <string>
#include <unordered_set>

#include "PLXUnicodeString.h"

namespace {

TEST(PLXStringTest, ConstructionKeepsTheBytes) {
  const char* noText = nullptr;
  EXPECT_TRUE(PLXString(noText).IsEmpty());
  // A null pointer gives an empty string even when a length comes with it, and a negative length
  // does the same for real text.
  EXPECT_TRUE(PLXString(noText, 3).IsEmpty());
  EXPECT_TRUE(PLXString("abc", -1).IsEmpty());
  EXPECT_STREQ(PLXString("abcdef", 3).CastToCharPtr(), "abc");
  // The explicit length carries the embedded null into the string; without it the text would end
  // after "a".
  const PLXString bytes(std::string("a\0\xFF", 3));
  EXPECT_EQ(bytes.GetLengthInByte(), 3);
  EXPECT_EQ(bytes[2], '\xFF');
  // Reading at the end or before the start yields a null byte, so callers may probe a neighbour
  // without a length check.
  EXPECT_EQ(bytes[3], '\0');
  EXPECT_EQ(bytes[-1], '\0');
  const PLXString accented("caf\xC3\xA9");
  EXPECT_EQ(accented.GetLengthInByte(), 5);
  // Both lengths are 5 for four letters, because the accented one takes two bytes and
  // GetLengthInChar does not decode.
  EXPECT_EQ(accented.GetLengthInChar(), 5);
}

TEST(PLXStringTest, ConvertsToAndFromUnicodeAsUtf8) {
  const PLXString narrow("caf\xC3\xA9 \xF0\x9F\x98\x80");
  const PLXUnicodeString wide(narrow);
  // The emoji lies beyond 16 bits, so it becomes a surrogate pair in the wide text and must join
  // again into the same four bytes on the way back.
  EXPECT_EQ(wide.Data(), u"caf\u00E9 \U0001F600");
  EXPECT_EQ(wide.ConvertToChar(), narrow);
  // A lead byte with nothing after it is incomplete and becomes U+FFFD, which is EF BF BD in
  // UTF-8, so malformed text does not survive the round trip.
  EXPECT_EQ(PLXUnicodeString(PLXString("\xC3")).ConvertToChar(), "\xEF\xBF\xBD");
}

TEST(PLXStringTest, ComparisonsAreBytewise) {
  EXPECT_TRUE(PLXString("QORTestWorkbench1") == "QORTestWorkbench1");
  EXPECT_TRUE(PLXString("QORTestWorkbench1") != "qortestworkbench1");
  EXPECT_TRUE("abc" == PLXString("abc"));
  EXPECT_LT(PLXString("abc"), PLXString("abd"));
  EXPECT_LT(PLXString("ab"), "abc");
  // Bytes must compare as unsigned: "z" is 0x7A and sorts below 0xC3. As a signed char 0xC3 would
  // be negative and sort first.
  EXPECT_LT(PLXString("z"), PLXString("\xC3\xA9"));
  EXPECT_TRUE(PLXString() == static_cast<const char*>(nullptr));
  EXPECT_LT(PLXString("a").Compare(PLXString("b")), 0);
  EXPECT_EQ(PLXString("b").Compare(PLXString("b")), 0);
}

TEST(PLXStringTest, FindPositionFindsTheFirstOccurrenceAtOrAfterTheStart) {
  struct Row {
    const char* text;
    const char* sub;
    int start;
    int expected;
  };
  // The start itself is included: from 2 the comma at 2 is found, from 3 the one at 4. A negative
  // start counts as 0, and an empty search text matches at the start position, even at the very
  // end.
  const Row rows[] = {
      {"a,,b,", ",", 0, 1},  {"a,,b,", ",", 2, 2},  {"a,,b,", ",", 3, 4},
      {"a,,b,", ",", 5, -1}, {"a,,b,", ",", 9, -1}, {"a,,b,", ",", -3, 1},
      {"abc", "bc", 0, 1},   {"abc", "", 3, 3},     {"", ",", 0, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.text) + " from " + std::to_string(row.start));
    EXPECT_EQ(PLXString(row.text).FindPosition(row.sub, row.start), row.expected);
  }
}

TEST(PLXStringTest, SubStringIsClampedToTheBytes) {
  const PLXString text("abcde");
  EXPECT_EQ(text.SubString(1, 2), "bc");
  // The range is cut to the string, not shifted: three bytes from -2 cover -2 to 0, and only the
  // "a" at 0 exists.
  EXPECT_EQ(text.SubString(-2, 3), "a");
  // Start plus length exceeds the int range here, so the end must be clamped without forming that
  // sum.
  EXPECT_EQ(text.SubString(3, INT_MAX), "de");
  EXPECT_EQ(text.SubString(INT_MAX, INT_MAX), "");
  EXPECT_EQ(text.SubString(2, -1), "");
}

TEST(PLXStringTest, ConcatenationAndReplacement) {
  PLXString text = PLXString("a") + "b" + PLXString("c");
  text += "d";
  text += PLXString("e");
  text += 'f';
  EXPECT_EQ(text, "abcdef");
  EXPECT_EQ("<" + text, "<abcdef");
  PLXString pattern("x.y.z");
  // The new text contains the searched text, so the search has to resume after each insertion or
  // it would find its own output. The result counts replacements.
  EXPECT_EQ(pattern.ReplaceAll(".", ".."), 2);
  EXPECT_EQ(pattern, "x..y..z");
  // An empty pattern would match everywhere, so it replaces nothing.
  EXPECT_EQ(pattern.ReplaceAll("", "-"), 0);
  EXPECT_EQ(pattern, "x..y..z");
}

TEST(PLXStringTest, StripRemovesRunsAtTheChosenEnds) {
  PLXString both("__a_b__");
  both.Strip(PLXStripModeBoth, '_');
  EXPECT_EQ(both, "a_b");
  PLXString leading("  a  ");
  // Without a second argument the stripped character is the space.
  leading.Strip(PLXStripModeLeading);
  EXPECT_EQ(leading, "a  ");
  PLXString trailing("  a  ");
  trailing.Strip(PLXStripModeTrailing);
  EXPECT_EQ(trailing, "  a");
  // With nothing else to stop at, the two ends meet and the result must be empty.
  PLXString blank("   ");
  blank.Strip(PLXStripModeBoth);
  EXPECT_TRUE(blank.IsEmpty());
}

TEST(PLXStringTest, CaseMappingDecodesUtf8AndReplacesBadBytes) {
  struct Row {
    const char* text;
    const char* upper;
    const char* lower;
  };
  // Upper-casing can turn one letter into two: the sharp s becomes SS. The literals are split
  // after a hex escape because the escape would otherwise swallow the following "e" or "c" as
  // further hex digits.
  const Row rows[] = {
      {"MixedCase 42", "MIXEDCASE 42", "mixedcase 42"},
      {"stra\xC3\x9F"
       "e",
       "STRASSE",
       "stra\xC3\x9F"
       "e"},
      {"\xC3\x89"
       "cole",
       "\xC3\x89"
       "COLE",
       "\xC3\xA9"
       "cole"},
      {"a\xFF", "A\xEF\xBF\xBD", "a\xEF\xBF\xBD"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    PLXString upper(row.text);
    upper.ToUpper();
    EXPECT_EQ(upper, row.upper);
    PLXString lower(row.text);
    lower.ToLower();
    EXPECT_EQ(lower, row.lower);
  }
}

TEST(PLXStringTest, NumbersUseTheCheckedPrintfAndScanfFormats) {
  PLXString text("unchanged");
  // A format that does not suit the number type is refused with 0 and the text stays. Passed on to
  // printf, "%s" would treat 7 as an address.
  EXPECT_EQ(text.BuildFromNum(7, "%s"), 0);
  EXPECT_EQ(text, "unchanged");
  ASSERT_NE(text.BuildFromNum(1234567.0), 0);
  EXPECT_EQ(text, "1.23457e+06");
  ASSERT_NE(text.BuildFromNum(4294967295u), 0);
  EXPECT_EQ(text, "4294967295");
  ASSERT_NE(text.BuildFromNum(-5, "[%+d]"), 0);
  EXPECT_EQ(text, "[-5]");

  int value = -1;
  EXPECT_EQ(PLXString("12abc").ConvertToNum(&value), 1);
  EXPECT_EQ(value, 12);
  // The results follow scanf: EOF when the input ends before a conversion, 0 when it does not
  // match. The format with "%n" is refused with EOF although "5" would fit "%d", and value keeps
  // its 12 through these three calls.
  EXPECT_EQ(PLXString("").ConvertToNum(&value), EOF);
  EXPECT_EQ(PLXString("abc").ConvertToNum(&value), 0);
  EXPECT_EQ(PLXString("5").ConvertToNum(&value, "%d %n"), EOF);
  EXPECT_EQ(value, 12);
  double real = 0.0;
  EXPECT_EQ(PLXString("0.5").ConvertToNum(&real), 1);
  EXPECT_EQ(real, 0.5);
}

TEST(PLXStringTest, EqualStringsHashAlikeAndStreamUnchanged) {
  std::unordered_set<PLXString> set{PLXString("a"), PLXString("b")};
  EXPECT_EQ(set.count(PLXString("a")), 1u);
  // Equal contents must hash alike however the string was built, or unordered_set could miss an
  // element it holds.
  EXPECT_EQ(PLXString("x").Hash(), PLXString(std::string("x")).Hash());
  std::ostringstream stream;
  stream << PLXString("caf\xC3\xA9");
  EXPECT_EQ(stream.str(), "caf\xC3\xA9");
}

}  // namespace
