/// @file
/// The SAX2 factory of the platform's XML services: it makes SAX readers and the input sources
/// that read a document from memory, for the SAX readers and for the DOM builder
/// (PLXIXMLDOMDocumentBuilder::ParseInputSource).
#pragma once

#include <cstddef>

#include "PLXBaseUnknown_var.h"

class PLXISAXInputSource_var;
class PLXISAXXMLReader_var;
class PLXIXMLSAX2Factory_var;
class PLXUnicodeString;

ExportedByPLXPlatform extern const IID IID_PLXIXMLSAX2Factory;
/// The two classes of SAX2 factory the platform knows. They behave alike.
ExportedByPLXPlatform extern const CLSID CLSID_XML4C_SAX;
ExportedByPLXPlatform extern const CLSID CLSID_XML4C5_SAX;

class ExportedByPLXPlatform PLXIXMLSAX2Factory : public PLXBaseUnknown {
 public:
  /// A new SAX reader with no handlers.
  virtual HRESULT CreateXMLReader(PLXISAXXMLReader_var& oReader) = 0;
  /// An input source over a copy of iText; the parser reads it as that text, whatever encoding
  /// an XML declaration in it names. Any text, the empty one included, gives a source (an empty
  /// text then fails to parse).
  virtual HRESULT CreateInputSourceFromText(const PLXUnicodeString& iText,
                                            const PLXUnicodeString& iSystemId,
                                            PLXISAXInputSource_var& oSource) = 0;
  /// An input source over a copy of the iSize bytes at iBytes, whose encoding the parser finds
  /// from a byte-order mark or the XML declaration (UTF-8 otherwise). E_INVALIDARG, output
  /// untouched, for null bytes with a nonzero size.
  virtual HRESULT CreateInputSourceFromBytes(const char* iBytes, std::size_t iSize,
                                             const PLXUnicodeString& iSystemId,
                                             PLXISAXInputSource_var& oSource) = 0;
};

PLX_DECLARE_INTERFACE_HANDLE(ExportedByPLXPlatform, PLXIXMLSAX2Factory);

/// Makes a new SAX2 factory of the class iClassId into oFactory and returns S_OK; E_FAIL, handle
/// untouched, for a class the platform does not know.
ExportedByPLXPlatform HRESULT CreatePLXIXMLSAX2Factory(PLXIXMLSAX2Factory_var& oFactory,
                                                       const CLSID& iClassId);
