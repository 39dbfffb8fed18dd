// Runs QORUtSettingsProbe, built beside the test program, in a process of its own with a chosen
// settings folder (ChildProcess.h), and collects what it prints; a running probe can be read
// line by line and killed.
#pragma once

#include <string>
#include <vector>

#include "ChildProcess.h"

namespace settings_test {

inline std::string ProbeProgram() { return TestProgramFolder() + "/QORUtSettingsProbe"; }

class Probe : public ChildProcess {
 public:
  Probe(const std::string& iSettingsFolder, const std::vector<std::string>& iArguments)
      : ChildProcess(ProbeProgram(), iArguments, {{"PLXUserSettingPath", iSettingsFolder}}) {}
};

inline ChildResult RunProbe(const std::string& iSettingsFolder,
                            const std::vector<std::string>& iArguments) {
  Probe probe(iSettingsFolder, iArguments);
  return probe.Finish();
}

}  // namespace settings_test
