/*
 * Checks two small carriers for component handles: one pairs a handle with an HRESULT for
 * returning both from a function, the other is an output slot that delivers a handle into a
 * caller's variable. The pair shares ownership through reference counting. A slot made by For
 * remembers its target's address and a setter; assigning a handle to the slot runs the setter,
 * which may query for the target's interface. Without both parts the slot stores nothing.
 */
#include <gtest/gtest.h>

#include "PLXBaseUnknown.h"
#include "PLXBaseUnknown_WR.h"
#include "PLXBaseUnknown_var.h"
#include "QORIUtTraceListener.h"
#include "QORUtHandlerAndResult.h"
#include "QORUtHandlerOut.h"
#include "RecordingTraceListener.h"

namespace {

// A handle on a new component that holds the only reference.
template <class Component>
PLXBaseUnknown_var NewComponent() {
  // The new object starts with one reference and the handle adds a second; releasing the first
  // leaves the handle as sole owner.
  Component* object = new Component;
  PLXBaseUnknown_var handle(object);
  object->Release();
  return handle;
}

// Both functions rely on implicit conversion in the return statement, one from a handle and one
// from a bare HRESULT.
QORUtHandlerAndResult HandOver(const PLXBaseUnknown_var& iHandler) { return iHandler; }
QORUtHandlerAndResult Refuse() { return E_NOINTERFACE; }

TEST(QORUtHandlerAndResultTest, TheResultFollowsTheConstructor) {
  const PLXBaseUnknown_var component = NewComponent<PLXBaseUnknown>();
  // Without an explicit result, a filled handle means S_OK and an empty one E_FAIL, the value
  // 0x80004005 that the default row spells out. An explicit result is kept as given, so a
  // component can travel with E_POINTER.
  const struct {
    const char* label;
    QORUtHandlerAndResult value;
    bool holds;
    HRESULT result;
  } rows[] = {
      {"default", QORUtHandlerAndResult(), false, static_cast<HRESULT>(0x80004005u)},
      {"result only", QORUtHandlerAndResult(S_FALSE), false, S_FALSE},
      {"empty handle", QORUtHandlerAndResult(PLXBaseUnknown_var()), false, E_FAIL},
      {"handle", QORUtHandlerAndResult(component), true, S_OK},
      {"handle and result", QORUtHandlerAndResult(component, E_POINTER), true, E_POINTER},
      {"returned handle", HandOver(component), true, S_OK},
      {"returned result", Refuse(), false, E_NOINTERFACE},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    EXPECT_EQ(row.value.GetResult(), row.result);
    EXPECT_EQ(static_cast<HRESULT>(row.value), row.result);
    EXPECT_EQ(row.value.GetHandler() == component, row.holds);
    EXPECT_EQ(!row.value.GetHandler(), !row.holds);
    // The conversion must give a reference to the stored handle. If it returned a copy, this would
    // bind to a temporary and the addresses below would differ.
    const PLXBaseUnknown_var& converted = row.value;
    EXPECT_EQ(&converted, &row.value.GetHandler());
  }
}

TEST(QORUtHandlerAndResultTest, CopiesShareTheComponentAndTheLastOneReleasesIt) {
  PLXBaseUnknown* object = new PLXBaseUnknown;
  // A weak reference: it does not count as an owner and turns null once the component is gone.
  PLXBaseUnknown_WR watch(object);
  {
    const QORUtHandlerAndResult original(PLXBaseUnknown_var(object), S_FALSE);
    // Drops the creator's reference, so from here the count shows just the handles: 1 for the
    // original, then 3 with the assigned and the constructed copy.
    object->Release();
    EXPECT_EQ(object->GetRefCount(), 1u);
    QORUtHandlerAndResult copy;
    copy = original;
    const QORUtHandlerAndResult constructed(copy);
    EXPECT_EQ(object->GetRefCount(), 3u);
    EXPECT_EQ(copy.GetResult(), S_FALSE);
    EXPECT_EQ(constructed.GetHandler().Get(), object);
  }
  // The block has destroyed the three holders, so the last reference is gone.
  EXPECT_EQ(watch.Get(), nullptr);
}

TEST(QORUtHandlerOutTest, ADefaultSlotStoresNothingAndReturnsTheHandle) {
  const PLXBaseUnknown_var component = NewComponent<PLXBaseUnknown>();
  QORUtHandlerOut slot;
  EXPECT_FALSE(slot.IsValid());
  // Assigning a handle to a slot yields that handle, not the slot, so the value is still available
  // when the slot stores nothing.
  const PLXBaseUnknown_var returned = (slot = component);
  EXPECT_EQ(returned, component);
  EXPECT_FALSE(slot.IsValid());
  EXPECT_TRUE(!slot.GetHandler());
}

TEST(QORUtHandlerOutTest, ASlotDeliversIntoThePlainHandle) {
  PLXBaseUnknown_var target;
  // The slot writes to target through its address, so target must outlive it.
  QORUtHandlerOut slot = QORUtHandlerOut::For(target);
  ASSERT_TRUE(slot.IsValid());
  const PLXBaseUnknown_var component = NewComponent<PLXBaseUnknown>();
  slot = component;
  EXPECT_EQ(target, component);
  EXPECT_EQ(slot.GetHandler(), component);
}

TEST(QORUtHandlerOutTest, ATypedTargetQueriesTheDeliveredComponent) {
  QORIUtTraceListener_var listener;
  QORUtHandlerOut slot;
  // The slot is rebound here, since the right side is another slot; assigning a handle, as below,
  // delivers a component instead.
  slot = QORUtHandlerOut::For(listener);
  const PLXBaseUnknown_var recording = NewComponent<RecordingTraceListener>();
  slot = recording;
  EXPECT_EQ(listener.Get(), recording.Get());

  // A component without the interface leaves an empty typed handle.
  const PLXBaseUnknown_var plain = NewComponent<PLXBaseUnknown>();
  // The failed query clears the listener delivered before, so no stale pointer stays behind, while
  // the expression still returns the component handed in.
  const PLXBaseUnknown_var returned = (slot = plain);
  EXPECT_EQ(returned, plain);
  EXPECT_TRUE(!listener);
  EXPECT_TRUE(!slot.GetHandler());
}

TEST(QORUtHandlerOutTest, ASlotNeedsBothTargetAndSetter) {
  PLXBaseUnknown_var target;
  const PLXBaseUnknown_var component = NewComponent<PLXBaseUnknown>();

  QORUtHandlerOut noSetter;
  // A target without a setter is not enough: the assignment below must leave it untouched.
  noSetter.SetTarget(&target, nullptr);
  EXPECT_FALSE(noSetter.IsValid());
  noSetter = component;
  EXPECT_TRUE(!target);

  QORUtHandlerOut noTarget;
  // The reverse case: this setter would write through a null target, so the slot must not call it.
  noTarget.SetTarget(nullptr, [](PLXBaseUnknown_var* ioTarget, const PLXBaseUnknown_var& iHandler) {
    *ioTarget = iHandler;
  });
  EXPECT_FALSE(noTarget.IsValid());
  EXPECT_EQ(noTarget = component, component);
  EXPECT_TRUE(!noTarget.GetHandler());
}

TEST(QORUtHandlerOutTest, AssignmentCopiesTargetAndSetter) {
  PLXBaseUnknown_var target;
  // The binding is const to show that copying leaves the source alone; the other assignment takes
  // a temporary. Both slots end up writing to the same target, so the second delivery replaces the
  // first.
  const QORUtHandlerOut bound = QORUtHandlerOut::For(target);
  QORUtHandlerOut copy;
  copy = bound;
  QORUtHandlerOut moved;
  moved = QORUtHandlerOut::For(target);
  const PLXBaseUnknown_var first = NewComponent<PLXBaseUnknown>();
  copy = first;
  EXPECT_EQ(target, first);
  const PLXBaseUnknown_var second = NewComponent<PLXBaseUnknown>();
  moved = second;
  EXPECT_EQ(target, second);
}

}  // namespace
