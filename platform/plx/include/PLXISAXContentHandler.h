/// @file
/// Receives the content of a document from a SAX reader, in document order: the start and end
/// of the document and of each element, character data (text and CDATA sections, entities
/// already expanded) and processing instructions. Comments and the document type are not
/// reported. A negative result from any operation stops the parse, which then returns it.
#pragma once

#include "PLXBaseUnknown_var.h"

class PLXISAXAttributes;
class PLXUnicodeString;

ExportedByPLXPlatform extern const IID IID_PLXISAXContentHandler;

class ExportedByPLXPlatform PLXISAXContentHandler : public PLXBaseUnknown {
 public:
  virtual HRESULT StartDocument() = 0;
  virtual HRESULT EndDocument() = 0;
  /// iQName is the tag as written, prefix included; iAttributes is valid during the call only.
  virtual HRESULT StartElement(const PLXUnicodeString& iQName, PLXISAXAttributes& iAttributes) = 0;
  virtual HRESULT EndElement(const PLXUnicodeString& iQName) = 0;
  /// One run of character data; adjacent runs may come in several calls.
  virtual HRESULT Characters(const PLXUnicodeString& iText) = 0;
  virtual HRESULT ProcessingInstruction(const PLXUnicodeString& iTarget,
                                        const PLXUnicodeString& iData) = 0;
};

PLX_DECLARE_INTERFACE_HANDLE(ExportedByPLXPlatform, PLXISAXContentHandler);
