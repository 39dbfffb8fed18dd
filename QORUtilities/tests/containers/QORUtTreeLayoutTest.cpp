// How the ordered map keeps its elements: each element lives in one block with its node, a
// removal relinks nodes instead of moving elements between them, and the tree keeps the very
// shape that the plain AVL tree gives for the same insertions and removals.
#include "QORUtTree.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "ContainerChecks.h"
#include "CountingElement.h"
#include "QORUtAvlTree.h"
#include "QORUtAvlTreeNode.h"
#include "QORUtSet.h"

namespace {

template <class K, class V>
class InspectableTree : public QORUtTree<K, V> {
 public:
  const QORUtAvlTree& Avl() const { return this->GetAvlTree(); }
};

using Tree = InspectableTree<int, int>;
using Pair = std::pair<const int, int>;

int CompareInts(const void* iFirst, const void* iSecond) {
  const int first = *static_cast<const int*>(iFirst);
  const int second = *static_cast<const int*>(iSecond);
  return first < second ? -1 : (second < first ? 1 : 0);
}

// The shape of a tree as text, "(left key:height right)" with "." for an absent subtree; iKeyOf
// gives a node's key.
template <class KeyOf>
std::string Shape(const QORUtAvlTreeNode* iNode, KeyOf iKeyOf) {
  if (!iNode) return ".";
  return "(" + Shape(iNode->GetLeft(), iKeyOf) + " " + std::to_string(iKeyOf(iNode)) + ":" +
         std::to_string(iNode->GetHeight()) + " " + Shape(iNode->GetRight(), iKeyOf) + ")";
}

std::string ShapeOf(const Tree& iTree) {
  return Shape(iTree.Avl().GetRootNode(), [](const QORUtAvlTreeNode* iNode) {
    return static_cast<const Pair*>(iNode->GetItem())->first;
  });
}

std::string ShapeOf(const QORUtAvlTree& iTree) {
  return Shape(iTree.GetRootNode(), [](const QORUtAvlTreeNode* iNode) {
    return *static_cast<const int*>(iNode->GetItem());
  });
}

// Every key of the map with the node that holds it.
std::map<int, const QORUtAvlTreeNode*> NodesByKey(const Tree& iTree) {
  std::map<int, const QORUtAvlTreeNode*> nodes;
  std::vector<const QORUtAvlTreeNode*> pending{iTree.Avl().GetRootNode()};
  while (!pending.empty()) {
    const QORUtAvlTreeNode* node = pending.back();
    pending.pop_back();
    if (!node) continue;
    nodes[static_cast<const Pair*>(node->GetItem())->first] = node;
    pending.push_back(node->GetLeft());
    pending.push_back(node->GetRight());
  }
  return nodes;
}

struct RemovalCase {
  const char* name;
  std::vector<int> inserted;
  std::vector<int> removed;
};

// Two children with the predecessor right below, deeper predecessors, the root, and removals
// that rebalance on the way up.
const RemovalCase kRemovalCases[] = {
    {"predecessor is the left child", {2, 1, 3}, {2}},
    {"predecessor deep in the left subtree", {8, 4, 12, 2, 6, 10, 14, 1, 3, 5, 7}, {8}},
    {"root of a full tree, then its successors", {4, 2, 6, 1, 3, 5, 7}, {4, 3, 2}},
    {"removals that rotate", {10, 5, 15, 3, 7, 12, 20, 1, 4, 6, 8, 9}, {15, 12, 10, 5}},
    {"leaves and one-child nodes", {5, 3, 8, 1, 9}, {1, 8, 5}},
};

TEST(TreeLayoutTest, RemovalKeepsEveryOtherElementOnItsNodeAndThePlainTreeShape) {
  for (const RemovalCase& removal : kRemovalCases) {
    SCOPED_TRACE(removal.name);
    Tree tree;
    std::vector<int> values(removal.inserted);
    QORUtAvlTree plain(&CompareInts);
    for (std::size_t i = 0; i < removal.inserted.size(); ++i) {
      tree.Insert(removal.inserted[i], removal.inserted[i] * 10);
      plain.InsertItem(&values[i]);
    }
    ASSERT_EQ(ShapeOf(tree), ShapeOf(plain));
    for (int key : removal.removed) {
      SCOPED_TRACE(key);
      std::map<int, const QORUtAvlTreeNode*> before = NodesByKey(tree);
      const Tree::Iterator onNeighbour = tree.Find(key - 1);
      ASSERT_TRUE(tree.Remove(key));
      ASSERT_TRUE(plain.RemoveItem(
          &key, [](const QORUtAvlTreeNode*, void*, void*) {}, nullptr));
      EXPECT_EQ(ContainerChecks::ValidateAvlTree(tree.Avl()), "");
      EXPECT_EQ(ShapeOf(tree), ShapeOf(plain));
      before.erase(key);
      EXPECT_EQ(NodesByKey(tree), before) << "an element changed node";
      if (before.count(key - 1)) {
        EXPECT_EQ(onNeighbour->first, key - 1);
        EXPECT_EQ(onNeighbour->second, (key - 1) * 10);
      }
    }
  }
}

// Random insertions and removals through both kinds of removal, compared with the plain tree.
TEST(TreeLayoutTest, RandomChangesKeepThePlainTreeShape) {
  std::mt19937 random(2026u);
  Tree tree;
  QORUtAvlTree plain(&CompareInts);
  std::vector<int> values(100);
  for (int i = 0; i < 100; ++i) values[static_cast<std::size_t>(i)] = i;
  for (int step = 0; step < 1500; ++step) {
    int key = static_cast<int>(random() % 100u);
    if (random() % 3u == 0) {
      const bool removed = random() % 2u ? tree.Remove(key) : [&] {
        const Tree::Iterator position = tree.Find(key);
        if (position == tree.End()) return false;
        tree.Erase(position);
        return true;
      }();
      ASSERT_EQ(removed, plain.RemoveItem(
                             &key, [](const QORUtAvlTreeNode*, void*, void*) {}, nullptr));
    } else {
      ASSERT_EQ(tree.Insert(key, step).second,
                plain.InsertItem(&values[static_cast<std::size_t>(key)]).Node() != nullptr);
    }
    ASSERT_EQ(ShapeOf(tree), ShapeOf(plain)) << "step " << step;
  }
  EXPECT_EQ(ContainerChecks::ValidateAvlTree(tree.Avl()), "");
}

class CountingLayoutTest : public ::testing::Test {
 protected:
  CountingLayoutTest() { CountingElement::Reset(); }
  ~CountingLayoutTest() override {
    EXPECT_EQ(CountingElement::Stats().Live(), 0) << "keys or values leaked";
    EXPECT_EQ(CountingElement::Stats().faults, 0) << "a key or value was destroyed twice";
  }
};

// Clear and the destructor free every block, whatever the shape of the tree.
TEST_F(CountingLayoutTest, ClearAndDestructionFreeEveryElement) {
  const int kSizes[] = {0, 1, 2, 3, 7, 100};
  for (int size : kSizes) {
    SCOPED_TRACE(size);
    {
      QORUtTree<CountingElement, CountingElement> tree;
      QORUtSet<CountingElement> set;
      for (int i = 0; i < size; ++i) {
        const int key = (i * 37) % 101;
        tree.Insert(CountingElement(key), CountingElement(i));
        set.Insert(CountingElement(key));
      }
      EXPECT_EQ(CountingElement::Stats().Live(), 3 * size);
      tree.Clear();
      EXPECT_EQ(CountingElement::Stats().Live(), size);
      EXPECT_EQ(tree.Size(), 0u);
      EXPECT_TRUE(tree.Begin() == tree.End());
      tree.Insert(CountingElement(1), CountingElement(1));
    }
    EXPECT_EQ(CountingElement::Stats().Live(), 0);
  }
}

}  // namespace
