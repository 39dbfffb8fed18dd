/*
 * Drives the PLX file calls on real files in a temporary folder and checks their result codes,
 * output values and effect on disk. Reads and writes go through a numeric descriptor from
 * PLXFOpen, where 0 means none, while the status, access and deletion calls take a path. Tests
 * that need content prepare it with WriteAll or through a descriptor, then often reach the same
 * file with the other path separator. Scope matters: a guard closes its descriptor at the closing
 * brace, so a file must leave scope before its content is checked through another route.
 */
#include "PLXFiles.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "PLXTestSupport.h"

namespace {

using PLXFilesTest = TemporaryFolderTest;

// Opens iPath or fails the test; the descriptor is closed when the guard goes.
class OpenedFile {
 public:
  // A fatal assertion cannot be used in a constructor, so a failed open is recorded and the test
  // goes on. The descriptor then stays 0 and the destructor has nothing to close.
  OpenedFile(const std::string& iPath, const char* iMode) {
    EXPECT_EQ(PLXFOpen(iPath.c_str(), iMode, &_descriptor), S_OK) << iPath << " " << iMode;
  }
  // A copy would close the same descriptor a second time.
  OpenedFile(const OpenedFile&) = delete;
  OpenedFile& operator=(const OpenedFile&) = delete;
  ~OpenedFile() {
    if (_descriptor) PLXFClose(_descriptor);
  }
  unsigned int Get() const { return _descriptor; }

