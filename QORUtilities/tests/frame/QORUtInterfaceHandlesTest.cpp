// Interface handles: building one from a component queries the component for the handle's
// interface, and the handle holds one reference to the answer or nothing.
#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

#include "FrameInterfaceTable.h"
#include "PLXUnicodeString.h"

namespace {

// A block entity that counts its destructions.
class CountedBlockEntity final : public QORIDwBlockEntity {
 public:
  // The counter belongs to the test and is held by reference, so the component has to be destroyed
  // before that variable goes out of scope.
  explicit CountedBlockEntity(int& ioDestroyed) : _destroyed(ioDestroyed) {}
  ~CountedBlockEntity() override { ++_destroyed; }

 private:
  int& _destroyed;
};

// A trace listener that records the texts it receives and counts its destructions.
class RecordingTraceListener final : public QORIUtTraceListener {
 public:
  explicit RecordingTraceListener(int& ioDestroyed) : _destroyed(ioDestroyed) {}
  ~RecordingTraceListener() override { ++_destroyed; }

  HRESULT WriteTrace(const PLXUnicodeString& iText) override {
    texts.push_back(iText);
    return S_OK;
  }

  // Public so that a test can look at the texts through its own pointer after writing through a
  // handle.
  std::vector<PLXUnicodeString> texts;

