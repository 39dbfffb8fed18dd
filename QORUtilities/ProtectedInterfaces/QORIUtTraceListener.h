/// @file
/// Receives the trace output of the library: every registered listener gets each trace text.
#pragma once

#include "PLXBaseUnknown_var.h"
#include "QORUtGeneralExport.h"
#include "QORUtInterfaceMacros.h"

class PLXUnicodeString;

ExportedByQORUtGeneral extern const IID IID_QORIUtTraceListener;

class ExportedByQORUtGeneral QORIUtTraceListener : public PLXBaseUnknown {
  QORUT_DECLARE_INTERFACE(QORIUtTraceListener);

  /// Receives one trace text, complete with its line end where it has one; the result is not
  /// looked at.
  virtual HRESULT WriteTrace(const PLXUnicodeString& iText) = 0;
};

PLX_DECLARE_INTERFACE_HANDLE(ExportedByQORUtGeneral, QORIUtTraceListener);
