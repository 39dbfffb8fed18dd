/*
 * Checks the path helpers: joining, splitting, searching a folder list, finding the temporary
 * folder, and creating and listing folders. The functions that only handle text run from tables of
 * rows, while those that touch the disk use the TemporaryFolderTest fixture, whose Path and
 * BackslashPath spell the same location with different separators. Several output arguments hold
 * old text before the call, so a result that was appended or not written shows up as a mismatch.
 */
#include "PLXPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "PLXListValPLXUnicodeString.h"
#include "PLXTestSupport.h"
#include "PLXUnicodeString.h"

namespace {

using PLXPathsTest = TemporaryFolderTest;

TEST(PLXMakePath, JoinsWithOneSeparator) {
  struct Row {
    const char* folder;
    const char* name;
    const char* expected;
  };
  // The added separator is a forward slash, even after a folder written with backslashes. A folder
  // that already ends in either kind gets no second one, and an empty folder gets none, but an
  // empty name still leaves the separator: "a" and "" give "a/".
  const Row rows[] = {
      {"C:\\inst", "Ix", "C:\\inst/Ix"},
      {"/a/b", "c.txt", "/a/b/c.txt"},
      {"a\\", "b", "a\\b"},
      {"a/", "b", "a/b"},
      {"", "Ix", "Ix"},
      {"a", "", "a/"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.folder) + " + " + row.name);
    char buffer[PLXMaxPathLength] = {};
    EXPECT_EQ(PLXMakePath(row.folder, row.name, buffer, sizeof buffer), S_OK);
    EXPECT_STREQ(buffer, row.expected);
    // Holds text beforehand because the string overload must replace its output, not append to it.
    PLXUnicodeString joined("old");
    EXPECT_EQ(PLXMakePath(PLXUnicodeString(row.folder), PLXUnicodeString(row.name), joined), S_OK);
    EXPECT_EQ(joined, row.expected);
  }
}

TEST(PLXMakePath, APathThatDoesNotFitLeavesTheEmptyText) {
  // Filled without a terminator, so the empty text after the failed call can only come from the
  // function writing a null at the start.
  char buffer[8] = {'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x'};
  EXPECT_EQ(PLXMakePath("abc", "defg", buffer, sizeof buffer), E_FAIL);  // 8 bytes and a null
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(PLXMakePath("abc", "def", buffer, sizeof buffer), S_OK);  // exactly fits
  EXPECT_STREQ(buffer, "abc/def");
  // A size of zero counts as a bad argument, not as a lack of room, so the code differs from the
  // overflow above.
  EXPECT_EQ(PLXMakePath("a", "b", buffer, 0), E_INVALIDARG);
  EXPECT_EQ(PLXMakePath(nullptr, "b", buffer, sizeof buffer), E_INVALIDARG);
}

