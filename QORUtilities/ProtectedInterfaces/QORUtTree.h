/// @file
/// The library's ordered map from keys to values, on QORUtAvlTree. Each element is a heap
/// (key, value) pair ordered by the key type's less-than, allocated in one block with its tree
/// node. The tree knows its live iterators and invalidates exactly those whose element
/// disappears; using an invalid iterator throws QORUtError.
///
/// Example:
/// @code
///   QORUtTree<PLXUnicodeString, int> ages;
///   ages.Insert("Ada", 36);
///   ages["Alan"] = 41;                        // inserts the key, then sets its value
///   QORUtTree<PLXUnicodeString, int>::Iterator ada = ages.Find("Ada");
///   if (ada != ages.End()) ada->second += 1;
///   for (auto it = ages.Begin(); it != ages.End(); ++it)
///     Print(it->first, it->second);          // in key order: Ada 37, Alan 41
///   ages.Remove("Ada");                       // drops the iterators on Ada only
///   *ada;                                     // throws QORUtError (InvalidIterator)
/// @endcode
///
/// The key-only form is QORUtSet (QORUtSet.h). Below QORUtTree's interface: what the map and the
/// set share (QORUtTreeBase), then the iterators' plumbing.
#pragma once

#include <tuple>
#include <type_traits>
#include <utility>

#include "QORUtAvlTree.h"
#include "QORUtAvlTreeCursor.h"
#include "QORUtAvlTreeNode.h"
#include "QORUtError.h"
#include "QORUtIteratorTracker.h"
#include "QORUtReportedSites.h"
#include "QORUtTrackedIteratorBase.h"

/// What QORUtTree and the key-only QORUtSet share: the AVL tree of heap elements, the iterators and
/// the rules that invalidate them. Element is the stored type: a (key, value) pair, or the key.
template <class K, class Element>
class QORUtTreeBase {
  class IteratorPosition;
  static constexpr bool mKeyOnly = std::is_same_v<K, Element>;

 public:
  /// What a modifiable iterator designates: the pair (whose key is constant), or the constant key.
  using ElementType = std::conditional_t<mKeyOnly, const K, Element>;
  /// An iterator of the tree; a default-constructed one belongs to no tree. Increment throws
  /// InvalidIterator once the iterator was invalidated; dereference also throws at the end.
  /// Incrementing the end iterator leaves it at the end.
  template <bool IsConst>
  class BasicIterator;
  using Iterator = BasicIterator<false>;
  using ConstIterator = BasicIterator<true>;

  /// Invalidates every iterator, end iterators included, and frees every element.
  virtual ~QORUtTreeBase() {
    DropIterators(true);
    FreeElements();
  }

  [[nodiscard]] unsigned int Size() const noexcept {
    return static_cast<unsigned int>(_avlTree.GetItemNumber());
  }

  /// An iterator on the element whose key equals iKey, or the end.
  Iterator Find(const K& iKey) { return Iterator(this, CursorOnKey(iKey)); }
  ConstIterator Find(const K& iKey) const { return ConstIterator(this, CursorOnKey(iKey)); }
  /// An iterator on the first element whose key is not less than iKey, or the end.
  Iterator LowerBound(const K& iKey) { return Iterator(this, CursorOnLowerBound(iKey)); }
  ConstIterator LowerBound(const K& iKey) const {
    return ConstIterator(this, CursorOnLowerBound(iKey));
  }
  /// An iterator on the first element whose key is greater than iKey, or the end.
  Iterator UpperBound(const K& iKey) { return Iterator(this, CursorOnUpperBound(iKey)); }
  ConstIterator UpperBound(const K& iKey) const {
    return ConstIterator(this, CursorOnUpperBound(iKey));
  }

  /// An iterator on the element with the smallest key, or the end.
  Iterator Begin() noexcept { return Iterator(this, FirstCursor()); }
  ConstIterator Begin() const noexcept { return ConstIterator(this, FirstCursor()); }
  Iterator End() noexcept { return Iterator(this, _endCursor); }
  ConstIterator End() const noexcept { return ConstIterator(this, _endCursor); }

