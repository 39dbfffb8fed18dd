// Creating a new file exclusively and renaming a file over another: the two steps of replacing
// a file only once its new content is complete.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "PLXFiles.h"
#include "PLXTestSupport.h"

namespace {

class PLXFilesExclusiveCreationTest : public TemporaryFolderTest {};

TEST_F(PLXFilesExclusiveCreationTest, AnExclusiveFileIsNewAndPrivateUntilItIsOpened) {
  unsigned int descriptor = 0;
  ASSERT_EQ(PLXFOpenExclusive(Path("new.part").c_str(), &descriptor), S_OK);
  // 0 means that no file is open, so a successful call must give another number.
  ASSERT_NE(descriptor, 0u);
  std::size_t written = 0;
  EXPECT_EQ(PLXFWrite(descriptor, "abc", 3, &written), S_OK);
  EXPECT_EQ(PLXFClose(descriptor), S_OK);
  EXPECT_EQ(ReadAll(Path("new.part")), "abc");
  struct stat status {};
  ASSERT_EQ(stat(Path("new.part").c_str(), &status), 0);
  // Owner access alone, so others cannot read the content while it is still being written.
  EXPECT_EQ(status.st_mode & 0777, 0600u);
  // A separate step that opens the finished file to others, as far as the mask allows.
  ASSERT_EQ(PLXSetDefaultFilePermissions(Path("new.part").c_str()), S_OK);
  ASSERT_EQ(stat(Path("new.part").c_str(), &status), 0);
  // The mask can be read only by setting it, so it is changed for a moment and put straight back.
  const mode_t mask = umask(022);
  umask(mask);
  // With a mask of 022, for example, this is 0644.
  EXPECT_EQ(status.st_mode & 0777, 0666u & ~mask);
}

TEST_F(PLXFilesExclusiveCreationTest, AnExclusiveFileRefusesWhateverIsAlreadyThere) {
  WriteAll(Path("file"), "kept");
  ASSERT_EQ(symlink(Path("file").c_str(), Path("link").c_str()), 0);
  // A link to nothing: an open that followed it would create the file "nowhere", which is checked
  // for below.
  ASSERT_EQ(symlink(Path("nowhere").c_str(), Path("dangling").c_str()), 0);
  ASSERT_EQ(mkdir(Path("folder").c_str(), 0700), 0);
  for (const char* name : {"file", "link", "dangling", "folder", "missing/child"}) {
    SCOPED_TRACE(name);
    // Starts at 7, so the 0 checked below must come from the failing call.
    unsigned int descriptor = 7;
    EXPECT_EQ(PLXFOpenExclusive(Path(name).c_str(), &descriptor), E_FAIL);
    EXPECT_EQ(descriptor, 0u);
  }
  EXPECT_EQ(ReadAll(Path("file")), "kept");
  EXPECT_FALSE(std::filesystem::exists(Path("nowhere")));
  unsigned int descriptor = 0;
  EXPECT_EQ(PLXFOpenExclusive(nullptr, &descriptor), E_INVALIDARG);
  EXPECT_EQ(PLXFOpenExclusive(Path("x").c_str(), nullptr), E_INVALIDARG);
}

TEST_F(PLXFilesExclusiveCreationTest, RenameReplacesAFileOrALinkButNeverWhatTheLinkPointsTo) {
  WriteAll(Path("victim"), "precious");
  // The name being replaced is a link, so a copy into it would overwrite "victim".
  ASSERT_EQ(symlink(Path("victim").c_str(), Path("target").c_str()), 0);
  WriteAll(Path("new"), "fresh");
  ASSERT_EQ(PLXRenameFile(BackslashPath("new").c_str(), Path("target").c_str()), S_OK);
  EXPECT_EQ(ReadAll(Path("target")), "fresh");
  // The link itself has been replaced by the moved file.
  EXPECT_FALSE(std::filesystem::is_symlink(Path("target")));
  EXPECT_EQ(ReadAll(Path("victim")), "precious");
  // The source name is gone, as it is a move and not a copy.
  EXPECT_FALSE(std::filesystem::exists(Path("new")));
}

TEST_F(PLXFilesExclusiveCreationTest, RenameRefusesAMissingSourceAndAFolderTarget) {
  ASSERT_EQ(mkdir(Path("folder").c_str(), 0700), 0);
  WriteAll(Path("new"), "fresh");
  EXPECT_EQ(PLXRenameFile(Path("missing").c_str(), Path("x").c_str()), E_FAIL);
  EXPECT_EQ(PLXRenameFile(Path("new").c_str(), Path("folder").c_str()), E_FAIL);
  // The system's rename would move a folder to a free name, so this refusal is a rule of
  // PLXRenameFile itself.
  EXPECT_EQ(PLXRenameFile(Path("folder").c_str(), Path("y").c_str()), E_FAIL);
  // The refused rename onto the folder has left its source in place, so the caller can still try
  // again or delete it.
  EXPECT_EQ(ReadAll(Path("new")), "fresh");
  EXPECT_EQ(PLXRenameFile(nullptr, Path("x").c_str()), E_INVALIDARG);
}

}  // namespace