TEST(PLXSplitPathEx, SplitsAtTheLastSeparatorOfEitherKind) {
  struct Row {
    const char* path;
    const char* folder;
    const char* file;
  };
  // The separator belongs to neither half, except that "/top" keeps "/" as its folder so that the
  // root is not lost. A path without a separator is a file with an empty folder.
  const Row rows[] = {
      {"C:\\data\\corvex.exe", "C:\\data", "corvex.exe"},
      {"a/b\\c.txt", "a/b", "c.txt"},
      {"http://host/dir/file.xml", "http://host/dir", "file.xml"},
      {"/top", "/", "top"},
      {"name.txt", "", "name.txt"},
      {"dir/", "dir", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    PLXUnicodeString folder("old");
    PLXUnicodeString file("old");
    EXPECT_EQ(PLXSplitPathEx(PLXUnicodeString(row.path), &folder, &file), S_OK);
    EXPECT_EQ(folder, row.folder);
    EXPECT_EQ(file, row.file);
    // The folder output is optional, and leaving it out must not change the file part.
    PLXUnicodeString fileOnly;
    EXPECT_EQ(PLXSplitPathEx(PLXUnicodeString(row.path), nullptr, &fileOnly), S_OK);
    EXPECT_EQ(fileOnly, row.file);
  }
  // An empty path fails before an output is written. One string serves as both outputs, so a
  // single check covers the two.
  PLXUnicodeString untouched("kept");
  EXPECT_EQ(PLXSplitPathEx(PLXUnicodeString(), &untouched, &untouched), E_FAIL);
  EXPECT_EQ(untouched, "kept");
}

TEST_F(PLXPathsTest, FindPathTakesTheFirstFolderThatHoldsTheFile) {
  std::filesystem::create_directories(Path("one"));
  std::filesystem::create_directories(Path("two"));
  WriteAll(Path("two/a.txt"), "2");
  WriteAll(Path("one/b.txt"), "1");
  WriteAll(Path("two/b.txt"), "2");
  // The empty entries at the start and in the middle must be skipped. The two folders use
  // different separators so that the results show each entry's spelling is kept.
  const std::string list = ";" + BackslashPath("one") + ";;" + Path("two") + "\\";

  const char* found = PLXFindPath("a.txt", list.c_str());
  ASSERT_NE(found, nullptr);
  // The backslash that ends this entry serves as the separator, so no slash is added.
  EXPECT_EQ(std::string(found), Path("two") + "\\a.txt");
  found = PLXFindPath("b.txt", list.c_str());
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(std::string(found), BackslashPath("one") + "/b.txt");
  EXPECT_EQ(PLXFindPath("c.txt", list.c_str()), nullptr);
  EXPECT_EQ(PLXFindPath("a.txt", ""), nullptr);
  EXPECT_EQ(PLXFindPath("", list.c_str()), nullptr);
}

TEST(PLXGetTempDirectory, EndsWithASeparatorWhereverItComesFrom) {
  struct Row {
    const char* plxTemp;
    const char* tmpDir;
    const char* expected;
  };
  // PLXTemp wins over TMPDIR, as "/ignored" shows, and an empty or unset PLXTemp falls through to
  // TMPDIR. A final separator of either kind is kept; a slash is added only where there is none.
  const Row rows[] = {
      {"C:\\Users\\u\\PLXTemp", "/ignored", "C:\\Users\\u\\PLXTemp/"},
      {"/var/plx/", nullptr, "/var/plx/"},
      {"D:\\t\\", nullptr, "D:\\t\\"},
      {"", "/scratch", "/scratch/"},
      {nullptr, "/scratch/", "/scratch/"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.expected);
    ScopedEnvVar plxTemp("PLXTemp", row.plxTemp);
    ScopedEnvVar tmpDir("TMPDIR", row.tmpDir);
    EXPECT_STREQ(PLXGetTempDirectory(), row.expected);
  }
}

TEST_F(PLXPathsTest, CreateDirectoryMakesOneFolder) {
  EXPECT_EQ(_PLXCreateDirectory(BackslashPath("new").c_str()), S_OK);
  EXPECT_TRUE(std::filesystem::is_directory(Path("new")));
  // An existing folder gives S_FALSE, which still counts as success in HRESULT terms, whereas a
  // missing parent or a plain file of that name is a failure.
  EXPECT_EQ(_PLXCreateDirectory(Path("new").c_str()), S_FALSE);
  EXPECT_EQ(_PLXCreateDirectory(Path("missing/child").c_str()), E_FAIL);
  WriteAll(Path("file"), "x");
  EXPECT_EQ(_PLXCreateDirectory(Path("file").c_str()), E_FAIL);
}

TEST_F(PLXPathsTest, CreateDirectoryRMakesEveryMissingParent) {
  // Mixes both separators, doubles one and ends with one. The empty parts between them must not be
  // taken for folder names.
  const std::string mixed = _folder + "\\a/b\\\\c/";
  EXPECT_EQ(PLXCreateDirectoryR(mixed.c_str()), S_OK);
  EXPECT_TRUE(std::filesystem::is_directory(Path("a/b/c")));
  // Unlike the single-level call, this one reports S_OK for a folder that is already there.
  EXPECT_EQ(PLXCreateDirectoryR(Path("a/b").c_str()), S_OK);
  WriteAll(Path("a/file"), "x");
  EXPECT_EQ(PLXCreateDirectoryR(Path("a/file/d").c_str()), E_FAIL);
  EXPECT_EQ(PLXCreateDirectoryR(""), E_FAIL);
}

TEST_F(PLXPathsTest, ListDirectoryAppendsSortedNames) {
  WriteAll(Path("b.txt"), "");
  WriteAll(Path("a.txt"), "");
  std::filesystem::create_directory(Path("sub"));
  WriteAll(Path("sub/inner.txt"), "");
  PLXListValPLXUnicodeString names;
  names.Append(PLXUnicodeString("kept"));
  // The new names are sorted among themselves and then appended, so "kept" stays first although it
  // sorts after "a.txt". The listing does not descend: inner.txt is absent.
  EXPECT_EQ(PLXListDirectory(BackslashPath("").c_str(), names), S_OK);
  ASSERT_EQ(names.Size(), 4);
  EXPECT_EQ(names[1], "kept");
  EXPECT_EQ(names[2], "a.txt");
  EXPECT_EQ(names[3], "b.txt");
  EXPECT_EQ(names[4], "sub");
  // A failed listing must leave the list as it was.
  EXPECT_EQ(PLXListDirectory(Path("missing").c_str(), names), E_FAIL);
  EXPECT_EQ(names.Size(), 4);
}

}  // namespace
