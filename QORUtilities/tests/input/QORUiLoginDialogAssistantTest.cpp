// The login dialog assistant: the prompts it closes, the "Connect" dialog it fills and presses,
// and the password file it accepts.
#include "QORUiLoginDialogAssistant.h"

#include <sys/stat.h>

#include <string>

#include "DesktopFixture.h"
#include "PLXUnicodeString.h"
#include "QORAppEnvironment.h"
#include "QORUtTestEnvironment.h"

namespace {

// Exercises the login assistant from outside, through the simulated desktop. The fixture points
// the settings folder and user name variables at test values and writes an owner-only password
// file. A test then calls Start, shows a dialog, and checks the field texts, the minimised state,
// the WM_COMMAND recorded by DesktopTest and the number of shell hooks. A hook count of 1 means
// the assistant is still watching, 0 that it has stopped. The bytes C3 A9 are one accented letter
// in UTF-8, so the password also tests conversion.
const char kPassword[] = "s3cr\xC3\xA9t-Pw";

class LoginAssistantTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    ASSERT_FALSE(_settings.Path().empty());
    WritePassword(kPassword, 0600);
  }
  void TearDown() override {
    // A bare "Connect" window ends any watching left from the test.
    ShowWindow(Win32DesktopCreateWindow(L"#32770", L"Connect", 0, nullptr), SW_SHOW);
    // The desktop must still be there for the window above, so the base class resets it last.
    DesktopTest::TearDown();
  }

  // A failed ASSERT leaves just this helper, and the calling test goes on. The mode is set with
  // chmod after writing, so the umask has no say in it.
  void WritePassword(const std::string& iContent, mode_t iMode) {
    const std::string path = _settings.File(QORUiLoginDialogAssistant::kPasswordFileName);
    ASSERT_TRUE(WriteWholeFile(path, iContent));
    ASSERT_EQ(chmod(path.c_str(), iMode), 0);
  }

  struct Dialog {
    HWND window = nullptr;
    HWND userName = nullptr;
    HWND ok = nullptr;
    HWND password = nullptr;
  };
  // Builds the dialog hidden, children in the order given by iOrder ('L' label, 'C' combo box,
  // 'O' OK button, 'P' password edit), then shows it.
  Dialog ShowDialog(const char* iOrder, const wchar_t* iTitle = L"Connect") {
    Dialog dialog;
    dialog.window = Win32DesktopCreateWindow(L"#32770", iTitle, 0, nullptr);
    // An empty order builds a dialog with no children. Handles of parts that are not named stay
    // null.
    for (const char* part = iOrder; *part; ++part) {
      switch (*part) {
        case 'L':
          Win32DesktopCreateWindow(L"Static", L"User Name", 0, dialog.window);
          break;
        case 'C':
          dialog.userName = Win32DesktopCreateWindow(L"ComboBox", L"", 0, dialog.window);
          break;
        case 'O':
          dialog.ok = Win32DesktopCreateWindow(L"Button", L"OK", 0, dialog.window);
          break;
        case 'P':
          dialog.password = Win32DesktopCreateWindow(L"Edit", L"", ES_PASSWORD, dialog.window);
          break;
      }
    }
    // Showing comes after all children exist, because the tests expect the assistant to have
    // finished by the time this call returns.
    ShowWindow(dialog.window, SW_SHOW);
    return dialog;
  }

  // Returns the first WM_COMMAND recorded for the window. The pointer goes into _reached, so it
  // must not be used once further messages have been recorded.
  const ReachedMessage* CommandTo(HWND iWindow) const {
    for (const ReachedMessage& reached : _reached) {
      if (reached.window == iWindow && reached.message == WM_COMMAND) return &reached;
    }
    return nullptr;
  }

  // Declared before _settingsPath, whose initialiser reads its path. Destruction runs in reverse,
  // so the variable's scope ends before the folder object does.
  TestFolder _settings;
  ScopedEnvVar _settingsPath{"PLXUserSettingPath", _settings.Path()};
  ScopedEnvVar _userName{"QORAutoLoginUserName", std::string("jdoe")};
  Win32LayerDebugOutputCapture _debugOutput;
};

