/*
 * Proves that two decimal separators come from two separate sources: the C runtime's LC_NUMERIC
 * locale, and the user's locale variables in the environment. A test first sets up its source,
 * with setlocale or a ScopedUserLocale, then either reads the separator or hands a Change function
 * and a row table to CheckRows. The source has to be in place before the call, since the same text
 * succeeds under a comma and fails under a point. The fixture puts the process locale back after
 * each test, and a ScopedUserLocale holds for its block.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <optional>
#include <string>

#include "PLXUnicodeString.h"
#include "QORUtLocaleServices.h"
#include "QORUtLocaleTestSupport.h"

namespace {

using QORUtLocaleServicesTest = LocaleTest;

// One call of a Change operation: the text before, the result and the text after.
struct ChangeRow {
  const char* input;
  HRESULT result;
  const char* output;
};

// Under a comma every point is replaced, so "1.2.3" becomes "1,2,3". A text without a point has
// nothing to change, which counts as E_FAIL and not as a success.
const ChangeRow kCommaRows[] = {
    {"1.5", S_OK, "1,5"}, {"1.2.3", S_OK, "1,2,3"}, {".", S_OK, ","},
    {"15", E_FAIL, "15"}, {"", E_FAIL, ""},
};

// When the separator is itself a point there is nothing to convert, so even "1.5" gives E_FAIL and
// must come back as it was.
const ChangeRow kPointRows[] = {
    {"1.5", E_FAIL, "1.5"},
    {"15", E_FAIL, "15"},
    {"", E_FAIL, ""},
};

template <class Change>
void CheckRows(Change iChange, const ChangeRow* iBegin, const ChangeRow* iEnd) {
  for (const ChangeRow* row = iBegin; row != iEnd; ++row) {
    SCOPED_TRACE(std::string("'") + row->input + "'");
    // The operation edits its argument in place, so each row needs a text of its own.
    PLXUnicodeString text(row->input);
    EXPECT_EQ(iChange(text), row->result);
    EXPECT_EQ(text, row->output);
  }
}

TEST_F(QORUtLocaleServicesTest, LocaleDecimalPointComesFromTheCRuntime) {
  PLXUnicodeString point;
  ASSERT_NE(std::setlocale(LC_NUMERIC, "C"), nullptr);
  EXPECT_EQ(QORUtLocaleServices::GetDecimalPointForLocale(point), S_OK);
  EXPECT_EQ(point, ".");
  // A fatal failure inside a helper only leaves the helper. This wrapper ends the test as well, so
  // the comma is not expected in a locale that was never set.
  ASSERT_NO_FATAL_FAILURE(UseCommaLocale());
  EXPECT_EQ(QORUtLocaleServices::GetDecimalPointForLocale(point), S_OK);
  EXPECT_EQ(point, ",");
}

TEST_F(QORUtLocaleServicesTest, ChangeToLocaleReplacesEveryPointUnderACommaLocale) {
  ASSERT_NO_FATAL_FAILURE(UseCommaLocale());
  CheckRows(&QORUtLocaleServices::ChangeDecimalPointToLocale, std::begin(kCommaRows),
            std::end(kCommaRows));
}

TEST_F(QORUtLocaleServicesTest, ChangeToLocaleFailsUnderThePointLocale) {
  ASSERT_NE(std::setlocale(LC_NUMERIC, "C"), nullptr);
  CheckRows(&QORUtLocaleServices::ChangeDecimalPointToLocale, std::begin(kPointRows),
            std::end(kPointRows));
}

TEST_F(QORUtLocaleServicesTest, LangDecimalPointComesFromTheUsersSetting) {
  PLXUnicodeString point;
  {
    const ScopedUserLocale german(kCommaLocale);
    EXPECT_EQ(QORUtLocaleServices::GetDecimalPointForLang(point), S_OK);
    EXPECT_EQ(point, ",");
  }
  // The text still holds the comma from the block above, so reading "." proves it was overwritten.
  const ScopedUserLocale none(std::nullopt);
  EXPECT_EQ(QORUtLocaleServices::GetDecimalPointForLang(point), S_OK);
  EXPECT_EQ(point, ".");
}

TEST_F(QORUtLocaleServicesTest, ChangeToLangReplacesEveryPointUnderACommaLanguage) {
  const ScopedUserLocale german(kCommaLocale);
  CheckRows(&QORUtLocaleServices::ChangeDecimalPointToLang, std::begin(kCommaRows),
            std::end(kCommaRows));
}

TEST_F(QORUtLocaleServicesTest, ChangeToLangFailsUnderAPointLanguage) {
  for (const char* language : {"C", "en_US.UTF-8"}) {
    SCOPED_TRACE(language);
    const ScopedUserLocale setting(language);
    CheckRows(&QORUtLocaleServices::ChangeDecimalPointToLang, std::begin(kPointRows),
              std::end(kPointRows));
  }
}

TEST_F(QORUtLocaleServicesTest, AFailingLanguageQueryFailsAndLeavesTheText) {
  const ScopedUserLocale unreadable(std::string(5000, 'x'));
  // The "?" shows that the query writes its fallback "." even though it returns E_FAIL.
  PLXUnicodeString point(u"?");
  EXPECT_EQ(QORUtLocaleServices::GetDecimalPointForLang(point), E_FAIL);
  EXPECT_EQ(point, ".");
  PLXUnicodeString text("1.5");
  EXPECT_EQ(QORUtLocaleServices::ChangeDecimalPointToLang(text), E_FAIL);
  EXPECT_EQ(text, "1.5");
}

// The language's separator is the user's setting and the locale's is the C runtime's: each
// follows its own source only.
TEST_F(QORUtLocaleServicesTest, LanguageAndLocaleAreIndependent) {
  PLXUnicodeString text("1.5");
  {
    const ScopedUserLocale german(kCommaLocale);
    ASSERT_NE(std::setlocale(LC_NUMERIC, "C"), nullptr);
    EXPECT_EQ(QORUtLocaleServices::ChangeDecimalPointToLocale(text), E_FAIL);
    EXPECT_EQ(QORUtLocaleServices::ChangeDecimalPointToLang(text), S_OK);
    EXPECT_EQ(text, "1,5");
  }
  // The text is "1,5" by now. Without a fresh point both calls below would fail for the wrong
  // reason.
  text = PLXUnicodeString("1.5");
  const ScopedUserLocale none(std::nullopt);
  ASSERT_NO_FATAL_FAILURE(UseCommaLocale());
  EXPECT_EQ(QORUtLocaleServices::ChangeDecimalPointToLang(text), E_FAIL);
  EXPECT_EQ(QORUtLocaleServices::ChangeDecimalPointToLocale(text), S_OK);
  EXPECT_EQ(text, "1,5");
}

}  // namespace
