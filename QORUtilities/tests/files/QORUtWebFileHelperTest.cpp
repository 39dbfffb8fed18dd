/*
 * Checks the path of an uploaded image: base64 text is decoded and written to the web folder under
 * a generated name, and that bare name is later resolved to a full path. The PLXTemp variable
 * decides where the web folder lies, so the tests point it into a temporary folder before they
 * call the helper. Refusals are reported as empty strings, both for text that does not decode and
 * for names that lead out of the folder.
 */
#include "QORUtWebFileHelper.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#include "PLXCodePage.h"
#include "QORUtTestEnvironment.h"

namespace {

std::string Utf8(const PLXUnicodeString& iText) { return iText.ConvertToUTF8(); }

// PLXTemp is <folder>/PLXTemp, so the web folder is <folder>/QORTemp/.
class QORUtWebFileHelperTest : public ::testing::Test {
 protected:
  // Declared before _plxTemp, whose initialiser uses it; being destroyed in reverse order, the
  // variable's guard also goes before the folder.
  TestFolder _folder;
  ScopedEnvVar _plxTemp{"PLXTemp", _folder.File("PLXTemp")};
  std::string WebFolder() const { return _folder.File("QORTemp/"); }
};

// The folder is created by the first call in a process: a child process is the first caller.
TEST_F(QORUtWebFileHelperTest, TheTempFolderIsASiblingQORTempMadeByTheFirstCall) {
  // In this style the child starts the test program afresh instead of continuing a fork, so it
  // does not inherit a first call already made by an earlier test.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child reports by its exit code: 0 only if the name was right, the folder existed after the
  // first call, and the second call did not make it again after its removal.
  EXPECT_EXIT(
      {
        const bool named = Utf8(QORUtWebFileHelper::GetTempFolder()) == WebFolder();
        const bool made = FileExists(WebFolder());
        std::filesystem::remove(WebFolder());
        (void)QORUtWebFileHelper::GetTempFolder();
        std::exit(named && made && !FileExists(WebFolder()) ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// Both an absent variable and one set to the empty text lead to QORTemp under the folder named by
// TMPDIR.
TEST(QORUtWebFileHelperFolderTest, AnUnsetOrEmptyPLXTempFallsBackToThePlatformTemporaryFolder) {
  TestFolder folder;
  ScopedEnvVar tmpdir("TMPDIR", folder.Path());
  for (const std::optional<std::string>& value :
       {std::optional<std::string>(), std::optional<std::string>("")}) {
    ScopedEnvVar plxTemp("PLXTemp", value);
    const std::string web = Utf8(QORUtWebFileHelper::GetTempFolder());
    EXPECT_EQ(web, folder.Path() + "/QORTemp/");
  }
}

// A PLXTemp value that does not end in PLXTemp is used as it is: "elsewhere" gives "elsewhere/",
// not a QORTemp beside it.
TEST(QORUtWebFileHelperFolderTest, AlwaysEndsWithASeparator) {
  TestFolder folder;
  ScopedEnvVar plxTemp("PLXTemp", folder.File("elsewhere"));
  EXPECT_EQ(Utf8(QORUtWebFileHelper::GetTempFolder()), folder.File("elsewhere/"));
}

// The given name is cut at its first dot, so "report.tar.gz" keeps ".tar.gz" as its extension and
// ".hidden" has nothing before the seconds.
TEST_F(QORUtWebFileHelperTest, MakesNamesFromTheStemTheSecondsAndTheExtension) {
  struct Row {
    const char* name;
    const char* stem;
    const char* extension;
  };
  const Row rows[] = {{"report.tar.gz", "QORWebTemp_report-", ".tar.gz"},
                      {"README", "QORWebTemp_README-", ""},
                      {".hidden", "QORWebTemp_-", ".hidden"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Taking the time on both sides of the call allows for a second that ticks over in between.
    const long long before = static_cast<long long>(std::time(nullptr));
    const std::string name = Utf8(QORUtWebFileHelper::GetTempFileNameW(row.name));
    const long long after = static_cast<long long>(std::time(nullptr));
    const std::string stem = row.stem;
    const std::string extension = row.extension;
    ASSERT_EQ(name.rfind(stem, 0), 0u) << name;
    // Without this check, a name shorter than both parts would make the unsigned subtractions
    // below wrap around.
    ASSERT_GE(name.size(), stem.size() + extension.size());
    EXPECT_EQ(name.substr(name.size() - extension.size()), extension);
    const long long seconds =
        std::stoll(name.substr(stem.size(), name.size() - stem.size() - extension.size()));
    EXPECT_GE(seconds, before);
    EXPECT_LE(seconds, after);
  }
  // A name with a folder part, relative or absolute and with either kind of slash, gives an empty
  // result.
  for (const char* escaping : {"../x.png", "/abs.png", "a\\..\\b.png"}) {
    SCOPED_TRACE(escaping);
    EXPECT_TRUE(QORUtWebFileHelper::GetTempFileNameW(escaping).IsEmpty());
  }
}

// Both saves can fall within one second, so the seconds alone could not keep the names apart.
TEST_F(QORUtWebFileHelperTest, SavesDecodedImagesUnderNamesThatNeverCollide) {
  PLXString encoded;
  // The length is given because the bytes contain a zero, which would otherwise end the string
  // after eight of the eleven.
  const std::string bytes("\x89PNG\r\n\x1a\n\0\x01\x02", 11);
  ASSERT_EQ(PLXCodePage::ConvertToBase64(reinterpret_cast<const unsigned char*>(bytes.data()),
                                         bytes.size(), encoded),
            S_OK);
  const std::string first = Utf8(QORUtWebFileHelper::SaveImageAsPng(encoded.CastToCharPtr()));
  const std::string second = Utf8(QORUtWebFileHelper::SaveImageAsPng(encoded.CastToCharPtr()));
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  EXPECT_NE(first, second);
  for (const std::string& name : {first, second}) {
    EXPECT_EQ(name.rfind("QORWebTemp_WebUpload-", 0), 0u) << name;
    EXPECT_EQ(name.substr(name.size() - 4), ".png");
    EXPECT_EQ(ReadWholeFile(WebFolder() + name), bytes);
    EXPECT_EQ(Utf8(QORUtWebFileHelper::ResolveFile(name.c_str())), WebFolder() + name);
  }
}

// Empty text and null still give a name but no file, whereas invalid text gives an empty name. The
// invalid samples cover foreign characters, a length of five, and padding before the end.
TEST_F(QORUtWebFileHelperTest, EmptyOrInvalidTextWritesNothing) {
  const std::string empty = Utf8(QORUtWebFileHelper::SaveImageAsPng(""));
  EXPECT_EQ(empty.substr(empty.size() - 4), ".png");
  EXPECT_FALSE(FileExists(WebFolder() + empty));
  for (const char* invalid : {"***", "abcde", "ab=c", "\x01\x02"}) {
    SCOPED_TRACE(invalid);
    EXPECT_TRUE(QORUtWebFileHelper::SaveImageAsPng(invalid).IsEmpty());
  }
  EXPECT_FALSE(QORUtWebFileHelper::SaveImageAsPng(nullptr).IsEmpty());
  // The folder may or may not exist here, since its creation depends on earlier calls in the
  // process; either way it holds no file.
  EXPECT_TRUE(!FileExists(WebFolder()) || std::filesystem::is_empty(WebFolder()));
}

TEST_F(QORUtWebFileHelperTest, SavesATenMegabyteText) {
  const std::string text((std::size_t{10} << 20), 'A');  // 7.5 MB of zero bits
  const std::string name = Utf8(QORUtWebFileHelper::SaveImageAsPng(text.c_str()));
  ASSERT_FALSE(name.empty());
  // Four characters carry three bytes: 10485760 characters without padding give 7864320 bytes.
  EXPECT_EQ(std::filesystem::file_size(WebFolder() + name), text.size() / 4 * 3);
}

TEST_F(QORUtWebFileHelperTest, ResolvesOnlyFilesOfTheWebFolder) {
  std::filesystem::create_directories(WebFolder());
  ASSERT_TRUE(WriteWholeFile(WebFolder() + "there.png", "x"));
  // This file exists one level above the web folder, so "../outside.png" is refused for where it
  // leads and not for being absent.
  ASSERT_TRUE(WriteWholeFile(_folder.File("outside.png"), "x"));
  EXPECT_EQ(Utf8(QORUtWebFileHelper::ResolveFile("there.png")), WebFolder() + "there.png");
  for (const char* name : {"", "missing.png", "../outside.png", "/etc/passwd"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(QORUtWebFileHelper::ResolveFile(name).IsEmpty());
  }
}

}  // namespace
