/*
 * Checks a list of owning handles by following exact reference counts through appends, moves,
 * copies and removals. Counted tells references ever added from those held now, so a move that
 * takes and returns a reference would still show. Tie and Anonymous vary the answer to the
 * identity query, which decides what searches, intersection and duplicate removal treat as the
 * same element. List equality compares plain pointers instead. Positions count from 1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PLXBaseUnknown.h"
#include "PLXBaseUnknown_var.h"
#include "PLXListValPLXBaseUnknown_var.h"

namespace {

// Counts the references it is given and records its destruction under its name.
class Counted : public PLXBaseUnknown {
 public:
  Counted(const char* iName, std::vector<std::string>* ioDestroyed)
      : _name(iName), _destroyed(ioDestroyed) {}
  ~Counted() override {
    // The vector may be null when the order of destruction is not of interest; otherwise it must
    // outlive the object.
    if (_destroyed) _destroyed->push_back(_name);
  }
  unsigned long AddRef() override {
    ++_addRefs;
    return PLXBaseUnknown::AddRef();
  }
  int AddRefs() const { return _addRefs; }

 private:
  std::string _name;
  std::vector<std::string>* _destroyed;
  int _addRefs = 0;
};

// A second face of an object: its own count, but the object's identity.
class Tie : public PLXBaseUnknown {
 public:
  explicit Tie(PLXBaseUnknown* iObject) : _object(iObject) {}
  HRESULT QueryInterface(const GUID& iIID, void** oObject) override {
    if (iIID == CLSID_PLXBaseUnknown) return _object->QueryInterface(iIID, oObject);
    return PLXBaseUnknown::QueryInterface(iIID, oObject);
  }

 private:
  PLXBaseUnknown_var _object;
};

// An object that answers no identity query.
class Anonymous : public PLXBaseUnknown {
 public:
  HRESULT QueryInterface(const GUID& iIID, void** oObject) override {
    if (iIID == CLSID_PLXBaseUnknown) {
      *oObject = nullptr;
      return E_NOINTERFACE;
    }
    return PLXBaseUnknown::QueryInterface(iIID, oObject);
  }
};

// A new object held by a handle only (the creation reference is given back).
template <class Object, class... Args>
PLXBaseUnknown_var Make(Args... iArgs) {
  // A new object starts with one reference and the handle adds a second. Release then drops the
  // first; called before the handle exists, it would destroy the object.
  auto* object = new Object(iArgs...);
  PLXBaseUnknown_var handle(object);
  object->Release();
  return handle;
}

TEST(PLXListValPLXBaseUnknown_var, EachElementHoldsOneReferenceAndGrowthMovesThem) {
  std::vector<std::string> destroyed;
  auto* object = new Counted("a", &destroyed);
  {
    const PLXBaseUnknown_var handle(object);
    PLXListValPLXBaseUnknown_var list;
    for (int i = 0; i < 5; ++i) list.Append(handle);  // grows 1, 2, 4, 8
    // One reference for the handle and five for the elements make 6. The creation reference, which
    // did not pass through AddRef, brings the current count to 7.
    EXPECT_EQ(object->AddRefs(), 6);
    EXPECT_EQ(object->GetRefCount(), 7u);

    // The argument refers to an element of the list being changed. The insertion adds one
    // reference and the two removals drop two, so four elements remain and the count is 4 + 2 = 6.
    list.InsertAt(1, list[3]);
    list.RemovePosition(2);
    list.RemovePosition(2);
    list.Swap(1, 3);
    list.Max(20);
    list.QuickSort([](const PLXBaseUnknown_var*, const PLXBaseUnknown_var*) { return 0; });
    EXPECT_EQ(object->AddRefs(), 7);  // moves within the list count nothing
    EXPECT_EQ(object->GetRefCount(), 6u);

    {
      PLXListValPLXBaseUnknown_var copy(list);
      EXPECT_EQ(object->GetRefCount(), 10u);
      // Assignment drops the four references of the copy and takes four new ones, so the total
      // does not change.
      copy = list;
      EXPECT_EQ(object->GetRefCount(), 10u);
      // Shrinking from four elements to one releases three: 10 - 3 = 7.
      copy.Size(1);
      EXPECT_EQ(object->GetRefCount(), 7u);
    }
    list.Replace(1, PLXBaseUnknown_var());
    EXPECT_EQ(object->GetRefCount(), 5u);
    // Keeping the storage must not keep the references: the three left go, and only the creation
    // reference and the handle remain.
    list.RemoveAll(PLXCollec::KeepAllocation);
    EXPECT_EQ(object->GetRefCount(), 2u);
    // Gives the list destructor a reference to release, so that the count of 1 after the scope
    // covers it too.
    list.Append(handle);
  }
  EXPECT_EQ(object->GetRefCount(), 1u);
  EXPECT_TRUE(destroyed.empty());
  object->Release();
  EXPECT_EQ(destroyed, (std::vector<std::string>{"a"}));
}

TEST(PLXListValPLXBaseUnknown_var, TheListReleasesItsElementsFromTheLast) {
  std::vector<std::string> destroyed;
  {
    PLXListValPLXBaseUnknown_var list;
    for (const char* name : {"1", "2", "3"}) list.Append(Make<Counted>(name, &destroyed));
  }
  EXPECT_EQ(destroyed, (std::vector<std::string>{"3", "2", "1"}));
}

TEST(PLXListValPLXBaseUnknown_var, HandlesOnTwoFacesOfOneObjectAreOneElement) {
  const PLXBaseUnknown_var object = Make<Counted>("object", nullptr);
  const PLXBaseUnknown_var tie = Make<Tie>(object.Get());
  const PLXBaseUnknown_var other = Make<Counted>("other", nullptr);

  PLXListValPLXBaseUnknown_var list;
  list.Append(object);
  list.Append(other);
  list.Append(tie);
  EXPECT_EQ(list.NbOccur(object), 2);
  EXPECT_EQ(list.Locate(tie), 1);
  // The second argument is the position where the search starts, so the match at 1 is passed over.
  EXPECT_EQ(list.Locate(tie, 2), 3);

  PLXListValPLXBaseUnknown_var onlyObject, onlyTie;
  onlyObject.Append(object);
  onlyTie.Append(tie);
  EXPECT_TRUE(onlyObject != onlyTie);  // equality compares the handles' pointers

  PLXListValPLXBaseUnknown_var common;
  PLXListValPLXBaseUnknown_var::Intersection(list, onlyTie, common);
  // The single tie in the second list matches both the object and the tie in the first, so both
  // are kept.
  EXPECT_EQ(common.Size(), 2);
  EXPECT_EQ(common[1].Get(), tie.Get());  // walked from the end of the first list
  EXPECT_EQ(common[2].Get(), object.Get());

  const unsigned long tieReferences = tie->GetRefCount();
  PLXListValPLXBaseUnknown_var removed;
  list.RemoveDuplicates(removed);
  ASSERT_EQ(list.Size(), 2);
  EXPECT_EQ(list[2].Get(), other.Get());
  ASSERT_EQ(removed.Size(), 1);
  EXPECT_EQ(removed[1].Get(), tie.Get());
  EXPECT_EQ(tie->GetRefCount(), tieReferences);  // the list's reference went to `removed`
  // The result is the position of the object, which the tie matches by identity.
  EXPECT_EQ(list.RemoveValue(tie), 1);
}

TEST(PLXListValPLXBaseUnknown_var, NullIdentitiesStayDuplicatesAndGoWithRemoveNulls) {
  const PLXBaseUnknown_var object = Make<Counted>("object", nullptr);
  const PLXBaseUnknown_var anonymous = Make<Anonymous>();
  PLXListValPLXBaseUnknown_var list;
  list.Append(object);
  list.Append(anonymous);
  // Adds three null handles after the object and the anonymous one. Positions 2 to 5 then have no
  // identity, which gives the four removals below, although position 2 holds a real object.
  list.Size(5, nullptr);
  EXPECT_EQ(list.RemoveDuplicates(), 0);
  EXPECT_EQ(list.Locate(PLXBaseUnknown_var()), 2);  // an anonymous object has no identity
  EXPECT_EQ(list.RemoveNulls(), 4);
  ASSERT_EQ(list.Size(), 1);
  EXPECT_EQ(list[1].Get(), object.Get());
  // The list has given up its reference and only the local handle is left.
  EXPECT_EQ(anonymous->GetRefCount(), 1u);
}

}  // namespace