 private:
  unsigned int _descriptor = 0;
};

TEST_F(PLXFilesTest, WrittenLinesReadBackThroughEitherSeparator) {
  struct Row {
    const char* label;
    bool writeWithBackslashes;
  };
  const Row rows[] = {{"written with /, read with \\", false},
                      {"written with \\, read with /", true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    // Each row has a file of its own, so the second cannot pass by reading what the first left
    // behind.
    const std::string name = row.writeWithBackslashes ? "back.txt" : "slash.txt";
    {
      // The inner scope closes the writer before the reader opens, so buffered text has reached
      // the file by then.
      OpenedFile file(row.writeWithBackslashes ? BackslashPath(name) : Path(name), "w");
      unsigned int written = 0;
      EXPECT_EQ(PLXFPuts("first line\n", file.Get(), &written), S_OK);
      EXPECT_EQ(written, 11u);
      // The percent sign must come back unchanged, which shows that the text is not taken as a
      // format. The null count pointer is accepted. These 14 bytes and the 11 before them make the
      // 25 checked below.
      EXPECT_EQ(PLXFWrite(file.Get(), "second %d\nlast", 14, nullptr), S_OK);
    }
    OpenedFile file(row.writeWithBackslashes ? Path(name) : BackslashPath(name), "r");
    std::size_t size = 0;
    EXPECT_EQ(PLXFSize(file.Get(), &size), S_OK);
    EXPECT_EQ(size, 25u);

    char line[512];
    const char* expected[] = {"first line\n", "second %d\n", "last"};
    for (const char* text : expected) {
      EXPECT_EQ(PLXFEof(file.Get()), S_FALSE);
      ASSERT_EQ(PLXFGets(file.Get(), line, sizeof line), S_OK);
      EXPECT_STREQ(line, text);
    }
    // The end is seen before a read runs into it.
    EXPECT_EQ(PLXFEof(file.Get()), S_OK);
    // A read at the end fails and also empties the buffer, so the previous "last" does not linger
    // in it.
    EXPECT_EQ(PLXFGets(file.Get(), line, sizeof line), E_FAIL);
    EXPECT_STREQ(line, "");
  }
}

TEST_F(PLXFilesTest, BinaryReadsReportTheShortLastRead) {
  // The explicit length keeps the embedded null; the bare literal would end after "ab".
  WriteAll(Path("data.bin"), std::string("ab\0cd", 5));
  OpenedFile file(BackslashPath("data.bin"), "rb");
  char buffer[8] = {};
  std::size_t read = 0;
  EXPECT_EQ(PLXFRead(file.Get(), buffer, 3, &read), S_OK);
  EXPECT_EQ(read, 3u);
  // Five bytes are asked for and two remain. A short read is S_FALSE with the true count, distinct
  // from both success and E_FAIL.
  EXPECT_EQ(PLXFRead(file.Get(), buffer + 3, 5, &read), S_FALSE);
  EXPECT_EQ(read, 2u);
  EXPECT_EQ(std::string(buffer, 5), std::string("ab\0cd", 5));
}

TEST_F(PLXFilesTest, LongLinesComeInPiecesThatFitTheBuffer) {
  WriteAll(Path("long.txt"), "abcdefgh\nxy\n");
  OpenedFile file(Path("long.txt"), "r");
  char line[4];
  // Four bytes hold three characters and the terminator, so nine characters come as 3 + 3 + 3. The
  // newline closes the third piece and "xy" starts a fresh one.
  const char* pieces[] = {"abc", "def", "gh\n", "xy\n"};
  for (const char* piece : pieces) {
    ASSERT_EQ(PLXFGets(file.Get(), line, sizeof line), S_OK);
    EXPECT_STREQ(line, piece);
  }
  // One byte has room for the terminator alone. The file is at its end here, where a valid read
  // would give E_FAIL, so E_INVALIDARG shows that the arguments are judged first.
  EXPECT_EQ(PLXFGets(file.Get(), line, 1), E_INVALIDARG);
  EXPECT_EQ(PLXFGets(file.Get(), nullptr, 4), E_INVALIDARG);
}

TEST_F(PLXFilesTest, FailedOpensGiveNoDescriptor) {
  std::filesystem::create_directory(Path("folder"));
  WriteAll(Path("plain"), "x");
  struct Row {
    std::string path;
    const char* mode;
    HRESULT expected;
  };
  // The E_FAIL rows have a valid mode and a path that cannot be opened. The E_INVALIDARG rows use
  // an existing file, so the mode alone is at fault. On Linux fopen accepts a folder for reading,
  // so the folder row needs more than a plain fopen result.
  const Row rows[] = {
      {Path("missing.txt"), "r", E_FAIL},
      {Path("no-folder/new.txt"), "w", E_FAIL},
      {Path("plain/below.txt"), "w", E_FAIL},
      {Path("folder"), "r", E_FAIL},
      {"/proc/self/new.txt", "w", E_FAIL},  // a folder that nobody, root included, writes
      {"", "r", E_FAIL},
      {Path("plain"), "x", E_INVALIDARG},
      {Path("plain"), "rr", E_INVALIDARG},
      {Path("plain"), "rbt", E_INVALIDARG},
      {Path("plain"), "", E_INVALIDARG},
      {Path("plain"), nullptr, E_INVALIDARG},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path + " " + (row.mode ? row.mode : "(null)"));
    // Starting from 99 shows that a failed open resets the descriptor to 0.
    unsigned int descriptor = 99;
    EXPECT_EQ(PLXFOpen(row.path.c_str(), row.mode, &descriptor), row.expected);
    EXPECT_EQ(descriptor, 0u);
  }
  EXPECT_EQ(PLXFOpen(nullptr, "r", nullptr), E_INVALIDARG);
}

TEST_F(PLXFilesTest, ClosedDescriptorsAreRefusedAndNeverHandedOutAgain) {
  unsigned int first = 0;
  // The mode allows both reading and writing, so the failures below come from the closing and not
  // from the mode.
  ASSERT_EQ(PLXFOpen(Path("a.txt").c_str(), "w+", &first), S_OK);
  EXPECT_EQ(PLXFClose(first), S_OK);
  EXPECT_EQ(PLXFClose(first), E_FAIL);
  char buffer[8];
  std::size_t count = 7;
  EXPECT_EQ(PLXFRead(first, buffer, sizeof buffer, &count), E_FAIL);
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(PLXFWrite(first, "x", 1, &count), E_FAIL);
  EXPECT_EQ(PLXFGets(first, buffer, sizeof buffer), E_FAIL);
  EXPECT_EQ(PLXFSize(first, &count), E_FAIL);
  // A closed descriptor counts as being at its end, so a loop that reads until the end stops.
  EXPECT_EQ(PLXFEof(first), S_OK);
  EXPECT_EQ(PLXFClose(0), E_FAIL);

  OpenedFile second(Path("a.txt"), "r");
  // The system may reuse its own number once the first file is closed. The PLX descriptor must
  // still differ, or a stale one would reach the new file.
  EXPECT_NE(second.Get(), first);
}

TEST_F(PLXFilesTest, ModesDecideWhatADescriptorCanDo) {
  WriteAll(Path("f.txt"), "old\n");
  {
    OpenedFile reading(Path("f.txt"), "r");
    EXPECT_EQ(PLXFPuts("x", reading.Get(), nullptr), E_FAIL);
  }
  {
    OpenedFile appending(Path("f.txt"), "a");
    char line[8];
    EXPECT_EQ(PLXFGets(appending.Get(), line, sizeof line), E_FAIL);
    // A descriptor that cannot read reports the end at once, although the file holds four bytes.
    EXPECT_EQ(PLXFEof(appending.Get()), S_OK);
    EXPECT_EQ(PLXFPuts("new\n", appending.Get(), nullptr), S_OK);
    std::size_t size = 0;
    EXPECT_EQ(PLXFSize(appending.Get(), &size), S_OK);  // counts the unflushed bytes
    EXPECT_EQ(size, 8u);
  }
  EXPECT_EQ(ReadAll(Path("f.txt")), "old\nnew\n");
  { OpenedFile truncating(BackslashPath("f.txt"), "wb"); }
  // Opening for writing empties the file by itself; nothing was written through that descriptor.
  EXPECT_EQ(ReadAll(Path("f.txt")), "");
}

TEST_F(PLXFilesTest, StatusAccessAndDeletionAcceptEitherSeparator) {
  WriteAll(Path("s.txt"), "12345");
  std::filesystem::create_directory(Path("sub"));

  PLXFileStatus status;
  ASSERT_EQ(PLXFileStat(BackslashPath("s.txt").c_str(), &status, 0), S_OK);
  EXPECT_EQ(status.size, 5);
  EXPECT_EQ(status.isDirectory, 0);
  // The file clock may count from another epoch than the system clock, so the time is converted
  // before it is cut to whole seconds for the comparison.
  const auto written = std::filesystem::last_write_time(Path("s.txt"));
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
      std::chrono::file_clock::to_sys(written).time_since_epoch());
  EXPECT_EQ(status.lastModificationTime, seconds.count());
  ASSERT_EQ(PLXFileStat(Path("sub").c_str(), &status, 0), S_OK);
  EXPECT_EQ(status.isDirectory, 1);
  PLXFileStatus untouched;
  // The 42 must survive: a failed status call leaves the structure alone, unlike PLXFOpen, which
  // clears its output.
  untouched.size = 42;
  EXPECT_EQ(PLXFileStat(Path("none").c_str(), &untouched, 0), E_FAIL);
  EXPECT_EQ(untouched.size, 42);

