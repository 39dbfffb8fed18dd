/*
 * Gives the shared stylus state its starting values: inactive, not deleting, zero pressure.
 */
#include "QORUtStylusState.h"

QORUtStylusState::ActiveState QORUtStylusState::mStylusState = QORUtStylusState::StylusInactive;
bool QORUtStylusState::mDeleteMode = false;
float QORUtStylusState::mPressure = 0.0f;
