// The performance log, for real: the helper program corvex.exe (and copies of it under other
// names) writes it in processes of their own into a temporary folder; the tests read the file.
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "PLXBuildLevel.h"
#include "PLXPaths.h"
#include "PerformanceLogChildProcess.h"
#include "QORUtPerformanceLog.h"
#include "Win32SystemInformation.h"

namespace {

using namespace diagnostics_child;

// The pattern has two groups, the digits after "_P" and the date-and-time stamp, and the tests
// apply it with regex_match, so the whole file name has to fit it. The start record test compares
// the second group with the stamp inside the log.
const char kLogName[] =
    R"(corvex\.exe\.Performance_P(\d+)_(D\d{4}_\d\d_\d\d_T\d\d_\d\d_\d\d)\.log)";

// Runs the helper with "PLXTemp" set to iFolder, under the "C" locale and without the test
// variable, unless iChanges says otherwise.
ChildResult RunCorvex(const TestFolder& iFolder, const std::vector<std::string>& iSteps,
                      EnvironmentChanges iChanges = {},
                      const std::string& iProgram = HelperProgram()) {
  // emplace leaves an existing key alone, so whatever a test puts in iChanges wins over these
  // defaults, even an empty optional that removes the variable. Plain assignment here would
  // override the "PLXTemp" and "BLR_HNK_TMP" values some tests pass.
  iChanges.emplace("PLXTemp", iFolder.Path());
  iChanges.emplace("BLR_HNK_TMP", std::nullopt);
  iChanges.emplace("LC_ALL", "C");
  return RunChild(iProgram, iSteps, iChanges);
}

// The one log file of iFolder (the test fails when there is not exactly one).
std::string OnlyLog(const TestFolder& iFolder) {
  // EXPECT is used because ASSERT can't return from a function that yields a value. An empty
  // folder therefore continues and gives an empty string, which keeps front() from being called on
  // an empty vector.
  const std::vector<std::string> entries = iFolder.Entries();
  EXPECT_EQ(entries.size(), 1u);
  return entries.empty() ? std::string() : ReadFile(iFolder.Path() + "/" + entries.front());
}

// The operating-system text of the start record of iLog.
std::string OperatingSystemLine(const std::string& iLog) {
  // The leading newline ties the label to the start of a line. A log without the label gives
  // "(none)", which differs from the empty string of a label with nothing after it.
  const std::string label = "\nOS-Version   : ";
  const std::size_t start = iLog.find(label);
  if (start == std::string::npos) return "(none)";
  const std::size_t from = start + label.size();
  return iLog.substr(from, iLog.find('\n', from) - from);
}

// The helper gets no steps at all, yet one log file is expected: the start record does not depend
// on a later record call.
TEST(PerformanceLog, StartRecordCarriesTheSystemReport) {
  TestFolder folder;
  const ChildResult child = RunCorvex(folder, {});
  ASSERT_EQ(child.exitCode, 0);
  const std::vector<std::string> entries = folder.Entries();
  ASSERT_EQ(entries.size(), 1u);
  std::smatch name;
  // The match results point into entries[0], so entries has to stay alive and unchanged until
  // name[2] has been read below. ASSERT stops the test before a failed match could be used.
  ASSERT_TRUE(std::regex_match(entries[0], name, std::regex(kLogName))) << entries[0];

  const std::string log = ReadFile(folder.Path() + "/" + entries[0]);
  // The build values come from calls in the test process and are compared with what the child
  // wrote. The fixed text stops after the User-Name label because the names and the system text
  // depend on the machine; the pattern below covers the host and system lines.
  const std::string expectedStart =
      "@LogStart(0s): " + name[2].str() + "\nBuild-No     : " + PLXGetBuildLevel() +
      "\nBuild-Lv     : " + MRVSysGetBuildLevelName() +
      "\nBuild-Id     : " + MRVSysGetBuildIdString() + "\nUser-Name    : ";
  EXPECT_EQ(log.substr(0, expectedStart.size()), expectedStart);
  EXPECT_TRUE(
      std::regex_search(log, std::regex("\nHost-Name    : [^\n]*\nOS-Version   : [^\n]*\n$")))
      << log;
}

// Each "record" step takes a tag number and a text: 4 gives @CmdStart, 5 @CmdEnd, 3 @ProcessEnd
// and 1 @LogEnd. The percent signs and braces must come out unchanged, not be taken as a format.
TEST(PerformanceLog, RecordsAreTaggedTimedAndWrittenAsTheyStand) {
  TestFolder folder;
  const ChildResult child =
      RunCorvex(folder, {"record", "4", "Open",          //
                         "record", "5", "%d %s {0} %n",  //
                         "record", "3", "\xc3\xa9\xe4\xb8\xad\xf0\x9f\x98\x80", "record", "7",
                         "no such tag",  //
                         "record", "1", ""});
  ASSERT_EQ(child.exitCode, 0);
  const std::string log = OnlyLog(folder);
  // Searching with the newline finds the tag at the start of a line, and adding 1 drops that
  // newline so that the tail begins at "@". As regex_match covers the entire tail, a line written
  // for tag 7 would make it fail.
  const std::size_t records = log.find("\n@CmdStart");
  ASSERT_NE(records, std::string::npos) << log;
  const std::string tail = log.substr(records + 1);
  EXPECT_TRUE(std::regex_match(
      tail, std::regex("@CmdStart\\(\\d+s\\): Open\n"
                       "@CmdEnd\\(\\d+s\\): %d %s \\{0\\} %n\n"
                       "@ProcessEnd\\(\\d+s\\): \xc3\xa9\xe4\xb8\xad\xf0\x9f\x98\x80\n"
                       "@LogEnd\\(\\d+s\\): \n")))
      << tail;
}

TEST(PerformanceLog, AssertionRecordCarriesTheLocationAndTheCallStack) {
  TestFolder folder;
  ASSERT_EQ(RunCorvex(folder, {"assert", "bad x"}).exitCode, 0);
  const std::string log = OnlyLog(folder);
  const std::size_t record = log.find("@QORAssert(");
  ASSERT_NE(record, std::string::npos) << log;
  // The pattern runs to the end of the log: message, location line with its trailing space, then
  // at least one numbered stack line and nothing else.
  EXPECT_TRUE(std::regex_match(
      log.substr(record), std::regex("@QORAssert\\(\\d+s\\): bad x\n FILE: a\\.cpp, line: 12 \n"
                                     "(#\\d+ [^\n]+\n)+")))
      << log.substr(record);
}

TEST(PerformanceLog, TestVariableKeepsEveryRecordAway) {
  TestFolder folder;
  // The empty value is tried as well because it is the variable's presence that counts, not its
  // content. Even the start record is missing then, so the folder stays empty.
  for (const char* value : {"1", ""}) {
    SCOPED_TRACE(value);
    ASSERT_EQ(RunCorvex(folder, {"record", "4", "Open", "assert", "m"}, {{"BLR_HNK_TMP", value}})
                  .exitCode,
              0);
    EXPECT_TRUE(folder.Entries().empty());
  }
}

TEST(PerformanceLog, OnlyTheMainProcessesKeepALogWhateverTheCase) {
  // logName: the executable's name that opens the log's file name, or null where none is kept.
  // A backslash separates a folder from the name, as on Windows.
  const struct {
    // The helper is copied under this name. On Linux a backslash is an ordinary character, so
    // "old\\Corvex.exe" is a single file and no folder is needed.
    const char* name;
    const char* logName;
  } cases[] = {{"corvex.exe", "corvex.exe"},
               {"CORVEX.EXE", "CORVEX.EXE"},
               {"helioplex.exe", "helioplex.exe"},
               {"zarevirozedodevezov.exe", "zarevirozedodevezov.exe"},
               {"HelioPlex.Exe", "HelioPlex.Exe"},
               {"old\\Corvex.exe", "Corvex.exe"},
               {"corvex", nullptr},
               {"other.exe", nullptr},
               {"corvex.exe.bak", nullptr},
               {"zarevirozedodevezov.exe2", nullptr},
               {"c\xc3\xb6rvex.exe", nullptr}};
  // The copies live in a folder of their own, so they are not counted among the entries of the log
  // folder.
  TestFolder programs;
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    const std::string program = programs.Path() + "/" + row.name;
    // copy_file without options fails when the target exists, so the rows differing only in case
    // need a file system that tells case apart.
    std::filesystem::copy_file(HelperProgram(), program);
    TestFolder folder;
    ASSERT_EQ(RunCorvex(folder, {"record", "4", "x"}, {}, program).exitCode, 0);
    const std::vector<std::string> entries = folder.Entries();
    if (!row.logName) {
      EXPECT_TRUE(entries.empty());
      continue;
    }
    ASSERT_EQ(entries.size(), 1u);
    // rfind with position 0 can match only at the start, which makes it a prefix test. The log
    // keeps the spelling of the executable's name, as "HelioPlex.Exe" shows.
    EXPECT_EQ(entries[0].rfind(std::string(row.logName) + ".Performance_P", 0), 0u) << entries[0];
  }
}

