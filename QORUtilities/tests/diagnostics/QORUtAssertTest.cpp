// The library's assertion: its report to the trace, the journaling component of the development
// stage, the raising pattern with its interactive report, the development-stage queries, the
// debugger wrappers and "Alpha Mode".
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "PLXDevelopmentStage.h"
#include "PLXDictionary.h"
#include "PerformanceLogChildProcess.h"
#include "QORIUtAssertHandler.h"
#include "QORUtAssert.h"
#include "QORUtDebugVariable.h"
#include "RecordingTraceListener.h"
#include "ScopedEnvVar.h"
#include "Win32Assert.h"
#include "Win32Debugger.h"

namespace {

using Texts = std::vector<std::string>;

// Texts are kept as UTF-8 copies, so tests can still compare them after the component that
// received them has been released.
struct HandledAssert {
  std::string expression;
  std::string file;
  int line;
  std::string message;
};

// What the journaling components created during a test saw.
struct JournalingRecord {
  // Counts constructions since the last reset. It never goes down, so two failures that shared one
  // component would show 1 here instead of 2.
  int created = 0;
  // Goes up in the constructors and down in the destructors below. Back at 0, it shows that the
  // library released what it created.
  int alive = 0;
  std::vector<HandledAssert> handled;
};
// Global because the creation functions take no arguments, so a component built by the library
// cannot be handed a test's own record.
JournalingRecord gJournaling;

// Counts its own lifetime and notes each assertion it is given. The library builds it by name
// through the dictionary, so tests see it only through gJournaling.
class JournalingAssertHandler : public QORIUtAssertHandler {
 public:
  JournalingAssertHandler() {
    ++gJournaling.created;
    ++gJournaling.alive;
  }
  ~JournalingAssertHandler() override { --gJournaling.alive; }
  HRESULT HandleAssert(const PLXUnicodeString& iExpression, const PLXUnicodeString& iSourceFile,
                       int iLine, const PLXUnicodeString& iMessage) override {
    gJournaling.handled.push_back({iExpression.ConvertToUTF8(), iSourceFile.ConvertToUTF8(), iLine,
                                   iMessage.ConvertToUTF8()});
    return E_FAIL;  // not looked at
  }
};

// A component of that name that does not offer QORIUtAssertHandler.
class NotAnAssertHandler : public PLXBaseUnknown {
 public:
  NotAnAssertHandler() {
    ++gJournaling.created;
    ++gJournaling.alive;
  }
  ~NotAnAssertHandler() override { --gJournaling.alive; }
};

// The new object belongs to whoever asked for it. If the library did not release it, alive would
// stay above 0 and TearDown would fail the test.
PLXBaseUnknown* CreateJournalingHandler() { return new JournalingAssertHandler; }
PLXBaseUnknown* CreateNotAnAssertHandler() { return new NotAnAssertHandler; }

// The name the library asks the dictionary for. Tests change what a failure meets by registering
// another creation function under it or none at all.
const char kJournalingName[] = "QORUtJournalingAssertHandler";

// Each test starts outside the development stage, with a recording trace listener and the
// journaling component registered; everything is put back afterwards.
class AssertTest : public testing::Test {
 protected:
  void SetUp() override {
    // The record outlives a test, so it is cleared before anything can be created. Otherwise
    // counts from the previous test would be added to this one's.
    gJournaling = {};
    PLXFillDictionary::RegisterFunctionCreation(kJournalingName, &CreateJournalingHandler);
  }
  void TearDown() override {
    // Tests that have already unregistered the name reach this line too, so the call has to accept
    // a name that is no longer there.
    PLXFillDictionary::UnregisterFunctionCreation(kJournalingName);
    EXPECT_EQ(gJournaling.alive, 0) << "every journaling component is released";
  }

