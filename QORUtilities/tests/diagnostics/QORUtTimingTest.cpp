// Timing: the scoped timer's report (in processes of their own, since the report is switched on
// and emptied once per process), the stop watch and its debugger output.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "PLXDevelopmentStage.h"
#include "PerformanceLogChildProcess.h"
#include "QORUtDebugVariable.h"
#include "QORUtTraceTime.h"
#include "QORUtWallClockTimer.h"
#include "Win32Debugger.h"

namespace {

using namespace diagnostics_child;

const char kReportName[] = "_QORUtTraceTimeReport.txt";

// Runs the helper with the temporary folder set to iFolder, no performance log and the given
// value of "QOR_DEBUG_TRACE" (nullopt: unset).
ChildResult RunTimingChild(const TestFolder& iFolder, const std::vector<std::string>& iSteps,
                           std::optional<std::string> iDebugTrace = std::nullopt) {
  // An unset variable and an empty one are different inputs here: nullopt takes QOR_DEBUG_TRACE
  // out of the child's environment, while "" passes it on with no text. The table of switch values
  // below uses both.
  return RunChild(
      HelperProgram(), iSteps,
      {{"PLXTemp", iFolder.Path()}, {"BLR_HNK_TMP", "1"}, {"QOR_DEBUG_TRACE", iDebugTrace}});
}

// The report with every number in parentheses replaced by "#".
std::string ReportShape(const std::string& iReport) {
  // Measured times change from run to run, so comparing whole reports needs them masked. Whatever
  // stands between the parentheses goes, digits or not: "- Parse\n- (0.002)\n" becomes "- Parse\n-
  // (#)\n", with tabs and line ends kept.
  std::string shape;
  for (std::size_t i = 0; i < iReport.size(); ++i) {
    if (iReport[i] == '(') {
      const std::size_t close = iReport.find(')', i);
      // A parenthesis that is never closed ends the copy, so a report cut off in the middle of a
      // number gives a shorter shape and fails the comparison.
      if (close == std::string::npos) break;
      shape += "(#)";
      // Stops on the closing parenthesis; the loop's own increment then steps past it.
      i = close;
    } else {
      shape += iReport[i];
    }
  }
  return shape;
}

TEST(TraceTimeReport, OnlyTheValueOneSwitchesTheReportOn) {
  const struct {
    std::optional<std::string> value;
    int state;
  } cases[] = {{std::nullopt, 0}, {"1", 1}, {"true", 0}, {"01", 0}, {"", 0}, {"1 ", 0}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.value.value_or("(unset)"));
    // A new folder for each row, or the report left by the "1" row would make the later checks for
    // an empty folder fail.
    TestFolder folder;
    const ChildResult child = RunTimingChild(folder, {"trace-time", "probe"}, row.value);
    ASSERT_EQ(child.exitCode, 0);
    EXPECT_EQ(child.output, "state=" + std::to_string(row.state) + "\n");
    if (row.state == 1) {
      EXPECT_EQ(ReportShape(ReadFile(folder.Path() + "/" + kReportName)), "- probe\n- (#)\n");
    } else {
      EXPECT_TRUE(folder.Entries().empty()) << "a silent timer creates no file";
    }
  }
}

// Both runs share one folder. If the second process appended to the report, the tree would appear
// twice and the second comparison would fail. Each closing line has the indentation of its opening
// line, and Parse closes first because its scope ends inside Load's.
TEST(TraceTimeReport, NestedTimersGiveATreeAndTheFirstTimerEmptiesTheFile) {
  TestFolder folder;
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    ASSERT_EQ(RunTimingChild(folder, {"trace-time-tree"}).exitCode, 0);
    EXPECT_EQ(ReportShape(ReadFile(folder.Path() + "/" + kReportName)),
              "- Load\n\t- Parse\n\t- (#)\n- (#)\n");
  }
}

// Timer "a" writes its opening line, then ends while the report is off, so its closing line is
// missing. The depth it took is not given back either, which is why "b" stands one tab in although
// no timer is alive around it.
TEST(TraceTimeReport, TimerAliveWhenTheReportGoesOffWritesNothingAndKeepsItsDepth) {
  TestFolder folder;
  ASSERT_EQ(RunTimingChild(folder, {"trace-time-off-alive"}).exitCode, 0);
  EXPECT_EQ(ReportShape(ReadFile(folder.Path() + "/" + kReportName)), "- a\n\t- b\n\t- (#)\n");
}

