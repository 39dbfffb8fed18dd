// The ordered map and the key-only set: lookups, insertion, removal, the iterators each change
// invalidates, and the lifetimes of keys and values.
#include "QORUtTree.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "ContainerChecks.h"
#include "ContainerErrorExpectation.h"
#include "CountingElement.h"
#include "PLXUnicodeString.h"
#include "QORUtSet.h"
#include "QORUtVector.h"

namespace {

// Checks an ordered map and a key-only set by what a caller can see: key order, return values,
// which iterators survive a change, and how many elements are alive. Small trees are built by
// MakeTree, changed and read back through KeysOf, while iterators taken before the change are
// tried afterwards against the error site declared here. InspectableTree opens the AVL structure
// to a balance check, and a random run is compared step by step with std::map. CountingElement
// keeps static counts, so the tests that use it go through a fixture that resets and checks them.
const ContainerErrorSite kInvalidIterator{0x80000001u,
                                          "QORUtilities\\ProtectedInterfaces\\QORUtTree", 182};

// A map whose AVL structure the tests can inspect.
template <class K, class V>
class InspectableTree : public QORUtTree<K, V> {
 public:
  const QORUtAvlTree& Avl() const { return this->GetAvlTree(); }
};

using Tree = InspectableTree<int, int>;
using CountingTree = QORUtTree<CountingElement, CountingElement>;

template <class Map>
std::vector<int> KeysOf(const Map& iMap) {
  // Keys are collected in the order the iterators deliver them and are not sorted here, so
  // comparing the result with a literal list checks the order as well as the contents.
  std::vector<int> keys;
  for (typename Map::ConstIterator it = iMap.Begin(); it != iMap.End(); ++it)
    keys.push_back(it->first);
  return keys;
}

Tree MakeTree(std::initializer_list<int> iKeys) {
  Tree tree;
  // Each value is ten times its key, so a test can tell whether a value still belongs to its key.
  for (int key : iKeys) tree.Insert(key, key * 10);
  return tree;
}

TEST(TreeTest, EmptyTreeBeginsAtItsEnd) {
  Tree tree;
  EXPECT_EQ(tree.Size(), 0u);
  EXPECT_TRUE(tree.Begin() == tree.End());
  EXPECT_TRUE(tree.Find(1) == tree.End());
  EXPECT_FALSE(tree.Remove(1));
}

TEST(TreeTest, IterationVisitsKeysInIncreasingOrder) {
  const Tree tree = MakeTree({5, 3, 9, 1, 7, 2});
  EXPECT_EQ(KeysOf(tree), (std::vector<int>{1, 2, 3, 5, 7, 9}));
  EXPECT_EQ(tree.Find(7)->second, 70);
  EXPECT_EQ(ContainerChecks::ValidateAvlTree(tree.Avl()), "");
}

TEST(TreeTest, InsertReportsANewElement) {
  Tree tree;
  const auto [position, inserted] = tree.Insert(4, 40);
  EXPECT_TRUE(inserted);
  EXPECT_EQ(position->first, 4);
  EXPECT_EQ((*position).second, 40);
  EXPECT_TRUE(position == tree.Find(4));
  EXPECT_TRUE(tree.Insert({6, 60}).second);
  EXPECT_EQ(tree.Size(), 2u);
}

TEST(TreeTest, InsertOfAPresentKeyChangesNothing) {
  Tree tree = MakeTree({1, 2});
  const auto [position, inserted] = tree.Insert(2, 99);
  EXPECT_FALSE(inserted);
  // Unlike std::map, a refused insertion gives the end and not the position of the element already
  // there. A caller that wants that element has to call Find; reading through the returned
  // position would raise the invalid-iterator error.
  EXPECT_TRUE(position == tree.End());
  EXPECT_EQ(tree.Find(2)->second, 20);
  EXPECT_EQ(tree.Size(), 2u);
}

TEST(TreeTest, IndexOfAMissingKeyInsertsADefaultValue) {
  QORUtTree<std::string, bool> flags;
  // Reading a missing key through the index operator is a change: it inserts the key with a
  // value-initialized value. The maps here show what that means for a bool, a pointer, a class and
  // an int.
  EXPECT_FALSE(flags["a"]);
  QORUtTree<std::string, int*> pointers;
  EXPECT_EQ(pointers["a"], nullptr);
  QORUtTree<std::string, QORUtVector<int>> lists;
  EXPECT_EQ(lists["a"].Size(), 0u);
  QORUtTree<std::string, int> numbers;
  EXPECT_EQ(numbers["a"], 0);
  numbers["a"] = 5;
  // The key is absent, so it is first inserted with 0 and then raised to 2.
  numbers["b"] += 2;
  EXPECT_EQ(numbers.Size(), 2u);
  EXPECT_EQ(numbers.Find("a")->second, 5);
  EXPECT_EQ(numbers.Find("b")->second, 2);
  EXPECT_TRUE(flags.Find("a") != flags.End());
}

TEST(TreeTest, BoundsOfKeys) {
  const Tree tree = MakeTree({10, 20, 30});
  struct Row {
    int key;
    int lower;  // -1: the end
    int upper;
  };
  // LowerBound gives the first key not less than the argument, UpperBound the first key greater
  // than it. For 10 they differ, giving 10 and 20; for 15, which is absent, both give 20; for 35
  // both give the end.
  const Row rows[] = {{5, 10, 10}, {10, 10, 20}, {15, 20, 20}, {30, 30, -1}, {35, -1, -1}};
  const auto keyOf = [&](const Tree::ConstIterator& iPosition) {
    return iPosition == tree.End() ? -1 : iPosition->first;
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.key);
    EXPECT_EQ(keyOf(tree.LowerBound(row.key)), row.lower);
    EXPECT_EQ(keyOf(tree.UpperBound(row.key)), row.upper);
  }
}

