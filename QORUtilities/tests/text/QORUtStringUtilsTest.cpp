// QORUtStringUtils: message formatting, splitting at a separator, catalog messages, conversions,
// trimming, ends and extensions, runs of digits and UUIDs. (The order of object names has a file
// of its own.)
#include "QORUtStringUtils.h"

#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "FormatReference.h"
#include "PLXDateTime.h"
#include "PLXDevelopmentStage.h"
#include "PLXListValPLXString.h"
#include "PLXListValPLXUnicodeString.h"
#include "PLXMsgCatalog.h"
#include "PLXString.h"
#include "PLXUnicodeString.h"
#include "PLXUuid.h"
#include "QORUtTestEnvironment.h"
#include "RecordingTraceListener.h"

namespace {

using Texts = std::vector<PLXUnicodeString>;

// A text holding a lone surrogate, which the platform's string keeps as it is when it is built
// by appending characters.
PLXUnicodeString WithUnit(const char* iBefore, char16_t iUnit, const char* iAfter) {
  PLXUnicodeString text(iBefore);
  text.Append(PLXUnicodeChar(iUnit));
  text.Append(iAfter);
  return text;
}

std::string Utf8(const PLXUnicodeString& iText) { return iText.ConvertToUTF8(); }

// Pass i replaces each {i} in the text as it stands after the passes before it. With {"{1}", "x"},
// "{0}" becomes "{1}" in pass 0 and "x" in pass 1. With {"x", "{0}"}, "{1}" becomes "{0}" in pass
// 1 and stays, because pass 0 is over.
TEST(QORUtStringUtilsFormat, ReplacesPlaceholdersPassByPass) {
  struct Row {
    const char* format;
    Texts args;
    const char* expected;
  };
  // A number without an argument stays as written, as do braces with a space inside. Text around a
  // placeholder can form a new one: "{{0}}" with "1" turns into "{1}", which the next pass
  // replaces by "y".
  const Row rows[] = {
      {"{0}, line {1}", {"file", "42"}, "file, line 42"},
      {"{1}{0}{1}", {"a", "b"}, "bab"},
      {"{0} {1}", {"a"}, "a {1}"},
      {"{0}", {"{1}", "x"}, "x"},
      {"{1}", {"x", "{0}"}, "{0}"},
      {"{7} {10}", {"a", "b", "c", "d", "e", "f", "g"}, "{7} {10}"},
      {"{6}{5}{4}{3}{2}{1}{0}", {"a", "b", "c", "d", "e", "f", "g"}, "gfedcba"},
      {"no placeholder", {"x"}, "no placeholder"},
      {"", {"x"}, ""},
      {"{0}{0}{0}", {""}, ""},
      {"{ 0} {0 } {{0}} {0", {"x"}, "{ 0} {0 } {x} {0"},
      // An empty argument joins its neighbours into a placeholder for a later pass.
      {"{{0}1}", {"", "y"}, "y"},
      // A one-digit argument completes the braces around it.
      {"{{0}}", {"1", "y"}, "y"},
      {"{{1}}", {"y", "0"}, "{0}"},
      // A placeholder brought in by an argument is replaced once, never again.
      {"{0}", {"{0}"}, "{0}"},
      {"{0}{1}", {"{1}", "{0}"}, "{0}{0}"},
      {"{0}", {"{1}{1}", "{2}", "z"}, "zz"},
      {"{0}", {"{", "}"}, "{"},
      {"{0}1}", {"{", "q"}, "q"},
      {"caf\xC3\xA9 {0} \xE2\x82\xAC",
       {"\xF0\x9F\x98\x80"},
       "caf\xC3\xA9 \xF0\x9F\x98\x80 \xE2\x82\xAC"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.format);
    const PLXUnicodeString result = FormatWithList(row.format, row.args);
    EXPECT_EQ(Utf8(result), row.expected);
    // The literal column guards the reference as well, since both must agree with it before the
    // larger tests below rely on the reference alone.
    EXPECT_EQ(result, ReferenceFormat(row.format, row.args));
  }
}

// Of the 40 pieces, 14 hold {1} (i = 0, 3, ... 39) and 26 hold {0}. With the nested arguments pass
// 0 turns the 26 into {1}, so pass 1 has 40 places to fill, old and new mixed.
TEST(QORUtStringUtilsFormat, ReplacesEveryOccurrenceInALongMessage) {
  std::string format;
  std::string expected;
  for (int i = 0; i < 40; ++i) {
    format += i % 3 == 0 ? "{1}-" : "{0}.";
    expected += i % 3 == 0 ? "bb-" : "a.";
  }
  const Texts args = {"a", "bb"};
  EXPECT_EQ(Utf8(FormatWithList(format.c_str(), args)), expected);
  const Texts nested = {"{1}", "bb"};
  EXPECT_EQ(FormatWithList(format.c_str(), nested), ReferenceFormat(format.c_str(), nested));
}

TEST(QORUtStringUtilsFormat, KeepsLoneSurrogatesAsTheyAre) {
  struct Row {
    PLXUnicodeString format;
    Texts args;
  };
  // Surrogates may meet during formatting. In the second row the two halves come from different
  // arguments and end up side by side as one pair. In the third, pass 1 puts 0xD800 in front of
  // the 0xDC00 that the format already held.
  const Row rows[] = {
      {WithUnit("a", 0xD800, "{0}"), {"x"}},
      {PLXUnicodeString("{0}{1}"), {WithUnit("", 0xD83D, ""), WithUnit("", 0xDE00, "")}},
      {WithUnit("{0}", 0xDC00, "{1}"), {"{1}", WithUnit("", 0xD800, "")}},
      {PLXUnicodeString("{1}{0}"), {"", WithUnit("", 0xDFFF, "{0}")}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(Utf8(row.format));
    // The code units are compared, not UTF-8, because a lone surrogate has no valid UTF-8 form and
    // a conversion could hide a difference.
    EXPECT_EQ(FormatWithList(row.format, row.args).Data(),
              ReferenceFormat(row.format, row.args).Data());
  }
}

// Every short format over the characters that matter, with arguments that make, break or hold
// placeholders, gives what the passes give.
TEST(QORUtStringUtilsFormat, AgreesWithThePassesOnEveryShortFormat) {
  const char16_t alphabet[] = {u'{', u'}', u'0', u'1'};
  const Texts pieces = {"", "1", "0", "{", "}", "{1}", "ab", "{0}x"};
  std::vector<std::u16string> formats = {u""};
  // Each round extends the formats of the previous length, held in [begin, end), by one character.
  // Lengths 0 to 6 give 1 + 4 + 16 + ... + 4096 = 5461 formats, and with 64 argument pairs about
  // 350,000 comparisons. One more length would make that four times as many.
  for (std::size_t begin = 0, length = 1; length <= 6; ++length) {
    // The end is fixed before the loop appends to the same vector. Reading the size in the loop
    // condition would make it chase its own additions without end.
    const std::size_t end = formats.size();
    for (std::size_t i = begin; i < end; ++i) {
      for (const char16_t unit : alphabet) formats.push_back(formats[i] + unit);
    }
    begin = end;
  }
  int mismatches = 0;
  for (const std::u16string& units : formats) {
    const PLXUnicodeString format(units);
    for (const PLXUnicodeString& first : pieces) {
      for (const PLXUnicodeString& second : pieces) {
        const Texts args = {first, second};
        // The counter rises only on a mismatch, and the first four are printed. A broken formatter
        // thus gives a readable report, while the total is still checked at the end.
        if (FormatWithList(format, args) != ReferenceFormat(format, args) && ++mismatches < 5) {
          ADD_FAILURE() << "format '" << format << "' args '" << first << "' '" << second << "'";
        }
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
}

// Runs one case for either string type with its list type. The list starts with an item of its
// own, so a Split that cleared the list would be noticed.
template <class Text, class List>
void ExpectSplit(const char* iText, const char* iSeparator,
                 const std::vector<std::string>& iExpected) {
  List fields;
  fields.Append(Text("kept"));
  QORUtStringUtils::Split(Text(iText), Text(iSeparator), fields);
  // This must be fatal, since the indexes below are valid only for a list of the expected size. It
  // leaves this helper only, so the caller goes on with its next row.
  ASSERT_EQ(fields.Size(), static_cast<int>(iExpected.size()) + 1);
  EXPECT_EQ(fields[1], Text("kept"));
  for (std::size_t i = 0; i < iExpected.size(); ++i) {
    // The lists count from 1 and the first place is taken by "kept", so field i is item i + 2.
    EXPECT_EQ(fields[static_cast<int>(i) + 2], Text(iExpected[i].c_str())) << "field " << i;
  }
}

TEST(QORUtStringUtilsSplit, AppendsEveryFieldIncludingEmptyOnes) {
  struct Row {
    const char* text;
    const char* separator;
    std::vector<std::string> fields;
  };
  // A text with n cuts gives n + 1 fields, and the search goes on behind each separator found.
  // "aaaa" at "aa" therefore has two cuts and three empty fields, and "b---c" at "--" leaves the
  // third hyphen with the "c".
  const Row rows[] = {
      {"a,,b,", ",", {"a", "", "b", ""}},
      {"", ",", {""}},
      {",", ",", {"", ""}},
      {"abc", ",", {"abc"}},
      {"C:\\a;D:\\b;;", ";", {"C:\\a", "D:\\b", "", ""}},
      {"a--b---c", "--", {"a", "b", "-c"}},
      {"aaaa", "aa", {"", "", ""}},
      {"same", "same", {"", ""}},
      {"ab", "abc", {"ab"}},
      {"caf\xC3\xA9\xE2\x82\xAC"
       "x\xE2\x82\xAC",
       "\xE2\x82\xAC",
       {"caf\xC3\xA9", "x", ""}},
      // An empty separator cuts nothing.
      {"a,b", "", {"a,b"}},
      {"", "", {""}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.text) + " at " + row.separator);
    ExpectSplit<PLXString, PLXListValPLXString>(row.text, row.separator, row.fields);
    ExpectSplit<PLXUnicodeString, PLXListValPLXUnicodeString>(row.text, row.separator, row.fields);
  }
}

TEST(QORUtStringUtilsSplit, NarrowFormCountsBytesAndWideFormCodeUnits) {
  // The narrow form cuts between bytes, even inside a character.
  PLXListValPLXString narrow;
  // The bytes are C3 A9 | C3 A9. Cutting at A9 gives C3, then | C3, then an empty field after the
  // last byte: three fields.
  QORUtStringUtils::Split(PLXString("\xC3\xA9|\xC3\xA9"), PLXString("\xA9"), narrow);
  ASSERT_EQ(narrow.Size(), 3);
  EXPECT_EQ(narrow[2], PLXString("|\xC3"));
  PLXListValPLXUnicodeString wide;
  QORUtStringUtils::Split(PLXUnicodeString("\xC3\xA9|\xC3\xA9"), PLXUnicodeString("|"), wide);
  ASSERT_EQ(wide.Size(), 2);
  EXPECT_EQ(wide[2], PLXUnicodeString("\xC3\xA9"));
}

// ---- catalog messages, conversions, trimming, ends, digits, UUIDs ----------------------------

using Utf8Texts = std::vector<std::string>;

Utf8Texts Utf8(const PLXListValPLXUnicodeString& iList) {
  Utf8Texts texts;
  // The platform list counts from 1, so the last index is Size() itself.
  for (int i = 1; i <= iList.Size(); ++i) texts.push_back(iList[i].ConvertToUTF8());
  return texts;
}

// A catalog folder of the test's own on the catalog search path, without a language setting.
class QORUtCatalogStringTest : public testing::Test {
 protected:
  void SetUp() override {
    // The members are built before SetUp runs, so a folder that could not be created is reported
    // here, before anything is written to it.
    ASSERT_FALSE(_folder.Path().empty());
    ASSERT_TRUE(WriteWholeFile(_folder.File("Errors.plxmsg"),
                               "# The test's catalog\n"
                               "Missing = The file %1 is missing.\n"
                               "Title = Errors of the test\n"
                               "Errors.Spelled = written with its catalog\n"
                               "Broken = \"never closed\n"));
  }

  // The order of these members matters. The folder must exist before its path goes into the search
  // variable, and as members are destroyed in reverse, the variable is put back before the folder
  // object ends.
  TestFolder _folder;
  ScopedEnvVar _searchPath{PLXMsgCatalog::mSearchPathVariable, _folder.Path()};
  ScopedEnvVar _noLanguage{"LC_ALL", std::nullopt};
  ScopedEnvVar _noMessages{"LC_MESSAGES", std::nullopt};
  ScopedEnvVar _noLang{"LANG", std::nullopt};
};

TEST_F(QORUtCatalogStringTest, FormatPutsTheParameterIntoTheCatalogsMessage) {
  EXPECT_EQ(Utf8(QORUtStringUtils::FormatCatalogString("Errors", "Missing", "part.step")),
            "The file part.step is missing.");
  // The catalog spells this key "Errors.Spelled", yet it is found as "Spelled" in "Errors". Its
  // message has no %1, so the parameter leaves no trace.
  EXPECT_EQ(Utf8(QORUtStringUtils::FormatCatalogString("Errors", "Spelled", "x")),
            "written with its catalog");
}

// An absent key, a message whose quote is never closed and an absent catalog all look the same to
// the caller. The unclosed message does not spoil its neighbours, as the other tests read theirs
// from the same file.
TEST_F(QORUtCatalogStringTest, FormatGivesUnknownWithoutTheMessage) {
  EXPECT_EQ(Utf8(QORUtStringUtils::FormatCatalogString("Errors", "NoSuchKey", "x")), "Unknown");
  EXPECT_EQ(Utf8(QORUtStringUtils::FormatCatalogString("Errors", "Broken", "x")), "Unknown");
  EXPECT_EQ(Utf8(QORUtStringUtils::FormatCatalogString("NoSuchCatalog", "Missing", "x")),
            "Unknown");
}

TEST_F(QORUtCatalogStringTest, GetGivesTheMessageWithoutParametersOrTheEmptyText) {
  EXPECT_EQ(Utf8(QORUtStringUtils::GetCatalogString("Errors", "Title")), "Errors of the test");
  // Without a parameter to put in, the %1 stays in the text as written.
  EXPECT_EQ(Utf8(QORUtStringUtils::GetCatalogString("Errors", "Missing")),
            "The file %1 is missing.");
  // Here a missing message is the empty text, where FormatCatalogString gives "Unknown".
  EXPECT_EQ(Utf8(QORUtStringUtils::GetCatalogString("Errors", "NoSuchKey")), "");
  EXPECT_EQ(Utf8(QORUtStringUtils::GetCatalogString("NoSuchCatalog", "Title")), "");
}

// As with scanf, running out of input before any conversion is a failure, but text that does not
// match is not. So "abc" returns true with the value 0, while "" and blanks return false and leave
// the 99 alone. A true result is no proof that a number was read.
TEST(QORUtStringUtilsConvert, ToIntReadsAsScanfAndFailsOnlyOnInputFailure) {
  struct Row {
    const char* text;
    bool result;
    int value;
  };
  const Row rows[] = {
      {"42", true, 42},   {" 12abc", true, 12}, {"-7", true, -7},
      {"+3", true, 3},    {"abc", true, 0},     {"", false, 99},
      {"   ", false, 99}, {"\t\n", false, 99},  {"2147483647", true, 2147483647},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    // 99 appears in no row as a number read, so finding it afterwards means the value was not
    // touched.
    int value = 99;
    EXPECT_EQ(QORUtStringUtils::ConvertToInt(row.text, value), row.result);
    EXPECT_EQ(value, row.value);
  }
}

TEST(QORUtStringUtilsConvert, ToDoubleReadsAsScanfAndFailsOnlyOnInputFailure) {
  struct Row {
    const char* text;
    bool result;
    double value;
  };
  const Row rows[] = {
      {"1.5", true, 1.5}, {" -0.25", true, -0.25}, {"1.5e3x", true, 1500.0}, {"7", true, 7.0},
      {"x1", true, 0.0},  {"", false, 99.0},       {" ", false, 99.0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    double value = 99.0;
    EXPECT_EQ(QORUtStringUtils::ConvertToDouble(row.text, value), row.result);
    EXPECT_EQ(value, row.value);
  }
  // A number too large for a double still counts as read: the result is true and the value
  // infinite.
  double huge = 0.0;
  EXPECT_TRUE(QORUtStringUtils::ConvertToDouble("1e999", huge));
  EXPECT_TRUE(std::isinf(huge));
}

// Unlike the two conversions above, text without a number returns false here and keeps the old
// time. "-5" also returns false, but only after the time was set to -5, so a caller cannot count
// on an unchanged time after a failure.
TEST(QORUtStringUtilsConvert, ToPLXTimeReadsACountOfSeconds) {
  struct Row {
    const char* text;
    bool result;
    std::int64_t count;  // of the time afterwards
    int status;
  };
  const Row rows[] = {
      {"1700000000", true, 1700000000, PLXTime::StatusValid},
      {" 0 seconds", true, 0, PLXTime::StatusValid},
      {"-5", false, -5, PLXTime::StatusInvalid},  // assigned, but not a valid time
      {"abc", false, 123, PLXTime::StatusValid},  // unchanged
      {"   ", false, 123, PLXTime::StatusValid},  // unchanged
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    PLXTime time(123);
    EXPECT_EQ(QORUtStringUtils::ConvertToPLXTime(row.text, time), row.result);
    EXPECT_EQ(time.GetTimeCount(), row.count);
    EXPECT_EQ(time.GetStatus(), row.status);
  }
}

TEST(QORUtStringUtilsConvert, ToPLXTimeOfTheEmptyTextRaisesTheAssertion) {
  ScopedEnvVar noEnvironmentStage("QOR_DevelopmentStage", std::nullopt);
  PLXDevelopmentStageScope stage(false);
  ScopedRecordingTraceListener trace;
  PLXTime time(123);
  EXPECT_FALSE(QORUtStringUtils::ConvertToPLXTime("", time));
  EXPECT_EQ(time.GetTimeCount(), 123);
  // Fatal, because the next line takes the first report by index.
  ASSERT_EQ(trace.Texts().size(), 1u);
  const std::string& report = trace.Texts()[0];
  // The report is checked in two parts, before and after its line number, so that moving the
  // assertion within its source does not break the test.
  EXPECT_EQ(report.rfind("Assert at QORUtilities\\QORUtGeneral.m\\src\\QORUtStringUtils, line ", 0),
            0u)
      << report;
  EXPECT_NE(report.find(":\nQORUtStringUtils::ConvertToPLXTime iStr is empty\n"), std::string::npos)
      << report;
}

// The rows fit a scan that stops at the first character other than a digit, "-" or ".". What comes
// before it needs a digit, a minus only in front and at most one point. So "1.2a." passes, as its
// second point lies behind the "a", but "1.2.3" and "1-" do not.
TEST(QORUtStringUtilsIsNumeric, LooksAtTheStartOfTheText) {
  struct Row {
    const char* text;
    bool numeric;
  };
  const Row rows[] = {
      {"12", true},
      {"-12.5", true},
      {".5", true},
      {"5.", true},
      {"12a", true},
      {"-.5", true},
      {"0", true},
      {"1.2a.", true},
      {"", false},
      {"a12", false},
      {"-", false},
      {".", false},
      {"-.", false},
      {"1-2", false},
      {"1-", false},
      {"--1", false},
      {"1.2.3", false},
      {" 1", false},
      {"\xEF\xBC\x91", false},  // fullwidth one
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(QORUtStringUtils::IsNumeric(row.text), row.numeric);
  }
}

TEST(QORUtStringUtilsEndsWith, ComparesTheLastCharactersWithOrWithoutCase) {
  struct Row {
    const char* text;
    const char* suffix;
    bool exact;
    bool ignoringCase;
  };
  // A suffix longer than the text does not match, and an empty one matches even the empty text.
  // Lengths are those of the unfolded texts: the last three characters of "Größe" are "öße", which
  // is not "SSE" although "ß" folds to "ss".
  const Row rows[] = {
      {"File.TXT", ".txt", false, true},   {"File.txt", ".txt", true, true},
      {"File.txt", "", true, true},        {"", "", true, true},
      {"txt", ".txt", false, false},       {"File.txt", ".doc", false, false},
      {"STRASSE", "straße", false, false},  // folding changes the length: not the same tail
      {"Größe", "SSE", false, false},      {"GRÖSSE", "össe", false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.text) + " / " + row.suffix);
    EXPECT_EQ(QORUtStringUtils::EndsWith(row.text, row.suffix, false), row.exact);
    EXPECT_EQ(QORUtStringUtils::EndsWith(row.text, row.suffix, true), row.ignoringCase);
  }
}

TEST(QORUtStringUtilsExtractExtension, GivesTheTextAfterTheLastPoint) {
  struct Row {
    const char* path;
    const char* extension;
  };
  // Folder separators are not looked at, so a point in a folder name counts when the file name has
  // none. No point and a point at the end both give the empty text and cannot be told apart.
  const Row rows[] = {
      {"archive.tar.gz", "gz"},
      {"part.CATPart", "CATPart"},
      {"README", ""},
      {"ends.", ""},
      {"", ""},
      {".hidden", "hidden"},
      {"dir.old\\file", "old\\file"},
      {"dir.old/file", "old/file"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    // A named text, so that it can be compared with the row again after the call.
    PLXUnicodeString path(row.path);
    EXPECT_EQ(Utf8(QORUtStringUtils::ExtractExtension(path)), row.extension);
    EXPECT_EQ(Utf8(path), row.path) << "the path is not changed";
  }
}

// The runs joined together give the text back, with leading zeros kept. A sign or decimal point is
// ordinary text, so "-3.5" makes four runs. The empty text gives one empty run, not an empty list.
TEST(QORUtStringUtilsSplitStringWithNumbers, CutsTheTextIntoRunsOfDigitsAndOthers) {
  struct Row {
    const char* text;
    Utf8Texts runs;
  };
  const Row rows[] = {
      {"Part12b", {"Part", "12", "b"}},
      {"12ab", {"12", "ab"}},
      {"007", {"007"}},
      {"Part", {"Part"}},
      {"", {""}},
      {"a1b22c333", {"a", "1", "b", "22", "c", "333"}},
      {"Sketch 7b", {"Sketch ", "7", "b"}},
      {"-3.5", {"-", "3", ".", "5"}},
      {"x\xEF\xBC\x91"
       "2",
       {"x\xEF\xBC\x91", "2"}},  // only "0" to "9" are digits
      {"a\xFF"
       "1",
       {"a\xEF\xBF\xBD", "1"}},  // an invalid byte came in as U+FFFD
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    PLXListValPLXUnicodeString runs;
    QORUtStringUtils::SplitStringWithNumbers(row.text, runs);
    EXPECT_EQ(Utf8(runs), row.runs);
  }
}

TEST(QORUtStringUtilsSplitStringWithNumbers, AppendsToWhatTheListHolds) {
  PLXListValPLXUnicodeString runs;
  runs.Append("kept");
  QORUtStringUtils::SplitStringWithNumbers("a1", runs);
  QORUtStringUtils::SplitStringWithNumbers("", runs);
  EXPECT_EQ(Utf8(runs), (Utf8Texts{"kept", "a", "1", ""}));
}

// Each character has one pass that takes its whole run at the chosen ends. In "  x\r\n" the return
// pass finds a line feed at the end and takes nothing. The line feed pass then bares the "\r", too
// late for it to go. "x\n\r\t " has the reverse order at its end and is stripped fully.
TEST(QORUtStringUtilsStripWhitespace, StripsSpaceTabReturnAndLineFeedOnceEachInThatOrder) {
  struct Row {
    PLXStripMode mode;
    const char* text;
    const char* expected;
  };
  const Row rows[] = {
      {PLXStripModeBoth, "  x\r\n", "x\r"},
      {PLXStripModeBoth, "\n x", " x"},
      {PLXStripModeBoth, "\t x", " x"},
      {PLXStripModeBoth, " \t\r\nx \t\r\n", "x \t\r"},  // the order suits leading runs only
      {PLXStripModeBoth, " \t \tx", " \tx"},
      {PLXStripModeLeading, "  x  ", "x  "},
      {PLXStripModeTrailing, "  x  ", "  x"},
      {PLXStripModeTrailing, "x\n\n\n", "x"},
      {PLXStripModeBoth, " \t\r\n", ""},
      {PLXStripModeTrailing, "x\n\r\t ", "x"},
      {PLXStripModeBoth, "", ""},
      {PLXStripModeBoth, "\v x \f", "\v x \f"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(Utf8(QORUtStringUtils::StripWhitespace(row.mode, row.text)), row.expected);
  }
}

TEST(QORUtStringUtilsUUIDToHexString, WritesTheSixteenBytesAsUpperCaseHex) {
  // The old contents must vanish, which shows that the text is replaced and not appended to.
  PLXUnicodeString text("previous contents");
  PLXUuid nil;
  QORUtStringUtils::UUIDToHexString(nil, text);
  EXPECT_EQ(Utf8(text), std::string(32, '0'));

  // The byte 0x01 checks that each byte gives two digits: it must appear as "01", or the text
  // would be shorter than 32 characters.
  PLXUuid uuid(PLXUuid::Bytes{0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0, 0x01, 0x23, 0x45,
                              0x67, 0x89, 0xAB, 0xCD, 0xEF});
  QORUtStringUtils::UUIDToHexString(uuid, text);
  EXPECT_EQ(Utf8(text), "123456789ABCDEF00123456789ABCDEF");
}

TEST(QORUtStringUtilsUUIDToHexString, NewUuidGivesItsTextWithoutHyphens) {
  PLXUuid uuid = PLXUuid::Generate();
  PLXUnicodeString text;
  QORUtStringUtils::UUIDToHexString(uuid, text);
  std::string expected = uuid.ToText();
  std::erase(expected, '-');
  // toupper is undefined for a negative char, hence the cast to unsigned char first.
  for (char& c : expected) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(Utf8(text), expected);
}

}  // namespace
