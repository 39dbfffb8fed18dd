// The desktop model's driver: what the keyboard, the user and other programs would do.
#include "Win32DesktopDriver.h"

#include "Win32DesktopState.h"

using namespace win32_desktop;

namespace {

// The generic key that a left or right modifier also presses.
int GenericOf(int iKey) {
  switch (iKey) {
    case VK_LSHIFT:
    case VK_RSHIFT:
      return VK_SHIFT;
    case VK_LCONTROL:
    case VK_RCONTROL:
      return VK_CONTROL;
    case VK_LMENU:
    case VK_RMENU:
      return VK_MENU;
    default:
      return 0;
  }
}

// Takes a key event in steps: the desktop-wide down table changes first, then the keyboard hooks
// see the event, and the thread's key state and queue change only if the hooks let it through. A
// nonzero hook result returns false with the down table already changed. The code indexes two
// 256-entry arrays, so one outside 0 to 0xFF is refused.
bool KeyEvent(int iKey, bool iDown) {
  if (iKey < 0 || iKey > 0xFF) return false;
  const auto key = static_cast<std::size_t>(iKey);
  bool wasDown = false;
  HookChain chain;
  {
    std::lock_guard<std::mutex> lock(Lock());
    wasDown = State().asyncDown[key];
    State().asyncDown[key] = iDown;
    if (const int generic = GenericOf(iKey))
      State().asyncDown[static_cast<std::size_t>(generic)] = iDown;
    const auto found = ThisThread().hooks.find(WH_KEYBOARD);
    if (found != ThisThread().hooks.end()) chain = found->second;
  }
  // Repeat count 1; bit 30 the previous state; bit 31 set for a release.
  std::uint32_t flags = 1;
  // A first press gives 0x00000001, a repeated press 0x40000001 and a release after a press
  // 0xC0000001.
  if (wasDown) flags |= 1u << 30;
  if (!iDown) flags |= 1u << 31;
  const auto lParam = static_cast<LPARAM>(flags);
  if (!chain.empty() && RunHookChain(chain, HC_ACTION, key, lParam) != 0) return false;
  std::lock_guard<std::mutex> lock(Lock());
  ThreadDesktop& thread = ThisThread();
  const int generic = GenericOf(iKey);
  // A left or right modifier changes two entries: VK_LSHIFT also moves VK_SHIFT, which
  // TranslateMessage reads. A key without a generic form yields 0, and that entry is skipped.
  for (std::size_t changed : {key, static_cast<std::size_t>(generic)}) {
    if (changed == static_cast<std::size_t>(generic) && generic == 0) continue;
    BYTE& state = thread.keyState[changed];
    if (iDown) {
      // The toggle bit flips only on the change from up to down, so repeats leave it alone. From
      // 0x00, a press gives 0x81, the release 0x01, the next press 0x80 and its release 0x00.
      if (!(state & 0x80)) state ^= 0x01;
      state |= 0x80;
    } else {
      state &= static_cast<BYTE>(~0x80);
    }
  }
  HWND focus = Find(thread.focus) ? thread.focus : nullptr;
  MSG message{focus,  iDown ? WM_KEYDOWN : WM_KEYUP,        key,
              lParam, static_cast<DWORD>(GetTickCount64()), {0, 0}};
  QueueInput(thread.queue, message);
  return true;
}

}  // namespace

void Win32DesktopReset() {
  // Only top-level windows are listed, since DestroyWindow takes their children along. The list is
  // made first because destroying changes the map, and the observer is cleared before that so it
  // hears nothing of the teardown.
  std::vector<HWND> topLevel;
  {
    std::lock_guard<std::mutex> lock(Lock());
    for (const auto& [key, window] : State().windows) {
      if (!window.parent) topLevel.push_back(HandleOf<HWND>(key));
    }
  }
  Win32DesktopSetMessageObserver(nullptr);
  // Hooks go first, so tearing the windows down reaches no hook.
  {
    std::lock_guard<std::mutex> lock(Lock());
    // The removed flag also reaches chain copies that are already running, which clearing the maps
    // alone would not.
    for (auto& [key, hook] : State().hooks) hook->removed = true;
    State().hooks.clear();
    for (auto& [id, thread] : State().threads) thread->hooks.clear();
  }
  for (HWND window : topLevel) DestroyWindow(window);
  std::lock_guard<std::mutex> lock(Lock());
  Desktop& desktop = State();
  desktop.windows.clear();
  desktop.contexts.clear();
  for (auto& [id, thread] : desktop.threads) {
    // The thread's part is emptied in place, because ThisThread caches a pointer to it; the layout
    // returns to the value ThreadOf gives a new part.
    thread->queue = Queue();
    thread->focus = nullptr;
    thread->layout = HandleOf<HKL>(0x04090409);
    thread->keyState.fill(0);
  }
  desktop.asyncDown.fill(false);
  desktop.clipboardData.clear();
  desktop.blocks.clear();
  desktop.clipboardOpen = false;
  desktop.clipboardThread = 0;
  desktop.clipboardOpener = nullptr;
  desktop.clipboardOwner = nullptr;
  desktop.imeAvailable = true;
  desktop.missingImeFunctions.clear();
  desktop.compositionSizeAnswer.reset();
  desktop.lastReadingBytes.clear();
  desktop.openContexts = 0;
  desktop.loadedModules = 0;
  desktop.localeAnswer = Win32DesktopLocaleAnswer::Normal;
}

