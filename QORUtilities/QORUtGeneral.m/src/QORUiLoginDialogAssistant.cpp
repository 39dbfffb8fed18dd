/*
 * Fills in and confirms the Connect dialog by itself when QORAutoLoginUserName is set. Start
 * installs a shell hook on the calling thread; when a window titled Connect is created, the hook
 * walks its child windows, which finds the user name box, the OK button and the password field.
 * The password is read from a private settings file only at that point. All steps share mContext,
 * and the hook is removed after the first Connect dialog, whether or not the login data could be
 * entered.
 */
#include "QORUiLoginDialogAssistant.h"

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "PLXEnvironment.h"
#include "PLXPrivateFile.h"
#include "PLXUnicodeString.h"
#include "QORUtAssert.h"
#include "QORUtEnvServices.h"
#include "Win32Desktop.h"

namespace {

// The context the hook procedure and the child-window walk share.
struct AssistantContext {
  HWND dialog = nullptr;
  HWND okButton = nullptr;
  HWND userNameBox = nullptr;
  HHOOK hook = nullptr;
  // Set between the "User Name" label and the next combo box, which is how that box is recognised.
  bool labelSeen = false;
  std::wstring userName;
};
AssistantContext mContext;

constexpr int kTextBuffer = 256;
// The too-large message in ReadPassword repeats this figure as text, so change both together.
constexpr std::size_t kMaxPasswordBytes = 4096;

// Clearing the handle makes a second call harmless, which matters because ChildWindowProc,
// ShellHookProc and the unload object all call this.
void RemoveHook() {
  if (mContext.hook) UnhookWindowsHookEx(mContext.hook);
  mContext.hook = nullptr;
}

// A hook still installed when the library goes is removed with it.
struct QORUiLoginDialogAssistantUnload {
  // Defined after mContext and therefore destroyed before it, so the context is still alive here.
  ~QORUiLoginDialogAssistantUnload() { RemoveHook(); }
} theUnload;

// A password as wide text that wipes itself when it goes.
class Secret {
 public:
  Secret() = default;
  // Copying is forbidden so that no second buffer with the password can arise.
  Secret(const Secret&) = delete;
  Secret& operator=(const Secret&) = delete;
  ~Secret() { Wipe(); }

  void Wipe() {
    // Must come before clear(), after which the size would be 0 and the characters would stay in
    // memory.
    PLXWipeMemory(_text.data(), _text.size() * sizeof(wchar_t));
    _text.clear();
  }
  // Decodes UTF-8 into a buffer sized once (bad sequences become U+FFFD); a final line end goes.
  void Decode(const std::vector<char>& iBytes) {
    Wipe();
    std::size_t size = iBytes.size();
    while (size > 0 && (iBytes[size - 1] == '\n' || iBytes[size - 1] == '\r')) --size;
    // Each step of the loop consumes at least one byte and adds one character, so this capacity
    // also covers the final null. A reallocation would leave an unwiped copy behind.
    _text.reserve(size + 1);
    for (std::size_t i = 0; i < size;) {
      const auto lead = static_cast<unsigned char>(iBytes[i]);
      // The lead byte gives the sequence length; 0 marks a byte that cannot start one. For C3 A9
      // the length is 2, the lead contributes 3, and (3 << 6) | 0x29 gives 0xE9.
      const std::size_t length = lead < 0x80         ? 1
                                 : (lead >> 5) == 6  ? 2
                                 : (lead >> 4) == 14 ? 3
                                 : (lead >> 3) == 30 ? 4
                                                     : 0;
      char32_t code = length == 1   ? lead
                      : length == 2 ? lead & 0x1F
                      : length == 3 ? lead & 0x0F
                                    : lead & 0x07;
      bool good = length != 0 && i + length <= size;
      for (std::size_t k = 1; good && k < length; ++k) {
        const auto next = static_cast<unsigned char>(iBytes[i + k]);
        good = (next & 0xC0) == 0x80;
        code = (code << 6) | (next & 0x3F);
      }
      // Refuses overlong forms, values above 0x10FFFF and surrogates. C0 AF would decode to 0x2F,
      // which needs only one byte.
      if (good && ((length == 2 && code < 0x80) || (length == 3 && code < 0x800) ||
                   (length == 4 && (code < 0x10000 || code > 0x10FFFF)) ||
                   (code >= 0xD800 && code <= 0xDFFF)))
        good = false;
      _text.push_back(good ? static_cast<wchar_t>(code) : L'\xFFFD');
      // After a bad sequence only one byte is skipped, so decoding can resume at the next valid
      // lead byte. C0 AF gives two U+FFFD.
      i += good ? length : 1;
    }
    _text.push_back(L'\0');
  }
  // A decoded text always ends with a null, so size 1 is empty too, as is size 0 before any
  // decoding.
  [[nodiscard]] bool Empty() const { return _text.size() <= 1; }
  [[nodiscard]] const wchar_t* Text() const { return _text.data(); }

