// The cost of starting a process that links the library, against one that links only the
// third-party libraries the library stands on, and against a trivial program. Each of the three
// small programs (bench/startup/) returns from main at once; a run starts one by fork and exec
// and waits for it to end. The programs are started in interleaved rounds, each round in a
// different order, so that a slow moment of the machine weighs on all three alike; each case
// reports the median of its runs. Cases: "startup_library", "startup_dependencies_only",
// "startup_trivial". QORUT_STARTUP_ROUNDS sets the number of rounds (default 300).
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Program {
  const char* caseName;
  const char* path;
  std::vector<double> seconds;
  double median = 0.0;
};

// Starts the program and waits for it; the wall time from fork to its end, or a negative value
// when it could not be started or did not exit with 0.
double StartOnce(const char* iPath) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child < 0) return -1.0;
  if (child == 0) {
    char* const arguments[] = {const_cast<char*>(iPath), nullptr};
    execv(iPath, arguments);
    _exit(127);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
  }
  const auto end = std::chrono::steady_clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1.0;
  return std::chrono::duration<double>(end - start).count();
}

double Median(std::vector<double> iValues) {
  std::sort(iValues.begin(), iValues.end());
  const std::size_t half = iValues.size() / 2;
  return iValues.size() % 2 ? iValues[half] : 0.5 * (iValues[half - 1] + iValues[half]);
}

void Report(benchmark::State& ioState, const Program* iProgram) {
  for (auto _ : ioState) ioState.SetIterationTime(iProgram->median);
  ioState.counters["runs"] = static_cast<double>(iProgram->seconds.size());
}

}  // namespace

int main(int argc, char** argv) {
  Program programs[] = {{"startup_library", QORUT_STARTUP_WITH_LIBRARY, {}},
                        {"startup_dependencies_only", QORUT_STARTUP_DEPENDENCIES_ONLY, {}},
                        {"startup_trivial", QORUT_STARTUP_TRIVIAL, {}}};
  constexpr std::size_t kCount = sizeof programs / sizeof programs[0];
  int rounds = 300;
  if (const char* text = std::getenv("QORUT_STARTUP_ROUNDS")) rounds = std::max(1, std::atoi(text));

  // One start of each first, unmeasured, so that every file is in the page cache.
  for (Program& program : programs) {
    if (StartOnce(program.path) < 0.0) {
      std::fprintf(stderr, "QORUtStartupBench: %s does not start\n", program.path);
      return EXIT_FAILURE;
    }
  }
  for (int round = 0; round < rounds; ++round) {
    for (std::size_t step = 0; step < kCount; ++step) {
      Program& program = programs[(static_cast<std::size_t>(round) + step) % kCount];
      const double seconds = StartOnce(program.path);
      if (seconds < 0.0) {
        std::fprintf(stderr, "QORUtStartupBench: %s failed\n", program.path);
        return EXIT_FAILURE;
      }
      program.seconds.push_back(seconds);
    }
  }
  for (Program& program : programs) {
    program.median = Median(program.seconds);
    benchmark::RegisterBenchmark(program.caseName, Report, &program)
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMicrosecond);
  }

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return EXIT_FAILURE;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return EXIT_SUCCESS;
}
