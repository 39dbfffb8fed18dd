/*
 * Checks the setting and preference repositories, which keep named arrays of typed values in a
 * database in the folder that an environment variable names. The fixture points that variable at a
 * temporary folder, and Held owns the reference from a lookup, so closing a scope lets the object
 * go and the next lookup shows what was saved. Writes and removals are visible on the object at
 * once but outlast it only after SaveRepository. BeginUpdate opens an update that a save, a cancel
 * or the last release ends, and until then other repositories cannot save.
 */
#include "PLXSysRepository.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "PLXSysPreferenceRepository.h"
#include "PLXSysSettingRepository.h"
#include "PLXTestSupport.h"

namespace {

// A repository handed out with one reference, released at the end of the scope.
template <class Repository>
struct Held {
  explicit Held(Repository* iRepository) : repository(iRepository) {}
  // A copy would release the same reference twice. The helpers below can still return Held by
  // value, because the object is built directly in the caller's variable.
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  ~Held() {
    // A lookup that fails returns null, and a failed assertion then still runs this destructor.
    if (repository) repository->Release();
  }
  Repository* operator->() const { return repository; }
  Repository* repository;
};

Held<PLXSysSettingRepository> Setting(const char* iName) {
  return Held<PLXSysSettingRepository>(PLXSysSettingRepository::GetRepository(iName, 0));
}
Held<PLXSysPreferenceRepository> Preference(const char* iName) {
  return Held<PLXSysPreferenceRepository>(
      PLXSysPreferenceRepository::GetPreferenceRepository(iName));
}

class PLXSysRepositoryTest : public TemporaryFolderTest {
 protected:
  void SetUp() override {
    TemporaryFolderTest::SetUp();
    // Comes after the base SetUp, which prepares the folder named here, and TearDown undoes the
    // two in reverse. The guard is optional because its value is not known when the fixture is
    // constructed.
    _settings.emplace("PLXUserSettingPath", BackslashPath("").c_str());
  }
  void TearDown() override {
    _settings.reset();
    TemporaryFolderTest::TearDown();
  }
  std::optional<ScopedEnvVar> _settings;
};

TEST_F(PLXSysRepositoryTest, OneNameGivesOneObjectPerKindOfRepository) {
  auto first = Setting("Shared");
  auto second = Setting("Shared");
  auto preference = Preference("Shared");
  ASSERT_NE(first.repository, nullptr) << PLXSysRepository::GetLastErrorText();
  // Both lookups give the same object, so the value written through first is readable through
  // second without a save.
  EXPECT_EQ(first.repository, second.repository);
  // The two classes are compared through their common base. The same name under the other kind is
  // a separate repository, so "Value" is not found there.
  EXPECT_NE(static_cast<PLXSysRepository*>(first.repository),
            static_cast<PLXSysRepository*>(preference.repository));
  const int value = 4;
  ASSERT_EQ(first->WriteAttr("Value", &value, 1), 1);
  int read = 0;
  EXPECT_EQ(second->ReadAttr("Value", &read, 1), 1);
  EXPECT_EQ(preference->ReadAttr("Value", &read, 1), 0);
}

TEST_F(PLXSysRepositoryTest, AttributesKeepTheirValuesTypesAndCountsThroughASave) {
  // Negative zero, NaN, quotes and SQL words must come back as they went in, so values have to be
  // stored as typed data and not pasted into a statement.
  const int ints[] = {1, -2, std::numeric_limits<int>::max()};
  const double doubles[] = {-0.0, std::numeric_limits<double>::quiet_NaN(), 1e308};
  const PLXString strings[] = {"", "it's; DROP TABLE x", "\xC3\xA9\xF0\x9F\x98\x80"};
  {
    // The inner scope drops the last reference, so the reads below get the saved values and not
    // those of the object that wrote them.
    auto repository = Setting("Typed");
    ASSERT_EQ(repository->WriteAttr("Ints", ints, 3), 3);
    ASSERT_EQ(repository->WriteAttr("Doubles", doubles, 3), 3);
    ASSERT_EQ(repository->WriteAttr("Strings", strings, 3), 3);
    ASSERT_EQ(repository->SaveRepository(nullptr), 0);
  }
  auto repository = Setting("Typed");
  // One slot more than was stored: the read returns 3 and leaves the fourth at 7. With room for
  // only one value it returns 1 instead of failing.
  int readInts[4] = {7, 7, 7, 7};
  EXPECT_EQ(repository->ReadAttr("Ints", readInts, 4), 3);
  EXPECT_EQ(readInts[2], std::numeric_limits<int>::max());
  EXPECT_EQ(readInts[3], 7);
  EXPECT_EQ(repository->ReadAttr("Ints", readInts, 1), 1);
  double readDoubles[3] = {};
  EXPECT_EQ(repository->ReadAttr("Doubles", readDoubles, 3), 3);
  // Equality would not do for these two: -0.0 equals 0.0, and NaN differs even from itself.
  EXPECT_TRUE(std::signbit(readDoubles[0]));
  EXPECT_TRUE(std::isnan(readDoubles[1]));
  PLXString readStrings[3];
  EXPECT_EQ(repository->ReadAttr("Strings", readStrings, 3), 3);
  EXPECT_EQ(readStrings[1], strings[1]);
  EXPECT_EQ(readStrings[2], strings[2]);
  // Another type, a missing name and bad buffers read nothing.
  EXPECT_EQ(repository->ReadAttr("Strings", readInts, 3), 0);
  EXPECT_EQ(repository->ReadAttr("Missing", readInts, 3), 0);
  EXPECT_EQ(repository->ReadAttr("Ints", readInts, 0), 0);
  EXPECT_EQ(repository->ReadAttr(nullptr, readInts, 1), 0);
  int count = 0;
  EXPECT_EQ(repository->GetAttrType("Doubles", &count), PLXSysAttrDouble);
  EXPECT_EQ(count, 3);
  // The names come back sorted, not in the order of writing, which began with "Ints".
  EXPECT_EQ(repository->GetAttrNames(), (std::vector<std::string>{"Doubles", "Ints", "Strings"}));
}

TEST_F(PLXSysRepositoryTest, BadWritesChangeNothing) {
  auto repository = Setting("Bad");
  const int value = 1;
  EXPECT_EQ(repository->WriteAttr("", &value, 1), 0);
  EXPECT_EQ(repository->WriteAttr(nullptr, &value, 1), 0);
  // The cast selects the int overload, since a bare nullptr would not say which value type is
  // meant.
  EXPECT_EQ(repository->WriteAttr("Name", static_cast<const int*>(nullptr), 1), 0);
  EXPECT_EQ(repository->WriteAttr("Name", &value, 0), 0);
  EXPECT_EQ(repository->WriteAttr("Name", &value, -1), 0);
  EXPECT_TRUE(repository->GetAttrNames().empty());
  // Saving to a named file is refused; the saves that succeed in these tests pass null.
  EXPECT_EQ(repository->SaveRepository("elsewhere.db"), -1);
  EXPECT_EQ(PLXSysSettingRepository::GetRepository("", 0), nullptr);
  EXPECT_EQ(PLXSysSettingRepository::GetRepository(nullptr, 0), nullptr);
}

TEST_F(PLXSysRepositoryTest, RemovalsAreSavedAndUnsavedChangesGoWithTheLastReference) {
  const int value = 1;
  {
    auto repository = Setting("R");
    repository->WriteAttr("Kept", &value, 1);
    repository->WriteAttr("Removed", &value, 1);
    ASSERT_EQ(repository->SaveRepository(nullptr), 0);
    EXPECT_EQ(repository->RemoveAttr("Removed"), 1);
    // The removal takes effect on the object before it is saved, so a second one finds nothing and
    // returns 0.
    EXPECT_EQ(repository->RemoveAttr("Removed"), 0);
    ASSERT_EQ(repository->SaveRepository(nullptr), 0);
    // Written after the last save, so this value is lost when the scope releases the repository.
    repository->WriteAttr("Unsaved", &value, 1);
  }
  auto repository = Setting("R");
  EXPECT_EQ(repository->GetAttrNames(), (std::vector<std::string>{"Kept"}));
}

TEST_F(PLXSysRepositoryTest, AnUpdateIsSavedByTheNextSaveAndCancelledWritesNothing) {
  const int value = 1;
  {
    auto repository = Preference("P");
    ASSERT_EQ(repository->BeginUpdate(), 0);
    repository->WriteAttr("Cancelled", &value, 1);
    // Both the cancel and the end of the scope come before the next lookup, which must find no
    // trace of the write.
    repository->CancelUpdate();
  }
  {
    auto repository = Preference("P");
    int read = 0;
    EXPECT_EQ(repository->ReadAttr("Cancelled", &read, 1), 0);
    ASSERT_EQ(repository->BeginUpdate(), 0);
    repository->WriteAttr("Saved", &value, 1);
    // The save also ends the update, so no separate call is needed to finish it.
    ASSERT_EQ(repository->SaveRepository(nullptr), 0);
  }
  auto repository = Preference("P");
  EXPECT_EQ(repository->GetAttrNames(), (std::vector<std::string>{"Saved"}));
}

TEST_F(PLXSysRepositoryTest, ASaveWaitsForTheUpdateOfAnotherRepositoryToEnd) {
  auto updating = Preference("Updating");
  auto other = Setting("Other");
  const int value = 1;
  ASSERT_EQ(updating->BeginUpdate(), 0);
  updating->WriteAttr("Mine", &value, 1);
  // Writing during another repository's update is allowed; it is the save that has to wait.
  other->WriteAttr("Theirs", &value, 1);
  // The other save would commit the update's work with its own: it is refused instead.
  EXPECT_EQ(other->SaveRepository(nullptr), -1);
  EXPECT_NE(PLXSysRepository::GetLastErrorText().find("being updated"), std::string::npos);
  updating->CancelUpdate();
  // The refusal is not final: the same save succeeds once the update is over. The cancelled
  // repository can then start a new update and finish it with a save.
  EXPECT_EQ(other->SaveRepository(nullptr), 0);
  EXPECT_EQ(updating->BeginUpdate(), 0);
  EXPECT_EQ(updating->SaveRepository(nullptr), 0);
  // An update whose last user goes without saving ends with it.
  {
    auto forgotten = Preference("Forgotten");
    ASSERT_EQ(forgotten->BeginUpdate(), 0);
  }
  other->WriteAttr("Later", &value, 1);
  EXPECT_EQ(other->SaveRepository(nullptr), 0) << PLXSysRepository::GetLastErrorText();
}

TEST_F(PLXSysRepositoryTest, UnusableFoldersAndFilesAreRefusedAndLeftAlone) {
  const std::string notADatabase = Path("other");
  std::filesystem::create_directory(notADatabase);
  const std::string text(5000, 'q');
  // The temporary stream closes at the end of the statement, so the text is on disk before a
  // repository looks at the file.
  std::ofstream(notADatabase + "/PLXSysSettings.db") << text;
  const std::string plainFile = Path("plain");
  std::ofstream(plainFile) << "x";
  struct Row {
    const char* what;
    const char* folder;
    const char* expected;
  };
  // The expected text is a fragment of the last error. An empty variable counts as unset, and a
  // path to a plain file gets the same message as a missing folder.
  const Row rows[] = {
      {"unset", nullptr, "not set"},
      {"empty", "", "not set"},
      {"missing", "/nonexistent/settings", "does not exist"},
      {"a file", plainFile.c_str(), "does not exist"},
      {"not a database", notADatabase.c_str(), "not a settings database"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Replaces the fixture's folder for this row only, and a null value leaves the variable unset.
    ScopedEnvVar folder("PLXUserSettingPath", row.folder);
    EXPECT_EQ(PLXSysSettingRepository::GetRepository("R", 0), nullptr);
    EXPECT_EQ(PLXSysPreferenceRepository::GetPreferenceRepository("R"), nullptr);
    EXPECT_NE(PLXSysRepository::GetLastErrorText().find(row.expected), std::string::npos)
        << PLXSysRepository::GetLastErrorText();
  }
  // A file that is not recognised must be neither rewritten nor joined by new ones: its text is
  // unchanged and the folder still holds one entry.
  EXPECT_EQ(ReadAll(notADatabase + "/PLXSysSettings.db"), text);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(notADatabase), {}), 1);
}

}  // namespace
