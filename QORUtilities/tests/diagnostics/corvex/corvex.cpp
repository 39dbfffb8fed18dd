// The diagnostics helper program. Named like one of the application's main processes, it keeps
// the performance log; the tests run it (or copies of it under other names) in processes of
// their own and read what it leaves behind. Its arguments are a list of steps run in order:
//   record TAG TEXT        QORDumpToLogFile with tag number TAG and TEXT (UTF-8)
//   assert MESSAGE         QORUtAssertFailure(false, "x > 0", MESSAGE, "a.cpp", 12)
//   trace-time LABEL       a labelled timer, then prints "state=<0|1>"
//   trace-time-tree        the report on; nested timers "Load" and "Parse"
//   trace-time-off-alive   the report on; timer "a" outlives SetState(false); then timer "b"
//   alpha-threads          eight threads make the first call of QORUtAlpha at once; prints
//                          "before=<0|1> value=<0|1> after=<0|1> same=<0|1>": whether "Alpha
//                          Mode" is registered before and after, its value, and whether every
//                          thread saw that value
// Exit code 0, or 2 for an unknown step.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "PLXUnicodeString.h"
#include "QORUtAssert.h"
#include "QORUtDebugVariable.h"
#include "QORUtPerformanceLog.h"
#include "QORUtTraceTime.h"

namespace {

void AlphaThreads() {
  const bool before = QORUtDebugVariable::GetByName("Alpha Mode") != nullptr;
  std::vector<std::thread> threads;
  std::vector<char> values(8, 0);
  for (std::size_t i = 0; i < values.size(); ++i) {
    threads.emplace_back([&values, i] { values[i] = QORUtAlpha() ? 1 : 0; });
  }
  for (std::thread& thread : threads) thread.join();
  const bool after = QORUtDebugVariable::GetByName("Alpha Mode") != nullptr;
  bool same = true;
  for (char value : values) same = same && value == values[0];
  std::printf("before=%d value=%d after=%d same=%d\n", before ? 1 : 0, values[0], after ? 1 : 0,
              same ? 1 : 0);
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string step = argv[i];
    if (step == "record" && i + 2 < argc) {
      const int tag = std::atoi(argv[i + 1]);
      QORDumpToLogFile(static_cast<QORPerformanceLogTag_e>(tag), PLXUnicodeString(argv[i + 2]));
      i += 2;
    } else if (step == "assert" && i + 1 < argc) {
      QORUtAssertFailure(false, "x > 0", PLXUnicodeString(argv[i + 1]), "a.cpp", 12);
      i += 1;
    } else if (step == "trace-time" && i + 1 < argc) {
      { QORUtTraceTime timer(argv[i + 1]); }
      std::printf("state=%d\n", QORUtTraceTime::GetState() ? 1 : 0);
      i += 1;
    } else if (step == "trace-time-tree") {
      QORUtTraceTime::SetState(true);
      QORUtTraceTime load("Load");
      { QORUtTraceTime parse("Parse"); }
    } else if (step == "trace-time-off-alive") {
      QORUtTraceTime::SetState(true);
      {
        QORUtTraceTime a("a");
        QORUtTraceTime::SetState(false);
      }
      QORUtTraceTime::SetState(true);
      { QORUtTraceTime b("b"); }
    } else if (step == "alpha-threads") {
      AlphaThreads();
    } else {
      std::fprintf(stderr, "corvex.exe: unknown step '%s'\n", argv[i]);
      return 2;
    }
  }
  std::fflush(stdout);
  return 0;
}
