// The desktop model: hook chains, stale handles, queues and their filters, the clipboard over
// global memory, locale answers, the input-method module and what the default procedure writes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "Win32Layer.h"

namespace {

// The desktop model is shared by the whole process, so it is reset on both sides of a case. The
// cases count hooks, queued messages and global blocks from zero and rely on that.
class Win32DesktopTest : public ::testing::Test {
 protected:
  void SetUp() override { Win32DesktopReset(); }
  void TearDown() override { Win32DesktopReset(); }
};

// Hooks are plain function pointers and cannot capture, so they record their calls here. A case
// must clear the list before it compares it.
std::vector<std::string> gCalls;
// Handle that SelfRemovingHook removes. It has to be assigned before the first key event, because
// the hook reads it while it runs.
HHOOK gSelfRemoving = nullptr;

// Passes null as the current hook and still expects the chain to go on. The 1 it adds shows in the
// sum that its result passed through here.
LRESULT FirstHook(int iCode, WPARAM iWParam, LPARAM iLParam) {
  gCalls.push_back("first");
  return CallNextHookEx(nullptr, iCode, iWParam, iLParam) + 1;
}
// Removes itself while the chain is running. The second removal must fail because the handle is
// already gone, yet the same handle must still lead CallNextHookEx to the next hook.
LRESULT SelfRemovingHook(int iCode, WPARAM iWParam, LPARAM iLParam) {
  gCalls.push_back("self-removing");
  EXPECT_TRUE(UnhookWindowsHookEx(gSelfRemoving));
  EXPECT_FALSE(UnhookWindowsHookEx(gSelfRemoving));
  return CallNextHookEx(gSelfRemoving, iCode, iWParam, iLParam) + 10;
}
// Ends the chain: it calls no further hook and its 100 is the base to which the others add, 100 +
// 10 + 1 = 111.
LRESULT LastHook(int, WPARAM, LPARAM) {
  gCalls.push_back("last");
  return 100;
}

TEST_F(Win32DesktopTest, HookChainRunsNewestFirstAndSurvivesSelfRemoval) {
  gCalls.clear();
  const DWORD thread = GetCurrentThreadId();
  // Installed in the reverse of the expected order, since the hook set last is called first.
  ASSERT_TRUE(SetWindowsHookExW(WH_KEYBOARD, &LastHook, nullptr, thread));
  gSelfRemoving = SetWindowsHookExW(WH_KEYBOARD, &SelfRemovingHook, nullptr, thread);
  ASSERT_TRUE(SetWindowsHookExW(WH_KEYBOARD, &FirstHook, nullptr, thread));
  EXPECT_FALSE(Win32DesktopKeyDown('A'));  // the chain answered 111: the key is kept
  EXPECT_EQ(gCalls, (std::vector<std::string>{"first", "self-removing", "last"}));
  // Three hooks were installed and one took itself out during the key-down.
  EXPECT_EQ(Win32DesktopHookCount(WH_KEYBOARD), 2);
  gCalls.clear();
  // Without the self-removing hook the answer is 100 + 1 = 101, still not zero, so the key-up is
  // kept from the window too.
  EXPECT_FALSE(Win32DesktopKeyUp('A'));
  EXPECT_EQ(gCalls, (std::vector<std::string>{"first", "last"}));
  // A null module together with thread 0, which stands for all threads, is refused.
  EXPECT_EQ(SetWindowsHookExW(WH_SHELL, &LastHook, nullptr, 0), nullptr);
  // No hook is running at this point, so there is no chain to continue and the answer is 0.
  EXPECT_EQ(CallNextHookEx(nullptr, 0, 0, 0), 0);
}

TEST_F(Win32DesktopTest, StaleHandlesReachNothing) {
  HWND window = Win32DesktopCreateWindow(L"Edit", L"text", 0, nullptr);
  ASSERT_TRUE(IsWindow(window));
  EXPECT_TRUE(DestroyWindow(window));
  // The reset must not start the handle values over: the window created next gets a different
  // handle, so the old one cannot reach it by accident.
  Win32DesktopReset();
  HWND other = Win32DesktopCreateWindow(L"Edit", L"other", 0, nullptr);
  EXPECT_NE(other, window);
  EXPECT_FALSE(IsWindow(window));
  // Starts as "x" so that the check for a null at the front proves the failed call wrote to the
  // buffer and did not merely return 0.
  WCHAR text[8] = {L'x'};
  EXPECT_EQ(GetWindowTextW(window, text, 8), 0);
  EXPECT_EQ(text[0], L'\0');
  EXPECT_FALSE(PostMessageW(window, WM_USER, 0, 0));
  EXPECT_EQ(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0), 0);
  EXPECT_EQ(SetFocus(window), nullptr);
  // SetFocus also returns null when no window had the focus before, so the null alone does not
  // tell a failure; the error code does.
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}

