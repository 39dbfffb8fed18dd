// Fixtures shared by the platform's tests and, above them, the library's: a temporary folder that
// is removed afterwards, an environment variable set (or unset) for the life of a scope, and the
// capture of a fatal report.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include "PLXFatalError.h"
#include "ScopedEnvVar.h"
#include "TestFolder.h"

// A new empty folder for one test, removed with everything in it afterwards.
class TemporaryFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _made.emplace();
    ASSERT_FALSE(_made->Path().empty()) << "no temporary folder";
    _folder = _made->Path();
  }
  void TearDown() override { _made.reset(); }

  // The folder joined with iName by "/".
  std::string Path(const std::string& iName) const { return _folder + "/" + iName; }
  // The same path written with "\" between the folders, the Windows way.
  std::string BackslashPath(const std::string& iName) const {
    std::string path = Path(iName);
    for (char& c : path) {
      if (c == '/') c = '\\';
    }
    return path;
  }
  static std::string ReadAll(const std::string& iPath) {
    std::ifstream file(iPath, std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
  }
  static void WriteAll(const std::string& iPath, const std::string& iContent) {
    std::ofstream file(iPath, std::ios::binary);
    file << iContent;
  }

  std::string _folder;

 private:
  std::optional<TestFolder> _made;
};

// The fatal report that iCall raises; the test fails when it raises none.
inline PLXFatalReport FatalReportOf(const std::function<void()>& iCall) {
  PLXThrowingFatalHandlerScope scope;
  try {
    iCall();
  } catch (const PLXFatalReport& report) {
    return report;
  }
  ADD_FAILURE() << "no fatal report";
  return {};
}
