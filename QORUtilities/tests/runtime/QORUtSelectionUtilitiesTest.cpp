// Selection filters created by name and applied, objects seen through the first wanted
// interface, test mode, and the default filter check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContainerErrorExpectation.h"
#include "PLXDictionary.h"
#include "PLXListValPLXString.h"
#include "PLXListValPLXUnicodeString.h"
#include "QORAppEnvironment.h"
#include "QOREUtFilterCheck.h"
#include "QORIUtFileProvider.h"
#include "QORIUtSelectionFilter.h"
#include "QORIUtStateListener.h"
#include "QORIUtTriangulator.h"
#include "QORUtSelectionUtilities.h"
#include "QORUtVector.h"
#include "RecordingTraceListener.h"

namespace {

// What the last filter created was given, and the types every filter wants.
struct FilterRecord {
  std::vector<std::string> masks;
  int masksCalls = 0;
  // GetWantedTypes reads this at each call, so a test can change the wanted types of a filter that
  // already exists.
  std::vector<std::string> wanted;
  int alive = 0;
};
FilterRecord gFilters;

class TestSelectionFilter : public QORIUtSelectionFilter {
 public:
  TestSelectionFilter() { ++gFilters.alive; }
  ~TestSelectionFilter() override { --gFilters.alive; }
  // Only GetWantedTypes and SetSelectionMasks do any work; the other interface methods answer
  // E_NOTIMPL.
  HRESULT GetFilterName(PLXUnicodeString&) const override { return E_NOTIMPL; }
  HRESULT SetFilterName(const PLXUnicodeString&) override { return E_NOTIMPL; }
  HRESULT GetWantedTypes(PLXListValPLXString& ioTypeNames) override {
    for (const std::string& name : gFilters.wanted) ioTypeNames.Append(PLXString(name.c_str()));
    return S_OK;
  }
  HRESULT AddWantedType(const PLXString&) override { return E_NOTIMPL; }
  HRESULT RemoveWantedType(const PLXString&) override { return E_NOTIMPL; }
  HRESULT IsWantedType(const PLXString&, bool&) const override { return E_NOTIMPL; }
  HRESULT Accept(PLXBaseUnknown*, bool&) override { return E_NOTIMPL; }
  HRESULT IsActive(bool&) const override { return E_NOTIMPL; }
  HRESULT SetActive(bool) override { return E_NOTIMPL; }
  HRESULT GetPriority(int&) const override { return E_NOTIMPL; }
  HRESULT SetPriority(int) override { return E_NOTIMPL; }
  HRESULT GetTooltip(PLXUnicodeString&) const override { return E_NOTIMPL; }
  HRESULT GetIconName(PLXUnicodeString&) const override { return E_NOTIMPL; }
  HRESULT SetMultipleSelection(bool) override { return E_NOTIMPL; }
  HRESULT IsMultipleSelection(bool&) const override { return E_NOTIMPL; }
  HRESULT GetMaximumCount(int&) const override { return E_NOTIMPL; }
  HRESULT SetMaximumCount(int) override { return E_NOTIMPL; }
  // Earlier masks are cleared, so the record holds those of the last call while masksCalls counts
  // the calls. The list is indexed from 1, hence the loop up to and including Size.
  HRESULT SetSelectionMasks(const PLXListValPLXUnicodeString& iSelectionMasks) override {
    ++gFilters.masksCalls;
    gFilters.masks.clear();
    for (int i = 1; i <= iSelectionMasks.Size(); ++i)
      gFilters.masks.push_back(iSelectionMasks[i].ConvertToUTF8());
    return E_FAIL;  // not looked at
  }
  HRESULT GetSelectionMasks(PLXListValPLXUnicodeString&) const override { return E_NOTIMPL; }
  HRESULT ClearSelectionMasks() override { return E_NOTIMPL; }
  HRESULT OnSelectionStarted() override { return E_NOTIMPL; }
  HRESULT OnSelectionEnded() override { return E_NOTIMPL; }
  HRESULT Reset() override { return E_NOTIMPL; }
};

PLXBaseUnknown* CreateFilter() { return new TestSelectionFilter(); }
// Creation succeeds here but the object has no filter interface, which is a different failure from
// an unknown name.
PLXBaseUnknown* CreateNotAFilter() { return new PLXBaseUnknown(); }

// A picked object that offers one interface: the state listener.
class PickedObject : public QORIUtStateListener {
 public:
  HRESULT GetStates(PLXListValPLXUnicodeString&) override { return S_OK; }
  HRESULT OnStateEntered(const PLXUnicodeString&) override { return S_OK; }
  HRESULT OnStateExited(const PLXUnicodeString&) override { return S_OK; }
};

PLXListValPLXString Names(std::initializer_list<const char*> iNames) {
  PLXListValPLXString names;
  for (const char* name : iNames) names.Append(PLXString(name));
  return names;
}

class SelectionUtilities : public testing::Test {
 protected:
  void SetUp() override {
    // The record is global and would otherwise carry masks and counts over from the previous test.
    gFilters = FilterRecord();
    PLXFillDictionary::RegisterFunctionCreation("QORTestSelectionFilter", &CreateFilter);
    PLXFillDictionary::RegisterFunctionCreation("QORTestNotAFilter", &CreateNotAFilter);
    auto* object = new PickedObject();
    picked = object;
    // The handle has taken its own reference, so giving back the creation one leaves picked as
    // sole owner, with a count of 1 that a later test checks.
    object->Release();
  }
  void TearDown() override {
    PLXFillDictionary::UnregisterFunctionCreation("QORTestSelectionFilter");
    PLXFillDictionary::UnregisterFunctionCreation("QORTestNotAFilter");
    // The test-mode flag lives in the environment, so dropping the environment keeps it from
    // reaching the next test. The test body's handles are gone by now, so a filter still alive has
    // leaked.
    QORAppEnvironment::Get().ShutdownApplication();
    EXPECT_EQ(gFilters.alive, 0);
  }

