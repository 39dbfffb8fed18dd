// qorut settings, qorut recent and qorut workbench, run as a user runs them, each test with a
// settings folder of its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QORUtTestEnvironment.h"
#include "QorutToolRunner.h"

namespace {

using qorut_test::RunQorut;
using qorut_test::ToolResult;

// Each test gets a fresh settings folder, named to the tool through an environment variable.
// Values are written by one run of the tool and read by another, so what a test sees has to have
// been kept between runs. Tests that need other conditions put a second variable or extra files on
// top of this.
class QorutSettingsTool : public ::testing::Test {
 protected:
  TestFolder _settings;
  // This must stay below _settings: members are built in the order of declaration, and this
  // initialiser reads the folder's path. They are destroyed in reverse, so the folder outlives the
  // variable.
  ScopedEnvVar _settingsPath{"PLXUserSettingPath", _settings.Path()};
};

TEST_F(QorutSettingsTool, SetValuesAreReadAndListedByLaterRuns) {
  struct Row {
    std::vector<std::string> set;
    std::vector<std::string> get;
    const char* printed;
  };
  // A bool is kept as an int: Flag is set as true and read back as true with its type named, while
  // Flag2, read with no type, prints 0. The row with a quote and SQL words shows that names are
  // taken literally, and its line break is printed as a backslash and n to keep one value on one
  // line.
  const Row rows[] = {
      {{"Count", "-12", "--type", "int"}, {"Count"}, "-12\n"},
      {{"Ratio", "0.25", "--type", "double"}, {"Ratio"}, "0.25\n"},
      {{"Flag", "true", "--type", "bool"}, {"Flag", "--type", "bool"}, "true\n"},
      {{"Flag2", "0", "--type", "bool"}, {"Flag2"}, "0\n"},
      {{"it's; DROP TABLE x", "a \"b\"\nc"}, {"it's; DROP TABLE x"}, "a \"b\"\\nc\n"},
      {{"\u00e9\U0001F600", "\u4e2d"}, {"\u00e9\U0001F600", "--type", "string"}, "\u4e2d\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.set[0]);
    std::vector<std::string> set{"settings", "set", "Repo"};
    set.insert(set.end(), row.set.begin(), row.set.end());
    const ToolResult written = RunQorut(set);
    // A non-fatal check lets the remaining rows run, and the message of the failed run is shown.
    EXPECT_EQ(written.status, 0) << written.err;
    std::vector<std::string> get{"settings", "get", "Repo"};
    get.insert(get.end(), row.get.begin(), row.get.end());
    const ToolResult read = RunQorut(get);
    EXPECT_EQ(read.status, 0) << read.err;
    EXPECT_EQ(read.out, row.printed);
  }
  const ToolResult listed = RunQorut({"settings", "list", "Repo"});
  EXPECT_EQ(listed.status, 0);
  // Both bools are listed as int, with 1 for true. The order is not that of setting: Ratio was set
  // second but comes fourth, after Flag and Flag2.
  EXPECT_EQ(listed.out,
            "Count\tint\t-12\nFlag\tint\t1\nFlag2\tint\t0\nRatio\tdouble\t0.25\n"
            "it's; DROP TABLE x\tstring\ta \"b\"\\nc\n\u00e9\U0001F600\tstring\t\u4e2d\n");
}

TEST_F(QorutSettingsTool, AbsentValuesAndBadArgumentsAreRefusedClearly) {
  // With no type given the value is stored as a string, even though it is all digits; the first
  // row below depends on that.
  ASSERT_EQ(RunQorut({"settings", "set", "Repo", "Text", "12"}).status, 0);
  struct Row {
    std::vector<std::string> args;
    int status;
  };
  // Status 1 is for a value that is absent, or present under another type, as when Text is asked
  // for as an int. Status 2 is for arguments refused outright: 12x is no whole number, 99999999999
  // does not fit 32 bits, 2 is no bool, and an empty string, name or path is not accepted. For
  // recent, the numbers -1, 2 and 1000 are refused, while 0 and 1 are used further down.
  const Row rows[] = {
      {{"settings", "get", "Repo", "Text", "--type", "int"}, 1},
      {{"settings", "get", "Repo", "Missing"}, 1},
      {{"settings", "set", "Repo", "N", "12x", "--type", "int"}, 2},
      {{"settings", "set", "Repo", "N", "99999999999", "--type", "int"}, 2},
      {{"settings", "set", "Repo", "N", "2", "--type", "bool"}, 2},
      {{"settings", "set", "Repo", "N", "", "--type", "string"}, 2},
      {{"settings", "set", "Repo", "N", "1", "--type", "long"}, 2},
      {{"settings", "get", "", "N"}, 2},
      {{"settings", "remove", "Repo"}, 2},
      {{"recent", "add", "2", "/x"}, 2},
      {{"recent", "add", "-1", "/x"}, 2},
      {{"recent", "list", "1000"}, 2},
      {{"recent", "add", "0", ""}, 2},
      {{"workbench"}, 2},
  };
  for (const Row& row : rows) {
    std::string line;
    for (const std::string& arg : row.args) line += arg + " ";
    SCOPED_TRACE(line);
    const ToolResult result = RunQorut(row.args);
    EXPECT_EQ(result.status, row.status);
    EXPECT_EQ(result.out, "");
    // The message must begin with the command that failed, for example "qorut recent: ".
    EXPECT_EQ(result.err.rfind("qorut " + row.args[0] + ": ", 0), 0u) << result.err;
  }
}

TEST_F(QorutSettingsTool, WithoutASettingsFolderNothingIsPretended) {
  // This sets the fixture's variable again to a path inside the folder that was never created.
  // Being a local, it ends before the fixture's own variable does.
  ScopedEnvVar missing("PLXUserSettingPath", _settings.File("missing"));
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"settings", "set", "Repo", "N", "1"},
                                             {"settings", "list", "Repo"},
                                             {"recent", "add", "0", "/x"}}) {
    const ToolResult result = RunQorut(args);
    // Listing has to fail as well; an empty list with status 0 would look like a repository
    // without settings.
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("does not exist"), std::string::npos) << result.err;
  }
}

