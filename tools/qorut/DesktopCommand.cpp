// qorut desktop: runs a line-based script of desktop events on the desktop model, with the
// library's keyboard hook, user interrupt and login assistant attached, and prints what each
// of them did.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iomanip>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "PLXFiles.h"
#include "PLXUnicodeString.h"
#include "QORUiLoginDialogAssistant.h"
#include "QORUtDebugVariable.h"
#include "QORUtKeyboardHook.h"
#include "QORUtUserInterrupt.h"
#include "QorutCommands.h"
#include "QorutDesktopCommands.h"
#include "QorutRuns.h"
#include "Win32Layer.h"

const char* const QorutDesktopSummary =
    "runs desktop events through the keyboard hook, interrupt and login assistant";

const char* const QorutDesktopHelp =
    "usage: qorut desktop [SCRIPT|-]\n"
    "\n"
    "Runs SCRIPT (standard input for \"-\" or no argument), one command a line, on the\n"
    "in-process desktop model, with the library's keyboard hook (reporting to a callback),\n"
    "its user interrupt (\"Interrupt booleans\" on) and its login assistant attached. It prints\n"
    "each callback (\"callback: del\"), each message that reached a window (\"main <- WM_CHAR\n"
    "0x61\") and each interrupt answer. A window named \"main\" exists and has the focus; the\n"
    "keyboard hook is attached to it. On Ctrl+C the focus window's text goes to the clipboard,\n"
    "on Ctrl+V the clipboard's text replaces it. Texts of password fields show as asterisks.\n"
    "\n"
    "Words are separated by spaces; \"quoted text\" may hold spaces and the escapes \\\" \\\\ \\n\n"
    "and \\uXXXX. \"#\" starts a comment line. KEY is a letter or digit, a code as 0x2E, or\n"
    "one of ctrl lctrl rctrl shift alt del tab esc enter space back.\n"
    "\n"
    "  window NAME CLASS \"TEXT\" [hidden] [password] [parent=NAME]\n"
    "                          creates a window; a top-level one is shown unless hidden\n"
    "  show NAME | minimize NAME | destroy NAME | focus NAME | text NAME\n"
    "  settext NAME \"TEXT\"\n"
    "  keydown KEY | keyup KEY | press KEY     press and release; with modifiers: press ctrl+c\n"
    "  char CODE | click [left|right|middle|wheel] | dblclick\n"
    "                          queues a character or a mouse message as input\n"
    "  post NAME MESSAGE [WPARAM [LPARAM]]     MESSAGE as WM_USER, WM_CLOSE, ... or a number\n"
    "  send NAME MESSAGE [WPARAM [LPARAM]]\n"
    "  pump                    takes every queued message out and dispatches it\n"
    "  layout HKL              changes the keyboard layout, as 0x04110411 or 0x0411\n"
    "  language                prints the input language\n"
    "  compose \"TEXT\" | commit | cancel      the focus window's input-method composition\n"
    "  composition get | composition set \"TEXT\" | composition reset\n"
    "  clipboard get | clipboard put \"TEXT\"   through the keyboard hook's services\n"
    "  clipboard fill \"TEXT\" [unterminated]  as another program would fill it\n"
    "  tab on|off              reporting of Tab\n"
    "  interrupt start|stop|poll|check|escape|was\n"
    "  interrupts on|off | threshold MILLISECONDS\n"
    "  loop STEPS [escape-at STEP]  a computation polling every 1000 steps; the user may press\n"
    "                          Escape at a step\n"
    "  env NAME VALUE          sets an environment variable (\"-\" as VALUE removes it)\n"
    "  password \"TEXT\"         writes the auto-login password file, readable by you alone, in\n"
    "                          a temporary settings folder removed afterwards\n"
    "  login                   starts the login assistant\n"
    "\n"
    "Exit status 0, 1 when the script cannot be read, 2 for a line that cannot be used.\n";

