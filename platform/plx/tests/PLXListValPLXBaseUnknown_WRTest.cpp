/*
 * Checks a list of weak references, whose elements turn null when their objects are destroyed and
 * add nothing to the reference count. Searches and duplicate removal go by the object's identity,
 * which QueryInterface supplies, whereas list equality compares the references themselves.
 * Positions count from 1.
 */
#include <gtest/gtest.h>

#include "PLXBaseUnknown.h"
#include "PLXBaseUnknown_WR.h"
#include "PLXBaseUnknown_var.h"
#include "PLXListValPLXBaseUnknown_WR.h"

namespace {

class Observer : public PLXBaseUnknown {};

// A second face of an object: its own count, but the object's identity.
class ObserverTie : public PLXBaseUnknown {
 public:
  explicit ObserverTie(PLXBaseUnknown* iObject) : _object(iObject) {}
  HRESULT QueryInterface(const GUID& iIID, void** oObject) override {
    // Only the identity query goes to the object, so the tie and its object count as the same.
    if (iIID == CLSID_PLXBaseUnknown) return _object->QueryInterface(iIID, oObject);
    return PLXBaseUnknown::QueryInterface(iIID, oObject);
  }

 private:
  PLXBaseUnknown_var _object;
};

TEST(PLXListValPLXBaseUnknown_WR, ElementsDoNotKeepTheirObjectsAlive) {
  auto* kept = new Observer();
  auto* gone = new Observer();
  PLXListValPLXBaseUnknown_WR list;
  list.Append(kept);
  list.Append(gone);
  list.Append(kept);
  EXPECT_EQ(kept->GetRefCount(), 1u);

  gone->Release();
  // The slot stays in place and reads as null until RemoveNulls takes it out, so the size is still
  // 3.
  EXPECT_EQ(list[2].Get(), nullptr);
  EXPECT_EQ(list.Size(), 3);
  EXPECT_EQ(list.RemoveNulls(), 1);
  EXPECT_EQ(list.RemoveDuplicates(), 1);
  ASSERT_EQ(list.Size(), 1);
  EXPECT_EQ(list[1].Get(), kept);

  PLXListValPLXBaseUnknown_WR survivor(list);
  kept->Release();
  EXPECT_EQ(survivor[1].Get(), nullptr);
  EXPECT_EQ(survivor.RemoveNulls(), 1);
}

TEST(PLXListValPLXBaseUnknown_WR, ReferencesAreTheSameWhenTheirObjectsAre) {
  auto* object = new Observer();
  auto* tie = new ObserverTie(object);
  auto* other = new Observer();
  PLXListValPLXBaseUnknown_WR list;
  list.Append(other);
  list.Append(tie);
  list.Append(object);

  EXPECT_EQ(list.Locate(PLXBaseUnknown_WR(object)), 2);  // a new reference, the same object
  EXPECT_EQ(list.NbOccur(tie), 2);
  // The result is a position, not a count: the tie at 2 matches first and goes, and the object
  // moves from 3 to 2.
  EXPECT_EQ(list.RemoveValue(object), 2);
  ASSERT_EQ(list.Size(), 2);
  EXPECT_EQ(list[2].Get(), object);

  PLXListValPLXBaseUnknown_WR viaTie, direct;
  viaTie.Append(tie);
  direct.Append(object);
  EXPECT_TRUE(viaTie != direct);  // equality compares the references themselves
  direct.Replace(1, PLXBaseUnknown_WR(object));
  EXPECT_TRUE(direct == PLXListValPLXBaseUnknown_WR(direct));

  tie->Release();
  other->Release();
  object->Release();
  // Both remaining elements, other and object, have now lost their objects.
  EXPECT_EQ(list.RemoveNulls(), 2);
}

}  // namespace
