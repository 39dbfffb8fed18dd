// QORStringArg: the text each kind of value gives a message, and copies that keep it.
#include "QORStringArg.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <string>

#include "PLXString.h"
#include "PLXUnicodeString.h"

namespace {

std::string Utf8(const PLXUnicodeString& iText) { return iText.ConvertToUTF8(); }

// Each row turns its value into a QORStringArg by implicit conversion, so the table also pins down
// which overload a plain argument picks.
TEST(QORStringArg, TextOfEachKindOfValue) {
  char mutableText[] = "mutable";
  const char* nullText = nullptr;
  const QORStringArg original(PLXUnicodeString("copied"));
  struct Row {
    const char* what;
    QORStringArg arg;
    const char* expected;
  };
  // The literal 0 must read as the number "0", not as a null pointer, and a literal text must not
  // turn into "true". A null char pointer gives empty text, while nullptr and a null void pointer
  // give "0x0". Doubles keep six significant digits: 1234567.0 becomes "1.23457e+06".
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
  // INT_MIN is here because its magnitude does not fit in an int, so a conversion that negates
  // first would overflow. 9, 10, 99 and 100 sit where the digit count changes. The cast below
  // reuses the negative values as large unsigned ones: -1 becomes 4294967295.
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
  // The all-ones address has the most digits a pointer can have, and 0xABC has few, which shows up
  // any padding.
  void* const pointers[] = {&object, reinterpret_cast<void*>(~std::uintptr_t{0}),
                            reinterpret_cast<void*>(std::uintptr_t{0xABC})};
  for (void* pointer : pointers) {
    char expected[64];
    std::snprintf(expected, sizeof(expected), "%p", pointer);
    const std::string text = Utf8(QORStringArg(pointer).Get());
    SCOPED_TRACE(expected);
    EXPECT_EQ(text.rfind("0x", 0), 0u);
    // The search starts at index 1 to step over the leading prefix, so a hit would mean a second
    // one.
    EXPECT_EQ(text.find("0x", 1), std::string::npos);
    // The digits after printf's own "0x" are looked for anywhere in the text, so leading zeros
    // would be accepted.
    EXPECT_NE(text.find(std::string(expected).substr(2)), std::string::npos);
  }
  // Pointers of other types are pointers, not truth values.
  EXPECT_EQ(QORStringArg(constant).Get(), QORStringArg(static_cast<void*>(&object)).Get());
  EXPECT_EQ(QORStringArg(&object).Get(), QORStringArg(static_cast<void*>(&object)).Get());
}

TEST(QORStringArg, CopyAndAssignmentKeepTheText) {
  // The target starts with the text "1", so the assignment has to replace a text and not just fill
  // an empty one.
  QORStringArg target(1);
  const QORStringArg source("source");
  target = source;
  EXPECT_EQ(target.Get(), "source");
  EXPECT_EQ(QORStringArg(target).Get(), "source");
}

}  // namespace
