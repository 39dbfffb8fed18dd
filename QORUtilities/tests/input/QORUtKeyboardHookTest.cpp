// The keyboard hook: what it reports and keeps from the window, its input-method handling, and
// the clipboard, input-language and composition services.
#include "QORUtKeyboardHook.h"

#include <memory>
#include <string>
#include <vector>

#include "DesktopFixture.h"

namespace {

// Drives the keyboard hook with simulated keys, input-method messages and clipboard contents.
// Attach creates the hook object and registers Record, which appends each report to _reports. Key
// tests compare those reports with whether the key reached the window, since a key may be reported
// and withheld, or passed on in silence. The clipboard, language and composition services are
// static and are checked against the simulated desktop's state. The hook must go before the
// desktop is reset, and the Tab flag, which is set without a hook object, is switched off around
// each test.
class KeyboardHookTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    QORUtKeyboardHook::EnableTabHook(false);
  }
  void TearDown() override {
    _hook.reset();
    QORUtKeyboardHook::EnableTabHook(false);
    DesktopTest::TearDown();
  }

  // Passing false leaves the hook installed with nobody to report to, a case in which keys must
  // pass through.
  void Attach(bool iWithCallback = true) {
    _hook = std::make_unique<QORUtKeyboardHook>();
    if (iWithCallback) _hook->RegisterCallback(this, &Record);
  }
  // Static because the callback is a plain function; the fixture comes back through the context
  // pointer.
  static void Record(void* iContext, const PLXUnicodeString& iText) {
    static_cast<KeyboardHookTest*>(iContext)->_reports.push_back(iText.ConvertToUTF8());
  }

 public:
  // Public because lambdas in the tests reach these members through a KeyboardHookTest pointer,
  // which protected access from a derived test class does not allow.
  std::unique_ptr<QORUtKeyboardHook> _hook;
  std::vector<std::string> _reports;
};

struct KeyCase {
  const char* name;
  bool tabHook;
  std::vector<int> held;  // pressed first and kept down
  int key;
  const char* report;  // "" for none
  bool reachesWindow;
};

TEST_F(KeyboardHookTest, KeysAreReportedAndKeptOrPassedOn) {
  // Ctrl with C, V or Y is reported and withheld, while Ctrl+A passes. Delete needs no Ctrl, and
  // Tab depends on the flag.
  const KeyCase cases[] = {
      {"Delete", false, {}, VK_DELETE, "del", false},
      {"Ctrl+Delete", false, {VK_CONTROL}, VK_DELETE, "del", false},
      {"Tab with the flag off", false, {}, VK_TAB, "", true},
      {"Ctrl+Tab with the flag off", false, {VK_CONTROL}, VK_TAB, "", true},
      {"Tab with the flag on", true, {}, VK_TAB, "tab", false},
      {"Ctrl+C", false, {VK_CONTROL}, 'C', "ctrl+char=C", false},
      {"Ctrl+V through the left Ctrl", false, {VK_LCONTROL}, 'V', "ctrl+char=V", false},
      {"Ctrl+Y", false, {VK_CONTROL}, 'Y', "ctrl+char=Y", false},
      {"Ctrl+A", false, {VK_CONTROL}, 'A', "", true},
      {"C without Ctrl", false, {}, 'C', "", true},
      {"key code 0", false, {VK_CONTROL}, 0, "", true},
      {"key code 0xFF", false, {VK_CONTROL}, 0xFF, "", true},
  };
  for (const KeyCase& row : cases) {
    SCOPED_TRACE(row.name);
    // Each row gets a new desktop, so no held key carries over. The previous row has already
    // dropped its hook, and _main must be created anew.
    Win32DesktopReset();
    _main = Win32DesktopCreateWindow(L"MainWindow", L"", 0, nullptr);
    SetFocus(_main);
    _reports.clear();
    QORUtKeyboardHook::EnableTabHook(row.tabHook);
    Attach();
    for (int key : row.held) EXPECT_TRUE(Win32DesktopKeyDown(key));
    EXPECT_EQ(Win32DesktopKeyDown(row.key), row.reachesWindow);
    // The key-up must share the fate of the key-down, or the window would see half a keystroke.
    EXPECT_EQ(Win32DesktopKeyUp(row.key), row.reachesWindow);
    for (int key : row.held) Win32DesktopKeyUp(key);
    // An empty report stands for no call at all, not for a call with empty text.
    const std::vector<std::string> expected =
        *row.report ? std::vector<std::string>{row.report} : std::vector<std::string>{};
    EXPECT_EQ(_reports, expected);
    _hook.reset();
  }
}

