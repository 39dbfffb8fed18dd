// Sorting 100,000 object names as a model tree holds them ("Part12", "Body.3", "Sketch 7b",
// "Pad10") with the library's order of object names, against the same sort with the plain
// string less-than and with the straightforward reading of the order (split into lists, read
// the numbers) that the tests keep as its reference. Each run sorts a fresh copy.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "ObjectNameReference.h"
#include "PLXUnicodeString.h"
#include "QORUtStringUtils.h"

namespace {

constexpr int kNameCount = 100000;

const std::vector<PLXUnicodeString>& Names() {
  static const std::vector<PLXUnicodeString> names = [] {
    const char* const prefixes[] = {"Part",  "Body.",  "Sketch ", "Pad",    "Pocket",
                                    "Hole.", "Fillet", "Chamfer", "Plane.", "Geometrical Set."};
    const char* const suffixes[] = {"", "", "", "b", "a", ".1", "_old"};
    std::mt19937 random(424242u);
    std::uniform_int_distribution<std::size_t> prefix(0, std::size(prefixes) - 1);
    std::uniform_int_distribution<std::size_t> suffix(0, std::size(suffixes) - 1);
    std::uniform_int_distribution<int> number(1, 5000);
    std::vector<PLXUnicodeString> result;
    result.reserve(kNameCount);
    for (int i = 0; i < kNameCount; ++i) {
      const std::string name =
          prefixes[prefix(random)] + std::to_string(number(random)) + suffixes[suffix(random)];
      result.emplace_back(name.c_str());
    }
    return result;
  }();
  return names;
}

template <class Less>
void SortNames(benchmark::State& ioState, Less iLess) {
  const std::vector<PLXUnicodeString>& names = Names();
  for (auto _ : ioState) {
    ioState.PauseTiming();
    std::vector<PLXUnicodeString> copy = names;
    ioState.ResumeTiming();
    std::sort(copy.begin(), copy.end(), iLess);
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
  ioState.SetItemsProcessed(ioState.iterations() * kNameCount);
}

void BM_SortObjectNamesLessForObjectName(benchmark::State& ioState) {
  SortNames(ioState, QORUtStringUtils::LessForObjectName());
}
BENCHMARK(BM_SortObjectNamesLessForObjectName)->Unit(benchmark::kMillisecond);

void BM_SortObjectNamesPlainLess(benchmark::State& ioState) {
  SortNames(ioState, std::less<PLXUnicodeString>());
}
BENCHMARK(BM_SortObjectNamesPlainLess)->Unit(benchmark::kMillisecond);

void BM_SortObjectNamesReference(benchmark::State& ioState) {
  SortNames(ioState, ReferenceObjectNameLess());
}
BENCHMARK(BM_SortObjectNamesReference)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
