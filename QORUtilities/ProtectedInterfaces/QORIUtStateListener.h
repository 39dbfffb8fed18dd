/// @file
/// Hears when the state manager has entered or left the states the listener names.
#pragma once

#include "PLXBaseUnknown_var.h"
#include "QORUtGeneralExport.h"
#include "QORUtInterfaceMacros.h"

class PLXListValPLXUnicodeString;
class PLXUnicodeString;

ExportedByQORUtGeneral extern const IID IID_QORIUtStateListener;

class ExportedByQORUtGeneral QORIUtStateListener : public PLXBaseUnknown {
  QORUT_DECLARE_INTERFACE(QORIUtStateListener);

  /// Appends the names of the states the listener wants to hear about to ioStates.
  virtual HRESULT GetStates(PLXListValPLXUnicodeString& ioStates) = 0;
  /// Called once the state named iState is current; the result is not looked at.
  virtual HRESULT OnStateEntered(const PLXUnicodeString& iState) = 0;
  /// Called once the state named iState has been left; the result is not looked at.
  virtual HRESULT OnStateExited(const PLXUnicodeString& iState) = 0;
};

PLX_DECLARE_INTERFACE_HANDLE(ExportedByQORUtGeneral, QORIUtStateListener);
