// Path lists, the graphic path, folder listings as one search path, and the parts and time of a
// path.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "PLXListValPLXUnicodeString.h"
#include "PLXUnicodeString.h"
#include "QORUtPathSeparator.h"
#include "QORUtPathServices.h"
#include "QORUtTestEnvironment.h"

namespace {

// Copies the list into a plain vector of UTF-8 strings, so that one EXPECT_EQ compares the length,
// order and content of the whole list. An empty list gives an empty vector.
std::vector<std::string> Texts(const PLXListValPLXUnicodeString& iList) {
  std::vector<std::string> texts;
  // List positions count from 1, so the loop includes Size() itself; starting at 0 would ask for a
  // position outside the range.
  for (int position = 1; position <= iList.Size(); ++position)
    texts.push_back(iList[position].ConvertToUTF8());
  return texts;
}

using Texts_t = std::vector<std::string>;

TEST(QORUtPathServices, TheSeparatorIsOneSemicolon) {
  EXPECT_EQ(QORUtPathSeparator.ConvertToUTF8(), ";");
}

// A text with n semicolons gives n + 1 pieces, and empty pieces count: "a;;b" gives "a", "" and
// "b", while ";" gives two empty ones. Even the empty text gives one empty piece.
TEST(QORUtPathServices, SplitPathListKeepsEveryPieceAndAppends) {
  struct Row {
    const char* text;
    Texts_t expected;
  };
  const Row rows[] = {
      {"a;;b", {"old", "a", "", "b"}},
      {"", {"old", ""}},
      {"a;", {"old", "a", ""}},
      {";", {"old", "", ""}},
      {"C:\\one;D:/two", {"old", "C:\\one", "D:/two"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    PLXListValPLXUnicodeString list;
    // An entry already in the list has to survive in front, which shows that splitting appends and
    // does not clear.
    list.Append("old");
    QORUtPathServices::SplitPathList(row.text, list);
    EXPECT_EQ(Texts(list), row.expected);
  }
}

// With both variables set, the install folder with "/Ix" added comes last: "G1;G2" and "I" give
// "G1;G2;I/Ix". The list form is the same text cut at the semicolons.
TEST(QORUtPathServices, GraphicPathsComeFromTheWidenedVariable) {
  {
    ScopedEnvVar graphic("PLXGraphicPath", "G1;G2");
    ScopedEnvVar install("PLXInstallPath", "I");
    EXPECT_EQ(QORUtPathServices::GetGraphicPath().ConvertToUTF8(), "G1;G2;I/Ix");
    PLXListValPLXUnicodeString list;
    QORUtPathServices::GetGraphicPaths(list);
    EXPECT_EQ(Texts(list), (Texts_t{"G1", "G2", "I/Ix"}));
  }
  ScopedEnvVar graphic("PLXGraphicPath", std::nullopt);
  ScopedEnvVar install("PLXInstallPath", "I");
  // The install folder alone adds nothing: without the graphic variable the path is empty.
  EXPECT_TRUE(QORUtPathServices::GetGraphicPath().IsEmpty());
  PLXListValPLXUnicodeString list;
  QORUtPathServices::GetGraphicPaths(list);
  // Splitting that empty path still gives one empty piece, so callers get a list of size 1, not 0.
  EXPECT_EQ(Texts(list), (Texts_t{""}));
}

class QORUtPathServicesFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(_root.Path().empty());
    std::filesystem::create_directory(_first);
    std::filesystem::create_directory(_second);
    std::filesystem::create_directory(_first + "/sub");
    for (const std::string& file : {_first + "/a.txt", _first + "/b.txt", _second + "/a.txt",
                                    _second + "/c.txt", _first + "/sub/deep.txt"})
      ASSERT_TRUE(WriteWholeFile(file, "x"));
  }

  // Must stay ahead of _first and _second: members are initialised in the order of declaration,
  // and both of those call _root.File.
  TestFolder _root;
  const std::string _first = _root.File("F1");
  const std::string _second = _root.File("F2");
};

TEST_F(QORUtPathServicesFolders, FindFilenameTakesTheFirstFolderThatHoldsIt) {
  // The order is a missing folder, then F2, then F1. The search has to pass over the missing one,
  // take a.txt from F2 although F1 has it too, and go on to F1 for b.txt.
  ScopedEnvVar graphic("PLXGraphicPath", _root.File("missing") + ";" + _second + ";" + _first);
  ScopedEnvVar install("PLXInstallPath", std::nullopt);
  EXPECT_EQ(QORUtPathServices::FindFilenameInGraphicPath("a.txt").ConvertToUTF8(),
            _second + "/a.txt");
  EXPECT_EQ(QORUtPathServices::FindFilenameInGraphicPath("b.txt").ConvertToUTF8(),
            _first + "/b.txt");
  EXPECT_TRUE(QORUtPathServices::FindFilenameInGraphicPath("none.txt").IsEmpty());
}

// Turns down a.txt and keeps other names. As a.txt lies in both folders, asking once per folder
// would bring the count to 2 and fail. The count lasts as long as the process, so the filter
// serves a single listing.
bool gRejectA(const PLXUnicodeString& iName) {
  static int calls = 0;
  if (iName == "a.txt") ++calls;
  EXPECT_LE(calls, 1) << "the filter is called once per name";
  return !(iName == "a.txt");
}

// Names come folder by folder, and a name seen before is skipped, so a.txt of F2 is left out. The
// missing folder adds nothing, and sub is listed as a name without being entered: deep.txt does
// not appear.
TEST_F(QORUtPathServicesFolders, ListPathHidesANameFoundInAnEarlierFolder) {
  PLXListValPLXUnicodeString folders;
  folders.Append(PLXUnicodeString(_first.c_str()));
  folders.Append(PLXUnicodeString(_root.File("missing").c_str()));
  folders.Append(PLXUnicodeString(_second.c_str()));

  PLXListValPLXUnicodeString bare;
  bare.Append("old");
  QORUtPathServices::ListPath(folders, bare, false, nullptr);
  EXPECT_EQ(Texts(bare), (Texts_t{"old", "a.txt", "b.txt", "sub", "c.txt"}));

  PLXListValPLXUnicodeString full;
  // With true, each entry is joined to the folder it was found in, so c.txt carries F2 and the
  // rest carry F1.
  QORUtPathServices::ListPath(folders, full, true, nullptr);
  EXPECT_EQ(Texts(full),
            (Texts_t{_first + "/a.txt", _first + "/b.txt", _first + "/sub", _second + "/c.txt"}));

  PLXListValPLXUnicodeString filtered;
  // This overload takes the folders as one text joined by semicolons instead of a list.
  QORUtPathServices::ListPath(PLXUnicodeString((_first + ";" + _second).c_str()), filtered, false,
                              &gRejectA);
  EXPECT_EQ(Texts(filtered), (Texts_t{"b.txt", "sub", "c.txt"}));
}

// The cut is at the last slash or backslash, whichever comes later, and that character goes to
// neither part: "mixed\a/b.txt" gives "mixed\a" and "b.txt". Without a separator the whole text is
// the file name.
TEST(QORUtPathServices, DirnameAndFilenameSplitAtTheLastSeparator) {
  struct Row {
    const char* path;
    const char* folder;
    const char* file;
  };
  const Row rows[] = {
      {"C:\\a\\b\\c.txt", "C:\\a\\b", "c.txt"},
      {"/home/u/c.txt", "/home/u", "c.txt"},
      {"mixed\\a/b.txt", "mixed\\a", "b.txt"},
      {"c.txt", "", "c.txt"},
      {"folder/", "folder", ""},
      {"", "", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    EXPECT_EQ(QORUtPathServices::GetDirname(row.path).ConvertToUTF8(), row.folder);
    EXPECT_EQ(QORUtPathServices::GetFilename(row.path).ConvertToUTF8(), row.file);
  }
}

TEST(QORUtPathServices, ModificationTimeIsInSecondsAndZeroForAMissingFile) {
  TestFolder folder;
  const std::string path = folder.File("t.txt");
  ASSERT_TRUE(WriteWholeFile(path, "x"));
  // Fifty hours back is 180000 seconds, so an answer taken from the current time could not match.
  const auto when = std::filesystem::file_time_type::clock::now() - std::chrono::hours(50);
  std::filesystem::last_write_time(path, when);
  // The time is read back from the file because a file system may store it more coarsely than it
  // was set. The file clock may have an epoch of its own, so to_sys moves the value to the system
  // clock before it is cut to seconds.
  const auto expected = std::chrono::duration_cast<std::chrono::seconds>(
                            std::chrono::file_clock::to_sys(std::filesystem::last_write_time(path))
                                .time_since_epoch())
                            .count();
  EXPECT_EQ(QORUtPathServices::GetTimeOfLastFileModification(path.c_str()), expected);
  EXPECT_EQ(QORUtPathServices::GetTimeOfLastFileModification(folder.File("missing").c_str()), 0);
  EXPECT_EQ(QORUtPathServices::GetTimeOfLastFileModification(""), 0);
}

}  // namespace
