/// @file
/// The process-wide application environment: whether the process runs in test mode or as the
/// library's own application, and the listeners told when the application shuts down. Created on
/// first use; at process exit it tells its shutdown listeners and goes away.
#pragma once

#include "PLXBaseUnknown.h"
#include "QORAppNotificationListeners.h"
#include "QORUtGeneralExport.h"

class QORAppEnvironmentModuleState;
class QORIAppNotificationHandler;

class ExportedByQORUtGeneral QORAppEnvironment : public PLXBaseUnknown {
 public:
  QORAppEnvironment(const QORAppEnvironment&) = delete;
  QORAppEnvironment& operator=(const QORAppEnvironment&) = delete;

  /// Creates the environment once: both flags false, no listener; the platform is asked to run
  /// the exit callback (order value 3) at process exit, once per load of the library. Later calls
  /// do nothing. Memory exhaustion raises std::bad_alloc and leaves no environment.
  static void Initialize();
  /// The environment, created first when there is none.
  static QORAppEnvironment& Get();

  /// Adds iListener to the shutdown listeners (a weak reference: it is not kept alive); S_OK, or
  /// 0xA0 for a null object or one without the handler interface.
  HRESULT AddShutDownListener(QORIAppNotificationHandler* iListener);
  /// Removes iListener from the shutdown listeners; results as AddShutDownListener.
  HRESULT RemoveShutDownListener(QORIAppNotificationHandler* iListener);
  /// The first shutdown listener of class iClassName or of a class derived from it, without a
  /// reference for the caller; null for a null name or when none matches.
  PLXBaseUnknown* GetShutDownListener(const char* iClassName);

  bool IsRunningInTestMode() const { return _runningInTestMode; }
  void SetRunningInTestMode(bool iRunningInTestMode) { _runningInTestMode = iRunningInTestMode; }
  bool IsRunningQORApp() const { return _runningQORApp; }
  void SetRunningQORApp(bool iRunningQORApp) { _runningQORApp = iRunningQORApp; }

  /// Tells this environment's shutdown listeners (each at most once) and empties them, then
  /// releases the environment that was current when the call began, if it still is. The object
  /// stays valid until the call returns; a reference a caller took before stays valid until it is
  /// dropped. The next Get creates a new environment.
  void ShutdownApplication();

 private:
  friend class QORAppEnvironmentModuleState;

  QORAppEnvironment();
  ~QORAppEnvironment() override;

  /// The platform's exit callback: tells the listeners of the current environment and releases
  /// it; returns 0.
  static int OnProcessExit(int iOrder);
  /// Forgets the environment iEnvironment when it is the current one and gives back its
  /// reference.
  static void ReleaseSingleton(QORAppEnvironment* iEnvironment);
  /// At unload: withdraws the exit callback and releases the environment without telling anyone.
  static void ReleaseAtUnload();

  static QORAppEnvironment* mInstance;
  static bool mInitialized;
  static bool mExitCallbackRegistered;

  QORAppNotificationListeners _shutDownListeners;
  bool _runningInTestMode = false;
  bool _runningQORApp = false;
};
