/// @file
/// Freezes and releases the trees of the user interface. The component named "QORUiTreeLock"
/// offers it; the library reaches it through QORUiTreeServices and the tree lock guards.
#pragma once

#include "PLXBaseUnknown_var.h"
#include "QORUtGeneralExport.h"
#include "QORUtInterfaceMacros.h"

ExportedByQORUtGeneral extern const IID IID_QORIUiTreeLockService;

class ExportedByQORUtGeneral QORIUiTreeLockService : public PLXBaseUnknown {
  QORUT_DECLARE_INTERFACE(QORIUiTreeLockService);

  /// Lock levels. The service gives meaning to the levels above QORUiTreeUnlocked; callers only
  /// rely on QORUiTreeNoLevel (nothing reported, nothing to put back) and QORUiTreeUnlocked.
  /// Based on int, so that any level a service reports is a valid value.
  enum QORUiTreeLockLevel_e : int {
    QORUiTreeNoLevel = 0,
    QORUiTreeUnlocked = 1,
    QORUiTreeLockedForRefresh = 2,  // the trees do not redraw
    QORUiTreeLockedForInput = 3,    // the trees neither redraw nor react to the user
  };

  /// Locks the trees at iLevel; oPreviousLevel receives the level in force before the call.
  virtual HRESULT Lock(QORUiTreeLockLevel_e iLevel, QORUiTreeLockLevel_e& oPreviousLevel) = 0;
  /// Unlocks the trees; oPreviousLevel receives the level in force before the call.
  virtual HRESULT Unlock(QORUiTreeLockLevel_e& oPreviousLevel) = 0;
};

PLX_DECLARE_INTERFACE_HANDLE(ExportedByQORUtGeneral, QORIUiTreeLockService);
