// The container benchmark cases behind a plain interface, so that the cases can be compiled in
// libstdc++'s debug mode while the benchmark harness is not: nothing of the standard library
// crosses between the two.
#pragma once

#include <cstddef>

struct QORUtBenchCase {
  const char* name;
  std::size_t count;                    // keys or elements
  void (*setup)(std::size_t iCount);    // once before the timed loop; may be null
  void (*prepare)(std::size_t iCount);  // before each timed run, off the clock; may be null
  long (*run)(std::size_t iCount);      // the timed work
  void (*finish)(std::size_t iCount);   // after each timed run, off the clock; may be null
  long items;                           // elements handled by one run
};

// Every case of this build, in the order they should run; oCount receives their number.
const QORUtBenchCase* QORUtContainersBenchCases(std::size_t* oCount);
