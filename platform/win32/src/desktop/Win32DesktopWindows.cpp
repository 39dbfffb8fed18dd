// The desktop model's windows, hook chains, message queues, key state, keyboard layouts and
// locale information.
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cwchar>

#include "Win32DesktopState.h"
#include "Win32Error.h"

namespace win32_desktop {

namespace {

// Not recursive: code that holds it must release it before SendMessageW, a hook or any other call
// that locks. Constant initialisation makes it usable from other files' static initialisers.
constinit std::mutex gLock;
// One counter serves windows, hooks, input contexts and the module, so a value of one kind does
// not turn up as another; it starts above zero because zero means no handle.
std::atomic<std::uintptr_t> gNextHandle{0x1000};

// One hook call in progress on this thread: the chain it runs and where the next hook starts.
struct HookCall {
  // Borrowed, not owned: it points at the caller's chain, which outlives the entry, since RunFrom
  // pops the entry before returning.
  const HookChain* chain;
  std::size_t next;
};
// A stack, because a hook may send a message that starts another chain inside the first;
// CallNextHookEx needs the innermost one.
thread_local std::vector<HookCall> tHookCalls;

// Blocks of 16: 0x100 falls in block 16, 0x3FF in 63, and 0x400 and above share block 64.
std::size_t BucketOf(UINT iMessage) { return iMessage < 0x400 ? iMessage >> 4 : 64; }

bool InRange(UINT iMessage, UINT iMin, UINT iMax) {
  if (iMin == 0 && iMax == 0) return true;
  return iMessage >= iMin && iMessage <= iMax;
}

bool MayHaveInRange(const Queue& iQueue, UINT iMin, UINT iMax) {
  // May say yes when the range holds nothing, never no when it holds something. With just 0x102
  // queued, a peek for 0x100 to 0x101 hits block 16 and walks the queue in vain; a peek for 0x200
  // to 0x20F stops here.
  if (iQueue.total == 0) return false;
  if (iMin == 0 && iMax == 0) return true;
  if (iMin > iMax) return false;
  const std::size_t first = BucketOf(iMin);
  const std::size_t last = BucketOf(iMax);
  if (last == 64 && iQueue.counts[64] != 0) return true;
  if (first == 64) return false;
  const std::size_t top = last == 64 ? 63 : last;
  // Sets the bits from first to top. Blocks 16 to 17 give upTo 0x3FFFF, less 0xFFFF, so 0x30000.
  // Block 63 is handled apart because shifting a 64-bit value by 64 is undefined.
  const std::uint64_t upTo = top == 63 ? ~std::uint64_t{0} : (std::uint64_t{1} << (top + 1)) - 1;
  const std::uint64_t range = upTo & ~((std::uint64_t{1} << first) - 1);
  return (iQueue.occupied & range) != 0;
}

bool IsSelfOrDescendant(HWND iWindow, HWND iAncestor) {
  for (HWND current = iWindow; current;) {
    if (current == iAncestor) return true;
    Window* window = Find(current);
    current = window ? window->parent : nullptr;
  }
  return false;
}

bool MatchesWindow(const MSG& iMessage, HWND iFilter) {
  if (!iFilter) return true;
  if (iFilter == reinterpret_cast<HWND>(-1)) return iMessage.hwnd == nullptr;
  return iMessage.hwnd && IsSelfOrDescendant(iMessage.hwnd, iFilter);
}

void Uncount(Queue& ioQueue, UINT iMessage) {
  // The reverse of Count, needed once for each message taken out; the bit falls when the block's
  // count reaches zero. Block 64 has no bit, since occupied holds 64.
  const std::size_t bucket = BucketOf(iMessage);
  if (--ioQueue.counts[bucket] == 0 && bucket < 64)
    ioQueue.occupied &= ~(std::uint64_t{1} << bucket);
  --ioQueue.total;
}

LRESULT RunFrom(const HookChain& iChain, std::size_t iFrom, int iCode, WPARAM iWParam,
                LPARAM iLParam) {
  // Runs one hook at most, passing over those removed since the chain was copied. The rest of the
  // chain runs only if that hook calls CallNextHookEx, and its result is the answer for the whole
  // chain.
  for (std::size_t i = iFrom; i < iChain.size(); ++i) {
    if (iChain[i]->removed.load()) continue;
    tHookCalls.push_back(HookCall{&iChain, i + 1});
    const LRESULT result = iChain[i]->proc(iCode, iWParam, iLParam);
    tHookCalls.pop_back();
    return result;
  }
  return 0;
}

HookChain ChainOf(DWORD iThread, int iType) {
  std::lock_guard<std::mutex> lock(gLock);
  ThreadDesktop& thread = ThreadOf(iThread);
  const auto found = thread.hooks.find(iType);
  // A copy, so hooks installed or removed during the run do not disturb it, and its shared
  // pointers keep each Hook alive.
  return found == thread.hooks.end() ? HookChain() : found->second;
}

int CopyText(const std::wstring& iText, LPWSTR oBuffer, int iMaxCount) {
  if (!oBuffer || iMaxCount <= 0) return 0;
  // iMaxCount includes the terminator: "hello" into 4 characters writes "hel" and returns 3.
  const std::size_t count = std::min(iText.size(), static_cast<std::size_t>(iMaxCount - 1));
  iText.copy(oBuffer, count);
  oBuffer[count] = L'\0';
  return static_cast<int>(count);
}

HWND SetFocusTo(HWND iWindow) {
  HWND previous = nullptr;
  {
    std::lock_guard<std::mutex> lock(gLock);
    if (iWindow) {
      Window* window = Find(iWindow);
      if (!window || window->thread != GetCurrentThreadId()) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
      }
    }
    ThreadDesktop& thread = ThisThread();
    previous = Find(thread.focus) ? thread.focus : nullptr;
    // Stored before the messages, so a handler that calls GetFocus sees the new window.
    thread.focus = iWindow;
  }
  if (previous == iWindow) return previous;
  const LPARAM showAll =
      ISC_SHOWUICOMPOSITIONWINDOW | ISC_SHOWUIGUIDELINE | ISC_SHOWUIALLCANDIDATEWINDOW;
  // The old window hears of the change first, and each side learns the other's handle in wParam of
  // the focus message. The lock is free here, as the handlers may call back.
  if (previous) {
    SendMessageW(previous, WM_IME_SETCONTEXT, FALSE, showAll);
    SendMessageW(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(iWindow), 0);
  }
  if (iWindow) {
    SendMessageW(iWindow, WM_IME_SETCONTEXT, TRUE, showAll);
    SendMessageW(iWindow, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
  }
  return previous;
}

}  // namespace

void Count(Queue& ioQueue, UINT iMessage) {
  const std::size_t bucket = BucketOf(iMessage);
  if (ioQueue.counts[bucket]++ == 0 && bucket < 64) ioQueue.occupied |= std::uint64_t{1} << bucket;
  ++ioQueue.total;
}

std::mutex& Lock() { return gLock; }

Desktop& State() {
  // Reachable until the process ends; never destroyed, so it outlives every caller.
  static Desktop* desktop = new Desktop;
  return *desktop;
}

ThreadDesktop& ThreadOf(DWORD iThread) {
  // Creates the part on first use, even for a thread that has not called in yet. The part sits
  // behind a unique_ptr, so its address holds when the map grows.
  std::unique_ptr<ThreadDesktop>& slot = State().threads[iThread];
  if (!slot) {
    slot = std::make_unique<ThreadDesktop>();
    slot->layout = HandleOf<HKL>(0x04090409);
  }
  return *slot;
}

ThreadDesktop& ThisThread() {
  thread_local ThreadDesktop* mine = nullptr;
  if (!mine) mine = &ThreadOf(GetCurrentThreadId());
  return *mine;
}

std::uintptr_t NewHandle() { return gNextHandle.fetch_add(0x10); }

Window* Find(HWND iWindow) {
  if (!iWindow) return nullptr;
  // The pointer is good until the window is erased, so it must not be used after the lock is
  // released; look the handle up again, as DestroyWindow does.
  const auto found = State().windows.find(Key(iWindow));
  return found == State().windows.end() ? nullptr : &found->second;
}

void QueuePosted(Queue& ioQueue, const MSG& iMessage) {
  ioQueue.posted.push_back(iMessage);
  Count(ioQueue, iMessage.message);
}

void QueueInput(Queue& ioQueue, const MSG& iMessage, bool iAtFront) {
  if (iAtFront)
    ioQueue.input.push_front(iMessage);
  else
    ioQueue.input.push_back(iMessage);
  Count(ioQueue, iMessage.message);
}

LRESULT RunHookChain(const HookChain& iChain, int iCode, WPARAM iWParam, LPARAM iLParam) {
  return RunFrom(iChain, 0, iCode, iWParam, iLParam);
}

LRESULT Deliver(HWND iWindow, UINT iMessage, WPARAM iWParam, LPARAM iLParam) {
  WNDPROC proc = nullptr;
  Win32DesktopMessageObserver observer;
  {
    std::lock_guard<std::mutex> lock(gLock);
    Window* window = Find(iWindow);
    if (!window) return 0;
    // Copied under the lock and called without it, so the observer may replace itself or destroy
    // the window; the procedure is still called with the handle.
    proc = window->proc;
    observer = State().observer;
  }
  if (observer) observer(iWindow, iMessage, iWParam, iLParam);
  return proc ? proc(iWindow, iMessage, iWParam, iLParam)
              : DefWindowProcW(iWindow, iMessage, iWParam, iLParam);
}

void TellShell(HWND iWindow, int iCode) {
  DWORD thread = 0;
  {
    std::lock_guard<std::mutex> lock(gLock);
    Window* window = Find(iWindow);
    if (!window) return;
    thread = window->thread;
  }
  const HookChain chain = ChainOf(thread, WH_SHELL);
  RunHookChain(chain, iCode, reinterpret_cast<WPARAM>(iWindow), 0);
}

}  // namespace win32_desktop

