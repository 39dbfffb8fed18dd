// A container element that counts its constructions, copies and destructions and notices a
// destruction of an object that is not alive (destroyed twice, or never built), so container
// tests can assert lifetimes instead of assuming them. It can be told to throw from a copy.
#pragma once

#include <stdexcept>

struct CountingStats {
  int constructions = 0;  // every constructor, copies included
  int copies = 0;
  int destructions = 0;
  int faults = 0;  // destruction or copy of an object that is not alive
  int Live() const { return constructions - destructions; }
};

class CountingElement {
 public:
  // Counters shared by every element; reset them at the start of a test.
  static CountingStats& Stats() {
    static CountingStats stats;
    return stats;
  }
  // The number of copies still allowed before a copy throws std::runtime_error; negative: never.
  static int& CopiesBeforeThrow() {
    static int remaining = -1;
    return remaining;
  }
  static void Reset() {
    Stats() = CountingStats();
    CopiesBeforeThrow() = -1;
  }

  CountingElement() : CountingElement(0) {}
  explicit CountingElement(int iValue) : _value(iValue) { ++Stats().constructions; }
  CountingElement(const CountingElement& iOther) : _value(iOther._value) {
    if (iOther._alive != kAlive) ++Stats().faults;
    if (CopiesBeforeThrow() == 0) throw std::runtime_error("copy refused");
    if (CopiesBeforeThrow() > 0) --CopiesBeforeThrow();
    ++Stats().constructions;
    ++Stats().copies;
  }
  CountingElement& operator=(const CountingElement& iOther) {
    if (_alive != kAlive || iOther._alive != kAlive) ++Stats().faults;
    _value = iOther._value;
    return *this;
  }
  ~CountingElement() {
    if (_alive != kAlive) ++Stats().faults;
    _alive = 0;
    ++Stats().destructions;
  }

  int Value() const { return _value; }
  bool operator<(const CountingElement& iOther) const { return _value < iOther._value; }
  bool operator==(const CountingElement& iOther) const { return _value == iOther._value; }

 private:
  static constexpr unsigned int kAlive = 0xA11FE11Du;
  int _value;
  unsigned int _alive = kAlive;
};
