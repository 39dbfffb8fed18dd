#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "FormatReference.h"
#include "PLXListValPLXString.h"
#include "PLXListValPLXUnicodeString.h"
#include "PLXString.h"
#include "PLXUnicodeString.h"
#include "QORStringArg.h"
#include "QORUtStringUtils.h"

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

TEST(QORUtStringUtilsFormat, ReplacesPlaceholdersPassByPass) {
  struct Row {
    const char* format;
    Texts args;
    const char* expected;
  };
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
    EXPECT_EQ(result, ReferenceFormat(row.format, row.args));
  }
}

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
  const Row rows[] = {
      {WithUnit("a", 0xD800, "{0}"), {"x"}},
      {PLXUnicodeString("{0}{1}"), {WithUnit("", 0xD83D, ""), WithUnit("", 0xDE00, "")}},
      {WithUnit("{0}", 0xDC00, "{1}"), {"{1}", WithUnit("", 0xD800, "")}},
      {PLXUnicodeString("{1}{0}"), {"", WithUnit("", 0xDFFF, "{0}")}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(Utf8(row.format));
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
  for (std::size_t begin = 0, length = 1; length <= 6; ++length) {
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
        if (FormatWithList(format, args) != ReferenceFormat(format, args) && ++mismatches < 5) {
          ADD_FAILURE() << "format '" << format << "' args '" << first << "' '" << second << "'";
        }
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(QORStringArg, TextOfEachKindOfValue) {
  char mutableText[] = "mutable";
  const char* nullText = nullptr;
  const QORStringArg original(PLXUnicodeString("copied"));
  struct Row {
    const char* what;
    QORStringArg arg;
    const char* expected;
  };
  const Row rows[] = {
      {"copy", QORStringArg(original), "copied"},
      {"unicode string", PLXUnicodeString("caf\xC3\xA9"), "caf\xC3\xA9"},
      {"narrow string", PLXString("\xE2\x82\xAC 5"), "\xE2\x82\xAC 5"},
      {"literal", "literal", "literal"},
      {"char pointer", mutableText, "mutable"},
      {"null char pointer", nullText, ""},
      {"utf-16 literal", u"wide \u00e9", "wide \xC3\xA9"},
      {"wide literal", L"wide", "wide"},
      {"negative int", -42, "-42"},
      {"zero", 0, "0"},
      {"smallest int", INT_MIN, "-2147483648"},
      {"largest int", INT_MAX, "2147483647"},
      {"largest unsigned", 4294967295u, "4294967295"},
      {"half", 0.5, "0.5"},
      {"tenth", 0.1, "0.1"},
      {"large double", 1234567.0, "1.23457e+06"},
      {"small double", 0.00001, "1e-05"},
      {"true", true, "true"},
      {"false", false, "false"},
      {"null void pointer", static_cast<void*>(nullptr), "0x0"},
      {"nullptr", nullptr, "0x0"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(Utf8(row.arg.Get()), row.expected);
  }
}

TEST(QORStringArg, NumbersReadAsTheirPrintfText) {
  const int values[] = {INT_MIN, INT_MIN + 1, -1000000, -10, -9,    -1,      0,      1,
                        9,       10,          99,       100, 65535, 1 << 30, INT_MAX};
  for (const int value : values) {
    SCOPED_TRACE(value);
    PLXUnicodeString expected;
    expected.BuildFromNum(value, "%d");
    EXPECT_EQ(QORStringArg(value).Get(), expected);
    const unsigned int unsignedValue = static_cast<unsigned int>(value);
    expected.BuildFromNum(unsignedValue, "%u");
    EXPECT_EQ(QORStringArg(unsignedValue).Get(), expected);
  }
}

TEST(QORStringArg, PointerTextIsTheHexAddressWithOnePrefix) {
  int object = 0;
  const int* constant = &object;
  void* const pointers[] = {&object, reinterpret_cast<void*>(~std::uintptr_t{0}),
                            reinterpret_cast<void*>(std::uintptr_t{0xABC})};
  for (void* pointer : pointers) {
    char expected[64];
    std::snprintf(expected, sizeof(expected), "%p", pointer);
    const std::string text = Utf8(QORStringArg(pointer).Get());
    SCOPED_TRACE(expected);
    EXPECT_EQ(text.rfind("0x", 0), 0u);
    EXPECT_EQ(text.find("0x", 1), std::string::npos);
    EXPECT_NE(text.find(std::string(expected).substr(2)), std::string::npos);
  }
  // Pointers of other types are pointers, not truth values.
  EXPECT_EQ(QORStringArg(constant).Get(), QORStringArg(static_cast<void*>(&object)).Get());
  EXPECT_EQ(QORStringArg(&object).Get(), QORStringArg(static_cast<void*>(&object)).Get());
}

TEST(QORStringArg, CopyAndAssignmentKeepTheText) {
  QORStringArg target(1);
  const QORStringArg source("source");
  target = source;
  EXPECT_EQ(target.Get(), "source");
  EXPECT_EQ(QORStringArg(target).Get(), "source");
}

template <class Text, class List>
void ExpectSplit(const char* iText, const char* iSeparator,
                 const std::vector<std::string>& iExpected) {
  List fields;
  fields.Append(Text("kept"));
  QORUtStringUtils::Split(Text(iText), Text(iSeparator), fields);
  ASSERT_EQ(fields.Size(), static_cast<int>(iExpected.size()) + 1);
  EXPECT_EQ(fields[1], Text("kept"));
  for (std::size_t i = 0; i < iExpected.size(); ++i) {
    EXPECT_EQ(fields[static_cast<int>(i) + 2], Text(iExpected[i].c_str())) << "field " << i;
  }
}

TEST(QORUtStringUtilsSplit, AppendsEveryFieldIncludingEmptyOnes) {
  struct Row {
    const char* text;
    const char* separator;
    std::vector<std::string> fields;
  };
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
  QORUtStringUtils::Split(PLXString("\xC3\xA9|\xC3\xA9"), PLXString("\xA9"), narrow);
  ASSERT_EQ(narrow.Size(), 3);
  EXPECT_EQ(narrow[2], PLXString("|\xC3"));
  PLXListValPLXUnicodeString wide;
  QORUtStringUtils::Split(PLXUnicodeString("\xC3\xA9|\xC3\xA9"), PLXUnicodeString("|"), wide);
  ASSERT_EQ(wide.Size(), 2);
  EXPECT_EQ(wide[2], PLXUnicodeString("\xC3\xA9"));
}

}  // namespace