 private:
  std::vector<wchar_t> _text;
};

// Says why the password was not used, on the debugger output and on standard error, as ssh
// does for a key file that others may read. Never names the password itself.
void Refuse(const std::string& iMessage) {
  const std::string line = "QORUiLoginDialogAssistant: " + iMessage + "\n";
  QORUtOutputDebugString(line.c_str());
  std::fputs(line.c_str(), stderr);
}

// Reads the password file; on failure says why (never what it holds) and returns false.
bool ReadPassword(Secret& oPassword) {
  PLXUnicodeString path;
  if (FAILED(QORUtEnvServices::GetPathInSettings(
          PLXUnicodeString(QORUiLoginDialogAssistant::kPasswordFileName), path))) {
    Refuse(
        "no settings folder (PLXUserSettingPath) for the auto-login password; the Connect "
        "dialog is left to the user");
    return false;
  }
  // Only the copy shown in messages gets forward slashes; the file is opened by the path as
  // received.
  std::string shown = path.ConvertToUTF8();
  for (char& c : shown) {
    if (c == '\\') c = '/';
  }
  std::vector<char> bytes;
  const PLXPrivateFileStatus status =
      PLXReadPrivateFile(path.ConvertToUTF8().c_str(), bytes, kMaxPasswordBytes);
  switch (status) {
    case PLXPrivateFileStatus::Read:
      break;
    case PLXPrivateFileStatus::Missing:
      Refuse("the auto-login password file " + shown +
             " does not exist; the Connect dialog is "
             "left to the user");
      return false;
    case PLXPrivateFileStatus::OpenToOthers:
      Refuse("the auto-login password file " + shown +
             " is accessible by others and is "
             "ignored; it must belong to you and be readable by you alone (chmod 600)");
      return false;
    case PLXPrivateFileStatus::NotAFile:
    case PLXPrivateFileStatus::Unreadable:
      Refuse("the auto-login password file " + shown + " cannot be read");
      return false;
    case PLXPrivateFileStatus::TooLarge:
      Refuse("the auto-login password file " + shown +
             " is larger than 4096 bytes and is "
             "ignored");
      return false;
  }
  oPassword.Decode(bytes);
  // The raw bytes hold the password as well, so they are wiped as soon as it is decoded.
  PLXWipeMemory(bytes.data(), bytes.size());
  // A file holding nothing but line ends also counts as empty, because Decode strips them.
  if (oPassword.Empty()) {
    Refuse("the auto-login password file " + shown +
           " is empty; the Connect dialog is left to "
           "the user");
    return false;
  }
  return true;
}

bool Is(const wchar_t* iText, const wchar_t* iExpected) {
  return std::wcscmp(iText, iExpected) == 0;
}

// Called for each child window; TRUE continues the walk and FALSE ends it. It depends on the
// enumeration order: label, then combo box, then password field, with the OK button before the
// password field if its handle is to be known.
BOOL ChildWindowProc(HWND iChild, LPARAM iContext) {
  auto& context = *reinterpret_cast<AssistantContext*>(iContext);
  WCHAR className[kTextBuffer] = {};
  WCHAR text[kTextBuffer] = {};
  GetClassNameW(iChild, className, kTextBuffer);
  GetWindowTextW(iChild, text, kTextBuffer);
  if (context.labelSeen && Is(className, L"ComboBox")) {
    context.userNameBox = iChild;
    // Cleared so that later combo boxes do not replace the one after the label.
    context.labelSeen = false;
    return TRUE;
  }
  if (Is(text, L"User Name") && Is(className, L"Static")) {
    context.labelSeen = true;
    return TRUE;
  }
  if (Is(text, L"OK") && Is(className, L"Button")) {
    context.okButton = iChild;
    return TRUE;
  }
  if ((GetWindowLongW(iChild, GWL_STYLE) & ES_PASSWORD) && context.userNameBox && context.dialog) {
    Secret password;
    if (ReadPassword(password)) {
      SetFocus(context.userNameBox);
      SetWindowTextW(context.userNameBox, context.userName.c_str());
      SetFocus(iChild);
      SetWindowTextW(iChild, password.Text());
      // Wiped before the command is sent, because SendMessageW returns only when the dialog has
      // handled it and the text would otherwise stay in memory that long.
      password.Wipe();
      ShowWindow(context.dialog, SW_FORCEMINIMIZE);
      // A zero WPARAM carries the notification code BN_CLICKED, so the dialog receives this as a
      // click on OK.
      SendMessageW(context.dialog, WM_COMMAND, 0, reinterpret_cast<LPARAM>(context.okButton));
    }
    // Also done when no password could be read, so the dialog stays with the user and is not tried
    // again.
    RemoveHook();
    return FALSE;
  }
  return TRUE;
}

LRESULT ShellHookProc(int iCode, WPARAM iWParam, LPARAM iLParam) {
  if (iCode == HSHELL_WINDOWCREATED && iWParam) {
    const auto window = reinterpret_cast<HWND>(iWParam);
    WCHAR title[kTextBuffer] = {};
    GetWindowTextW(window, title, kTextBuffer);
    if (Is(title, L"Data Restoration") || Is(title, L"RestorePanel")) {
      // Posted, not sent, so the window closes later from its message queue and not inside the
      // hook. The hook stays installed to wait for Connect.
      PostMessageW(window, WM_CLOSE, 0, 0);
    } else if (Is(title, L"Connect")) {
      mContext.dialog = window;
      EnumChildWindows(window, &ChildWindowProc, reinterpret_cast<LPARAM>(&mContext));
      // Covers a Connect dialog in which the walk found no password field.
      RemoveHook();
    }
  }
  return CallNextHookEx(mContext.hook, iCode, iWParam, iLParam);
}

}  // namespace

// Does nothing while a hook is installed or when the variable is unset or empty. The hook covers
// only the calling thread, so call this on the thread that will create the dialog.
void QORUiLoginDialogAssistant::Start() {
  if (mContext.hook) return;
  const char* value = PLXGetEnv("QORAutoLoginUserName");
  if (!value || !*value) return;
  // Drops the window handles and the label flag of an earlier run; the test above ensures that no
  // live hook handle is lost.
  mContext = AssistantContext();
  mContext.userName = PLXUnicodeString(value).ConvertToWChar();
  mContext.hook = SetWindowsHookExW(WH_SHELL, &ShellHookProc, nullptr, GetCurrentThreadId());
}