TEST(PerformanceLog, WithoutPLXTempTheLogGoesToTheTestFolder) {
  TestFolder temporary;
  TestFolder unused;
  // An unset and an empty "PLXTemp" must behave alike: both send the log to the folder in
  // "TMPDIR".
  for (const std::optional<std::string>& plxTemp :
       {std::optional<std::string>(), std::optional<std::string>("")}) {
    SCOPED_TRACE(plxTemp ? "PLXTemp empty" : "PLXTemp unset");
    ASSERT_EQ(RunCorvex(unused, {"record", "4", "x"},
                        {{"PLXTemp", plxTemp}, {"TMPDIR", temporary.Path()}})
                  .exitCode,
              0);
    const std::vector<std::string> entries = temporary.Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_TRUE(std::regex_match(entries[0], std::regex(kLogName)));
    EXPECT_NE(ReadFile(temporary.Path() + "/" + entries[0]).find("@CmdStart("), std::string::npos);
    // The folder is shared by both passes, so the first log has to go or the second pass would
    // find two entries.
    std::filesystem::remove(temporary.Path() + "/" + entries[0]);
  }
  // This folder is passed only because RunCorvex needs one; the "PLXTemp" entry given above takes
  // precedence over its path.
  EXPECT_TRUE(unused.Entries().empty());
}

