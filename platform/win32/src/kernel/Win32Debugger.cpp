/*
 * Answers whether a debugger is present, counts breakpoints and routes debug text. Presence is the
 * forced setting when there is one, otherwise the tracer state the kernel reports. Text goes as
 * bytes to the newest capture and, while a debugger counts as present, to stderr as well.
 */
#include "Win32Debugger.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>

#include "Win32Text.h"

namespace {

// -1 leaves the answer to the kernel; 0 and 1 force what IsDebuggerPresent returns, but not
// whether DebugBreak raises its signal.
std::atomic<int> gForcedPresence{-1};
std::atomic<long> gBreakpoints{0};

std::mutex& SinkMutex() {
  static auto* mutex = new std::mutex();
  return *mutex;
}

Win32LayerDebugOutputCapture* gNewestCapture = nullptr;

// Whether a tracer is attached to the process, as the kernel reports it.
bool IsTraced() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // "TracerPid:" is 10 characters long, strtol skips the blank after it, and a pid of 0 means no
    // tracer.
    if (line.rfind("TracerPid:", 0) == 0) return std::strtol(line.c_str() + 10, nullptr, 10) != 0;
  }
  return false;
}

}  // namespace

void Win32LayerDeliverDebugOutput(const std::string& iText) {
  // Asked before locking, so the file read in IsTraced does not hold up other threads. Both writes
  // below share the lock, which keeps captured and printed text in the same order.
  const bool attached = IsDebuggerPresent() != FALSE;
  std::lock_guard<std::mutex> lock(SinkMutex());
  if (gNewestCapture) gNewestCapture->_text += iText;
  if (attached) {
    std::fwrite(iText.data(), 1, iText.size(), stderr);
    std::fflush(stderr);
  }
}

BOOL IsDebuggerPresent() {
  const int forced = gForcedPresence.load(std::memory_order_relaxed);
  if (forced >= 0) return forced ? TRUE : FALSE;
  return IsTraced() ? TRUE : FALSE;
}

void DebugBreak() {
  gBreakpoints.fetch_add(1, std::memory_order_relaxed);
  // Without a tracer SIGTRAP would end the process: only a real debugger gets one.
  if (IsTraced()) std::raise(SIGTRAP);
}

void OutputDebugStringA(LPCSTR lpOutputString) {
  if (lpOutputString) Win32LayerDeliverDebugOutput(lpOutputString);
}

void OutputDebugStringW(LPCWSTR lpOutputString) {
  if (lpOutputString) Win32LayerDeliverDebugOutput(win32_text::ToUTF8(lpOutputString));
}

int Win32LayerSetDebuggerPresentForTesting(int iPresent) {
  const int setting = iPresent < 0 ? -1 : (iPresent ? 1 : 0);
  // Hands back the former setting in the same atomic step, so a caller can restore it later.
  return gForcedPresence.exchange(setting, std::memory_order_relaxed);
}

long Win32LayerGetBreakpointCount() { return gBreakpoints.load(std::memory_order_relaxed); }

Win32LayerDebugOutputCapture::Win32LayerDebugOutputCapture() {
  std::lock_guard<std::mutex> lock(SinkMutex());
  _previous = gNewestCapture;
  gNewestCapture = this;
}

Win32LayerDebugOutputCapture::~Win32LayerDebugOutputCapture() {
  std::lock_guard<std::mutex> lock(SinkMutex());
  // Captures normally go in reverse order; one that goes early is unlinked where it stands.
  Win32LayerDebugOutputCapture** link = &gNewestCapture;
  while (*link && *link != this) link = &(*link)->_previous;
  if (*link) *link = _previous;
}

std::string Win32LayerDebugOutputCapture::GetText() const {
  std::lock_guard<std::mutex> lock(SinkMutex());
  return _text;
}

void Win32LayerDebugOutputCapture::Clear() {
  std::lock_guard<std::mutex> lock(SinkMutex());
  _text.clear();
}
