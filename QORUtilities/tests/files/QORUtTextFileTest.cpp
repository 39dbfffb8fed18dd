// Text files read and written a line at a time, and who owns an open file.
#include <gtest/gtest.h>

#include <string>

#include "PLXUnicodeString.h"
#include "QORUtTestEnvironment.h"
#include "QORUtTextFile.h"

namespace {

// Google Test builds a new fixture object for each test, so each test gets its own TestFolder.
class QORUtTextFileTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(_folder.Path().empty()); }
  PLXUnicodeString Path(const char* iName) const {
    return PLXUnicodeString(_folder.File(iName).c_str());
  }

  TestFolder _folder;
};

TEST_F(QORUtTextFileTest, WriteLineAddsExactlyOneLineFeed) {
  QORUtTextFile file;
  ASSERT_TRUE(file.Open(Path("w.txt"), "w"));
  EXPECT_TRUE(file.WriteLine("one"));
  EXPECT_TRUE(file.WriteLine(""));
  // The last character is a surrogate pair in UTF-16 and four bytes in UTF-8, so both halves must
  // be converted together.
  EXPECT_TRUE(file.WriteLine(u"\u00e9t\u00e9 \U0001F600"));
  file.Close();
  EXPECT_EQ(ReadWholeFile(_folder.File("w.txt")), "one\n\n\u00e9t\u00e9 \U0001F600\n");
}

// The line feed stays in the text, which lets a caller tell a complete line from a last line
// without one. After the last line the read returns false.
TEST_F(QORUtTextFileTest, ReadLineKeepsTheLineEndAndEmptiesTheOutputAtTheEnd) {
  ASSERT_TRUE(WriteWholeFile(_folder.File("r.txt"), "first\nsecond\nlast"));
  QORUtTextFile file;
  ASSERT_TRUE(file.Open(Path("r.txt"), "r"));
  PLXUnicodeString line;
  ASSERT_TRUE(file.ReadLine(line));
  EXPECT_EQ(line.ConvertToUTF8(), "first\n");
  ASSERT_TRUE(file.ReadLine(line));
  EXPECT_EQ(line.ConvertToUTF8(), "second\n");
  ASSERT_TRUE(file.ReadLine(line));
  EXPECT_EQ(line.ConvertToUTF8(), "last");
  // The old value shows that the failing read itself empties the output.
  line = "stale";
  EXPECT_FALSE(file.ReadLine(line));
  EXPECT_TRUE(line.IsEmpty());
}

// The 1201 bytes with the line feed need at least three reads, for instance 511, 511 and 179. A
// caller that wants whole lines must join pieces until one ends in a line feed.
TEST_F(QORUtTextFileTest, ALongLineComesInPiecesOf511Bytes) {
  const std::string longLine(1200, 'x');
  ASSERT_TRUE(WriteWholeFile(_folder.File("long.txt"), longLine + "\n"));
  QORUtTextFile file;
  ASSERT_TRUE(file.Open(Path("long.txt"), "r"));
  std::string joined;
  PLXUnicodeString piece;
  while (file.ReadLine(piece)) {
    EXPECT_LE(piece.GetLengthInChar(), 511);
    joined += piece.ConvertToUTF8();
  }
  EXPECT_EQ(joined, longLine + "\n");
}

// Unlike a read at the end of the file, a read on a closed object leaves the output as it was. A
// failed Open leaves the object closed.
TEST_F(QORUtTextFileTest, AClosedFileRefusesEverythingAndLeavesTheOutput) {
  QORUtTextFile file;
  PLXUnicodeString line("untouched");
  EXPECT_FALSE(file.IsOpen());
  EXPECT_FALSE(file.ReadLine(line));
  EXPECT_EQ(line.ConvertToUTF8(), "untouched");
  EXPECT_FALSE(file.WriteLine("x"));
  file.Close();
  file.Close();

  EXPECT_FALSE(file.Open(Path("missing.txt"), "r"));
  EXPECT_FALSE(file.IsOpen());
  EXPECT_FALSE(file.Open(Path(""), "r"));
  EXPECT_FALSE(file.Open(Path("bad-mode.txt"), "q"));
  EXPECT_FALSE(file.IsOpen());
}

TEST_F(QORUtTextFileTest, BackslashesSeparateFoldersToo) {
  // On POSIX systems a backslash is an ordinary character of a name. Unless Open treats it as a
  // separator, the file would not be found as bs.txt inside the folder.
  std::string path = _folder.Path() + "\\bs.txt";
  QORUtTextFile file;
  ASSERT_TRUE(file.Open(PLXUnicodeString(path.c_str()), "w"));
  EXPECT_TRUE(file.WriteLine("x"));
  file.Close();
  EXPECT_EQ(ReadWholeFile(_folder.File("bs.txt")), "x\n");
}

TEST_F(QORUtTextFileTest, AnOpenFileBelongsToOneObjectOnly) {
  QORUtTextFile original;
  ASSERT_TRUE(original.Open(Path("own.txt"), "w"));
  {
    QORUtTextFile copy(original);
    EXPECT_FALSE(copy.IsOpen());
    QORUtTextFile assigned;
    ASSERT_TRUE(assigned.Open(Path("other.txt"), "w"));
    // The target had a file of its own open. Assignment closes it and hands over nothing, so the
    // target ends closed and the source keeps its file.
    assigned = original;
    EXPECT_FALSE(assigned.IsOpen());
    EXPECT_FALSE(assigned.WriteLine("lost"));
  }
  // The copies went without touching the original's file.
  EXPECT_TRUE(original.WriteLine("kept"));
  QORUtTextFile& same = original;
  // Self-assignment is the exception: the object keeps its open file.
  original = same;
  EXPECT_TRUE(original.IsOpen());
  original.Close();
  EXPECT_EQ(ReadWholeFile(_folder.File("own.txt")), "kept\n");
}

}  // namespace
