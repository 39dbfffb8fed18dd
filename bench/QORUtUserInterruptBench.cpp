// The cost of polling for a user interrupt. The modeller's callback against a bare peek at the
// same queue, empty and with 1,000 queued messages that are not input; and a 10-million-step
// computation that polls every 1,000 steps against the same computation without polling.
// run_benchmarks.sh prints interrupt_poll_empty_vs_peek, interrupt_poll_1000_queued_vs_peek
// (goals: at most 1.5) and interrupt_polling_overhead (goal: at most 1.01).
#include <benchmark/benchmark.h>

#include "PLXUnicodeString.h"
#include "QORUtDebugVariable.h"
#include "QORUtUserInterrupt.h"
#include "Win32Layer.h"

namespace {

// A desktop with a window, interrupting on and a timer running; iQueued application messages
// wait in the queue.
void PrepareDesktop(int iQueued) {
  Win32DesktopReset();
  HWND window = Win32DesktopCreateWindow(L"MainWindow", L"", 0, nullptr);
  SetFocus(window);
  for (int i = 0; i < iQueued; ++i) PostMessageW(window, WM_USER + 1, static_cast<WPARAM>(i), 0);
  QORUtDebugVariable::SetValue(PLXUnicodeString("Interrupt booleans"), true, false);
  QORUtUserInterrupt::StartTimer();
}

void Poll(benchmark::State& ioState, int iQueued) {
  PrepareDesktop(iQueued);
  for (auto _ : ioState) benchmark::DoNotOptimize(QORUtUserInterrupt::VRKCallBackForIntrrupt(0, 0));
  QORUtUserInterrupt::StopTimer();
}

void Peek(benchmark::State& ioState, int iQueued) {
  PrepareDesktop(iQueued);
  MSG message{};
  for (auto _ : ioState) {
    benchmark::DoNotOptimize(PeekMessageW(&message, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE));
    benchmark::ClobberMemory();
  }
  QORUtUserInterrupt::StopTimer();
}

void interrupt_poll_empty(benchmark::State& ioState) { Poll(ioState, 0); }
void peek_empty(benchmark::State& ioState) { Peek(ioState, 0); }
void interrupt_poll_1000_queued(benchmark::State& ioState) { Poll(ioState, 1000); }
void peek_1000_queued(benchmark::State& ioState) { Peek(ioState, 1000); }
BENCHMARK(interrupt_poll_empty);
BENCHMARK(peek_empty);
BENCHMARK(interrupt_poll_1000_queued);
BENCHMARK(peek_1000_queued);

constexpr long kSteps = 10'000'000;

// One step of a computation: a short chain of dependent floating-point work.
inline double Step(double iValue) { return (iValue * 1.0000001 + 1e-9) * 0.9999999 + 1e-9; }

void loop_polling(benchmark::State& ioState) {
  PrepareDesktop(0);
  for (auto _ : ioState) {
    double value = 1.0;
    for (long step = 0; step < kSteps; ++step) {
      value = Step(value);
      if (step % 1000 == 999 && QORUtUserInterrupt::VRKCallBackForIntrrupt(0, 0)) break;
    }
    benchmark::DoNotOptimize(value);
  }
  QORUtUserInterrupt::StopTimer();
}

void loop_plain(benchmark::State& ioState) {
  PrepareDesktop(0);
  for (auto _ : ioState) {
    double value = 1.0;
    for (long step = 0; step < kSteps; ++step) value = Step(value);
    benchmark::DoNotOptimize(value);
  }
  QORUtUserInterrupt::StopTimer();
}
BENCHMARK(loop_polling)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(loop_plain)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
