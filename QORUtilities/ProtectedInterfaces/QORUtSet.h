/// @file
/// The library's ordered set of keys: the key-only form of QORUtTree, with the same iterators and
/// rules. Each key is a heap copy ordered by the key type's less-than; iterators designate
/// constant keys.
///
/// Example:
/// @code
///   QORUtSet<int> seen;
///   seen.Insert(7);
///   if (!seen.Insert(7).second) Report("7 twice");   // the key is there: nothing changes
///   for (QORUtSet<int>::ConstIterator it = seen.Begin(); it != seen.End(); ++it)
///     Print(*it);                                    // in increasing order
///   seen.Remove(7);                                  // drops the iterators on 7 only
/// @endcode
#pragma once

#include <utility>

#include "QORUtTree.h"

template <class K>
class QORUtSet : public QORUtTreeBase<K, K> {
  using Base = QORUtTreeBase<K, K>;

 public:
  using typename Base::ConstIterator;
  using typename Base::Iterator;

  QORUtSet() = default;
  /// A deep copy of every key, in order.
  QORUtSet(const QORUtSet&) = default;
  /// Nothing happens for self-assignment; otherwise Clear (invalidates every iterator on a key),
  /// then a copy of every key of the source.
  QORUtSet& operator=(const QORUtSet&) = default;
  ~QORUtSet() override = default;

  /// Copies iKey into a new element: the flag is true and the iterator on it, or the flag is false
  /// when the key is present, nothing is copied or changed and the iterator equals End.
  /// Invalidates nothing.
  std::pair<Iterator, bool> Insert(const K& iKey) { return this->InsertElement(iKey, iKey); }
};