  PLXBaseUnknown_var picked;
};

TEST_F(SelectionUtilities, AFilterIsCreatedByNameAndGivenItsSelectionTexts) {
  PLXListValPLXUnicodeString texts;
  texts.Append("Face");
  texts.Append("Edge");
  QORIUtSelectionFilter_var filter =
      QORUtSelectionUtilities::InstantiateFilter("QORTestSelectionFilter", texts);
  ASSERT_TRUE(filter);
  // A count of 1 means the creation reference was given back and only this handle owns the filter.
  EXPECT_EQ(filter->GetRefCount(), 1u);
  EXPECT_EQ(gFilters.masks, (std::vector<std::string>{"Face", "Edge"}));

  // The overload for a single text behaves like a list of one. Assigning to the handle lets go of
  // the first filter, and each creation passes its masks once, so masksCalls ends at 2.
  filter = QORUtSelectionUtilities::InstantiateFilter("QORTestSelectionFilter",
                                                      PLXUnicodeString("Ebene \xc3\xa9"));
  ASSERT_TRUE(filter);
  EXPECT_EQ(gFilters.masks, (std::vector<std::string>{"Ebene \xc3\xa9"}));
  EXPECT_EQ(gFilters.masksCalls, 2);
}

TEST_F(SelectionUtilities, AFilterThatCannotBeCreatedIsReportedUnlessExempt) {
  ScopedRecordingTraceListener trace;
  struct Row {
    const char* name;
    bool reported;
  };
  // Two names fail without a report, and the match is case-sensitive: one of them in lower case is
  // reported. QORTestNotAFilter can be created but is no filter, and is reported like an unknown
  // name.
  const Row rows[] = {
      {"QORDwViewSelectionFilter", false}, {"QORDwDrawingEntitySelectionFilter", false},
      {"qordwviewselectionfilter", true},  {"QORNoSuchFilter", true},
      {"QORTestNotAFilter", true},         {"", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    trace.Clear();
    EXPECT_FALSE(QORUtSelectionUtilities::InstantiateFilter(row.name, PLXUnicodeString("m")));
    if (!row.reported) {
      EXPECT_TRUE(trace.Texts().empty());
      continue;
    }
    ASSERT_EQ(trace.Texts().size(), 1u);
    // The whole text is compared, with the source name and the number 66 in it, so a change to the
    // report must be followed here.
    EXPECT_EQ(trace.Texts()[0],
              "Assert at QORUtilities\\QORUtGeneral.m\\src\\QORUtSelectionUtilities, line 66:\n"
              "Unable to create specified selection filter\n");
  }
  EXPECT_EQ(gFilters.masksCalls, 0);
}

TEST_F(SelectionUtilities, GetObjOfTypeGivesTheFirstListedInterfaceTheObjectAnswersTo) {
  struct Row {
    std::initializer_list<const char*> names;
    bool found;
  };
  // Unknown names and interfaces the object lacks are passed over until one fits. The match is
  // case-sensitive, and an empty list or an empty name finds nothing.
  const Row rows[] = {
      {{"QORINoSuchInterface", "QORIUtStateListener"}, true},
      {{"QORIUtTriangulator", "QORIUtFileProvider", "QORIUtStateListener"}, true},
      {{"qoriutstatelistener", "QORIUtTriangulator"}, false},
      {{}, false},
      {{""}, false},
  };
  for (const Row& row : rows) {
    const PLXBaseUnknown_var seen = QORUtSelectionUtilities::GetObjOfType(picked, Names(row.names));
    EXPECT_EQ(static_cast<bool>(seen), row.found);
    if (row.found) {
      EXPECT_EQ(seen.Get(), picked.Get());
    }
    EXPECT_EQ(QORUtSelectionUtilities::IsOfTypeInList(picked, Names(row.names)), row.found);
  }
  // Each seen handle died with its pass of the loop, so a count above 1 would mean a reference was
  // leaked.
  EXPECT_EQ(picked->GetRefCount(), 1u);
  EXPECT_FALSE(QORUtSelectionUtilities::GetObjOfType(nullptr, Names({"QORIUtStateListener"})));
  EXPECT_FALSE(QORUtSelectionUtilities::IsOfTypeInList(nullptr, Names({"QORIUtStateListener"})));
}

TEST_F(SelectionUtilities, InTestModeAnyNameGivesTheObjectItself) {
  QORAppEnvironment::Get().SetRunningInTestMode(true);
  const PLXBaseUnknown_var seen =
      QORUtSelectionUtilities::GetObjOfType(picked, Names({"QORINoSuchInterface"}));
  EXPECT_EQ(seen.Get(), picked.Get());
  // Even in test mode there must be a name: an empty list still gives null.
  EXPECT_FALSE(QORUtSelectionUtilities::GetObjOfType(picked, Names({})));
}

TEST_F(SelectionUtilities, FilterObjectAsksTheFilterForTheTypesItWants) {
  const QORIUtSelectionFilter_var filter =
      QORUtSelectionUtilities::InstantiateFilter("QORTestSelectionFilter", PLXUnicodeString("m"));
  // The first wanted type does not fit and the second does, so the object passes; with only the
  // triangulator wanted it is refused. A null object or a null filter also gives null.
  gFilters.wanted = {"QORIUtTriangulator", "QORIUtStateListener"};
  EXPECT_EQ(QORUtSelectionUtilities::FilterObject(filter, picked).Get(), picked.Get());
  gFilters.wanted = {"QORIUtTriangulator"};
  EXPECT_FALSE(QORUtSelectionUtilities::FilterObject(filter, picked));
  EXPECT_FALSE(QORUtSelectionUtilities::FilterObject(filter, PLXBaseUnknown_var()));
  EXPECT_FALSE(QORUtSelectionUtilities::FilterObject(QORIUtSelectionFilter_var(), picked));
}

TEST(QOREUtFilterCheck, AcceptsNothingAndChangesNothing) {
  QOREUtFilterCheck check;
  EXPECT_FALSE(check.Check("Pad", nullptr, nullptr, nullptr, true));
  EXPECT_FALSE(check.MethodExists("Pad"));
  EXPECT_FALSE(check.GetFilterCursor(nullptr, nullptr, 0, nullptr));
  // The address is only a marker that is compared and not dereferenced here; finding it unchanged
  // shows the parameter was left alone.
  PLXPathElement* processed = reinterpret_cast<PLXPathElement*>(0x10);
  EXPECT_FALSE(check.PreProcessPath("Pad", nullptr, nullptr, processed));
  EXPECT_EQ(processed, reinterpret_cast<PLXPathElement*>(0x10));

  auto* object = new PLXBaseUnknown();
  const PLXBaseUnknown_var handle(object);
  object->Release();
  EXPECT_EQ(check.GetSOInContext("Pad", nullptr, nullptr, nullptr, handle).Get(), object);
}

TEST(QOREUtFilterCheck, EveryPathGetsPriorityZeroWhateverWasThere) {
  QOREUtFilterCheck check;
  // Null paths will do, since only their number counts: three paths turn the five priorities into
  // three zeros.
  QORUtVector<PLXPathElement*> paths;
  for (int i = 0; i < 3; ++i) paths.Append(nullptr);
  QORUtVector<int> priorities;
  for (int value : {7, -1, 4, 9, 9}) priorities.Append(value);
  // This iterator is taken before the call and must be invalid afterwards, so dereferencing it has
  // to raise the container error.
  auto before = priorities.Begin();
  check.GetRelativePriority(paths, priorities, nullptr);
  ASSERT_EQ(priorities.Size(), 3u);
  for (unsigned int i = 0; i < 3; ++i) EXPECT_EQ(priorities[i], 0);
  ExpectContainerError(
      [&] { static_cast<void>(*before); },
      {QORUtError::InvalidIterator, QORUtVectorSourceFile, QORUtVectorInvalidIteratorLine});
  QORUtVector<PLXPathElement*> none;
  // No paths means no priorities: the three left from before are removed.
  check.GetRelativePriority(none, priorities, nullptr);
  EXPECT_EQ(priorities.Size(), 0u);
}

}  // namespace
