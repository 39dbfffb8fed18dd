/// @file
/// The list of live iterators that a container embeds, so that it can drop exactly the iterators
/// whose position disappears. Intrusive and doubly linked through the iterators' own links; it
/// owns no iterator and allocates nothing. The most recently added iterator is the head.
#pragma once

#include "QORUtGeneralExport.h"
#include "QORUtTrackedIterator.h"

class ExportedByQORUtGeneral QORUtIteratorTracker {
 public:
  QORUtIteratorTracker() noexcept = default;
  /// A tracker belongs to one container: a copy starts empty and assignment keeps this tracker's
  /// own list, so no two trackers ever share a list.
  QORUtIteratorTracker(const QORUtIteratorTracker&) noexcept {}
  QORUtIteratorTracker& operator=(const QORUtIteratorTracker&) noexcept { return *this; }
  /// Clears the links of every listed iterator without calling its InvalidateIter.
  ~QORUtIteratorTracker();

  /// Puts iIterator (not in any list) at the head; null is ignored.
  void AddIterator(QORUtTrackedIterator* iIterator) noexcept {
    if (!iIterator) return;
    iIterator->_previous = nullptr;
    iIterator->_next = _head;
    if (_head) _head->_previous = iIterator;
    _head = iIterator;
  }

  /// Unlinks iIterator (which must be in this list), clears its links, then calls its
  /// InvalidateIter once; null is ignored.
  void RemoveIterator(QORUtTrackedIterator* iIterator) {
    if (!iIterator) return;
    QORUtTrackedIterator* next = iIterator->_next;
    QORUtTrackedIterator* previous = iIterator->_previous;
    if (iIterator == _head) {
      _head = next;
      if (next) next->_previous = nullptr;
    } else {
      if (previous) previous->_next = next;
      if (next) next->_previous = previous;
    }
    iIterator->_next = iIterator->_previous = nullptr;
    iIterator->InvalidateIter();
  }

  /// The head of the list, null when empty.
  QORUtTrackedIterator* FirstIter() const noexcept { return _head; }
  /// The iterator after iIterator in the list; null at the end or for a null argument.
  QORUtTrackedIterator* NextIter(const QORUtTrackedIterator* iIterator) const noexcept {
    return iIterator ? iIterator->_next : nullptr;
  }

 private:
  QORUtTrackedIterator* _head = nullptr;
};
