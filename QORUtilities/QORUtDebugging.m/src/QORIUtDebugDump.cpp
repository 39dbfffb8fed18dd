// The list of QORIUtDebugDump_var handles, PLXListValQORIUtDebugDump_var.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "PLXBaseUnknown.h"
#include "PLXFatalError.h"
#include "PLXHashTable.h"
#include "PLXListValQORIUtDebugDump_var.h"
#include "QORUtReportedSites.h"

namespace {

using Element = QORIUtDebugDump_var;

// Positions count from 1: an access takes 1 to the size, an insertion one more, to allow adding at
// the end.
constexpr const char* kPositionMessage = "AssertionFailed:iPos > 0 && iPos <= _Size";
constexpr const char* kInsertMessage = "AssertionFailed:iPos >= 1 && iPos <= _Size+1";
constexpr const char* kSwapMessage =
    "AssertionFailed:iPos1 > 0 && iPos1 <= _Size && iPos2 > 0 && iPos2 <= _Size";
constexpr const char* kSizeMessage = "AssertionFailed:_Size < INT_MAX";

// Because this is noreturn, callers go straight on after a check, and the code below it relies on
// the tested range.
[[noreturn]] void Fail(const char* iMessage) {
  PLXFatalError::Report(QORIUtDebugDumpSourceFile, QORIUtDebugDumpFatalLine, iMessage);
}

// The element's identity: its object's answer to a query for CLSID_PLXBaseUnknown, the query's
// reference given back at once; null for an empty handle or an object that gives no answer.
IUnknown* IdentityOf(const Element& iElement) { return PLXIdentityOf(iElement.Get()); }

// The compare function of the sort under way on this thread.
thread_local PLXListValQORIUtDebugDump_var::PFCompare tCompare = nullptr;

// qsort orders an array of pointers to the slots; the caller's function sees the elements.
int CompareSlots(const void* iLeft, const void* iRight) {
  return tCompare(*static_cast<const Element* const*>(iLeft),
                  *static_cast<const Element* const*>(iRight));
}

}  // namespace

PLXListValQORIUtDebugDump_var::PLXListValQORIUtDebugDump_var() = default;

PLXListValQORIUtDebugDump_var::PLXListValQORIUtDebugDump_var(int iCapacity) {
  // A capacity below 2 allocates nothing and leaves the list on the storage it starts with.
  if (iCapacity >= 2) Grow(iCapacity);
}

PLXListValQORIUtDebugDump_var::PLXListValQORIUtDebugDump_var(int iCapacity, int)
    : PLXListValQORIUtDebugDump_var(iCapacity) {}

PLXListValQORIUtDebugDump_var::PLXListValQORIUtDebugDump_var(
    const PLXListValQORIUtDebugDump_var& iOther) {
  // Growing once to the exact size spares Append a second allocation.
  if (iOther._size > _capacity) Grow(iOther._size);
  Append(iOther);
}

PLXListValQORIUtDebugDump_var::~PLXListValQORIUtDebugDump_var() {
  RemoveAll(PLXCollec::KeepAllocation);
  // The inline slot did not come from new[], so only a block obtained by Grow may be freed.
  if (_storage != _inlineSlot) FreeStorage(_storage);
}

PLXListValQORIUtDebugDump_var& PLXListValQORIUtDebugDump_var::operator=(
    const PLXListValQORIUtDebugDump_var& iOther) {
  // Without this test, assigning a list to itself would empty the source before it is copied.
  if (this == &iOther) return *this;
  RemoveAll(PLXCollec::KeepAllocation);
  if (_capacity < iOther._size) Grow(iOther._size);
  Append(iOther);
  return *this;
}

// Compares the stored interface pointers in order, not the identities that Locate uses. Two
// handles that reach one object through different pointers therefore differ here but match there.
bool PLXListValQORIUtDebugDump_var::operator==(const PLXListValQORIUtDebugDump_var& iOther) const {
  if (_size != iOther._size) return false;
  for (int i = 0; i < _size; ++i) {
    if (_storage[i].Get() != iOther._storage[i].Get()) return false;
  }
  return true;
}

bool PLXListValQORIUtDebugDump_var::operator!=(const PLXListValQORIUtDebugDump_var& iOther) const {
  return !(*this == iOther);
}

// The reference designates a slot of the current block, so it is no longer valid once the list
// grows.
Element& PLXListValQORIUtDebugDump_var::operator[](int iPos) {
  if (iPos < 1 || iPos > _size) Fail(kPositionMessage);
  return _storage[iPos - 1];
}

