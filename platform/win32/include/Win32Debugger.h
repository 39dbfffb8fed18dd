/// @file
/// The debugger services: whether a debugger is attached (a tracer of the process, on Linux),
/// breakpoints and the debugger output. The output is a sink: standard error while a debugger
/// is attached, and whatever capture a test has installed.
#pragma once

#include <string>

#include "Win32Types.h"

/// TRUE while a debugger traces the process (or while a test says so, see below).
ExportedByWin32Layer BOOL IsDebuggerPresent();
/// Stops in the attached debugger (SIGTRAP). Without a real debugger it does nothing, so a
/// plain process is never killed; every call is counted for tests.
ExportedByWin32Layer void DebugBreak();
/// Sends the text to the debugger output: narrow text is taken as UTF-8 bytes, unchanged; wide
/// text is converted to UTF-8. Null sends nothing.
ExportedByWin32Layer void OutputDebugStringA(LPCSTR lpOutputString);
ExportedByWin32Layer void OutputDebugStringW(LPCWSTR lpOutputString);

// ---- For tests ----

/// Makes IsDebuggerPresent answer iPresent (1 or 0), or the truth again (-1); returns the
/// previous setting. Breakpoints still need a real debugger to stop.
ExportedByWin32Layer int Win32LayerSetDebuggerPresentForTesting(int iPresent);
/// The number of DebugBreak calls so far in the process.
ExportedByWin32Layer long Win32LayerGetBreakpointCount();

/// While it lives, everything sent to the debugger output is appended to it, as UTF-8. Captures
/// nest: the newest one receives the output, and the previous one again once it is gone.
class ExportedByWin32Layer Win32LayerDebugOutputCapture {
 public:
  Win32LayerDebugOutputCapture();
  Win32LayerDebugOutputCapture(const Win32LayerDebugOutputCapture&) = delete;
  Win32LayerDebugOutputCapture& operator=(const Win32LayerDebugOutputCapture&) = delete;
  ~Win32LayerDebugOutputCapture();

  /// What was captured so far.
  std::string GetText() const;
  void Clear();

 private:
  friend void Win32LayerDeliverDebugOutput(const std::string& iText);
  std::string _text;
  Win32LayerDebugOutputCapture* _previous;
};
