/// @file
/// A stop watch that reports its elapsed time to the debugger output, and the process-wide one
/// that GetStopWatch hands out.
#pragma once

#include "QORUtGeneralExport.h"

class ExportedByQORUtGeneral QORUtWallClockTimer {
 public:
  /// Every field zero.
  QORUtWallClockTimer();
  QORUtWallClockTimer(const QORUtWallClockTimer&) = default;
  QORUtWallClockTimer& operator=(const QORUtWallClockTimer&) = default;
  /// Forgets the process-wide stop watch when it is this timer.
  virtual ~QORUtWallClockTimer();

  /// Records the current time as the start, or as the stop.
  void Start();
  void Stop();
  /// Seconds from start to stop; meaningful only after Start and Stop.
  [[nodiscard]] double Elapsed() const;
  /// Sends "\<iLabel\> elapsed = \<seconds\>\\n" to the debugger output, cut to 1023 bytes.
  void Output(const char* iLabel) const;

  /// The process-wide stop watch, created on the heap on first use (or again after it was
  /// deleted); null when memory is exhausted. The library never deletes it.
  static QORUtWallClockTimer* GetStopWatch();

 private:
  static QORUtWallClockTimer* mInstance;

  int _status = 0;
  int _startSeconds = 0;
  int _startMicroseconds = 0;
  int _stopSeconds = 0;
  int _stopMicroseconds = 0;
};
