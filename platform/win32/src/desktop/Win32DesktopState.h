// The state of the desktop model, shared by its sources. One lock guards it; it is never held
// while a hook, a window procedure or the message observer runs, so they may call back into
// the model. Internal to the layer.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "Win32Desktop.h"
#include "Win32DesktopDriver.h"

namespace win32_desktop {

struct Window {
  std::wstring className;
  std::wstring text;
  LONG style = 0;
  HWND parent = nullptr;
  std::vector<HWND> children;
  DWORD thread = 0;
  WNDPROC proc = nullptr;
  bool everShown = false;
  HIMC context = nullptr;
  bool hasContext = true;
  bool composing = false;
  std::u16string composition;
  COMPOSITIONFORM compositionForm{};
  LPARAM imeUiFlags = 0;
};

struct Hook {
  HHOOK handle = nullptr;
  int type = 0;
  HOOKPROC proc = nullptr;
  DWORD thread = 0;
  std::atomic<bool> removed{false};
};
using HookChain = std::vector<std::shared_ptr<Hook>>;

// Posted messages and input messages wait apart, as on Windows: a peek looks at the posted ones
// first. The counts by block of 16 message numbers let a peek for a range answer "nothing"
// without walking the queue.
struct Queue {
  std::deque<MSG> posted;
  std::deque<MSG> input;
  std::array<std::uint32_t, 65> counts{};
  // Bit b set while block b (of the first 64) holds a message.
  std::uint64_t occupied = 0;
  std::size_t total = 0;
};

struct ThreadDesktop {
  Queue queue;
  HWND focus = nullptr;
  HKL layout = nullptr;
  std::map<int, HookChain> hooks;
  std::array<BYTE, 256> keyState{};
};

struct Block {
  std::unique_ptr<unsigned char[]> data;
  std::size_t size = 0;
  int locks = 0;
  bool heldByClipboard = false;
};

struct Desktop {
  std::unordered_map<std::uintptr_t, Window> windows;
  // Never erased, so a thread's pointer to its own part stays valid across resets.
  std::unordered_map<DWORD, std::unique_ptr<ThreadDesktop>> threads;
  std::unordered_map<std::uintptr_t, std::shared_ptr<Hook>> hooks;
  std::array<bool, 256> asyncDown{};
  std::unordered_map<std::uintptr_t, Block> blocks;

  bool clipboardOpen = false;
  DWORD clipboardThread = 0;
  HWND clipboardOpener = nullptr;
  HWND clipboardOwner = nullptr;
  std::map<UINT, HGLOBAL> clipboardData;

  bool imeAvailable = true;
  std::set<std::string> missingImeFunctions;
  std::optional<LONG> compositionSizeAnswer;
  std::vector<unsigned char> lastReadingBytes;
  int openContexts = 0;
  int loadedModules = 0;
  std::unordered_map<std::uintptr_t, HWND> contexts;

  Win32DesktopLocaleAnswer localeAnswer = Win32DesktopLocaleAnswer::Normal;
  Win32DesktopMessageObserver observer;
};

std::mutex& Lock();
Desktop& State();
// The calling thread's part of the desktop; the lock must be held.
ThreadDesktop& ThisThread();
ThreadDesktop& ThreadOf(DWORD iThread);
// A handle value never given out before.
std::uintptr_t NewHandle();

inline std::uintptr_t Key(const void* iHandle) { return reinterpret_cast<std::uintptr_t>(iHandle); }
template <class H>
H HandleOf(std::uintptr_t iValue) {
  return reinterpret_cast<H>(iValue);
}

// The window, or null; the lock must be held.
Window* Find(HWND iWindow);

// Counts a message into the queue's blocks; QueuePosted and QueueInput do it.
void Count(Queue& ioQueue, UINT iMessage);
void QueuePosted(Queue& ioQueue, const MSG& iMessage);
void QueueInput(Queue& ioQueue, const MSG& iMessage, bool iAtFront = false);

// Runs the chain from its first live hook; 0 when none is live.
LRESULT RunHookChain(const HookChain& iChain, int iCode, WPARAM iWParam, LPARAM iLParam);
// Calls the observer, then the window procedure (DefWindowProcW when it has none).
LRESULT Deliver(HWND iWindow, UINT iMessage, WPARAM iWParam, LPARAM iLParam);
// Tells the shell hooks of the window's thread.
void TellShell(HWND iWindow, int iCode);

}  // namespace win32_desktop
