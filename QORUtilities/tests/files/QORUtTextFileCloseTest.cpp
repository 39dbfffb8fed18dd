// A text file's close tells whether what was written reached the file.
#include <gtest/gtest.h>

#include <string>

#include "QORUtTestEnvironment.h"
#include "QORUtTextFile.h"

namespace {

TEST(QORUtTextFileClose, AFlushThatFailsIsReported) {
  QORUtTextFile file;
  if (!file.Open("/dev/full", "w")) GTEST_SKIP() << "no /dev/full";
  EXPECT_TRUE(file.WriteLine("buffered until the close"));
  EXPECT_FALSE(file.Close());
  EXPECT_FALSE(file.IsOpen());
  EXPECT_TRUE(file.Close());  // closed already: nothing more to report
}

TEST(QORUtTextFileClose, AWrittenFileClosesWell) {
  const TestFolder folder;
  QORUtTextFile file;
  ASSERT_TRUE(file.Open(folder.File("a.txt").c_str(), "w"));
  EXPECT_TRUE(file.WriteLine("line"));
  EXPECT_TRUE(file.Close());
  EXPECT_EQ(ReadWholeFile(folder.File("a.txt")), "line\n");
  ASSERT_TRUE(file.Open(folder.File("a.txt").c_str(), "r"));
  EXPECT_TRUE(file.Close());
}

}  // namespace
