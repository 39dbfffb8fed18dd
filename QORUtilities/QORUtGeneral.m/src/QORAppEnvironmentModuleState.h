// The application environment's part in unloading the library: the platform's exit callback is
// withdrawn, since its code goes with the library, and the environment is released.
#pragma once

class QORAppEnvironmentModuleState {
 public:
  QORAppEnvironmentModuleState() = default;
  QORAppEnvironmentModuleState(const QORAppEnvironmentModuleState&) = delete;
  QORAppEnvironmentModuleState& operator=(const QORAppEnvironmentModuleState&) = delete;
  ~QORAppEnvironmentModuleState();
};
