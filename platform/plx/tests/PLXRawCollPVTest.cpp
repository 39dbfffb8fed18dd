/*
 * Checks a growable list of untyped pointers: growth, copying, insertion, search, removal,
 * sorting, intersection and the fatal errors for bad positions. The pointers lead into one static
 * int array, so a test can tell them apart by address or order them by value through
 * CompareValues. ListOf builds a list from literals and Elements reads one back through the index
 * operator, which lets a check compare plain vectors.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PLXFatalError.h"
#include "PLXRawCollPV.h"
#include "PLXTestSupport.h"

namespace {

// The values rise with the index, which makes A, B, C, D the sorted order under CompareValues.
int gValues[6] = {10, 20, 30, 40, 50, 60};
void* const A = &gValues[0];
void* const B = &gValues[1];
void* const C = &gValues[2];
void* const D = &gValues[3];

// Relies on the list constructor copying the pointers, because the vector that holds them is
// destroyed on return.
PLXRawCollPV ListOf(std::initializer_list<void*> iPointers) {
  std::vector<void*> pointers(iPointers);
  return PLXRawCollPV(pointers.data(), static_cast<int>(pointers.size()));
}

// Positions run from 1 to Size() inclusive, so the usual loop from 0 would hit a fatal error at
// once.
std::vector<void*> Elements(const PLXRawCollPV& iList) {
  std::vector<void*> elements;
  for (int i = 1; i <= iList.Size(); ++i) elements.push_back(iList[i]);
  return elements;
}

// The subtraction gives the sign and cannot overflow for the small values above. Both pointers are
// dereferenced, so a list that holds nulls must not be sorted with it.
int CompareValues(void* iLeft, void* iRight) {
  return *static_cast<int*>(iLeft) - *static_cast<int*>(iRight);
}

TEST(PLXRawCollPV, SingleAppendDoublesAndListAppendGrowsExactly) {
  PLXRawCollPV list;
  EXPECT_EQ(list.Capacity(), 0);
  std::vector<int> capacities;
  for (void* pointer : {A, B, C, D, A}) {
    list.Append(pointer);
    capacities.push_back(list.Capacity());
  }
  // One-by-one appends double a full list: the third takes the capacity from 2 to 4, the fourth
  // fits, and the fifth takes it from 4 to 8.
  EXPECT_EQ(capacities, (std::vector<int>{1, 2, 4, 4, 8}));

  PLXRawCollPV exact(2);
  // Three pointers do not fit in room for two, and the capacity becomes exactly 3, where doubling
  // would have given 4.
  exact.Append(ListOf({A, B, C}));
  EXPECT_EQ(exact.Capacity(), 3);
  // Source and target share storage here, so growing must not free the old elements before they
  // are copied.
  exact.Append(exact);  // appending a list to itself doubles its contents
  EXPECT_EQ(Elements(exact), (std::vector<void*>{A, B, C, A, B, C}));
  EXPECT_EQ(exact.Capacity(), 6);
}

TEST(PLXRawCollPV, ConstructionCopyAndComparison) {
  PLXRawCollPV list = ListOf({A, nullptr, B});
  PLXRawCollPV copy(list);
  EXPECT_TRUE(copy == list);
  EXPECT_FALSE(copy != list);
  // Writing to the copy must not reach the original, so the two need separate storage.
  copy[2] = C;
  EXPECT_TRUE(copy != list);
  EXPECT_TRUE(ListOf({A}) != ListOf({A, A}));

  const PLXRawCollPV& self = copy;
  // Self-assignment must keep the elements; releasing the storage before copying would lose them.
  copy = self;
  EXPECT_EQ(Elements(copy), (std::vector<void*>{A, C, B}));
  copy = PLXRawCollPV();
  EXPECT_EQ(copy.Size(), 0);
  // A null array is acceptable when the count is zero.
  EXPECT_EQ(PLXRawCollPV(nullptr, 0).Size(), 0);
}

TEST(PLXRawCollPV, InsertAtPutsTheElementAtItsPosition) {
  struct Row {
    int pos;
    std::vector<void*> expected;
  };
  // Position 4 is one past the last of three elements and therefore appends; it is the highest
  // position InsertAt takes here.
  const Row rows[] = {
      {1, {D, A, B, C}},
      {2, {A, D, B, C}},
      {4, {A, B, C, D}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.pos);
    PLXRawCollPV list = ListOf({A, B, C});
    list.InsertAt(row.pos, D);
    EXPECT_EQ(Elements(list), row.expected);
  }
}

TEST(PLXRawCollPV, LocateStartsAtTheGivenPosition) {
  const PLXRawCollPV list = ListOf({A, B, C, A});
  struct Row {
    int start;
    int expected;
  };
  // A start below 1 counts as 1. From 2 the search passes the first A and finds the one at 4, and
  // beyond the end it gives 0, which cannot be mistaken for a position because positions start at
  // 1.
  const Row rows[] = {{-5, 1}, {0, 1}, {1, 1}, {2, 4}, {4, 4}, {5, 0}, {100, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.start);
    EXPECT_EQ(list.Locate(A, row.start), row.expected);
  }
  EXPECT_EQ(list.Locate(D), 0);
  EXPECT_EQ(list.NbOccur(A), 2);
  EXPECT_EQ(list.NbOccur(D), 0);
}

TEST(PLXRawCollPV, RemovalsCloseTheGap) {
  PLXRawCollPV list = ListOf({A, B, C, A, D});
  // Only the first match goes, so the second A stays. A value that is not in the list gives 0.
  EXPECT_EQ(list.RemoveValue(A), 1);
  EXPECT_EQ(list.RemoveValue(nullptr), 0);
  EXPECT_EQ(Elements(list), (std::vector<void*>{B, C, A, D}));

  list.RemovePosition(2);
  EXPECT_EQ(Elements(list), (std::vector<void*>{B, A, D}));
  // With a count, the removal takes that many neighbours from the position on: here A and D. A
  // count of 0 is valid and removes nothing.
  list.RemovePosition(2, 2u);
  EXPECT_EQ(Elements(list), (std::vector<void*>{B}));
  list.RemovePosition(1, 0u);
  EXPECT_EQ(list.Size(), 1);

  PLXRawCollPV other = ListOf({A, B, C, A, D, A});
  // Each pointer in the argument takes away one occurrence. Two of the three As and the only B go,
  // the second B finds nothing, and the result is 3 with the last A left over.
  EXPECT_EQ(other.Remove(ListOf({A, A, B, B})), 3);
  EXPECT_EQ(Elements(other), (std::vector<void*>{C, D, A}));
  // The argument is the list being emptied, so walking it while it shrinks would skip elements.
  // The outcome must be an empty list with its storage released.
  EXPECT_EQ(other.Remove(other), 3);
  EXPECT_EQ(other.Size(), 0);
  EXPECT_EQ(other.Capacity(), 0);
}

TEST(PLXRawCollPV, RemoveAllKeepsOrReleasesTheStorage) {
  PLXRawCollPV list = ListOf({A, B, C, D, A});
  // Keeping the allocation leaves room for five pointers, while releasing it takes the capacity to
  // 0. The list must accept appends after either.
  list.RemoveAll(PLXCollec::KeepAllocation);
  EXPECT_EQ(list.Size(), 0);
  EXPECT_EQ(list.Capacity(), 5);
  list.Append(B);
  list.RemoveAll(PLXCollec::ReleaseAllocation);
  EXPECT_EQ(list.Capacity(), 0);
  list.Append(C);
  EXPECT_EQ(Elements(list), (std::vector<void*>{C}));
}

TEST(PLXRawCollPV, RemoveDuplicatesKeepsFirstsAndEveryNull) {
  PLXRawCollPV list = ListOf({A, nullptr, B, A, nullptr, C, B, A});
  PLXRawCollPV removed = ListOf({D});
  // The A at 4, the B at 7 and the A at 8 repeat earlier pointers, so three go. Nulls are not
  // treated as duplicates of each other. The removed pointers are appended in list order after the
  // D already in the output.
  EXPECT_EQ(list.RemoveDuplicates(&removed), 3);
  EXPECT_EQ(Elements(list), (std::vector<void*>{A, nullptr, B, nullptr, C}));
  EXPECT_EQ(Elements(removed), (std::vector<void*>{D, A, B, A}));

  PLXRawCollPV again = ListOf({C, C});
  EXPECT_EQ(again.RemoveDuplicates(nullptr), 1);
  EXPECT_EQ(Elements(again), (std::vector<void*>{C}));
}

TEST(PLXRawCollPV, SizeGrowsWithNullsThatRemoveNullsTakesAway) {
  PLXRawCollPV list = ListOf({A, B});
  // Called with an argument, Size resizes: growing fills with nulls, shrinking drops elements from
  // the end, and a negative size is taken as 0.
  list.Size(5);
  EXPECT_EQ(Elements(list), (std::vector<void*>{A, B, nullptr, nullptr, nullptr}));
  EXPECT_EQ(list.RemoveNulls(), 3);
  EXPECT_EQ(Elements(list), (std::vector<void*>{A, B}));
  list.Size(1);
  EXPECT_EQ(Elements(list), (std::vector<void*>{A}));
  list.Size(-3);
  EXPECT_EQ(list.Size(), 0);
}

TEST(PLXRawCollPV, SwapFillArrayAndSort) {
  PLXRawCollPV list = ListOf({D, A, C, B});
  list.Swap(1, 4);
  EXPECT_EQ(Elements(list), (std::vector<void*>{B, A, C, D}));

  void* array[3] = {nullptr, nullptr, nullptr};
  // FillArray stops at the room given and returns how many pointers it wrote: three of the four
  // here, then just one from the shorter list.
  EXPECT_EQ(list.FillArray(array, 3), 3);
  EXPECT_EQ(array[2], C);
  EXPECT_EQ(ListOf({A}).FillArray(array, 3), 1);
  EXPECT_EQ(list.FillArray(nullptr, 0), 0);

  list.QuickSort(&CompareValues);
  EXPECT_EQ(Elements(list), (std::vector<void*>{A, B, C, D}));
  // This overload passes the caller's pointer on to the comparison, and the -1 behind it reverses
  // the order. The lambda captures nothing, so it can convert to a plain function pointer.
  int descending = -1;
  list.QuickSort(
      [](void* iLeft, void* iRight, void* iSign) {
        return *static_cast<int*>(iSign) * CompareValues(iLeft, iRight);
      },
      &descending);
  EXPECT_EQ(Elements(list), (std::vector<void*>{D, C, B, A}));
}

TEST(PLXRawCollPV, CompareIsElementByElementThenBySize) {
  struct Row {
    PLXRawCollPV left;
    PLXRawCollPV right;
    int expected;  // sign
  };
  // The first differing pair decides, so {C} ranks above the longer {A, B}. Size matters only when
  // one list runs out without a difference, and then the shorter one ranks lower.
  const Row rows[] = {
      {ListOf({A, B}), ListOf({A, B}), 0}, {ListOf({A, B}), ListOf({A, C}), -1},
      {ListOf({C}), ListOf({A, B}), 1},    {ListOf({A}), ListOf({A, B}), -1},
      {PLXRawCollPV(), PLXRawCollPV(), 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.expected);
    const int result = PLXRawCollPV::Compare(row.left, row.right, &CompareValues);
    // Only the sign is promised, so the result is reduced to it: {A, B} against {A, C} compares 20
    // with 30, and a result of -10 would become -1.
    EXPECT_EQ((result > 0) - (result < 0), row.expected);
  }
}

TEST(PLXRawCollPV, IntersectionWalksTheFirstListFromItsEnd) {
  const PLXRawCollPV abc = ListOf({A, B, C});
  PLXRawCollPV out = ListOf({D});
  // Matches are appended after the D already there. Walking {A, B, C} backwards meets C before A,
  // whatever the order of the second list.
  PLXRawCollPV::Intersection(abc, ListOf({C, A}), out);
  EXPECT_EQ(Elements(out), (std::vector<void*>{D, C, A}));

  PLXRawCollPV same;
  // When both arguments are the same list, the result keeps the list's order instead of coming out
  // reversed.
  PLXRawCollPV::Intersection(abc, abc, same);
  EXPECT_EQ(Elements(same), (std::vector<void*>{A, B, C}));
  PLXRawCollPV::Intersection(abc, PLXRawCollPV(), same);
  EXPECT_EQ(same.Size(), 3);

  PLXRawCollPV intoFirst = ListOf({A, B, C});
  // The output may be the first list itself. The match is added at its end and must not be walked
  // again, or the list would keep growing.
  PLXRawCollPV::Intersection(intoFirst, ListOf({B}), intoFirst);
  EXPECT_EQ(Elements(intoFirst), (std::vector<void*>{A, B, C, B}));
}

TEST(PLXRawCollPV, PositionsOutOfRangeAreFatalAndLeaveTheListUnchanged) {
  PLXRawCollPV list = ListOf({A, B});
  const PLXRawCollPV& constant = list;
  // These texts repeat the checked conditions letter by letter, so renaming a variable or changing
  // the spacing in one of those checks breaks this test.
  const std::string position = "AssertionFailed:iPos > 0 && iPos <= _Size";
  const std::string insert = "AssertionFailed:iPos >= 1 && iPos <= _Size+1";
  const std::string swap =
      "AssertionFailed:iPos1 > 0 && iPos1 <= _Size && iPos2 > 0 && iPos2 <= _Size";
  const std::string range = "AssertionFailed:iPos > 0 && iPos+iCount-1 <= _Size";
  struct Row {
    const char* name;
    // The lambdas capture the list by reference and share it across rows, so a change made by one
    // bad call would also upset the rows after it.
    std::function<void()> call;
    std::string message;
  };
  const Row rows[] = {
      {"[0]", [&] { (void)list[0]; }, position},
      {"[3]", [&] { (void)list[3]; }, position},
      {"const [3]", [&] { (void)constant[3]; }, position},
      {"RemovePosition(0)", [&] { list.RemovePosition(0); }, position},
      {"RemovePosition(3)", [&] { list.RemovePosition(3); }, position},
      {"RemovePosition(2, 2)", [&] { list.RemovePosition(2, 2u); }, range},
      {"RemovePosition(3, 0)", [&] { list.RemovePosition(3, 0u); }, range},
      {"InsertAt(0)", [&] { list.InsertAt(0, C); }, insert},
      {"InsertAt(4)", [&] { list.InsertAt(4, C); }, insert},
      {"Swap(1, 3)", [&] { list.Swap(1, 3); }, swap},
      {"Swap(0, 1)", [&] { list.Swap(0, 1); }, swap},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The fatal error comes back as a report instead of ending the program, which lets the loop
    // continue and inspect the list afterwards.
    const PLXFatalReport report = FatalReportOf(row.call);
    EXPECT_EQ(report.message, row.message);
    EXPECT_EQ(report.file, "platform\\plx\\src\\lists\\PLXRawCollPV");
    EXPECT_EQ(Elements(list), (std::vector<void*>{A, B}));
  }
}

}  // namespace
