/*
 * Checks that a list of narrow strings searches, removes, compares and intersects by text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PLXListValPLXString.h"

namespace {

std::vector<std::string> TextsOf(const PLXListValPLXString& iList) {
  std::vector<std::string> texts;
  // Positions run from 1 to Size, not from 0.
  for (int i = 1; i <= iList.Size(); ++i) texts.emplace_back(iList[i].CastToCharPtr());
  return texts;
}

// The operations themselves are shared with the Unicode string list; this checks that narrow
// strings are compared by value throughout.
TEST(PLXListValPLXString, ElementsAreTheSameWhenTheirTextsAreEqual) {
  PLXListValPLXString list;
  for (const char* text : {"Sketch", "Part", "Sketch", "Body", "Part"}) list.Append(text);
  EXPECT_EQ(list.Locate("Sketch", 2), 3);
  EXPECT_EQ(list.NbOccur("Part"), 2);

  PLXListValPLXString removed;
  list.RemoveDuplicates(removed);
  EXPECT_EQ(TextsOf(list), (std::vector<std::string>{"Sketch", "Part", "Body"}));
  // The first of each text stays; the later ones move to the other list in their original order.
  EXPECT_EQ(TextsOf(removed), (std::vector<std::string>{"Sketch", "Part"}));

  PLXListValPLXString copy(list);
  EXPECT_TRUE(copy == list);
  // The result is the position of "Part", not a number of removals.
  EXPECT_EQ(copy.RemoveValue("Part"), 2);
  EXPECT_TRUE(copy != list);

  PLXListValPLXString common;
  PLXListValPLXString::Intersection(list, copy, common);
  // The first list is walked from its end, so "Body" comes before "Sketch".
  EXPECT_EQ(TextsOf(common), (std::vector<std::string>{"Body", "Sketch"}));
}

}  // namespace
