/*
 * Ends the process on a fatal error, after passing the report to a replaceable process-wide
 * handler. Without one, the default prints to stderr and aborts; a scope can install a handler
 * that throws instead, so that the report can be caught.
 */
#include "PLXFatalError.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "PLXDictionary.h"
#include "PLXMetaClass.h"

namespace {

void DefaultFatalHandler(const char* iFile, int iLine, const char* iMessage) {
  std::fprintf(stderr, "Fatal error: %s (%s, line %d)\n", iMessage ? iMessage : "",
               iFile ? iFile : "", iLine);
  // Flushed by hand because abort need not flush streams.
  std::fflush(stderr);
  std::abort();
}

std::atomic<PLXFatalHandler> gHandler{nullptr};

void ThrowingFatalHandler(const char* iFile, int iLine, const char* iMessage) {
  throw PLXFatalReport{iFile ? iFile : "", iLine, iMessage ? iMessage : ""};
}

}  // namespace

PLXFatalError::~PLXFatalError() = default;

PLXMetaClass* PLXFatalError::MetaObject() {
  static PLXMetaClass* meta =
      fct_RetrieveMetaObject("PLXFatalError", Implementation, PLXError::MetaObject(), "PLXNull",
                             "PLXPlatform", sizeof(PLXFatalError));
  return meta;
}

const GUID& PLXFatalError::ClassId() { return MetaObject()->GetClassId(); }

const char* PLXFatalError::ClassName() { return MetaObject()->GetClassName(); }

PLXMetaClass* PLXFatalError::GetMetaObject() const { return MetaObject(); }

const char* PLXFatalError::IsA() const { return ClassName(); }

int PLXFatalError::IsAKindOf(const char* iClassName) const {
  return MetaObject()->IsAKindOf(iClassName);
}

// Does not return to its caller: the handler either throws or the process aborts.
void PLXFatalError::Report(const char* iFile, int iLine, const char* iMessage) {
  // Read once, so that the test and the call use the same handler even if another thread replaces
  // it in between.
  PLXFatalHandler handler = gHandler.load();
  (handler ? handler : DefaultFatalHandler)(iFile, iLine, iMessage);
  // A handler that returns would let the caller go on with corrupt state.
  std::abort();
}

PLXFatalHandler PLXFatalError::SetHandler(PLXFatalHandler iHandler) {
  // Null restores the default handler. The former value is returned so that it can be put back.
  return gHandler.exchange(iHandler);
}

PLXThrowingFatalHandlerScope::PLXThrowingFatalHandlerScope()
    : _previous(PLXFatalError::SetHandler(&ThrowingFatalHandler)) {}

// The handler is shared by all threads, so overlapping scopes must end in reverse order of their
// creation.
PLXThrowingFatalHandlerScope::~PLXThrowingFatalHandlerScope() {
  PLXFatalError::SetHandler(_previous);
}