  // These members are built before SetUp and destroyed after TearDown. A test that needs another
  // setting opens its own scope inside its body, which ends first and returns to these values.
  ScopedEnvVar _noEnvironmentStage{"QOR_DevelopmentStage", std::nullopt};
  PLXDevelopmentStageScope _stage{false};
  // With the switch on, a location line comes before the report, and the tests that compare the
  // whole list of texts would fail.
  ScopedTraceFileAndLine _noLocation{false};
  ScopedRecordingTraceListener _trace;
};

TEST_F(AssertTest, FailureSendsItsReportAsOneTraceLine) {
  QORUtAssertFailure(false, "x > 0", "bad x", "a.cpp", 12);
  // Comparing the whole list checks that nothing else was sent. The expression \"x > 0\" was
  // passed in but is not part of the trace text.
  EXPECT_EQ(_trace.Texts(), (Texts{"Assert at a.cpp, line 12:\nbad x\n"}));
}

TEST_F(AssertTest, WithTheLocationSwitchTheReportFollowsTheAssertionsOwnPlace) {
  ScopedTraceFileAndLine location(true);
  QORUtAssertFailure(false, "x > 0", "bad x", "a.cpp", 12);
  EXPECT_EQ(_trace.Texts(),
            (Texts{"TRACE at QORUtilities\\QORUtDebugging.m\\src\\QORUtAssert, line 333\n",
                   "Assert at a.cpp, line 12:\nbad x\n"}));
}

TEST_F(AssertTest, MessageIsNeverReadAsFormat) {
  // The message holds placeholders of both the brace and the percent style, so it would come out
  // altered if either kind of formatting were applied to it.
  QORUtAssertFailure(false, "e", "{0} %d %s", "f", -3);
  EXPECT_EQ(_trace.Texts(), (Texts{"Assert at f, line -3:\n{0} %d %s\n"}));
}

TEST_F(AssertTest, OutsideTheDevelopmentStageNoComponentIsCreated) {
  QORUtAssertFailure(false, "x > 0", "bad x", "a.cpp", 12);
  EXPECT_EQ(gJournaling.created, 0);
}

TEST_F(AssertTest, InTheDevelopmentStageEachReportGoesToANewJournalingComponent) {
  // Either switch is enough by itself. An environment variable set to an empty text counts as set,
  // while std::nullopt means that it is absent.
  const struct {
    const char* name;
    bool platformStage;
    std::optional<std::string> environment;
  } cases[] = {{"platform stage", true, std::nullopt},
               {"environment variable", false, "1"},
               {"environment variable set empty", false, ""}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    // SetUp runs once for the whole test, not once per row. Without this reset the second row
    // would find 4 components created instead of 2.
    gJournaling = {};
    PLXDevelopmentStageScope stage(row.platformStage);
    ScopedEnvVar environment("QOR_DevelopmentStage", row.environment);
    QORUtAssertFailure(false, "x > 0", "bad x", "a.cpp", 12);
    QORUtAssertFailure(false, "y", "second", "b.cpp", 3);
    EXPECT_EQ(gJournaling.created, 2);
    EXPECT_EQ(gJournaling.alive, 0);
    // Stops here when the size is wrong, because the lines below index both entries.
    ASSERT_EQ(gJournaling.handled.size(), 2u);
    EXPECT_EQ(gJournaling.handled[0].expression, "x > 0");
    EXPECT_EQ(gJournaling.handled[0].file, "a.cpp");
    EXPECT_EQ(gJournaling.handled[0].line, 12);
    EXPECT_EQ(gJournaling.handled[0].message, "bad x");
    EXPECT_EQ(gJournaling.handled[1].message, "second");
  }
}

TEST_F(AssertTest, TrueConditionSkipsTheTraceButNotTheJournal) {
  PLXDevelopmentStageScope stage(true);
  // The condition silences only the trace. A caller that passes true in the development stage
  // still gets an entry in the journal.
  QORUtAssertFailure(true, "ok", "fine", "c.cpp", 1);
  EXPECT_TRUE(_trace.Texts().empty());
  ASSERT_EQ(gJournaling.handled.size(), 1u);
  EXPECT_EQ(gJournaling.handled[0].message, "fine");
}

TEST_F(AssertTest, ComponentWithoutTheInterfaceIsSkipped) {
  PLXFillDictionary::UnregisterFunctionCreation(kJournalingName);
  PLXFillDictionary::RegisterFunctionCreation(kJournalingName, &CreateNotAnAssertHandler);
  PLXDevelopmentStageScope stage(true);
  QORUtAssertFailure(false, "x", "m", "d.cpp", 2);
  // The component was created and then released although it was of no use, and the trace line was
  // still sent.
  EXPECT_EQ(gJournaling.created, 1);
  EXPECT_EQ(gJournaling.alive, 0);
  EXPECT_EQ(_trace.Texts(), (Texts{"Assert at d.cpp, line 2:\nm\n"}));
}

TEST_F(AssertTest, MissingComponentIsSkipped) {
  PLXFillDictionary::UnregisterFunctionCreation(kJournalingName);
  PLXDevelopmentStageScope stage(true);
  QORUtAssertFailure(false, "x", "m", "d.cpp", 2);
  EXPECT_EQ(_trace.Texts(), (Texts{"Assert at d.cpp, line 2:\nm\n"}));
}

TEST_F(AssertTest, FailureDoesNotBreakIntoTheDebugger) {
  // A debugger is simulated so that a break would be counted. The breakpoint count runs on for the
  // whole process, so it is compared with its value beforehand rather than with 0.
  const int previous = Win32LayerSetDebuggerPresentForTesting(1);
  const long breaks = Win32LayerGetBreakpointCount();
  QORUtAssertFailure(false, "x", "m", "e.cpp", 4);
  EXPECT_EQ(Win32LayerGetBreakpointCount(), breaks);
  Win32LayerSetDebuggerPresentForTesting(previous);
}

TEST_F(AssertTest, RaisedAssertionReportsTheConditionAsWritten) {
  Win32LayerAssertReportCapture interactive;
  const HRESULT hr = E_FAIL;
  QORUT_ASSERT_AT(SUCCEEDED(hr), "Failed to properly exit state", "QORUtilities\\QORUtStateManager",
                  193);
  QORUT_ASSERT_AT(SUCCEEDED(S_OK), "never", "QORUtilities\\QORUtStateManager", 1);
  EXPECT_EQ(_trace.Texts(), (Texts{"Assert at QORUtilities\\QORUtStateManager, line 193:\nFailed "
                                   "to properly exit state\n"}));
  EXPECT_TRUE(interactive.GetReports().empty()) << "outside the development stage";
}

TEST_F(AssertTest, RaisedAssertionInTheDevelopmentStageAlsoGoesToTheInteractiveReport) {
  PLXDevelopmentStageScope stage(true);
  Win32LayerAssertReportCapture interactive;
  QORUT_ASSERT_AT(FALSE, "Failed to register state", "QORUtilities\\QORUtStateManager", 272);
  ASSERT_EQ(gJournaling.handled.size(), 1u);
  // The journal gets the condition as spelled in the source, FALSE, while the interactive message
  // below shows it expanded to 0.
  EXPECT_EQ(gJournaling.handled[0].expression, "FALSE");
  const std::vector<Win32LayerAssertReport> reports = interactive.GetReports();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].message, L"(\"Failed to register state\", 0)");
  EXPECT_EQ(reports[0].file, L"QORUtilities\\QORUtStateManager");
  EXPECT_EQ(reports[0].line, 272u);
}

