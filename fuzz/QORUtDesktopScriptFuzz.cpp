// Random desktop scripts against the library's hooks: windows created, shown, focused and
// destroyed, keys pressed and released, layouts changed, compositions, clipboard blocks of any
// size (terminated or not), the input method missing in parts, messages posted and sent, and
// queues pumped, with the keyboard hook (whose callback may unregister itself or destroy the
// hook), the user interrupt and the login assistant attached. Nothing may crash or overrun; the
// composition never exceeds 127 units after SetCompositionString.
//
// Input: a sequence of operations, each one byte choosing it followed by the bytes it reads.
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "PLXUnicodeString.h"
#include "QORUiLoginDialogAssistant.h"
#include "QORUtDebugVariable.h"
#include "QORUtKeyboardHook.h"
#include "QORUtUserInterrupt.h"
#include "Win32Layer.h"

namespace {

// An abort ends the process, which libFuzzer records as a crash with the current input. Unlike
// assert, the check stays active when NDEBUG is defined.
void Check(bool iCondition) {
  if (!iCondition) std::abort();
}

// A forward cursor over bytes it does not own, so the buffer must outlive it. What a byte means
// depends on every read before it: adding or removing a read in one operation changes how the rest
// of a stored input is decoded.
class Input {
 public:
  Input(const std::uint8_t* iData, std::size_t iSize) : _data(iData), _size(iSize) {}
  bool Empty() const { return _at >= _size; }
  // Past the end this gives 0 and does not advance, so an operation cut off by the end of the
  // input still completes, with zeros for its missing choices.
  std::uint8_t Byte() { return _at < _size ? _data[_at++] : 0; }
  std::uint16_t Word() { return static_cast<std::uint16_t>(Byte() | (Byte() << 8)); }
  std::u16string Units(std::size_t iMax) {
    // The remainder is taken by iMax + 1 so that iMax itself can occur: with 300, a word of 300
    // asks for 300 units and a word of 301 for none.
    const std::size_t count = std::min<std::size_t>(Word() % (iMax + 1), (_size - _at) / 2);
    std::u16string units;
    for (std::size_t i = 0; i < count; ++i) units.push_back(static_cast<char16_t>(Word()));
    return units;
  }
  std::vector<unsigned char> Bytes(std::size_t iMax) {
    const std::size_t count = std::min<std::size_t>(Word() % (iMax + 1), _size - _at);
    std::vector<unsigned char> bytes(_data + _at, _data + _at + count);
    _at += count;
    return bytes;
  }

