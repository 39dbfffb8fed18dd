/// @file
/// Offered by documents that give the user a set of default planes to sketch on; positions are
/// 1-based.
#pragma once

#include "PLXBaseUnknown_var.h"
#include "QORUtGeneralExport.h"
#include "QORUtInterfaceMacros.h"

class PLXUnicodeString;

ExportedByQORUtGeneral extern const IID IID_QORIUtDefaultPlaneProvider;

class ExportedByQORUtGeneral QORIUtDefaultPlaneProvider : public PLXBaseUnknown {
  QORUT_DECLARE_INTERFACE(QORIUtDefaultPlaneProvider);

  virtual HRESULT GetDefaultPlaneCount(int& oCount) const = 0;
  /// oPlane receives the plane at iPosition (1 to the count); unchanged on failure.
  virtual HRESULT GetDefaultPlane(int iPosition, PLXBaseUnknown_var& oPlane) const = 0;
  virtual HRESULT GetDefaultPlaneName(int iPosition, PLXUnicodeString& oName) const = 0;
  /// oPlane receives the plane offered first to the user.
  virtual HRESULT GetMainPlane(PLXBaseUnknown_var& oPlane) const = 0;
};

PLX_DECLARE_INTERFACE_HANDLE(ExportedByQORUtGeneral, QORIUtDefaultPlaneProvider);
