/// @file
/// Receives the programming errors that the library's assertion reports. The journaling
/// component, created by name in the development stage, offers it.
#pragma once

#include "PLXBaseUnknown_var.h"
#include "QORUtGeneralExport.h"
#include "QORUtInterfaceMacros.h"

class PLXUnicodeString;

ExportedByQORUtGeneral extern const IID IID_QORIUtAssertHandler;

class ExportedByQORUtGeneral QORIUtAssertHandler : public PLXBaseUnknown {
  QORUT_DECLARE_INTERFACE(QORIUtAssertHandler);

  /// Handles one failed check; the assertion does not look at the result.
  virtual HRESULT HandleAssert(const PLXUnicodeString& iExpression,
                               const PLXUnicodeString& iSourceFile, int iLine,
                               const PLXUnicodeString& iMessage) = 0;
};

PLX_DECLARE_INTERFACE_HANDLE(ExportedByQORUtGeneral, QORIUtAssertHandler);
