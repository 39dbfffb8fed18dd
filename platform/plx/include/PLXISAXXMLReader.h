/// @file
/// A SAX reader of the platform's XML services: it parses a document and reports its content to
/// a content handler and its problems to an error handler. The whole document is checked before
/// the first event, so a document that is not well formed reports nothing to the content
/// handler. Like the DOM builder it never loads external entities; deep nesting costs no stack.
#pragma once

#include "PLXBaseUnknown_var.h"

class PLXISAXContentHandler_var;
class PLXISAXEntityResolver_var;
class PLXISAXErrorHandler_var;
class PLXISAXInputSource_var;
class PLXUnicodeString;

ExportedByPLXPlatform extern const IID IID_PLXISAXXMLReader;

class ExportedByPLXPlatform PLXISAXXMLReader : public PLXBaseUnknown {
 public:
  /// Each handler may be an empty handle: its events are then dropped.
  virtual HRESULT SetContentHandler(const PLXISAXContentHandler_var& iHandler) = 0;
  virtual HRESULT SetErrorHandler(const PLXISAXErrorHandler_var& iHandler) = 0;
  /// Kept for callers that pass one; never called (no external entity is loaded).
  virtual HRESULT SetEntityResolver(const PLXISAXEntityResolver_var& iResolver) = 0;
  /// Parses the input source. S_OK after EndDocument; E_FAIL (after FatalError) for a document
  /// that is not well-formed XML with one root element; E_INVALIDARG for an empty handle or a
  /// source of another implementation; a handler's negative result stops the parse with it.
  virtual HRESULT Parse(const PLXISAXInputSource_var& iSource) = 0;
  /// Parses the file at iPath (either separator) as Parse does; E_FAIL when it cannot be read.
  virtual HRESULT ParseFile(const PLXUnicodeString& iPath) = 0;
};

PLX_DECLARE_INTERFACE_HANDLE(ExportedByPLXPlatform, PLXISAXXMLReader);
