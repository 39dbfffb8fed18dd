// qorut states, run as a child process as a user runs it: every call of a switch in order, the
// current state after each line, shutdown listeners told at exit, and the errors.
#include <gtest/gtest.h>

#include <string>

#include "QORUtTestEnvironment.h"
#include "QorutToolRunner.h"

namespace {

using qorut_test::RunQorut;
using qorut_test::ToolResult;

// The script reaches the tool through standard input, and the whole output is compared, so a
// missing, extra or reordered call fails the test. Clients print their calls as they are made,
// which is why those lines stand between the echoed command and its result.
TEST(QorutStatesTool, ShowsEveryCallOfTheProtocolAndTheStateAfterEachLine) {
  const ToolResult result = RunQorut({"states"},
                                     "# a controller that keeps A\n"
                                     "register A B\n"
                                     "controller c1 A veto-exit\n"
                                     "\n"
                                     "listener l1 B\n"
                                     "switch A\n"
                                     "switch B\n"
                                     "unregister c1\n"
                                     "switch B\n");
  // A refused switch is a result to show, not an error of the script, so the status is 0 although
  // one SwitchTo gives E_FAIL.
  EXPECT_EQ(result.status, 0) << result.err;
  // The comment and the blank line are not echoed. On "switch A" c1 is asked and then told, while
  // l1 hears nothing because it named B. On the first "switch B" c1 refuses to leave A, so A stays
  // current and l1 is not told. Once c1 is unregistered the same command succeeds and l1 is called
  // before SwitchTo returns.
  EXPECT_EQ(result.out,
            "> register A B\n"
            "  RegisterStates(A, B) = S_OK\n"
            "  current: (none)\n"
            "> controller c1 A veto-exit\n"
            "  c1.GetStates() = S_OK: A\n"
            "  RegisterController(c1) = S_OK\n"
            "  current: (none)\n"
            "> listener l1 B\n"
            "  l1.GetStates() = S_OK: B\n"
            "  RegisterListener(l1) = S_OK\n"
            "  current: (none)\n"
            "> switch A\n"
            "  c1.CanEnterState(A) = S_OK, allowed true\n"
            "  c1.OnEnterState(A) = S_OK\n"
            "  SwitchTo(A) = S_OK\n"
            "  current: A\n"
            "> switch B\n"
            "  c1.CanExitState(A) = S_OK, allowed false\n"
            "  SwitchTo(B) = E_FAIL\n"
            "  current: A\n"
            "> unregister c1\n"
            "  UnregisterController(c1) = S_OK\n"
            "  current: A\n"
            "> switch B\n"
            "  l1.OnStateEntered(B) = S_OK\n"
            "  SwitchTo(B) = S_OK\n"
            "  current: B\n");
}

TEST(QorutStatesTool, AFailedEnterWorkShowsTheAssertionAndAVetoedEnterLeavesNoState) {
  TestFolder folder;
  const std::string script = folder.File("script.txt");
  // The script comes from a file this time and has CR LF line ends, so a stray CR in a state or
  // option name would break the expected lines below.
  ASSERT_TRUE(WriteWholeFile(script,
                             "register Default Edit\r\n"
                             "controller e Edit fail-enter veto-exit\r\n"
                             "switch Edit\r\n"
                             "controller v Default veto-enter\r\n"
                             "forget Edit\r\n"));
  const ToolResult result = RunQorut({"states", script});
  EXPECT_EQ(result.status, 0) << result.err;
  // One search text over several lines also fixes their order: the assertion falls between the
  // failed OnEnterState and the end of SwitchTo. The switch still gives S_OK and Edit becomes
  // current, so failed enter work does not undo a switch.
  EXPECT_NE(result.out.find("  e.OnEnterState(Edit) = E_FAIL\n"
                            "  assertion: Failed to properly enter state\n"
                            "  SwitchTo(Edit) = S_OK\n"
                            "  current: Edit\n"),
            std::string::npos)
      << result.out;
  // By this point e refuses to leave Edit and v refuses to enter Default. Forgetting the current
  // state then fails, and Edit remains current.
  EXPECT_NE(result.out.find("  UnregisterState(Edit) = E_FAIL\n  current: Edit\n"),
            std::string::npos)
      << result.out;
}

TEST(QorutStatesTool, ShutdownListenersAreToldWhenTheScriptEndsTheProcess) {
  // The dash names standard input explicitly. The line after exit must never be run, and comparing
  // the whole output proves that it is not even echoed.
  const ToolResult result = RunQorut({"states", "-"},
                                     "shutdown-listener first\n"
                                     "shutdown-listener second\n"
                                     "exit\n"
                                     "switch never\n");
  EXPECT_EQ(result.status, 0) << result.err;
  // The listeners are told in the order they were added, after the exit line. No current state
  // follows exit, because the process ends there.
  EXPECT_EQ(result.out,
            "> shutdown-listener first\n"
            "  AddShutDownListener(first) = S_OK\n"
            "  current: (none)\n"
            "> shutdown-listener second\n"
            "  AddShutDownListener(second) = S_OK\n"
            "  current: (none)\n"
            "> exit\n"
            "  exit(0): the platform's exit callback runs\n"
            "  first.HandleNotification() = S_OK\n"
            "  second.HandleNotification() = S_OK\n");
}

TEST(QorutStatesTool, LinesThatCannotBeUsedStopTheScript) {
  struct Row {
    const char* script;
    const char* message;
  };
  const Row rows[] = {
      {"jump A\n", "line 1: unknown operation 'jump'"},
      {"listener l A\nlistener l B\n", "line 2: a client named 'l' exists already"},
      {"listener l A veto-exit\n", "line 1: a listener takes no option 'veto-exit'"},
      {"unregister nobody\n", "line 1: no client named 'nobody'"},
      {"switch\n", "line 1: switch needs one state name"},
      {"controller\n", "line 1: controller needs a name"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.script);
    const ToolResult result = RunQorut({"states"}, row.script);
    // Status 2 marks a script line that cannot be used, and a script file that cannot be read
    // gives 1 further down.
    EXPECT_EQ(result.status, 2);
    // Standard error is compared whole, so the message must be the one line written there.
    EXPECT_EQ(result.err, std::string("qorut states: ") + row.message + "\n");
  }
  const ToolResult missing = RunQorut({"states", "/nonexistent/script"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "qorut states: cannot read '/nonexistent/script'\n");
  // More than one script is refused as wrong usage, before it matters whether the files exist.
  EXPECT_EQ(RunQorut({"states", "a", "b"}).status, 2);
  const ToolResult help = RunQorut({"states", "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("usage: qorut states [SCRIPT|-]\n", 0), 0u);
}

TEST(QorutStatesTool, TheTourShowsAVetoedExitARefusedEnterAndListenersToldAtExit) {
  const ToolResult tour = RunQorut({"tour"});
  EXPECT_EQ(tour.status, 0) << tour.err;
  // The tour indents these lines by six spaces where the states command uses two, so texts copied
  // from the tests above would not match. Each text covers neighbouring lines, which ties a veto
  // to the failed switch and to the state left after it.
  for (const char* shown : {"      guard.CanExitState(Edit) = S_OK, allowed false\n"
                            "      SwitchTo(Sketch) = E_FAIL\n"
                            "      current: Edit\n",
                            "      sketcher.CanEnterState(Sketch) = S_OK, allowed false\n"
                            "      SwitchTo(Sketch) = E_FAIL\n"
                            "      current: (none)\n",
                            "      exit(0): the platform's exit callback runs\n"
                            "      autosave.HandleNotification() = S_OK\n"
                            "      licence.HandleNotification() = S_OK\n"}) {
    EXPECT_NE(tour.out.find(shown), std::string::npos) << shown;
  }
}

}  // namespace
