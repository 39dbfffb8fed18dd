/// @file
/// The platform's path and folder services: joining and splitting paths, finding a file along a
/// folder list, the temporary folder, creating and listing folders. Paths are UTF-8 text in
/// which both "\\" and "/" separate folders; the platform itself joins with "/".
#pragma once

#include <cstddef>

#include "PLXTypes.h"

class PLXListValPLXUnicodeString;
class PLXUnicodeString;

/// The size of the path buffers the library hands to PLXMakePath.
inline constexpr std::size_t PLXMaxPathLength = 260;

/// Joins iFolder and iName with "/" (none is added when iFolder is empty or already ends with
/// a separator) into oPath, a buffer of iPathSize bytes. E_FAIL when the joined path and its
/// null byte do not fit: oPath then holds the empty text (never more than iPathSize bytes are
/// written). E_INVALIDARG for a null argument or a zero size.
ExportedByPLXPlatform HRESULT PLXMakePath(const char* iFolder, const char* iName, char* oPath,
                                          std::size_t iPathSize);
/// The same join on Unicode strings; it cannot run out of room.
ExportedByPLXPlatform HRESULT PLXMakePath(const PLXUnicodeString& iFolder,
                                          const PLXUnicodeString& iName, PLXUnicodeString& oPath);
/// Splits iPath at its last "\\" or "/": *oFolder gets the text before it (the separator itself
/// when it is the first character), *oFile the text after it. A path without a separator is a
/// file name alone. Either output may be null. E_FAIL for an empty path, outputs untouched.
/// Works on URLs as well: the file part is the last segment.
ExportedByPLXPlatform HRESULT PLXSplitPathEx(const PLXUnicodeString& iPath,
                                             PLXUnicodeString* oFolder, PLXUnicodeString* oFile);
/// Looks for iFileName in each folder of the ";"-separated iFolderList in order (empty entries
/// are skipped) and returns the joined path of the first hit, or null. The text stays valid
/// until the calling thread calls PLXFindPath again.
ExportedByPLXPlatform const char* PLXFindPath(const char* iFileName, const char* iFolderList);
/// The platform's temporary folder, always ending with a separator: the variable "PLXTemp"
/// when it is set and not empty, else "TMPDIR", else the user's private folder in the system's
/// shared one, "/tmp/plx-\<uid\>/", made with mode 0700 when missing and used only when it is a
/// folder owned by the user and not a link (otherwise a folder of the same kind made for the
/// process, "/tmp/plx-\<uid\>-XXXXXX/"). The text stays valid until the calling thread calls
/// PLXGetTempDirectory again.
ExportedByPLXPlatform const char* PLXGetTempDirectory();

/// Creates the folder iPath; its parent must exist. S_OK when it was created, S_FALSE when a
/// folder is already there, E_FAIL otherwise.
ExportedByPLXPlatform HRESULT _PLXCreateDirectory(const char* iPath);
/// Creates the folder iPath and every missing parent. S_OK when the folder exists afterwards,
/// E_FAIL when some part of the path cannot be created (folders made on the way stay).
ExportedByPLXPlatform HRESULT PLXCreateDirectoryR(const char* iPath);
/// Appends the names of the entries of folder iFolder (files and sub-folders, without "." and
/// "\.\."), sorted by their bytes. E_FAIL, list untouched, when the folder cannot be listed.
ExportedByPLXPlatform HRESULT PLXListDirectory(const char* iFolder,
                                               PLXListValPLXUnicodeString& ioNames);
