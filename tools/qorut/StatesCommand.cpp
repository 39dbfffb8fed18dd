// qorut states: runs a script of state manager operations and shows every call the manager
// makes on its controllers and listeners, with its result, and the current state after each
// line. It also adds shutdown listeners to the application environment and can end the process,
// so that the listeners are told by the platform's exit callback.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "PLXBaseUnknown_var.h"
#include "PLXListValPLXUnicodeString.h"
#include "PLXUnicodeString.h"
#include "QORAppEnvironment.h"
#include "QORIAppNotificationHandler.h"
#include "QORIUtStateController.h"
#include "QORIUtStateListener.h"
#include "QORIUtTraceListener.h"
#include "QORUtStateManager.h"
#include "QORUtTrace.h"
#include "QorutCommands.h"
#include "QorutRuns.h"
#include "QorutStatesCommands.h"

// Runs a small script language against one state manager and prints the calls that come back from
// it. StatesSession reads the lines, RunLine carries out one operation, and the scripted
// controllers and listeners print each call as it arrives, ahead of the operation's own result.
// The session holds the clients by name, whereas shutdown listeners sit in a global list because
// they have to outlive the session and be told during process exit. Two tour steps feed fixed
// scripts through the same path; the shutdown step starts a separate process, since its script
// ends the one it runs in.
const char* const QorutStatesSummary =
    "runs state manager operations and shows every controller and listener call";
const char* const QorutStatesHelp =
    "usage: qorut states [SCRIPT|-]\n"
    "\n"
    "Reads operations on one state manager, one a line, from SCRIPT (standard input when it is\n"
    "\"-\" or not given), runs them in order and prints, for each line, every call the manager\n"
    "makes on its controllers and listeners with its result, the manager's own result, and the\n"
    "current state afterwards. Words are separated by spaces; a line starting with '#' and an\n"
    "empty line are skipped. Names are single words.\n"
    "\n"
    "  register STATE...          replaces the registered states (RegisterStates); \"Default\"\n"
    "                             becomes current at once, without any call\n"
    "  controller NAME STATE... [OPTION...]\n"
    "                             a new controller of the states; OPTIONs: veto-exit and\n"
    "                             veto-enter refuse (the allowed flag set to false), fail-exit\n"
    "                             and fail-enter make OnExitState or OnEnterState fail,\n"
    "                             fail-states makes GetStates fail\n"
    "  listener NAME STATE...     a new listener of the states\n"
    "  switch STATE               SwitchTo(STATE)\n"
    "  unregister NAME            UnregisterController or UnregisterListener of the client\n"
    "  drop NAME                  destroys the client: the manager skips it from then on\n"
    "  forget STATE               UnregisterState(STATE)\n"
    "  shutdown-listener NAME     a new listener added to the application environment, told\n"
    "                             when the application shuts down\n"
    "  shutdown                   ShutdownApplication(): the shutdown listeners are told\n"
    "  exit                       ends the process with exit(): the platform's exit callback\n"
    "                             tells the shutdown listeners\n"
    "\n"
    "An assertion the manager raises (a failed OnEnterState or OnExitState) is shown as\n"
    "\"assertion: <message>\". A line that cannot be used stops the script with status 2.\n"
    "\n"
    "  printf 'register A B\\ncontroller c1 A veto-exit\\nswitch A\\nswitch B\\n' | qorut states\n";

namespace {

// Names the two common results and shows others as eight hexadecimal digits. The cast to unsigned
// suits the format, since failure codes are negative as an HRESULT.
std::string ResultText(HRESULT iResult) {
  if (iResult == S_OK) return "S_OK";
  if (iResult == E_FAIL) return "E_FAIL";
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned int>(iResult));
  return text;
}

// Shows the assertions raised while the script runs.
class AssertionEcho : public QORIUtTraceListener {
 public:
  // Keeps a reference to the stream, so the stream has to live until StatesSession has removed
  // this listener from the trace.
  explicit AssertionEcho(std::ostream& ioOut) : _out(ioOut) {}
  HRESULT WriteTrace(const PLXUnicodeString& iText) override {
    std::string text = iText.ConvertToUTF8();
    // Other trace texts reach this listener too, so it shows only those that start with "Assert at
    // " and have a colon followed by a line break. The message begins two characters after that
    // colon: "Assert at P:\nfailed\n" is shown as "assertion: failed". The result is S_OK either
    // way.
    const std::size_t start = text.find(":\n");
    if (text.rfind("Assert at ", 0) != 0 || start == std::string::npos) return S_OK;
    text = text.substr(start + 2);
    while (!text.empty() && text.back() == '\n') text.pop_back();
    _out << "  assertion: " << text << "\n";
    return S_OK;
  }

