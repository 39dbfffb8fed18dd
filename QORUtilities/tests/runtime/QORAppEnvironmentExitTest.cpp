// The application environment at process exit, in processes of their own: the platform's exit
// callback tells the shutdown listeners once and releases the environment, and a library
// unloaded before the end has withdrawn the callback.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ChildProcess.h"

namespace {

std::string Probe(const char* iName) {
  const char* root = std::getenv("QORUT_TEST_BINARY_DIR");
  return root ? std::string(root) + "/QORUtilities/" + iName : std::string();
}

TEST(AppEnvironmentAtExit, ListenersAreToldOnceEachOverTheListAsItWasAndReleased) {
  const ChildResult child = RunChild(Probe("QORUtAppEnvironmentProbe"), {"exit"});
  ASSERT_EQ(child.exitCode, 0) << child.output << child.errors;
  // "second" was removed by "first" during the walk and "third" removed itself: the walk goes
  // over the list as it was when the exit began, so both are still told this once. "gone" was
  // destroyed before and is skipped; "twice" was added twice and is told twice. The listeners
  // themselves go only after the callback.
  EXPECT_EQ(child.output,
            "destroyed gone\n"
            "exiting\n"
            "told first removed second result 0\n"
            "told second\n"
            "told third removed itself result 0\n"
            "told twice\n"
            "told twice\n"
            "destroyed first\n"
            "destroyed second\n"
            "destroyed third\n"
            "destroyed twice\n");
}

TEST(AppEnvironmentAtExit, ListenersOfAnEnvironmentShutDownBeforeAreNotToldAgain) {
  const ChildResult child = RunChild(Probe("QORUtAppEnvironmentProbe"), {"shutdown-exit"});
  ASSERT_EQ(child.exitCode, 0) << child.output << child.errors;
  EXPECT_EQ(child.output,
            "told old\n"
            "after shutdown\n"
            "exiting\n"
            "told new\n"
            "destroyed old\n"
            "destroyed new\n");
}

TEST(AppEnvironmentAtExit, ShuttingDownFromTheExitNotificationTellsEveryListenerOnce) {
  const ChildResult child = RunChild(Probe("QORUtAppEnvironmentProbe"), {"shutdown-in-exit"});
  ASSERT_EQ(child.exitCode, 0) << child.output << child.errors;
  EXPECT_EQ(child.output,
            "exiting\n"
            "told closer shut down\n"
            "told after\n"
            "destroyed closer\n"
            "destroyed after\n");
}

TEST(AppEnvironmentAtExit, UnloadingTheLibraryWithdrawsTheExitCallback) {
  const std::string library = LibraryFile();
  ASSERT_FALSE(library.empty());
  const ChildResult child = RunChild(Probe("QORUtAppEnvironmentUnloadProbe"), {library});
  ASSERT_EQ(child.exitCode, 0) << "the process did not end normally: " << child.output
                               << child.errors;
  EXPECT_EQ(child.output,
            "before 0\n"
            "created 1\n"
            "unloaded yes\n"
            "unloaded 0\n");
}

}  // namespace