namespace {

// Raised for a line that cannot be used. It is the one exception QorutRunDesktopScript catches; it
// adds the line number and ends the script there.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct MessageName {
  UINT value;
  const char* name;
};
// Read in both directions: MessageText turns a value into its name for the output, MessageArg a
// name from the script into its value. The first match wins in both. A message without an entry
// prints as a number and has to be written as one in a script.
const MessageName kMessageNames[] = {
    {WM_DESTROY, "WM_DESTROY"},
    {WM_SIZE, "WM_SIZE"},
    {WM_SETFOCUS, "WM_SETFOCUS"},
    {WM_KILLFOCUS, "WM_KILLFOCUS"},
    {WM_SETTEXT, "WM_SETTEXT"},
    {WM_GETTEXT, "WM_GETTEXT"},
    {WM_GETTEXTLENGTH, "WM_GETTEXTLENGTH"},
    {WM_CLOSE, "WM_CLOSE"},
    {WM_INPUTLANGCHANGE, "WM_INPUTLANGCHANGE"},
    {WM_KEYDOWN, "WM_KEYDOWN"},
    {WM_KEYUP, "WM_KEYUP"},
    {WM_CHAR, "WM_CHAR"},
    {WM_SYSKEYDOWN, "WM_SYSKEYDOWN"},
    {WM_SYSKEYUP, "WM_SYSKEYUP"},
    {WM_IME_STARTCOMPOSITION, "WM_IME_STARTCOMPOSITION"},
    {WM_IME_ENDCOMPOSITION, "WM_IME_ENDCOMPOSITION"},
    {WM_IME_COMPOSITION, "WM_IME_COMPOSITION"},
    {WM_COMMAND, "WM_COMMAND"},
    {WM_TIMER, "WM_TIMER"},
    {WM_MOUSEMOVE, "WM_MOUSEMOVE"},
    {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"},
    {WM_LBUTTONUP, "WM_LBUTTONUP"},
    {WM_LBUTTONDBLCLK, "WM_LBUTTONDBLCLK"},
    {WM_RBUTTONDOWN, "WM_RBUTTONDOWN"},
    {WM_RBUTTONUP, "WM_RBUTTONUP"},
    {WM_MBUTTONDOWN, "WM_MBUTTONDOWN"},
    {WM_MBUTTONUP, "WM_MBUTTONUP"},
    {WM_MOUSEWHEEL, "WM_MOUSEWHEEL"},
    {WM_IME_SETCONTEXT, "WM_IME_SETCONTEXT"},
    {WM_IME_NOTIFY, "WM_IME_NOTIFY"},
    {WM_IME_CONTROL, "WM_IME_CONTROL"},
    {WM_IME_SELECT, "WM_IME_SELECT"},
    {WM_IME_CHAR, "WM_IME_CHAR"},
    {WM_USER, "WM_USER"},
    {WM_APP, "WM_APP"},
};

// Lower-case digits without padding, so 46 gives "0x2e".
std::string Hex(unsigned long long iValue) {
  std::ostringstream text;
  text << "0x" << std::hex << iValue;
  return text.str();
}

std::string MessageText(UINT iMessage) {
  for (const MessageName& known : kMessageNames) {
    if (known.value == iMessage) return known.name;
  }
  // Numbers between WM_USER (0x400) and WM_APP (0x8000) are shown by their distance, 0x401 as
  // "WM_USER+1". The two ends have names of their own in the table.
  if (iMessage > WM_USER && iMessage < WM_APP)
    return "WM_USER+" + std::to_string(iMessage - WM_USER);
  return Hex(iMessage);
}

// Base 0 lets the prefix choose: "0x10" is 16, "10" is 10 and "010" is 8. The whole text must be
// used up, so "12x" gives nothing. stoull throws for a text without digits and for a number too
// large, and both end in the empty result as well.
std::optional<unsigned long long> Number(const std::string& iText) {
  if (iText.empty()) return std::nullopt;
  try {
    std::size_t used = 0;
    const unsigned long long value = std::stoull(iText, &used, 0);
    if (used == iText.size()) return value;
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

// Splits a line at spaces, tabs and carriage returns, so scripts with Windows line ends work too.
// A word that starts with a quote runs to the closing quote and may be empty, which an unquoted
// word never is.
std::vector<std::string> Words(const std::string& iLine) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < iLine.size()) {
    if (iLine[i] == ' ' || iLine[i] == '\t' || iLine[i] == '\r') {
      ++i;
      continue;
    }
    std::string word;
    if (iLine[i] != '"') {
      // Quotes and backslashes have no special meaning inside an unquoted word; only a quote at
      // its start opens a quoted text.
      while (i < iLine.size() && iLine[i] != ' ' && iLine[i] != '\t' && iLine[i] != '\r')
        word += iLine[i++];
      words.push_back(word);
      continue;
    }
    ++i;
    bool closed = false;
    while (i < iLine.size()) {
      const char c = iLine[i++];
      if (c == '"') {
        closed = true;
        break;
      }
      // An ordinary character, or a backslash that ends the line; the latter is kept as it stands,
      // and the missing quote is reported after the loop.
      if (c != '\\' || i >= iLine.size()) {
        word += c;
        continue;
      }
      const char escaped = iLine[i++];
      if (escaped == 'n') {
        word += '\n';
      } else if (escaped == 'u' && i + 4 <= iLine.size()) {
        const std::optional<unsigned long long> code = Number("0x" + iLine.substr(i, 4));
        if (!code) throw ScriptError("\\u needs four hexadecimal digits");
        i += 4;
        char16_t unit = static_cast<char16_t>(*code);
        word += PLXUnicodeString(std::u16string(1, unit)).ConvertToUTF8();
      } else {
        // Any other escaped character stands for itself, which covers \" and \\.
        word += escaped;
      }
    }
    if (!closed) throw ScriptError("a quoted text is not closed");
    words.push_back(word);
  }
  return words;
}

// Tries the names first, in any case, then a single letter or digit, then a hexadecimal code. "c"
// gives the key code 0x43, the upper-case letter, and "7" is the key 7 with code 0x37, not code 7.
// Codes above 0xFF are refused.
int KeyCode(const std::string& iName) {
  static const std::map<std::string, int> kNames = {
      {"ctrl", VK_CONTROL}, {"lctrl", VK_LCONTROL}, {"rctrl", VK_RCONTROL}, {"shift", VK_SHIFT},
      {"alt", VK_MENU},     {"del", VK_DELETE},     {"delete", VK_DELETE},  {"tab", VK_TAB},
      {"esc", VK_ESCAPE},   {"escape", VK_ESCAPE},  {"enter", VK_RETURN},   {"space", VK_SPACE},
      {"back", VK_BACK},
  };
  std::string lower;
  for (char c : iName) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (const auto found = kNames.find(lower); found != kNames.end()) return found->second;
  if (iName.size() == 1 && std::isalnum(static_cast<unsigned char>(iName[0])))
    return std::toupper(static_cast<unsigned char>(iName[0]));
  if (iName.rfind("0x", 0) == 0) {
    if (const std::optional<unsigned long long> code = Number(iName); code && *code <= 0xFF)
      return static_cast<int>(*code);
  }
  throw ScriptError("unknown key '" + iName + "'");
}

std::u16string Units(const std::string& iUtf8) {
  PLXUnicodeString text;
  text.BuildFromUTF8(iUtf8.data(), iUtf8.size());
  return text.Data();
}

// One script's desktop. It resets the model, attaches the observer and the keyboard hook, and maps
// window handles to the names the script uses. Run carries out one line at a time; messages and
// callbacks that a line sets off are printed by ShowMessage and Callback while the line is still
// running. The destructor puts back what the constructor changed.
class DesktopSession {
 public:
  // The order matters. The main window exists and has the focus before the observer is set, so its
  // own creation is not printed, and before the hook is made, which is to be attached to it.
  explicit DesktopSession(std::ostream& oOut) : _out(oOut) {
    Win32DesktopReset();
    _names[Win32DesktopCreateWindow(L"MainWindow", L"", 0, nullptr)] = "main";
    SetFocus(Window("main"));
    Win32DesktopSetMessageObserver(
        [this](HWND iWindow, UINT iMessage, WPARAM iWParam, LPARAM iLParam) {
          ShowMessage(iWindow, iMessage, iWParam, iLParam);
        });
    _hook = std::make_unique<QORUtKeyboardHook>();
    _hook->RegisterCallback(this, &Callback);
    _savedSwitch = false;
    // Both values are read before any of them is changed, so the destructor can restore them. The
    // threshold is changed only by the "threshold" command.
    QORUtDebugVariable::GetValue(PLXUnicodeString("Interrupt booleans"), _savedSwitch);
    QORUtDebugVariable::GetValue(PLXUnicodeString("Boolean Interrupt Time Threshold"),
                                 _savedThreshold);
    QORUtDebugVariable::SetValue(PLXUnicodeString("Interrupt booleans"), true, false);
    QORUiLoginDialogAssistant::Start();
  }
  // The observer and the hook's callback hold this object's address, so it must not be copied or
  // moved.
  DesktopSession(const DesktopSession&) = delete;
  DesktopSession& operator=(const DesktopSession&) = delete;
  // Takes things down in reverse: the timer, then the hook while the model it is attached to still
  // stands, then the model. The reset is made here, in the body, where the map and stream that
  // ShowMessage uses are still alive.
  ~DesktopSession() {
    QORUtUserInterrupt::StopTimer();
    _hook.reset();
    Win32DesktopReset();
    QORUtDebugVariable::SetValue(PLXUnicodeString("Interrupt booleans"), _savedSwitch, false);
    QORUtDebugVariable::SetValue(PLXUnicodeString("Boolean Interrupt Time Threshold"),
                                 _savedThreshold, false);
    // Set only if the script used the "password" command.
    if (!_settingsFolder.empty()) {
      std::error_code ignored;
      std::filesystem::remove_all(_settingsFolder, ignored);
    }
  }

  void Run(const std::vector<std::string>& iWords);

 private:
  // Static because the hook takes a plain function and a context pointer; the context is the
  // session passed to RegisterCallback. Besides printing, it plays the part of an application that
  // copies and pastes with the window that has the focus.
  static void Callback(void* iContext, const PLXUnicodeString& iText) {
    auto* session = static_cast<DesktopSession*>(iContext);
    session->_out << "callback: " << QorutVisible(iText) << "\n";
    if (iText == "ctrl+char=C") {
      HWND focus = GetFocus();
      // Holds up to 255 characters and the null; a longer window text is copied only in part.
      WCHAR text[256] = {};
      GetWindowTextW(focus, text, 256);
      QORUtKeyboardHook::SetClipboard(PLXUnicodeString(text));
      session->_out << "  copied " << session->Shown(focus, PLXUnicodeString(text)) << "\n";
    } else if (iText == "ctrl+char=V") {
      PLXUnicodeString text;
      QORUtKeyboardHook::GetClipboard(text);
      session->_out << "  pasting " << session->Shown(GetFocus(), text) << "\n";
      // Replaces the whole text of the window, not a selection in it.
      SetWindowTextW(GetFocus(), text.ConvertToWChar().c_str());
    }
  }

  // A window's text as the user may see it: quoted, asterisks for a password field.
  std::string Shown(HWND iWindow, const PLXUnicodeString& iText) const {
    // One asterisk for each character, so the length shows but the text does not. Code that prints
    // the text of a window should go through here.
    if (GetWindowLongW(iWindow, GWL_STYLE) & ES_PASSWORD)
      return "\"" + std::string(static_cast<std::size_t>(iText.GetLengthInChar()), '*') + "\"";
    return "\"" + QorutVisible(iText) + "\"";
  }

  // "(window)" stands for a handle the map does not know yet, such as a window still being
  // created.
  std::string NameOf(HWND iWindow) const {
    if (!iWindow) return "(none)";
    const auto found = _names.find(iWindow);
    return found == _names.end() ? "(window)" : found->second;
  }

  // Called by the model for each message that reaches a window. What wParam and lParam mean
  // depends on the message, so handles are turned into names and texts are read where the message
  // is known to carry them.
  void ShowMessage(HWND iWindow, UINT iMessage, WPARAM iWParam, LPARAM iLParam) {
    _out << "  " << NameOf(iWindow) << " <- " << MessageText(iMessage);
    switch (iMessage) {
      case WM_SETTEXT:
        _out << " " << Shown(iWindow, PLXUnicodeString(reinterpret_cast<const wchar_t*>(iLParam)));
        break;
      // lParam is the handle of the control that sent the command.
      case WM_COMMAND:
        _out << " " << iWParam << " " << NameOf(reinterpret_cast<HWND>(iLParam));
        break;
      // wParam is the other window of the change: the one that loses the focus for WM_SETFOCUS,
      // the one that gets it for WM_KILLFOCUS.
      case WM_SETFOCUS:
      case WM_KILLFOCUS:
        _out << " " << NameOf(reinterpret_cast<HWND>(iWParam));
        break;
      // lParam is the address of a record. It is not printed, as it would differ from run to run.
      case WM_IME_CONTROL:
        _out << " " << Hex(iWParam) << " (composition record)";
        break;
      case WM_CHAR:
      case WM_IME_CHAR:
      case WM_IME_COMPOSITION:
        _out << " " << Hex(iWParam);
        // Control characters, 0x7F and units from 0xD800 up, where the surrogates start, are shown
        // by number only. The number 0x61 is followed by 'a'.
        if (iWParam >= 0x20 && iWParam != 0x7F && iWParam < 0xD800)
          _out
              << " '"
              << PLXUnicodeString(std::u16string(1, static_cast<char16_t>(iWParam))).ConvertToUTF8()
              << "'";
        break;
      default:
        _out << " " << Hex(iWParam) << " " << Hex(static_cast<unsigned long long>(iLParam));
        break;
    }
    _out << "\n";
  }

  // Throws for an unknown name, so callers can use the result without a test. Entries are not
  // removed when a window is destroyed: its name stays taken and leads to a handle that is no
  // longer valid.
  HWND Window(const std::string& iName) const {
    for (const auto& [window, name] : _names) {
      if (name == iName) return window;
    }
    throw ScriptError("no window named '" + iName + "'");
  }

  // Both limits count the command word itself, so a command with one operand uses 2, 2.
  static void Expect(const std::vector<std::string>& iWords, std::size_t iMin, std::size_t iMax) {
    if (iWords.size() < iMin || iWords.size() > iMax)
      throw ScriptError("wrong number of words for '" + iWords[0] + "'");
  }

  static unsigned long long NumberArg(const std::string& iText) {
    const std::optional<unsigned long long> value = Number(iText);
    if (!value) throw ScriptError("'" + iText + "' is not a number");
    return *value;
  }

  // Tries a name from the table, then "WM_USER+" and a number, whose 8 characters are cut off,
  // then a plain number. "WM_USER+7" gives 0x407. The limit keeps a plain number from losing its
  // upper bits in the 32-bit UINT.
  static UINT MessageArg(const std::string& iText) {
    for (const MessageName& known : kMessageNames) {
      if (iText == known.name) return known.value;
    }
    if (iText.rfind("WM_USER+", 0) == 0)
      return WM_USER + static_cast<UINT>(NumberArg(iText.substr(8)));
    const unsigned long long value = NumberArg(iText);
    if (value > 0xFFFFFFFFull) throw ScriptError("message number too large");
    return static_cast<UINT>(value);
  }

  void CreateWindow(const std::vector<std::string>& iWords);
  void Key(const std::string& iWhat, const std::string& iKeys);
  void Interrupt(const std::string& iWhat);
  void Loop(const std::vector<std::string>& iWords);
  void Password(const std::string& iText);

  // Not owned; the stream has to outlive the session, whose destructor may still cause output.
  std::ostream& _out;
  std::map<HWND, std::string> _names;
  std::unique_ptr<QORUtKeyboardHook> _hook;
  // The two values the debug variables had before the script, written back by the destructor.
  bool _savedSwitch = false;
  double _savedThreshold = 2000000.0;
  // Empty until the first "password" line makes the folder; it also tells the destructor whether
  // there is one to remove.
  std::string _settingsFolder;
  // Whether a composition has been opened by "compose" and not yet ended, so that further
  // "compose" lines update it and do not start another.
  bool _composing = false;
};

void DesktopSession::CreateWindow(const std::vector<std::string>& iWords) {
  // Four words are required, and up to three options may follow.
  Expect(iWords, 4, 7);
  const std::string& name = iWords[1];
  for (const auto& [window, known] : _names) {
    if (known == name) throw ScriptError("a window named '" + name + "' exists already");
  }
  bool hidden = false;
  LONG style = 0;
  HWND parent = nullptr;
  for (std::size_t i = 4; i < iWords.size(); ++i) {
    if (iWords[i] == "hidden") {
      hidden = true;
    } else if (iWords[i] == "password") {
      style |= ES_PASSWORD;
    } else if (iWords[i].rfind("parent=", 0) == 0) {
      // Window throws if the parent is not known, so a parent has to be created on an earlier
      // line.
      parent = Window(iWords[i].substr(7));
    } else {
      throw ScriptError("unknown window option '" + iWords[i] + "'");
    }
  }
  // Only a top-level window is made visible here; for a child "hidden" makes no difference.
  if (!parent && !hidden) style |= WS_VISIBLE;
  // Named before it exists, so the shell hooks' work on it shows under its name.
  const std::wstring className = PLXUnicodeString(iWords[2].c_str()).ConvertToWChar();
  const std::wstring text = PLXUnicodeString(iWords[3].c_str()).ConvertToWChar();
  // Created without WS_VISIBLE even if it is to be shown. Its handle can be entered in the map
  // first, and the ShowWindow below is then its first showing, which is what shell hooks hear of.
  HWND window =
      Win32DesktopCreateWindow(className.c_str(), text.c_str(), style & ~WS_VISIBLE, parent);
  _names[window] = name;
  _out << "window " << name << " (" << iWords[2] << ")\n";
  if (style & WS_VISIBLE) ShowWindow(window, SW_SHOW);
}

// Splits the keys at "+" and looks all of them up before the first is pressed, so an unknown key
// name leaves no other key held down. "ctrl+c" becomes 0x11 and 0x43.
void DesktopSession::Key(const std::string& iWhat, const std::string& iKeys) {
  std::vector<int> keys;
  std::size_t start = 0;
  while (true) {
    const std::size_t plus = iKeys.find('+', start);
    // For the last key the length is npos, which takes the rest of the text.
    keys.push_back(KeyCode(iKeys.substr(start, plus == std::string::npos ? plus : plus - start)));
    if (plus == std::string::npos) break;
    start = plus + 1;
  }
  auto down = [this](int iKey) {
    // Printed before the event, so callbacks and messages it causes appear below it.
    _out << "key down " << Hex(static_cast<unsigned>(iKey)) << "\n";
    // False means that the hook chain kept the key and the window got no message for it.
    if (!Win32DesktopKeyDown(iKey)) _out << "  (kept from the window)\n";
  };
  auto up = [this](int iKey) {
    _out << "key up " << Hex(static_cast<unsigned>(iKey)) << "\n";
    if (!Win32DesktopKeyUp(iKey)) _out << "  (kept from the window)\n";
  };
  if (iWhat == "keydown") {
    for (int key : keys) down(key);
  } else if (iWhat == "keyup") {
    // Released in the reverse order, so in "ctrl+c" the control key is still down when C goes up.
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) up(*key);
  } else {
    for (int key : keys) down(key);
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) up(*key);
  }
}

