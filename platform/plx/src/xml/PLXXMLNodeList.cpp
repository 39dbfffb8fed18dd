/*
 * Serves a fixed sequence of nodes by index. The list stores bare pugixml nodes and gets their
 * components only when Item asks, so its reference on the document is what keeps them valid.
 */
#include "PLXXMLNodeList.h"

#include <cstddef>
#include <utility>

#include "PLXXMLDocument.h"

namespace plx_xml {

NodeList::NodeList(Document* iDocument, std::vector<pugi::xml_node> iNodes)
    : _document(iDocument), _nodes(std::move(iNodes)) {
  _document->AddRef();
}

NodeList::~NodeList() { _document->Release(); }

HRESULT NodeList::GetLength(int& oLength) {
  oLength = static_cast<int>(_nodes.size());
  return S_OK;
}

HRESULT NodeList::Item(int iIndex, PLXIDOMNode_var& oNode) {
  if (iIndex < 0 || static_cast<std::size_t>(iIndex) >= _nodes.size()) return E_INVALIDARG;
  AssignNode(_document, _nodes[static_cast<std::size_t>(iIndex)], oNode);
  return S_OK;
}

}  // namespace plx_xml
