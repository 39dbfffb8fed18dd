/// @file
/// One node of a QORUtAvlTree: the caller's item and the links and height that keep the tree
/// balanced. Nodes are created and freed by the tree alone; callers that walk the tree read them.
#pragma once

class QORUtAvlTree;
template <class K, class Element>
class QORUtTreeBase;

class QORUtAvlTreeNode {
 public:
  QORUtAvlTreeNode(const QORUtAvlTreeNode&) = delete;
  QORUtAvlTreeNode& operator=(const QORUtAvlTreeNode&) = delete;

  /// The caller's item; the tree never dereferences it.
  void* GetItem() const noexcept { return _item; }
  /// The subtree of items that sort before this one, or null.
  const QORUtAvlTreeNode* GetLeft() const noexcept { return _left; }
  /// The subtree of items that sort after this one, or null.
  const QORUtAvlTreeNode* GetRight() const noexcept { return _right; }
  /// The node above this one, null for the root.
  const QORUtAvlTreeNode* GetParent() const noexcept { return _parent; }
  /// 1 for a node without children, otherwise 1 + the greater child height.
  int GetHeight() const noexcept { return _height; }

 private:
  friend class QORUtAvlTree;
  /// The typed containers allocate each node in one block with the element it holds.
  template <class K, class Element>
  friend class QORUtTreeBase;
  template <class K, class Element>
  class QORUtTreeBase;

  explicit QORUtAvlTreeNode(void* iItem) noexcept : _item(iItem) {}
  ~QORUtAvlTreeNode() = default;

  void* _item;
  QORUtAvlTreeNode* _left = nullptr;
  QORUtAvlTreeNode* _right = nullptr;
  QORUtAvlTreeNode* _parent = nullptr;
  int _height = 1;
};
