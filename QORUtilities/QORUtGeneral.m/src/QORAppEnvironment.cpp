#include "QORAppEnvironment.h"

#include <new>

#include "PLXBaseUnknown_var.h"
#include "PLXDictionary.h"
#include "QORAppEnvironmentModuleState.h"
#include "QORIAppNotificationHandler.h"
#include "QORUiLoginDialogAssistant.h"

namespace {

// Where the exit callback ranks among the platform's exit functions.
constexpr int kExitCallbackOrder = 3;

}  // namespace

QORAppEnvironment* QORAppEnvironment::mInstance = nullptr;
bool QORAppEnvironment::mInitialized = false;
bool QORAppEnvironment::mExitCallbackRegistered = false;

QORAppEnvironment::QORAppEnvironment() = default;

QORAppEnvironment::~QORAppEnvironment() = default;

void QORAppEnvironment::Initialize() {
  if (mInitialized) return;
  mInstance = new QORAppEnvironment();
  mInitialized = true;

  // An unattended run logs in by itself; without "QORAutoLoginUserName" this does nothing.
  QORUiLoginDialogAssistant::Start();

  // One registration per load: the callback stays registered across shutdowns until it runs or
  // the library is unloaded.
  if (!mExitCallbackRegistered) {
    PLXCallOnExit(&QORAppEnvironment::OnProcessExit, kExitCallbackOrder);
    mExitCallbackRegistered = true;
  }
}

QORAppEnvironment& QORAppEnvironment::Get() {
  Initialize();
  return *mInstance;
}

HRESULT QORAppEnvironment::AddShutDownListener(QORIAppNotificationHandler* iListener) {
  return _shutDownListeners.AddListener(iListener);
}

HRESULT QORAppEnvironment::RemoveShutDownListener(QORIAppNotificationHandler* iListener) {
  return _shutDownListeners.RemoveListener(iListener);
}

PLXBaseUnknown* QORAppEnvironment::GetShutDownListener(const char* iClassName) {
  return _shutDownListeners.GetListener(iClassName);
}

void QORAppEnvironment::ShutdownApplication() {
  QORAppEnvironment* const current = mInstance;
  // Listeners may shut down again, or drop references, while they are told.
  const PLXBaseUnknown_var self(this);
  _shutDownListeners.FireNotificationAndDestroy();
  ReleaseSingleton(current);
}

int QORAppEnvironment::OnProcessExit(int) {
  mExitCallbackRegistered = false;
  QORAppEnvironment* const current = mInstance;
  if (!current) return 0;
  const PLXBaseUnknown_var keep(current);
  current->_shutDownListeners.FireNotificationAndDestroy();
  ReleaseSingleton(current);
  return 0;
}

void QORAppEnvironment::ReleaseSingleton(QORAppEnvironment* iEnvironment) {
  if (!iEnvironment || iEnvironment != mInstance) return;
  // Forgotten before the reference goes, so that nothing finds a dying environment.
  mInstance = nullptr;
  mInitialized = false;
  iEnvironment->Release();
}

void QORAppEnvironment::ReleaseAtUnload() {
  if (mExitCallbackRegistered) {
    PLXWithdrawCallOnExit(&QORAppEnvironment::OnProcessExit);
    mExitCallbackRegistered = false;
  }
  ReleaseSingleton(mInstance);
}

QORAppEnvironmentModuleState::~QORAppEnvironmentModuleState() {
  QORAppEnvironment::ReleaseAtUnload();
}
