/// @file
/// Lets long computations on the user-interface thread notice that the user wants to stop them:
/// looks into the thread's message queue, leaving every message in it, for a key press or a
/// mouse click, and remembers that the user interrupted. The debug variable "Interrupt booleans"
/// switches it on; "Boolean Interrupt Time Threshold" is the time, in milliseconds, after which
/// a running section counts as interrupted (the default 2,000,000 ms is about 33 minutes).
#pragma once

#include "QORUtGeneralExport.h"

class ExportedByQORUtGeneral QORUtUserInterrupt {
 public:
  QORUtUserInterrupt() = delete;

  /// Opens an interruptible section: takes a time reading as the start mark (always positive)
  /// and clears the interrupted flag.
  static void StartTimer();
  /// Closes the section: no timer runs.
  static void StopTimer();
  /// Whether a keyboard message with the key or character code 27 (escape) is queued; the flag
  /// is left alone.
  [[nodiscard]] static bool EscapeKeyPressed();
  /// With "Interrupt booleans" on, whether a key press or a button click is queued (and notes
  /// it); false when it is off.
  [[nodiscard]] static bool CheckForUserInterrupts();
  /// True once the user interrupted since StartTimer; otherwise, while a timer runs, whether the
  /// section has run longer than the threshold. With no timer running, the flag alone.
  [[nodiscard]] static bool WasInterrupted();
  /// The callback for the modeller's loops: 1 when interrupting is on, a timer runs, and a key
  /// press or click is queued or the threshold is passed; else 0. The arguments are not used.
  static unsigned char VRKCallBackForIntrrupt(int, int);

 private:
  /// One time reading: milliseconds of a monotonic clock since the library was loaded, counted
  /// from 1, so a start mark is never 0 or less.
  static int GetTickCount();
  static bool PeekMessageLocal();
  /// The true time since the start mark, in milliseconds.
  static double Elapsed(int iReading);

  static int mStartTime;
  static int mBase;
  static bool mWasInterrupted;
};
