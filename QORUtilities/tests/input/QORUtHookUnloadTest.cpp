// Hooks the library installed and never removed go when the library is unloaded, so the desktop
// never calls into code that is gone.
#include <dlfcn.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "QORUtKeyboardHook.h"

namespace {

TEST(HookUnload, HooksStillInstalledAreRemovedWithTheLibrary) {
  const char* root = std::getenv("QORUT_TEST_BINARY_DIR");
  if (!root) GTEST_SKIP() << "QORUT_TEST_BINARY_DIR is not set";
  const std::string probe = std::string(root) + "/QORUtilities/QORUtHookUnloadProbe";
  if (access(probe.c_str(), X_OK) != 0) GTEST_SKIP() << "the probe is not built: " << probe;
  Dl_info module{};
  ASSERT_TRUE(dladdr(reinterpret_cast<void*>(&QORUtKeyboardHook::EnableTabHook), &module));
  const std::string command = probe + " '" + module.dli_fname + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
  EXPECT_EQ(pclose(pipe), 0) << output;
  EXPECT_EQ(output,
            "loaded keyboard 1 callwndproc 1 shell 1\n"
            "unloaded yes\n"
            "after keyboard 0 callwndproc 0 shell 0\n"
            "done\n");
}

}  // namespace