 private:
  std::ostream& _out;
};

// What a script line says about a client: its states in the order written, and its option words.
// The set makes a repeated option harmless. Listeners use only the states.
struct ClientOptions {
  std::vector<std::string> states;
  std::set<std::string> options;
};

// A controller whose answers are fixed when it is created. It keeps no record of earlier calls, so
// the same call gives the same answer throughout a script. Its two kinds of refusal differ: a veto
// clears the allowed flag and still returns S_OK, while a failure returns E_FAIL.
class ScriptController : public QORIUtStateController {
 public:
  ScriptController(std::ostream& ioOut, std::string iName, ClientOptions iOptions)
      : _out(ioOut), _name(std::move(iName)), _script(std::move(iOptions)) {}

  HRESULT GetStates(PLXListValPLXUnicodeString& ioStates) override {
    const HRESULT hr = _script.options.count("fail-states") ? E_FAIL : S_OK;
    _out << "  " << _name << ".GetStates() = " << ResultText(hr) << ":";
    for (const std::string& state : _script.states) {
      // The states are appended even with fail-states, so the manager then receives a filled list
      // together with E_FAIL.
      ioStates.Append(state.c_str());
      _out << " " << state;
    }
    _out << "\n";
    return hr;
  }
  HRESULT CanEnterState(const PLXUnicodeString& iState, bool& oAllowed) override {
    return Ask("CanEnterState", iState, "veto-enter", oAllowed);
  }
  HRESULT OnEnterState(const PLXUnicodeString& iState) override {
    return Work("OnEnterState", iState, "fail-enter");
  }
  HRESULT CanExitState(const PLXUnicodeString& iState, bool& oAllowed) override {
    return Ask("CanExitState", iState, "veto-exit", oAllowed);
  }
  HRESULT OnExitState(const PLXUnicodeString& iState) override {
    return Work("OnExitState", iState, "fail-exit");
  }

 private:
  HRESULT Ask(const char* iCall, const PLXUnicodeString& iState, const char* iVeto,
              bool& oAllowed) {
    // Only a veto touches the flag. Otherwise it keeps the value the manager passed in, and the
    // printed line shows that value.
    if (_script.options.count(iVeto)) oAllowed = false;
    _out << "  " << _name << "." << iCall << "(" << QorutVisible(iState) << ") = S_OK, allowed "
         << (oAllowed ? "true" : "false") << "\n";
    return S_OK;
  }
  HRESULT Work(const char* iCall, const PLXUnicodeString& iState, const char* iFailure) {
    const HRESULT hr = _script.options.count(iFailure) ? E_FAIL : S_OK;
    // Printed before returning, so the line stands ahead of whatever the manager does with the
    // result, such as raising an assertion.
    _out << "  " << _name << "." << iCall << "(" << QorutVisible(iState) << ") = " << ResultText(hr)
         << "\n";
    return hr;
  }

  std::ostream& _out;
  std::string _name;
  ClientOptions _script;
};

// The counterpart of ScriptController for listeners: it is told about states but has no say, so it
// takes no options and returns S_OK from every call.
class ScriptListener : public QORIUtStateListener {
 public:
  ScriptListener(std::ostream& ioOut, std::string iName, std::vector<std::string> iStates)
      : _out(ioOut), _name(std::move(iName)), _states(std::move(iStates)) {}

  HRESULT GetStates(PLXListValPLXUnicodeString& ioStates) override {
    _out << "  " << _name << ".GetStates() = S_OK:";
    for (const std::string& state : _states) {
      ioStates.Append(state.c_str());
      _out << " " << state;
    }
    _out << "\n";
    return S_OK;
  }
  HRESULT OnStateEntered(const PLXUnicodeString& iState) override {
    _out << "  " << _name << ".OnStateEntered(" << QorutVisible(iState) << ") = S_OK\n";
    return S_OK;
  }
  HRESULT OnStateExited(const PLXUnicodeString& iState) override {
    _out << "  " << _name << ".OnStateExited(" << QorutVisible(iState) << ") = S_OK\n";
    return S_OK;
  }

