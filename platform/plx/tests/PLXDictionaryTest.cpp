/*
 * Checks the component dictionary: creating objects by name, entering interfaces, building meta
 * objects and casting by name. A small interface and its implementation are defined here; creation
 * functions are registered under a name, and PLXInstantiateComponent calls them and then queries
 * the new object for the wanted interface. The dictionary outlives a single test, so the creation
 * tests withdraw their names at the end.
 */
#include <gtest/gtest.h>

#include "PLXBaseUnknown_var.h"
#include "PLXDictionary.h"
#include "PLXMetaClass.h"

namespace {

const IID IID_PLXTestRunner = {0x9abc0001, 0x0002, 0x0003, {9, 8, 7, 6, 5, 4, 3, 2}};

class PLXTestRunner : public PLXBaseUnknown {
 public:
  virtual int Run() = 0;
};

// Runs during static initialisation, before any test. The result is kept so that the first test
// can assert it, because its query for IID_PLXTestRunner needs this cast.
const bool gRunnerRegistered = PLXRegisterInterfaceCast(IID_PLXTestRunner, "PLXTestRunner",
                                                        &PLXDynamicInterfaceCast<PLXTestRunner>);

// Not set back between uses, so the first test can tell a creation that was followed by a failed
// query from one that did not take place.
int gCreated = 0;

class TestRunnerImpl : public PLXTestRunner {
 public:
  int Run() override { return 7; }
};

PLXBaseUnknown* CreateRunner() {
  ++gCreated;
  return new (std::nothrow) TestRunnerImpl();
}

// Stands for a creation function that runs but has no object to give.
PLXBaseUnknown* CreateNothing() { return nullptr; }

TEST(PLXDictionary, CreationByNameQueriesTheNewObjectAndGivesBackTheCreationReference) {
  ASSERT_TRUE(gRunnerRegistered);
  ASSERT_EQ(PLXFillDictionary::RegisterFunctionCreation("PLXTestRunnerImpl", &CreateRunner), 1);
  void* answer = nullptr;
  ASSERT_EQ(PLXInstantiateComponent("PLXTestRunnerImpl", IID_PLXTestRunner, &answer), S_OK);
  // The void pointer is read back as a PLXBaseUnknown pointer before going down to the interface.
  // A cast from void adjusts no address, so it has to name the type that was stored.
  auto* runner = static_cast<PLXTestRunner*>(static_cast<PLXBaseUnknown*>(answer));
  EXPECT_EQ(runner->Run(), 7);
  // One reference is left, the one from the query. The reference from the creation has been given
  // back, or the count would be 2 and the Release below would leak the object.
  EXPECT_EQ(runner->GetRefCount(), 1u);
  runner->Release();

  const GUID otherInterface = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
  // A non-null start value shows that the failing call clears the answer.
  answer = reinterpret_cast<void*>(1);
  EXPECT_TRUE(FAILED(PLXInstantiateComponent("PLXTestRunnerImpl", otherInterface, &answer)));
  EXPECT_EQ(answer, nullptr);
  // The object is created before it is queried, so the refused interface still adds one creation.
  EXPECT_EQ(gCreated, 2);
  PLXFillDictionary::UnregisterFunctionCreation("PLXTestRunnerImpl");
  EXPECT_TRUE(FAILED(PLXInstantiateComponent("PLXTestRunnerImpl", IID_PLXTestRunner, &answer)));
  // Still 2: once the name is withdrawn, the creation function is not reached.
  EXPECT_EQ(gCreated, 2);
}

TEST(PLXDictionary, FailedCreationsGiveNegativeResultsAndNull) {
  ASSERT_EQ(PLXFillDictionary::RegisterFunctionCreation("PLXTestNothing", &CreateNothing), 1);
  void* answer = reinterpret_cast<void*>(1);
  EXPECT_TRUE(FAILED(PLXInstantiateComponent("PLXTestNothing", IID_PLXTestRunner, &answer)));
  EXPECT_EQ(answer, nullptr);
  EXPECT_TRUE(FAILED(PLXInstantiateComponent("NoSuchComponent", IID_PLXTestRunner, &answer)));
  EXPECT_TRUE(FAILED(PLXInstantiateComponent(nullptr, IID_PLXTestRunner, &answer)));
  // With nowhere to put the answer the result is E_POINTER, even though the name is registered.
  EXPECT_EQ(PLXInstantiateComponent("PLXTestNothing", IID_PLXTestRunner, nullptr), E_POINTER);
  EXPECT_EQ(PLXFillDictionary::RegisterFunctionCreation(nullptr, &CreateNothing), 0);
  PLXFillDictionary::UnregisterFunctionCreation("PLXTestNothing");
}

TEST(PLXDictionary, InterfaceEntersOnceInArrivalOrder) {
  const IID first = {0xaaaa0001, 1, 1, {1, 1, 1, 1, 1, 1, 1, 1}};
  const IID second = {0xaaaa0002, 1, 1, {1, 1, 1, 1, 1, 1, 1, 1}};
  auto* firstMeta =
      new PLXMetaClass(&first, "PLXTestFirst", PLXBaseUnknown::MetaObject(), nullptr, Interface);
  auto* secondMeta =
      new PLXMetaClass(&second, "PLXTestSecond", PLXBaseUnknown::MetaObject(), nullptr, Interface);
  AddDictionary(&first, &CLSID_PLXMetaClass, "PLXTestFirst", "MetaObject", nullptr, firstMeta,
                nullptr, nullptr, 1, 0, 2, nullptr);
  // The constructor enters the interface, so this repeats the AddDictionary call by another route.
  // The count for it must stay at 1.
  PLXFillDictionary enterFirstAgain(first, CLSID_PLXMetaClass, firstMeta, nullptr);
  PLXFillDictionary enterSecond(second, CLSID_PLXMetaClass, secondMeta, nullptr);
  EXPECT_EQ(PLXCountDictionaryCalls(first), 1);
  EXPECT_EQ(PLXCountDictionaryCalls(second), 1);
  EXPECT_EQ(PLXFindInterfaceMetaObject(second), secondMeta);

  std::vector<std::string> names;
  for (const PLXDictionaryEntry& entry : PLXGetDictionaryEntries()) {
    // The dictionary also holds entries from elsewhere, so names are filtered by prefix; rfind
    // with position 0 matches at the start alone. Another interface entered under a name beginning
    // with "PLXTest" would show up in this list.
    if (entry.kind == PLXDictionaryEntryKind::Interface && entry.name.rfind("PLXTest", 0) == 0) {
      names.push_back(entry.name);
    }
  }
  EXPECT_EQ(names, (std::vector<std::string>{"PLXTestFirst", "PLXTestSecond"}));
}

TEST(PLXDictionary, RetrievedMetaObjectIsBuiltOnceWithAStableIdentifier) {
  PLXMetaClass* meta = fct_RetrieveMetaObject(
      "PLXTestImpl", Implementation, PLXBaseUnknown::MetaObject(), "PLXNull", "PLXTests", 24);
  ASSERT_NE(meta, nullptr);
  // The name alone finds the existing object. The null and 0 arguments of this second call are
  // ignored, as the checks that follow still see the values of the first.
  EXPECT_EQ(meta,
            fct_RetrieveMetaObject("PLXTestImpl", Implementation, nullptr, nullptr, nullptr, 0));
  EXPECT_STREQ(meta->GetClassName(), "PLXTestImpl");
  EXPECT_STREQ(meta->GetSecondClassName(), "PLXNull");
  EXPECT_STREQ(meta->GetFWname(), "PLXTests");
  EXPECT_EQ(meta->GetInstanceSize(), 24u);
  EXPECT_EQ(meta->GetTypeOfClass(), Implementation);
  EXPECT_TRUE(meta->IsAKindOf("PLXBaseUnknown"));
  PLXMetaClass* other =
      fct_RetrieveMetaObject("PLXTestOther", Implementation, nullptr, "PLXNull", "PLXTests", 8);
  EXPECT_FALSE(meta->GetClassId() == other->GetClassId());
}

int gExitOrder = 0;

TEST(PLXDictionary, DynamicCastByClassOrInterfaceName) {
  TestRunnerImpl runner;
  EXPECT_EQ(PLXSysDynamicCast(&runner, "PLXBaseUnknown"), &runner);
  // This name is the one registered with the interface cast above, whereas "PLXBaseUnknown" is a
  // base class.
  EXPECT_EQ(PLXSysDynamicCast(&runner, "PLXTestRunner"), &runner);
  EXPECT_EQ(PLXSysDynamicCast(&runner, "PLXError"), nullptr);
  EXPECT_EQ(PLXSysDynamicCast(nullptr, "PLXBaseUnknown"), nullptr);
  (void)gExitOrder;
}

}  // namespace
