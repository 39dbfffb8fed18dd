/// @file
/// The document type declaration of a DOM document, as the parsed file gave it.
#pragma once

#include "PLXIDOMNode.h"

ExportedByPLXPlatform extern const IID IID_PLXIDOMDocumentType;

class ExportedByPLXPlatform PLXIDOMDocumentType : public PLXIDOMNode {
 public:
  /// The name that follows "\<!DOCTYPE", the name of the root element.
  virtual HRESULT GetName(PLXUnicodeString& oName) = 0;
};

PLX_DECLARE_INTERFACE_HANDLE(ExportedByPLXPlatform, PLXIDOMDocumentType);
