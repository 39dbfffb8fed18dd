/*
 * Captures the calling thread's stack as plain return addresses and turns them into text later.
 * GetTrace clears and refills the frame list of a PLXBasicStackTrace, dropping the unwinder's own
 * frames so that index 0 is its caller. GetFrameText then resolves one address to a symbol and
 * module, and Print writes that text for each frame. Names are looked up when the text is asked
 * for, so they come from the modules loaded at that moment, not at the capture.
 */
#include "PLXStackTrace.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <cinttypes>
#include <cstdlib>
#include <cwchar>

namespace {

constexpr int kFrameLimit = 256;

// The readable form of a linker symbol name: demangled when it is a C++ name.
std::string Demangled(const char* iName) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(iName, nullptr, nullptr, &status);
  // Demangling fails on a plain C symbol such as "main", which is then shown as it stands.
  std::string text = status == 0 && demangled ? demangled : iName;
  std::free(demangled);
  return text;
}

std::string Hex(std::uintptr_t iValue) {
  // Two characters for "0x", up to 16 hex digits for a 64-bit value, and the terminating null.
  char buffer[2 + 16 + 1];
  std::snprintf(buffer, sizeof buffer, "0x%" PRIxPTR, iValue);
  return buffer;
}

}  // namespace

PLXBasicStackTrace::PLXBasicStackTrace() = default;
PLXBasicStackTrace::PLXBasicStackTrace(const PLXBasicStackTrace&) = default;
PLXBasicStackTrace& PLXBasicStackTrace::operator=(const PLXBasicStackTrace&) = default;
PLXBasicStackTrace::~PLXBasicStackTrace() = default;

void* PLXBasicStackTrace::GetFrame(int iIndex) const {
  return iIndex >= 0 && iIndex < GetFrameCount() ? _frames[static_cast<std::size_t>(iIndex)]
                                                 : nullptr;
}

std::string PLXBasicStackTrace::GetFrameText(int iIndex) const {
  void* frame = GetFrame(iIndex);
  // GetFrame gives null for an index out of range, so such an index yields an empty text.
  if (!frame) return std::string();
  const auto address = reinterpret_cast<std::uintptr_t>(frame);
  std::string text = "#" + std::to_string(iIndex) + " " + Hex(address);
  Dl_info info{};
  if (!dladdr(frame, &info)) return text + " (unknown module)";
  const char* module = info.dli_fname && *info.dli_fname ? info.dli_fname : "unknown module";
  if (info.dli_sname && info.dli_saddr) {
    // A frame at 0x1010 in a function that starts at 0x1000 reads "name+0x10".
    const auto offset = address - reinterpret_cast<std::uintptr_t>(info.dli_saddr);
    return text + " " + Demangled(info.dli_sname) + "+" + Hex(offset) + " (" + module + ")";
  }
  // Without a symbol the offset counts from the module's load base, so it stays comparable between
  // runs that load the module elsewhere.
  const auto offset = address - reinterpret_cast<std::uintptr_t>(info.dli_fbase);
  return text + " (" + module + "+" + Hex(offset) + ")";
}

void PLXBasicStackTrace::Print(std::FILE* iFile) const {
  if (!iFile) return;
  // A mode of 0 only asks for the orientation. A stream without one yet takes the byte route,
  // which then makes it byte-oriented.
  const bool wide = std::fwide(iFile, 0) > 0;
  for (int i = 0; i < GetFrameCount(); ++i) {
    const std::string line = GetFrameText(i) + "\n";
    if (!wide) {
      std::fputs(line.c_str(), iFile);
      continue;
    }
    // A wide stream converts through the locale; ASCII passes whatever the locale is.
    for (char raw : line) {
      const auto c = static_cast<unsigned char>(raw);
      std::fputwc(c < 0x80 ? static_cast<wchar_t>(c) : L'?', iFile);
    }
  }
}

int PLXStackTrace::GetTrace(PLXBasicStackTrace& oTrace, int iSkipFrames, int iMaxFrames) {
  oTrace._frames.clear();
  if (iSkipFrames < 0) iSkipFrames = 0;
  if (iMaxFrames <= 0) return 0;
  if (iMaxFrames > kFrameLimit) iMaxFrames = kFrameLimit;
  // The unwinder's own frames come first (more of them under a sanitizer, which wraps it):
  // the caller's frame is the one that holds this function's return address.
  void* const callerFrame = __builtin_return_address(0);
  // Extra room for the frames ahead of the caller's: 10 frames with 2 skipped ask backtrace for 10
  // + 2 + 8 = 20.
  constexpr int kOwnFramesAtMost = 8;
  void* frames[kFrameLimit + kOwnFramesAtMost];
  const int wanted = iMaxFrames + iSkipFrames + kOwnFramesAtMost > kFrameLimit + kOwnFramesAtMost
                         ? kFrameLimit + kOwnFramesAtMost
                         : iMaxFrames + iSkipFrames + kOwnFramesAtMost;
  const int count = backtrace(frames, wanted);
  // Used when the return address is not among the first frames: only this function's own frame is
  // then assumed to come first.
  int first = 1;
  for (int i = 0; i < count && i < kOwnFramesAtMost; ++i) {
    if (frames[i] == callerFrame) {
      first = i;
      break;
    }
  }
  // Skipping as many frames as were captured, or more, leaves the trace empty and the result 0.
  for (int i = first + iSkipFrames;
       i < count && static_cast<int>(oTrace._frames.size()) < iMaxFrames; ++i) {
    oTrace._frames.push_back(frames[i]);
  }
  return oTrace.GetFrameCount();
}
