// The iterator tracker's intrusive list: order, unlinking, the invalidation walk, and what copies
// of iterators and trackers share (nothing).
#include "QORUtIteratorTracker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "QORUtTrackedIterator.h"

namespace {

class CountingIterator : public QORUtTrackedIterator {
 public:
  void InvalidateIter() override { ++invalidations; }
  int invalidations = 0;
};

std::vector<const QORUtTrackedIterator*> ListOf(const QORUtIteratorTracker& iTracker) {
  std::vector<const QORUtTrackedIterator*> list;
  for (QORUtTrackedIterator* iterator = iTracker.FirstIter(); iterator;
       iterator = iTracker.NextIter(iterator))
    list.push_back(iterator);
  return list;
}

// Iterators are declared before the tracker, so the tracker goes first and detaches them.
class IteratorTrackerTest : public ::testing::Test {
 protected:
  void AddAll() {
    _tracker.AddIterator(&_a);
    _tracker.AddIterator(&_b);
    _tracker.AddIterator(&_c);
  }
  CountingIterator _a, _b, _c;
  QORUtIteratorTracker _tracker;
};

TEST_F(IteratorTrackerTest, LatestAddedIsTheHead) {
  EXPECT_EQ(_tracker.FirstIter(), nullptr);
  AddAll();
  EXPECT_EQ(_tracker.FirstIter(), &_c);
  EXPECT_EQ(ListOf(_tracker), (std::vector<const QORUtTrackedIterator*>{&_c, &_b, &_a}));
  EXPECT_EQ(_tracker.NextIter(&_a), nullptr);
}

TEST(IteratorTrackerRemovalTest, RemovalJoinsTheNeighbours) {
  struct Row {
    const char* name;
    int removed;
    std::vector<int> remaining;  // indices, head first
  };
  const Row rows[] = {{"head", 2, {1, 0}}, {"middle", 1, {2, 0}}, {"tail", 0, {2, 1}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CountingIterator iterators[4];
    QORUtIteratorTracker tracker;
    for (int i = 0; i < 3; ++i) tracker.AddIterator(&iterators[i]);
    tracker.RemoveIterator(&iterators[row.removed]);
    std::vector<const QORUtTrackedIterator*> remaining;
    for (int i : row.remaining) remaining.push_back(&iterators[i]);
    EXPECT_EQ(ListOf(tracker), remaining);
    EXPECT_EQ(tracker.NextIter(&iterators[row.removed]), nullptr);
    EXPECT_EQ(iterators[row.removed].invalidations, 1);
    EXPECT_EQ(iterators[0].invalidations + iterators[1].invalidations + iterators[2].invalidations,
              1);
    // The joined list still takes and gives back a head.
    tracker.AddIterator(&iterators[3]);
    EXPECT_EQ(tracker.FirstIter(), &iterators[3]);
    tracker.RemoveIterator(&iterators[3]);
    EXPECT_EQ(ListOf(tracker), remaining);
  }
}

// Removals one after the other, in every order of five iterators (so every pair of neighbours is
// removed one right after the other, both ways round): after each removal the list holds exactly
// the others, in their order, and only the removed iterators were told.
TEST(IteratorTrackerRemovalTest, RemovingNeighboursOneAfterTheOtherLeavesExactlyTheOthers) {
  std::vector<int> order = {0, 1, 2, 3, 4};
  do {
    CountingIterator iterators[5];
    QORUtIteratorTracker tracker;
    for (CountingIterator& iterator : iterators) tracker.AddIterator(&iterator);
    std::vector<int> listed = {4, 3, 2, 1, 0};  // head first
    for (int removed : order) {
      tracker.RemoveIterator(&iterators[removed]);
      listed.erase(std::find(listed.begin(), listed.end(), removed));
      std::vector<const QORUtTrackedIterator*> expected;
      for (int i : listed) expected.push_back(&iterators[i]);
      ASSERT_EQ(ListOf(tracker), expected) << "after removing " << removed;
      for (int i : listed) ASSERT_EQ(iterators[i].invalidations, 0) << i;
      ASSERT_EQ(iterators[removed].invalidations, 1) << removed;
    }
    EXPECT_EQ(tracker.FirstIter(), nullptr);
  } while (std::next_permutation(order.begin(), order.end()));
}

TEST_F(IteratorTrackerTest, NullArgumentsAreIgnored) {
  AddAll();
  _tracker.AddIterator(nullptr);
  _tracker.RemoveIterator(nullptr);
  EXPECT_EQ(_tracker.NextIter(nullptr), nullptr);
  EXPECT_EQ(ListOf(_tracker), (std::vector<const QORUtTrackedIterator*>{&_c, &_b, &_a}));
}

TEST_F(IteratorTrackerTest, WalkRemovingEveryIteratorVisitsEachOnce) {
  AddAll();
  int visited = 0;
  for (QORUtTrackedIterator* iterator = _tracker.FirstIter(); iterator;) {
    QORUtTrackedIterator* next = _tracker.NextIter(iterator);
    ++visited;
    _tracker.RemoveIterator(iterator);
    iterator = next;
  }
  EXPECT_EQ(visited, 3);
  EXPECT_EQ(_tracker.FirstIter(), nullptr);
  EXPECT_EQ(_a.invalidations + _b.invalidations + _c.invalidations, 3);
  EXPECT_EQ(_b.invalidations, 1);
}

TEST(IteratorTrackerLifetimeTest, DestroyedTrackerDetachesWithoutInvalidating) {
  CountingIterator a, b;
  {
    QORUtIteratorTracker tracker;
    tracker.AddIterator(&a);
    tracker.AddIterator(&b);
  }
  QORUtIteratorTracker other;
  EXPECT_EQ(other.NextIter(&a), nullptr);
  EXPECT_EQ(other.NextIter(&b), nullptr);
  EXPECT_EQ(a.invalidations + b.invalidations, 0);
  // Both are detached: another tracker can take them.
  other.AddIterator(&a);
  other.AddIterator(&b);
  EXPECT_EQ(ListOf(other), (std::vector<const QORUtTrackedIterator*>{&b, &a}));
}

TEST_F(IteratorTrackerTest, CopiedIteratorSharesNoLinks) {
  AddAll();
  CountingIterator copy(_b);
  EXPECT_EQ(_tracker.NextIter(&copy), nullptr);
  CountingIterator assigned;
  assigned = _b;
  EXPECT_EQ(_tracker.NextIter(&assigned), nullptr);
  _b = _c;  // keeps its own place in the list
  EXPECT_EQ(ListOf(_tracker), (std::vector<const QORUtTrackedIterator*>{&_c, &_b, &_a}));
}

TEST_F(IteratorTrackerTest, CopiedTrackerStartsEmptyAndAssignmentKeepsOwnList) {
  AddAll();
  QORUtIteratorTracker copy(_tracker);
  EXPECT_EQ(copy.FirstIter(), nullptr);
  CountingIterator d;
  copy.AddIterator(&d);
  copy = _tracker;
  EXPECT_EQ(ListOf(copy), (std::vector<const QORUtTrackedIterator*>{&d}));
  EXPECT_EQ(ListOf(_tracker), (std::vector<const QORUtTrackedIterator*>{&_c, &_b, &_a}));
  copy.RemoveIterator(&d);
}

}  // namespace
