// The runtime's observer walks against a hand-written observer list of std::weak_ptr with
// virtual calls doing the same protocol: a state switch with 10 or 1000 controllers and
// listeners, a notification to 1000 handlers; and GetObjOfType over five interface names against
// a chain of dynamic_casts. run_benchmarks.sh prints the ratios (goals: at most 2 for the
// switches, 1.5 for the notification, 3 for GetObjOfType).
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "PLXBaseUnknown_var.h"
#include "PLXListValPLXString.h"
#include "PLXListValPLXUnicodeString.h"
#include "QORAppNotificationListeners.h"
#include "QORIAppNotificationHandler.h"
#include "QORIUtAssertHandler.h"
#include "QORIUtFileProvider.h"
#include "QORIUtStateController.h"
#include "QORIUtStateListener.h"
#include "QORIUtTraceListener.h"
#include "QORIUtTriangulator.h"
#include "QORUtSelectionUtilities.h"
#include "QORUtStateManager.h"

namespace {

// Counts callbacks on both sides. The benchmarks pass it to DoNotOptimize at the end, so the
// compiler has to keep the increments.
int gCalls = 0;

// ---- The library's clients.

class BenchController : public QORIUtStateController {
 public:
  // The names must be the ones StateSwitch registers and switches between.
  HRESULT GetStates(PLXListValPLXUnicodeString& ioStates) override {
    ioStates.Append("A");
    ioStates.Append("B");
    return S_OK;
  }
  // The comma expression counts the call and then yields S_OK. The bool is left as the caller set
  // it, so this client does not veto a switch itself.
  HRESULT CanEnterState(const PLXUnicodeString&, bool&) override { return ++gCalls, S_OK; }
  HRESULT OnEnterState(const PLXUnicodeString&) override { return ++gCalls, S_OK; }
  HRESULT CanExitState(const PLXUnicodeString&, bool&) override { return ++gCalls, S_OK; }
  HRESULT OnExitState(const PLXUnicodeString&) override { return ++gCalls, S_OK; }
};

class BenchListener : public QORIUtStateListener {
 public:
  HRESULT GetStates(PLXListValPLXUnicodeString& ioStates) override {
    ioStates.Append("A");
    ioStates.Append("B");
    return S_OK;
  }
  HRESULT OnStateEntered(const PLXUnicodeString&) override { return ++gCalls, S_OK; }
  HRESULT OnStateExited(const PLXUnicodeString&) override { return ++gCalls, S_OK; }
};

class BenchHandler : public QORIAppNotificationHandler {
 public:
  HRESULT HandleNotification() override { return ++gCalls, S_OK; }
};

// Makes iCount separate clients whose lifetime is tied to the returned vector, so the caller must
// keep it for as long as the clients are in use.
template <class Client>
std::vector<PLXBaseUnknown_var> MakeClients(int iCount) {
  std::vector<PLXBaseUnknown_var> clients;
  for (int i = 0; i < iCount; ++i) {
    auto* client = new Client();
    clients.emplace_back(client);
    // Gives up the reference from creation after the handle in the vector has taken its own.
    // Releasing first could destroy the client before it is stored.
    client->Release();
  }
  return clients;
}

void StateSwitch(benchmark::State& ioState, int iClients) {
  QORUtStateManager manager;
  manager.RegisterState("A");
  manager.RegisterState("B");
  // The vectors keep the clients alive throughout the timed loop.
  const std::vector<PLXBaseUnknown_var> controllers = MakeClients<BenchController>(iClients);
  const std::vector<PLXBaseUnknown_var> listeners = MakeClients<BenchListener>(iClients);
  for (const PLXBaseUnknown_var& c : controllers)
    manager.RegisterController(static_cast<BenchController*>(c.Get()));
  for (const PLXBaseUnknown_var& l : listeners)
    manager.RegisterListener(static_cast<BenchListener*>(l.Get()));
  const PLXUnicodeString names[] = {"A", "B"};
  int next = 0;
  for (auto _ : ioState) {
    benchmark::DoNotOptimize(manager.SwitchTo(names[next]));
    // Flips between 0 and 1, so each switch goes to the other state. The first one enters "A" with
    // no state to leave; from then on each switch has both an exit and an entry.
    next ^= 1;
  }
  benchmark::DoNotOptimize(gCalls);
}

// ---- The peer: weak_ptr observers with virtual calls, the same protocol.

class PeerController {
 public:
  virtual ~PeerController() = default;
  virtual HRESULT CanEnterState(const std::string& iState, bool& oAllowed) = 0;
  virtual HRESULT OnEnterState(const std::string& iState) = 0;
  virtual HRESULT CanExitState(const std::string& iState, bool& oAllowed) = 0;
  virtual HRESULT OnExitState(const std::string& iState) = 0;
};

// Listeners return nothing, so they learn of a switch but cannot stop it.
class PeerListener {
 public:
  virtual ~PeerListener() = default;
  virtual void OnStateEntered(const std::string& iState) = 0;
  virtual void OnStateExited(const std::string& iState) = 0;
};

class PeerHandler {
 public:
  virtual ~PeerHandler() = default;
  virtual void HandleNotification() = 0;
};

// Leaves oAllowed untouched. SwitchTo starts it as true, so each switch goes through and each
// callback is reached.
class CountingPeerController : public PeerController {
 public:
  HRESULT CanEnterState(const std::string&, bool&) override { return ++gCalls, S_OK; }
  HRESULT OnEnterState(const std::string&) override { return ++gCalls, S_OK; }
  HRESULT CanExitState(const std::string&, bool&) override { return ++gCalls, S_OK; }
  HRESULT OnExitState(const std::string&) override { return ++gCalls, S_OK; }
};

class CountingPeerListener : public PeerListener {
 public:
  void OnStateEntered(const std::string&) override { ++gCalls; }
  void OnStateExited(const std::string&) override { ++gCalls; }
};

class CountingPeerHandler : public PeerHandler {
 public:
  void HandleNotification() override { ++gCalls; }
};

// Copies a state's observers before walking them, as the library does, so that callbacks may
// change the registrations; asks, then tells, then tells the listeners.
class PeerStateManager {
 public:
  std::set<std::string> registered;
  // The manager does not own its observers. One that has been destroyed stays in the list as an
  // expired entry and is passed over when lock returns null.
  std::map<std::string, std::vector<std::weak_ptr<PeerController>>> controllers;
  std::map<std::string, std::vector<std::weak_ptr<PeerListener>>> listeners;
  // Empty means that no state is active.
  std::string current;

