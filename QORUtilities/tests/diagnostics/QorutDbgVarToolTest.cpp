// qorut dbgvar and qorut env, run as a user runs them: what they print, what they keep, and
// their exit statuses.
#include <gtest/gtest.h>

#include <string>

#include "DebugVariableProbe.h"
#include "QORUtTestEnvironment.h"

namespace {

// Gives each test a settings folder of its own, so a variable file saved by one test cannot change
// the values another one starts from. Tests that need other conditions copy _environment and alter
// the copy.
class DebugVariableTool : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed assertion in SetUp keeps the test body from running, so a tool that is not built is
    // reported once here and not as a series of odd outputs.
    ASSERT_FALSE(_settings.Path().empty());
    ASSERT_TRUE(FileExists(ToolProgram())) << "qorut is not built: " << ToolProgram();
    _environment.settingsFolder = _settings.Path();
  }

  std::string FilePath() const { return _settings.File("QORUtDebugVariables.xml"); }

  TestFolder _settings;
  ProbeEnvironment _environment;
};

TEST_F(DebugVariableTool, ListShowsEveryVariableWithItsTypeValueDefaultAndPlace) {
  const ProbeResult result = RunTool(_environment, {"dbgvar", "list"});
  EXPECT_EQ(result.exitCode, 0);
  // A search backwards from position 0 can match at the very start only, so this checks that the
  // heading is the first thing printed.
  EXPECT_EQ(result.output.rfind("NAME ", 0), 0u);
  EXPECT_NE(result.output.find("TYPE"), std::string::npos);
  EXPECT_NE(result.output.find("DECLARED AT"), std::string::npos);
  // The leading line end ties the match to the start of a line, so the name is not found inside
  // another row. The row then begins one character later and runs to the next line end.
  const std::size_t alpha = result.output.find("\nAlpha Mode ");
  ASSERT_NE(alpha, std::string::npos);
  const std::string row =
      result.output.substr(alpha + 1, result.output.find('\n', alpha + 1) - alpha - 1);
  EXPECT_NE(row.find(" bool "), std::string::npos);
  EXPECT_NE(row.find(" false "), std::string::npos);
  EXPECT_NE(row.find("QORUtilities\\QORUtDebugging.m\\src\\QORUtAlpha, line 8"), std::string::npos);
  EXPECT_NE(
      result.output.find("Changes are kept in " + _settings.Path() + "/QORUtDebugVariables.xml"),
      std::string::npos);
}

// Each RunTool starts a new process, so a value set by one run can reach the next only through the
// file in the settings folder.
TEST_F(DebugVariableTool, SetAndResetAreKeptForTheNextRun) {
  const ProbeResult set = RunTool(_environment, {"dbgvar", "set", "Alpha Mode", "true"});
  EXPECT_EQ(set.exitCode, 0) << set.errors;
  EXPECT_NE(set.output.find("Alpha Mode = true (was false)"), std::string::npos);
  EXPECT_NE(set.output.find("saved in"), std::string::npos);
  EXPECT_TRUE(FileExists(FilePath()));

  EXPECT_EQ(RunTool(_environment, {"dbgvar", "get", "Alpha Mode"}).output, "true\n");
  // "1" is read as true, the value already kept. Setting a variable to what it has is a success
  // with a message of its own, not an error.
  const ProbeResult again = RunTool(_environment, {"dbgvar", "set", "Alpha Mode", "1"});
  EXPECT_EQ(again.exitCode, 0);
  EXPECT_NE(again.output.find("already true"), std::string::npos);

  // Resetting returns to the default, false, and a further run must see that as well, not the true
  // saved before.
  const ProbeResult reset = RunTool(_environment, {"dbgvar", "reset", "Alpha Mode"});
  EXPECT_EQ(reset.exitCode, 0) << reset.errors;
  EXPECT_NE(reset.output.find("Alpha Mode = false (was true)"), std::string::npos);
  EXPECT_EQ(RunTool(_environment, {"dbgvar", "get", "Alpha Mode"}).output, "false\n");
}

