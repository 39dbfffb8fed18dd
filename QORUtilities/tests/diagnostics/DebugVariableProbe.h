// Runs QORUtDebugVariableProbe, built beside the test program, or the qorut tool, in a process
// of its own with a chosen settings folder and development stage, and collects what it prints.
#pragma once

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ChildProcess.h"

using ProbeResult = ChildResult;

// The environment of a probe: the test's own, with the settings folder and the platform's
// development stage replaced (an empty optional removes the variable).
struct ProbeEnvironment {
  std::optional<std::string> settingsFolder;
  bool developmentStage = true;
  // Other variables to set, or to remove when empty.
  std::map<std::string, std::optional<std::string>> others;
};

inline std::string ProbeProgram() { return TestProgramFolder() + "/QORUtDebugVariableProbe"; }

// The qorut tool of the build folder the tests run from.
inline std::string ToolProgram() {
  const char* build = std::getenv("QORUT_TEST_BINARY_DIR");
  return build ? std::string(build) + "/tools/qorut/qorut"
               : TestProgramFolder() + "/../tools/qorut/qorut";
}

// The changes a probe makes to the test's environment.
inline EnvironmentChanges ProbeChanges(const ProbeEnvironment& iEnvironment) {
  EnvironmentChanges changes = iEnvironment.others;
  changes["PLXUserSettingPath"] = iEnvironment.settingsFolder;
  changes["PLXDevelopmentStage"] = iEnvironment.developmentStage ? "1" : "0";
  changes["QOR_DevelopmentStage"] = std::nullopt;
  return changes;
}

// A child process running iProgram (the probe unless told otherwise) with iArguments, its
// standard output on a pipe and its standard error in a file.
class ProbeProcess : public ChildProcess {
 public:
  ProbeProcess(const ProbeEnvironment& iEnvironment, const std::vector<std::string>& iArguments,
               const std::string& iProgram = ProbeProgram())
      : ChildProcess(iProgram, iArguments, ProbeChanges(iEnvironment)) {}
};

inline ProbeResult RunProbe(const ProbeEnvironment& iEnvironment,
                            const std::vector<std::string>& iArguments) {
  ProbeProcess process(iEnvironment, iArguments);
  return process.Finish();
}

inline ProbeResult RunTool(const ProbeEnvironment& iEnvironment,
                           const std::vector<std::string>& iArguments) {
  ProbeProcess process(iEnvironment, iArguments, ToolProgram());
  return process.Finish();
}