 private:
  int& _destroyed;
};

template <class Handle>
class EveryHandle : public ::testing::Test {};

using Handles = ::testing::Types<
    QORIAppNotificationHandler_var, QORIBuildPathExt_var, QORIComputeServer_var,
    QORIDwBlockEntity_var, QORIPartContainer_var, QORIShapeBodyFactory_var,
    QORIUiTaskProgressVisu_var, QORIUiTaskWithProgress_var, QORIUiTreeLockService_var,
    QORIUtAssertHandler_var, QORIUtAutoSaveController_var, QORIUtDebugDump_var,
    QORIUtDefaultPlaneProvider_var, QORIUtDimFeatureRef_var, QORIUtDocumentInformation_var,
    QORIUtExpandNodeOnDClick_var, QORIUtFeatureSetTimer_var, QORIUtFeatureVersionCurrent_var,
    QORIUtFileProvider_var, QORIUtFilteredNamedObject_var, QORIUtGetEditCommand_var,
    QORIUtHeaderAvailability_var, QORIUtInteropSettings_var, QORIUtSelectionFilter_var,
    QORIUtStateController_var, QORIUtStateListener_var, QORIUtToleranceProvider_var,
    QORIUtTraceListener_var, QORIUtTriangulator_var, QORIUtWorkbenchProperties_var>;
// Runs each typed test once per handle type. The list names 30 handles for the table's 31
// interfaces: QORIUtFilterCheck has no entry.
TYPED_TEST_SUITE(EveryHandle, Handles);

// Each handle asks for its own interface: only the block entity handle takes a block entity,
// and no handle takes a bare component.
TYPED_TEST(EveryHandle, HoldsOnlyComponentsOfferingItsInterface) {
  constexpr bool kIsBlockEntityHandle = std::is_same_v<TypeParam, QORIDwBlockEntity_var>;
  int destroyed = 0;
  auto* entity = new CountedBlockEntity(destroyed);
  auto* bare = new PLXBaseUnknown;
  {
    // A successful query adds the handle's reference to the creator's, making 2. With the other 29
    // types the query fails, the handle stays empty and the count stays 1.
    TypeParam fromEntity(entity);
    EXPECT_EQ(!fromEntity, !kIsBlockEntityHandle);
    EXPECT_EQ(entity->GetRefCount(), kIsBlockEntityHandle ? 2u : 1u);

    TypeParam fromBare;
    // Assignment is used here so that this way of filling a handle is checked as well as
    // construction.
    fromBare = bare;
    EXPECT_TRUE(!fromBare);
    EXPECT_EQ(bare->GetRefCount(), 1u);
  }
  EXPECT_EQ(entity->GetRefCount(), 1u);
  // The creator's reference is the last one, so this destroys the entity. The bare component has
  // no counter, which is why the total is 1.
  entity->Release();
  bare->Release();
  EXPECT_EQ(destroyed, 1);
}

TEST(InterfaceHandle, HoldsOneReferenceAndReachesTheComponent) {
  int destroyed = 0;
  auto* listener = new RecordingTraceListener(destroyed);
  {
    QORIUtTraceListener_var handle(listener);
    ASSERT_FALSE(!handle);
    EXPECT_EQ(static_cast<QORIUtTraceListener*>(handle), listener);
    EXPECT_EQ(listener->GetRefCount(), 2u);

    QORIUtTraceListener_var copy(handle);
    EXPECT_EQ(listener->GetRefCount(), 3u);
    // Moving passes the reference on: the count stays at 3 and the source is left empty. The cast
    // does the work of std::move.
    QORIUtTraceListener_var moved(static_cast<QORIUtTraceListener_var&&>(copy));
    EXPECT_TRUE(!copy);
    EXPECT_EQ(listener->GetRefCount(), 3u);

    moved->WriteTrace("first\n");
    ASSERT_EQ(listener->texts.size(), 1u);
    EXPECT_EQ(listener->texts[0].ConvertToUTF8(), "first\n");
  }
  // The two handles that still held the listener have released it, 3 down to 1, and the emptied
  // one had nothing to release.
  EXPECT_EQ(listener->GetRefCount(), 1u);
  EXPECT_EQ(destroyed, 0);
  listener->Release();
  EXPECT_EQ(destroyed, 1);
}

TEST(InterfaceHandle, LastReferenceGoneWithTheHandleDestroysTheComponent) {
  int destroyed = 0;
  {
    auto* listener = new RecordingTraceListener(destroyed);
    QORIUtTraceListener_var handle(listener);
    // Gives up the creator's reference, so the handle is the sole owner and the end of its scope
    // destroys the listener.
    listener->Release();
    EXPECT_EQ(destroyed, 0);
  }
  EXPECT_EQ(destroyed, 1);
}

TEST(InterfaceHandle, AssigningAComponentWithoutTheInterfaceEmptiesTheHandle) {
  int destroyed = 0;
  auto* listener = new RecordingTraceListener(destroyed);
  auto* entity = new CountedBlockEntity(destroyed);
  QORIUtTraceListener_var handle(listener);
  listener->Release();

  // The handle lets go of its old component even though the new one does not offer the interface.
  // That was the listener's last reference, so it is destroyed at once, while the entity's count
  // is untouched.
  handle = entity;
  EXPECT_TRUE(!handle);
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(entity->GetRefCount(), 1u);
  entity->Release();
  // Both components add to the same counter: the listener made it 1 and the entity makes it 2.
  EXPECT_EQ(destroyed, 2);
}

TEST(InterfaceHandle, BuiltFromABaseHandleQueriesItsComponent) {
  int destroyed = 0;
  auto* listener = new RecordingTraceListener(destroyed);
  auto* entity = new CountedBlockEntity(destroyed);
  {
    const PLXBaseUnknown_var onListener(listener);
    const PLXBaseUnknown_var onEntity(entity);
    const QORIUtTraceListener_var fromListener(onListener);
    const QORIUtTraceListener_var fromEntity(onEntity);
    EXPECT_EQ(static_cast<QORIUtTraceListener*>(fromListener), listener);
    EXPECT_TRUE(!fromEntity);
    // Creator, base handle and trace handle make 3 for the listener. The entity has only its
    // creator and the base handle, since the failed query added no reference.
    EXPECT_EQ(listener->GetRefCount(), 3u);
    EXPECT_EQ(entity->GetRefCount(), 2u);
  }
  // The four handles are gone, so each component is down to its creator's reference, and these two
  // calls destroy them.
  listener->Release();
  entity->Release();
  EXPECT_EQ(destroyed, 2);
}

}  // namespace