using namespace win32_desktop;

DWORD GetCurrentThreadId() {
  thread_local const DWORD id = static_cast<DWORD>(syscall(SYS_gettid));
  return id;
}

unsigned long long GetTickCount64() {
  timespec now{};
  // Milliseconds from seconds and nanoseconds: 2 s and 345678901 ns give 2345. The coarse clock
  // advances in kernel ticks, so close readings can be equal.
  clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
  return static_cast<unsigned long long>(now.tv_sec) * 1000ull +
         static_cast<unsigned long long>(now.tv_nsec / 1000000);
}

HHOOK SetWindowsHookExW(int idHook, HOOKPROC lpfn, HINSTANCE /*hmod*/, DWORD dwThreadId) {
  if (!lpfn) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // Zero would ask for a hook on all threads, which needs a module; hmod is ignored here, so such
  // a request fails.
  if (dwThreadId == 0) {
    SetLastError(ERROR_HOOK_NEEDS_HMOD);
    return nullptr;
  }
  auto hook = std::make_shared<Hook>();
  hook->handle = HandleOf<HHOOK>(NewHandle());
  hook->type = idHook;
  hook->proc = lpfn;
  hook->thread = dwThreadId;
  std::lock_guard<std::mutex> lock(gLock);
  HookChain& chain = ThreadOf(dwThreadId).hooks[idHook];
  // The newest hook runs first.
  chain.push_back(std::move(hook));
  std::rotate(chain.begin(), chain.end() - 1, chain.end());
  const std::shared_ptr<Hook>& installed = chain.front();
  State().hooks[Key(installed->handle)] = installed;
  return installed->handle;
}