TEST_F(Win32DesktopTest, PeekFiltersByRangeAndLeavesMessagesWithoutRemove) {
  HWND window = Win32DesktopCreateWindow(L"Main", L"", 0, nullptr);
  SetFocus(window);
  // Three messages of different kinds are put in the queue: a posted one, a mouse message and a
  // key-down, which goes to the window with the focus.
  PostMessageW(window, WM_USER + 1, 1, 0);
  Win32DesktopQueueInput(WM_LBUTTONDOWN, 0, 0);
  ASSERT_TRUE(Win32DesktopKeyDown(VK_ESCAPE));
  MSG message{};
  // The key-down has not been translated yet, so the range that holds only WM_CHAR finds nothing.
  EXPECT_FALSE(PeekMessageW(&message, nullptr, WM_CHAR, WM_CHAR, PM_NOREMOVE));
  // The range skips the posted message and the mouse message and picks the key-down behind them.
  // PM_NOREMOVE leaves all three queued, as the count below shows.
  ASSERT_TRUE(PeekMessageW(&message, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE));
  EXPECT_EQ(message.message, WM_KEYDOWN);
  EXPECT_EQ(message.wParam, static_cast<WPARAM>(VK_ESCAPE));
  EXPECT_EQ(message.hwnd, window);
  EXPECT_EQ(Win32DesktopQueuedCount(), 3u);
  // Posted messages come before input.
  ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.message, WM_USER + 1);
  ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.message, WM_LBUTTONDOWN);
  EXPECT_EQ(Win32DesktopQueuedCount(), 1u);
  // The pressed state is the sign bit of the result, hence the test for a negative number. Both
  // calls see the key as down although its message is still waiting in the queue.
  EXPECT_LT(GetKeyState(VK_ESCAPE), 0);
  EXPECT_LT(GetAsyncKeyState(VK_ESCAPE), 0);
  // Pumping turns the key-down into its character.
  std::vector<UINT> reached;
  Win32DesktopSetMessageObserver(
      [&](HWND, UINT iMessage, WPARAM, LPARAM) { reached.push_back(iMessage); });
  // One message was left, the key-down; dispatching it adds the WM_CHAR, which the same pump also
  // takes out, so the count is 2.
  EXPECT_EQ(Win32DesktopPump(), 2);
  EXPECT_EQ(reached, (std::vector<UINT>{WM_KEYDOWN, WM_CHAR}));
}

TEST_F(Win32DesktopTest, ShellHookHearsOfTopLevelWindowsWhenFirstShown) {
  // Static because the hook lambda must convert to a function pointer and so cannot capture a
  // local. It keeps its contents between runs in one process, hence the clear.
  static std::vector<HWND> created;
  created.clear();
  SetWindowsHookExW(
      WH_SHELL,
      [](int iCode, WPARAM iWParam, LPARAM iLParam) -> LRESULT {
        if (iCode == HSHELL_WINDOWCREATED) created.push_back(reinterpret_cast<HWND>(iWParam));
        return CallNextHookEx(nullptr, iCode, iWParam, iLParam);
      },
      nullptr, GetCurrentThreadId());
  // Builds the tree dialog > (first > inner, second), all without a visible style, so nothing is
  // announced yet.
  HWND dialog = Win32DesktopCreateWindow(L"#32770", L"Connect", 0, nullptr);
  HWND first = Win32DesktopCreateWindow(L"Static", L"one", 0, dialog);
  HWND inner = Win32DesktopCreateWindow(L"Static", L"inner", 0, first);
  HWND second = Win32DesktopCreateWindow(L"Edit", L"two", 0, dialog);
  EXPECT_TRUE(created.empty());
  // Shown, hidden and shown again, the dialog is announced once, and its three children are not
  // announced at all.
  ShowWindow(dialog, SW_SHOW);
  ShowWindow(dialog, SW_HIDE);
  ShowWindow(dialog, SW_SHOW);
  EXPECT_EQ(created, std::vector<HWND>{dialog});
  static std::vector<HWND> order;
  order.clear();
  EnumChildWindows(
      dialog,
      [](HWND iChild, LPARAM) -> BOOL {
        order.push_back(iChild);
        return TRUE;
      },
      0);
  // The enumeration goes depth first: a child's own children come before its next sibling.
  EXPECT_EQ(order, (std::vector<HWND>{first, inner, second}));
  // The style passed at creation was 0; having a parent is what added WS_CHILD.
  EXPECT_EQ(GetWindowLongW(second, GWL_STYLE) & WS_CHILD, WS_CHILD);
  ShowWindow(dialog, SW_FORCEMINIMIZE);
  EXPECT_TRUE(IsIconic(dialog));
}

