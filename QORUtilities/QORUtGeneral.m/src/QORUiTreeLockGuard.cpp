/*
 * Holds the tree lock service for a scope and, on destruction, puts back the level recorded in
 * _previousLevel before releasing the service.
 */
#include "QORUiTreeLockGuard.h"

#include "QORUiTreeServices.h"

QORUiTreeLockGuard::QORUiTreeLockGuard() : _service(QORUiTreeServices::CreateTreeLockService()) {}

QORUiTreeLockGuard::~QORUiTreeLockGuard() {
  if (!_service) return;
  QORIUiTreeLockService::QORUiTreeLockLevel_e ignored = QORIUiTreeLockService::QORUiTreeNoLevel;
  if (_previousLevel == QORIUiTreeLockService::QORUiTreeUnlocked) {
    static_cast<void>(_service->Unlock(ignored));
  } else if (_previousLevel != QORIUiTreeLockService::QORUiTreeNoLevel) {
    static_cast<void>(_service->Lock(
        static_cast<QORIUiTreeLockService::QORUiTreeLockLevel_e>(_previousLevel), ignored));
  }
  QORIUiTreeLockService* const service = _service;
  _service = nullptr;
  service->Release();
}
