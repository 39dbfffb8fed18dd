// Runs the built qorut tool as a child process, as a user runs it, with a text of the test's on
// its standard input, and collects its standard output, standard error and exit status. CTest
// names the build folder in QORUT_TEST_BINARY_DIR.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "TestFolder.h"

namespace qorut_test {

struct ToolResult {
  int status = -1;
  std::string out;
  std::string err;
};

using ::ReadFile;

inline std::string ToolPath() {
  const char* root = std::getenv("QORUT_TEST_BINARY_DIR");
  return root ? std::string(root) + "/tools/qorut/qorut" : std::string();
}

// Runs qorut with iArgs and iInput on its standard input (empty unless given).
inline ToolResult RunQorut(const std::vector<std::string>& iArgs, const std::string& iInput = "") {
  ToolResult result;
  const std::string program = ToolPath();
  if (program.empty()) {
    ADD_FAILURE() << "QORUT_TEST_BINARY_DIR is not set; it names the build folder";
    return result;
  }
  ChildProcess process(program, iArgs, {}, iInput);
  if (!process.Started()) {
    ADD_FAILURE() << "cannot start " << program;
    return result;
  }
  const ChildResult child = process.Finish();
  result.status = child.exitCode;
  result.out = child.output;
  result.err = child.errors;
  return result;
}

}  // namespace qorut_test
