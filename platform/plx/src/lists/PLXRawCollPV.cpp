/*
 * Keeps an ordered, growable array of untyped pointers, addressed from position 1 while the
 * storage is indexed from 0. Growth, shrinking and release go through one reallocation routine,
 * and the editing methods shift elements to keep the first _size slots contiguous. Copies are
 * shallow: the list owns its array, not the objects pointed to. Null is an ordinary element, which
 * the set-like operations handle apart because the hash table cannot store it. Sorting and
 * comparison fall back to address order when given no compare function.
 */
#include "PLXRawCollPV.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdlib>
#include <functional>

#include "PLXFatalError.h"
#include "PLXHashTable.h"

namespace {

constexpr const char* kSourceFile = "platform\\plx\\src\\lists\\PLXRawCollPV";
constexpr const char* kPositionMessage = "AssertionFailed:iPos > 0 && iPos <= _Size";
constexpr const char* kInsertMessage = "AssertionFailed:iPos >= 1 && iPos <= _Size+1";
constexpr const char* kRangeMessage = "AssertionFailed:iPos > 0 && iPos+iCount-1 <= _Size";
constexpr const char* kSwapMessage =
    "AssertionFailed:iPos1 > 0 && iPos1 <= _Size && iPos2 > 0 && iPos2 <= _Size";
constexpr const char* kSizeMessage = "PLXRawCollPV: too many elements";

// Uses std::less because the built-in operator gives no guaranteed order for pointers into
// unrelated objects.
int CompareByAddress(void* iLeft, void* iRight) {
  if (std::less<void*>()(iLeft, iRight)) return -1;
  return std::less<void*>()(iRight, iLeft) ? 1 : 0;
}

struct SortContext {
  PLXRawCollPV::PFCompareWithContext compare;
  void* context;
};

// The sort passes the addresses of two slots, so each is dereferenced once to obtain the element
// that the caller's function expects.
int CompareSlots(const void* iLeft, const void* iRight, void* iContext) {
  const auto* sort = static_cast<const SortContext*>(iContext);
  return sort->compare(*static_cast<void* const*>(iLeft), *static_cast<void* const*>(iRight),
                       sort->context);
}

// Adapts a plain compare function to the form with a context. The context is the address of the
// function pointer, not the function itself, so that pointer variable must outlive the sort.
int CompareWithoutContext(void* iLeft, void* iRight, void* iContext) {
  return (*static_cast<PLXRawCollPV::PFCompare*>(iContext))(iLeft, iRight);
}

// The capacity for iNeeded elements when the list doubles.
int DoubledCapacity(int iCapacity, int iNeeded) {
  if (iNeeded == INT_MAX) PLXFatalError::Report(kSourceFile, __LINE__, kSizeMessage);
  if (iCapacity < 1) return std::max(1, iNeeded);
  // Doubling in 64 bits cannot overflow before the result is capped at INT_MAX. A capacity of 4
  // with 5 needed gives 8.
  long long capacity = iCapacity;
  while (capacity < iNeeded) capacity *= 2;
  return static_cast<int>(std::min<long long>(capacity, INT_MAX));
}

}  // namespace

PLXRawCollPV::PLXRawCollPV(int iCapacity) {
  if (iCapacity > 0) Reserve(iCapacity);
}

PLXRawCollPV::PLXRawCollPV(const PLXRawCollPV& iOther) { Append(iOther); }

PLXRawCollPV::PLXRawCollPV(void* const* iArray, int iCount) {
  if (iCount < 1) return;
  if (!iArray) PLXFatalError::Report(kSourceFile, __LINE__, "AssertionFailed:iArray != NULL");
  Reserve(iCount);
  std::copy(iArray, iArray + iCount, _storage);
  _size = iCount;
}

PLXRawCollPV::~PLXRawCollPV() { delete[] _storage; }

// Reuses the present array when it is large enough, so assigning a shorter list does not reduce
// the capacity.
PLXRawCollPV& PLXRawCollPV::operator=(const PLXRawCollPV& iOther) {
  if (this == &iOther) return *this;
  if (_capacity < iOther._size) Reserve(iOther._size);
  std::copy(iOther._storage, iOther._storage + iOther._size, _storage);
  _size = iOther._size;
  return *this;
}

bool PLXRawCollPV::operator==(const PLXRawCollPV& iOther) const {
  return _size == iOther._size && std::equal(_storage, _storage + _size, iOther._storage);
}

// The caller passes its own line number so that the report points to the failing method rather
// than to this helper.
void PLXRawCollPV::CheckPosition(int iPos, int iLine) const {
  if (iPos < 1 || iPos > _size) PLXFatalError::Report(kSourceFile, iLine, kPositionMessage);
}

// The returned reference points into the array, so it becomes invalid once the list reallocates.
void*& PLXRawCollPV::operator[](int iPos) {
  CheckPosition(iPos, __LINE__);
  return _storage[iPos - 1];
}

