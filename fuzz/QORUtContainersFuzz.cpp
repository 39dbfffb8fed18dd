// Differential fuzzing of the containers: random operation sequences on QORUtTree (and so on
// QORUtAvlTree) and on QORUtVector, mirrored on std::map and std::vector. After every step the
// contents, the AVL structure (order, balance, exact heights, parent links, count) and a few live
// iterators are checked: exactly the iterators that the step invalidated must be refused.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "ContainerChecks.h"
#include "PLXError.h"
#include "QORUtTree.h"
#include "QORUtVector.h"

namespace {

// Turns the input bytes into a sequence of steps, each applied to either the tree or the vector
// and to its standard-library model. Each driver also keeps six iterator slots beside a prediction
// of their state, and a step updates container, model and prediction together before Check
// compares them. Operations on a slot predicted unusable must raise a particular PLXError, matched
// by id, source file and line. The first mismatch ends in Fail, which prints what differed and
// aborts.
[[noreturn]] void Fail(const char* iWhat, int iDetail = 0) {
  std::fprintf(stderr, "QORUtContainersFuzz: %s (%d)\n", iWhat, iDetail);
  std::abort();
}

void Require(bool iCondition, const char* iWhat, int iDetail = 0) {
  if (!iCondition) Fail(iWhat, iDetail);
}

// A cursor over the input, which it does not own. Past the end Byte returns 0 without advancing,
// so a step cut short completes with zeros: a lone final byte 1 selects the tree and inserts key 0
// with value 0.
class Input {
 public:
  Input(const uint8_t* iData, size_t iSize) : _data(iData), _size(iSize) {}
  bool Empty() const { return _position >= _size; }
  unsigned int Byte() { return _position < _size ? _data[_position++] : 0u; }

