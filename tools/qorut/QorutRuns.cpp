/*
 * Runs a command's script from a file or the standard input, and starts this same program as a
 * child whose output and exit status are collected. QorutRunAgain copies the environment at each
 * call, so a variable set in this process beforehand reaches the child, and a QorutKeptVariable
 * held around such a change puts the old value back. The remaining helpers make a temporary folder
 * and indent text for display.
 */
#include "QorutRuns.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <system_error>
#include <utility>

#include "QorutCommands.h"

extern char** environ;

int QorutRunScriptArgument(std::string_view iCommand, std::span<char* const> iArgs,
                           int (*iRun)(std::istream& iScript, std::ostream& oOut,
                                       std::ostream& oErr),
                           std::ostream& oOut, std::ostream& oErr) {
  if (iArgs.size() > 1) return QorutUsageError(oErr, iCommand, "takes one script at most");
  const std::string path = iArgs.empty() ? "-" : iArgs[0];
  if (path == "-") return iRun(std::cin, oOut, oErr);
  std::ifstream file(path);
  if (!file) {
    oErr << "qorut " << iCommand << ": cannot read '" << path << "'\n";
    return kExitFailure;
  }
  return iRun(file, oOut, oErr);
}

QorutChildRun QorutRunAgain(std::vector<std::string> iArgs,
                            const std::vector<std::string>& iVariables) {
  QorutChildRun run;
  char self[PATH_MAX] = {};
  // The link names the running executable, so the child is the same program whatever the working
  // folder or PATH. readlink adds no terminator, hence the use of length.
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0) return run;
  std::string program(self, static_cast<std::size_t>(length));

  // Each "NAME=" of iVariables, to leave out the variables they take the place of.
  std::vector<std::string> prefixes;
  for (const std::string& variable : iVariables)
    prefixes.push_back(variable.substr(0, variable.find('=')) + "=");
  std::vector<std::string> variables;
  for (char** entry = environ; *entry; ++entry) {
    const std::string_view text(*entry);
    bool replaced = false;
    // The prefix includes the '=', so "PATH=" replaces "PATH=/bin" but leaves "PATHEXT=x" alone.
    for (const std::string& prefix : prefixes) replaced = replaced || text.starts_with(prefix);
    if (!replaced) variables.emplace_back(text);
  }
  variables.insert(variables.end(), iVariables.begin(), iVariables.end());
  std::vector<char*> argv{program.data()};
  for (std::string& arg : iArgs) argv.push_back(arg.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  // Pointers are taken only once variables is complete, because adding a string could move the
  // others. The strings must outlive the posix_spawn call.
  for (std::string& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);

  int ends[2];
  if (pipe(ends) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, ends[0]);
  posix_spawn_file_actions_addclose(&actions, ends[1]);
  pid_t child = 0;
  const int spawned =
      posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // This write end must be closed before the loop below: while it is open, read would never report
  // the end of the output and the parent would hang.
  close(ends[1]);
  if (spawned == 0) {
    run.started = true;
    char buffer[4096];
    ssize_t count = 0;
    // Read to the end before waiting: a child with more output than the pipe holds would block on
    // its write while the parent waited for its exit.
    while ((count = read(ends[0], buffer, sizeof buffer)) > 0)
      run.output.append(buffer, static_cast<std::size_t>(count));
    int status = 0;
    if (waitpid(child, &status, 0) == child && WIFEXITED(status)) run.status = WEXITSTATUS(status);
  }
  close(ends[0]);
  return run;
}

void QorutShowIndented(std::ostream& oOut, std::string_view iText, std::string_view iIndent) {
  std::istringstream lines{std::string(iText)};
  for (std::string line; std::getline(lines, line);) oOut << iIndent << line << "\n";
}

std::string QorutMakeTemporaryFolder(std::string_view iStem) {
  std::error_code error;
  std::string pattern =
      (std::filesystem::temp_directory_path(error) / (std::string(iStem) + "XXXXXX")).string();
  // mkdtemp replaces the six X characters in place, so pattern then holds the folder's real name.
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

QorutKeptVariable::QorutKeptVariable(std::string iName) : _name(std::move(iName)) {
  // The value is copied, as a later setenv may invalidate getenv's pointer. An unset variable
  // leaves _value empty, distinct from one set to an empty text.
  if (const char* value = std::getenv(_name.c_str())) _value = value;
}

QorutKeptVariable::~QorutKeptVariable() { Restore(); }

void QorutKeptVariable::Restore() {
  // Only the first call acts, so after an explicit Restore() the destructor does not undo later
  // changes.
  if (_restored) return;
  _restored = true;
  if (_value)
    setenv(_name.c_str(), _value->c_str(), 1);
  else
    unsetenv(_name.c_str());
}
