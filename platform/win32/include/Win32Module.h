/// @file
/// The file names of the modules loaded in the process.
#pragma once

#include "Win32Types.h"

/// Writes the full path of the module hModule into lpFilename, a buffer of nSize characters:
/// the executable for a null handle, else the loaded module that contains the address hModule.
/// Returns the number of characters written without the terminating null. When the path does
/// not fit, writes what fits and a null, returns nSize and sets ERROR_INSUFFICIENT_BUFFER. On
/// failure returns 0 and sets the last error.
ExportedByWin32Layer DWORD GetModuleFileNameW(HMODULE hModule, LPWSTR lpFilename, DWORD nSize);
/// The same, in UTF-8.
ExportedByWin32Layer DWORD GetModuleFileNameA(HMODULE hModule, LPSTR lpFilename, DWORD nSize);
