/// @file
/// The user-interface services of Windows that the library calls, on an in-process desktop model:
/// windows, per-thread message queues, hook chains, key state, keyboard layouts, the clipboard
/// over global memory blocks, locale information and a loadable "imm32.dll" with its
/// input-method calls. docs/desktop-model.md describes the model; Win32DesktopDriver.h drives it.
///
/// Window texts and class names are wide texts (UTF-32 on Linux). Clipboard text and
/// input-method strings are UTF-16 code units, as Windows stores them in memory blocks.
#pragma once

#include "Win32Types.h"

DECLARE_HANDLE(HWND);
DECLARE_HANDLE(HHOOK);
DECLARE_HANDLE(HKL);
DECLARE_HANDLE(HIMC);
using HGLOBAL = HANDLE;
using LCID = DWORD;
using LCTYPE = DWORD;
using LANGID = WORD;
using SHORT = std::int16_t;

struct POINT {
  LONG x;
  LONG y;
};
struct RECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};

struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
};
using LPMSG = MSG*;

/// The record a WH_CALLWNDPROC hook receives; the window procedure then gets the message as the
/// hooks leave this record.
struct CWPSTRUCT {
  LPARAM lParam;
  WPARAM wParam;
  UINT message;
  HWND hwnd;
};

/// What the input method keeps about where it shows a composition.
struct COMPOSITIONFORM {
  DWORD dwStyle;
  POINT ptCurrentPos;
  RECT rcArea;
};

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using HOOKPROC = LRESULT (*)(int, WPARAM, LPARAM);
using WNDENUMPROC = BOOL (*)(HWND, LPARAM);
/// A function found by GetProcAddress; cast it to its real type before calling it.
using FARPROC = void (*)();

/// Hooks.
inline constexpr int WH_KEYBOARD = 2;
inline constexpr int WH_CALLWNDPROC = 4;
inline constexpr int WH_SHELL = 10;
inline constexpr int HC_ACTION = 0;
inline constexpr int HC_NOREMOVE = 3;
inline constexpr int HSHELL_WINDOWCREATED = 1;
inline constexpr int HSHELL_WINDOWDESTROYED = 2;

/// Messages.
inline constexpr UINT WM_NULL = 0x0000;
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_SIZE = 0x0005;
inline constexpr UINT WM_SETFOCUS = 0x0007;
inline constexpr UINT WM_KILLFOCUS = 0x0008;
inline constexpr UINT WM_SETTEXT = 0x000C;
inline constexpr UINT WM_GETTEXT = 0x000D;
inline constexpr UINT WM_GETTEXTLENGTH = 0x000E;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_SHOWWINDOW = 0x0018;
inline constexpr UINT WM_INPUTLANGCHANGE = 0x0051;
inline constexpr UINT WM_KEYFIRST = 0x0100;
inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_KEYUP = 0x0101;
inline constexpr UINT WM_CHAR = 0x0102;
inline constexpr UINT WM_DEADCHAR = 0x0103;
inline constexpr UINT WM_SYSKEYDOWN = 0x0104;
inline constexpr UINT WM_SYSKEYUP = 0x0105;
inline constexpr UINT WM_SYSCHAR = 0x0106;
inline constexpr UINT WM_KEYLAST = 0x0109;
inline constexpr UINT WM_IME_STARTCOMPOSITION = 0x010D;
inline constexpr UINT WM_IME_ENDCOMPOSITION = 0x010E;
inline constexpr UINT WM_IME_COMPOSITION = 0x010F;
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT WM_TIMER = 0x0113;
inline constexpr UINT WM_MOUSEFIRST = 0x0200;
inline constexpr UINT WM_MOUSEMOVE = 0x0200;
inline constexpr UINT WM_LBUTTONDOWN = 0x0201;
inline constexpr UINT WM_LBUTTONUP = 0x0202;
inline constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
inline constexpr UINT WM_RBUTTONDOWN = 0x0204;
inline constexpr UINT WM_RBUTTONUP = 0x0205;
inline constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
inline constexpr UINT WM_MBUTTONDOWN = 0x0207;
inline constexpr UINT WM_MBUTTONUP = 0x0208;
inline constexpr UINT WM_MBUTTONDBLCLK = 0x0209;
inline constexpr UINT WM_MOUSEWHEEL = 0x020A;
inline constexpr UINT WM_XBUTTONDOWN = 0x020B;
inline constexpr UINT WM_XBUTTONUP = 0x020C;
inline constexpr UINT WM_XBUTTONDBLCLK = 0x020D;
inline constexpr UINT WM_MOUSELAST = 0x020E;
inline constexpr UINT WM_IME_SETCONTEXT = 0x0281;
inline constexpr UINT WM_IME_NOTIFY = 0x0282;
inline constexpr UINT WM_IME_CONTROL = 0x0283;
inline constexpr UINT WM_IME_SELECT = 0x0285;
inline constexpr UINT WM_IME_CHAR = 0x0286;
inline constexpr UINT WM_USER = 0x0400;
inline constexpr UINT WM_APP = 0x8000;

