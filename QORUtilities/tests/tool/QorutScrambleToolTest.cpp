// qorut scramble and qorut unscramble, run as a user runs them: the files they write, their
// messages and exit statuses, and that what they write is the platform's scrambled form.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "MRVSysScramblingFactory.h"
#include "PLXListValPLXUnicodeString.h"
#include "PLXUnicodeString.h"
#include "PLXXMLDOM.h"
#include "QORUtTestEnvironment.h"
#include "QorutToolRunner.h"

namespace {

using qorut_test::ReadFile;
using qorut_test::RunQorut;
using qorut_test::ToolResult;

// Google Test builds a new fixture object for each test, so each test starts with its own _folder.
// The tests write known bytes there, run the tool on them by path, and read back what it wrote.
// Scrambled output is also decoded by Unscrambled, which calls the platform's service directly, so
// a mistake the tool makes the same way in both directions still shows.
class QorutScrambleTool : public ::testing::Test {
 protected:
  // A fatal failure in SetUp makes Google Test skip the test body, so no test builds paths from an
  // empty folder name.
  void SetUp() override { ASSERT_FALSE(_folder.Path().empty()); }

  std::string Path(const std::string& iName) const { return _folder.File(iName); }
  // ASSERT_TRUE returns from the enclosing function, which must therefore return void. A failed
  // write ends this helper and marks the test failed, but the calling test goes on.
  static void Write(const std::string& iPath, const std::string& iBytes) {
    ASSERT_TRUE(WriteWholeFile(iPath, iBytes));
  }

  TestFolder _folder;
};

// Unscrambles iBytes with the platform's service and the key of its XML files.
std::string Unscrambled(std::string iBytes) {
  MRVSysScrambler* made = nullptr;
  EXPECT_EQ(MRVSysScramblingFactory::GetInstance(made, MRVSysScramblingFactory::FileScrambling),
            S_OK);
  // The factory hands back a raw pointer; from here the unique_ptr owns it and deletes it when the
  // function returns.
  std::unique_ptr<MRVSysScrambler> scrambler(made);
  // Unscramble works in place and keeps the length. iBytes is taken by value, so the caller's
  // string stays as it was. An empty string goes through the same call with size 0 and must also
  // give S_OK.
  EXPECT_EQ(scrambler->Unscramble(iBytes.data(), iBytes.size(), MRVSysXMLScramblingKey), S_OK);
  return iBytes;
}

// The two bytes C3 A9 are one accented letter in UTF-8, so the tests also cover bytes above 7F.
const std::string kUtf8 =
    "<?xml version=\"1.0\"?>\n<Settings Name=\"caf\xC3\xA9\"><Item/></Settings>\n";
// Little-endian UTF-16: the mark FF FE, then ten characters of two bytes each, 22 bytes in all.
// Half of the bytes after the mark are zero.
const char kUtf16Bytes[] = "\xFF\xFE<\0S\0 \0N\0=\0'\0\xE9\0'\0/\0>\0";
// The length is given because a string built from the pointer alone would end at the first zero
// byte, after three bytes. The subtracted 1 is the terminator the compiler adds to the literal.
const std::string kUtf16(kUtf16Bytes, sizeof kUtf16Bytes - 1);

TEST_F(QorutScrambleTool, ScrambledFilesHaveTheLengthAndComeBackWhole) {
  // The empty string is a real case here: an empty file must scramble to an empty file and come
  // back empty, with status 0 both times.
  for (const std::string& content : {kUtf8, kUtf16, std::string()}) {
    SCOPED_TRACE(content.size());
    Write(Path("plain.xml"), content);
    const ToolResult scrambled = RunQorut({"scramble", Path("plain.xml"), Path("scrambled")});
    EXPECT_EQ(scrambled.status, 0) << scrambled.err;
    EXPECT_EQ(scrambled.err, "");
    // The message must state the byte count, for example "scrambled 22" for kUtf16.
    EXPECT_NE(scrambled.out.find("scrambled " + std::to_string(content.size())), std::string::npos)
        << scrambled.out;
    const std::string bytes = ReadFile(Path("scrambled"));
    EXPECT_EQ(bytes.size(), content.size());
    // Empty content is left out because its scrambled form is empty too and could not differ from
    // it.
    if (!content.empty()) {
      EXPECT_NE(bytes, content);
      // No readable word of kUtf8 may survive. kUtf16 does not contain this word, so for it the
      // comparison above is the one that tells.
      EXPECT_EQ(bytes.find("Settings"), std::string::npos);
    }
    // The platform's service reads what the tool wrote.
    EXPECT_EQ(Unscrambled(bytes), content);

    // The way back goes to a third file, so the comparison below cannot be met by the untouched
    // plain.xml.
    const ToolResult back = RunQorut({"unscramble", Path("scrambled"), Path("back.xml")});
    EXPECT_EQ(back.status, 0) << back.err;
    EXPECT_EQ(back.err, "");
    EXPECT_EQ(ReadFile(Path("back.xml")), content);
  }
}

TEST_F(QorutScrambleTool, UnscrambledFileParsesAsTheOriginalDocument) {
  Write(Path("plain.xml"), kUtf8);
  ASSERT_EQ(RunQorut({"scramble", Path("plain.xml"), Path("scrambled.xml")}).status, 0);
  PLXIXMLDOMDocumentBuilder_var builder;
  ASSERT_EQ(CreatePLXIXMLDOMDocumentBuilder(builder, CLSID_XML4C_DOM), S_OK);
  // One empty list serves for both list parameters in each of the two parse calls below.
  const PLXListValPLXUnicodeString none;
  PLXIDOMDocument_var document;
  // The scrambled file itself is no XML document...
  EXPECT_EQ(builder->Parse(PLXUnicodeString(Path("scrambled.xml").c_str()), document, none, none,
                           PLXISAXEntityResolver_var(), PLXISAXErrorHandler_var()),
            E_FAIL);
  // ...its unscrambled bytes are.
  const std::string bytes = Unscrambled(ReadFile(Path("scrambled.xml")));
  // This has to be fatal, since the lines below use the document it fills in.
  ASSERT_EQ(
      builder->ParseBuffer(bytes.data(), bytes.size(), PLXUnicodeString("mem"), document, none,
                           none, PLXISAXEntityResolver_var(), PLXISAXErrorHandler_var()),
      S_OK);
  PLXIDOMElement_var root;
  document->GetDocumentElement(root);
  PLXUnicodeString name;
  root->GetAttribute(PLXUnicodeString("Name"), name);
  EXPECT_EQ(name.ConvertToUTF8(), "caf\xC3\xA9");
}

TEST_F(QorutScrambleTool, OutputMayReplaceTheInput) {
  Write(Path("file.xml"), kUtf8);
  // Input and output are one path, so the tool has to read the whole input before the output takes
  // its place.
  ASSERT_EQ(RunQorut({"scramble", Path("file.xml"), Path("file.xml")}).status, 0);
  EXPECT_EQ(Unscrambled(ReadFile(Path("file.xml"))), kUtf8);
  ASSERT_EQ(RunQorut({"unscramble", Path("file.xml"), Path("file.xml")}).status, 0);
  EXPECT_EQ(ReadFile(Path("file.xml")), kUtf8);
  // Nothing is left beside it.
  int entries = 0;
  // The iterator skips the dot entries and does not enter subfolders, so a temporary file left
  // next to file.xml would raise the count to 2.
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(_folder.Path()))
    ++entries;
  EXPECT_EQ(entries, 1);
}

