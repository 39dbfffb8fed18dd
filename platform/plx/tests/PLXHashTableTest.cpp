/*
 * Checks a table that stores item pointers and finds them by address, or by value when given a
 * hash and a compare function. Insert answers 1 for a new item, 0 for one already present and -1
 * for null; Locate and Remove answer the stored pointer or null. The tests then stress growth,
 * removal among colliding items and the cursor walk.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "PLXFatalError.h"
#include "PLXHashTable.h"

namespace {

// Depends on the characters alone, so arrays that CompareText finds equal also hash alike. Without
// that, an equal text could be looked for in the wrong place.
unsigned int HashText(void* iItem) {
  unsigned int hash = 2166136261u;
  for (const char* c = static_cast<const char*>(iItem); *c; ++c) {
    hash = (hash ^ static_cast<unsigned char>(*c)) * 16777619u;
  }
  return hash;
}

int CompareText(void* iLeft, void* iRight) {
  return std::strcmp(static_cast<const char*>(iLeft), static_cast<const char*>(iRight));
}

// A hash that sends everything to one probe run, so that removals must repair the run.
unsigned int CollidingHash(void*) { return 7u; }
int CompareAddress(void* iLeft, void* iRight) { return iLeft == iRight ? 0 : 1; }

TEST(PLXHashTable, KeysByPointerIdentityByDefault) {
  int a = 1, b = 1;
  PLXHashTable table(2);
  EXPECT_EQ(table.Insert(&a), 1);
  EXPECT_EQ(table.Insert(&a), 0);
  EXPECT_EQ(table.Insert(&b), 1);  // equal value, other pointer
  EXPECT_EQ(table.Insert(nullptr), -1);
  EXPECT_EQ(table.Size(), 2);
  EXPECT_EQ(table.Locate(&a), &a);
  EXPECT_EQ(table.Locate(nullptr), nullptr);

  EXPECT_EQ(table.Remove(&a), &a);
  EXPECT_EQ(table.Remove(&a), nullptr);
  EXPECT_EQ(table.Locate(&a), nullptr);
  EXPECT_EQ(table.Locate(&b), &b);
  EXPECT_EQ(table.Size(), 1);
}

TEST(PLXHashTable, HashAndCompareMakeItATableOfValues) {
  char first[] = "alpha";
  char again[] = "alpha";
  char other[] = "beta";
  PLXHashTable table(0, &HashText, &CompareText);
  EXPECT_EQ(table.Insert(first), 1);
  EXPECT_EQ(table.Insert(again), 0);
  EXPECT_EQ(table.Insert(other), 1);
  EXPECT_EQ(table.Locate(again), first);  // the stored item answers
  EXPECT_EQ(table.Remove(again), first);
  EXPECT_EQ(table.Size(), 1);
}

TEST(PLXHashTable, GrowsPastItsEstimateAndKeepsEveryItemReachable) {
  // The vector has its full size from the start, so the addresses stored in the table stay valid.
  std::vector<int> items(1000);
  PLXHashTable table(4);
  for (int& item : items) ASSERT_EQ(table.Insert(&item), 1);
  for (std::size_t i = 0; i < items.size(); i += 2) ASSERT_EQ(table.Remove(&items[i]), &items[i]);
  EXPECT_EQ(table.Size(), 500);
  for (std::size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(table.Locate(&items[i]), i % 2 ? &items[i] : nullptr) << i;
  }
}

TEST(PLXHashTable, RemovalInsideAProbeRunKeepsLaterItemsReachable) {
  std::vector<int> items(20);
  PLXHashTable table(0, &CollidingHash, &CompareAddress);
  for (int& item : items) ASSERT_EQ(table.Insert(&item), 1);
  // Takes the first and last items inserted and two between. The set is ordered, so they are
  // removed as 0, 3, 10, 19.
  const std::set<std::size_t> removed = {3, 0, 19, 10};
  for (std::size_t i : removed) ASSERT_EQ(table.Remove(&items[i]), &items[i]);
  for (std::size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(table.Locate(&items[i]), removed.count(i) ? nullptr : &items[i]) << i;
  }
}

TEST(PLXHashTable, NextWalksEveryItemOnce) {
  std::vector<int> items(30);
  PLXHashTable table;
  for (int& item : items) table.Insert(&item);
  std::set<void*> seen;
  // The walk starts at 0 and Next moves the cursor on. A repeated item would make the set
  // insertion report false.
  int cursor = 0;
  while (void* item = table.Next(cursor)) EXPECT_TRUE(seen.insert(item).second);
  EXPECT_EQ(seen.size(), items.size());
  EXPECT_EQ(table.Next(cursor), nullptr);

  table.RemoveAll();
  // Restarting at 0 matters: the old cursor was already at its end and would answer null anyway.
  cursor = 0;
  EXPECT_EQ(table.Size(), 0);
  EXPECT_EQ(table.Next(cursor), nullptr);
}

TEST(PLXHashTable, AHashWithoutACompareIsAFatalError) {
  PLXThrowingFatalHandlerScope scope;
  EXPECT_THROW(PLXHashTable(0, &HashText, nullptr), PLXFatalReport);
}

}  // namespace