const Element& PLXListValQORIUtDebugDump_var::operator[](int iPos) const {
  if (iPos < 1 || iPos > _size) Fail(kPositionMessage);
  return _storage[iPos - 1];
}

// new[] builds each element as an empty handle, which Grow counts on for the slots past the size.
void PLXListValQORIUtDebugDump_var::GetStorage(int iCount, Element*& oStorage) {
  oStorage = iCount > 0 ? new Element[static_cast<std::size_t>(iCount)] : nullptr;
}

void PLXListValQORIUtDebugDump_var::FreeStorage(Element*& ioStorage) {
  delete[] ioStorage;
  ioStorage = nullptr;
}

// Leaves oList null when iCount is outside 1 to the size. Otherwise the caller owns the array, to
// be freed with delete[], but not the objects: the identities carry no reference and can be null.
void PLXListValQORIUtDebugDump_var::GetImplementationList(int iCount, IUnknown**& oList) const {
  oList = nullptr;
  if (iCount < 1 || iCount > _size) return;
  oList = new IUnknown*[static_cast<std::size_t>(iCount)];
  for (int i = 0; i < iCount; ++i) oList[i] = IdentityOf(_storage[i]);
}

// iCapacity must be at least the size, or the moves would run past the new block. The block is
// obtained before anything changes, so the list stays intact if the allocation throws.
void PLXListValQORIUtDebugDump_var::Grow(int iCapacity) {
  Element* fresh = nullptr;
  GetStorage(iCapacity, fresh);
  // The handles move over with their references, uncounted; the tail stays empty.
  for (int i = 0; i < _size; ++i) fresh[i] = std::move(_storage[i]);
  if (_storage != _inlineSlot) FreeStorage(_storage);
  _storage = fresh;
  _capacity = iCapacity;
}

int PLXListValQORIUtDebugDump_var::DoubledCapacity() const {
  if (_capacity == INT_MAX) Fail(kSizeMessage);
  // Doubling keeps repeated appends cheap. A capacity of 4 gives 8, while one above 1073741823
  // would overflow an int when doubled and gives INT_MAX instead.
  return _capacity > INT_MAX / 2 ? INT_MAX : _capacity * 2;
}

// Tells whether iValue is a slot of this list's block, counting the unused ones too. std::less and
// std::less_equal order unrelated pointers reliably, which the built-in operators do not promise.
bool PLXListValQORIUtDebugDump_var::Holds(const Element& iValue) const {
  return std::less_equal<const Element*>()(_storage, &iValue) &&
         std::less<const Element*>()(&iValue, _storage + _capacity);
}

// ioValue must lie outside this list, because Grow would move its content away first.
void PLXListValQORIUtDebugDump_var::AppendMoved(Element&& ioValue) {
  if (_size == _capacity) Grow(DoubledCapacity());
  _storage[_size++] = std::move(ioValue);
}

void PLXListValQORIUtDebugDump_var::InsertMoved(int iPos, Element&& ioValue) {
  if (_size == _capacity) Grow(DoubledCapacity());
  // Moving from the end keeps a handle from being overwritten before it has moved. Inserting at
  // position 2 of a, b, c moves c to index 3, then b to index 2, and frees index 1 for the new
  // value.
  std::move_backward(_storage + iPos - 1, _storage + _size, _storage + _size + 1);
  _storage[iPos - 1] = std::move(ioValue);
  ++_size;
}

void PLXListValQORIUtDebugDump_var::Append(const Element& iValue) {
  // A value held by this list is copied first: growing moves it.
  if (Holds(iValue)) return AppendMoved(Element(iValue));
  if (_size == _capacity) Grow(DoubledCapacity());
  _storage[_size++] = iValue;
}

void PLXListValQORIUtDebugDump_var::Append(const PLXListValQORIUtDebugDump_var& iList) {
  const int count = iList._size;  // taken first: iList may be this list
  if (count == 0) return;
  // The sum is taken in long long because two int sizes can overflow an int.
  if (static_cast<long long>(_size) + count > INT_MAX) Fail(kSizeMessage);
  if (_size + count > _capacity) Grow(_size + count);
  // Appending a list to itself works: after Grow both names see the new block, and the fixed count
  // stops the loop, so a, b becomes a, b, a, b.
  for (int i = 0; i < count; ++i) _storage[_size++] = iList._storage[i];
}

void PLXListValQORIUtDebugDump_var::InsertAt(int iPos, const Element& iValue) {
  if (iPos < 1 || iPos > _size + 1) Fail(kInsertMessage);
  // The copy is made before anything shifts, since iValue may be an element of this list.
  InsertMoved(iPos, Element(iValue));
}

