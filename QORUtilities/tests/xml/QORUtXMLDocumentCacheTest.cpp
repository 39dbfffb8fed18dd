// Loading XML documents by path through the process-wide cache, the scrambled-file fallback,
// parsing texts from memory, and the cache's clearing and erasing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MRVSysScramblingFactory.h"
#include "PLXDevelopmentStage.h"
#include "PLXXMLDOM.h"
#include "QORUtDebugVariable.h"
#include "QORUtDebugVariableBool.h"
#include "QORUtTestEnvironment.h"
#include "QORUtXMLServices.h"
#include "RecordingTraceListener.h"

namespace {

// Writes files into a folder of the test's own, loads them by path and checks which document
// handle comes back. Equal handles show an answer from the cache, and the root's attribute v tells
// which content was parsed. The cache and its switch are shared by the whole process, so the
// fixture resets both before and after a test. What the cache holds is read from the trace text of
// EraseFilesFromCache, which removes the entries it reports, so a second look finds them gone.
// Scrambled inputs are made from plain bytes with the file scrambler.
constexpr const char kDisableCaching[] = "XMLServices: Disable XML Caching";

// The argument is taken by value because the scrambler rewrites the buffer in place and keeps its
// length. The size comes from the string, not from a terminator, so UTF-16 texts with zero bytes
// pass through whole. If no scrambler is obtained, the failure is recorded and the bytes come back
// plain.
std::string Scrambled(std::string iBytes) {
  MRVSysScrambler* scrambler = nullptr;
  EXPECT_EQ(
      MRVSysScramblingFactory::GetInstance(scrambler, MRVSysScramblingFactory::FileScrambling),
      S_OK);
  // The factory hands out a raw pointer, which is owned here from now on and deleted when the
  // function returns.
  const std::unique_ptr<MRVSysScrambler> owned(scrambler);
  if (scrambler) {
    EXPECT_EQ(scrambler->Scramble(iBytes.data(), iBytes.size(), MRVSysXMLScramblingKey), S_OK);
  }
  return iBytes;
}

// The UTF-16 little-endian bytes of an ASCII text.
std::string Utf16LE(const std::string& iAscii) {
  std::string bytes;
  for (char c : iAscii) {
    bytes += c;
    // The high byte follows the low one and is zero, so 'w' becomes 77 00. This holds for
    // characters below 0x80; the two UTF-8 bytes of an accented letter would turn into two
    // characters.
    bytes += '\0';
  }
  return bytes;
}

// The value of attribute "v" of the root element.
std::string RootValue(const PLXIDOMDocument_var& iDocument) {
  PLXIDOMElement_var root;
  // A null document, a failing call and a missing root give the same marker, so a comparison fails
  // with readable text instead of a crash on a null handle.
  if (!iDocument || FAILED(iDocument->GetDocumentElement(root)) || !root) return "<no root>";
  PLXUnicodeString value;
  root->GetAttribute("v", value);
  return value.ConvertToUTF8();
}

// The value goes in without escaping, so it must not hold a quote, an ampersand or an opening
// angle bracket.
std::string Document(const std::string& iValue) {
  return "<top v=\"" + iValue + "\"><child/></top>";
}

// Each test starts and ends with an empty cache and caching on, in a folder of its own.
class XMLDocumentCacheTest : public testing::Test {
 protected:
  void SetUp() override {
    QORUtXMLServices::ClearXMLDocumentCache();
    ASSERT_TRUE(QORUtDebugVariable::SetValue(kDisableCaching, false, false));
    // The folder's path is also the search text of EraseAllInFolder, so the test must not go on
    // with an empty one. A fatal failure in SetUp makes googletest skip the test body.
    ASSERT_FALSE(_folder.Path().empty());
  }
  // This runs even when an ASSERT ended the test early, so a test that switched caching off cannot
  // leave it off for the next one.
  void TearDown() override {
    QORUtDebugVariable::SetValue(kDisableCaching, false, false);
    QORUtXMLServices::ClearXMLDocumentCache();
  }

