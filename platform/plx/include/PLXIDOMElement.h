/// @file
/// An element of a DOM document: its tag, its attributes and the elements below it.
#pragma once

#include "PLXIDOMNode.h"

class PLXIDOMAttr_var;

ExportedByPLXPlatform extern const IID IID_PLXIDOMElement;

class ExportedByPLXPlatform PLXIDOMElement : public PLXIDOMNode {
 public:
  virtual HRESULT GetTagName(PLXUnicodeString& oTagName) = 0;
  /// The value of the attribute iName; S_OK with the empty text when there is none.
  virtual HRESULT GetAttribute(const PLXUnicodeString& iName, PLXUnicodeString& oValue) = 0;
  /// Sets the attribute iName, replacing its value in place when it exists, else adding it
  /// after the others. E_INVALIDARG for a name that is not an XML name.
  virtual HRESULT SetAttribute(const PLXUnicodeString& iName, const PLXUnicodeString& iValue) = 0;
  /// The attribute iName as a node; S_OK with an empty handle when there is none.
  virtual HRESULT GetAttributeNode(const PLXUnicodeString& iName, PLXIDOMAttr_var& oAttribute) = 0;
  /// S_OK also when there was no such attribute. A handle on the removed attribute keeps its
  /// name and value and loses its owner element.
  virtual HRESULT RemoveAttribute(const PLXUnicodeString& iName) = 0;
  virtual HRESULT HasAttribute(const PLXUnicodeString& iName, bool& oHasAttribute) = 0;
  /// The elements below this one with the tag iTagName ("*" for every tag), in document order,
  /// as they are now.
  virtual HRESULT GetElementsByTagName(const PLXUnicodeString& iTagName,
                                       PLXIDOMNodeList_var& oElements) = 0;
};

PLX_DECLARE_INTERFACE_HANDLE(ExportedByPLXPlatform, PLXIDOMElement);
