/// @file
/// Offered by objects that can describe their state for developers: a name, and the lines of a
/// dump that diagnostic tools show or write to a file.
#pragma once

#include "PLXBaseUnknown_var.h"
#include "QORUtGeneralExport.h"
#include "QORUtInterfaceMacros.h"

class PLXListValPLXUnicodeString;
class PLXUnicodeString;

ExportedByQORUtGeneral extern const IID IID_QORIUtDebugDump;

class ExportedByQORUtGeneral QORIUtDebugDump : public PLXBaseUnknown {
  QORUT_DECLARE_INTERFACE(QORIUtDebugDump);

  virtual HRESULT GetDumpName(PLXUnicodeString& oName) const = 0;
  /// Appends the lines describing the object's state to ioLines.
  virtual HRESULT Dump(PLXListValPLXUnicodeString& ioLines) const = 0;
  /// Sets oEnabled to whether the object has anything to dump now.
  virtual HRESULT IsDumpEnabled(bool& oEnabled) const = 0;
};

PLX_DECLARE_INTERFACE_HANDLE(ExportedByQORUtGeneral, QORIUtDebugDump);
