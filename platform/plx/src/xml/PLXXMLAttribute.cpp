/*
 * Wraps one attribute of the pugixml tree as a DOM node with two states, told apart by whether
 * _attribute is set. The node methods either forward to the attribute methods or give the fixed
 * answers of a node without parent, siblings or children. The reference taken on the document
 * keeps the tree alive for as long as the component exists.
 */
#include "PLXXMLAttribute.h"

#include <string>
#include <utility>

#include "PLXXMLComponents.h"
#include "PLXXMLDocument.h"

namespace plx_xml {

Attribute::Attribute(Document* iDocument, pugi::xml_node iOwner, pugi::xml_attribute iAttribute)
    : _document(iDocument), _owner(iOwner), _attribute(iAttribute) {
  _document->AddRef();
}

Attribute::~Attribute() {
  // A component still attached has an entry in the document's table, which must go before Release
  // can destroy the document. After Detach the handle is null and the document drops the entry
  // itself.
  if (_attribute) _document->ForgetAttribute(_attribute);
  _document->Release();
}

void Attribute::Detach() {
  // The copies come first, because a cleared pugixml handle answers with empty strings.
  _name = _attribute.name();
  _value = _attribute.value();
  _attribute = pugi::xml_attribute();
  _owner = pugi::xml_node();
}

HRESULT Attribute::GetNodeName(PLXUnicodeString& oName) { return GetName(oName); }

HRESULT Attribute::GetNodeValue(PLXUnicodeString& oValue) { return GetValue(oValue); }

HRESULT Attribute::SetNodeValue(const PLXUnicodeString& iValue) { return SetValue(iValue); }

HRESULT Attribute::GetNodeType(unsigned short& oType) {
  oType = PLXIDOMNode::ATTRIBUTE_NODE;
  return S_OK;
}

HRESULT Attribute::GetParentNode(PLXIDOMNode_var& oParent) {
  oParent = PLXIDOMNode_var();
  return S_OK;
}

HRESULT Attribute::GetChildNodes(PLXIDOMNodeList_var& oChildren) {
  return HandOver(_document->MakeList({}), oChildren);
}

HRESULT Attribute::GetFirstChild(PLXIDOMNode_var& oChild) {
  oChild = PLXIDOMNode_var();
  return S_OK;
}

HRESULT Attribute::GetLastChild(PLXIDOMNode_var& oChild) {
  oChild = PLXIDOMNode_var();
  return S_OK;
}

HRESULT Attribute::GetPreviousSibling(PLXIDOMNode_var& oSibling) {
  oSibling = PLXIDOMNode_var();
  return S_OK;
}

HRESULT Attribute::GetNextSibling(PLXIDOMNode_var& oSibling) {
  oSibling = PLXIDOMNode_var();
  return S_OK;
}

HRESULT Attribute::HasChildNodes(bool& oHasChildren) {
  oHasChildren = false;
  return S_OK;
}

HRESULT Attribute::GetOwnerDocument(PLXIDOMDocument_var& oDocument) {
  oDocument = static_cast<PLXBaseUnknown*>(_document);
  return S_OK;
}

HRESULT Attribute::AppendChild(const PLXIDOMNode_var&, PLXIDOMNode_var&) { return E_FAIL; }

HRESULT Attribute::RemoveChild(const PLXIDOMNode_var&, PLXIDOMNode_var&) { return E_FAIL; }

HRESULT Attribute::GetAttributes(PLXIDOMNamedNodeMap_var& oAttributes) {
  oAttributes = PLXIDOMNamedNodeMap_var();
  return S_OK;
}

HRESULT Attribute::GetName(PLXUnicodeString& oName) {
  oName = FromUTF8(_attribute ? _attribute.name() : _name.c_str());
  return S_OK;
}

HRESULT Attribute::GetValue(PLXUnicodeString& oValue) {
  oValue = FromUTF8(_attribute ? _attribute.value() : _value.c_str());
  return S_OK;
}

HRESULT Attribute::SetValue(const PLXUnicodeString& iValue) {
  std::string value = ToUTF8(iValue);
  // Once detached, a write changes only this component's copy and no element sees it.
  if (!_attribute) {
    _value = std::move(value);
    return S_OK;
  }
  // The null handle is dealt with above, so a false result here means that pugixml could not get
  // memory for the text.
  return _attribute.set_value(value.c_str()) ? S_OK : E_OUTOFMEMORY;
}

HRESULT Attribute::GetOwnerElement(PLXIDOMElement_var& oElement) {
  AssignNode(_document, _owner, oElement);
  return S_OK;
}

HRESULT Attribute::GetSpecified(bool& oSpecified) {
  oSpecified = true;
  return S_OK;
}

}  // namespace plx_xml
