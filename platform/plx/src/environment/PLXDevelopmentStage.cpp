/*
 * Answers whether the development stage is on, from a process-wide setting that overrides the
 * environment variable while it is On or Off. The scope class changes that setting and puts the
 * former one back when it ends.
 */
#include "PLXDevelopmentStage.h"

#include <atomic>
#include <cstring>

#include "PLXEnvironment.h"

namespace {

std::atomic<int> gSetting{PLXDevelopmentStageFromEnvironment};

}  // namespace

int PLXDevelopmentStage(int) {
  const int setting = gSetting.load(std::memory_order_relaxed);
  if (setting != PLXDevelopmentStageFromEnvironment) return setting;
  const char* value = PLXGetEnv("PLXDevelopmentStage");
  // Unset, empty and exactly "0" mean off; other text, even "00", means on.
  return value && *value && std::strcmp(value, "0") != 0 ? 1 : 0;
}

PLXDevelopmentStageSetting_e PLXSetDevelopmentStage(PLXDevelopmentStageSetting_e iSetting) {
  const int accepted = iSetting == PLXDevelopmentStageOn || iSetting == PLXDevelopmentStageOff
                           ? iSetting
                           : PLXDevelopmentStageFromEnvironment;
  return static_cast<PLXDevelopmentStageSetting_e>(
      gSetting.exchange(accepted, std::memory_order_relaxed));
}

PLXDevelopmentStageScope::PLXDevelopmentStageScope(bool iOn)
    : _previous(PLXSetDevelopmentStage(iOn ? PLXDevelopmentStageOn : PLXDevelopmentStageOff)) {}

// Nested scopes must end in reverse order, or an outdated setting is restored.
PLXDevelopmentStageScope::~PLXDevelopmentStageScope() { PLXSetDevelopmentStage(_previous); }
