/*
 * Parses surface identifier texts and compares the resulting records with hand-written
 * expectations, then checks the ordering and equality of such records. Rows of text and expected
 * numbers pass through one helper that reads a record back by its getters. A second parse on a
 * used object must leave nothing of the first, and comparison is held to a narrower set of fields
 * than the getters expose.
 */
#include <gtest/gtest.h>

#include <climits>

#include "PLXUnicodeString.h"
#include "QORSurfID.h"

namespace {

struct Expected {
  int kind, second, third;
  std::vector<int> identifiers;
  std::vector<int> pending;
};

// All five identifier slots are read, not just the used ones, so a slot past the count must hold
// 0. The count assertions return from this helper on failure, which keeps the loops from comparing
// against a wrong length.
void ExpectRecord(const QORSurfID& iId, const Expected& iExpected) {
  EXPECT_EQ(iId.GetKind(), iExpected.kind);
  EXPECT_EQ(iId.GetSecond(), iExpected.second);
  EXPECT_EQ(iId.GetThird(), iExpected.third);
  ASSERT_EQ(iId.GetIdentifierCount(), static_cast<int>(iExpected.identifiers.size()));
  for (int i = 0; i < 5; ++i) {
    const int expected = i < static_cast<int>(iExpected.identifiers.size())
                             ? iExpected.identifiers[static_cast<std::size_t>(i)]
                             : 0;
    EXPECT_EQ(iId.GetIdentifier(i), expected) << "identifier " << i;
  }
  ASSERT_EQ(iId.GetPendingCount(), static_cast<int>(iExpected.pending.size()));
  for (int i = 0; i < static_cast<int>(iExpected.pending.size()); ++i) {
    EXPECT_EQ(iId.GetPending(i), iExpected.pending[static_cast<std::size_t>(i)]) << "pending " << i;
  }
}

TEST(QORSurfID, ParsesTheImportForm) {
  struct Row {
    const char* text;
    Expected expected;
  };
  // Numbers are taken by position, and the last three words are not part of them. In "7 1 2 0 11
  // 12 13 0 21 22 23" the fourth and eighth words are skipped, giving 11 12 13 as identifiers and
  // 21 22 23 as pending. Kind 59 keeps two of each group instead: 11 12 21 22, nothing pending.
  // Words that are no number, or empty as between two blanks, count as 0, and too large values
  // stop at the int limits.
  const Row rows[] = {
      {"59 1 2 0 11 12 13 0 21 22 23 x y z", {59, 1, 2, {11, 12, 21, 22}, {}}},
      {"7 1 2 0 11 12 13 0 21 22 23 x y z", {7, 1, 2, {11, 12, 13}, {21, 22, 23}}},
      {"59 1 2 0 11 12 0 21 x y z", {59, 1, 2, {11, 12}, {}}},
      {"59 1 2 0 11 12 13 0 21 x y z", {59, 1, 2, {11, 12, 21}, {}}},
      {"5 6 7 0 8 x y z", {5, 6, 7, {8}, {}}},
      {"5 6 7 0 a b c 0 d e f x y z", {5, 6, 7, {0, 0, 0}, {0, 0, 0}}},
      {"1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 x y z", {1, 2, 3, {5, 6, 7}, {9, 10, 11}}},
      {"99999999999 -99999999999 3 0 x y z", {INT_MAX, INT_MIN, 3, {}, {}}},
      {"1 2 3", {0, 0, 0, {}, {}}},
      {"", {0, 0, 0, {}, {}}},
      {"   ", {0, 0, 0, {}, {}}},
      {"4  5 x y z", {4, 0, 5, {}, {}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    ExpectRecord(QORSurfID(PLXUnicodeString(row.text)), row.expected);
  }
}

TEST(QORSurfID, ParsingAgainReplacesTheRecord) {
  QORSurfID id(PLXUnicodeString("7 1 2 0 11 12 13 0 21 22 23 x y z"));
  id.ParseInput(PLXUnicodeString("7 1 2 0 31 32 33 0 41 42 43 x y z"));
  ExpectRecord(id, {7, 1, 2, {31, 32, 33}, {41, 42, 43}});
}

TEST(QORSurfID, ComparisonIgnoresTheThirdNumberAndUnusedSlots) {
  const QORSurfID a(PLXUnicodeString("7 1 2 0 11 12 13 0 21 22 23 x y z"));
  // The pending numbers differ here too, 21 22 23 against 31 32 33, and must not affect the
  // comparison either.
  const QORSurfID thirdDiffers(PLXUnicodeString("7 1 9 0 11 12 13 0 31 32 33 x y z"));
  EXPECT_TRUE(a == thirdDiffers);
  EXPECT_FALSE(a < thirdDiffers);
  EXPECT_FALSE(thirdDiffers < a);

  const char* ordered[] = {"6 9 9 0 9 9 9 x y z", "7 0 9 0 9 9 9 x y z", "7 1 0 0 1 1 x y z",
                           "7 1 0 0 1 1 1 x y z", "7 1 0 0 1 2 0 x y z"};
  // Testing neighbours in both directions shows a strict order: kind first, then the second
  // number, then the identifiers.
  for (std::size_t i = 0; i + 1 < std::size(ordered); ++i) {
    SCOPED_TRACE(ordered[i]);
    const QORSurfID lower{PLXUnicodeString(ordered[i])};
    const QORSurfID higher{PLXUnicodeString(ordered[i + 1])};
    EXPECT_TRUE(lower < higher);
    EXPECT_FALSE(higher < lower);
    EXPECT_FALSE(lower == higher);
  }
  QORSurfID copy;
  copy = a;
  EXPECT_TRUE(copy == a);
  // Equality does not look at pending numbers, so the copy's are read directly.
  EXPECT_EQ(copy.GetPending(2), 23);
  EXPECT_TRUE(copy.IsValid());
}

}  // namespace
