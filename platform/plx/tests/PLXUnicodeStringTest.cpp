/*
 * Exercises PLXUnicodeString, a text of UTF-16 code units that is built from UTF-8, UTF-16, wide
 * text or a formatted number and converted back out. Many tests push a table of rows through one
 * operation, with SCOPED_TRACE naming the row that fails. Ill-formed input becomes U+FFFD on the
 * way in, but SubString and Append can leave an unpaired surrogate among the stored units, and
 * that one turns into U+FFFD only on conversion out. Positions and lengths count code units, not
 * characters.
 */
#include "PLXUnicodeString.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <sstream>
#include <string>
#include <unordered_set>

namespace {

// One U+FFFD stands for each longest run of bytes that could still have begun a valid sequence. E2
// 82 followed by x is such a run and gives one. C0 can begin nothing, so C0 AF gives two. After ED
// only 80 to 9F may follow, so ED A0 80 falls apart into three.
TEST(PLXUnicodeStringTest, Utf8DecodesWithReplacementForEveryIllFormedPart) {
  struct Row {
    const char* name;
    // A std::string carries its own byte count, which the row with an embedded null needs.
    std::string utf8;
    std::u16string expected;
  };
  const Row rows[] = {
      {"ascii", "abc", u"abc"},
      {"empty", "", u""},
      {"two-byte", "caf\xC3\xA9", u"caf\u00E9"},
      {"three-byte", "\xE2\x82\xAC", u"\u20AC"},
      {"astral", "\xF0\x9F\x98\x80", u"\U0001F600"},
      {"embedded null", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
      {"lone continuation byte", "a\x80z", u"a\uFFFDz"},
      {"byte FF", "a\xFF", u"a\uFFFD"},
      {"truncated three-byte", "\xE2\x82", u"\uFFFD"},
      {"truncated then ascii", "\xE2\x82x", u"\uFFFDx"},
      {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
      {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"truncated four-byte at end", "\xF0\x9F\x98", u"\uFFFD"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    PLXUnicodeString built;
    built.BuildFromUTF8(row.utf8.data(), row.utf8.size());
    EXPECT_EQ(built.Data(), row.expected);
    // The constructors must agree with BuildFromUTF8. The explicit count keeps the embedded-null
    // row at 3 bytes, where strlen would give 1.
    EXPECT_EQ(PLXUnicodeString(row.utf8.data(), static_cast<int>(row.utf8.size())).Data(),
              row.expected);
    EXPECT_EQ(PLXUnicodeString(PLXString(row.utf8)).Data(), row.expected);
    // What comes out is well formed and reads back to the same units.
    const std::string back = built.ConvertToUTF8();
    EXPECT_EQ(PLXUnicodeString(back.data(), static_cast<int>(back.size())), built);
  }
}

TEST(PLXUnicodeStringTest, WellFormedUtf8RoundTripsUnchanged) {
  // Holds sequences of one, two, three and four bytes and ends in a genuine U+FFFD, which must
  // pass through as ordinary text and not count as damage.
  const std::string text = "x \xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xEF\xBF\xBD";
  EXPECT_EQ(PLXUnicodeString(text.c_str()).ConvertToUTF8(), text);
  EXPECT_EQ(PLXUnicodeString(text.c_str()).ConvertToChar(), text.c_str());
}

TEST(PLXUnicodeStringTest, UnpairedSurrogatesFromOutsideBecomeReplacements) {
  struct Row {
    const char* name;
    std::u16string input;
    std::u16string expected;
  };
  // A lead joins only the unit directly after it. In D83D D83D DE00 the first lead meets another
  // lead and is replaced, while the second pairs with DE00 to give U+1F600.
  const Row rows[] = {
      {"pair kept", u"a\U0001F600b", u"a\U0001F600b"},
      {"lone lead", {u'a', 0xD83D, u'b'}, u"a\uFFFDb"},
      {"lone lead at end", {u'a', 0xD83D}, u"a\uFFFD"},
      {"lone trail", {0xDE00, u'b'}, u"\uFFFDb"},
      {"trail before lead", {0xDE00, 0xD83D}, u"\uFFFD\uFFFD"},
      {"two leads then trail", {0xD83D, 0xD83D, 0xDE00}, u"\uFFFD\U0001F600"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    PLXUnicodeString built;
    built.BuildFromUTF16(row.input.data(), row.input.size());
    EXPECT_EQ(built.Data(), row.expected);
    EXPECT_EQ(PLXUnicodeString(row.input).Data(), row.expected);
    // Reading up to the terminator gives the same text because no row contains a zero unit.
    EXPECT_EQ(PLXUnicodeString(row.input.c_str()).Data(), row.expected);
    // Handed char16_t units, BuildFromWChar pairs surrogates as UTF-16 does, unlike the wchar_t
    // overload tested below, where each element is a whole code point.
    built.BuildFromWChar(row.input.c_str());
    EXPECT_EQ(built.Data(), row.expected);
  }
}

TEST(PLXUnicodeStringTest, WideTextIsUtf32WithReplacementForInvalidValues) {
  // Relies on a 32-bit wchar_t: 0x1F600 is a single wide character but becomes two UTF-16 units.
  // The closing 0 ends the text.
  const wchar_t valid[] = {L'a', 0xE9, 0x1F600, 0};
  const PLXUnicodeString text(valid);
  EXPECT_EQ(text.Data(), u"a\u00E9\U0001F600");
  EXPECT_EQ(text.ConvertToWChar(), std::wstring(valid));

  // A surrogate value, the first value past U+10FFFF and a negative one. Each gives one U+FFFD,
  // and reading then carries on to the z.
  const wchar_t invalid[] = {0xD800, static_cast<wchar_t>(0x110000), -1, L'z', 0};
  PLXUnicodeString built;
  built.BuildFromWChar(invalid);
  EXPECT_EQ(built.Data(), u"\uFFFD\uFFFD\uFFFDz");
}

// Every range boundary of UTF-8 and UTF-16: the first and last code point each encoding length
// holds, and the code points on either side of the surrogates, read in and written out in UTF-8,
// UTF-16 and UTF-32.
TEST(PLXUnicodeStringTest, EveryEncodingBoundaryConvertsBothWays) {
  struct Row {
    char32_t codePoint;
    std::string utf8;
    std::u16string utf16;
  };
  // A code point above U+FFFF splits into a pair by taking off 0x10000 and sharing out the
  // remaining 20 bits. For 0x10FFFF that leaves 0xFFFFF: the upper ten bits, 3FF, added to D800
  // give DBFF, and the lower ten, 3FF, added to DC00 give DFFF.
  const Row rows[] = {
      {0x0000, std::string(1, '\0'), std::u16string(1, u'\0')},
      {0x007F, "\x7F", u"\u007F"},
      {0x0080, "\xC2\x80", u"\u0080"},
      {0x07FF, "\xDF\xBF", u"\u07FF"},
      {0x0800, "\xE0\xA0\x80", u"\u0800"},
      {0xD7FF, "\xED\x9F\xBF", u"\uD7FF"},
      {0xE000, "\xEE\x80\x80", u"\uE000"},
      {0xFFFD, "\xEF\xBF\xBD", u"\uFFFD"},
      {0xFFFF, "\xEF\xBF\xBF", u"\uFFFF"},
      {0x10000, "\xF0\x90\x80\x80", {0xD800, 0xDC00}},
      {0x103FF, "\xF0\x90\x8F\xBF", {0xD800, 0xDFFF}},
      {0x10FC00, "\xF4\x8F\xB0\x80", {0xDBFF, 0xDC00}},
      {0x10FFFF, "\xF4\x8F\xBF\xBF", {0xDBFF, 0xDFFF}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<unsigned long>(row.codePoint));
    // Passes the byte count because the first row is a single zero byte, which a null-terminated
    // read would take for an empty text.
    const PLXUnicodeString fromUtf8(row.utf8.data(), static_cast<int>(row.utf8.size()));
    EXPECT_EQ(fromUtf8.Data(), row.utf16);
    const PLXUnicodeString fromUtf16(row.utf16);
    EXPECT_EQ(fromUtf16.ConvertToUTF8(), row.utf8);
    EXPECT_EQ(fromUtf16.ConvertToWChar(), std::wstring(1, static_cast<wchar_t>(row.codePoint)));
    // U+0000 is left out because a null-terminated wide text that begins with 0 is empty.
    if (row.codePoint != 0) {
      const wchar_t wide[] = {static_cast<wchar_t>(row.codePoint), 0};
      EXPECT_EQ(PLXUnicodeString(wide).Data(), row.utf16);
    }
  }
}

// Just past each boundary: an overlong form, an encoded surrogate, a value above U+10FFFF, a
// truncated sequence, and in UTF-16 a surrogate without its partner. Each maximal ill-formed
// part becomes one U+FFFD and what follows is read as it stands.
TEST(PLXUnicodeStringTest, JustPastEveryBoundaryIsReplaced) {
  struct Utf8Row {
    const char* name;
    std::string utf8;
    std::u16string utf16;
  };
  // The 'a' after each sequence shows that reading resumes at the right byte. It sits in a literal
  // of its own because a hex escape takes in every hex digit that follows, so \xBF and a written
  // together would be one longer escape.
  const Utf8Row utf8Rows[] = {
      {"overlong U+007F",
       "\xC1\xBF"
       "a",
       u"\uFFFD\uFFFDa"},
      {"overlong U+07FF",
       "\xE0\x9F\xBF"
       "a",
       u"\uFFFD\uFFFD\uFFFDa"},
      {"overlong U+FFFF",
       "\xF0\x8F\xBF\xBF"
       "a",
       u"\uFFFD\uFFFD\uFFFD\uFFFDa"},
      {"first surrogate",
       "\xED\xA0\x80"
       "a",
       u"\uFFFD\uFFFD\uFFFDa"},
      {"last surrogate",
       "\xED\xBF\xBF"
       "a",
       u"\uFFFD\uFFFD\uFFFDa"},
      {"U+110000",
       "\xF4\x90\x80\x80"
       "a",
       u"\uFFFD\uFFFD\uFFFD\uFFFDa"},
      {"lead byte F5",
       "\xF5\x80\x80\x80"
       "a",
       u"\uFFFD\uFFFD\uFFFD\uFFFDa"},
      {"U+0800 cut short",
       "\xE0\xA0"
       "a",
       u"\uFFFDa"},
      {"U+10FFFF cut short",
       "\xF4\x8F\xBF"
       "a",
       u"\uFFFDa"},
      {"continuation byte alone",
       "\xBF"
       "a",
       u"\uFFFDa"},
  };
  // After E0 only A0 to BF may follow, so E0 9F BF gives three replacements, while E0 A0 cut short
  // is a valid beginning and gives one.
  for (const Utf8Row& row : utf8Rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(PLXUnicodeString(row.utf8.data(), static_cast<int>(row.utf8.size())).Data(),
              row.utf16);
  }

  // A text holding one unpaired surrogate between two letters, as Append leaves it.
  const auto withUnit = [](char16_t iUnit) {
    PLXUnicodeString text("a");
    // Append stores the unit as it is. Building the whole text from UTF-16 would replace the
    // surrogate at once, and the conversions out would have nothing to prove.
    text.Append(PLXUnicodeChar(iUnit));
    text.Append("b");
    return text;
  };
  for (const char16_t unit :
       {char16_t(0xD800), char16_t(0xDBFF), char16_t(0xDC00), char16_t(0xDFFF)}) {
    SCOPED_TRACE(static_cast<int>(unit));
    const PLXUnicodeString text = withUnit(unit);
    // Three units show that the lone surrogate was stored, neither dropped nor merged with a
    // neighbour.
    ASSERT_EQ(text.GetLengthInChar(), 3);
    EXPECT_EQ(text.ConvertToUTF8(),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(text.ConvertToWChar(), L"a\uFFFDb");
    // The same three units given to the constructor are replaced on the way in, so here the stored
    // data itself holds U+FFFD.
    EXPECT_EQ(PLXUnicodeString(std::u16string{u'a', unit, u'b'}).Data(), u"a\uFFFDb");
  }
  // The neighbours of the surrogates are characters of their own.
  EXPECT_EQ(withUnit(0xD7FF).ConvertToUTF8(),
            "a\xED\x9F\xBF"
            "b");
  EXPECT_EQ(withUnit(0xE000).ConvertToUTF8(),
            "a\xEE\x80\x80"
            "b");
}

TEST(PLXUnicodeStringTest, SplitSurrogatePairConvertsOutAsReplacement) {
  const PLXUnicodeString face(u"\U0001F600");
  // U+1F600 is stored as D83D DE00, so a length of 1 cuts the pair and keeps the lead alone.
  const PLXUnicodeString lead = face.SubString(0, 1);
  ASSERT_EQ(lead.GetLengthInChar(), 1);
  EXPECT_EQ(lead.ConvertToUTF8(), "\xEF\xBF\xBD");
  EXPECT_EQ(lead.ConvertToWChar(), std::wstring(1, 0xFFFD));
  // The halves are stored unchanged, so joining them restores the character. Replacing a half
  // already in SubString would lose it for code that cuts a text and puts it together again.
  EXPECT_EQ(lead + face.SubString(1, 1), face);
}

TEST(PLXUnicodeStringTest, NullPointersAndNegativeCountsGiveEmptyStrings) {
  // Typed null pointers, so that each call selects the char, char16_t or wchar_t overload.
  const char* noText = nullptr;
  const char16_t* noUnits = nullptr;
  const wchar_t* noWide = nullptr;
  EXPECT_TRUE(PLXUnicodeString(noText).IsEmpty());
  EXPECT_TRUE(PLXUnicodeString(noText, 5).IsEmpty());
  EXPECT_TRUE(PLXUnicodeString("abc", -1).IsEmpty());
  EXPECT_TRUE(PLXUnicodeString(noUnits).IsEmpty());
  EXPECT_TRUE(PLXUnicodeString(u"abc", -3).IsEmpty());
  EXPECT_TRUE(PLXUnicodeString(noWide).IsEmpty());
  // Starts with content to show that building from null input empties the string and does not keep
  // the old text.
  PLXUnicodeString text("keep");
  text.BuildFromUTF8(nullptr, 10);
  EXPECT_TRUE(text.IsEmpty());
  // Appending null text adds nothing, and a null pointer compares equal to an empty string.
  EXPECT_EQ(PLXUnicodeString("x").Append(noText), "x");
  EXPECT_TRUE(PLXUnicodeString() == noText);
}

// An index below 0 or at or past the length reads as the null character, so a scan may look one
// unit past the end without checking the length first.
TEST(PLXUnicodeStringTest, IndexOutsideTheStringGivesNullCharacter) {
  const PLXUnicodeString text("ab");
  EXPECT_EQ(text[0], 'a');
  EXPECT_EQ(text[1], 'b');
  EXPECT_TRUE(text[2].IsNull());
  EXPECT_TRUE(text[-1].IsNull());
  EXPECT_TRUE(text[INT_MAX].IsNull());
}

// Order is decided by the first unit that differs, and a text that is a prefix of another comes
// first: "ab" is less than "abc", yet "b" is greater than "abc".
TEST(PLXUnicodeStringTest, ComparisonsFollowCodeUnits) {
  EXPECT_TRUE(PLXUnicodeString("abc") == "abc");
  EXPECT_TRUE(PLXUnicodeString("abc") != "abd");
  EXPECT_TRUE("abc" == PLXUnicodeString("abc"));
  EXPECT_LT(PLXUnicodeString("abc"), PLXUnicodeString("abd"));
  EXPECT_LT(PLXUnicodeString("ab"), PLXUnicodeString("abc"));
  EXPECT_LT(PLXUnicodeString(""), PLXUnicodeString("a"));
  EXPECT_GT(PLXUnicodeString("b"), "abc");
  EXPECT_LE(PLXUnicodeString("a"), "a");
  EXPECT_GE("b", PLXUnicodeString("a"));
  EXPECT_LT(PLXUnicodeString("Z"), PLXUnicodeString("a"));
  // An astral character (lead unit D83D) orders before U+FFFD in code-unit order.
  EXPECT_LT(PLXUnicodeString(u"\U0001F600"), PLXUnicodeString(u"\uFFFD"));
  // The right side is UTF-8 but must be ordered by its decoded units. Comparing bytes would give
  // the opposite answer, as F0 is above EF while D83D is below FFFD.
  EXPECT_LT(PLXUnicodeString(u"\U0001F600"), "\xEF\xBF\xBD");
  EXPECT_TRUE(PLXUnicodeString(u"caf\u00E9\U0001F600") == "caf\xC3\xA9\xF0\x9F\x98\x80");
  // The literal is decoded before the comparison, so an invalid byte equals a stored U+FFFD.
  EXPECT_TRUE(PLXUnicodeString(u"\uFFFD") == "\xFF");
  // Only the sign of Compare is relied on, not its size.
  EXPECT_LT(PLXUnicodeString("a").Compare(PLXUnicodeString("b")), 0);
  EXPECT_EQ(PLXUnicodeString("b").Compare(PLXUnicodeString("b")), 0);
  EXPECT_GT(PLXUnicodeString("c").Compare(PLXUnicodeString("b")), 0);
}

// Three outcomes are told apart: the same text, texts equal once case is ignored, and different
// texts. The first two must stay separate, so a plain yes or no about equality is not enough.
TEST(PLXUnicodeStringTest, CompareIgnoringCaseTellsIdenticalFromCaseOnlyDifferences) {
  struct Row {
    const char* left;
    const char* right;
    int expected;
  };
  // The sharp s matches "ss" when case is ignored, so a text of 6 units equals one of 7. Neither a
  // length check nor a unit-by-unit comparison could decide this.
  const Row rows[] = {
      {"File.TXT", "File.TXT", PLXUnicodeString::CaseIdentical},
      {".TXT", ".txt", PLXUnicodeString::CaseOnlyDiffers},
      {"Stra\xC3\x9F"
       "e",
       "STRASSE", PLXUnicodeString::CaseOnlyDiffers},
      {"\xC3\x89"
       "cole",
       "\xC3\xA9"
       "COLE",
       PLXUnicodeString::CaseOnlyDiffers},
      {"abc", "abd", PLXUnicodeString::CaseDifferent},
      {"abc", "abcd", PLXUnicodeString::CaseDifferent},
      {"", "", PLXUnicodeString::CaseIdentical},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.left) + " / " + row.right);
    EXPECT_EQ(PLXUnicodeString(row.left).CompareIgnoringCase(PLXUnicodeString(row.right)),
              row.expected);
  }
}

// The start is the lowest position a match may have, in both directions. In "a.b.c" the dots are
// at 1 and 3: a forward search from 2 finds 3, and a backward one from 0 also finds 3, the last
// match. A backward search from 4 finds nothing, because it does not look below its start.
TEST(PLXUnicodeStringTest, SearchSubStringFindsPositionsWithinBounds) {
  struct Row {
    const char* text;
    const char* sub;
    int start;
    PLXSearchMode mode;
    int expected;
  };
  // A negative start counts as 0 and one past the end gives -1. Empty text matches at the start
  // when searching forward and at the end, 3 in "abc", when searching backward.
  const Row rows[] = {
      {"a.b.c", ".", 0, PLXSearchModeForward, 1},   {"a.b.c", ".", 2, PLXSearchModeForward, 3},
      {"a.b.c", ".", 4, PLXSearchModeForward, -1},  {"a.b.c", ".", -5, PLXSearchModeForward, 1},
      {"a.b.c", ".", 99, PLXSearchModeForward, -1}, {"a.b.c", "b.c", 0, PLXSearchModeForward, 2},
      {"a.b.c", "c.", 0, PLXSearchModeForward, -1}, {"a.b.c", ".", 0, PLXSearchModeBackward, 3},
      {"a.b.c", ".", 3, PLXSearchModeBackward, 3},  {"a.b.c", ".", 4, PLXSearchModeBackward, -1},
      {"abc", "x", 0, PLXSearchModeBackward, -1},   {"abc", "", 1, PLXSearchModeForward, 1},
      {"abc", "", 3, PLXSearchModeForward, 3},      {"abc", "", 0, PLXSearchModeBackward, 3},
      {"", "a", 0, PLXSearchModeForward, -1},       {"ab", "abc", 0, PLXSearchModeForward, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.text) + " / " + row.sub + " from " + std::to_string(row.start) +
                 (row.mode == PLXSearchModeBackward ? " back" : ""));
    EXPECT_EQ(PLXUnicodeString(row.text).SearchSubString(row.sub, row.start, row.mode),
              row.expected);
  }
}

// The search goes on after the inserted text, so replacing "a" by "aa" in "aaa" stops at six
// letters and a count of 3 instead of feeding on its own output. Matches do not overlap: in "aaa"
// the pair "aa" is taken at 0, and the single letter left over stays, giving "ba".
TEST(PLXUnicodeStringTest, ReplaceAllWorksLeftToRightWithoutRescanning) {
  struct Row {
    const char* text;
    const char* oldText;
    const char* newText;
    const char* expected;
    int count;
  };
  // Empty old text counts as no match and returns 0, while empty new text deletes each match.
  const Row rows[] = {
      {"{0}, line {1}", "{0}", "file", "file, line {1}", 1},
      {"{1}{0}{1}", "{1}", "b", "b{0}b", 2},
      {"aaa", "a", "aa", "aaaaaa", 3},
      {"aaaa", "aa", "b", "bb", 2},
      {"aaa", "aa", "b", "ba", 1},
      {"abc", "x", "y", "abc", 0},
      {"abc", "", "y", "abc", 0},
      {"a-b-c", "-", "", "abc", 2},
      {"", "a", "b", "", 0},
      {"\xC3\xA9t\xC3\xA9", "\xC3\xA9", "e", "ete", 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.text) + " / " + row.oldText);
    PLXUnicodeString text(row.text);
    EXPECT_EQ(text.ReplaceAll(row.oldText, row.newText), row.count);
    EXPECT_EQ(text, row.expected);
  }
}

// The requested range is cut to the text and not moved into it. Start -2 with length 3 covers
// positions -2 to 0, so only the "a" at 0 remains.
TEST(PLXUnicodeStringTest, SubStringIsClampedToTheText) {
  struct Row {
    int start;
    int length;
    const char* expected;
  };
  // The INT_MAX and INT_MIN rows are there for the arithmetic: the sum of start and length does
  // not fit an int for INT_MAX with INT_MAX, and INT_MIN with INT_MAX ends at -1, before the text.
  const Row rows[] = {
      {1, 2, "bc"},
      {0, 5, "abcde"},
      {2, 100, "cde"},
      {-2, 3, "a"},
      {5, 1, ""},
      {9, 1, ""},
      {1, -1, ""},
      {1, 0, ""},
      {0, INT_MAX, "abcde"},
      {INT_MAX, INT_MAX, ""},
      {INT_MIN, INT_MAX, ""},
      {-1, INT_MIN, ""},
  };
  const PLXUnicodeString text("abcde");
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.start) + ", " + std::to_string(row.length));
    EXPECT_EQ(text.SubString(row.start, row.length), row.expected);
  }
}

