/// @file
/// The library's bound-checking growable array. It knows its live iterators and invalidates
/// exactly those whose position disappears; a bad index, erase position or iterator is refused
/// with QORUtError instead of touching memory the vector does not own.
///
/// Example:
/// @code
///   QORUtVector<int> values;
///   values.Append(3);
///   values.Append(5);
///   int sum = 0;
///   for (QORUtVector<int>::ConstIterator it = values.Begin(); it != values.End(); ++it)
///     sum += *it;                    // 8
///   values.Erase(values.Begin());    // drops the iterators on the first element and after it
///   values[1];                       // throws QORUtError (InvalidRange): one element is left
/// @endcode
#pragma once

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <type_traits>

#include "QORUtError.h"
#include "QORUtIteratorTracker.h"
#include "QORUtReportedSites.h"
#include "QORUtTrackedIteratorBase.h"

template <class T>
class QORUtVector {
 public:
  /// An iterator of the vector; a default-constructed one belongs to no vector. Dereference and
  /// increment throw InvalidIterator unless the iterator designates an element of its vector.
  template <bool IsConst>
  class BasicIterator;
  using Iterator = BasicIterator<false>;
  using ConstIterator = BasicIterator<true>;

  QORUtVector() noexcept = default;
  /// An empty vector that then appends a copy of each element of iOther, in order.
  QORUtVector(const QORUtVector& iOther) : QORUtVector() {
    for (const T* element = iOther._first; element != iOther._end; ++element) Append(*element);
  }
  /// Nothing happens for self-assignment; otherwise Clear (invalidates all iterators) and
  /// appends a copy of each element of iOther, in order.
  QORUtVector& operator=(const QORUtVector& iOther) {
    if (this != &iOther) {
      Clear();
      for (const T* element = iOther._first; element != iOther._end; ++element) Append(*element);
    }
    return *this;
  }
  /// Invalidates all iterators, destroys the elements in order and frees the storage.
  ~QORUtVector() {
    InvalidateFrom(0);
    DestroyElements(_first, _end);
    Deallocate(_first, Capacity());
  }

  [[nodiscard]] unsigned int Size() const noexcept {
    return static_cast<unsigned int>(_end - _first);
  }

  /// The element at iIndex (0-based); an index not below Size throws InvalidRange.
  T& operator[](unsigned int iIndex) {
    if (iIndex >= Size())
      QORUtError::Raise(QORUtError::InvalidRange, QORUtVectorSourceFile, QORUtVectorIndexLine);
    return _first[iIndex];
  }
  const T& operator[](unsigned int iIndex) const {
    if (iIndex >= Size())
      QORUtError::Raise(QORUtError::InvalidRange, QORUtVectorSourceFile, QORUtVectorConstIndexLine);
    return _first[iIndex];
  }

  /// Adds a copy of iElement at the end. Without growth nothing is invalidated (an iterator at the
  /// end then designates the new element); growth (capacity 1, then the larger of 1.5 times the
  /// capacity and size + 1) invalidates all iterators. iElement may be an element of this vector.
  /// If a copy throws, the vector and its iterators are left as they were.
  void Append(const T& iElement) {
    if (_end != _storageEnd) {
      ::new (static_cast<void*>(_end)) T(iElement);
      ++_end;
      return;
    }
    GrowAndAppend(iElement);
  }

  /// Adds copies of the iCount elements from iFirst at the end, in order, with the capacities
  /// and the invalidation of that many Append calls; the storage grows at most once. The
  /// elements may be elements of this vector. If a copy throws, the copies made before it stay.
  void AppendRange(const T* iFirst, unsigned int iCount) {
    if (!std::less<const T*>()(iFirst, _first) && std::less<const T*>()(iFirst, _end)) {
      // Elements of this vector are read where they are after each growth.
      const std::size_t offset = static_cast<std::size_t>(iFirst - _first);
      for (std::size_t index = offset; index != offset + iCount; ++index) Append(_first[index]);
      return;
    }
    if constexpr (mRelocatable) {
      unsigned int capacity = Capacity();
      if (iCount > capacity - Size()) {
        while (capacity < Size() + iCount)
          capacity = capacity == 0 ? 1 : capacity + (capacity == 1 ? 1 : capacity / 2);
        Reallocate(capacity);
      }
      if (iCount != 0) std::memcpy(static_cast<void*>(_end), iFirst, iCount * sizeof(T));
      _end += iCount;
      return;
    }
    for (const T* element = iFirst; element != iFirst + iCount; ++element) Append(*element);
  }

