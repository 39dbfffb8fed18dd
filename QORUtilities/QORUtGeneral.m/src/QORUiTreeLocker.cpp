/*
 * Locks the trees at iLevel and records the former level for the guard's destructor to restore.
 */
#include "QORUiTreeLocker.h"

QORUiTreeLocker::QORUiTreeLocker(QORIUiTreeLockService::QORUiTreeLockLevel_e iLevel) {
  if (!_service) return;
  QORIUiTreeLockService::QORUiTreeLockLevel_e previous = QORIUiTreeLockService::QORUiTreeNoLevel;
  static_cast<void>(_service->Lock(iLevel, previous));
  _previousLevel = previous;
}
