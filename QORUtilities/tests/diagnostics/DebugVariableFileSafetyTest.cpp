// The debug variable file under a bad day: processes saving at the same time, a lock left by a
// killed process, temporary files left by killed saves, a file that cannot be read, is damaged
// or is not a file at all, a full disk and the file-size limit, and the mode of a new file.
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "DebugVariableProbe.h"
#include "LockHolder.h"
#include "PLXDevelopmentStage.h"
#include "PLXFileReplace.h"
#include "PLXUnicodeString.h"
#include "QORUtDebugVariable.h"
#include "QORUtDebugVariableInt.h"
#include "QORUtDebugVariableString.h"
#include "QORUtTestEnvironment.h"
#include "RecordingTraceListener.h"

namespace {

const char kFileName[] = "QORUtDebugVariables.xml";

// Name and value go into the XML unescaped, so callers must pass text without quotes, ampersands
// or angle brackets. The File and Line attributes are fixed fillers.
std::string Element(const std::string& iName, const std::string& iValue) {
  return "<QORUtDebugVariable Name=\"" + iName + "\" Value=\"" + iValue +
         "\" IsDefault=\"false\" File=\"x\" Line=\"1\"/>";
}

// Elements are placed in the order given, with no sorting, which lets a test seed a file whose
// entries are out of order.
std::string Document(const std::string& iElements) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QORUtDebugVariables>" + iElements +
         "</QORUtDebugVariables>\n";
}

// The names of the elements of a written file, in their order.
std::vector<std::string> ElementNames(const std::string& iText) {
  std::vector<std::string> names;
  // The 6 added below is the length of Name=" itself. In an element made by Element("P.A", "1")
  // the match is at 20, the name starts at 26, its closing quote is at 29, and three characters
  // are taken.
  for (std::size_t at = iText.find("Name=\""); at != std::string::npos;
       at = iText.find("Name=\"", at + 1)) {
    const std::size_t start = at + 6;
    names.push_back(iText.substr(start, iText.find('"', start) - start));
  }
  return names;
}

// Gives each test its own settings folder and runs separate programs against it. Nothing is saved
// from the test process itself, so whatever the tests find in the folder came from a probe, a tool
// or their own seeding.
class DebugVariableFileSafetyAcrossProcesses : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so a probe that was not built
    // shows up as its missing path instead of as many failed runs.
    ASSERT_TRUE(FileExists(ProbeProgram())) << ProbeProgram();
    _environment.settingsFolder = _settings.Path();
  }
  std::string FilePath() const { return _settings.File(kFileName); }
  // Hands back the exit code and output of one finished run. Tests that need two processes alive
  // together use ProbeProcess and call Finish later.
  ProbeResult Run(const std::vector<std::string>& iArguments) {
    return RunProbe(_environment, iArguments);
  }

  TestFolder _settings;
  ProbeEnvironment _environment;
};

// Two processes that both know both variables, each setting its own one many times: every
// save must keep the other process's latest value, so both final values are in the file.
TEST_F(DebugVariableFileSafetyAcrossProcesses, TwoWritersAtOnceLoseNoValue) {
  // With 120 sets each, the two writers' saves have many chances to interleave. One argument list
  // holds 8 words of declarations and 120 times 3 words of sets, 368 in all.
  constexpr int kSets = 120;
  auto Writer = [&](const char* iOwn) {
    std::vector<std::string> arguments = {"declare", "int", "P.A", "0",
                                          "declare", "int", "P.B", "0"};
    for (int value = 1; value <= kSets; ++value) {
      arguments.insert(arguments.end(), {"set", iOwn, std::to_string(value)});
    }
    return arguments;
  };
  // Both processes are started before either Finish; finishing the first before starting the
  // second would run them in turn and test nothing.
  ProbeProcess first(_environment, Writer("P.A"));
  ProbeProcess second(_environment, Writer("P.B"));
  ASSERT_TRUE(first.Started());
  ASSERT_TRUE(second.Started());
  EXPECT_EQ(first.Finish().exitCode, 0);
  EXPECT_EQ(second.Finish().exitCode, 0);
  const std::string expected =
      "P.A=" + std::to_string(kSets) + " changed\nP.B=" + std::to_string(kSets) + " changed\n";
  // A third process declares both variables with default 0, so the 120s it prints can only have
  // come from the file.
  EXPECT_EQ(Run({"declare", "int", "P.A", "0", "declare", "int", "P.B", "0", "print"}).output,
            expected);
  // The settings file must be the folder's sole entry, so neither a lock nor a temporary file may
  // outlast the two writers.
  EXPECT_EQ(FolderEntries(_settings.Path()), std::vector<std::string>{kFileName});
}

