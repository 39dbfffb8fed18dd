// Turns the platform's path text, in which "\" and "/" both separate folders, into the path the
// operating system takes. Internal to the platform.
#pragma once

#include <string>

namespace plx_files {

// iPath with every "\" replaced by "/"; the empty text for null.
inline std::string NativePath(const char* iPath) {
  std::string path = iPath ? iPath : "";
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

inline bool IsSeparator(char iChar) { return iChar == '\\' || iChar == '/'; }

}  // namespace plx_files
