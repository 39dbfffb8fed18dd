// The library's bound-checking growable array. It knows its live iterators and invalidates
// exactly those whose position disappears; a bad index, erase position or iterator is refused
// with QORUtError instead of touching memory the vector does not own.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <type_traits>

#include "QORUtError.h"
#include "QORUtIteratorTracker.h"
#include "QORUtTrackedIterator.h"

// Where the vector's checks report their failures.
inline constexpr const char QORUtVectorSourceFile[] =
    "QORUtilities\\ProtectedInterfaces\\QORUtVector";
inline constexpr int QORUtVectorInvalidIteratorLine = 307;
inline constexpr int QORUtVectorIndexLine = 385;
inline constexpr int QORUtVectorConstIndexLine = 395;
inline constexpr int QORUtVectorEraseLine = 448;

template <class T>
class QORUtVector {
  class IteratorBase;

 public:
  template <bool IsConst>
  class BasicIterator;
  using Iterator = BasicIterator<false>;
  using ConstIterator = BasicIterator<true>;

  QORUtVector() noexcept = default;
  // An empty vector that then appends a copy of each element of iOther, in order.
  QORUtVector(const QORUtVector& iOther) : QORUtVector() {
    for (const T* element = iOther._first; element != iOther._end; ++element) Append(*element);
  }
  // Nothing happens for self-assignment; otherwise Clear (invalidates all iterators) and
  // appends a copy of each element of iOther, in order.
  QORUtVector& operator=(const QORUtVector& iOther) {
    if (this != &iOther) {
      Clear();
      for (const T* element = iOther._first; element != iOther._end; ++element) Append(*element);
    }
    return *this;
  }
  // Invalidates all iterators, destroys the elements in order and frees the storage.
  ~QORUtVector() {
    InvalidateFrom(_first);
    DestroyElements(_first, _end);
    Deallocate(_first, Capacity());
  }

  [[nodiscard]] unsigned int Size() const noexcept {
    return static_cast<unsigned int>(_end - _first);
  }

  // The element at iIndex (0-based); an index not below Size throws InvalidRange.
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

  // Adds a copy of iElement at the end. Without growth nothing is invalidated (an iterator at the
  // end then designates the new element); growth (capacity 1, then the larger of 1.5 times the
  // capacity and size + 1) invalidates all iterators. iElement may be an element of this vector.
  // If a copy throws, the vector and its iterators are left as they were.
  void Append(const T& iElement) {
    if (_end != _storageEnd) {
      ::new (static_cast<void*>(_end)) T(iElement);
      ++_end;
      return;
    }
    GrowAndAppend(iElement);
  }

  // Invalidates all iterators and destroys the elements; the storage is kept.
  void Clear() noexcept {
    InvalidateFrom(_first);
    DestroyElements(_first, _end);
    _end = _first;
  }

  Iterator Begin() noexcept { return Iterator(this, _first); }
  ConstIterator Begin() const noexcept { return ConstIterator(this, _first); }
  Iterator End() noexcept { return Iterator(this, _end); }
  ConstIterator End() const noexcept { return ConstIterator(this, _end); }

  // Removes the element at iPosition and returns an iterator at the same place (on the element
  // that followed, or the end). A position that is not an element of this vector throws
  // InvalidRange and changes nothing. Invalidates the iterators at or after the position.
  template <bool IsConst>
  Iterator Erase(const BasicIterator<IsConst>& iPosition) {
    T* position = iPosition._position;
    const std::less<const T*> before;
    if (!position || before(position, _first) || !before(position, _end))
      QORUtError::Raise(QORUtError::InvalidRange, QORUtVectorSourceFile, QORUtVectorEraseLine);
    InvalidateFrom(position);
    position->~T();
    T* hole = position;
    try {
      for (; hole + 1 != _end; ++hole) {
        ::new (static_cast<void*>(hole)) T(hole[1]);
        hole[1].~T();
      }
    } catch (...) {
      // The elements after the hole cannot be moved down: they are dropped.
      DestroyElements(hole + 1, _end);
      _end = hole;
      throw;
    }
    _end = hole;
    return Iterator(this, position);
  }

 private:
  class IteratorBase : public QORUtTrackedIterator {
   public:
    // Forgets the vector; the vector has already cleared the position.
    void InvalidateIter() final { _vector = nullptr; }

