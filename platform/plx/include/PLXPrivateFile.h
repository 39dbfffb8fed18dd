/// @file
/// Secrets kept in files that only their owner may read, as ssh keeps its keys: the file is read
/// only when it belongs to the process's user and neither its group nor others may read or
/// write it. The bytes read are the caller's to wipe with PLXWipeMemory.
#pragma once

#include <cstddef>
#include <vector>

#include "PLXPlatformExport.h"

enum class PLXPrivateFileStatus {
  Read = 0,
  Missing,
  /// Its group or others may read or write it, or it belongs to another user: refused.
  OpenToOthers,
  NotAFile,
  Unreadable,
  TooLarge,
};

/// Reads the file at iPath ("\\" and "/" both separate folders) into oContent, which is cleared
/// first, when it is private to the process's user and holds at most iMaxBytes bytes. oContent
/// is allocated once at the file's size, so no copy of the content is left behind in freed
/// memory. On any other status oContent stays empty.
ExportedByPLXPlatform PLXPrivateFileStatus PLXReadPrivateFile(const char* iPath,
                                                              std::vector<char>& oContent,
                                                              std::size_t iMaxBytes);
/// Overwrites iBytes bytes with zeros in a way the compiler cannot leave out.
ExportedByPLXPlatform void PLXWipeMemory(void* ioData, std::size_t iBytes);