void PLXListValQORIUtDebugDump_var::InsertAfter(int iPos, const Element& iValue) {
  // Position 0 is allowed and inserts at the front.
  if (iPos < 0 || iPos > _size) Fail(kInsertMessage);
  InsertAt(iPos + 1, iValue);
}

void PLXListValQORIUtDebugDump_var::Replace(int iPos, const Element& iValue) {
  if (iPos < 1 || iPos > _size) Fail(kPositionMessage);
  _storage[iPos - 1] = iValue;
}

// Finds the first element at or after iStart with the same object identity, a start below 1
// counting as 1. An empty iValue finds the first element without an identity. Zero means not
// found, as no position is 0.
int PLXListValQORIUtDebugDump_var::Locate(const Element& iValue, int iStart) const {
  IUnknown* identity = IdentityOf(iValue);
  for (int i = std::max(iStart, 1); i <= _size; ++i) {
    if (IdentityOf(_storage[i - 1]) == identity) return i;
  }
  return 0;
}

int PLXListValQORIUtDebugDump_var::NbOccur(const Element& iValue) const {
  IUnknown* identity = IdentityOf(iValue);
  int count = 0;
  for (int i = 0; i < _size; ++i) {
    if (IdentityOf(_storage[i]) == identity) ++count;
  }
  return count;
}

// Removes the first match only and returns the position it had, or 0 when there was none.
int PLXListValQORIUtDebugDump_var::RemoveValue(const Element& iValue) {
  const int pos = Locate(iValue);
  if (pos) RemovePosition(pos);
  return pos;
}

void PLXListValQORIUtDebugDump_var::RemovePosition(int iPos) {
  if (iPos < 1 || iPos > _size) Fail(kPositionMessage);
  // Released once the gap is closed: releasing may run code that uses this list.
  Element doomed(std::move(_storage[iPos - 1]));
  // Closes the gap by moving each later handle down one slot; for the last position the range is
  // empty.
  std::move(_storage + iPos, _storage + _size, _storage + iPos - 1);
  --_size;
}

int PLXListValQORIUtDebugDump_var::Remove(const PLXListValQORIUtDebugDump_var& iList) {
  // The loop below would shrink iList while walking it, so removing a list from itself is handled
  // apart.
  if (this == &iList) {
    const int removed = _size;
    RemoveAll(PLXCollec::ReleaseAllocation);
    return removed;
  }
  int removed = 0;
  for (int i = 0; i < iList._size; ++i) {
    // Each element of iList takes out at most one match: removing a from a, a, b leaves a, b and
    // counts 1.
    if (RemoveValue(iList._storage[i])) ++removed;
  }
  return removed;
}

void PLXListValQORIUtDebugDump_var::RemoveAll(PLXCollec::MemoryHandling iHandling) {
  while (_size > 0) {
    // The handle leaves the list and the size drops before the release at the end of the block, so
    // code run by that release sees a consistent list.
    Element doomed(std::move(_storage[_size - 1]));
    --_size;
  }
  if (iHandling == PLXCollec::ReleaseAllocation && _storage != _inlineSlot) {
    FreeStorage(_storage);
    _storage = _inlineSlot;
    _capacity = _SBSize;
  }
}

// iDoomed needs one entry per element. Kept elements slide down in order, and the removed ones are
// held in a vector until the size is set, so they are released only after the list is consistent
// again.
int PLXListValQORIUtDebugDump_var::RemoveMarked(const bool* iDoomed,
                                                PLXListValQORIUtDebugDump_var* ioRemoved) {
  std::vector<Element> removed;
  int kept = 0;
  for (int i = 0; i < _size; ++i) {
    if (iDoomed[i]) {
      // The test avoids moving an element onto itself. With only the second of three marked, the
      // first stays put and the third moves to index 1.
      removed.push_back(std::move(_storage[i]));
    } else if (kept++ != i) {
      _storage[kept - 1] = std::move(_storage[i]);
    }
  }
  _size = kept;
  if (ioRemoved) {
    for (const Element& element : removed) ioRemoved->Append(element);
  }
  return static_cast<int>(removed.size());
}

int PLXListValQORIUtDebugDump_var::RemoveDuplicatesInto(PLXListValQORIUtDebugDump_var* ioRemoved) {
  if (_size < 2) return 0;
  PLXHashTable seen(_size);
  std::unique_ptr<bool[]> later(new bool[static_cast<std::size_t>(_size)]);
  for (int i = 0; i < _size; ++i) {
    IUnknown* identity = IdentityOf(_storage[i]);
    // The first element of each identity stays and later ones are marked. Elements without an
    // identity are never marked, so a, b, a, null, null becomes a, b, null, null.
    later[static_cast<std::size_t>(i)] = identity && seen.Insert(identity) == 0;
  }
  return RemoveMarked(later.get(), ioRemoved);
}

