/*
 * Gives the untyped pointer list PLXRawCollPV an interface typed on QORUtDebugVariable. Most calls
 * go straight to the base, which holds the list's state, with a cast where a pointer comes out.
 * The bodies here do work of their own when they fill the list from an array, copy it out to one,
 * or sort and compare with a typed function, which travels through the base as an untyped context.
 * They handle pointers only and neither create nor delete a variable.
 */
#include "PLXListPtrQORUtDebugVariable.h"

#include <algorithm>

#include "PLXFatalError.h"
#include "QORUtReportedSites.h"

namespace {

using PFCompare = PLXListPtrQORUtDebugVariable::PFCompare;

// Runs the typed compare function handed over as the context.
int CompareVariables(void* iLeft, void* iRight, void* iContext) {
  // iContext is the address of a variable holding the compare function, not the function itself,
  // because C++ does not guarantee that a function pointer fits in a void*. Hence the cast to
  // PFCompare* and the dereference before the call.
  return (*static_cast<PFCompare*>(iContext))(static_cast<QORUtDebugVariable*>(iLeft),
                                              static_cast<QORUtDebugVariable*>(iRight));
}

}  // namespace

PLXListPtrQORUtDebugVariable::PLXListPtrQORUtDebugVariable(int iCapacity)
    : PLXRawCollPV(iCapacity) {}

PLXListPtrQORUtDebugVariable::PLXListPtrQORUtDebugVariable(
    const PLXListPtrQORUtDebugVariable& iOther) = default;

PLXListPtrQORUtDebugVariable::PLXListPtrQORUtDebugVariable(QORUtDebugVariable* const* iArray,
                                                           int iCount)
    : PLXRawCollPV(iCount) {
  // A null array is accepted when iCount is 0 or less, since the loop below then reads nothing.
  if (iCount > 0 && !iArray) {
    PLXFatalError::Report(PLXListPtrQORUtDebugVariableSourceFile, __LINE__,
                          "AssertionFailed:iArray != NULL");
  }
  for (int i = 0; i < iCount; ++i) PLXRawCollPV::Append(iArray[i]);
}

PLXListPtrQORUtDebugVariable::~PLXListPtrQORUtDebugVariable() = default;

PLXListPtrQORUtDebugVariable& PLXListPtrQORUtDebugVariable::operator=(
    const PLXListPtrQORUtDebugVariable& iOther) {
  PLXRawCollPV::operator=(iOther);
  return *this;
}

bool PLXListPtrQORUtDebugVariable::operator==(const PLXListPtrQORUtDebugVariable& iOther) const {
  return PLXRawCollPV::operator==(iOther);
}

bool PLXListPtrQORUtDebugVariable::operator!=(const PLXListPtrQORUtDebugVariable& iOther) const {
  return PLXRawCollPV::operator!=(iOther);
}

// Returns the base's own slot by reference, so assigning through it replaces the pointer in the
// list.
QORUtDebugVariable*& PLXListPtrQORUtDebugVariable::operator[](int iPos) {
  // The untyped slot seen as a typed one: object pointers share one representation.
  return reinterpret_cast<QORUtDebugVariable*&>(PLXRawCollPV::operator[](iPos));
}

// Hands back a copy of the pointer: a const list keeps its slots, but the variable pointed to can
// still be modified.
QORUtDebugVariable* PLXListPtrQORUtDebugVariable::operator[](int iPos) const {
  return static_cast<QORUtDebugVariable*>(PLXRawCollPV::operator[](iPos));
}

int PLXListPtrQORUtDebugVariable::Size() const { return PLXRawCollPV::Size(); }

void PLXListPtrQORUtDebugVariable::Size(int iSize) { PLXRawCollPV::Size(iSize); }

void PLXListPtrQORUtDebugVariable::Append(QORUtDebugVariable* iVariable) {
  PLXRawCollPV::Append(iVariable);
}

void PLXListPtrQORUtDebugVariable::Append(const PLXListPtrQORUtDebugVariable& iList) {
  PLXRawCollPV::Append(iList);
}

