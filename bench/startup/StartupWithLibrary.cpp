// A process that links QORUtGeneral (and through it everything the library stands on) and
// returns from main: what starting it costs is what the library adds to any program's start.
#include "QORUtGeneralModule.h"

int main(int argc, char**) {
  // Never true when started by the benchmark; keeps the library a needed object of the program.
  if (argc > 1000) return NORBEL_ATELIER_FWK2_INTERNAL_QORUtGeneral();
  return 0;
}
