/// @file
/// Where an XML parser of the platform reads a document from: a text or bytes held in memory,
/// made by a SAX2 factory (PLXIXMLSAX2Factory), with the system identifier that names the
/// document in error reports. An input source keeps its own copy of the text and can be parsed
/// any number of times, by a SAX reader or by a DOM builder.
#pragma once

#include <cstddef>

#include "PLXBaseUnknown_var.h"

class PLXUnicodeString;

ExportedByPLXPlatform extern const IID IID_PLXISAXInputSource;

class ExportedByPLXPlatform PLXISAXInputSource : public PLXBaseUnknown {
 public:
  virtual HRESULT GetSystemId(PLXUnicodeString& oSystemId) = 0;
  virtual HRESULT SetSystemId(const PLXUnicodeString& iSystemId) = 0;
  /// The number of bytes the parser will read.
  virtual HRESULT GetByteCount(std::size_t& oCount) = 0;
};

PLX_DECLARE_INTERFACE_HANDLE(ExportedByPLXPlatform, PLXISAXInputSource);