  // Leaves the current state completely before it enters the new one. Naming the current state
  // again is not a special case: it is left and entered anew.
  HRESULT SwitchTo(const std::string& iName) {
    // An unknown name is refused before any observer is called, so the current state stays as it
    // was.
    if (!registered.count(iName)) return E_FAIL;
    if (!current.empty()) {
      bool allowed = true;
      if (auto found = controllers.find(current); found != controllers.end()) {
        // The copied entries are still weak, so an observer destroyed by an earlier callback is
        // skipped rather than called.
        const auto copy = found->second;
        for (const auto& entry : copy) {
          // The locked pointer keeps the controller alive for the length of the call.
          if (auto controller = entry.lock()) {
            if (FAILED(controller->CanExitState(current, allowed)) || !allowed) return E_FAIL;
          }
        }
        // A second pass, so no controller is told of the exit until all have agreed. If the third
        // of three refuses, the first two have been asked but not told.
        for (const auto& entry : copy)
          if (auto controller = entry.lock()) controller->OnExitState(current);
      }
      if (auto found = listeners.find(current); found != listeners.end()) {
        const auto copy = found->second;
        for (const auto& entry : copy)
          if (auto listener = entry.lock()) listener->OnStateExited(current);
      }
      // Cleared only after the callbacks, which receive this string by reference. If a controller
      // then refuses the entry, the manager is left with no state and the next switch skips the
      // exit part.
      current.clear();
    }
    bool allowed = true;
    if (auto found = controllers.find(iName); found != controllers.end()) {
      const auto copy = found->second;
      for (const auto& entry : copy) {
        if (auto controller = entry.lock()) {
          if (FAILED(controller->CanEnterState(iName, allowed)) || !allowed) return E_FAIL;
        }
      }
      for (const auto& entry : copy)
        if (auto controller = entry.lock()) controller->OnEnterState(iName);
    }
    // Set before the listeners are told, so one that looks at the manager already finds the new
    // state.
    current = iName;
    if (auto found = listeners.find(iName); found != listeners.end()) {
      const auto copy = found->second;
      for (const auto& entry : copy)
        if (auto listener = entry.lock()) listener->OnStateEntered(iName);
    }
    return S_OK;
  }
};

void PeerStateSwitch(benchmark::State& ioState, int iClients) {
  PeerStateManager manager;
  // Filled directly, as this manager has no registration calls. The names must match the keys used
  // in the loop below.
  manager.registered = {"A", "B"};
  // These vectors hold the only lasting owners. Without them the weak entries would expire and the
  // timed switches would call nobody.
  std::vector<std::shared_ptr<PeerController>> controllers;
  std::vector<std::shared_ptr<PeerListener>> listeners;
  for (int i = 0; i < iClients; ++i) {
    controllers.push_back(std::make_shared<CountingPeerController>());
    listeners.push_back(std::make_shared<CountingPeerListener>());
    // Each client observes both states, like the library's clients. With 10 clients, a switch
    // between the states calls 10 controllers four times and 10 listeners twice, 60 callbacks in
    // all.
    for (const char* state : {"A", "B"}) {
      manager.controllers[state].push_back(controllers.back());
      manager.listeners[state].push_back(listeners.back());
    }
  }
  const std::string names[] = {"A", "B"};
  int next = 0;
  for (auto _ : ioState) {
    benchmark::DoNotOptimize(manager.SwitchTo(names[next]));
    next ^= 1;
  }
  benchmark::DoNotOptimize(gCalls);
}

// The wrappers fix the number of clients, because BENCHMARK takes its name from the function. The
// peer of a case has the same name after "weak_ptr_".
void state_switch_10(benchmark::State& ioState) { StateSwitch(ioState, 10); }
void weak_ptr_state_switch_10(benchmark::State& ioState) { PeerStateSwitch(ioState, 10); }
void state_switch_1000(benchmark::State& ioState) { StateSwitch(ioState, 1000); }
void weak_ptr_state_switch_1000(benchmark::State& ioState) { PeerStateSwitch(ioState, 1000); }
BENCHMARK(state_switch_10);
BENCHMARK(weak_ptr_state_switch_10);
BENCHMARK(state_switch_1000);
BENCHMARK(weak_ptr_state_switch_1000);

void fire_notification_1000(benchmark::State& ioState) {
  QORAppNotificationListeners listeners;
  // Declared outside the loop so that only FireNotification is timed, not the creation or
  // registration of the handlers.
  const std::vector<PLXBaseUnknown_var> handlers = MakeClients<BenchHandler>(1000);
  for (const PLXBaseUnknown_var& handler : handlers) listeners.AddListener(handler);
  for (auto _ : ioState) benchmark::DoNotOptimize(listeners.FireNotification());
  benchmark::DoNotOptimize(gCalls);
}
BENCHMARK(fire_notification_1000);

// The same walk over a snapshot of the list, so that handlers may change it.
void weak_ptr_fire_notification_1000(benchmark::State& ioState) {
  std::vector<std::shared_ptr<PeerHandler>> handlers;
  // Holds weak entries beside the owning vector, so each notification pays for a lock, as a real
  // observer list would.
  std::vector<std::weak_ptr<PeerHandler>> observers;
  for (int i = 0; i < 1000; ++i) {
    handlers.push_back(std::make_shared<CountingPeerHandler>());
    observers.push_back(handlers.back());
  }
  for (auto _ : ioState) {
    // The copy is made inside the loop on purpose: taking the snapshot belongs to the cost of a
    // notification.
    const std::vector<std::weak_ptr<PeerHandler>> copy = observers;
    for (const auto& entry : copy)
      if (auto handler = entry.lock()) handler->HandleNotification();
    // Makes the compiler treat memory as read here, so the counts of one iteration cannot be
    // merged with those of the next.
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(gCalls);
}
BENCHMARK(weak_ptr_fire_notification_1000);

// ---- A picked object that answers to the last of five interfaces.

class PickedObject : public QORIUtStateListener {
 public:
  // Reports no states, as this object is only asked for its type and is not registered with a
  // manager.
  HRESULT GetStates(PLXListValPLXUnicodeString&) override { return S_OK; }
  HRESULT OnStateEntered(const PLXUnicodeString&) override { return S_OK; }
  HRESULT OnStateExited(const PLXUnicodeString&) override { return S_OK; }
};

void get_obj_of_type_5_names(benchmark::State& ioState) {
  auto* object = new PickedObject();
  const PLXBaseUnknown_var picked(object);
  // From here on picked holds the object, and it lives until the benchmark returns.
  object->Release();
  PLXListValPLXString names;
  // The matching name comes last, so the four before it have to fail first. The chain of casts
  // below must keep the same order to do the same work.
  for (const char* name : {"QORIUtTriangulator", "QORIUtFileProvider", "QORIUtTraceListener",
                           "QORIUtAssertHandler", "QORIUtStateListener"})
    names.Append(PLXString(name));
  for (auto _ : ioState) {
    PLXBaseUnknown_var seen = QORUtSelectionUtilities::GetObjOfType(picked.Get(), names);
    benchmark::DoNotOptimize(seen.Get());
  }
}
BENCHMARK(get_obj_of_type_5_names);

void dynamic_cast_chain_5(benchmark::State& ioState) {
  auto* object = new PickedObject();
  const PLXBaseUnknown_var picked(object);
  object->Release();
  PLXBaseUnknown* base = picked.Get();
  for (auto _ : ioState) {
    // Hides the pointer's origin from the compiler, which could otherwise work out the casts once
    // from the known type.
    benchmark::DoNotOptimize(base);
    PLXBaseUnknown* answer = nullptr;
    if (auto* a = dynamic_cast<QORIUtTriangulator*>(base))
      answer = a;
    else if (auto* b = dynamic_cast<QORIUtFileProvider*>(base))
      answer = b;
    else if (auto* c = dynamic_cast<QORIUtTraceListener*>(base))
      answer = c;
    else if (auto* d = dynamic_cast<QORIUtAssertHandler*>(base))
      answer = d;
    else if (auto* e = dynamic_cast<QORIUtStateListener*>(base))
      answer = e;
    // The answer is put in a handle, as on the library side, so both pay for taking and releasing
    // a reference.
    PLXBaseUnknown_var seen(answer);
    benchmark::DoNotOptimize(seen.Get());
  }
}
BENCHMARK(dynamic_cast_chain_5);

}  // namespace

BENCHMARK_MAIN();
