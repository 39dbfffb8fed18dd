// The qorut tool, run as a child process as a user runs it: its outputs and exit statuses.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "PLXDictionary.h"
#include "PLXTypes.h"
#include "QORUtGeneralModule.h"
#include "QorutToolRunner.h"

namespace {

using qorut_test::ReadFile;
using qorut_test::RunQorut;
using qorut_test::ToolResult;

// Renders the arguments as a command line for failure traces. The quotes make an empty argument
// visible as '' and keep one with spaces together; quotes inside an argument are not escaped.
std::string Describe(const std::vector<std::string>& iArgs) {
  std::string text = "qorut";
  for (const std::string& arg : iArgs) text += " '" + arg + "'";
  return text;
}

// Both help tests loop over these names. A name added here must appear in the general help and
// have a usage text of its own.
const char* const kCommands[] = {"info", "format", "split", "tour"};

TEST(QorutTool, HelpListsEveryCommand) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--help"}, std::vector<std::string>{"help"},
        std::vector<std::string>{"-h"}}) {
    SCOPED_TRACE(Describe(args));
    const ToolResult result = RunQorut(args);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    for (const char* command : kCommands) {
      // The spaces around the name make it match an entry of the command list rather than a word
      // within some description.
      EXPECT_NE(result.out.find(std::string("  ") + command + " "), std::string::npos) << command;
    }
  }
  // Running with no arguments is an error, unlike asking for help: the usage text goes to standard
  // error, standard output stays empty and the status is 2.
  const ToolResult bare = RunQorut({});
  EXPECT_EQ(bare.status, 2);
  EXPECT_EQ(bare.out, "");
  EXPECT_NE(bare.err.find("usage: qorut"), std::string::npos);
}

TEST(QorutTool, EachCommandExplainsItself) {
  for (const char* command : kCommands) {
    const std::string usage = std::string("usage: qorut ") + command;
    // Both ways of asking for help must open with the same usage line.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{command, "--help"}, std::vector<std::string>{"help", command}}) {
      SCOPED_TRACE(Describe(args));
      const ToolResult result = RunQorut(args);
      EXPECT_EQ(result.status, 0);
      EXPECT_EQ(result.out.rfind(usage, 0), 0u) << result.out;
      EXPECT_EQ(result.err, "");
    }
  }
}

TEST(QorutTool, BadUsageFailsWithAMessageOnStandardError) {
  // The format rows sit just outside its limits: a template without values is refused, and so is
  // one with eight. Seven values are accepted in the next test. For split, one and three arguments
  // are refused on either side of the two it takes.
  const std::vector<std::string> rows[] = {
      {"nosuch"},
      {"help", "nosuch"},
      {"help", "info", "split"},
      {"info", "extra"},
      {"format"},
      {"format", "{0}"},
      {"format", "{0}", "1", "2", "3", "4", "5", "6", "7", "8"},
      {"split", "only text"},
      {"split", "a", "b", "c"},
      {"tour", "extra"},
  };
  for (const std::vector<std::string>& args : rows) {
    SCOPED_TRACE(Describe(args));
    const ToolResult result = RunQorut(args);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err.rfind("qorut", 0), 0u) << result.err;
  }
}

TEST(QorutTool, FormatPrintsTheMessage) {
  struct Row {
    std::vector<std::string> args;
    const char* expected;
  };
  // A place without a value stays as it is, so {1} survives when one value is given. Inserted text
  // is itself looked at again: {0} becomes {1}, which then becomes x. Values stay text, so 007
  // keeps its zeros. After the first double dash even --help is a template. The byte FF is not
  // valid UTF-8 and comes out as the replacement character, EF BF BD.
  const Row rows[] = {
      {{"{0}, line {1}", "file", "42"}, "file, line 42\n"},
      {{"{1}{0}{1}", "a", "b"}, "bab\n"},
      {{"{0} {1}", "a"}, "a {1}\n"},
      {{"{0}", "{1}", "x"}, "x\n"},
      {{"{6}{5}{4}{3}{2}{1}{0} {7}", "a", "b", "c", "d", "e", "f", "g"}, "gfedcba {7}\n"},
      {{"{0}", "007"}, "007\n"},
      {{"--", "-{0}-", "x"}, "-x-\n"},
      {{"--", "--help", "x"}, "--help\n"},
      {{"caf\xC3\xA9 {0}", "\xFF"}, "caf\xC3\xA9 \xEF\xBF\xBD\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(Describe(row.args));
    // The rows hold the arguments after the command name, which is put in front here.
    std::vector<std::string> args = {"format"};
    args.insert(args.end(), row.args.begin(), row.args.end());
    const ToolResult result = RunQorut(args);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, row.expected);
    EXPECT_EQ(result.err, "");
  }
}