TEST_F(KeyboardHookTest, WithoutCallbackDeleteReachesTheWindow) {
  Attach(false);
  EXPECT_TRUE(Win32DesktopKeyDown(VK_DELETE));
  EXPECT_TRUE(Win32DesktopKeyUp(VK_DELETE));
}

TEST_F(KeyboardHookTest, RepeatedKeyDownsAreReportedEachTimeAndALoneKeyUpNever) {
  Attach();
  // A key-up with no key-down before it is still withheld from the window, though nothing is
  // reported.
  EXPECT_FALSE(Win32DesktopKeyUp(VK_DELETE));
  EXPECT_TRUE(_reports.empty());
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Win32DesktopKeyDown(VK_DELETE));
  EXPECT_EQ(_reports, (std::vector<std::string>(3, "del")));
}

TEST_F(KeyboardHookTest, CallbackMayUnregisterItselfOrDestroyTheHook) {
  Attach();
  _hook->RegisterCallback(this, [](void* iContext, const PLXUnicodeString&) {
    auto* test = static_cast<KeyboardHookTest*>(iContext);
    test->_reports.push_back("once");
    test->_hook->RegisterCallback(nullptr, nullptr);
  });
  // The key is withheld because it was reported, even though the callback unregistered itself
  // during the call.
  EXPECT_FALSE(Win32DesktopKeyDown(VK_DELETE));
  EXPECT_TRUE(Win32DesktopKeyUp(VK_DELETE));  // nobody to report to any more
  // This callback destroys the hook object while its own hook procedure is running, so the
  // procedure must not touch the object after the callback returns.
  _hook->RegisterCallback(this, [](void* iContext, const PLXUnicodeString&) {
    static_cast<KeyboardHookTest*>(iContext)->_hook.reset();
  });
  EXPECT_FALSE(Win32DesktopKeyDown(VK_DELETE));
  EXPECT_EQ(_hook, nullptr);
  EXPECT_EQ(Win32DesktopHookCount(WH_KEYBOARD), 0);
  EXPECT_EQ(Win32DesktopHookCount(WH_CALLWNDPROC), 0);
  EXPECT_TRUE(Win32DesktopKeyUp(VK_DELETE));
  EXPECT_EQ(_reports, std::vector<std::string>{"once"});
}

TEST_F(KeyboardHookTest, ASecondObjectNeitherStealsNorRemovesTheHooks) {
  Attach();
  {
    QORUtKeyboardHook second;
    // Clearing the callback on the second object must not clear the first one's, as the Delete
    // below proves. The end of this scope must not remove the shared hooks either.
    second.RegisterCallback(nullptr, nullptr);
    EXPECT_EQ(Win32DesktopHookCount(WH_KEYBOARD), 1);
  }
  EXPECT_FALSE(Win32DesktopKeyDown(VK_DELETE));
  EXPECT_EQ(_reports, std::vector<std::string>{"del"});
  _hook.reset();
  EXPECT_EQ(Win32DesktopHookCount(WH_KEYBOARD), 0);
  EXPECT_EQ(Win32DesktopHookCount(WH_CALLWNDPROC), 0);
}

// An older window-procedure hook: it sees what the keyboard hook passes on.
std::vector<UINT> gLaterHookSaw;
LRESULT LaterHook(int iCode, WPARAM iWParam, LPARAM iLParam) {
  gLaterHookSaw.push_back(reinterpret_cast<CWPSTRUCT*>(iLParam)->message);
  return CallNextHookEx(nullptr, iCode, iWParam, iLParam);
}

