/*
 * Checks a service that remembers the ten newest export paths of each of two kinds, newest first,
 * both in memory and in a preference repository. The tests add paths through the shared service
 * object and read them back as plain strings. Reloading makes the service replace what it holds
 * with what is stored, which shows whether an addition was saved. Other tests open the repository
 * directly, to plant odd contents before a reload or to look at the stored keys. Because the
 * service outlives each test, the fixture gives it a new settings folder and reloads before every
 * test.
 */
#include "QORUtRecentlyExportedFilesService.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "PLXSysPreferenceRepository.h"
#include "QORUtTestEnvironment.h"
#include "RecordingTraceListener.h"

namespace {

using Service = QORUtRecentlyExportedFilesService;

// An invalid kind or an empty list gives an empty result, as the output vector is new for each
// call.
std::vector<std::string> Paths(Service::ExportedFileType iType, bool iExistingOnly = false) {
  QORUtVector<PLXUnicodeString> paths;
  Service::Get()->GetPaths(iType, paths, iExistingOnly);
  std::vector<std::string> texts;
  for (unsigned int index = 0; index < paths.Size(); ++index)
    texts.push_back(paths[index].ConvertToUTF8());
  return texts;
}

// The preference repository as another process would leave it.
class StoredRepository {
 public:
  // The repository may fail to open, which leaves a null pointer. Tests check Opened() before
  // using the arrow operator, which does not check.
  StoredRepository()
      : _repository(PLXSysPreferenceRepository::GetPreferenceRepository(Service::kRepositoryName)) {
  }
  // The object owns one reference and releases it in its destructor, so a copy would release it
  // twice.
  StoredRepository(const StoredRepository&) = delete;
  StoredRepository& operator=(const StoredRepository&) = delete;
  ~StoredRepository() {
    if (_repository) _repository->Release();
  }
  PLXSysPreferenceRepository* operator->() const { return _repository; }
  bool Opened() const { return _repository != nullptr; }

 private:
  PLXSysPreferenceRepository* _repository;
};

// Every test has a settings folder of its own, and the service reads it afresh.
class RecentlyExportedFiles : public ::testing::Test {
 protected:
  // The fixture's members are built before SetUp runs, so the settings path already names the new
  // folder here. Without the reload, the paths of the previous test would still be in memory.
  void SetUp() override { Service::Get()->ReloadFromRepository(); }

  void Add(const char* iPath, Service::ExportedFileType iType = Service::FirstExportType) {
    Service::Get()->AddExportedFile(iPath, iType);
  }