TEST_F(LoginAssistantTest, FillsTheConnectDialogMinimisesItAndPressesOK) {
  QORUiLoginDialogAssistant::Start();
  // A second Start while watching must not add another hook, so the count stays at 1.
  QORUiLoginDialogAssistant::Start();
  EXPECT_EQ(Win32DesktopHookCount(WH_SHELL), 1);
  const Dialog dialog = ShowDialog("LCOP");
  EXPECT_EQ(Win32DesktopWindowText(dialog.userName), L"jdoe");
  EXPECT_EQ(Win32DesktopWindowText(dialog.password), PLXUnicodeString(kPassword).ConvertToWChar());
  EXPECT_TRUE(IsIconic(dialog.window));
  const ReachedMessage* command = CommandTo(dialog.window);
  ASSERT_NE(command, nullptr);
  // The high word of wParam is the notification code, and 0 is BN_CLICKED. The button is named by
  // its handle in lParam.
  EXPECT_EQ(command->wParam, 0u);
  EXPECT_EQ(command->lParam, reinterpret_cast<LPARAM>(dialog.ok));
  EXPECT_EQ(Win32DesktopHookCount(WH_SHELL), 0);
  // The search uses the plain ASCII start of the password, so it works however the accented letter
  // would be written.
  EXPECT_EQ(_debugOutput.GetText().find("s3cr"), std::string::npos);

  // Watching ended with the first dialog, so an identical second one stays unfilled and gets no
  // command.
  const Dialog second = ShowDialog("LCOP");
  EXPECT_EQ(Win32DesktopWindowText(second.userName), L"");
  EXPECT_EQ(CommandTo(second.window), nullptr);
}

// The application environment starts the assistant when it is created, once.
TEST_F(LoginAssistantTest, CreatingTheApplicationEnvironmentStartsIt) {
  EXPECT_EQ(Win32DesktopHookCount(WH_SHELL), 0);
  QORAppEnvironment::Initialize();
  QORAppEnvironment::Initialize();
  EXPECT_EQ(Win32DesktopHookCount(WH_SHELL), 1);
  const Dialog dialog = ShowDialog("LCOP");
  EXPECT_EQ(Win32DesktopWindowText(dialog.userName), L"jdoe");
  EXPECT_NE(CommandTo(dialog.window), nullptr);
}

TEST_F(LoginAssistantTest, PasswordFieldBeforeOKGivesANullButton) {
  QORUiLoginDialogAssistant::Start();
  const Dialog dialog = ShowDialog("LCPO");
  const ReachedMessage* command = CommandTo(dialog.window);
  ASSERT_NE(command, nullptr);
  // The command is still sent, but without a button: the order LCOP gives the OK handle here, LCPO
  // gives 0.
  EXPECT_EQ(command->lParam, 0);
}

TEST_F(LoginAssistantTest, DialogsWhoseChildrenDoNotMatchAreLeftAlone) {
  // In turn: combo box before label, no combo box, no button or password, no children at all, and
  // password first.
  for (const char* order : {"CLOP", "LOP", "LC", "", "PLCO"}) {
    SCOPED_TRACE(order);
    // Each mismatched "Connect" dialog ends the watching, as the hook count of 0 below shows, so
    // every round starts it again.
    QORUiLoginDialogAssistant::Start();
    const Dialog dialog = ShowDialog(order);
    EXPECT_FALSE(IsIconic(dialog.window));
    EXPECT_EQ(CommandTo(dialog.window), nullptr);
    EXPECT_EQ(Win32DesktopHookCount(WH_SHELL), 0);
  }
}

TEST_F(LoginAssistantTest, TitlesMustMatchExactly) {
  QORUiLoginDialogAssistant::Start();
  // "Connect" has 7 characters, so this title has 255; the later ones have 256 and 1000. All but
  // the lower-case title begin with "Connect", so comparing a prefix or a cut-off title would
  // wrongly match.
  const std::wstring longTitle = L"Connect" + std::wstring(248, L'x');
  for (const std::wstring& title : {std::wstring(L"connect"), std::wstring(L"Connect "), longTitle,
                                    longTitle + L"y", L"Connect" + std::wstring(993, L'z')}) {
    SCOPED_TRACE(title.size());
    const Dialog dialog = ShowDialog("LCOP", title.c_str());
    EXPECT_EQ(CommandTo(dialog.window), nullptr);
  }
  // Unlike a dialog with the wrong children, one with the wrong title does not end the watching.
  EXPECT_EQ(Win32DesktopHookCount(WH_SHELL), 1);
}

