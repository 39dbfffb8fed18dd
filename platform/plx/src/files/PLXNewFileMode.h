// The permission bits the process gives a new file: 0666 less its file mode creation mask.
// Internal to the platform.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace plx_files {

// The process's file mode creation mask, read without changing it (umask() would, for a moment,
// for every thread).
inline mode_t CreationMask() {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (!status) return 022;
  char line[256];
  mode_t mask = 022;
  while (std::fgets(line, sizeof line, status)) {
    if (std::strncmp(line, "Umask:", 6) == 0) {
      mask = static_cast<mode_t>(std::strtoul(line + 6, nullptr, 8));
      break;
    }
  }
  std::fclose(status);
  return mask;
}

inline mode_t NewFileMode() { return static_cast<mode_t>(0666 & ~CreationMask()); }

}  // namespace plx_files