void PLXListPtrQORUtDebugVariable::InsertAt(int iPos, QORUtDebugVariable* iVariable) {
  PLXRawCollPV::InsertAt(iPos, iVariable);
}

int PLXListPtrQORUtDebugVariable::Locate(QORUtDebugVariable* iVariable, int iStart) const {
  return PLXRawCollPV::Locate(iVariable, iStart);
}

int PLXListPtrQORUtDebugVariable::NbOccur(QORUtDebugVariable* iVariable) const {
  return PLXRawCollPV::NbOccur(iVariable);
}

int PLXListPtrQORUtDebugVariable::Remove(const PLXListPtrQORUtDebugVariable& iList) {
  return PLXRawCollPV::Remove(iList);
}

void PLXListPtrQORUtDebugVariable::RemoveAll(PLXCollec::MemoryHandling iHandling) {
  PLXRawCollPV::RemoveAll(iHandling);
}

int PLXListPtrQORUtDebugVariable::RemoveDuplicates(PLXListPtrQORUtDebugVariable* ioRemoved) {
  return PLXRawCollPV::RemoveDuplicates(ioRemoved);
}

int PLXListPtrQORUtDebugVariable::RemoveNulls() { return PLXRawCollPV::RemoveNulls(); }

void PLXListPtrQORUtDebugVariable::RemovePosition(int iPos) { PLXRawCollPV::RemovePosition(iPos); }

void PLXListPtrQORUtDebugVariable::RemovePosition(int iPos, unsigned int iCount) {
  PLXRawCollPV::RemovePosition(iPos, iCount);
}

int PLXListPtrQORUtDebugVariable::RemoveValue(QORUtDebugVariable* iVariable) {
  return PLXRawCollPV::RemoveValue(iVariable);
}

void PLXListPtrQORUtDebugVariable::Swap(int iPos1, int iPos2) { PLXRawCollPV::Swap(iPos1, iPos2); }

// Returns how many slots of oArray were written; those after them keep their content. With 5
// variables in the list, an iMaxCount of 3 gives 3, 8 gives 5 and -1 gives 0.
int PLXListPtrQORUtDebugVariable::FillArray(QORUtDebugVariable** oArray, int iMaxCount) const {
  // Copied element by element so that typed slots are written as typed pointers.
  const int count = std::min(std::max(iMaxCount, 0), Size());
  if (count > 0 && !oArray) {
    PLXFatalError::Report(PLXListPtrQORUtDebugVariableSourceFile, __LINE__,
                          "AssertionFailed:oArray != NULL");
  }
  // List positions start at 1 and array indexes at 0, so position 1 goes to oArray[0].
  for (int i = 1; i <= count; ++i) oArray[i - 1] = (*this)[i];
  return count;
}

void PLXListPtrQORUtDebugVariable::QuickSort(PFCompare iCompare) {
  // A null function must not reach CompareVariables, which would call it. The base gets a null of
  // its own compare type instead and decides what that means.
  if (!iCompare) return PLXRawCollPV::QuickSort(PLXRawCollPV::PFCompare{nullptr});
  // The context is the address of this call's parameter, valid only until the method returns, so
  // it must not be kept for later use.
  PLXRawCollPV::QuickSort(&CompareVariables, &iCompare);
}

void PLXListPtrQORUtDebugVariable::Intersection(const PLXListPtrQORUtDebugVariable& iA,
                                                const PLXListPtrQORUtDebugVariable& iB,
                                                PLXListPtrQORUtDebugVariable& ioResult) {
  PLXRawCollPV::Intersection(iA, iB, ioResult);
}

int PLXListPtrQORUtDebugVariable::Compare(const PLXListPtrQORUtDebugVariable& iA,
                                          const PLXListPtrQORUtDebugVariable& iB,
                                          PFCompare iCompare) {
  // Takes the same two routes as QuickSort: a null function goes to the base as such, any other
  // through CompareVariables.
  if (!iCompare) return PLXRawCollPV::Compare(iA, iB, PLXRawCollPV::PFCompare{nullptr});
  return PLXRawCollPV::Compare(iA, iB, &CompareVariables, &iCompare);
}
