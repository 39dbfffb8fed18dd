/// @file
/// The platform's untyped list of pointers, 1-based, under the typed pointer lists. It never owns
/// what the pointers designate. A position out of range is a fatal programming error reported
/// through PLXFatalError; the list is left unchanged and never touches storage outside itself.
#pragma once

#include "PLXCollec.h"
#include "PLXPlatformExport.h"

class ExportedByPLXPlatform PLXRawCollPV {
 public:
  /// Negative, zero or positive as iLeft orders before, with or after iRight.
  using PFCompare = int (*)(void* iLeft, void* iRight);
  /// The same, with the context given to the sorting or comparing operation.
  using PFCompareWithContext = int (*)(void* iLeft, void* iRight, void* iContext);

  /// An empty list with room for iCapacity pointers (none for a capacity below 1).
  explicit PLXRawCollPV(int iCapacity = 0);
  PLXRawCollPV(const PLXRawCollPV& iOther);
  /// A list of the first iCount pointers of iArray (empty for a count below 1).
  PLXRawCollPV(void* const* iArray, int iCount);
  virtual ~PLXRawCollPV();

  /// Nothing for self-assignment; otherwise this list becomes a copy of iOther.
  PLXRawCollPV& operator=(const PLXRawCollPV& iOther);
  /// Equal when the sizes are equal and each pair of elements holds the same pointer.
  bool operator==(const PLXRawCollPV& iOther) const;
  bool operator!=(const PLXRawCollPV& iOther) const { return !(*this == iOther); }

  /// The element at iPos (1 to Size()). The reference is invalidated by any change of size.
  void*& operator[](int iPos);
  void* operator[](int iPos) const;

  [[nodiscard]] int Size() const { return _size; }
  /// Number of elements the storage holds without growing.
  [[nodiscard]] int Capacity() const { return _capacity; }
  /// Grows with null pointers or drops the elements after iSize (a negative size empties).
  void Size(int iSize);

  /// Adds iPointer at the end; a full list doubles its capacity.
  void Append(void* iPointer);
  /// Adds the elements of iList in order (iList may be this list); grows to exactly the sum.
  void Append(const PLXRawCollPV& iList);
  /// Puts iPointer at iPos (1 to Size() + 1), moving the elements from iPos on one place up.
  void InsertAt(int iPos, void* iPointer);

  /// First position from iStart on (a start below 1 counts as 1) holding iPointer, or 0.
  [[nodiscard]] int Locate(void* iPointer, int iStart = 1) const;
  [[nodiscard]] int NbOccur(void* iPointer) const;

  /// Removes the first element holding iPointer; its position, or 0 when there is none.
  int RemoveValue(void* iPointer);
  /// For each element of iList in order, removes the first element holding the same pointer;
  /// iList being this list empties it. Returns the number removed.
  int Remove(const PLXRawCollPV& iList);
  /// Removes the element at iPos and closes the gap.
  void RemovePosition(int iPos);
  /// Removes iCount elements from iPos on; they must all lie within the list.
  void RemovePosition(int iPos, unsigned int iCount);
  /// Empties the list; ReleaseAllocation also gives the storage back.
  void RemoveAll(PLXCollec::MemoryHandling iHandling = PLXCollec::ReleaseAllocation);
  /// Keeps the first of each pointer and removes the later ones, keeping the order; null
  /// pointers all stay. Appends each removed pointer to ioRemoved when it is not null.
  /// Returns the number removed.
  int RemoveDuplicates(PLXRawCollPV* ioRemoved = nullptr);
  /// Removes every null pointer; returns the number removed.
  int RemoveNulls();
  void Swap(int iPos1, int iPos2);

  /// Copies the first elements, at most iMaxCount, to oArray; returns the number copied.
  int FillArray(void** oArray, int iMaxCount) const;
  /// Sorts the elements (not stably); a null compare orders by address.
  void QuickSort(PFCompare iCompare);
  void QuickSort(PFCompareWithContext iCompare, void* iContext);

  /// Appends to ioResult every element of iA that occurs in iB, walking iA from its last element
  /// to its first; iA and iB being the same list appends all of it. Any list may be ioResult.
  static void Intersection(const PLXRawCollPV& iA, const PLXRawCollPV& iB, PLXRawCollPV& ioResult);
  /// Compares element by element, the first difference deciding; a list that is the start of the
  /// other orders first. A null compare orders by address.
  static int Compare(const PLXRawCollPV& iA, const PLXRawCollPV& iB, PFCompare iCompare);
  static int Compare(const PLXRawCollPV& iA, const PLXRawCollPV& iB, PFCompareWithContext iCompare,
                     void* iContext);

 private:
  /// Gives the storage exactly iCapacity slots (never fewer than the size).
  void Reserve(int iCapacity);
  void CheckPosition(int iPos, int iLine) const;

  int _size = 0;
  int _capacity = 0;
  void** _storage = nullptr;
};