TEST(PLXUnicodeStringTest, InsertClampsThePosition) {
  PLXUnicodeString text("ac");
  text.Insert(1, "b");
  EXPECT_EQ(text, "abc");
  // Position -4 becomes 0, and 99 becomes 4, the length of "<abc" by then.
  text.Insert(-4, "<");
  text.Insert(99, ">");
  EXPECT_EQ(text, "<abc>");
}

TEST(PLXUnicodeStringTest, ConcatenationJoinsTexts) {
  const PLXUnicodeString left("ab");
  EXPECT_EQ(left + PLXUnicodeString("cd"), "abcd");
  EXPECT_EQ(left + "\xC3\xA9", u"ab\u00E9");
  EXPECT_EQ("x" + left, "xab");
  EXPECT_EQ(left + PLXUnicodeChar('!'), "ab!");
  EXPECT_EQ(PLXUnicodeChar('<') + left, "<ab");
  EXPECT_EQ(PLXUnicodeString("a") + "b" + PLXUnicodeChar('c') + left, "abcab");
  PLXUnicodeString text;
  text += "x";
  text += PLXUnicodeString("y");
  text += PLXUnicodeChar(u'\u00E9');
  // Append returns the string itself, so the second call extends text. Were it a copy, the '!'
  // would be lost.
  text.Append("z").Append(PLXUnicodeChar('!'));
  EXPECT_EQ(text, "xy\xC3\xA9z!");
  // The + operators build new strings and must leave their operands as they were.
  EXPECT_EQ(left, "ab");
}

