// Drives a state manager with controllers and listeners whose callbacks refuse, fail, switch
// (nested), register, unregister or let themselves go, as the input bytes decide. The manager
// must never touch a freed client (AddressSanitizer) and its current state must always be empty
// or one of the names it was given.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "PLXBaseUnknown_var.h"
#include "PLXListValPLXUnicodeString.h"
#include "QORIUtStateController.h"
#include "QORIUtStateListener.h"
#include "QORUtStateManager.h"

namespace {

// Indexes are taken modulo 4 and masks use the low four bits, so a change in the number of names
// must be carried into those places.
constexpr const char* kStates[] = {"A", "B", "C", "Default"};
constexpr int kClients = 6;

// Once the bytes run out it yields zeros, and a client built from zeros is a controller that
// offers no states and accepts everything.
struct Input {
  const std::uint8_t* data;
  std::size_t size;
  std::uint8_t Next() {
    if (size == 0) return 0;
    --size;
    return *data++;
  }
};

// Actor refers to World and World's methods use the client classes, so Act is defined only after
// World is complete.
struct World;

// What a client does when one of its callbacks runs: one action byte per callback kind.
class Actor {
 public:
  Actor(World& ioWorld, int iIndex, std::array<std::uint8_t, 5> iActions)
      : _world(ioWorld), _index(iIndex), _actions(iActions) {}
  HRESULT Act(int iCallback, bool* ioAllowed);
  // The low four bits of the last byte pick the states: 0x05 offers A and C. Bit 7 of that byte
  // chooses the client's class.
  void States(PLXListValPLXUnicodeString& ioStates) const {
    for (int i = 0; i < 4; ++i)
      if (_actions[4] & (1 << i)) ioStates.Append(kStates[i]);
  }

 private:
  World& _world;
  int _index;
  std::array<std::uint8_t, 5> _actions;
};

// The numbers passed to Act index the action bytes: 0 can enter, 1 entered, 2 can exit, 3 exited.
class FuzzController : public QORIUtStateController {
 public:
  explicit FuzzController(Actor iActor) : _actor(iActor) {}
  HRESULT GetStates(PLXListValPLXUnicodeString& ioStates) override {
    _actor.States(ioStates);
    return S_OK;
  }
  HRESULT CanEnterState(const PLXUnicodeString&, bool& oAllowed) override {
    return _actor.Act(0, &oAllowed);
  }
  HRESULT OnEnterState(const PLXUnicodeString&) override { return _actor.Act(1, nullptr); }
  HRESULT CanExitState(const PLXUnicodeString&, bool& oAllowed) override {
    return _actor.Act(2, &oAllowed);
  }
  HRESULT OnExitState(const PLXUnicodeString&) override { return _actor.Act(3, nullptr); }

 private:
  Actor _actor;
};

// A listener uses only action bytes 1 and 3, and passes no flag, so a refusal action has no effect
// on it.
class FuzzListener : public QORIUtStateListener {
 public:
  explicit FuzzListener(Actor iActor) : _actor(iActor) {}
  HRESULT GetStates(PLXListValPLXUnicodeString& ioStates) override {
    _actor.States(ioStates);
    return S_OK;
  }
  HRESULT OnStateEntered(const PLXUnicodeString&) override { return _actor.Act(1, nullptr); }
  HRESULT OnStateExited(const PLXUnicodeString&) override { return _actor.Act(3, nullptr); }

 private:
  Actor _actor;
};

struct World {
  QORUtStateManager manager;
  std::array<PLXBaseUnknown_var, kClients> clients;
  // The stored base pointer is cast back to the class isController names, so both entries must be
  // set together.
  std::array<PLXBaseUnknown*, kClients> objects{};  // valid while clients[i] holds it
  std::array<bool, kClients> isController{};
  int depth = 0;
  bool quiet = false;

