/*
 * Unlocks the trees and records the former level for the guard to restore.
 */
#include "QORUiTreeUnlocker.h"

QORUiTreeUnlocker::QORUiTreeUnlocker() {
  if (!_service) return;
  QORIUiTreeLockService::QORUiTreeLockLevel_e previous = QORIUiTreeLockService::QORUiTreeNoLevel;
  static_cast<void>(_service->Unlock(previous));
  _previousLevel = previous;
}
