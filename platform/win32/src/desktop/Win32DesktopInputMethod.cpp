// The desktop model's run-time modules: "imm32.dll" and its input-method calls, one input
// context and one composition per window.
#include <cstring>
#include <cwctype>
#include <string>

#include "Win32DesktopState.h"
#include "Win32Error.h"

using namespace win32_desktop;

namespace {

HMODULE ImmModule() {
  static const auto module = HandleOf<HMODULE>(NewHandle());
  return module;
}

Window* WindowOfContext(HIMC iContext) {
  // Two lookups, context to window handle and handle to window, so a context whose window is
  // destroyed gives null. The lock must be held.
  const auto found = State().contexts.find(Key(iContext));
  return found == State().contexts.end() ? nullptr : Find(found->second);
}

HIMC ImmGetContextImpl(HWND iWindow) {
  std::lock_guard<std::mutex> lock(Lock());
  Window* window = Find(iWindow);
  if (!window || !window->hasContext) return nullptr;
  // The context is made on the first request and kept, so later requests return the same handle;
  // each successful one adds to openContexts and needs its own release. Two gets and one release
  // leave 1.
  if (!window->context) {
    window->context = HandleOf<HIMC>(NewHandle());
    State().contexts[Key(window->context)] = iWindow;
  }
  ++State().openContexts;
  return window->context;
}

BOOL ImmReleaseContextImpl(HWND /*iWindow*/, HIMC iContext) {
  std::lock_guard<std::mutex> lock(Lock());
  if (!iContext || State().openContexts == 0) return FALSE;
  --State().openContexts;
  return TRUE;
}

LONG ImmGetCompositionStringWImpl(HIMC iContext, DWORD iIndex, LPVOID oBuffer, DWORD iBytes) {
  std::lock_guard<std::mutex> lock(Lock());
  Window* window = WindowOfContext(iContext);
  if (!window) return IMM_ERROR_GENERAL;
  if (iIndex != GCS_COMPSTR) return 0;
  // Sizes here are bytes, not characters, and no terminator is added: three units give 6, and a
  // 4-byte buffer receives two units and returns 4.
  const std::size_t size = window->composition.size() * sizeof(char16_t);
  if (iBytes == 0 || !oBuffer) {
    return State().compositionSizeAnswer.value_or(static_cast<LONG>(size));
  }
  const std::size_t copied = std::min<std::size_t>(size, iBytes);
  std::memcpy(oBuffer, window->composition.data(), copied);
  return static_cast<LONG>(copied);
}

BOOL ImmSetCompositionStringWImpl(HIMC iContext, DWORD iIndex, LPVOID iComposition,
                                  DWORD iCompositionBytes, LPVOID iReading, DWORD iReadingBytes) {
  std::lock_guard<std::mutex> lock(Lock());
  Window* window = WindowOfContext(iContext);
  if (!window || iIndex != SCS_SETSTR) return FALSE;
  const auto* reading = static_cast<const unsigned char*>(iReading);
  // Recorded on each accepted call; a null reading gives an empty range whatever its byte count
  // says.
  State().lastReadingBytes.assign(reading, reading ? reading + iReadingBytes : reading);
  if (iComposition) {
    const auto* units = static_cast<const char16_t*>(iComposition);
    std::u16string text;
    // A byte count of zero means a null-terminated string. Otherwise the count is halved and an
    // odd byte dropped, so 5 bytes give two units. A null composition skips all this and keeps the
    // old text.
    if (iCompositionBytes == 0) {
      while (*units) text.push_back(*units++);
    } else {
      text.assign(units, iCompositionBytes / sizeof(char16_t));
    }
    window->composition = text;
  }
  return TRUE;
}

std::string ModuleName(LPCWSTR iName) {
  // Lowers the name and cuts a trailing ".dll", so "IMM32.DLL" and "imm32" compare equal. A
  // character still outside ASCII after lowering becomes '?', which keeps the name from matching,
  // and a folder in front stays, so a path does not match either.
  std::string name;
  for (const wchar_t* c = iName; *c; ++c) {
    const wint_t lower = std::towlower(static_cast<wint_t>(*c));
    name.push_back(lower < 0x80 ? static_cast<char>(lower) : '?');
  }
  if (name.size() > 4 && name.compare(name.size() - 4, 4, ".dll") == 0)
    name.resize(name.size() - 4);
  return name;
}

}  // namespace