TEST_F(QorutScrambleTool, UnscramblingAFileThatWasNotScrambledSaysSo) {
  Write(Path("plain.xml"), kUtf8);
  const ToolResult result = RunQorut({"unscramble", Path("plain.xml"), Path("out")});
  // Input that unscrambles to something unlike XML earns a warning, not a refusal: the status
  // stays 0, the message goes to standard error and the output is still written at full length.
  EXPECT_EQ(result.status, 0);
  EXPECT_NE(result.err.find("does not look like an XML document"), std::string::npos) << result.err;
  EXPECT_EQ(ReadFile(Path("out")).size(), kUtf8.size());
}

TEST_F(QorutScrambleTool, FailuresLeaveNoOutputAndSayWhy) {
  Write(Path("plain.xml"), kUtf8);
  // Most rows name this file as their output. Its known content shows whether a failed run
  // truncated or replaced it.
  Write(Path("kept"), "old content");
  struct Row {
    std::vector<std::string> args;
    int status;
    const char* message;
  };
  // Status 1 means a file could not be used, status 2 that the number of arguments is wrong. The
  // folder itself serves once as input and once as output, each with its own message.
  const Row rows[] = {
      {{"scramble", Path("missing.xml"), Path("kept")}, 1, "cannot open"},
      {{"unscramble", _folder.Path(), Path("kept")}, 1, "is a folder"},
      {{"scramble", Path("plain.xml"), Path("no/such/folder/out")}, 1, "cannot write"},
      {{"scramble", Path("plain.xml"), _folder.Path()}, 1, "cannot write"},
      {{"scramble", Path("plain.xml")}, 2, "expects FILE and OUT"},
      {{"unscramble", Path("plain.xml"), Path("kept"), Path("third")}, 2, "expects FILE and OUT"},
      {{"unscramble"}, 2, "expects FILE and OUT"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.args.back());
    const ToolResult result = RunQorut(row.args);
    EXPECT_EQ(result.status, row.status);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find(row.message), std::string::npos) << result.err;
    EXPECT_EQ(ReadFile(Path("kept")), "old content");
  }
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(_folder.Path()))
    ++entries;
  // plain.xml and kept are the two; a partial output or a temporary file would make it more.
  EXPECT_EQ(entries, 2);
}

TEST_F(QorutScrambleTool, EachCommandExplainsItself) {
  for (const char* command : {"scramble", "unscramble"}) {
    SCOPED_TRACE(command);
    const ToolResult result = RunQorut({command, "--help"});
    EXPECT_EQ(result.status, 0);
    // rfind with position 0 can match at the very start alone, so this tests that the help opens
    // with the usage line.
    EXPECT_EQ(result.out.rfind(std::string("usage: qorut ") + command + " FILE OUT", 0), 0u)
        << result.out;
    const ToolResult list = RunQorut({"help"});
    // The two spaces in front keep "scramble" from being found inside the entry for "unscramble".
    EXPECT_NE(list.out.find(std::string("  ") + command + " "), std::string::npos);
  }
}

}  // namespace
