// The order of object names, QORUtStringUtils::LessForObjectName: the cases it is known by, its
// agreement with the straightforward reading of its definition, sorting, and that it compares
// without allocating.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "ObjectNameReference.h"
#include "PLXUnicodeString.h"
#include "QORUtStringUtils.h"

namespace {

// Allocations made through operator new on this thread while counting is on.
thread_local bool tCounting = false;
thread_local int tAllocations = 0;

}  // namespace

void* operator new(std::size_t iSize) {
  if (tCounting) ++tAllocations;
  if (void* memory = std::malloc(iSize ? iSize : 1)) return memory;
  throw std::bad_alloc();
}
void* operator new(std::size_t iSize, const std::nothrow_t&) noexcept {
  if (tCounting) ++tAllocations;
  return std::malloc(iSize ? iSize : 1);
}
void operator delete(void* iMemory) noexcept { std::free(iMemory); }
void operator delete(void* iMemory, const std::nothrow_t&) noexcept { std::free(iMemory); }
void operator delete(void* iMemory, std::size_t) noexcept { std::free(iMemory); }

namespace {

using Less = QORUtStringUtils::LessForObjectName;

std::string Utf8(const PLXUnicodeString& iText) { return iText.ConvertToUTF8(); }

enum class Relation { Before, Equivalent };

TEST(QORUtObjectNameOrder, KnownPairs) {
  struct Row {
    const char* a;
    const char* b;
    Relation relation;  // of a to b
  };
  const Row rows[] = {
      {"Part2", "Part10", Relation::Before},
      {"Part", "Part1", Relation::Before},
      {"a1b", "a1c", Relation::Before},
      {"a01", "a1", Relation::Equivalent},
      {"Part7", "Part007", Relation::Equivalent},
      {"Part", "Part", Relation::Equivalent},
      {"", "", Relation::Equivalent},
      {"", "a", Relation::Before},
      {"", "1", Relation::Before},
      {"Body.3", "Body.10", Relation::Before},
      {"Sketch 7b", "Sketch 10a", Relation::Before},
      {"Pad10", "Part1", Relation::Before},  // "Pad" before "Part" decides
      {"12ab", "ab", Relation::Before},      // a digit run against a text: as texts
      {"ab", "~1", Relation::Before},
      {"-1", "1", Relation::Before},         // "-" is text, before any digit
      {"PART1", "Part1", Relation::Before},  // letter case is not ignored
      {"a1", "a 1", Relation::Before},       // "a" is a prefix of "a "
      {"a1x", "a01y", Relation::Before},     // equal numbers: the next runs decide
      {"Part1Body2", "Part1Body10", Relation::Before},
      {"Part1", "Part1.1", Relation::Before},  // fewer runs first
      {"Part9", "Part10", Relation::Before},
      {"Part2147483647", "Part2147483648", Relation::Before},  // beyond an int, by value
      {"x2", "x4294967297", Relation::Before},
      {"x99999999999999999999", "x100000000000000000000", Relation::Before},
      {"x000000000000000000000000042", "x42", Relation::Equivalent},
  };
  const Less less;
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.a) + " / " + row.b);
    const PLXUnicodeString a(row.a);
    const PLXUnicodeString b(row.b);
    EXPECT_EQ(less(a, b), row.relation == Relation::Before);
    EXPECT_FALSE(less(b, a));
    EXPECT_EQ(less(a, b), ReferenceLessForObjectName(a, b));
    EXPECT_EQ(less(b, a), ReferenceLessForObjectName(b, a));
  }
}

// Names built from a small alphabet that makes runs meet often: digits with leading zeros,
// letters of both cases, points, spaces, a letter beyond ASCII and a lone surrogate.
std::vector<PLXUnicodeString> RandomNames(unsigned int iSeed, int iCount) {
  static constexpr char16_t kUnits[] = {u'0', u'1', u'2', u'9', u'0',      u'a',
                                        u'A', u'b', u'.', u' ', u'\u00E9', u'\xD800'};
  std::mt19937 random(iSeed);
  std::uniform_int_distribution<int> length(0, 8);
  std::uniform_int_distribution<std::size_t> unit(0, std::size(kUnits) - 1);
  std::vector<PLXUnicodeString> names;
  for (int i = 0; i < iCount; ++i) {
    PLXUnicodeString name;
    for (int k = length(random); k > 0; --k) name.Append(PLXUnicodeChar(kUnits[unit(random)]));
    names.push_back(name);
  }
  return names;
}

TEST(QORUtObjectNameOrder, AgreesWithTheStraightforwardReadingOnEveryPair) {
  const std::vector<PLXUnicodeString> names = RandomNames(20240611u, 300);
  const Less less;
  int disagreements = 0;
  for (const PLXUnicodeString& a : names) {
    for (const PLXUnicodeString& b : names) {
      if (less(a, b) == ReferenceLessForObjectName(a, b)) continue;
      if (++disagreements <= 5) ADD_FAILURE() << "[" << Utf8(a) << "] / [" << Utf8(b) << "]";
    }
  }
  EXPECT_EQ(disagreements, 0);
}

TEST(QORUtObjectNameOrder, SortsRealisticNames) {
  std::vector<PLXUnicodeString> names = {"Part10", "Sketch 7b", "Part2", "Body.10",   "Part",
                                         "Pad10",  "Body.3",    "Part1", "Sketch 7a", "Pad9"};
  std::sort(names.begin(), names.end(), Less());
  std::vector<std::string> sorted;
  for (const PLXUnicodeString& name : names) sorted.push_back(Utf8(name));
  EXPECT_EQ(sorted, (std::vector<std::string>{"Body.3", "Body.10", "Pad9", "Pad10", "Part", "Part1",
                                              "Part2", "Part10", "Sketch 7a", "Sketch 7b"}));
}

TEST(QORUtObjectNameOrder, EquivalentNamesAreOneKeyOfAnOrderedSet) {
  std::set<PLXUnicodeString, Less> names;
  EXPECT_TRUE(names.insert("a1").second);
  EXPECT_FALSE(names.insert("a01").second);
  EXPECT_TRUE(names.insert("a2").second);
  EXPECT_EQ(names.size(), 2u);
}

TEST(QORUtObjectNameOrder, ComparesWithoutAllocating) {
  const std::vector<PLXUnicodeString> names = RandomNames(7u, 100);
  const Less less;
  int before = 0;
  tAllocations = 0;
  tCounting = true;
  for (const PLXUnicodeString& a : names) {
    for (const PLXUnicodeString& b : names) before += less(a, b) ? 1 : 0;
  }
  tCounting = false;
  EXPECT_EQ(tAllocations, 0);
  EXPECT_GT(before, 0);
}

}  // namespace
