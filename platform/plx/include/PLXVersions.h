/// @file
/// The versions of the third-party libraries the platform runs on, as this process finds them.
#pragma once

#include <string>
#include <vector>

#include "PLXPlatformExport.h"

struct PLXLibraryVersion {
  std::string name;     ///< "ICU", "pugixml", "SQLite", "libcurl"
  std::string version;  ///< "72.1"; "not installed" for libcurl when it cannot be loaded
};

/// One row per library, in that order. ICU and SQLite answer with the versions of the libraries
/// loaded in the process, pugixml with the one the platform was built against; libcurl, which
/// the platform loads only when the first HTTP client is made, is loaded by the client to ask it.
[[nodiscard]] ExportedByPLXPlatform std::vector<PLXLibraryVersion> PLXGetLibraryVersions();
