/// @file
/// The shared body of the platform's 1-based value lists: strings, counted handles and weak
/// references. A position out of range is a fatal programming error reported through
/// PLXFatalError; the list is left unchanged and never touches storage outside itself.
#pragma once

#include <algorithm>
#include <climits>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "PLXBaseUnknown.h"
#include "PLXBaseUnknown_WR.h"
#include "PLXBaseUnknown_var.h"
#include "PLXCollec.h"
#include "PLXFatalError.h"
#include "PLXHashTable.h"
#include "PLXRawCollPV.h"

/// Elements are the same when they are equal values.
template <class T>
struct PLXListValueTraits {
  static constexpr bool mByIdentity = false;
};

/// Elements are the same when their objects have the same identity (the answer to a query for
/// CLSID_PLXBaseUnknown), so handles on two interfaces of one object are the same element. An
/// empty handle, or an object that gives no answer, has a null identity.
struct PLXListHandleTraits {
  static constexpr bool mByIdentity = true;
  static IUnknown* IdentityOf(const PLXBaseUnknown_var& iElement) {
    return PLXIdentityOf(iElement.Get());
  }
};

/// As handles, through the referenced object; a reference whose object is gone has a null
/// identity.
struct PLXListWeakTraits {
  static constexpr bool mByIdentity = true;
  static IUnknown* IdentityOf(const PLXBaseUnknown_WR& iElement) {
    return PLXIdentityOf(iElement.Get());
  }
};

template <class T, class Traits>
class PLXListVal {
 public:
  /// Negative, zero or positive as *iLeft orders before, with or after *iRight.
  using PFCompare = int (*)(const T* iLeft, const T* iRight);

  /// An empty list with room for iCapacity elements (none for a capacity below 1).
  explicit PLXListVal(int iCapacity = 0) {
    if (iCapacity > 0) Reserve(iCapacity);
  }
  /// A list of copies of the first iCount elements of iArray.
  PLXListVal(const T* iArray, int iCount) {
    if (iCount < 1) return;
    if (!iArray) Fail(__LINE__, "AssertionFailed:iArray != NULL");
    Reserve(iCount);
    for (; _size < iCount; ++_size) _storage[_size] = iArray[_size];
  }
  PLXListVal(const PLXListVal& iOther) { Append(iOther); }
  /// Takes the storage of ioOther, which is left empty.
  PLXListVal(PLXListVal&& ioOther) noexcept
      : _size(std::exchange(ioOther._size, 0)),
        _capacity(std::exchange(ioOther._capacity, 0)),
        _storage(std::exchange(ioOther._storage, nullptr)) {}
  /// Releases the elements from the last to the first.
  virtual ~PLXListVal() {
    RemoveAll(PLXCollec::KeepAllocation);
    delete[] _storage;
  }

  /// Nothing for self-assignment; otherwise releases this list's elements and copies iOther's.
  PLXListVal& operator=(const PLXListVal& iOther) {
    if (this == &iOther) return *this;
    RemoveAll(PLXCollec::KeepAllocation);
    if (_capacity < iOther._size) Reserve(iOther._size);
    Append(iOther);
    return *this;
  }
  PLXListVal& operator=(PLXListVal&& ioOther) noexcept {
    if (this == &ioOther) return *this;
    PLXListVal doomed(std::move(*this));
    _size = std::exchange(ioOther._size, 0);
    _capacity = std::exchange(ioOther._capacity, 0);
    _storage = std::exchange(ioOther._storage, nullptr);
    return *this;
  }

  /// Equal when the sizes are equal and each pair of elements compares equal (for handles and
  /// weak references: the same pointer, not the same identity).
  bool operator==(const PLXListVal& iOther) const {
    if (_size != iOther._size) return false;
    for (int i = 0; i < _size; ++i) {
      if (!(_storage[i] == iOther._storage[i])) return false;
    }
    return true;
  }
  bool operator!=(const PLXListVal& iOther) const { return !(*this == iOther); }

  /// The element at iPos (1 to Size()). References are invalidated by any change of size.
  T& operator[](int iPos) {
    if (iPos < 1 || iPos > _size) Fail(__LINE__, kPositionMessage);
    return _storage[iPos - 1];
  }
  const T& operator[](int iPos) const {
    if (iPos < 1 || iPos > _size) Fail(__LINE__, kPositionMessage);
    return _storage[iPos - 1];
  }

  [[nodiscard]] int Size() const { return _size; }
  /// Number of elements the storage holds without growing.
  [[nodiscard]] int Capacity() const { return _capacity; }

