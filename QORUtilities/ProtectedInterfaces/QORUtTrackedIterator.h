/// @file
/// Base of every iterator that a container of the library tracks: the links by which the
/// container's QORUtIteratorTracker lists it, and the hook the container calls when it drops it.
/// The containers' iterators derive from QORUtTrackedIteratorBase, which keeps them listed.
#pragma once

#include "QORUtGeneralExport.h"

class QORUtIteratorTracker;

class ExportedByQORUtGeneral QORUtTrackedIterator {
 public:
  QORUtTrackedIterator() noexcept = default;
  /// A copy starts detached: it never shares the list links of its source.
  QORUtTrackedIterator(const QORUtTrackedIterator&) noexcept {}
  /// Assignment keeps this iterator's own list links; it never takes those of its source.
  QORUtTrackedIterator& operator=(const QORUtTrackedIterator&) noexcept { return *this; }
  /// Clears both links without unlinking: an iterator in a list must be removed from it first.
  virtual ~QORUtTrackedIterator() { _next = _previous = nullptr; }

  /// Called by the tracker once the container has dropped this iterator; does nothing here.
  /// Concrete iterators forget their container.
  virtual void InvalidateIter();

 private:
  friend class QORUtIteratorTracker;

  QORUtTrackedIterator* _next = nullptr;
  QORUtTrackedIterator* _previous = nullptr;
};