  /// Removes the element with key iKey; returns whether there was one. Invalidates the iterators
  /// on that element only.
  bool Remove(const K& iKey) {
    const QORUtAvlTreeNode* node = FindNode(iKey);
    if (!node) return false;
    RemoveElement(node);
    return true;
  }

  /// Removes the element that iPosition designates; the end iterator removes nothing. An iterator
  /// that is not attached to this tree throws InvalidIterator and nothing changes. Invalidates the
  /// iterators on that element only.
  template <bool IsConst>
  void Erase(const BasicIterator<IsConst>& iPosition) {
    if (iPosition._container != this || !iPosition._cursor.Tree())
      QORUtError::Raise(QORUtError::InvalidIterator, QORUtTreeSourceFile,
                        QORUtTreeInvalidIteratorLine);
    if (const QORUtAvlTreeNode* node = iPosition._cursor.Node()) RemoveElement(node);
  }

  /// Invalidates every iterator on an element (end iterators stay valid), then frees every element.
  void Clear() noexcept {
    DropIterators(false);
    FreeElements();
  }

 protected:
  QORUtTreeBase() noexcept : _avlTree(&CompareElements), _endCursor(_avlTree) {}
  /// A deep copy: every element of iOther is copied, in key order.
  QORUtTreeBase(const QORUtTreeBase& iOther) : QORUtTreeBase() { CopyElements(iOther); }
  /// Nothing happens for self-assignment; otherwise Clear, then a copy of every element of iOther.
  QORUtTreeBase& operator=(const QORUtTreeBase& iOther) {
    if (this != &iOther) {
      Clear();
      CopyElements(iOther);
    }
    return *this;
  }

  /// Positioning a cursor of this tree on a key, its lower bound or its upper bound; Find,
  /// LowerBound and UpperBound go through these. They are the tree's virtual operations after the
  /// destructor, and final, so that lookups call them without dispatch.
  virtual void PositionCursorOnKey(QORUtAvlTreeCursor& ioCursor, const K& iKey) const final {
    ioCursor.ResetOnNode(FindNode(iKey));
  }
  virtual void PositionCursorOnLowerBound(QORUtAvlTreeCursor& ioCursor, const K& iKey) const final {
    ioCursor.ResetOnNode(LowerBoundNode(iKey));
  }
  virtual void PositionCursorOnUpperBound(QORUtAvlTreeCursor& ioCursor, const K& iKey) const final {
    ioCursor.ResetOnNode(UpperBoundNode(iKey));
  }

  /// The AVL tree underneath, for derived classes that inspect its structure.
  const QORUtAvlTree& GetAvlTree() const noexcept { return _avlTree; }

  static const K& KeyOf(const Element& iElement) noexcept {
    if constexpr (mKeyOnly)
      return iElement;
    else
      return iElement.first;
  }
  /// The element of iNode, a node of this tree.
  static Element& ElementOf(const QORUtAvlTreeNode* iNode) noexcept {
    return const_cast<ElementNode*>(static_cast<const ElementNode*>(iNode))->_element;
  }

  /// Inserts an element built from iArguments under iKey, which must be its key. When the key is
  /// present nothing is built, nothing changes, and the iterator designates nothing (it equals
  /// End). Invalidates nothing.
  template <class... Arguments>
  std::pair<Iterator, bool> InsertElement(const K& iKey, Arguments&&... iArguments) {
    const Place place = Locate(iKey);
    if (place.found) return {End(), false};
    return {Iterator(this, CursorOnNode(Link(place, std::forward<Arguments>(iArguments)...))),
            true};
  }

