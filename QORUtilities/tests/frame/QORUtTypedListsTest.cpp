/*
 * Checks two typed lists: one of counted handles on dump components, one of plain pointers. The
 * handle tests build components through the fixture, which leaves one reference with the returned
 * handle, so a reference count reads as one plus the elements that hold the component. Components
 * write their id into a vector of the fixture when they are destroyed, which makes the order of
 * release visible. A probe derived from the handle list exposes capacity and storage, and a tie
 * class gives one object two pointers, to tell comparison by identity from comparison by pointer.
 * Positions count from 1 throughout.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PLXBaseUnknown.h"
#include "PLXFatalError.h"
#include "PLXListPtrQORUtDebugVariable.h"
#include "PLXListValPLXUnicodeString.h"
#include "PLXListValQORIUtDebugDump_var.h"
#include "PLXTestSupport.h"
#include "PLXUnicodeString.h"
#include "QORIUtDebugDump.h"

namespace {

// A dump component that counts the references it is given and records its destruction.
class CountedDump : public QORIUtDebugDump {
 public:
  // The vector may be null, in which case the destruction goes unrecorded. Otherwise it must
  // outlive the component, whose destructor writes to it.
  CountedDump(int iId, std::vector<int>* ioDestroyed) : _id(iId), _destroyed(ioDestroyed) {}
  ~CountedDump() override {
    if (_destroyed) _destroyed->push_back(_id);
  }
  // This counter only goes up, unlike the reference count. A list that moved an element by taking
  // a reference and releasing the old one would leave the reference count as it was but raise this
  // number.
  unsigned long AddRef() override {
    ++_addRefs;
    return QORIUtDebugDump::AddRef();
  }

  HRESULT GetDumpName(PLXUnicodeString& oName) const override {
    oName = PLXUnicodeString("dump ") + PLXUnicodeString(std::to_string(_id).c_str());
    return S_OK;
  }
  HRESULT Dump(PLXListValPLXUnicodeString& ioLines) const override {
    ioLines.Append("state");
    return S_OK;
  }
  HRESULT IsDumpEnabled(bool& oEnabled) const override {
    oEnabled = true;
    return S_OK;
  }

  int Id() const { return _id; }
  int AddRefs() const { return _addRefs; }

 private:
  int _id;
  std::vector<int>* _destroyed;
  int _addRefs = 0;
};

// A second face of a dump component, counted on its own: its answer to the identity query is
// the component it belongs to.
class DumpTie : public QORIUtDebugDump {
 public:
  // The handle keeps the component alive for as long as the tie exists, so the forwarded calls
  // below have a target.
  explicit DumpTie(QORIUtDebugDump* iObject) : _object(iObject) {}
  HRESULT QueryInterface(const GUID& iIID, void** oObject) override {
    // Only the query for the base identifier goes to the component. Both faces therefore return
    // the same pointer for it, while every other query is answered by the tie itself.
    if (iIID == CLSID_PLXBaseUnknown) return _object->QueryInterface(iIID, oObject);
    return QORIUtDebugDump::QueryInterface(iIID, oObject);
  }
  HRESULT GetDumpName(PLXUnicodeString& oName) const override {
    return _object->GetDumpName(oName);
  }
  HRESULT Dump(PLXListValPLXUnicodeString& ioLines) const override {
    return _object->Dump(ioLines);
  }
  HRESULT IsDumpEnabled(bool& oEnabled) const override { return _object->IsDumpEnabled(oEnabled); }

 private:
  QORIUtDebugDump_var _object;
};

using List = PLXListValQORIUtDebugDump_var;

// Lets the tests see the storage the list manages.
class ListProbe : public List {
 public:
  using List::List;
  // Inherited constructors include neither the default one nor the one that copies a base object,
  // so both are spelled out here.
  ListProbe() = default;
  explicit ListProbe(const List& iList) : List(iList) {}
  int Capacity() const { return _capacity; }
  bool OnInlineSlot() const { return _storage == _inlineSlot; }
  static int InlineSlots() { return _SBSize; }
  // The array comes from the list but belongs to the caller, who frees it with delete[]. The
  // result is empty when the list hands back no array, which the identity test expects for counts
  // 0 and 3 on a list of two.
  std::vector<IUnknown*> Identities(int iCount) const {
    IUnknown** identities = nullptr;
    GetImplementationList(iCount, identities);
    if (!identities) return {};
    std::vector<IUnknown*> result(identities, identities + iCount);
    delete[] identities;
    return result;
  }
  // True only if the list delivers storage, each of its handles is empty, and freeing it also sets
  // the caller's pointer to null.
  bool StorageOfEmptyHandles(int iCount) {
    QORIUtDebugDump_var* storage = nullptr;
    GetStorage(iCount, storage);
    bool empty = storage != nullptr;
    for (int i = 0; i < iCount && storage; ++i) empty = empty && !storage[i];
    FreeStorage(storage);
    return empty && storage == nullptr;
  }
};

// Components for one test; each is held by the fixture's handle only.
class TypedListTest : public testing::Test {
 protected:
  // A new component starts with one reference and the handle takes its own. Releasing the first
  // leaves the count at 1, the base from which the tests calculate.
  QORIUtDebugDump_var Make(int iId) {
    auto* object = new CountedDump(iId, &_destroyed);
    QORIUtDebugDump_var handle(object);
    object->Release();
    return handle;
  }
  // The cast is unchecked, so the handle must hold a component from Make. A handle on a DumpTie
  // must not come here, nor to Ids, which uses this function.
  static CountedDump* Counted(const QORIUtDebugDump_var& iHandle) {
    return static_cast<CountedDump*>(static_cast<QORIUtDebugDump*>(iHandle));
  }
  // An empty handle is shown as 0, so the tests number their components from 1.
  static std::vector<int> Ids(const List& iList) {
    std::vector<int> ids;
    for (int i = 1; i <= iList.Size(); ++i) ids.push_back(iList[i] ? Counted(iList[i])->Id() : 0);
    return ids;
  }
  // Elements are appended one by one, so the capacity follows the doubling rule and can exceed the
  // size. Tests that check an exact capacity look at the list that receives this one.
  List ListOf(const std::vector<QORIUtDebugDump_var>& iHandles) {
    List list;
    for (const QORIUtDebugDump_var& handle : iHandles) list.Append(handle);
    return list;
  }

  // Components hold a pointer to this vector, so they have to be gone before the fixture is. The
  // handles and lists local to a test body see to that.
  std::vector<int> _destroyed;
};

TEST_F(TypedListTest, TheInlineSlotGivesWayToDoublingHeapArrays) {
  const QORIUtDebugDump_var a = Make(1);
  ASSERT_TRUE(a);  // the component answers the interface
  ListProbe list;
  EXPECT_EQ(ListProbe::InlineSlots(), 1);
  EXPECT_EQ(list.Capacity(), 1);
  EXPECT_TRUE(list.OnInlineSlot());

  std::vector<int> capacities;
  for (int i = 0; i < 5; ++i) {
    list.Append(a);
    capacities.push_back(list.Capacity());
  }
  // The first element fits the inline slot. The second, third and fifth each find the storage full
  // and double it: 1 to 2, 2 to 4, 4 to 8.
  EXPECT_EQ(capacities, (std::vector<int>{1, 2, 4, 4, 8}));
  EXPECT_FALSE(list.OnInlineSlot());
  // Insertion follows the same doubling: these four bring the size from 5 to 9, and the ninth
  // element no longer fits into 8.
  list.InsertAt(1, a);
  list.InsertAt(1, a);
  list.InsertAt(1, a);
  list.InsertAt(1, a);
  EXPECT_EQ(list.Capacity(), 16);
}

TEST_F(TypedListTest, ListFormsGrowToExactlyWhatTheyNeed) {
  const QORIUtDebugDump_var a = Make(1);
  ListProbe list;
  // Doubling from 1 would end at 4 for three elements. The capacity of 3 shows that the list form
  // asks for the total once.
  list.Append(ListOf({a, a, a}));
  EXPECT_EQ(list.Capacity(), 3);
  // Source and target are the same list here: three elements are added to three, and the walk must
  // not follow its own additions.
  list.Append(list);
  EXPECT_EQ(list.Capacity(), 6);
  list.Size(9, &a);
  EXPECT_EQ(list.Capacity(), 9);
  // Max only ever raises the capacity: 4 is below the present 9 and changes nothing, while 11 is
  // taken exactly.
  list.Max(4);
  EXPECT_EQ(list.Capacity(), 9);
  list.Max(11);
  EXPECT_EQ(list.Capacity(), 11);

  ListProbe assigned;
  // The probe's own assignment operator hides the one of the base, and its constructor from a List
  // is explicit, so the base operator is called by its full name.
  assigned.List::operator=(ListOf({a, a, a, a, a}));
  EXPECT_EQ(assigned.Capacity(), 5);
  ListProbe copy(list);
  // The copy is sized by the 9 elements, not by the source's capacity of 11.
  EXPECT_EQ(copy.Capacity(), 9);
  EXPECT_EQ(copy.Size(), 9);
  // The braces keep this from being read as the declaration of a function. With no elements to
  // copy, the new list stays on its inline slot.
  const ListProbe emptyCopy{List()};
  EXPECT_EQ(emptyCopy.Capacity(), 1);
  EXPECT_TRUE(emptyCopy.OnInlineSlot());
}

TEST_F(TypedListTest, ConstructorsTakeACapacityFromTwoOn) {
  struct Row {
    int capacity;
    int expected;
    bool inlineSlot;
  };
  // Requests of 1 or less, negative ones included, end on the inline slot. From 2 on the heap
  // array has exactly the size asked for.
  const Row rows[] = {{-3, 1, true}, {0, 1, true}, {1, 1, true}, {2, 2, false}, {7, 7, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.capacity);
    const ListProbe single(row.capacity);
    // The second argument is far larger than any capacity in the table, so it would show if it had
    // an influence.
    const ListProbe pair(row.capacity, 99);
    EXPECT_EQ(single.Capacity(), row.expected);
    EXPECT_EQ(pair.Capacity(), row.expected);
    EXPECT_EQ(single.OnInlineSlot(), row.inlineSlot);
    EXPECT_EQ(single.Size(), 0);
  }
}

TEST_F(TypedListTest, RemoveAllReturnsToTheInlineSlotOnlyForReleaseAllocation) {
  const QORIUtDebugDump_var a = Make(1);
  struct Row {
    PLXCollec::MemoryHandling handling;
    int capacity;
  };
  // Five appends leave a capacity of 8. The value 2, cast into the enumeration, shows that
  // anything but ReleaseAllocation keeps the array.
  const Row rows[] = {{PLXCollec::ReleaseAllocation, 1},
                      {PLXCollec::KeepAllocation, 8},
                      {static_cast<PLXCollec::MemoryHandling>(2), 8}};
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.handling));
    ListProbe list;
    for (int i = 0; i < 5; ++i) list.Append(a);
    list.RemoveAll(row.handling);
    EXPECT_EQ(list.Size(), 0);
    EXPECT_EQ(list.Capacity(), row.capacity);
    EXPECT_EQ(list.OnInlineSlot(), row.capacity == 1);
    // Whether the array is kept or not, the elements give up their references and only the
    // handle's own remains.
    EXPECT_EQ(a->GetRefCount(), 1u);
  }
}

TEST_F(TypedListTest, EveryElementHoldsOneReferenceAndMovesDoNotCount) {
  const QORIUtDebugDump_var a = Make(1);
  CountedDump* counted = Counted(a);
  const int addRefsBefore = counted->AddRefs();
  {
    List list;
    for (int i = 0; i < 4; ++i) list.Append(a);  // grows 1, 2, 4
    list.InsertAt(2, a);                         // grows to 8
    // The argument refers to an element of the list itself. This is the sixth element, so six
    // references were taken and the count is 7 with the handle's own.
    list.Append(list[1]);
    EXPECT_EQ(counted->AddRefs() - addRefsBefore, 6);
    EXPECT_EQ(a->GetRefCount(), 7u);

    // Swapping, growing and sorting shift the handles without touching the component, so the
    // number of references taken stays at 6. A compare function that always answers 0 leaves the
    // order open, which does not matter while all elements are the same.
    list.Swap(1, 6);
    list.Max(30);
    list.QuickSort([](const QORIUtDebugDump_var*, const QORIUtDebugDump_var*) { return 0; });
    list.RemovePosition(3);
    EXPECT_EQ(counted->AddRefs() - addRefsBefore, 6);
    // RemovePosition left five elements. RemoveValue takes out just one of the matches, which
    // leaves four elements and a count of 5.
    EXPECT_EQ(list.RemoveValue(a), 1);
    EXPECT_EQ(a->GetRefCount(), 5u);

    {
      List copy(list);
      EXPECT_EQ(a->GetRefCount(), 9u);
      // Four references are given up and four taken, so the count is 9 again. Cutting the copy to
      // one element then returns three.
      copy = list;
      EXPECT_EQ(a->GetRefCount(), 9u);
      copy.Size(1, nullptr);
      EXPECT_EQ(a->GetRefCount(), 6u);
    }
    EXPECT_EQ(a->GetRefCount(), 5u);
    // The empty handle takes the place of one reference and brings the count from 5 to 4. Growing
    // from 4 to 6 elements fills both new positions with the second element, which gives 6.
    list.Replace(1, QORIUtDebugDump_var());
    list.Size(6, &list[2]);
    EXPECT_EQ(a->GetRefCount(), 6u);
  }
  EXPECT_EQ(a->GetRefCount(), 1u);
  EXPECT_TRUE(_destroyed.empty());
}

// The temporary handle from Make is gone after each Append, so the list holds the only reference
// and letting go of an element destroys its component at once.
TEST_F(TypedListTest, TheListReleasesItsElementsFromTheLastToTheFirst) {
  {
    List list;
    for (int id = 1; id <= 4; ++id) list.Append(Make(id));
  }
  EXPECT_EQ(_destroyed, (std::vector<int>{4, 3, 2, 1}));
  _destroyed.clear();
  {
    List list;
    for (int id = 1; id <= 3; ++id) list.Append(Make(id));
    list.RemoveAll(PLXCollec::KeepAllocation);
    // This is checked while the list still exists, so the order belongs to RemoveAll and not to
    // the list's destructor.
    EXPECT_EQ(_destroyed, (std::vector<int>{3, 2, 1}));
  }
}

TEST_F(TypedListTest, HandlesOnTwoInterfacesOfOneObjectShareTheirIdentity) {
  const QORIUtDebugDump_var object = Make(1);
  auto* rawTie = new DumpTie(object);
  const QORIUtDebugDump_var tie(rawTie);
  rawTie->Release();
  ASSERT_TRUE(tie);
  const QORIUtDebugDump_var other = Make(2);

  List list = ListOf({object, other, tie});
  // Searches compare identities, so the component and its tie count as the same element. Locate
  // finds the tie at position 1, where the component is, and not at its own position 3.
  EXPECT_EQ(list.NbOccur(object), 2);
  EXPECT_EQ(list.NbOccur(tie), 2);
  EXPECT_EQ(list.Locate(tie), 1);

  const List onlyObject = ListOf({object});
  const List onlyTie = ListOf({tie});
  EXPECT_FALSE(onlyObject == onlyTie);  // operator== compares the handles' pointers
  EXPECT_TRUE(onlyObject != onlyTie);
  EXPECT_TRUE(onlyTie == ListOf({tie}));

  List removed;
  // The tie at position 3 repeats the identity of position 1, so it is the one that goes, and the
  // removed list receives the tie's own pointer.
  list.RemoveDuplicates(removed);
  EXPECT_EQ(list.Size(), 2);
  EXPECT_EQ(list[1].Get(), object.Get());
  ASSERT_EQ(removed.Size(), 1);
  EXPECT_EQ(removed[1].Get(), tie.Get());

  ListProbe probe(list);
  EXPECT_EQ(probe.Identities(2), (std::vector<IUnknown*>{static_cast<IUnknown*>(object.Get()),
                                                         static_cast<IUnknown*>(other.Get())}));
  // The requested count has to match the list's size of two. Other counts yield no array.
  EXPECT_TRUE(probe.Identities(0).empty());
  EXPECT_TRUE(probe.Identities(3).empty());
  EXPECT_TRUE(probe.StorageOfEmptyHandles(3));

  // The tie itself has already left the list, but its identity still matches the component at
  // position 1, which is removed.
  EXPECT_EQ(list.RemoveValue(tie), 1);
  EXPECT_EQ(Ids(list), (std::vector<int>{2}));
}

TEST_F(TypedListTest, LocateSearchesFromTheStartPosition) {
  const QORIUtDebugDump_var x = Make(1);
  const QORIUtDebugDump_var y = Make(2);
  const List list = ListOf({x, y, y, x, y});
  struct Row {
    int start;
    int expected;
  };
  // The start position itself is searched, so 4 finds the element at 4. Starts below 1 act as 1,
  // and starts past the last match or past the end give 0.
  const Row rows[] = {{3, 4}, {1, 1}, {2, 4}, {4, 4}, {5, 0}, {6, 0}, {0, 1}, {-7, 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.start);
    EXPECT_EQ(list.Locate(x, row.start), row.expected);
  }
  EXPECT_EQ(list.Locate(Make(3)), 0);
  EXPECT_EQ(list.Locate(QORIUtDebugDump_var()), 0);
  EXPECT_EQ(list.NbOccur(y), 3);
}

TEST_F(TypedListTest, EmptyHandlesHaveANullIdentity) {
  const QORIUtDebugDump_var a = Make(1);
  const QORIUtDebugDump_var b = Make(2);
  List list = ListOf({a, b});
  // With no fill value the three new positions receive empty handles.
  list.Size(5, nullptr);
  EXPECT_EQ(Ids(list), (std::vector<int>{1, 2, 0, 0, 0}));
  // An empty handle can be searched for like any other element. In the list of the previous test,
  // which has none, the same search gives 0.
  EXPECT_EQ(list.Locate(QORIUtDebugDump_var()), 3);
  EXPECT_EQ(list.RemoveDuplicates(), 0);  // null identities all stay
  EXPECT_EQ(list.RemoveNulls(), 3);
  EXPECT_EQ(Ids(list), (std::vector<int>{1, 2}));
  EXPECT_EQ(list.RemoveNulls(), 0);
}

TEST_F(TypedListTest, RemoveDuplicatesKeepsTheFirstOfEachIdentityInOrder) {
  const QORIUtDebugDump_var a = Make(1);
  const QORIUtDebugDump_var b = Make(2);
  const QORIUtDebugDump_var c = Make(3);
  List list = ListOf({b, a, b, c, a, b});
  List removed = ListOf({c});
  // The removed elements are appended in list order behind what the output already holds: c was
  // there, then come b from position 3, a from 5 and b from 6.
  list.RemoveDuplicates(removed);
  EXPECT_EQ(Ids(list), (std::vector<int>{2, 1, 3}));
  EXPECT_EQ(Ids(removed), (std::vector<int>{3, 2, 1, 2}));
  EXPECT_EQ(b->GetRefCount(), 4u);  // b, list, removed twice
  EXPECT_EQ(removed.RemoveDuplicates(), 1);
}

TEST_F(TypedListTest, RemoveTakesTheFirstMatchOfEachElement) {
  const QORIUtDebugDump_var a = Make(1);
  const QORIUtDebugDump_var b = Make(2);
  const QORIUtDebugDump_var c = Make(3);
  ListProbe list(ListOf({a, b, a, c, a}));
  // The first a goes, then c. The second c finds nothing and is not counted, and the last a takes
  // the next a that is left, so three are removed and b, a remain.
  EXPECT_EQ(list.Remove(ListOf({a, c, c, a})), 3);
  EXPECT_EQ(Ids(list), (std::vector<int>{2, 1}));
  list.Max(6);
  // The list is both the source and the target, so each element must be read before its removal
  // disturbs the walk. An emptied list gives up its heap array.
  EXPECT_EQ(list.Remove(list), 2);
  EXPECT_EQ(list.Size(), 0);
  EXPECT_TRUE(list.OnInlineSlot());
  EXPECT_EQ(a->GetRefCount(), 1u);
}

TEST_F(TypedListTest, IntersectionWalksTheFirstListFromItsLastElement) {
  const QORIUtDebugDump_var a = Make(1);
  const QORIUtDebugDump_var b = Make(2);
  const QORIUtDebugDump_var c = Make(3);
  const QORIUtDebugDump_var d = Make(4);
  const List abc = ListOf({a, b, c});

  List out = ListOf({d});
  // The output keeps its d and matches are added behind it. The walk over a, b, c meets c first
  // and a last, hence 4, 3, 1.
  List::Intersection(abc, ListOf({c, a}), out);
  EXPECT_EQ(Ids(out), (std::vector<int>{4, 3, 1}));

  List same;
  // When both arguments are the same list, the elements come in forward order instead.
  List::Intersection(abc, abc, same);
  EXPECT_EQ(Ids(same), (std::vector<int>{1, 2, 3}));
  // An empty list on either side adds nothing, and the output is not cleared, so its three
  // elements stay.
  List::Intersection(abc, List(), same);
  List::Intersection(List(), abc, same);
  EXPECT_EQ(same.Size(), 3);

  // The output is also the first list. Only its original elements are walked, so the b that is
  // added is not matched again.
  List intoFirst = abc;
  List::Intersection(intoFirst, ListOf({b, d}), intoFirst);
  EXPECT_EQ(Ids(intoFirst), (std::vector<int>{1, 2, 3, 2}));
}

TEST_F(TypedListTest, PositionalChanges) {
  const QORIUtDebugDump_var a = Make(1);
  const QORIUtDebugDump_var b = Make(2);
  const QORIUtDebugDump_var c = Make(3);
  const QORIUtDebugDump_var x = Make(9);
  struct Row {
    const char* operation;
    std::function<void(List&)> change;
    std::vector<int> expected;
  };
  // Rows that pass an element of the list itself check that shifting or replacing does not spoil
  // the argument: inserting l[3] at 2 must still give 1, 3, 2, 3. A negative size acts as 0.
  const Row rows[] = {
      {"InsertAt(1)", [&](List& l) { l.InsertAt(1, x); }, {9, 1, 2, 3}},
      {"InsertAt(4)", [&](List& l) { l.InsertAt(4, x); }, {1, 2, 3, 9}},
      {"InsertAfter(0)", [&](List& l) { l.InsertAfter(0, x); }, {9, 1, 2, 3}},
      {"InsertAfter(3)", [&](List& l) { l.InsertAfter(3, x); }, {1, 2, 3, 9}},
      {"InsertAt(2, own element)", [&](List& l) { l.InsertAt(2, l[3]); }, {1, 3, 2, 3}},
      {"Replace(2)", [&](List& l) { l.Replace(2, x); }, {1, 9, 3}},
      {"Replace(2, itself)", [&](List& l) { l.Replace(2, l[2]); }, {1, 2, 3}},
      {"RemovePosition(2)", [&](List& l) { l.RemovePosition(2); }, {1, 3}},
      {"Swap(1, 3)", [&](List& l) { l.Swap(1, 3); }, {3, 2, 1}},
      {"Swap(2, 2)", [&](List& l) { l.Swap(2, 2); }, {1, 2, 3}},
      {"Size(5, &x)", [&](List& l) { l.Size(5, &x); }, {1, 2, 3, 9, 9}},
      {"Size(1)", [&](List& l) { l.Size(1, nullptr); }, {1}},
      {"Size(-1)", [&](List& l) { l.Size(-1, nullptr); }, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.operation);
    // Each row starts from a fresh list that is gone before the next, so the counts checked after
    // the loop show that no operation leaked or lost a reference.
    List list = ListOf({a, b, c});
    row.change(list);
    EXPECT_EQ(Ids(list), row.expected);
  }
  EXPECT_EQ(x->GetRefCount(), 1u);
  EXPECT_EQ(b->GetRefCount(), 1u);
}

TEST_F(TypedListTest, QuickSortOrdersTheElementsWithTheCompareFunction) {
  List list;
  for (int id : {4, 1, 5, 2, 3}) list.Append(Make(id));
  list.QuickSort([](const QORIUtDebugDump_var* iLeft, const QORIUtDebugDump_var* iRight) {
    return Counted(*iLeft)->Id() - Counted(*iRight)->Id();
  });
  EXPECT_EQ(Ids(list), (std::vector<int>{1, 2, 3, 4, 5}));
  // Without a compare function the list keeps its order.
  list.QuickSort(nullptr);
  EXPECT_EQ(Ids(list), (std::vector<int>{1, 2, 3, 4, 5}));
  // The list holds the only reference to each component, so a sort that dropped a handle even for
  // a moment would be recorded here.
  EXPECT_TRUE(_destroyed.empty());
}

TEST_F(TypedListTest, StorageIsTheFirstSlot) {
  const QORIUtDebugDump_var a = Make(1);
  List list = ListOf({a, a, a});
  EXPECT_EQ(list.Storage(), &list[1]);
  // The elements lie next to each other, so the third position is two slots after the first.
  EXPECT_EQ(list.Storage() + 2, &list[3]);
}

TEST_F(TypedListTest, PositionsOutOfRangeAreFatalWithTheListUnchanged) {
  const QORIUtDebugDump_var a = Make(1);
  const QORIUtDebugDump_var b = Make(2);
  List list = ListOf({a, b});
  // The const reference selects the const form of the index operator, which has its own check.
  const List& constant = list;
  const std::string position = "AssertionFailed:iPos > 0 && iPos <= _Size";
  const std::string insert = "AssertionFailed:iPos >= 1 && iPos <= _Size+1";
  const std::string swap =
      "AssertionFailed:iPos1 > 0 && iPos1 <= _Size && iPos2 > 0 && iPos2 <= _Size";
  struct Row {
    const char* operation;
    std::function<void()> call;
    std::string message;
  };
  const Row rows[] = {
      {"[0]", [&] { (void)list[0]; }, position},
      {"[3]", [&] { (void)list[3]; }, position},
      {"const [-1]", [&] { (void)constant[-1]; }, position},
      {"RemovePosition(0)", [&] { list.RemovePosition(0); }, position},
      {"RemovePosition(3)", [&] { list.RemovePosition(3); }, position},
      {"Replace(3)", [&] { list.Replace(3, a); }, position},
      {"InsertAt(0)", [&] { list.InsertAt(0, a); }, insert},
      {"InsertAt(4)", [&] { list.InsertAt(4, a); }, insert},
      {"InsertAfter(-1)", [&] { list.InsertAfter(-1, a); }, insert},
      {"InsertAfter(3)", [&] { list.InsertAfter(3, a); }, insert},
      {"Swap(0, 1)", [&] { list.Swap(0, 1); }, swap},
      {"Swap(1, 3)", [&] { list.Swap(1, 3); }, swap},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.operation);
    const PLXFatalReport report = FatalReportOf(row.call);
    EXPECT_EQ(report.file, "QORUtilities\\QORUtDebugging.m\\src\\QORIUtDebugDump");
    // File and line are the same for every operation, so only the message tells which check
    // failed.
    EXPECT_EQ(report.line, 24);
    EXPECT_EQ(report.message, row.message);
    EXPECT_EQ(Ids(list), (std::vector<int>{1, 2}));
  }
  // One reference is the handle's and one the list's. The refused insertions and replacements took
  // none.
  EXPECT_EQ(a->GetRefCount(), 2u);
}

// The pointer list never looks at the variables, so addresses of any objects stand for them.
class DebugVariableListTest : public testing::Test {
 protected:
  QORUtDebugVariable* Variable(int iIndex) {
    // Neighbouring slots give distinct addresses that rise with the index, which the sort tests
    // rely on. The index must stay within the four slots, and the result must never be
    // dereferenced.
    return reinterpret_cast<QORUtDebugVariable*>(&_slots[iIndex]);
  }
  std::vector<QORUtDebugVariable*> Elements(const PLXListPtrQORUtDebugVariable& iList) {
    std::vector<QORUtDebugVariable*> elements;
    for (int i = 1; i <= iList.Size(); ++i) elements.push_back(iList[i]);
    return elements;
  }
  static int ByAddress(QORUtDebugVariable* iLeft, QORUtDebugVariable* iRight) {
    // std::less orders any two pointers, while the plain < operator promises an order only within
    // one object or array.
    if (std::less<QORUtDebugVariable*>()(iLeft, iRight)) return -1;
    return std::less<QORUtDebugVariable*>()(iRight, iLeft) ? 1 : 0;
  }
  static int ByAddressDescending(QORUtDebugVariable* iLeft, QORUtDebugVariable* iRight) {
    return -ByAddress(iLeft, iRight);
  }

  double _slots[4] = {};
};

TEST_F(DebugVariableListTest, OperationsActOnTypedPointers) {
  QORUtDebugVariable* const v0 = Variable(0);
  QORUtDebugVariable* const v1 = Variable(1);
  QORUtDebugVariable* const v2 = Variable(2);
  QORUtDebugVariable* const array[] = {v2, v0, v2, nullptr, v1};
  PLXListPtrQORUtDebugVariable list(array, 5);
  EXPECT_EQ(list.Locate(v2, 2), 3);
  EXPECT_EQ(list.NbOccur(v2), 2);

  PLXListPtrQORUtDebugVariable removed;
  // The second v2 moves to the removed list. The null stays for RemoveNulls, which leaves v2, v0,
  // v1. Both calls return how many they took out.
  EXPECT_EQ(list.RemoveDuplicates(&removed), 1);
  EXPECT_EQ(Elements(removed), (std::vector<QORUtDebugVariable*>{v2}));
  EXPECT_EQ(list.RemoveNulls(), 1);
  EXPECT_EQ(Elements(list), (std::vector<QORUtDebugVariable*>{v2, v0, v1}));
  EXPECT_EQ(list.RemoveDuplicates(nullptr), 0);

  list.QuickSort(&ByAddress);
  EXPECT_EQ(Elements(list), (std::vector<QORUtDebugVariable*>{v0, v1, v2}));
  list.QuickSort(&ByAddressDescending);
  EXPECT_EQ(Elements(list), (std::vector<QORUtDebugVariable*>{v2, v1, v0}));

  // Starting from v2, v1, v0, the assignment gives v2, v0, v0, the insertion v1, v2, v0, v0, and
  // the swap of the two ends v0, v2, v0, v1.
  list[2] = v0;
  list.InsertAt(1, v1);
  list.Swap(1, 4);
  EXPECT_EQ(Elements(list), (std::vector<QORUtDebugVariable*>{v0, v2, v0, v1}));
  QORUtDebugVariable* filled[3] = {};
  EXPECT_EQ(list.FillArray(filled, 3), 3);
  EXPECT_EQ(filled[2], v0);

  PLXListPtrQORUtDebugVariable copy(list);
  EXPECT_TRUE(copy == list);
  // Two elements go from position 1 on, which leaves v0, v1.
  copy.RemovePosition(1, 2u);
  EXPECT_TRUE(copy != list);
  // The copy is shorter, and it also has v1 where the list has v2, so both ways of comparing make
  // it the smaller one.
  EXPECT_LT(PLXListPtrQORUtDebugVariable::Compare(copy, list, &ByAddress), 0);
  EXPECT_EQ(PLXListPtrQORUtDebugVariable::Compare(list, list, &ByAddress), 0);

  PLXListPtrQORUtDebugVariable common;
  PLXListPtrQORUtDebugVariable::Intersection(list, copy, common);
  // The walk runs over v0, v2, v0, v1 from its end. Both v0 are taken although the second list
  // holds just one.
  EXPECT_EQ(Elements(common), (std::vector<QORUtDebugVariable*>{v1, v0, v0}));
  // One v0 and the v1 go, each for one element of the copy, which leaves v2, v0.
  EXPECT_EQ(list.Remove(copy), 2);
  EXPECT_EQ(list.RemoveValue(v2), 1);
  EXPECT_EQ(Elements(list), (std::vector<QORUtDebugVariable*>{v0}));
  list.Size(3);
  // Growing without a fill value adds null pointers.
  EXPECT_EQ(Elements(list), (std::vector<QORUtDebugVariable*>{v0, nullptr, nullptr}));
  list.RemoveAll(PLXCollec::KeepAllocation);
  EXPECT_EQ(list.Size(), 0);
}

TEST_F(DebugVariableListTest, PositionsOutOfRangeAreFatal) {
  PLXListPtrQORUtDebugVariable list;
  list.Append(Variable(0));
  EXPECT_EQ(FatalReportOf([&] { (void)list[2]; }).message,
            "AssertionFailed:iPos > 0 && iPos <= _Size");
  // Position 2 would still append to a list of one, so 3 is the first that is refused.
  EXPECT_EQ(FatalReportOf([&] { list.InsertAt(3, Variable(1)); }).message,
            "AssertionFailed:iPos >= 1 && iPos <= _Size+1");
  EXPECT_EQ(list.Size(), 1);
}

}  // namespace
