// The AVL tree and its cursor: ordering, rotations, bounds, removal and cursor moves, checked
// against a full structural validation after every change.
#include "QORUtAvlTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "ContainerChecks.h"
#include "QORUtAvlTreeCursor.h"
#include "QORUtAvlTreeNode.h"

namespace {

// Counts the calls of CompareInts. The fixture constructor sets it back to zero, so a test reads
// only its own comparisons.
int gCompareCalls = 0;

// Three-way order by value. Two comparisons are used rather than a subtraction, which could
// overflow. Since addresses play no part, a local int with the same value matches a pool item.
int CompareInts(const void* iFirst, const void* iSecond) {
  ++gCompareCalls;
  const int first = *static_cast<const int*>(iFirst);
  const int second = *static_cast<const int*>(iSecond);
  return first < second ? -1 : (second < first ? 1 : 0);
}

int ItemValue(const void* iItem) { return *static_cast<const int*>(iItem); }

// Gives -1 for a null node, which can't be mistaken for an item because the pool holds 0 to 255.
int NodeValue(const QORUtAvlTreeNode* iNode) { return iNode ? ItemValue(iNode->GetItem()) : -1; }

// One call of the removal callback. The value is copied during the call, so a test can check it
// later without touching the item through the node again.
struct CallbackRecord {
  const QORUtAvlTreeNode* node;
  int value;
  void* data;
};

// iData must point to a std::vector of CallbackRecord. The pointer is stored as well, so a test
// can check that the tree hands it through unchanged.
void RecordCallback(const QORUtAvlTreeNode* iNode, void* iItem, void* iData) {
  static_cast<std::vector<CallbackRecord>*>(iData)->push_back({iNode, ItemValue(iItem), iData});
}

// A tree over a fixed pool of int items; item i holds the value i.
class AvlTreeTest : public ::testing::Test {
 protected:
  AvlTreeTest() : _tree(&CompareInts) {
    for (int i = 0; i < 256; ++i) _values[i] = i;
    gCompareCalls = 0;
  }

  // Each value is also an index into the pool, so it must lie in 0 to 255. The returned cursors
  // are dropped, so a duplicate would go unnoticed here.
  void Insert(std::initializer_list<int> iValues) {
    for (int value : iValues) _tree.InsertItem(&_values[value]);
  }
  void* Item(int iValue) { return &_values[iValue]; }

  // Validates the tree while listing it. A validation failure is recorded without stopping the
  // test, and the items gathered so far are still returned.
  std::vector<int> InOrder() {
    std::vector<void*> items;
    EXPECT_EQ(ContainerChecks::ValidateAvlTree(_tree, &items), "");
    std::vector<int> values;
    for (void* item : items) values.push_back(ItemValue(item));
    return values;
  }