 private:
  std::ostream& _out;
  std::string _name;
  std::vector<std::string> _states;
};

class ShutdownListener : public QORIAppNotificationHandler {
 public:
  ShutdownListener(std::ostream& ioOut, std::string iName) : _out(ioOut), _name(std::move(iName)) {}
  HRESULT HandleNotification() override {
    _out << "  " << _name << ".HandleNotification() = S_OK\n";
    // This call can come while the process is ending, so the line is pushed out at once instead of
    // waiting for a later flush.
    _out.flush();
    return S_OK;
  }

 private:
  // Only a reference is kept, so the stream must still exist when the exit callback runs. A script
  // with shutdown-listener therefore must not go through TourScript, whose string streams are gone
  // by then.
  std::ostream& _out;
  std::string _name;
};

// Shutdown listeners live until the platform's exit callback has told them: the function that
// releases them is registered with atexit before the environment exists, so it runs after.
std::vector<PLXBaseUnknown*> gShutdownListeners;

// Gives back the reference each listener was created with. Clearing the list afterwards leaves no
// pointers to released objects in it.
void ReleaseShutdownListeners() {
  for (PLXBaseUnknown* listener : gShutdownListeners) listener->Release();
  gShutdownListeners.clear();
}

class StatesSession {
 public:
  // The smart pointer takes its own reference before the one from new is given back; released the
  // other way round, the object would be gone before it was registered.
  explicit StatesSession(std::ostream& ioOut) : _out(ioOut) {
    auto* echo = new AssertionEcho(ioOut);
    _echo = echo;
    echo->Release();
    QORUtTrace::AddTraceListener(_echo);
  }
  StatesSession(const StatesSession&) = delete;
  StatesSession& operator=(const StatesSession&) = delete;
  // The trace list reaches beyond this session, so the echo has to leave it before the session's
  // members and the stream it writes to disappear.
  ~StatesSession() { QORUtTrace::RemoveTraceListener(_echo); }

  // Runs every line of iIn; a line that cannot be used is reported on oErr and stops the run.
  int Run(std::istream& iIn, std::ostream& oErr) {
    std::string line;
    int number = 0;
    while (std::getline(iIn, line)) {
      ++number;
      // Scripts with CR LF line ends would otherwise put a carriage return into the echoed line.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      std::istringstream words(line);
      std::vector<std::string> args;
      for (std::string word; words >> word;) args.push_back(word);
      // The line number has already been counted, so messages give the position in the script
      // including blank lines and comments. An empty word list is tested first because args[0]
      // would not exist.
      if (args.empty() || args[0][0] == '#') continue;
      _out << "> " << line << "\n";
      const std::string problem = RunLine(args);
      if (!problem.empty()) {
        // Results and errors go to two streams; flushing the first keeps the message after the
        // line it belongs to when both end up on one terminal.
        _out.flush();
        oErr << "qorut states: line " << number << ": " << problem << "\n";
        return kExitUsage;
      }
      PLXUnicodeString current;
      // Asked anew after each operation, including those that failed, because a failed switch may
      // still have changed the state. An empty name means that no state is current.
      _manager.GetCurrentState(current);
      _out << "  current: " << (current.IsEmpty() ? "(none)" : QorutVisible(current)) << "\n";
    }
    return kExitSuccess;
  }

 private:
  // The reference keeps a client alive until it is dropped or the session ends. The flag remembers
  // which interface the object was created with, which unregister needs for its cast.
  struct Client {
    PLXBaseUnknown_var object;
    bool controller;
  };

