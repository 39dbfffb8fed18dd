// The checked vector: index checks, growth, erase, the iterators each change invalidates, and the
// lifetimes of its elements.
#include "QORUtVector.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "ContainerErrorExpectation.h"
#include "CountingElement.h"

namespace {

// Checks a vector whose iterators are refused with a container error once a change has made them
// stale. Each misuse is matched against one of the error sites declared here; indexing, const
// indexing and erasing out of range have sites of their own. Capacity is not read directly but
// deduced from whether an iterator taken before an append is refused after it. The fixture resets
// CountingElement's static counts and looks for leaks, while plain values are held to the same
// rules without it.
const ContainerErrorSite kInvalidIterator{0x80000001u,
                                          "QORUtilities\\ProtectedInterfaces\\QORUtVector", 307};
const ContainerErrorSite kIndexOutOfRange{0x80000000u,
                                          "QORUtilities\\ProtectedInterfaces\\QORUtVector", 385};
const ContainerErrorSite kConstIndexOutOfRange{
    0x80000000u, "QORUtilities\\ProtectedInterfaces\\QORUtVector", 395};
const ContainerErrorSite kEraseOutOfRange{0x80000000u,
                                          "QORUtilities\\ProtectedInterfaces\\QORUtVector", 448};

using Vector = QORUtVector<CountingElement>;

std::vector<int> ValuesOf(const Vector& iVector) {
  std::vector<int> values;
  for (unsigned int i = 0; i < iVector.Size(); ++i) values.push_back(iVector[i].Value());
  return values;
}

// The destructor runs after the test body has destroyed its local vectors, so an element still
// counted as live has leaked.
class VectorTest : public ::testing::Test {
 protected:
  VectorTest() { CountingElement::Reset(); }
  ~VectorTest() override {
    EXPECT_EQ(CountingElement::Stats().Live(), 0) << "elements leaked";
    EXPECT_EQ(CountingElement::Stats().faults, 0)
        << "an element was destroyed or copied while not alive";
  }
  // Appends the values 0 to iCount - 1 after whatever is there, so in a vector that started empty
  // each value equals its index.
  static void Fill(Vector& oVector, int iCount) {
    for (int i = 0; i < iCount; ++i) oVector.Append(CountingElement(i));
  }
};

TEST_F(VectorTest, NewVectorIsEmpty) {
  Vector vector;
  EXPECT_EQ(vector.Size(), 0u);
  EXPECT_TRUE(vector.Begin() == vector.End());
}

TEST_F(VectorTest, IndexOutOfRangeThrows) {
  struct Row {
    int size;
    unsigned int index;
  };
  // The rows take the first index of an empty vector, the index just behind the last element, and
  // a huge one. 4000000000 does not fit a signed 32-bit int and would become -294967296 there, so
  // a signed comparison with the size would let it through.
  const Row rows[] = {{0, 0}, {3, 3}, {3, 4000000000u}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.index);
    Vector vector;
    Fill(vector, row.size);
    const Vector& constant = vector;
    ExpectContainerError([&] { (void)vector[row.index]; }, kIndexOutOfRange);
    ExpectContainerError([&] { (void)constant[row.index]; }, kConstIndexOutOfRange);
    EXPECT_EQ(vector.Size(), static_cast<unsigned int>(row.size));
  }
}

TEST_F(VectorTest, IndexReachesEveryElement) {
  Vector vector;
  Fill(vector, 3);
  vector[1] = CountingElement(7);
  EXPECT_EQ(ValuesOf(vector), (std::vector<int>{0, 7, 2}));
}

// Growth is seen as the invalidation of an iterator taken just before each append.
TEST_F(VectorTest, StorageGrowsAtSizesOneTwoThreeFourSixNineThirteen) {
  Vector vector;
  std::vector<unsigned int> grownAt;
  for (int i = 0; i < 14; ++i) {
    const unsigned int size = vector.Size();
    const int copiesBefore = CountingElement::Stats().copies;
    const Vector::Iterator end = vector.End();
    const CountingElement element(i);
    vector.Append(element);
    if (IsRefused(end, kInvalidIterator)) {
      grownAt.push_back(size);
      // Growing copies the old elements and the new one: at size 4 that is five copies, against
      // one when the element fits.
      EXPECT_EQ(CountingElement::Stats().copies - copiesBefore, static_cast<int>(size) + 1);
    } else {
      EXPECT_EQ((*end).Value(), i);  // the end iterator now designates the new element
      EXPECT_EQ(CountingElement::Stats().copies - copiesBefore, 1);
    }
  }
  // These sizes are the successive capacities. They agree with adding half of the capacity,
  // rounded down but at least one: 4 gives 6, 6 gives 9, 9 gives 13.
  EXPECT_EQ(grownAt, (std::vector<unsigned int>{0, 1, 2, 3, 4, 6, 9, 13}));
}

