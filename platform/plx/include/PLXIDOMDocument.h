/// @file
/// A DOM document: its root element, the creation of new nodes, and the search of its elements
/// by tag name. New nodes belong to the document and stand nowhere until they are appended.
#pragma once

#include "PLXIDOMNode.h"

class PLXIDOMDocumentType_var;
class PLXIDOMElement_var;
class PLXIDOMImplementation_var;

ExportedByPLXPlatform extern const IID IID_PLXIDOMDocument;

class ExportedByPLXPlatform PLXIDOMDocument : public PLXIDOMNode {
 public:
  /// The root element; an empty handle while the document has none.
  virtual HRESULT GetDocumentElement(PLXIDOMElement_var& oRoot) = 0;
  /// A new element; E_INVALIDARG for a tag that is not an XML name.
  virtual HRESULT CreateElement(const PLXUnicodeString& iTagName, PLXIDOMElement_var& oElement) = 0;
  virtual HRESULT CreateTextNode(const PLXUnicodeString& iText, PLXIDOMNode_var& oText) = 0;
  /// A new comment; E_INVALIDARG for a text holding "--" or ending with "-".
  virtual HRESULT CreateComment(const PLXUnicodeString& iText, PLXIDOMNode_var& oComment) = 0;
  /// Every element of the document with the tag iTagName ("*" for every tag), in document
  /// order, as they are now.
  virtual HRESULT GetElementsByTagName(const PLXUnicodeString& iTagName,
                                       PLXIDOMNodeList_var& oElements) = 0;
  /// The document type declaration; an empty handle when the document has none.
  virtual HRESULT GetDoctype(PLXIDOMDocumentType_var& oDoctype) = 0;
  virtual HRESULT GetImplementation(PLXIDOMImplementation_var& oImplementation) = 0;
};

PLX_DECLARE_INTERFACE_HANDLE(ExportedByPLXPlatform, PLXIDOMDocument);