TEST_F(AssertTest, RaisedAssertionEvaluatesConditionOnceAndMessageOnlyOnFailure) {
  int conditions = 0;
  int messages = 0;
  // The two lambdas count how often the macro evaluates its arguments. A condition with side
  // effects must run exactly once, and a costly message must not be built for a condition that
  // holds.
  auto condition = [&conditions](bool iValue) {
    ++conditions;
    return iValue;
  };
  auto message = [&messages] {
    ++messages;
    return PLXUnicodeString("built");
  };
  QORUT_ASSERT(condition(true), message());
  EXPECT_EQ(conditions, 1);
  EXPECT_EQ(messages, 0);
  QORUT_ASSERT(condition(false), message());
  EXPECT_EQ(conditions, 2);
  EXPECT_EQ(messages, 1);
  ASSERT_EQ(_trace.Texts().size(), 1u);
  // The form without an explicit place reports the file that contains the assertion.
  EXPECT_NE(_trace.Texts()[0].find(__FILE__), std::string::npos);
}

TEST(DevelopmentStage, EnvironmentVariableCountsWhenSetEvenEmpty) {
  // The last two columns are the expected results. QORDevelopmentStage looks only at whether the
  // variable is set, so \"0\" gives 1. QORGetPLXDevelopmentStage gives 1 when either source is on:
  // unset with the platform on gives 0 and 1.
  const struct {
    std::optional<std::string> environment;
    bool platform;
    int qor;
    int plx;
  } cases[] = {
      {std::nullopt, false, 0, 0}, {"", false, 1, 1}, {"0", false, 1, 1},
      {std::nullopt, true, 0, 1},  {"", true, 1, 1},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(std::string(row.environment.value_or("(unset)")) +
                 (row.platform ? ", platform on" : ""));
    ScopedEnvVar environment("QOR_DevelopmentStage", row.environment);
    PLXDevelopmentStageScope stage(row.platform);
    EXPECT_EQ(QORDevelopmentStage(), row.qor);
    EXPECT_EQ(QORGetPLXDevelopmentStage(), row.plx);
  }
}