 private:
  const uint8_t* _data;
  size_t _size;
  size_t _position = 0;
};

// Runs iCall and requires it to raise the QORUtError iId from iFile at iLine.
template <class Call>
void RequireError(Call&& iCall, unsigned int iId, const char* iFile, int iLine, const char* iWhat) {
  // The error is thrown as a pointer, and the catcher has to release it. The comparison is stored
  // first because it reads the error's fields, and Release comes before Require so that the error
  // is given up on both outcomes. An exception of another type is not caught here.
  try {
    iCall();
  } catch (PLXError* error) {
    const bool expected = error->GetId() == iId &&
                          std::strcmp(error->GetSourceFile(), iFile) == 0 &&
                          error->GetSourceLine() == iLine;
    error->Release();
    Require(expected, iWhat, iLine);
    return;
  }
  Fail(iWhat, iLine);
}

// These ids, the two file names below and the line numbers given to RequireError must equal what
// the containers report. If a container reports another line, the expectation here has to change
// with it.
constexpr unsigned int kInvalidRange = 0x80000000u;
constexpr unsigned int kInvalidIterator = 0x80000001u;
const char kTreeFile[] = "QORUtilities\\ProtectedInterfaces\\QORUtTree";
const char kVectorFile[] = "QORUtilities\\ProtectedInterfaces\\QORUtVector";
constexpr int kSlots = 6;

// ---- the ordered map ------------------------------------------------------------------------

class FuzzTree : public QORUtTree<int, int> {
 public:
  // Gives Check the underlying tree, which ContainerChecks::ValidateAvlTree needs to inspect its
  // structure.
  const QORUtAvlTree& Avl() const { return GetAvlTree(); }
};

// What an iterator slot should be: refused, at the end, or on a key.
struct TreeSlot {
  // The defaults describe an iterator that has not been assigned: refused, and not equal to End.
  // The key has a meaning only when valid is set and atEnd is not.
  bool valid = false;
  bool atEnd = false;
  int key = 0;
};

// Runs the tree against std::map. The rule it tests is that an iterator on a key stays usable
// until that key is removed, whatever happens to other keys, and that an end iterator survives
// even Clear.
class TreeDriver {
 public:
  void Step(Input& ioInput) {
    // Four bytes are read for each operation, including those that ignore some of them, so the
    // meaning of later bytes does not depend on the operation. Keys stay within 0 to 63, which
    // makes repeated keys and successful removals frequent.
    const unsigned int operation = ioInput.Byte() % 12u;
    const int key = static_cast<int>(ioInput.Byte() % 64u);
    const int value = static_cast<int>(ioInput.Byte());
    const int slot = static_cast<int>(ioInput.Byte() % kSlots);
    switch (operation) {
      case 0:
      case 1: {
        // Inserting a key that exists must leave the old value, as emplace does, and return End
        // with a false flag. The slot is then left as it was.
        const auto result = _tree.Insert(key, value);
        const bool inserted = _model.emplace(key, value).second;
        Require(result.second == inserted, "tree insert flag", key);
        Require(inserted ? (*result.first).first == key : result.first == _tree.End(),
                "tree insert iterator", key);
        if (inserted) Take(slot, result.first, {true, false, key});
        break;
      }
      case 2:
        _tree[key] = value;
        _model[key] = value;
        break;
      case 3:
        Require(_tree.Remove(key) == (_model.erase(key) == 1), "tree remove result", key);
        DropKey(key);
        break;
      case 4: {  // erase through a slot
        // Erasing at the end is accepted and changes nothing, whereas an invalidated iterator must
        // be refused. After a real erase DropKey also invalidates other slots on the same key.
        const TreeSlot expected = _expected[slot];
        if (!expected.valid) {
          RequireError([&] { _tree.Erase(_iterators[slot]); }, kInvalidIterator, kTreeFile, 182,
                       "tree erase of invalid iterator");
        } else {
          _tree.Erase(_iterators[slot]);
          if (!expected.atEnd) {
            _model.erase(expected.key);
            DropKey(expected.key);
          }
        }
        break;
      }
      case 5:
        Take(slot, _tree.Find(key), Predict(_model.find(key)));
        break;
      case 6:
        Take(slot, _tree.LowerBound(key), Predict(_model.lower_bound(key)));
        break;
      case 7:
        Take(slot, _tree.UpperBound(key), Predict(_model.upper_bound(key)));
        break;
      case 8:
        Take(slot, key % 2 ? _tree.Begin() : _tree.End(),
             Predict(key % 2 ? _model.begin() : _model.end()));
        break;
      case 9: {  // increment a slot
        TreeSlot& expected = _expected[slot];
        if (!expected.valid) {
          RequireError([&] { ++_iterators[slot]; }, kInvalidIterator, kTreeFile, 182,
                       "tree increment of invalid iterator");
        } else {
          ++_iterators[slot];
          // The successor is the first key greater than the current one. With keys 3 and 7, a slot
          // on 3 moves to 7 and then to the end, where a further increment must leave it.
          if (!expected.atEnd) expected = Predict(_model.upper_bound(expected.key));
        }
        break;
      }
      case 10: {  // copy one slot into another
        const int source = static_cast<int>(static_cast<unsigned int>(value) % kSlots);
        _iterators[slot] = _iterators[source];
        _expected[slot] = _expected[source];
        break;
      }
      default:
        // Only a value divisible by 8 clears the tree; other values do a lookup, so that trees
        // have a chance to grow.
        if (value % 8 == 0) {
          _tree.Clear();
          _model.clear();
          // End iterators stay valid across Clear; those on a key do not.
          for (TreeSlot& expected : _expected)
            if (!expected.atEnd) expected.valid = false;
        } else {
          Take(slot, _tree.Find(key), Predict(_model.find(key)));
        }
    }
    Check();
  }

 private:
  TreeSlot Predict(std::map<int, int>::const_iterator iPosition) const {
    if (iPosition == _model.end()) return {true, true, 0};
    return {true, false, iPosition->first};
  }
  void Take(int iSlot, const FuzzTree::Iterator& iIterator, const TreeSlot& iExpected) {
    _iterators[iSlot] = iIterator;
    _expected[iSlot] = iExpected;
  }
  void DropKey(int iKey) {
    for (TreeSlot& expected : _expected)
      if (expected.valid && !expected.atEnd && expected.key == iKey) expected.valid = false;
  }

