// Insertion, search, removal and rebalancing of the AVL tree. Searches and bounds walk down from
// the root; insertion and removal walk down once and rebalance on the way back up through the
// parent links, stopping as soon as a subtree keeps its former height (nothing above it changes).
#include "QORUtAvlTree.h"

namespace {

// An empty subtree has height 0 and a leaf 1, so the height formulas need no null checks.
inline int HeightOf(const QORUtAvlTreeNode* iNode) noexcept {
  return iNode ? iNode->GetHeight() : 0;
}

inline int HigherOf(int iFirst, int iSecond) noexcept {
  return iFirst > iSecond ? iFirst : iSecond;
}

}  // namespace

// Frees the nodes but not the items, which DoNothing leaves to their owner.
QORUtAvlTree::~QORUtAvlTree() { DeleteItems(&QORUtAvlTree::DoNothing, nullptr); }

void QORUtAvlTree::DoNothing(const QORUtAvlTreeNode*, void*, void*) {}

// Puts iNew where iOld hangs; a null parent means the root, and iNew may be null. The links of
// iOld itself are not changed.
void QORUtAvlTree::ReplaceChild(QORUtAvlTreeNode* iParent, const QORUtAvlTreeNode* iOld,
                                QORUtAvlTreeNode* iNew) noexcept {
  if (!iParent)
    _root = iNew;
  else if (iParent->_left == iOld)
    iParent->_left = iNew;
  else
    iParent->_right = iNew;
  if (iNew) iNew->_parent = iParent;
}

// Lifts the left child, which must exist, above iNode: the chain 3, 2, 1 becomes 2 with children 1
// and 3. The link from above to the new head is left to the caller.
QORUtAvlTreeNode* QORUtAvlTree::RotateRight(QORUtAvlTreeNode* iNode) noexcept {
  QORUtAvlTreeNode* head = iNode->_left;
  head->_parent = iNode->_parent;
  iNode->_left = head->_right;
  if (iNode->_left) iNode->_left->_parent = iNode;
  head->_right = iNode;
  iNode->_parent = head;
  // The lowered node comes first, because the height of the new head is computed from it.
  iNode->_height = 1 + HigherOf(HeightOf(iNode->_left), HeightOf(iNode->_right));
  head->_height = 1 + HigherOf(HeightOf(head->_left), iNode->_height);
  return head;
}

// Mirror image of RotateRight; the right child must exist.
QORUtAvlTreeNode* QORUtAvlTree::RotateLeft(QORUtAvlTreeNode* iNode) noexcept {
  QORUtAvlTreeNode* head = iNode->_right;
  head->_parent = iNode->_parent;
  iNode->_right = head->_left;
  if (iNode->_right) iNode->_right->_parent = iNode;
  head->_left = iNode;
  iNode->_parent = head;
  iNode->_height = 1 + HigherOf(HeightOf(iNode->_left), HeightOf(iNode->_right));
  head->_height = 1 + HigherOf(iNode->_height, HeightOf(head->_right));
  return head;
}

// Restores balance at one node, whose subtrees must already be balanced with correct heights, and
// returns the head of the resulting subtree.
QORUtAvlTreeNode* QORUtAvlTree::Rebalance(QORUtAvlTreeNode* iNode) noexcept {
  const int leftHeight = HeightOf(iNode->_left);
  const int rightHeight = HeightOf(iNode->_right);
  // Read before rotating, since a rotation overwrites the parent link of iNode.
  QORUtAvlTreeNode* parent = iNode->_parent;
  QORUtAvlTreeNode* head;
  if (leftHeight > rightHeight + 1) {
    QORUtAvlTreeNode* left = iNode->_left;
    // With 3 above 1 above 2, one rotation would only move the imbalance to the other side.
    // Turning 1 and 2 first gives the chain 3, 2, 1. Equal heights, possible after a removal, take
    // the single rotation, as a double one could leave the subtree unbalanced.
    if (HeightOf(left->_left) < HeightOf(left->_right)) iNode->_left = RotateLeft(left);
    head = RotateRight(iNode);
  } else if (rightHeight > leftHeight + 1) {
    QORUtAvlTreeNode* right = iNode->_right;
    if (HeightOf(right->_right) < HeightOf(right->_left)) iNode->_right = RotateRight(right);
    head = RotateLeft(iNode);
  } else {
    iNode->_height = 1 + HigherOf(leftHeight, rightHeight);
    return iNode;
  }
  ReplaceChild(parent, iNode, head);
  return head;
}

