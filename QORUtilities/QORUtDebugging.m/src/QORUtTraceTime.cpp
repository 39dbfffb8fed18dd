#include "QORUtTraceTime.h"
#include "QORUtReportedSites.h"

#include <cstdio>
#include <string>

#include "PLXEnvironment.h"
#include "PLXFiles.h"
#include "PLXPaths.h"
#include "PLXTime.h"
#include "QORUtDiagnosticsModuleState.h"

namespace {

// Process-wide, without a lock: the nesting is only meaningful for timers on one thread.
bool gState = false;
bool gEnvironmentRead = false;
int gDepth = 0;
int gReports = 0;
bool gReportCreated = false;

// The temporary folder immediately followed by the report's name, built once. It is never freed,
// so a timer that other modules destroy while the process exits still finds it.
const std::string& ReportPath() {
  static const std::string* const path =
      new std::string(std::string(PLXGetTempDirectory()) + "_QORUtTraceTimeReport.txt");
  return *path;
}

double SecondsBetween(int iStartSeconds, int iStartMicroseconds, int iEndSeconds,
                      int iEndMicroseconds) {
  return (iEndMicroseconds - iStartMicroseconds) / 1000000.0 + (iEndSeconds - iStartSeconds);
}

}  // namespace

QORUtTraceTimeState::QORUtTraceTimeState()
    : _activateFeatureSetPerformance(PLXUnicodeString("Activate FeatureSet Performance"), true,
                                     PLXUnicodeString(QORUtTraceTimeSourceFile),
                                     QORUtTraceTimeActivateFeatureSetPerformanceLine) {
  mCurrent = this;
}

QORUtTraceTimeState::~QORUtTraceTimeState() {
  if (mCurrent == this) mCurrent = nullptr;
}

QORUtTraceTime::QORUtTraceTime(const char* iLabel) {
  if (!gEnvironmentRead) {
    gEnvironmentRead = true;
    if (!gState) {
      const char* value = PLXGetEnv("QOR_DEBUG_TRACE");
      if (value && std::string(value) == "1") gState = true;
    }
  }
  _silent = false;
  if (!gState) {
    _silent = true;
    return;
  }
  _level = gDepth;
  PLXGetCurrentTime(&_startSeconds, &_startMicroseconds);
  Output(iLabel ? iLabel : "");
  ++gDepth;
  ++gReports;
}

QORUtTraceTime::QORUtTraceTime() : _silent(true) {
  PLXGetCurrentTime(&_startSeconds, &_startMicroseconds);
}

QORUtTraceTime& QORUtTraceTime::operator=(const QORUtTraceTime& iOther) {
  _level = iOther._level;
  _startSeconds = iOther._startSeconds;
  _startMicroseconds = iOther._startMicroseconds;
  _silent = iOther._silent;
  return *this;
}

QORUtTraceTime::~QORUtTraceTime() {
  if (!gState || _silent) return;
  const double elapsed = Elapsed();
  --gDepth;
  char text[64];
  std::snprintf(text, sizeof text, "(%g)", elapsed);
  Output(text);
}

double QORUtTraceTime::Elapsed() const {
  int seconds = 0;
  int microseconds = 0;
  if (PLXGetCurrentTime(&seconds, &microseconds) != 0) return 0.0;
  return SecondsBetween(_startSeconds, _startMicroseconds, seconds, microseconds);
}

bool QORUtTraceTime::GetState() { return gState; }

void QORUtTraceTime::SetState(bool iState) { gState = iState; }

bool QORUtTraceTime::ActivateFeatureSetPerformance() {
  const QORUtTraceTimeState* state = QORUtTraceTimeState::Current();
  return state ? state->_activateFeatureSetPerformance.GetValue() : true;
}

void QORUtTraceTime::SetActivateFeatureSetPerformance(bool iValue) {
  if (QORUtTraceTimeState* state = QORUtTraceTimeState::Current()) {
    state->_activateFeatureSetPerformance = iValue;
  }
}

void QORUtTraceTime::Output(const char* iText) const {
  const std::string& path = ReportPath();
  unsigned int file = 0;
  // The first report of the process starts the file afresh: whatever is under the name (an old
  // report, or a link someone planted) is removed and a new file created exclusively.
  // Later reports append to the file made here, and only to it.
  if (!gReportCreated) (void)_PLXDeleteFile(path.c_str());
  if (FAILED(PLXFOpen(path.c_str(), gReportCreated ? "a" : "wx", &file))) return;
  gReportCreated = true;
  std::string line(static_cast<std::size_t>(_level > 0 ? _level : 0), '\t');
  line += "- ";
  line += iText;
  line += "\n";
  PLXFPuts(line.c_str(), file, nullptr);
  PLXFClose(file);
}
