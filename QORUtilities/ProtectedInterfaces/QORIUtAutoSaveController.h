/// @file
/// Offered by components that decide when the application may save the user's work by itself,
/// and that want to hear when it did.
#pragma once

#include "PLXBaseUnknown_var.h"
#include "QORUtGeneralExport.h"
#include "QORUtInterfaceMacros.h"

ExportedByQORUtGeneral extern const IID IID_QORIUtAutoSaveController;

class ExportedByQORUtGeneral QORIUtAutoSaveController : public PLXBaseUnknown {
  QORUT_DECLARE_INTERFACE(QORIUtAutoSaveController);

  /// Sets oAllowed to whether an automatic save may run now.
  virtual HRESULT CanAutoSave(bool& oAllowed) = 0;
  /// Called after an automatic save with its result.
  virtual HRESULT OnAutoSaveDone(HRESULT iSaveResult) = 0;
};

PLX_DECLARE_INTERFACE_HANDLE(ExportedByQORUtGeneral, QORIUtAutoSaveController);