TEST_F(QorutSettingsTool, RecentFilesAreListedNewestFirst) {
  // This is the one path of the three that exists on disk. The other two are still accepted by
  // add, so existence matters just when a listing asks for it.
  const std::string existing = _settings.File("kept.step");
  ASSERT_TRUE(WriteWholeFile(existing, "x"));
  for (const std::string& path :
       {std::string("/gone/a.step"), existing, std::string("/gone/b.igs")})
    ASSERT_EQ(RunQorut({"recent", "add", "0", path}).status, 0);
  // The second list gets its own entry to show that the two numbers do not share files: /other
  // must not appear under 0.
  ASSERT_EQ(RunQorut({"recent", "add", "1", "/other"}).status, 0);
  // The files were added as a, kept, b, so the newest first order is b, kept, a.
  EXPECT_EQ(RunQorut({"recent", "list", "0"}).out, "/gone/b.igs\n" + existing + "\n/gone/a.step\n");
  EXPECT_EQ(RunQorut({"recent", "list", "0", "--existing"}).out, existing + "\n");
  EXPECT_EQ(RunQorut({"recent", "list", "1"}).out, "/other\n");
}

TEST(QorutWorkbenchTool, TellsThePredicatesAndThePropertiesComponent) {
  const ToolResult building = RunQorut({"workbench", "QORBuildingWorkbench"});
  EXPECT_EQ(building.status, 0);
  EXPECT_EQ(building.out,
            "workbench: QORBuildingWorkbench\n"
            "predicates that hold: IsQORBuildingWorkbench\n"
            "properties component asked for: QORBuildingWorkbench_qorproperties\n"
            "no such component is registered in this process\n");
  // This name satisfies two predicates at once, and they are printed on one line, separated by a
  // comma.
  const ToolResult test = RunQorut({"workbench", "QORTestWorkbench2"});
  EXPECT_NE(test.out.find("predicates that hold: IsAQORTestWorkbench, IsAQORWorkbench\n"),
            std::string::npos);
  // The all lower-case name satisfies no predicate, and the tool says none rather than leaving the
  // line empty.
  const ToolResult lower = RunQorut({"workbench", "qormechanicalworkbench"});
  EXPECT_NE(lower.out.find("predicates that hold: none\n"), std::string::npos);
}

}  // namespace
