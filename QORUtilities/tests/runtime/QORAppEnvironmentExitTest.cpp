// The application environment at process exit, in processes of their own: the platform's exit
// callback tells the shutdown listeners once and releases the environment, and a library
// unloaded before the end has withdrawn the callback.
#include <dlfcn.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "QORUtGeneralModule.h"

extern char** environ;

namespace {

struct ChildResult {
  bool exited = false;  // ended through exit, not by a signal
  int exitCode = -1;
  std::string output;
};

ChildResult RunChild(const std::string& iProgram, const std::string& iArgument) {
  ChildResult result;
  int ends[2];
  if (pipe(ends) != 0) return result;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, ends[0]);
  posix_spawn_file_actions_addclose(&actions, ends[1]);
  std::string program = iProgram;
  std::string argument = iArgument;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t child = 0;
  const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(ends[1]);
  if (spawned == 0) {
    char buffer[4096];
    ssize_t count = 0;
    while ((count = read(ends[0], buffer, sizeof buffer)) > 0)
      result.output.append(buffer, static_cast<std::size_t>(count));
    int status = 0;
    if (waitpid(child, &status, 0) == child && WIFEXITED(status)) {
      result.exited = true;
      result.exitCode = WEXITSTATUS(status);
    }
  }
  close(ends[0]);
  return result;
}

std::string Probe(const char* iName) {
  const char* root = std::getenv("QORUT_TEST_BINARY_DIR");
  return root ? std::string(root) + "/QORUtilities/" + iName : std::string();
}

// The real file of the loaded library, found from its marker.
std::string LibraryFile() {
  int (*marker)() = &NORBEL_ATELIER_FWK2_INTERNAL_QORUtGeneral;
  void* address = nullptr;
  std::memcpy(&address, &marker, sizeof address);
  Dl_info info{};
  if (!dladdr(address, &info) || !info.dli_fname) return {};
  char resolved[PATH_MAX];
  return realpath(info.dli_fname, resolved) ? std::string(resolved) : std::string();
}

TEST(AppEnvironmentAtExit, ListenersAreToldOnceEachOverTheListAsItWasAndReleased) {
  const ChildResult child = RunChild(Probe("QORUtAppEnvironmentProbe"), "exit");
  ASSERT_TRUE(child.exited) << child.output;
  EXPECT_EQ(child.exitCode, 0);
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
  const ChildResult child = RunChild(Probe("QORUtAppEnvironmentProbe"), "shutdown-exit");
  ASSERT_TRUE(child.exited) << child.output;
  EXPECT_EQ(child.exitCode, 0);
  EXPECT_EQ(child.output,
            "told old\n"
            "after shutdown\n"
            "exiting\n"
            "told new\n"
            "destroyed old\n"
            "destroyed new\n");
}

TEST(AppEnvironmentAtExit, ShuttingDownFromTheExitNotificationTellsEveryListenerOnce) {
  const ChildResult child = RunChild(Probe("QORUtAppEnvironmentProbe"), "shutdown-in-exit");
  ASSERT_TRUE(child.exited) << child.output;
  EXPECT_EQ(child.exitCode, 0);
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
  const ChildResult child = RunChild(Probe("QORUtAppEnvironmentUnloadProbe"), library);
  ASSERT_TRUE(child.exited) << "the process did not end normally: " << child.output;
  EXPECT_EQ(child.exitCode, 0);
  EXPECT_EQ(child.output,
            "before 0\n"
            "created 1\n"
            "unloaded yes\n"
            "unloaded 0\n");
}

}  // namespace