TEST_F(KeyboardHookTest, InputMethodMessagesAreReportedOnlyWhileTheKeyIsDown) {
  gLaterHookSaw.clear();
  // Installed before Attach because the newest hook is called first. This one therefore sees a
  // message just when the keyboard hook passes it on.
  SetWindowsHookExW(WH_CALLWNDPROC, &LaterHook, nullptr, GetCurrentThreadId());
  Attach();
  Win32DesktopSetKeyboardLayout(reinterpret_cast<HKL>(0x04110411));
  // No key is down, so this message is not reported. It is also kept from the older hook, but a
  // WH_CALLWNDPROC hook cannot stop it from reaching the window.
  SendMessageW(_main, WM_IME_CHAR, u'a', 1);
  EXPECT_EQ(_reports, std::vector<std::string>{"lang"});
  EXPECT_EQ(gLaterHookSaw, std::vector<UINT>{WM_INPUTLANGCHANGE});
  EXPECT_EQ(CountReached(WM_IME_CHAR), 1);  // the window still gets it

  _reports.clear();
  // Held down until the composition has ended, because the reports depend on it.
  EXPECT_TRUE(Win32DesktopKeyDown('K'));
  Win32DesktopStartComposition(_main);
  Win32DesktopUpdateComposition(_main, u"\u304b");
  Win32DesktopEndComposition(_main, true);
  EXPECT_TRUE(Win32DesktopKeyUp('K'));
  EXPECT_EQ(_reports,
            (std::vector<std::string>{"imeStart", "imeComp", "imeComp", "imeChar", "imeEnd"}));
  // The notice to place the composition window was answered with a whole record, and withheld.
  EXPECT_EQ(CountReached(WM_IME_CONTROL), 1);
  // Still the single entry from the layout change: none of the composition's messages were passed
  // on to the older hook.
  EXPECT_EQ(gLaterHookSaw, std::vector<UINT>{WM_INPUTLANGCHANGE});
}

TEST_F(KeyboardHookTest, SetContextHidesTheInputMethodsOwnWindows) {
  HWND edit = Win32DesktopCreateWindow(L"Edit", L"", 0, nullptr);
  Attach();
  SetFocus(edit);
  EXPECT_EQ(Win32DesktopGetImeUiFlags(edit), 0);
  _hook.reset();
  // Focus has to leave the edit and come back, so that it is given its input context again, this
  // time without the hook.
  SetFocus(_main);
  SetFocus(edit);
  EXPECT_NE(Win32DesktopGetImeUiFlags(edit), 0);
}

// Copies the UTF-16 units as they lie in memory, two bytes each, plus two zero bytes if
// terminated: "abc" gives 6 or 8 bytes.
std::vector<unsigned char> Bytes(const std::u16string& iText, bool iTerminated) {
  std::vector<unsigned char> bytes(
      reinterpret_cast<const unsigned char*>(iText.data()),
      reinterpret_cast<const unsigned char*>(iText.data()) + iText.size() * 2);
  if (iTerminated) bytes.insert(bytes.end(), {0, 0});
  return bytes;
}

