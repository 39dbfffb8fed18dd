/*
 * Saves settings through QORUtUserSettings into a database in the test's own folder and reads them
 * back, usually through a new object. PLXUserSettingPath leads the settings code to that folder,
 * so the fixture sets it before a test body runs. An object saves its writes when it is destroyed,
 * so the scopes and temporaries here decide when the database is written, and moving a brace can
 * change what a test proves. The later tests take away the folder, the right to write or the room
 * to grow, and expect false results, an error text or a trace.
 */
#include "QORUtUserSettings.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <climits>
#include <cmath>
#include <csignal>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include "PLXSysSettingRepository.h"
#include "QORUtTestEnvironment.h"
#include "RecordingTraceListener.h"

namespace {

// Every test has a settings folder of its own.
class UserSettings : public ::testing::Test {
 protected:
  // Must stay above _settingsPath: members are built in order of declaration, and the variable
  // takes its value from this folder.
  TestFolder _settings;
  ScopedEnvVar _settingsPath{"PLXUserSettingPath", _settings.Path()};
};

// The values read by a fresh object, after every earlier one has gone (and saved).
template <class T>
bool ReadBack(const char* iRepository, const PLXUnicodeString& iName, T& oValue) {
  // The temporary object lives until the end of this statement. If another object of the same name
  // were still alive, the two would share a repository and the value might never have been saved.
  return QORUtUserSettings(PLXUnicodeString(iRepository)).GetSetting(iName, oValue);
}

// Compares the bytes because == fails both ways here: 0.0 == -0.0 is true although the signs
// differ, and a NaN is not equal even to itself.
bool SameBits(double iLeft, double iRight) {
  return std::memcmp(&iLeft, &iRight, sizeof iLeft) == 0;
}

TEST_F(UserSettings, IntsRoundTripThroughASaveIncludingTheMarker) {
  // kNoIntValue must come back with a true result like the other numbers, so the returned bool,
  // not the number, tells whether a setting exists.
  const int rows[] = {0, 1, -1, INT_MAX, INT_MIN, QORUtUserSettings::kNoIntValue};
  // The rows overwrite one setting in turn, so a lost save would show the row before: without the
  // save of -1 the read would give 1.
  for (int value : rows) {
    SCOPED_TRACE(value);
    { ASSERT_TRUE(QORUtUserSettings(PLXUnicodeString("R")).SetSetting("Number", value)); }
    int read = 5;
    ASSERT_TRUE(ReadBack("R", "Number", read));
    EXPECT_EQ(read, value);
  }
}

TEST_F(UserSettings, DoublesRoundTripBitForBit) {
  // Values that a detour would spoil: through a float, 1.5e-300 and denorm_min become 0, and a
  // careless conversion to text can drop the sign of -0.0.
  const double rows[] = {0.0,
                         -0.0,
                         1.5e-300,
                         QORUtUserSettings::kNoDoubleValue,
                         std::numeric_limits<double>::infinity(),
                         -std::numeric_limits<double>::infinity(),
                         std::numeric_limits<double>::quiet_NaN(),
                         std::numeric_limits<double>::denorm_min()};
  for (double value : rows) {
    SCOPED_TRACE(value);
    ASSERT_TRUE(QORUtUserSettings::WriteOneSetting("R", "Real", value));
    double read = 1;
    ASSERT_TRUE(QORUtUserSettings::ReadOneSetting("R", "Real", read));
    EXPECT_TRUE(SameBits(read, value));
  }
}

TEST_F(UserSettings, NamesAndTextsOfAnyContentRoundTrip) {
  // Quotes could end an SQL literal, slashes and dots could lead a file name out of the folder,
  // U+1F600 takes two UTF-16 units, and the last row is 10 * 1024 = 10240 characters long.
  const std::u16string rows[] = {
      u"it's \"quoted\"; DROP TABLE PLXSysRepositoryValue; --",
      u"../../etc/passwd",
      u"a/b\\c",
      u"SELECT * FROM sqlite_master WHERE 1=1 OR ''=''",
      u"\u00e9\u00df\u4e2d\u6587 \U0001F600",
      u"tab\there\nnew line",
      std::u16string(10 * 1024, u'x'),
  };
  for (const std::u16string& row : rows) {
    const PLXUnicodeString text(row);
    SCOPED_TRACE(text.ConvertToUTF8().substr(0, 40));
    // The same text as repository name, setting name and value.
    ASSERT_TRUE(QORUtUserSettings::WriteOneSetting(text, text, text));
    PLXUnicodeString read;
    ASSERT_TRUE(QORUtUserSettings::ReadOneSetting(text, text, read));
    EXPECT_EQ(read, text);
  }
  // The names stay in the database: the settings folder holds its files and nothing else.
  for (const auto& entry : std::filesystem::directory_iterator(_settings.Path()))
    EXPECT_EQ(entry.path().filename().string().rfind("PLXSysSettings.db", 0), 0u) << entry.path();
}

TEST_F(UserSettings, BoolsAreTheIntOneOrZero) {
  ASSERT_TRUE(QORUtUserSettings::WriteOneSetting("R", "On", true));
  ASSERT_TRUE(QORUtUserSettings::WriteOneSetting("R", "Off", false));
  // Starts at neither 1 nor 0, so the first read has to fill it; the second then has to turn the 1
  // into 0.
  int stored = -7;
  ASSERT_TRUE(QORUtUserSettings::ReadOneSetting("R", "On", stored));
  EXPECT_EQ(stored, 1);
  ASSERT_TRUE(QORUtUserSettings::ReadOneSetting("R", "Off", stored));
  EXPECT_EQ(stored, 0);
  // Any other stored int reads as false, successfully.
  for (int other : {2, -1, INT_MAX}) {
    SCOPED_TRACE(other);
    ASSERT_TRUE(QORUtUserSettings::WriteOneSetting("R", "Odd", other));
    bool value = true;
    ASSERT_TRUE(QORUtUserSettings::ReadOneSetting("R", "Odd", value));
    EXPECT_FALSE(value);
  }
}

TEST_F(UserSettings, AValueOfAnotherTypeReadsAsAbsentAndLeavesTheOutput) {
  // The text is "12" so that turning it into a number would work if it were tried; the reads must
  // fail all the same, and the number 12 must not become text either.
  ASSERT_TRUE(QORUtUserSettings::WriteOneSetting("R", "Text", PLXUnicodeString("12")));
  ASSERT_TRUE(QORUtUserSettings::WriteOneSetting("R", "Whole", 12));
  // The outputs start at values that a cleared result would not have, so a failed read that resets
  // them to 0, false or empty is noticed.
  int number = 5;
  double real = 5;
  bool flag = true;
  PLXUnicodeString text("kept");
  EXPECT_FALSE(QORUtUserSettings::ReadOneSetting("R", "Text", number));
  EXPECT_FALSE(QORUtUserSettings::ReadOneSetting("R", "Text", real));
  EXPECT_FALSE(QORUtUserSettings::ReadOneSetting("R", "Text", flag));
  EXPECT_FALSE(QORUtUserSettings::ReadOneSetting("R", "Whole", text));
  EXPECT_FALSE(QORUtUserSettings::ReadOneSetting("R", "Missing", number));
  EXPECT_EQ(number, 5);
  EXPECT_EQ(real, 5);
  EXPECT_TRUE(flag);
  EXPECT_EQ(text, PLXUnicodeString("kept"));
}

TEST_F(UserSettings, EmptyNamesAndEmptyTextsAreRefused) {
  QORUtUserSettings settings("R");
  int number = 3;
  EXPECT_FALSE(settings.SetSetting("", 1));
  EXPECT_FALSE(settings.GetSetting("", number));
  EXPECT_FALSE(settings.SetSetting("Text", PLXUnicodeString()));
  EXPECT_FALSE(QORUtUserSettings::WriteOneSetting("R", "Text", PLXUnicodeString()));
  EXPECT_FALSE(QORUtUserSettings::WriteOneSetting("", "Name", 1));
  EXPECT_FALSE(QORUtUserSettings::WriteOneSetting("R", "", 1));
  PLXUnicodeString text("kept");
  EXPECT_FALSE(settings.GetSetting("Text", text));
  // An empty text stored by other means reads as no value.
  PLXSysSettingRepository* repository = PLXSysSettingRepository::GetRepository("R", 0);
  ASSERT_NE(repository, nullptr);
  EXPECT_EQ(repository->WriteAttr("Text", PLXString()), 1);
  repository->Release();
  EXPECT_FALSE(settings.GetSetting("Text", text));
  EXPECT_EQ(text, PLXUnicodeString("kept"));
  EXPECT_EQ(number, 3);
}

TEST_F(UserSettings, WritesAreSavedWhenTheObjectGoesAndOnlyThen) {
  {
    // The inner scope ends the writer before the read at the bottom. That its write is not saved
    // earlier can only be seen from another process, as OnlyAnObjectThatWroteSavesWhenItGoes does.
    QORUtUserSettings settings("R");
    ASSERT_TRUE(settings.SetSetting("Count", 4));
    // A second object of the same name shares the repository, so it sees the write at once;
    // nothing is in the database yet.
    int shared = 0;
    EXPECT_TRUE(QORUtUserSettings::ReadOneSetting("R", "Count", shared));
    EXPECT_EQ(shared, 4);
  }
  int read = 0;
  ASSERT_TRUE(ReadBack("R", "Count", read));
  EXPECT_EQ(read, 4);
}

TEST_F(UserSettings, CopiesOfADirtyObjectNeverLoseItsWrites) {
  {
    QORUtUserSettings original("First");
    ASSERT_TRUE(original.SetSetting("Value", 1));
    // Copied while the 1 is still unsaved, so the pending write now has two objects that could
    // save it or, if the copy forgot it, lose it.
    QORUtUserSettings copy(original);
    QORUtUserSettings assigned("Second");
    // The same setting name with another value: a write that ended in the wrong repository would
    // show as 2 in "First" or 1 in "Second".
    ASSERT_TRUE(assigned.SetSetting("Value", 2));
    // Assignment replaces "Second" by "First": the write to "Second" is saved first.
    assigned = copy;
  }
  int first = 0;
  int second = 0;
  EXPECT_TRUE(ReadBack("First", "Value", first));
  EXPECT_TRUE(ReadBack("Second", "Value", second));
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
}

TEST_F(UserSettings, WithoutAUsableSettingsFolderEveryOperationIsFalse) {
  const TestFolder other;
  const std::string notADatabase = other.File("not-a-database");
  ASSERT_TRUE(std::filesystem::create_directory(notADatabase));
  // Kept for the comparison at the end: a failed open must not replace or repair a file that it
  // cannot read as a database.
  const std::string fileText(4096, 'z');
  ASSERT_TRUE(WriteWholeFile(notADatabase + "/PLXSysSettings.db", fileText));
  struct Row {
    const char* what;
    std::optional<std::string> folder;
  };
  const Row rows[] = {
      {"unset", std::nullopt},
      {"missing", other.File("missing")},
      {"a file that is not a database", notADatabase},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Must stand before the settings object, so that the calls of this row meet the changed
    // variable and not the fixture's usable folder.
    ScopedEnvVar folder("PLXUserSettingPath", row.folder);
    QORUtUserSettings settings("R");
    int value = 8;
    EXPECT_FALSE(settings.SetSetting("Name", 1));
    EXPECT_FALSE(settings.GetSetting("Name", value));
    EXPECT_FALSE(QORUtUserSettings::WriteOneSetting("R", "Name", 1));
    EXPECT_EQ(value, 8);
    EXPECT_EQ(PLXSysSettingRepository::GetRepository("R", 0), nullptr);
    EXPECT_FALSE(PLXSysRepository::GetLastErrorText().empty());
  }
  EXPECT_FALSE(std::filesystem::exists(other.File("missing")));
  EXPECT_EQ(ReadWholeFile(notADatabase + "/PLXSysSettings.db"), fileText);
  // The one entry is the planted file itself, so the failed attempts left no journal or other file
  // beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(notADatabase), {}), 1);
}

TEST_F(UserSettings, AReadOnlySettingsFolderFailsClearly) {
  chmod(_settings.Path().c_str(), 0555);
  // Mode 0555 does not stop a privileged user such as root: access still grants writing, the save
  // would succeed, and the expectations below would not apply.
  if (access(_settings.Path().c_str(), W_OK) == 0) {
    chmod(_settings.Path().c_str(), 0755);
    GTEST_SKIP() << "permissions do not bind this user";
  }
  EXPECT_FALSE(QORUtUserSettings::WriteOneSetting("R", "Name", 1));
  EXPECT_NE(PLXSysRepository::GetLastErrorText().find("PLXSysSettings.db"), std::string::npos);
  chmod(_settings.Path().c_str(), 0755);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(_settings.Path()), {}), 0);
}