  // Writes iBytes to the file iName of the test's folder and returns its path.
  PLXUnicodeString Write(const std::string& iName, const std::string& iBytes) {
    const std::string path = _folder.File(iName);
    // EXPECT is used because the ASSERT macros return without a value and so need a void function.
    EXPECT_TRUE(WriteWholeFile(path, iBytes));
    return PLXUnicodeString(path.c_str());
  }

  // The trace lines EraseFilesFromCache prints, in the development stage, for every cache entry
  // under the test's folder; the entries are erased on the way.
  std::string EraseAllInFolder() {
    // The scope must stay alive across the erase call, because outside the development stage the
    // call erases and prints nothing. An empty result therefore means that no entry lay under the
    // folder.
    const PLXDevelopmentStageScope developmentStage(true);
    testing::internal::CaptureStdout();
    QORUtXMLServices::EraseFilesFromCache(PLXUnicodeString(_folder.Path().c_str()));
    return testing::internal::GetCapturedStdout();
  }

  // The tab and the line end belong to the text, so the expected output of several erasures is
  // these lines joined together.
  std::string ErasedLine(const PLXUnicodeString& iPath) {
    return "\tErasing " + iPath.ConvertToUTF8() + " from cache\n";
  }

  // googletest builds a new fixture object for each test, so the folder is new too and file names
  // can repeat between tests.
  TestFolder _folder;
};

TEST(XMLDocumentCacheSwitch, IsADebugVariableOfTheXMLServicesOffByDefault) {
  // The two null checks below are fatal because the lines after them dereference the results.
  QORUtDebugVariable* variable = QORUtDebugVariable::GetByName(kDisableCaching);
  ASSERT_NE(variable, nullptr);
  ASSERT_NE(variable->ToDbgBool(), nullptr);
  EXPECT_FALSE(variable->ToDbgBool()->GetDefault());
  // The recorded place is compared as fixed text, with backslashes and no file extension, together
  // with a fixed line number.
  EXPECT_EQ(variable->GetFile(), "QORUtilities\\QORUtGeneral.m\\src\\QORUtXMLServices");
  EXPECT_EQ(variable->GetLine(), 37);
}

TEST_F(XMLDocumentCacheTest, SecondLoadOfAPathIsAnsweredByTheCache) {
  const PLXUnicodeString path = Write("a.xml", Document("first"));
  PLXIDOMDocument_var first;
  ASSERT_EQ(QORUtXMLServices::GetDocumentFromPath(path, first), S_OK);
  // The file is changed between the loads, so a second parse would betray itself by the value
  // "second" as well as by a new handle.
  WriteWholeFile(path.ConvertToUTF8(), Document("second"));

  PLXIDOMDocument_var second;
  // The first load went through GetDocumentFromPath and this one through
  // GetCachedDocumentFromPath; both have to use the same entry.
  ASSERT_EQ(QORUtXMLServices::GetCachedDocumentFromPath(path, second), S_OK);
  EXPECT_EQ(first, second);
  EXPECT_EQ(RootValue(second), "first");  // the change on disk is not seen
}

TEST_F(XMLDocumentCacheTest, TwoSpellingsOfOnePathAreTwoEntries) {
  const PLXUnicodeString path = Write("b.xml", Document("x"));
  // The backslash leads to the same file, yet the entry is keyed by the path as it was given, so
  // the same file is parsed and held twice.
  const PLXUnicodeString other = PLXUnicodeString((_folder.Path() + "\\b.xml").c_str());
  PLXIDOMDocument_var first;
  PLXIDOMDocument_var second;
  ASSERT_EQ(QORUtXMLServices::GetDocumentFromPath(path, first), S_OK);
  ASSERT_EQ(QORUtXMLServices::GetDocumentFromPath(other, second), S_OK);
  EXPECT_NE(first, second);
  const std::string erased = EraseAllInFolder();
  // Each line is searched for on its own, which leaves the order of the two erasures open.
  EXPECT_NE(erased.find(ErasedLine(path)), std::string::npos) << erased;
  EXPECT_NE(erased.find(ErasedLine(other)), std::string::npos) << erased;
}

TEST_F(XMLDocumentCacheTest, DisabledCachingParsesEveryTimeAndOverwritesTheEntry) {
  const PLXUnicodeString path = Write("c.xml", Document("one"));
  PLXIDOMDocument_var cachedFirst;
  ASSERT_EQ(QORUtXMLServices::GetDocumentFromPath(path, cachedFirst), S_OK);

  ASSERT_TRUE(QORUtDebugVariable::SetValue(kDisableCaching, true, false));
  WriteWholeFile(path.ConvertToUTF8(), Document("two"));
  PLXIDOMDocument_var reparsed;
  ASSERT_EQ(QORUtXMLServices::GetDocumentFromPath(path, reparsed), S_OK);
  // The first handle is still held here, so its document is alive and the new one cannot be
  // mistaken for it.
  EXPECT_NE(reparsed, cachedFirst);
  EXPECT_EQ(RootValue(reparsed), "two");

  // Caching on again: the entry holds the last document parsed.
  ASSERT_TRUE(QORUtDebugVariable::SetValue(kDisableCaching, false, false));
  PLXIDOMDocument_var cached;
  ASSERT_EQ(QORUtXMLServices::GetDocumentFromPath(path, cached), S_OK);
  EXPECT_EQ(cached, reparsed);
}

TEST_F(XMLDocumentCacheTest, ClearingTheCacheMakesLoadsParseAgain) {
  const PLXUnicodeString path = Write("d.xml", Document("old"));
  PLXIDOMDocument_var before;
  ASSERT_EQ(QORUtXMLServices::GetDocumentFromPath(path, before), S_OK);
  WriteWholeFile(path.ConvertToUTF8(), Document("new"));
  // Without this call the next load would be answered with the old document, since a change on
  // disk alone does not refresh an entry.
  QORUtXMLServices::ClearXMLDocumentCache();
  PLXIDOMDocument_var after;
  ASSERT_EQ(QORUtXMLServices::GetDocumentFromPath(path, after), S_OK);
  EXPECT_EQ(RootValue(after), "new");
  EXPECT_EQ(RootValue(before), "old");  // a handle the caller kept stays usable
}

// Files that are not XML in either form: the load fails, the output is untouched and no entry is
// left behind, so the same path loads once it holds a document.
TEST_F(XMLDocumentCacheTest, FilesThatDoNotLoadFailAndLeaveNoEntry) {
  struct Row {
    // The bytes are a std::string because scrambled data may contain zeros, which would cut a C
    // string short.
    const char* name;
    std::string bytes;
  };
  // The odd row is built by count: the document has 27 characters, hence 54 bytes, and the mark
  // adds 2 and the blank 1, giving 57. The truncated row keeps 9 of its 27 bytes, and the last row
  // holds half of a two-byte mark.
  const Row rows[] = {
      {"not well-formed", "<top><child></top>"},
      {"neither XML nor scrambled", "\x01\x02\x03 plain bytes \xff"},
      {"empty", ""},
      {"scrambled, truncated", Scrambled(Document("cut")).substr(0, 9)},
      {"scrambled, empty after its mark", Scrambled("\xEF\xBB\xBF")},
      {"scrambled UTF-16 of an odd byte count",
       Scrambled("\xFF\xFE" + Utf16LE(Document("odd")) + " ")},
      {"scrambled UTF-16 mark alone, one byte", Scrambled("\xFF")},
  };
  // The output starts as a real document, because with a null handle an untouched output could not
  // be told from one that was reset.
  PLXIDOMDocument_var kept;
  ASSERT_TRUE(QORUtXMLServices::CreateXMLDocumentFromString(Document("kept").c_str(), kept));
  int index = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const PLXUnicodeString path = Write("bad" + std::to_string(++index) + ".xml", row.bytes);
    PLXIDOMDocument_var document = kept;
    EXPECT_EQ(QORUtXMLServices::GetDocumentFromPath(path, document), E_FAIL);
    EXPECT_EQ(document, kept);
  }
  EXPECT_EQ(EraseAllInFolder(), "");