  void Register(int iIndex) {
    // An emptied slot leaves a stale pointer in objects, so the slot is tested before the pointer
    // is used. Slots are not refilled, so such a client never registers again.
    if (!clients[iIndex]) return;
    if (isController[iIndex])
      manager.RegisterController(static_cast<FuzzController*>(objects[iIndex]));
    else
      manager.RegisterListener(static_cast<FuzzListener*>(objects[iIndex]));
  }
  void Unregister(int iIndex) {
    if (!clients[iIndex]) return;
    if (isController[iIndex])
      manager.UnregisterController(static_cast<FuzzController*>(objects[iIndex]));
    else
      manager.UnregisterListener(static_cast<FuzzListener*>(objects[iIndex]));
  }
  // An unregistered name still passes, since the test is against the four fixed names and not
  // against those registered at the moment.
  void Check() const {
    PLXUnicodeString current;
    manager.GetCurrentState(current);
    if (current.IsEmpty()) return;
    for (const char* state : kStates)
      if (current == state) return;
    std::abort();
  }
};

// The low half of the byte selects the action and the high half its target. For example 0x95
// registers client 9 % 6 = 3, and 0x73 switches to kStates[7 % 4], "Default". Values without a
// case simply accept.
HRESULT Actor::Act(int iCallback, bool* ioAllowed) {
  const std::uint8_t action = _actions[static_cast<std::size_t>(iCallback)];
  if (_world.quiet) return S_OK;
  const int target = (action >> 4) % kClients;
  switch (action & 0x0f) {
    case 1:
      if (ioAllowed) *ioAllowed = false;
      return S_OK;
    case 2:
      return E_FAIL;
    case 3:
      // A switch can run callbacks that switch again, so without this limit two clients could
      // recurse until the stack overflows. At most three such switches nest.
      if (_world.depth < 3) {
        ++_world.depth;
        _world.manager.SwitchTo(kStates[(action >> 4) % 4]);
        --_world.depth;
      }
      return S_OK;
    case 4:
      _world.Unregister(target);
      return S_OK;
    case 5:
      _world.Register(target);
      return S_OK;
    case 6:
      // This may free the client that contains this Actor, so no member may be read after it. The
      // same holds for the next case when the target is the client itself.
      _world.clients[static_cast<std::size_t>(_index)].Reset();  // lets itself go
      return S_OK;
    case 7:
      _world.clients[static_cast<std::size_t>(target)].Reset();
      return S_OK;
    default:
      return S_OK;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize) {
  Input input{iData, iSize};
  World world;
  for (const char* state : kStates) world.manager.RegisterState(state);
  for (int i = 0; i < kClients; ++i) {
    std::array<std::uint8_t, 5> actions{};
    // Six clients take five bytes each, so an input of 30 bytes or fewer sets up the clients but
    // runs no steps.
    for (std::uint8_t& action : actions) action = input.Next();
    const Actor actor(world, i, actions);
    world.isController[static_cast<std::size_t>(i)] = (actions[4] & 0x80) == 0;
    PLXBaseUnknown* object = world.isController[static_cast<std::size_t>(i)]
                                 ? static_cast<PLXBaseUnknown*>(new FuzzController(actor))
                                 : static_cast<PLXBaseUnknown*>(new FuzzListener(actor));
    world.clients[static_cast<std::size_t>(i)] = object;
    world.objects[static_cast<std::size_t>(i)] = object;
    // The creation reference goes only once the slot holds the object; kept, it would stop a later
    // Reset from letting the client go.
    object->Release();
    // Register reads the slot, the pointer and the class flag, so it comes after all three are
    // set.
    world.Register(i);
  }
  // At two bytes a step, 64 steps use 128 bytes; input beyond that is ignored.
  for (int step = 0; step < 64 && input.size > 0; ++step) {
    const std::uint8_t op = input.Next();
    const int argument = input.Next();
    switch (op % 6) {
      case 0:
        world.manager.SwitchTo(kStates[argument % 4]);
        break;
      case 1:
        world.manager.UnregisterState(kStates[argument % 4]);
        break;
      case 2: {
        PLXListValPLXUnicodeString names;
        // The argument is a mask: 0x09 registers A and Default, and 0 in the low bits passes an
        // empty list.
        for (int i = 0; i < 4; ++i)
          if (argument & (1 << i)) names.Append(kStates[i]);
        world.manager.RegisterStates(names);
        break;
      }
      case 3:
        world.Unregister(argument % kClients);
        break;
      case 4:
        world.Register(argument % kClients);
        break;
      default:
        // The client goes without being unregistered first, so the manager has to cope with a
        // registered client that disappears between calls.
        world.clients[static_cast<std::size_t>(argument % kClients)].Reset();
        break;
    }
    world.Check();
  }
  // The clients go first (members go in reverse order), then the manager leaves its state with
  // no client left to call; callbacks stay quiet from here on.
  world.quiet = true;
  return 0;
}
