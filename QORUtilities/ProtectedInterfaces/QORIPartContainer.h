/// @file
/// Offered by documents that hold parts: the parts can be listed, found by name, added, removed,
/// renamed, shown or hidden, and one of them is the active part. Positions are 1-based.
#pragma once

#include "PLXBaseUnknown_var.h"
#include "QORUtGeneralExport.h"
#include "QORUtInterfaceMacros.h"

class PLXListValPLXUnicodeString;
class PLXUnicodeString;

ExportedByQORUtGeneral extern const IID IID_QORIPartContainer;

class ExportedByQORUtGeneral QORIPartContainer : public PLXBaseUnknown {
  QORUT_DECLARE_INTERFACE(QORIPartContainer);

  virtual HRESULT GetPartCount(int& oCount) const = 0;
  /// oPart receives the part at iPosition (1 to the count); unchanged on failure.
  virtual HRESULT GetPart(int iPosition, PLXBaseUnknown_var& oPart) const = 0;
  virtual HRESULT AddPart(const PLXBaseUnknown_var& iPart) = 0;
  virtual HRESULT RemovePart(const PLXBaseUnknown_var& iPart) = 0;
  virtual HRESULT RemoveAllParts() = 0;
  /// oPart receives the part named iName; unchanged when there is none.
  virtual HRESULT FindPartByName(const PLXUnicodeString& iName,
                                 PLXBaseUnknown_var& oPart) const = 0;
  virtual HRESULT GetPartName(const PLXBaseUnknown_var& iPart, PLXUnicodeString& oName) const = 0;
  virtual HRESULT SetPartName(const PLXBaseUnknown_var& iPart, const PLXUnicodeString& iName) = 0;
  virtual HRESULT GetActivePart(PLXBaseUnknown_var& oPart) const = 0;
  virtual HRESULT SetActivePart(const PLXBaseUnknown_var& iPart) = 0;
  virtual HRESULT ContainsPart(const PLXBaseUnknown_var& iPart, bool& oContains) const = 0;
  /// Appends the names of all parts, in position order, to ioNames.
  virtual HRESULT GetPartNames(PLXListValPLXUnicodeString& ioNames) const = 0;
  virtual HRESULT IsPartVisible(const PLXBaseUnknown_var& iPart, bool& oVisible) const = 0;
  virtual HRESULT SetPartVisible(const PLXBaseUnknown_var& iPart, bool iVisible) = 0;
  /// Moves the part at iFrom to iTo; the parts between shift by one place.
  virtual HRESULT MovePart(int iFrom, int iTo) = 0;
  virtual HRESULT GetContainerName(PLXUnicodeString& oName) const = 0;
  /// Brings the parts up to date after changes made outside the container.
  virtual HRESULT UpdateParts() = 0;
};

PLX_DECLARE_INTERFACE_HANDLE(ExportedByQORUtGeneral, QORIPartContainer);