  // This is the file of the first row, as the index is raised before it is used. The load proves
  // that the earlier failure was not remembered for the path.
  const PLXUnicodeString path = Write("bad1.xml", Document("good now"));
  PLXIDOMDocument_var document;
  ASSERT_EQ(QORUtXMLServices::GetDocumentFromPath(path, document), S_OK);
  EXPECT_EQ(RootValue(document), "good now");
}

TEST_F(XMLDocumentCacheTest, AMissingFileFailsAndUnscramblesToNothing) {
  const PLXUnicodeString path((_folder.Path() + "/missing.xml").c_str());
  PLXIDOMDocument_var document;
  EXPECT_EQ(QORUtXMLServices::GetDocumentFromPath(path, document), E_FAIL);
  EXPECT_FALSE(document);
  // UnscrambleXmlData has no status to return, so a missing file gives an empty text, just as an
  // empty file does.
  EXPECT_TRUE(QORUtXMLServices::UnscrambleXmlData(path).IsEmpty());
  EXPECT_EQ(EraseAllInFolder(), "");
}

// Scrambled files load through the fallback, whatever their byte-order mark, and are cached
// like plain ones.
TEST_F(XMLDocumentCacheTest, ScrambledFilesLoadByTheirByteOrderMark) {
  // The declaration contradicts the bytes, which are UTF-8 without a mark. The load has to go by
  // the bytes, so the accented value must come back unchanged, as in the first row.
  const std::string declared =
      "<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + Document("\xC3\xA9t\xC3\xA9");
  struct Row {
    const char* name;
    std::string plain;
    const char* value;
  };
  const Row rows[] = {
      {"UTF-8 without a mark", Document("\xC3\xA9t\xC3\xA9"), "\xC3\xA9t\xC3\xA9"},
      {"UTF-8 with its mark", "\xEF\xBB\xBF" + Document("mark"), "mark"},
      {"UTF-16 little-endian", "\xFF\xFE" + Utf16LE(Document("wide")), "wide"},
      {"UTF-16 with a declaration",
       "\xFF\xFE" + Utf16LE("<?xml version=\"1.0\" encoding=\"UTF-16\"?>") +
           Utf16LE(Document("declared")),
       "declared"},
      {"UTF-8 declaring UTF-16", declared, "\xC3\xA9t\xC3\xA9"},
  };
  int index = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The number gives each row a path and so a cache entry of its own; with one shared name, the
    // second row would be answered with the first row's document.
    const PLXUnicodeString path =
        Write("scrambled" + std::to_string(++index) + ".xml", Scrambled(row.plain));
    PLXIDOMDocument_var document;
    ASSERT_EQ(QORUtXMLServices::GetDocumentFromPath(path, document), S_OK);
    EXPECT_EQ(RootValue(document), row.value);
    PLXIDOMDocument_var again;
    ASSERT_EQ(QORUtXMLServices::GetDocumentFromPath(path, again), S_OK);
    EXPECT_EQ(again, document);
  }
}

