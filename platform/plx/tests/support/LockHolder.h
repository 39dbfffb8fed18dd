// A process of its own (forked from the test) that takes the platform's advisory lock of a path
// and holds it until it is killed, as a process that crashes while it saves would.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "PLXFileReplace.h"

class LockHolder {
 public:
  // Returns once the child has the lock (Holds()) or could not take it.
  explicit LockHolder(const std::string& iPath) {
    int ends[2];
    if (pipe(ends) != 0) return;
    _child = fork();
    if (_child == 0) {
      close(ends[0]);
      unsigned int lock = 0;
      const char held = PLXLockPath(iPath.c_str(), 1000, &lock) == S_OK ? 'y' : 'n';
      (void)!write(ends[1], &held, 1);
      for (;;) pause();
    }
    close(ends[1]);
    char held = 0;
    _holds = _child > 0 && read(ends[0], &held, 1) == 1 && held == 'y';
    close(ends[0]);
  }
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;
  ~LockHolder() { Kill(); }

  bool Holds() const { return _holds; }

  // Ends the child at once and waits for it; true when there was one to end.
  bool Kill() {
    if (_child <= 0) return false;
    kill(_child, SIGKILL);
    const bool ended = waitpid(_child, nullptr, 0) == _child;
    _child = -1;
    return ended;
  }

 private:
  pid_t _child = -1;
  bool _holds = false;
};
