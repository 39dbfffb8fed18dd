// The state manager: the switch protocol and its vetoes, registration of states and clients,
// clients that go away, and callbacks that change the manager while it works.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "PLXBaseUnknown_var.h"
#include "PLXListValPLXUnicodeString.h"
#include "QORIUtStateController.h"
#include "QORIUtStateListener.h"
#include "QORUtStateManager.h"
#include "RecordingTraceListener.h"

// Scripts are written with designated initializers that name only what a test sets.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

using Log = std::vector<std::string>;

// Gives an empty string when no state is current, as after a refused entry, so tests compare with
// "" to check for that.
std::string Current(const QORUtStateManager& iManager) {
  PLXUnicodeString name;
  iManager.GetCurrentState(name);
  return name.ConvertToUTF8();
}

// What one scripted client does: the states it names, the answers it gives, and actions run
// from inside a callback, keyed by "<operation> <state>" (as "OnEnterState B").
struct Script {
  std::vector<std::string> states;
  // Returned by GetStates after the names have been appended, so a script can deliver names and
  // still fail.
  HRESULT statesResult = S_OK;
  // The keys have the form "<operation> <state>", as "OnExitState A". They must match the
  // operation and state exactly, since a key that matches nothing is silently ignored.
  std::map<std::string, HRESULT> results;  // default S_OK
  // Only the presence of the key counts. The mapped bool is never read, so an entry set to true
  // would refuse as well.
  std::map<std::string, bool> refusals;    // Can...State answers false
  // Actions run after their call has been logged and before its result is looked up. They usually
  // capture a test's locals by reference, so they must not run once the test body has ended.
  std::map<std::string, std::function<void()>> actions;
};

// Logs every call as "<name>.<operation>(<state>)", with the manager's current state after "@"
// for the listener calls (OnStateEntered, OnStateExited).
template <class Interface>
class ScriptedClient : public Interface {
 public:
  // The client keeps a reference to the log, which must outlive it. A null manager is allowed and
  // only drops the "@" part of the listener lines.
  ScriptedClient(Log& ioLog, std::string iName, Script iScript, QORUtStateManager* iManager)
      : _log(ioLog), _name(std::move(iName)), _manager(iManager), script(std::move(iScript)) {}

  HRESULT GetStates(PLXListValPLXUnicodeString& ioStates) override {
    for (const std::string& state : script.states) ioStates.Append(state.c_str());
    return script.statesResult;
  }

 protected:
  // Every callback ends up here. The line is logged before the action runs, so whatever a nested
  // switch logs comes after the call that caused it. ioAllowed is written only to refuse;
  // otherwise the caller's value stands.
  HRESULT Called(const char* iOperation, const PLXUnicodeString& iState, bool* ioAllowed) {
    const std::string key = std::string(iOperation) + " " + iState.ConvertToUTF8();
    std::string line = _name + "." + iOperation + "(" + iState.ConvertToUTF8() + ")";
    // "OnStateEntered" and "OnStateExited" begin with "OnState", while "OnEnterState" and
    // "OnExitState" do not, so this test picks out the listener calls. The state is read before
    // the action can change it.
    if (key.starts_with("OnState") && _manager) line += "@" + Current(*_manager);
    _log.push_back(line);
    if (ioAllowed && script.refusals.count(key)) *ioAllowed = false;
    // The action may make the manager let go of this client, yet the members are read again below,
    // so the object has to survive until the callback returns. An action must not clear
    // script.actions, because that would destroy the function being run.
    if (auto action = script.actions.find(key); action != script.actions.end()) action->second();
    auto result = script.results.find(key);
    return result == script.results.end() ? S_OK : result->second;
  }

 private:
  Log& _log;
  std::string _name;
  QORUtStateManager* _manager;

 public:
  Script script;
};

// The two Can... questions pass their flag on and can be refused by the script. The two On...
// calls pass null, so a script can only make them fail through its results.
class Controller : public ScriptedClient<QORIUtStateController> {
 public:
  using ScriptedClient::ScriptedClient;
  HRESULT CanEnterState(const PLXUnicodeString& iState, bool& oAllowed) override {
    return Called("CanEnterState", iState, &oAllowed);
  }
  HRESULT OnEnterState(const PLXUnicodeString& iState) override {
    return Called("OnEnterState", iState, nullptr);
  }
  HRESULT CanExitState(const PLXUnicodeString& iState, bool& oAllowed) override {
    return Called("CanExitState", iState, &oAllowed);
  }
  HRESULT OnExitState(const PLXUnicodeString& iState) override {
    return Called("OnExitState", iState, nullptr);
  }
};

