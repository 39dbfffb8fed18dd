// Test helpers for code that reads the environment and the file system: a temporary folder that
// goes away with its content (TestFolder.h, shared with the platform's tests), an environment
// variable set for the life of a scope, and whole-file reads and writes.
#pragma once

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>

#include "TestFolder.h"

// Sets (or, with no value, removes) an environment variable and puts the previous state back
// when the scope ends.
class ScopedEnvVar {
 public:
  ScopedEnvVar(const char* iName, std::optional<std::string> iValue) : _name(iName) {
    if (const char* previous = std::getenv(iName)) _previous = previous;
    if (iValue)
      setenv(iName, iValue->c_str(), 1);
    else
      unsetenv(iName);
  }
  ScopedEnvVar(const ScopedEnvVar&) = delete;
  ScopedEnvVar& operator=(const ScopedEnvVar&) = delete;
  ~ScopedEnvVar() {
    if (_previous)
      setenv(_name.c_str(), _previous->c_str(), 1);
    else
      unsetenv(_name.c_str());
  }

 private:
  std::string _name;
  std::optional<std::string> _previous;
};

// The bytes of a file, or nothing when it cannot be read.
inline std::optional<std::string> ReadWholeFile(const std::string& iPath) {
  std::ifstream stream(iPath, std::ios::binary);
  if (!stream) return std::nullopt;
  std::ostringstream text;
  text << stream.rdbuf();
  return text.str();
}

inline bool WriteWholeFile(const std::string& iPath, const std::string& iBytes) {
  std::ofstream stream(iPath, std::ios::binary | std::ios::trunc);
  stream << iBytes;
  return static_cast<bool>(stream);
}

inline bool FileExists(const std::string& iPath) {
  struct stat status;
  return stat(iPath.c_str(), &status) == 0;
}
