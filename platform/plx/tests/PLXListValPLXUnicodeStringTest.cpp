/*
 * Drives a list of Unicode strings whose positions start at 1. ListOf builds the list from UTF-8
 * literals, a test applies one or more operations, and TextsOf reads the result back as standard
 * strings, so that a failed comparison prints the whole content. Growth is checked apart from
 * content, through Capacity(). The last test passes its calls to FatalReportOf and compares the
 * reported message with the failed condition's text.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "PLXFatalError.h"
#include "PLXListValPLXUnicodeString.h"
#include "PLXTestSupport.h"

namespace {

using Texts = std::vector<std::string>;

// Appends one text at a time, so the capacity follows the doubling rule: three texts leave room
// for 4 and five leave room for 8. Tests that check the capacity, or need a full list, depend on
// this.
PLXListValPLXUnicodeString ListOf(const Texts& iTexts) {
  PLXListValPLXUnicodeString list;
  for (const std::string& text : iTexts) list.Append(text.c_str());
  return list;
}

// Positions run from 1 to Size() inclusive, so an empty list gives an empty vector without being
// indexed.
Texts TextsOf(const PLXListValPLXUnicodeString& iList) {
  Texts texts;
  for (int i = 1; i <= iList.Size(); ++i) texts.push_back(iList[i].ConvertToUTF8());
  return texts;
}

int CompareTexts(const PLXUnicodeString* iLeft, const PLXUnicodeString* iRight) {
  return iLeft->Compare(*iRight);
}

TEST(PLXListValPLXUnicodeString, SingleAppendDoublesAndListFormsGrowExactly) {
  PLXListValPLXUnicodeString list;
  std::vector<int> capacities;
  for (const char* text : {"a", "b", "c", "d", "e"}) {
    list.Append(text);
    capacities.push_back(list.Capacity());
  }
  // The capacity goes from 0 to 1 and then doubles when the list is full: the fifth append finds 4
  // of 4 places taken and moves to 8.
  EXPECT_EQ(capacities, (std::vector<int>{1, 2, 4, 4, 8}));

  PLXListValPLXUnicodeString exact;
  // Appending a whole list reserves just what is needed, 5 here, although the source holds room
  // for 8.
  exact.Append(list);
  EXPECT_EQ(exact.Capacity(), 5);
  // Max only raises the capacity: 3 is below the present 5 and changes nothing, while 7 is taken
  // exactly and not rounded up to a power of two.
  exact.Max(3);
  EXPECT_EQ(exact.Capacity(), 5);
  exact.Max(7);
  EXPECT_EQ(exact.Capacity(), 7);
  EXPECT_EQ(TextsOf(exact), (Texts{"a", "b", "c", "d", "e"}));
}

TEST(PLXListValPLXUnicodeString, AnElementOfTheListItselfCanBeAddedWhileItGrows) {
  PLXListValPLXUnicodeString list = ListOf({"first", "second"});
  list.Append(list[1]);  // full: the storage moves while the value is read
  // The list is now first, second, first. Inserting at 1 shifts every element up, after which
  // place 3 holds "second", so the value has to be taken before the shift for "first" to be
  // inserted.
  list.InsertAt(1, list[3]);
  // Source and target are the same list: just the four elements present at the start of the call
  // are to be copied, which gives eight.
  list.Append(list);
  EXPECT_EQ(TextsOf(list),
            (Texts{"first", "first", "second", "first", "first", "first", "second", "first"}));
}

TEST(PLXListValPLXUnicodeString, InsertAndReplaceByPosition) {
  struct Row {
    const char* operation;
    std::function<void(PLXListValPLXUnicodeString&)> change;
    Texts expected;
  };
  // The rows show the edges of the valid ranges: InsertAt accepts Size()+1, which appends, and
  // InsertAfter(0) means the front. In "Size(5, element)" the fill value lies in the list's own
  // storage, which has room for 4 and must grow, so the value has to outlive the move. A negative
  // size empties the list.
  const Row rows[] = {
      {"InsertAt(1)", [](auto& l) { l.InsertAt(1, "x"); }, {"x", "a", "b", "c"}},
      {"InsertAt(4)", [](auto& l) { l.InsertAt(4, "x"); }, {"a", "b", "c", "x"}},
      {"InsertAfter(0)", [](auto& l) { l.InsertAfter(0, "x"); }, {"x", "a", "b", "c"}},
      {"InsertAfter(2)", [](auto& l) { l.InsertAfter(2, "x"); }, {"a", "b", "x", "c"}},
      {"Replace(2)", [](auto& l) { l.Replace(2, "x"); }, {"a", "x", "c"}},
      {"Swap(1, 3)", [](auto& l) { l.Swap(1, 3); }, {"c", "b", "a"}},
      {"Size(5, fill)",
       [](auto& l) {
         // The fill value dies with this lambda, before the list is read, so the new places 4 and
         // 5 must hold copies of it.
         const PLXUnicodeString fill = "f";
         l.Size(5, &fill);
       },
       {"a", "b", "c", "f", "f"}},
      {"Size(5, element)", [](auto& l) { l.Size(5, &l[1]); }, {"a", "b", "c", "a", "a"}},
      {"Size(4)", [](auto& l) { l.Size(4); }, {"a", "b", "c", ""}},
      {"Size(1)", [](auto& l) { l.Size(1); }, {"a"}},
      {"Size(-1)", [](auto& l) { l.Size(-1); }, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.operation);
    PLXListValPLXUnicodeString list = ListOf({"a", "b", "c"});
    row.change(list);
    EXPECT_EQ(TextsOf(list), row.expected);
  }
}

TEST(PLXListValPLXUnicodeString, LocateAndCountCompareValues) {
  const PLXListValPLXUnicodeString list = ListOf({"x", "y", "z", "x"});
  struct Row {
    int start;
    int expected;
  };
  // The start is inclusive and values below 1 count as 1. With "x" at 1 and 4, a start of 1 finds
  // 1, a start of 2 finds 4, and 5 lies past the end and gives 0, which is no valid position and
  // so means not found.
  const Row rows[] = {{-2, 1}, {0, 1}, {1, 1}, {2, 4}, {3, 4}, {5, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.start);
    EXPECT_EQ(list.Locate(PLXUnicodeString("x"), row.start), row.expected);
  }
  EXPECT_EQ(list.Locate("w"), 0);
  EXPECT_EQ(list.NbOccur("x"), 2);
}

TEST(PLXListValPLXUnicodeString, RemovalsByValueAndPosition) {
  PLXListValPLXUnicodeString list = ListOf({"a", "b", "a", "c", "b", "a"});
  // RemoveValue takes out the first match only and returns its position, not a count: "b" goes
  // from position 2 and the later "b" stays, as the content checked below shows.
  EXPECT_EQ(list.RemoveValue("b"), 2);
  EXPECT_EQ(list.RemoveValue("w"), 0);
  list.RemovePosition(1);
  EXPECT_EQ(TextsOf(list), (Texts{"a", "c", "b", "a"}));
  // Remove with a list returns how many elements went. Each entry takes out at most one match: the
  // list holds two "a", so the third "a" finds nothing, nor does "w".
  EXPECT_EQ(list.Remove(ListOf({"a", "w", "a", "a"})), 2);
  EXPECT_EQ(TextsOf(list), (Texts{"c", "b"}));
  // The list is both the target and the list of values, so it shrinks while it is being read; both
  // elements must still go. Emptied this way, it also gives up its storage.
  EXPECT_EQ(list.Remove(list), 2);
  EXPECT_EQ(list.Size(), 0);
  EXPECT_EQ(list.Capacity(), 0);
}

TEST(PLXListValPLXUnicodeString, RemoveAllKeepsOrReleasesTheStorage) {
  PLXListValPLXUnicodeString list = ListOf({"a", "b", "c", "d", "e"});
  list.RemoveAll(PLXCollec::KeepAllocation);
  EXPECT_EQ(list.Size(), 0);
  EXPECT_EQ(list.Capacity(), 8);
  list.RemoveAll(PLXCollec::ReleaseAllocation);
  EXPECT_EQ(list.Capacity(), 0);
}

TEST(PLXListValPLXUnicodeString, RemoveDuplicatesKeepsTheFirstOfEachValue) {
  // The removed elements are added behind what the second list already holds, in the order they
  // are met: b, a, b and one empty string. An empty string is a value like the others, so its
  // first occurrence stays.
  PLXListValPLXUnicodeString list = ListOf({"b", "a", "b", "c", "a", "b", "", ""});
  PLXListValPLXUnicodeString removed = ListOf({"kept"});
  list.RemoveDuplicates(removed);
  EXPECT_EQ(TextsOf(list), (Texts{"b", "a", "c", ""}));
  EXPECT_EQ(TextsOf(removed), (Texts{"kept", "b", "a", "b", ""}));
  EXPECT_EQ(list.RemoveDuplicates(), 0);
}

TEST(PLXListValPLXUnicodeString, SortAndIntersection) {
  PLXListValPLXUnicodeString list = ListOf({"pear", "apple", "fig", "apple"});
  list.QuickSort(&CompareTexts);
  EXPECT_EQ(TextsOf(list), (Texts{"apple", "apple", "fig", "pear"}));

  PLXListValPLXUnicodeString out = ListOf({"before"});
  // The common values are added to the result without clearing it, in the order of the second
  // list: C before A.
  PLXListValPLXUnicodeString::Intersection(ListOf({"A", "B", "C"}), ListOf({"C", "A"}), out);
  EXPECT_EQ(TextsOf(out), (Texts{"before", "C", "A"}));
  // The result is also both operands. Its three elements are each found and added once more,
  // giving 6; elements added during the call must not be taken as input.
  PLXListValPLXUnicodeString::Intersection(out, out, out);
  EXPECT_EQ(out.Size(), 6);
  PLXListValPLXUnicodeString::Intersection(out, PLXListValPLXUnicodeString(), out);
  EXPECT_EQ(out.Size(), 6);
}

TEST(PLXListValPLXUnicodeString, CopiesAndMovesAreIndependentLists) {
  PLXListValPLXUnicodeString list = ListOf({"a", "b"});
  PLXListValPLXUnicodeString copy(list);
  EXPECT_TRUE(copy == list);
  // Changing an element of the copy must not show in the original, so the two lists may not share
  // their strings.
  copy[1] = "changed";
  EXPECT_TRUE(copy != list);
  EXPECT_EQ(TextsOf(list), (Texts{"a", "b"}));

  PLXListValPLXUnicodeString moved(std::move(copy));
  EXPECT_EQ(TextsOf(moved), (Texts{"changed", "b"}));
  list = moved;
  EXPECT_TRUE(list == moved);
  list = PLXListValPLXUnicodeString();
  EXPECT_EQ(list.Size(), 0);
  const PLXUnicodeString texts[] = {"x", "y"};
  EXPECT_EQ(TextsOf(PLXListValPLXUnicodeString(texts, 2)), (Texts{"x", "y"}));
}

TEST(PLXListValPLXUnicodeString, PositionsOutOfRangeAreFatalAndLeaveTheListUnchanged) {
  // The lambdas below hold this list by reference, so the content check after each call sees
  // damage left by that call or an earlier one.
  PLXListValPLXUnicodeString list = ListOf({"a", "b"});
  const std::string position = "AssertionFailed:iPos > 0 && iPos <= _Size";
  const std::string insert = "AssertionFailed:iPos >= 1 && iPos <= _Size+1";
  const std::string swap =
      "AssertionFailed:iPos1 > 0 && iPos1 <= _Size && iPos2 > 0 && iPos2 <= _Size";
  struct Row {
    const char* name;
    std::function<void()> call;
    std::string message;
  };
  // InsertAfter reports the condition of InsertAt because it inserts at its position plus one:
  // InsertAfter(3) becomes position 4, beyond Size()+1 = 3, and InsertAfter(-1) becomes 0. The
  // messages are the literal text of the conditions, so rewording a condition or renaming its
  // parameter breaks these rows.
  const Row rows[] = {
      {"[0]", [&] { (void)list[0]; }, position},
      {"const [3]", [&] { (void)std::as_const(list)[3]; }, position},
      {"RemovePosition(3)", [&] { list.RemovePosition(3); }, position},
      {"Replace(0)", [&] { list.Replace(0, "x"); }, position},
      {"InsertAt(0)", [&] { list.InsertAt(0, "x"); }, insert},
      {"InsertAt(4)", [&] { list.InsertAt(4, "x"); }, insert},
      {"InsertAfter(3)", [&] { list.InsertAfter(3, "x"); }, insert},
      {"InsertAfter(-1)", [&] { list.InsertAfter(-1, "x"); }, insert},
      {"Swap(2, 3)", [&] { list.Swap(2, 3); }, swap},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(FatalReportOf(row.call).message, row.message);
    EXPECT_EQ(TextsOf(list), (Texts{"a", "b"}));
  }
}

}  // namespace