TEST(TraceTime, ElapsedTimeIsMeasuredInSeconds) {
  const QORUtTraceTime silent;
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const double elapsed = silent.Elapsed();
  // The lower bound sits a little under the 20 ms sleep to allow for clock granularity. The upper
  // bound checks the unit: a result in milliseconds would be about 20 and fail.
  EXPECT_GE(elapsed, 0.015);
  EXPECT_LT(elapsed, 5.0);
}

TEST(TraceTime, StateIsReadAndSet) {
  const bool previous = QORUtTraceTime::GetState();
  QORUtTraceTime::SetState(true);
  EXPECT_TRUE(QORUtTraceTime::GetState());
  QORUtTraceTime::SetState(false);
  EXPECT_FALSE(QORUtTraceTime::GetState());
  // The state is shared by the whole process, so it goes back to what it was for the tests that
  // run after this one.
  QORUtTraceTime::SetState(previous);
}

TEST(TraceTime, FeatureSetPerformanceIsTheDebugVariable) {
  PLXDevelopmentStageScope outsideDevelopment(false);  // nothing is saved
  const char name[] = "Activate FeatureSet Performance";
  QORUtDebugVariable* variable = QORUtDebugVariable::GetByName(name);
  ASSERT_NE(variable, nullptr);
  EXPECT_EQ(variable->GetFile(),
            PLXUnicodeString("QORUtilities\\QORUtDebugging.m\\src\\QORUtTraceTime"));
  EXPECT_EQ(variable->GetLine(), 16);
  EXPECT_TRUE(QORUtTraceTime::ActivateFeatureSetPerformance());

  QORUtTraceTime::SetActivateFeatureSetPerformance(false);
  // Starts as the opposite of the expected result, so a GetValue that left it untouched would be
  // noticed.
  bool value = true;
  EXPECT_TRUE(QORUtDebugVariable::GetValue(name, value));
  EXPECT_FALSE(value);
  EXPECT_FALSE(QORUtTraceTime::ActivateFeatureSetPerformance());

  // The other direction: a change made by name must show through the static accessor. It also puts
  // back the value true with which the test began.
  EXPECT_TRUE(QORUtDebugVariable::SetValue(name, true, false));
  EXPECT_TRUE(QORUtTraceTime::ActivateFeatureSetPerformance());
}

TEST(WallClockTimer, OutputSendsLabelAndElapsedToTheDebugger) {
  QORUtWallClockTimer timer;
  EXPECT_EQ(timer.Elapsed(), 0.0);
  timer.Start();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  timer.Stop();
  const double elapsed = timer.Elapsed();
  EXPECT_GE(elapsed, 0.015);

  Win32LayerDebugOutputCapture capture;
  timer.Output("x");
  char expected[128];
  // Formats the same double with the same %g, so the texts can be compared exactly without any
  // tolerance.
  std::snprintf(expected, sizeof expected, "x elapsed = %g\n", elapsed);
  EXPECT_EQ(capture.GetText(), expected);
}

TEST(WallClockTimer, LongOutputIsCutToTheBuffer) {
  QORUtWallClockTimer timer;
  const std::string label(3000, 'L');
  Win32LayerDebugOutputCapture capture;
  timer.Output(label.c_str());
  // The label alone overfills the buffer, so neither " elapsed = " nor the line end survives: 1023
  // characters are left of 3000.
  EXPECT_EQ(capture.GetText(), std::string(1023, 'L'));
}

TEST(WallClockTimer, StopWatchIsMadeAgainAfterItIsDeleted) {
  QORUtWallClockTimer* first = QORUtWallClockTimer::GetStopWatch();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(QORUtWallClockTimer::GetStopWatch(), first);
  first->Start();
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
  first->Stop();
  EXPECT_GT(first->Elapsed(), 0.0);
  // The caller may delete the shared stop watch, and doing so must make GetStopWatch forget it;
  // otherwise the next call would return a dangling pointer.
  delete first;

  QORUtWallClockTimer* second = QORUtWallClockTimer::GetStopWatch();
  ASSERT_NE(second, nullptr);
  // The elapsed time tells the two apart, not the address, since the allocator may hand out the
  // same memory again.
  EXPECT_EQ(second->Elapsed(), 0.0) << "a new stop watch starts at zero";
  delete second;
}

}  // namespace
