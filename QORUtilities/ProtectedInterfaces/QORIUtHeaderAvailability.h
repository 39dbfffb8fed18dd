/// @file
/// Tells whether a command header of the user interface is available in the current context.
#pragma once

#include "PLXBaseUnknown_var.h"
#include "QORUtGeneralExport.h"
#include "QORUtInterfaceMacros.h"

class PLXUnicodeString;

ExportedByQORUtGeneral extern const IID IID_QORIUtHeaderAvailability;

class ExportedByQORUtGeneral QORIUtHeaderAvailability : public PLXBaseUnknown {
  QORUT_DECLARE_INTERFACE(QORIUtHeaderAvailability);

  /// Sets oAvailable to whether the header named iHeaderName can be used now.
  virtual HRESULT IsHeaderAvailable(const PLXUnicodeString& iHeaderName, bool& oAvailable) = 0;
};

PLX_DECLARE_INTERFACE_HANDLE(ExportedByQORUtGeneral, QORIUtHeaderAvailability);
