/*
 * Hooks the keyboard and the window messages of the current thread and reports chosen keys,
 * language changes and input method events to one callback as short texts. It also reads and
 * writes the clipboard and the input method's composition string for the window that had the focus
 * when the hooks were set. The hook procedures are plain functions, so their state lives in
 * file-level variables rather than in the object. One object at a time owns the hooks; while it
 * lives, another one installs nothing and its RegisterCallback is ignored. The constructor clears
 * the callback, so registration has to follow it.
 */
#include "QORUtKeyboardHook.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Win32Desktop.h"

namespace {

// The process-wide state of the hooks.
HWND mFocus = nullptr;
HHOOK mKeyboardHook = nullptr;
HHOOK mWindowProcHook = nullptr;
// The object that owns the hooks, or null. The constructor, the destructor and RegisterCallback
// compare against it, so that a second object cannot disturb the first one's hooks.
QORUtKeyboardHook* mActive = nullptr;
void* mCallbackContext = nullptr;
QORUtKeyboardHook::Callback mCallback = nullptr;
// Written by KeyboardProc for each key it handles and read by WindowProcHook, which reports
// composition events only while this key is still down.
int mLastKey = 0;
// Belongs to no object: EnableTabHook sets it without an owner check, and it keeps its value when
// the hooks are removed.
bool mTabHook = false;

// Hooks still installed when the library goes are removed with it: their procedures are the
// library's code.
struct QORUtKeyboardHookUnload {
  ~QORUtKeyboardHookUnload() {
    if (mWindowProcHook) UnhookWindowsHookEx(mWindowProcHook);
    if (mKeyboardHook) UnhookWindowsHookEx(mKeyboardHook);
    mWindowProcHook = mKeyboardHook = nullptr;
    mActive = nullptr;
  }
} theUnload;

// Reads callback and context into locals before the call, so a callback that registers another one
// does not change the call in progress.
void Report(const char* iText) {
  QORUtKeyboardHook::Callback callback = mCallback;
  void* context = mCallbackContext;
  if (callback) callback(context, PLXUnicodeString(iText));
}

// The top bit of the returned short marks a key that is down, which makes the value negative.
bool IsDown(int iKey) { return GetAsyncKeyState(iKey) < 0; }

// Turns a key into a text: "del", "tab" while the tab hook is on, or for example "ctrl+char=C".
// Other keys leave the text empty and go on to the next hook.
LRESULT KeyboardProc(int iCode, WPARAM iKey, LPARAM iFlags) {
  if (iCode != HC_ACTION || iKey == 0) return CallNextHookEx(mKeyboardHook, iCode, iKey, iFlags);
  const int key = static_cast<int>(iKey & 0xFFFF);
  const bool control = GetKeyState(VK_CONTROL) < 0;
  const bool down = IsDown(key);
  mLastKey = key;
  char text[16] = {};
  if (key == VK_DELETE) {
    std::strcpy(text, "del");
  } else if (key == VK_TAB && mTabHook) {
    // The range test comes before strchr because strchr looks at its argument as a char and would
    // also match a zero at the end of the list.
    std::strcpy(text, "tab");
  } else if (control && key >= 0x30 && key <= 0x5A && std::strchr("CXVFHZY", key)) {
    std::strcpy(text, "ctrl+char=");
    // "ctrl+char=" has 10 characters, so the key replaces the terminator at index 10; the
    // zero-filled array supplies a new one at index 11.
    text[10] = static_cast<char>(key);
  }
  // Returning 1 keeps the key from the window. Press and release are both held back, but only the
  // press is reported. Without a callback the key passes on as usual.
  if (text[0] && mCallback) {
    if (down) Report(text);
    return 1;
  }
  return CallNextHookEx(mKeyboardHook, iCode, iKey, iFlags);
}

// Runs for messages sent to windows of the hooked thread. The composition, notify, control and
// select cases return 1 without calling the next hook; the language change, the context message
// and the rest go on to it.
LRESULT WindowProcHook(int iCode, WPARAM iSentByThisThread, LPARAM iRecord) {
  if (iCode != HC_ACTION || !iRecord || !mActive)
    return CallNextHookEx(mWindowProcHook, iCode, iSentByThisThread, iRecord);
  auto* message = reinterpret_cast<CWPSTRUCT*>(iRecord);
  const bool keyDown = IsDown(mLastKey);
  // The requests to show the input method's own composition, guideline and candidate windows.
  constexpr LPARAM kShowUiBits = static_cast<LPARAM>(0xC000000Fu);
  switch (message->message) {
    case WM_INPUTLANGCHANGE:
      Report("lang");
      break;
    case WM_IME_STARTCOMPOSITION:
      if (keyDown) Report("imeStart");
      return 1;
    case WM_IME_COMPOSITION:
      if (keyDown) Report("imeComp");
      return 1;
    case WM_IME_CHAR:
      if (keyDown) Report("imeChar");
      return 1;
    case WM_IME_ENDCOMPOSITION:
      if (keyDown) Report("imeEnd");
      return 1;
    case WM_IME_SETCONTEXT:
      if (message->lParam & kShowUiBits) {
        DefWindowProcW(mFocus, WM_IME_SETCONTEXT, message->wParam, 0);
        message->lParam = 0;
      }
      break;
    case WM_IME_NOTIFY:
      if (message->wParam == IMN_SETCOMPOSITIONWINDOW) {
        // The receiver writes a whole composition record: hand it one.
        COMPOSITIONFORM form{};
        SendMessageW(mFocus, WM_IME_CONTROL, IMC_GETCOMPOSITIONWINDOW,
                     reinterpret_cast<LPARAM>(&form));
      }
      return 1;
    case WM_IME_CONTROL:
    case WM_IME_SELECT:
      return 1;
    default:
      break;
  }
  return CallNextHookEx(mWindowProcHook, iCode, iSentByThisThread, iRecord);
}

// "imm32.dll" while it is loaded, and the focus window's input context while it is held.
class InputMethod {
 public:
  // The functions are looked up at run time. If the library or the context cannot be had, _context
  // stays null and Ready() is false.
  InputMethod() : _library(LoadLibraryW(L"imm32.dll")) {
    if (!_library) return;
    auto getContext = Lookup<ImmGetContextFunction>("ImmGetContext");
    _release = Lookup<ImmReleaseContextFunction>("ImmReleaseContext");
    if (getContext) _context = getContext(mFocus);
  }
  InputMethod(const InputMethod&) = delete;
  InputMethod& operator=(const InputMethod&) = delete;
  // The context goes back first, because _release points into the library that FreeLibrary may
  // unload.
  ~InputMethod() {
    if (_context && _release) _release(mFocus, _context);
    if (_library) FreeLibrary(_library);
  }