TEST_F(XMLDocumentCacheTest, UnscrambleXmlDataDecodesTheBytesItReads) {
  const PLXUnicodeString utf8 = Write("u8.bin", Scrambled("\xEF\xBB\xBFplain \xE2\x82\xAC"));
  // The three bytes of the mark EF BB BF are consumed and do not appear in the text, while E2 82
  // AC is decoded to the euro sign.
  EXPECT_EQ(QORUtXMLServices::UnscrambleXmlData(utf8), PLXUnicodeString("plain \xE2\x82\xAC"));
  const PLXUnicodeString utf16 = Write("u16.bin", Scrambled("\xFF\xFE" + Utf16LE("wide")));
  EXPECT_EQ(QORUtXMLServices::UnscrambleXmlData(utf16), PLXUnicodeString("wide"));
  const PLXUnicodeString empty = Write("empty.bin", "");
  EXPECT_TRUE(QORUtXMLServices::UnscrambleXmlData(empty).IsEmpty());

  PLXISAXInputSource_var source;
  // Making the source succeeds even though the file is empty, so this status does not tell a
  // caller whether there is anything to parse.
  EXPECT_EQ(QORUtXMLServices::CreateInputSourceFromScrambledXML(empty, source), S_OK);
  EXPECT_TRUE(source);
}

