// Test helpers for code that reads the environment and the file system: a temporary folder that
// goes away with its content and an environment variable set for the life of a scope (both
// shared with the platform's tests: TestFolder.h, ScopedEnvVar.h), and whole-file reads and writes.
#pragma once

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>

#include "ScopedEnvVar.h"
#include "TestFolder.h"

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