TEST_F(UserSettings, ASaveThatFailsWhenTheObjectGoesIsReported) {
  ASSERT_TRUE(QORUtUserSettings::WriteOneSetting("R", "Value", 1));
  ScopedRecordingTraceListener trace;
  // Held in an optional so that reset() can run the destructor, and with it the save, exactly
  // while the file size limit is in force.
  std::optional<QORUtUserSettings> settings(std::in_place, "R");
  // Much more than the database can take once files may not grow any further.
  ASSERT_TRUE(settings->SetSetting("Big", PLXUnicodeString(std::string(1 << 20, 'b').c_str())));
  rlimit previous{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
  // Growing a file past the limit raises SIGXFSZ, which ends the process by default. Once it is
  // ignored, the write fails with an error that the save can report.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  // Only the soft limit is lowered, to 65536 bytes against a text of 1048576; the hard limit
  // stays, so an ordinary user may raise the soft one again.
  rlimit small = previous;
  small.rlim_cur = 64 * 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  settings.reset();
  // The limit is lifted before the handler returns; in the other order, a write in between could
  // still kill the test program.
  setrlimit(RLIMIT_FSIZE, &previous);
  std::signal(SIGXFSZ, oldHandler);
  bool reported = false;
  for (const std::string& text : trace.Texts())
    reported = reported || text.find("User settings could not be saved") != std::string::npos;
  EXPECT_TRUE(reported);
  // The failed save changed nothing that was saved before.
  int value = 0;
  EXPECT_TRUE(ReadBack("R", "Value", value));
  EXPECT_EQ(value, 1);
  PLXUnicodeString big;
  // Absent also means that the unsaved text did not stay behind in this process for the next
  // object of the same name to find.
  EXPECT_FALSE(ReadBack("R", "Big", big));
}

}  // namespace
