#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "PLXSysGetLocalDecimalChar.h"
#include "PLXTestSupport.h"
#include "PLXUnicodeString.h"

namespace {

// The user's locale settings for one case; a null value leaves the variable unset.
struct LocaleSetting {
  const char* lcAll;
  const char* lcNumeric;
  const char* lang;
};

// Puts the three locale variables to iSetting for the life of the scope.
class ScopedLocaleSetting {
 public:
  explicit ScopedLocaleSetting(const LocaleSetting& iSetting)
      : _lcAll("LC_ALL", iSetting.lcAll),
        _lcNumeric("LC_NUMERIC", iSetting.lcNumeric),
        _lang("LANG", iSetting.lang) {}

 private:
  ScopedEnvVar _lcAll;
  ScopedEnvVar _lcNumeric;
  ScopedEnvVar _lang;
};

TEST(PLXSysGetLocalDecimalCharTest, FollowsTheUsersNumericLocaleSetting) {
  struct Row {
    const char* label;
    LocaleSetting setting;
    const char16_t* expected;
  };
  const Row rows[] = {
      {"nothing set", {nullptr, nullptr, nullptr}, u"."},
      {"LANG German", {nullptr, nullptr, "de_DE.UTF-8"}, u","},
      {"LC_NUMERIC over LANG", {nullptr, "de_DE.UTF-8", "en_US.UTF-8"}, u","},
      {"LC_ALL over LC_NUMERIC", {"en_US.UTF-8", "de_DE.UTF-8", "de_DE.UTF-8"}, u"."},
      {"empty LC_ALL counts as unset", {"", "de_DE.UTF-8", nullptr}, u","},
      {"the C locale", {nullptr, nullptr, "C.UTF-8"}, u"."},
      {"the POSIX locale", {"POSIX", nullptr, "de_DE.UTF-8"}, u"."},
      {"a modifier", {nullptr, nullptr, "de_DE@euro"}, u","},
      {"country, not only language", {nullptr, nullptr, "de_CH.UTF-8"}, u"."},
      {"a separator outside ASCII", {nullptr, nullptr, "ar_EG.UTF-8"}, u"\u066B"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    const ScopedLocaleSetting setting(row.setting);
    PLXUnicodeString separator(u".");
    EXPECT_EQ(PLXSysGetLocalDecimalChar(separator), S_OK);
    EXPECT_EQ(separator, PLXUnicodeString(row.expected));
  }
}

// The locale data answers a language it has no data for with its default locale, which it fixes
// once per process from the environment. Asking for German first makes that default a comma
// locale wherever this test runs first in its process (as under ctest); unknown languages still
// get the root data's point.
TEST(PLXSysGetLocalDecimalCharTest, ALanguageWithoutLocaleDataGetsThePoint) {
  PLXUnicodeString separator;
  {
    const ScopedLocaleSetting german({"de_DE.UTF-8", "de_DE.UTF-8", "de_DE.UTF-8"});
    ASSERT_EQ(PLXSysGetLocalDecimalChar(separator), S_OK);
    ASSERT_EQ(separator, ",");
  }
  for (const char* unknown : {"xx_YY.UTF-8", "@euro", "=", "_"}) {
    SCOPED_TRACE(unknown);
    const ScopedLocaleSetting setting({unknown, nullptr, "de_DE.UTF-8"});
    separator = PLXUnicodeString(u"?");
    EXPECT_EQ(PLXSysGetLocalDecimalChar(separator), S_OK);
    EXPECT_EQ(separator, ".");
  }
}

TEST(PLXSysGetLocalDecimalCharTest, AnUnreadableSettingFailsAndLeavesTheText) {
  const std::string unreadable(5000, 'x');
  const ScopedLocaleSetting setting({unreadable.c_str(), nullptr, nullptr});
  PLXUnicodeString separator(u"unchanged");
  EXPECT_EQ(PLXSysGetLocalDecimalChar(separator), E_FAIL);
  EXPECT_EQ(separator, "unchanged");
}

TEST(PLXSysGetLocalDecimalCharTest, ReadsTheSettingOnEveryCall) {
  PLXUnicodeString separator;
  {
    const ScopedLocaleSetting german({"de_DE.UTF-8", nullptr, nullptr});
    ASSERT_EQ(PLXSysGetLocalDecimalChar(separator), S_OK);
    EXPECT_EQ(separator, ",");
  }
  const ScopedLocaleSetting english({"en_GB.UTF-8", nullptr, nullptr});
  ASSERT_EQ(PLXSysGetLocalDecimalChar(separator), S_OK);
  EXPECT_EQ(separator, ".");
}

}  // namespace
