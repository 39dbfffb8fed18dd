/*
 * Keeps a set of named states with at most one current, and involves controllers and listeners in
 * each switch. SwitchTo leaves the current state, then enters the new one: controllers are asked
 * first and may refuse, then they are told, and listeners are only informed. Clients are kept per
 * state name through handles that do not keep them alive. Callbacks may call back into the
 * manager, so names and client lists are copied before a walk, and _stateChanges reveals a switch
 * made meanwhile.
 */
#include "QORUtStateManager.h"

#include <vector>

#include "PLXBaseUnknown_var.h"
#include "PLXDictionary.h"
#include "PLXListValPLXUnicodeString.h"
#include "QORIUtStateController.h"
#include "QORIUtStateListener.h"
#include "QORUtAssert.h"

namespace {

constexpr const char kSourceFile[] = "QORUtilities\\QORUtGeneral.m\\src\\QORUtStateManager";

// A walk's own copy of a state's clients, so that callbacks may register and unregister clients
// while it runs; empty when no client is registered for iState.
template <class Tree>
std::vector<PLXBaseUnknown_WR> ClientsOf(const Tree& iTree, const PLXUnicodeString& iState) {
  std::vector<PLXBaseUnknown_WR> copy;
  auto found = iTree.Find(iState);
  if (found == iTree.End()) return copy;
  const auto& clients = found->second;
  copy.reserve(clients.Size());
  for (unsigned int i = 0; i < clients.Size(); ++i) copy.push_back(clients[i]);
  return copy;
}

// Calls iCall on each live client of iClients, seen as Interface, with a reference held for the
// call so that a client that lets itself go during its own callback is destroyed only afterwards.
// Every entry designates the Interface face of its client: registration put it there. Stops when
// iCall returns false; returns whether every call let the walk go on.
template <class Interface, class Call>
bool ForEachLive(const std::vector<PLXBaseUnknown_WR>& iClients, Call&& iCall) {
  for (const PLXBaseUnknown_WR& entry : iClients) {
    // An entry whose client is gone gives null and is skipped. A client unregistered during the
    // walk is still called if it is alive, because the walk runs on the copy.
    const PLXBaseUnknown_var client(entry.Get());
    if (!client) continue;
    if (!iCall(*static_cast<Interface*>(client.Get()))) return false;
  }
  return true;
}

}  // namespace

QORUtStateManager::QORUtStateManager() = default;

QORUtStateManager::~QORUtStateManager() {
  // The exit comes while the client lists are still filled, so that clients hear of it. A refusal
  // cannot stop the destruction.
  static_cast<void>(ExitState());
  _registeredStates.Clear();
  _controllers.Clear();
  _listeners.Clear();
}

HRESULT QORUtStateManager::RegisterState(const PLXUnicodeString& iName) {
  if (iName.IsEmpty()) return E_FAIL;
  _registeredStates[iName] = true;
  return S_OK;
}

HRESULT QORUtStateManager::RegisterStates(const PLXListValPLXUnicodeString& iNames) {
  const PLXListValPLXUnicodeString names(iNames);  // callbacks of the exit may change iNames
  // The new names replace the old set, and a refused exit ends the call before any of them is
  // added.
  const HRESULT left = UnregisterStates();
  if (FAILED(left)) return left;
  for (int i = 1; i <= names.Size(); ++i) {
    const PLXUnicodeString& name = names[i];
    // An empty name stops the registration; the names before it stay registered.
    if (name.IsEmpty()) {
      QORUT_ASSERT_AT(FALSE, "Failed to register state", kSourceFile, 272);
      return E_FAIL;
    }
    RegisterState(name);
    // "Default" becomes current directly: no controller is asked and no listener is told.
    if (name == "Default") SetCurrentState(name);
  }
  return S_OK;
}

HRESULT QORUtStateManager::UnregisterState(const PLXUnicodeString& iName) {
  // Removing an unknown name counts as success.
  if (FAILED(IsStateRegistered(iName))) return S_OK;
  const PLXUnicodeString name(iName);
  HRESULT result = S_OK;
  // The current state must be left before its name goes. When a controller refuses, the state
  // stays both registered and current.
  if (name == _currentState) {
    result = ExitState();
    if (FAILED(result)) return result;
  }
  _registeredStates.Remove(name);
  return result;
}