BOOL UnhookWindowsHookEx(HHOOK hhk) {
  std::lock_guard<std::mutex> lock(gLock);
  const auto found = State().hooks.find(Key(hhk));
  if (found == State().hooks.end()) {
    SetLastError(ERROR_INVALID_HOOK_HANDLE);
    return FALSE;
  }
  // Keeps the Hook alive while both the chain and the map let go of it. The removed flag then
  // stops chain copies already running, and the erase covers later runs.
  std::shared_ptr<Hook> hook = found->second;
  hook->removed = true;
  HookChain& chain = ThreadOf(hook->thread).hooks[hook->type];
  std::erase(chain, hook);
  State().hooks.erase(found);
  return TRUE;
}

LRESULT CallNextHookEx(HHOOK /*hhk*/, int nCode, WPARAM wParam, LPARAM lParam) {
  if (tHookCalls.empty()) return 0;
  // Copied, because RunFrom pushes onto the same vector and a reference could dangle. The run
  // resumes behind the current hook.
  const HookCall call = tHookCalls.back();
  return RunFrom(*call.chain, call.next, nCode, wParam, lParam);
}

BOOL IsWindow(HWND hWnd) {
  std::lock_guard<std::mutex> lock(gLock);
  return Find(hWnd) ? TRUE : FALSE;
}

