// What the locale tests share: the locale whose decimal point is a comma, a fixture that puts
// the C runtime's locale back after each test, and the user's locale settings for a scope.
#pragma once

#include <gtest/gtest.h>

#include <clocale>
#include <optional>
#include <string>

#include "QORUtTestEnvironment.h"

// de_DE.UTF-8: its decimal point is a comma. The test run provides it
// (cmake/ensure-test-locales.sh).
inline constexpr const char* kCommaLocale = "de_DE.UTF-8";

// The locale of iCategory as the C runtime names it.
inline std::string CurrentLocale(int iCategory) {
  const char* name = std::setlocale(iCategory, nullptr);
  return name ? name : "";
}

// Each test starts in the locale the process had and gets it back afterwards, whatever the test
// changed, so no locale leaks into the tests that run after it in the same process.
class LocaleTest : public testing::Test {
 protected:
  void SetUp() override { _before = CurrentLocale(LC_ALL); }
  void TearDown() override { std::setlocale(LC_ALL, _before.c_str()); }

  // Switches iCategory to the comma locale. A missing comma locale fails the test rather than
  // skipping it, so that a passing run proves the comma cases ran.
  static void UseCommaLocale(int iCategory = LC_NUMERIC) {
    ASSERT_NE(std::setlocale(iCategory, kCommaLocale), nullptr)
        << "the locale " << kCommaLocale
        << " is missing on this system; generate it with cmake/ensure-test-locales.sh";
  }

  // The locale the test started in.
  const std::string& LocaleBefore() const { return _before; }

 private:
  std::string _before;
};

// The user's locale settings (LC_ALL, LC_NUMERIC, LANG) for the life of the scope: iLocale in
// LC_ALL and the other two unset, or all three unset for no value.
class ScopedUserLocale {
 public:
  explicit ScopedUserLocale(std::optional<std::string> iLocale)
      : _lcAll("LC_ALL", iLocale),
        _lcNumeric("LC_NUMERIC", std::nullopt),
        _lang("LANG", std::nullopt) {}

 private:
  ScopedEnvVar _lcAll;
  ScopedEnvVar _lcNumeric;
  ScopedEnvVar _lang;
};
