/*
 * Creates the tree lock service and offers one-call locking and unlocking through it. The caller
 * of CreateTreeLockService owns the returned reference and must release it.
 */
#include "QORUiTreeServices.h"

#include "PLXDictionary.h"

QORIUiTreeLockService* QORUiTreeServices::CreateTreeLockService() {
  void* answer = nullptr;
  if (FAILED(PLXInstantiateComponent("QORUiTreeLock", IID_QORIUiTreeLockService, &answer)))
    return nullptr;
  // Goes through PLXBaseUnknown so that the compiler can adjust the address to the derived
  // interface.
  return static_cast<QORIUiTreeLockService*>(static_cast<PLXBaseUnknown*>(answer));
}

// The former level is discarded, so it cannot be restored from here.
HRESULT QORUiTreeServices::LockTrees(QORIUiTreeLockService::QORUiTreeLockLevel_e iLevel) {
  QORIUiTreeLockService* service = CreateTreeLockService();
  if (!service) return E_FAIL;
  QORIUiTreeLockService::QORUiTreeLockLevel_e previous = QORIUiTreeLockService::QORUiTreeNoLevel;
  const HRESULT hr = service->Lock(iLevel, previous);
  service->Release();
  return hr;
}

HRESULT QORUiTreeServices::UnlockTrees() {
  QORIUiTreeLockService* service = CreateTreeLockService();
  if (!service) return E_FAIL;
  QORIUiTreeLockService::QORUiTreeLockLevel_e previous = QORIUiTreeLockService::QORUiTreeNoLevel;
  const HRESULT hr = service->Unlock(previous);
  service->Release();
  return hr;
}
