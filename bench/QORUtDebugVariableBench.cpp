// QORUtDebugVariable::GetByName against a std::map lookup of the same names: a registry of 200
// variables named as the library and its modules name them, looked up in a fixed shuffled order.
// The names share long prefixes, as real ones do, so the comparisons are not trivially short.
// "tree_dbgvar_get_by_name" pairs with "map_dbgvar_get_by_name"; the ratio of their times is
// expected to stay at or below 1.2.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "PLXUnicodeString.h"
#include "QORUtDebugVariable.h"
#include "QORUtDebugVariableBool.h"

namespace {

constexpr int kVariables = 200;

struct Registry {
  std::vector<std::unique_ptr<QORUtDebugVariableBool>> variables;
  std::map<PLXUnicodeString, QORUtDebugVariable*> map;
  std::vector<PLXUnicodeString> lookups;

  Registry() {
    const char* const prefixes[] = {"XMLServices: ", "Interrupt ", "Activate FeatureSet ", "TRACE_",
                                    "Bench "};
    for (int i = 0; i < kVariables; ++i) {
      char name[96];
      std::snprintf(name, sizeof name, "%sswitch number %03d", prefixes[i % 5],
                    (i * 37) % kVariables);
      variables.push_back(std::make_unique<QORUtDebugVariableBool>(
          name, false, "bench\\QORUtDebugVariableBench", i));
      map.emplace(variables.back()->GetName(), variables.back().get());
      lookups.push_back(variables.back()->GetName());
    }
    // Copies, so that neither side finds its key by the same storage it holds.
    std::shuffle(lookups.begin(), lookups.end(), std::mt19937(7));
  }
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

void BM_TreeGetByName(benchmark::State& ioState) {
  const Registry& registry = TheRegistry();
  for (auto _ : ioState) {
    for (const PLXUnicodeString& name : registry.lookups)
      benchmark::DoNotOptimize(QORUtDebugVariable::GetByName(name));
  }
  ioState.SetItemsProcessed(ioState.iterations() * kVariables);
}
BENCHMARK(BM_TreeGetByName)
    ->Name("tree_dbgvar_get_by_name")
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_MapFind(benchmark::State& ioState) {
  const Registry& registry = TheRegistry();
  for (auto _ : ioState) {
    for (const PLXUnicodeString& name : registry.lookups) {
      const auto found = registry.map.find(name);
      benchmark::DoNotOptimize(found == registry.map.end() ? nullptr : found->second);
    }
  }
  ioState.SetItemsProcessed(ioState.iterations() * kVariables);
}
BENCHMARK(BM_MapFind)->Name("map_dbgvar_get_by_name")->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
