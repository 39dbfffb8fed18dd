// Environment variables and the settings folder: the widening of the graphic path by the
// installation folders, and what an unset or empty variable gives.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "PLXUnicodeString.h"
#include "QORUtDbText.h"
#include "QORUtEnvServices.h"
#include "QORUtTestEnvironment.h"

namespace {

using OptionalText = std::optional<std::string>;

// A set graphic path comes back followed by one entry for each piece of the installation path,
// split at semicolons, with "Ix" joined to it. "A;B" thus adds ";A/Ix;B/Ix". The slash is left out
// after a piece that already ends in a separator, and an empty piece gives a bare "Ix".
TEST(QORUtEnvServices, GraphicPathIsWidenedByEveryInstallationFolder) {
  struct Row {
    const char* what;
    OptionalText graphic;
    OptionalText install;
    const char* expected;
    // A failure does not mean that the output was left alone. With the installation path unset the
    // result is E_FAIL and the value still becomes "G"; only an unset graphic path keeps "before".
    HRESULT result;
  };
  const Row rows[] = {
      {"two installation folders", "D:\\g1;D:\\g2", "A;B", "D:\\g1;D:\\g2;A/Ix;B/Ix", S_OK},
      {"a trailing separator adds an entry for the empty piece", "G", "A;", "G;A/Ix;Ix", S_OK},
      {"a folder ending with a separator", "G", "C:\\inst\\", "G;C:\\inst\\Ix", S_OK},
      {"installation path unset: the graphic path alone, and a failure", "G", std::nullopt, "G",
       E_FAIL},
      {"installation path empty", "G", "", "G;Ix", S_OK},
      {"graphic path empty", "", "A", ";A/Ix", S_OK},
      {"graphic path unset: nothing changes", std::nullopt, "A", "before", E_FAIL},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ScopedEnvVar graphic("PLXGraphicPath", row.graphic);
    ScopedEnvVar install("PLXInstallPath", row.install);
    PLXUnicodeString value("before");
    EXPECT_EQ(QORUtEnvServices::GetEnvValue("PLXGraphicPath", value), row.result);
    EXPECT_EQ(value.ConvertToUTF8(), row.expected);
  }
}

// The installation path is set here to show that it has no effect on other names, and the
// semicolon in "a;b" shows that such a value is not split.
TEST(QORUtEnvServices, OtherVariablesAreReadAsTheyStand) {
  ScopedEnvVar install("PLXInstallPath", "A;B");
  ScopedEnvVar set("QORUT_TEST_VALUE", "a;b \u00e9");
  ScopedEnvVar empty("QORUT_TEST_EMPTY", "");
  ScopedEnvVar unset("QORUT_TEST_UNSET", std::nullopt);

  PLXUnicodeString value("before");
  EXPECT_EQ(QORUtEnvServices::GetEnvValue("QORUT_TEST_VALUE", value), S_OK);
  EXPECT_EQ(value.ConvertToUTF8(), "a;b \u00e9");
  EXPECT_EQ(QORUtEnvServices::GetEnvValue("QORUT_TEST_EMPTY", value), S_OK);
  EXPECT_TRUE(value.IsEmpty());
  // The read of the empty variable has cleared the value, so the marker is put back. One check
  // after the three failing reads is enough, because none of them may write.
  value = "before";
  EXPECT_EQ(QORUtEnvServices::GetEnvValue("QORUT_TEST_UNSET", value), E_FAIL);
  EXPECT_EQ(QORUtEnvServices::GetEnvValue(nullptr, value), E_FAIL);
  EXPECT_EQ(QORUtEnvServices::GetEnvValue("", value), E_FAIL);
  EXPECT_EQ(value.ConvertToUTF8(), "before");
  // The comparison with "PLXGraphicPath" is exact: another letter case is not widened.
  ScopedEnvVar lower("plxgraphicpath", "G");
  EXPECT_EQ(QORUtEnvServices::GetEnvValue("plxgraphicpath", value), S_OK);
  EXPECT_EQ(value.ConvertToUTF8(), "G");
}

// Unlike the installation path, the settings folder is not split at a semicolon, and the name is
// joined with a backslash even after a folder written with slashes. An empty folder fails just as
// an unset one does, although GetEnvValue answers S_OK for an empty variable.
TEST(QORUtEnvServices, PathInSettingsJoinsTheWholeFolderAndTheName) {
  struct Row {
    OptionalText folder;
    const char* expected;
    HRESULT result;
  };
  const Row rows[] = {
      {"C:\\S", "C:\\S\\x.xml", S_OK},
      {"/home/u/settings;other", "/home/u/settings;other\\x.xml", S_OK},
      {"", "untouched", E_FAIL},
      {std::nullopt, "untouched", E_FAIL},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.expected);
    ScopedEnvVar folder("PLXUserSettingPath", row.folder);
    PLXUnicodeString path("untouched");
    EXPECT_EQ(QORUtEnvServices::GetPathInSettings("x.xml", path), row.result);
    EXPECT_EQ(path.ConvertToUTF8(), row.expected);
  }
}

TEST(QORUtEnvServices, IsVariableSetAndEqualToNeedsASuccessfulRead) {
  ScopedEnvVar set("QORUT_TEST_VALUE", "on");
  ScopedEnvVar unset("QORUT_TEST_UNSET", std::nullopt);
  EXPECT_TRUE(QORUtEnvServices::IsVariableSetAndEqualTo("QORUT_TEST_VALUE", "on"));
  EXPECT_FALSE(QORUtEnvServices::IsVariableSetAndEqualTo("QORUT_TEST_VALUE", "ON"));
  // An unset variable is not equal to the empty text: the failed read decides, not a comparison
  // with whatever text it left.
  EXPECT_FALSE(QORUtEnvServices::IsVariableSetAndEqualTo("QORUT_TEST_UNSET", ""));

  // Without installation folders the graphic path reads as a failure, even when it matches.
  ScopedEnvVar graphic("PLXGraphicPath", "G");
  ScopedEnvVar install("PLXInstallPath", std::nullopt);
  EXPECT_FALSE(QORUtEnvServices::IsVariableSetAndEqualTo("PLXGraphicPath", "G"));
}

// The calls are made without any set-up. They pin down E_FAIL as the result, and that ReadText
// leaves its output as it was.
TEST(QORUtDbText, EveryOperationFailsWithoutEffect) {
  PLXUnicodeString text("untouched");
  EXPECT_EQ(QORUtDbText::ReadText("key", text), E_FAIL);
  EXPECT_EQ(text.ConvertToUTF8(), "untouched");
  EXPECT_EQ(QORUtDbText::WriteText("key", "text"), E_FAIL);
  EXPECT_EQ(QORUtDbText::WriteFileToDB("key", "/tmp/a"), E_FAIL);
  EXPECT_EQ(QORUtDbText::WriteFileToDisk("key", "/tmp/a"), E_FAIL);
}

}  // namespace