// The value a process takes from the file when it declares a variable is the file's, not a
// change of its own: when that process saves later, it keeps what another process saved for
// the variable in between.
TEST_F(DebugVariableFileSafetyAcrossProcesses, AValueTakenFromTheFileIsNoChangeOfTheProcess) {
  // Puts P.B=1 in the file, the value the reader below will take over when it declares P.B.
  ASSERT_EQ(Run({"declare", "int", "P.B", "0", "set", "P.B", "1"}).exitCode, 0);
  // The signal files live in a folder of their own, apart from the settings the processes share.
  TestFolder signs;
  const std::string declared = signs.Path() + "/declared";
  const std::string saved = signs.Path() + "/saved";
  // The reader declares both variables, creates the first signal file, then waits for the second
  // before it saves P.A. That holds it between its read and its save while another process writes
  // P.B.
  ProbeProcess reader(_environment, {"declare", "int", "P.A", "0", "declare", "int", "P.B", "0",
                                     "touch", declared, "waitfor", saved, "set", "P.A", "5"});
  ASSERT_TRUE(reader.Started());
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // The wait ends after 30 seconds, so a reader that dies before signalling fails the next
  // assertion instead of hanging the test.
  while (!FileExists(declared) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(FileExists(declared));
  ASSERT_EQ(Run({"declare", "int", "P.B", "0", "set", "P.B", "7"}).exitCode, 0);
  // Creating this file releases the reader, which still holds P.B=1 in memory while the file now
  // says 7.
  std::ofstream(saved).close();
  EXPECT_EQ(reader.Finish().exitCode, 0);
  // A save that wrote out everything the reader held would bring back P.B=1; the expected 7 shows
  // that only its own change, P.A, was put over the file's values.
  EXPECT_EQ(Run({"declare", "int", "P.A", "0", "declare", "int", "P.B", "0", "print"}).output,
            "P.A=5 changed\nP.B=7 changed\n");
}

TEST_F(DebugVariableFileSafetyAcrossProcesses, TwoToolsSettingAtOnceAllSucceedAndBothValuesStay) {
  constexpr int kSets = 25;  // odd, so that both variables end true
  // Each tool process sets one variable, toggling it; the two sequences run side by side.
  auto Tool = [&](const std::vector<std::string>& iArguments) {
    return RunTool(_environment, iArguments);
  };
  int failures = 0;
  std::string lastErrors;
  pid_t other = fork();
  ASSERT_GE(other, 0);
  if (other == 0) {
    // The child reports its failed sets through its exit status, which carries 8 bits; the count
    // is at most 25, so it fits.
    int failed = 0;
    for (int value = 1; value <= kSets; ++value) {
      const ProbeResult result =
          Tool({"dbgvar", "set", "XMLServices: Disable XML Caching", value % 2 ? "true" : "false"});
      if (result.exitCode != 0) ++failed;
    }
    // _exit ends the child here, so it does not go on into the parent's checks or run the
    // destructors of its copy of the fixture.
    _exit(failed);
  }
  for (int round = 1; round <= kSets; ++round) {
    const ProbeResult result = Tool({"dbgvar", "set", "Alpha Mode", round % 2 ? "true" : "false"});
    if (result.exitCode != 0) {
      ++failures;
      lastErrors = result.errors;
    }
  }
  int status = 0;
  ASSERT_EQ(waitpid(other, &status, 0), other);
  // The exit status on the next line has a meaning only if the child ended normally, not by a
  // signal.
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "sets of the other process reported failure";
  EXPECT_EQ(failures, 0) << lastErrors;
  // Both sequences end with true.
  EXPECT_EQ(Tool({"dbgvar", "get", "XMLServices: Disable XML Caching"}).output, "true\n");
  EXPECT_EQ(Tool({"dbgvar", "get", "Alpha Mode"}).output, "true\n");
}

TEST_F(DebugVariableFileSafetyAcrossProcesses, TheToolSaysWhyItsSaveDidNotReachTheFile) {
  // A directory under the file's name is something a save cannot write to, so the tool must fail
  // and name the reason.
  std::filesystem::create_directory(FilePath());
  const ProbeResult refused = RunTool(_environment, {"dbgvar", "set", "Alpha Mode", "true"});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_NE(refused.errors.find("nothing was kept: " + FilePath() + " is not a regular file"),
            std::string::npos)
      << refused.errors;
  EXPECT_TRUE(std::filesystem::is_directory(FilePath()));

  // The directory is still empty, so a plain remove suffices. The file written in its place stops
  // in the middle of a tag, which makes it damaged but still a regular file.
  std::filesystem::remove(FilePath());
  ASSERT_TRUE(WriteWholeFile(FilePath(), "<QORUtDebugVariables><QORUtDebug"));
  const ProbeResult kept = RunTool(_environment, {"dbgvar", "set", "Alpha Mode", "true"});
  EXPECT_EQ(kept.exitCode, 0) << kept.errors;
  // Two entries are expected: the newly written file and the damaged one kept beside it. Here the
  // set succeeds, unlike the one above.
  EXPECT_EQ(FolderEntries(_settings.Path()).size(), 2u);
  EXPECT_EQ(RunTool(_environment, {"dbgvar", "get", "Alpha Mode"}).output, "true\n");
}

TEST_F(DebugVariableFileSafetyAcrossProcesses, ALockHeldByAKilledProcessDoesNotBlock) {
  LockHolder holder(_settings.Path());
  // Confirms that the lock is held before the kill; otherwise the quick save below would prove
  // nothing.
  ASSERT_TRUE(holder.Holds());
  ASSERT_TRUE(holder.Kill());
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(Run({"declare", "int", "P.Int", "1", "set", "P.Int", "5"}).exitCode, 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_EQ(Run({"declare", "int", "P.Int", "1", "print"}).output, "P.Int=5 changed\n");
}

// The first probe may write at most 65536 bytes per file but tries to save a value of 1000000, so
// SIGXFSZ ends it in mid-write. Its exit code is expected as 128 plus the signal number, in the
// manner of a shell.
TEST_F(DebugVariableFileSafetyAcrossProcesses, ASaveRemovesTheTemporaryFilesOfKilledSaves) {
  // A save killed half way leaves its temporary file; the next save removes it.
  ASSERT_EQ(
      Run({"declare", "string", "P.Big", "", "limit", "65536", "big", "P.Big", "B", "1000000"})
          .exitCode,
      128 + SIGXFSZ);
  // No save had succeeded before, so the single entry is the temporary file. The prefix check
  // below shows it is named after the settings file plus a dot and more.
  ASSERT_EQ(FolderEntries(_settings.Path()).size(), 1u);
  const std::string leftover = FolderEntries(_settings.Path())[0];
  EXPECT_EQ(leftover.rfind(std::string(kFileName) + ".", 0), 0u);
  // Files of other names, even alike, are not a save's and stay.
  const std::vector<std::string> others = {std::string(kFileName) + ".keep",
                                           std::string(kFileName) + ".damaged-20240101T000000Z",
                                           "Other.xml.AbC123"};
  for (const std::string& name : others) ASSERT_TRUE(WriteWholeFile(_settings.File(name), "x"));
  ASSERT_EQ(Run({"declare", "int", "P.Int", "1", "set", "P.Int", "5"}).exitCode, 0);
  // The leftover is absent from this list, so one comparison shows both that it was removed and
  // that the similar names stayed. The list is sorted to match the order of FolderEntries.
  std::vector<std::string> expected = others;
  expected.push_back(kFileName);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(FolderEntries(_settings.Path()), expected);
}

TEST_F(DebugVariableFileSafetyAcrossProcesses, APipeInTheFilesPlaceNeitherBlocksNorIsReplaced) {
  // Opening a pipe for reading normally waits until some process opens it for writing. The time
  // limit below catches such a wait, and the printed values show that the variable still works in
  // memory.
  ASSERT_EQ(mkfifo(FilePath().c_str(), 0600), 0);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Run({"declare", "int", "P.Int", "1", "print", "set", "P.Int", "5", "print"}).output,
            "P.Int=1 default\nP.Int=5 changed\n");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  struct stat status {};
  ASSERT_EQ(lstat(FilePath().c_str(), &status), 0);
  EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

// Saving within this process, with the result of each save.
class DebugVariableFileSafety : public ::testing::Test {
 protected:
  std::string FilePath() const { return _settings.File(kFileName); }

  // Reports on the latest save only, so it must be called after the assignment under test and
  // before another one. The problem text replaces what oProblem held.
  static HRESULT LastSave(std::string& oProblem) {
    PLXUnicodeString problem;
    const HRESULT result = QORUtDebugVariable::GetLastSaveResult(problem);
    oProblem = problem.ConvertToUTF8();
    return result;
  }

  TestFolder _settings;
  // Reads _settings, so it must be declared after it. Destruction runs the other way round, which
  // ends the variable's scope before the folder object goes.
  ScopedEnvVar _settingsPath{"PLXUserSettingPath", _settings.Path()};
  PLXDevelopmentStageScope _stage{true};
};

TEST_F(DebugVariableFileSafety, ADamagedFileIsKeptBesideTheNewOneAndTheTraceSaysSo) {
  // The XML declaration and its line break take 39 characters and the opening root tag 21, so a
  // cut at 60 leaves a root element that is never closed.
  const std::string damaged = Document(Element("P.Kept", "1")).substr(0, 60);
  ASSERT_TRUE(WriteWholeFile(FilePath(), damaged));
  // Recording starts before the variable is declared, so messages from reading the file are caught
  // as well as those from saving it.
  ScopedRecordingTraceListener trace;
  QORUtDebugVariableInt variable("DbgSafety.Int", 1, "src\\int", 1);
  variable = 2;
  std::string problem;
  EXPECT_EQ(LastSave(problem), S_OK);

  const std::vector<std::string> entries = FolderEntries(_settings.Path());
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0], kFileName);
  EXPECT_EQ(entries[1].rfind(std::string(kFileName) + ".damaged-", 0), 0u) << entries[1];
  EXPECT_EQ(ReadWholeFile(_settings.File(entries[1])), damaged);
  const auto written = ReadWholeFile(FilePath());
  ASSERT_TRUE(written);
  EXPECT_NE(written->find("Name=\"DbgSafety.Int\" Value=\"2\""), std::string::npos);
  bool reported = false;
  // One single message must hold both the word and the name of the kept file, so that a reader of
  // the trace can find it.
  for (const std::string& text : trace.Texts())
    reported = reported || (text.find("damaged") != std::string::npos &&
                            text.find(entries[1]) != std::string::npos);
  EXPECT_TRUE(reported);
}