inline constexpr UINT PM_NOREMOVE = 0x0000;
inline constexpr UINT PM_REMOVE = 0x0001;

/// Window styles and queries.
inline constexpr LONG WS_CHILD = 0x40000000;
inline constexpr LONG WS_VISIBLE = 0x10000000;
inline constexpr LONG WS_MINIMIZE = 0x20000000;
inline constexpr LONG ES_PASSWORD = 0x0020;
inline constexpr int GWL_STYLE = -16;
inline constexpr int GWL_EXSTYLE = -20;
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_RESTORE = 9;
inline constexpr int SW_FORCEMINIMIZE = 11;
inline constexpr WPARAM SIZE_RESTORED = 0;
inline constexpr WPARAM SIZE_MINIMIZED = 1;

/// Virtual keys.
inline constexpr int VK_BACK = 0x08;
inline constexpr int VK_TAB = 0x09;
inline constexpr int VK_RETURN = 0x0D;
inline constexpr int VK_SHIFT = 0x10;
inline constexpr int VK_CONTROL = 0x11;
inline constexpr int VK_MENU = 0x12;
inline constexpr int VK_ESCAPE = 0x1B;
inline constexpr int VK_SPACE = 0x20;
inline constexpr int VK_DELETE = 0x2E;
inline constexpr int VK_LSHIFT = 0xA0;
inline constexpr int VK_RSHIFT = 0xA1;
inline constexpr int VK_LCONTROL = 0xA2;
inline constexpr int VK_RCONTROL = 0xA3;
inline constexpr int VK_LMENU = 0xA4;
inline constexpr int VK_RMENU = 0xA5;

/// Clipboard formats and global memory.
inline constexpr UINT CF_TEXT = 1;
inline constexpr UINT CF_OEMTEXT = 7;
inline constexpr UINT CF_UNICODETEXT = 13;
inline constexpr UINT GMEM_FIXED = 0x0000;
inline constexpr UINT GMEM_MOVEABLE = 0x0002;
inline constexpr UINT GMEM_ZEROINIT = 0x0040;
inline constexpr UINT GMEM_SHARE = 0x2000;
inline constexpr UINT GMEM_DDESHARE = GMEM_SHARE;

/// Locale information.
inline constexpr LCTYPE LOCALE_ILANGUAGE = 0x0001;
inline constexpr LCTYPE LOCALE_SISO639LANGNAME = 0x0059;

/// Input methods.
inline constexpr DWORD GCS_COMPSTR = 0x0008;
inline constexpr DWORD GCS_RESULTSTR = 0x0800;
inline constexpr DWORD SCS_SETSTR = 0x0009;
inline constexpr LONG IMM_ERROR_NODATA = -1;
inline constexpr LONG IMM_ERROR_GENERAL = -2;
inline constexpr WPARAM IMN_SETCOMPOSITIONWINDOW = 0x000B;
inline constexpr WPARAM IMC_GETCOMPOSITIONWINDOW = 0x000B;
inline constexpr WPARAM IMC_SETCOMPOSITIONWINDOW = 0x000C;
inline constexpr LPARAM ISC_SHOWUICOMPOSITIONWINDOW = static_cast<LPARAM>(0x80000000u);
inline constexpr LPARAM ISC_SHOWUIGUIDELINE = 0x40000000;
inline constexpr LPARAM ISC_SHOWUIALLCANDIDATEWINDOW = 0x0000000F;

/// The functions of "imm32.dll", found with GetProcAddress under these names.
using ImmGetContextFunction = HIMC (*)(HWND);
using ImmReleaseContextFunction = BOOL (*)(HWND, HIMC);
/// The composition string of dwIndex into lpBuf (dwBufLen bytes); with dwBufLen 0 the size in
/// bytes it needs. Negative on error.
using ImmGetCompositionStringWFunction = LONG (*)(HIMC, DWORD, LPVOID, DWORD);
/// With SCS_SETSTR: lpComp holds the new composition as UTF-16, dwCompLen bytes of it, or up to
/// its terminating zero when dwCompLen is 0; lpRead holds dwReadLen bytes of reading string,
/// all of which are read.
using ImmSetCompositionStringWFunction = BOOL (*)(HIMC, DWORD, LPVOID, DWORD, LPVOID, DWORD);

