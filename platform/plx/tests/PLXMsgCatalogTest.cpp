/*
 * Writes small catalog files into a temporary folder and checks which text PLXMsgCatalog builds
 * from them. The fixture clears the language variables and then points the search path variable at
 * the folder; a test that needs another setting lays its own ScopedEnvVar over these. WriteCatalog
 * and Build form the usual round trip, in which the text "<default>" marks a message that was not
 * found. The cases go from parameters and line syntax to the choice of folder, language and
 * catalog name, and end with edited files and concurrent calls.
 */
#include "PLXMsgCatalog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "PLXError.h"
#include "PLXListValPLXString.h"
#include "PLXListValPLXUnicodeString.h"
#include "PLXTestSupport.h"

namespace {

using Parameters = std::vector<PLXUnicodeString>;

std::string Utf8(const PLXUnicodeString& iText) { return iText.ConvertToUTF8(); }

// Each test has its own catalog folder on the search path and runs without a language setting,
// so that only the folder's own catalog files count.
class PLXMsgCatalogTest : public TemporaryFolderTest {
 protected:
  // The base class goes first, because the search path is set from its folder.
  void SetUp() override {
    TemporaryFolderTest::SetUp();
    _searchPath.emplace(PLXMsgCatalog::mSearchPathVariable, _folder.c_str());
  }
  // Undone in the reverse order of SetUp, so that the search path no longer names the folder when
  // the base class cleans up.
  void TearDown() override {
    _searchPath.reset();
    TemporaryFolderTest::TearDown();
  }

  // Writes the catalog iName (the file iName.plxmsg) into iFolder, a subfolder of the test's
  // folder or the folder itself.
  void WriteCatalog(const std::string& iName, const std::string& iText,
                    const std::string& iFolder = "") {
    // Creating a folder that exists already is no error, so a test can write several catalogs, or
    // the same one again, in one place.
    const std::string folder = iFolder.empty() ? _folder : Path(iFolder);
    std::filesystem::create_directories(folder);
    WriteAll(folder + "/" + iName + PLXMsgCatalog::mFileExtension, iText);
  }

  // The default text differs from an empty string on purpose: a key with an empty value gives "",
  // and a missing key gives "<default>".
  static std::string Build(const char* iCatalog, const char* iKey,
                           const Parameters& iParameters = {}, const char* iDefault = "<default>") {
    return Utf8(PLXMsgCatalog::BuildMessage(iCatalog, iKey, iParameters.data(),
                                            static_cast<int>(iParameters.size()),
                                            PLXUnicodeString(iDefault)));
  }

