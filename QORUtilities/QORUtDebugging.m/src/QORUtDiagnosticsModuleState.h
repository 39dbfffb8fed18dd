// The load-time state of the diagnostics: the performance log, the trace and timing's switch.
// Building each object is its step of loading the library and destroying it undoes the step.
// Until an object is built, and again after it is destroyed, the operations that use it do
// nothing (other modules' statics may call them then). Internal to the library.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "PLXString.h"
#include "PLXUnicodeString.h"
#include "QORIUtTraceListener.h"
#include "QORUtDebugVariableBool.h"
#include "QORUtPerformanceLog.h"
#include "QORUtVector.h"

// The performance log of the process: where it goes, its tag texts, when the library was loaded
// and whether this process keeps the log. Building it writes the start record.
class QORUtPerformanceLogState {
 public:
  QORUtPerformanceLogState();
  QORUtPerformanceLogState(const QORUtPerformanceLogState&) = delete;
  QORUtPerformanceLogState& operator=(const QORUtPerformanceLogState&) = delete;
  ~QORUtPerformanceLogState();

  // The state while the library is loaded, else null.
  [[nodiscard]] static QORUtPerformanceLogState* Current() noexcept { return mCurrent; }

  // One record "<tag>(<seconds>s): <text>\n", when the gate allows and the file opens; the text
  // is written as it stands, as UTF-8.
  void WriteRecord(QORPerformanceLogTag_e iTag, const PLXUnicodeString& iText);
  // The assertion record: its header, the message, "\n FILE: <file>, line: <line> \n" and the
  // current call stack, under the same conditions.
  void WriteAssertRecord(const PLXUnicodeString& iMessage, const char* iFile, int iLine);

  // The log file: "<folder><executable>.Performance_P<process id>_<local start time>.log",
  // built on first use.
  [[nodiscard]] const PLXString& GetPath() const;

 private:
  // Whether records are written; decided at the first record of the process.
  bool GateAllows();
  // Opens the log for appending and writes the header of iTag; returns the platform's file
  // descriptor, or 0 when the gate says no or the file cannot be opened.
  unsigned int OpenRecord(QORPerformanceLogTag_e iTag);
  // The start time in local time, as "D2024_03_05_T14_07_09".
  [[nodiscard]] std::string StartTimeText() const;

  static inline QORUtPerformanceLogState* mCurrent = nullptr;

  // The executable's file name as the system gives it; read only in a process that may keep
  // the log, and empty elsewhere.
  PLXUnicodeString _fileName;
  mutable PLXString _path;
  mutable std::once_flag _pathBuilt;
  PLXUnicodeString _tagTexts[6];
  std::int64_t _startTime = 0;
  // Whether this process has created the log file; the first record creates it exclusively.
  bool _created = false;
  bool _gateComputed = false;
  bool _testVariableSet = false;
  bool _isCorvex = false;
  bool _isHelioplex = false;
  bool _isZarevirozedodevezov = false;
  PLXUnicodeString _processName;  // the same name in lower case
};

// The trace of the process: the line end, the listeners in the order they were added, and the
// switch that puts each conditional report's location before it.
class QORUtTraceState {
 public:
  QORUtTraceState();
  QORUtTraceState(const QORUtTraceState&) = delete;
  QORUtTraceState& operator=(const QORUtTraceState&) = delete;
  ~QORUtTraceState();

  // The state while the library is loaded, else null.
  [[nodiscard]] static QORUtTraceState* Current() noexcept { return mCurrent; }

  PLXUnicodeString _lineEnd;
  QORUtVector<QORIUtTraceListener_var> _listeners;
  QORUtDebugVariableBool _traceFileAndLine;

 private:
  static inline QORUtTraceState* mCurrent = nullptr;
};

// Timing's switch "Activate FeatureSet Performance", which other modules read.
class QORUtTraceTimeState {
 public:
  QORUtTraceTimeState();
  QORUtTraceTimeState(const QORUtTraceTimeState&) = delete;
  QORUtTraceTimeState& operator=(const QORUtTraceTimeState&) = delete;
  ~QORUtTraceTimeState();

  // The state while the library is loaded, else null.
  [[nodiscard]] static QORUtTraceTimeState* Current() noexcept { return mCurrent; }

  QORUtDebugVariableBool _activateFeatureSetPerformance;

 private:
  static inline QORUtTraceTimeState* mCurrent = nullptr;
};