// Goes through three reasons why a change cannot be kept: the development stage is off, no
// settings folder is named, and the named folder does not exist. Each one makes set exit with 1
// and give its own message.
TEST_F(DebugVariableTool, OutsideTheDevelopmentStageSetSaysNothingIsKept) {
  ProbeEnvironment outside = _environment;
  outside.developmentStage = false;
  const ProbeResult set = RunTool(outside, {"dbgvar", "set", "Alpha Mode", "true"});
  EXPECT_EQ(set.exitCode, 1);
  EXPECT_NE(set.errors.find("nothing was kept"), std::string::npos);
  EXPECT_NE(set.errors.find("development stage"), std::string::npos);
  EXPECT_FALSE(FileExists(FilePath()));
  EXPECT_NE(RunTool(outside, {"dbgvar", "list"}).output.find("Changes are not kept"),
            std::string::npos);

  // A default environment names no settings folder. Reset still succeeds because the variable
  // already has its default and there is nothing to save; set does have a change to save and
  // fails, naming the variable that should give the folder.
  ProbeEnvironment noFolder;
  const ProbeResult unset = RunTool(noFolder, {"dbgvar", "reset", "Alpha Mode"});
  EXPECT_EQ(unset.exitCode, 0);
  EXPECT_NE(unset.output.find("already false"), std::string::npos);
  const ProbeResult setUnset = RunTool(noFolder, {"dbgvar", "set", "Alpha Mode", "true"});
  EXPECT_EQ(setUnset.exitCode, 1);
  EXPECT_NE(setUnset.errors.find("PLXUserSettingPath"), std::string::npos);

  ProbeEnvironment missingFolder = _environment;
  // A path inside the real settings folder that was never created. The tool is expected to report
  // the failed write, not to make the folder.
  missingFolder.settingsFolder = _settings.File("missing");
  const ProbeResult unwritable = RunTool(missingFolder, {"dbgvar", "set", "Alpha Mode", "true"});
  EXPECT_EQ(unwritable.exitCode, 1);
  EXPECT_NE(unwritable.errors.find("could not be written"), std::string::npos);
}

TEST_F(DebugVariableTool, MistakesAreRefusedWithTheirStatus) {
  struct Row {
    std::vector<std::string> arguments;
    int status;
    const char* message;
  };
  // Status 1 is for a well-formed command whose variable name or value is refused. Status 2 is for
  // a command line of the wrong form: a missing or unknown subcommand, or too few or too many
  // arguments.
  const Row rows[] = {
      {{"dbgvar", "set", "Alpha Mode", "yes"}, 1, "'yes' is not a bool value"},
      {{"dbgvar", "get", "No Such Variable"}, 1, "no debug variable is named 'No Such Variable'"},
      {{"dbgvar", "reset", "No Such Variable"}, 1, "no debug variable is named"},
      {{"dbgvar"}, 2, "expects list, get, set or reset"},
      {{"dbgvar", "frob"}, 2, "not 'frob'"},
      {{"dbgvar", "set", "Alpha Mode"}, 2, "set expects NAME and VALUE"},
      {{"dbgvar", "list", "extra"}, 2, "list takes no arguments"},
      {{"env", "extra"}, 2, "takes no arguments"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.message);
    const ProbeResult result = RunTool(_environment, row.arguments);
    EXPECT_EQ(result.exitCode, row.status);
    EXPECT_NE(result.errors.find(row.message), std::string::npos) << result.errors;
  }
  // Checked after all the rows: none of the refused commands may leave a variable file behind, not
  // even the set with a bad value.
  EXPECT_FALSE(FileExists(FilePath()));
}

TEST_F(DebugVariableTool, EnvShowsTheFoldersTheLibraryUses) {
  const TestFolder temporary;
  ProbeEnvironment environment = _environment;
  // Two folders separated by a semicolon, one absent and one present, so the output must split the
  // list and mark just the first as missing.
  environment.others = {{"PLXGraphicPath", "/g/one;" + _settings.Path()},
                        {"PLXInstallPath", "/inst"},
                        {"PLXTemp", temporary.Path()},
                        {"BLR_HNK_TMP", std::nullopt}};
  const ProbeResult result = RunTool(environment, {"env"});
  EXPECT_EQ(result.exitCode, 0) << result.errors;
  // The list needs one element type, so literals that are not joined to a path are wrapped in
  // std::string. Entries ending in a line end also check that nothing follows: the existing
  // graphic folder must stand without "(missing)".
  for (const std::string& expected :
       {"settings folder (PLXUserSettingPath):    " + _settings.Path() + "\n",
        "debug variable file:                     " + _settings.Path() +
            "/QORUtDebugVariables.xml (missing)\n",
        std::string("development stage (PLXDevelopmentStage): on"),
        std::string("    /g/one (missing)\n"), "    " + _settings.Path() + "\n",
        std::string("    /inst/Ix (missing)\n"),
        "PLXTemp:                      " + temporary.Path() + "\n",
        std::string("BLR_HNK_TMP:                  not set\n"),
        "platform's temporary folder:  " + temporary.Path() + "/\n"}) {
    EXPECT_NE(result.output.find(expected), std::string::npos) << expected << "\n in \n"
                                                               << result.output;
  }
}

}  // namespace