  void Check() {
    // The structure is validated before the walk below, which relies on the links being sound.
    const std::string fault = ContainerChecks::ValidateAvlTree(_tree.Avl());
    if (!fault.empty()) Fail(fault.c_str());
    Require(_tree.Size() == _model.size(), "tree size", static_cast<int>(_tree.Size()));
    auto model = _model.begin();
    for (FuzzTree::ConstIterator it = _tree.Begin(); it != _tree.End(); ++it, ++model) {
      Require(model != _model.end(), "tree has extra elements");
      Require(it->first == model->first && it->second == model->second, "tree element differs",
              model->first);
    }
    Require(model == _model.end(), "tree misses elements");
    for (int slot = 0; slot < kSlots; ++slot) {
      const TreeSlot& expected = _expected[slot];
      const FuzzTree::Iterator& iterator = _iterators[slot];
      if (expected.valid && !expected.atEnd) {
        Require(iterator->first == expected.key, "tree iterator moved", expected.key);
        Require(iterator->second == _model.at(expected.key), "tree iterator value", expected.key);
      } else {
        // A dereference is refused with the same error at the end and on an invalidated iterator.
        // Only the comparison with End tells them apart: it must hold for the first and fail for
        // the second.
        RequireError([&] { (void)*iterator; }, kInvalidIterator, kTreeFile, 182,
                     "tree dereference not refused");
        Require((iterator == _tree.End()) == expected.valid, "tree end iterator", slot);
      }
    }
  }

  // The tree is declared first: its iterators must not outlive it.
  FuzzTree _tree;
  std::map<int, int> _model;
  // Slot i here is described by entry i of _expected, so the two have to be changed together.
  FuzzTree::Iterator _iterators[kSlots];
  TreeSlot _expected[kSlots];
};

// ---- the vector -----------------------------------------------------------------------------

struct VectorSlot {
  // An index equal to the vector's size means the end. The index is kept when the vector grows in
  // place, so an end slot at 2 comes to refer to the element appended there.
  bool valid = false;
  unsigned int index = 0;
};

// Runs the vector against std::vector. Since reallocation invalidates iterators, it also predicts
// the capacity, and a wrong prediction shows up as a slot refused or accepted against expectation.
class VectorDriver {
 public:
  void Step(Input& ioInput) {
    const unsigned int operation = ioInput.Byte() % 10u;
    const unsigned int argument = ioInput.Byte();
    const int slot = static_cast<int>(ioInput.Byte() % kSlots);
    const unsigned int size = static_cast<unsigned int>(_model.size());
    switch (operation) {
      case 0:
      case 1:
      case 2:
        Append(static_cast<int>(argument));
        break;
      case 3:  // append one of its own elements
        if (size != 0) {
          const unsigned int index = argument % size;
          // The value is taken from the model first. When the vector is full, the argument of
          // Append refers to an element in storage about to be replaced, and the appended value
          // must still be the old one.
          const int copied = _model[index];
          if (size == _capacity) Grow(size);
          _vector.Append(_vector[index]);
          _model.push_back(copied);
        }
        break;
      case 4: {  // index access, in or out of range
        // The range reaches two past the last element: with size 3 the index runs from 0 to 4, and
        // 3 and 4 must be refused. An empty vector is tried with 0 and 1.
        const unsigned int index = argument % (size + 2u);
        const QORUtVector<int>& constant = _vector;
        if (index < size) {
          Require(_vector[index] == _model[index] && constant[index] == _model[index],
                  "vector index", static_cast<int>(index));
          _vector[index] = static_cast<int>(argument);
          _model[index] = static_cast<int>(argument);
        } else {
          RequireError([&] { (void)_vector[index]; }, kInvalidRange, kVectorFile, 385,
                       "vector index not refused");
          RequireError([&] { (void)constant[index]; }, kInvalidRange, kVectorFile, 395,
                       "const vector index not refused");
        }
        break;
      }
      case 5: {  // erase through a slot
        const VectorSlot expected = _expected[slot];
        // Unlike the tree, the vector refuses to erase at its end, and it reports an invalid range
        // instead of an invalid iterator.
        if (!expected.valid || expected.index >= size) {
          RequireError([&] { (void)_vector.Erase(_iterators[slot]); }, kInvalidRange, kVectorFile,
                       448, "vector erase not refused");
        } else {
          const QORUtVector<int>::Iterator result = _vector.Erase(_iterators[slot]);
          _model.erase(_model.begin() + expected.index);
          // Slots at or behind the erased position become invalid, including end slots. Erasing
          // index 1 of 4 keeps a slot on 0 and drops those on 1 to 4; the returned iterator then
          // stands at 1, or at the end if the last element went.
          for (VectorSlot& other : _expected)
            if (other.valid && other.index >= expected.index) other.valid = false;
          _iterators[slot] = result;
          _expected[slot] = {true, expected.index};
        }
        break;
      }
      case 6:
        if (argument % 2) {
          _iterators[slot] = _vector.Begin();
          _expected[slot] = {true, 0};
        } else {
          _iterators[slot] = _vector.End();
          _expected[slot] = {true, size};
        }
        break;
      case 7: {  // increment a slot
        VectorSlot& expected = _expected[slot];
        // Incrementing at the end is an error here, while the tree lets it pass.
        if (!expected.valid || expected.index >= size) {
          RequireError([&] { ++_iterators[slot]; }, kInvalidIterator, kVectorFile, 307,
                       "vector increment not refused");
        } else {
          ++_iterators[slot];
          ++expected.index;
        }
        break;
      }
      case 8: {
        const int source = static_cast<int>(argument % kSlots);
        _iterators[slot] = _iterators[source];
        _expected[slot] = _expected[source];
        break;
      }
      default:
        switch (argument % 4u) {
          case 0:
            // The predicted capacity is left alone, so later appends are expected to reuse the
            // storage without invalidating iterators until it is full again.
            _vector.Clear();
            _model.clear();
            InvalidateAll();
            break;
          case 1: {  // assignment from another vector
            const QORUtVector<int> other(_vector);
            // Assignment must invalidate the iterators although the contents are equal. The
            // predicted capacity stays, as the same number of elements already fits.
            _vector = other;
            InvalidateAll();
            break;
          }
          case 2: {  // self-assignment: nothing changes
            const QORUtVector<int>& alias = _vector;
            _vector = alias;
            break;
          }
          default:
            break;
        }
    }
    Check();
  }

