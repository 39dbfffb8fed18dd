/*
 * Checks debugger presence, breakpoints and the routing of debug text. Most tests force the
 * presence through ForcedDebugger, so results do not depend on whether the test run itself is
 * being debugged. One test forks a child and traces it, to exercise the kernel's own answer and a
 * real SIGTRAP.
 */
#include "Win32Debugger.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace {

// Forces the debugger presence for one scope.
class ForcedDebugger {
 public:
  // Keeps the setting it replaces, so nested scopes each restore the one outside them.
  explicit ForcedDebugger(int iPresent)
      : _previous(Win32LayerSetDebuggerPresentForTesting(iPresent)) {}
  // A copy would restore the old setting a second time, possibly over a newer one.
  ForcedDebugger(const ForcedDebugger&) = delete;
  ForcedDebugger& operator=(const ForcedDebugger&) = delete;
  ~ForcedDebugger() { Win32LayerSetDebuggerPresentForTesting(_previous); }

 private:
  int _previous;
};

TEST(Win32Debugger, ATestCanSayWhetherADebuggerIsThere) {
  {
    ForcedDebugger present(1);
    EXPECT_EQ(IsDebuggerPresent(), TRUE);
  }
  ForcedDebugger absent(0);
  EXPECT_EQ(IsDebuggerPresent(), FALSE);
  // Any positive value is stored as 1, which is what the next call returns. The destructor of
  // absent then restores the setting from before the test.
  EXPECT_EQ(Win32LayerSetDebuggerPresentForTesting(5), 0);
  EXPECT_EQ(Win32LayerSetDebuggerPresentForTesting(0), 1);
}

TEST(Win32Debugger, BreakpointsWithoutARealDebuggerAreCountedOnly) {
  ForcedDebugger present(1);  // even when told there is one: no tracer, no signal
  const long before = Win32LayerGetBreakpointCount();
  DebugBreak();
  DebugBreak();
  EXPECT_EQ(Win32LayerGetBreakpointCount(), before + 2);
}

// A child traced by this test: it sees the debugger, and its breakpoint stops it with SIGTRAP
// instead of killing it.
TEST(Win32Debugger, ARealTracerIsSeenAndStopsAtTheBreakpoint) {
  // The child inherits the forced presence, which must be -1 for it to ask the kernel; the scopes
  // in the other tests restore it on exit.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(3);
    // Stops the child until the parent has seen it, so tracing is known to work before the checks
    // run. Exit code 3 is kept for a refused trace request, which skips the test.
    raise(SIGSTOP);
    const bool seen = IsDebuggerPresent() == TRUE;
    DebugBreak();
    _exit(seen ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 3) GTEST_SKIP() << "tracing is not allowed here";
  ASSERT_TRUE(WIFSTOPPED(status));
  ASSERT_EQ(WSTOPSIG(status), SIGSTOP);
  ASSERT_EQ(ptrace(PTRACE_CONT, child, nullptr, nullptr), 0);
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSTOPPED(status));
  EXPECT_EQ(WSTOPSIG(status), SIGTRAP);
  // Continuing with signal 0 drops the SIGTRAP; passing it on would kill the child before it could
  // report through its exit code.
  ASSERT_EQ(ptrace(PTRACE_CONT, child, nullptr, nullptr), 0);  // the debugger goes on
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(Win32Debugger, OutputReachesTheCaptureAsUTF8) {
  struct Row {
    const char* label;
    void (*send)();
    std::string expected;
  };
  const Row rows[] = {
      {"narrow bytes pass unchanged", [] { OutputDebugStringA("x elapsed = 1.5\n%d \xC3\xA9"); },
       "x elapsed = 1.5\n%d \xC3\xA9"},
      {"wide text is converted", [] { OutputDebugStringW(L"caf\u00e9 \U0001F600"); },
       "caf\xC3\xA9 \xF0\x9F\x98\x80"},
      {"a wide value that is no character",
       [] {
         // 0xD800 is a surrogate, not a character, so it comes out as U+FFFD, the bytes EF BF BD.
         // The expected literal is split because a b right after \xBD would be read as another hex
         // digit.
         const wchar_t text[] = {L'a', static_cast<wchar_t>(0xD800), L'b', 0};
         OutputDebugStringW(text);
       },
       "a\xEF\xBF\xBD"
       "b"},
      {"null sends nothing",
       [] {
         OutputDebugStringA(nullptr);
         OutputDebugStringW(nullptr);
       },
       ""},
  };
  ForcedDebugger absent(0);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    // A new capture for each row, so no text carries over from the row before.
    Win32LayerDebugOutputCapture capture;
    row.send();
    EXPECT_EQ(capture.GetText(), row.expected);
  }
}

TEST(Win32Debugger, CapturesNest) {
  ForcedDebugger absent(0);
  Win32LayerDebugOutputCapture outer;
  OutputDebugStringA("1");
  {
    Win32LayerDebugOutputCapture inner;
    OutputDebugStringA("2");
    // Text goes to the newest capture alone, so the outer one misses "2" and ends with "13".
    EXPECT_EQ(inner.GetText(), "2");
  }
  OutputDebugStringA("3");
  EXPECT_EQ(outer.GetText(), "13");
  outer.Clear();
  EXPECT_EQ(outer.GetText(), "");
}

TEST(Win32Debugger, OutputGoesToStandardErrorOnlyWhileADebuggerIsAttached) {
  {
    ForcedDebugger absent(0);
    testing::internal::CaptureStderr();
    OutputDebugStringA("hidden");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  }
  ForcedDebugger present(1);
  Win32LayerDebugOutputCapture capture;
  testing::internal::CaptureStderr();
  OutputDebugStringW(L"shown \u20ac\n");
  // With a debugger present the text goes both to stderr and to the capture, unlike an assertion
  // report, which a capture withholds from stderr.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "shown \xE2\x82\xAC\n");
  EXPECT_EQ(capture.GetText(), "shown \xE2\x82\xAC\n");
}

}  // namespace