  [[nodiscard]] bool Ready() const { return _library && _context; }
  [[nodiscard]] HIMC Context() const { return _context; }

  // F must match the real signature of the function, as the cast is unchecked. The result is null
  // when the library has no such function.
  template <class F>
  F Lookup(const char* iName) const {
    return reinterpret_cast<F>(GetProcAddress(_library, iName));
  }

 private:
  HMODULE _library;
  HIMC _context = nullptr;
  ImmReleaseContextFunction _release = nullptr;
};

// The first half of a UTF-16 surrogate pair, which must not be separated from the second.
bool IsHighSurrogate(char16_t iUnit) { return iUnit >= 0xD800 && iUnit <= 0xDBFF; }

int HexDigit(wchar_t iChar) {
  if (iChar >= L'0' && iChar <= L'9') return iChar - L'0';
  if (iChar >= L'a' && iChar <= L'f') return iChar - L'a' + 10;
  if (iChar >= L'A' && iChar <= L'F') return iChar - L'A' + 10;
  return 0;
}

}  // namespace

// Both hooks are limited to the calling thread, so the object has to be created on the thread
// whose windows it is to watch.
QORUtKeyboardHook::QORUtKeyboardHook() {
  if (mActive) return;
  mFocus = GetFocus();
  mKeyboardHook = SetWindowsHookExW(WH_KEYBOARD, &KeyboardProc, nullptr, GetCurrentThreadId());
  mWindowProcHook =
      SetWindowsHookExW(WH_CALLWNDPROC, &WindowProcHook, nullptr, GetCurrentThreadId());
  mActive = this;
  mCallbackContext = nullptr;
  mCallback = nullptr;
}

// Clearing mActive lets an object created later install hooks; one that already exists without
// them does not get them now.
QORUtKeyboardHook::~QORUtKeyboardHook() {
  if (mActive != this) return;
  mFocus = nullptr;
  if (mWindowProcHook) UnhookWindowsHookEx(mWindowProcHook);
  if (mKeyboardHook) UnhookWindowsHookEx(mKeyboardHook);
  mWindowProcHook = mKeyboardHook = nullptr;
  mActive = nullptr;
  mCallbackContext = nullptr;
  mCallback = nullptr;
}

void QORUtKeyboardHook::RegisterCallback(void* iContext, Callback iCallback) {
  if (mActive != this) return;
  mCallbackContext = iContext;
  mCallback = iCallback;
}

void QORUtKeyboardHook::EnableTabHook(bool iEnable) { mTabHook = iEnable; }

