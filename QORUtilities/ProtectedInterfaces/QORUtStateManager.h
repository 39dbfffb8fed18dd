/// @file
/// Keeps a tool in one of a set of named states and moves it between them: the controllers of a
/// state may refuse to leave or enter it and do the work of leaving and entering; its listeners
/// are told. Controllers and listeners are held by weak reference; one that goes away is skipped.
///
/// A switch started from inside a controller or listener callback (a nested switch) runs to its
/// end before the outer switch goes on with its own remaining calls, which it makes with its own
/// state names. The current state is always the last state entered and not left since: when a
/// nested switch enters a state while the outer switch is leaving its state, the outer exit does
/// not clear the state the nested switch entered; an outer enter that runs to its end makes its
/// own state current.
#pragma once

#include "PLXBaseUnknown_WR.h"
#include "PLXUnicodeString.h"
#include "QORUtGeneralExport.h"
#include "QORUtTree.h"
#include "QORUtVector.h"

class PLXListValPLXUnicodeString;
class QORIUtStateController;
class QORIUtStateListener;

class ExportedByQORUtGeneral QORUtStateManager {
 public:
  /// No current state, no registered state, no client.
  QORUtStateManager();
  QORUtStateManager(const QORUtStateManager&) = delete;
  QORUtStateManager& operator=(const QORUtStateManager&) = delete;
  /// Leaves the current state (a refusal is ignored), then forgets everything.
  virtual ~QORUtStateManager();

  /// Registers the state iName: S_OK, or E_FAIL for an empty name.
  HRESULT RegisterState(const PLXUnicodeString& iName);
  /// Replaces the registered states by iNames: leaves the current state first (a refusal is
  /// returned, but the old states are forgotten all the same), then registers the names in
  /// order; "Default" also becomes the current state, without any call. An empty name raises the
  /// assertion and gives E_FAIL; the names before it stay registered.
  HRESULT RegisterStates(const PLXListValPLXUnicodeString& iNames);
  /// Forgets the state iName, leaving it first when it is current; a refusal to leave keeps the
  /// registration and is returned. S_OK for a name that is not registered.
  HRESULT UnregisterState(const PLXUnicodeString& iName);
  /// Leaves the current state and forgets every registered state (also when leaving is refused,
  /// which raises the assertion and is returned).
  HRESULT UnregisterStates();

  /// S_OK when iName is registered, else E_FAIL.
  HRESULT IsStateRegistered(const PLXUnicodeString& iName) const;
  /// Appends the registered names in increasing order to ioNames (not emptied first); S_OK.
  HRESULT GetRegisteredStates(PLXListValPLXUnicodeString& ioNames) const;
  /// The current state's name, empty for none; S_OK.
  HRESULT GetCurrentState(PLXUnicodeString& oName) const;

  /// Moves to the registered state iName: leaves the current state under its controllers, then
  /// enters iName under its controllers. E_FAIL for a name that is not registered (nothing is
  /// called) or when a controller refuses; a refusal to enter after the old state was left
  /// leaves no current state. Switching to the current state leaves it and enters it again.
  HRESULT SwitchTo(const PLXUnicodeString& iName);

  /// Registers the client for each state its GetStates names (once per state, whatever the
  /// number of calls). E_FAIL for a null client or one without the interface; a failing
  /// GetStates registers nothing and is returned; otherwise GetStates's result.
  HRESULT RegisterController(QORIUtStateController* iController);
  HRESULT RegisterListener(QORIUtStateListener* iListener);
  /// Removes the client's entry from every state, and a state's entry once it has no client
  /// left. E_FAIL for a null client; otherwise S_OK, found or not. Walks under way are not
  /// disturbed: they run over copies.
  HRESULT UnregisterController(const QORIUtStateController* iController);
  HRESULT UnregisterListener(const QORIUtStateListener* iListener);

 private:
  using Clients = QORUtVector<PLXBaseUnknown_WR>;
  using ClientsByState = QORUtTree<PLXUnicodeString, Clients>;

  HRESULT EnterState(const PLXUnicodeString& iName);
  HRESULT ExitState();
  void SetCurrentState(const PLXUnicodeString& iName);

  static HRESULT RegisterClient(ClientsByState& ioTree, PLXBaseUnknown* iClient,
                                PLXListValPLXUnicodeString& ioStates, HRESULT iStatesResult);
  static void UnregisterClient(ClientsByState& ioTree, const PLXBaseUnknown* iClient);

  PLXUnicodeString _currentState;
  QORUtTree<PLXUnicodeString, bool> _registeredStates;
  ClientsByState _controllers;
  ClientsByState _listeners;
  /// Counts every change of the current state, so that a switch can tell whether a nested one
  /// changed it meanwhile.
  unsigned long _stateChanges = 0;
};