  /// Where iKey is, or where it would be linked as a new leaf.
  struct Place {
    const QORUtAvlTreeNode* found;   ///< the node holding iKey, or null
    const QORUtAvlTreeNode* parent;  ///< otherwise: the leaf to link under (null: empty tree)
    bool left;                       ///< and on which side
  };
  Place Locate(const K& iKey) const {
    const QORUtAvlTreeNode* parent = nullptr;
    const QORUtAvlTreeNode* candidate = nullptr;  ///< the lower bound so far
    bool left = false;
    for (const QORUtAvlTreeNode* node = _avlTree.GetRootNode(); node;) {
      parent = node;
      left = !(KeyOf(ElementOf(node)) < iKey);
      if (left) candidate = node;
      node = left ? node->GetLeft() : node->GetRight();
    }
    if (candidate && !(iKey < KeyOf(ElementOf(candidate)))) return {candidate, nullptr, false};
    return {nullptr, parent, left};
  }
  /// Builds an element from iArguments and links it at iPlace; nothing changes if building fails.
  template <class... Arguments>
  const QORUtAvlTreeNode* Link(const Place& iPlace, Arguments&&... iArguments) {
    ElementNode* node = new ElementNode(std::in_place, std::forward<Arguments>(iArguments)...);
    _avlTree.LinkLeafNode(iPlace.parent, iPlace.left, node);
    return node;
  }
  QORUtAvlTreeCursor CursorOnNode(const QORUtAvlTreeNode* iNode) const noexcept {
    QORUtAvlTreeCursor cursor(_avlTree);
    cursor.ResetOnNode(iNode);
    return cursor;
  }

  /// The node whose key equals iKey, or null. Numbers compare both ways at the price of one, so
  /// their search stops at the equal key; other keys take one less-than per level down to the
  /// lower bound, then one to confirm.
  const QORUtAvlTreeNode* FindNode(const K& iKey) const {
    if constexpr (std::is_arithmetic_v<K>) {
      for (const QORUtAvlTreeNode* node = _avlTree.GetRootNode(); node;) {
        const K& key = KeyOf(ElementOf(node));
        if (key < iKey)
          node = node->GetRight();
        else if (iKey < key)
          node = node->GetLeft();
        else
          return node;
      }
      return nullptr;
    } else {
      const QORUtAvlTreeNode* candidate = LowerBoundNode(iKey);
      return candidate && !(iKey < KeyOf(ElementOf(candidate))) ? candidate : nullptr;
    }
  }
  const QORUtAvlTreeNode* LowerBoundNode(const K& iKey) const {
    const QORUtAvlTreeNode* candidate = nullptr;
    for (const QORUtAvlTreeNode* node = _avlTree.GetRootNode(); node;) {
      if (KeyOf(ElementOf(node)) < iKey) {
        node = node->GetRight();
      } else {
        candidate = node;
        node = node->GetLeft();
      }
    }
    return candidate;
  }
  const QORUtAvlTreeNode* UpperBoundNode(const K& iKey) const {
    const QORUtAvlTreeNode* candidate = nullptr;
    for (const QORUtAvlTreeNode* node = _avlTree.GetRootNode(); node;) {
      if (iKey < KeyOf(ElementOf(node))) {
        candidate = node;
        node = node->GetLeft();
      } else {
        node = node->GetRight();
      }
    }
    return candidate;
  }

 private:
  static int CompareElements(const void* iFirst, const void* iSecond) {
    const K& first = KeyOf(*static_cast<const Element*>(iFirst));
    const K& second = KeyOf(*static_cast<const Element*>(iSecond));
    if (first < second) return -1;
    if (second < first) return 1;
    return 0;
  }

  /// Drops the iterators on iNode's element, unlinks the node and frees it with its element. A
  /// node with two children gives its place to its in-order predecessor's node, so the iterators
  /// on every other element keep their node.
  void RemoveElement(const QORUtAvlTreeNode* iNode) noexcept {
    DropIteratorsWhere([iNode](const QORUtAvlTreeNode* iOn) { return iOn == iNode; });
    _avlTree.UnlinkNode(iNode);
    delete static_cast<const ElementNode*>(iNode);
  }

  /// Frees every node with its element, children before their parent, and empties the tree.
  void FreeElements() noexcept {
    const QORUtAvlTreeNode* node = FirstInPostOrder(_avlTree.GetRootNode());
    while (node) {
      /// The next node in post-order, found before this one is freed: the start of the parent's
      /// right subtree when this node is the left child beside it, otherwise the parent.
      const QORUtAvlTreeNode* next = node->GetParent();
      if (next && next->GetRight() && next->GetRight() != node)
        next = FirstInPostOrder(next->GetRight());
      delete static_cast<const ElementNode*>(node);
      node = next;
    }
    _avlTree.ForgetNodes();
  }
  static const QORUtAvlTreeNode* FirstInPostOrder(const QORUtAvlTreeNode* iNode) noexcept {
    if (iNode)
      while (iNode->GetLeft() || iNode->GetRight())
        iNode = iNode->GetLeft() ? iNode->GetLeft() : iNode->GetRight();
    return iNode;
  }

