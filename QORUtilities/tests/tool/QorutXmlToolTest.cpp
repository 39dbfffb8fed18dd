// qorut xml, run as a child process as a user runs it: an element and its attributes, one
// attribute through the typed getters, scrambled files, and the errors with their exit statuses.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MRVSysScramblingFactory.h"
#include "QORUtTestEnvironment.h"
#include "QorutToolRunner.h"

namespace {

using qorut_test::RunQorut;
using qorut_test::ToolResult;

// The values of Units are picked for the typed getters: digits followed by letters, two numbers, a
// vector that is not of unit length, and a 1 to be read as true. The two Item elements provide a
// tag that is not unique.
constexpr const char kSettings[] =
    "<settings>\n"
    "  <Units length=\"12abc\" origin=\"1.5 2\" up=\"0 0 2\" on=\"1\"/>\n"
    "  <Item/><Item/>\n"
    "</settings>\n";

class QorutXmlToolTest : public testing::Test {
 protected:
  // Writes iBytes to the test's folder, scrambled first on request, and returns the path so that
  // the call can stand inside an argument list. iBytes is a copy, which lets Scramble work in
  // place without touching the caller's text.
  std::string Write(const std::string& iName, std::string iBytes, bool iScrambled = false) {
    if (iScrambled) {
      MRVSysScrambler* scrambler = nullptr;
      MRVSysScramblingFactory::GetInstance(scrambler, MRVSysScramblingFactory::FileScrambling);
      const std::unique_ptr<MRVSysScrambler> owned(scrambler);
      // The pointer is tested first, so a factory that gave nothing fails the expectation without
      // a call through null.
      EXPECT_TRUE(scrambler && scrambler->Scramble(iBytes.data(), iBytes.size(),
                                                   MRVSysXMLScramblingKey) == S_OK);
    }
    const std::string path = _folder.File(iName);
    EXPECT_TRUE(WriteWholeFile(path, iBytes));
    return path;
  }

  TestFolder _folder;
};

TEST_F(QorutXmlToolTest, ShowsTheElementWithItsAttributes) {
  const ToolResult result = RunQorut({"xml", Write("s.xml", kSettings), "Units"});
  EXPECT_EQ(result.status, 0) << result.err;
  // The attributes keep the order and the exact text they have in the file.
  EXPECT_EQ(result.out,
            "<Units>\n"
            "  length = \"12abc\"\n"
            "  origin = \"1.5 2\"\n"
            "  up = \"0 0 2\"\n"
            "  on = \"1\"\n");
}

TEST_F(QorutXmlToolTest, ShowsAnAttributeAsTheTypedGettersReadIt) {
  const std::string path = Write("s.xml", kSettings);
  const ToolResult length = RunQorut({"xml", path, "Units", "length"});
  EXPECT_EQ(length.status, 0) << length.err;
  EXPECT_NE(length.out.find("string     \"12abc\""), std::string::npos) << length.out;
  // The int getter takes the leading digits of 12abc and ignores the rest. The space after 12 in
  // the searched text keeps 12abc itself from matching.
  EXPECT_NE(length.out.find("int        12 "), std::string::npos) << length.out;
  EXPECT_NE(length.out.find("bool       false"), std::string::npos) << length.out;

  const ToolResult up = RunQorut({"xml", path, "Units", "up"});
  EXPECT_NE(up.out.find("point      (0, 0, 2)"), std::string::npos) << up.out;
  // A direction is scaled to length 1: (0, 0, 2) has length 2 and becomes (0, 0, 1), while the
  // point above keeps its values.
  EXPECT_NE(up.out.find("direction  (0, 0, 1)"), std::string::npos) << up.out;

  const ToolResult on = RunQorut({"xml", path, "Units", "on"});
  EXPECT_NE(on.out.find("bool       true"), std::string::npos) << on.out;
}

TEST_F(QorutXmlToolTest, LoadsScrambledFiles) {
  const std::string utf16 = [] {
    std::string bytes = "\xFF\xFE";
    // Each ASCII character becomes one little-endian UTF-16 unit by adding a zero byte. The braces
    // build a string of exactly those two characters, zero included.
    for (const char* c = "<a><Units length=\"wide\"/></a>"; *c; ++c) bytes += std::string{*c, '\0'};
    return bytes;
  }();
  struct Row {
    const char* name;
    std::string bytes;
  };
  const Row rows[] = {{"utf8.xml", "<a><Units length=\"wide\"/></a>"}, {"utf16.xml", utf16}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The last argument of Write scrambles the bytes, byte order mark included, so the encoding
    // can be recognised just after unscrambling.
    const ToolResult result = RunQorut({"xml", Write(row.name, row.bytes, true), "Units"});
    EXPECT_EQ(result.status, 0) << result.err;
    // Both encodings must print the same text.
    EXPECT_EQ(result.out, "<Units>\n  length = \"wide\"\n");
  }
}

TEST_F(QorutXmlToolTest, ErrorsSayWhyAndExitWithAStatus) {
  const std::string settings = Write("s.xml", kSettings);
  struct Row {
    const char* name;
    std::vector<std::string> args;
    int status;
    const char* message;
  };
  // Status 1 covers files that do not load and names that do not lead to one element or attribute;
  // status 2 covers a wrong number of arguments. The tag is matched with its case, so units is not
  // found although Units is there, and a tag found twice is refused rather than answered with the
  // first. bad.xml is written while this table is built, before the first run.
  const Row rows[] = {
      {"not XML", {"xml", Write("bad.xml", "<a><b></a>"), "a"}, 1, "does not load"},
      {"missing file", {"xml", _folder.File("missing.xml"), "a"}, 1, "does not load"},
      {"two elements", {"xml", settings, "Item"}, 1, "has 2 elements <Item>"},
      {"no element", {"xml", settings, "units"}, 1, "has no element <units>"},
      {"no attribute", {"xml", settings, "Units", "width"}, 1, "has no attribute width"},
      {"too few arguments", {"xml", settings}, 2, "expects a file, a tag"},
      {"too many arguments",
       {"xml", settings, "Units", "length", "more"},
       2,
       "expects a file, a tag"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const ToolResult result = RunQorut(row.args);
    EXPECT_EQ(result.status, row.status);
    // A failed run prints nothing on standard output, so a caller who reads it never gets half an
    // answer.
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find(row.message), std::string::npos) << result.err;
  }
}

TEST_F(QorutXmlToolTest, TourShowsASecondLoadAnsweredByTheCache) {
  const ToolResult result = RunQorut({"tour"});
  EXPECT_EQ(result.status, 0) << result.err;
  // The three texts go together: a second load comes from the cache and still shows mm, while a
  // document parsed again shows inch. Each is searched for separately, so their order is not
  // checked.
  EXPECT_NE(result.out.find("answered by the cache"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("the same document, length=\"mm\""), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("parsed again: length=\"inch\""), std::string::npos) << result.out;
}

}  // namespace
