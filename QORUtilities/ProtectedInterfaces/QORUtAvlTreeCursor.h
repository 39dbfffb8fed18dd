/// @file
/// A position in a QORUtAvlTree that walks its items in order, forwards and backwards. A cursor
/// designates one node, or none: before the first item, after the last, or not yet placed.
/// It owns nothing and is copied by value.
#pragma once

#include "QORUtAvlTreeNode.h"
#include "QORUtGeneralExport.h"

class QORUtAvlTree;

class ExportedByQORUtGeneral QORUtAvlTreeCursor {
 public:
  /// A cursor on iTree (which may be null) designating no node, with both flags set.
  explicit QORUtAvlTreeCursor(const QORUtAvlTree* iTree = nullptr) noexcept : _tree(iTree) {}
  explicit QORUtAvlTreeCursor(const QORUtAvlTree& iTree) noexcept : _tree(&iTree) {}
  QORUtAvlTreeCursor(const QORUtAvlTreeCursor&) noexcept = default;
  QORUtAvlTreeCursor& operator=(const QORUtAvlTreeCursor&) noexcept = default;
  ~QORUtAvlTreeCursor() = default;

  const QORUtAvlTree* Tree() const noexcept { return _tree; }
  /// The designated node, or null.
  const QORUtAvlTreeNode* Node() const noexcept { return _node; }
  /// The designated node's item, or null when the cursor designates no node.
  void* GetItem() const noexcept { return _node ? _node->GetItem() : nullptr; }
  bool IsBeforeFirstItem() const noexcept { return _beforeFirst; }
  bool IsAfterLastItem() const noexcept { return _afterLast; }

  /// Moves to the smallest item; on an empty tree designates nothing with both flags set.
  /// Without a tree nothing changes.
  void ResetOnFirstItem() noexcept;
  /// Moves to the largest item; same rules as ResetOnFirstItem.
  void ResetOnLastItem() noexcept;
  /// Moves to the stored item equal to iItem (both flags false), or to no node with both flags
  /// set when there is none. Without a tree, or on an empty tree, nothing changes.
  void ResetOnItem(const void* iItem);
  /// Designates iNode, which must belong to the tree (not checked); null designates nothing with
  /// both flags set. Without a tree nothing changes.
  void ResetOnNode(const QORUtAvlTreeNode* iNode) noexcept {
    if (_tree) {
      _node = iNode;
      _beforeFirst = _afterLast = (iNode == nullptr);
    }
  }

  /// Moves to the in-order successor. Past the largest item the cursor designates nothing and
  /// only the after-last flag is set; without a node nothing happens.
  void Increment() noexcept {
    if (!_node) return;
    if (const QORUtAvlTreeNode* down = _node->GetRight()) {
      while (down->GetLeft()) down = down->GetLeft();
      _node = down;
      return;
    }
    const QORUtAvlTreeNode* child = _node;
    const QORUtAvlTreeNode* up = child->GetParent();
    while (up && up->GetRight() == child) {
      child = up;
      up = up->GetParent();
    }
    _node = up;
    if (!up) _afterLast = true;
  }

  /// Moves to the in-order predecessor. Before the smallest item the cursor designates nothing
  /// and only the before-first flag is set; without a node nothing happens.
  void Decrement() noexcept {
    if (!_node) return;
    if (const QORUtAvlTreeNode* down = _node->GetLeft()) {
      while (down->GetRight()) down = down->GetRight();
      _node = down;
      return;
    }
    const QORUtAvlTreeNode* child = _node;
    const QORUtAvlTreeNode* up = child->GetParent();
    while (up && up->GetLeft() == child) {
      child = up;
      up = up->GetParent();
    }
    _node = up;
    if (!up) _beforeFirst = true;
  }

 private:
  const QORUtAvlTree* _tree;
  const QORUtAvlTreeNode* _node = nullptr;
  bool _beforeFirst = true;
  bool _afterLast = true;
};
