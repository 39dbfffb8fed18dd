/// @file
/// The platform's file services: files opened by descriptor and read or written through it, file
/// status, access tests and deletion. Paths are UTF-8 text in which both "\\" and "/" separate
/// folders, so that paths joined the Windows way work unchanged.
#pragma once

#include <cstddef>
#include <cstdint>

#include "PLXTypes.h"

/// The status of a file as PLXFileStat gives it. Times are seconds since 1970-01-01 UTC.
struct PLXFileStatus {
  std::int64_t size = 0;
  std::int64_t lastModificationTime = 0;
  std::int64_t lastAccessTime = 0;
  std::int64_t lastStatusChangeTime = 0;
  /// Nonzero for a folder.
  int isDirectory = 0;
};

/// Opens the file at iPath with the C mode letters iMode: "r", "w" or "a", then any of "+", "b"
/// and "t" ("t", text mode, reads and writes the bytes unchanged on Linux), and after "w" also
/// "x": the file is created exclusively, failing when anything (a file, a link) is at iPath. On
/// success *oDescriptor is a nonzero descriptor, never used before in the process, and the result
/// is S_OK; on failure *oDescriptor is 0 and the result negative (E_INVALIDARG for a bad mode or a
/// null argument, E_FAIL when the file cannot be opened or is a folder).
ExportedByPLXPlatform HRESULT PLXFOpen(const char* iPath, const char* iMode,
                                       unsigned int* oDescriptor);
/// Creates a new file at iPath and opens it for writing in binary mode, refusing to open anything
/// that is already there (a file, a folder or a symbolic link, dangling or not). The file is
/// readable and writable by its owner only until the caller changes that. S_OK with a nonzero
/// *oDescriptor, or E_FAIL with *oDescriptor 0; E_INVALIDARG for a null argument.
ExportedByPLXPlatform HRESULT PLXFOpenExclusive(const char* iPath, unsigned int* oDescriptor);
/// Closes the file and retires the descriptor; E_FAIL for a descriptor that is not open.
ExportedByPLXPlatform HRESULT PLXFClose(unsigned int iDescriptor);
/// Reads one line into oBuffer as fgets does: at most iSize - 1 bytes, up to and including the
/// line feed, then a null byte. S_OK when at least one byte was read; E_FAIL at the end of the
/// file, on a read error or a descriptor that is not open (oBuffer then holds the empty text
/// when iSize \> 0); E_INVALIDARG for a null buffer or iSize \< 2.
ExportedByPLXPlatform HRESULT PLXFGets(unsigned int iDescriptor, char* oBuffer, int iSize);
/// Writes the text iText without adding anything. *oWritten (when not null) receives the number
/// of bytes written. S_OK when all were written, E_FAIL otherwise.
ExportedByPLXPlatform HRESULT PLXFPuts(const char* iText, unsigned int iDescriptor,
                                       unsigned int* oWritten);
/// Reads up to iSize bytes. *oRead (when not null) receives the number read. S_OK when all
/// iSize bytes came, S_FALSE when the end of the file came first, E_FAIL on an error or a
/// descriptor that is not open.
ExportedByPLXPlatform HRESULT PLXFRead(unsigned int iDescriptor, void* oBuffer, std::size_t iSize,
                                       std::size_t* oRead);
/// Writes iSize bytes. *oWritten (when not null) receives the number written. S_OK when all
/// were written, E_FAIL otherwise.
ExportedByPLXPlatform HRESULT PLXFWrite(unsigned int iDescriptor, const void* iData,
                                        std::size_t iSize, std::size_t* oWritten);
/// The size of the open file in bytes, including what was written but not yet flushed.
/// *oSize is written only on success.
ExportedByPLXPlatform HRESULT PLXFSize(unsigned int iDescriptor, std::size_t* oSize);
/// S_OK when nothing more can be read (the end of the file, or a descriptor that is not open),
/// S_FALSE while there is more to read. So the answer is 0 exactly when reading is over.
ExportedByPLXPlatform HRESULT PLXFEof(unsigned int iDescriptor);

/// The status of the file or folder at iPath. With iFlags 0 a symbolic link is followed; any
/// other value describes the link itself. *oStatus is written only on success; E_FAIL when
/// nothing is at the path.
ExportedByPLXPlatform HRESULT PLXFileStat(const char* iPath, PLXFileStatus* oStatus, int iFlags);
/// Tests the file or folder at iPath as the C runtime's access test does: iMode 0 asks whether
/// it exists, 2 whether it can be written, 4 whether it can be read, 6 both. S_OK when the
/// answer is yes, E_FAIL otherwise. iFlags is reserved; pass 0.
ExportedByPLXPlatform HRESULT _PLXFileAccess(const char* iPath, int iMode, int iFlags);
/// Renames the file at iFrom to iTo in one step, replacing a file (or a symbolic link itself, never
/// what it points to) already at iTo. Both must be on the same file system. E_FAIL when iFrom is
/// missing, iTo is a folder or the rename is refused; nothing changes then.
ExportedByPLXPlatform HRESULT PLXRenameFile(const char* iFrom, const char* iTo);
/// Gives the file at iPath the permission bits of a new file made by the process (0666 less the
/// process's file mode creation mask). E_FAIL when it cannot be changed.
ExportedByPLXPlatform HRESULT PLXSetDefaultFilePermissions(const char* iPath);
/// Deletes the file at iPath; E_FAIL when it is missing, is a folder or cannot be deleted.
ExportedByPLXPlatform HRESULT _PLXDeleteFile(const char* iPath);