TEST_F(XMLDocumentCacheTest, DocumentsFromTextsAreNotCached) {
  PLXIDOMDocument_var document;
  EXPECT_FALSE(QORUtXMLServices::CreateXMLDocumentFromString("", document));
  EXPECT_FALSE(QORUtXMLServices::CreateXMLDocumentFromString("<a><b></a>", document));
  EXPECT_FALSE(document);
  ASSERT_TRUE(QORUtXMLServices::CreateXMLDocumentFromString(Document("text").c_str(), document));
  EXPECT_EQ(RootValue(document), "text");
  // The same text gives a second, separate document, so equal content is not recognised either.
  PLXIDOMDocument_var second;
  ASSERT_TRUE(QORUtXMLServices::CreateXMLDocumentFromString(Document("text").c_str(), second));
  EXPECT_NE(second, document);
}

TEST_F(XMLDocumentCacheTest, ErasingMatchesThePathIgnoringCaseAndKeepsTheRest) {
  const PLXUnicodeString alpha = Write("Alpha-Settings.xml", Document("a"));
  const PLXUnicodeString beta = Write("beta-settings.XML", Document("b"));
  const PLXUnicodeString other = Write("other.xml", Document("o"));
  // The rows are pointers, so the loop goes over the three paths without copying them.
  for (const PLXUnicodeString* path : {&alpha, &beta, &other}) {
    PLXIDOMDocument_var document;
    ASSERT_EQ(QORUtXMLServices::GetDocumentFromPath(*path, document), S_OK);
  }
  {
    const PLXDevelopmentStageScope developmentStage(true);
    testing::internal::CaptureStdout();
    // The search text may match any part of a path, and both sides may differ in case: it fits
    // Alpha-Settings.xml and beta-settings.XML but not other.xml.
    QORUtXMLServices::EraseFilesFromCache("SETTINGS.xml");
    // The whole output is compared, which also fixes the order of the lines, Alpha before beta.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), ErasedLine(alpha) + ErasedLine(beta));
  }
  EXPECT_EQ(EraseAllInFolder(), ErasedLine(other));
}

TEST_F(XMLDocumentCacheTest, ErasingOutsideTheDevelopmentStageDoesNothing) {
  const PLXUnicodeString path = Write("kept.xml", Document("k"));
  PLXIDOMDocument_var document;
  ASSERT_EQ(QORUtXMLServices::GetDocumentFromPath(path, document), S_OK);
  {
    const PLXDevelopmentStageScope developmentStage(false);
    // The environment variable is taken away along with the stage, so a setting on the machine
    // running the tests cannot switch erasing on.
    const ScopedEnvVar qorStage("QOR_DevelopmentStage", std::nullopt);
    testing::internal::CaptureStdout();
    QORUtXMLServices::EraseFilesFromCache("kept.xml");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  }
  // The entry is reported now, which shows that the call before left it in place.
  EXPECT_EQ(EraseAllInFolder(), ErasedLine(path));
}

TEST_F(XMLDocumentCacheTest, AShortSearchTextRaisesTheAssertionAndStillErases) {
  const PLXUnicodeString path = Write("short.xml", Document("s"));
  PLXIDOMDocument_var document;
  ASSERT_EQ(QORUtXMLServices::GetDocumentFromPath(path, document), S_OK);
  // The listener has to exist before the erase call in order to record the assertion raised there.
  const ScopedRecordingTraceListener trace;
  const PLXDevelopmentStageScope developmentStage(true);
  testing::internal::CaptureStdout();
  // Three characters are short enough to raise the assertion, and they still match the "ort" in
  // short.xml.
  QORUtXMLServices::EraseFilesFromCache("ORT");
  const std::string erased = testing::internal::GetCapturedStdout();
  EXPECT_NE(erased.find(ErasedLine(path)), std::string::npos) << erased;
  // This is fatal because front() on an empty container is undefined.
  ASSERT_FALSE(trace.Texts().empty());
  EXPECT_NE(trace.Texts().front().find("Bad filename to clear from Cache"), std::string::npos);
}