void DesktopSession::Interrupt(const std::string& iWhat) {
  if (iWhat == "start") {
    QORUtUserInterrupt::StartTimer();
    _out << "interrupt timer started\n";
  } else if (iWhat == "stop") {
    QORUtUserInterrupt::StopTimer();
    _out << "interrupt timer stopped\n";
  } else if (iWhat == "poll") {
    // A single poll of the kind a computation makes; the arguments are the same two zeros that
    // Loop passes.
    _out << "interrupt poll: " << int{QORUtUserInterrupt::VRKCallBackForIntrrupt(0, 0)} << "\n";
  } else if (iWhat == "check") {
    _out << "interrupt check: " << (QORUtUserInterrupt::CheckForUserInterrupts() ? "yes" : "no")
         << "\n";
  } else if (iWhat == "escape") {
    _out << "escape pressed: " << (QORUtUserInterrupt::EscapeKeyPressed() ? "yes" : "no") << "\n";
  } else if (iWhat == "was") {
    _out << "was interrupted: " << (QORUtUserInterrupt::WasInterrupted() ? "yes" : "no") << "\n";
  } else {
    throw ScriptError("interrupt takes start, stop, poll, check, escape or was");
  }
}

// Plays a long computation that asks every 1000 steps whether the user wants it to stop. It starts
// and stops the interrupt timer itself, so a timer started earlier with "interrupt start" is
// stopped as well when it ends.
void DesktopSession::Loop(const std::vector<std::string>& iWords) {
  Expect(iWords, 2, 4);
  const unsigned long long steps = NumberArg(iWords[1]);
  std::optional<unsigned long long> escapeAt;
  if (iWords.size() >= 3) {
    // The option needs its number, so three words are as wrong as a different third word.
    if (iWords[2] != "escape-at" || iWords.size() != 4)
      throw ScriptError("loop STEPS [escape-at STEP]");
    escapeAt = NumberArg(iWords[3]);
  }
  QORUtUserInterrupt::StartTimer();
  double work = 1.0;
  unsigned long long step = 0;
  bool interrupted = false;
  for (; step < steps; ++step) {
    work = work * 1.0000001 + 1e-9;
    // The key goes down before the poll of the same step, so an Escape at step 999 can be seen by
    // the poll at step 999.
    if (escapeAt && step == *escapeAt) Win32DesktopKeyDown(VK_ESCAPE);
    // Polls at steps 999, 1999 and so on, counted from 0. With Escape at 123456 the next poll is
    // at step 123999, so "interrupted after 124000 steps" is the earliest possible result.
    if (step % 1000 == 999 && QORUtUserInterrupt::VRKCallBackForIntrrupt(0, 0)) {
      interrupted = true;
      // The break skips the loop's own increment; this one counts the step just done.
      ++step;
      break;
    }
  }
  QORUtUserInterrupt::StopTimer();
  // step now is the number of steps done, so the comparison holds only if the Escape step was
  // reached. "loop 500 escape-at 500" never presses the key and must not release it.
  if (escapeAt && *escapeAt < step) Win32DesktopKeyUp(VK_ESCAPE);
  // The test gives the computed value a use. It starts at 1 and only grows, so the "?" does not
  // appear.
  _out << "loop: " << (interrupted ? "interrupted after " : "finished ") << step << " steps"
       << (work > 0 ? "" : "?") << "\n";
}

