/// @file
/// The pen (stylus) state that the modules handling pen input share. The library only stores it.
#pragma once

#include "QORUtGeneralExport.h"

class ExportedByQORUtGeneral QORUtStylusState {
 public:
  enum ActiveState { StylusInactive = 0, StylusHovering = 1, StylusTouching = 2 };

  QORUtStylusState() = delete;

  /// Each accessor gives the process-wide value to read or change; all start at zero.
  static ActiveState& State() { return mStylusState; }
  static bool& DeleteMode() { return mDeleteMode; }
  static float& Pressure() { return mPressure; }

 private:
  static ActiveState mStylusState;
  static bool mDeleteMode;
  static float mPressure;
};
