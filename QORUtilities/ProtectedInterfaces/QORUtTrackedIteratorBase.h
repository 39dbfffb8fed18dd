/// @file
/// What every checked iterator of a library container shares: it is listed in its container's
/// QORUtIteratorTracker while it belongs to the container, from construction (and copy) to
/// destruction, and forgets the container when the container drops it. QORUtTree's and
/// QORUtVector's iterators derive from it and add their position.
///
/// Example (inside a container whose iterators keep an index):
/// @code
///   class Iterator : public QORUtTrackedIteratorBase<MyContainer> { ... std::size_t _index; };
///   // Erasing at iIndex: every iterator at or after it goes.
///   QORUtTrackedIteratorBase<MyContainer>::DropWhere<Iterator>(_tracker, [&](Iterator& ioIt) {
///     return ioIt._index >= iIndex;
///   });
/// @endcode
///
/// The container names QORUtTrackedIteratorBase\<Container\> a friend and keeps its tracker in a
/// member `mutable QORUtIteratorTracker _tracker`.
#pragma once

#include "QORUtIteratorTracker.h"
#include "QORUtTrackedIterator.h"

template <class Container>
class QORUtTrackedIteratorBase : public QORUtTrackedIterator {
 public:
  /// Forgets the container; the container has already cleared the position.
  void InvalidateIter() final { _container = nullptr; }

  /// Drops every iterator of ioTracker for which iDrop returns true. iDrop sees each listed
  /// iterator as an Iterator (the container's own iterator type) and clears the position of those
  /// it drops; they are then unlinked and forget their container. Each iterator is asked once.
  template <class Iterator, class Predicate>
  static void DropWhere(QORUtIteratorTracker& ioTracker, Predicate&& iDrop) noexcept {
    QORUtTrackedIterator* iterator = ioTracker.FirstIter();
    while (iterator) {
      QORUtTrackedIterator* next = ioTracker.NextIter(iterator);
      Iterator* tracked = static_cast<Iterator*>(iterator);
      if (iDrop(*tracked)) ioTracker.RemoveIterator(tracked);
      iterator = next;
    }
  }

 protected:
  QORUtTrackedIteratorBase() noexcept = default;
  /// Listed in iContainer's tracker; a null container leaves the iterator detached.
  explicit QORUtTrackedIteratorBase(const Container* iContainer) noexcept : _container(iContainer) {
    Attach();
  }
  /// A copy belongs to the same container and is listed on its own.
  QORUtTrackedIteratorBase(const QORUtTrackedIteratorBase& iOther) noexcept
      : QORUtTrackedIterator(), _container(iOther._container) {
    Attach();
  }
  /// Leaves this iterator's container, then joins iOther's.
  QORUtTrackedIteratorBase& operator=(const QORUtTrackedIteratorBase& iOther) noexcept {
    if (this != &iOther) {
      Detach();
      _container = iOther._container;
      Attach();
    }
    return *this;
  }
  ~QORUtTrackedIteratorBase() override { Detach(); }

  /// The container, null once it dropped this iterator (or for a default-constructed one).
  const Container* _container = nullptr;

 private:
  void Attach() noexcept {
    if (_container) _container->_tracker.AddIterator(this);
  }
  void Detach() noexcept {
    if (_container) _container->_tracker.RemoveIterator(this);
  }
};