TEST(QorutTool, SplitShowsEveryFieldOnItsOwnLine) {
  struct Row {
    std::vector<std::string> args;
    const char* expected;
  };
  // Each delimiter ends a field, so three commas give four fields, the last one empty, and an
  // empty text gives one empty field. An empty delimiter leaves the text whole. Control characters
  // are printed as escapes, which keeps each field on one line. A leading double dash ends the
  // options, but in the fourth row it comes second and is the delimiter.
  const Row rows[] = {
      {{"a,,b,", ","}, "1: [a]\n2: []\n3: [b]\n4: []\n"},
      {{"", ","}, "1: []\n"},
      {{"C:\\a;D:\\b", ";"}, "1: [C:\\a]\n2: [D:\\b]\n"},
      {{"a--b", "--"}, "1: [a]\n2: [b]\n"},
      {{"a,b", ""}, "1: [a,b]\n"},
      {{"line\none\ttab\x01", "one"}, "1: [line\\n]\n2: [\\ttab\\x01]\n"},
      {{"--", "-a-", "-"}, "1: []\n2: [a]\n3: []\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(Describe(row.args));
    std::vector<std::string> args = {"split"};
    args.insert(args.end(), row.args.begin(), row.args.end());
    const ToolResult result = RunQorut(args);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, row.expected);
    EXPECT_EQ(result.err, "");
  }
}

// The tool loads the same library as this test, so it shows the same load-time entries.
TEST(QorutTool, InfoShowsTheVersionAndEveryDictionaryEntryInOrder) {
  const ToolResult result = RunQorut({"info"});
  // This is fatal because everything below reads the lines of the output in turn.
  ASSERT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  std::istringstream lines(result.out);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, std::string("QORUtGeneral ") + QORUtGeneralVersion());
  std::getline(lines, line);
  // Only the start is compared, since the rest depends on the ICU that the build uses.
  EXPECT_EQ(line.rfind("on ICU ", 0), 0u) << line;
  const std::vector<PLXDictionaryEntry> entries = PLXGetDictionaryEntries();
  std::getline(lines, line);
  EXPECT_EQ(line, std::to_string(entries.size()) + " dictionary entries, in load order:");
  // The kind's numeric value is the index into this table, so the words must stay in the order of
  // the enumerators, and a new kind needs a word here.
  const char* const kinds[] = {"interface", "boa", "creation"};
  for (const PLXDictionaryEntry& entry : entries) {
    // The loop stops at the first missing line; going on would compare old text with the next
    // entries.
    ASSERT_TRUE(std::getline(lines, line)) << "missing " << entry.name;
    std::istringstream fields(line);
    std::string kind, name, identifier;
    // Reading by whitespace ignores the width of the columns, so the layout may change while the
    // three fields keep their order.
    fields >> kind >> name >> identifier;
    EXPECT_EQ(kind, kinds[static_cast<int>(entry.kind)]);
    EXPECT_EQ(name, entry.name);
    EXPECT_EQ(identifier, PLXGuidToString(entry.identifier));
  }
  // No line may follow the last entry, so the listing has neither more nor fewer entries than the
  // dictionary.
  EXPECT_FALSE(std::getline(lines, line)) << line;
}

TEST(QorutTool, TourShowsEachServiceAtWork) {
  const ToolResult result = RunQorut({"tour"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  // These are fragments, each searched for in the whole output, so their order is not checked. The
  // error texts stop at the word line, before the number, so edits that move source lines do not
  // break them. The growth sizes rise by half, rounded down, once they reach 4: 4 to 6, 6 to 9, 9
  // to 13, 13 to 19.
  const char* const expected[] = {
      "entries in the platform's dictionary",
      "gives \"QORUtTrace.cpp, line 42\"",
      "gives \"bab\"",
      "gives \"one argument and {1}\"",
      "gives \"-42 | 0.1 | 1.23457e+06 | true\"",
      "[C:\\data] [] [D:\\work] []",
      "assert=1 format=2 trace=3 vector=7",
      "error 0x80000001 (QORUtError_InvalidIterator) raised at "
      "QORUtilities\\ProtectedInterfaces\\QORUtTree, line",
      "grew at sizes\n    1 2 3 4 6 9 13 19\n",
      "error 0x80000000 (QORUtError_InvalidRange) raised at "
      "QORUtilities\\ProtectedInterfaces\\QORUtVector, line",
  };
  for (const char* text : expected) {
    EXPECT_NE(result.out.find(text), std::string::npos) << text << "\nin:\n" << result.out;
  }
}

}  // namespace
