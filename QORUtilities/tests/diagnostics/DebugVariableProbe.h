// Runs QORUtDebugVariableProbe, built beside the test program, or the qorut tool, in a process
// of its own with a chosen settings folder and development stage, and collects what it prints.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

struct ProbeResult {
  int exitCode = -1;
  std::string output;
  std::string errors;
};

// The environment of a probe: the test's own, with the settings folder and the platform's
// development stage replaced (an empty optional removes the variable).
struct ProbeEnvironment {
  std::optional<std::string> settingsFolder;
  bool developmentStage = true;
  // Other variables to set, or to remove when empty.
  std::map<std::string, std::optional<std::string>> others;
};

// The folder of the running test program.
inline std::string TestProgramFolder() {
  char self[PATH_MAX] = {};
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  const std::string path =
      length > 0 ? std::string(self, static_cast<std::size_t>(length)) : std::string();
  return path.substr(0, path.rfind('/'));
}

inline std::string ProbeProgram() { return TestProgramFolder() + "/QORUtDebugVariableProbe"; }

// The qorut tool of the build folder the tests run from.
inline std::string ToolProgram() {
  const char* build = std::getenv("QORUT_TEST_BINARY_DIR");
  return build ? std::string(build) + "/tools/qorut/qorut"
               : TestProgramFolder() + "/../tools/qorut/qorut";
}

// A child process running iProgram (the probe unless told otherwise) with iArguments, its
// standard output on a pipe and its standard error in a file.
class ProbeProcess {
 public:
  ProbeProcess(const ProbeEnvironment& iEnvironment, const std::vector<std::string>& iArguments,
               const std::string& iProgram = ProbeProgram()) {
    std::vector<std::string> variables;
    for (char** entry = environ; *entry; ++entry) {
      const std::string text = *entry;
      const std::string name = text.substr(0, text.find('='));
      if (name == "PLXUserSettingPath" || name == "PLXDevelopmentStage" ||
          name == "QOR_DevelopmentStage" || iEnvironment.others.count(name))
        continue;
      variables.push_back(text);
    }
    for (const auto& [name, value] : iEnvironment.others) {
      if (value) variables.push_back(name + "=" + *value);
    }
    if (iEnvironment.settingsFolder)
      variables.push_back("PLXUserSettingPath=" + *iEnvironment.settingsFolder);
    variables.push_back(std::string("PLXDevelopmentStage=") +
                        (iEnvironment.developmentStage ? "1" : "0"));

    std::string program = iProgram;
    std::vector<std::string> arguments{program};
    arguments.insert(arguments.end(), iArguments.begin(), iArguments.end());
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);

    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    _errorsFile = std::tmpfile();
    if (_errorsFile) posix_spawn_file_actions_adddup2(&actions, fileno(_errorsFile), STDERR_FILENO);
    if (posix_spawn(&_child, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0)
      _child = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    _output = pipeEnds[0];
  }
  ProbeProcess(const ProbeProcess&) = delete;
  ProbeProcess& operator=(const ProbeProcess&) = delete;
  ~ProbeProcess() {
    if (_child > 0) {
      kill(_child, SIGKILL);
      Wait();
    }
    if (_output >= 0) close(_output);
    if (_errorsFile) std::fclose(_errorsFile);
  }

  bool Started() const { return _child > 0; }

  // Reads until iText has come or the output ends; true when it came.
  bool ReadUntil(const std::string& iText) {
    char buffer[4096];
    while (_collected.find(iText) == std::string::npos) {
      const ssize_t count = read(_output, buffer, sizeof buffer);
      if (count <= 0) return false;
      _collected.append(buffer, static_cast<std::size_t>(count));
    }
    return true;
  }

  // Reads the rest of the output and waits for the end of the process.
  ProbeResult Finish() {
    char buffer[4096];
    ssize_t count = 0;
    while (_output >= 0 && (count = read(_output, buffer, sizeof buffer)) > 0)
      _collected.append(buffer, static_cast<std::size_t>(count));
    ProbeResult result;
    result.exitCode = Wait();
    result.output = _collected;
    if (_errorsFile) {
      std::rewind(_errorsFile);
      int character = 0;
      while ((character = std::fgetc(_errorsFile)) != EOF)
        result.errors += static_cast<char>(character);
    }
    return result;
  }

  // Ends the process at once, as a crash or a power cut would.
  void Kill() {
    if (_child <= 0) return;
    kill(_child, SIGKILL);
    Wait();
  }

 private:
  int Wait() {
    int status = 0;
    const pid_t child = _child;
    _child = -1;
    if (child <= 0 || waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  pid_t _child = -1;
  int _output = -1;
  std::FILE* _errorsFile = nullptr;
  std::string _collected;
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