  // Declared before the tree, so the items outlive the tree that points to them.
  int _values[256];
  QORUtAvlTree _tree;
};

TEST_F(AvlTreeTest, ThreeInsertionsBalanceWithOneOrTwoRotations) {
  // The first two orders lean to one side and need a single rotation; the last two have a bend (3,
  // 1, 2 puts 2 to the right of 1) and need a double one. All four must end with 2 above 1 and 3.
  const std::vector<std::vector<int>> orders = {{1, 2, 3}, {3, 2, 1}, {3, 1, 2}, {1, 3, 2}};
  for (const auto& order : orders) {
    SCOPED_TRACE(std::to_string(order[0]) + "," + std::to_string(order[1]) + "," +
                 std::to_string(order[2]));
    QORUtAvlTree tree(&CompareInts);
    for (int value : order) tree.InsertItem(&_values[value]);
    const QORUtAvlTreeNode* root = tree.GetRootNode();
    // Fatal on null, because the lines below dereference the root.
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(NodeValue(root), 2);
    EXPECT_EQ(root->GetHeight(), 2);
    EXPECT_EQ(root->GetParent(), nullptr);
    EXPECT_EQ(NodeValue(root->GetLeft()), 1);
    EXPECT_EQ(NodeValue(root->GetRight()), 3);
    EXPECT_EQ(root->GetLeft()->GetHeight(), 1);
    EXPECT_EQ(root->GetRight()->GetParent(), root);
    EXPECT_EQ(ContainerChecks::ValidateAvlTree(tree), "");
  }
}

TEST_F(AvlTreeTest, FirstInsertionReturnsCursorOnIt) {
  const QORUtAvlTreeCursor cursor = _tree.InsertItem(Item(7));
  EXPECT_EQ(cursor.Tree(), &_tree);
  EXPECT_EQ(cursor.GetItem(), Item(7));
  EXPECT_EQ(cursor.Node(), _tree.GetRootNode());
  // The item is both first and last, yet both flags are false: they tell that the cursor is off
  // the items, not that it is at an end.
  EXPECT_FALSE(cursor.IsBeforeFirstItem());
  EXPECT_FALSE(cursor.IsAfterLastItem());
  EXPECT_EQ(_tree.GetItemNumber(), 1);
}

TEST_F(AvlTreeTest, EqualItemIsNotInsertedAndStoredItemStays) {
  Insert({5, 3});
  // An equal value at another address, so the last check can tell which of the two pointers the
  // tree holds.
  int otherFive = 5;
  const QORUtAvlTreeCursor cursor = _tree.InsertItem(&otherFive);
  EXPECT_EQ(cursor.Tree(), &_tree);
  EXPECT_EQ(cursor.Node(), nullptr);
  EXPECT_EQ(cursor.GetItem(), nullptr);
  // A refused insertion gives a cursor that knows its tree but has no node, and then both flags
  // are true.
  EXPECT_TRUE(cursor.IsBeforeFirstItem());
  EXPECT_TRUE(cursor.IsAfterLastItem());
  EXPECT_EQ(_tree.GetItemNumber(), 2);
  EXPECT_EQ(_tree.LookForItem(&otherFive), Item(5));
}

TEST_F(AvlTreeTest, EmptyTreeAnswersWithoutComparing) {
  std::vector<CallbackRecord> calls;
  EXPECT_EQ(_tree.LookForItem(Item(1)), nullptr);
  EXPECT_EQ(_tree.LookForNodeOfItem(Item(1)), nullptr);
  EXPECT_FALSE(_tree.Contains(Item(1)));
  EXPECT_EQ(_tree.LowerBound(Item(1)), nullptr);
  EXPECT_EQ(_tree.UpperBound(Item(1)), nullptr);
  EXPECT_FALSE(_tree.RemoveItem(Item(1), &RecordCallback, &calls));
  EXPECT_EQ(gCompareCalls, 0);
  EXPECT_TRUE(calls.empty());
}

TEST_F(AvlTreeTest, SearchesFindTheStoredItem) {
  Insert({40, 20, 60, 10, 30, 50, 70});
  // The probe lies outside the pool, so a hit must come from the comparison and not from the
  // address.
  int probe = 30;
  EXPECT_EQ(_tree.LookForItem(&probe), Item(30));
  EXPECT_EQ(NodeValue(_tree.LookForNodeOfItem(&probe)), 30);
  EXPECT_TRUE(_tree.Contains(&probe));
  probe = 35;
  EXPECT_EQ(_tree.LookForItem(&probe), nullptr);
  EXPECT_FALSE(_tree.Contains(&probe));
}

TEST_F(AvlTreeTest, BoundsOfProbes) {
  Insert({10, 20, 30});
  struct Row {
    int probe;
    int lower;  // -1: none
    int upper;
  };
  // The lower bound is the first item not less than the probe, the upper bound the first one
  // greater. They differ only when the probe is stored: 10 gives 10 and 20, while 15 gives 20 for
  // both.
  const Row rows[] = {{5, 10, 10}, {10, 10, 20}, {15, 20, 20}, {30, 30, -1}, {35, -1, -1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.probe);
    EXPECT_EQ(NodeValue(_tree.LowerBound(&row.probe)), row.lower);
    EXPECT_EQ(NodeValue(_tree.UpperBound(&row.probe)), row.upper);
  }
}

// Searches pass the probe second, except UpperBound, which passes it first.
TEST_F(AvlTreeTest, ProbeSideInComparisons) {
  // Static because a local struct can't reach the test's automatic variables and the compare
  // function is a plain pointer with no context argument.
  static const void* sProbe;
  static int sProbeFirst;
  static int sProbeSecond;
  struct Recorder {
    static int Compare(const void* iFirst, const void* iSecond) {
      // The probe is recognised by address. While the tree is being filled sProbe is still null
      // and matches no item.
      if (iFirst == sProbe) ++sProbeFirst;
      if (iSecond == sProbe) ++sProbeSecond;
      return CompareInts(iFirst, iSecond);
    }
  };
  QORUtAvlTree tree(&Recorder::Compare);
  for (int value : {1, 3, 5, 7}) tree.InsertItem(&_values[value]);
  int probe = 4;
  sProbe = &probe;
  // Zeroes both counts, runs one search and returns how often the probe came first and second.
  const auto countSides = [&](auto iSearch) {
    sProbeFirst = sProbeSecond = 0;
    iSearch();
    return std::make_pair(sProbeFirst, sProbeSecond);
  };
  EXPECT_EQ(countSides([&] { (void)tree.LookForItem(&probe); }).first, 0);
  EXPECT_EQ(countSides([&] { (void)tree.LowerBound(&probe); }).first, 0);
  const auto upper = countSides([&] { (void)tree.UpperBound(&probe); });
  EXPECT_GT(upper.first, 0);
  EXPECT_EQ(upper.second, 0);
  std::vector<CallbackRecord> calls;
  EXPECT_EQ(countSides([&] { tree.RemoveItem(&probe, &RecordCallback, &calls); }).first, 0);
  // Must stay last: 4 is absent, so this stores the probe itself in the tree, and later
  // comparisons could then meet it as a stored item.
  EXPECT_EQ(countSides([&] { tree.InsertItem(&probe); }).first, 0);
}

TEST_F(AvlTreeTest, CompareItemsPassesArgumentsInOrder) {
  EXPECT_LT(_tree.CompareItems(Item(1), Item(2)), 0);
  EXPECT_GT(_tree.CompareItems(Item(2), Item(1)), 0);
  EXPECT_EQ(_tree.CompareItems(Item(2), Item(2)), 0);
  EXPECT_EQ(_tree.GetCompareFunction(), &CompareInts);
}

TEST_F(AvlTreeTest, MissingItemIsNotRemoved) {
  Insert({1, 2, 3});
  std::vector<CallbackRecord> calls;
  int probe = 4;
  EXPECT_FALSE(_tree.RemoveItem(&probe, &RecordCallback, &calls));
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(_tree.GetItemNumber(), 3);
}

TEST_F(AvlTreeTest, RemovalWithTwoChildrenKeepsTheNodeWithThePredecessorItem) {
  // This order fills three levels without a rotation, so 4 is the root with two children and its
  // predecessor is 3, the largest item on its left.
  Insert({4, 2, 6, 1, 3, 5, 7});
  const QORUtAvlTreeNode* root = _tree.GetRootNode();
  std::vector<CallbackRecord> calls;
  ASSERT_TRUE(_tree.RemoveItem(Item(4), &RecordCallback, &calls));
  ASSERT_EQ(calls.size(), 1u);
  // The callback gets the node that held the removed item, and that same node stays in the tree as
  // the root, now holding 3.
  EXPECT_EQ(calls[0].node, root);
  EXPECT_EQ(calls[0].value, 4);
  EXPECT_EQ(calls[0].data, &calls);
  EXPECT_EQ(_tree.GetRootNode(), root);
  EXPECT_EQ(NodeValue(root), 3);
  EXPECT_EQ(_tree.GetItemNumber(), 6);
  EXPECT_EQ(InOrder(), (std::vector<int>{1, 2, 3, 5, 6, 7}));
}

TEST_F(AvlTreeTest, RemovalOfLeafAndOneChildNodes) {
  Insert({2, 1, 3, 4});
  std::vector<CallbackRecord> calls;
  ASSERT_TRUE(_tree.RemoveItem(Item(3), &RecordCallback, &calls));  // one child: 4 takes its place
  EXPECT_EQ(InOrder(), (std::vector<int>{1, 2, 4}));
  ASSERT_TRUE(_tree.RemoveItem(Item(1), &RecordCallback, &calls));  // leaf
  EXPECT_EQ(InOrder(), (std::vector<int>{2, 4}));
  // By now 2 is the root with 4 as its one child, so this removal replaces the root and the next
  // one empties the tree.
  ASSERT_TRUE(_tree.RemoveItem(Item(2), &RecordCallback, &calls));
  ASSERT_TRUE(_tree.RemoveItem(Item(4), &RecordCallback, &calls));
  EXPECT_EQ(_tree.GetRootNode(), nullptr);
  EXPECT_EQ(_tree.GetItemNumber(), 0);
  EXPECT_EQ(calls.size(), 4u);
}

TEST_F(AvlTreeTest, RemovalRebalances) {
  Insert({2, 1, 3, 4});
  std::vector<CallbackRecord> calls;
  // Without 1, the root 2 has nothing on its left and a subtree of height 2 on its right, so a
  // rotation lifts 3 to the root.
  ASSERT_TRUE(_tree.RemoveItem(Item(1), &RecordCallback, &calls));
  EXPECT_EQ(NodeValue(_tree.GetRootNode()), 3);
  EXPECT_EQ(InOrder(), (std::vector<int>{2, 3, 4}));
}

TEST_F(AvlTreeTest, DeleteItemsVisitsChildrenBeforeParents) {
  Insert({4, 2, 6, 1, 3, 5, 7});
  std::vector<CallbackRecord> calls;
  _tree.DeleteItems(&RecordCallback, &calls);
  std::vector<int> order;
  for (const CallbackRecord& call : calls) order.push_back(call.value);
  EXPECT_EQ(order, (std::vector<int>{1, 3, 2, 5, 7, 6, 4}));
  EXPECT_EQ(_tree.GetRootNode(), nullptr);
  EXPECT_EQ(_tree.GetItemNumber(), 0);
  // A second call on the emptied tree runs no callback, so the count stays at 7.
  _tree.DeleteItems(&RecordCallback, &calls);
  EXPECT_EQ(calls.size(), 7u);
}

TEST_F(AvlTreeTest, CursorWalksBothWays) {
  Insert({5, 2, 8, 1, 9, 3});
  QORUtAvlTreeCursor cursor(_tree);
  std::vector<int> forwards;
  // Stepping off either end leaves a null node, which ends the loop; the flags then tell which end
  // was passed.
  for (cursor.ResetOnFirstItem(); cursor.Node(); cursor.Increment())
    forwards.push_back(ItemValue(cursor.GetItem()));
  EXPECT_EQ(forwards, (std::vector<int>{1, 2, 3, 5, 8, 9}));
  EXPECT_TRUE(cursor.IsAfterLastItem());
  EXPECT_FALSE(cursor.IsBeforeFirstItem());
  std::vector<int> backwards;
  for (cursor.ResetOnLastItem(); cursor.Node(); cursor.Decrement())
    backwards.push_back(ItemValue(cursor.GetItem()));
  EXPECT_EQ(backwards, (std::vector<int>{9, 8, 5, 3, 2, 1}));
  EXPECT_TRUE(cursor.IsBeforeFirstItem());
  EXPECT_FALSE(cursor.IsAfterLastItem());
}

TEST_F(AvlTreeTest, CursorPastTheEndStaysThere) {
  Insert({1, 2});
  QORUtAvlTreeCursor cursor(&_tree);
  cursor.ResetOnLastItem();
  cursor.Increment();
  EXPECT_TRUE(cursor.IsAfterLastItem());
  EXPECT_FALSE(cursor.IsBeforeFirstItem());
  EXPECT_EQ(cursor.GetItem(), nullptr);
  // Stepping back doesn't return to 2: once past the end, the cursor moves again only after a
  // reset.
  cursor.Decrement();
  EXPECT_EQ(cursor.Node(), nullptr);
  EXPECT_TRUE(cursor.IsAfterLastItem());
  EXPECT_FALSE(cursor.IsBeforeFirstItem());
}

TEST_F(AvlTreeTest, CursorResets) {
  QORUtAvlTreeCursor cursor(_tree);
  EXPECT_TRUE(cursor.IsBeforeFirstItem() && cursor.IsAfterLastItem());
  cursor.ResetOnFirstItem();
  EXPECT_TRUE(cursor.IsBeforeFirstItem() && cursor.IsAfterLastItem());
  EXPECT_EQ(cursor.GetItem(), nullptr);

  Insert({1, 2, 3});
  cursor.ResetOnLastItem();
  cursor.Increment();  // after the last: only that flag
  // The copy starts on a different tree, so the checks show that assignment carries over the tree
  // as well as the flags.
  QORUtAvlTree other(&CompareInts);
  QORUtAvlTreeCursor copy(other);
  copy = cursor;
  EXPECT_EQ(copy.Tree(), &_tree);
  EXPECT_TRUE(copy.IsAfterLastItem());
  EXPECT_FALSE(copy.IsBeforeFirstItem());

  cursor.ResetOnItem(Item(2));
  EXPECT_EQ(ItemValue(cursor.GetItem()), 2);
  EXPECT_FALSE(cursor.IsBeforeFirstItem() || cursor.IsAfterLastItem());
  // Item 9 is in the pool but not in the tree, so the cursor loses its place and both flags are
  // set.
  cursor.ResetOnItem(Item(9));
  EXPECT_EQ(cursor.Node(), nullptr);
  EXPECT_TRUE(cursor.IsBeforeFirstItem() && cursor.IsAfterLastItem());

  cursor.ResetOnNode(_tree.GetRootNode());
  EXPECT_EQ(cursor.Node(), _tree.GetRootNode());
  EXPECT_FALSE(cursor.IsBeforeFirstItem() || cursor.IsAfterLastItem());
  cursor.ResetOnNode(nullptr);
  EXPECT_TRUE(cursor.IsBeforeFirstItem() && cursor.IsAfterLastItem());
}

TEST_F(AvlTreeTest, ResetOnItemOfAnEmptyTreeKeepsTheCursorState) {
  Insert({1});
  QORUtAvlTreeCursor cursor(_tree);
  cursor.ResetOnFirstItem();
  // The cursor steps off the node before the item is removed, so it isn't left pointing at a
  // removed node.
  cursor.Increment();  // only the after-last flag is set
  std::vector<CallbackRecord> calls;
  _tree.RemoveItem(Item(1), &RecordCallback, &calls);
  // On an empty tree this reset changes nothing, whereas a failed search in a filled tree sets
  // both flags.
  cursor.ResetOnItem(Item(1));
  EXPECT_TRUE(cursor.IsAfterLastItem());
  EXPECT_FALSE(cursor.IsBeforeFirstItem());
}

TEST_F(AvlTreeTest, CursorWithoutTreeIgnoresResets) {
  QORUtAvlTreeCursor cursor;
  cursor.ResetOnFirstItem();
  cursor.ResetOnLastItem();
  cursor.ResetOnItem(Item(1));
  Insert({1});
  // The node is real, but a cursor without a tree doesn't take it, nor does it adopt the node's
  // tree.
  cursor.ResetOnNode(_tree.GetRootNode());
  EXPECT_EQ(cursor.Tree(), nullptr);
  EXPECT_EQ(cursor.Node(), nullptr);
  EXPECT_TRUE(cursor.IsBeforeFirstItem() && cursor.IsAfterLastItem());
}

TEST_F(AvlTreeTest, RandomInsertionsAndRemovalsKeepTheInvariants) {
  // The fixed seed repeats the same sequence on each run, so a reported step number can be
  // reproduced.
  std::mt19937 random(20240517u);
  std::set<int> model;
  std::vector<CallbackRecord> calls;
  for (int step = 0; step < 4000; ++step) {
    // Values 0 to 199 stay inside the pool, and so few of them over 4000 steps make duplicates and
    // missing items common.
    const int value = static_cast<int>(random() % 200u);
    // About two steps in three insert, so the tree fills up while removals still occur often.
    if (random() % 3u != 0) {
      // A null node means the value was already stored, which must agree with what the model's
      // insert reports.
      const bool inserted = _tree.InsertItem(Item(value)).Node() != nullptr;
      EXPECT_EQ(inserted, model.insert(value).second);
    } else {
      // Emptied first, so the size below counts this step's callbacks alone: one for a removal,
      // none for a missing item.
      calls.clear();
      const bool removed = model.erase(value) == 1;
      EXPECT_EQ(_tree.RemoveItem(Item(value), &RecordCallback, &calls), removed);
      EXPECT_EQ(calls.size(), removed ? 1u : 0u);
    }
    const std::vector<int> inOrder = InOrder();
    // The four-iterator form also compares lengths, so a missing or extra item at the end fails
    // too. The fatal check stops at the first step that differs.
    ASSERT_TRUE(std::equal(inOrder.begin(), inOrder.end(), model.begin(), model.end()))
        << "step " << step;
  }
}

}  // namespace