TEST_F(Win32DesktopTest, ClipboardRefusesDataFromWindowsThatDoNotOwnIt) {
  HWND mine = Win32DesktopCreateWindow(L"Main", L"", 0, nullptr);
  HWND other = Win32DesktopCreateWindow(L"Other", L"", 0, nullptr);
  const char16_t text[] = u"abc";
  // Filled on behalf of the other window, which makes that window the owner. The size covers three
  // letters and the null, 4 units of 2 bytes, 8 in all.
  Win32DesktopFillClipboard(CF_UNICODETEXT, text, sizeof text, other);
  ASSERT_TRUE(OpenClipboard(mine));
  HGLOBAL block = GlobalAlloc(GMEM_SHARE, 8);
  EXPECT_EQ(GlobalSize(block), 8u);
  // Opening the clipboard does not make a window its owner. Data is refused until EmptyClipboard
  // has passed the ownership to the window that opened it.
  EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, block), nullptr);
  ASSERT_TRUE(EmptyClipboard());
  EXPECT_EQ(GetClipboardOwner(), mine);
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  // Success is answered with the handle itself, and reading gives back that same block, not a
  // copy.
  EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, block), block);
  EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), block);
  EXPECT_TRUE(CloseClipboard());
  // The block stays alive after closing because the clipboard still holds it, and it is the only
  // one left.
  EXPECT_EQ(Win32DesktopLiveGlobalBlocks(), 1);
  Win32DesktopHoldClipboard(other);
  EXPECT_FALSE(OpenClipboard(mine));
  Win32DesktopReleaseClipboard();
  EXPECT_TRUE(OpenClipboard(mine));
  EXPECT_TRUE(CloseClipboard());
  HGLOBAL loose = GlobalAlloc(GMEM_ZEROINIT, 4);
  EXPECT_EQ(GlobalFree(loose), nullptr);
  // GlobalFree returns null on success and the handle on failure, so freeing a second time gives
  // the handle back.
  EXPECT_EQ(GlobalFree(loose), loose);
  EXPECT_EQ(GlobalSize(loose), 0u);
}

TEST_F(Win32DesktopTest, LocaleInformationNamesTheLanguageInFourHexDigits) {
  WCHAR digits[5] = {};
  // A size of 0 asks only for the length needed: four digits and the null, 5.
  EXPECT_EQ(GetLocaleInfoW(0x0c0a, LOCALE_ILANGUAGE, nullptr, 0), 5);
  EXPECT_EQ(GetLocaleInfoW(0x0c0a, LOCALE_ILANGUAGE, digits, 5), 5);
  EXPECT_EQ(std::wstring(digits), L"0c0a");
  // Four units would hold the digits but not the null, so the call fails and does not cut the text
  // short.
  EXPECT_EQ(GetLocaleInfoW(0x0c0a, LOCALE_ILANGUAGE, digits, 4), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  Win32DesktopSetLocaleAnswer(Win32DesktopLocaleAnswer::UpperCase);
  GetLocaleInfoW(0x0c0a, LOCALE_ILANGUAGE, digits, 5);
  EXPECT_EQ(std::wstring(digits), L"0C0A");
  Win32DesktopSetLocaleAnswer(Win32DesktopLocaleAnswer::Fails);
  EXPECT_EQ(GetLocaleInfoW(0x0409, LOCALE_ILANGUAGE, digits, 5), 0);
  // The low word of a layout handle is its language, here 0x0409. It is answered even while the
  // locale query is set to fail.
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(GetKeyboardLayout(0)) & 0xFFFF, 0x409u);
}

