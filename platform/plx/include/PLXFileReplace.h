/// @file
/// The platform's services for files that several processes save in turn: an advisory lock that
/// serialises them, the kind of entry at a path (links not followed), and the replacement of a
/// file in one step. Paths are UTF-8 text in which both "\\" and "/" separate folders.
#pragma once

#include <cstddef>

#include "PLXTypes.h"

/// What is at a path, the last component not followed when it is a symbolic link.
enum class PLXPathKind { Missing, RegularFile, Folder, SymbolicLink, Other };

/// The kind of entry at iPath. Missing also when the path is null, empty or cannot be examined.
ExportedByPLXPlatform PLXPathKind PLXGetPathKind(const char* iPath);

/// Takes the exclusive advisory lock of the file or folder at iPath, waiting at most
/// iWaitMilliseconds for a holder to let go. The lock is shared by every process that takes it
/// through this call and is released by PLXUnlockPath or when the process ends, however it ends:
/// a holder that was killed never blocks anyone. S_OK with *oLock set; E_FAIL, *oLock 0, when
/// the path cannot be opened or the wait ran out; E_INVALIDARG for a null argument.
ExportedByPLXPlatform HRESULT PLXLockPath(const char* iPath, int iWaitMilliseconds,
                                          unsigned int* oLock);
/// Releases a lock taken by PLXLockPath; E_FAIL for a value that is not a held lock.
ExportedByPLXPlatform HRESULT PLXUnlockPath(unsigned int iLock);

/// Replaces the file at iPath with the iSize bytes at iData in one step: the bytes go to a new
/// file beside it, named iPath followed by "." and six letters or digits, created exclusively
/// with the mode of any new file of the user (0666 less the umask), flushed to the disk, and then
/// renamed over iPath. When iKeepOldAs is not null, the previous file is kept under that name
/// first (a new name: E_FAIL when something is there already). On success S_OK; on any failure
/// (a full disk, the file-size limit, a read-only folder, a folder at iPath) E_FAIL with the file
/// at iPath as it was, no new file left behind, and *oError (when not null) set to the system's
/// error number. The caller that wants to survive the file-size limit ignores SIGXFSZ.
ExportedByPLXPlatform HRESULT PLXReplaceFile(const char* iPath, const void* iData,
                                             std::size_t iSize, const char* iKeepOldAs,
                                             int* oError);
