/// @file
/// Fatal programming errors: a report, then the fatal handler. The default handler writes the
/// report on standard error and aborts the process; tests install a handler that throws.
#pragma once

#include <string>

#include "PLXError.h"

using PLXFatalHandler = void (*)(const char* iFile, int iLine, const char* iMessage);

class ExportedByPLXPlatform PLXFatalError : public PLXError {
 public:
  using PLXError::PLXError;
  ~PLXFatalError() override;

  PLXMetaClass* GetMetaObject() const override;
  const char* IsA() const override;
  int IsAKindOf(const char* iClassName) const override;
  static PLXMetaClass* MetaObject();
  static const GUID& ClassId();
  static const char* ClassName();

  /// Reports a fatal error and runs the fatal handler. Never returns: when a handler returns,
  /// the process is aborted.
  [[noreturn]] static void Report(const char* iFile, int iLine, const char* iMessage);

  /// Installs a handler (null restores the default); returns the previous one.
  static PLXFatalHandler SetHandler(PLXFatalHandler iHandler);
};

/// What a throwing fatal handler throws.
struct PLXFatalReport {
  std::string file;
  int line;
  std::string message;
};

/// While it lives, fatal reports throw PLXFatalReport instead of aborting.
class ExportedByPLXPlatform PLXThrowingFatalHandlerScope {
 public:
  PLXThrowingFatalHandlerScope();
  PLXThrowingFatalHandlerScope(const PLXThrowingFatalHandlerScope&) = delete;
  PLXThrowingFatalHandlerScope& operator=(const PLXThrowingFatalHandlerScope&) = delete;
  ~PLXThrowingFatalHandlerScope();

 private:
  PLXFatalHandler _previous;
};
