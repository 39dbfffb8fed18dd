// Settings as several processes of the application see them: what one saves the next reads,
// two that save at once lose nothing, and one killed while saving leaves every committed value.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "PLXSysSettingRepository.h"
#include "QORUtTestEnvironment.h"
#include "QORUtUserSettings.h"
#include "SettingsProbe.h"

namespace {

using settings_test::Probe;
using settings_test::RunProbe;

// Both sides must use one folder: this process finds it through the environment variable, and a
// probe gets it as the first argument of Probe or RunProbe.
class SettingsAcrossProcesses : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so no probe is started with an
  // empty folder name.
  void SetUp() override { ASSERT_FALSE(_settings.Path().empty()); }

  TestFolder _settings;
  ScopedEnvVar _settingsPath{"PLXUserSettingPath", _settings.Path()};
};

TEST_F(SettingsAcrossProcesses, WhatOneProcessSavesTheNextReads) {
  struct Row {
    const char* name;
    const char* type;
    const char* value;
    const char* read;
  };
  // Doubles are expected in hexadecimal, which is exact: 0.5 is 1 * 2^-1, hence "+0x1p-1". The
  // probe prints the sign separately, so that -0.0 and the NaN have a fixed form.
  const Row rows[] = {
      {"count", "int", "-42", "-42\n"},
      {"marker", "int", "987654321", "987654321\n"},
      {"ratio", "double", "0.5", "+0x1p-1\n"},
      {"minus zero", "double", "-0.0", "-0x0p+0\n"},
      {"not a number", "double", "nan", "+nan\n"},
      {"flag", "bool", "true", "true\n"},
      {"it's; DROP TABLE x; --", "string", "\"quoted\" 'text'", "\"quoted\" 'text'\n"},
      {"../../outside", "string", "\u00e9\u4e2d\U0001F600", "\u00e9\u4e2d\U0001F600\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto written =
        RunProbe(_settings.Path(), {"write", "Repo", row.name, row.type, row.value});
    EXPECT_EQ(written.exitCode, 0);
    EXPECT_EQ(written.output, "ok\n");
  }
  // Reads start only after the last write, so a process that saved its own value but dropped those
  // of earlier ones would be caught.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto read = RunProbe(_settings.Path(), {"read", "Repo", row.name, row.type});
    EXPECT_EQ(read.output, row.read);
  }
  EXPECT_EQ(RunProbe(_settings.Path(), {"read", "Other", "count", "int"}).output, "absent\n");
}

TEST_F(SettingsAcrossProcesses, AnOpenAfterAnotherProcessSavedSeesItsValues) {
  ASSERT_TRUE(QORUtUserSettings::WriteOneSetting("Repo", "Count", 1));
  int read = 0;
  ASSERT_TRUE(QORUtUserSettings::ReadOneSetting("Repo", "Count", read));
  // This process keeps the released repository at hand; the next open must still see what
  // another process saved in between, and a save here must not undo it.
  ASSERT_EQ(RunProbe(_settings.Path(), {"write", "Repo", "Count", "int", "2"}).output, "ok\n");
  ASSERT_EQ(RunProbe(_settings.Path(), {"write", "Repo", "Other", "int", "3"}).output, "ok\n");
  // The copy from the first read holds 1 and the database holds 2, so a stale answer is easy to
  // tell.
  EXPECT_TRUE(QORUtUserSettings::ReadOneSetting("Repo", "Count", read));
  EXPECT_EQ(read, 2);
  // Writes the very value this process knew first: a save that compared it with the old copy would
  // find no change and leave the 2.
  ASSERT_TRUE(QORUtUserSettings::WriteOneSetting("Repo", "Count", 1));
  EXPECT_EQ(RunProbe(_settings.Path(), {"read", "Repo", "Count", "int"}).output, "1\n");
  EXPECT_EQ(RunProbe(_settings.Path(), {"read", "Repo", "Other", "int"}).output, "3\n");
}

TEST_F(SettingsAcrossProcesses, OnlyAnObjectThatWroteSavesWhenItGoes) {
  std::optional<QORUtUserSettings> writer(std::in_place, "Repo");
  ASSERT_TRUE(writer->SetSetting("Pending", 7));
  {
    // Shares the repository and its pending write, but only reads: its end saves nothing.
    const QORUtUserSettings reader("Repo");
    int value = 0;
    EXPECT_TRUE(reader.GetSetting("Pending", value));
  }
  // Asked of another process because this one would see the pending write through the shared
  // repository, saved or not.
  EXPECT_EQ(RunProbe(_settings.Path(), {"read", "Repo", "Pending", "int"}).output, "absent\n");
  writer.reset();
  EXPECT_EQ(RunProbe(_settings.Path(), {"read", "Repo", "Pending", "int"}).output, "7\n");
}

