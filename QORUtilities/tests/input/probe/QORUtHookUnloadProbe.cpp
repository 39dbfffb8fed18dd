// Loads QORUtGeneral into a process that has not loaded it, leaves a keyboard hook object and
// the login assistant's shell hook installed, unloads the library and prints how many hooks of
// each kind the desktop holds before and after. It links the Windows layer only, so the desktop
// outlives the library.
#include <dlfcn.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Win32Layer.h"

namespace {

template <class F>
F Function(void* iLibrary, const char* iName) {
  F function = nullptr;
  void* symbol = dlsym(iLibrary, iName);
  if (symbol) std::memcpy(&function, &symbol, sizeof function);
  return function;
}

void PrintHooks(const char* iWhen) {
  std::printf("%s keyboard %d callwndproc %d shell %d\n", iWhen, Win32DesktopHookCount(WH_KEYBOARD),
              Win32DesktopHookCount(WH_CALLWNDPROC), Win32DesktopHookCount(WH_SHELL));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: QORUtHookUnloadProbe <path of libQORUtGeneral.so>\n");
    return 2;
  }
  setenv("QORAutoLoginUserName", "probe", 1);
  SetFocus(Win32DesktopCreateWindow(L"MainWindow", L"", 0, nullptr));
  void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    std::fprintf(stderr, "%s\n", dlerror());
    return 1;
  }
  auto construct = Function<void (*)(void*)>(library, "_ZN17QORUtKeyboardHookC1Ev");
  auto start = Function<void (*)()>(library, "_ZN25QORUiLoginDialogAssistant5StartEv");
  if (!construct || !start) {
    std::fprintf(stderr, "symbols missing\n");
    return 1;
  }
  // The object is never destroyed: its hooks are still there when the library goes.
  alignas(std::max_align_t) static unsigned char object[64];
  construct(object);
  start();
  PrintHooks("loaded");
  if (dlclose(library) != 0) {
    std::fprintf(stderr, "%s\n", dlerror());
    return 1;
  }
  std::printf("unloaded %s\n", dlopen(argv[1], RTLD_NOW | RTLD_NOLOAD) ? "no" : "yes");
  PrintHooks("after");
  // A key and a new top-level window reach no code of the unloaded library.
  Win32DesktopKeyDown(VK_DELETE);
  ShowWindow(Win32DesktopCreateWindow(L"#32770", L"Connect", 0, nullptr), SW_SHOW);
  std::printf("done\n");
  return 0;
}
