// Running a program of the build in a process of its own, as a user or the system would: with
// chosen arguments, this process's environment changed by the test, a text on its standard input,
// its standard output on a pipe (read as it comes or at the end) and its standard error in a file.
// Also where the programs are: the test program's own folder and the library file it loaded.
#pragma once

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

// Environment changes for a child: a value sets the variable, nullopt removes it.
using EnvironmentChanges = std::map<std::string, std::optional<std::string>>;

struct ChildResult {
  int exitCode = -1;  // the exit status, 128 + the signal that ended it, or -1: it did not run
  std::string output;
  std::string errors;
};

// The folder of the running test program.
inline std::string TestProgramFolder() {
  char self[PATH_MAX] = {};
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  const std::string path =
      length > 0 ? std::string(self, static_cast<std::size_t>(length)) : std::string();
  return path.substr(0, path.rfind('/'));
}

// The real file of the loaded library, found from its marker; empty when it cannot be found. (A
// data symbol will not do: the program may hold its own copy of it.)
inline std::string LibraryFile() {
  const void* marker = dlsym(RTLD_DEFAULT, "NORBEL_ATELIER_FWK2_INTERNAL_QORUtGeneral");
  Dl_info info{};
  if (!marker || !dladdr(marker, &info) || !info.dli_fname) return {};
  char resolved[PATH_MAX];
  return realpath(info.dli_fname, resolved) ? std::string(resolved) : std::string();
}

// A child process running iProgram with iArguments. The process is killed and waited for when
// the object goes before Finish.
class ChildProcess {
 public:
  ChildProcess(const std::string& iProgram, const std::vector<std::string>& iArguments,
               const EnvironmentChanges& iChanges = {},
               const std::optional<std::string>& iInput = std::nullopt) {
    std::vector<std::string> variables;
    for (char** entry = environ; *entry; ++entry) {
      const std::string text = *entry;
      if (iChanges.count(text.substr(0, text.find('='))) == 0) variables.push_back(text);
    }
    for (const auto& [name, value] : iChanges) {
      if (value) variables.push_back(name + "=" + *value);
    }
    std::vector<std::string> arguments{iProgram};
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
    std::FILE* inputFile = nullptr;
    if (iInput) {
      inputFile = std::tmpfile();
      if (inputFile) {
        std::fwrite(iInput->data(), 1, iInput->size(), inputFile);
        std::fflush(inputFile);
        std::rewind(inputFile);
        posix_spawn_file_actions_adddup2(&actions, fileno(inputFile), STDIN_FILENO);
      }
    }
    if (posix_spawn(&_child, iProgram.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0)
      _child = -1;
    posix_spawn_file_actions_destroy(&actions);
    if (inputFile) std::fclose(inputFile);
    close(pipeEnds[1]);
    _output = pipeEnds[0];
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess() {
    Kill();
    if (_output >= 0) close(_output);
    if (_errorsFile) std::fclose(_errorsFile);
  }

  bool Started() const { return _child > 0; }

  // Reads what has come so far, waiting for at least one byte; false at the end of the output.
  bool ReadSome() {
    char buffer[4096];
    const ssize_t count = _output >= 0 ? read(_output, buffer, sizeof buffer) : -1;
    if (count <= 0) return false;
    _collected.append(buffer, static_cast<std::size_t>(count));
    return true;
  }
  // The output read so far.
  const std::string& Collected() const { return _collected; }

  // Reads until iText has come or the output ends; true when it came.
  bool ReadUntil(const std::string& iText) {
    while (_collected.find(iText) == std::string::npos) {
      if (!ReadSome()) return false;
    }
    return true;
  }

  // Reads the rest of the output and waits for the end of the process.
  ChildResult Finish() {
    while (ReadSome()) {
    }
    ChildResult result;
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

// Runs iProgram to its end and collects what it wrote.
inline ChildResult RunChild(const std::string& iProgram, const std::vector<std::string>& iArguments,
                            const EnvironmentChanges& iChanges = {},
                            const std::optional<std::string>& iInput = std::nullopt) {
  ChildProcess process(iProgram, iArguments, iChanges, iInput);
  return process.Finish();
}