TEST(PLXUnicodeStringTest, StripRemovesRunsOfOneCharacterAtTheChosenEnds) {
  struct Row {
    const char* text;
    PLXStripMode mode;
    char character;
    const char* expected;
  };
  // Only the given character is removed, not whitespace in general. A leading tab therefore
  // shields the space behind it when spaces are stripped, and inner spaces stay in every mode.
  const Row rows[] = {
      {"  x y  ", PLXStripModeLeading, ' ', "x y  "},
      {"  x y  ", PLXStripModeTrailing, ' ', "  x y"},
      {"  x y  ", PLXStripModeBoth, ' ', "x y"},
      {"    ", PLXStripModeBoth, ' ', ""},
      {"    ", PLXStripModeLeading, ' ', ""},
      {"", PLXStripModeBoth, ' ', ""},
      {"--a--", PLXStripModeBoth, '-', "a"},
      {"\t x", PLXStripModeLeading, ' ', "\t x"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    PLXUnicodeString text(row.text);
    text.Strip(row.mode, row.character);
    EXPECT_EQ(text, row.expected);
  }
}

TEST(PLXUnicodeStringTest, StripInTurnRemovesOnlyWhatEachPassReaches) {
  PLXUnicodeString text("  x\r\n");
  // Each character gets one pass, in this order. The space pass removes the two leading blanks and
  // the tab pass finds nothing. The \r pass meets \n at the end and stops, then the \n pass
  // removes that \n and uncovers the \r, whose turn is over.
  for (char character : {' ', '\t', '\r', '\n'}) text.Strip(PLXStripModeBoth, character);
  EXPECT_EQ(text, "x\r");
}

TEST(PLXUnicodeStringTest, CaseMappingIsFullUnicodeInTheRootLocale) {
  struct Row {
    const char16_t* text;
    const char16_t* upper;
    const char16_t* lower;
  };
  const Row rows[] = {
      {u"Hello, World 42", u"HELLO, WORLD 42", u"hello, world 42"},
      {u"stra\u00DFe", u"STRASSE", u"stra\u00DFe"},
      {u"\u00C9cole", u"\u00C9COLE", u"\u00E9cole"},
      {u"\u03A3\u0391\u03A3", u"\u03A3\u0391\u03A3", u"\u03C3\u03B1\u03C2"},
      {u"I\u0130", u"I\u0130", u"ii\u0307"},
      {u"\U00010400", u"\U00010400", u"\U00010428"},
      {u"", u"", u""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(PLXUnicodeString(row.text).ConvertToUTF8());
    PLXUnicodeString upper(row.text);
    upper.ToUpper();
    EXPECT_EQ(upper.Data(), row.upper);
    PLXUnicodeString lower(row.text);
    lower.ToLower();
    EXPECT_EQ(lower.Data(), row.lower);
  }
}

TEST(PLXUnicodeStringTest, CaseMappingKeepsUnpairedSurrogates) {
  // Two units are 'a' and the lead D83D, with the trail cut off. Case mapping has to carry that
  // unit through unchanged.
  PLXUnicodeString text = PLXUnicodeString(u"a\U0001F600").SubString(0, 2);
  text.ToUpper();
  EXPECT_EQ(text.Data(), (std::u16string{u'A', 0xD83D}));
}

// A nonzero return means success, and each call replaces the earlier text. Without a format a
// double is written with six significant digits, so 1234567.0 gives 1.23457e+06.
TEST(PLXUnicodeStringTest, BuildFromNumWritesWithPrintfFormats) {
  PLXUnicodeString text;
  ASSERT_NE(text.BuildFromNum(-42), 0);
  EXPECT_EQ(text, "-42");
  ASSERT_NE(text.BuildFromNum(INT_MIN), 0);
  EXPECT_EQ(text, "-2147483648");
  ASSERT_NE(text.BuildFromNum(4294967295u, "%u"), 0);
  EXPECT_EQ(text, "4294967295");
  ASSERT_NE(text.BuildFromNum(0.5), 0);
  EXPECT_EQ(text, "0.5");
  ASSERT_NE(text.BuildFromNum(1234567.0), 0);
  EXPECT_EQ(text, "1.23457e+06");
  ASSERT_NE(text.BuildFromNum(0.1, "%g"), 0);
  EXPECT_EQ(text, "0.1");
  ASSERT_NE(text.BuildFromNum(3.14159, "%.2f"), 0);
  EXPECT_EQ(text, "3.14");
  ASSERT_NE(text.BuildFromNum(2.0, "%le"), 0);
  EXPECT_EQ(text, "2.000000e+00");
  ASSERT_NE(text.BuildFromNum(42, "%05d"), 0);
  EXPECT_EQ(text, "00042");
  ASSERT_NE(text.BuildFromNum(255, "%#x"), 0);
  EXPECT_EQ(text, "0xff");
  // Text around the conversion is kept, including UTF-8, and %% becomes a single percent sign. The
  // width -3 pads 7 to three places on the right.
  ASSERT_NE(text.BuildFromNum(7, "Value: %-3d%% \xE2\x82\xAC"), 0);
  EXPECT_EQ(text, "Value: 7  % \xE2\x82\xAC");
  ASSERT_NE(text.BuildFromNum(-9000000000LL, "%lld"), 0);
  EXPECT_EQ(text, "-9000000000");
  ASSERT_NE(text.BuildFromNum(18446744073709551615ULL), 0);
  EXPECT_EQ(text, "18446744073709551615");
  ASSERT_NE(text.BuildFromNum(123456789L, "%ld"), 0);
  EXPECT_EQ(text, "123456789");
  // A result of 200 characters must come out whole.
  ASSERT_NE(text.BuildFromNum(1.0, "%200.1f"), 0);
  EXPECT_EQ(text.GetLengthInChar(), 200);
}

TEST(PLXUnicodeStringTest, BuildFromNumRefusesFormatsThatDoNotFitTheValue) {
  struct Row {
    const char* name;
    // Lambdas without captures convert to this plain pointer, which lets one table cover int,
    // double and long.
    int (*build)(PLXUnicodeString&, const char*);
    const char* format;
  };
  auto asInt = [](PLXUnicodeString& ioText, const char* iFormat) {
    return ioText.BuildFromNum(7, iFormat);
  };
  auto asDouble = [](PLXUnicodeString& ioText, const char* iFormat) {
    return ioText.BuildFromNum(7.0, iFormat);
  };
  auto asLong = [](PLXUnicodeString& ioText, const char* iFormat) {
    return ioText.BuildFromNum(7L, iFormat);
  };
  // In printf, a conversion that does not match its argument, or a second one without an argument,
  // is undefined behaviour, so the format has to be checked first. The width in "%100000d" is
  // refused even though the conversion fits an int.
  const Row rows[] = {
      {"string conversion", asInt, "%s"},
      {"two conversions", asInt, "%d %d"},
      {"no conversion", asInt, "plain"},
      {"empty", asInt, ""},
      {"null", asInt, nullptr},
      {"count store", asInt, "%n"},
      {"star width", asInt, "%*d"},
      {"positional", asInt, "%1$d"},
      {"long for int", asInt, "%ld"},
      {"float for int", asInt, "%f"},
      {"lone percent", asInt, "%"},
      {"huge width", asInt, "%100000d"},
      {"int for double", asDouble, "%d"},
      {"long double", asDouble, "%Lf"},
      {"pointer", asDouble, "%p"},
      {"int for long", asLong, "%d"},
      {"conversion then string", asInt, "%d%s"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Starts with known content to show that a refused format leaves the old text alone.
    PLXUnicodeString text("unchanged");
    EXPECT_EQ(row.build(text, row.format), 0);
    EXPECT_EQ(text, "unchanged");
  }
}

TEST(PLXUnicodeStringTest, ConvertToNumReturnsWhatScanfReturns) {
  struct Row {
    const char* text;
    int result;
    int value;
  };
  // The result tells two failures apart: EOF when the text runs out before anything can be
  // matched, as with "" or blanks, and 0 when there is text but no number in it. In both cases the
  // value keeps its initial -1.
  const Row rows[] = {
      {"12abc", 1, 12}, {" 12abc", 1, 12}, {"-7", 1, -7},  {"+3", 1, 3},
      {"", EOF, -1},    {"   ", EOF, -1},  {"abc", 0, -1}, {"-", 0, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    int value = -1;
    EXPECT_EQ(PLXUnicodeString(row.text).ConvertToNum(&value), row.result);
    EXPECT_EQ(value, row.value);
  }
}

TEST(PLXUnicodeStringTest, ConvertToNumReadsEachNumericType) {
  double real = 0.0;
  EXPECT_EQ(PLXUnicodeString("2.5").ConvertToNum(&real, "%le"), 1);
  EXPECT_EQ(real, 2.5);
  // In plain scanf %g stores a float, which would fill only part of a double. The pointer's type
  // decides here, so the whole double is written.
  EXPECT_EQ(PLXUnicodeString("1e3").ConvertToNum(&real, "%g"), 1);
  EXPECT_EQ(real, 1000.0);
  EXPECT_EQ(PLXUnicodeString("0.25").ConvertToNum(&real, "%lf"), 1);
  EXPECT_EQ(real, 0.25);
  float single = 0.0f;
  EXPECT_EQ(PLXUnicodeString("1.5").ConvertToNum(&single), 1);
  EXPECT_EQ(single, 1.5f);
  unsigned int natural = 0;
  EXPECT_EQ(PLXUnicodeString("4294967295").ConvertToNum(&natural), 1);
  EXPECT_EQ(natural, 4294967295u);
  EXPECT_EQ(PLXUnicodeString("ff").ConvertToNum(&natural, "%x"), 1);
  EXPECT_EQ(natural, 255u);
  long wide = 0;
  // Literal text in the format must match the input before the number is read.
  EXPECT_EQ(PLXUnicodeString("id=-123456").ConvertToNum(&wide, "id=%ld"), 1);
  EXPECT_EQ(wide, -123456L);
  long long big = 0;
  EXPECT_EQ(PLXUnicodeString("9000000000").ConvertToNum(&big), 1);
  EXPECT_EQ(big, 9000000000LL);
  int digits = 0;
  // The width limits how many digits are read, so 45 is left over and the call still succeeds.
  EXPECT_EQ(PLXUnicodeString("12345").ConvertToNum(&digits, "%3d"), 1);
  EXPECT_EQ(digits, 123);
}

TEST(PLXUnicodeStringTest, ConvertToNumRefusesFormatsThatDoNotFitThePointer) {
  // Each of these would store something other than one int through the pointer, store nothing, or
  // ask for more than was passed. All are answered with EOF before anything is written, so the
  // value stays 77.
  const char* rows[] = {"%d%d", "%s", "%n",    "%*d", "%hd", "%0d",     "%ld",
                        "%f",   "%c", "plain", "",    "%",   "%99999d", "%md"};
  for (const char* format : rows) {
    SCOPED_TRACE(format);
    int value = 77;
    EXPECT_EQ(PLXUnicodeString("5").ConvertToNum(&value, format), EOF);
    EXPECT_EQ(value, 77);
  }
  double real = 1.0;
  EXPECT_EQ(PLXUnicodeString("5").ConvertToNum(&real, "%Lf"), EOF);
  EXPECT_EQ(PLXUnicodeString("5").ConvertToNum(&real, "%d"), EOF);
  EXPECT_EQ(real, 1.0);
  // A typed null pointer selects the int overload; with nowhere to store the number the call
  // returns EOF.
  int* noValue = nullptr;
  EXPECT_EQ(PLXUnicodeString("5").ConvertToNum(noValue), EOF);
  int value = 0;
  EXPECT_EQ(PLXUnicodeString("5").ConvertToNum(&value, nullptr), EOF);
}

// Equal strings must hash alike however they were built, or a lookup in an unordered container
// could miss an entry that is there.
TEST(PLXUnicodeStringTest, EqualStringsHashAlike) {
  const PLXUnicodeString a("same");
  const PLXUnicodeString b(u"same");
  EXPECT_EQ(a.Hash(), b.Hash());
  std::unordered_set<PLXUnicodeString> set{a, PLXUnicodeString("other")};
  EXPECT_EQ(set.count(b), 1u);
  EXPECT_EQ(set.count(PLXUnicodeString("none")), 0u);
}

TEST(PLXUnicodeStringTest, StreamsAsUtf8) {
  std::ostringstream stream;
  stream << PLXUnicodeString(u"caf\u00E9");
  EXPECT_EQ(stream.str(), "caf\xC3\xA9");
}

}  // namespace
