// The process-wide registry of debug variables: name to variable, in name order, one entry per
// name. It does not own the variables; each enters itself when built and leaves when destroyed.
// Internal to the library.
#pragma once

#include "PLXUnicodeString.h"
#include "QORUtTree.h"

class QORUtDebugVariable;

class QORUtDebugVariableRegistry {
 public:
  // The ordered map, with a lookup that walks the tree without making an iterator: GetByName is
  // called often (every switch read by name), and an iterator would be linked into and out of
  // the tree's tracker on every call.
  class Table : public QORUtTree<PLXUnicodeString, QORUtDebugVariable*> {
   public:
    // The variable registered under iName, or null.
    [[nodiscard]] QORUtDebugVariable* Lookup(const PLXUnicodeString& iName) const {
      const QORUtAvlTreeNode* node = FindNode(iName);
      return node ? ElementOf(node).second : nullptr;
    }
  };

  // Building the object is the load step that makes the registry exist (it keeps one built
  // earlier by a variable that came first); destroying it at unload drops the registry for good.
  QORUtDebugVariableRegistry();
  QORUtDebugVariableRegistry(const QORUtDebugVariableRegistry&) = delete;
  QORUtDebugVariableRegistry& operator=(const QORUtDebugVariableRegistry&) = delete;
  ~QORUtDebugVariableRegistry();

  // The registry. A variable built before the load step finds one built on demand; after
  // unload the result is null and callers do nothing.
  [[nodiscard]] static Table* Get();
  // The variable registered under iName, or null (also after unload).
  [[nodiscard]] static QORUtDebugVariable* Find(const PLXUnicodeString& iName);
};
