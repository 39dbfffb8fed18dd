#include "Win32SystemInformation.h"

#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Win32Error.h"
#include "Win32Text.h"

namespace {

struct VersionAnswers {
  OSVERSIONINFOEXW version;
  WORD processorArchitecture;
  // Makes GetVersionExW fail; the architecture above still applies to the system information
  // calls.
  bool versionQueryFails;
};

struct NameAnswers {
  // An absent name makes its query fail. That differs from an empty gNames, which sends the query
  // to the real system.
  std::optional<std::wstring> userName;
  std::optional<std::wstring> computerName;
};

// Constant-initialised, so it is usable before and after this layer's other statics; it frees
// nothing, so unloading the layer leaves nothing behind.
constinit std::mutex gAnswersMutex;

std::mutex& AnswersMutex() { return gAnswersMutex; }

constinit std::optional<VersionAnswers> gVersion;

// The names in place, built on first use: loading the layer runs none of its code.
std::optional<NameAnswers>& Names() {
  static std::optional<NameAnswers> names;
  return names;
}

std::optional<std::wstring> RealUserName() {
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf returns -1 when it has no size to suggest, hence the fixed fallback.
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  // A user without an entry gives a result of 0 with found left null, so both are checked. The
  // strings in entry point into buffer, so the name is converted before buffer goes away.
  if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_name && *found->pw_name) {
    return win32_text::FromUTF8(found->pw_name);
  }
  // Reached when the user database gives no name; an empty variable counts as unset.
  for (const char* variable : {"USER", "LOGNAME"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return win32_text::FromUTF8(value);
  }
  return std::nullopt;
}

std::optional<std::wstring> RealComputerName() {
  char name[256] = {};
  // The last byte is held back and stays zero, so the name is terminated even if gethostname cuts
  // it.
  if (gethostname(name, sizeof name - 1) != 0 || !*name) return std::nullopt;
  return win32_text::FromUTF8(name);
}

// A name query answered, or nullopt when the query fails.
std::optional<std::wstring> Name(bool iUser) {
  {
    std::lock_guard<std::mutex> lock(AnswersMutex());
    if (const std::optional<NameAnswers>& names = Names()) {
      return iUser ? names->userName : names->computerName;
    }
  }
  return iUser ? RealUserName() : RealComputerName();
}

WORD ArchitectureOf(const char* iMachine) {
  const std::string machine = iMachine;
  if (machine == "x86_64" || machine == "amd64") return PROCESSOR_ARCHITECTURE_AMD64;
  if (machine == "aarch64" || machine == "arm64") return PROCESSOR_ARCHITECTURE_ARM64;
  // Takes names such as "armv7l". It has to follow the arm64 test, since "arm64" begins with "arm"
  // too.
  if (machine.rfind("arm", 0) == 0) return PROCESSOR_ARCHITECTURE_ARM;
  if (machine == "ia64") return PROCESSOR_ARCHITECTURE_IA64;
  // Matches i386, i486, i586 and i686: four characters, an i, one free character, then 86.
  if (machine.size() == 4 && machine[0] == 'i' && machine.compare(2, 2, "86") == 0) {
    return PROCESSOR_ARCHITECTURE_INTEL;
  }
  return PROCESSOR_ARCHITECTURE_UNKNOWN;
}

// The architecture this code was compiled for. It can differ from the machine uname names, as when
// a 32-bit process runs on a 64-bit kernel.
WORD ProcessArchitecture() {
#if defined(__x86_64__)
  return PROCESSOR_ARCHITECTURE_AMD64;
#elif defined(__aarch64__)
  return PROCESSOR_ARCHITECTURE_ARM64;
#elif defined(__i386__)
  return PROCESSOR_ARCHITECTURE_INTEL;
#elif defined(__arm__)
  return PROCESSOR_ARCHITECTURE_ARM;
#else
  return PROCESSOR_ARCHITECTURE_UNKNOWN;
#endif
}

OSVERSIONINFOEXW RealVersion() {
  OSVERSIONINFOEXW version{};
  version.dwPlatformId = VER_PLATFORM_LINUX;
  version.wProductType = VER_NT_WORKSTATION;
  utsname system{};
  if (uname(&system) != 0) return version;
  // A release reads like "6.1.0-18-amd64": major, minor, then the build.
  DWORD* parts[] = {&version.dwMajorVersion, &version.dwMinorVersion, &version.dwBuildNumber};
  const char* text = system.release;
  // For "6.1.0-18-amd64" this reads 6, 1 and 0, then stops at the dash. Parts that are missing or
  // do not start with a number stay 0, so "6.8-rc1" gives 6, 8 and 0.
  for (DWORD* part : parts) {
    char* end = nullptr;
    const unsigned long value = std::strtoul(text, &end, 10);
    if (end == text) break;
    *part = static_cast<DWORD>(value);
    if (*end != '.') break;
    text = end + 1;
  }
  const std::wstring description =
      win32_text::FromUTF8(std::string(system.sysname) + " " + system.release);
  // Copies at most 127 characters; copy adds no null, and the zeroed structure supplies it.
  description.copy(version.szCSDVersion, 127);
  return version;
}

void FillSystemInfo(SYSTEM_INFO& oInfo, WORD iArchitecture) {
  std::memset(&oInfo, 0, sizeof oInfo);
  {
    std::lock_guard<std::mutex> lock(AnswersMutex());
    // A scope's architecture replaces the caller's, so GetSystemInfo and GetNativeSystemInfo agree
    // while it is alive. The switch below then picks the processor type from the replaced value.
    if (gVersion) iArchitecture = gVersion->processorArchitecture;
  }
  oInfo.wProcessorArchitecture = iArchitecture;
  const long pageSize = sysconf(_SC_PAGESIZE);
  oInfo.dwPageSize = pageSize > 0 ? static_cast<DWORD>(pageSize) : 4096;
  oInfo.dwAllocationGranularity = oInfo.dwPageSize;
  oInfo.lpMinimumApplicationAddress = reinterpret_cast<LPVOID>(0x10000);
  oInfo.lpMaximumApplicationAddress = reinterpret_cast<LPVOID>(
      sizeof(void*) == 8 ? static_cast<std::uintptr_t>(0x00007FFFFFFEFFFFull)
                         : static_cast<std::uintptr_t>(0x7FFEFFFFul));
  const long processors = sysconf(_SC_NPROCESSORS_ONLN);
  oInfo.dwNumberOfProcessors = processors > 0 ? static_cast<DWORD>(processors) : 1;
  const unsigned bits = sizeof(DWORD_PTR) * 8;
  // One bit for each processor: 4 processors give 0xF. The full mask is a separate case because
  // shifting by the width of the type or more is undefined.
  oInfo.dwActiveProcessorMask = oInfo.dwNumberOfProcessors >= bits
                                    ? ~DWORD_PTR{0}
                                    : (DWORD_PTR{1} << oInfo.dwNumberOfProcessors) - 1;
  switch (iArchitecture) {
    case PROCESSOR_ARCHITECTURE_AMD64:
      oInfo.dwProcessorType = PROCESSOR_AMD_X8664;
      oInfo.wProcessorLevel = 6;
      break;
    case PROCESSOR_ARCHITECTURE_INTEL:
      oInfo.dwProcessorType = PROCESSOR_INTEL_PENTIUM;
      oInfo.wProcessorLevel = 6;
      break;
    default:
      break;
  }
}

// Copies iText and a null into a buffer of ioSize characters.
bool CopyName(const std::wstring& iText, LPWSTR oBuffer, DWORD ioSize) {
  // A null buffer counts as too small, so callers can pass one to learn the size they need.
  // Nothing is written on failure.
  if (!oBuffer || iText.size() + 1 > ioSize) return false;
  iText.copy(oBuffer, iText.size());
  oBuffer[iText.size()] = L'\0';
  return true;
}

}  // namespace

