/// @file
/// Decides which picked objects a selection accepts. Filters are components created by name;
/// the library gives a new filter its selection masks and asks it for the interfaces it wants.
#pragma once

#include "PLXBaseUnknown_var.h"
#include "QORUtGeneralExport.h"
#include "QORUtInterfaceMacros.h"

class PLXListValPLXString;
class PLXListValPLXUnicodeString;
class PLXString;
class PLXUnicodeString;

ExportedByQORUtGeneral extern const IID IID_QORIUtSelectionFilter;

class ExportedByQORUtGeneral QORIUtSelectionFilter : public PLXBaseUnknown {
  QORUT_DECLARE_INTERFACE(QORIUtSelectionFilter);

  virtual HRESULT GetFilterName(PLXUnicodeString& oName) const = 0;
  virtual HRESULT SetFilterName(const PLXUnicodeString& iName) = 0;
  /// Appends the names of the interfaces that a picked object must answer to ioTypeNames.
  virtual HRESULT GetWantedTypes(PLXListValPLXString& ioTypeNames) = 0;
  virtual HRESULT AddWantedType(const PLXString& iTypeName) = 0;
  virtual HRESULT RemoveWantedType(const PLXString& iTypeName) = 0;
  virtual HRESULT IsWantedType(const PLXString& iTypeName, bool& oWanted) const = 0;
  /// Sets oAccepted to whether the filter accepts the picked object iObject.
  virtual HRESULT Accept(PLXBaseUnknown* iObject, bool& oAccepted) = 0;
  virtual HRESULT IsActive(bool& oActive) const = 0;
  virtual HRESULT SetActive(bool iActive) = 0;
  virtual HRESULT GetPriority(int& oPriority) const = 0;
  virtual HRESULT SetPriority(int iPriority) = 0;
  virtual HRESULT GetTooltip(PLXUnicodeString& oTooltip) const = 0;
  virtual HRESULT GetIconName(PLXUnicodeString& oIconName) const = 0;
  virtual HRESULT SetMultipleSelection(bool iMultiple) = 0;
  virtual HRESULT IsMultipleSelection(bool& oMultiple) const = 0;
  virtual HRESULT GetMaximumCount(int& oCount) const = 0;
  virtual HRESULT SetMaximumCount(int iCount) = 0;
  /// Replaces the filter's selection masks; called right after the filter is created.
  virtual HRESULT SetSelectionMasks(const PLXListValPLXUnicodeString& iSelectionMasks) = 0;
  /// Appends the filter's selection masks to ioSelectionMasks.
  virtual HRESULT GetSelectionMasks(PLXListValPLXUnicodeString& ioSelectionMasks) const = 0;
  virtual HRESULT ClearSelectionMasks() = 0;
  virtual HRESULT OnSelectionStarted() = 0;
  virtual HRESULT OnSelectionEnded() = 0;
  /// Returns the filter to the state it had when created, selection masks included.
  virtual HRESULT Reset() = 0;
};

PLX_DECLARE_INTERFACE_HANDLE(ExportedByQORUtGeneral, QORIUtSelectionFilter);
