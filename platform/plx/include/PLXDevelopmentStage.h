/// @file
/// The platform's development stage, in which work meant for developers is switched on. It is
/// on when the environment variable "PLXDevelopmentStage" holds a value other than "" and "0";
/// a process (a test above all) can force it on or off with PLXSetDevelopmentStage.
#pragma once

#include "PLXTypes.h"

/// What PLXSetDevelopmentStage can impose.
enum PLXDevelopmentStageSetting_e {
  PLXDevelopmentStageFromEnvironment = -1,
  PLXDevelopmentStageOff = 0,
  PLXDevelopmentStageOn = 1,
};

/// Nonzero when the platform is in its development stage. iReserved is not looked at; callers
/// pass 0. Without a setting of the process the environment is read on every call.
[[nodiscard]] ExportedByPLXPlatform int PLXDevelopmentStage(int iReserved);
/// Forces the stage on or off for the whole process, or gives it back to the environment;
/// returns the setting it replaces.
ExportedByPLXPlatform PLXDevelopmentStageSetting_e
PLXSetDevelopmentStage(PLXDevelopmentStageSetting_e iSetting);

/// While it lives, the development stage is forced as asked; the previous setting comes back
/// when it goes.
class ExportedByPLXPlatform PLXDevelopmentStageScope {
 public:
  explicit PLXDevelopmentStageScope(bool iOn);
  PLXDevelopmentStageScope(const PLXDevelopmentStageScope&) = delete;
  PLXDevelopmentStageScope& operator=(const PLXDevelopmentStageScope&) = delete;
  ~PLXDevelopmentStageScope();

 private:
  PLXDevelopmentStageSetting_e _previous;
};