inline constexpr DWORD ERROR_INVALID_WINDOW_HANDLE = 1400;
inline constexpr DWORD ERROR_INVALID_HOOK_HANDLE = 1404;
inline constexpr DWORD ERROR_INVALID_HANDLE = 6;
inline constexpr DWORD ERROR_INVALID_INDEX = 1413;
inline constexpr DWORD ERROR_CLIPBOARD_NOT_OPEN = 1418;
inline constexpr DWORD ERROR_HOOK_NEEDS_HMOD = 1428;
inline constexpr DWORD ERROR_PROC_NOT_FOUND = 127;
inline constexpr DWORD ERROR_NOT_LOCKED = 158;

// ---- Threads and time ----

/// The identifier of the calling thread (its kernel thread id).
ExportedByWin32Layer DWORD GetCurrentThreadId();
/// Milliseconds of a monotonic clock, as coarse as the system's tick (a few milliseconds).
ExportedByWin32Layer unsigned long long GetTickCount64();

// ---- Hooks ----

/// Installs lpfn at the head of the chain of idHook for the thread dwThreadId. A thread of 0
/// (every thread) needs a module and is refused here: NULL with ERROR_HOOK_NEEDS_HMOD.
ExportedByWin32Layer HHOOK SetWindowsHookExW(int idHook, HOOKPROC lpfn, HINSTANCE hmod,
                                             DWORD dwThreadId);
/// Removes the hook; also during its own call. FALSE with ERROR_INVALID_HOOK_HANDLE for a hook
/// that is not installed (already removed, or never a hook).
ExportedByWin32Layer BOOL UnhookWindowsHookEx(HHOOK hhk);
/// Inside a hook procedure: calls the next installed hook of the chain being run and returns
/// its answer; 0 at the end of the chain or outside a hook call.
ExportedByWin32Layer LRESULT CallNextHookEx(HHOOK hhk, int nCode, WPARAM wParam, LPARAM lParam);

// ---- Windows ----

ExportedByWin32Layer BOOL IsWindow(HWND hWnd);
ExportedByWin32Layer HWND GetParent(HWND hWnd);
/// The focus window of the calling thread, or NULL.
ExportedByWin32Layer HWND GetFocus();
/// Moves the calling thread's focus to hWnd (NULL: nowhere), sending WM_KILLFOCUS and
/// WM_SETFOCUS; returns the previous focus. A window of another thread, or a stale handle, is
/// refused: NULL and ERROR_INVALID_WINDOW_HANDLE.
ExportedByWin32Layer HWND SetFocus(HWND hWnd);
/// Copies at most nMaxCount - 1 characters of the text and a null; returns those copied, 0 for a
/// stale handle or no room.
ExportedByWin32Layer int GetWindowTextW(HWND hWnd, LPWSTR lpString, int nMaxCount);
ExportedByWin32Layer int GetWindowTextLengthW(HWND hWnd);
/// Sends WM_SETTEXT; the default procedure stores the text.
ExportedByWin32Layer BOOL SetWindowTextW(HWND hWnd, LPCWSTR lpString);
ExportedByWin32Layer int GetClassNameW(HWND hWnd, LPWSTR lpClassName, int nMaxCount);
/// GWL_STYLE or GWL_EXSTYLE; 0 and ERROR_INVALID_INDEX for another index.
ExportedByWin32Layer LONG GetWindowLongW(HWND hWnd, int nIndex);
/// Calls lpEnumFunc for every descendant of hWndParent, depth first, children in creation
/// order, until it answers FALSE. Windows destroyed meanwhile are skipped.
ExportedByWin32Layer BOOL EnumChildWindows(HWND hWndParent, WNDENUMPROC lpEnumFunc, LPARAM lParam);
/// Shows, hides or minimises the window; the first showing of a top-level window tells the
/// shell hooks of its thread HSHELL_WINDOWCREATED. Returns whether it was visible before.
ExportedByWin32Layer BOOL ShowWindow(HWND hWnd, int nCmdShow);
ExportedByWin32Layer BOOL IsWindowVisible(HWND hWnd);
ExportedByWin32Layer BOOL IsIconic(HWND hWnd);
ExportedByWin32Layer BOOL DestroyWindow(HWND hWnd);
/// The default handling: texts, closing, IME set-context and IME control.
ExportedByWin32Layer LRESULT DefWindowProcW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);

