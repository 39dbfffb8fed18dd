/// @file
/// A scoped timer for developers: while the timing report is on, a labelled timer writes its label
/// to the report file when built and its elapsed time when destroyed, indented by nesting depth,
/// so that nested timers give a tree of timings. Also the switch "Activate FeatureSet Performance".
#pragma once

#include "QORUtGeneralExport.h"

class ExportedByQORUtGeneral QORUtTraceTime {
 public:
  /// A reporting timer. The first labelled timer of the process switches the report on when the
  /// environment variable "QOR_DEBUG_TRACE" is exactly "1". With the report off the timer is
  /// silent; with it on, "- \<label\>" goes to the report at the current depth.
  explicit QORUtTraceTime(const char* iLabel);
  /// A silent timer: it starts now and never writes.
  QORUtTraceTime();
  QORUtTraceTime(const QORUtTraceTime&) = delete;
  /// Copies the level, the start and whether the timer is silent.
  QORUtTraceTime& operator=(const QORUtTraceTime& iOther);
  /// A reporting timer built and destroyed while the report is on writes "- (\<seconds\>)" at its
  /// own level and leaves the depth one lower.
  ~QORUtTraceTime();

  /// Seconds since the timer started.
  [[nodiscard]] double Elapsed() const;

  /// Whether the timing report is on.
  [[nodiscard]] static bool GetState();
  static void SetState(bool iState);

  /// The current value of the debug variable "Activate FeatureSet Performance" (default true).
  [[nodiscard]] static bool ActivateFeatureSetPerformance();
  /// Assigns the variable; a change is saved to the debug variable file at once.
  static void SetActivateFeatureSetPerformance(bool iValue);

 private:
  /// Writes one tab per level, then "- \<iText\>\\n", to the report file; the first reporting timer
  /// of the process empties the file first. A file that cannot be opened is skipped.
  void Output(const char* iText) const;

  int _level = 0;
  int _startSeconds = 0;
  int _startMicroseconds = 0;
  bool _silent = true;
};