int PLXListValQORIUtDebugDump_var::RemoveDuplicates() { return RemoveDuplicatesInto(nullptr); }

void PLXListValQORIUtDebugDump_var::RemoveDuplicates(PLXListValQORIUtDebugDump_var& ioRemoved) {
  RemoveDuplicatesInto(&ioRemoved);
}

int PLXListValQORIUtDebugDump_var::RemoveNulls() {
  if (_size == 0) return 0;
  std::unique_ptr<bool[]> doomed(new bool[static_cast<std::size_t>(_size)]);
  for (int i = 0; i < _size; ++i)
    doomed[static_cast<std::size_t>(i)] = IdentityOf(_storage[i]) == nullptr;
  return RemoveMarked(doomed.get(), nullptr);
}

void PLXListValQORIUtDebugDump_var::Size(int iSize, const Element* iFill) {
  if (iSize < 0) iSize = 0;
  if (iSize <= _size) {
    while (_size > iSize) {
      Element doomed(std::move(_storage[_size - 1]));
      --_size;
    }
    return;
  }
  if (iFill && Holds(*iFill)) {
    const Element fill(*iFill);  // growing moves the element iFill designates
    // This recurs once only, because the local copy lies outside the block.
    return Size(iSize, &fill);
  }
  if (iSize > _capacity) Grow(iSize);
  // Without iFill only the size advances, which relies on the slots past it being empty handles.
  for (; _size < iSize; ++_size) {
    if (iFill) _storage[_size] = *iFill;
  }
}

void PLXListValQORIUtDebugDump_var::Max(int iCapacity) {
  if (iCapacity > _capacity) Grow(iCapacity);
}

void PLXListValQORIUtDebugDump_var::Swap(int iPos1, int iPos2) {
  if (iPos1 < 1 || iPos1 > _size || iPos2 < 1 || iPos2 > _size) Fail(kSwapMessage);
  std::swap(_storage[iPos1 - 1], _storage[iPos2 - 1]);
}

void PLXListValQORIUtDebugDump_var::QuickSort(PFCompare iCompare) {
  if (!iCompare || _size < 2) return;
  // qsort moves bytes, so it orders pointers to the slots, never the handles themselves.
  std::vector<Element*> order(static_cast<std::size_t>(_size));
  for (int i = 0; i < _size; ++i) order[static_cast<std::size_t>(i)] = &_storage[i];
  // The earlier function is put back afterwards, so a compare function may itself sort another
  // such list.
  const PFCompare previous = std::exchange(tCompare, iCompare);
  std::qsort(order.data(), order.size(), sizeof(Element*), &CompareSlots);
  tCompare = previous;

  // The handles are gathered apart before being written back, since writing straight into a slot
  // could overwrite one not yet moved.
  std::vector<Element> sorted;
  sorted.reserve(order.size());
  for (Element* slot : order) sorted.push_back(std::move(*slot));
  std::move(sorted.begin(), sorted.end(), _storage);
}

// Adds to ioResult without clearing it, matching by identity. Repeats in iA are kept, whatever
// their number in iB.
void PLXListValQORIUtDebugDump_var::Intersection(const PLXListValQORIUtDebugDump_var& iA,
                                                 const PLXListValQORIUtDebugDump_var& iB,
                                                 PLXListValQORIUtDebugDump_var& ioResult) {
  if (&iA == &iB) {
    ioResult.Append(iA);
    return;
  }
  if (iA._size == 0 || iB._size == 0) return;
  PLXHashTable inB(iB._size);
  bool nullInB = false;
  for (int i = 0; i < iB._size; ++i) {
    IUnknown* identity = IdentityOf(iB._storage[i]);
    // Null identities stay out of the table and are tracked by the flag instead.
    if (identity) {
      inB.Insert(identity);
    } else {
      nullInB = true;
    }
  }
  // Collected apart, so that ioResult may be iA or iB.
  PLXListValQORIUtDebugDump_var common;
  // Walking iA backwards gives the matches in reverse: a, b, c with a, c appends c, then a. The
  // same-list case above keeps the order.
  for (int i = iA._size - 1; i >= 0; --i) {
    IUnknown* identity = IdentityOf(iA._storage[i]);
    if (identity ? inB.Locate(identity) != nullptr : nullInB) common.Append(iA._storage[i]);
  }
  ioResult.Append(common);
}