  /// Drops the iterators on an element, and the end iterators too when iAlsoAtEnd.
  void DropIterators(bool iAlsoAtEnd) noexcept {
    DropIteratorsWhere([iAlsoAtEnd](const QORUtAvlTreeNode* iOn) { return iAlsoAtEnd || iOn; });
  }
  /// Drops the iterators whose node (null at the end) iOnNode accepts; their cursors are cleared.
  template <class Predicate>
  void DropIteratorsWhere(Predicate iOnNode) noexcept {
    TrackedBase::template DropWhere<IteratorPosition>(_tracker, [&](IteratorPosition& ioIterator) {
      if (!iOnNode(ioIterator._cursor.Node())) return false;
      ioIterator._cursor = QORUtAvlTreeCursor();
      return true;
    });
  }

  QORUtAvlTreeCursor CursorOnKey(const K& iKey) const {
    QORUtAvlTreeCursor cursor(_avlTree);
    PositionCursorOnKey(cursor, iKey);
    return cursor;
  }
  QORUtAvlTreeCursor CursorOnLowerBound(const K& iKey) const {
    QORUtAvlTreeCursor cursor(_avlTree);
    PositionCursorOnLowerBound(cursor, iKey);
    return cursor;
  }
  QORUtAvlTreeCursor CursorOnUpperBound(const K& iKey) const {
    QORUtAvlTreeCursor cursor(_avlTree);
    PositionCursorOnUpperBound(cursor, iKey);
    return cursor;
  }

  QORUtAvlTreeCursor FirstCursor() const noexcept {
    const QORUtAvlTreeNode* node = _avlTree.GetRootNode();
    if (node)
      while (node->GetLeft()) node = node->GetLeft();
    return CursorOnNode(node);
  }

  void CopyElements(const QORUtTreeBase& iOther) {
    QORUtAvlTreeCursor cursor = iOther.FirstCursor();
    for (; cursor.Node(); cursor.Increment()) {
      const Element& element = ElementOf(cursor.Node());
      InsertElement(KeyOf(element), element);
    }
  }

  template <class>
  friend class QORUtTrackedIteratorBase;
  using TrackedBase = QORUtTrackedIteratorBase<QORUtTreeBase>;

  /// One block per element: the element, then the AVL node whose item designates it, so that a
  /// search reads a node's links and its key side by side without loading the item pointer.
  struct ElementHolder {
    template <class... Arguments>
    explicit ElementHolder(std::in_place_t, Arguments&&... iArguments)
        : _element(std::forward<Arguments>(iArguments)...) {}
    Element _element;
  };
  class ElementNode : public ElementHolder, public QORUtAvlTreeNode {
   public:
    template <class... Arguments>
    explicit ElementNode(std::in_place_t iTag, Arguments&&... iArguments)
        : ElementHolder(iTag, std::forward<Arguments>(iArguments)...),
          QORUtAvlTreeNode(&this->_element) {}
    ~ElementNode() = default;
  };

  QORUtAvlTree _avlTree;
  QORUtAvlTreeCursor _endCursor;
  mutable QORUtIteratorTracker _tracker;
};

template <class K, class V>
class QORUtTree : public QORUtTreeBase<K, std::pair<const K, V>> {
  using Base = QORUtTreeBase<K, std::pair<const K, V>>;

 public:
  using ValueType = std::pair<const K, V>;
  using typename Base::ConstIterator;
  using typename Base::Iterator;

  QORUtTree() = default;
  /// A deep copy of every element, in key order.
  QORUtTree(const QORUtTree&) = default;
  /// Nothing happens for self-assignment; otherwise Clear (invalidates every iterator on an
  /// element), then a copy of every element of the source.
  QORUtTree& operator=(const QORUtTree&) = default;
  ~QORUtTree() override = default;

