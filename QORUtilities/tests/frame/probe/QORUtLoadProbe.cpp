// Loads QORUtGeneral into a process that has not loaded it, prints what loading entered in the
// platform's dictionary, unloads it and prints what is left. The frame tests run it and judge
// the output; it links the platform only, so the load it sees is the library's first.
#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "PLXDictionary.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: QORUtLoadProbe <path of libQORUtGeneral.so>\n");
    return 2;
  }
  const char* path = argv[1];
  if (dlopen(path, RTLD_NOW | RTLD_NOLOAD)) {
    std::printf("fresh no\n");
    return 1;
  }
  std::printf("fresh yes\n");

  const std::size_t before = PLXGetDictionaryEntries().size();
  void* library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    std::fprintf(stderr, "%s\n", dlerror());
    return 1;
  }
  const std::vector<PLXDictionaryEntry> loaded = PLXGetDictionaryEntries();
  for (std::size_t i = before; i < loaded.size(); ++i) {
    if (loaded[i].kind != PLXDictionaryEntryKind::Interface) continue;
    std::printf("interface %s %s\n", loaded[i].name.c_str(),
                PLXGuidToString(loaded[i].identifier).c_str());
  }

  int (*marker)() = nullptr;
  void* symbol = dlsym(library, "NORBEL_ATELIER_FWK2_INTERNAL_QORUtGeneral");
  if (symbol) std::memcpy(&marker, &symbol, sizeof marker);
  std::printf("marker %d\n", marker ? marker() : -1);

  if (dlclose(library) != 0) {
    std::fprintf(stderr, "%s\n", dlerror());
    return 1;
  }
  std::printf("unloaded %s\n", dlopen(path, RTLD_NOW | RTLD_NOLOAD) ? "no" : "yes");
  std::printf("kept %s\n", PLXGetDictionaryEntries().size() == loaded.size() ? "yes" : "no");
  return 0;
}
