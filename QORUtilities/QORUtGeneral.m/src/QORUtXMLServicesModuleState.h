// The load-time state of the XML services: the process-wide cache of the documents loaded by
// path, keyed by the path text exactly as callers give it, and the debug variable that stops
// loads from answering out of it. Building the object is its step of loading the library and
// destroying it undoes the step. Until it is built, and again after it is destroyed, loads by
// path parse every time and cache nothing, and clearing or erasing does nothing. Internal to the
// library.
#pragma once

#include "PLXIDOMDocument.h"
#include "PLXUnicodeString.h"
#include "QORUtDebugVariableBool.h"
#include "QORUtTree.h"

class QORUtXMLServicesModuleState {
 public:
  // The empty cache, then the debug variable "XMLServices: Disable XML Caching" (default false).
  QORUtXMLServicesModuleState();
  QORUtXMLServicesModuleState(const QORUtXMLServicesModuleState&) = delete;
  QORUtXMLServicesModuleState& operator=(const QORUtXMLServicesModuleState&) = delete;
  // Unregisters the debug variable, then releases every cached document.
  ~QORUtXMLServicesModuleState();

  // The state while the library is loaded, else null.
  [[nodiscard]] static QORUtXMLServicesModuleState* Current() noexcept { return mCurrent; }

  QORUtTree<PLXUnicodeString, PLXIDOMDocument_var> _documentCache;
  QORUtDebugVariableBool _disableXMLCaching;

 private:
  static inline QORUtXMLServicesModuleState* mCurrent = nullptr;
};