  /// Grows to iSize with copies of *iFill (default values when it is null), the storage growing
  /// to exactly iSize when needed; or releases the elements after iSize (a negative size
  /// empties).
  void Size(int iSize, const T* iFill = nullptr) {
    if (iSize < 0) iSize = 0;
    if (iSize < _size) {
      while (_size > iSize) TakeLast();
      return;
    }
    if (iFill && Holds(*iFill)) {
      const T fill(*iFill);  ///< the storage may move under iFill
      return Size(iSize, &fill);
    }
    if (iSize > _capacity) Reserve(iSize);
    for (; _size < iSize; ++_size) {
      if (iFill) _storage[_size] = *iFill;
    }
  }
  /// Grows the storage to exactly iCapacity when it is smaller; never shrinks.
  void Max(int iCapacity) {
    if (iCapacity > _capacity) Reserve(iCapacity);
  }

  /// Adds a copy of iValue at the end; a full list doubles its capacity. Invalidates references
  /// to elements.
  void Append(const T& iValue) {
    if (_size == _capacity) {
      if (Holds(iValue)) return AppendMoved(T(iValue));  ///< the storage moves under iValue
      Reserve(Doubled());
    }
    _storage[_size++] = iValue;
  }
  /// Adds copies of iList's elements in order (iList may be this list); the storage grows to
  /// exactly the sum of the sizes when needed.
  void Append(const PLXListVal& iList) {
    const int count = iList._size;
    if (count == 0) return;
    if (static_cast<long long>(_size) + count > INT_MAX) Fail(__LINE__, kSizeMessage);
    if (_size + count > _capacity) Reserve(_size + count);
    for (int i = 0; i < count; ++i) _storage[_size++] = iList._storage[i];
  }
  /// Puts a copy of iValue at iPos (1 to Size() + 1), moving the elements from iPos on one place
  /// up; a full list doubles its capacity.
  void InsertAt(int iPos, const T& iValue) {
    if (iPos < 1 || iPos > _size + 1) Fail(__LINE__, kInsertMessage);
    if (Holds(iValue)) return InsertMoved(iPos, T(iValue));  ///< the elements move under iValue
    if (_size == _capacity) Reserve(Doubled());
    std::move_backward(_storage + iPos - 1, _storage + _size, _storage + _size + 1);
    _storage[iPos - 1] = iValue;
    ++_size;
  }
  void InsertAfter(int iPos, const T& iValue) {
    if (iPos < 0 || iPos > _size) Fail(__LINE__, kInsertMessage);
    InsertAt(iPos + 1, iValue);
  }
  /// Releases the element at iPos and puts a copy of iValue there.
  void Replace(int iPos, const T& iValue) {
    if (iPos < 1 || iPos > _size) Fail(__LINE__, kPositionMessage);
    _storage[iPos - 1] = iValue;
  }

  /// First position from iStart on (a start below 1 counts as 1) holding the same element as
  /// iValue, or 0.
  [[nodiscard]] int Locate(const T& iValue, int iStart = 1) const {
    const Key key = KeyOf(iValue);
    for (int i = std::max(iStart, 1); i <= _size; ++i) {
      if (Matches(_storage[i - 1], key)) return i;
    }
    return 0;
  }
  [[nodiscard]] int NbOccur(const T& iValue) const {
    const Key key = KeyOf(iValue);
    int count = 0;
    for (int i = 0; i < _size; ++i) {
      if (Matches(_storage[i], key)) ++count;
    }
    return count;
  }