// A listener has no flag to refuse with: both of its calls report a change and pass null.
class Listener : public ScriptedClient<QORIUtStateListener> {
 public:
  using ScriptedClient::ScriptedClient;
  HRESULT OnStateEntered(const PLXUnicodeString& iState) override {
    return Called("OnStateEntered", iState, nullptr);
  }
  HRESULT OnStateExited(const PLXUnicodeString& iState) override {
    return Called("OnStateExited", iState, nullptr);
  }
};

// A manager with the states A, B and C, the clients the tests add, and a log of their calls.
class StateManager : public testing::Test {
 protected:
  // Registering the states makes none of them current, so the first switch of a test has only
  // entry calls.
  StateManager() {
    for (const char* state : {"A", "B", "C"}) manager.RegisterState(state);
  }
  // The manager leaves its current state when it is destroyed, which would call controllers that
  // are still alive. Their actions may refer to locals of a test body that has already ended, so
  // the clients are released first.
  ~StateManager() override { clients.clear(); }

  // The handle in clients takes its own reference before the one from new is released; in the
  // reverse order the object would be destroyed at once. Registration adds no lasting reference,
  // so clients is what keeps the client alive, and the returned pointer is borrowed. A script
  // whose GetStates fails cannot be used here, because registration is expected to succeed.
  Controller* AddController(const std::string& iName, Script iScript) {
    auto* controller = new Controller(log, iName, std::move(iScript), &manager);
    clients.emplace_back(controller);
    controller->Release();
    EXPECT_EQ(manager.RegisterController(controller), S_OK);
    return controller;
  }
  // Ownership works as in AddController: the handle in clients holds the only lasting reference.
  Listener* AddListener(const std::string& iName, Script iScript) {
    auto* listener = new Listener(log, iName, std::move(iScript), &manager);
    clients.emplace_back(listener);
    listener->Release();
    EXPECT_EQ(manager.RegisterListener(listener), S_OK);
    return listener;
  }
  // Switches without a log, to set a starting state.
  void StartIn(const char* iState) {
    // A failed ASSERT returns from this helper only; the calling test still goes on.
    ASSERT_EQ(manager.SwitchTo(iState), S_OK);
    log.clear();
  }

  // Declared first and so destroyed last, because the clients write to it through a reference.
  Log log;
  QORUtStateManager manager;
  std::vector<PLXBaseUnknown_var> clients;  // declared last: clients go before the manager
};

// D is named by both clients but was never registered with the manager, which shows that naming a
// state in GetStates does not register it. The name "a" shows that case matters. The current state
// is not even asked whether it may be left.
TEST_F(StateManager, SwitchToAStateThatIsNotRegisteredCallsNobody) {
  AddController("c", {.states = {"A", "D", ""}});
  AddListener("l", {.states = {"D", ""}});
  StartIn("A");
  for (const char* name : {"D", "", "a"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(manager.SwitchTo(name), E_FAIL);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Current(manager), "A");
  }
}

TEST_F(StateManager, ASwitchLeavesTheOldStateThenEntersTheNewOneInProtocolOrder) {
  AddController("c1", {.states = {"A", "B"}});
  AddListener("l", {.states = {"A", "B"}});
  AddController("c2", {.states = {"B"}});

  EXPECT_EQ(manager.SwitchTo("A"), S_OK);
  EXPECT_EQ(log, (Log{"c1.CanEnterState(A)", "c1.OnEnterState(A)", "l.OnStateEntered(A)@A"}));
  log.clear();
  EXPECT_EQ(manager.SwitchTo("B"), S_OK);
  // All controllers are asked before any of them does its entry work, and listeners come last
  // whatever the order of registration. The exit notification still sees A as current, while the
  // entry notification already sees B.
  EXPECT_EQ(log, (Log{"c1.CanExitState(A)", "c1.OnExitState(A)", "l.OnStateExited(A)@A",
                      "c1.CanEnterState(B)", "c2.CanEnterState(B)", "c1.OnEnterState(B)",
                      "c2.OnEnterState(B)", "l.OnStateEntered(B)@B"}));
  log.clear();
  EXPECT_EQ(manager.SwitchTo("B"), S_OK);  // the current state: left and entered again
  // Leaving B takes two questions, two exit calls and one notification, and entering it takes the
  // same again: 5 + 5 = 10.
  EXPECT_EQ(log.size(), 10u);
  EXPECT_EQ(Current(manager), "B");
}

