// Detaching the iterators that are still listed when a tracker goes away.
#include "QORUtIteratorTracker.h"

QORUtIteratorTracker::~QORUtIteratorTracker() {
  QORUtTrackedIterator* iterator = _head;
  while (iterator) {
    QORUtTrackedIterator* next = iterator->_next;
    iterator->_next = iterator->_previous = nullptr;
    iterator = next;
  }
  _head = nullptr;
}