  /// Invalidates all iterators and destroys the elements; the storage is kept.
  void Clear() noexcept {
    InvalidateFrom(0);
    DestroyElements(_first, _end);
    _end = _first;
  }

  Iterator Begin() noexcept { return Iterator(this, 0); }
  ConstIterator Begin() const noexcept { return ConstIterator(this, 0); }
  Iterator End() noexcept { return Iterator(this, Length()); }
  ConstIterator End() const noexcept { return ConstIterator(this, Length()); }

  /// Removes the element at iPosition and returns an iterator at the same place (on the element
  /// that followed, or the end). A position that is not an element of this vector throws
  /// InvalidRange and changes nothing. Invalidates the iterators at or after the position.
  template <bool IsConst>
  Iterator Erase(const BasicIterator<IsConst>& iPosition) {
    const std::size_t index = iPosition._index;
    if (iPosition._container != this || index >= Length())
      QORUtError::Raise(QORUtError::InvalidRange, QORUtVectorSourceFile, QORUtVectorEraseLine);
    InvalidateFrom(index);
    T* position = _first + index;
    position->~T();
    T* hole = position;
    try {
      for (; hole + 1 != _end; ++hole) {
        ::new (static_cast<void*>(hole)) T(hole[1]);
        hole[1].~T();
      }
    } catch (...) {
      /// The elements after the hole cannot be moved down: they are dropped.
      DestroyElements(hole + 1, _end);
      _end = hole;
      throw;
    }
    _end = hole;
    return Iterator(this, index);
  }

 private:
  /// The number of elements, as iterators count them.
  std::size_t Length() const noexcept { return static_cast<std::size_t>(_end - _first); }
  unsigned int Capacity() const noexcept { return static_cast<unsigned int>(_storageEnd - _first); }

  /// Elements that a byte copy relocates live in malloc storage, which realloc can grow in place.
  static constexpr bool mRelocatable =
      std::is_trivially_copyable_v<T> && alignof(T) <= alignof(std::max_align_t);

  static T* Allocate(unsigned int iCapacity) {
    if constexpr (mRelocatable) {
      void* storage = std::malloc(static_cast<std::size_t>(iCapacity) * sizeof(T));
      if (!storage) throw std::bad_alloc();
      return static_cast<T*>(storage);
    } else {
      return std::allocator<T>().allocate(iCapacity);
    }
  }
  static void Deallocate(T* iStorage, unsigned int iCapacity) noexcept {
    if (!iStorage) return;
    if constexpr (mRelocatable)
      std::free(iStorage);
    else
      std::allocator<T>().deallocate(iStorage, iCapacity);
  }
  static void DestroyElements(T* iFirst, T* iEnd) noexcept {
    for (; iFirst != iEnd; ++iFirst) iFirst->~T();
  }

  template <class>
  friend class QORUtTrackedIteratorBase;
  using TrackedBase = QORUtTrackedIteratorBase<QORUtVector>;
  /// What every iterator of the vector holds besides its listing: its index.
  class IteratorPosition;

  /// Drops every iterator positioned at or after iFrom, the end included.
  void InvalidateFrom(std::size_t iFrom) noexcept {
    TrackedBase::template DropWhere<IteratorPosition>(_tracker, [iFrom](auto& ioIterator) {
      if (ioIterator._index < iFrom) return false;
      ioIterator._index = 0;
      return true;
    });
  }

  /// The appended copy is made before the old elements go, so iElement may be one of them.
  [[gnu::noinline]] void GrowAndAppend(const T& iElement) {
    const unsigned int size = Size();
    const unsigned int capacity = Capacity();
    unsigned int newCapacity = 1;
    if (capacity != 0) {
      newCapacity = capacity + capacity / 2;
      if (newCapacity < size + 1) newCapacity = size + 1;
    }
    if constexpr (mRelocatable) {
      const T appended(iElement);
      Reallocate(newCapacity);
      ::new (static_cast<void*>(_end)) T(appended);
      ++_end;
    } else {
      T* storage = Allocate(newCapacity);
      T* built = storage;
      try {
        for (const T* element = _first; element != _end; ++element, ++built)
          ::new (static_cast<void*>(built)) T(*element);
        ::new (static_cast<void*>(built)) T(iElement);
      } catch (...) {
        DestroyElements(storage, built);
        Deallocate(storage, newCapacity);
        throw;
      }
      InvalidateFrom(0);
      DestroyElements(_first, _end);
      Deallocate(_first, capacity);
      _first = storage;
      _end = storage + size + 1;
      _storageEnd = storage + newCapacity;
    }
  }