TEST_F(Win32DesktopTest, InputMethodModuleAndComposition) {
  HWND window = Win32DesktopCreateWindow(L"Edit", L"", 0, nullptr);
  EXPECT_EQ(LoadLibraryW(L"user32.dll"), nullptr);
  HMODULE imm = LoadLibraryW(L"IMM32.DLL");
  ASSERT_NE(imm, nullptr);
  auto getContext = reinterpret_cast<ImmGetContextFunction>(GetProcAddress(imm, "ImmGetContext"));
  auto getString = reinterpret_cast<ImmGetCompositionStringWFunction>(
      GetProcAddress(imm, "ImmGetCompositionStringW"));
  auto setString = reinterpret_cast<ImmSetCompositionStringWFunction>(
      GetProcAddress(imm, "ImmSetCompositionStringW"));
  ASSERT_TRUE(getContext && getString && setString);
  EXPECT_EQ(GetProcAddress(imm, "ImmNoSuchFunction"), nullptr);
  HIMC context = getContext(window);
  ASSERT_NE(context, nullptr);
  Win32DesktopUpdateComposition(window, u"\u65e5\u672c");
  // Lengths are in bytes: two UTF-16 units make 4.
  EXPECT_EQ(getString(context, GCS_COMPSTR, nullptr, 0), 4);
  char16_t units[4] = {};
  EXPECT_EQ(getString(context, GCS_COMPSTR, units, 3), 3);  // never more than the buffer
  char16_t text[] = u"xy";
  unsigned char reading[256] = {};
  // The text length is given as 0, yet the whole null-terminated "xy" becomes the composition. The
  // reading buffer is recorded with its full 256 bytes.
  EXPECT_TRUE(setString(context, SCS_SETSTR, text, 0, reading, sizeof reading));
  EXPECT_EQ(Win32DesktopGetComposition(window), u"xy");
  EXPECT_EQ(Win32DesktopGetLastReadingBytes().size(), 256u);
  // The module stays loaded and its function stays callable; only the context is now refused.
  Win32DesktopSetImeContextAvailable(window, false);
  EXPECT_EQ(getContext(window), nullptr);
  EXPECT_TRUE(FreeLibrary(imm));
  // One load matched by one free brings the count back to 0.
  EXPECT_EQ(Win32DesktopLoadedModuleCount(), 0);
  Win32DesktopSetImeLibraryAvailable(false);
  EXPECT_EQ(LoadLibraryW(L"imm32.dll"), nullptr);
}

TEST_F(Win32DesktopTest, DefaultProcedureWritesTheWholeCompositionRecord) {
  HWND window = Win32DesktopCreateWindow(L"Edit", L"", 0, nullptr);
  COMPOSITIONFORM form{};
  // Only one field differs from zero, so reading 7 back shows that the record really made the
  // round trip.
  form.rcArea.bottom = 7;
  EXPECT_EQ(SendMessageW(window, WM_IME_CONTROL, IMC_SETCOMPOSITIONWINDOW,
                         reinterpret_cast<LPARAM>(&form)),
            0);
  COMPOSITIONFORM read{};
  // Filled with ones so that a field the procedure leaves out shows up: dwStyle would then read
  // 0xFFFFFFFF and not 0.
  std::memset(&read, 0xFF, sizeof read);
  SendMessageW(window, WM_IME_CONTROL, IMC_GETCOMPOSITIONWINDOW, reinterpret_cast<LPARAM>(&read));
  EXPECT_EQ(read.rcArea.bottom, 7);
  EXPECT_EQ(read.dwStyle, 0u);
  EXPECT_TRUE(SetWindowTextW(window, L"typed"));
  EXPECT_EQ(Win32DesktopWindowText(window), L"typed");
}

TEST_F(Win32DesktopTest, QueuesAndHooksBelongToTheirThread) {
  HWND window = Win32DesktopCreateWindow(L"Main", L"", 0, nullptr);
  DWORD otherThread = 0;
  std::thread other([&] {
    // Written by the other thread and read only after join, so the two threads do not race for it.
    otherThread = GetCurrentThreadId();
    EXPECT_TRUE(PostMessageW(window, WM_USER + 7, 0, 0));  // lands in the window's thread
    PostMessageW(nullptr, WM_USER + 8, 0, 0);              // a message of this thread
    SetWindowsHookExW(WH_KEYBOARD, &LastHook, nullptr, GetCurrentThreadId());
    MSG message{};
    // The message for the window was posted first, but this thread does not see it; its own queue
    // starts with WM_USER + 8.
    EXPECT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(message.message, WM_USER + 8);
  });
  other.join();
  EXPECT_NE(otherThread, GetCurrentThreadId());
  EXPECT_EQ(Win32DesktopQueuedCount(), 1u);
  MSG message{};
  // A window handle of -1 selects only messages that have no window. The one queued here belongs
  // to a window, so nothing is found.
  ASSERT_TRUE(PeekMessageW(&message, reinterpret_cast<HWND>(-1), 0, 0, PM_NOREMOVE) == FALSE);
  ASSERT_TRUE(PeekMessageW(&message, window, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.message, WM_USER + 7);
  EXPECT_EQ(Win32DesktopHookCount(WH_KEYBOARD), 0);
  EXPECT_TRUE(Win32DesktopKeyDown('Q'));  // the other thread's hook is not this thread's
}

}  // namespace
