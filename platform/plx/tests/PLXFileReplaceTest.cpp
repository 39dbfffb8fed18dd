/*
 * Checks replacing a file as a whole, telling kinds of path apart, locking a path, finding the
 * temporary folder, and opening and closing files. The tests work on real files in a temporary
 * folder from the fixture, and several count its entries afterwards to show that no temporary file
 * stays behind. Failures are checked for two things: the reported error and an unchanged file.
 */
#include "PLXFileReplace.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "LockHolder.h"
#include "PLXFiles.h"
#include "PLXPaths.h"
#include "PLXTestSupport.h"

namespace {

using PLXFileReplaceTest = TemporaryFolderTest;

std::size_t EntryCount(const std::string& iFolder) {
  // The empty braces become a default-built iterator, which is the end of a directory listing.
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(iFolder), {}));
}

TEST_F(PLXFileReplaceTest, ReplacesAFileWholeAndKeepsTheOldOneWhenAsked) {
  const std::string path = Path("a.xml");
  WriteAll(path, "old");
  // The path is given with backslashes and the result is read with slashes, so both spellings must
  // reach the same file.
  ASSERT_EQ(PLXReplaceFile(BackslashPath("a.xml").c_str(), "new text", 8, nullptr, nullptr), S_OK);
  EXPECT_EQ(ReadAll(path), "new text");
  EXPECT_EQ(PLXReplaceFile(path.c_str(), "third", 5, Path("a.xml.kept").c_str(), nullptr), S_OK);
  EXPECT_EQ(ReadAll(path), "third");
  EXPECT_EQ(ReadAll(Path("a.xml.kept")), "new text");
  // A name to keep the old file under that is taken already fails, changing nothing.
  int error = 0;
  EXPECT_EQ(PLXReplaceFile(path.c_str(), "fourth", 6, Path("a.xml.kept").c_str(), &error), E_FAIL);
  EXPECT_EQ(error, EEXIST);
  EXPECT_EQ(ReadAll(path), "third");
  // Just a.xml and a.xml.kept: the refused third replacement has left no temporary file.
  EXPECT_EQ(EntryCount(_folder), 2u);
}

TEST_F(PLXFileReplaceTest, AFailureLeavesTheFileAndNoTemporaryFile) {
  std::filesystem::create_directory(Path("folder"));
  int error = 0;
  // A folder already holds this name, so the new content cannot take its place.
  EXPECT_EQ(PLXReplaceFile(Path("folder").c_str(), "x", 1, nullptr, &error), E_FAIL);
  EXPECT_NE(error, 0);
  EXPECT_TRUE(std::filesystem::is_directory(Path("folder")));
  EXPECT_EQ(PLXReplaceFile(Path("missing/a.xml").c_str(), "x", 1, nullptr, &error), E_FAIL);
  EXPECT_EQ(error, ENOENT);
  EXPECT_EQ(EntryCount(_folder), 1u);
  EXPECT_EQ(PLXReplaceFile(nullptr, "x", 1, nullptr, &error), E_INVALIDARG);
}

