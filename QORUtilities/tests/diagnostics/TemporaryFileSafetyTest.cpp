// Files the diagnostics create in the temporary folder are created anew, never opened through a
// link or over a file that someone planted under their name.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "PerformanceLogChildProcess.h"

namespace {

using namespace diagnostics_child;

TEST(TraceTimeReportSafety, APlantedLinkIsReplacedNotFollowed) {
  TestFolder folder;
  TestFolder elsewhere;
  const std::string victim = elsewhere.Path() + "/victim";
  {
    std::FILE* file = std::fopen(victim.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs("the user's file", file);
    std::fclose(file);
  }
  const std::string report = folder.Path() + "/_QORUtTraceTimeReport.txt";
  std::filesystem::create_symlink(victim, report);
  const ChildResult child =
      RunChild(HelperProgram(), {"trace-time", "probe"},
               {{"PLXTemp", folder.Path()}, {"BLR_HNK_TMP", "1"}, {"QOR_DEBUG_TRACE", "1"}});
  ASSERT_EQ(child.exitCode, 0);
  EXPECT_EQ(ReadFile(victim), "the user's file");
  EXPECT_FALSE(std::filesystem::is_symlink(std::filesystem::symlink_status(report)));
  EXPECT_EQ(ReadFile(report).rfind("- probe\n", 0), 0u);
}

}  // namespace
