// User interrupts: what in the queue counts as one, the switch and the timer, and the small
// records of stylus and cursor state.
#include "QORUtUserInterrupt.h"

#include <chrono>
#include <thread>

#include "DesktopFixture.h"
#include "QORUtCursorContent.h"
#include "QORUtDebugVariable.h"
#include "QORUtStylusState.h"

namespace {

const PLXUnicodeString kSwitch("Interrupt booleans");
const PLXUnicodeString kThreshold("Boolean Interrupt Time Threshold");

class UserInterruptTest : public DesktopTest {
 protected:
  // The switch has to be on, since with it off no check reports an interrupt. The assertion fails
  // the test early if SetValue does not accept the name.
  void SetUp() override {
    DesktopTest::SetUp();
    ASSERT_TRUE(QORUtDebugVariable::SetValue(kSwitch, true, false));
  }
  // The timer and the debug variables are reached through static calls and outlive a test, so they
  // are put back here: timer stopped, switch off, threshold at its default of 2000000. The base
  // class goes last, undoing SetUp in reverse.
  void TearDown() override {
    QORUtUserInterrupt::StopTimer();
    QORUtDebugVariable::SetValue(kSwitch, false, false);
    QORUtDebugVariable::SetValue(kThreshold, 2000000.0, false);
    DesktopTest::TearDown();
  }
};

TEST_F(UserInterruptTest, DebugVariablesAreBuiltAtLoadWithTheirDefaults) {
  QORUtDebugVariable* threshold = QORUtDebugVariable::GetByName(kThreshold);
  ASSERT_NE(threshold, nullptr);
  EXPECT_EQ(threshold->GetValueString(), "2e+06");
  // SetUp turned the switch on, so it goes back to false before IsDefault is asked.
  QORUtDebugVariable::SetValue(kSwitch, false, false);
  QORUtDebugVariable* interrupting = QORUtDebugVariable::GetByName(kSwitch);
  ASSERT_NE(interrupting, nullptr);
  EXPECT_TRUE(interrupting->IsDefault());
}

TEST_F(UserInterruptTest, SwitchedOffNothingInterrupts) {
  QORUtDebugVariable::SetValue(kSwitch, false, false);
  QORUtUserInterrupt::StartTimer();
  Win32DesktopKeyDown('A');
  EXPECT_FALSE(QORUtUserInterrupt::CheckForUserInterrupts());
  EXPECT_EQ(QORUtUserInterrupt::VRKCallBackForIntrrupt(0, 0), 0);
}

TEST_F(UserInterruptTest, QueuedInputThatCountsAsAnInterrupt) {
  struct Row {
    const char* name;
    UINT message;
    WPARAM wParam;
    bool interrupts;
  };
  // A WM_CHAR is judged by its character: 27 interrupts and 13 does not. The button presses and
  // the release count, while the double-click messages do not.
  const Row rows[] = {
      {"key-down", WM_KEYDOWN, 'A', true},
      {"escape character", WM_CHAR, 27, true},
      {"system key", WM_SYSKEYDOWN, VK_MENU, true},
      {"carriage return character", WM_CHAR, 13, false},
      {"left press", WM_LBUTTONDOWN, 0, true},
      {"right release", WM_RBUTTONUP, 0, true},
      {"middle press", WM_MBUTTONDOWN, 0, true},
      {"wheel", WM_MOUSEWHEEL, 0, true},
      {"extra button press", WM_XBUTTONDOWN, 0, true},
      {"left double-click", WM_LBUTTONDBLCLK, 0, false},
      {"right double-click", WM_RBUTTONDBLCLK, 0, false},
      {"middle double-click", WM_MBUTTONDBLCLK, 0, false},
      {"mouse move", WM_MOUSEMOVE, 0, false},
      {"posted application message", WM_USER + 5, 0, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The checks below leave their message in the queue, so the previous row's one is pumped away
    // first; otherwise the final count would be 2. StartTimer then lowers the flag that row may
    // have raised.
    Win32DesktopPump();
    QORUtUserInterrupt::StartTimer();
    if (row.message >= WM_USER)
      PostMessageW(_main, row.message, row.wParam, 0);
    else
      Win32DesktopQueueInput(row.message, row.wParam, 0);
    // The callback goes first because it looks in the queue and raises the flag that
    // WasInterrupted reads. Its arguments 1 and 2 change nothing compared with the zeros used
    // elsewhere.
    EXPECT_EQ(QORUtUserInterrupt::VRKCallBackForIntrrupt(1, 2), row.interrupts ? 1 : 0);
    EXPECT_EQ(QORUtUserInterrupt::WasInterrupted(), row.interrupts);
    EXPECT_EQ(QORUtUserInterrupt::CheckForUserInterrupts(), row.interrupts);
    EXPECT_EQ(Win32DesktopQueuedCount(), 1u);  // still there for the application
  }
}

TEST_F(UserInterruptTest, TheFlagStaysUntilTheNextStartOrACarriageReturn) {
  QORUtUserInterrupt::StartTimer();
  Win32DesktopKeyDown(VK_ESCAPE);
  EXPECT_EQ(QORUtUserInterrupt::VRKCallBackForIntrrupt(0, 0), 1);
  // Pumping takes the escape key out of the queue, so the true that follows can come only from the
  // flag.
  Win32DesktopPump();
  EXPECT_TRUE(QORUtUserInterrupt::WasInterrupted());
  QORUtUserInterrupt::StartTimer();
  EXPECT_FALSE(QORUtUserInterrupt::WasInterrupted());

  Win32DesktopKeyDown('B');
  EXPECT_TRUE(QORUtUserInterrupt::CheckForUserInterrupts());
  Win32DesktopPump();
  // The flag is still up from the B key; the carriage return both makes the check answer false and
  // lowers the flag.
  Win32DesktopQueueInput(WM_CHAR, 13, 0);
  EXPECT_FALSE(QORUtUserInterrupt::CheckForUserInterrupts());
  EXPECT_FALSE(QORUtUserInterrupt::WasInterrupted());
}

TEST_F(UserInterruptTest, WithoutATimerTheCallbackLooksAtNothing) {
  QORUtUserInterrupt::StartTimer();
  QORUtUserInterrupt::StopTimer();
  Win32DesktopKeyDown('A');
  EXPECT_EQ(QORUtUserInterrupt::VRKCallBackForIntrrupt(0, 0), 0);
  // With no timer running, WasInterrupted is the flag alone, whatever the threshold.
  QORUtDebugVariable::SetValue(kThreshold, -1.0, false);
  EXPECT_FALSE(QORUtUserInterrupt::WasInterrupted());
}

TEST_F(UserInterruptTest, ASectionRunningLongerThanTheThresholdIsInterrupted) {
  QORUtUserInterrupt::StartTimer();
  EXPECT_EQ(QORUtUserInterrupt::VRKCallBackForIntrrupt(0, 0), 0);
  EXPECT_FALSE(QORUtUserInterrupt::WasInterrupted());
  // Just started: the elapsed time is 0 or a few milliseconds, above a threshold of -1.
  QORUtDebugVariable::SetValue(kThreshold, -1.0, false);
  EXPECT_EQ(QORUtUserInterrupt::VRKCallBackForIntrrupt(0, 0), 1);
  // A new start clears the interrupt just raised and begins the time again, so with a threshold of
  // 20 the first answer is still false.
  QORUtUserInterrupt::StartTimer();
  QORUtDebugVariable::SetValue(kThreshold, 20.0, false);
  EXPECT_FALSE(QORUtUserInterrupt::WasInterrupted());
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  // Polling stops once the threshold is passed; the two-second deadline turns a timer that does
  // not get there into a failed expectation instead of an endless loop.
  while (!QORUtUserInterrupt::WasInterrupted() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_TRUE(QORUtUserInterrupt::WasInterrupted());
}

TEST_F(UserInterruptTest, EscapeKeyPressedLooksForEscapeOnly) {
  QORUtUserInterrupt::StartTimer();
  Win32DesktopKeyDown('E');
  EXPECT_FALSE(QORUtUserInterrupt::EscapeKeyPressed());
  Win32DesktopPump();
  Win32DesktopKeyDown(VK_ESCAPE);
  EXPECT_TRUE(QORUtUserInterrupt::EscapeKeyPressed());
  // EscapeKeyPressed found the key but raised no flag, unlike CheckForUserInterrupts.
  EXPECT_FALSE(QORUtUserInterrupt::WasInterrupted());
}

TEST(InteractiveStateTest, CursorAndStylusStartEmpty) {
  QORUtCursorContent cursor;
  EXPECT_TRUE(cursor.GetCursorName().IsEmpty());
  EXPECT_EQ(cursor.GetCursorXSpot(), 0);
  EXPECT_EQ(cursor.GetCursorYSpot(), 0);
  EXPECT_EQ(cursor.GetCursorOldArrowType(), 0);
  cursor.SetCursorXSpot(4);
  cursor.SetCursorOldArrowType(QORUtCursorContent::OldArrow);
  EXPECT_EQ(cursor.GetCursorXSpot(), 4);
  EXPECT_EQ(QORUtStylusState::State(), 0);
  EXPECT_FALSE(QORUtStylusState::DeleteMode());
  // Pressure returns a reference to shared state, so the assignment writes through it and is
  // undone at the end for later tests.
  QORUtStylusState::Pressure() = 0.5f;
  EXPECT_EQ(QORUtStylusState::Pressure(), 0.5f);
  QORUtStylusState::Pressure() = 0.0f;
}

}  // namespace
