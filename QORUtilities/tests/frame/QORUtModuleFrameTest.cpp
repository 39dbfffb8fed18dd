// The module as a whole: its marker, its version, and what loading and unloading it do in a
// process of its own.
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "ChildProcess.h"
#include "FrameInterfaceTable.h"
#include "QORUtGeneralModule.h"

namespace {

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
  const std::string probe = TestProgramFolder() + "/QORUtLoadProbe";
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

  const ChildResult result = RunChild(probe, {library});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.output, expected);
}

}  // namespace
