/// @file
/// The list of debug variables that QORUtDebugVariable::GetAll fills: a typed face on the
/// platform's untyped, 1-based pointer list. Every operation is the PLXRawCollPV operation of the
/// same name; the list does not own the variables.
#pragma once

#include "PLXCollec.h"
#include "PLXRawCollPV.h"
#include "QORUtGeneralExport.h"

class QORUtDebugVariable;

class ExportedByQORUtGeneral PLXListPtrQORUtDebugVariable : public PLXRawCollPV {
 public:
  /// Negative, zero or positive as iLeft orders before, with or after iRight.
  using PFCompare = int (*)(QORUtDebugVariable* iLeft, QORUtDebugVariable* iRight);

  explicit PLXListPtrQORUtDebugVariable(int iCapacity = 0);
  PLXListPtrQORUtDebugVariable(const PLXListPtrQORUtDebugVariable& iOther);
  /// A list of the first iCount pointers of iArray.
  PLXListPtrQORUtDebugVariable(QORUtDebugVariable* const* iArray, int iCount);
  ~PLXListPtrQORUtDebugVariable() override;

  PLXListPtrQORUtDebugVariable& operator=(const PLXListPtrQORUtDebugVariable& iOther);
  bool operator==(const PLXListPtrQORUtDebugVariable& iOther) const;
  bool operator!=(const PLXListPtrQORUtDebugVariable& iOther) const;

  /// The variable at iPos (1 to Size()); out of range is a fatal error. The reference is
  /// invalidated by any change of size.
  QORUtDebugVariable*& operator[](int iPos);
  QORUtDebugVariable* operator[](int iPos) const;

  [[nodiscard]] int Size() const;
  /// Grows with null pointers or drops the elements after iSize.
  void Size(int iSize);

  void Append(QORUtDebugVariable* iVariable);
  void Append(const PLXListPtrQORUtDebugVariable& iList);
  /// Puts iVariable at iPos (1 to Size() + 1).
  void InsertAt(int iPos, QORUtDebugVariable* iVariable);
  /// First position from iStart on (a start below 1 counts as 1) holding iVariable, or 0.
  [[nodiscard]] int Locate(QORUtDebugVariable* iVariable, int iStart = 1) const;
  [[nodiscard]] int NbOccur(QORUtDebugVariable* iVariable) const;

  /// For each element of iList, removes the first equal element here; the number removed.
  int Remove(const PLXListPtrQORUtDebugVariable& iList);
  void RemoveAll(PLXCollec::MemoryHandling iHandling = PLXCollec::ReleaseAllocation);
  /// Keeps the first of each pointer (nulls all stay), appending the removed ones to ioRemoved
  /// when it is not null; the number removed.
  int RemoveDuplicates(PLXListPtrQORUtDebugVariable* ioRemoved = nullptr);
  int RemoveNulls();
  void RemovePosition(int iPos);
  void RemovePosition(int iPos, unsigned int iCount);
  /// Removes the first element holding iVariable; its position, or 0.
  int RemoveValue(QORUtDebugVariable* iVariable);
  void Swap(int iPos1, int iPos2);

  /// Copies the first elements, at most iMaxCount, to oArray; the number copied.
  int FillArray(QORUtDebugVariable** oArray, int iMaxCount) const;
  /// Sorts the elements (not stably); a null compare orders by address.
  void QuickSort(PFCompare iCompare);

  /// Appends to ioResult every element of iA found in iB, walking iA from its end.
  static void Intersection(const PLXListPtrQORUtDebugVariable& iA,
                           const PLXListPtrQORUtDebugVariable& iB,
                           PLXListPtrQORUtDebugVariable& ioResult);
  /// Element by element, the first difference deciding; a list that starts the other orders first.
  static int Compare(const PLXListPtrQORUtDebugVariable& iA, const PLXListPtrQORUtDebugVariable& iB,
                     PFCompare iCompare);
};