TEST_F(XMLDocumentCacheTest, SearchTextsOfAnyLengthAreSafe) {
  const PLXUnicodeString path = Write("any.xml", Document("a"));
  PLXIDOMDocument_var document;
  ASSERT_EQ(QORUtXMLServices::GetDocumentFromPath(path, document), S_OK);
  // The text begins like the cached path and goes on with 1,048,576 letters, so it is far longer
  // than the path it is compared with. It must match nothing, although it starts with the folder
  // both have in common.
  const std::string longer = _folder.Path() + std::string(1 << 20, 'x');
  const PLXDevelopmentStageScope developmentStage(true);
  testing::internal::CaptureStdout();
  QORUtXMLServices::EraseFilesFromCache(PLXUnicodeString(longer.c_str()));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(EraseAllInFolder(), ErasedLine(path));
}

// Size does not break loading: deep nesting and megabyte attributes parse without using the
// stack for depth, and bad bytes deep inside still fail cleanly.
TEST_F(XMLDocumentCacheTest, DeepAndLargeDocumentsLoad) {
  constexpr int kDepth = 100000;
  // The nested text is 100,000 opening tags of 3 bytes and as many closing tags of 4, about
  // 700,000 bytes.
  std::string deep;
  for (int i = 0; i < kDepth; ++i) deep += "<e>";
  for (int i = 0; i < kDepth; ++i) deep += "</e>";
  PLXIDOMDocument_var document;
  ASSERT_EQ(QORUtXMLServices::GetDocumentFromPath(Write("deep.xml", deep), document), S_OK);
  PLXIDOMElement_var one;
  // The tag occurs 100,000 times and the lookup accepts exactly one, so it fails after meeting the
  // deep tree.
  EXPECT_EQ(QORUtXMLServices::GetOneDOMElement(document, "e", one), E_FAIL);
  // A second handle keeps the loaded document for comparison, since the failing load below gets
  // the first one as its output.
  const PLXIDOMDocument_var loaded = document;
  // Dropping the last character leaves the outermost closing tag unfinished, so the error comes
  // after the full depth has been built.
  EXPECT_EQ(QORUtXMLServices::GetDocumentFromPath(
                Write("deep-bad.xml", deep.substr(0, deep.size() - 1)), document),
            E_FAIL);
  EXPECT_EQ(document, loaded);
  EXPECT_EQ(EraseAllInFolder(), ErasedLine(PLXUnicodeString(_folder.File("deep.xml").c_str())));

  // Each attribute value holds 4 << 20, that is 4,194,304, digits.
  const std::string big(4 << 20, '7');
  ASSERT_EQ(QORUtXMLServices::GetDocumentFromPath(
                Write("big.xml", "<top n=\"" + big + "\" f=\"" + big + ".5\"/>"), document),
            S_OK);
  PLXIDOMElement_var root;
  ASSERT_EQ(QORUtXMLServices::GetOneDOMElement(document, "top", root), S_OK);
  EXPECT_EQ(QORUtXMLServices::GetStringFromNodeAttr(root, "n", "").GetLengthInChar(), 4 << 20);
  QORUtXMLServices::GetIntFromNodeAttr(root, "n", 3);  // out of range: any value, no crash
  // The number is not 1, so the answer is false although the default is true.
  EXPECT_FALSE(QORUtXMLServices::GetBoolFromNodeAttr(root, "n", true));
  QORUtXMLServices::GetFloatFromNodeAttr(root, "f", 0.0f);
  QORUtXMLServices::GetPointFromNodeAttr(root, "f");
}

}  // namespace