TEST(TreeTest, RemoveInvalidatesOnlyIteratorsOnTheElement) {
  Tree tree = MakeTree({1, 2, 3, 4});
  const Tree::Iterator onTwo = tree.Find(2);
  const Tree::Iterator alsoOnTwo = onTwo;
  const Tree::Iterator onThree = tree.Find(3);
  const Tree::Iterator end = tree.End();
  EXPECT_FALSE(tree.Remove(7));
  EXPECT_TRUE(tree.Remove(2));
  EXPECT_TRUE(IsRefused(onTwo, kInvalidIterator));
  EXPECT_TRUE(IsRefused(alsoOnTwo, kInvalidIterator));
  ExpectContainerError(
      [&] {
        Tree::Iterator copy = onTwo;
        ++copy;
      },
      kInvalidIterator);
  EXPECT_EQ(onThree->first, 3);
  EXPECT_TRUE(end == tree.End());
  EXPECT_EQ(KeysOf(tree), (std::vector<int>{1, 3, 4}));
  EXPECT_EQ(ContainerChecks::ValidateAvlTree(tree.Avl()), "");
}

// Removing a key whose node has two children puts its in-order predecessor in its place: the
// iterators on the predecessor stay on their pair.
TEST(TreeTest, RemovalWithTwoChildrenKeepsIteratorsOnThePredecessor) {
  Tree tree = MakeTree({4, 2, 6, 1, 3, 5, 7});
  using Pair = std::pair<const int, int>;
  // The test means something only if 4 has two children, so its place at the root is asserted
  // first. GetItem is cast to the stored pair type, so Pair must match what the map stores, const
  // key included.
  ASSERT_EQ(static_cast<const Pair*>(tree.Avl().GetRootNode()->GetItem())->first, 4);
  std::vector<Tree::Iterator> iterators;
  for (int key = 1; key <= 7; ++key) iterators.push_back(tree.Find(key));
  ASSERT_TRUE(tree.Remove(4));
  for (int key = 1; key <= 7; ++key) {
    SCOPED_TRACE(key);
    const Tree::Iterator& position = iterators[static_cast<size_t>(key - 1)];
    if (key == 4) {
      EXPECT_TRUE(IsRefused(position, kInvalidIterator));
    } else {
      EXPECT_EQ(position->first, key);
      EXPECT_EQ(position->second, key * 10);
    }
  }
  // With 4 gone the successor of 3 is 5. Advancing the iterator taken before the removal shows
  // that it follows the new links and not those of its node's former place.
  Tree::Iterator onThree = iterators[2];
  ++onThree;
  EXPECT_EQ(onThree->first, 5);
  EXPECT_TRUE(iterators[2] == tree.Find(3));
  EXPECT_EQ(ContainerChecks::ValidateAvlTree(tree.Avl()), "");
}

