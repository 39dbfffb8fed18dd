/// @file
/// Gives access to the settings of the data exchange with other applications, by name.
#pragma once

#include "PLXBaseUnknown_var.h"
#include "QORUtGeneralExport.h"
#include "QORUtInterfaceMacros.h"

class PLXUnicodeString;

ExportedByQORUtGeneral extern const IID IID_QORIUtInteropSettings;

class ExportedByQORUtGeneral QORIUtInteropSettings : public PLXBaseUnknown {
  QORUT_DECLARE_INTERFACE(QORIUtInteropSettings);

  /// oValue receives the value of the setting named iName; unchanged when it is not set.
  virtual HRESULT GetSetting(const PLXUnicodeString& iName, PLXUnicodeString& oValue) const = 0;
  virtual HRESULT SetSetting(const PLXUnicodeString& iName, const PLXUnicodeString& iValue) = 0;
};

PLX_DECLARE_INTERFACE_HANDLE(ExportedByQORUtGeneral, QORIUtInteropSettings);
