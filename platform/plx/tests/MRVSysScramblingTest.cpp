/*
 * Tests the scrambler obtained from its factory: that unscrambling restores the bytes, that the
 * result depends on key and length, which arguments are refused, and that the output for one input
 * stays fixed. The helpers work on copies, because the scrambler changes a buffer in place.
 */
#include "MRVSysScramblingFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The factory hands out a bare pointer that the caller owns; the unique_ptr deletes it.
std::unique_ptr<MRVSysScrambler> MakeScrambler() {
  MRVSysScrambler* scrambler = nullptr;
  EXPECT_EQ(
      MRVSysScramblingFactory::GetInstance(scrambler, MRVSysScramblingFactory::FileScrambling),
      S_OK);
  return std::unique_ptr<MRVSysScrambler>(scrambler);
}

std::string Scrambled(std::string iBytes, const char* iKey = MRVSysXMLScramblingKey) {
  EXPECT_EQ(MakeScrambler()->Scramble(iBytes.data(), iBytes.size(), iKey), S_OK);
  return iBytes;
}

std::string Unscrambled(std::string iBytes, const char* iKey = MRVSysXMLScramblingKey) {
  EXPECT_EQ(MakeScrambler()->Unscramble(iBytes.data(), iBytes.size(), iKey), S_OK);
  return iBytes;
}

TEST(MRVSysScramblingTest, RoundTripsAnyBytesAtTheSameLength) {
  std::string every;
  for (int i = 0; i < 256; ++i) every += static_cast<char>(i);
  const std::string rows[] = {
      "",
      "<",
      "<?xml version=\"1.0\"?><top/>",
      std::string(3, '\0'),
      every,
      std::string(100000, 'a'),
  };
  for (const std::string& row : rows) {
    SCOPED_TRACE(row.size());
    const std::string scrambled = Scrambled(row);
    EXPECT_EQ(scrambled.size(), row.size());
    // The rows of 0, 1 and 3 bytes are left out: an empty one cannot change, and a very short one
    // could come out equal by chance.
    if (row.size() > 8) {
      EXPECT_NE(scrambled, row);
    }
    EXPECT_EQ(Unscrambled(scrambled), row);
  }
}

TEST(MRVSysScramblingTest, HidesRepeatsAndDependsOnKeyAndLength) {
  const std::string plain(64, 'x');
  const std::string scrambled = Scrambled(plain);
  // A run of one byte does not come out as a run.
  EXPECT_NE(scrambled.find_first_not_of(scrambled[0]), std::string::npos);
  EXPECT_NE(Scrambled(plain, "R"), scrambled);
  // Both sides are 63 bytes made from the same run of "x", so a difference can come only from
  // length or position, not from the data.
  EXPECT_NE(Scrambled(plain.substr(1)), scrambled.substr(1));
  EXPECT_NE(Unscrambled(scrambled, "R"), plain);
  // Unscrambling is not scrambling again.
  EXPECT_NE(Scrambled(scrambled), plain);
}

TEST(MRVSysScramblingTest, TruncatedDataUnscramblesToOtherBytesWithoutHarm) {
  const std::string plain = "<top attribute=\"value\">text</top>";
  const std::string scrambled = Scrambled(plain);
  // The 33 bytes are cut to 28. The helper still expects S_OK: the scrambler does not report the
  // cut, so a caller has to notice it from the content.
  const std::string truncated = Unscrambled(scrambled.substr(0, scrambled.size() - 5));
  EXPECT_EQ(truncated.size(), plain.size() - 5);
  EXPECT_NE(truncated, plain.substr(0, plain.size() - 5));
}

TEST(MRVSysScramblingTest, RefusesBadArgumentsAndUnknownKinds) {
  auto scrambler = MakeScrambler();
  char byte = 'a';
  EXPECT_EQ(scrambler->Scramble(&byte, 1, nullptr), E_INVALIDARG);
  // Null is refused only when the size claims bytes behind it; with size 0 it is accepted below.
  EXPECT_EQ(scrambler->Unscramble(nullptr, 1, "Q"), E_INVALIDARG);
  EXPECT_EQ(byte, 'a');
  EXPECT_EQ(scrambler->Unscramble(nullptr, 0, "Q"), S_OK);

  for (int kind : {0, 2, -1}) {
    SCOPED_TRACE(kind);
    // The pointer starts as a non-null dummy that is never followed, so that finding null
    // afterwards proves the factory cleared it on failure.
    MRVSysScrambler* other = reinterpret_cast<MRVSysScrambler*>(&byte);
    EXPECT_EQ(MRVSysScramblingFactory::GetInstance(other, kind), E_FAIL);
    EXPECT_EQ(other, nullptr);
  }
}

// The documented form of the scrambling (docs/scrambling.md), pinned so that files written
// today still read tomorrow.
TEST(MRVSysScramblingTest, KeepsItsDocumentedForm) {
  // Round trips would still pass if both directions changed together; only fixed bytes catch a
  // change of the algorithm or the default key.
  const std::string scrambled = Scrambled("<a/>");
  const unsigned char expected[] = {0x11, 0xBC, 0xED, 0x42};
  EXPECT_EQ(scrambled, std::string(reinterpret_cast<const char*>(expected), sizeof expected));
}

}  // namespace