// The parent folder "missing" does not exist either. The exit code 0 shows that the failure does
// not stop the helper, and the empty folder shows that the path is not created.
TEST(PerformanceLog, FolderThatCannotBeWrittenMakesRecordsSilent) {
  TestFolder folder;
  const ChildResult child = RunCorvex(folder, {"record", "4", "x", "assert", "m"},
                                      {{"PLXTemp", folder.Path() + "/missing/deeper"}});
  EXPECT_EQ(child.exitCode, 0);
  EXPECT_TRUE(folder.Entries().empty());
}

TEST(PerformanceLog, InThisProcessRecordsGoNowhere) {
  // The test program is not one of the main processes: the calls write no log where this
  // process's log would go ("PLXTemp", else the platform's temporary folder).
  const char* temp = std::getenv("PLXTemp");
  const std::string folder = temp && *temp ? std::string(temp) : std::string(PLXGetTempDirectory());
  std::error_code error;
  // With an error code, read_symlink returns an empty path on failure instead of throwing, and the
  // check on the next line catches that.
  const std::string program =
      std::filesystem::read_symlink("/proc/self/exe", error).filename().string();
  ASSERT_FALSE(program.empty());
  // The process number in the prefix keeps logs left by other runs of the same program out of the
  // count.
  const std::string prefix = program + ".Performance_P" + std::to_string(getpid()) + "_";
  const auto logsOfThisProcess = [&] {
    int count = 0;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
      if (entry.path().filename().string().rfind(prefix, 0) == 0) ++count;
    return count;
  };

  QORDumpToLogFile(PerfCmdStart, "ignored");
  QORDumpToLogFile(static_cast<QORPerformanceLogTag_e>(7), "no such tag");
  EXPECT_EQ(logsOfThisProcess(), 0);
}

