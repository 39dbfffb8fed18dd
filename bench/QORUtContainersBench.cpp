// Runs the container cases with Google Benchmark. The same harness drives the library's build
// of the cases (QORUtContainersBench) and the standard-only debug-mode build
// (QORUtContainersDebugStdBench); bench/run_benchmarks.sh pairs their results by name.
#include <benchmark/benchmark.h>

#include <cstddef>

#include "QORUtContainersCases.h"

namespace {

constexpr std::size_t kRepeatedUpTo = 100000;
constexpr int kRepetitions = 5;

void RunCase(benchmark::State& ioState, const QORUtBenchCase* iCase) {
  if (iCase->setup) iCase->setup(iCase->count);
  for (auto _ : ioState) {
    if (iCase->prepare) {
      ioState.PauseTiming();
      iCase->prepare(iCase->count);
      ioState.ResumeTiming();
    }
    benchmark::DoNotOptimize(iCase->run(iCase->count));
    if (iCase->finish) {
      ioState.PauseTiming();
      iCase->finish(iCase->count);
      ioState.ResumeTiming();
    }
  }
  ioState.SetItemsProcessed(ioState.iterations() * iCase->items);
}

}  // namespace

int main(int argc, char** argv) {
  std::size_t count = 0;
  const QORUtBenchCase* cases = QORUtContainersBenchCases(&count);
  // Short cases are repeated and reported by their median, which a busy machine disturbs less;
  // the long ones run once.
  for (std::size_t i = 0; i < count; ++i) {
    benchmark::internal::Benchmark* registered =
        benchmark::RegisterBenchmark(cases[i].name, &RunCase, &cases[i]);
    if (cases[i].count <= kRepeatedUpTo)
      registered->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