 private:
  // Repeats the vector's growth rule and must stay in step with it. Capacity goes 0, 1, 2, 3, 4,
  // 6, 9: half is added, and the minimum of iSize + 1 matters at 1, where half rounds down to 0.
  void Grow(unsigned int iSize) {
    unsigned int capacity = 1;
    if (_capacity != 0) {
      capacity = _capacity + _capacity / 2;
      if (capacity < iSize + 1) capacity = iSize + 1;
    }
    _capacity = capacity;
    InvalidateAll();
  }
  void Append(int iValue) {
    const unsigned int size = static_cast<unsigned int>(_model.size());
    if (size == _capacity) Grow(size);
    _vector.Append(iValue);
    _model.push_back(iValue);
  }
  void InvalidateAll() {
    for (VectorSlot& expected : _expected) expected.valid = false;
  }

  void Check() {
    const unsigned int size = static_cast<unsigned int>(_model.size());
    Require(_vector.Size() == size, "vector size", static_cast<int>(size));
    for (unsigned int i = 0; i < size; ++i)
      Require(_vector[i] == _model[i], "vector element", static_cast<int>(i));
    unsigned int walked = 0;
    for (QORUtVector<int>::ConstIterator it = _vector.Begin(); it != _vector.End(); ++it, ++walked)
      Require(*it == _model[walked], "vector walk", static_cast<int>(walked));
    Require(walked == size, "vector walk length", static_cast<int>(walked));
    for (int slot = 0; slot < kSlots; ++slot) {
      const VectorSlot& expected = _expected[slot];
      const QORUtVector<int>::Iterator& iterator = _iterators[slot];
      if (expected.valid && expected.index < size) {
        Require(*iterator == _model[expected.index], "vector iterator element",
                static_cast<int>(expected.index));
      } else {
        RequireError([&] { (void)*iterator; }, kInvalidIterator, kVectorFile, 307,
                     "vector dereference not refused");
      }
      // Checked for each slot, usable or not. An invalidated slot may still hold an index equal to
      // the size, so valid has to be part of the condition.
      Require((iterator == _vector.End()) == (expected.valid && expected.index == size),
              "vector end iterator", slot);
    }
  }

  QORUtVector<int> _vector;
  std::vector<int> _model;
  unsigned int _capacity = 0;
  QORUtVector<int>::Iterator _iterators[kSlots];
  VectorSlot _expected[kSlots];
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* iData, size_t iSize) {
  if (iSize > 4096) return 0;
  Input input(iData, iSize);
  // Both drivers are new for each input, so a failing input reproduces on its own.
  TreeDriver tree;
  VectorDriver vector;
  while (!input.Empty()) {
    // An odd byte selects the tree and an even one the vector, so a tree step takes 5 bytes in
    // total and a vector step 4.
    if (input.Byte() % 2u)
      tree.Step(input);
    else
      vector.Step(input);
  }
  return 0;
}