TEST_F(KeyboardHookTest, ClipboardTextIsReadNoFurtherThanItsBlock) {
  Attach();
  HWND other = Win32DesktopCreateWindow(L"Other", L"", 0, nullptr);
  struct Row {
    const char* name;
    UINT format;
    std::vector<unsigned char> block;
    std::u16string expected;
  };
  // The literal is split because b is a hex digit and would otherwise become part of the escape.
  const std::u16string lone =
      u"a\xD800"
      u"b";
  // The block size is the limit, with or without a terminator. Three bytes hold one whole unit, so
  // the odd byte is dropped and "a" remains. An empty block gives empty text, but a clipboard
  // without Unicode text leaves the caller's string as it was.
  const Row rows[] = {
      {"terminated", CF_UNICODETEXT, Bytes(u"copied", true), u"copied"},
      {"without terminator", CF_UNICODETEXT, Bytes(u"abc", false), u"abc"},
      {"odd size", CF_UNICODETEXT, {'a', 0, 'b'}, u"a"},
      {"empty block", CF_UNICODETEXT, {}, u""},
      {"lone surrogate", CF_UNICODETEXT, Bytes(lone, false), u"a\uFFFDb"},
      {"plain text only", CF_TEXT, {'t', 'x', 't', 0}, u"unchanged"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Win32DesktopFillClipboard(row.format, row.block.data(), row.block.size(), other);
    PLXUnicodeString text("unchanged");
    QORUtKeyboardHook::GetClipboard(text);
    EXPECT_EQ(text.Data(), row.expected);
  }
  // While another window holds the clipboard open, reading fails and the caller's text must
  // survive.
  Win32DesktopHoldClipboard(other);
  PLXUnicodeString text("unchanged");
  QORUtKeyboardHook::GetClipboard(text);
  EXPECT_EQ(text, "unchanged");
  Win32DesktopReleaseClipboard();
}

TEST_F(KeyboardHookTest, SetClipboardEmptiesItFirstAndLeaksNoBlock) {
  Attach();
  HWND other = Win32DesktopCreateWindow(L"Other", L"", 0, nullptr);
  const char plain[] = "plain";
  // Older text in another format, which would still be there if the clipboard were not emptied
  // first.
  Win32DesktopFillClipboard(CF_TEXT, plain, sizeof plain, other);
  QORUtKeyboardHook::SetClipboard(PLXUnicodeString("x\xF0\x9F\x98\x80"));
  EXPECT_EQ(GetClipboardOwner(), _main);
  EXPECT_FALSE(Win32DesktopClipboardBytes(CF_TEXT));
  // The emoji takes two UTF-16 units, so with x and the terminator the block has 4 units, or 8
  // bytes.
  EXPECT_EQ(Win32DesktopClipboardBytes(CF_UNICODETEXT), Bytes(u"x\U0001F600", true));
  // The one live block is the one the clipboard now holds.
  EXPECT_EQ(Win32DesktopLiveGlobalBlocks(), 1);

  Win32DesktopHoldClipboard(other);
  QORUtKeyboardHook::SetClipboard(PLXUnicodeString("refused"));
  Win32DesktopReleaseClipboard();
  // The refused text must leave no block behind; the one counted is still the earlier text's.
  EXPECT_EQ(Win32DesktopLiveGlobalBlocks(), 1);

  // 5,242,880 units, over 10 MB with the terminator, to show that long text is not cut. Replacing
  // the earlier text must also free its block, so the count stays at 1.
  std::u16string big(5 * 1024 * 1024, u'z');
  QORUtKeyboardHook::SetClipboard(PLXUnicodeString(big));
  PLXUnicodeString back;
  QORUtKeyboardHook::GetClipboard(back);
  EXPECT_EQ(back.GetLengthInChar(), static_cast<int>(big.size()));
  EXPECT_EQ(Win32DesktopLiveGlobalBlocks(), 1);
}

TEST_F(KeyboardHookTest, InputLanguageComesFromTheLayoutsLocale) {
  struct Row {
    std::uintptr_t layout;
    Win32DesktopLocaleAnswer answer;
    int expected;
  };
  // The expected value is the low word of the layout, 0x04110411 giving 0x411. The 0x0c0a rows
  // have letters among their digits, so they show that upper and lower case are both read. If the
  // locale query fails, the result must still be right.
  const Row rows[] = {
      {0x04090409, Win32DesktopLocaleAnswer::Normal, 0x409},
      {0x04110411, Win32DesktopLocaleAnswer::Normal, 0x411},
      {0x08040804, Win32DesktopLocaleAnswer::Normal, 0x804},
      {0x04120412, Win32DesktopLocaleAnswer::Normal, 0x412},
      {0x0c0a0c0a, Win32DesktopLocaleAnswer::Normal, 0xc0a},
      {0x0c0a0c0a, Win32DesktopLocaleAnswer::UpperCase, 0xc0a},
      {0x04110411, Win32DesktopLocaleAnswer::Fails, 0x411},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.expected);
    Win32DesktopSetKeyboardLayout(reinterpret_cast<HKL>(row.layout));
    Win32DesktopSetLocaleAnswer(row.answer);
    EXPECT_EQ(QORUtKeyboardHook::GetInputLanguage(), row.expected);
  }
}

