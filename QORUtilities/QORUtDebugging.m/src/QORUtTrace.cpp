/*
 * Passes trace text to the registered listeners in the order they were added. The writing calls
 * all end in Write, which hands the text to each listener in turn; conditional ones may first send
 * a line naming the source location. The listeners, the line end and the location switch live in
 * the current QORUtTraceState, and without one these calls do nothing.
 */
#include "QORUtTrace.h"
#include "QORUtReportedSites.h"

#include <utility>

#include "QORStringArg.h"
#include "QORUtDiagnosticsModuleState.h"
#include "QORUtStringUtils.h"

namespace {}  // namespace

QORUtTraceState::QORUtTraceState()
    : _lineEnd("\n"),
      _traceFileAndLine(PLXUnicodeString("TRACE_FILE_AND_LINE"), false,
                        PLXUnicodeString(QORUtTraceSourceFile), QORUtTraceFileAndLineLine) {
  // Set in the body, after the members are built, so Current() does not hand out a state whose
  // line end or switch is still missing.
  mCurrent = this;
}

QORUtTraceState::~QORUtTraceState() {
  // An object that is no longer the current one leaves its successor's pointer alone.
  if (mCurrent == this) mCurrent = nullptr;
}

QORUtTrace::Condition::Condition(bool iValue, const char* iFile, int iLine)
    : _value(iValue), _file(iFile ? iFile : ""), _line(iLine) {}

QORUtTrace::Condition::Condition(const Condition& iOther) = default;

QORUtTrace::Condition::Condition(Condition&& ioOther) noexcept
    : _value(ioOther._value), _file(std::move(ioOther._file)), _line(ioOther._line) {}

QORUtTrace::Condition& QORUtTrace::Condition::operator=(const Condition& iOther) = default;

QORUtTrace::Condition& QORUtTrace::Condition::operator=(Condition&& ioOther) noexcept {
  _value = ioOther._value;
  _file = std::move(ioOther._file);
  _line = ioOther._line;
  return *this;
}

QORUtTrace::Condition::~Condition() = default;

void QORUtTrace::AddTraceListener(const QORIUtTraceListener_var& iListener) {
  QORUtTraceState* state = QORUtTraceState::Current();
  if (!state || !iListener) return;
  // Duplicates are not filtered: a listener added twice gets each text twice.
  state->_listeners.Append(iListener);
}

void QORUtTrace::RemoveTraceListener(const QORIUtTraceListener_var& iListener) {
  QORUtTraceState* state = QORUtTraceState::Current();
  if (!state || !iListener) return;
  // Rebuilds the list without the listener, keeping the order of the rest. Every equal entry goes:
  // removing A from A, B, A leaves B.
  QORUtVector<QORIUtTraceListener_var> kept;
  const QORUtVector<QORIUtTraceListener_var>& listeners = state->_listeners;
  for (unsigned int i = 0; i < listeners.Size(); ++i) {
    if (listeners[i] != iListener) kept.Append(listeners[i]);
  }
  state->_listeners = kept;
}

void QORUtTrace::WriteIfOn(const Condition& iCondition, const PLXUnicodeString& iText) {
  WriteLocation(iCondition);
  Write(iText);
}

void QORUtTrace::WriteLineIfOn(const Condition& iCondition, const PLXUnicodeString& iText) {
  WriteLocation(iCondition);
  QORUtTraceState* state = QORUtTraceState::Current();
  if (!state) return;
  // The line end is joined to the text first, so a listener receives the whole line in one
  // WriteTrace call.
  Write(iText + state->_lineEnd);
}

void QORUtTrace::WriteLineIfOrNotIf(const PLXUnicodeString& iText) {
  QORUtTraceState* state = QORUtTraceState::Current();
  if (!state) return;
  Write(iText + state->_lineEnd);
}

void QORUtTrace::WriteLocation(const Condition& iCondition) {
  QORUtTraceState* state = QORUtTraceState::Current();
  // The location needs a true condition, a current state and the switch turned on. It goes out as
  // a separate text, ahead of the report itself.
  if (!iCondition || !state || !state->_traceFileAndLine.GetValue()) return;
  Write(QORUtStringUtils::Format(PLXUnicodeString("TRACE at {0}, line {1}\n"), iCondition.GetFile(),
                                 iCondition.GetLine()));
}

void QORUtTrace::Write(const PLXUnicodeString& iText) {
  QORUtTraceState* state = QORUtTraceState::Current();
  if (!state) return;
  QORUtVector<QORIUtTraceListener_var>& listeners = state->_listeners;
  // The guarded walk: a listener that changes the list from WriteTrace ends it with
  // InvalidIterator instead of reading freed handles. The copy of the handle keeps a listener
  // that removes itself alive until its call returns.
  for (auto entry = listeners.Begin(); entry != listeners.End(); ++entry) {
    const QORIUtTraceListener_var listener(*entry);
    if (!!listener) listener->WriteTrace(iText);
  }
}
