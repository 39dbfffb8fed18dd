#include "QORUtDebugVariableRegistry.h"

namespace {

// Plain pointers and flags, constant-initialised, so that they hold before any dynamic
// initialisation of the process and after the registry is gone.
constinit QORUtDebugVariableRegistry::Table* gTable = nullptr;
constinit bool gUnloaded = false;

}  // namespace

QORUtDebugVariableRegistry::QORUtDebugVariableRegistry() {
  gUnloaded = false;
  if (!gTable) gTable = new Table;
}

QORUtDebugVariableRegistry::~QORUtDebugVariableRegistry() {
  delete gTable;
  gTable = nullptr;
  gUnloaded = true;
}

QORUtDebugVariableRegistry::Table* QORUtDebugVariableRegistry::Get() {
  if (!gTable && !gUnloaded) gTable = new Table;
  return gTable;
}

QORUtDebugVariable* QORUtDebugVariableRegistry::Find(const PLXUnicodeString& iName) {
  return gTable ? gTable->Lookup(iName) : nullptr;
}