TEST_F(KeyboardHookTest, CompositionStringNeedsTheInputMethodAndAContext) {
  Attach();
  // The old text shows that an empty composition clears the string and still counts as success.
  PLXUnicodeString text("old");
  EXPECT_TRUE(QORUtKeyboardHook::GetCompositionString(text));
  EXPECT_TRUE(text.IsEmpty());
  Win32DesktopUpdateComposition(_main, u"\u65e5\u672c\u8a9e");
  EXPECT_TRUE(QORUtKeyboardHook::GetCompositionString(text));
  EXPECT_EQ(text.Data(), u"\u65e5\u672c\u8a9e");

  struct Row {
    const char* name;
    std::optional<LONG> sizeAnswer;
    const char* missingFunction;
    bool library;
    bool context;
    bool expected;
    std::u16string text;
  };
  // Sizes are in bytes. A size of 3 covers one whole character, and 400 must not read past the 6
  // bytes present. A missing size function still returns true with empty text, whereas a missing
  // library, context or context function returns false. The text is emptied in every row.
  const Row rows[] = {
      {"negative size", -2, nullptr, true, true, true, u""},
      {"odd size", 3, nullptr, true, true, true, u"\u65e5"},
      {"size larger than the string", 400, nullptr, true, true, true, u"\u65e5\u672c\u8a9e"},
      {"no size function", std::nullopt, "ImmGetCompositionStringW", true, true, true, u""},
      {"no context function", std::nullopt, "ImmGetContext", true, true, false, u""},
      {"no context", std::nullopt, nullptr, true, false, false, u""},
      {"no imm32.dll", std::nullopt, nullptr, false, true, false, u""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Win32DesktopSetCompositionSizeAnswer(row.sizeAnswer);
    if (row.missingFunction) Win32DesktopSetImeFunctionAvailable(row.missingFunction, false);
    Win32DesktopSetImeLibraryAvailable(row.library);
    Win32DesktopSetImeContextAvailable(_main, row.context);
    text = PLXUnicodeString("old");
    EXPECT_EQ(QORUtKeyboardHook::GetCompositionString(text), row.expected);
    EXPECT_EQ(text.Data(), row.text);
    // Contexts and the library must be given back on every path, including the failing ones.
    EXPECT_EQ(Win32DesktopOpenImeContexts(), 0);
    EXPECT_EQ(Win32DesktopLoadedModuleCount(), 0);
    // Everything switched off for this row is put back, so that the next one fails for its own
    // reason alone.
    if (row.missingFunction) Win32DesktopSetImeFunctionAvailable(row.missingFunction, true);
    Win32DesktopSetImeLibraryAvailable(true);
    Win32DesktopSetImeContextAvailable(_main, true);
    Win32DesktopSetCompositionSizeAnswer(std::nullopt);
  }
}

TEST_F(KeyboardHookTest, SetCompositionStringNeverOverrunsItsBuffer) {
  Attach();
  // 126 letters and a surrogate pair make 128 units. A cut at 127 would split the pair, so the
  // whole pair is dropped and 126 units remain.
  std::u16string pairAtCut(126, u'a');
  pairAtCut += u"\U0001F600";
  struct Row {
    std::u16string text;
    std::u16string expected;
  };
  const Row rows[] = {
      {u"", u""},
      {std::u16string(127, u'x'), std::u16string(127, u'x')},
      {std::u16string(128, u'y'), std::u16string(127, u'y')},
      {std::u16string(4096, u'z'), std::u16string(127, u'z')},
      {pairAtCut, std::u16string(126, u'a')},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text.size());
    // Gives the empty row something to replace; otherwise it would pass even if nothing were set.
    Win32DesktopUpdateComposition(_main, u"before");
    EXPECT_TRUE(QORUtKeyboardHook::SetCompositionString(PLXUnicodeString(row.text)));
    EXPECT_EQ(Win32DesktopGetComposition(_main), row.expected);
    // The reading string is 256 zero bytes, whatever the length of the text.
    EXPECT_EQ(Win32DesktopGetLastReadingBytes(), std::vector<unsigned char>(256, 0));
  }
  Win32DesktopSetImeFunctionAvailable("ImmSetCompositionStringW", false);
  // With the function missing the call still returns true but changes nothing, so the last row's
  // 126 letters remain. Without the library it returns false.
  EXPECT_TRUE(QORUtKeyboardHook::SetCompositionString(PLXUnicodeString("kept")));
  EXPECT_EQ(Win32DesktopGetComposition(_main), std::u16string(126, u'a'));
  Win32DesktopSetImeLibraryAvailable(false);
  EXPECT_FALSE(QORUtKeyboardHook::SetCompositionString(PLXUnicodeString("x")));
}

TEST_F(KeyboardHookTest, ResetEmptiesTheCompositionForJapaneseAndChineseOnly) {
  Attach();
  const std::pair<std::uintptr_t, bool> rows[] = {
      {0x04090409, false}, {0x04110411, true},  {0x08040804, true},
      {0x04120412, false}, {0x0c0a0c0a, false},
  };
  for (const auto& [layout, empties] : rows) {
    SCOPED_TRACE(layout);
    Win32DesktopSetKeyboardLayout(reinterpret_cast<HKL>(layout));
    // Filled again for each layout, since the previous row may have emptied it.
    Win32DesktopUpdateComposition(_main, u"kana");
    QORUtKeyboardHook::ResetCompositionString();
    EXPECT_EQ(Win32DesktopGetComposition(_main).empty(), empties);
  }
}

}  // namespace
