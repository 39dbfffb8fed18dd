/// @file
/// The C runtime's interactive assertion report. On Linux it prints the report on standard
/// error, as UTF-8, and returns: the caller always goes on.
#pragma once

#include <string>
#include <vector>

#include "Win32Types.h"

/// Prints "Assertion failed: \<message\>, file \<file\>, line \<line\>" and a line feed, unless a
/// capture takes the report; then returns. Null texts print as empty.
ExportedByWin32Layer void _wassert(const wchar_t* _Message, const wchar_t* _File, unsigned _Line);

// ---- For tests ----

struct Win32LayerAssertReport {
  std::wstring message;
  std::wstring file;
  unsigned line;
};

/// While it lives, assertion reports are recorded here instead of being printed. Captures nest
/// as the debugger output's do.
class ExportedByWin32Layer Win32LayerAssertReportCapture {
 public:
  Win32LayerAssertReportCapture();
  Win32LayerAssertReportCapture(const Win32LayerAssertReportCapture&) = delete;
  Win32LayerAssertReportCapture& operator=(const Win32LayerAssertReportCapture&) = delete;
  ~Win32LayerAssertReportCapture();

  std::vector<Win32LayerAssertReport> GetReports() const;

 private:
  friend void Win32LayerDeliverAssertReport(const Win32LayerAssertReport& iReport);
  std::vector<Win32LayerAssertReport> _reports;
  Win32LayerAssertReportCapture* _previous;
};
