// qorut triangulate: points in, triangles out, a picture on request, and bad input refused.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "QorutToolRunner.h"

namespace {

using qorut_test::ReadFile;
using qorut_test::RunQorut;

// Writes iText to a fixed name in Google Test's temporary folder and returns the path, ready to be
// passed to the tool. An existing file of that name is replaced.
std::string WriteTemporary(const std::string& iName, const std::string& iText) {
  const std::string path = testing::TempDir() + iName;
  // The unnamed stream is destroyed at the end of this statement, so the file is flushed and
  // closed before the tool opens it.
  std::ofstream(path, std::ios::binary) << iText;
  return path;
}

TEST(QorutTriangulate, LShapedHexagonGivesFourTrianglesAndAPicture) {
  const std::string points =
      WriteTemporary("qorut-hexagon.txt", "0 0 0\n2 0 0\n2 1 0\n1 1 0\n1 2 0\n0 2 0\n");
  const std::string svg = testing::TempDir() + "qorut-hexagon.svg";
  const auto result = RunQorut({"triangulate", points, "--svg", svg});
  EXPECT_EQ(result.status, 0) << result.err;
  // Each line holds three zero-based indices into the input points. Six corners give 6 - 2 = 4
  // triangles, with areas 1, 0.5, 0.5 and 1, which add up to the 3 of the L shape.
  EXPECT_EQ(result.out, "2 1 0\n5 4 3\n3 2 0\n0 5 3\n");
  EXPECT_NE(ReadFile(svg).find("<svg"), std::string::npos);
}

TEST(QorutTriangulate, UnreadableInputIsRefused) {
  struct Row {
    const char* text;
    const char* why;
  };
  const Row rows[] = {
      {"0 0 0\n1 x 0\n", "a coordinate that is not a number"},
      {"0 0\n", "a line with two numbers"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    const auto result = RunQorut({"triangulate", WriteTemporary("qorut-bad.txt", row.text)});
    // Any status but 0 will do here, as long as a message is given.
    EXPECT_NE(result.status, 0);
    EXPECT_FALSE(result.err.empty());
  }
  const auto missing = RunQorut({"triangulate", testing::TempDir() + "no-such-file.txt"});
  EXPECT_NE(missing.status, 0);
  EXPECT_FALSE(missing.err.empty());
}

}  // namespace