void DesktopSession::Password(const std::string& iText) {
  // Made on the first call and used again by later ones. The environment variable points the
  // library to it and stays set after the session; a caller that minds has to restore it, as
  // TourDesktop does.
  if (_settingsFolder.empty()) {
    _settingsFolder = QorutMakeTemporaryFolder("qorut-desktop-");
    if (_settingsFolder.empty()) throw ScriptError("cannot make a temporary settings folder");
    setenv("PLXUserSettingPath", _settingsFolder.c_str(), 1);
  }
  const std::string path = _settingsFolder + "/" + QORUiLoginDialogAssistant::kPasswordFileName;
  // Created private before anything is written into it.
  std::remove(path.c_str());
  unsigned int file = 0;
  // The exclusive open fails if the file exists, which is why an older one is removed first;
  // otherwise a second "password" line would be refused.
  if (FAILED(PLXFOpenExclusive(path.c_str(), &file)))
    throw ScriptError("cannot write the password file");
  // Only the bytes of the text, with no line end or null after them.
  PLXFWrite(file, iText.data(), iText.size(), nullptr);
  PLXFClose(file);
  // Tells the number of characters and not the text, so the output can be shown.
  _out << "password file written (" << PLXUnicodeString(iText.c_str()).GetLengthInChar()
       << " characters, readable by you alone)\n";
}