void* PLXRawCollPV::operator[](int iPos) const {
  CheckPosition(iPos, __LINE__);
  return _storage[iPos - 1];
}

// Sets the capacity exactly, upwards or downwards, but never below the element count. A request of
// 3 for a list of 5 elements gives 5. Reallocation invalidates pointers into the old array.
void PLXRawCollPV::Reserve(int iCapacity) {
  iCapacity = std::max(iCapacity, _size);
  if (iCapacity == _capacity) return;
  void** fresh = iCapacity > 0 ? new void*[static_cast<std::size_t>(iCapacity)]() : nullptr;
  std::copy(_storage, _storage + _size, fresh);
  delete[] _storage;
  _storage = fresh;
  _capacity = iCapacity;
}

void PLXRawCollPV::Size(int iSize) {
  if (iSize < 0) iSize = 0;
  if (iSize > _capacity) Reserve(iSize);
  // Slots past the old size may still hold pointers from before a shrink, so the newly exposed
  // elements are cleared here.
  if (iSize > _size) std::fill(_storage + _size, _storage + iSize, nullptr);
  _size = iSize;
}

void PLXRawCollPV::Append(void* iPointer) {
  if (_size == _capacity) Reserve(DoubledCapacity(_capacity, _size + 1));
  _storage[_size++] = iPointer;
}

void PLXRawCollPV::Append(const PLXRawCollPV& iList) {
  const int count = iList._size;  // taken first: iList may be this list
  if (count == 0) return;
  if (static_cast<long long>(_size) + count > INT_MAX) {
    PLXFatalError::Report(kSourceFile, __LINE__, kSizeMessage);
  }
  if (_size + count > _capacity) Reserve(_size + count);
  // The source pointer is read after Reserve. When a list is appended to itself, this picks up the
  // new array instead of the freed one.
  std::copy(iList._storage, iList._storage + count, _storage + _size);
  _size += count;
}

void PLXRawCollPV::InsertAt(int iPos, void* iPointer) {
  if (iPos < 1 || iPos > _size + 1) PLXFatalError::Report(kSourceFile, __LINE__, kInsertMessage);
  if (_size == _capacity) Reserve(DoubledCapacity(_capacity, _size + 1));
  // Copying from the end backwards keeps the overlapping ranges from overwriting elements not yet
  // moved. Position _size + 1 moves nothing and acts as an append.
  std::copy_backward(_storage + iPos - 1, _storage + _size, _storage + _size + 1);
  _storage[iPos - 1] = iPointer;
  ++_size;
}

// Returns a position counted from 1, which leaves 0 free to mean not found. A start below 1 is
// treated as 1.
int PLXRawCollPV::Locate(void* iPointer, int iStart) const {
  for (int i = std::max(iStart, 1); i <= _size; ++i) {
    if (_storage[i - 1] == iPointer) return i;
  }
  return 0;
}

int PLXRawCollPV::NbOccur(void* iPointer) const {
  return static_cast<int>(std::count(_storage, _storage + _size, iPointer));
}

int PLXRawCollPV::RemoveValue(void* iPointer) {
  const int pos = Locate(iPointer);
  if (pos) RemovePosition(pos);
  return pos;
}