HRESULT QORUtStateManager::UnregisterStates() {
  const HRESULT hr = ExitState();
  QORUT_ASSERT_AT(SUCCEEDED(hr), "Failed to unregister states", kSourceFile, 281);
  _registeredStates.Clear();
  return hr;
}

// The answer is an HRESULT, to be tested with SUCCEEDED or FAILED: as a plain condition S_OK,
// which is zero, would read as false.
HRESULT QORUtStateManager::IsStateRegistered(const PLXUnicodeString& iName) const {
  return _registeredStates.Find(iName) != _registeredStates.End() ? S_OK : E_FAIL;
}

// Appends to ioNames without clearing it.
HRESULT QORUtStateManager::GetRegisteredStates(PLXListValPLXUnicodeString& ioNames) const {
  for (auto it = _registeredStates.Begin(); it != _registeredStates.End(); ++it)
    ioNames.Append(it->first);
  return S_OK;
}

HRESULT QORUtStateManager::GetCurrentState(PLXUnicodeString& oName) const {
  oName = _currentState;
  return S_OK;
}

// The old state is left before the new one is asked. Going from A to B when B's controller refuses
// therefore leaves no current state, as A is not entered again. Switching to the current state
// exits and enters it.
HRESULT QORUtStateManager::SwitchTo(const PLXUnicodeString& iName) {
  if (FAILED(IsStateRegistered(iName))) return E_FAIL;
  const PLXUnicodeString name(iName);  // iName may change under the callbacks
  const HRESULT left = ExitState();
  if (FAILED(left)) return left;
  return EnterState(name);
}

void QORUtStateManager::SetCurrentState(const PLXUnicodeString& iName) {
  _currentState = iName;
  // Counts every assignment, even of the same name. If a callback goes from A to B and back to A,
  // the name looks untouched but the count does not.
  ++_stateChanges;
}

HRESULT QORUtStateManager::ExitState() {
  if (_currentState.IsEmpty()) return S_OK;
  // A copy, because callbacks may change _currentState while its name is still being passed
  // around.
  const PLXUnicodeString state(_currentState);
  const unsigned long changesBefore = _stateChanges;
  bool allowed = true;

  // One copy serves both walks, so that the controllers asked are the ones told, whatever is
  // registered in between.
  const std::vector<PLXBaseUnknown_WR> controllers = ClientsOf(_controllers, state);
  if (!controllers.empty()) {
    // The first refusal or failed call ends the questions. No OnExitState has run by then, so the
    // state is simply kept. As allowed starts true, a controller that leaves it alone agrees.
    const bool asked =
        ForEachLive<QORIUtStateController>(controllers, [&](QORIUtStateController& iController) {
          const HRESULT hr = iController.CanExitState(state, allowed);
          return SUCCEEDED(hr) && allowed;
        });
    if (!asked) return E_FAIL;
    // Past this point the exit can no longer be refused: a failed OnExitState is reported and the
    // walk goes on.
    ForEachLive<QORIUtStateController>(controllers, [&](QORIUtStateController& iController) {
      const HRESULT hr = iController.OnExitState(state);
      QORUT_ASSERT_AT(SUCCEEDED(hr), "Failed to properly exit state", kSourceFile, 193);
      return true;
    });
  }

  // The listeners are looked up only now, so one registered by a controller's callback is still
  // informed. They run before the current state is cleared.
  ForEachLive<QORIUtStateListener>(ClientsOf(_listeners, state),
                                   [&](QORIUtStateListener& iListener) {
                                     iListener.OnStateExited(state);
                                     return true;
                                   });

  // A switch made from one of the callbacks above already moved on: its state stays current.
  if (_stateChanges == changesBefore) SetCurrentState(PLXUnicodeString());
  return S_OK;
}