  /// Moves relocatable elements to storage for iCapacity elements; invalidates all iterators.
  void Reallocate(unsigned int iCapacity) {
    const std::size_t size = Length();
    void* storage =
        std::realloc(static_cast<void*>(_first), static_cast<std::size_t>(iCapacity) * sizeof(T));
    if (!storage) throw std::bad_alloc();
    InvalidateFrom(0);
    _first = static_cast<T*>(storage);
    _end = _first + size;
    _storageEnd = _first + iCapacity;
  }

  T* _first = nullptr;
  T* _end = nullptr;
  T* _storageEnd = nullptr;
  mutable QORUtIteratorTracker _tracker;
};

/// ---- the iterators' plumbing -------------------------------------------------------------------
///
/// An iterator keeps an index, not an address: its own moves then never look like changes of the
/// vector's bounds to the compiler. The vector keeps every iterator it has not dropped at an index
/// within its size or at its end (Erase drops those at or after the erased place, growth and Clear
/// drop all), so the check has only the end and a dropped iterator to refuse, and it compares for
/// the end the way a walk compares its iterator with End(). Inlined early, that check is then seen
/// to be redundant inside a walk and an optimised walk runs as fast as over a plain array; the
/// checks still hold everywhere else.
template <class T>
class QORUtVector<T>::IteratorPosition : public QORUtTrackedIteratorBase<QORUtVector<T>> {
  using Base = QORUtTrackedIteratorBase<QORUtVector<T>>;

 protected:
  IteratorPosition() noexcept = default;
  IteratorPosition(const QORUtVector* iVector, std::size_t iIndex) noexcept
      : Base(iVector), _index(iIndex) {}

  /// The element designated; a dropped iterator or one at the end throws InvalidIterator.
  [[gnu::always_inline]] T* Checked() const {
    const QORUtVector* vector = this->_container;
    if (!vector || _index == vector->Length())
      QORUtError::Raise(QORUtError::InvalidIterator, QORUtVectorSourceFile,
                        QORUtVectorInvalidIteratorLine);
    return vector->_first + _index;
  }

  /// Moves to the next element; the same refusals.
  [[gnu::always_inline]] void Advance() {
    (void)Checked();
    ++_index;
  }

  std::size_t _index = 0;

 private:
  friend class QORUtVector;
};

template <class T>
template <bool IsConst>
class QORUtVector<T>::BasicIterator : public IteratorPosition {
 public:
  using Reference = std::conditional_t<IsConst, const T&, T&>;
  using Pointer = std::conditional_t<IsConst, const T*, T*>;

  BasicIterator() noexcept = default;
  BasicIterator(const BasicIterator&) noexcept = default;
  BasicIterator& operator=(const BasicIterator&) noexcept = default;
  ~BasicIterator() override = default;
  /// A modifiable iterator converts to a constant one.
  template <bool OtherConst>
  requires(IsConst && !OtherConst) BasicIterator(const BasicIterator<OtherConst>& iOther)
  noexcept : IteratorPosition(iOther) {}

  [[gnu::always_inline]] Reference operator*() const { return *this->Checked(); }
  [[gnu::always_inline]] Pointer operator->() const { return this->Checked(); }
  [[gnu::always_inline]] BasicIterator& operator++() {
    this->Advance();
    return *this;
  }
  /// Returns an attached copy made before the move.
  BasicIterator operator++(int) {
    BasicIterator previous(*this);
    this->Advance();
    return previous;
  }

  /// Same vector and same position.
  template <bool OtherConst>
  bool operator==(const BasicIterator<OtherConst>& iOther) const noexcept {
    return this->_container == iOther._container && this->_index == iOther._index;
  }

 private:
  friend class QORUtVector;
  template <bool>
  friend class BasicIterator;
  BasicIterator(const QORUtVector* iVector, std::size_t iIndex) noexcept
      : IteratorPosition(iVector, iIndex) {}
};