TEST(TreeTest, EraseRemovesTheDesignatedElement) {
  Tree tree = MakeTree({1, 2, 3});
  Tree::Iterator onOne = tree.Find(1);
  const Tree::Iterator onTwo = tree.Find(2);
  tree.Erase(onTwo);
  EXPECT_TRUE(IsRefused(onTwo, kInvalidIterator));
  EXPECT_EQ(onOne->first, 1);
  // Erasing the end is accepted and does nothing, in contrast to the vector, where the same call
  // throws.
  tree.Erase(tree.End());
  const Tree& constant = tree;
  tree.Erase(constant.Find(3));
  EXPECT_EQ(KeysOf(tree), (std::vector<int>{1}));
}

TEST(TreeTest, EraseThroughAForeignOrInvalidIteratorThrows) {
  Tree tree = MakeTree({1, 2});
  // The other tree holds equal keys, so a check by key alone would accept its iterator. Erase has
  // to tell which tree an iterator belongs to, and after a refusal both trees keep their contents.
  Tree other = MakeTree({1, 2});
  const Tree::Iterator stale = tree.Find(2);
  tree.Remove(2);
  ExpectContainerError([&] { tree.Erase(other.Find(1)); }, kInvalidIterator);
  ExpectContainerError([&] { tree.Erase(stale); }, kInvalidIterator);
  ExpectContainerError([&] { tree.Erase(Tree::Iterator()); }, kInvalidIterator);
  EXPECT_EQ(KeysOf(tree), (std::vector<int>{1}));
  EXPECT_EQ(KeysOf(other), (std::vector<int>{1, 2}));
}

TEST(TreeTest, EndIteratorCannotBeReadAndStaysAtTheEnd) {
  Tree tree = MakeTree({1});
  Tree::Iterator end = tree.End();
  ExpectContainerError([&] { (void)*end; }, kInvalidIterator);
  ExpectContainerError([&] { (void)end->second; }, kInvalidIterator);
  // Advancing the end has no effect here, prefix and postfix alike, whereas the end of a vector
  // throws when advanced. A default-constructed iterator, further down, belongs to no tree and
  // does throw.
  ++end;
  end++;
  EXPECT_TRUE(end == tree.End());
  Tree::Iterator last = tree.Begin();
  const Tree::Iterator before = last++;
  EXPECT_EQ(before->first, 1);
  EXPECT_TRUE(last == tree.End());
  Tree::Iterator detached;
  ExpectContainerError([&] { ++detached; }, kInvalidIterator);
}

TEST(TreeTest, ClearInvalidatesElementIteratorsButNotTheEnd) {
  Tree tree = MakeTree({1, 2, 3});
  const Tree::Iterator onOne = tree.Find(1);
  Tree::Iterator end = tree.End();
  tree.Clear();
  EXPECT_EQ(tree.Size(), 0u);
  EXPECT_TRUE(IsRefused(onOne, kInvalidIterator));
  ++end;
  EXPECT_TRUE(end == tree.End());
  EXPECT_TRUE(tree.Begin() == end);
  tree.Insert(5, 50);
  EXPECT_EQ(KeysOf(tree), (std::vector<int>{5}));
}

TEST(TreeTest, IteratorsGiveModifiableValues) {
  Tree tree = MakeTree({1, 2});
  Tree::Iterator position = tree.Find(2);
  position->second = 7;
  (*position).second += 1;
  EXPECT_EQ(tree[2], 8);
  Tree::ConstIterator constant = position;
  EXPECT_TRUE(constant == position);
  EXPECT_TRUE(position == constant);
}