  // Must stay ahead of the variable below, which is initialised with its path.
  TestFolder _settings;
  ScopedEnvVar _settingsPath{"PLXUserSettingPath", _settings.Path()};
};

using Texts = std::vector<std::string>;

TEST_F(RecentlyExportedFiles, NewestComesFirstAndARepeatMovesToTheFront) {
  Add("A");
  Add("B");
  Add("C");
  EXPECT_EQ(Paths(Service::FirstExportType), (Texts{"C", "B", "A"}));
  // A repeat is moved, not added again: C, B, A becomes A, C, B. The same list after the reload
  // shows that adding a path also stores it.
  Add("A");
  EXPECT_EQ(Paths(Service::FirstExportType), (Texts{"A", "C", "B"}));
  EXPECT_TRUE(Paths(Service::SecondExportType).empty());
  Service::Get()->ReloadFromRepository();
  EXPECT_EQ(Paths(Service::FirstExportType), (Texts{"A", "C", "B"}));
}

// The limit applies to each kind by itself. Of p0 to p999 the last ten remain, and the path of the
// second kind neither pushes one out nor is lost.
TEST_F(RecentlyExportedFiles, TenNewestAreKeptPerKind) {
  for (int index = 0; index < 1000; ++index) Add(("p" + std::to_string(index)).c_str());
  Add("other", Service::SecondExportType);
  const Texts expected{"p999", "p998", "p997", "p996", "p995",
                       "p994", "p993", "p992", "p991", "p990"};
  EXPECT_EQ(Paths(Service::FirstExportType), expected);
  Service::Get()->ReloadFromRepository();
  EXPECT_EQ(Paths(Service::FirstExportType), expected);
  EXPECT_EQ(Paths(Service::SecondExportType), (Texts{"other"}));
}

TEST_F(RecentlyExportedFiles, LetterCaseMakesADifferentPath) {
  Add("/Data/Part.stp");
  Add("/data/part.stp");
  EXPECT_EQ(Paths(Service::FirstExportType), (Texts{"/data/part.stp", "/Data/Part.stp"}));
}

// The rows hold quotes, backslashes and characters of two, three and four UTF-8 bytes. The
// expected order is reversed because the last one added comes first.
TEST_F(RecentlyExportedFiles, PathsOfAnyTextRoundTrip) {
  const std::string rows[] = {"/tmp/it's \"x\"; DROP TABLE t; --.stp", "C:\\Exports\\..\\part.igs",
                              "/d/\u00e9\u4e2d\U0001F600.step"};
  for (const std::string& row : rows) Add(row.c_str());
  Service::Get()->ReloadFromRepository();
  EXPECT_EQ(Paths(Service::FirstExportType), (Texts{rows[2], rows[1], rows[0]}));
}

TEST_F(RecentlyExportedFiles, TheExistingOnlyFlagLeavesOutDeletedFiles) {
  const std::string kept = _settings.File("kept.stp");
  const std::string deleted = _settings.File("deleted.stp");
  ASSERT_TRUE(WriteWholeFile(kept, "x"));
  ASSERT_TRUE(WriteWholeFile(deleted, "x"));
  Add(kept.c_str());
  Add(deleted.c_str());
  // Removed after it was added: the flag is applied when the paths are read. The service keeps the
  // entry, as the second query shows.
  std::filesystem::remove(deleted);
  EXPECT_EQ(Paths(Service::FirstExportType, true), (Texts{kept}));
  EXPECT_EQ(Paths(Service::FirstExportType, false), (Texts{deleted, kept}));
}

TEST_F(RecentlyExportedFiles, GetPathsAppendsToWhatTheOutputHolds) {
  Add("A");
  QORUtVector<PLXUnicodeString> paths;
  paths.Append("before");
  Service::Get()->GetPaths(Service::FirstExportType, paths, false);
  ASSERT_EQ(paths.Size(), 2u);
  EXPECT_EQ(paths[0], PLXUnicodeString("before"));
  EXPECT_EQ(paths[1], PLXUnicodeString("A"));
}

TEST_F(RecentlyExportedFiles, BadKindsAndEmptyPathsAreRefusedAndChangeNothing) {
  Add("A");
  ScopedRecordingTraceListener trace;
  // The values -1 and 2 lie just outside the two valid kinds, 0 and 1.
  for (int kind : {-1, 2, 1000}) {
    SCOPED_TRACE(kind);
    Service::Get()->AddExportedFile("B", static_cast<Service::ExportedFileType>(kind));
    QORUtVector<PLXUnicodeString> paths;
    Service::Get()->GetPaths(static_cast<Service::ExportedFileType>(kind), paths, false);
    EXPECT_EQ(paths.Size(), 0u);
  }
  Service::Get()->AddExportedFile(PLXUnicodeString(), Service::FirstExportType);
  // Three bad kinds with one report each from AddExportedFile and GetPaths make 6, and the empty
  // path adds 1.
  EXPECT_EQ(trace.Texts().size(), 7u);
  EXPECT_EQ(Paths(Service::FirstExportType), (Texts{"A"}));
  Service::Get()->ReloadFromRepository();
  EXPECT_EQ(Paths(Service::FirstExportType), (Texts{"A"}));
  EXPECT_TRUE(Paths(Service::SecondExportType).empty());
}

TEST_F(RecentlyExportedFiles, StoredCountsGiveTheStringsActuallyStored) {
  // An empty typeCount means that the number of kinds is stored as text. The field paths0 holds
  // the first kind's paths as stored, and assertions is the number of reports the reload should
  // make.
  struct Row {
    const char* what;
    std::vector<int> typeCount;
    std::vector<int> pathCounts;
    std::vector<std::string> paths0;
    Texts expected0;
    int assertions;
  };
  const std::vector<std::string> twelve{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"};
  const Texts firstTen{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"};
  // A stored count is only an upper limit: 25 with twelve strings present yields twelve, which the
  // service cuts to ten, and INT_MAX with three yields three. Negative numbers are reported and
  // load nothing, while an oversized number of kinds is accepted silently.
  const Row rows[] = {
      {"count 25 of 12 stored", {2}, {25, 0}, twelve, firstTen, 0},
      {"count INT_MAX of 3 stored", {2}, {INT_MAX, 0}, {"x", "y", "z"}, {"x", "y", "z"}, 0},
      {"count 3 of 1 stored", {2}, {3, 0}, {"x"}, {"x"}, 0},
      {"empty strings left out", {2}, {3, 0}, {"x", "", "z"}, {"x", "z"}, 0},
      {"negative count", {2}, {-1, 0}, {"x"}, {}, 1},
      {"negative kinds", {-1}, {1, 0}, {"x"}, {}, 1},
      {"huge kinds", {INT_MAX}, {1, 0}, {"x"}, {"x"}, 0},
      {"no kinds", {0}, {1, 0}, {"x"}, {}, 0},
      {"kinds stored as text", {}, {1, 0}, {"x"}, {}, 0},
      {"one kind count", {1}, {1}, {"x"}, {"x"}, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    {
      // The inner block releases this handle before the service reloads. Each row overwrites the
      // same keys, and the reload must also drop the paths of the row before.
      StoredRepository stored;
      ASSERT_TRUE(stored.Opened());
      if (row.typeCount.empty())
        stored->WriteAttr("QORUtRecentlyExportedFilesNbTypes", PLXString("2"));
      else
        stored->WriteAttr("QORUtRecentlyExportedFilesNbTypes", row.typeCount.data(), 1);
      stored->WriteAttr("QORUtRecentlyExportedFilesNbPaths", row.pathCounts.data(),
                        static_cast<int>(row.pathCounts.size()));
      std::vector<PLXString> paths;
      for (const std::string& path : row.paths0) paths.emplace_back(path.c_str());
      stored->WriteAttr("QORUtRecentlyExportedFilesPaths0", paths.data(),
                        static_cast<int>(paths.size()));
      ASSERT_EQ(stored->SaveRepository(nullptr), 0);
    }
    // Recording starts after the planting, so only reports from the reload and the queries are
    // counted.
    ScopedRecordingTraceListener trace;
    Service::Get()->ReloadFromRepository();
    EXPECT_EQ(Paths(Service::FirstExportType), row.expected0);
    EXPECT_TRUE(Paths(Service::SecondExportType).empty());
    EXPECT_EQ(static_cast<int>(trace.Texts().size()), row.assertions);
  }
}

// Stored settings depend on these names and shapes: one number of kinds, one array with a path
// count per kind, and one string array per kind with the kind's index at the end of its key.
// ReadAttr returns how many values it delivered, so 1 from a request for two means that a single
// path was stored.
TEST_F(RecentlyExportedFiles, TheRepositoryKeepsTheDocumentedKeys) {
  Add("A");
  Add("B", Service::SecondExportType);
  StoredRepository stored;
  ASSERT_TRUE(stored.Opened());
  int types = 0;
  int counts[2] = {};
  PLXString paths[2];
  EXPECT_EQ(stored->ReadAttr("QORUtRecentlyExportedFilesNbTypes", &types, 1), 1);
  EXPECT_EQ(types, 2);
  EXPECT_EQ(stored->ReadAttr("QORUtRecentlyExportedFilesNbPaths", counts, 2), 2);
  EXPECT_EQ(counts[0], 1);
  EXPECT_EQ(counts[1], 1);
  EXPECT_EQ(stored->ReadAttr("QORUtRecentlyExportedFilesPaths0", paths, 2), 1);
  EXPECT_EQ(stored->ReadAttr("QORUtRecentlyExportedFilesPaths1", paths + 1, 2), 1);
  EXPECT_EQ(paths[0], "A");
  EXPECT_EQ(paths[1], "B");
}

TEST_F(RecentlyExportedFiles, WithoutASettingsFolderPathsStayInMemory) {
  // Takes the fixture's setting away for this test. The reload then starts from an empty list, and
  // additions still work in their usual order.
  ScopedEnvVar none("PLXUserSettingPath", std::nullopt);
  Service::Get()->ReloadFromRepository();
  Add("A");
  Add("B");
  EXPECT_EQ(Paths(Service::FirstExportType), (Texts{"B", "A"}));
}

}  // namespace
