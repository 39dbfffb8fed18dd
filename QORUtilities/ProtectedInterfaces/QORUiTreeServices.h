/// @file
/// Locks and unlocks the trees of the user interface through the component "QORUiTreeLock",
/// which another module provides. Without that component nothing is locked and the calls fail.
#pragma once

#include "PLXTypes.h"
#include "QORIUiTreeLockService.h"
#include "QORUtGeneralExport.h"

class QORUiTreeLockGuard;

class ExportedByQORUtGeneral QORUiTreeServices {
 public:
  QORUiTreeServices() = delete;

  /// Locks the trees at iLevel: the service's result, or E_FAIL when there is no service. The
  /// level in force before is dropped.
  static HRESULT LockTrees(QORIUiTreeLockService::QORUiTreeLockLevel_e iLevel);
  /// Unlocks the trees: the service's result, or E_FAIL when there is no service.
  static HRESULT UnlockTrees();

 private:
  friend class QORUiTreeLockGuard;

  /// A new "QORUiTreeLock" component holding one reference for the caller, or null.
  static QORIUiTreeLockService* CreateTreeLockService();
};
