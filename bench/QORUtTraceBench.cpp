// The cost of a trace report whose condition is off, the common case in shipped code, against an
// empty inline function taking the same arguments. Both get their condition and text built once
// outside the loop, so the runs measure the call itself; run_benchmarks.sh prints the ratio as
// "trace_writeif_off_vs_empty_inline: <ratio>" (goal: at most 2).
#include <benchmark/benchmark.h>

#include "PLXUnicodeString.h"
#include "QORUtTrace.h"

namespace {

// What a report costs when the trace is compiled out: nothing but the arguments being there.
inline void EmptyTrace(const QORUtTrace::Condition& iCondition, const PLXUnicodeString& iText) {
  benchmark::DoNotOptimize(&iCondition);
  benchmark::DoNotOptimize(&iText);
}

void BM_TraceWriteIfOff(benchmark::State& ioState) {
  const QORUtTrace::Condition condition(false, "QORUtilities\\QORUtDebugging.m\\src\\QORUtTrace",
                                        26);
  const PLXUnicodeString text("a report nobody reads");
  for (auto _ : ioState) {
    benchmark::DoNotOptimize(&condition);
    benchmark::DoNotOptimize(&text);
    QORUtTrace::WriteIf(condition, text);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_TraceWriteIfOff);

void BM_TraceEmptyInline(benchmark::State& ioState) {
  const QORUtTrace::Condition condition(false, "QORUtilities\\QORUtDebugging.m\\src\\QORUtTrace",
                                        26);
  const PLXUnicodeString text("a report nobody reads");
  for (auto _ : ioState) {
    benchmark::DoNotOptimize(&condition);
    benchmark::DoNotOptimize(&text);
    EmptyTrace(condition, text);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_TraceEmptyInline);

}  // namespace

BENCHMARK_MAIN();