  // A null value unsets the variable. These members are set up with the fixture object, before
  // SetUp runs, so no language of the user's environment reaches a test.
  ScopedEnvVar _noLanguage{"LC_ALL", nullptr};
  ScopedEnvVar _noMessages{"LC_MESSAGES", nullptr};
  ScopedEnvVar _noLang{"LANG", nullptr};
  // Optional, because the folder's path is not known until SetUp.
  std::optional<ScopedEnvVar> _searchPath;
};

// The later rows test how a line is read. The first equals sign ends the key, so "a = b" survives
// as a value. Blanks around key and value are trimmed unless quotes protect them. The escapes for
// line feed, tab, backslash and quote work without quotes too, and an unknown one such as \d keeps
// its backslash.
TEST_F(PLXMsgCatalogTest, PutsTheNumberedParametersIntoTheMessage) {
  struct Row {
    const char* line;
    Parameters parameters;
    const char* expected;
  };
  // A placeholder takes all the digits that follow, so %10 is the tenth parameter; %{1}0 is the
  // way to write the first one followed by a zero. A number without a parameter, %0 and malformed
  // forms stay as written. Inserted text is not scanned again: the parameter "%2" appears as it is
  // and is not replaced by "b".
  const Row rows[] = {
      {"Key = Hello, %1!", {"Ann"}, "Hello, Ann!"},
      {"Key = %2 before %1", {"a", "b"}, "b before a"},
      {"Key = %1%1", {"x"}, "xx"},
      {"Key = %{1}0 items", {"5"}, "50 items"},
      {"Key = %10 and %1", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"}, "ten and 1"},
      {"Key = 100%% sure, %1", {"yes"}, "100% sure, yes"},
      {"Key = %3 stays, %0 too, and % and %x and %{2 and %",
       {"a"},
       "%3 stays, %0 too, and % and %x and %{2 and %"},
      {"Key = %1", {}, "%1"},
      {"Key = <%1> <%2>", {"%2", "b"}, "<%2> <b>"},
      {"Key = Größe %1", {"ñ"}, "Größe ñ"},
      {"Key = \"  padded  \"", {}, "  padded  "},
      {"Key = one\\ntwo\\ttab \\\\ \\\"q\\\" \\d", {}, "one\ntwo\ttab \\ \"q\" \\d"},
      {"  Key\t=   trimmed   ", {}, "trimmed"},
      {"Key =", {}, ""},
      {"Key = a = b", {}, "a = b"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.line);
    // Each row overwrites the same file, so this also needs the catalog to be read afresh for
    // every row.
    WriteCatalog("Messages", std::string(row.line) + "\n");
    EXPECT_EQ(Build("Messages", "Key", row.parameters), row.expected);
  }
}

TEST_F(PLXMsgCatalogTest, ListOfParametersGoesInInListOrder) {
  WriteCatalog("Messages", "Key = %1, %2\n");
  PLXListValPLXUnicodeString parameters;
  // Position 1 of the list fills %1, and position 2 fills %2.
  parameters.Append("first");
  parameters.Append("second");
  EXPECT_EQ(Utf8(PLXMsgCatalog::BuildMessage("Messages", "Key", parameters)), "first, second");
}

TEST_F(PLXMsgCatalogTest, MissingCatalogOrKeyGivesTheDefaultAndSaysWhichIsMissing) {
  WriteCatalog("Messages", "Known = here\n");
  struct Row {
    const char* catalog;
    const char* key;
    const char* expectedMessageId;
  };
  // An existing catalog without the key and a catalog that cannot be found give different message
  // ids. An empty catalog name counts as not found.
  const Row rows[] = {
      {"Messages", "Unknown", "PLXMsgCatalog_MessageNotFound"},
      {"NoSuchCatalog", "Known", "PLXMsgCatalog_CatalogNotFound"},
      {"", "Known", "PLXMsgCatalog_CatalogNotFound"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.catalog) + " / " + row.key);
    PLXError* error = nullptr;
    const PLXUnicodeString message =
        PLXMsgCatalog::BuildMessage(row.catalog, row.key, nullptr, 0, "fallback %1", &error);
    EXPECT_EQ(Utf8(message), "fallback %1");
    ASSERT_NE(error, nullptr);
    EXPECT_STREQ(error->GetMsgId(), row.expectedMessageId);
    EXPECT_STREQ(error->GetMsgCatalog(), "PLXMsgCatalog");
    // The error carries the catalog first and the key second, as they were asked for.
    EXPECT_EQ(error->GetNLSParameters(), (std::vector<std::string>{row.catalog, row.key}));
    // The caller owns the error it receives and has to release it.
    error->Release();
    EXPECT_FALSE(PLXMsgCatalog::HasMessage(row.catalog, row.key));
  }

  PLXError* const stale = new PLXError;
  // Success overwrites the caller's pointer with null and does not release the object it pointed
  // to. That is why stale keeps a second pointer to it, which is released below.
  PLXError* error = stale;
  EXPECT_EQ(Utf8(PLXMsgCatalog::BuildMessage("Messages", "Known", nullptr, 0, "", &error)), "here");
  EXPECT_EQ(error, nullptr) << "cleared on success";
  stale->Release();
  EXPECT_TRUE(PLXMsgCatalog::HasMessage("Messages", "Known"));
}

TEST_F(PLXMsgCatalogTest, MalformedLinesAreSkippedAndTheRestIsRead) {
  // A bad line costs only itself. The byte order mark must be stripped for the first line to count
  // as a comment, and both line endings are accepted. In Broken, \xC3 opens a two-byte sequence
  // that "(" cannot complete; in Escaped, the last quote belongs to the text, so the value is
  // never closed.
  WriteCatalog("Messages",
               "\xEF\xBB\xBF# a comment = not a message\r\n"
               "First = at the start, after the byte order mark\r\n"
               "no equals sign here\n"
               "= no key\n"
               "bad key = spaces in the key\n"
               "Bad\xC3\xA9Key = not an ASCII key\n"
               "Broken = invalid UTF-8 \xC3(\n"
               "Open = \"never closed\n"
               "Escaped = \"closed by an escaped quote only\\\"\n"
               "Kept = first\n"
               "Kept = \"broken again\n"
               "Twice = one\n"
               "Twice = two\n"
               "\n"
               "   \t\n"
               "Last = no line feed at the end");
  struct Row {
    const char* key;
    const char* expected;
  };
  // Where a key is repeated the last valid line wins: Twice gives "two", but Kept stays "first"
  // because its second line is malformed. The lookup of "bad" shows that a key with spaces is
  // refused and not cut at the first space.
  const Row rows[] = {
      {"First", "at the start, after the byte order mark"},
      {"Kept", "first"},
      {"Twice", "two"},
      {"Last", "no line feed at the end"},
      {"bad key", "<default>"},
      {"bad", "<default>"},
      {"Bad\xC3\xA9Key", "<default>"},
      {"Broken", "<default>"},
      {"Open", "<default>"},
      {"Escaped", "<default>"},
      {"#", "<default>"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.key);
    EXPECT_EQ(Build("Messages", row.key), row.expected);
  }
}

TEST_F(PLXMsgCatalogTest, QualifiedKeyFindsTheCatalogsOwnKeyUnlessSpelledOutInIt) {
  WriteCatalog("Errors", "Missing = short form\nErrors.Both = long form\nBoth = short form\n");
  // The full key is tried first, then the part after the catalog's own name. Errors.Both is
  // spelled out in the file and wins over Both. Another prefix is not stripped, and "Errors."
  // leaves no key to look for.
  EXPECT_EQ(Build("Errors", "Errors.Missing"), "short form");
  EXPECT_EQ(Build("Errors", "Errors.Both"), "long form");
  EXPECT_EQ(Build("Errors", "Other.Missing"), "<default>");
  EXPECT_EQ(Build("Errors", "Errors."), "<default>");
}

TEST_F(PLXMsgCatalogTest, SearchPathFoldersAreAskedInOrderKeyByKey) {
  WriteCatalog("Messages", "A = from the first folder\n", "first");
  WriteCatalog("Messages", "A = from the second folder\nB = only in the second folder\n", "second");
  for (const char* separator : {";", ":"}) {
    SCOPED_TRACE(separator);
    // Both separators are accepted. The doubled and the trailing one produce empty entries, which
    // are dropped, while a folder that does not exist stays in the list: three folders remain.
    const std::string path = Path("missing") + separator + Path("first") + separator + separator +
                             Path("second") + separator;
    ScopedEnvVar searchPath(PLXMsgCatalog::mSearchPathVariable, path.c_str());
    EXPECT_EQ(Build("Messages", "A"), "from the first folder");
    // The first folder has this catalog but not this key, so the search must go on to the next
    // folder and not end at the first file found.
    EXPECT_EQ(Build("Messages", "B"), "only in the second folder");

    PLXListValPLXString folders;
    PLXMsgCatalog::GetSearchPath(folders);
    ASSERT_EQ(folders.Size(), 3);
    EXPECT_EQ(folders[1], PLXString(Path("missing")));
    EXPECT_EQ(folders[3], PLXString(Path("second")));
  }
}

TEST_F(PLXMsgCatalogTest, WithoutASearchPathEveryMessageIsTheDefault) {
  WriteCatalog("Messages", "A = here\n");
  ScopedEnvVar unset(PLXMsgCatalog::mSearchPathVariable, nullptr);
  EXPECT_EQ(Build("Messages", "A"), "<default>");
  PLXListValPLXString folders;
  PLXMsgCatalog::GetSearchPath(folders);
  EXPECT_EQ(folders.Size(), 0);
}

TEST_F(PLXMsgCatalogTest, LanguageFoldersComeFirstMostSpecificFirst) {
  WriteCatalog("Messages", "A = de_DE\n", "de_DE");
  WriteCatalog("Messages", "A = de\nB = de\n", "de");
  WriteCatalog("Messages", "A = base\nB = base\nC = base\n");
  struct Row {
    const char* variable;
    const char* value;
    const char* expectedA;
    const char* expectedB;
  };
  // The encoding and the modifier are cut off before folders are chosen. With de_DE, A comes from
  // de_DE, B falls back to de and C to the base folder; de_AT has no folder and starts at de. The
  // value "../de" is not used as a folder name and leaves just the base.
  const Row rows[] = {
      {"LANG", "de_DE.UTF-8", "de_DE", "de"}, {"LC_MESSAGES", "de_DE@euro", "de_DE", "de"},
      {"LC_ALL", "de_AT.UTF-8", "de", "de"},  {"LANG", "C.UTF-8", "base", "base"},
      {"LANG", "../de", "base", "base"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.variable) + "=" + row.value);
    // Set inside the loop, so each row has one language variable and the other two remain unset.
    ScopedEnvVar language(row.variable, row.value);
    EXPECT_EQ(Build("Messages", "A"), row.expectedA);
    EXPECT_EQ(Build("Messages", "B"), row.expectedB);
    EXPECT_EQ(Build("Messages", "C"), "base");
  }
}