// Carries out one line. iWords must hold at least the command; the caller skips empty lines. Each
// branch checks its number of words before it uses them, and whatever cannot be used is thrown as
// a ScriptError.
void DesktopSession::Run(const std::vector<std::string>& iWords) {
  const std::string& command = iWords[0];
  if (command == "window") {
    CreateWindow(iWords);
  } else if (command == "show" || command == "minimize" || command == "destroy" ||
             command == "focus" || command == "text") {
    Expect(iWords, 2, 2);
    HWND window = Window(iWords[1]);
    if (command == "show") {
      ShowWindow(window, SW_SHOW);
    } else if (command == "minimize") {
      ShowWindow(window, SW_MINIMIZE);
    } else if (command == "destroy") {
      DestroyWindow(window);
    } else if (command == "focus") {
      SetFocus(window);
    } else {
      WCHAR text[1024] = {};
      GetWindowTextW(window, text, 1024);
      // Goes through Shown, so a password field reads as asterisks here as well.
      _out << iWords[1] << " reads " << Shown(window, PLXUnicodeString(text))
           << (IsIconic(window) ? " (minimised)" : "") << "\n";
    }
  } else if (command == "keydown" || command == "keyup" || command == "press") {
    Expect(iWords, 2, 2);
    Key(command, iWords[1]);
  } else if (command == "char") {
    Expect(iWords, 2, 2);
    // Queued as input, so the window sees it only at the next "pump". The 1 is the repeat count a
    // character message carries in lParam.
    Win32DesktopQueueInput(WM_CHAR, static_cast<WPARAM>(NumberArg(iWords[1])), 1);
  } else if (command == "click" || command == "dblclick") {
    Expect(iWords, 1, 2);
    const std::string button = iWords.size() > 1 ? iWords[1] : "left";
    // Stays 0 only until the choice below; a button that fits none of the cases throws. The wheel
    // has no double click, so "dblclick wheel" is refused.
    UINT message = 0;
    if (button == "left")
      message = command == "click" ? WM_LBUTTONDOWN : WM_LBUTTONDBLCLK;
    else if (button == "right")
      message = command == "click" ? WM_RBUTTONDOWN : WM_RBUTTONDBLCLK;
    else if (button == "middle")
      message = command == "click" ? WM_MBUTTONDOWN : WM_MBUTTONDBLCLK;
    else if (button == "wheel" && command == "click")
      message = WM_MOUSEWHEEL;
    else
      throw ScriptError("unknown button '" + button + "'");
    Win32DesktopQueueInput(message, 0, 0);
  } else if (command == "post" || command == "send") {
    Expect(iWords, 3, 5);
    HWND window = Window(iWords[1]);
    const UINT message = MessageArg(iWords[2]);
    // Parameters left out count as 0.
    const auto wParam = static_cast<WPARAM>(iWords.size() > 3 ? NumberArg(iWords[3]) : 0);
    const auto lParam = static_cast<LPARAM>(iWords.size() > 4 ? NumberArg(iWords[4]) : 0);
    // A posted message waits for "pump" and has no result to show, while a sent one reaches the
    // window at once and its result is printed.
    if (command == "post") {
      PostMessageW(window, message, wParam, lParam);
    } else {
      const LRESULT result = SendMessageW(window, message, wParam, lParam);
      _out << "sent: " << result << "\n";
    }
  } else if (command == "pump") {
    Expect(iWords, 1, 1);
    const int pumped = Win32DesktopPump();
    _out << "pumped " << pumped << " messages\n";
  } else if (command == "layout") {
    Expect(iWords, 2, 2);
    unsigned long long layout = NumberArg(iWords[1]);
    // A bare language is put in both halves of the handle: 0x0411 becomes 0x04110411.
    if (layout <= 0xFFFF) layout |= layout << 16;
    Win32DesktopSetKeyboardLayout(reinterpret_cast<HKL>(static_cast<std::uintptr_t>(layout)));
  } else if (command == "language") {
    Expect(iWords, 1, 1);
    _out << "input language: " << Hex(static_cast<unsigned>(QORUtKeyboardHook::GetInputLanguage()))
         << "\n";
  } else if (command == "compose") {
    Expect(iWords, 2, 2);
    // Only the first line of a composition starts it. The following ones replace its text, as when
    // the user goes on typing.
    if (!_composing) Win32DesktopStartComposition(GetFocus());
    _composing = true;
    Win32DesktopUpdateComposition(GetFocus(), Units(iWords[1]));
  } else if (command == "commit" || command == "cancel") {
    Expect(iWords, 1, 1);
    // The flag tells the two apart: "commit" ends the composition with its text accepted, "cancel"
    // without. Either way the next "compose" starts a new one.
    Win32DesktopEndComposition(GetFocus(), command == "commit");
    _composing = false;
  } else if (command == "settext") {
    Expect(iWords, 3, 3);
    SetWindowTextW(Window(iWords[1]), PLXUnicodeString(iWords[2].c_str()).ConvertToWChar().c_str());
  } else if (command == "composition") {
    Expect(iWords, 2, 3);
    PLXUnicodeString text;
    if (iWords[1] == "get") {
      const bool ok = QORUtKeyboardHook::GetCompositionString(text);
      _out << "composition: " << (ok ? "\"" + QorutVisible(text) + "\"" : "(no input method)")
           << "\n";
    } else if (iWords[1] == "set" && iWords.size() == 3) {
      text.BuildFromUTF8(iWords[2].data(), iWords[2].size());
      _out << "composition set: " << (QORUtKeyboardHook::SetCompositionString(text) ? "yes" : "no")
           << "\n";
    } else if (iWords[1] == "reset") {
      QORUtKeyboardHook::ResetCompositionString();
      _out << "composition reset\n";
    } else {
      throw ScriptError("composition takes get, set \"TEXT\" or reset");
    }
  } else if (command == "clipboard") {
    Expect(iWords, 2, 4);
    if (iWords[1] == "get") {
      // Filled beforehand, so the output shows when GetClipboard leaves the text as it was.
      PLXUnicodeString text("(unchanged)");
      QORUtKeyboardHook::GetClipboard(text);
      _out << "clipboard: \"" << QorutVisible(text) << "\"\n";
    } else if (iWords[1] == "put" && iWords.size() == 3) {
      PLXUnicodeString text;
      text.BuildFromUTF8(iWords[2].data(), iWords[2].size());
      QORUtKeyboardHook::SetClipboard(text);
    } else if (iWords[1] == "fill" && iWords.size() >= 3) {
      std::u16string units = Units(iWords[2]);
      // The fourth word must be "unterminated", which leaves out the null at the end. "ab" is then
      // handed over as 2 units, 4 bytes, and otherwise as 3 units, 6 bytes.
      const bool terminated = iWords.size() == 3;
      if (!terminated && iWords[3] != "unterminated")
        throw ScriptError("clipboard fill \"TEXT\" [unterminated]");
      if (terminated) units.push_back(u'\0');
      // No window is named as owner, so the data does not appear to come from a window of the
      // script.
      Win32DesktopFillClipboard(CF_UNICODETEXT, units.data(), units.size() * sizeof(char16_t),
                                nullptr);
    } else {
      throw ScriptError("clipboard takes get, put \"TEXT\" or fill \"TEXT\" [unterminated]");
    }
  } else if (command == "tab") {
    Expect(iWords, 2, 2);
    // Any word but "on" switches the reporting off; "interrupts" below works the same way.
    QORUtKeyboardHook::EnableTabHook(iWords[1] == "on");
  } else if (command == "interrupt") {
    Expect(iWords, 2, 2);
    Interrupt(iWords[1]);
  } else if (command == "interrupts") {
    Expect(iWords, 2, 2);
    QORUtDebugVariable::SetValue(PLXUnicodeString("Interrupt booleans"), iWords[1] == "on", false);
  } else if (command == "threshold") {
    Expect(iWords, 2, 2);
    QORUtDebugVariable::SetValue(PLXUnicodeString("Boolean Interrupt Time Threshold"),
                                 std::strtod(iWords[1].c_str(), nullptr), false);
  } else if (command == "loop") {
    Loop(iWords);
  } else if (command == "env") {
    Expect(iWords, 3, 3);
    // Changes the environment of this process, and the session does not put it back.
    if (iWords[2] == "-")
      unsetenv(iWords[1].c_str());
    else
      setenv(iWords[1].c_str(), iWords[2].c_str(), 1);
  } else if (command == "password") {
    Expect(iWords, 2, 2);
    Password(iWords[1]);
  } else if (command == "login") {
    Expect(iWords, 1, 1);
    // The constructor has started it once already, before any "env" or "password" line of the
    // script had run.
    QORUiLoginDialogAssistant::Start();
    _out << "login assistant started\n";
  } else {
    throw ScriptError("unknown command '" + command + "'");
  }
}

}  // namespace