TEST_F(DebugVariableFileSafety, AFileThatCannotBeReadIsNeverReplaced) {
  const std::string saved = Document(Element("P.Kept", "1"));
  ASSERT_TRUE(WriteWholeFile(FilePath(), saved));
  chmod(FilePath().c_str(), 0);
  // A privileged user can read the file whatever its mode, and then the case cannot be set up. The
  // mode is put back before skipping.
  if (access(FilePath().c_str(), R_OK) == 0) {
    chmod(FilePath().c_str(), 0644);
    GTEST_SKIP() << "permissions do not bind this user";
  }
  QORUtDebugVariableInt variable("DbgSafety.Int", 1, "src\\int", 1);
  variable = 2;
  std::string problem;
  EXPECT_EQ(LastSave(problem), E_FAIL);
  EXPECT_NE(problem.find("cannot be read"), std::string::npos) << problem;
  // Access has to be restored first, or the test could not read the file to compare it.
  chmod(FilePath().c_str(), 0644);
  EXPECT_EQ(ReadWholeFile(FilePath()), saved);
  EXPECT_EQ(FolderEntries(_settings.Path()), std::vector<std::string>{kFileName});
}

TEST_F(DebugVariableFileSafety, WhatIsNotARegularFileIsLeftAsItIs) {
  // The link's target lies outside the settings folder, so the check on that folder's entries sees
  // nothing but the link or directory.
  const TestFolder elsewhere;
  const std::string target = elsewhere.File("target.xml");
  ASSERT_TRUE(WriteWholeFile(target, Document(Element("P.Kept", "1"))));
  struct Row {
    const char* what;
    void (*make)(const std::string& iPath, const std::string& iTarget);
    bool isFolder;
  };
  const Row rows[] = {
      {"a folder",
       [](const std::string& iPath, const std::string&) {
         std::filesystem::create_directory(iPath);
       },
       true},
      {"a symbolic link",
       [](const std::string& iPath, const std::string& iTarget) {
         std::filesystem::create_symlink(iTarget, iPath);
       },
       false},
  };
  QORUtDebugVariableInt variable("DbgSafety.Int", 1, "src\\int", 1);
  // Goes up with each row, so the directory case assigns 2 and the link case 3, both different
  // from the value before.
  int value = 1;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Clears what the previous row made. For a symbolic link this removes the link and not its
    // target.
    std::filesystem::remove_all(FilePath());
    row.make(FilePath(), target);
    const auto before = ReadWholeFile(target);
    variable = ++value;
    std::string problem;
    EXPECT_EQ(LastSave(problem), E_FAIL);
    EXPECT_NE(problem.find("not a regular file"), std::string::npos) << problem;
    // symlink_status looks at the entry itself. Following the link would report the regular file
    // behind it and hide whether the link is still there.
    EXPECT_EQ(std::filesystem::is_directory(std::filesystem::symlink_status(FilePath())),
              row.isFolder);
    EXPECT_EQ(std::filesystem::is_symlink(std::filesystem::symlink_status(FilePath())),
              !row.isFolder);
    EXPECT_EQ(ReadWholeFile(target), before);
    EXPECT_EQ(FolderEntries(_settings.Path()), std::vector<std::string>{kFileName});
  }
}