// Does not check that iName is registered; SwitchTo does that before calling.
HRESULT QORUtStateManager::EnterState(const PLXUnicodeString& iName) {
  if (iName.IsEmpty()) return E_FAIL;
  const PLXUnicodeString name(iName);
  bool allowed = true;

  const std::vector<PLXBaseUnknown_WR> controllers = ClientsOf(_controllers, name);
  if (!controllers.empty()) {
    const bool asked =
        ForEachLive<QORIUtStateController>(controllers, [&](QORIUtStateController& iController) {
          const HRESULT hr = iController.CanEnterState(name, allowed);
          return SUCCEEDED(hr) && allowed;
        });
    if (!asked) return E_FAIL;
    ForEachLive<QORIUtStateController>(controllers, [&](QORIUtStateController& iController) {
      const HRESULT hr = iController.OnEnterState(name);
      QORUT_ASSERT_AT(SUCCEEDED(hr), "Failed to properly enter state", kSourceFile, 119);
      return true;
    });
  }

  // Set after the controllers have agreed and before the listeners run, so that a listener asking
  // for the current state gets the new one.
  SetCurrentState(name);
  ForEachLive<QORIUtStateListener>(ClientsOf(_listeners, name),
                                   [&](QORIUtStateListener& iListener) {
                                     iListener.OnStateEntered(name);
                                     return true;
                                   });
  return S_OK;
}

HRESULT QORUtStateManager::RegisterController(QORIUtStateController* iController) {
  if (!iController || !PLXSysDynamicCast(iController, QORIUtStateController::ClassName()))
    return E_FAIL;
  // The lists do not keep the client alive, so this reference protects it while its own GetStates
  // runs.
  const PLXBaseUnknown_var keep(iController);
  PLXListValPLXUnicodeString states;
  const HRESULT hr = iController->GetStates(states);
  // The interface pointer is what gets stored, and ForEachLive relies on that when it casts an
  // entry back.
  return RegisterClient(_controllers, iController, states, hr);
}

HRESULT QORUtStateManager::RegisterListener(QORIUtStateListener* iListener) {
  if (!iListener || !PLXSysDynamicCast(iListener, QORIUtStateListener::ClassName())) return E_FAIL;
  const PLXBaseUnknown_var keep(iListener);
  PLXListValPLXUnicodeString states;
  const HRESULT hr = iListener->GetStates(states);
  return RegisterClient(_listeners, iListener, states, hr);
}

// Adds the client once to the list of each state it names, even if GetStates repeats a name. The
// names need not be registered, so clients can sign up before their states exist. A failed
// GetStates adds nothing.
HRESULT QORUtStateManager::RegisterClient(ClientsByState& ioTree, PLXBaseUnknown* iClient,
                                          PLXListValPLXUnicodeString& ioStates,
                                          HRESULT iStatesResult) {
  if (FAILED(iStatesResult)) return iStatesResult;
  for (int i = 1; i <= ioStates.Size(); ++i) {
    const PLXUnicodeString& name = ioStates[i];
    auto found = ioTree.Find(name);
    if (found == ioTree.End()) {
      Clients clients;
      clients.Append(PLXBaseUnknown_WR(iClient));
      ioTree.Insert(name, clients);
      continue;
    }
    Clients& clients = found->second;
    bool listed = false;
    // Looks for the same pointer, so registering a client again does not make it called twice.
    for (unsigned int j = 0; j < clients.Size() && !listed; ++j)
      listed = clients[j].Get() == iClient;
    if (!listed) clients.Append(PLXBaseUnknown_WR(iClient));
  }
  return iStatesResult;
}

// Succeeds for any non-null controller, even one that was never registered.
HRESULT QORUtStateManager::UnregisterController(const QORIUtStateController* iController) {
  if (!iController) return E_FAIL;
  UnregisterClient(_controllers, iController);
  return S_OK;
}

HRESULT QORUtStateManager::UnregisterListener(const QORIUtStateListener* iListener) {
  if (!iListener) return E_FAIL;
  UnregisterClient(_listeners, iListener);
  return S_OK;
}

void QORUtStateManager::UnregisterClient(ClientsByState& ioTree, const PLXBaseUnknown* iClient) {
  auto it = ioTree.Begin();
  while (it != ioTree.End()) {
    // The successor is taken first, because erasing the node below makes its iterator unusable.
    auto next = it;
    ++next;
    Clients& clients = it->second;
    for (auto entry = clients.Begin(); entry != clients.End(); ++entry) {
      if (entry->Get() == iClient) {
        clients.Erase(entry);
        // RegisterClient lists a client at most once per state, so the search can end here; the
        // erased iterator must not be advanced either.
        break;
      }
    }
    // A state without clients loses its node, so the tree holds only names that have entries.
    if (clients.Size() == 0) ioTree.Erase(it);
    it = next;
  }
}