  /// Removes the first element that is the same as iValue; its position, or 0.
  int RemoveValue(const T& iValue) {
    const int pos = Locate(iValue);
    if (pos) RemovePosition(pos);
    return pos;
  }
  /// Releases the element at iPos and closes the gap.
  void RemovePosition(int iPos) {
    if (iPos < 1 || iPos > _size) Fail(__LINE__, kPositionMessage);
    /// Taken out first: releasing it may run code that looks at this list.
    T doomed(std::move(_storage[iPos - 1]));
    std::move(_storage + iPos, _storage + _size, _storage + iPos - 1);
    _storage[--_size] = T();
  }
  /// For each element of iList in order, removes the first element that is the same; iList
  /// being this list empties it and gives the storage back. Returns the number removed.
  int Remove(const PLXListVal& iList) {
    if (this == &iList) {
      const int removed = _size;
      RemoveAll(PLXCollec::ReleaseAllocation);
      return removed;
    }
    int removed = 0;
    for (int i = 0; i < iList._size; ++i) {
      if (RemoveValue(iList._storage[i])) ++removed;
    }
    return removed;
  }
  /// Releases every element, from the last to the first; ReleaseAllocation also gives the
  /// storage back.
  void RemoveAll(PLXCollec::MemoryHandling iHandling = PLXCollec::ReleaseAllocation) {
    while (_size > 0) TakeLast();
    if (iHandling == PLXCollec::ReleaseAllocation) {
      delete[] _storage;
      _storage = nullptr;
      _capacity = 0;
    }
  }
  /// Keeps the first of each element and releases the later ones that are the same, keeping the
  /// order of the rest (for handles, elements of null identity all stay). Returns the number
  /// removed.
  int RemoveDuplicates() { return RemoveDuplicatesInto(nullptr); }
  /// The same, appending a copy of each removed element to ioRemoved.
  void RemoveDuplicates(PLXListVal& ioRemoved) { RemoveDuplicatesInto(&ioRemoved); }
  /// Removes every element of null identity; returns the number removed.
  int RemoveNulls() requires Traits::mByIdentity {
    return RemoveWhere(
        [this](int iIndex) { return Traits::IdentityOf(_storage[iIndex]) == nullptr; });
  }
  void Swap(int iPos1, int iPos2) {
    if (iPos1 < 1 || iPos1 > _size || iPos2 < 1 || iPos2 > _size) Fail(__LINE__, kSwapMessage);
    std::swap(_storage[iPos1 - 1], _storage[iPos2 - 1]);
  }
  /// Sorts the elements (not stably) with iCompare; a null compare leaves the list unchanged.
  void QuickSort(PFCompare iCompare) {
    if (!iCompare || _size < 2) return;
    PLXRawCollPV order(_size);
    for (int i = 0; i < _size; ++i) order.Append(&_storage[i]);
    order.QuickSort(&CompareElements, &iCompare);
    std::vector<T> sorted;
    sorted.reserve(static_cast<std::size_t>(_size));
    for (int i = 1; i <= _size; ++i) sorted.push_back(std::move(*static_cast<T*>(order[i])));
    std::move(sorted.begin(), sorted.end(), _storage);
  }

  /// Appends to ioResult every element of iA that is the same as an element of iB, walking iA
  /// from its last element to its first; iA and iB being the same list appends all of it; an
  /// empty list gives nothing. Any of the lists may be ioResult.
  static void Intersection(const PLXListVal& iA, const PLXListVal& iB, PLXListVal& ioResult) {
    if (&iA == &iB) {
      ioResult.Append(iA);
      return;
    }
    if (iA._size == 0 || iB._size == 0) return;
    PLXListVal common;
    if constexpr (Traits::mByIdentity) {
      PLXHashTable inB(iB._size);
      bool nullInB = false;
      for (int i = 0; i < iB._size; ++i) {
        IUnknown* identity = Traits::IdentityOf(iB._storage[i]);
        if (identity) {
          inB.Insert(identity);
        } else {
          nullInB = true;
        }
      }
      for (int i = iA._size - 1; i >= 0; --i) {
        IUnknown* identity = Traits::IdentityOf(iA._storage[i]);
        if (identity ? inB.Locate(identity) != nullptr : nullInB) common.Append(iA._storage[i]);
      }
    } else {
      for (int i = iA._size - 1; i >= 0; --i) {
        if (iB.Locate(iA._storage[i])) common.Append(iA._storage[i]);
      }
    }
    ioResult.Append(common);
  }

 private:
  /// What two elements are compared by: the identity for handles, the value otherwise.
  using Key = std::conditional_t<Traits::mByIdentity, IUnknown*, const T*>;

  static constexpr const char* kSourceFile = "platform\\plx\\include\\PLXListVal";
  static constexpr const char* kPositionMessage = "AssertionFailed:iPos > 0 && iPos <= _Size";
  static constexpr const char* kInsertMessage = "AssertionFailed:iPos >= 1 && iPos <= _Size+1";
  static constexpr const char* kSwapMessage =
      "AssertionFailed:iPos1 > 0 && iPos1 <= _Size && iPos2 > 0 && iPos2 <= _Size";
  static constexpr const char* kSizeMessage = "PLXListVal: too many elements";

  [[noreturn]] static void Fail(int iLine, const char* iMessage) {
    PLXFatalError::Report(kSourceFile, iLine, iMessage);
  }

  static Key KeyOf(const T& iElement) {
    if constexpr (Traits::mByIdentity) {
      return Traits::IdentityOf(iElement);
    } else {
      return &iElement;
    }
  }
  static bool Matches(const T& iElement, Key iKey) {
    if constexpr (Traits::mByIdentity) {
      return Traits::IdentityOf(iElement) == iKey;
    } else {
      return iElement == *iKey;
    }
  }