// Restores the file-size limit and the handling of SIGXFSZ when it goes.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t iBytes) {
    getrlimit(RLIMIT_FSIZE, &_previous);
    // With the signal ignored, a write past the limit returns an error instead of ending the test
    // process. This comes before the limit is lowered, so there is no moment when the signal could
    // kill.
    _handler = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered. Keeping the hard limit lets the destructor raise the soft
    // one again without privileges.
    const rlimit limit{iBytes, _previous.rlim_max};
    _set = setrlimit(RLIMIT_FSIZE, &limit) == 0;
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  // The limit goes back up before the old signal handling returns, the reverse of the constructor.
  // The limit covers all files this process writes, so the object should live only around the save
  // under test.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &_previous);
    std::signal(SIGXFSZ, _handler);
  }
  [[nodiscard]] bool Set() const { return _set; }

 private:
  rlimit _previous{};
  void (*_handler)(int) = SIG_DFL;
  bool _set = false;
};

TEST_F(DebugVariableFileSafety, AWritePastTheFileSizeLimitFailsAndLeavesTheOldFile) {
  QORUtDebugVariableString text("DbgSafety.Text", "", "src\\text", 1);
  // Makes a first good save, so that there is an old file for the failed save to leave alone.
  text = "small";
  const auto previous = ReadWholeFile(FilePath());
  ASSERT_TRUE(previous);
  std::string problem;
  {
    const FileSizeLimit limit(16384);
    ASSERT_TRUE(limit.Set());
    // 100000 characters cannot fit under the limit of 16384 bytes, so the save fails partway.
    text = PLXUnicodeString(std::string(100000, 'x').c_str());
    EXPECT_EQ(LastSave(problem), E_FAIL);
  }
  EXPECT_NE(problem.find("could not be written"), std::string::npos) << problem;
  EXPECT_EQ(ReadWholeFile(FilePath()), previous);
  EXPECT_EQ(FolderEntries(_settings.Path()), std::vector<std::string>{kFileName});
  // The value not saved is still this process's change: the next save writes it.
  text.SetValue("after", true);
  EXPECT_EQ(LastSave(problem), S_OK);
}

