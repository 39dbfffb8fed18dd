/*
 * Reports assertion failures and answers the questions that steer this: development stage and
 * debugger presence. QORUtAssertFailure passes a failure on in a fixed order: a trace line, a
 * record in the current performance log if there is one, a journaling component in the development
 * stage, and last a debugger break unless the switch holds it back. The interactive report through
 * _wassert is a separate entry that this path does not call.
 */
#include "QORUtAssert.h"

#include <cstdio>
#include <string>

#include "PLXDevelopmentStage.h"
#include "PLXDictionary.h"
#include "PLXEnvironment.h"
#include "QORIUtAssertHandler.h"
#include "QORUtDiagnosticsModuleState.h"
#include "QORUtReportedSites.h"
#include "QORUtTrace.h"
#include "Win32Assert.h"
#include "Win32Debugger.h"

namespace {

// The break switch: set from the start, and no operation clears it. A developer clears it from a
// debugger to stop at every failed assertion; volatile keeps the test in the code for that.
volatile bool gSkipBreakOnAssert = true;

// Hands the failure to a new journaling component, if one can be created; its answer is ignored.
void HandToJournaling(const PLXUnicodeString& iExpression, const PLXUnicodeString& iMessage,
                      const char* iFile, int iLine) {
  void* created = nullptr;
  const HRESULT result =
      PLXInstantiateComponent("QORUtJournalingAssertHandler", IID_QORIUtAssertHandler, &created);
  // Without a component the failure is simply not journaled, and the caller carries on.
  if (FAILED(result) || !created) return;
  auto* component = static_cast<QORIUtAssertHandler*>(created);
  {
    QORIUtAssertHandler_var handler(component);
    if (!!handler) handler->HandleAssert(iExpression, PLXUnicodeString(iFile), iLine, iMessage);
  }
  // Gives back the reference obtained at creation, after the inner block has ended the handle.
  component->Release();
}

}  // namespace

void QORUtAssertFailure(bool iCondition, const PLXUnicodeString& iExpression,
                        const PLXUnicodeString& iMessage, const char* iFile, int iLine) {
  const char* file = iFile ? iFile : "";
  // A true condition skips only the trace line; the steps after it still run.
  if (!iCondition) {
    char line[32];
    std::snprintf(line, sizeof line, "%d", iLine);
    PLXUnicodeString report("Assert at ");
    report += file;
    report += ", line ";
    report += line;
    report += ":\n";
    report += iMessage;
    QORUtTrace::WriteLineIf(
        QORUtTrace::Condition(true, QORUtAssertSourceFile, QORUtAssertTraceLine), report);
  }

  if (QORUtPerformanceLogState* log = QORUtPerformanceLogState::Current()) {
    log->WriteAssertRecord(iMessage, file, iLine);
  }

  if (QORGetPLXDevelopmentStage()) HandToJournaling(iExpression, iMessage, file, iLine);

  if (!gSkipBreakOnAssert) QORUtBreakIfRunningInDebugger();
}

// Only the variable's presence counts, so a value of "0" also turns the stage on.
int QORDevelopmentStage() { return PLXGetEnv("QOR_DevelopmentStage") != nullptr ? 1 : 0; }

int QORGetPLXDevelopmentStage() {
  if (PLXDevelopmentStage(0) != 0) return 1;
  return QORDevelopmentStage();
}

bool QORUtIsDebuggerPresent() { return IsDebuggerPresent() != 0; }

void QORUtBreakIfRunningInDebugger() {
  // Without a debugger, DebugBreak raises an exception that normally ends the process, hence the
  // test.
  if (IsDebuggerPresent()) DebugBreak();
}

void QORUtOutputDebugString(const char* iText) { OutputDebugStringA(iText); }

void QORUtAssertInteractiveReport(const PLXUnicodeString& iMessage, const char* iExpandedCondition,
                                  const char* iFile, int iLine) {
  PLXUnicodeString text("(\"");
  text += iMessage;
  text += "\", ";
  text += iExpandedCondition ? iExpandedCondition : "";
  text += ")";
  // The wide strings are kept in locals so that their buffers last through the call.
  const std::wstring wideText = text.ConvertToWChar();
  const std::wstring wideFile = PLXUnicodeString(iFile ? iFile : "").ConvertToWChar();
  _wassert(wideText.c_str(), wideFile.c_str(), static_cast<unsigned>(iLine));
}
