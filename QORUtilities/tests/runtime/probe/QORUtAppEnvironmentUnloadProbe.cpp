// Loads QORUtGeneral into a process that does not link it, creates the application environment
// (which registers the exit callback with the platform), unloads the library and ends with
// exit(): the callback must have been withdrawn with the library's code. Prints the number of
// the platform's pending exit functions at each step.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "PLXDictionary.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: QORUtAppEnvironmentUnloadProbe <path of libQORUtGeneral.so>\n");
    return 2;
  }
  void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    std::fprintf(stderr, "%s\n", dlerror());
    return 1;
  }
  // QORAppEnvironment::Initialize(), by its Itanium C++ name.
  void* symbol = dlsym(library, "_ZN17QORAppEnvironment10InitializeEv");
  if (!symbol) {
    std::fprintf(stderr, "QORAppEnvironment::Initialize not found\n");
    return 1;
  }
  void (*initialize)() = nullptr;
  std::memcpy(&initialize, &symbol, sizeof initialize);
  std::printf("before %d\n", PLXCountCallsOnExit());
  initialize();
  initialize();
  std::printf("created %d\n", PLXCountCallsOnExit());
  if (dlclose(library) != 0) {
    std::fprintf(stderr, "%s\n", dlerror());
    return 1;
  }
  std::printf("unloaded %s\n", dlopen(argv[1], RTLD_NOW | RTLD_NOLOAD) ? "no" : "yes");
  std::printf("unloaded %d\n", PLXCountCallsOnExit());
  std::fflush(stdout);
  std::exit(0);
}