TEST_F(DebugVariableFileSafety, ASaveKeepsOtherProcessesEntriesWhereverTheySort) {
  // "!first" sorts before every registered name, "~last" after all of them.
  ASSERT_TRUE(
      WriteWholeFile(FilePath(), Document(Element("~last", "z") + Element("DbgSafety.M", "m") +
                                          Element("!first", "a") + Element("DbgSafety.Mz", "mz"))));
  // Sorts between "!first" and "DbgSafety.M", so the save has to insert a new entry among those of
  // others instead of adding it at an end.
  QORUtDebugVariableInt variable("DbgSafety.Int", 1, "src\\int", 1);
  variable = 2;
  const auto written = ReadWholeFile(FilePath());
  ASSERT_TRUE(written);
  const std::vector<std::string> names = ElementNames(*written);
  for (const char* name : {"!first", "DbgSafety.Int", "DbgSafety.M", "DbgSafety.Mz", "~last"})
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
  EXPECT_EQ(names.front(), "!first");
  EXPECT_EQ(names.back(), "~last");
  // The file was seeded out of order, so sorted names show that the save orders the entries it
  // keeps as well as its own.
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  EXPECT_NE(written->find("Name=\"~last\" Value=\"z\""), std::string::npos);
}

TEST_F(DebugVariableFileSafety, AVariableThisProcessDidNotChangeKeepsTheFilesValue) {
  QORUtDebugVariableInt mine("DbgSafety.Mine", 1, "src\\mine", 1);
  QORUtDebugVariableInt theirs("DbgSafety.Theirs", 1, "src\\theirs", 2);
  // The first save leaves Mine=2 in the file; Theirs stays at its default of 1 in this process.
  mine = 2;
  // Another process saves its change of the other variable meanwhile.
  ASSERT_TRUE(WriteWholeFile(
      FilePath(), Document(Element("DbgSafety.Mine", "2") + Element("DbgSafety.Theirs", "7"))));
  // Memory says Theirs=1 and the file says 7. Since only Mine was changed here, the save must
  // write 3 for it and leave the 7.
  mine = 3;
  const auto written = ReadWholeFile(FilePath());
  ASSERT_TRUE(written);
  EXPECT_NE(written->find("Name=\"DbgSafety.Mine\" Value=\"3\""), std::string::npos);
  EXPECT_NE(written->find("Name=\"DbgSafety.Theirs\" Value=\"7\""), std::string::npos);
}

TEST_F(DebugVariableFileSafety, TheSavedFilesModeFollowsTheUmask) {
  QORUtDebugVariableInt variable("DbgSafety.Int", 1, "src\\int", 1);
  int value = 1;
  // The file from one round is still there in the next, so the expected modes 0644, 0600 and 0666
  // also show that a save does not carry over the old file's mode.
  for (const mode_t mask : {mode_t{022}, mode_t{077}, mode_t{0}}) {
    SCOPED_TRACE(mask);
    // The umask belongs to the whole process, so it is changed only around the assignment that
    // saves and put back before any check can leave the test.
    const mode_t previous = umask(mask);
    variable = ++value;
    umask(previous);
    struct stat status {};
    ASSERT_EQ(stat(FilePath().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0666 & ~mask);
  }
}

}  // namespace