// Runs the script on one session and stops at the first line that cannot be used, with the output
// so far already written. The capture is declared before the session, so it is still there when
// the session is taken down.
int QorutRunDesktopScript(std::istream& iScript, std::ostream& oOut, std::ostream& oErr) {
  // The assistant says on the debugger output why it refused a password file; show that too.
  Win32LayerDebugOutputCapture debugOutput;
  DesktopSession session(oOut);
  std::string line;
  int number = 0;
  // Called after every command and also before an error is reported, so the captured text appears
  // next to the line that caused it. The capture is emptied each time to keep it from being shown
  // twice.
  auto showDebugOutput = [&] {
    if (debugOutput.GetText().empty()) return;
    oOut << debugOutput.GetText();
    debugOutput.Clear();
  };
  while (std::getline(iScript, line)) {
    // Counts blank and comment lines too, so the number in a message is the one an editor shows.
    ++number;
    try {
      // Inside the try because splitting the line can fail too, for instance on a quote that is
      // not closed.
      const std::vector<std::string> words = Words(line);
      if (words.empty() || words[0][0] == '#') continue;
      session.Run(words);
      showDebugOutput();
    } catch (const ScriptError& error) {
      showDebugOutput();
      oErr << "qorut desktop: line " << number << ": " << error.what() << "\n";
      return kExitUsage;
    }
  }
  return kExitSuccess;
}

