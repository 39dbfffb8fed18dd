// The tour's trace step: a listener of the tour's own is registered, a report whose condition is
// on reaches it (first without, then with its source location), one whose condition is off does
// not, and the listener is removed again.
#include <ostream>
#include <string>

#include "PLXUnicodeString.h"
#include "QORIUtTraceListener.h"
#include "QORUtDebugVariable.h"
#include "QORUtTrace.h"

namespace {

constexpr const char kTourFile[] = "tools\\qorut\\TraceTour";

// Shows every trace text it receives on the tour's output, marked as received.
class TourTraceListener : public QORIUtTraceListener {
 public:
  explicit TourTraceListener(std::ostream& ioOut) : _out(ioOut) {}
  HRESULT WriteTrace(const PLXUnicodeString& iText) override {
    _out << "    listener received: \"";
    for (const char c : iText.ConvertToUTF8()) {
      if (c == '\n')
        _out << "\\n";
      else
        _out << c;
    }
    _out << "\"\n";
    return S_OK;
  }

 private:
  std::ostream& _out;
};

}  // namespace

void TourTrace(std::ostream& ioOut) {
  ioOut << "  "
           "Trace: a listener receives the reports whose condition is on.\n";
  auto* object = new TourTraceListener(ioOut);
  const QORIUtTraceListener_var listener(object);
  object->Release();
  QORUtTrace::AddTraceListener(listener);

  ioOut << "  "
           "WriteLineIf(on, \"loading settings\"):\n";
  QORUtTrace::WriteLineIf(QORUtTrace::Condition(true, kTourFile, __LINE__), "loading settings");

  ioOut << "  "
           "WriteLineIf(off, \"never shown\"): nothing arrives\n";
  QORUtTrace::WriteLineIf(QORUtTrace::Condition(false, kTourFile, __LINE__), "never shown");

  bool withLocation = false;
  QORUtDebugVariable::GetValue("TRACE_FILE_AND_LINE", withLocation);
  QORUtDebugVariable::SetValue("TRACE_FILE_AND_LINE", true, false);
  ioOut << "  "
           "with the debug variable TRACE_FILE_AND_LINE true, the location comes first:\n";
  QORUtTrace::WriteLineIf(QORUtTrace::Condition(true, kTourFile, __LINE__), "loading settings");
  QORUtDebugVariable::SetValue("TRACE_FILE_AND_LINE", withLocation, false);

  QORUtTrace::RemoveTraceListener(listener);
  ioOut << "  "
           "listener removed: later reports are dropped.\n";
}