TEST(TreeTest, CopiesAreDeepAndIndependent) {
  Tree source = MakeTree({1, 2, 3});
  Tree copy(source);
  Tree assigned = MakeTree({8, 9});
  const Tree::Iterator old = assigned.Find(8);
  assigned = source;
  EXPECT_TRUE(IsRefused(old, kInvalidIterator));
  copy[1] = 100;
  source.Remove(3);
  EXPECT_EQ(KeysOf(copy), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(copy.Find(1)->second, 100);
  EXPECT_EQ(assigned.Find(1)->second, 10);
  EXPECT_EQ(KeysOf(assigned), (std::vector<int>{1, 2, 3}));
  Tree& alias = assigned;
  const Tree::Iterator kept = assigned.Find(2);
  // Assigning a tree to itself must leave its elements in place. If it cleared first and copied
  // afterwards, the data would be lost and kept would be refused.
  assigned = alias;
  EXPECT_EQ(kept->first, 2);
}

TEST(TreeTest, IteratorOutlivingItsTreeIsRefused) {
  Tree::Iterator element;
  Tree::Iterator end;
  {
    Tree tree = MakeTree({1});
    element = tree.Begin();
    end = tree.End();
  }
  EXPECT_TRUE(IsRefused(element, kInvalidIterator));
  // Advancing the end of a living tree does nothing, so the error here shows that the end
  // iterator, too, is cut off when its tree is destroyed.
  ExpectContainerError([&] { ++end; }, kInvalidIterator);
}

// The counts are static and shared between tests, so they are reset before each test. The
// destructor runs once the test body has returned and its local containers are destroyed, so
// whatever is still live by then has leaked.
class CountingTreeTest : public ::testing::Test {
 protected:
  CountingTreeTest() { CountingElement::Reset(); }
  ~CountingTreeTest() override {
    EXPECT_EQ(CountingElement::Stats().Live(), 0) << "keys or values leaked";
    EXPECT_EQ(CountingElement::Stats().faults, 0) << "a key or value was destroyed twice";
  }
};

TEST_F(CountingTreeTest, EveryOperationFreesWhatItDrops) {
  {
    CountingTree tree;
    for (int i = 0; i < 20; ++i) tree.Insert(CountingElement(i), CountingElement(i));
    EXPECT_EQ(CountingElement::Stats().Live(), 40);
    const CountingStats before = CountingElement::Stats();
    EXPECT_FALSE(tree.Insert(CountingElement(3), CountingElement(0)).second);
    EXPECT_EQ(CountingElement::Stats().copies, before.copies) << "a present key copies nothing";
    EXPECT_EQ(CountingElement::Stats().Live(), before.Live());
    tree[CountingElement(30)] = CountingElement(1);
    for (int i = 0; i < 20; i += 2) EXPECT_TRUE(tree.Remove(CountingElement(i)));
    tree.Erase(tree.Begin());
    // Twenty pairs, plus the one for key 30, minus ten even keys, minus the first remaining one,
    // leave ten pairs of two elements each.
    EXPECT_EQ(CountingElement::Stats().Live(), 2 * 10);
    CountingTree copy(tree);
    copy.Clear();
    tree.Insert(CountingElement(40), CountingElement(40));
  }
}

TEST_F(CountingTreeTest, InsertCopiesThePairOnce) {
  CountingTree tree;
  const std::pair<const CountingElement, CountingElement> pair(CountingElement(1),
                                                               CountingElement(2));
  // The snapshot is taken after the pair is built, so copies made while building it do not count.
  // The insertion may then copy the key once and the value once.
  const CountingStats before = CountingElement::Stats();
  tree.Insert(pair);
  EXPECT_EQ(CountingElement::Stats().copies - before.copies, 2);
  EXPECT_EQ(tree.Begin()->second.Value(), 2);
}

TEST(TreeRandomTest, MatchesAStandardMapAndStaysBalanced) {
  std::mt19937 random(77u);
  Tree tree;
  std::map<int, int> model;
  for (int step = 0; step < 3000; ++step) {
    const int key = static_cast<int>(random() % 300u);
    switch (random() % 4u) {
      case 0:
        EXPECT_EQ(tree.Remove(key), model.erase(key) == 1);
        break;
      case 1: {
        const Tree::Iterator position = tree.Find(key);
        if (position != tree.End()) {
          tree.Erase(position);
          model.erase(key);
        }
        break;
      }
      default:
        // Both containers keep the old value when the key is present. Using the step number as the
        // value makes a wrongly overwritten element visible in the final comparison.
        EXPECT_EQ(tree.Insert(key, step).second, model.emplace(key, step).second);
    }
    ASSERT_EQ(ContainerChecks::ValidateAvlTree(tree.Avl()), "") << "step " << step;
    ASSERT_EQ(tree.Size(), model.size());
  }
  std::vector<std::pair<const int, int>> contents;
  for (Tree::Iterator it = tree.Begin(); it != tree.End(); ++it)
    contents.emplace_back(it->first, it->second);
  EXPECT_TRUE(std::equal(contents.begin(), contents.end(), model.begin(), model.end()));
}

// The library's own maps are keyed by platform strings, ordered by their less-than.
TEST(TreeTest, PlatformStringKeys) {
  QORUtTree<PLXUnicodeString, PLXUnicodeString> saved;
  saved["XMLServices: Disable XML Caching"] = "1";
  saved.Insert("Alpha Mode", "0");
  saved.Insert(PLXUnicodeString("alpha"), PLXUnicodeString("2"));
  EXPECT_FALSE(saved.Insert("Alpha Mode", "9").second);
  std::vector<PLXUnicodeString> names;
  for (auto it = saved.Begin(); it != saved.End(); ++it) names.push_back(it->first);
  // Capital letters sort before small ones and case matters: "Alpha Mode" and "alpha" are separate
  // keys with another name between them, and looking up "alpha mode" finds nothing.
  EXPECT_EQ(names, (std::vector<PLXUnicodeString>{"Alpha Mode", "XMLServices: Disable XML Caching",
                                                  "alpha"}));
  EXPECT_TRUE(saved.Find("Alpha Mode")->second == "0");
  EXPECT_TRUE(saved.Find("alpha mode") == saved.End());
  EXPECT_TRUE(saved.Remove("alpha"));
  QORUtSet<PLXUnicodeString> paths;
  paths.Insert("b\\file.xml");
  paths.Insert("a\\file.xml");
  EXPECT_TRUE(*paths.Begin() == "a\\file.xml");
}

TEST(SetTest, KeepsDistinctKeysInOrder) {
  QORUtSet<std::string> set;
  for (const char* name : {"pear", "apple", "fig", "apple"}) set.Insert(name);
  EXPECT_EQ(set.Size(), 3u);
  std::vector<std::string> names;
  for (QORUtSet<std::string>::Iterator it = set.Begin(); it != set.End(); ++it)
    names.push_back(*it);
  EXPECT_EQ(names, (std::vector<std::string>{"apple", "fig", "pear"}));
  const auto [position, inserted] = set.Insert("fig");
  EXPECT_FALSE(inserted);
  EXPECT_TRUE(position == set.End());
  // No key equals "b", so the lower bound is the next greater key, while the upper bound of "fig"
  // skips the key itself.
  EXPECT_EQ(*set.LowerBound("b"), "fig");
  EXPECT_EQ(*set.UpperBound("fig"), "pear");
}

TEST(SetTest, RemovalInvalidatesIteratorsOnTheKey) {
  QORUtSet<int> set;
  for (int key : {2, 1, 3}) set.Insert(key);
  const QORUtSet<int>::Iterator onTwo = set.Find(2);
  const QORUtSet<int>::Iterator onOne = set.Find(1);
  EXPECT_TRUE(set.Remove(2));
  EXPECT_FALSE(set.Remove(2));
  EXPECT_TRUE(IsRefused(onTwo, kInvalidIterator));
  // Removing 2 leaves the iterator on 1 readable; it is Clear, below, that invalidates it.
  EXPECT_EQ(*onOne, 1);
  set.Erase(set.Find(3));
  set.Clear();
  EXPECT_TRUE(IsRefused(onOne, kInvalidIterator));
  EXPECT_TRUE(set.Begin() == set.End());
}

}  // namespace