HWND Win32DesktopCreateWindow(const wchar_t* iClassName, const wchar_t* iText, LONG iStyle,
                              HWND iParent, WNDPROC iProc) {
  const auto handle = HandleOf<HWND>(NewHandle());
  {
    std::lock_guard<std::mutex> lock(Lock());
    Window* parent = nullptr;
    if (iParent && !(parent = Find(iParent))) return nullptr;
    Window window;
    window.className = iClassName ? iClassName : L"";
    window.text = iText ? iText : L"";
    window.style = iStyle;
    window.parent = iParent;
    window.thread = GetCurrentThreadId();
    window.proc = iProc;
    if (iParent) window.style |= WS_CHILD;
    State().windows[Key(handle)] = std::move(window);
    // The parent pointer survives the insertion above, since an unordered_map does not move its
    // elements when it grows.
    if (parent) parent->children.push_back(handle);
  }
  if (!iParent && (iStyle & WS_VISIBLE)) {
    {
      std::lock_guard<std::mutex> lock(Lock());
      // Marked before the shell is told, so a later ShowWindow does not announce the window again.
      Find(handle)->everShown = true;
    }
    TellShell(handle, HSHELL_WINDOWCREATED);
  }
  return handle;
}

Win32DesktopMessageObserver Win32DesktopSetMessageObserver(Win32DesktopMessageObserver iObserver) {
  std::lock_guard<std::mutex> lock(Lock());
  Win32DesktopMessageObserver previous = std::move(State().observer);
  State().observer = std::move(iObserver);
  return previous;
}

bool Win32DesktopKeyDown(int iVirtualKey) { return KeyEvent(iVirtualKey, true); }

bool Win32DesktopKeyUp(int iVirtualKey) { return KeyEvent(iVirtualKey, false); }

// Goes straight to the calling thread's input queue; hooks, key state and the down table are not
// touched.
void Win32DesktopQueueInput(UINT iMessage, WPARAM iWParam, LPARAM iLParam) {
  std::lock_guard<std::mutex> lock(Lock());
  ThreadDesktop& thread = ThisThread();
  HWND focus = Find(thread.focus) ? thread.focus : nullptr;
  QueueInput(thread.queue,
             MSG{focus, iMessage, iWParam, iLParam, static_cast<DWORD>(GetTickCount64()), {0, 0}});
}

int Win32DesktopPump(int iLimit) {
  int dispatched = 0;
  MSG message{};
  // Messages that the dispatched ones add are pumped too, up to the limit. A letter key press
  // counts as two: its WM_KEYDOWN, then the WM_CHAR that TranslateMessage puts at the front.
  while (dispatched < iLimit && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
    ++dispatched;
  }
  return dispatched;
}

std::size_t Win32DesktopQueuedCount() {
  std::lock_guard<std::mutex> lock(Lock());
  return ThisThread().queue.total;
}

void Win32DesktopSetKeyboardLayout(HKL iLayout) {
  HWND focus = nullptr;
  {
    std::lock_guard<std::mutex> lock(Lock());
    ThreadDesktop& thread = ThisThread();
    // Stored before the message goes out, so a handler that calls GetKeyboardLayout gets the new
    // layout.
    thread.layout = iLayout;
    focus = Find(thread.focus) ? thread.focus : nullptr;
  }
  if (focus) SendMessageW(focus, WM_INPUTLANGCHANGE, 0, reinterpret_cast<LPARAM>(iLayout));
}

void Win32DesktopSetLocaleAnswer(Win32DesktopLocaleAnswer iAnswer) {
  std::lock_guard<std::mutex> lock(Lock());
  State().localeAnswer = iAnswer;
}

int Win32DesktopHookCount(int iHookType) {
  std::lock_guard<std::mutex> lock(Lock());
  const auto found = ThisThread().hooks.find(iHookType);
  return found == ThisThread().hooks.end() ? 0 : static_cast<int>(found->second.size());
}

std::wstring Win32DesktopWindowText(HWND iWindow) {
  std::lock_guard<std::mutex> lock(Lock());
  Window* window = Find(iWindow);
  return window ? window->text : std::wstring();
}
