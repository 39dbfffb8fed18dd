/*
 * Measures wall-clock time between Start and Stop. Elapsed only subtracts the two stored times, so
 * both calls must come first.
 */
#include "QORUtWallClockTimer.h"

#include <cstdio>
#include <new>

#include "PLXTime.h"
#include "QORUtAssert.h"

QORUtWallClockTimer* QORUtWallClockTimer::mInstance = nullptr;

QORUtWallClockTimer::QORUtWallClockTimer() = default;

QORUtWallClockTimer::~QORUtWallClockTimer() {
  if (mInstance == this) mInstance = nullptr;
}

void QORUtWallClockTimer::Start() {
  _status = 0;
  _status = PLXGetCurrentTime(&_startSeconds, &_startMicroseconds);
}

void QORUtWallClockTimer::Stop() {
  _status = 0;
  _status = PLXGetCurrentTime(&_stopSeconds, &_stopMicroseconds);
}

double QORUtWallClockTimer::Elapsed() const {
  // The microsecond difference may be negative: from 10 s 900000 to 12 s 100000 gives -0.8 + 2 =
  // 1.2 seconds.
  return (_stopMicroseconds - _startMicroseconds) / 1000000.0 + (_stopSeconds - _startSeconds);
}

void QORUtWallClockTimer::Output(const char* iLabel) const {
  char text[1024];
  std::snprintf(text, sizeof text, "%s elapsed = %g\n", iLabel ? iLabel : "", Elapsed());
  QORUtOutputDebugString(text);
}

QORUtWallClockTimer* QORUtWallClockTimer::GetStopWatch() {
  // After a failed allocation the result is null, and the next call tries again.
  if (!mInstance) mInstance = new (std::nothrow) QORUtWallClockTimer;
  return mInstance;
}