HMODULE LoadLibraryW(LPCWSTR lpLibFileName) {
  if (!lpLibFileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::lock_guard<std::mutex> lock(Lock());
  if (ModuleName(lpLibFileName) != "imm32" || !State().imeAvailable) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  // Each load needs its own FreeLibrary; after two loads and one free the handle still works.
  ++State().loadedModules;
  return ImmModule();
}

FARPROC GetProcAddress(HMODULE hModule, LPCSTR lpProcName) {
  std::lock_guard<std::mutex> lock(Lock());
  if (hModule != ImmModule() || State().loadedModules == 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // Functions switched off by the driver fail here even though they exist; pointers fetched
  // earlier keep working, since the functions do not look at this set.
  if (!lpProcName || State().missingImeFunctions.count(lpProcName)) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  const std::string name = lpProcName;
  // The cast drops the signature, so the caller must cast back to the exact function type before
  // calling.
  if (name == "ImmGetContext") return reinterpret_cast<FARPROC>(&ImmGetContextImpl);
  if (name == "ImmReleaseContext") return reinterpret_cast<FARPROC>(&ImmReleaseContextImpl);
  if (name == "ImmGetCompositionStringW")
    return reinterpret_cast<FARPROC>(&ImmGetCompositionStringWImpl);
  if (name == "ImmSetCompositionStringW")
    return reinterpret_cast<FARPROC>(&ImmSetCompositionStringWImpl);
  SetLastError(ERROR_PROC_NOT_FOUND);
  return nullptr;
}

BOOL FreeLibrary(HMODULE hLibModule) {
  std::lock_guard<std::mutex> lock(Lock());
  if (hLibModule != ImmModule() || State().loadedModules == 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  --State().loadedModules;
  return TRUE;
}

void Win32DesktopStartComposition(HWND iWindow) {
  {
    std::lock_guard<std::mutex> lock(Lock());
    Window* window = Find(iWindow);
    if (!window) return;
    // State changes before the messages go out, so a handler that reads the composition finds it
    // already empty; the lock is released first because handlers may call back in.
    window->composing = true;
    window->composition.clear();
  }
  SendMessageW(iWindow, WM_IME_STARTCOMPOSITION, 0, 0);
  SendMessageW(iWindow, WM_IME_NOTIFY, IMN_SETCOMPOSITIONWINDOW, 0);
}

void Win32DesktopUpdateComposition(HWND iWindow, const std::u16string& iText) {
  {
    std::lock_guard<std::mutex> lock(Lock());
    Window* window = Find(iWindow);
    if (!window) return;
    window->composing = true;
    window->composition = iText;
  }
  // wParam carries the last UTF-16 unit: 'b' for "ab", 0 for an empty text.
  const WPARAM last = iText.empty() ? 0 : iText.back();
  SendMessageW(iWindow, WM_IME_COMPOSITION, last, static_cast<LPARAM>(GCS_COMPSTR));
}

void Win32DesktopEndComposition(HWND iWindow, bool iCommit) {
  std::u16string result;
  {
    std::lock_guard<std::mutex> lock(Lock());
    Window* window = Find(iWindow);
    if (!window) return;
    // Copied before the clear; without a commit the result stays empty and only
    // WM_IME_ENDCOMPOSITION is sent.
    if (iCommit) result = window->composition;
    window->composition.clear();
    window->composing = false;
  }
  if (!result.empty()) {
    SendMessageW(iWindow, WM_IME_COMPOSITION, result.back(), static_cast<LPARAM>(GCS_RESULTSTR));
    // The text goes out one UTF-16 unit per message, so a surrogate pair arrives as two.
    for (char16_t unit : result) SendMessageW(iWindow, WM_IME_CHAR, unit, 1);
  }
  SendMessageW(iWindow, WM_IME_ENDCOMPOSITION, 0, 0);
}

std::u16string Win32DesktopGetComposition(HWND iWindow) {
  std::lock_guard<std::mutex> lock(Lock());
  Window* window = Find(iWindow);
  return window ? window->composition : std::u16string();
}

void Win32DesktopSetImeLibraryAvailable(bool iAvailable) {
  std::lock_guard<std::mutex> lock(Lock());
  State().imeAvailable = iAvailable;
}

void Win32DesktopSetImeFunctionAvailable(const char* iName, bool iAvailable) {
  if (!iName) return;
  std::lock_guard<std::mutex> lock(Lock());
  if (iAvailable)
    State().missingImeFunctions.erase(iName);
  else
    State().missingImeFunctions.insert(iName);
}

void Win32DesktopSetImeContextAvailable(HWND iWindow, bool iAvailable) {
  std::lock_guard<std::mutex> lock(Lock());
  // A context already handed out stays valid, and the same handle comes back when this is set to
  // true again.
  if (Window* window = Find(iWindow)) window->hasContext = iAvailable;
}

void Win32DesktopSetCompositionSizeAnswer(std::optional<LONG> iBytes) {
  std::lock_guard<std::mutex> lock(Lock());
  State().compositionSizeAnswer = iBytes;
}

std::vector<unsigned char> Win32DesktopGetLastReadingBytes() {
  std::lock_guard<std::mutex> lock(Lock());
  return State().lastReadingBytes;
}

int Win32DesktopOpenImeContexts() {
  std::lock_guard<std::mutex> lock(Lock());
  return State().openContexts;
}

int Win32DesktopLoadedModuleCount() {
  std::lock_guard<std::mutex> lock(Lock());
  return State().loadedModules;
}

LPARAM Win32DesktopGetImeUiFlags(HWND iWindow) {
  std::lock_guard<std::mutex> lock(Lock());
  Window* window = Find(iWindow);
  // Filled by DefWindowProcW on WM_IME_SETCONTEXT, so a window procedure that keeps that message
  // to itself leaves the old value.
  return window ? window->imeUiFlags : 0;
}
