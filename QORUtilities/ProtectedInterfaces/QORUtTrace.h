/// @file
/// The library's conditional trace: a report names a switch and its source location, and when the
/// switch is on its text goes to every registered trace listener. Listeners, components of other
/// modules, decide where the texts end up; without a listener they are dropped. While the library
/// is not loaded (another module's statics running early or late) listeners cannot be added and
/// every text is dropped.
#pragma once

#include "PLXUnicodeString.h"
#include "QORIUtTraceListener.h"
#include "QORUtGeneralExport.h"

class ExportedByQORUtGeneral QORUtTrace {
 public:
  /// Whether one use of the trace is on, and where in the sources that use is.
  class ExportedByQORUtGeneral Condition {
   public:
    Condition(bool iValue, const char* iFile, int iLine);
    Condition(const Condition& iOther);
    /// Transfers the file text; iOther keeps its value and line.
    Condition(Condition&& ioOther) noexcept;
    Condition& operator=(const Condition& iOther);
    Condition& operator=(Condition&& ioOther) noexcept;
    ~Condition();

    operator bool() const { return _value; }
    [[nodiscard]] const PLXUnicodeString& GetFile() const { return _file; }
    [[nodiscard]] int GetLine() const { return _line; }

   private:
    bool _value;
    PLXUnicodeString _file;
    int _line;
  };

  /// Appends a copy of iListener to the listeners; an empty handle is ignored. A listener added
  /// twice is called twice. Invalidates a walk of the listeners in progress.
  static void AddTraceListener(const QORIUtTraceListener_var& iListener);
  /// Removes every entry designating iListener's object, the others keeping their order; an
  /// empty handle, or one never added, changes nothing. Invalidates a walk in progress.
  static void RemoveTraceListener(const QORIUtTraceListener_var& iListener);

  /// When iCondition is on: its location (see WriteLocation), then iText.
  static void WriteIf(const Condition& iCondition, const PLXUnicodeString& iText) {
    if (iCondition) WriteIfOn(iCondition, iText);
  }
  /// When iCondition is on: its location (see WriteLocation), then iText followed by "\\n".
  static void WriteLineIf(const Condition& iCondition, const PLXUnicodeString& iText) {
    if (iCondition) WriteLineIfOn(iCondition, iText);
  }
  /// iText followed by "\\n", with no condition and no location.
  static void WriteLineIfOrNotIf(const PLXUnicodeString& iText);
  /// When iCondition is on and the debug variable "TRACE_FILE_AND_LINE" is true:
  /// "TRACE at \<file\>, line \<line\>\\n".
  static void WriteLocation(const Condition& iCondition);

 private:
  /// The out-of-line halves of WriteIf and WriteLineIf, so that a report whose condition is off
  /// costs one test at the caller.
  static void WriteIfOn(const Condition& iCondition, const PLXUnicodeString& iText);
  static void WriteLineIfOn(const Condition& iCondition, const PLXUnicodeString& iText);
  /// Sends iText to every listener in order, one WriteTrace call each; results are not looked at.
  /// A listener that adds or removes listeners from WriteTrace ends the walk with the vector's
  /// InvalidIterator error.
  static void Write(const PLXUnicodeString& iText);
};