// Accepts null, as when the root was inserted or removed. A leaf that gains its first child grows
// from 1 to 2, so the walk goes on; one added beside a sibling leaves the parent at 2 and ends it.
void QORUtAvlTree::RebalanceUpwards(QORUtAvlTreeNode* iNode) noexcept {
  while (iNode) {
    // Both values are taken first because Rebalance may change them.
    QORUtAvlTreeNode* parent = iNode->_parent;
    const int formerHeight = iNode->_height;
    if (Rebalance(iNode)->_height == formerHeight) return;
    iNode = parent;
  }
}

QORUtAvlTreeNode* QORUtAvlTree::LinkNewLeaf(const QORUtAvlTreeNode* iParent, bool iLeft,
                                            void* iItem) {
  QORUtAvlTreeNode* node = new QORUtAvlTreeNode(iItem);
  LinkLeafNode(iParent, iLeft, node);
  return node;
}

// The chosen side of iParent must be free, and iParent may be null only for an empty tree. The
// node must arrive without children and with height 1, as neither is set here.
void QORUtAvlTree::LinkLeafNode(const QORUtAvlTreeNode* iParent, bool iLeft,
                                QORUtAvlTreeNode* iNode) noexcept {
  QORUtAvlTreeNode* parent = const_cast<QORUtAvlTreeNode*>(iParent);  // a node of this tree
  iNode->_parent = parent;
  if (!parent)
    _root = iNode;
  else if (iLeft)
    parent->_left = iNode;
  else
    parent->_right = iNode;
  RebalanceUpwards(parent);
  ++_itemNumber;
}

// Refuses duplicates: if an equal item exists, nothing is added and the cursor is returned without
// being set on a node.
QORUtAvlTreeCursor QORUtAvlTree::InsertItem(void* iItem) {
  QORUtAvlTreeCursor cursor(this);
  QORUtAvlTreeNode* parent = nullptr;
  bool left = false;
  for (QORUtAvlTreeNode* node = _root; node;) {
    const int order = _compare(node->_item, iItem);
    if (order == 0) return cursor;
    parent = node;
    // A positive order means the node's item is greater, so the new item belongs on its left.
    left = order > 0;
    node = left ? node->_left : node->_right;
  }
  cursor.ResetOnNode(LinkNewLeaf(parent, left, iItem));
  return cursor;
}

const QORUtAvlTreeNode* QORUtAvlTree::LookForNodeOfItem(const void* iProbe) const {
  const QORUtAvlTreeNode* node = _root;
  while (node) {
    const int order = _compare(node->_item, iProbe);
    if (order == 0) return node;
    node = order < 0 ? node->_right : node->_left;
  }
  return nullptr;
}

// Null means not found, so a stored null item could not be told from a missing one.
void* QORUtAvlTree::LookForItem(const void* iProbe) const {
  const QORUtAvlTreeNode* node = LookForNodeOfItem(iProbe);
  return node ? node->_item : nullptr;
}

// Finds the first item not less than the probe. With items 2, 4 and 6, probe 4 gives 4, probe 5
// gives 6 and probe 7 gives null.
const QORUtAvlTreeNode* QORUtAvlTree::LowerBound(const void* iProbe) const {
  const QORUtAvlTreeNode* candidate = nullptr;
  for (const QORUtAvlTreeNode* node = _root; node;) {
    if (_compare(node->_item, iProbe) >= 0) {
      candidate = node;
      node = node->_left;
    } else {
      node = node->_right;
    }
  }
  return candidate;
}

// Finds the first item greater than the probe: among 2, 4 and 6, probe 4 gives 6. The probe is the
// first argument of _compare here, unlike in the other searches, so the comparison must accept it
// on either side.
const QORUtAvlTreeNode* QORUtAvlTree::UpperBound(const void* iProbe) const {
  const QORUtAvlTreeNode* candidate = nullptr;
  for (const QORUtAvlTreeNode* node = _root; node;) {
    if (_compare(iProbe, node->_item) < 0) {
      candidate = node;
      node = node->_left;
    } else {
      node = node->_right;
    }
  }
  return candidate;
}

bool QORUtAvlTree::RemoveItem(const void* iProbe, NodeCallback iCallback, void* iData) {
  const QORUtAvlTreeNode* found = LookForNodeOfItem(iProbe);
  if (!found) return false;
  RemoveNode(found, iCallback, iData);
  return true;
}

