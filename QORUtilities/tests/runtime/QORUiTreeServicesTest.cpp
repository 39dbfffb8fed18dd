// Tree locking through the "QORUiTreeLock" component of another module: the static calls, the
// guards and the level each guard puts back, with a missing, failing or odd service.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <type_traits>
#include <vector>

#include "PLXDictionary.h"
#include "QORIUiTreeLockService.h"
#include "QORUiTreeLocker.h"
#include "QORUiTreeServices.h"
#include "QORUiTreeUnlocker.h"

namespace {

using Level = QORIUiTreeLockService::QORUiTreeLockLevel_e;

// The state of the trees shared by every service the platform creates, and what they were asked.
struct Trees {
  // 1 is the unlocked level: Unlock sets it, and a guard that found it calls Unlock rather than
  // Lock.
  int level = 1;
  int reported = -100;  // when not -100, the level every call reports instead of the real one
  HRESULT result = S_OK;
  int alive = 0;
  std::vector<std::string> calls;
};
// A global is needed because the platform creates services through a function without arguments,
// and a service may be gone again before the test looks.
Trees gTrees;

class TreeLockService : public QORIUiTreeLockService {
 public:
  TreeLockService() { ++gTrees.alive; }
  ~TreeLockService() override { --gTrees.alive; }
  // The previous level is reported before the change and also when the call fails; the level
  // itself moves only on success, and S_FALSE counts as success.
  HRESULT Lock(Level iLevel, Level& oPreviousLevel) override {
    gTrees.calls.push_back("Lock " + std::to_string(static_cast<int>(iLevel)));
    Report(oPreviousLevel);
    if (SUCCEEDED(gTrees.result)) gTrees.level = iLevel;
    return gTrees.result;
  }
  HRESULT Unlock(Level& oPreviousLevel) override {
    gTrees.calls.push_back("Unlock");
    Report(oPreviousLevel);
    if (SUCCEEDED(gTrees.result)) gTrees.level = 1;
    return gTrees.result;
  }

 private:
  static void Report(Level& oPreviousLevel) {
    oPreviousLevel = static_cast<Level>(gTrees.reported != -100 ? gTrees.reported : gTrees.level);
  }
};

PLXBaseUnknown* CreateService() { return new TreeLockService(); }

class TreeLock : public testing::Test {
 protected:
  void SetUp() override {
    gTrees = Trees();
    PLXFillDictionary::RegisterFunctionCreation("QORUiTreeLock", &CreateService);
  }
  void TearDown() override {
    PLXFillDictionary::UnregisterFunctionCreation("QORUiTreeLock");
    // Every service must have been released by now; a reference leaked by a static call or a guard
    // would leave the count above 0.
    EXPECT_EQ(gTrees.alive, 0);
  }
};

TEST_F(TreeLock, GuardsCannotBeCopied) {
  // These are settled at compile time. A copied guard would run a second destructor and put the
  // level back twice.
  static_assert(!std::is_copy_constructible_v<QORUiTreeLocker>);
  static_assert(!std::is_copy_assignable_v<QORUiTreeLocker>);
  static_assert(!std::is_copy_constructible_v<QORUiTreeUnlocker>);
  static_assert(!std::is_move_constructible_v<QORUiTreeUnlocker>);
}

TEST_F(TreeLock, WithoutTheComponentTheCallsFailAndTheGuardsDoNothing) {
  // SetUp registered the component, so it is taken away again to leave the platform nothing to
  // create.
  PLXFillDictionary::UnregisterFunctionCreation("QORUiTreeLock");
  EXPECT_EQ(QORUiTreeServices::LockTrees(QORIUiTreeLockService::QORUiTreeLockedForInput), E_FAIL);
  EXPECT_EQ(QORUiTreeServices::UnlockTrees(), E_FAIL);
  { const QORUiTreeLocker locker(QORIUiTreeLockService::QORUiTreeLockedForInput); }
  { const QORUiTreeUnlocker unlocker; }
  EXPECT_TRUE(gTrees.calls.empty());
}

TEST_F(TreeLock, StaticCallsReturnTheServiceResultAndReleaseIt) {
  gTrees.result = 0x80004321;
  EXPECT_EQ(QORUiTreeServices::LockTrees(QORIUiTreeLockService::QORUiTreeLockedForRefresh),
            static_cast<HRESULT>(0x80004321));
  gTrees.result = S_FALSE;
  EXPECT_EQ(QORUiTreeServices::UnlockTrees(), S_FALSE);
  EXPECT_EQ(gTrees.calls, (std::vector<std::string>{"Lock 2", "Unlock"}));
}

TEST_F(TreeLock, NestedGuardsEachPutBackTheLevelTheyFound) {
  {
    const QORUiTreeLocker outer(QORIUiTreeLockService::QORUiTreeLockedForRefresh);
    {
      // Each guard asks for a level and remembers the one it found: outer finds 1, inner 2, the
      // unlocker 3. Leaving the braces in reverse order yields Lock 3, Lock 2 and, for the 1,
      // Unlock.
      const QORUiTreeLocker inner(QORIUiTreeLockService::QORUiTreeLockedForInput);
      {
        const QORUiTreeUnlocker unlocked;
        EXPECT_EQ(gTrees.level, 1);
      }
      EXPECT_EQ(gTrees.level, 3);
    }
    EXPECT_EQ(gTrees.level, 2);
  }
  EXPECT_EQ(gTrees.level, 1);
  EXPECT_EQ(gTrees.calls,
            (std::vector<std::string>{"Lock 2", "Lock 3", "Unlock", "Lock 3", "Lock 2", "Unlock"}));
}

TEST_F(TreeLock, TheReportedLevelDecidesWhatAGuardPutsBack) {
  struct Row {
    int reported;
    const char* restore;  // the call the guard's destructor makes, or "" for none
  };
  const Row rows[] = {
      {0, ""}, {1, "Unlock"}, {5, "Lock 5"}, {-7, "Lock -7"}, {INT_MAX, "Lock 2147483647"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.reported);
    // The guards go by the reported level alone, so the expected calls are the same whether the
    // service succeeds or fails.
    for (bool failing : {false, true}) {
      gTrees.calls.clear();
      gTrees.reported = row.reported;
      gTrees.result = failing ? E_FAIL : S_OK;
      { const QORUiTreeLocker locker(QORIUiTreeLockService::QORUiTreeLockedForInput); }
      { const QORUiTreeUnlocker unlocker; }
      // Both guards make their own call and then restore. For a reported 5 this gives Lock 3, Lock
      // 5, Unlock, Lock 5; for 0 just Lock 3, Unlock.
      std::vector<std::string> expected{"Lock 3"};
      if (*row.restore) expected.push_back(row.restore);
      expected.push_back("Unlock");
      if (*row.restore) expected.push_back(row.restore);
      EXPECT_EQ(gTrees.calls, expected);
    }
  }
}

}  // namespace