 private:
  const std::uint8_t* _data;
  std::size_t _size;
  std::size_t _at = 0;
};

const wchar_t* const kClasses[] = {L"Static", L"ComboBox", L"Button", L"Edit", L"#32770"};
const wchar_t* const kTexts[] = {L"Connect",          L"User Name", L"OK", L"RestorePanel",
                                 L"Data Restoration", L"connect",   L""};
const std::uintptr_t kLayouts[] = {0x04090409, 0x04110411, 0x08040804, 0x04120412, 0x0c0a0c0a, 0};
// The posting and sending operations index this table with a literal 15. A new entry is not
// reached until both are raised, and with fewer entries they would read past the end.
const UINT kMessages[] = {WM_KEYDOWN,
                          WM_CHAR,
                          WM_LBUTTONDOWN,
                          WM_LBUTTONDBLCLK,
                          WM_MOUSEWHEEL,
                          WM_USER + 1,
                          WM_IME_CHAR,
                          WM_IME_COMPOSITION,
                          WM_IME_STARTCOMPOSITION,
                          WM_IME_SETCONTEXT,
                          WM_IME_NOTIFY,
                          WM_IME_SELECT,
                          WM_INPUTLANGCHANGE,
                          WM_CLOSE,
                          WM_COMMAND};
const char* const kImeFunctions[] = {"ImmGetContext", "ImmReleaseContext",
                                     "ImmGetCompositionStringW", "ImmSetCompositionStringW"};

// Global so that Callback can destroy the hook that is calling it. It is null from then until
// operation 21 makes another.
std::unique_ptr<QORUtKeyboardHook> gHook;
int gCallbackMode = 0;

// Mode 0 does nothing. Modes 1 and 2 change the hook while its own call is still in progress, so
// the hook must not rely on its registration, or on itself, after the callback returns.
void Callback(void*, const PLXUnicodeString&) {
  if (gCallbackMode == 1) gHook->RegisterCallback(nullptr, nullptr);
  if (gCallbackMode == 2) gHook.reset();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Static because the exit handler uses it without a capture. It is constructed before the
  // handler is registered, so it is destroyed only after the handler has run. The process id keeps
  // parallel runs from removing each other's folder.
  static std::string folder =
      (std::filesystem::temp_directory_path() / ("qorut-desktop-fuzz-" + std::to_string(getpid())))
          .string();
  std::filesystem::create_directories(folder);
  const std::string file = folder + "/" + QORUiLoginDialogAssistant::kPasswordFileName;
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // its mode changes.
  std::ofstream(file) << "fuzz-password\n";
  chmod(file.c_str(), 0600);
  setenv("PLXUserSettingPath", folder.c_str(), 1);
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  });
  setenv("QORAutoLoginUserName", "fuzzer", 1);
  QORUtDebugVariable::SetValue(PLXUnicodeString("Interrupt booleans"), true, false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize) {
  Win32DesktopReset();
  // The first window is there from the start and entries are not removed later, so the remainder
  // in window() never divides by zero.
  std::vector<HWND> windows{Win32DesktopCreateWindow(L"MainWindow", L"", 0, nullptr)};
  SetFocus(windows[0]);
  gHook = std::make_unique<QORUtKeyboardHook>();
  // Reset for each input, so that a result does not depend on the mode an earlier input left
  // behind.
  gCallbackMode = 0;
  gHook->RegisterCallback(nullptr, &Callback);
  QORUiLoginDialogAssistant::Start();
  QORUtUserInterrupt::StartTimer();
  Input input(iData, iSize);
  auto window = [&]() { return windows[input.Byte() % windows.size()]; };
  // Each step reads at least its operation byte. The limit of 256 bounds the time a long input can
  // take.
  for (int steps = 0; steps < 256 && !input.Empty(); ++steps) {
    switch (input.Byte() % 24) {
      case 0: {
        // One byte picks everything but the parent, which takes another. For example 0xE9 has the
        // three top bits set, so the window is a visible password child; 233 % 5 = 3 gives "Edit"
        // and 29 % 7 = 1 gives "User Name".
        const std::uint8_t shape = input.Byte();
        HWND parent = (shape & 0x80) ? window() : nullptr;
        const LONG style = ((shape & 0x40) ? ES_PASSWORD : 0) | ((shape & 0x20) ? WS_VISIBLE : 0);
        windows.push_back(
            Win32DesktopCreateWindow(kClasses[shape % 5], kTexts[(shape >> 3) % 7], style, parent));
        // A failed creation must not leave a null handle for later operations to pick.
        if (!windows.back()) windows.pop_back();
        break;
      }
      case 1:
        ShowWindow(window(), input.Byte() % 12);
        break;
      case 2:
        SetFocus(window());
        break;
      case 3:
        // The handle stays in the list, so later operations can also name a window that no longer
        // exists.
        DestroyWindow(window());
        break;
      case 4:
        Win32DesktopKeyDown(input.Byte());
        break;
      case 5:
        Win32DesktopKeyUp(input.Byte());
        break;
      case 6:
        Win32DesktopSetKeyboardLayout(reinterpret_cast<HKL>(kLayouts[input.Byte() % 6]));
        break;
      case 7:
        Win32DesktopStartComposition(window());
        break;
      case 8:
        Win32DesktopUpdateComposition(window(), input.Units(4096));
        break;
      case 9:
        Win32DesktopEndComposition(window(), input.Byte() & 1);
        break;
      case 10: {
        // The length counts bytes even when the format is CF_UNICODETEXT, so a block can end in
        // half a unit: 7 bytes are three units and one byte over.
        const std::vector<unsigned char> block = input.Bytes(9000);
        Win32DesktopFillClipboard(input.Byte() & 1 ? CF_UNICODETEXT : CF_TEXT, block.data(),
                                  block.size(), input.Byte() & 1 ? window() : nullptr);
        break;
      }
      case 11: {
        PLXUnicodeString text;
        QORUtKeyboardHook::GetClipboard(text);
        break;
      }
      case 12:
        QORUtKeyboardHook::SetClipboard(PLXUnicodeString(input.Units(300)));
        break;
      case 13: {
        PLXUnicodeString text;
        QORUtKeyboardHook::GetCompositionString(text);
        break;
      }
      case 14: {
        // Kept in a variable so that both readings are of the same window, even if the call moves
        // the focus.
        HWND focus = GetFocus();
        const std::u16string before = Win32DesktopGetComposition(focus);
        QORUtKeyboardHook::SetCompositionString(PLXUnicodeString(input.Units(300)));
        const std::u16string after = Win32DesktopGetComposition(focus);
        // Operation 8 can set a composition of up to 4096 units. If the call then changes nothing,
        // the text may stay longer than 127, which the first condition allows.
        Check(after == before || after.size() <= 127);
        break;
      }
      case 15:
        QORUtKeyboardHook::ResetCompositionString();
        (void)QORUtKeyboardHook::GetInputLanguage();
        break;
      case 16: {
        // For example 0x35 makes the library available, takes away ImmGetCompositionStringW (26 %
        // 4 = 2, bit 3 clear), gives the chosen window a context and reads a word for the size
        // answer.
        const std::uint8_t what = input.Byte();
        Win32DesktopSetImeLibraryAvailable(what & 1);
        Win32DesktopSetImeFunctionAvailable(kImeFunctions[(what >> 1) % 4], what & 8);
        Win32DesktopSetImeContextAvailable(window(), what & 16);
        // The word is taken as signed so that the answer can also be negative: 0xFFFF becomes -1.
        if (what & 32)
          Win32DesktopSetCompositionSizeAnswer(
              static_cast<LONG>(static_cast<std::int16_t>(input.Word())));
        else
          Win32DesktopSetCompositionSizeAnswer(std::nullopt);
        // The two top bits give 0 to 3 and the remainder folds 3 onto 0, so the cast value stays
        // within 0 to 2.
        Win32DesktopSetLocaleAnswer(static_cast<Win32DesktopLocaleAnswer>((what >> 6) % 3));
        break;
      }
      case 17:
        PostMessageW(window(), kMessages[input.Byte() % 15], input.Word(), input.Word());
        break;
      case 18: {
        const UINT message = kMessages[input.Byte() % 15];
        // WM_COMMAND's second parameter names a window, never an address.
        SendMessageW(window(), message, input.Word(),
                     message == WM_COMMAND ? 0 : static_cast<LPARAM>(input.Word()));
        break;
      }
      case 19:
        Win32DesktopPump(64);
        break;
      case 20: {
        // Starts and stops need not pair up: a script may start the timer twice or stop it when it
        // is not running.
        const std::uint8_t what = input.Byte() % 6;
        if (what == 0) QORUtUserInterrupt::StartTimer();
        if (what == 1) QORUtUserInterrupt::StopTimer();
        if (what == 2) (void)QORUtUserInterrupt::VRKCallBackForIntrrupt(0, 0);
        if (what == 3) (void)QORUtUserInterrupt::CheckForUserInterrupts();
        if (what == 4) (void)QORUtUserInterrupt::EscapeKeyPressed();
        if (what == 5) (void)QORUtUserInterrupt::WasInterrupted();
        break;
      }
      case 21:
        gCallbackMode = input.Byte() % 3;
        // Only a destroyed hook is replaced. One whose callback unregistered itself in mode 1
        // stays without a callback for the rest of the input.
        if (!gHook) {
          gHook = std::make_unique<QORUtKeyboardHook>();
          gHook->RegisterCallback(nullptr, &Callback);
        }
        break;
      case 22:
        QORUtKeyboardHook::EnableTabHook(input.Byte() & 1);
        break;
      case 23:
        QORUiLoginDialogAssistant::Start();
        Win32DesktopQueueInput(WM_CHAR, input.Byte(), 0);
        break;
    }
  }
  // The hook and the timer outlive this function unless ended here, and would otherwise carry over
  // into the next input.
  gHook.reset();
  QORUtUserInterrupt::StopTimer();
  // A bare "Connect" window ends the assistant's watching, so each input starts alike.
  ShowWindow(Win32DesktopCreateWindow(L"#32770", L"Connect", 0, nullptr), SW_SHOW);
  Win32DesktopReset();
  return 0;
}
