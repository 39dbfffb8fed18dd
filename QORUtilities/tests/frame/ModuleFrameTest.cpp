// The module as a whole: its marker, its version, and what loading and unloading it do in a
// process of its own.
#include <dlfcn.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "FrameInterfaceTable.h"
#include "QORUtGeneralModule.h"

extern char** environ;

namespace {

struct ChildResult {
  int exitCode = -1;
  std::string output;
};

// Runs iProgram with one argument and collects its standard output.
ChildResult RunChild(const std::string& iProgram, const std::string& iArgument) {
  ChildResult result;
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return result;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
  std::string program = iProgram;
  std::string argument = iArgument;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t child = 0;
  const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[1]);
  if (spawned == 0) {
    char buffer[4096];
    ssize_t count = 0;
    while ((count = read(pipeEnds[0], buffer, sizeof buffer)) > 0) {
      result.output.append(buffer, static_cast<std::size_t>(count));
    }
    int status = 0;
    if (waitpid(child, &status, 0) == child && WIFEXITED(status)) {
      result.exitCode = WEXITSTATUS(status);
    }
  }
  close(pipeEnds[0]);
  return result;
}

// The real file of the loaded library, found from its marker. (A data symbol will not do: the
// program may hold its own copy of it.)
std::string LibraryFile() {
  const void* marker = dlsym(RTLD_DEFAULT, "NORBEL_ATELIER_FWK2_INTERNAL_QORUtGeneral");
  Dl_info info{};
  if (!marker || !dladdr(marker, &info) || !info.dli_fname) return {};
  char resolved[PATH_MAX];
  return realpath(info.dli_fname, resolved) ? std::string(resolved) : std::string();
}

std::string ThisProgramFolder() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return {};
  const std::string program(path, static_cast<std::size_t>(length));
  return program.substr(0, program.rfind('/'));
}

TEST(ModuleFrame, MarkerReturnsOneOnEveryCall) {
  for (int call = 0; call < 3; ++call) EXPECT_EQ(NORBEL_ATELIER_FWK2_INTERNAL_QORUtGeneral(), 1);
}

TEST(ModuleFrame, VersionIsTheVersionOfTheLibraryFile) {
  const std::string file = LibraryFile();
  ASSERT_FALSE(file.empty());
  const std::string suffix = std::string("libQORUtGeneral.so.") + QORUtGeneralVersion();
  ASSERT_GE(file.size(), suffix.size());
  EXPECT_EQ(file.substr(file.size() - suffix.size()), suffix);
}

// The probe loads the library into a process of its own: loading enters the 31 interfaces in
// order, unloading runs the teardown and removes the library, and the entries stay.
TEST(ModuleFrame, FreshLoadEntersInterfacesInOrderAndUnloadKeepsThem) {
  const std::string probe = ThisProgramFolder() + "/QORUtLoadProbe";
  if (access(probe.c_str(), X_OK) != 0) GTEST_SKIP() << "QORUtLoadProbe is not built: " << probe;
  const std::string library = LibraryFile();
  ASSERT_FALSE(library.empty());

  std::string expected = "fresh yes\n";
  for (const std::string& name : frame_test::ExpectedLoadOrder()) {
    for (const frame_test::InterfaceRow& row : frame_test::kInterfaces) {
      if (name == row.name) expected += "interface " + name + " " + row.registryForm + "\n";
    }
  }
  expected += "marker 1\nunloaded yes\nkept yes\n";

  const ChildResult result = RunChild(probe, library);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.output, expected);
}

}  // namespace
