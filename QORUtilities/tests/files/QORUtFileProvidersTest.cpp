/*
 * Checks the file providers, which turn a file name into a full path once SetDirectoryPath has
 * named the directory. The directory provider only joins the two, the cache provider first looks
 * for the file and passes a missing one to ResolveMissingPath, and the server provider does the
 * same with its directory placed under a temporary root. Small derived classes supply
 * ResolveMissingPath here and make its calls visible. The remaining tests cover creation by name,
 * class names and the order of the dictionary entries.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "PLXDictionary.h"
#include "PLXUnicodeString.h"
#include "QORUtCacheFileProvider.h"
#include "QORUtDirectoryFileProvider.h"
#include "QORUtServerFileProvider.h"
#include "QORUtTestEnvironment.h"

namespace {

// A cache provider finished the way another library would: it records what it is asked.
class RecordingCacheProvider : public QORUtCacheFileProvider {
 public:
  // The path parameter works both ways: it arrives holding the place in the cache where the file
  // was looked for. It is recorded and left unchanged, so the caller gets that same path back.
  HRESULT ResolveMissingPath(const PLXUnicodeString& iName,
                             PLXUnicodeString& ioResolvedPath) const override {
    ++calls;
    askedName = iName;
    askedPath = ioResolvedPath;
    return answer;
  }
  // The recording members are mutable because ResolveMissingPath is const.
  mutable int calls = 0;
  mutable PLXUnicodeString askedName;
  mutable PLXUnicodeString askedPath;
  // S_FALSE differs from the S_OK of a file that was found and from the error codes, so a test can
  // tell that the result came from this class.
  HRESULT answer = S_FALSE;
};

class RecordingServerProvider : public QORUtServerFileProvider {
 public:
  // Fails without touching the path, so a test can read from the output where the server provider
  // looked.
  HRESULT ResolveMissingPath(const PLXUnicodeString&, PLXUnicodeString&) const override {
    return E_FAIL;
  }
};

template <class T>
struct Released {
  void operator()(T* iObject) const { iObject->Release(); }
};

std::string Utf8(const PLXUnicodeString& iText) { return iText.ConvertToUTF8(); }

// A provider without a directory still puts the slash in front, giving "/a.txt". The joint is a
// slash even when the directory is written with backslashes.
TEST(QORUtDirectoryFileProviderTest, JoinsDirectoryAndNameWithASlash) {
  QORUtDirectoryFileProvider provider;
  PLXUnicodeString path;
  ASSERT_EQ(provider.ResolvePath("a.txt", path), S_OK);
  EXPECT_EQ(Utf8(path), "/a.txt");
  ASSERT_EQ(provider.SetDirectoryPath("C:\\data"), S_OK);
  ASSERT_EQ(provider.ResolvePath("a.txt", path), S_OK);
  EXPECT_EQ(Utf8(path), "C:\\data/a.txt");
  ASSERT_EQ(provider.ResolvePath("sub/b.txt", path), S_OK);
  EXPECT_EQ(Utf8(path), "C:\\data/sub/b.txt");
}

// Two dots count only as a whole piece between slashes or backslashes, so "..a" and "a.." pass
// while "sub/.." is refused although it leads back to the directory itself. A leading separator is
// refused, and so is a single letter before a colon, as in "C:a"; "ab:c.txt" passes. The empty
// name is accepted and gives "/data/".
TEST(QORUtDirectoryFileProviderTest, RefusesNamesThatLeaveTheDirectory) {
  struct Row {
    const char* name;
    bool contained;
  };
  const Row rows[] = {{"a.txt", true},
                      {"sub/a.txt", true},
                      {"..a", true},
                      {"a..", true},
                      {"", true},
                      {"..", false},
                      {"../a", false},
                      {"..\\a", false},
                      {"sub/../../a", false},
                      {"sub\\..\\a", false},
                      {"sub/..", false},
                      {"/etc/passwd", false},
                      {"\\share\\a", false},
                      {"C:\\Windows\\a", false},
                      {"C:a", false},
                      {"ab:c.txt", true}};
  QORUtDirectoryFileProvider provider;
  provider.SetDirectoryPath("/data");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    PLXUnicodeString path("untouched");
    // IsContainedName and ResolvePath must agree on each row. A refused name gives E_INVALIDARG
    // and leaves the output as it was.
    EXPECT_EQ(QORUtFileProvider::IsContainedName(row.name), row.contained);
    EXPECT_EQ(provider.ResolvePath(row.name, path), row.contained ? S_OK : E_INVALIDARG);
    EXPECT_EQ(Utf8(path), row.contained ? "/data/" + std::string(row.name) : "untouched");
  }
}

TEST(QORUtDirectoryFileProviderTest, IsCreatedByNameAndAnswersThroughTheInterface) {
  QORIUtFileProvider* raw = nullptr;
  ASSERT_EQ(PLXInstantiateComponent("QORUtDirectoryFileProvider", IID_QORIUtFileProvider,
                                    reinterpret_cast<void**>(&raw)),
            S_OK);
  ASSERT_NE(raw, nullptr);
  QORIUtFileProvider_var provider(raw);
  // This gives back the reference that came with the creation. The handle must exist before it,
  // since its own reference keeps the object alive for the calls below.
  raw->Release();
  ASSERT_FALSE(!provider);
  EXPECT_STREQ(provider->IsA(), "QORUtDirectoryFileProvider");
  EXPECT_EQ(provider->SetDirectoryPath("d"), S_OK);
  PLXUnicodeString path;
  EXPECT_EQ(provider->ResolvePath("x", path), S_OK);
  EXPECT_EQ(Utf8(path), "d/x");
}

TEST(QORUtFileProvidersMetaTest, KnowTheirNamesAndTheirBaseChain) {
  RecordingServerProvider* server = new RecordingServerProvider();
  // The recording class declares no class name of its own, so the object answers with that of the
  // provider it derives from.
  EXPECT_STREQ(server->IsA(), "QORUtServerFileProvider");
  for (const char* kind : {"QORUtServerFileProvider", "QORUtCacheFileProvider",
                           "QORUtDirectoryFileProvider", "QORIUtFileProvider", "PLXBaseUnknown"}) {
    SCOPED_TRACE(kind);
    EXPECT_TRUE(server->IsAKindOf(kind));
  }
  EXPECT_FALSE(server->IsAKindOf("QORUtTriangulatorImpl"));
  EXPECT_STREQ(QORUtCacheFileProvider::ClassName(), "QORUtCacheFileProvider");
  EXPECT_STREQ(QORUtDirectoryFileProvider::ClassName(), "QORUtDirectoryFileProvider");
  // CreateItself answers null even for the directory provider, which can still be created by name
  // through PLXInstantiateComponent.
  EXPECT_EQ(QORUtDirectoryFileProvider::CreateItself(), nullptr);
  EXPECT_EQ(QORUtCacheFileProvider::CreateItself(), nullptr);
  EXPECT_EQ(QORUtServerFileProvider::CreateItself(), nullptr);
  EXPECT_EQ(QORUtServerFileProvider::MetaObject(), QORUtServerFileProvider::MetaObject());
  QORIUtFileProvider_var handle(server);
  EXPECT_FALSE(!handle);
  server->Release();
}

// The expected pointer is cast by way of QORIUtFileProvider, because the factories have to answer
// the IUnknown that belongs to that interface and not just some address within the object.
TEST(QORUtFileProvidersMetaTest, FactoriesAnswerTheObjectAsTheInterface) {
  RecordingCacheProvider* cache = new RecordingCacheProvider();
  EXPECT_EQ(CreateBOAQORIUtFileProviderQORUtCacheFileProvider(cache, nullptr),
            static_cast<IUnknown*>(static_cast<QORIUtFileProvider*>(cache)));
  EXPECT_EQ(CreateBOAQORIUtFileProviderQORUtDirectoryFileProvider(cache, nullptr),
            static_cast<IUnknown*>(static_cast<QORIUtFileProvider*>(cache)));
  cache->Release();
}

// Interface entries are left out of the comparison. Of the others, the first five must be exactly
// these in this order, while further entries may follow. A name with a slash pairs a class with an
// interface.
TEST(QORUtFileProvidersMetaTest, AreEnteredAtTheirPlacesInTheLoadSequence) {
  std::vector<std::string> order;
  for (const PLXDictionaryEntry& entry : PLXGetDictionaryEntries()) {
    if (entry.kind != PLXDictionaryEntryKind::Interface) order.push_back(entry.name);
  }
  const std::vector<std::string> expected = {
      "QORUtCacheFileProvider/QORIUtFileProvider", "QORUtDirectoryFileProvider/QORIUtFileProvider",
      "QORUtDirectoryFileProvider", "QORUtServerFileProvider/QORIUtFileProvider",
      "QORUtTriangulatorImpl/QORIUtTriangulator"};
  // Without at least five entries, begin() + 5 below would run past the end, so the test stops
  // here.
  ASSERT_GE(order.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 5), expected);
}

TEST(QORUtCacheFileProviderTest, AFileInTheCacheIsFoundWithoutAskingTheDerivedClass) {
  TestFolder folder;
  RecordingCacheProvider provider;
  provider.SetDirectoryPath(folder.Path().c_str());
  ASSERT_TRUE(WriteWholeFile(folder.File("here.txt"), "x"));
  PLXUnicodeString path;
  EXPECT_EQ(provider.ResolvePath("here.txt", path), S_OK);
  EXPECT_EQ(Utf8(path), folder.File("here.txt"));
  EXPECT_EQ(provider.calls, 0);

  // The answer of the derived class is handed on unchanged, and it was given the name as asked
  // together with the full path in the cache.
  EXPECT_EQ(provider.ResolvePath("missing.txt", path), S_FALSE);
  EXPECT_EQ(provider.calls, 1);
  EXPECT_EQ(Utf8(provider.askedName), "missing.txt");
  EXPECT_EQ(Utf8(provider.askedPath), folder.File("missing.txt"));

  // A refused name never reaches the derived class: the count stays at 1.
  EXPECT_EQ(provider.ResolvePath("../escape.txt", path), E_INVALIDARG);
  EXPECT_EQ(provider.calls, 1);
}

TEST(QORUtCacheFileProviderTest, CreatesTheDirectoryOnlyWhenItChanges) {
  TestFolder folder;
  const std::string cache = folder.File("cache");
  RecordingCacheProvider provider;
  EXPECT_EQ(provider.SetDirectoryPath(cache.c_str()), S_OK);
  EXPECT_TRUE(FileExists(cache));
  // The folder is removed without the provider knowing. Setting the same path again does not bring
  // it back, which shows that the provider compares with the path it already has and does not look
  // at the disc.
  ASSERT_EQ(rmdir(cache.c_str()), 0);
  EXPECT_EQ(provider.SetDirectoryPath(cache.c_str()), S_OK);
  EXPECT_FALSE(FileExists(cache));
  // A directory that cannot be made is not reported.
  EXPECT_EQ(provider.SetDirectoryPath(folder.File("no/such/parent").c_str()), S_OK);
}

TEST(QORUtServerFileProviderTest, PutsItsCacheUnderTheTemporaryRoot) {
  TestFolder folder;
  const std::string t = folder.File("T");
  const std::string u = folder.File("U");
  // Both roots have to exist beforehand, because a folder whose parent is missing cannot be made.
  ASSERT_EQ(mkdir(t.c_str(), 0700), 0);
  ASSERT_EQ(mkdir(u.c_str(), 0700), 0);
  struct Row {
    std::optional<std::string> test;
    std::optional<std::string> plxTemp;
    std::string root;
  };
  // BLR_HNK_TMP goes before PLXTemp unless it is unset or empty. A slash at its end is dropped, so
  // the last row gives the root without it and no double slash in the path.
  const Row rows[] = {{std::nullopt, t, t}, {u, t, u}, {"", t, t}, {u + "/", t, u}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.root);
    ScopedEnvVar test("BLR_HNK_TMP", row.test);
    ScopedEnvVar plxTemp("PLXTemp", row.plxTemp);
    RecordingServerProvider provider;
    EXPECT_EQ(provider.SetDirectoryPath("models"), S_OK);
    EXPECT_TRUE(FileExists(row.root + "/models"));
    PLXUnicodeString path;
    // The file does not exist, so E_FAIL comes from the derived class, yet the path already holds
    // the place in the cache.
    EXPECT_EQ(provider.ResolvePath("m.xml", path), E_FAIL);
    EXPECT_EQ(Utf8(path), row.root + "/models/m.xml");
  }
}

TEST(QORUtServerFileProviderTest, EmptyVariablesFallBackToThePlatformTemporaryFolder) {
  TestFolder folder;
  ScopedEnvVar test("BLR_HNK_TMP", std::string());
  ScopedEnvVar plxTemp("PLXTemp", std::string());
  ScopedEnvVar tmpdir("TMPDIR", folder.Path());
  const std::string root = Utf8(QORUtServerFileProvider::GetTemporaryRoot());
  // If an empty variable were taken as the root, "" + "/models" would put the cache at the top of
  // the file system; these two checks exclude that.
  EXPECT_NE(root, "");
  EXPECT_NE(root, "/");
  RecordingServerProvider provider;
  provider.SetDirectoryPath("models");
  PLXUnicodeString path;
  provider.ResolvePath("m.xml", path);
  EXPECT_EQ(Utf8(path), root + "/models/m.xml");
  EXPECT_TRUE(FileExists(root + "/models"));
}

}  // namespace
