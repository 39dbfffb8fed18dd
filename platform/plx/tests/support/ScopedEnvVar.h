// An environment variable set (or removed) for the life of a scope: the previous state comes back
// when the object goes. Free of the test framework, like TestFolder.h.
#pragma once

#include <stdlib.h>

#include <optional>
#include <string>

class ScopedEnvVar {
 public:
  // A value sets the variable; nothing (nullopt) removes it.
  ScopedEnvVar(const char* iName, std::optional<std::string> iValue) : _name(iName) {
    if (const char* previous = getenv(iName)) _previous = previous;
    if (iValue)
      setenv(iName, iValue->c_str(), 1);
    else
      unsetenv(iName);
  }
  // The same with a C text; a null pointer removes the variable.
  ScopedEnvVar(const char* iName, const char* iValue)
      : ScopedEnvVar(iName, iValue ? std::optional<std::string>(iValue) : std::nullopt) {}
  ScopedEnvVar(const ScopedEnvVar&) = delete;
  ScopedEnvVar& operator=(const ScopedEnvVar&) = delete;
  ~ScopedEnvVar() {
    if (_previous)
      setenv(_name.c_str(), _previous->c_str(), 1);
    else
      unsetenv(_name.c_str());
  }

 private:
  std::string _name;
  std::optional<std::string> _previous;
};