// The size counts the null on success as well as on failure: for "bob", *pcbBuffer becomes 4
// either way.
BOOL GetUserNameW(LPWSTR lpBuffer, LPDWORD pcbBuffer) {
  if (!pcbBuffer) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::optional<std::wstring> name = Name(true);
  if (!name) {
    SetLastError(ERROR_NONE_MAPPED);
    return FALSE;
  }
  if (!CopyName(*name, lpBuffer, *pcbBuffer)) {
    *pcbBuffer = static_cast<DWORD>(name->size() + 1);
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  *pcbBuffer = static_cast<DWORD>(name->size() + 1);
  return TRUE;
}

// Unlike GetUserNameW, success leaves the null out of the count: for "box", *nSize becomes 3, but
// 4 when the buffer is too small.
BOOL GetComputerNameW(LPWSTR lpBuffer, LPDWORD nSize) {
  if (!nSize) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::optional<std::wstring> name = Name(false);
  if (!name) {
    SetLastError(ERROR_NONE_MAPPED);
    return FALSE;
  }
  if (!CopyName(*name, lpBuffer, *nSize)) {
    *nSize = static_cast<DWORD>(name->size() + 1);
    SetLastError(ERROR_BUFFER_OVERFLOW);
    return FALSE;
  }
  *nSize = static_cast<DWORD>(name->size());
  return TRUE;
}

BOOL GetVersionExW(LPOSVERSIONINFOEXW lpVersionInformation) {
  return GetVersionExW(reinterpret_cast<LPOSVERSIONINFOW>(lpVersionInformation));
}

BOOL GetVersionExW(LPOSVERSIONINFOW lpVersionInformation) {
  // The caller must set dwOSVersionInfoSize first: it alone tells which of the two structures the
  // pointer refers to, and any other size is refused.
  const bool extended =
      lpVersionInformation && lpVersionInformation->dwOSVersionInfoSize == sizeof(OSVERSIONINFOEXW);
  if (!lpVersionInformation ||
      (!extended && lpVersionInformation->dwOSVersionInfoSize != sizeof(OSVERSIONINFOW))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  OSVERSIONINFOEXW answer{};
  {
    std::lock_guard<std::mutex> lock(AnswersMutex());
    if (gVersion && gVersion->versionQueryFails) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    answer = gVersion ? gVersion->version : RealVersion();
  }
  if (extended) {
    // The caller's object is the extended structure: write it through its own type.
    auto* target = reinterpret_cast<LPOSVERSIONINFOEXW>(lpVersionInformation);
    *target = answer;
    // The copied answer carries its own size field, which is 0 from RealVersion, so the caller's
    // value is put back.
    target->dwOSVersionInfoSize = sizeof(OSVERSIONINFOEXW);
    return TRUE;
  }
  // The short structure gets only the fields it has; its size field stays as the caller set it.
  lpVersionInformation->dwMajorVersion = answer.dwMajorVersion;
  lpVersionInformation->dwMinorVersion = answer.dwMinorVersion;
  lpVersionInformation->dwBuildNumber = answer.dwBuildNumber;
  lpVersionInformation->dwPlatformId = answer.dwPlatformId;
  std::memcpy(lpVersionInformation->szCSDVersion, answer.szCSDVersion, sizeof answer.szCSDVersion);
  return TRUE;
}

void GetNativeSystemInfo(LPSYSTEM_INFO lpSystemInfo) {
  if (!lpSystemInfo) return;
  utsname system{};
  // Uses the kernel's machine name, and the compiled architecture only if uname fails.
  const WORD architecture =
      uname(&system) == 0 ? ArchitectureOf(system.machine) : ProcessArchitecture();
  FillSystemInfo(*lpSystemInfo, architecture);
}

void GetSystemInfo(LPSYSTEM_INFO lpSystemInfo) {
  if (lpSystemInfo) FillSystemInfo(*lpSystemInfo, ProcessArchitecture());
}

OSVERSIONINFOEXW Win32LayerMakeWindowsVersion(DWORD iMajor, DWORD iMinor, DWORD iBuild,
                                              BYTE iProductType) {
  OSVERSIONINFOEXW version{};
  version.dwOSVersionInfoSize = sizeof version;
  version.dwMajorVersion = iMajor;
  version.dwMinorVersion = iMinor;
  version.dwBuildNumber = iBuild;
  version.dwPlatformId = VER_PLATFORM_WIN32_NT;
  version.wProductType = iProductType;
  return version;
}

// Defined here because VersionAnswers is local to this source. The scope owns it through a raw
// pointer and deletes it in its destructor.
struct Win32LayerVersionScope::Saved {
  std::optional<VersionAnswers> previous;
};

Win32LayerVersionScope::Win32LayerVersionScope(const OSVERSIONINFOEXW& iVersion,
                                               WORD iProcessorArchitecture, bool iVersionQueryFails)
    : _saved(new Saved) {
  std::lock_guard<std::mutex> lock(AnswersMutex());
  // May be empty, in which case the destructor hands the queries back to the real system.
  _saved->previous = gVersion;
  gVersion = VersionAnswers{iVersion, iProcessorArchitecture, iVersionQueryFails};
}

Win32LayerVersionScope::~Win32LayerVersionScope() {
  {
    std::lock_guard<std::mutex> lock(AnswersMutex());
    gVersion = _saved->previous;
  }
  delete _saved;
}

struct Win32LayerNamesScope::Saved {
  std::optional<NameAnswers> previous;
};

Win32LayerNamesScope::Win32LayerNamesScope(const wchar_t* iUserName, const wchar_t* iComputerName)
    : _saved(new Saved) {
  NameAnswers answers;
  if (iUserName) answers.userName = iUserName;
  if (iComputerName) answers.computerName = iComputerName;
  std::lock_guard<std::mutex> lock(AnswersMutex());
  _saved->previous = Names();
  Names() = std::move(answers);
}

Win32LayerNamesScope::~Win32LayerNamesScope() {
  {
    std::lock_guard<std::mutex> lock(AnswersMutex());
    Names() = _saved->previous;
  }
  delete _saved;
}