TEST_F(StateManager, ARefusalToLeaveStopsTheSwitchWithTheStateUnchanged) {
  struct Row {
    const char* name;
    Script script;
  };
  // A failing result counts as a refusal even though the flag was left alone. Both rows therefore
  // expect the same calls.
  const Row rows[] = {
      {"refuses", {.states = {"A"}, .refusals = {{"CanExitState A", false}}}},
      {"fails", {.states = {"A"}, .results = {{"CanExitState A", E_FAIL}}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QORUtStateManager own;
    own.RegisterState("A");
    own.RegisterState("B");
    Log calls;
    auto* vetoing = new Controller(calls, "v", row.script, &own);
    auto* later = new Controller(calls, "w", {.states = {"A"}}, &own);
    auto* listener = new Listener(calls, "l", {.states = {"A"}}, &own);
    own.RegisterController(vetoing);
    own.RegisterController(later);
    own.RegisterListener(listener);
    ASSERT_EQ(own.SwitchTo("A"), S_OK);
    calls.clear();
    EXPECT_EQ(own.SwitchTo("B"), E_FAIL);
    // The first refusal ends the questions: "w" is not asked, no exit work is done and the
    // listener hears nothing.
    EXPECT_EQ(calls, (Log{"v.CanExitState(A)"}));
    EXPECT_EQ(Current(own), "A");
    own.UnregisterController(vetoing);  // the manager would ask again when it is destroyed
    // These are the last references. The log is destroyed before the manager, since it was
    // declared after it, so no client may be left for the manager's destructor to call.
    for (PLXBaseUnknown* client :
         {static_cast<PLXBaseUnknown*>(vetoing), static_cast<PLXBaseUnknown*>(later),
          static_cast<PLXBaseUnknown*>(listener)})
      client->Release();
  }
}

// There is no way back to A once its exit work is done, so the refusal leaves the manager without
// a current state. The controller "w" is not asked after "v" has refused, and the listener is not
// told.
TEST_F(StateManager, ARefusalToEnterAfterLeavingLeavesNoState) {
  AddController("a", {.states = {"A"}});
  AddController("v", {.states = {"B"}, .refusals = {{"CanEnterState B", false}}});
  AddController("w", {.states = {"B"}});
  AddListener("l", {.states = {"B"}});
  StartIn("A");
  EXPECT_EQ(manager.SwitchTo("B"), E_FAIL);
  EXPECT_EQ(log, (Log{"a.CanExitState(A)", "a.OnExitState(A)", "v.CanEnterState(B)"}));
  EXPECT_EQ(Current(manager), "");
}

// Only the Can... calls can stop a switch. Failing OnExitState or OnEnterState is traced, and the
// remaining steps still run, up to the listener of B.
TEST_F(StateManager, FailedEnterAndExitWorkIsReportedAndTheSwitchCompletes) {
  ScopedRecordingTraceListener trace;
  AddController("c", {.states = {"A", "B"},
                      .results = {{"OnExitState A", E_FAIL}, {"OnEnterState B", E_FAIL}}});
  AddListener("l", {.states = {"B"}});
  StartIn("A");
  EXPECT_EQ(manager.SwitchTo("B"), S_OK);
  EXPECT_EQ(Current(manager), "B");
  EXPECT_EQ(log.back(), "l.OnStateEntered(B)@B");
  const std::string file = "QORUtilities\\QORUtGeneral.m\\src\\QORUtStateManager";
  EXPECT_EQ(trace.Texts(),
            (std::vector<std::string>{
                "Assert at " + file + ", line 193:\nFailed to properly exit state\n",
                "Assert at " + file + ", line 119:\nFailed to properly enter state\n"}));
}

// The client names A twice and is registered a second time, yet each operation reaches it once. A
// single unregistration then removes it from both A and B.
TEST_F(StateManager, AClientIsRegisteredOncePerStateAndUnregisteredFromAll) {
  Controller* c = AddController("c", {.states = {"A", "A", "B"}});
  EXPECT_EQ(manager.RegisterController(c), S_OK);
  Controller* other = AddController("o", {.states = {"B"}});
  EXPECT_EQ(manager.SwitchTo("A"), S_OK);
  EXPECT_EQ(log, (Log{"c.CanEnterState(A)", "c.OnEnterState(A)"}));

  EXPECT_EQ(manager.UnregisterController(c), S_OK);
  EXPECT_EQ(manager.UnregisterController(c), S_OK);  // not found: still S_OK
  log.clear();
  // Leaving A logs nothing, since its only controller has been unregistered.
  EXPECT_EQ(manager.SwitchTo("B"), S_OK);
  EXPECT_EQ(log, (Log{"o.CanEnterState(B)", "o.OnEnterState(B)"}));
  EXPECT_EQ(manager.UnregisterListener(nullptr), E_FAIL);
  EXPECT_EQ(manager.UnregisterController(nullptr), E_FAIL);
  EXPECT_EQ(manager.RegisterController(nullptr), E_FAIL);
  EXPECT_EQ(manager.RegisterListener(nullptr), E_FAIL);
  static_cast<void>(other);
}

// The script appends A before it fails, so the manager has to ignore the names it received and not
// just pass on the error.
TEST_F(StateManager, AFailingGetStatesRegistersNothingAndIsReturned) {
  auto* failing =
      new Controller(log, "f", {.states = {"A"}, .statesResult = E_OUTOFMEMORY}, &manager);
  const PLXBaseUnknown_var handle(failing);
  failing->Release();
  EXPECT_EQ(manager.RegisterController(failing), E_OUTOFMEMORY);
  EXPECT_EQ(manager.SwitchTo("A"), S_OK);
  EXPECT_TRUE(log.empty());
}

TEST_F(StateManager, ThousandsOfStateNamesWithDuplicatesAndEmptyOnes) {
  Script script;
  // The names S0 to S1499 each appear twice: i = 0 and i = 1500 both give "S0". None of them is
  // registered with the manager, and the name that matters, B, comes last.
  for (int i = 0; i < 3000; ++i) script.states.push_back("S" + std::to_string(i % 1500));
  script.states.push_back("");
  script.states.push_back("B");
  Controller* c = AddController("c", script);
  StartIn("A");
  EXPECT_EQ(manager.SwitchTo("B"), S_OK);
  EXPECT_EQ(log, (Log{"c.CanEnterState(B)", "c.OnEnterState(B)"}));
  EXPECT_EQ(manager.UnregisterController(c), S_OK);
}

// A is left in the usual way, with question and exit work. Default then becomes current without
// any entry call, although "c" names it.
TEST_F(StateManager, RegisterStatesReplacesTheSetAndMakesDefaultCurrentWithoutCalls) {
  AddController("c", {.states = {"A", "Default"}});
  StartIn("A");
  PLXListValPLXUnicodeString names;
  for (const char* name : {"Zeta", "Default", "Alpha"}) names.Append(name);
  EXPECT_EQ(manager.RegisterStates(names), S_OK);
  EXPECT_EQ(log, (Log{"c.CanExitState(A)", "c.OnExitState(A)"}));
  EXPECT_EQ(Current(manager), "Default");
  PLXListValPLXUnicodeString registered;
  // The output list starts with an entry to show that GetRegisteredStates appends: 1 + 3 = 4. The
  // list counts from 1, and the states come sorted by name, not in the order of registration.
  registered.Append("first");
  manager.GetRegisteredStates(registered);
  ASSERT_EQ(registered.Size(), 4);
  EXPECT_EQ(registered[1], "first");
  EXPECT_EQ(registered[2], "Alpha");
  EXPECT_EQ(registered[3], "Default");
  EXPECT_EQ(registered[4], "Zeta");
  EXPECT_EQ(manager.IsStateRegistered("A"), E_FAIL);

  // Registering "Default" on its own does not make it current; that happens in RegisterStates.
  QORUtStateManager single;
  EXPECT_EQ(single.RegisterState("Default"), S_OK);
  EXPECT_EQ(Current(single), "");
  EXPECT_EQ(single.RegisterState(""), E_FAIL);
}

// The names are taken in order and the empty one ends the work: X and Y stay registered and Z is
// never reached.
TEST_F(StateManager, AnEmptyNameStopsRegisterStatesWithTheNamesBeforeIt) {
  ScopedRecordingTraceListener trace;
  PLXListValPLXUnicodeString names;
  for (const char* name : {"X", "Y", "", "Z"}) names.Append(name);
  EXPECT_EQ(manager.RegisterStates(names), E_FAIL);
  EXPECT_EQ(manager.IsStateRegistered("X"), S_OK);
  EXPECT_EQ(manager.IsStateRegistered("Y"), S_OK);
  EXPECT_EQ(manager.IsStateRegistered("Z"), E_FAIL);
  ASSERT_EQ(trace.Texts().size(), 1u);
  EXPECT_NE(trace.Texts()[0].find("line 272:\nFailed to register state"), std::string::npos);
}

// Removing the current state means leaving it first, so its controllers can object. A refused
// UnregisterState keeps the registration, whereas a refused UnregisterStates drops it and leaves B
// current but unregistered.
TEST_F(StateManager, UnregisteringStatesLeavesTheCurrentOneUnlessRefused) {
  ScopedRecordingTraceListener trace;
  Controller* c = AddController("c", {.states = {"B"}, .refusals = {{"CanExitState B", false}}});
  EXPECT_EQ(manager.UnregisterState("Nowhere"), S_OK);
  StartIn("A");
  EXPECT_EQ(manager.UnregisterState("A"), S_OK);
  EXPECT_EQ(Current(manager), "");
  EXPECT_EQ(manager.IsStateRegistered("A"), E_FAIL);

  StartIn("B");
  EXPECT_EQ(manager.UnregisterState("B"), E_FAIL);
  EXPECT_EQ(manager.IsStateRegistered("B"), S_OK);
  EXPECT_EQ(manager.UnregisterStates(), E_FAIL);
  EXPECT_EQ(manager.IsStateRegistered("B"), E_FAIL);  // forgotten all the same
  EXPECT_EQ(Current(manager), "B");
  // The one report comes from UnregisterStates; the refused UnregisterState shows only in its
  // result.
  ASSERT_EQ(trace.Texts().size(), 1u);
  EXPECT_NE(trace.Texts()[0].find("line 281:\nFailed to unregister states"), std::string::npos);
  c->script.refusals.clear();
}

// Registration does not keep a client alive. Both clients are destroyed by their Release while
// still registered, and the switch passes over them.
TEST_F(StateManager, ClientsThatAreGoneAreSkipped) {
  auto* gone = new Controller(log, "gone", {.states = {"A"}}, &manager);
  auto* goneListener = new Listener(log, "goneListener", {.states = {"A"}}, &manager);
  manager.RegisterController(gone);
  manager.RegisterListener(goneListener);
  gone->Release();
  goneListener->Release();
  AddController("c", {.states = {"A"}});
  EXPECT_EQ(manager.SwitchTo("A"), S_OK);
  EXPECT_EQ(log, (Log{"c.CanEnterState(A)", "c.OnEnterState(A)"}));
}

TEST_F(StateManager, CallbacksMayRegisterAndUnregisterClientsDuringAWalk) {
  // Both pointers are captured by reference and still null when the first client is made. They are
  // set before the switch that runs the action.
  Controller* second = nullptr;
  Controller* late = nullptr;
  Controller* first =
      AddController("first", {.states = {"A"}, .actions = {{"CanEnterState A", [&] {
                                                              manager.UnregisterController(second);
                                                              manager.RegisterController(late);
                                                            }}}});
  second = AddController("second", {.states = {"A"}});
  late = new Controller(log, "late", {.states = {"A"}}, &manager);
  clients.emplace_back(late);
  late->Release();
  // The list taken at the start serves both the questions and the entry work: "second" still gets
  // OnEnterState after being unregistered, and "late" gets neither call.
  EXPECT_EQ(manager.SwitchTo("A"), S_OK);
  // The walk runs over the clients as they were when it began.
  EXPECT_EQ(log, (Log{"first.CanEnterState(A)", "second.CanEnterState(A)", "first.OnEnterState(A)",
                      "second.OnEnterState(A)"}));
  log.clear();
  first->script.actions.clear();
  EXPECT_EQ(manager.SwitchTo("A"), S_OK);
  EXPECT_EQ(log, (Log{"first.CanExitState(A)", "late.CanExitState(A)", "first.OnExitState(A)",
                      "late.OnExitState(A)", "first.CanEnterState(A)", "late.CanEnterState(A)",
                      "first.OnEnterState(A)", "late.OnEnterState(A)"}));
}

// The local handle holds the only reference, so AddController, which would keep another in
// clients, is not used. The action gives that reference up while the callback still has to read
// the script, so the manager must hold the client for the length of the call. The listener's entry
// shows that the switch then goes on.
TEST_F(StateManager, AClientThatLetsItselfGoDuringItsCallbackIsDestroyedAfterIt) {
  auto* dying = new Controller(log, "dying", {.states = {"A"}}, &manager);
  PLXBaseUnknown_var handle(dying);
  dying->Release();
  dying->script.actions["OnEnterState A"] = [&] {
    manager.UnregisterController(dying);
    handle.Reset();
  };
  manager.RegisterController(dying);
  AddListener("l", {.states = {"A"}});
  EXPECT_EQ(manager.SwitchTo("A"), S_OK);
  EXPECT_EQ(log, (Log{"dying.CanEnterState(A)", "dying.OnEnterState(A)", "l.OnStateEntered(A)@A"}));
}

TEST_F(StateManager, AListenerMaySwitchFromInsideItsNotification) {
  AddListener("l",
              {.states = {"B"}, .actions = {{"OnStateEntered B", [&] { manager.SwitchTo("C"); }}}});
  AddListener("m", {.states = {"B", "C"}});
  StartIn("A");
  EXPECT_EQ(manager.SwitchTo("B"), S_OK);
  // The nested switch runs to its end; the outer one then tells its remaining listener about
  // its own state.
  EXPECT_EQ(log, (Log{"l.OnStateEntered(B)@B", "l.OnStateExited(B)@B", "m.OnStateExited(B)@B",
                      "m.OnStateEntered(C)@C", "m.OnStateEntered(B)@C"}));
  EXPECT_EQ(Current(manager), "C");
}

TEST_F(StateManager, ASwitchFromInsideTheExitWorkKeepsTheStateItEntered) {
  // The call is logged before the action runs, so the size is 2 at the first OnExitState and 4 at
  // the nested one. The condition thus starts one nested switch and prevents endless recursion.
  AddController("a", {.states = {"A"}, .actions = {{"OnExitState A", [&] {
                                                      if (log.size() == 2) manager.SwitchTo("C");
                                                    }}}});
  AddController("v", {.states = {"B"}, .refusals = {{"CanEnterState B", false}}});
  AddListener("l", {.states = {"A", "C"}});
  StartIn("A");
  // A is still current during its exit work, so the nested switch leaves it a second time before
  // entering C.
  EXPECT_EQ(manager.SwitchTo("B"), E_FAIL);
  EXPECT_EQ(log, (Log{"a.CanExitState(A)", "a.OnExitState(A)", "a.CanExitState(A)",
                      "a.OnExitState(A)", "l.OnStateExited(A)@A", "l.OnStateEntered(C)@C",
                      "l.OnStateExited(A)@C", "v.CanEnterState(B)"}));
  // C was entered by the nested switch and never left: it stays current although the outer
  // switch was refused entry to B.
  EXPECT_EQ(Current(manager), "C");
}

TEST_F(StateManager, TheDestructorLeavesTheCurrentState) {
  Log calls;
  // The client gets no manager because the manager is created later, in the inner block. The
  // handle and the log both outlive that block, so the exit calls made by the destructor can be
  // recorded.
  auto* c = new Controller(calls, "c", {.states = {"A"}}, nullptr);
  const PLXBaseUnknown_var handle(c);
  c->Release();
  {
    QORUtStateManager own;
    own.RegisterState("A");
    own.RegisterController(c);
    own.SwitchTo("A");
    calls.clear();
  }
  EXPECT_EQ(calls, (Log{"c.CanExitState(A)", "c.OnExitState(A)"}));
}

}  // namespace
