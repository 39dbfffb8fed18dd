/// @file
/// A 1-based list of QORIUtDebugDump_var handles for the modules that use that interface; each
/// element holds one reference. Elements are the same when their objects have the same identity
/// (the answer to a query for CLSID_PLXBaseUnknown), so handles on two interfaces of one object
/// count as one element; equality of lists compares the handles' pointers instead.
///
/// A position out of range is a fatal programming error reported through PLXFatalError. The
/// report does not return (the default handler ends the process); the list is left as it was.
#pragma once

#include "PLXCollec.h"
#include "QORIUtDebugDump.h"
#include "QORUtGeneralExport.h"

class ExportedByQORUtGeneral PLXListValQORIUtDebugDump_var {
 public:
  /// Negative, zero or positive as *iLeft orders before, with or after *iRight.
  using PFCompare = int (*)(const QORIUtDebugDump_var* iLeft, const QORIUtDebugDump_var* iRight);

  /// Empty, on the inline slot (capacity 1).
  PLXListValQORIUtDebugDump_var();
  /// Empty with room for iCapacity elements; below 2, as the default.
  explicit PLXListValQORIUtDebugDump_var(int iCapacity);
  /// The same; the second argument is not used.
  PLXListValQORIUtDebugDump_var(int iCapacity, int iUnused);
  /// Copies of iOther's handles, with a capacity of exactly its size (at least 1).
  PLXListValQORIUtDebugDump_var(const PLXListValQORIUtDebugDump_var& iOther);
  /// Releases the elements from the last to the first.
  virtual ~PLXListValQORIUtDebugDump_var();

  /// Nothing for self-assignment; otherwise releases every element, then copies iOther's
  /// handles, growing to exactly its size when needed.
  PLXListValQORIUtDebugDump_var& operator=(const PLXListValQORIUtDebugDump_var& iOther);
  /// Equal when the sizes are equal and each pair of elements holds the same pointer.
  bool operator==(const PLXListValQORIUtDebugDump_var& iOther) const;
  bool operator!=(const PLXListValQORIUtDebugDump_var& iOther) const;

  /// The element at iPos (1 to Size()). References are invalidated by any change of size.
  QORIUtDebugDump_var& operator[](int iPos);
  const QORIUtDebugDump_var& operator[](int iPos) const;

  [[nodiscard]] int Size() const { return _size; }
  /// The first slot: the inline slot or the heap array. Invalidated when the list grows.
  [[nodiscard]] const QORIUtDebugDump_var* Storage() const { return _storage; }

  /// Adds a copy of iValue at the end; a full list doubles its capacity.
  void Append(const QORIUtDebugDump_var& iValue);
  /// Adds copies of iList's elements in order (iList may be this list), growing to exactly the
  /// sum of the sizes when needed.
  void Append(const PLXListValQORIUtDebugDump_var& iList);
  /// Puts a copy of iValue at iPos (1 to Size() + 1), moving the elements from iPos on one
  /// place up; a full list doubles its capacity.
  void InsertAt(int iPos, const QORIUtDebugDump_var& iValue);
  /// InsertAt(iPos + 1, iValue).
  void InsertAfter(int iPos, const QORIUtDebugDump_var& iValue);
  /// Releases the element at iPos and puts a copy of iValue there.
  void Replace(int iPos, const QORIUtDebugDump_var& iValue);

  /// First position from iStart on whose identity is iValue's, or 0. A start below 1 counts as
  /// 1; a start beyond the size gives 0.
  [[nodiscard]] int Locate(const QORIUtDebugDump_var& iValue, int iStart = 1) const;
  /// Number of elements with iValue's identity.
  [[nodiscard]] int NbOccur(const QORIUtDebugDump_var& iValue) const;

  /// Removes the first element with iValue's identity; its position, or 0.
  int RemoveValue(const QORIUtDebugDump_var& iValue);
  /// Releases the element at iPos and closes the gap.
  void RemovePosition(int iPos);
  /// For each element of iList in order, removes the first element with its identity; iList
  /// being this list empties it back to the inline slot. Returns the number removed.
  int Remove(const PLXListValQORIUtDebugDump_var& iList);
  /// Releases every element; ReleaseAllocation also frees a heap array and returns to the inline
  /// slot, any other value keeps the storage.
  void RemoveAll(PLXCollec::MemoryHandling iHandling = PLXCollec::ReleaseAllocation);
  /// Keeps the first element of each identity and releases the later ones, keeping the order of
  /// the rest; elements of null identity all stay. Returns the number removed.
  int RemoveDuplicates();
  /// The same, appending a copy of each removed element to ioRemoved.
  void RemoveDuplicates(PLXListValQORIUtDebugDump_var& ioRemoved);
  /// Removes every element of null identity; returns the number removed.
  int RemoveNulls();

  /// Grows to iSize with copies of *iFill (empty handles when it is null), growing the storage
  /// to exactly iSize when needed; or releases the elements after iSize (a negative size
  /// empties).
  void Size(int iSize, const QORIUtDebugDump_var* iFill = nullptr);
  /// Grows the capacity to exactly iCapacity when it is smaller; never shrinks.
  void Max(int iCapacity);
  void Swap(int iPos1, int iPos2);
  /// Sorts the elements with the C library's qsort (not stably); a null compare leaves the list
  /// unchanged. References to elements then designate other elements.
  void QuickSort(PFCompare iCompare);

  /// iA and iB the same list: appends all of it to ioResult. Otherwise, when neither is empty,
  /// appends every element of iA whose identity occurs in iB, walking iA from its last element
  /// to its first. Any of the lists may be ioResult.
  static void Intersection(const PLXListValQORIUtDebugDump_var& iA,
                           const PLXListValQORIUtDebugDump_var& iB,
                           PLXListValQORIUtDebugDump_var& ioResult);

 protected:
  static const int _SBSize = 1;

  /// A new array of iCount empty handles (null for a count below 1).
  void GetStorage(int iCount, QORIUtDebugDump_var*& oStorage);
  /// Frees an array from GetStorage and nulls the pointer.
  void FreeStorage(QORIUtDebugDump_var*& ioStorage);
  /// A new array (freed with delete[]) of the identities of the first iCount elements, without
  /// references; null when iCount is not between 1 and the size.
  void GetImplementationList(int iCount, IUnknown**& oList) const;

 private:
  /// Gives the storage exactly iCapacity slots, moving the handles over without counting.
  void Grow(int iCapacity);
  int DoubledCapacity() const;
  bool Holds(const QORIUtDebugDump_var& iValue) const;
  void AppendMoved(QORIUtDebugDump_var&& ioValue);
  void InsertMoved(int iPos, QORIUtDebugDump_var&& ioValue);
  /// Removes the elements marked in iDoomed (one flag per element), keeping the order of the
  /// rest; each goes to ioRemoved first when it is not null. Returns the number removed.
  int RemoveMarked(const bool* iDoomed, PLXListValQORIUtDebugDump_var* ioRemoved);
  int RemoveDuplicatesInto(PLXListValQORIUtDebugDump_var* ioRemoved);

 protected:
  int _size = 0;
  int _capacity = _SBSize;
  QORIUtDebugDump_var _inlineSlot[_SBSize];
  QORIUtDebugDump_var* _storage = _inlineSlot;
};
