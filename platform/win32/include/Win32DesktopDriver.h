/// @file
/// Drives the desktop model for tests and for the tool: creates windows, moves the focus, presses
/// and releases keys, changes the keyboard layout, composes input-method text, fills the
/// clipboard, pumps queues, and changes what the model's services answer. Every call acts on the
/// calling thread's part of the desktop. docs/desktop-model.md describes the model.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Win32Desktop.h"

/// Destroys every window, hook, queue, clipboard block and composition, and puts every answer
/// back to its default. Handles given out before stay stale: they are never handed out again.
ExportedByWin32Layer void Win32DesktopReset();

/// Creates a window of the calling thread. A top-level window (no parent) created visible
/// tells the shell hooks at once; create a dialog hidden, add its children, then ShowWindow it.
/// iProc NULL means DefWindowProcW. NULL for a stale parent.
ExportedByWin32Layer HWND Win32DesktopCreateWindow(const wchar_t* iClassName, const wchar_t* iText,
                                                   LONG iStyle, HWND iParent,
                                                   WNDPROC iProc = nullptr);

/// Called for every message that reaches a window procedure, before the procedure runs; empty
/// to stop. Returns the previous observer.
using Win32DesktopMessageObserver = std::function<void(HWND, UINT, WPARAM, LPARAM)>;
ExportedByWin32Layer Win32DesktopMessageObserver
Win32DesktopSetMessageObserver(Win32DesktopMessageObserver iObserver);

/// Key events: the key changes on the keyboard (GetAsyncKeyState), the calling thread's
/// WH_KEYBOARD hooks see it (HC_ACTION, the key code, the keystroke flags), and unless a hook
/// answers nonzero the thread's key state changes and WM_KEYDOWN or WM_KEYUP is queued for the
/// focus window. Returns whether the message was queued. A key-down of a key already down is an
/// auto-repeat.
ExportedByWin32Layer bool Win32DesktopKeyDown(int iVirtualKey);
ExportedByWin32Layer bool Win32DesktopKeyUp(int iVirtualKey);
/// Queues an input message (a character, a mouse button) for the focus window as the keyboard
/// or mouse would.
ExportedByWin32Layer void Win32DesktopQueueInput(UINT iMessage, WPARAM iWParam, LPARAM iLParam);

/// Takes every queued message of the calling thread out in order (at most iLimit), translating
/// key-downs into characters and dispatching each; returns how many were dispatched.
ExportedByWin32Layer int Win32DesktopPump(int iLimit = 10000);
/// The number of messages queued for the calling thread.
ExportedByWin32Layer std::size_t Win32DesktopQueuedCount();

/// Makes iLayout the calling thread's layout and sends WM_INPUTLANGCHANGE to its focus window.
ExportedByWin32Layer void Win32DesktopSetKeyboardLayout(HKL iLayout);
/// How GetLocaleInfoW answers LOCALE_ILANGUAGE: as Windows does (lower-case digits), with
/// upper-case digits, or failing.
enum class Win32DesktopLocaleAnswer { Normal, UpperCase, Fails };
ExportedByWin32Layer void Win32DesktopSetLocaleAnswer(Win32DesktopLocaleAnswer iAnswer);

/// Input method. A composition belongs to a window; these send what an input method sends:
/// WM_IME_STARTCOMPOSITION, WM_IME_COMPOSITION for each change, and at the end the result as
/// WM_IME_COMPOSITION, one WM_IME_CHAR per unit, and WM_IME_ENDCOMPOSITION.
ExportedByWin32Layer void Win32DesktopStartComposition(HWND iWindow);
ExportedByWin32Layer void Win32DesktopUpdateComposition(HWND iWindow, const std::u16string& iText);
ExportedByWin32Layer void Win32DesktopEndComposition(HWND iWindow, bool iCommit);
/// The window's composition string now.
ExportedByWin32Layer std::u16string Win32DesktopGetComposition(HWND iWindow);
/// Whether "imm32.dll" can be loaded; whether one of its functions is found.
ExportedByWin32Layer void Win32DesktopSetImeLibraryAvailable(bool iAvailable);
ExportedByWin32Layer void Win32DesktopSetImeFunctionAvailable(const char* iName, bool iAvailable);
/// Whether the window has an input context (ImmGetContext gives none without).
ExportedByWin32Layer void Win32DesktopSetImeContextAvailable(HWND iWindow, bool iAvailable);
/// Makes ImmGetCompositionStringW answer a size query (no buffer) with iBytes instead of the
/// real size; nullopt for the real size.
ExportedByWin32Layer void Win32DesktopSetCompositionSizeAnswer(std::optional<LONG> iBytes);
/// The reading-string bytes the last ImmSetCompositionStringW call was handed.
ExportedByWin32Layer std::vector<unsigned char> Win32DesktopGetLastReadingBytes();
/// Contexts handed out by ImmGetContext and not yet released; loads of modules not yet freed.
ExportedByWin32Layer int Win32DesktopOpenImeContexts();
ExportedByWin32Layer int Win32DesktopLoadedModuleCount();
/// The lParam of the last WM_IME_SETCONTEXT the window's default procedure handled.
ExportedByWin32Layer LPARAM Win32DesktopGetImeUiFlags(HWND iWindow);

/// Clipboard. Empties it and stores a copy of iBytes bytes under iFormat, owned by iOwner.
/// The block is exactly that size: a text without its terminator stays without one.
ExportedByWin32Layer void Win32DesktopFillClipboard(UINT iFormat, const void* iData,
                                                    std::size_t iBytes, HWND iOwner);
/// The bytes stored under iFormat, or nullopt.
ExportedByWin32Layer std::optional<std::vector<unsigned char>> Win32DesktopClipboardBytes(
    UINT iFormat);
/// Keeps the clipboard open for iWindow (as another program would) until released.
ExportedByWin32Layer void Win32DesktopHoldClipboard(HWND iWindow);
ExportedByWin32Layer void Win32DesktopReleaseClipboard();
/// Global memory blocks allocated and not yet freed (those the clipboard holds included).
ExportedByWin32Layer int Win32DesktopLiveGlobalBlocks();

/// Hooks installed for the calling thread of the given type.
ExportedByWin32Layer int Win32DesktopHookCount(int iHookType);
/// The window's text and its show state, for checks.
ExportedByWin32Layer std::wstring Win32DesktopWindowText(HWND iWindow);
