// The application environment and its shutdown listeners within one process: creation once,
// the flags, adding and removing listeners, the notification walk, shutting down and finding a
// listener by class.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PLXBaseUnknown_var.h"
#include "PLXDictionary.h"
#include "PLXMetaClass.h"
#include "QORAppEnvironment.h"
#include "QORAppNotificationListeners.h"
#include "QORIAppNotificationHandler.h"
#include "QORUiBaseNotification.h"

namespace {

using Log = std::vector<std::string>;

// Records its notifications in a shared log and runs an action of the test's when told.
class RecordingHandler : public QORIAppNotificationHandler {
 public:
  // The log is held by reference, so it must outlive the handler; sharing one log is what shows
  // the order of calls across handlers.
  RecordingHandler(Log& ioLog, std::string iName) : _log(ioLog), _name(std::move(iName)) {}
  HRESULT HandleNotification() override {
    _log.push_back(_name);
    if (onNotification) onNotification();
    return S_OK;
  }
  std::function<void()> onNotification;

 private:
  Log& _log;
  std::string _name;
};

// Two handler classes with meta objects of their own, the second derived from the first.
class BaseHandler : public RecordingHandler {
 public:
  using RecordingHandler::RecordingHandler;
  // The static local builds the meta object once, on the first call. Passing the interface's meta
  // object as the base lets a lookup by an ancestor's name reach this class.
  static PLXMetaClass* MetaObject() {
    static PLXMetaClass* meta =
        fct_RetrieveMetaObject("QORTestBaseHandler", Implementation,
                               QORIAppNotificationHandler::MetaObject(), "PLXNull", "Tests", 0);
    return meta;
  }
  PLXMetaClass* GetMetaObject() const override { return MetaObject(); }
};

class DerivedHandler : public BaseHandler {
 public:
  using BaseHandler::BaseHandler;
  static PLXMetaClass* MetaObject() {
    static PLXMetaClass* meta = fct_RetrieveMetaObject(
        "QORTestDerivedHandler", Implementation, BaseHandler::MetaObject(), "PLXNull", "Tests", 0);
    return meta;
  }
  PLXMetaClass* GetMetaObject() const override { return MetaObject(); }
};

// A handle that owns a new handler (the creation reference is given back).
template <class Handler>
PLXBaseUnknown_var Own(Handler* iHandler) {
  // The count is 1 after new, 2 once the handle holds the object and 1 again after Release.
  // Releasing first would destroy the handler before the handle could take it.
  PLXBaseUnknown_var handle(iHandler);
  iHandler->Release();
  return handle;
}

// Each test starts and ends without an environment.
class AppEnvironment : public testing::Test {
 protected:
  // Get makes an environment if the test left none, so the call is valid either way. The handlers
  // have died with the test body's handles before this runs, so none of them is told here.
  void TearDown() override { QORAppEnvironment::Get().ShutdownApplication(); }
  Log log;
};

TEST_F(AppEnvironment, GetCreatesOneEnvironmentAndOneExitCallbackPerLoad) {
  // Only the first environment in the process adds an exit callback; the one created after the
  // shutdown below leaves the count alone. The test therefore relies on no environment having been
  // created earlier in the process.
  const int before = PLXCountCallsOnExit();
  QORAppEnvironment& first = QORAppEnvironment::Get();
  EXPECT_EQ(&QORAppEnvironment::Get(), &first);
  QORAppEnvironment::Initialize();
  EXPECT_EQ(&QORAppEnvironment::Get(), &first);
  EXPECT_EQ(PLXCountCallsOnExit(), before + 1);
  EXPECT_FALSE(first.IsRunningInTestMode());
  EXPECT_FALSE(first.IsRunningQORApp());

  first.SetRunningInTestMode(true);
  first.SetRunningQORApp(true);
  EXPECT_TRUE(QORAppEnvironment::Get().IsRunningInTestMode());
  EXPECT_TRUE(QORAppEnvironment::Get().IsRunningQORApp());

  // No handle keeps the first environment, so its reference must not be used after this line. The
  // cleared flags show that the next one is new; its address would prove nothing, since memory can
  // be reused.
  first.ShutdownApplication();
  QORAppEnvironment& second = QORAppEnvironment::Get();
  EXPECT_FALSE(second.IsRunningInTestMode());
  EXPECT_FALSE(second.IsRunningQORApp());
  EXPECT_EQ(PLXCountCallsOnExit(), before + 1);
}

TEST_F(AppEnvironment, NullObjectsAndObjectsWithoutTheInterfaceAreRefused) {
  QORAppNotificationListeners listeners;
  auto* plain = new PLXBaseUnknown();
  // The cast gives both list elements one type, which the loop needs to deduce it. Null and an
  // object lacking the handler interface get the same code, 0xA0, and neither is stored.
  for (PLXBaseUnknown* object : {static_cast<PLXBaseUnknown*>(nullptr), plain}) {
    EXPECT_EQ(listeners.AddListener(object), 0xA0);
    EXPECT_EQ(listeners.RemoveListener(object), 0xA0);
  }
  EXPECT_EQ(listeners.Size(), 0);
  EXPECT_EQ(QORAppEnvironment::Get().AddShutDownListener(nullptr), 0xA0);
  EXPECT_EQ(QORAppEnvironment::Get().RemoveShutDownListener(nullptr), 0xA0);
  EXPECT_EQ(listeners.FireNotification(), S_OK);
  plain->Release();
}

TEST_F(AppEnvironment, FireTellsLiveHandlersInOrderAndSkipsDestroyedOnes) {
  QORAppNotificationListeners listeners;
  const PLXBaseUnknown_var a = Own(new RecordingHandler(log, "a"));
  // This handler stays a raw pointer holding only its creation reference, so the Release below
  // destroys it. That its entry is then skipped shows the list does not keep listeners alive;
  // callers must.
  auto* doomed = new RecordingHandler(log, "doomed");
  const PLXBaseUnknown_var b = Own(new RecordingHandler(log, "b"));
  EXPECT_EQ(listeners.AddListener(a), S_OK);
  EXPECT_EQ(listeners.AddListener(doomed), S_OK);
  EXPECT_EQ(listeners.AddListener(b), S_OK);
  EXPECT_EQ(listeners.AddListener(a), S_OK);  // no duplicate test: told twice
  doomed->Release();
  EXPECT_EQ(listeners.FireNotification(), S_OK);
  EXPECT_EQ(log, (Log{"a", "b", "a"}));

  // One call takes out one entry, the first match: of a, b, a there remain b, a.
  EXPECT_EQ(listeners.RemoveListener(a), S_OK);
  log.clear();
  listeners.FireNotification();
  EXPECT_EQ(log, (Log{"b", "a"}));
  EXPECT_EQ(listeners.Destroy(), S_OK);
  EXPECT_EQ(listeners.Size(), 0);
}

TEST_F(AppEnvironment, HandlersMayChangeTheListWhileTheyAreTold) {
  QORAppNotificationListeners listeners;
  auto* remover = new RecordingHandler(log, "remover");
  auto* removed = new RecordingHandler(log, "removed");
  auto* self = new RecordingHandler(log, "self");
  auto* adder = new RecordingHandler(log, "adder");
  auto* added = new RecordingHandler(log, "added");
  auto* dying = new RecordingHandler(log, "dying");
  // The list does not own its handlers, so these handles keep them alive for both walks. The dying
  // handler gets a separate, non-const handle because its own action resets it.
  const PLXBaseUnknown_var handles[] = {Own(remover), Own(removed), Own(self), Own(adder),
                                        Own(added)};
  PLXBaseUnknown_var dyingHandle = Own(dying);
  remover->onNotification = [&] { listeners.RemoveListener(removed); };
  self->onNotification = [&] { listeners.RemoveListener(self); };
  adder->onNotification = [&] { listeners.AddListener(added); };
  // Gives up the last reference to itself from inside its own notification.
  dying->onNotification = [&] { dyingHandle.Reset(); };
  for (PLXBaseUnknown* handler :
       {static_cast<PLXBaseUnknown*>(remover), dyingHandle.Get(),
        static_cast<PLXBaseUnknown*>(removed), static_cast<PLXBaseUnknown*>(self),
        static_cast<PLXBaseUnknown*>(adder)})
    listeners.AddListener(handler);

  // The walk covers the list as it was at the start: removed is still told and added is not yet.
  // The second walk sees the changes: removed, self and dying are gone and added comes last.
  listeners.FireNotification();
  EXPECT_EQ(log, (Log{"remover", "dying", "removed", "self", "adder"}));
  log.clear();
  listeners.FireNotification();
  EXPECT_EQ(log, (Log{"remover", "adder", "added"}));
}

TEST_F(AppEnvironment, ShutdownTellsEachListenerOnceAndAReferenceTakenBeforeStaysSafe) {
  const PLXBaseUnknown_var a = Own(new RecordingHandler(log, "a"));
  auto* closer = new RecordingHandler(log, "closer");
  const PLXBaseUnknown_var closerHandle = Own(closer);
  closer->onNotification = [] { QORAppEnvironment::Get().ShutdownApplication(); };
  QORAppEnvironment& environment = QORAppEnvironment::Get();
  // This handle keeps the old environment alive through the shutdown, which the later checks on
  // its flag and address depend on.
  const PLXBaseUnknown_var kept(&environment);
  environment.AddShutDownListener(QORIAppNotificationHandler_var(a));
  environment.AddShutDownListener(closer);
  environment.AddShutDownListener(QORIAppNotificationHandler_var(a));
  environment.SetRunningQORApp(true);

  environment.ShutdownApplication();
  // The closer shuts down again from inside the walk; that nested call tells no one a second time
  // and does not cut the outer walk short, so the second a still follows.
  EXPECT_EQ(log, (Log{"a", "closer", "a"}));
  // The old environment lives on for the handle taken before; it is no longer the current one.
  EXPECT_TRUE(environment.IsRunningQORApp());
  EXPECT_NE(&QORAppEnvironment::Get(), &environment);
  log.clear();
  QORAppEnvironment::Get().ShutdownApplication();
  EXPECT_TRUE(log.empty());
}

TEST_F(AppEnvironment, GetListenerFindsAHandlerByItsClassOrABaseClass) {
  const PLXBaseUnknown_var plainHandler = Own(new RecordingHandler(log, "plain"));
  auto* derived = new DerivedHandler(log, "derived");
  const PLXBaseUnknown_var derivedHandle = Own(derived);
  QORAppEnvironment& environment = QORAppEnvironment::Get();
  environment.AddShutDownListener(QORIAppNotificationHandler_var(plainHandler));
  environment.AddShutDownListener(derived);

  struct Row {
    const char* className;
    PLXBaseUnknown* expected;
  };
  // The plain handler is first in the list, yet the first three names pass over it and find the
  // derived one. An unknown or null name gives null.
  const Row rows[] = {
      {"QORTestBaseHandler", derived},
      {"QORTestDerivedHandler", derived},
      // The plain handler keeps the meta object of PLXBaseUnknown: only its class name matches.
      {"QORIAppNotificationHandler", derived},
      {"PLXBaseUnknown", plainHandler.Get()},
      {"NoSuchClass", nullptr},
      {nullptr, nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.className ? row.className : "(null)");
    EXPECT_EQ(environment.GetShutDownListener(row.className), row.expected);
  }
}

TEST_F(AppEnvironment, NotificationClassesDescribeThemselves) {
  QORAppNotificationListeners listeners;
  EXPECT_STREQ(listeners.IsA(), "QORAppNotificationListeners");
  EXPECT_TRUE(listeners.IsAKindOf("PLXBaseUnknown"));
  // CreateItself makes no object for either class; the test builds the notification with new and
  // so owes the Release at the end.
  EXPECT_EQ(QORAppNotificationListeners::CreateItself(), nullptr);
  EXPECT_STREQ(QORAppNotificationListeners::MetaObject()->GetFWname(), "QORUtilities");

  auto* notification = new QORUiBaseNotification();
  EXPECT_STREQ(notification->IsA(), "QORUiBaseNotification");
  EXPECT_TRUE(notification->IsAKindOf("PLXNotification"));
  EXPECT_EQ(notification->GetKind(), 0);
  EXPECT_EQ(QORUiBaseNotification::MetaObject()->GetBase(), PLXNotification::MetaObject());
  EXPECT_STREQ(QORUiBaseNotification::MetaObject()->GetSecondClassName(), "PLXNull");
  EXPECT_EQ(QORUiBaseNotification::CreateItself(), nullptr);
  notification->Release();
}

}  // namespace
