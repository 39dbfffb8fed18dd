// A trace listener that keeps every text it receives, a fixture-style guard that registers one
// with the library's trace for the guard's lifetime, and a guard that turns the location of
// trace lines on or off.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PLXUnicodeString.h"
#include "QORIUtTraceListener.h"
#include "QORUtDebugVariable.h"
#include "QORUtTrace.h"

class RecordingTraceListener : public QORIUtTraceListener {
 public:
  HRESULT WriteTrace(const PLXUnicodeString& iText) override {
    texts.push_back(iText.ConvertToUTF8());
    return S_OK;
  }

  // Every text received, in order, one entry per WriteTrace call, as UTF-8.
  std::vector<std::string> texts;
};

// Creates a recording listener and adds it to the trace; removes it again when destroyed.
class ScopedRecordingTraceListener {
 public:
  ScopedRecordingTraceListener() : _object(new RecordingTraceListener) {
    _handle = _object;
    _object->Release();  // the handle holds the only reference from here on
    QORUtTrace::AddTraceListener(_handle);
  }
  ScopedRecordingTraceListener(const ScopedRecordingTraceListener&) = delete;
  ScopedRecordingTraceListener& operator=(const ScopedRecordingTraceListener&) = delete;
  ~ScopedRecordingTraceListener() { QORUtTrace::RemoveTraceListener(_handle); }

  const std::vector<std::string>& Texts() const { return _object->texts; }
  void Clear() { _object->texts.clear(); }
  const QORIUtTraceListener_var& Handle() const { return _handle; }

 private:
  RecordingTraceListener* _object;
  QORIUtTraceListener_var _handle;
};

// Sets "TRACE_FILE_AND_LINE" (without saving) for the guard's lifetime.
class ScopedTraceFileAndLine {
 public:
  explicit ScopedTraceFileAndLine(bool iValue) {
    EXPECT_TRUE(QORUtDebugVariable::GetValue("TRACE_FILE_AND_LINE", _previous));
    EXPECT_TRUE(QORUtDebugVariable::SetValue("TRACE_FILE_AND_LINE", iValue, false));
  }
  ScopedTraceFileAndLine(const ScopedTraceFileAndLine&) = delete;
  ScopedTraceFileAndLine& operator=(const ScopedTraceFileAndLine&) = delete;
  ~ScopedTraceFileAndLine() {
    QORUtDebugVariable::SetValue("TRACE_FILE_AND_LINE", _previous, false);
  }

 private:
  bool _previous = false;
};