HWND GetParent(HWND hWnd) {
  std::lock_guard<std::mutex> lock(gLock);
  Window* window = Find(hWnd);
  return window ? window->parent : nullptr;
}

HWND GetFocus() {
  std::lock_guard<std::mutex> lock(gLock);
  HWND focus = ThisThread().focus;
  return Find(focus) ? focus : nullptr;
}

HWND SetFocus(HWND hWnd) { return SetFocusTo(hWnd); }

int GetWindowTextW(HWND hWnd, LPWSTR lpString, int nMaxCount) {
  std::lock_guard<std::mutex> lock(gLock);
  Window* window = Find(hWnd);
  if (!window) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    if (lpString && nMaxCount > 0) lpString[0] = L'\0';
    return 0;
  }
  return CopyText(window->text, lpString, nMaxCount);
}

int GetWindowTextLengthW(HWND hWnd) {
  std::lock_guard<std::mutex> lock(gLock);
  Window* window = Find(hWnd);
  return window ? static_cast<int>(window->text.size()) : 0;
}

BOOL SetWindowTextW(HWND hWnd, LPCWSTR lpString) {
  if (!IsWindow(hWnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // Sent as a message, so hooks, the observer and the window procedure take part, and the
  // procedure's answer decides the result. GetWindowTextW reads the stored text directly instead.
  return SendMessageW(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpString)) ? TRUE : FALSE;
}

int GetClassNameW(HWND hWnd, LPWSTR lpClassName, int nMaxCount) {
  std::lock_guard<std::mutex> lock(gLock);
  Window* window = Find(hWnd);
  if (!window) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  return CopyText(window->className, lpClassName, nMaxCount);
}

LONG GetWindowLongW(HWND hWnd, int nIndex) {
  std::lock_guard<std::mutex> lock(gLock);
  Window* window = Find(hWnd);
  if (!window) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  if (nIndex == GWL_STYLE) return window->style;
  if (nIndex == GWL_EXSTYLE) return 0;
  SetLastError(ERROR_INVALID_INDEX);
  return 0;
}

BOOL EnumChildWindows(HWND hWndParent, WNDENUMPROC lpEnumFunc, LPARAM lParam) {
  if (!lpEnumFunc) return FALSE;
  std::vector<HWND> order;
  {
    std::lock_guard<std::mutex> lock(gLock);
    Window* parent = Find(hWndParent);
    if (!parent) return FALSE;
    // Parents come before their children, and siblings in order. Pushing in reverse lets the first
    // child pop first: children A and B, with A1 under A, give A, A1, B.
    std::vector<HWND> pending(parent->children.rbegin(), parent->children.rend());
    while (!pending.empty()) {
      HWND next = pending.back();
      pending.pop_back();
      order.push_back(next);
      if (Window* child = Find(next))
        pending.insert(pending.end(), child->children.rbegin(), child->children.rend());
    }
  }
  for (HWND child : order) {
    // The callback runs unlocked and may destroy windows still on the list, so each is checked
    // again. Stopping early still returns TRUE.
    if (!IsWindow(child)) continue;
    if (!lpEnumFunc(child, lParam)) break;
  }
  return TRUE;
}

BOOL ShowWindow(HWND hWnd, int nCmdShow) {
  bool wasVisible = false;
  bool firstShowing = false;
  bool minimised = false;
  {
    std::lock_guard<std::mutex> lock(gLock);
    Window* window = Find(hWnd);
    if (!window) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    wasVisible = (window->style & WS_VISIBLE) != 0;
    const bool wasMinimised = (window->style & WS_MINIMIZE) != 0;
    switch (nCmdShow) {
      case SW_HIDE:
        window->style &= ~WS_VISIBLE;
        break;
      case SW_SHOWMINIMIZED:
      case SW_MINIMIZE:
      case SW_FORCEMINIMIZE:
      case 7:  // SW_SHOWMINNOACTIVE
        window->style |= WS_VISIBLE | WS_MINIMIZE;
        minimised = !wasMinimised;
        break;
      case SW_SHOWNORMAL:
      case SW_RESTORE:
        window->style = (window->style | WS_VISIBLE) & ~WS_MINIMIZE;
        break;
      default:
        window->style |= WS_VISIBLE;
        break;
    }
    // The shell hears of a top-level window once, at its first showing; hiding and showing it
    // again is silent.
    if ((window->style & WS_VISIBLE) && !window->everShown && !window->parent) {
      window->everShown = true;
      firstShowing = true;
    }
  }
  if (minimised) SendMessageW(hWnd, WM_SIZE, SIZE_MINIMIZED, 0);
  if (firstShowing) TellShell(hWnd, HSHELL_WINDOWCREATED);
  return wasVisible ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND hWnd) {
  std::lock_guard<std::mutex> lock(gLock);
  Window* window = Find(hWnd);
  return window && (window->style & WS_VISIBLE) ? TRUE : FALSE;
}

BOOL IsIconic(HWND hWnd) {
  std::lock_guard<std::mutex> lock(gLock);
  Window* window = Find(hWnd);
  return window && (window->style & WS_MINIMIZE) ? TRUE : FALSE;
}

BOOL DestroyWindow(HWND hWnd) {
  std::vector<HWND> children;
  bool wasShownTopLevel = false;
  {
    std::lock_guard<std::mutex> lock(gLock);
    Window* window = Find(hWnd);
    if (!window) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    // Copied, because each child's DestroyWindow erases itself from the parent's own list.
    children = window->children;
    wasShownTopLevel = window->everShown && !window->parent;
  }
  // WM_DESTROY reaches the parent before its children are destroyed. The shell is told while the
  // window is still in the map, since TellShell looks up its thread there.
  SendMessageW(hWnd, WM_DESTROY, 0, 0);
  for (HWND child : children) DestroyWindow(child);
  if (wasShownTopLevel) TellShell(hWnd, HSHELL_WINDOWDESTROYED);
  std::lock_guard<std::mutex> lock(gLock);
  // Looked up again: a handler may have destroyed the window meanwhile, and the pointer from
  // before is no longer usable.
  Window* window = Find(hWnd);
  if (!window) return TRUE;
  if (Window* parent = Find(window->parent)) std::erase(parent->children, hWnd);
  if (window->context) State().contexts.erase(Key(window->context));
  ThreadDesktop& thread = ThreadOf(window->thread);
  if (thread.focus == hWnd) thread.focus = nullptr;
  State().windows.erase(Key(hWnd));
  return TRUE;
}

LRESULT DefWindowProcW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  switch (Msg) {
    case WM_CLOSE:
      DestroyWindow(hWnd);
      return 0;
    case WM_SETTEXT: {
      std::lock_guard<std::mutex> lock(gLock);
      Window* window = Find(hWnd);
      if (!window) return FALSE;
      const auto* text = reinterpret_cast<LPCWSTR>(lParam);
      window->text = text ? std::wstring(text) : std::wstring();
      return TRUE;
    }
    case WM_GETTEXT: {
      std::lock_guard<std::mutex> lock(gLock);
      Window* window = Find(hWnd);
      if (!window) return 0;
      // Capped before the cast, since a larger wParam could turn into a negative int and copy
      // nothing.
      return CopyText(window->text, reinterpret_cast<LPWSTR>(lParam),
                      static_cast<int>(std::min<WPARAM>(wParam, 0x7FFFFFFF)));
    }
    case WM_GETTEXTLENGTH: {
      std::lock_guard<std::mutex> lock(gLock);
      Window* window = Find(hWnd);
      return window ? static_cast<LRESULT>(window->text.size()) : 0;
    }
    case WM_IME_SETCONTEXT: {
      std::lock_guard<std::mutex> lock(gLock);
      if (Window* window = Find(hWnd)) window->imeUiFlags = lParam;
      return 0;
    }
    case WM_IME_CONTROL: {
      // The input method writes or reads the whole record.
      std::lock_guard<std::mutex> lock(gLock);
      Window* window = Find(hWnd);
      auto* form = reinterpret_cast<COMPOSITIONFORM*>(lParam);
      if (!window || !form) return 1;
      if (wParam == IMC_GETCOMPOSITIONWINDOW) {
        std::memcpy(form, &window->compositionForm, sizeof(COMPOSITIONFORM));
        return 0;
      }
      if (wParam == IMC_SETCOMPOSITIONWINDOW) {
        std::memcpy(&window->compositionForm, form, sizeof(COMPOSITIONFORM));
        return 0;
      }
      return 1;
    }
    default:
      return 0;
  }
}