// With two children, the node freed is the predecessor, not iNode, which lives on with the
// predecessor's item. Pointers to the predecessor therefore become invalid.
void QORUtAvlTree::RemoveNode(const QORUtAvlTreeNode* iNode, NodeCallback iCallback, void* iData) {
  QORUtAvlTreeNode* found = const_cast<QORUtAvlTreeNode*>(iNode);  // a node of this tree
  // Called while the node is still linked and holds its item, so the callback must not change the
  // tree.
  iCallback(found, found->_item, iData);

  QORUtAvlTreeNode* freed;
  QORUtAvlTreeNode* lowest;  // the deepest node whose subtree lost a node
  if (found->_left && found->_right) {
    // The in-order predecessor gives its item to the found node and its place to its left subtree.
    QORUtAvlTreeNode* predecessor = found->_left;
    while (predecessor->_right) predecessor = predecessor->_right;
    // This is the found node itself when its left child has no right child; ReplaceChild then
    // updates the found node's left link.
    lowest = predecessor->_parent;
    ReplaceChild(lowest, predecessor, predecessor->_left);
    found->_item = predecessor->_item;
    freed = predecessor;
  } else {
    lowest = found->_parent;
    // With at most one child, that child or null moves up.
    ReplaceChild(lowest, found, found->_left ? found->_left : found->_right);
    freed = found;
  }
  delete freed;
  DecrementItemNumber();
  RebalanceUpwards(lowest);
}

// Takes the node out without freeing it, so the caller is left with it. Unlike RemoveNode, it
// relinks nodes and moves no items, so pointers to all other nodes stay valid and keep their
// items.
void QORUtAvlTree::UnlinkNode(const QORUtAvlTreeNode* iNode) noexcept {
  QORUtAvlTreeNode* found = const_cast<QORUtAvlTreeNode*>(iNode);  // a node of this tree
  QORUtAvlTreeNode* lowest;  // the deepest node whose subtree lost a node
  if (found->_left && found->_right) {
    // The in-order predecessor leaves its place to its left subtree and takes the found node's
    // place, links and height: the same shape as moving its item into the found node.
    QORUtAvlTreeNode* predecessor = found->_left;
    while (predecessor->_right) predecessor = predecessor->_right;
    if (predecessor == found->_left) {
      // The general branch would start rebalancing at the found node, which is leaving the tree.
      lowest = predecessor;  // it keeps its left subtree
    } else {
      lowest = predecessor->_parent;
      ReplaceChild(lowest, predecessor, predecessor->_left);
      // Overwrites the predecessor's left link, so its old left subtree must already have been
      // handed to its parent.
      predecessor->_left = found->_left;
      predecessor->_left->_parent = predecessor;
    }
    predecessor->_right = found->_right;
    predecessor->_right->_parent = predecessor;
    // RebalanceUpwards compares with the stored height, so the predecessor must carry the former
    // height of the place it takes for the early stop to be right.
    predecessor->_height = found->_height;
    ReplaceChild(found->_parent, found, predecessor);
  } else {
    lowest = found->_parent;
    ReplaceChild(lowest, found, found->_left ? found->_left : found->_right);
  }
  found->_left = found->_right = found->_parent = nullptr;
  DecrementItemNumber();
  RebalanceUpwards(lowest);
}

// Visits children before parents without recursion, using the parent links: for 2 with children 1
// and 3, the order is 1, 3, 2. The callback sees each node after its children are gone. The tree
// ends up empty and can be filled again.
void QORUtAvlTree::DeleteItems(NodeCallback iCallback, void* iData) {
  QORUtAvlTreeNode* node = _root;
  while (node) {
    // Down to the first node of the subtree in post-order; visited children are unlinked.
    while (node->_left || node->_right) node = node->_left ? node->_left : node->_right;
    QORUtAvlTreeNode* parent = node->_parent;
    iCallback(node, node->_item, iData);
    // Without clearing this link, the next descent from the parent would enter the freed node.
    if (parent) {
      if (parent->_left == node)
        parent->_left = nullptr;
      else
        parent->_right = nullptr;
    }
    node->_item = nullptr;
    node->_parent = nullptr;
    delete node;
    node = parent;
  }
  _root = nullptr;
  _itemNumber = 0;
}
