// Running the diagnostics helper program (corvex.exe, or a copy of it under another name) in a
// process of its own, with chosen environment variables, and looking at what it left behind:
// what happens once per process (the performance log's gate, first-call initialisation, the
// first timing report) can only be seen that way. Also a fresh temporary folder per test.
#pragma once

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace diagnostics_child {

struct ChildResult {
  int exitCode = -1;
  std::string output;
};

// Environment changes for a child: a value sets the variable, nullopt removes it.
using EnvironmentChanges = std::map<std::string, std::optional<std::string>>;

inline std::string ThisProgramFolder() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return {};
  const std::string program(path, static_cast<std::size_t>(length));
  return program.substr(0, program.rfind('/'));
}

// The helper program, built beside the test program.
inline std::string HelperProgram() { return ThisProgramFolder() + "/corvex.exe"; }

// Runs iProgram with iArguments and this process's environment changed by iChanges; collects
// its standard output.
inline ChildResult RunChild(const std::string& iProgram, const std::vector<std::string>& iArguments,
                            const EnvironmentChanges& iChanges = {}) {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry; ++entry) {
    const std::string text(*entry);
    const std::string name = text.substr(0, text.find('='));
    if (iChanges.count(name) == 0) environment.push_back(text);
  }
  for (const auto& [name, value] : iChanges) {
    if (value) environment.push_back(name + "=" + *value);
  }
  std::vector<char*> envp;
  for (std::string& text : environment) envp.push_back(text.data());
  envp.push_back(nullptr);

  std::vector<std::string> arguments{iProgram};
  arguments.insert(arguments.end(), iArguments.begin(), iArguments.end());
  std::vector<char*> argv;
  for (std::string& text : arguments) argv.push_back(text.data());
  argv.push_back(nullptr);

  ChildResult result;
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return result;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
  pid_t child = 0;
  const int spawned =
      posix_spawn(&child, iProgram.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[1]);
  if (spawned == 0) {
    char buffer[4096];
    ssize_t count = 0;
    while ((count = read(pipeEnds[0], buffer, sizeof buffer)) > 0) {
      result.output.append(buffer, static_cast<std::size_t>(count));
    }
    int status = 0;
    if (waitpid(child, &status, 0) == child && WIFEXITED(status))
      result.exitCode = WEXITSTATUS(status);
  }
  close(pipeEnds[0]);
  return result;
}

// A new empty folder, removed with everything in it when the object goes.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "qorut-diagnostics-XXXXXX").string();
    if (mkdtemp(pattern.data())) _path = pattern;
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  ~TemporaryFolder() {
    std::error_code ignored;
    if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
  }

  const std::string& Path() const { return _path; }
  // The names of the entries in the folder, sorted.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(_path, ignored)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::string _path;
};

inline std::string ReadFile(const std::string& iPath) {
  std::ifstream file(iPath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace diagnostics_child