BOOL PostMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  std::lock_guard<std::mutex> lock(gLock);
  // With no window the message goes to the caller's own queue, otherwise to the queue of the
  // window's thread, whichever thread posts.
  DWORD thread = GetCurrentThreadId();
  if (hWnd) {
    Window* window = Find(hWnd);
    if (!window) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    thread = window->thread;
  }
  MSG message{hWnd, Msg, wParam, lParam, static_cast<DWORD>(GetTickCount64()), {0, 0}};
  QueuePosted(ThreadOf(thread).queue, message);
  return TRUE;
}

LRESULT SendMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  DWORD thread = 0;
  {
    std::lock_guard<std::mutex> lock(gLock);
    Window* window = Find(hWnd);
    if (!window) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return 0;
    }
    thread = window->thread;
  }
  // Hooks get a pointer to this record, and delivery reads message, wParam and lParam back from
  // it, so a hook can change them; a changed window handle has no effect. All of it runs on the
  // calling thread, even for another thread's window.
  CWPSTRUCT record{lParam, wParam, Msg, hWnd};
  const HookChain chain = ChainOf(thread, WH_CALLWNDPROC);
  if (!chain.empty()) RunHookChain(chain, HC_ACTION, TRUE, reinterpret_cast<LPARAM>(&record));
  return Deliver(hWnd, record.message, record.wParam, record.lParam);
}

