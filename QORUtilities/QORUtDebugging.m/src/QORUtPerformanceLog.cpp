#include "QORUtPerformanceLog.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "PLXBuildLevel.h"
#include "PLXEnvironment.h"
#include "PLXFiles.h"
#include "PLXPaths.h"
#include "PLXStackTrace.h"
#include "QORUtDiagnosticsModuleState.h"
#include "Win32Module.h"
#include "Win32SystemInformation.h"

namespace {

// The processes that keep the log, by the executable's file name in lower case.
constexpr const char* kLoggingProcesses[3] = {"corvex.exe", "helioplex.exe",
                                              "zarevirozedodevezov.exe"};

constexpr const char* kTagTexts[6] = {"@LogStart",   "@LogEnd",   "@QORAssert",
                                      "@ProcessEnd", "@CmdStart", "@CmdEnd"};

// The start time in local time as "D2024_03_05_T14_07_09".
std::string FormatStartTime(std::time_t iTime) {
  char text[64] = "";
  if (const std::tm* local = std::localtime(&iTime)) {
    std::strftime(text, sizeof text, "D%Y_%m_%d_T%H_%M_%S", local);
  }
  return text;
}

// A name from a Windows query that fills a buffer of at most 1024 characters; empty on failure.
template <class Query>
std::string NameFrom(Query iQuery) {
  WCHAR buffer[1025] = {};
  DWORD size = 1024;
  if (!iQuery(buffer, &size)) return {};
  buffer[1024] = 0;
  return PLXUnicodeString(buffer).ConvertToUTF8();
}

// The operating system as 'Windows 7, 64-bit, 6.1(7601)'; empty when the version is unknown.
std::string OperatingSystemText() {
  OSVERSIONINFOEXW version = {};
  version.dwOSVersionInfoSize = sizeof version;
  if (!GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&version))) return {};
  SYSTEM_INFO system = {};
  GetNativeSystemInfo(&system);

  std::string text;
  const bool nt = version.dwPlatformId == VER_PLATFORM_WIN32_NT;
  const bool workstation = version.wProductType == VER_NT_WORKSTATION;
  if (nt && version.dwMajorVersion == 6) {
    if (version.dwMinorVersion == 0) {
      text += workstation ? "Windows Vista" : "Windows Server 2008";
    } else if (version.dwMinorVersion == 1) {
      text += workstation ? "Windows 7" : "Windows Server 2008 R2";
    } else if (version.dwMinorVersion == 2) {
      text += workstation ? "Windows 8" : "Windows Server 2008 R2";
    }
  }
  if (nt && version.dwMajorVersion >= 6) {
    if (system.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_AMD64) {
      text += ", 64-bit, ";
    } else if (system.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_INTEL) {
      text += ", 32-bit, ";
    }
  }
  char numbers[64];
  std::snprintf(numbers, sizeof numbers, "%u.%u(%u)", static_cast<unsigned>(version.dwMajorVersion),
                static_cast<unsigned>(version.dwMinorVersion),
                static_cast<unsigned>(version.dwBuildNumber));
  return text + numbers;
}

// The lines of the system report, each opened by a line break and its label.
std::string SystemReport() {
  std::string report;
  report += "\nBuild-No     : ";
  report += PLXGetBuildLevel();
  report += "\nBuild-Lv     : ";
  report += MRVSysGetBuildLevelName();
  report += "\nBuild-Id     : ";
  report += MRVSysGetBuildIdString();
  report += "\nUser-Name    : ";
  report += NameFrom([](WCHAR* oName, DWORD* ioSize) { return GetUserNameW(oName, ioSize) != 0; });
  report += "\nHost-Name    : ";
  report +=
      NameFrom([](WCHAR* oName, DWORD* ioSize) { return GetComputerNameW(oName, ioSize) != 0; });
  report += "\nOS-Version   : ";
  report += OperatingSystemText();
  return report;
}

// The process identifier in decimal. The Windows layer offers no GetCurrentProcessId yet; the
// kernel names the calling process's own entry of its process table "/proc/self".
std::string ProcessIdentifier() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self", error);
  return error ? std::string("0") : self.filename().string();
}

// The full path of the running executable, as the system gives it (cut at 32,767 characters,
// the longest path the system names). Every process reads it at load: the buffer starts small
// and grows only for a longer path, so that the load does not touch pages of stack for it.
PLXUnicodeString ExecutablePath() {
  constexpr DWORD kLongest = 32767;
  std::vector<WCHAR> buffer(260);
  for (;;) {
    const DWORD size = static_cast<DWORD>(buffer.size());
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), size);
    if (length == 0) return {};
    if (length < size || size > kLongest) return PLXUnicodeString(buffer.data());
    buffer.resize(2 * buffer.size());
  }
}

// Whether the executable may be one of the processes that keep the log, told from its path as
// bytes, with no wide text, which most processes never need: a name of ASCII characters is
// compared ignoring ASCII case at once. A name this reading cannot settle (one with other
// characters, or with a backslash, which the full reading also takes for a separator) and a path
// that cannot be read whole are left to the full reading.
bool MayKeepLog() {
  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return true;
  std::string_view name(path, length);
  name.remove_prefix(name.find_last_of('/') + 1);
  for (const char c : name) {
    if (static_cast<unsigned char>(c) >= 0x80 || c == '\\') return true;
  }
  auto lower = [](char iC) {
    return iC >= 'A' && iC <= 'Z' ? static_cast<char>(iC - 'A' + 'a') : iC;
  };
  for (const std::string_view logging : kLoggingProcesses) {
    if (std::equal(name.begin(), name.end(), logging.begin(), logging.end(),
                   [&](char iName, char iLogging) { return lower(iName) == iLogging; })) {
      return true;
    }
  }
  return false;
}

}  // namespace