  static int CompareElements(void* iLeft, void* iRight, void* iContext) {
    return (*static_cast<PFCompare*>(iContext))(static_cast<const T*>(iLeft),
                                                static_cast<const T*>(iRight));
  }

  int Doubled() const {
    if (_capacity >= INT_MAX / 2) {
      if (_capacity == INT_MAX) Fail(__LINE__, kSizeMessage);
      return INT_MAX;
    }
    return _capacity < 1 ? 1 : _capacity * 2;
  }

  /// Gives the storage exactly iCapacity slots; the elements move over, the new slots hold
  /// default values. Leaves the list unchanged when the allocation fails.
  void Reserve(int iCapacity) {
    T* fresh = new T[static_cast<std::size_t>(iCapacity)];
    for (int i = 0; i < _size; ++i) fresh[i] = std::move(_storage[i]);
    delete[] _storage;
    _storage = fresh;
    _capacity = iCapacity;
  }

  /// Drops the last element; the list is consistent before the element is released.
  void TakeLast() {
    T doomed(std::move(_storage[_size - 1]));
    _storage[--_size] = T();
  }

  /// Removes the elements whose index iDoomed accepts, keeping the order of the rest, and
  /// releases them once the list is consistent again. Returns the number removed.
  template <class Predicate>
  int RemoveWhere(Predicate iDoomed, PLXListVal* ioRemoved = nullptr) {
    std::vector<bool> doomedAt(static_cast<std::size_t>(_size));
    for (int i = 0; i < _size; ++i) doomedAt[static_cast<std::size_t>(i)] = iDoomed(i);
    PLXListVal removed;
    int kept = 0;
    for (int i = 0; i < _size; ++i) {
      if (doomedAt[static_cast<std::size_t>(i)]) {
        removed.AppendMoved(std::move(_storage[i]));
      } else if (kept++ != i) {
        _storage[kept - 1] = std::move(_storage[i]);
      }
    }
    for (int i = kept; i < _size; ++i) _storage[i] = T();
    _size = kept;
    if (ioRemoved) ioRemoved->Append(removed);
    return removed._size;
  }
  void AppendMoved(T&& ioValue) {
    if (_size == _capacity) Reserve(Doubled());
    _storage[_size++] = std::move(ioValue);
  }
  void InsertMoved(int iPos, T&& ioValue) {
    if (_size == _capacity) Reserve(Doubled());
    std::move_backward(_storage + iPos - 1, _storage + _size, _storage + _size + 1);
    _storage[iPos - 1] = std::move(ioValue);
    ++_size;
  }
  /// Whether iValue lies in this list's storage.
  bool Holds(const T& iValue) const {
    return std::less_equal<const T*>()(_storage, &iValue) &&
           std::less<const T*>()(&iValue, _storage + _capacity);
  }

  int RemoveDuplicatesInto(PLXListVal* ioRemoved) {
    std::vector<bool> later(static_cast<std::size_t>(_size));
    if constexpr (Traits::mByIdentity) {
      PLXHashTable seen(_size);
      for (int i = 0; i < _size; ++i) {
        IUnknown* identity = Traits::IdentityOf(_storage[i]);
        later[static_cast<std::size_t>(i)] = identity && seen.Insert(identity) == 0;
      }
    } else if constexpr (requires(const T& iValue) { iValue < iValue; }) {
      /// Equal values sit together once ordered; a stable order keeps the first one first.
      std::vector<int> order(static_cast<std::size_t>(_size));
      for (int i = 0; i < _size; ++i) order[static_cast<std::size_t>(i)] = i;
      std::stable_sort(order.begin(), order.end(), [this](int iLeft, int iRight) {
        return _storage[iLeft] < _storage[iRight];
      });
      for (std::size_t i = 1; i < order.size(); ++i) {
        if (_storage[order[i]] == _storage[order[i - 1]]) {
          later[static_cast<std::size_t>(order[i])] = true;
        }
      }
    } else {
      for (int i = 1; i < _size; ++i) {
        for (int j = 0; j < i && !later[static_cast<std::size_t>(i)]; ++j) {
          later[static_cast<std::size_t>(i)] = _storage[j] == _storage[i];
        }
      }
    }
    return RemoveWhere([&later](int iIndex) { return later[static_cast<std::size_t>(iIndex)]; },
                       ioRemoved);
  }

  int _size = 0;
  int _capacity = 0;
  T* _storage = nullptr;
};