   protected:
    IteratorBase() noexcept = default;
    IteratorBase(const QORUtVector* iVector, T* iPosition) noexcept
        : _vector(iVector), _position(iPosition) {
      Attach();
    }
    IteratorBase(const IteratorBase& iOther) noexcept
        : QORUtTrackedIterator(), _vector(iOther._vector), _position(iOther._position) {
      Attach();
    }
    IteratorBase& operator=(const IteratorBase& iOther) noexcept {
      if (this != &iOther) {
        Detach();
        _vector = iOther._vector;
        _position = iOther._position;
        Attach();
      }
      return *this;
    }
    ~IteratorBase() override { Detach(); }

    void Check() const {
      if (!_vector || !_position || _position < _vector->_first || _position >= _vector->_end)
        QORUtError::Raise(QORUtError::InvalidIterator, QORUtVectorSourceFile,
                          QORUtVectorInvalidIteratorLine);
    }

    const QORUtVector* _vector = nullptr;
    T* _position = nullptr;

   private:
    friend class QORUtVector;
    void Attach() noexcept {
      if (_vector) _vector->_tracker.AddIterator(this);
    }
    void Detach() noexcept {
      if (_vector) _vector->_tracker.RemoveIterator(this);
    }
  };

 public:
  // An iterator of the vector; a default-constructed one belongs to no vector. Dereference and
  // increment throw InvalidIterator unless the iterator designates an element of its vector.
  template <bool IsConst>
  class BasicIterator : public IteratorBase {
   public:
    using Reference = std::conditional_t<IsConst, const T&, T&>;
    using Pointer = std::conditional_t<IsConst, const T*, T*>;

    BasicIterator() noexcept = default;
    BasicIterator(const BasicIterator&) noexcept = default;
    BasicIterator& operator=(const BasicIterator&) noexcept = default;
    ~BasicIterator() override = default;
    // A modifiable iterator converts to a constant one.
    template <bool OtherConst>
    requires(IsConst && !OtherConst) BasicIterator(const BasicIterator<OtherConst>& iOther)
    noexcept : IteratorBase(iOther) {}

    Reference operator*() const {
      this->Check();
      return *this->_position;
    }
    Pointer operator->() const {
      this->Check();
      return this->_position;
    }
    BasicIterator& operator++() {
      this->Check();
      ++this->_position;
      return *this;
    }
    // Returns an attached copy made before the move.
    BasicIterator operator++(int) {
      this->Check();
      BasicIterator previous(*this);
      ++this->_position;
      return previous;
    }

    // Same vector and same position.
    template <bool OtherConst>
    bool operator==(const BasicIterator<OtherConst>& iOther) const noexcept {
      return this->_vector == iOther._vector && this->_position == iOther._position;
    }

   private:
    friend class QORUtVector;
    template <bool>
    friend class BasicIterator;
    BasicIterator(const QORUtVector* iVector, T* iPosition) noexcept
        : IteratorBase(iVector, iPosition) {}
  };

 private:
  unsigned int Capacity() const noexcept { return static_cast<unsigned int>(_storageEnd - _first); }

  // Elements that a byte copy relocates live in malloc storage, which realloc can grow in place.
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

  // Drops every iterator positioned between iFrom and the storage end, both included.
  void InvalidateFrom(const T* iFrom) noexcept {
    const std::less_equal<const T*> notAfter;
    QORUtTrackedIterator* iterator = _tracker.FirstIter();
    while (iterator) {
      QORUtTrackedIterator* next = _tracker.NextIter(iterator);
      IteratorBase* tracked = static_cast<IteratorBase*>(iterator);
      if (notAfter(iFrom, tracked->_position) && notAfter(tracked->_position, _storageEnd)) {
        tracked->_position = nullptr;
        _tracker.RemoveIterator(tracked);
      }
      iterator = next;
    }
  }

  // The appended copy is made before the old elements go, so iElement may be one of them.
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
      void* storage = std::realloc(static_cast<void*>(_first),
                                   static_cast<std::size_t>(newCapacity) * sizeof(T));
      if (!storage) throw std::bad_alloc();
      InvalidateFrom(_first);  // compares the old addresses only
      _first = static_cast<T*>(storage);
      _end = _first + size;
      ::new (static_cast<void*>(_end)) T(appended);
      ++_end;
      _storageEnd = _first + newCapacity;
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
      InvalidateFrom(_first);
      DestroyElements(_first, _end);
      Deallocate(_first, capacity);
      _first = storage;
      _end = storage + size + 1;
      _storageEnd = storage + newCapacity;
    }
  }

  T* _first = nullptr;
  T* _end = nullptr;
  T* _storageEnd = nullptr;
  mutable QORUtIteratorTracker _tracker;
};
