// The load-time state of the user interrupt: its two debug variables. Building the object is its
// step of loading the library; until then, and after unloading, interrupting is off and the
// threshold is its default. Internal to the library.
#pragma once

#include "QORUtDebugVariableBool.h"
#include "QORUtDebugVariableDouble.h"

class QORUtUserInterruptModuleState {
 public:
  // "Boolean Interrupt Time Threshold" (2000000.0), then "Interrupt booleans" (false).
  QORUtUserInterruptModuleState();
  QORUtUserInterruptModuleState(const QORUtUserInterruptModuleState&) = delete;
  QORUtUserInterruptModuleState& operator=(const QORUtUserInterruptModuleState&) = delete;
  ~QORUtUserInterruptModuleState();

  [[nodiscard]] static QORUtUserInterruptModuleState* Current() noexcept { return mCurrent; }

  QORUtDebugVariableDouble _threshold;
  QORUtDebugVariableBool _interruptBooleans;

 private:
  static inline QORUtUserInterruptModuleState* mCurrent = nullptr;
};