TEST(SystemReport, OperatingSystemTextNamesTheWindowsVersion) {
  const std::string library = LibraryFile();
  ASSERT_FALSE(library.empty());
  // The probe sets the version before it loads the library, which reads it while loading. Its file
  // name matters too, since a log is kept only for certain executable names.
  const std::string probe = TestProgramFolder() + "/loadprobe/corvex.exe";
  const std::string workstation = std::to_string(VER_NT_WORKSTATION);
  const std::string server = std::to_string(VER_NT_SERVER);
  const std::string x64 = std::to_string(PROCESSOR_ARCHITECTURE_AMD64);
  const std::string x86 = std::to_string(PROCESSOR_ARCHITECTURE_INTEL);
  const std::string arm = std::to_string(PROCESSOR_ARCHITECTURE_ARM64);
  const struct {
    // The values follow the order the probe's "version" step reads: major, minor, build, product
    // type, architecture. For 6.3 and 10.0 the expected text has no name and begins at the comma;
    // the ARM and 5.1 rows expect the numbers alone.
    std::vector<std::string> version;
    std::string expected;
  } cases[] = {
      {{"6", "0", "6002", workstation, x86}, "Windows Vista, 32-bit, 6.0(6002)"},
      {{"6", "0", "6002", server, x64}, "Windows Server 2008, 64-bit, 6.0(6002)"},
      {{"6", "1", "7601", workstation, x64}, "Windows 7, 64-bit, 6.1(7601)"},
      {{"6", "1", "7601", server, x64}, "Windows Server 2008 R2, 64-bit, 6.1(7601)"},
      {{"6", "2", "9200", workstation, x64}, "Windows 8, 64-bit, 6.2(9200)"},
      {{"6", "2", "9200", server, x86}, "Windows Server 2008 R2, 32-bit, 6.2(9200)"},
      {{"6", "3", "9600", workstation, x64}, ", 64-bit, 6.3(9600)"},
      {{"10", "0", "19045", workstation, x64}, ", 64-bit, 10.0(19045)"},
      {{"10", "0", "19045", workstation, arm}, "10.0(19045)"},
      {{"5", "1", "2600", workstation, x86}, "5.1(2600)"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.expected);
    TestFolder folder;
    // For the Windows 7 row this gives the library, "version", "6", "1", "7601" and the two
    // constants as text. The probe takes the library first and then the step with its five values.
    std::vector<std::string> arguments{library, "version"};
    arguments.insert(arguments.end(), row.version.begin(), row.version.end());
    ASSERT_EQ(RunCorvex(folder, arguments, {}, probe).exitCode, 0);
    EXPECT_EQ(OperatingSystemLine(OnlyLog(folder)), row.expected);
  }
}

// "names-fail" makes the probe hand null names to the layer, and "version-fails" makes the version
// query fail. The three labels must still be written, each with nothing after it.
TEST(SystemReport, FailedQueriesLeaveTheirLinesEmpty) {
  const std::string library = LibraryFile();
  ASSERT_FALSE(library.empty());
  TestFolder folder;
  ASSERT_EQ(RunCorvex(folder, {library, "version-fails", "names-fail"}, {},
                      TestProgramFolder() + "/loadprobe/corvex.exe")
                .exitCode,
            0);
  const std::string log = OnlyLog(folder);
  EXPECT_TRUE(
      std::regex_search(log, std::regex("\nUser-Name    : \nHost-Name    : \nOS-Version   : \n$")))
      << log;
}

TEST(SystemReport, NamesAreWrittenAsUtf8) {
  const std::string library = LibraryFile();
  ASSERT_FALSE(library.empty());
  TestFolder folder;
  // The name mixes a two-byte character, a space and a three-byte character. The probe turns it
  // into wide characters for the layer, so finding the same bytes in the log shows that the way
  // back to UTF-8 loses nothing.
  const std::string user = "J\xc3\xb6rg \xe4\xb8\xad";
  ASSERT_EQ(RunCorvex(folder, {library, "names", user, "h\xc3\xb4te"}, {},
                      TestProgramFolder() + "/loadprobe/corvex.exe")
                .exitCode,
            0);
  const std::string log = OnlyLog(folder);
  EXPECT_NE(log.find("\nUser-Name    : " + user + "\nHost-Name    : h\xc3\xb4te\n"),
            std::string::npos)
      << log;
}

}  // namespace
