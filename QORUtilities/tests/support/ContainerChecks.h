// Checks shared by the container tests and the containers fuzz target: a full structural
// validation of a QORUtAvlTree. (The expectation that a call raises a given QORUtError is in
// ContainerErrorExpectation.h.)
#pragma once

#include <string>
#include <vector>

#include "QORUtAvlTree.h"
#include "QORUtAvlTreeNode.h"

namespace ContainerChecks {

namespace Detail {

// Returns the subtree height, or -1 after writing the first fault found into ioFault.
inline int CheckSubtree(const QORUtAvlTree& iTree, const QORUtAvlTreeNode* iNode,
                        const QORUtAvlTreeNode* iParent, std::vector<void*>& ioItems, int& ioNodes,
                        std::string& ioFault) {
  if (!iNode) return 0;
  if (iNode->GetParent() != iParent) {
    ioFault = "wrong parent link";
    return -1;
  }
  const int left = CheckSubtree(iTree, iNode->GetLeft(), iNode, ioItems, ioNodes, ioFault);
  if (left < 0) return -1;
  if (!ioItems.empty() && iTree.CompareItems(ioItems.back(), iNode->GetItem()) >= 0) {
    ioFault = "items out of order";
    return -1;
  }
  ioItems.push_back(iNode->GetItem());
  ++ioNodes;
  const int right = CheckSubtree(iTree, iNode->GetRight(), iNode, ioItems, ioNodes, ioFault);
  if (right < 0) return -1;
  const int height = 1 + (left > right ? left : right);
  if (iNode->GetHeight() != height) {
    ioFault = "stored height " + std::to_string(iNode->GetHeight()) + " instead of " +
              std::to_string(height);
    return -1;
  }
  if (left - right > 1 || right - left > 1) {
    ioFault = "unbalanced node";
    return -1;
  }
  return height;
}

}  // namespace Detail

// Walks the whole tree; returns an empty text when it is sound (strict order, parent links,
// exact heights, balance, item count), else the first fault. oItems receives the items in order.
inline std::string ValidateAvlTree(const QORUtAvlTree& iTree,
                                   std::vector<void*>* oItems = nullptr) {
  std::vector<void*> items;
  std::string fault;
  int nodes = 0;
  if (Detail::CheckSubtree(iTree, iTree.GetRootNode(), nullptr, items, nodes, fault) < 0)
    return fault;
  if (nodes != iTree.GetItemNumber())
    return "item number " + std::to_string(iTree.GetItemNumber()) + " for " +
           std::to_string(nodes) + " nodes";
  if (oItems) *oItems = items;
  return {};
}

}  // namespace ContainerChecks
