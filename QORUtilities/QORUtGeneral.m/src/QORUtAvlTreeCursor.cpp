// Cursor resets that need the tree: first, last and a given item.
#include "QORUtAvlTreeCursor.h"

#include "QORUtAvlTree.h"

void QORUtAvlTreeCursor::ResetOnFirstItem() noexcept {
  if (!_tree) return;
  const QORUtAvlTreeNode* node = _tree->GetRootNode();
  // An empty tree leaves node null, and that null still goes to ResetOnNode.
  if (node)
    while (node->GetLeft()) node = node->GetLeft();
  ResetOnNode(node);
}

void QORUtAvlTreeCursor::ResetOnLastItem() noexcept {
  if (!_tree) return;
  const QORUtAvlTreeNode* node = _tree->GetRootNode();
  if (node)
    while (node->GetRight()) node = node->GetRight();
  ResetOnNode(node);
}

void QORUtAvlTreeCursor::ResetOnItem(const void* iItem) {
  // Unlike the two resets above, an empty tree returns here without calling ResetOnNode, so the
  // cursor keeps its previous state.
  if (!_tree || !_tree->GetRootNode()) return;
  ResetOnNode(_tree->LookForNodeOfItem(iItem));
}
