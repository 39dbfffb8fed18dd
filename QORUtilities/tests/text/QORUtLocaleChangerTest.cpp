/*
 * Checks guards that switch the C locale for a scope and put the previous one back at its end. The
 * locale is state of the whole process, so the tests set a locale with a decimal comma, open a
 * guard in an inner block, and compare setlocale's names and the library's decimal point inside
 * and after it. Nested guards must end in reverse order, which block scope ensures.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <type_traits>

#include "PLXUnicodeString.h"
#include "QORUtLocaleServices.h"
#include "QORUtLocaleTestSupport.h"
#include "QORUtScopedLocaleChanger.h"
#include "QORUtScopedNumericLocaleChanger.h"

namespace {

using QORUtScopedLocaleChangerTest = LocaleTest;

// Two guards must never put back (and free) the same saved name.
static_assert(!std::is_copy_constructible_v<QORUtScopedLocaleChanger>);
static_assert(!std::is_copy_assignable_v<QORUtScopedLocaleChanger>);
static_assert(!std::is_copy_constructible_v<QORUtScopedNumericLocaleChanger>);

// Asks the library's locale service, so the tests see the effect of a guard on number text and not
// just the locale's name.
PLXUnicodeString LocalePoint() {
  PLXUnicodeString point;
  QORUtLocaleServices::GetDecimalPointForLocale(point);
  return point;
}

TEST_F(QORUtScopedLocaleChangerTest, DefaultGuardPutsEveryCategoryToC) {
  // Stops the test when the helper fails fatally; a fatal failure in a called function would
  // otherwise end just that function.
  ASSERT_NO_FATAL_FAILURE(UseCommaLocale(LC_ALL));
  const std::string before = CurrentLocale(LC_ALL);
  {
    const QORUtScopedLocaleChanger guard;
    EXPECT_EQ(CurrentLocale(LC_ALL), "C");
    EXPECT_EQ(LocalePoint(), ".");
  }
  EXPECT_EQ(CurrentLocale(LC_ALL), before);
  EXPECT_EQ(LocalePoint(), ",");
}

TEST_F(QORUtScopedLocaleChangerTest, NumericGuardChangesOnlyTheNumericCategory) {
  ASSERT_NO_FATAL_FAILURE(UseCommaLocale(LC_NUMERIC));
  // Collation gets the comma locale too, so a guard that touched more than the numeric category
  // would be noticed.
  ASSERT_NO_FATAL_FAILURE(UseCommaLocale(LC_COLLATE));
  {
    const QORUtScopedNumericLocaleChanger guard;
    EXPECT_EQ(CurrentLocale(LC_NUMERIC), "C");
    EXPECT_EQ(LocalePoint(), ".");
    EXPECT_EQ(CurrentLocale(LC_COLLATE), kCommaLocale);
  }
  EXPECT_EQ(CurrentLocale(LC_NUMERIC), kCommaLocale);
  EXPECT_EQ(LocalePoint(), ",");
  EXPECT_EQ(CurrentLocale(LC_COLLATE), kCommaLocale);
}

TEST_F(QORUtScopedLocaleChangerTest, NestedGuardsRestoreInReverseOrder) {
  // Starting from "C" makes the outer guard's switch to the comma locale visible.
  ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);
  const std::string start = CurrentLocale(LC_ALL);
  {
    const QORUtScopedLocaleChanger outer(LC_NUMERIC, kCommaLocale);
    // The guard's constructor does not report a missing locale, so the test checks that the switch
    // happened before relying on it.
    ASSERT_EQ(CurrentLocale(LC_NUMERIC), kCommaLocale)
        << "the locale " << kCommaLocale
        << " is missing; generate it with cmake/ensure-test-locales.sh";
    {
      const QORUtScopedNumericLocaleChanger inner;
      EXPECT_EQ(CurrentLocale(LC_NUMERIC), "C");
    }
    EXPECT_EQ(CurrentLocale(LC_NUMERIC), kCommaLocale);
  }
  EXPECT_EQ(CurrentLocale(LC_ALL), start);
}

TEST_F(QORUtScopedLocaleChangerTest, ARejectedNameLeavesTheCategoryAndStillRestores) {
  ASSERT_NO_FATAL_FAILURE(UseCommaLocale(LC_NUMERIC));
  {
    // setlocale refuses this name and leaves the category unchanged, but the guard has still saved
    // the old name and puts it back at the end.
    const QORUtScopedLocaleChanger guard(LC_NUMERIC, "xx_NOWHERE.UTF-8");
    EXPECT_EQ(CurrentLocale(LC_NUMERIC), kCommaLocale);
    ASSERT_NE(std::setlocale(LC_NUMERIC, "C"), nullptr);  // changed while the guard lives
  }
  EXPECT_EQ(CurrentLocale(LC_NUMERIC), kCommaLocale);
}

TEST_F(QORUtScopedLocaleChangerTest, AnUnknownCategoryChangesNothing) {
  // The number is not a locale category. The guard is created and destroyed within one line, so
  // the comparison covers both its constructor and its destructor.
  const std::string before = CurrentLocale(LC_ALL);
  { const QORUtScopedLocaleChanger guard(-12345, "C"); }
  EXPECT_EQ(CurrentLocale(LC_ALL), before);
}

}  // namespace