// oText keeps its old value when the clipboard cannot be opened or holds no Unicode text.
void QORUtKeyboardHook::GetClipboard(PLXUnicodeString& oText) {
  if (!OpenClipboard(mFocus)) return;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    // The block can be larger than its text, so the search for the terminator stops at the block's
    // size and takes everything if none is found.
    const std::size_t capacity = GlobalSize(data) / sizeof(char16_t);
    if (const auto* units = static_cast<const char16_t*>(GlobalLock(data))) {
      const std::size_t length =
          static_cast<std::size_t>(std::find(units, units + capacity, u'\0') - units);
      oText.BuildFromUTF16(units, length);
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
}

void QORUtKeyboardHook::SetClipboard(const PLXUnicodeString& iText) {
  if (!OpenClipboard(mFocus)) return;
  // Emptying also makes mFocus the clipboard owner, so it must come before SetClipboardData.
  EmptyClipboard();
  const std::u16string& units = iText.Data();
  if (HGLOBAL block = GlobalAlloc(GMEM_SHARE, (units.size() + 1) * sizeof(char16_t))) {
    // Once SetClipboardData succeeds the system owns the block. It may be freed here only when
    // that call was not reached or failed.
    bool handedOver = false;
    if (auto* target = static_cast<char16_t*>(GlobalLock(block))) {
      std::memcpy(target, units.data(), units.size() * sizeof(char16_t));
      target[units.size()] = u'\0';
      GlobalUnlock(block);
      handedOver = SetClipboardData(CF_UNICODETEXT, block) != nullptr;
    }
    if (!handedOver) GlobalFree(block);
  }
  CloseClipboard();
}

// Builds the number from the locale's four hexadecimal digits: "0409" gives 0, 4, 64 and then
// 1033, which is 0x409. If the locale query fails, the low word of the keyboard layout is
// returned.
int QORUtKeyboardHook::GetInputLanguage() {
  const auto layout = reinterpret_cast<std::uintptr_t>(GetKeyboardLayout(0));
  const auto language = static_cast<LCID>(layout & 0xFFFF);
  WCHAR digits[5] = {};
  if (GetLocaleInfoW(language, LOCALE_ILANGUAGE, digits, 5) == 0) return static_cast<int>(language);
  int result = 0;
  for (int i = 0; i < 4; ++i) result = result * 16 + HexDigit(digits[i]);
  return result;
}

// False means there is no input context. An empty composition, or one that cannot be read, gives
// true with an empty oText.
bool QORUtKeyboardHook::GetCompositionString(PLXUnicodeString& oText) {
  oText = PLXUnicodeString();
  InputMethod inputMethod;
  if (!inputMethod.Ready()) return false;
  auto getString = inputMethod.Lookup<ImmGetCompositionStringWFunction>("ImmGetCompositionStringW");
  LONG size = 0;
  if (getString)
    size = std::max<LONG>(getString(inputMethod.Context(), GCS_COMPSTR, nullptr, 0), 0);
  // The size is in bytes and error codes are negative, hence the clamp to 0 above. A size of 6
  // gives 3 units and a buffer of 4, the last for the terminator.
  const auto units = static_cast<std::size_t>(size) / 2;
  std::vector<char16_t> buffer(units + 1, u'\0');
  if (getString && size > 0) {
    getString(inputMethod.Context(), GCS_COMPSTR, buffer.data(), static_cast<DWORD>(size));
  }
  buffer[units] = u'\0';
  oText.BuildFromWChar(buffer.data());
  return true;
}

bool QORUtKeyboardHook::SetCompositionString(const PLXUnicodeString& iText) {
  InputMethod inputMethod;
  if (!inputMethod.Ready()) return false;
  auto setString = inputMethod.Lookup<ImmSetCompositionStringWFunction>("ImmSetCompositionStringW");
  if (!setString) return true;
  char16_t composition[128] = {};
  const std::u16string& units = iText.Data();
  // At most 127 units fit before the terminator. If unit 126 is a high surrogate with its partner
  // cut off, it is dropped too and 126 units remain.
  std::size_t count = std::min<std::size_t>(units.size(), 127);
  if (count < units.size() && count > 0 && IsHighSurrogate(units[count - 1])) --count;
  std::copy_n(units.data(), count, composition);
  unsigned char reading[256] = {};
  return setString(inputMethod.Context(), SCS_SETSTR, composition, 0, reading, sizeof reading) != 0;
}

void QORUtKeyboardHook::ResetCompositionString() {
  // The mask keeps the low ten bits, the primary language without its regional variant: 0x411
  // becomes 0x11.
  const int primary = GetInputLanguage() & 0x3FF;
  if (primary == 0x11 || primary == 0x04) SetCompositionString(PLXUnicodeString());
}
