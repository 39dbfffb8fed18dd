/*
 * Reads and edits the attributes of one pugixml element and searches the elements below it,
 * converting names and values to UTF-8 and back on each call. Every change to the attribute set is
 * counted in the document, for the attribute maps.
 */
#include "PLXXMLElement.h"

#include <string>

#include "PLXXMLComponents.h"
#include "PLXXMLDocument.h"

namespace plx_xml {

HRESULT Element::GetTagName(PLXUnicodeString& oTagName) {
  oTagName = FromUTF8(_node.name());
  return S_OK;
}

HRESULT Element::GetAttribute(const PLXUnicodeString& iName, PLXUnicodeString& oValue) {
  // A missing attribute reads as an empty string with S_OK, just as an empty one does;
  // HasAttribute tells them apart.
  oValue = FromUTF8(_node.attribute(ToUTF8(iName).c_str()).value());
  return S_OK;
}

HRESULT Element::SetAttribute(const PLXUnicodeString& iName, const PLXUnicodeString& iValue) {
  const std::string name = ToUTF8(iName);
  if (!IsXMLName(name)) return E_INVALIDARG;
  pugi::xml_attribute attribute = _node.attribute(name.c_str());
  if (!attribute) {
    attribute = _node.append_attribute(name.c_str());
    _document->AttributesChanged();
  }
  return attribute && attribute.set_value(ToUTF8(iValue).c_str()) ? S_OK : E_OUTOFMEMORY;
}

HRESULT Element::RemoveAttribute(const PLXUnicodeString& iName) {
  pugi::xml_attribute attribute = _node.attribute(ToUTF8(iName).c_str());
  if (!attribute) return S_OK;
  // This must come before the removal: the attribute's component copies its name and value from
  // memory that remove_attribute frees.
  _document->DetachAttribute(attribute);
  _document->AttributesChanged();
  _node.remove_attribute(attribute);
  return S_OK;
}

HRESULT Element::GetAttributeNode(const PLXUnicodeString& iName, PLXIDOMAttr_var& oAttribute) {
  return AssignAttribute(_document, _node, _node.attribute(ToUTF8(iName).c_str()), oAttribute);
}

HRESULT Element::HasAttribute(const PLXUnicodeString& iName, bool& oHasAttribute) {
  oHasAttribute = static_cast<bool>(_node.attribute(ToUTF8(iName).c_str()));
  return S_OK;
}

HRESULT Element::GetElementsByTagName(const PLXUnicodeString& iTagName,
                                      PLXIDOMNodeList_var& oElements) {
  return HandOver(_document->MakeList(_document->ElementsBelow(_node, ToUTF8(iTagName))),
                  oElements);
}

}  // namespace plx_xml
