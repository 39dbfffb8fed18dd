// Runs QORUtSettingsProbe, built beside the test program, in a process of its own with a chosen
// settings folder, and collects what it prints; a running probe can be read line by line and
// killed.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <string>
#include <vector>

extern char** environ;

namespace settings_test {

inline std::string ProbeProgram() {
  char self[PATH_MAX] = {};
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  const std::string path =
      length > 0 ? std::string(self, static_cast<std::size_t>(length)) : std::string();
  return path.substr(0, path.rfind('/')) + "/QORUtSettingsProbe";
}

class Probe {
 public:
  Probe(const std::string& iSettingsFolder, const std::vector<std::string>& iArguments) {
    std::vector<std::string> variables;
    for (char** entry = environ; *entry; ++entry) {
      const std::string text = *entry;
      if (text.rfind("PLXUserSettingPath=", 0) != 0) variables.push_back(text);
    }
    variables.push_back("PLXUserSettingPath=" + iSettingsFolder);
    std::vector<std::string> arguments{ProbeProgram()};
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
    if (posix_spawn(&_child, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
      _child = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    _output = pipeEnds[0];
  }
  Probe(const Probe&) = delete;
  Probe& operator=(const Probe&) = delete;
  ~Probe() {
    Kill();
    if (_output >= 0) close(_output);
  }

  bool Started() const { return _child > 0; }

  // Reads what has come so far, waiting for at least one byte; false at the end of the output.
  bool ReadSome() {
    char buffer[4096];
    const ssize_t count = read(_output, buffer, sizeof buffer);
    if (count <= 0) return false;
    _collected.append(buffer, static_cast<std::size_t>(count));
    return true;
  }
  const std::string& Collected() const { return _collected; }

  // Reads the rest of the output and returns the exit status of the process.
  int Finish() {
    while (_output >= 0 && ReadSome()) {
    }
    return Wait();
  }

  // Ends the process at once, as a crash would.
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
  std::string _collected;
};

struct ProbeRun {
  int status = -1;
  std::string output;
};

inline ProbeRun RunProbe(const std::string& iSettingsFolder,
                         const std::vector<std::string>& iArguments) {
  Probe probe(iSettingsFolder, iArguments);
  ProbeRun run;
  run.status = probe.Finish();
  run.output = probe.Collected();
  return run;
}

}  // namespace settings_test