QORUtPerformanceLogState::QORUtPerformanceLogState() {
  for (int tag = 0; tag < 6; ++tag) _tagTexts[tag] = PLXUnicodeString(kTagTexts[tag]);

  _startTime = static_cast<std::int64_t>(std::time(nullptr));

  // Elsewhere the names stay empty, which no gate allows, and the log is never opened.
  if (MayKeepLog()) {
    const PLXUnicodeString executable = ExecutablePath();
    if (!executable.IsEmpty()) PLXSplitPathEx(executable, nullptr, &_fileName);
    _processName = _fileName;
    _processName.ToLower();
  }

  mCurrent = this;
  // The local start time, the user and the system are looked up only in the processes that keep
  // the log: the others never need them, and the lookups read system files.
  if (GateAllows()) {
    WriteRecord(PerfLogStart, PLXUnicodeString((StartTimeText() + SystemReport()).c_str()));
  }
}

std::string QORUtPerformanceLogState::StartTimeText() const {
  return FormatStartTime(static_cast<std::time_t>(_startTime));
}

const PLXString& QORUtPerformanceLogState::GetPath() const {
  std::call_once(_pathBuilt, [this] {
    // The log goes to "PLXTemp". Without it the path would start at the root of the file
    // system; the platform's temporary folder (which ends with a separator) takes its place.
    // Only a process that keeps the log gets here, so no other process makes that folder.
    char* temp = nullptr;
    if (SUCCEEDED(PLXGetEnvValue("PLXTemp", &temp)) && temp && *temp) {
      _path = PLXString(temp);
      _path += "\\";
    } else {
      _path = PLXString(PLXGetTempDirectory());
    }
    PLXFreeEnvValue(temp);
    _path += PLXString(_fileName.ConvertToUTF8());
    _path += ".Performance_P";
    _path += ProcessIdentifier().c_str();
    _path += "_";
    _path += StartTimeText().c_str();
    _path += ".log";
  });
  return _path;
}

QORUtPerformanceLogState::~QORUtPerformanceLogState() {
  if (mCurrent == this) mCurrent = nullptr;
}

bool QORUtPerformanceLogState::GateAllows() {
  if (!_gateComputed) {
    _gateComputed = true;
    _testVariableSet = PLXGetEnv("BLR_HNK_TMP") != nullptr;
    _isCorvex = _processName == PLXUnicodeString(kLoggingProcesses[0]);
    _isHelioplex = _processName == PLXUnicodeString(kLoggingProcesses[1]);
    _isZarevirozedodevezov = _processName == PLXUnicodeString(kLoggingProcesses[2]);
  }
  return !_testVariableSet && (_isCorvex || _isHelioplex || _isZarevirozedodevezov);
}

unsigned int QORUtPerformanceLogState::OpenRecord(QORPerformanceLogTag_e iTag) {
  // A value outside the tags has no text to open its record with: nothing is written.
  if (iTag < PerfLogStart || iTag > PerfCmdEnd || !GateAllows()) return 0;
  unsigned int file = 0;
  // The first record creates the log exclusively, so a file or link planted under its name is
  // never written through; later records append to the file made here.
  if (FAILED(PLXFOpen(GetPath().CastToCharPtr(), _created ? "at" : "wxt", &file))) return 0;
  _created = true;
  const double seconds =
      static_cast<double>(static_cast<std::int64_t>(std::time(nullptr)) - _startTime);
  char elapsed[64];
  std::snprintf(elapsed, sizeof elapsed, "(%g", seconds);
  std::string header = _tagTexts[iTag].ConvertToUTF8();
  header += elapsed;
  header += "s): ";
  PLXFPuts(header.c_str(), file, nullptr);
  return file;
}

void QORUtPerformanceLogState::WriteRecord(QORPerformanceLogTag_e iTag,
                                           const PLXUnicodeString& iText) {
  const unsigned int file = OpenRecord(iTag);
  if (file == 0) return;
  const std::string body = iText.ConvertToUTF8();
  PLXFWrite(file, body.data(), body.size(), nullptr);
  PLXFPuts("\n", file, nullptr);
  PLXFClose(file);
}

void QORUtPerformanceLogState::WriteAssertRecord(const PLXUnicodeString& iMessage,
                                                 const char* iFile, int iLine) {
  const unsigned int file = OpenRecord(PerfAssert);
  if (file == 0) return;
  const std::string message = iMessage.ConvertToUTF8();
  PLXFWrite(file, message.data(), message.size(), nullptr);
  std::string location = "\n FILE: ";
  location += iFile ? iFile : "";
  char line[32];
  std::snprintf(line, sizeof line, ", line: %d \n", iLine);
  location += line;
  PLXFWrite(file, location.data(), location.size(), nullptr);
  PLXBasicStackTrace stack;
  PLXStackTrace::GetTrace(stack);
  for (int frame = 0; frame < stack.GetFrameCount(); ++frame) {
    const std::string text = stack.GetFrameText(frame) + "\n";
    PLXFWrite(file, text.data(), text.size(), nullptr);
  }
  PLXFClose(file);
}

void QORDumpToLogFile(QORPerformanceLogTag_e iTag, const PLXUnicodeString& iText) {
  if (QORUtPerformanceLogState* state = QORUtPerformanceLogState::Current())
    state->WriteRecord(iTag, iText);
}