  // Carries out one operation and returns an empty text, or the reason why the line cannot be
  // used, which stops the script. A failed HRESULT from the manager is not such a reason: it is
  // printed as a result and the script goes on.
  std::string RunLine(const std::vector<std::string>& iArgs) {
    const std::string& command = iArgs[0];
    if (command == "register") {
      PLXListValPLXUnicodeString names;
      std::string shown;
      for (std::size_t i = 1; i < iArgs.size(); ++i) {
        names.Append(iArgs[i].c_str());
        shown += (i > 1 ? ", " : "") + iArgs[i];
      }
      const HRESULT hr = _manager.RegisterStates(names);
      _out << "  RegisterStates(" << shown << ") = " << ResultText(hr) << "\n";
      return {};
    }
    if (command == "controller" || command == "listener") {
      if (iArgs.size() < 2) return command + " needs a name";
      const std::string& name = iArgs[1];
      // Controllers and listeners share one set of names, so unregister and drop can find a client
      // by name alone. The name becomes free again after drop, but not after unregister, which
      // leaves the client in the map.
      if (_clients.count(name)) return "a client named '" + name + "' exists already";
      ClientOptions script;
      for (std::size_t i = 2; i < iArgs.size(); ++i) {
        const std::string& word = iArgs[i];
        // Option words are recognised anywhere after the name, so states and options may be mixed,
        // and none of these five words can be used as a client's state. For "c1 A veto-exit B" the
        // states are A and B.
        const bool option = word == "veto-exit" || word == "veto-enter" || word == "fail-exit" ||
                            word == "fail-enter" || word == "fail-states";
        if (option && command == "listener") return "a listener takes no option '" + word + "'";
        if (option)
          script.options.insert(word);
        else
          script.states.push_back(word);
      }
      if (command == "controller") {
        auto* controller = new ScriptController(_out, name, script);
        // The map takes its reference before the one from new is released, so the raw pointer
        // stays valid for the registration that follows. The manager's GetStates call then appears
        // above the RegisterController line.
        _clients[name] = Client{PLXBaseUnknown_var(controller), true};
        controller->Release();
        const HRESULT hr = _manager.RegisterController(controller);
        _out << "  RegisterController(" << name << ") = " << ResultText(hr) << "\n";
      } else {
        auto* listener = new ScriptListener(_out, name, script.states);
        _clients[name] = Client{PLXBaseUnknown_var(listener), false};
        listener->Release();
        const HRESULT hr = _manager.RegisterListener(listener);
        _out << "  RegisterListener(" << name << ") = " << ResultText(hr) << "\n";
      }
      return {};
    }
    if (command == "switch" || command == "forget") {
      if (iArgs.size() != 2) return command + " needs one state name";
      const PLXUnicodeString state(iArgs[1].c_str());
      const bool switching = command == "switch";
      // Both operations take one state name and give one result, so they share the check and the
      // printed form.
      const HRESULT hr = switching ? _manager.SwitchTo(state) : _manager.UnregisterState(state);
      _out << "  " << (switching ? "SwitchTo(" : "UnregisterState(") << iArgs[1]
           << ") = " << ResultText(hr) << "\n";
      return {};
    }
    if (command == "unregister" || command == "drop") {
      if (iArgs.size() != 2) return command + " needs one client name";
      auto found = _clients.find(iArgs[1]);
      if (found == _clients.end()) return "no client named '" + iArgs[1] + "'";
      if (command == "drop") {
        // Gives up the session's reference without telling the manager. The object is destroyed if
        // that was the last one, and a later switch shows how the manager copes with a client that
        // is gone.
        _clients.erase(found);
        _out << "  " << iArgs[1] << " destroyed\n";
        return {};
      }
      // The map stores the common base pointer. The casts below are valid only because the flag
      // was set together with the object, from the type it was created as.
      PLXBaseUnknown* object = found->second.object.Get();
      const HRESULT hr =
          found->second.controller
              ? _manager.UnregisterController(static_cast<QORIUtStateController*>(object))
              : _manager.UnregisterListener(static_cast<QORIUtStateListener*>(object));
      _out << "  " << (found->second.controller ? "UnregisterController(" : "UnregisterListener(")
           << iArgs[1] << ") = " << ResultText(hr) << "\n";
      return {};
    }
    if (command == "shutdown-listener") {
      if (iArgs.size() != 2) return "shutdown-listener needs one name";
      // The static makes the registration happen once, however many listeners a script adds. It
      // must stay ahead of the first use of the environment below: atexit functions run in reverse
      // order, so one registered later would release the listeners before they were told.
      static const bool releaseRegistered = std::atexit(ReleaseShutdownListeners) == 0;
      static_cast<void>(releaseRegistered);
      auto* listener = new ShutdownListener(_out, iArgs[1]);
      // The list keeps the reference from new until process exit. These listeners are not entered
      // in the clients map, so drop and unregister do not find them and their names may repeat.
      gShutdownListeners.push_back(listener);
      const HRESULT hr = QORAppEnvironment::Get().AddShutDownListener(listener);
      _out << "  AddShutDownListener(" << iArgs[1] << ") = " << ResultText(hr) << "\n";
      return {};
    }
    // With extra words this test fails, and so does the one for exit; such a line ends up reported
    // as an unknown operation.
    if (command == "shutdown" && iArgs.size() == 1) {
      QORAppEnvironment::Get().ShutdownApplication();
      _out << "  ShutdownApplication()\n";
      return {};
    }
    if (command == "exit" && iArgs.size() == 1) {
      _out << "  exit(0): the platform's exit callback runs\n";
      // std::exit does not destroy local objects, so the session's destructor does not run and no
      // current-state line follows. Flushing first keeps this line ahead of what the exit callback
      // prints.
      _out.flush();
      std::exit(0);
    }
    return "unknown operation '" + command + "'";
  }

