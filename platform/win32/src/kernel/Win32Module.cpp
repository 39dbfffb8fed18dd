/*
 * Reports the file path of a loaded module, or of the executable for a null handle. PathOf finds
 * the path as UTF-8, and the two public functions copy it out as wide or narrow text. Both return
 * the length without the null on success, nSize when the path was cut, and 0 on failure, with the
 * reason in the last error.
 */
#include "Win32Module.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/auxv.h>
#include <unistd.h>

#include <string>

#include "Win32Error.h"
#include "Win32Text.h"

namespace {

std::string ExecutablePath() {
  std::string path(256, '\0');
  for (;;) {
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    if (length < 0) return std::string();
    // readlink cuts silently and adds no null, so a result that fills the buffer may be
    // incomplete. A path of exactly 256 bytes is therefore read again with 512.
    if (static_cast<std::size_t>(length) < path.size()) {
      path.resize(static_cast<std::size_t>(length));
      return path;
    }
    path.resize(path.size() * 2);
  }
}

// The path of the module that holds iAddress, or the empty text when none does.
std::string ModulePath(const void* iAddress) {
  Dl_info module{};
  if (!dladdr(iAddress, &module)) return std::string();
  // The executable's own name in the loader is the command it was started with; the kernel
  // knows its real path.
  Dl_info executable{};
  const auto* headers = reinterpret_cast<const void*>(getauxval(AT_PHDR));
  // The program headers lie inside the executable, so an equal load base means iAddress belongs to
  // it too.
  if (headers && dladdr(headers, &executable) && executable.dli_fbase == module.dli_fbase) {
    return ExecutablePath();
  }
  if (!module.dli_fname || !*module.dli_fname) return std::string();
  char resolved[PATH_MAX];
  return realpath(module.dli_fname, resolved) ? std::string(resolved) : module.dli_fname;
}

std::string PathOf(HMODULE hModule) {
  return hModule ? ModulePath(static_cast<const void*>(hModule)) : ExecutablePath();
}

}  // namespace

DWORD GetModuleFileNameW(HMODULE hModule, LPWSTR lpFilename, DWORD nSize) {
  if (!lpFilename && nSize > 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const std::string path = PathOf(hModule);
  if (path.empty()) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  const std::wstring wide = win32_text::FromUTF8(path);
  if (nSize == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  // The null needs room as well: a path of 10 characters with nSize 10 is cut to 9 plus the null,
  // and 10 is returned.
  if (wide.size() + 1 > nSize) {
    wide.copy(lpFilename, nSize - 1);
    lpFilename[nSize - 1] = L'\0';
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return nSize;
  }
  wide.copy(lpFilename, wide.size());
  lpFilename[wide.size()] = L'\0';
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(wide.size());
}

DWORD GetModuleFileNameA(HMODULE hModule, LPSTR lpFilename, DWORD nSize) {
  if (!lpFilename && nSize > 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const std::string path = PathOf(hModule);
  if (path.empty()) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  if (nSize == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  if (path.size() + 1 > nSize) {
    // Cut before a whole character, never inside one.
    std::size_t cut = nSize - 1;
    while (cut > 0 && (static_cast<unsigned char>(path[cut]) & 0xC0) == 0x80) --cut;
    // With the bytes 2F C3 A9 and nSize 3, cut starts at 2, on the continuation byte A9, and steps
    // back to 1. Only the slash is copied, yet nSize is still returned to signal the cut.
    path.copy(lpFilename, cut);
    lpFilename[cut] = '\0';
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return nSize;
  }
  path.copy(lpFilename, path.size());
  lpFilename[path.size()] = '\0';
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(path.size());
}
