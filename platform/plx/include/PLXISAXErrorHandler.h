/// @file
/// Receives the problems an XML parser finds: the message, the system identifier of the
/// document (its path, for a file), and the line and column (from 1; 0 when unknown). The
/// parser does not look at the results.
#pragma once

#include "PLXBaseUnknown_var.h"

class PLXUnicodeString;

ExportedByPLXPlatform extern const IID IID_PLXISAXErrorHandler;

class ExportedByPLXPlatform PLXISAXErrorHandler : public PLXBaseUnknown {
 public:
  virtual HRESULT Warning(const PLXUnicodeString& iMessage, const PLXUnicodeString& iSystemId,
                          int iLine, int iColumn) = 0;
  virtual HRESULT Error(const PLXUnicodeString& iMessage, const PLXUnicodeString& iSystemId,
                        int iLine, int iColumn) = 0;
  /// The document is not well formed; the parse fails.
  virtual HRESULT FatalError(const PLXUnicodeString& iMessage, const PLXUnicodeString& iSystemId,
                             int iLine, int iColumn) = 0;
};

PLX_DECLARE_INTERFACE_HANDLE(ExportedByPLXPlatform, PLXISAXErrorHandler);