TEST(DebuggerServices, FollowTheSystemsDebugger) {
  // Starts without a debugger, where a break request must do nothing. The previous setting is kept
  // because it is shared by the whole process.
  const int previous = Win32LayerSetDebuggerPresentForTesting(0);
  const long breaks = Win32LayerGetBreakpointCount();
  EXPECT_FALSE(QORUtIsDebuggerPresent());
  QORUtBreakIfRunningInDebugger();
  EXPECT_EQ(Win32LayerGetBreakpointCount(), breaks);

  Win32LayerSetDebuggerPresentForTesting(1);
  EXPECT_TRUE(QORUtIsDebuggerPresent());
  QORUtBreakIfRunningInDebugger();
  EXPECT_EQ(Win32LayerGetBreakpointCount(), breaks + 1);
  Win32LayerSetDebuggerPresentForTesting(previous);
}

TEST(DebuggerServices, OutputIsSentUnchanged) {
  Win32LayerDebugOutputCapture capture;
  // The text has a percent sign, braces and a two-byte UTF-8 character, so formatting or a change
  // of encoding would show.
  QORUtOutputDebugString("50% {0} \xc3\xa9\n");
  EXPECT_EQ(capture.GetText(), "50% {0} \xc3\xa9\n");
}

TEST(AlphaMode, FollowsItsDebugVariable) {
  // This call comes before the lookup because the variable is built on the first use of
  // QORUtAlpha, and GetByName could otherwise find nothing.
  EXPECT_FALSE(QORUtAlpha());
  QORUtDebugVariable* variable = QORUtDebugVariable::GetByName("Alpha Mode");
  ASSERT_NE(variable, nullptr);
  EXPECT_EQ(variable->GetFile(),
            PLXUnicodeString("QORUtilities\\QORUtDebugging.m\\src\\QORUtAlpha"));
  EXPECT_EQ(variable->GetLine(), 8);
  // The last argument turns saving off, so the test leaves no file behind. The value is set back
  // to false below for the tests that follow.
  EXPECT_TRUE(QORUtDebugVariable::SetValue("Alpha Mode", true, false));
  EXPECT_TRUE(QORUtAlpha());
  EXPECT_TRUE(QORUtDebugVariable::SetValue("Alpha Mode", false, false));
  EXPECT_FALSE(QORUtAlpha());
}

TEST(AlphaMode, FirstCallBuildsTheVariableOnceUnderConcurrentCalls) {
  using namespace diagnostics_child;
  TestFolder folder;
  // A fresh process is needed because other tests in this one may already have called QORUtAlpha,
  // and the first call cannot be repeated.
  const ChildResult child = RunChild(HelperProgram(), {"alpha-threads"},
                                     {{"PLXTemp", folder.Path()}, {"BLR_HNK_TMP", "1"}});
  ASSERT_EQ(child.exitCode, 0);
  EXPECT_EQ(child.output, "before=0 value=0 after=1 same=1\n");
}

}  // namespace
