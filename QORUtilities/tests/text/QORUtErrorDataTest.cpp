/*
 * Checks how an error record stores a catalog, key, parameters and severity, and how it turns them
 * into a message. The setters send catalogs whose name starts with PLX to one redirect catalog; a
 * key unknown there is replaced by a generic key, and the original is kept as the Plexon key.
 * GetNLSMessage then looks up the catalogs and falls back on the stored text. The fixture writes
 * three small catalogs to a temporary folder and points the search path at it before each test.
 * The tests set the catalog before the key, because the key is judged against the catalog.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "PLXError.h"
#include "PLXListValPLXUnicodeString.h"
#include "PLXMsgCatalog.h"
#include "QORUtError.h"
#include "QORUtErrorData.h"
#include "QORUtTestEnvironment.h"

namespace {

const char kRedirectCatalog[] = "QORPLXTopologicalOperators";
// This key replaces one that the redirect catalog does not know; its text becomes the first part
// of the joined message.
const char kGenericKey[] = "TopOpMoveMessageFromPLX";
const char kSeparator[] = "\n -----------------------------------------------\n";
// The full text expected for BadFace: the generic line from the redirect catalog, the separator,
// then the platform catalog's line. It must match the texts that SetUp writes.
const PLXUnicodeString kRedirectedBadFace =
    PLXUnicodeString("The geometric operation failed:") + kSeparator + "A face is degenerate";

// Opens the protected operations for the tests.
class OpenErrorData : public QORUtErrorData {
 public:
  using QORUtErrorData::IsNewPLXMessage;
  using QORUtErrorData::IsPLXCatalog;
  using QORUtErrorData::QORUtErrorData;
  using QORUtErrorData::UnsavorySetRawMessage;
};

// Builds the parameter list in order, so the first text stands for %1 and the second for %2.
PLXListValPLXUnicodeString List(std::initializer_list<const char*> iTexts) {
  PLXListValPLXUnicodeString list;
  for (const char* text : iTexts) list.Append(PLXUnicodeString(text));
  return list;
}

// Every test finds the catalogs of a temporary folder: an application catalog, the redirect
// catalog and a platform catalog.
class QORUtErrorDataTest : public testing::Test {
 protected:
  void SetUp() override {
    // The folder is created with the fixture's members, before SetUp runs; an empty path means
    // there is nowhere to write the catalogs, so the test stops here.
    ASSERT_FALSE(_folder.Path().empty());
    ASSERT_TRUE(WriteWholeFile(_folder.File("MyCatalog.plxmsg"),
                               "Missing = \"File %1 is missing in %2\"\n"
                               "Plain = \"A plain message\"\n"));
    // KnownKey is in both this catalog and PLXGeometry with different texts, so a test can tell
    // which one was read. BadFace is in PLXGeometry alone, which makes it an unknown key here.
    ASSERT_TRUE(WriteWholeFile(_folder.File(std::string(kRedirectCatalog) + ".plxmsg"),
                               std::string(kGenericKey) +
                                   " = \"The geometric operation failed:\"\n" +
                                   "KnownKey = \"The operation met a known problem\"\n"));
    ASSERT_TRUE(WriteWholeFile(_folder.File("PLXGeometry.plxmsg"),
                               "BadFace = \"A face is degenerate\"\n"
                               "KnownKey = \"The platform's own text\"\n"));
  }

  // Must stay declared before _searchPath, whose initializer reads the folder's path. Members are
  // destroyed in reverse order, so the folder also outlives the variable that points to it.
  TestFolder _folder;
  ScopedEnvVar _searchPath{PLXMsgCatalog::mSearchPathVariable, _folder.Path()};
  ScopedEnvVar _messagesLocale{"LC_ALL", std::nullopt};
};

// The state shared by a new object and one reset with Set(nullptr). The Plexon key is truly empty
// here, unlike the single space that setting an ordinary key leaves.
void ExpectDefault(const QORUtErrorData& iData) {
  EXPECT_TRUE(iData.IsEmptyError());
  EXPECT_EQ(iData.GetCatalogName(), "");
  EXPECT_EQ(iData.GetMessageKey(), "");
  EXPECT_EQ(iData.GetPlexonMessageKey(), "");
  EXPECT_EQ(iData.GetMessageParameters().Size(), 0);
  EXPECT_EQ(iData.GetSeverity(), QORUtErrorData::GetNoErrorSeverity());
  EXPECT_EQ(iData.GetFadeBehavior(), QORUtErrorData::NoFade);
  EXPECT_FALSE(iData.GetAutoCloseFlag());
  EXPECT_EQ(iData.GetNLSMessage(), "");
}

TEST_F(QORUtErrorDataTest, ADefaultObjectIsAnEmptyError) {
  EXPECT_EQ(QORUtErrorData::GetNoErrorSeverity(), 0);
  ExpectDefault(QORUtErrorData());
}

TEST_F(QORUtErrorDataTest, OnlyTheMessageSettersMakeTheErrorNonEmpty) {
  struct Row {
    const char* setter;
    std::function<void(QORUtErrorData&)> call;
    bool empty;
  };
  // Emptiness depends on which setter was called, not on the value: an empty parameter list and
  // severity 0 equal the defaults, yet both make the error non-empty. Fade behavior, the
  // auto-close flag and the translated text leave it empty.
  const Row rows[] = {
      {"SetCatalogName", [](QORUtErrorData& d) { d.SetCatalogName("MyCatalog"); }, false},
      {"SetMessageKey", [](QORUtErrorData& d) { d.SetMessageKey("Plain"); }, false},
      {"SetMessageParameters", [](QORUtErrorData& d) { d.SetMessageParameters(List({})); }, false},
      {"SetSeverity", [](QORUtErrorData& d) { d.SetSeverity(0); }, false},
      {"SetFadeBehavior", [](QORUtErrorData& d) { d.SetFadeBehavior(QORUtErrorData::Fade); }, true},
      {"SetAutoCloseFlag", [](QORUtErrorData& d) { d.SetAutoCloseFlag(true); }, true},
      {"SetTranslatedMessage", [](QORUtErrorData& d) { d.SetTranslatedMessage("text"); }, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.setter);
    QORUtErrorData data;
    row.call(data);
    EXPECT_EQ(data.IsEmptyError(), row.empty);
  }
}

TEST_F(QORUtErrorDataTest, ConstructorsStoreCatalogAndKeyAsGiven) {
  // Unlike the setters, this constructor does not redirect: the PLX catalog and its key stay as
  // given, and the Plexon key stays empty.
  const QORUtErrorData two("PLXGeometry", "BadFace", "first", "second");
  EXPECT_EQ(two.GetCatalogName(), "PLXGeometry");
  EXPECT_EQ(two.GetMessageKey(), "BadFace");
  EXPECT_EQ(two.GetPlexonMessageKey(), "");
  EXPECT_EQ(two.GetMessageParameters(), List({"first", "second"}));
  EXPECT_EQ(two.GetSeverity(), 0);
  EXPECT_FALSE(two.IsEmptyError());
  EXPECT_FALSE(two.GetAutoCloseFlag());

  const QORUtErrorData one("MyCatalog", "Missing", "only");
  EXPECT_EQ(one.GetMessageParameters(), List({"only"}));
  EXPECT_FALSE(one.IsEmptyError());

  // An integer as third argument selects the severity, where a text would become the first
  // parameter.
  const QORUtErrorData severe("MyCatalog", "Plain", 3);
  EXPECT_EQ(severe.GetSeverity(), 3);
  EXPECT_EQ(severe.GetMessageParameters().Size(), 0);
  EXPECT_EQ(severe.GetFadeBehavior(), QORUtErrorData::NoFade);
  EXPECT_FALSE(severe.IsEmptyError());
}

TEST_F(QORUtErrorDataTest, APlatformCatalogIsRedirected) {
  QORUtErrorData platform;
  platform.SetCatalogName("PLXGeometry");
  EXPECT_EQ(platform.GetCatalogName(), kRedirectCatalog);

  QORUtErrorData application;
  application.SetCatalogName("MyCatalog");
  EXPECT_EQ(application.GetCatalogName(), "MyCatalog");
}

TEST_F(QORUtErrorDataTest, OnlyNamesStartingWithPLXArePlatformCatalogs) {
  const OpenErrorData data;
  // The prefix has to be complete, in capitals and at the very start: "PLX" alone is enough, while
  // "PL", "plxGeometry" and "QORPLX" are not platform names.
  const struct {
    const char* name;
    bool platform;
  } rows[] = {{"PLX", true}, {"PLXGeometry", true},  {"PL", false},
              {"", false},   {"plxGeometry", false}, {"QORPLX", false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(data.IsPLXCatalog(row.name), row.platform);
  }
}

TEST_F(QORUtErrorDataTest, AKeyTheRedirectCatalogKnowsIsKept) {
  QORUtErrorData data;
  data.SetCatalogName("PLXGeometry");
  data.SetMessageKey("KnownKey");
  EXPECT_EQ(data.GetMessageKey(), "KnownKey");
  // A single space, not an empty text, marks a key that was set but needed no replacement.
  EXPECT_EQ(data.GetPlexonMessageKey(), " ");
  // The redirect catalog's text wins, although PLXGeometry has its own text for the same key.
  EXPECT_EQ(data.GetNLSMessage(), "The operation met a known problem");
}

TEST_F(QORUtErrorDataTest, AnUnknownKeyOfTheRedirectCatalogBecomesTheGenericKey) {
  QORUtErrorData data;
  data.SetCatalogName("PLXGeometry");
  data.SetMessageKey("BadFace");
  // BadFace is missing from the redirect catalog, so the generic key takes its place and the
  // platform's key moves to the Plexon key, from which the platform text can still be found.
  EXPECT_EQ(data.GetMessageKey(), kGenericKey);
  EXPECT_EQ(data.GetPlexonMessageKey(), "BadFace");
}

TEST_F(QORUtErrorDataTest, OutsideTheRedirectCatalogThePlexonKeyIsASpace) {
  EXPECT_EQ(QORUtErrorData().GetPlexonMessageKey(), "");
  QORUtErrorData data;
  data.SetCatalogName("MyCatalog");
  data.SetMessageKey("NoSuchKey");
  // An application catalog does not have its keys replaced, even when the key does not exist in
  // it.
  EXPECT_EQ(data.GetMessageKey(), "NoSuchKey");
  EXPECT_EQ(data.GetPlexonMessageKey(), " ");

  OpenErrorData open;
  open.SetCatalogName("MyCatalog");
  // IsNewPLXMessage is more than a query: after it returns false the Plexon key reads as a space,
  // though SetMessageKey was not called.
  EXPECT_FALSE(open.IsNewPLXMessage("NoSuchKey"));
  EXPECT_EQ(open.GetPlexonMessageKey(), " ");
}

TEST_F(QORUtErrorDataTest, TheMessageIsTheCatalogsWithTheParameters) {
  QORUtErrorData data;
  data.SetCatalogName("MyCatalog");
  data.SetMessageKey("Missing");
  data.SetMessageParameters(List({"a.txt", "/tmp"}));
  // The stored text is set as well, to show that a message found in the catalog takes precedence
  // over it.
  data.SetTranslatedMessage("stored text");
  EXPECT_EQ(data.GetNLSMessage(), "File a.txt is missing in /tmp");
}

TEST_F(QORUtErrorDataTest, WithoutACatalogMessageTheStoredTextIsShown) {
  // Four ways for the lookup to fail: a missing key, a missing catalog, empty names, and a catalog
  // name with a folder step in it. In the last row the key exists in MyCatalog, so the name alone
  // makes it fail.
  const struct {
    const char* catalog;
    const char* key;
  } rows[] = {
      {"MyCatalog", "NoSuchKey"}, {"NoSuchCatalog", "Plain"}, {"", ""}, {"../MyCatalog", "Plain"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.catalog) + "/" + row.key);
    OpenErrorData data;
    data.SetCatalogName(row.catalog);
    data.SetMessageKey(row.key);
    // With neither a catalog message nor a stored text the result is empty; no key or placeholder
    // is shown.
    EXPECT_EQ(data.GetNLSMessage(), "");
    data.UnsavorySetRawMessage("stored text");
    EXPECT_EQ(data.GetNLSMessage(), "stored text");
  }
}

TEST_F(QORUtErrorDataTest, ARedirectedMessageJoinsTheGenericAndThePlatformText) {
  QORUtErrorData data;
  data.SetCatalogName("PLXGeometry");
  data.SetMessageKey("BadFace");
  // The stored text must not appear, since both halves of the joined message can be found.
  data.SetTranslatedMessage("stored text");
  EXPECT_EQ(data.GetNLSMessage(), kRedirectedBadFace);
}

TEST_F(QORUtErrorDataTest, ARedirectedMessageWithoutPlatformTextShowsTheStoredText) {
  const struct {
    const char* catalog;
    const char* key;
  } rows[] = {{"PLXGeometry", "NoSuchKey"}, {"PLXNoSuchCatalog", "BadFace"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.catalog) + "/" + row.key);
    QORUtErrorData data;
    data.SetCatalogName(row.catalog);
    data.SetMessageKey(row.key);
    // Confirms that the key was redirected, so the check below does exercise the joined message.
    ASSERT_EQ(data.GetMessageKey(), kGenericKey);
    data.SetTranslatedMessage("stored text");
    // The generic line is not shown by itself: the stored text replaces the whole message.
    EXPECT_EQ(data.GetNLSMessage(), "stored text");
  }
}

TEST_F(QORUtErrorDataTest, SetTakesOverAPlatformError) {
  PLXError* error = new PLXError(7u, "BadFace", "PLXGeometry");
  error->SetNLSParameters({"face 3", "body 1"});
  error->SetInformationOnErrorType(3);
  QORUtErrorData data;
  // Set redirects as the setters do, so PLXGeometry and BadFace come out as the redirect catalog
  // and the generic key. The severity comes from the value given to SetInformationOnErrorType.
  data.Set(error);
  EXPECT_FALSE(data.IsEmptyError());
  EXPECT_EQ(data.GetSeverity(), 3);
  EXPECT_EQ(data.GetCatalogName(), kRedirectCatalog);
  EXPECT_EQ(data.GetMessageKey(), kGenericKey);
  EXPECT_EQ(data.GetPlexonMessageKey(), "BadFace");
  EXPECT_EQ(data.GetMessageParameters(), List({"face 3", "body 1"}));
  EXPECT_EQ(data.GetNLSMessage(), kRedirectedBadFace);
  // Set does not take over the caller's reference, so the test releases its own.
  error->Release();
}

TEST_F(QORUtErrorDataTest, TheLibrarysErrorKeepsItsCatalogAndKey) {
  QORUtError* error = new QORUtError(QORUtError::InvalidRange);
  const QORUtErrorData data(error);
  // "QORUtErrorsCatalog" does not start with PLX, so it is not redirected. The space in the Plexon
  // key matches what the setters leave for an ordinary key.
  EXPECT_EQ(data.GetCatalogName(), "QORUtErrorsCatalog");
  EXPECT_EQ(data.GetMessageKey(), "QORUtError_InvalidRange");
  EXPECT_EQ(data.GetPlexonMessageKey(), " ");
  EXPECT_EQ(data.GetMessageParameters().Size(), 0);
  error->Release();
}

TEST_F(QORUtErrorDataTest, SetWithNullResetsEveryField) {
  // The fields are moved away from their defaults first, so one that the reset forgets would show
  // up in ExpectDefault.
  QORUtErrorData data;
  data.SetCatalogName("PLXGeometry");
  data.SetMessageKey("BadFace");
  data.SetMessageParameters(List({"x"}));
  data.SetSeverity(4);
  data.SetFadeBehavior(QORUtErrorData::Fade);
  data.SetAutoCloseFlag(true);
  data.SetTranslatedMessage("stored text");
  data.Set(nullptr);
  ExpectDefault(data);
}

// Every field of iCopy equals that of the redirected message that ACopyCarriesEveryField builds.
void ExpectCopyOfRedirected(const QORUtErrorData& iCopy) {
  EXPECT_EQ(iCopy.GetCatalogName(), kRedirectCatalog);
  EXPECT_EQ(iCopy.GetMessageKey(), kGenericKey);
  EXPECT_EQ(iCopy.GetPlexonMessageKey(), "BadFace");
  EXPECT_EQ(iCopy.GetMessageParameters(), List({"x"}));
  EXPECT_EQ(iCopy.GetSeverity(), 2);
  EXPECT_EQ(iCopy.GetFadeBehavior(), QORUtErrorData::Fade);
  EXPECT_TRUE(iCopy.GetAutoCloseFlag());
  EXPECT_FALSE(iCopy.IsEmptyError());
  // The platform's catalog travels too: the copy still builds the platform's text.
  EXPECT_EQ(iCopy.GetNLSMessage(), kRedirectedBadFace);
}

TEST_F(QORUtErrorDataTest, ACopyCarriesEveryField) {
  // No translated text is set, so the message a copy shows has to come from the catalogs.
  QORUtErrorData original;
  original.SetCatalogName("PLXGeometry");
  original.SetMessageKey("BadFace");
  original.SetMessageParameters(List({"x"}));
  original.SetSeverity(2);
  original.SetFadeBehavior(QORUtErrorData::Fade);
  original.SetAutoCloseFlag(true);
  {
    SCOPED_TRACE("copy constructor");
    ExpectCopyOfRedirected(QORUtErrorData(original));
  }
  SCOPED_TRACE("assignment");
  // The target starts with another catalog, key and severity, so a field the assignment skips
  // would keep a visibly wrong value.
  QORUtErrorData assigned("MyCatalog", "Plain", 9);
  assigned = original;
  ExpectCopyOfRedirected(assigned);
}

}  // namespace
