// qorut names, qorut uuid and qorut message, run as child processes as a user runs them: with
// names on the standard input, and catalogs on the catalog search path.
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "QORUtTestEnvironment.h"
#include "QorutToolRunner.h"

namespace {

using qorut_test::RunQorut;
using qorut_test::ToolResult;

// Runs the names, uuid, message and tour commands as child processes and compares their exit
// status and streams exactly where the result is fixed. Names go in through standard input and
// come out sorted; messages are looked up in a catalog that the fixture writes into a folder and
// announces through the environment. Status 2 stands for a command line that cannot be used, and 1
// for a lookup that found nothing. The tour is run once to see the same name order there.
TEST(QorutNames, PrintsTheNamesInTheOrderOfObjectNames) {
  struct Row {
    const char* input;
    const char* expected;
  };
  // Digits compare as numbers, so Part2 comes before Part10, where a plain text comparison would
  // put Part10 first. Carriage returns are dropped. In the row with \xFF the literal is split so
  // that the 2 is not taken as a hex digit, and the bad byte comes out as U+FFFD.
  const Row rows[] = {
      {"Part10\nPart2\nPart\nPart1\n", "Part\nPart1\nPart2\nPart10\n"},
      {"Body.10\r\nBody.3\r\n", "Body.3\nBody.10\n"},
      {"a1\na01\na001\n", "a1\na01\na001\n"},  // equivalent names keep their input order
      {"Pad10\n\nPad9", "Pad9\nPad10\n"},      // empty lines skipped, last line without feed
      {"x\xFF"
       "2\nx1\n",
       "x1\nx\xEF\xBF\xBD"
       "2\n"},
      {"", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.input);
    const ToolResult result = RunQorut({"names"}, row.input);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, row.expected);
    // The replaced byte in the fifth row is not reported as an error or a warning.
    EXPECT_EQ(result.err, "");
  }
}

TEST(QorutNames, TakesNoArguments) {
  const ToolResult result = RunQorut({"names", "Part1"});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.out, "");
  // The message starts with the command it comes from.
  EXPECT_EQ(result.err.rfind("qorut names: ", 0), 0u) << result.err;
}

TEST(QorutUuid, PrintsANewUuidAsThirtyTwoUpperCaseHexDigits) {
  const ToolResult first = RunQorut({"uuid"});
  const ToolResult second = RunQorut({"uuid"});
  ASSERT_EQ(first.status, 0);
  // 32 digits and a line feed. The check is fatal because the lines below index into the text.
  ASSERT_EQ(first.out.size(), 33u) << first.out;
  EXPECT_EQ(first.out.back(), '\n');
  for (std::size_t i = 0; i < 32; ++i) {
    const char c = first.out[i];
    // Lower case digits are refused. The cast is needed because isdigit is undefined for negative
    // char values.
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'F')) << c;
  }
  // The thirteenth hex digit of a UUID is its version.
  EXPECT_EQ(first.out[12], '4') << "a random, version 4 UUID";
  EXPECT_NE(first.out, second.out);
  EXPECT_EQ(RunQorut({"uuid", "x"}).status, 2);
}

class QorutMessage : public testing::Test {
 protected:
  void SetUp() override {
    // The command names the catalog without its extension, so Errors leads to this file.
    ASSERT_TRUE(WriteWholeFile(_folder.File("Errors.plxmsg"),
                               "FileMissing = The file \"%1\" cannot be found.\n"
                               "Title = Errors\n"));
  }

  // Declared before the search path, whose initializer uses it. The members are destroyed in
  // reverse order, so the folder goes last.
  TestFolder _folder;
  ScopedEnvVar _searchPath{"PLXMsgCatalogPath", _folder.Path()};
  // The three locale variables are cleared so that the language set on the machine does not
  // influence which message is found.
  ScopedEnvVar _noLanguage{"LC_ALL", std::nullopt};
  ScopedEnvVar _noMessages{"LC_MESSAGES", std::nullopt};
  ScopedEnvVar _noLang{"LANG", std::nullopt};
};

TEST_F(QorutMessage, PrintsTheCatalogsMessage) {
  // The parameter takes the place of %1, and the quotes around it come from the catalog.
  ToolResult result = RunQorut({"message", "Errors", "FileMissing", "part.step"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "The file \"part.step\" cannot be found.\n");
  EXPECT_EQ(result.err, "");

  result = RunQorut({"message", "Errors", "Title"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "Errors\n");
}

TEST_F(QorutMessage, AMissingMessageGivesTheLibrarysDefaultAndFails) {
  // The catalog exists but the key does not. Standard output still gets the default text, while
  // the status and the full key on the error stream tell a script that the lookup failed.
  ToolResult result = RunQorut({"message", "Errors", "NoSuchKey", "x"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "Unknown\n");
  EXPECT_NE(result.err.find("Errors.NoSuchKey"), std::string::npos) << result.err;

  // Without the catalog itself the default is empty, so just the line feed is printed.
  result = RunQorut({"message", "NoSuchCatalog", "Title"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "\n");
}

TEST_F(QorutMessage, NeedsACatalogAKeyAndAtMostOneParameter) {
  // No catalog, no key, and one parameter too many: the cases on both sides of what the command
  // accepts.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"message"},
                                               {"message", "Errors"},
                                               {"message", "Errors", "Title", "a", "b"}}) {
    const ToolResult result = RunQorut(args);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
  }
}

TEST(QorutTour, SortsAFewPartNames) {
  const ToolResult result = RunQorut({"tour"});
  EXPECT_EQ(result.status, 0);
  EXPECT_NE(result.out.find("[Part] [Part1] [Part2] [Part10]"), std::string::npos) << result.out;
}

}  // namespace