  std::ostream& _out;
  QORIUtTraceListener_var _echo;
  // The manager goes after the clients: it does not call them when it is destroyed.
  QORUtStateManager _manager;
  std::map<std::string, Client> _clients;
};

// A new session for each script, so states and clients do not carry over from one run to the next.
int RunScript(std::istream& iIn, std::ostream& oOut, std::ostream& oErr) {
  StatesSession session(oOut);
  return session.Run(iIn, oErr);
}

// Runs iScript in this process and shows the script and what it printed, indented.
void TourScript(std::ostream& oOut, const std::string& iScript) {
  std::istringstream in(iScript);
  std::ostringstream out;
  std::ostringstream err;
  // The status is not used: a script line that cannot be used shows up through the error text,
  // which is appended after the whole output.
  RunScript(in, out, err);
  QorutShowIndented(oOut, out.str() + err.str(), "    ");
}

}  // namespace

int QorutRunStates(std::span<char* const> iArgs, std::ostream& oOut, std::ostream& oErr) {
  return QorutRunScriptArgument("states", iArgs, RunScript, oOut, oErr);
}

void TourVetoedExit(std::ostream& oOut) {
  oOut << "  A controller of Edit refuses to let it be left: the switch fails at once, nothing\n"
          "  is left and Edit stays current.\n";
  // Default is current after the first line. The last switch has guard answer CanExitState(Edit)
  // with allowed false, so the final current line still names Edit.
  TourScript(oOut,
             "register Default Edit Sketch\n"
             "controller guard Edit veto-exit\n"
             "listener watcher Edit Sketch\n"
             "switch Edit\n"
             "switch Sketch\n");
}

void TourRefusedEnter(std::ostream& oOut) {
  oOut << "  A controller of Sketch refuses entry after Edit was left: the manager is then in\n"
          "  no state at all.\n";
  // Here editor allows the exit, and sketcher then answers CanEnterState(Sketch) with allowed
  // false. Edit is already left by that time, so the final line shows (none).
  TourScript(oOut,
             "register Edit Sketch\n"
             "controller editor Edit\n"
             "controller sketcher Sketch veto-enter\n"
             "switch Edit\n"
             "switch Sketch\n");
}

void TourShutdownListeners(std::ostream& oOut) {
  oOut << "  Shutdown listeners added to the application environment are told by the\n"
          "  platform's exit callback when the process ends; a run of qorut of its own:\n";
  // mkstemp writes the real name over the X characters, so the text has to be writable, and stem
  // names the script file from then on.
  std::string stem = (std::filesystem::temp_directory_path() / "qorut-tour-XXXXXX").string();
  const int fd = mkstemp(stem.data());
  if (fd < 0) {
    oOut << "  (no temporary file for the script; step skipped)\n";
    return;
  }
  const std::string script =
      "shutdown-listener autosave\n"
      "shutdown-listener licence\n"
      "exit\n";
  // A short write counts as a failure, since a script cut off before its exit line would not show
  // the listeners. The descriptor is closed in both cases.
  const bool written =
      write(fd, script.data(), script.size()) == static_cast<ssize_t>(script.size());
  close(fd);
  // Needs a child because the exit operation would end the tour itself. If the script was not
  // written, an empty QorutChildRun takes its place, and its started flag leads to the skip
  // message below.
  const QorutChildRun run = written ? QorutRunAgain({"states", stem}) : QorutChildRun{};
  // Removed after the child has run, because the child opens the script by name, and before the
  // check, so that a skipped step leaves no file behind.
  std::remove(stem.c_str());
  if (!run.started) {
    oOut << "  (qorut could not be run again; step skipped)\n";
    return;
  }
  oOut << "    qorut states SCRIPT\n";
  QorutShowIndented(oOut, run.output, "    ");
}