int QorutRunDesktop(std::span<char* const> iArgs, std::ostream& oOut, std::ostream& oErr) {
  return QorutRunScriptArgument("desktop", iArgs, QorutRunDesktopScript, oOut, oErr);
}

void TourDesktop(std::ostream& oOut) {
  static const char kScript[] =
      "settext main \"Bracket-01\"\n"
      "press ctrl+c\n"
      "window name Edit \"\"\n"
      "focus name\n"
      "press ctrl+v\n"
      "text name\n"
      "focus main\n"
      "layout 0x0411\n"
      "language\n"
      "keydown k\n"
      "compose \"\\u304b\"\n"
      "compose \"\\u304b\\u3093\"\n"
      "composition get\n"
      "commit\n"
      "keyup k\n"
      "pump\n"
      "loop 10000000 escape-at 123456\n"
      "env QORAutoLoginUserName jdoe\n"
      "password \"not-shown\"\n"
      "login\n"
      "window connect #32770 \"Connect\" hidden\n"
      "window label Static \"User Name\" parent=connect\n"
      "window user ComboBox \"\" parent=connect\n"
      "window ok Button \"OK\" parent=connect\n"
      "window secret Edit \"\" password parent=connect\n"
      "show connect\n"
      "text user\n"
      "text secret\n"
      "text connect\n";
  oOut << "  A script of desktop events (\"qorut desktop --help\"): Ctrl+C and Ctrl+V through the\n"
          "  clipboard, a Japanese composition, Escape interrupting a long loop, and the login\n"
          "  assistant filling a \"Connect\" dialog:\n";
  std::istringstream script(kScript);
  // Both streams are collected, so the whole output can be indented when the script has ended.
  std::ostringstream out;
  std::ostringstream err;
  // The script sets the login name and a settings folder of its own; both are put back.
  QorutKeptVariable keptName("QORAutoLoginUserName");
  QorutKeptVariable keptSettings("PLXUserSettingPath");
  QorutRunDesktopScript(script, out, err);
  keptName.Restore();
  keptSettings.Restore();
  // An error text comes after all regular output, which is also its place in time, since the
  // script ends with it.
  QorutShowIndented(oOut, out.str() + err.str(), "    ");
}