TEST_F(SettingsAcrossProcesses, TwoProcessesSavingAtOnceLoseNothing) {
  // A probe runs from its construction, so both are at work before the first Finish waits for
  // either.
  Probe first(_settings.Path(), {"write-many", "Shared", "first", "500"});
  Probe second(_settings.Path(), {"write-many", "Shared", "second", "500"});
  ASSERT_TRUE(first.Started());
  ASSERT_TRUE(second.Started());
  EXPECT_EQ(first.Finish().exitCode, 0);
  EXPECT_EQ(second.Finish().exitCode, 0);
  // The probe prints how many of its 500 saves failed. Zero means that no save was refused because
  // the other process was using the database.
  EXPECT_EQ(first.Collected(), "0\n");
  EXPECT_EQ(second.Collected(), "0\n");
  QORUtUserSettings settings("Shared");
  int missing = 0;
  for (const char* prefix : {"first", "second"}) {
    for (int index = 0; index < 500; ++index) {
      int value = -1;
      const std::string name = prefix + std::to_string(index);
      // Each of the 1000 names must hold its own index, "second499" the number 499 for instance;
      // -1 is never an index, so an unfilled output counts as missing.
      if (!settings.GetSetting(name.c_str(), value) || value != index) ++missing;
    }
  }
  EXPECT_EQ(missing, 0);
}

TEST_F(SettingsAcrossProcesses, TwoProcessesAddingExportsAtOnceKeepBoth) {
  Probe first(_settings.Path(), {"recent-add", "0", "f1", "f2", "f3", "f4", "f5"});
  Probe second(_settings.Path(), {"recent-add", "0", "s1", "s2", "s3", "s4", "s5"});
  EXPECT_EQ(first.Finish().exitCode, 0);
  EXPECT_EQ(second.Finish().exitCode, 0);
  const auto listed = RunProbe(_settings.Path(), {"recent-list", "0"});
  std::vector<std::string> paths;
  std::istringstream lines(listed.output);
  for (std::string line; std::getline(lines, line);) paths.push_back(line);
  // Sorted because the two processes may interleave in any order. Only the ten paths matter here:
  // an addition that wrote back an outdated list would drop one of the other's.
  std::sort(paths.begin(), paths.end());
  EXPECT_EQ(paths,
            (std::vector<std::string>{"f1", "f2", "f3", "f4", "f5", "s1", "s2", "s3", "s4", "s5"}));
}

TEST_F(SettingsAcrossProcesses, AProcessKilledWhileSavingLeavesEveryCommittedValue) {
  // The fixed seed repeats the same pauses in each run, though the point a save has reached at the
  // kill still depends on the machine.
  std::mt19937 random(20261225);
  std::uniform_int_distribution<int> pause(0, 3000);
  long next = 0;
  // Bounds the time on a slow machine. The check for 100 kills at the end makes running out of
  // time a failure, not a pass with fewer rounds.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(40);
  int kills = 0;
  for (; kills < 100 && std::chrono::steady_clock::now() < deadline; ++kills) {
    SCOPED_TRACE(kills);
    std::vector<long> committed;
    {
      Probe saver(_settings.Path(), {"save-forever", "Killed", std::to_string(next)});
      ASSERT_TRUE(saver.Started());
      // Wait for the first save, then kill at a random moment of the later ones.
      while (saver.Collected().find('\n') == std::string::npos && saver.ReadSome()) {
      }
      std::this_thread::sleep_for(std::chrono::microseconds(pause(random)));
      saver.Kill();
      // What the probe wrote before it died is still in the pipe, and those numbers are also saves
      // that must be found.
      while (saver.ReadSome()) {
      }
      std::istringstream lines(saver.Collected());
      for (std::string line; std::getline(lines, line);) {
        // A last line without its newline may be cut short, 123 to 12 for instance, and getline
        // reaches the end of the stream on it, so it is left out.
        if (!lines.eof()) committed.push_back(std::stol(line));
      }
    }
    ASSERT_FALSE(committed.empty());
    // The database opens, and every save the process finished is there whole.
    PLXSysSettingRepository* repository = PLXSysSettingRepository::GetRepository("Killed", 0);
    ASSERT_NE(repository, nullptr) << PLXSysRepository::GetLastErrorText();
    int lost = 0;
    for (long index : committed) {
      int a = 0;
      int b = 0;
      if (repository->ReadAttr(("a" + std::to_string(index)).c_str(), &a, 1) != 1 ||
          repository->ReadAttr(("b" + std::to_string(index)).c_str(), &b, 1) != 1 || a != index ||
          b != -index)
        ++lost;
    }
    // A save that was under way when the process died is there whole or not at all.
    const long unfinished = committed.back() + 1;
    int a = 0;
    int b = 0;
    EXPECT_EQ(repository->ReadAttr(("a" + std::to_string(unfinished)).c_str(), &a, 1),
              repository->ReadAttr(("b" + std::to_string(unfinished)).c_str(), &b, 1));
    repository->Release();
    EXPECT_EQ(lost, 0);
    // Skips the doubtful number: after 0 to 4 were printed, 5 is unfinished and the next round
    // starts at 6, so it cannot meet a value left by this one.
    next = unfinished + 1;
  }
  EXPECT_EQ(kills, 100);
}

}  // namespace
