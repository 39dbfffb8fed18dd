/// @file
/// The DOM document builder of the platform's XML services: it parses XML files and texts into
/// DOM documents, hands out its DOM implementation, and writes documents back out. Parsing
/// never loads external entities and never expands entities other than the predefined ones
/// and character references.
#pragma once

#include <cstddef>
#include <string>

#include "PLXBaseUnknown_var.h"

class PLXIDOMDocument_var;
class PLXIDOMImplementation_var;
class PLXISAXEntityResolver_var;
class PLXISAXErrorHandler_var;
class PLXISAXInputSource_var;
class PLXListValPLXUnicodeString;
class PLXUnicodeString;
class PLXIXMLDOMDocumentBuilder_var;

ExportedByPLXPlatform extern const IID IID_PLXIXMLDOMDocumentBuilder;
/// The class of the platform's DOM builder.
ExportedByPLXPlatform extern const CLSID CLSID_XML4C_DOM;

/// Options come as two parallel lists of texts, names and values; names are matched exactly,
/// values ignoring letter case, and unknown names are ignored. Lists of different sizes give
/// E_INVALIDARG.
/// @code
///   Parsing: "PLXDoValidation" ("false"; "true" gives E_NOTIMPL, the builder does not
///            validate) and "PLXEnableNameSpaces" ("true" or "false"; names keep their prefixes
///            either way).
///   Writing: "PLXIndentation" (a number of spaces from 0 to 16: one element a line, each level
///            indented by that many spaces; without it the text has no added line breaks) and
///            "PLXEncoding" ("UTF-8", the default, "UTF-16", "UTF-16LE", "UTF-16BE", "UTF-32",
///            "UTF-32LE", "UTF-32BE"; the plain UTF-16 and UTF-32 are little-endian with a
///            byte-order mark). Another value gives E_INVALIDARG.
/// @endcode
/// A written document starts with an XML declaration that names its encoding.
class ExportedByPLXPlatform PLXIXMLDOMDocumentBuilder : public PLXBaseUnknown {
 public:
  /// Parses the file at iPath (either separator) into a new document. E_FAIL, oDocument
  /// untouched, when the file cannot be read or is not well-formed XML with one root element;
  /// the error handler, when given, hears of it first.
  virtual HRESULT Parse(const PLXUnicodeString& iPath, PLXIDOMDocument_var& oDocument,
                        const PLXListValPLXUnicodeString& iOptionNames,
                        const PLXListValPLXUnicodeString& iOptionValues,
                        const PLXISAXEntityResolver_var& iEntityResolver,
                        const PLXISAXErrorHandler_var& iErrorHandler) = 0;
  /// Parses the iSize bytes at iBytes (the encoding found from a byte-order mark or the XML
  /// declaration, UTF-8 otherwise) as Parse does; iSystemId names the text in error reports.
  virtual HRESULT ParseBuffer(const char* iBytes, std::size_t iSize,
                              const PLXUnicodeString& iSystemId, PLXIDOMDocument_var& oDocument,
                              const PLXListValPLXUnicodeString& iOptionNames,
                              const PLXListValPLXUnicodeString& iOptionValues,
                              const PLXISAXEntityResolver_var& iEntityResolver,
                              const PLXISAXErrorHandler_var& iErrorHandler) = 0;
  /// Parses the text or bytes of an input source made by a SAX2 factory as ParseBuffer does,
  /// named by the source's system identifier. E_INVALIDARG for an empty handle or a source of
  /// another implementation.
  virtual HRESULT ParseInputSource(const PLXISAXInputSource_var& iSource,
                                   PLXIDOMDocument_var& oDocument,
                                   const PLXListValPLXUnicodeString& iOptionNames,
                                   const PLXListValPLXUnicodeString& iOptionValues,
                                   const PLXISAXEntityResolver_var& iEntityResolver,
                                   const PLXISAXErrorHandler_var& iErrorHandler) = 0;
  virtual HRESULT GetDOMImplementation(PLXIDOMImplementation_var& oImplementation) = 0;
  /// Writes iDocument to the file at iPath, replacing it in one step: on any failure the file
  /// is left as it was. E_INVALIDARG for an empty handle or a document of another
  /// implementation; E_FAIL when the file cannot be written.
  virtual HRESULT Write(const PLXIDOMDocument_var& iDocument, const PLXUnicodeString& iPath,
                        const PLXListValPLXUnicodeString& iOptionNames,
                        const PLXListValPLXUnicodeString& iOptionValues) = 0;
  /// The bytes Write would put in the file; oBytes is written only on success.
  virtual HRESULT WriteToBuffer(const PLXIDOMDocument_var& iDocument, std::string& oBytes,
                                const PLXListValPLXUnicodeString& iOptionNames,
                                const PLXListValPLXUnicodeString& iOptionValues) = 0;
};

PLX_DECLARE_INTERFACE_HANDLE(ExportedByPLXPlatform, PLXIXMLDOMDocumentBuilder);

/// Makes a new DOM builder of the class iClassId into oBuilder and returns S_OK; E_FAIL, handle
/// untouched, for a class the platform does not know.
ExportedByPLXPlatform HRESULT
CreatePLXIXMLDOMDocumentBuilder(PLXIXMLDOMDocumentBuilder_var& oBuilder, const CLSID& iClassId);
