#include "QORUtUserInterrupt.h"

#include "PLXUnicodeString.h"
#include "QORUtUserInterruptModuleState.h"
#include "Win32Desktop.h"

namespace {

const char kUserInterruptSourceFile[] = "QORUtilities\\QORUtGeneral.m\\src\\QORUtUserInterrupt";
constexpr int kThresholdLine = 21;
constexpr int kInterruptBooleansLine = 22;
constexpr double kDefaultThreshold = 2000000.0;
// Readings count from 1 up to this and then start again at 1.
constexpr long long kReadingPeriod = 0x7FFFFFFFLL;

bool InterruptingOn() {
  const QORUtUserInterruptModuleState* state = QORUtUserInterruptModuleState::Current();
  return state && state->_interruptBooleans.GetValue();
}

double Threshold() {
  const QORUtUserInterruptModuleState* state = QORUtUserInterruptModuleState::Current();
  // Compared with milliseconds, the default of 2000000 is a little over 33 minutes.
  return state ? state->_threshold.GetValue() : kDefaultThreshold;
}

// The moment of the first reading: the readings count from there, and loading the library reads
// no clock.
unsigned long long ClockOrigin() {
  static const unsigned long long origin = GetTickCount64();
  return origin;
}

}  // namespace

int QORUtUserInterrupt::mStartTime = 0;
int QORUtUserInterrupt::mBase = 0;
bool QORUtUserInterrupt::mWasInterrupted = false;

QORUtUserInterruptModuleState::QORUtUserInterruptModuleState()
    : _threshold(PLXUnicodeString("Boolean Interrupt Time Threshold"), kDefaultThreshold,
                 PLXUnicodeString(kUserInterruptSourceFile), kThresholdLine),
      _interruptBooleans(PLXUnicodeString("Interrupt booleans"), false,
                         PLXUnicodeString(kUserInterruptSourceFile), kInterruptBooleansLine) {
  // Published last, when both variables are already built.
  mCurrent = this;
}

QORUtUserInterruptModuleState::~QORUtUserInterruptModuleState() {
  // An object that is no longer the current one must not clear its successor.
  if (mCurrent == this) mCurrent = nullptr;
}

namespace {

int Reading(int& oBase) {
  const unsigned long long origin = ClockOrigin();
  unsigned long long since = ::GetTickCount64() - origin;
  // After about 24 days the readings start again at 1.
  if (since >= static_cast<unsigned long long>(kReadingPeriod - 1))
    since %= static_cast<unsigned long long>(kReadingPeriod - 1);
  oBase = static_cast<int>(since / 1000);
  return static_cast<int>(since) + 1;
}

double ElapsedSince(int iStart, int iReading) {
  long long elapsed = static_cast<long long>(iReading) - iStart;
  // A negative difference means the readings restarted in between: start 2147483640 and reading 5
  // give -2147483635, corrected to 11 ms. Only one restart can be made good this way.
  if (elapsed < 0) elapsed += kReadingPeriod - 1;
  return static_cast<double>(elapsed);
}

// The member functions below are reached from outside the library; the work itself is done by
// these helpers, which the callback calls directly.
bool PeekForInterrupt(bool& ioWasInterrupted) {
  MSG message{};
  // One look over both ranges first: with neither kind of message queued, that is the answer.
  if (!PeekMessageW(&message, nullptr, WM_KEYFIRST, WM_XBUTTONDOWN, PM_NOREMOVE)) return false;
  if (PeekMessageW(&message, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE)) {
    // A waiting Return character (13) clears the flag instead of setting it.
    if (message.message == WM_CHAR && message.wParam == 13) {
      ioWasInterrupted = false;
      return false;
    }
    ioWasInterrupted = true;
    return true;
  }
  // The range begins above WM_MOUSEMOVE, so merely moving the mouse does not interrupt.
  if (!PeekMessageW(&message, nullptr, WM_LBUTTONDOWN, WM_XBUTTONDOWN, PM_NOREMOVE)) return false;
  switch (message.message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MOUSEWHEEL:
    case WM_XBUTTONDOWN:
      ioWasInterrupted = true;
      return true;
    default:
      return false;
  }
}

}  // namespace

int QORUtUserInterrupt::GetTickCount() { return Reading(mBase); }

double QORUtUserInterrupt::Elapsed(int iReading) { return ElapsedSince(mStartTime, iReading); }

bool QORUtUserInterrupt::PeekMessageLocal() { return PeekForInterrupt(mWasInterrupted); }

void QORUtUserInterrupt::StartTimer() {
  mStartTime = GetTickCount();
  mWasInterrupted = false;
}

void QORUtUserInterrupt::StopTimer() { mStartTime = 0; }

bool QORUtUserInterrupt::EscapeKeyPressed() {
  MSG message{};
  // Virtual key and character code of Escape are both 27, so key and character messages match
  // alike.
  return PeekMessageW(&message, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE) &&
         message.wParam == 27;
}

bool QORUtUserInterrupt::CheckForUserInterrupts() {
  if (!InterruptingOn()) return false;
  return PeekMessageLocal();
}

// Returns 1 to stop and 0 to go on. Unlike CheckForUserInterrupts it needs a running timer, and it
// tests the time when no message asks for a stop.
unsigned char QORUtUserInterrupt::VRKCallBackForIntrrupt(int, int) {
  if (!InterruptingOn()) return 0;
  if (mStartTime <= 0) return 0;
  if (PeekForInterrupt(mWasInterrupted)) return 1;
  mWasInterrupted = ElapsedSince(mStartTime, Reading(mBase)) > Threshold();
  return mWasInterrupted ? 1 : 0;
}

bool QORUtUserInterrupt::WasInterrupted() {
  // Once set, the flag answers without another look at the clock, even after StopTimer; StartTimer
  // resets it.
  if (mWasInterrupted) return true;
  if (mStartTime <= 0) return false;
  mWasInterrupted = Elapsed(GetTickCount()) > Threshold();
  return mWasInterrupted;
}
