/// @file
/// The library's ordered store of untyped items: a height-balanced (AVL) binary search tree
/// ordered by a compare function that the owner supplies. The tree owns its nodes, never the
/// items: it never looks inside, allocates or frees an item, and stores no two equal items.
#pragma once

#include "QORUtAvlTreeCursor.h"
#include "QORUtAvlTreeNode.h"
#include "QORUtGeneralExport.h"

template <class K, class Element>
class QORUtTreeBase;

class ExportedByQORUtGeneral QORUtAvlTree {
 public:
  /// Negative when the first item sorts before the second, 0 when they are equal, positive after.
  using CompareFunction = int (*)(const void* iItem1, const void* iItem2);
  /// Called with a node, the item it holds and the caller's data, when the item leaves the tree.
  using NodeCallback = void (*)(const QORUtAvlTreeNode* iNode, void* iItem, void* iData);

  explicit QORUtAvlTree(CompareFunction iCompare) noexcept : _compare(iCompare) {}
  /// Frees every node; the items are untouched.
  ~QORUtAvlTree();

  /// Two trees never share nodes: a tree can be neither copied nor assigned.
  QORUtAvlTree(const QORUtAvlTree&) = delete;
  QORUtAvlTree& operator=(const QORUtAvlTree&) = delete;

  /// Replacing the function of a non-empty tree does not reorder the stored items.
  void SetCompareFunction(CompareFunction iCompare) noexcept { _compare = iCompare; }
  CompareFunction GetCompareFunction() const noexcept { return _compare; }
  /// The compare function's result for the two items, in the order given.
  int CompareItems(const void* iItem1, const void* iItem2) const {
    return _compare(iItem1, iItem2);
  }

  /// Inserts iItem and returns a cursor on its new node. When an equal item is already stored,
  /// nothing changes and the cursor designates nothing (both flags set, GetItem null).
  /// Rebalancing moves no item between nodes, so cursors stay on their items.
  QORUtAvlTreeCursor InsertItem(void* iItem);

  /// The stored item equal to iProbe, or null.
  [[nodiscard]] void* LookForItem(const void* iProbe) const;
  /// The node holding the stored item equal to iProbe, or null.
  [[nodiscard]] const QORUtAvlTreeNode* LookForNodeOfItem(const void* iProbe) const;
  [[nodiscard]] bool Contains(const void* iProbe) const {
    return LookForNodeOfItem(iProbe) != nullptr;
  }
  /// The node of the smallest item not sorting before iProbe, or null.
  [[nodiscard]] const QORUtAvlTreeNode* LowerBound(const void* iProbe) const;
  /// The node of the smallest item sorting after iProbe, or null.
  [[nodiscard]] const QORUtAvlTreeNode* UpperBound(const void* iProbe) const;

  /// Removes the item equal to iProbe, calling iCallback(node, item, iData) once for it before
  /// anything changes; returns whether an item was removed. iProbe is not used after the callback,
  /// so it may be the stored item itself. When the item's node has two children, that node stays
  /// and takes the item of its in-order predecessor, whose node is freed; otherwise the item's
  /// own node is freed. Cursors on the freed node must be reset before further use.
  bool RemoveItem(const void* iProbe, NodeCallback iCallback, void* iData);
  /// Calls iCallback for every item, children before their parent, and frees every node.
  void DeleteItems(NodeCallback iCallback, void* iData);

  [[nodiscard]] const QORUtAvlTreeNode* GetRootNode() const noexcept { return _root; }
  [[nodiscard]] int GetItemNumber() const noexcept { return _itemNumber; }

 private:
  /// The typed containers search with their key type's own less-than and then link or unlink at
  /// the place they found, instead of searching a second time through the compare function. They
  /// build each node together with its item in one block, and free both together.
  template <class K, class Element>
  friend class QORUtTreeBase;

  /// Links iItem as a new leaf on the iLeft side of iParent (null for the root of an empty tree):
  /// the place where a search for it ended. Rebalances, counts, and returns the new node.
  QORUtAvlTreeNode* LinkNewLeaf(const QORUtAvlTreeNode* iParent, bool iLeft, void* iItem);
  /// Removes the item of iNode, a node of this tree, exactly as RemoveItem does once it has found
  /// it.
  void RemoveNode(const QORUtAvlTreeNode* iNode, NodeCallback iCallback, void* iData);
  /// Links iNode, which the caller built around its item, as a new leaf on the iLeft side of
  /// iParent (null for the root of an empty tree). Rebalances and counts; the caller keeps the
  /// node's storage and frees it after UnlinkNode or ForgetNodes.
  void LinkLeafNode(const QORUtAvlTreeNode* iParent, bool iLeft, QORUtAvlTreeNode* iNode) noexcept;
  /// Unlinks iNode, a node of this tree, without calling anything or freeing it; the caller frees
  /// it. When iNode has two children its in-order predecessor's node takes its place (links and
  /// height), so every other node keeps its item and the tree's shape is the one RemoveNode gives.
  void UnlinkNode(const QORUtAvlTreeNode* iNode) noexcept;
  /// Empties the tree without visiting or freeing a node: the caller has freed them all.
  void ForgetNodes() noexcept {
    _root = nullptr;
    _itemNumber = 0;
  }

  static void DoNothing(const QORUtAvlTreeNode* iNode, void* iItem, void* iData);
  void DecrementItemNumber() noexcept { --_itemNumber; }

  /// The rebalancing steps are internal to the library (not exported), so that it calls and
  /// inlines them directly.
  /// Restores the balance of iNode and links the node that now heads its subtree in its place.
  [[gnu::visibility("hidden")]] QORUtAvlTreeNode* Rebalance(QORUtAvlTreeNode* iNode) noexcept;
  [[gnu::visibility("hidden")]] QORUtAvlTreeNode* RotateLeft(QORUtAvlTreeNode* iNode) noexcept;
  [[gnu::visibility("hidden")]] QORUtAvlTreeNode* RotateRight(QORUtAvlTreeNode* iNode) noexcept;
  /// Rebalances from iNode up to the root, stopping where a subtree keeps its height.
  [[gnu::visibility("hidden")]] void RebalanceUpwards(QORUtAvlTreeNode* iNode) noexcept;
  /// Puts iNew where iOld hangs under iParent (or at the root when iParent is null).
  [[gnu::visibility("hidden")]] void ReplaceChild(QORUtAvlTreeNode* iParent,
                                                  const QORUtAvlTreeNode* iOld,
                                                  QORUtAvlTreeNode* iNew) noexcept;

  CompareFunction _compare;
  QORUtAvlTreeNode* _root = nullptr;
  int _itemNumber = 0;
};