BOOL PeekMessageW(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg) {
  std::lock_guard<std::mutex> lock(gLock);
  Queue& queue = ThisThread().queue;
  if (!MayHaveInRange(queue, wMsgFilterMin, wMsgFilterMax)) return FALSE;
  for (std::deque<MSG>* part : {&queue.posted, &queue.input}) {
    for (auto message = part->begin(); message != part->end(); ++message) {
      if (!InRange(message->message, wMsgFilterMin, wMsgFilterMax)) continue;
      if (!MatchesWindow(*message, hWnd)) continue;
      if (lpMsg) *lpMsg = *message;
      if (wRemoveMsg & PM_REMOVE) {
        // Before the erase, which invalidates the iterator. Without PM_REMOVE the message stays
        // and the same peek finds it again.
        Uncount(queue, message->message);
        part->erase(message);
      }
      return TRUE;
    }
  }
  return FALSE;
}

BOOL TranslateMessage(const MSG* lpMsg) {
  if (!lpMsg || lpMsg->message != WM_KEYDOWN) return FALSE;
  const auto key = static_cast<int>(lpMsg->wParam & 0xFF);
  // Read before the lock below, because GetKeyState takes it.
  const bool control = GetKeyState(VK_CONTROL) < 0;
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  WPARAM character = 0;
  if (key >= 'A' && key <= 'Z') {
    // For key A: 1 with Ctrl, 65 with Shift, otherwise 97. Ctrl wins when both are down, and the
    // toggle bits play no part.
    character = static_cast<WPARAM>(control ? key - 'A' + 1 : (shift ? key : key + 32));
  } else if (key >= '0' && key <= '9') {
    character = static_cast<WPARAM>(key);
  } else if (key == VK_RETURN || key == VK_ESCAPE || key == VK_SPACE || key == VK_TAB ||
             key == VK_BACK) {
    character = static_cast<WPARAM>(key);
  }
  if (character == 0) return FALSE;
  std::lock_guard<std::mutex> lock(gLock);
  MSG message{lpMsg->hwnd, WM_CHAR, character, lpMsg->lParam, lpMsg->time, lpMsg->pt};
  // At the front, so the character comes before key events already waiting; posted messages are
  // still found before it.
  QueueInput(ThisThread().queue, message, true);
  return TRUE;
}

