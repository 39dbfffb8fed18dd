/// @file
/// What the tree lock guards share: the lock service they obtained and the level they found, put
/// back when the guard goes. A guard cannot be copied or moved: each one restores its level once.
#pragma once

#include "QORIUiTreeLockService.h"
#include "QORUtGeneralExport.h"

class ExportedByQORUtGeneral QORUiTreeLockGuard {
 public:
  QORUiTreeLockGuard(const QORUiTreeLockGuard&) = delete;
  QORUiTreeLockGuard& operator=(const QORUiTreeLockGuard&) = delete;
  /// Puts back the level found: nothing for 0 (none was reported), Unlock for 1 (unlocked),
  /// Lock at that level otherwise; then releases the service. Does nothing without a service.
  virtual ~QORUiTreeLockGuard();

 protected:
  /// Obtains the service; without one the guard does nothing at all.
  QORUiTreeLockGuard();

  /// The level in force before the guard's own call; 0 until the service reports one.
  int _previousLevel = 0;
  QORIUiTreeLockService* _service = nullptr;
};
