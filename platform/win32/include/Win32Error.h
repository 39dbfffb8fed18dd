/// @file
/// The calling thread's last-error code of the Windows services, and the codes this layer sets.
#pragma once

#include "Win32Types.h"

inline constexpr DWORD ERROR_SUCCESS = 0;
inline constexpr DWORD ERROR_FILE_NOT_FOUND = 2;
inline constexpr DWORD ERROR_ACCESS_DENIED = 5;
inline constexpr DWORD ERROR_NOT_ENOUGH_MEMORY = 8;
inline constexpr DWORD ERROR_INVALID_PARAMETER = 87;
inline constexpr DWORD ERROR_BUFFER_OVERFLOW = 111;
inline constexpr DWORD ERROR_INSUFFICIENT_BUFFER = 122;
inline constexpr DWORD ERROR_MOD_NOT_FOUND = 126;
inline constexpr DWORD ERROR_NONE_MAPPED = 1332;

/// The code the last failing call of this thread set.
ExportedByWin32Layer DWORD GetLastError();
ExportedByWin32Layer void SetLastError(DWORD dwErrCode);
