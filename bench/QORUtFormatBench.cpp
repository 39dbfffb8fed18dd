// The library's message formatter against fmt on the message every debug variable and trace
// location makes: a path and a line number. Both sides build their arguments in the loop, as
// a caller does. fmt writes UTF-8 and, in the Utf16 run, UTF-16 as PLXUnicodeString holds it;
// the PreparedArguments run shows Format alone; the Passes run the plain ReplaceAll passes that
// Format gives the same result as.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <fmt/xchar.h>

#include <string>

#include "PLXUnicodeString.h"
#include "QORStringArg.h"
#include "QORUtStringUtils.h"

namespace {

const char kPath[] = "QORUtilities\\QORUtDebugging.m\\src\\QORUtTrace.cpp";

void BM_QORUtFormat(benchmark::State& ioState) {
  const PLXUnicodeString format("{0}, line {1}");
  const PLXUnicodeString path(kPath);
  int line = 0;
  for (auto _ : ioState) {
    PLXUnicodeString message = QORUtStringUtils::Format(format, path, line);
    benchmark::DoNotOptimize(message);
    line = (line + 37) & 1023;
  }
}
BENCHMARK(BM_QORUtFormat);

void BM_FmtFormat(benchmark::State& ioState) {
  const std::string path(kPath);
  int line = 0;
  for (auto _ : ioState) {
    std::string message = fmt::format("{}, line {}", path, line);
    benchmark::DoNotOptimize(message);
    line = (line + 37) & 1023;
  }
}
BENCHMARK(BM_FmtFormat);

// The same message as UTF-16 text, the form PLXUnicodeString holds.
void BM_FmtFormatUtf16(benchmark::State& ioState) {
  const std::u16string path(PLXUnicodeString(kPath).Data());
  int line = 0;
  for (auto _ : ioState) {
    std::u16string message = fmt::format(u"{}, line {}", path, line);
    benchmark::DoNotOptimize(message);
    line = (line + 37) & 1023;
  }
}
BENCHMARK(BM_FmtFormatUtf16);

void BM_QORUtFormatPreparedArguments(benchmark::State& ioState) {
  const PLXUnicodeString format("{0}, line {1}");
  const QORStringArg path(PLXUnicodeString{kPath});
  const QORStringArg line(42);
  for (auto _ : ioState) {
    PLXUnicodeString message = QORUtStringUtils::Format(format, path, line);
    benchmark::DoNotOptimize(message);
  }
}
BENCHMARK(BM_QORUtFormatPreparedArguments);

void BM_QORUtFormatPasses(benchmark::State& ioState) {
  const PLXUnicodeString format("{0}, line {1}");
  const PLXUnicodeString first("{0}");
  const PLXUnicodeString second("{1}");
  const PLXUnicodeString path(kPath);
  int line = 0;
  for (auto _ : ioState) {
    PLXUnicodeString message(format);
    message.ReplaceAll(first, QORStringArg(path).Get());
    message.ReplaceAll(second, QORStringArg(line).Get());
    benchmark::DoNotOptimize(message);
    line = (line + 37) & 1023;
  }
}
BENCHMARK(BM_QORUtFormatPasses);

}  // namespace

BENCHMARK_MAIN();