TEST_F(PLXFileReplaceTest, TheNewFilesModeFollowsTheUmask) {
  // From the second pass on the file exists with the previous mode. Its mode must still come from
  // the current mask: after 0644 under 022, mask 027 gives 0666 & ~027 = 0640.
  for (const mode_t mask : {mode_t{022}, mode_t{027}, mode_t{0}}) {
    SCOPED_TRACE(mask);
    const mode_t previous = umask(mask);
    const HRESULT replaced = PLXReplaceFile(Path("m").c_str(), "x", 1, nullptr, nullptr);
    // The mask belongs to the whole process, so it is put back before the ASSERT, which would
    // leave the function at once on failure.
    umask(previous);
    ASSERT_EQ(replaced, S_OK);
    struct stat status {};
    ASSERT_EQ(stat(Path("m").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0666 & ~mask);
  }
}

TEST_F(PLXFileReplaceTest, PathKindsDoNotFollowLinks) {
  WriteAll(Path("file"), "x");
  std::filesystem::create_directory(Path("folder"));
  std::filesystem::create_symlink(Path("file"), Path("link"));
  EXPECT_EQ(PLXGetPathKind(Path("file").c_str()), PLXPathKind::RegularFile);
  EXPECT_EQ(PLXGetPathKind(BackslashPath("folder").c_str()), PLXPathKind::Folder);
  // The link points to a regular file but is reported as a link, so a caller can tell the two
  // apart before acting on the path.
  EXPECT_EQ(PLXGetPathKind(Path("link").c_str()), PLXPathKind::SymbolicLink);
  EXPECT_EQ(PLXGetPathKind(Path("none").c_str()), PLXPathKind::Missing);
  // A device is neither file, folder nor link.
  EXPECT_EQ(PLXGetPathKind("/dev/null"), PLXPathKind::Other);
  EXPECT_EQ(PLXGetPathKind(nullptr), PLXPathKind::Missing);
}

TEST_F(PLXFileReplaceTest, ALockIsExclusiveUntilReleased) {
  unsigned int first = 0;
  ASSERT_EQ(PLXLockPath(_folder.c_str(), 0, &first), S_OK);
  EXPECT_NE(first, 0u);
  unsigned int second = 0;
  // The lock shuts out a second request even from the process that holds it. The failed call gives
  // 0, which a successful lock does not use.
  EXPECT_EQ(PLXLockPath(_folder.c_str(), 50, &second), E_FAIL);
  EXPECT_EQ(second, 0u);
  EXPECT_EQ(PLXUnlockPath(first), S_OK);
  // A lock number is good for one release; the second attempt fails.
  EXPECT_EQ(PLXUnlockPath(first), E_FAIL);
  ASSERT_EQ(PLXLockPath(_folder.c_str(), 0, &second), S_OK);
  EXPECT_EQ(PLXUnlockPath(second), S_OK);
  EXPECT_EQ(PLXLockPath(Path("missing").c_str(), 0, &second), E_FAIL);
  EXPECT_EQ(PLXLockPath(nullptr, 0, &second), E_INVALIDARG);
}

TEST_F(PLXFileReplaceTest, ALockDiesWithTheProcessThatHeldIt) {
  LockHolder holder(_folder);
  EXPECT_TRUE(holder.Holds());
  unsigned int lock = 0;
  EXPECT_EQ(PLXLockPath(_folder.c_str(), 20, &lock), E_FAIL);
  // PLXUnlockPath is not called for the holder's lock; the end of its process must be enough to
  // free the path.
  ASSERT_TRUE(holder.Kill());
  ASSERT_EQ(PLXLockPath(_folder.c_str(), 1000, &lock), S_OK);
  EXPECT_EQ(PLXUnlockPath(lock), S_OK);
}

TEST(PLXGetTempDirectory, WithoutAVariableIsThePrivateFolderOfTheUser) {
  ScopedEnvVar plxTemp("PLXTemp", nullptr);
  ScopedEnvVar tmpDir("TMPDIR", "");
  const std::string folder = PLXGetTempDirectory();
  const std::string own = "/tmp/plx-" + std::to_string(geteuid()) + "/";
  // The shared name, or the process's own folder when someone else holds that name.
  EXPECT_EQ(folder.rfind(own.substr(0, own.size() - 1), 0), 0u) << folder;
  struct stat status {};
  // The final slash is cut off because lstat would otherwise follow a symbolic link, and the check
  // must see the entry itself.
  ASSERT_EQ(lstat(folder.substr(0, folder.size() - 1).c_str(), &status), 0);
  EXPECT_TRUE(S_ISDIR(status.st_mode));
  EXPECT_EQ(status.st_uid, geteuid());
  // A later call gives the same folder, also when the process had to take one of its own.
  EXPECT_EQ(std::string(PLXGetTempDirectory()), folder);
}

TEST(PLXFClose, AFailedFlushIsReported) {
  unsigned int file = 0;
  // Linux's /dev/full accepts an open but refuses written data as if the disk were full.
  if (PLXFOpen("/dev/full", "w", &file) != S_OK) GTEST_SKIP() << "no /dev/full";
  EXPECT_EQ(PLXFWrite(file, "x", 1, nullptr), S_OK);  // buffered
  // The write above only reached the buffer, so closing is the first moment the loss can be
  // noticed.
  EXPECT_EQ(PLXFClose(file), E_FAIL);
}

TEST_F(PLXFileReplaceTest, AnExclusiveOpenRefusesWhatIsThere) {
  unsigned int file = 0;
  ASSERT_EQ(PLXFOpen(Path("new").c_str(), "wx", &file), S_OK);
  EXPECT_EQ(PLXFClose(file), S_OK);
  EXPECT_EQ(PLXFOpen(Path("new").c_str(), "wx", &file), E_FAIL);
  WriteAll(Path("target"), "kept");
  std::filesystem::create_symlink(Path("target"), Path("link"));
  // An exclusive open does not follow the link, so the target is neither opened nor emptied.
  EXPECT_EQ(PLXFOpen(Path("link").c_str(), "wxb", &file), E_FAIL);
  EXPECT_EQ(ReadAll(Path("target")), "kept");
  // Exclusive creation makes sense only for writing, so combined with "r" it is an invalid
  // argument and not a failed open.
  EXPECT_EQ(PLXFOpen(Path("other").c_str(), "rx", &file), E_INVALIDARG);
}

}  // namespace
