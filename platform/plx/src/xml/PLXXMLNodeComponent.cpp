/*
 * Implements the navigation, value and editing calls that the four kinds of node component share,
 * each over one pugixml node. Calls that return a node look it up in the live tree and get its
 * component from the document, which keeps one per node. The document node also has a hidden child
 * that holds unattached nodes, so calls that walk children step over it. AppendChild and
 * RemoveChild check everything before they move a node, so a refused call leaves the tree as it
 * was.
 */
#include "PLXXMLNodeComponent.h"

#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "PLXXMLAttribute.h"
#include "PLXXMLAttributeMap.h"
#include "PLXXMLComponents.h"
#include "PLXXMLDocument.h"
#include "PLXXMLDocumentType.h"
#include "PLXXMLElement.h"
#include "PLXXMLNode.h"

namespace plx_xml {

namespace {

// The name a document type declares: its text up to the first blank or "[".
std::string DoctypeName(const char* iDeclaration) {
  // For the text "note [<!ELEMENT a ANY>]" the loop stops at the blank after "note"; for "note["
  // it stops at the bracket.
  std::string name;
  const char* c = iDeclaration;
  while (*c == ' ' || *c == '\t' || *c == '\r' || *c == '\n') ++c;
  while (*c && !std::strchr(" \t\r\n[>", *c)) name += *c++;
  return name;
}

// Where a node component's tree node and document are, for a component of this implementation.
bool Locate(PLXIDOMNode* iNode, Document*& oDocument, pugi::xml_node& oNode) {
  // The instantiations of NodeComponent have no common base that offers GetDocument and GetNode,
  // so each final class is tried in turn. A new node class needs a branch here, or it can be
  // neither appended nor removed.
  if (auto* node = dynamic_cast<Node*>(iNode)) {
    oDocument = node->GetDocument();
    oNode = node->GetNode();
  } else if (auto* element = dynamic_cast<Element*>(iNode)) {
    oDocument = element->GetDocument();
    oNode = element->GetNode();
  } else if (auto* doctype = dynamic_cast<DocumentType*>(iNode)) {
    oDocument = doctype->GetDocument();
    oNode = doctype->GetNode();
  } else if (auto* document = dynamic_cast<Document*>(iNode)) {
    oDocument = document;
    oNode = document->GetNode();
  } else {
    return false;
  }
  return true;
}

// Whether a node of type iChild may be appended under a node of type iParent.
bool MayHold(pugi::xml_node_type iParent, pugi::xml_node_type iChild) {
  // Text may stand only inside an element, never directly under the document. Document types,
  // declarations and whole documents reach the default and cannot be appended anywhere.
  switch (iChild) {
    case pugi::node_element:
    case pugi::node_comment:
    case pugi::node_pi:
      return iParent == pugi::node_element || iParent == pugi::node_document;
    case pugi::node_pcdata:
    case pugi::node_cdata:
      return iParent == pugi::node_element;
    default:
      return false;
  }
}

}  // namespace

template <class Interface>
NodeComponent<Interface>::NodeComponent(Document* iDocument, pugi::xml_node iNode)
    : _document(iDocument), _node(iNode) {
  // This reference keeps the tree alive as long as the component. The document itself passes null,
  // since a reference on itself would keep its count from ever reaching zero.
  if (_document) _document->AddRef();
}

template <class Interface>
NodeComponent<Interface>::~NodeComponent() {
  // The document component leaves _document null while it builds and sets it to itself.
  if (_document && static_cast<void*>(_document) != static_cast<void*>(this)) {
    // Forget comes first, because Release may destroy the document together with the map that
    // Forget updates.
    _document->Forget(_node);
    _document->Release();
  }
}

template <class Interface>
HRESULT NodeComponent<Interface>::GetNodeName(PLXUnicodeString& oName) {
  switch (_node.type()) {
    case pugi::node_element:
    case pugi::node_pi:
      oName = FromUTF8(_node.name());
      break;
    case pugi::node_pcdata:
      oName = PLXUnicodeString("#text");
      break;
    case pugi::node_cdata:
      oName = PLXUnicodeString("#cdata-section");
      break;
    case pugi::node_comment:
      oName = PLXUnicodeString("#comment");
      break;
    case pugi::node_document:
      oName = PLXUnicodeString("#document");
      break;
    case pugi::node_doctype:
      oName = FromUTF8(DoctypeName(_node.value()).c_str());
      break;
    default:
      // An empty node or an XML declaration ends here, with oName unchanged.
      return E_FAIL;
  }
  return S_OK;
}

template <class Interface>
HRESULT NodeComponent<Interface>::GetNodeValue(PLXUnicodeString& oValue) {
  switch (_node.type()) {
    case pugi::node_pcdata:
    case pugi::node_cdata:
    case pugi::node_comment:
    case pugi::node_pi:
      oValue = FromUTF8(_node.value());
      break;
    default:
      // Elements, documents and document types have no value; they answer an empty string, not an
      // error.
      oValue = PLXUnicodeString();
      break;
  }
  return S_OK;
}

template <class Interface>
HRESULT NodeComponent<Interface>::SetNodeValue(const PLXUnicodeString& iValue) {
  const std::string value = ToUTF8(iValue);
  switch (_node.type()) {
    case pugi::node_comment:
      if (!IsCommentText(value)) return E_INVALIDARG;
      break;
    case pugi::node_pi:
      // A "?>" inside the text would end the instruction early once the document is written out.
      if (value.find("?>") != std::string::npos) return E_INVALIDARG;
      break;
    case pugi::node_pcdata:
    case pugi::node_cdata:
      break;
    default:
      // Setting the value of a node that has none does nothing and still succeeds, in line with
      // the empty value GetNodeValue gives for it.
      return S_OK;
  }
  return _node.set_value(value.c_str()) ? S_OK : E_OUTOFMEMORY;
}

template <class Interface>
HRESULT NodeComponent<Interface>::GetNodeType(unsigned short& oType) {
  switch (_node.type()) {
    case pugi::node_element:
      oType = PLXIDOMNode::ELEMENT_NODE;
      break;
    case pugi::node_pcdata:
      oType = PLXIDOMNode::TEXT_NODE;
      break;
    case pugi::node_cdata:
      oType = PLXIDOMNode::CDATA_SECTION_NODE;
      break;
    case pugi::node_pi:
      oType = PLXIDOMNode::PROCESSING_INSTRUCTION_NODE;
      break;
    case pugi::node_comment:
      oType = PLXIDOMNode::COMMENT_NODE;
      break;
    case pugi::node_document:
      oType = PLXIDOMNode::DOCUMENT_NODE;
      break;
    case pugi::node_doctype:
      oType = PLXIDOMNode::DOCUMENT_TYPE_NODE;
      break;
    default:
      return E_FAIL;
  }
  return S_OK;
}

template <class Interface>
HRESULT NodeComponent<Interface>::GetParentNode(PLXIDOMNode_var& oParent) {
  // A node that is not yet appended, or was removed, has the hidden holder as its real parent;
  // VisibleParent answers an empty node then, and the handle becomes null.
  AssignNode(_document, _document->VisibleParent(_node), oParent);
  return S_OK;
}

template <class Interface>
HRESULT NodeComponent<Interface>::GetChildNodes(PLXIDOMNodeList_var& oChildren) {
  // The list is a snapshot: children appended or removed later do not change it.
  std::vector<pugi::xml_node> children;
  for (pugi::xml_node child = _node.first_child(); child; child = child.next_sibling()) {
    if (!_document->IsHidden(child)) children.push_back(child);
  }
  return HandOver(_document->MakeList(std::move(children)), oChildren);
}

template <class Interface>
HRESULT NodeComponent<Interface>::GetFirstChild(PLXIDOMNode_var& oChild) {
  pugi::xml_node child = _node.first_child();
  // There is a single hidden holder, so one step past it is enough. In a document that has no
  // other child, the step gives an empty node and a null handle.
  if (_document->IsHidden(child)) child = child.next_sibling();
  AssignNode(_document, child, oChild);
  return S_OK;
}

template <class Interface>
HRESULT NodeComponent<Interface>::GetLastChild(PLXIDOMNode_var& oChild) {
  pugi::xml_node child = _node.last_child();
  if (_document->IsHidden(child)) child = child.previous_sibling();
  AssignNode(_document, child, oChild);
  return S_OK;
}

template <class Interface>
HRESULT NodeComponent<Interface>::GetPreviousSibling(PLXIDOMNode_var& oSibling) {
  AssignNode(_document, _document->VisibleSibling(_node, false), oSibling);
  return S_OK;
}

template <class Interface>
HRESULT NodeComponent<Interface>::GetNextSibling(PLXIDOMNode_var& oSibling) {
  AssignNode(_document, _document->VisibleSibling(_node, true), oSibling);
  return S_OK;
}

template <class Interface>
HRESULT NodeComponent<Interface>::HasChildNodes(bool& oHasChildren) {
  pugi::xml_node child = _node.first_child();
  // Without this step an empty document would claim to have children.
  if (_document->IsHidden(child)) child = child.next_sibling();
  oHasChildren = static_cast<bool>(child);
  return S_OK;
}

template <class Interface>
HRESULT NodeComponent<Interface>::GetOwnerDocument(PLXIDOMDocument_var& oDocument) {
  if (_node.type() == pugi::node_document) {
    // A document has no owner, so the handle is cleared, though _document points to the component
    // itself.
    oDocument = PLXIDOMDocument_var();
  } else {
    oDocument = static_cast<PLXBaseUnknown*>(_document);
  }
  return S_OK;
}

template <class Interface>
HRESULT NodeComponent<Interface>::AppendChild(const PLXIDOMNode_var& iNewChild,
                                              PLXIDOMNode_var& oAppended) {
  Document* childDocument = nullptr;
  pugi::xml_node moved;
  PLXIDOMNode* child = iNewChild;
  // Attributes are components of this implementation but never children, so they get E_FAIL before
  // Locate would answer E_INVALIDARG. A null child passes this cast and is caught on the next
  // line.
  if (dynamic_cast<Attribute*>(child)) return E_FAIL;
  if (!child || !Locate(child, childDocument, moved)) return E_INVALIDARG;
  // The move below relinks nodes within one tree, so a node of another document is refused.
  if (childDocument != _document || !MayHold(_node.type(), moved.type())) return E_FAIL;
  // Appending a node under itself or under one of its descendants would cut it off the tree.
  for (pugi::xml_node above = _node; above; above = above.parent()) {
    if (above == moved) return E_FAIL;
  }
  // A document keeps at most one root element. With root "a" in place, appending "b" fails, while
  // appending "a" again passes because of the test against moved, and puts it last.
  if (_node.type() == pugi::node_document && moved.type() == pugi::node_element) {
    for (pugi::xml_node other = _node.first_child(); other; other = other.next_sibling()) {
      if (other.type() == pugi::node_element && other != moved && !_document->IsHidden(other)) {
        return E_FAIL;
      }
    }
  }
  // The move unlinks the node from its present parent, be it the hidden holder or another element,
  // and takes its subtree along; callers need not remove it first.
  if (!_node.append_move(moved)) return E_FAIL;
  AssignNode(_document, moved, oAppended);
  return S_OK;
}

template <class Interface>
HRESULT NodeComponent<Interface>::RemoveChild(const PLXIDOMNode_var& iOldChild,
                                              PLXIDOMNode_var& oRemoved) {
  Document* childDocument = nullptr;
  pugi::xml_node removed;
  PLXIDOMNode* child = iOldChild;
  if (dynamic_cast<Attribute*>(child)) return E_FAIL;
  if (!child || !Locate(child, childDocument, removed)) return E_INVALIDARG;
  // Only a direct child can be removed, not a deeper descendant. The hidden holder is refused too,
  // as the document needs it for its unattached nodes.
  if (childDocument != _document || removed.parent() != _node || _document->IsHidden(removed)) {
    return E_FAIL;
  }
  // The node is kept, not freed: handles and node lists may still designate it or its subtree.
  if (!_document->Unattached().append_move(removed)) return E_OUTOFMEMORY;
  // The same component comes back as before the removal, and AppendChild can put the node in place
  // again.
  AssignNode(_document, removed, oRemoved);
  return S_OK;
}

template <class Interface>
HRESULT NodeComponent<Interface>::GetAttributes(PLXIDOMNamedNodeMap_var& oAttributes) {
  if (_node.type() != pugi::node_element) {
    oAttributes = PLXIDOMNamedNodeMap_var();
    return S_OK;
  }
  // A failed allocation gives null here, which HandOver turns into E_OUTOFMEMORY.
  return HandOver(static_cast<PLXBaseUnknown*>(new (std::nothrow) AttributeMap(_document, _node)),
                  oAttributes);
}

// The member bodies are visible only in this source, so a further interface needs a line here and
// its extern counterpart in the header, or it will not link.
template class NodeComponent<PLXIDOMNode>;
template class NodeComponent<PLXIDOMElement>;
template class NodeComponent<PLXIDOMDocumentType>;
template class NodeComponent<PLXIDOMDocument>;

}  // namespace plx_xml