TEST_F(LoginAssistantTest, DataRestorationPromptsAreClosed) {
  QORUiLoginDialogAssistant::Start();
  HWND restore = Win32DesktopCreateWindow(L"#32770", L"RestorePanel", WS_VISIBLE, nullptr);
  HWND restoration = Win32DesktopCreateWindow(L"#32770", L"Data Restoration", WS_VISIBLE, nullptr);
  HWND otherCase = Win32DesktopCreateWindow(L"#32770", L"restorepanel", WS_VISIBLE, nullptr);
  // Delivers queued messages first, since a posted close would not yet have destroyed the windows.
  Win32DesktopPump();
  EXPECT_FALSE(IsWindow(restore));
  EXPECT_FALSE(IsWindow(restoration));
  EXPECT_TRUE(IsWindow(otherCase));
  EXPECT_EQ(Win32DesktopHookCount(WH_SHELL), 1);
}

TEST_F(LoginAssistantTest, WithoutAUserNameNothingIsWatched) {
  for (const char* value : {static_cast<const char*>(nullptr), ""}) {
    // Overrides the fixture's "jdoe" for this round: first with the variable unset, then with it
    // set but empty.
    ScopedEnvVar name("QORAutoLoginUserName",
                      value ? std::optional<std::string>(value) : std::nullopt);
    QORUiLoginDialogAssistant::Start();
    EXPECT_EQ(Win32DesktopHookCount(WH_SHELL), 0);
    const Dialog dialog = ShowDialog("LCOP");
    EXPECT_EQ(CommandTo(dialog.window), nullptr);
  }
}

TEST_F(LoginAssistantTest, APasswordFileThatIsNotPrivateIsRefusedWithAReason) {
  struct Row {
    const char* name;
    const char* content;  // null: no file
    mode_t mode;
    const char* reason;
  };
  // Any access for group or others is enough for refusal, even write without read (0602). A file
  // holding just a line break counts as empty although it has one byte.
  const Row rows[] = {
      {"readable by everyone", kPassword, 0644, "accessible by others"},
      {"readable by the group", kPassword, 0640, "accessible by others"},
      {"writable by others", kPassword, 0602, "accessible by others"},
      {"missing", nullptr, 0600, "does not exist"},
      {"empty", "\n", 0600, "is empty"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string path = _settings.File(QORUiLoginDialogAssistant::kPasswordFileName);
    // SetUp and earlier rows leave a file behind, which would spoil the "missing" row.
    std::remove(path.c_str());
    if (row.content) WritePassword(row.content, row.mode);
    // Cleared before Start, so the reason found below belongs to this row.
    _debugOutput.Clear();
    QORUiLoginDialogAssistant::Start();
    const Dialog dialog = ShowDialog("LCOP");
    // The user name stays blank too: a refused password means the dialog is not touched at all,
    // rather than half filled.
    EXPECT_EQ(Win32DesktopWindowText(dialog.userName), L"");
    EXPECT_EQ(Win32DesktopWindowText(dialog.password), L"");
    EXPECT_FALSE(IsIconic(dialog.window));
    EXPECT_EQ(CommandTo(dialog.window), nullptr);
    EXPECT_EQ(Win32DesktopHookCount(WH_SHELL), 0);
    const std::string said = _debugOutput.GetText();
    EXPECT_NE(said.find(row.reason), std::string::npos) << said;
    EXPECT_NE(said.find(QORUiLoginDialogAssistant::kPasswordFileName), std::string::npos);
    EXPECT_EQ(said.find("s3cr"), std::string::npos);
  }
  ScopedEnvVar noSettings("PLXUserSettingPath", std::nullopt);
  _debugOutput.Clear();
  QORUiLoginDialogAssistant::Start();
  const Dialog dialog = ShowDialog("LCOP");
  EXPECT_EQ(CommandTo(dialog.window), nullptr);
  EXPECT_NE(_debugOutput.GetText().find("no settings folder"), std::string::npos);
}

}  // namespace
