// Runs the built qorut tool as a child process, as a user runs it, with a text of the test's on
// its standard input, and collects its standard output, standard error and exit status. CTest
// names the build folder in QORUT_TEST_BINARY_DIR.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace qorut_test {

struct ToolResult {
  int status = -1;
  std::string out;
  std::string err;
};

inline std::string ReadFile(const std::string& iPath) {
  std::ifstream file(iPath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

inline std::string ToolPath() {
  const char* root = std::getenv("QORUT_TEST_BINARY_DIR");
  return root ? std::string(root) + "/tools/qorut/qorut" : std::string();
}

// Runs qorut with iArgs and iInput on its standard input (empty unless given); its standard
// output and error go to files that are read back.
inline ToolResult RunQorut(const std::vector<std::string>& iArgs, const std::string& iInput = "") {
  ToolResult result;
  std::string program = ToolPath();
  if (program.empty()) {
    ADD_FAILURE() << "QORUT_TEST_BINARY_DIR is not set; it names the build folder";
    return result;
  }
  static int runs = 0;
  const std::string stem =
      testing::TempDir() + "qorut-" + std::to_string(getpid()) + "-" + std::to_string(++runs);
  const std::string inPath = stem + ".in";
  const std::string outPath = stem + ".out";
  const std::string errPath = stem + ".err";
  if (!(std::ofstream(inPath, std::ios::binary) << iInput)) {
    ADD_FAILURE() << "cannot write " << inPath;
    return result;
  }

  std::vector<std::string> args = iArgs;
  std::vector<char*> argv = {program.data()};
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, inPath.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    ADD_FAILURE() << "cannot start " << program;
    return result;
  }
  int status = 0;
  if (waitpid(child, &status, 0) == child && WIFEXITED(status)) result.status = WEXITSTATUS(status);
  result.out = ReadFile(outPath);
  result.err = ReadFile(errPath);
  std::remove(inPath.c_str());
  std::remove(outPath.c_str());
  std::remove(errPath.c_str());
  return result;
}

}  // namespace qorut_test
