// The manual page, the bash completion and --version come from the tool itself.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "QORUtGeneralModule.h"
#include "QORUtTestEnvironment.h"
#include "QorutToolRunner.h"

namespace {

using qorut_test::RunQorut;

// Checks that the tool can describe itself: its version, its manual page and its bash completion.
// The texts are taken from the running tool, and the completion script is then executed in a real
// bash to see what it offers. These commands are a sample, each expected to have its own section
// in the manual page.
const char* const kSomeCommands[] = {"info", "dbgvar", "env", "xml", "triangulate", "tour"};

TEST(QorutReference, VersionNamesTheToolAndItsLibraries) {
  const auto result = RunQorut({"--version"});
  ASSERT_EQ(result.status, 0);
  // The output must begin with this line; the libraries follow on lines indented by two spaces,
  // each name followed by a blank.
  EXPECT_EQ(result.out.rfind(std::string("qorut ") + QORUtGeneralVersion() + "\n", 0), 0u);
  for (const char* library : {"ICU", "pugixml", "SQLite", "libcurl"})
    EXPECT_NE(result.out.find(std::string("  ") + library + " "), std::string::npos) << library;
}

TEST(QorutReference, ManualPageHasASectionPerCommandWithItsHelp) {
  const auto page = RunQorut({"--manpage"});
  ASSERT_EQ(page.status, 0);
  EXPECT_EQ(page.out.rfind(".TH QORUT 1 ", 0), 0u);
  for (const char* command : kSomeCommands) {
    SCOPED_TRACE(command);
    EXPECT_NE(page.out.find(std::string("\n.SS ") + command + "\n"), std::string::npos);
  }
  // Help text lines reach the page, with roff's escapes.
  EXPECT_NE(page.out.find("usage: qorut dbgvar list [\\-\\-json]"), std::string::npos);
}

// Runs the generated completion in bash for the words typed so far and gives what it offers.
std::string Complete(const std::string& iScript, const std::string& iWords, int iCurrent) {
  // Has to outlive the pipe, as bash reads the script from this folder.
  TestFolder folder;
  const std::string script = folder.File("completion");
  WriteWholeFile(script, iScript);
  // Sets the variables bash itself fills when Tab is pressed, calls the completion function and
  // prints its reply. The single quotes keep the outer shell from expanding COMPREPLY, so the
  // words must not contain one. They stand unquoted in the array and are split at blanks.
  const std::string command = "bash -c 'source \"" + script + "\"; COMP_WORDS=(" + iWords +
                              "); COMP_CWORD=" + std::to_string(iCurrent) +
                              "; _qorut; echo \"${COMPREPLY[*]}\"'";
  std::string offered;
  // If the shell cannot be started, the result stays empty and the comparison in the test fails.
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe)) offered += buffer;
    pclose(pipe);
  }
  return offered;
}

TEST(QorutReference, BashCompletionOffersCommandsSubcommandsAndOptions) {
  const auto completion = RunQorut({"--bash-completion"});
  ASSERT_EQ(completion.status, 0);
  const struct {
    std::string words;
    // Counts from 0 with qorut itself as the first word, so in "qorut dbgvar l" the word being
    // completed is number 2.
    int current;
    std::string offered;
  } rows[] = {
      {"qorut db", 1, "dbgvar\n"},
      {"qorut dbgvar l", 2, "list\n"},
      {"qorut dbgvar list --j", 3, "--json\n"},
      {"qorut triangulate --s", 2, "--svg\n"},
      {"qorut --v", 1, "--version\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.words);
    EXPECT_EQ(Complete(completion.out, row.words, row.current), row.offered);
  }
}

}  // namespace