// Removes one occurrence for each entry in iList, not all equal elements. Removing {A} from {A, A,
// B} leaves {A, B} and returns 1.
int PLXRawCollPV::Remove(const PLXRawCollPV& iList) {
  // Without this case, the removals would shift the very list being walked.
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

void PLXRawCollPV::RemovePosition(int iPos) {
  CheckPosition(iPos, __LINE__);
  std::copy(_storage + iPos, _storage + _size, _storage + iPos - 1);
  _storage[--_size] = nullptr;
}

void PLXRawCollPV::RemovePosition(int iPos, unsigned int iCount) {
  // The position is tested first, so the remaining length is positive before its conversion to
  // unsigned. A count of 0 is accepted at a valid position and removes nothing.
  if (iPos < 1 || iPos > _size || iCount > static_cast<unsigned int>(_size - iPos + 1)) {
    PLXFatalError::Report(kSourceFile, __LINE__, kRangeMessage);
  }
  const int count = static_cast<int>(iCount);
  std::copy(_storage + iPos - 1 + count, _storage + _size, _storage + iPos - 1);
  std::fill(_storage + _size - count, _storage + _size, nullptr);
  _size -= count;
}

void PLXRawCollPV::RemoveAll(PLXCollec::MemoryHandling iHandling) {
  // The size must drop first, because Reserve will not go below it and would keep the array.
  _size = 0;
  if (iHandling == PLXCollec::ReleaseAllocation) {
    Reserve(0);
  } else {
    std::fill(_storage, _storage + _capacity, nullptr);
  }
}

// Keeps the first occurrence of each pointer, in order, and every null. {A, null, B, A, null}
// becomes {A, null, B, null} and the result is 1. Elements are matched by address, since the table
// is built without functions.
int PLXRawCollPV::RemoveDuplicates(PLXRawCollPV* ioRemoved) {
  PLXHashTable seen(_size);
  PLXRawCollPV removed;
  int kept = 0;
  for (int i = 0; i < _size; ++i) {
    void* element = _storage[i];
    if (element && seen.Insert(element) == 0) {
      removed.Append(element);
    } else {
      _storage[kept++] = element;
    }
  }
  std::fill(_storage + kept, _storage + _size, nullptr);
  _size = kept;
  // Appending comes after the list has its final size, so ioRemoved may even be this list.
  if (ioRemoved) ioRemoved->Append(removed);
  return removed._size;
}

int PLXRawCollPV::RemoveNulls() {
  void** end = std::remove(_storage, _storage + _size, nullptr);
  const int removed = static_cast<int>((_storage + _size) - end);
  _size -= removed;
  return removed;
}

void PLXRawCollPV::Swap(int iPos1, int iPos2) {
  if (iPos1 < 1 || iPos1 > _size || iPos2 < 1 || iPos2 > _size) {
    PLXFatalError::Report(kSourceFile, __LINE__, kSwapMessage);
  }
  std::swap(_storage[iPos1 - 1], _storage[iPos2 - 1]);
}

int PLXRawCollPV::FillArray(void** oArray, int iMaxCount) const {
  const int count = std::min(std::max(iMaxCount, 0), _size);
  // A null array is accepted when there is nothing to copy.
  if (count > 0 && !oArray) {
    PLXFatalError::Report(kSourceFile, __LINE__, "AssertionFailed:oArray != NULL");
  }
  std::copy(_storage, _storage + count, oArray);
  return count;
}

void PLXRawCollPV::QuickSort(PFCompare iCompare) {
  if (!iCompare) iCompare = &CompareByAddress;
  // The address of the local parameter serves as context, which works because the sort finishes
  // before this method returns.
  QuickSort(&CompareWithoutContext, &iCompare);
}

void PLXRawCollPV::QuickSort(PFCompareWithContext iCompare, void* iContext) {
  // The typed null selects the overload without a context, which then substitutes address order.
  if (!iCompare) return QuickSort(PFCompare{nullptr});
  if (_size < 2) return;
  // The C library's sort stays within the array even when the compare function is inconsistent.
  SortContext context{iCompare, iContext};
  qsort_r(_storage, static_cast<std::size_t>(_size), sizeof(void*), &CompareSlots, &context);
}

// Appends the elements of iA also found in iB to ioResult, keeping its earlier contents. Repeats
// in iA are kept, and the walk from the end reverses their order: {A, B, A, C} with {A, C} gives
// {C, A, A}. Passing the same list twice instead appends it in its own order.
void PLXRawCollPV::Intersection(const PLXRawCollPV& iA, const PLXRawCollPV& iB,
                                PLXRawCollPV& ioResult) {
  if (&iA == &iB) {
    ioResult.Append(iA);
    return;
  }
  if (iA._size == 0 || iB._size == 0) return;
  PLXHashTable inB(iB._size);
  bool nullInB = false;
  for (int i = 0; i < iB._size; ++i) {
    if (iB._storage[i]) {
      inB.Insert(iB._storage[i]);
    } else {
      nullInB = true;
    }
  }
  // Collected first, so that ioResult may be iA or iB.
  PLXRawCollPV common;
  for (int i = iA._size - 1; i >= 0; --i) {
    void* element = iA._storage[i];
    if (element ? inB.Locate(element) != nullptr : nullInB) common.Append(element);
  }
  ioResult.Append(common);
}

// Compares element by element, and the first difference decides. If the common part is equal, the
// shorter list comes first, so {A} against {A, B} gives -1.
int PLXRawCollPV::Compare(const PLXRawCollPV& iA, const PLXRawCollPV& iB, PFCompare iCompare) {
  if (!iCompare) iCompare = &CompareByAddress;
  const int common = std::min(iA._size, iB._size);
  for (int i = 0; i < common; ++i) {
    const int result = iCompare(iA._storage[i], iB._storage[i]);
    if (result != 0) return result;
  }
  return iA._size < iB._size ? -1 : (iA._size > iB._size ? 1 : 0);
}

int PLXRawCollPV::Compare(const PLXRawCollPV& iA, const PLXRawCollPV& iB,
                          PFCompareWithContext iCompare, void* iContext) {
  if (!iCompare) return Compare(iA, iB, PFCompare{nullptr});
  const int common = std::min(iA._size, iB._size);
  for (int i = 0; i < common; ++i) {
    const int result = iCompare(iA._storage[i], iB._storage[i], iContext);
    if (result != 0) return result;
  }
  return iA._size < iB._size ? -1 : (iA._size > iB._size ? 1 : 0);
}
