// A process of its own for the application environment tests: it creates the environment, adds
// shutdown listeners and ends with exit(), so that the tests see what the listeners are told by
// the platform's exit callback. Every line goes straight to standard output.
//   exit            four listeners: "first" removes "second" when told, "third" removes itself,
//                   "gone" is destroyed before the end, "twice" is added twice
//   shutdown-exit   "old" is told by ShutdownApplication; "new", added to the next environment,
//                   is told at exit and "old" is not told again
//   shutdown-in-exit  "closer" calls ShutdownApplication from its notification at exit
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "QORAppEnvironment.h"
#include "QORIAppNotificationHandler.h"

namespace {

void Say(const std::string& iLine) {
  const std::string line = iLine + "\n";
  static_cast<void>(write(STDOUT_FILENO, line.data(), line.size()));
}

class ProbeListener : public QORIAppNotificationHandler {
 public:
  explicit ProbeListener(const char* iName) : _name(iName) {}
  ~ProbeListener() override { Say("destroyed " + _name); }
  HRESULT HandleNotification() override {
    std::string line = "told " + _name;
    if (_removes) {
      const HRESULT hr = QORAppEnvironment::Get().RemoveShutDownListener(_removes);
      line += " removed " + std::string(_removes == this ? "itself" : _removes->_name.c_str()) +
              " result " + std::to_string(hr);
    }
    if (_shutsDown) {
      QORAppEnvironment::Get().ShutdownApplication();
      line += " shut down";
    }
    Say(line);
    return S_OK;
  }

  ProbeListener* _removes = nullptr;
  bool _shutsDown = false;

 private:
  std::string _name;
};

// The listeners live until the exit callback has run: the function that releases them is
// registered with atexit before the environment exists, so it runs after the callback.
std::vector<ProbeListener*> gListeners;

ProbeListener* Make(const char* iName) {
  gListeners.push_back(new ProbeListener(iName));
  return gListeners.back();
}

void ReleaseListeners() {
  for (ProbeListener* listener : gListeners) listener->Release();
  gListeners.clear();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: QORUtAppEnvironmentProbe exit|shutdown-exit|shutdown-in-exit\n");
    return 2;
  }
  const std::string mode = argv[1];
  std::atexit(ReleaseListeners);
  QORAppEnvironment& environment = QORAppEnvironment::Get();
  if (mode == "exit") {
    auto* first = Make("first");
    auto* second = Make("second");
    auto* third = Make("third");
    auto* gone = Make("gone");
    auto* twice = Make("twice");
    first->_removes = second;
    third->_removes = third;
    for (ProbeListener* listener : {first, second, third, gone, twice})
      environment.AddShutDownListener(listener);
    environment.AddShutDownListener(twice);
    std::erase(gListeners, gone);
    gone->Release();
  } else if (mode == "shutdown-exit") {
    auto* old = Make("old");
    environment.AddShutDownListener(old);
    environment.ShutdownApplication();
    Say("after shutdown");
    QORAppEnvironment::Get().AddShutDownListener(old);
    QORAppEnvironment::Get().RemoveShutDownListener(old);
    auto* added = Make("new");
    QORAppEnvironment::Get().AddShutDownListener(added);
  } else if (mode == "shutdown-in-exit") {
    auto* closer = Make("closer");
    closer->_shutsDown = true;
    auto* after = Make("after");
    environment.AddShutDownListener(closer);
    environment.AddShutDownListener(after);
  } else {
    std::fprintf(stderr, "QORUtAppEnvironmentProbe: unknown mode %s\n", mode.c_str());
    return 2;
  }
  Say("exiting");
  std::exit(0);
}
