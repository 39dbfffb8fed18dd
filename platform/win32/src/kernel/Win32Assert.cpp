/*
 * Delivers failed assertions: _wassert packs its arguments into a report, which goes to the newest
 * live capture or, without one, to stderr as one line. Live captures form a list linked through
 * _previous, and one mutex guards that list and the reports. Delivery returns to the caller, so
 * execution goes on after a failed assertion.
 */
#include "Win32Assert.h"

#include <cstdio>
#include <mutex>
#include <string>

#include "Win32Text.h"

namespace {

std::mutex& ReportMutex() {
  // Never deleted, so an assertion that fails while statics are being destroyed can still lock it.
  static auto* mutex = new std::mutex();
  return *mutex;
}

Win32LayerAssertReportCapture* gNewestCapture = nullptr;

}  // namespace

void Win32LayerDeliverAssertReport(const Win32LayerAssertReport& iReport) {
  {
    std::lock_guard<std::mutex> lock(ReportMutex());
    if (gNewestCapture) {
      gNewestCapture->_reports.push_back(iReport);
      return;
    }
  }
  // UTF-8 bytes straight to the stream: a wide write would depend on the C locale.
  const std::string text = "Assertion failed: " + win32_text::ToUTF8(iReport.message.c_str()) +
                           ", file " + win32_text::ToUTF8(iReport.file.c_str()) + ", line " +
                           std::to_string(iReport.line) + "\n";
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

void _wassert(const wchar_t* _Message, const wchar_t* _File, unsigned _Line) {
  Win32LayerDeliverAssertReport(
      Win32LayerAssertReport{_Message ? _Message : L"", _File ? _File : L"", _Line});
}

Win32LayerAssertReportCapture::Win32LayerAssertReportCapture() {
  std::lock_guard<std::mutex> lock(ReportMutex());
  _previous = gNewestCapture;
  gNewestCapture = this;
}

Win32LayerAssertReportCapture::~Win32LayerAssertReportCapture() {
  std::lock_guard<std::mutex> lock(ReportMutex());
  // Following the link's address treats head and middle alike: with C, B, A from newest to oldest,
  // destroying B sets C's _previous to A.
  Win32LayerAssertReportCapture** link = &gNewestCapture;
  while (*link && *link != this) link = &(*link)->_previous;
  if (*link) *link = _previous;
}

std::vector<Win32LayerAssertReport> Win32LayerAssertReportCapture::GetReports() const {
  std::lock_guard<std::mutex> lock(ReportMutex());
  return _reports;
}