TEST_F(PLXMsgCatalogTest, CatalogNameIsAFileNameNeverAPath) {
  WriteCatalog("Inner", "A = reached through a path\n", "sub");
  WriteCatalog("Outer", "A = outside\n");
  // The search path names the subfolder, so "../Outer" would lead to a file that does exist. It is
  // refused for its name, and the last check shows that the folder itself is searched.
  ScopedEnvVar searchPath(PLXMsgCatalog::mSearchPathVariable, Path("sub").c_str());
  EXPECT_EQ(Build("sub/Inner", "A"), "<default>");
  EXPECT_EQ(Build("../Outer", "A"), "<default>");
  EXPECT_EQ(Build("..\\Outer", "A"), "<default>");
  EXPECT_EQ(Build("Inner", "A"), "reached through a path");
}

TEST_F(PLXMsgCatalogTest, SomethingElseUnderTheCatalogsNameIsNoCatalog) {
  // A folder carries the exact file name a catalog would have, so the existence of the name alone
  // must not be enough.
  std::filesystem::create_directories(Path(std::string("Folder") + PLXMsgCatalog::mFileExtension));
  EXPECT_EQ(Build("Folder", "A"), "<default>");
}

TEST_F(PLXMsgCatalogTest, EditsTakeEffectAtOnce) {
  WriteCatalog("Messages", "A = before\n");
  EXPECT_EQ(Build("Messages", "A"), "before");
  // "before" and "after!" have the same length, so the file's size stays the same and the two
  // writes come close together. A cache that compared only size or a coarse time could miss the
  // edit.
  WriteCatalog("Messages", "A = after!\n");
  EXPECT_EQ(Build("Messages", "A"), "after!");
}

TEST_F(PLXMsgCatalogTest, ThreadsBuildMessagesAtTheSameTime) {
  WriteCatalog("Messages", "A = value %1\n");
  std::vector<std::thread> threads;
  // Each thread counts in its own element and the vector keeps its size, so no lock is needed.
  std::vector<int> matches(4, 0);
  for (int t = 0; t < 4; ++t) {
    // The number t is captured by value, because the loop changes it while the threads run.
    threads.emplace_back([&matches, t] {
      const PLXUnicodeString parameter(std::to_string(t).c_str());
      for (int i = 0; i < 50; ++i) {
        const PLXUnicodeString message =
            PLXMsgCatalog::BuildMessage("Messages", "A", &parameter, 1, "");
        if (message == ("value " + std::to_string(t)).c_str())
          ++matches[static_cast<std::size_t>(t)];
      }
    });
  }
  // Joining comes before the counts are read and before the fixture changes the environment again.
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(matches, (std::vector<int>{50, 50, 50, 50}));
}

}  // namespace