LRESULT DispatchMessageW(const MSG* lpMsg) {
  if (!lpMsg || !lpMsg->hwnd) return 0;
  // Goes to Deliver directly, so WH_CALLWNDPROC hooks see sent messages but not dispatched ones.
  return Deliver(lpMsg->hwnd, lpMsg->message, lpMsg->wParam, lpMsg->lParam);
}

SHORT GetKeyState(int nVirtKey) {
  std::lock_guard<std::mutex> lock(gLock);
  // The mask keeps the index in range: 0x141 reads entry 0x41. A state of 0x81 gives -32767,
  // negative for down with bit 0 for the toggle.
  const BYTE state = ThisThread().keyState[static_cast<std::size_t>(nVirtKey) & 0xFF];
  SHORT result = (state & 0x80) ? static_cast<SHORT>(-32768) : SHORT{0};
  if (state & 0x01) result = static_cast<SHORT>(result | 1);
  return result;
}

SHORT GetAsyncKeyState(int vKey) {
  std::lock_guard<std::mutex> lock(gLock);
  // Read from the desktop-wide table, which changes before the hooks run, so a press that a hook
  // swallowed shows as down here while GetKeyState does not change.
  return State().asyncDown[static_cast<std::size_t>(vKey) & 0xFF] ? static_cast<SHORT>(-32768)
                                                                  : SHORT{0};
}

HKL GetKeyboardLayout(DWORD idThread) {
  std::lock_guard<std::mutex> lock(gLock);
  return idThread == 0 ? ThisThread().layout : ThreadOf(idThread).layout;
}

int GetLocaleInfoW(LCID Locale, LCTYPE LCType, LPWSTR lpLCData, int cchData) {
  Win32DesktopLocaleAnswer answer;
  {
    std::lock_guard<std::mutex> lock(gLock);
    answer = State().localeAnswer;
  }
  LANGID language = static_cast<LANGID>(Locale & 0xFFFF);
  if (language == 0x0400 || language == 0x0800) language = 0x0409;
  if (answer == Win32DesktopLocaleAnswer::Fails || language == 0 ||
      (LCType & 0x7FFFFFFF) != LOCALE_ILANGUAGE || cchData < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  wchar_t digits[8] = {};
  // The two forms differ only when the number has a letter digit: 0x040c gives "040c" or "040C",
  // while 0x0409 looks the same in both.
  std::swprintf(digits, 8, answer == Win32DesktopLocaleAnswer::UpperCase ? L"%04X" : L"%04x",
                static_cast<unsigned>(language));
  // Four digits and the terminator make 5. A zero size asks for that count; a smaller buffer is
  // refused rather than filled in part.
  if (cchData == 0) return 5;
  if (!lpLCData || cchData < 5) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::wmemcpy(lpLCData, digits, 5);
  return 5;
}