  EXPECT_EQ(_PLXFileAccess(BackslashPath("s.txt").c_str(), 0, 0), S_OK);
  EXPECT_EQ(_PLXFileAccess(Path("s.txt").c_str(), 6, 0), S_OK);
  EXPECT_EQ(_PLXFileAccess(Path("sub").c_str(), 0, 0), S_OK);
  EXPECT_EQ(_PLXFileAccess(Path("none").c_str(), 0, 0), E_FAIL);

  // The folder is empty, so its content is not the reason for the refusal: this call does not
  // delete folders.
  EXPECT_EQ(_PLXDeleteFile(Path("sub").c_str()), E_FAIL);
  EXPECT_TRUE(std::filesystem::exists(Path("sub")));
  EXPECT_EQ(_PLXDeleteFile(BackslashPath("s.txt").c_str()), S_OK);
  EXPECT_FALSE(std::filesystem::exists(Path("s.txt")));
  EXPECT_EQ(_PLXDeleteFile(Path("s.txt").c_str()), E_FAIL);
}

TEST_F(PLXFilesTest, ReadOnlyFolderRefusesNewFiles) {
  std::filesystem::create_directory(Path("locked"));
  WriteAll(Path("locked/kept.txt"), "kept");
  // The file is written first because these permissions let the owner list and enter the folder
  // but not change its entries. On POSIX, deleting a file needs write permission on its folder, so
  // kept.txt cannot be deleted either.
  std::filesystem::permissions(
      Path("locked"), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  // A privileged user writes anyway; there is nothing to see then.
  if (access(Path("locked").c_str(), W_OK) == 0) GTEST_SKIP() << "the user bypasses permissions";
  unsigned int descriptor = 0;
  EXPECT_EQ(PLXFOpen(BackslashPath("locked/new.txt").c_str(), "w", &descriptor), E_FAIL);
  EXPECT_EQ(descriptor, 0u);
  EXPECT_EQ(_PLXFileAccess(Path("locked").c_str(), 2, 0), E_FAIL);
  EXPECT_EQ(_PLXDeleteFile(Path("locked/kept.txt").c_str()), E_FAIL);
  EXPECT_EQ(ReadAll(Path("locked/kept.txt")), "kept");
}

}  // namespace
