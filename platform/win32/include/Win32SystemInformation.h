/// @file
/// What the system tells about itself and the process: the user name, the computer name, the
/// version of the operating system and the processor. On Linux the version is the kernel's,
/// under a platform identifier of its own; tests can make the layer answer a Windows version.
#pragma once

#include "Win32Types.h"

inline constexpr DWORD UNLEN = 256;
inline constexpr DWORD MAX_COMPUTERNAME_LENGTH = 15;

/// Writes the user name of the process and a null into lpBuffer, which holds *pcbBuffer
/// characters, and sets *pcbBuffer to the characters written, null included. When it does not
/// fit: FALSE, ERROR_INSUFFICIENT_BUFFER, and *pcbBuffer the size needed.
ExportedByWin32Layer BOOL GetUserNameW(LPWSTR lpBuffer, LPDWORD pcbBuffer);
/// Writes the computer name (the host name) and a null into lpBuffer, which holds *nSize
/// characters, and sets *nSize to the characters written without the null. When it does not
/// fit: FALSE, ERROR_BUFFER_OVERFLOW, and *nSize the size needed, null included.
ExportedByWin32Layer BOOL GetComputerNameW(LPWSTR lpBuffer, LPDWORD nSize);

inline constexpr DWORD VER_PLATFORM_WIN32s = 0;
inline constexpr DWORD VER_PLATFORM_WIN32_WINDOWS = 1;
inline constexpr DWORD VER_PLATFORM_WIN32_NT = 2;
/// The platform identifier this layer reports for a Linux kernel.
inline constexpr DWORD VER_PLATFORM_LINUX = 0x4C58;

inline constexpr BYTE VER_NT_WORKSTATION = 1;
inline constexpr BYTE VER_NT_DOMAIN_CONTROLLER = 2;
inline constexpr BYTE VER_NT_SERVER = 3;

struct OSVERSIONINFOW {
  DWORD dwOSVersionInfoSize;
  DWORD dwMajorVersion;
  DWORD dwMinorVersion;
  DWORD dwBuildNumber;
  DWORD dwPlatformId;
  WCHAR szCSDVersion[128];
};
using LPOSVERSIONINFOW = OSVERSIONINFOW*;

struct OSVERSIONINFOEXW {
  DWORD dwOSVersionInfoSize;
  DWORD dwMajorVersion;
  DWORD dwMinorVersion;
  DWORD dwBuildNumber;
  DWORD dwPlatformId;
  WCHAR szCSDVersion[128];
  WORD wServicePackMajor;
  WORD wServicePackMinor;
  WORD wSuiteMask;
  BYTE wProductType;
  BYTE wReserved;
};
using LPOSVERSIONINFOEXW = OSVERSIONINFOEXW*;

/// Fills the structure, whose dwOSVersionInfoSize must be sizeof(OSVERSIONINFOW) or
/// sizeof(OSVERSIONINFOEXW) (the extended fields are written only for the latter); FALSE with
/// ERROR_INVALID_PARAMETER otherwise. On Linux: the kernel release as major, minor and build
/// (its third number), VER_PLATFORM_LINUX, a workstation, and the system name and release in
/// szCSDVersion.
ExportedByWin32Layer BOOL GetVersionExW(LPOSVERSIONINFOW lpVersionInformation);
ExportedByWin32Layer BOOL GetVersionExW(LPOSVERSIONINFOEXW lpVersionInformation);

inline constexpr WORD PROCESSOR_ARCHITECTURE_INTEL = 0;
inline constexpr WORD PROCESSOR_ARCHITECTURE_ARM = 5;
inline constexpr WORD PROCESSOR_ARCHITECTURE_IA64 = 6;
inline constexpr WORD PROCESSOR_ARCHITECTURE_AMD64 = 9;
inline constexpr WORD PROCESSOR_ARCHITECTURE_ARM64 = 12;
inline constexpr WORD PROCESSOR_ARCHITECTURE_UNKNOWN = 0xFFFF;

inline constexpr DWORD PROCESSOR_INTEL_386 = 386;
inline constexpr DWORD PROCESSOR_INTEL_PENTIUM = 586;
inline constexpr DWORD PROCESSOR_AMD_X8664 = 8664;

// The processor architecture shares its place with the older OEM identifier, as on Windows; the
// anonymous struct inside the anonymous union is a compiler extension, allowed here alone.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wnested-anon-types"
#pragma clang diagnostic ignored "-Wgnu-anonymous-struct"
#endif
struct SYSTEM_INFO {
  union {
    DWORD dwOemId;
    __extension__ struct {
      WORD wProcessorArchitecture;
      WORD wReserved;
    };
  };
  DWORD dwPageSize;
  LPVOID lpMinimumApplicationAddress;
  LPVOID lpMaximumApplicationAddress;
  DWORD_PTR dwActiveProcessorMask;
  DWORD dwNumberOfProcessors;
  DWORD dwProcessorType;
  DWORD dwAllocationGranularity;
  WORD wProcessorLevel;
  WORD wProcessorRevision;
};
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
using LPSYSTEM_INFO = SYSTEM_INFO*;

/// The machine as the kernel runs it (a 32-bit process on a 64-bit kernel sees the 64-bit
/// processor here).
ExportedByWin32Layer void GetNativeSystemInfo(LPSYSTEM_INFO lpSystemInfo);
/// The machine as this process sees it.
ExportedByWin32Layer void GetSystemInfo(LPSYSTEM_INFO lpSystemInfo);

// ---- For tests ----

/// A Windows version of the NT platform, as GetVersionExW would give it on that Windows.
ExportedByWin32Layer OSVERSIONINFOEXW Win32LayerMakeWindowsVersion(DWORD iMajor, DWORD iMinor,
                                                                   DWORD iBuild, BYTE iProductType);

/// While it lives, GetVersionExW answers iVersion (or fails with ERROR_INVALID_PARAMETER when
/// iVersionQueryFails) and both system information calls answer the processor architecture
/// iProcessorArchitecture. Scopes nest; the previous answers come back when it goes.
class ExportedByWin32Layer Win32LayerVersionScope {
 public:
  Win32LayerVersionScope(const OSVERSIONINFOEXW& iVersion, WORD iProcessorArchitecture,
                         bool iVersionQueryFails = false);
  Win32LayerVersionScope(const Win32LayerVersionScope&) = delete;
  Win32LayerVersionScope& operator=(const Win32LayerVersionScope&) = delete;
  ~Win32LayerVersionScope();

 private:
  struct Saved;
  Saved* _saved;
};

/// While it lives, GetUserNameW and GetComputerNameW answer these texts; a null text makes
/// that query fail with ERROR_NONE_MAPPED. Scopes nest.
class ExportedByWin32Layer Win32LayerNamesScope {
 public:
  Win32LayerNamesScope(const wchar_t* iUserName, const wchar_t* iComputerName);
  Win32LayerNamesScope(const Win32LayerNamesScope&) = delete;
  Win32LayerNamesScope& operator=(const Win32LayerNamesScope&) = delete;
  ~Win32LayerNamesScope();

 private:
  struct Saved;
  Saved* _saved;
};