// ---- Messages ----

/// Queues the message for the thread of hWnd (NULL: a thread message of the calling thread).
ExportedByWin32Layer BOOL PostMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
/// Runs the WH_CALLWNDPROC hooks, then the window procedure; 0 for a stale handle.
ExportedByWin32Layer LRESULT SendMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
/// The first message of the calling thread's queue, posted messages before input, for hWnd (or
/// any window and the thread when NULL; thread messages only when (HWND)-1) within
/// [wMsgFilterMin, wMsgFilterMax] (both 0: every message). PM_REMOVE takes it out.
ExportedByWin32Layer BOOL PeekMessageW(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin,
                                       UINT wMsgFilterMax, UINT wRemoveMsg);
ExportedByWin32Layer BOOL TranslateMessage(const MSG* lpMsg);
ExportedByWin32Layer LRESULT DispatchMessageW(const MSG* lpMsg);

// ---- Keyboard ----

/// The key as the calling thread's messages left it: negative while down, bit 0 the toggle.
ExportedByWin32Layer SHORT GetKeyState(int nVirtKey);
/// The key as the keyboard has it now: negative while down.
ExportedByWin32Layer SHORT GetAsyncKeyState(int vKey);
/// The layout of the thread (0: the calling thread): its language in the low 16 bits.
ExportedByWin32Layer HKL GetKeyboardLayout(DWORD idThread);

// ---- Locale ----

/// LOCALE_ILANGUAGE: the language of the locale as four hexadecimal digits and a null (5 units).
/// With cchData 0, the size needed; with less room, 0 and ERROR_INSUFFICIENT_BUFFER; an unknown
/// locale or kind of information gives 0 and ERROR_INVALID_PARAMETER.
ExportedByWin32Layer int GetLocaleInfoW(LCID Locale, LCTYPE LCType, LPWSTR lpLCData, int cchData);

// ---- Clipboard ----

/// Fails while another window (or another thread) holds it open.
ExportedByWin32Layer BOOL OpenClipboard(HWND hWndNewOwner);
ExportedByWin32Layer BOOL CloseClipboard();
/// Frees every block and makes the window that opened the clipboard its owner.
ExportedByWin32Layer BOOL EmptyClipboard();
ExportedByWin32Layer HWND GetClipboardOwner();
ExportedByWin32Layer BOOL IsClipboardFormatAvailable(UINT format);
/// While open: the block of the format, owned by the clipboard, or NULL.
ExportedByWin32Layer HANDLE GetClipboardData(UINT uFormat);
/// While open and owned by the window that opened it: the clipboard takes the block and
/// returns it. Otherwise NULL and the block stays the caller's.
ExportedByWin32Layer HANDLE SetClipboardData(UINT uFormat, HANDLE hMem);

// ---- Global memory ----

/// A block of dwBytes bytes (zeroed with GMEM_ZEROINIT, else filled with 0xCD); handles are
/// never reused.
ExportedByWin32Layer HGLOBAL GlobalAlloc(UINT uFlags, SIZE_T dwBytes);
ExportedByWin32Layer LPVOID GlobalLock(HGLOBAL hMem);
/// Nonzero while the block stays locked.
ExportedByWin32Layer BOOL GlobalUnlock(HGLOBAL hMem);
/// The size in bytes asked for at allocation; 0 for a stale handle.
ExportedByWin32Layer SIZE_T GlobalSize(HGLOBAL hMem);
/// NULL when freed; the handle again for a stale handle. A block the clipboard holds is not the
/// caller's to free: that is refused with a fatal report.
ExportedByWin32Layer HGLOBAL GlobalFree(HGLOBAL hMem);

// ---- Modules loaded at run time ----

/// The desktop's own modules ("imm32.dll", matched ignoring case, ".dll" optional); any other
/// name gives NULL and ERROR_MOD_NOT_FOUND. Each load is counted.
ExportedByWin32Layer HMODULE LoadLibraryW(LPCWSTR lpLibFileName);
ExportedByWin32Layer FARPROC GetProcAddress(HMODULE hModule, LPCSTR lpProcName);
ExportedByWin32Layer BOOL FreeLibrary(HMODULE hLibModule);
