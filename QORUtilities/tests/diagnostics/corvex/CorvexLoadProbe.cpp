// A second form of the diagnostics helper, also named corvex.exe, for what the library reads
// about the system while it loads: it links the platform and the Windows layer only, makes the
// layer answer the Windows version and names given on the command line, and only then loads
// QORUtGeneral, whose start record carries the system report; then it unloads it.
//   corvex.exe LIBRARY [version MAJOR MINOR BUILD PRODUCT-TYPE ARCHITECTURE] [version-fails]
//                      [names USER HOST] [names-fail]
// Exit code 0, 1 when the library cannot be loaded, 2 for bad arguments.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "PLXUnicodeString.h"
#include "Win32SystemInformation.h"

namespace {

DWORD Number(const char* iText) { return static_cast<DWORD>(std::strtoul(iText, nullptr, 10)); }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: corvex.exe LIBRARY [steps]\n");
    return 2;
  }
  OSVERSIONINFOEXW version = Win32LayerMakeWindowsVersion(10, 0, 19045, VER_NT_WORKSTATION);
  WORD architecture = PROCESSOR_ARCHITECTURE_AMD64;
  bool setVersion = false;
  bool versionFails = false;
  std::wstring user;
  std::wstring host;
  bool setNames = false;
  bool namesFail = false;
  for (int i = 2; i < argc; ++i) {
    const std::string step = argv[i];
    if (step == "version" && i + 5 < argc) {
      version =
          Win32LayerMakeWindowsVersion(Number(argv[i + 1]), Number(argv[i + 2]),
                                       Number(argv[i + 3]), static_cast<BYTE>(Number(argv[i + 4])));
      architecture = static_cast<WORD>(Number(argv[i + 5]));
      setVersion = true;
      i += 5;
    } else if (step == "version-fails") {
      setVersion = true;
      versionFails = true;
    } else if (step == "names" && i + 2 < argc) {
      user = PLXUnicodeString(argv[i + 1]).ConvertToWChar();
      host = PLXUnicodeString(argv[i + 2]).ConvertToWChar();
      setNames = true;
      i += 2;
    } else if (step == "names-fail") {
      setNames = true;
      namesFail = true;
    } else {
      std::fprintf(stderr, "corvex.exe: unknown step '%s'\n", argv[i]);
      return 2;
    }
  }
  std::unique_ptr<Win32LayerVersionScope> versionScope;
  if (setVersion)
    versionScope = std::make_unique<Win32LayerVersionScope>(version, architecture, versionFails);
  std::unique_ptr<Win32LayerNamesScope> namesScope;
  if (setNames) {
    namesScope = namesFail ? std::make_unique<Win32LayerNamesScope>(nullptr, nullptr)
                           : std::make_unique<Win32LayerNamesScope>(user.c_str(), host.c_str());
  }

  void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    std::fprintf(stderr, "%s\n", dlerror());
    return 1;
  }
  dlclose(library);
  return 0;
}
