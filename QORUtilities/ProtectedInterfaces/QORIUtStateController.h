/// @file
/// Controls the states of a tool that the state manager moves between: it names the states it
/// controls, may refuse to enter or leave them, and does the work of entering and leaving.
#pragma once

#include "PLXBaseUnknown_var.h"
#include "QORUtGeneralExport.h"
#include "QORUtInterfaceMacros.h"

class PLXListValPLXUnicodeString;
class PLXUnicodeString;

ExportedByQORUtGeneral extern const IID IID_QORIUtStateController;

class ExportedByQORUtGeneral QORIUtStateController : public PLXBaseUnknown {
  QORUT_DECLARE_INTERFACE(QORIUtStateController);

  /// Appends the names of the states the controller controls to ioStates.
  virtual HRESULT GetStates(PLXListValPLXUnicodeString& ioStates) = 0;
  /// Sets oAllowed to whether the state named iState may be entered now.
  virtual HRESULT CanEnterState(const PLXUnicodeString& iState, bool& oAllowed) = 0;
  virtual HRESULT OnEnterState(const PLXUnicodeString& iState) = 0;
  /// Sets oAllowed to whether the state named iState may be left now.
  virtual HRESULT CanExitState(const PLXUnicodeString& iState, bool& oAllowed) = 0;
  virtual HRESULT OnExitState(const PLXUnicodeString& iState) = 0;
};

PLX_DECLARE_INTERFACE_HANDLE(ExportedByQORUtGeneral, QORIUtStateController);