TEST_F(VectorTest, IteratorFromBeforeGrowthIsInvalid) {
  Vector vector;
  Fill(vector, 2);
  Vector::Iterator first = vector.Begin();
  vector.Append(CountingElement(2));
  ExpectContainerError([&] { (void)*first; }, kInvalidIterator);
  ExpectContainerError([&] { ++first; }, kInvalidIterator);
  // A refused iterator compares unequal even to the position it was taken from, and the comparison
  // itself does not throw.
  EXPECT_FALSE(first == vector.Begin());
}

TEST_F(VectorTest, AppendingAnOwnElementWhileGrowing) {
  Vector vector;
  Fill(vector, 4);  // full: capacity 4
  // The argument refers into the block that this append replaces, so its value has to be copied
  // before the old block is released. The next append has room, since the capacity is now 6, and
  // copies the 0 just added at index 4.
  vector.Append(vector[0]);
  vector.Append(vector[4]);
  EXPECT_EQ(ValuesOf(vector), (std::vector<int>{0, 1, 2, 3, 0, 0}));
}

// Growth that has to move the block: the iterators taken before it, on every element and at the
// end, are all refused afterwards, and an element of the vector itself, appended as the growing
// append, arrives intact although its old block is gone. Plain values grow with realloc, which
// moves the block only when it cannot grow in place: a small block allocated right after each
// growth stands in the way of the next one. Other elements are always copied to a new block.
template <class Element>
void CheckGrowthThatMovesTheBlock(Element (*iValue)(int)) {
  QORUtVector<Element> vector;
  std::vector<Element> model;
  std::vector<void*> blockers;
  int growths = 0;
  int moves = 0;
  for (int step = 0; step < 40; ++step) {
    std::vector<typename QORUtVector<Element>::Iterator> before;
    // Collects one iterator for each element and one for the end, so before has Size() + 1
    // entries. The loop leaves from inside because advancing the end would throw.
    for (typename QORUtVector<Element>::Iterator it = vector.Begin();; ++it) {
      before.push_back(it);
      if (it == vector.End()) break;
    }
    const Element* block = vector.Size() ? &vector[0] : nullptr;
    if (step % 2 == 1) {
      const unsigned int own = vector.Size() / 2;
      model.push_back(model[own]);
      vector.Append(vector[own]);
    } else {
      model.push_back(iValue(step));
      vector.Append(iValue(step));
    }
    // If the vector was empty, the step counts as grown whatever the iterator says. It is then
    // left out of both branches below, as there is no old block to compare with.
    const bool grown =
        IsRefused(before.back(), kInvalidIterator) || (before.size() == 1 && vector.Size() == 1);
    if (grown && before.size() > 1) {
      ++growths;
      if (&vector[0] != block) ++moves;
      for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_TRUE(IsRefused(before[i], kInvalidIterator)) << "step " << step << ", " << i;
      blockers.push_back(std::malloc(16));
    } else if (!grown) {
      // Without growth the old iterators must still read their elements; the last one, until now
      // the end, reads the element just appended.
      for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_TRUE(*before[i] == model[i]) << "step " << step << ", " << i;
    }
    ASSERT_EQ(vector.Size(), model.size());
    for (unsigned int i = 0; i < vector.Size(); ++i)
      ASSERT_TRUE(vector[i] == model[i]) << "step " << step << ", element " << i;
  }
  for (void* blocker : blockers) std::free(blocker);
  EXPECT_GE(growths, 5);
  // If realloc extended the block in place each time, the refusals would prove nothing about moved
  // blocks, so at least one move is required.
  EXPECT_GT(moves, 0) << "no growth moved the block";
}

TEST(VectorGrowthTest, GrowthThatMovesTheBlockRefusesEveryEarlierIterator) {
  // Element is named explicitly because it cannot be deduced from a lambda; once it is known, the
  // lambda converts to the function pointer.
  CheckGrowthThatMovesTheBlock<long long>([](int iStep) { return 1000LL * iStep + 7; });
  CheckGrowthThatMovesTheBlock<std::string>(
      [](int iStep) { return "element " + std::to_string(iStep) + " of a vector"; });
}

