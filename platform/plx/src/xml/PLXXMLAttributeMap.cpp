/*
 * Answers attribute queries straight from the element, keeping only a count and a cursor between
 * calls. GetLength and Item call Refresh first, which drops both when the document's attribute
 * epoch has moved; GetNamedItem searches the element and needs neither.
 */
#include "PLXXMLAttributeMap.h"

#include "PLXXMLComponents.h"
#include "PLXXMLDocument.h"

namespace plx_xml {

AttributeMap::AttributeMap(Document* iDocument, pugi::xml_node iElement)
    : _document(iDocument), _element(iElement) {
  _document->AddRef();
}

AttributeMap::~AttributeMap() { _document->Release(); }

void AttributeMap::Refresh() {
  // _length starts at -1, so the first call counts even if the epoch equals the initial 0.
  if (_epoch == _document->AttributeEpoch() && _length >= 0) return;
  _epoch = _document->AttributeEpoch();
  _length = 0;
  for (pugi::xml_attribute attribute = _element.first_attribute(); attribute;
       attribute = attribute.next_attribute()) {
    ++_length;
  }
  _index = -1;
  _at = pugi::xml_attribute();
}

HRESULT AttributeMap::GetLength(int& oLength) {
  Refresh();
  oLength = _length;
  return S_OK;
}

HRESULT AttributeMap::Item(int iIndex, PLXIDOMNode_var& oNode) {
  Refresh();
  if (iIndex < 0 || iIndex >= _length) return E_INVALIDARG;
  // The cursor only moves forward: after Item(5), Item(7) takes two steps, while Item(2) restarts.
  if (_index < 0 || iIndex < _index) {
    _index = 0;
    _at = _element.first_attribute();
  }
  for (; _index < iIndex; ++_index) _at = _at.next_attribute();
  return HandOver(_document->AcquireAttribute(_element, _at), oNode);
}

HRESULT AttributeMap::GetNamedItem(const PLXUnicodeString& iName, PLXIDOMNode_var& oNode) {
  return AssignAttribute(_document, _element, _element.attribute(ToUTF8(iName).c_str()), oNode);
}

}  // namespace plx_xml