  /// Copies iPair into a new element: the flag is true and the iterator on the new element, or
  /// the flag is false when the key is present, nothing is copied or changed and the iterator
  /// equals End. Invalidates nothing.
  std::pair<Iterator, bool> Insert(const ValueType& iPair) {
    return this->InsertElement(iPair.first, iPair);
  }
  std::pair<Iterator, bool> Insert(const K& iKey, const V& iValue) {
    return this->InsertElement(iKey, iKey, iValue);
  }

  /// The value of iKey; a missing key is first inserted with a value-initialised value (false,
  /// 0, null, empty). Invalidates nothing.
  V& operator[](const K& iKey) {
    const typename Base::Place place = this->Locate(iKey);
    const QORUtAvlTreeNode* node = place.found;
    if (!node)
      node = this->Link(place, std::piecewise_construct, std::forward_as_tuple(iKey),
                        std::forward_as_tuple());
    return Base::ElementOf(node).second;
  }
};

// ---- the iterators' plumbing -------------------------------------------------------------------

/// What every iterator of the tree holds besides its listing: its cursor.
template <class K, class Element>
class QORUtTreeBase<K, Element>::IteratorPosition
    : public QORUtTrackedIteratorBase<QORUtTreeBase<K, Element>> {
  using Base = QORUtTrackedIteratorBase<QORUtTreeBase<K, Element>>;

 protected:
  IteratorPosition() noexcept = default;
  IteratorPosition(const QORUtTreeBase* iTree, const QORUtAvlTreeCursor& iCursor) noexcept
      : Base(iTree), _cursor(iCursor) {}

  void CheckAttached() const {
    if (!_cursor.Tree())
      QORUtError::Raise(QORUtError::InvalidIterator, QORUtTreeSourceFile,
                        QORUtTreeInvalidIteratorLine);
  }
  Element* CheckedElement() const {
    if (!_cursor.Tree() || !_cursor.Node())
      QORUtError::Raise(QORUtError::InvalidIterator, QORUtTreeSourceFile,
                        QORUtTreeInvalidIteratorLine);
    return &ElementOf(_cursor.Node());
  }

  QORUtAvlTreeCursor _cursor;

 private:
  friend class QORUtTreeBase;
};

template <class K, class Element>
template <bool IsConst>
class QORUtTreeBase<K, Element>::BasicIterator : public IteratorPosition {
 public:
  using Reference = std::conditional_t<IsConst, const ElementType&, ElementType&>;
  using Pointer = std::conditional_t<IsConst, const ElementType*, ElementType*>;

  BasicIterator() noexcept = default;
  BasicIterator(const BasicIterator&) noexcept = default;
  BasicIterator& operator=(const BasicIterator&) noexcept = default;
  ~BasicIterator() override = default;
  /// A modifiable iterator converts to a constant one.
  template <bool OtherConst>
  requires(IsConst && !OtherConst) BasicIterator(const BasicIterator<OtherConst>& iOther)
  noexcept : IteratorPosition(iOther) {}

  Reference operator*() const { return *this->CheckedElement(); }
  Pointer operator->() const { return this->CheckedElement(); }
  BasicIterator& operator++() {
    this->CheckAttached();
    this->_cursor.Increment();
    return *this;
  }
  /// Returns an attached copy made before the move.
  BasicIterator operator++(int) {
    this->CheckAttached();
    BasicIterator previous(*this);
    this->_cursor.Increment();
    return previous;
  }

  /// Same tree and same element.
  template <bool OtherConst>
  bool operator==(const BasicIterator<OtherConst>& iOther) const noexcept {
    return this->_cursor.Tree() == iOther._cursor.Tree() &&
           this->_cursor.Node() == iOther._cursor.Node();
  }

 private:
  friend class QORUtTreeBase;
  template <bool>
  friend class BasicIterator;
  BasicIterator(const QORUtTreeBase* iTree, const QORUtAvlTreeCursor& iCursor) noexcept
      : IteratorPosition(iTree, iCursor) {}
};