TEST_F(VectorTest, FailedCopyWhileGrowingChangesNothing) {
  Vector vector;
  Fill(vector, 4);
  const Vector::Iterator second = ++vector.Begin();
  // Growing from four elements takes five copies, so allowing two makes the append fail part way
  // through. The copies already made must be destroyed and the old block kept, which is why second
  // still reads 1. The limit is static, so it is set back to -1 before other copies are made.
  CountingElement::CopiesBeforeThrow() = 2;
  EXPECT_THROW(vector.Append(CountingElement(9)), std::runtime_error);
  CountingElement::CopiesBeforeThrow() = -1;
  EXPECT_EQ(ValuesOf(vector), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ((*second).Value(), 1);
}

TEST_F(VectorTest, EndIteratorCanBeNeitherReadNorAdvanced) {
  Vector vector;
  Fill(vector, 2);
  Vector::Iterator end = vector.End();
  ExpectContainerError([&] { (void)*end; }, kInvalidIterator);
  ExpectContainerError([&] { (void)end->Value(); }, kInvalidIterator);
  // Advancing past the end is an error here, while the map's end iterator stays where it is.
  ExpectContainerError([&] { ++end; }, kInvalidIterator);
  ExpectContainerError([&] { end++; }, kInvalidIterator);
  Vector::Iterator detached;
  ExpectContainerError([&] { (void)*detached; }, kInvalidIterator);
  Vector empty;
  ExpectContainerError([&] { (void)*empty.Begin(); }, kInvalidIterator);
}

TEST_F(VectorTest, IterationVisitsElementsInOrder) {
  Vector vector;
  Fill(vector, 5);
  std::vector<int> seen;
  for (Vector::ConstIterator it = vector.Begin(); it != vector.End(); ++it)
    seen.push_back(it->Value());
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4}));
  Vector::Iterator it = vector.Begin();
  Vector::Iterator before = it++;
  EXPECT_EQ(before->Value(), 0);
  EXPECT_EQ(it->Value(), 1);
  (*it) = CountingElement(8);
  EXPECT_EQ(vector[1].Value(), 8);
}

TEST_F(VectorTest, EraseMiddleMovesTheRestDown) {
  Vector vector;
  Fill(vector, 3);
  const Vector::Iterator first = vector.Begin();
  const Vector::Iterator second = ++vector.Begin();
  Vector::Iterator third = vector.Begin();
  ++third;
  ++third;
  const Vector::Iterator end = vector.End();
  const CountingStats before = CountingElement::Stats();
  const Vector::Iterator result = vector.Erase(second);
  EXPECT_EQ(ValuesOf(vector), (std::vector<int>{0, 2}));
  EXPECT_EQ(result->Value(), 2);
  EXPECT_EQ(first->Value(), 0);
  // Iterators on the erased element and behind it are refused, even though index 1 still exists;
  // the one in front keeps its element.
  EXPECT_TRUE(IsRefused(second, kInvalidIterator));
  EXPECT_TRUE(IsRefused(third, kInvalidIterator));
  EXPECT_TRUE(IsRefused(end, kInvalidIterator));
  // Erasing at index 1 destroys the erased element, copies the last one down and destroys it in
  // its old place: one copy and two destructions.
  EXPECT_EQ(CountingElement::Stats().copies - before.copies, 1);
  EXPECT_EQ(CountingElement::Stats().destructions - before.destructions, 2);
}

TEST_F(VectorTest, EraseLastGivesTheEnd) {
  Vector vector;
  Fill(vector, 2);
  Vector::Iterator last = ++vector.Begin();
  const Vector::Iterator result = vector.Erase(last);
  EXPECT_TRUE(result == vector.End());
  EXPECT_EQ(ValuesOf(vector), (std::vector<int>{0}));
  vector.Erase(vector.Begin());
  EXPECT_EQ(vector.Size(), 0u);
}

