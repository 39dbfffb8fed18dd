// The interfaces as the platform sees them: identifiers, names, meta objects and dictionary
// entries, and the shape every interface class shares.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "FrameInterfaceTable.h"
#include "PLXDictionary.h"
#include "PLXMetaClass.h"

namespace {

using frame_test::InterfaceRow;
using frame_test::kInterfaces;

// The list object carries no value, so its parameter has no name: it is there for the compiler to
// deduce the pack of interfaces from its type.
template <class... Interfaces>
constexpr bool AllHaveTheInterfaceShape(frame_test::InterfaceList<Interfaces...>) {
  // Equal size is what rules out added data, and also a further base that would bring its own
  // table pointer. The fold stops being true as soon as one interface breaks one of the three
  // conditions.
  return ((std::is_base_of_v<PLXBaseUnknown, Interfaces> &&
           sizeof(Interfaces) == sizeof(PLXBaseUnknown) &&
           std::has_virtual_destructor_v<Interfaces>)&&...);
}

template <class... Interfaces>
constexpr int CountAbstract(frame_test::InterfaceList<Interfaces...>) {
  // Each bool becomes 0 or 1 and the fold adds them up. A fold over + has no value for an empty
  // pack, so the list must name at least one interface.
  return (int{std::is_abstract_v<Interfaces>} + ...);
}

// An interface adds no data to the base and every one but QORIDwBlockEntity has operations of
// its own that a component must implement.
static_assert(AllHaveTheInterfaceShape(frame_test::AllInterfaces{}));
// The number goes with the list: one more abstract interface makes it 31 and breaks the build here
// until it is updated.
static_assert(CountAbstract(frame_test::AllInterfaces{}) == 30);

// A block entity needs nothing beyond the base: a component with nothing to override is complete.
class BlockEntity final : public QORIDwBlockEntity {};
static_assert(!std::is_abstract_v<BlockEntity>);

// The dictionary drives the outer loop, so the result keeps the order of entry and the table only
// filters. An interface entered twice appears twice, which makes the comparison with the expected
// order fail.
std::vector<std::string> InterfaceNamesInDictionaryOrder() {
  std::vector<std::string> names;
  for (const PLXDictionaryEntry& entry : PLXGetDictionaryEntries()) {
    if (entry.kind != PLXDictionaryEntryKind::Interface) continue;
    for (const InterfaceRow& row : kInterfaces) {
      if (entry.name == row.name) names.push_back(entry.name);
    }
  }
  return names;
}

TEST(Interfaces, ClassNameAndClassIdAreTheInterfaceNameAndIdentifier) {
  for (const InterfaceRow& row : kInterfaces) {
    SCOPED_TRACE(row.name);
    EXPECT_STREQ(row.className(), row.name);
    EXPECT_TRUE(row.classId() == *row.identifier);
    EXPECT_EQ(PLXGuidToString(*row.identifier), row.registryForm);
  }
}

TEST(Interfaces, MetaObjectIsBuiltOnceAndEnteredOnce) {
  for (const InterfaceRow& row : kInterfaces) {
    SCOPED_TRACE(row.name);
    PLXMetaClass* first = row.metaObject();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(row.metaObject(), first);
    // The results are dropped on purpose: the calls are made so that the count below would show a
    // second entry caused by either of them.
    row.classId();
    row.className();
    EXPECT_EQ(PLXCountDictionaryCalls(*row.identifier), 1);
    EXPECT_EQ(PLXFindInterfaceMetaObject(*row.identifier), first);
  }
}

TEST(Interfaces, MetaObjectDescribesAnInterfaceOfTheFramework) {
  for (const InterfaceRow& row : kInterfaces) {
    SCOPED_TRACE(row.name);
    const PLXMetaClass* meta = row.metaObject();
    ASSERT_NE(meta, nullptr);
    EXPECT_STREQ(meta->GetClassName(), row.name);
    EXPECT_TRUE(meta->GetClassId() == *row.identifier);
    EXPECT_EQ(meta->GetTypeOfClass(), Interface);
    EXPECT_STREQ(meta->GetFWname(), "QORUtilities");
    EXPECT_EQ(meta->GetBase(), PLXBaseUnknown::MetaObject());
    EXPECT_EQ(meta->GetSecondBase(), nullptr);
    EXPECT_TRUE(meta->IsAKindOf("PLXBaseUnknown"));
  }
}

TEST(Interfaces, LoadingEntersDebuggingInterfacesFirstThenTheOthersAlphabetically) {
  EXPECT_EQ(InterfaceNamesInDictionaryOrder(), frame_test::ExpectedLoadOrder());
}

TEST(Interfaces, DictionaryEntryCarriesIdentifierAndMetaObject) {
  for (const PLXDictionaryEntry& entry : PLXGetDictionaryEntries()) {
    for (const InterfaceRow& row : kInterfaces) {
      // An interface without an entry passes unnoticed here, because its name is simply never met.
      // The load order test is the one that catches it.
      if (entry.name != row.name) continue;
      SCOPED_TRACE(row.name);
      EXPECT_EQ(entry.kind, PLXDictionaryEntryKind::Interface);
      EXPECT_TRUE(entry.identifier == *row.identifier);
      EXPECT_EQ(entry.metaObject, row.metaObject());
    }
  }
}

TEST(Interfaces, CopyOfAnInterfaceObjectIsANewObjectWithItsOwnCount) {
  auto* original = new BlockEntity;
  // The count goes from 1 at creation to 2, so a copied count would show up as 2 in the copy. It
  // is also why the original is released twice at the end and the copy once.
  original->AddRef();
  auto* copy = new BlockEntity(*original);
  EXPECT_EQ(copy->GetRefCount(), 1u);
  *copy = *original;
  EXPECT_EQ(copy->GetRefCount(), 1u);
  EXPECT_EQ(original->GetRefCount(), 2u);
  copy->Release();
  original->Release();
  original->Release();
}

}  // namespace
