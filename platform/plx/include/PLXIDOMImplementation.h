/// @file
/// The DOM implementation of the platform's XML services: it creates new, empty documents.
#pragma once

#include "PLXBaseUnknown_var.h"

class PLXIDOMDocument_var;
class PLXIDOMDocumentType_var;
class PLXUnicodeString;

ExportedByPLXPlatform extern const IID IID_PLXIDOMImplementation;

class ExportedByPLXPlatform PLXIDOMImplementation : public PLXBaseUnknown {
 public:
  /// A new document whose root element is named iQualifiedName. A non-empty iNamespaceURI is
  /// declared on the root ("xmlns", or "xmlns:prefix" for a prefixed name). iDoctype must be
  /// empty: E_NOTIMPL otherwise. E_INVALIDARG for a name that is not an XML name. oDocument is
  /// written only on success.
  virtual HRESULT CreateDocument(const PLXUnicodeString& iNamespaceURI,
                                 const PLXUnicodeString& iQualifiedName,
                                 const PLXIDOMDocumentType_var& iDoctype,
                                 PLXIDOMDocument_var& oDocument) = 0;
  /// Whether the implementation offers the feature: "Core" and "XML", versions "1.0", "2.0" or
  /// empty, letter case ignored.
  virtual HRESULT HasFeature(const PLXUnicodeString& iFeature, const PLXUnicodeString& iVersion,
                             bool& oHasFeature) = 0;
};

PLX_DECLARE_INTERFACE_HANDLE(ExportedByPLXPlatform, PLXIDOMImplementation);