TEST_F(VectorTest, EraseOutsideTheElementsThrowsAndChangesNothing) {
  Vector vector;
  Fill(vector, 3);
  Vector other;
  Fill(other, 3);
  const Vector::Iterator first = vector.Begin();
  Vector::Iterator stale = vector.Begin();
  vector.Append(CountingElement(3));  // grows: stale is invalidated
  const Vector::Iterator kept = vector.Begin();
  // Erase reports its own error site for each of these positions, also for a stale or detached
  // iterator, and it must check before touching an element. Unlike the map, it does not accept the
  // end.
  ExpectContainerError([&] { vector.Erase(vector.End()); }, kEraseOutOfRange);
  ExpectContainerError([&] { vector.Erase(other.Begin()); }, kEraseOutOfRange);
  ExpectContainerError([&] { vector.Erase(Vector::Iterator()); }, kEraseOutOfRange);
  ExpectContainerError([&] { vector.Erase(stale); }, kEraseOutOfRange);
  EXPECT_EQ(ValuesOf(vector), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(kept->Value(), 0);
  EXPECT_TRUE(IsRefused(first, kInvalidIterator));
}

TEST_F(VectorTest, EraseThroughConstIterator) {
  Vector vector;
  Fill(vector, 2);
  const Vector& constant = vector;
  const Vector::Iterator result = vector.Erase(constant.Begin());
  EXPECT_EQ(result->Value(), 1);
}

TEST_F(VectorTest, ClearInvalidatesAllAndKeepsTheStorage) {
  Vector vector;
  Fill(vector, 4);
  const Vector::Iterator first = vector.Begin();
  const Vector::Iterator end = vector.End();
  vector.Clear();
  EXPECT_EQ(vector.Size(), 0u);
  EXPECT_EQ(CountingElement::Stats().Live(), 0);
  EXPECT_TRUE(IsRefused(first, kInvalidIterator));
  EXPECT_FALSE(end == vector.End());
  // Taken from the emptied vector, begin survives four appends because Clear kept room for four,
  // and it then designates the first of them. A released block would have forced growth and a
  // refusal.
  const Vector::Iterator begin = vector.Begin();
  Fill(vector, 4);  // fits in the kept storage
  EXPECT_EQ(begin->Value(), 0);
}

TEST_F(VectorTest, SelfAssignmentChangesNothing) {
  Vector vector;
  Fill(vector, 3);
  const Vector::Iterator first = vector.Begin();
  const CountingStats before = CountingElement::Stats();
  Vector& alias = vector;
  vector = alias;
  EXPECT_EQ(ValuesOf(vector), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(first->Value(), 0);
  // No construction at all means that the elements were not rebuilt, so first stays usable.
  EXPECT_EQ(CountingElement::Stats().constructions, before.constructions);
}

TEST_F(VectorTest, CopiesAreIndependent) {
  Vector source;
  Fill(source, 3);
  Vector copy(source);
  Vector assigned;
  Fill(assigned, 5);
  const Vector::Iterator old = assigned.Begin();
  assigned = source;
  EXPECT_TRUE(IsRefused(old, kInvalidIterator));
  copy[0] = CountingElement(9);
  EXPECT_EQ(ValuesOf(source), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(ValuesOf(copy), (std::vector<int>{9, 1, 2}));
  EXPECT_EQ(ValuesOf(assigned), (std::vector<int>{0, 1, 2}));
  // Both iterators stand at position 0, but iterators of different vectors are unequal whatever
  // they designate.
  EXPECT_FALSE(source.Begin() == copy.Begin());
}

TEST_F(VectorTest, IteratorsCompareBySameVectorAndPosition) {
  Vector vector;
  Fill(vector, 2);
  const Vector& constant = vector;
  Vector::ConstIterator constBegin = constant.Begin();
  EXPECT_TRUE(constBegin == vector.Begin());
  EXPECT_TRUE(vector.Begin() == constBegin);
  EXPECT_TRUE(vector.Begin() != vector.End());
  Vector::Iterator assigned;
  assigned = vector.End();
  EXPECT_TRUE(assigned == vector.End());
  const Vector::Iterator& alias = assigned;
  assigned = alias;
  EXPECT_TRUE(assigned == vector.End());
}

TEST_F(VectorTest, IteratorOutlivingItsVectorIsRefused) {
  Vector::Iterator survivor;
  {
    Vector vector;
    Fill(vector, 2);
    survivor = vector.Begin();
  }
  EXPECT_TRUE(IsRefused(survivor, kInvalidIterator));
}

// Plain values grow by reallocation: the same rules hold.
TEST(VectorOfIntsTest, GrowthKeepsValuesAndInvalidatesIterators) {
  QORUtVector<int> vector;
  for (int i = 0; i < 4; ++i) vector.Append(i + 10);  // full at capacity 4
  const QORUtVector<int>::Iterator first = vector.Begin();
  // The argument lies in the block that realloc may move, so its value must be read before the
  // reallocation.
  vector.Append(vector[3]);  // grows to capacity 6
  ExpectContainerError([&] { (void)*first; }, kInvalidIterator);
  const QORUtVector<int>::Iterator end = vector.End();
  vector.Append(vector[0]);  // fits
  EXPECT_EQ(*end, 10);
  std::vector<int> values;
  for (unsigned int i = 0; i < vector.Size(); ++i) values.push_back(vector[i]);
  EXPECT_EQ(values, (std::vector<int>{10, 11, 12, 13, 13, 10}));
}

// The sizes at which one-by-one appends from iVector's state grow it, up to iLimit elements:
// what its capacity is, seen from outside.
template <class Element>
std::vector<unsigned int> GrowthSizes(QORUtVector<Element>& ioVector, unsigned int iLimit) {
  // The measurement appends to the vector itself, so it has to come after other checks. From an
  // empty vector with a limit of 5 it returns 0, 1, 2, 3, 4; a vector already at the limit gives
  // an empty list.
  std::vector<unsigned int> sizes;
  while (ioVector.Size() < iLimit) {
    const unsigned int size = ioVector.Size();
    const typename QORUtVector<Element>::Iterator end = ioVector.End();
    ioVector.Append(Element(7));
    if (IsRefused(end, kInvalidIterator)) sizes.push_back(size);
  }
  return sizes;
}

// A range appended at once leaves the vector as that many appends would: the same values, the
// same capacity, and the iterators from before dropped exactly when it grows; also when the
// range lies in the vector itself.
template <class Element, class Value>
void ExpectRangeAppendsLikeAppends(Value (*iValue)(const Element&)) {
  struct Row {
    unsigned int initial;
    unsigned int count;
    bool own;  // the range is the vector's own first elements
  };
  // The rows are chosen by capacity. 5 + 9 starts with room for 6 and must pass through 9 and 13
  // to 19, not stop at the 14 it needs. 9 + 4 is full, so its own source range lies in the block
  // being replaced. 6 + 0 is full too but must not grow.
  const Row rows[] = {{0, 0, false}, {0, 1, false},  {0, 2, false}, {0, 100, false},
                      {3, 1, false}, {4, 1, false},  {4, 2, false}, {5, 9, false},
                      {9, 4, true},  {13, 13, true}, {6, 0, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.initial << " + " << row.count);
    QORUtVector<Element> ranged;
    QORUtVector<Element> appended;
    std::vector<Element> source;
    for (unsigned int i = 0; i < row.initial; ++i) {
      ranged.Append(Element(static_cast<int>(i)));
      appended.Append(Element(static_cast<int>(i)));
    }
    for (unsigned int i = 0; i < row.count; ++i)
      source.push_back(Element(static_cast<int>(100 + i)));
    const typename QORUtVector<Element>::Iterator rangedBegin = ranged.Begin();
    const typename QORUtVector<Element>::Iterator appendedBegin = appended.Begin();
    if (row.own) {
      ranged.AppendRange(&ranged[0], row.count);
      // These reads stay within the original elements, because count does not exceed initial in
      // the rows with own set.
      for (unsigned int i = 0; i < row.count; ++i) appended.Append(appended[i]);
    } else {
      ranged.AppendRange(source.data(), row.count);
      for (const Element& element : source) appended.Append(element);
    }
    EXPECT_EQ(IsRefused(rangedBegin, kInvalidIterator), IsRefused(appendedBegin, kInvalidIterator));
    ASSERT_EQ(ranged.Size(), appended.Size());
    for (unsigned int i = 0; i < ranged.Size(); ++i)
      EXPECT_EQ(iValue(ranged[i]), iValue(appended[i]));
    // The first size returned is the current capacity, so equal lists mean equal capacities and
    // equal growth after them.
    EXPECT_EQ(GrowthSizes(ranged, 400), GrowthSizes(appended, 400));
  }
}

int IntValue(const int& iValue) { return iValue; }
int ElementValue(const CountingElement& iElement) { return iElement.Value(); }

TEST(VectorOfIntsTest, AppendRangeActsAsThatManyAppends) {
  ExpectRangeAppendsLikeAppends<int>(&IntValue);
}

TEST_F(VectorTest, AppendRangeActsAsThatManyAppends) {
  ExpectRangeAppendsLikeAppends<CountingElement>(&ElementValue);
}

TEST(VectorOfIntsTest, HoldsPlainValues) {
  QORUtVector<int> vector;
  for (int i = 0; i < 100; ++i) vector.Append(i * i);
  int sum = 0;
  for (QORUtVector<int>::Iterator it = vector.Begin(); it != vector.End(); ++it) sum += *it;
  // The sum of the squares from 0 to 99 is 99 * 100 * 199 / 6 = 328350.
  EXPECT_EQ(sum, 328350);
  EXPECT_EQ(vector[99], 9801);
}

}  // namespace
