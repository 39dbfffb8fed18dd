#include "PLXXMLDocument.h"

#include <cstring>
#include <mutex>
#include <new>

#include "PLXIDOMImplementation.h"
#include "PLXISAXEntityResolver.h"
#include "PLXISAXErrorHandler.h"
#include "PLXIXMLDOMDocumentBuilder.h"
#include "PLXXMLImplementation.h"

namespace plx_xml {

namespace {

bool IsNameStart(unsigned char iChar) {
  return (iChar >= 'a' && iChar <= 'z') || (iChar >= 'A' && iChar <= 'Z') || iChar == '_' ||
         iChar == ':' || iChar >= 0x80;
}

bool IsNameChar(unsigned char iChar) {
  return IsNameStart(iChar) || (iChar >= '0' && iChar <= '9') || iChar == '-' || iChar == '.';
}

bool IsCommentText(const std::string& iText) {
  return iText.find("--") == std::string::npos && (iText.empty() || iText.back() != '-');
}

// The name a document type declares: its text up to the first blank or "[".
std::string DoctypeName(const char* iDeclaration) {
  std::string name;
  const char* c = iDeclaration;
  while (*c == ' ' || *c == '\t' || *c == '\r' || *c == '\n') ++c;
  while (*c && !std::strchr(" \t\r\n[>", *c)) name += *c++;
  return name;
}

// Whether iText is well-formed UTF-8: no stray or missing continuation bytes, no overlong form,
// no surrogate, nothing above U+10FFFF.
bool IsUTF8(const char* iText) {
  const auto* c = reinterpret_cast<const unsigned char*>(iText);
  while (*c) {
    if (*c < 0x80) {
      ++c;
      continue;
    }
    // The lead byte tells how many continuation bytes follow and the smallest code point
    // that needs that many.
    int extra = 0;
    unsigned int point = 0;
    unsigned int least = 0;
    if ((*c & 0xE0) == 0xC0) {
      extra = 1;
      point = *c & 0x1Fu;
      least = 0x80;
    } else if ((*c & 0xF0) == 0xE0) {
      extra = 2;
      point = *c & 0x0Fu;
      least = 0x800;
    } else if ((*c & 0xF8) == 0xF0) {
      extra = 3;
      point = *c & 0x07u;
      least = 0x10000;
    } else {
      return false;
    }
    for (++c; extra > 0; --extra, ++c) {
      if ((*c & 0xC0) != 0x80) return false;
      point = point << 6 | (*c & 0x3Fu);
    }
    if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return false;
  }
  return true;
}

// Whether every name and text of the tree is well-formed UTF-8, so that the document can be
// written in any encoding. The walk needs no recursion.
bool IsUTF8Tree(pugi::xml_node iRoot) {
  pugi::xml_node node = iRoot.first_child();
  while (node) {
    if (!IsUTF8(node.name()) || !IsUTF8(node.value())) return false;
    for (pugi::xml_attribute attribute : node.attributes()) {
      if (!IsUTF8(attribute.name()) || !IsUTF8(attribute.value())) return false;
    }
    if (node.first_child()) {
      node = node.first_child();
      continue;
    }
    while (node && !node.next_sibling())
      node = node.parent() == iRoot ? pugi::xml_node() : node.parent();
    if (node) node = node.next_sibling();
  }
  return true;
}

// Where a node component's tree node and document are, for a component of this implementation.
bool Locate(PLXIDOMNode* iNode, Document*& oDocument, pugi::xml_node& oNode) {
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

template <class Interface>
void Register(const IID& iIID, const char* iName) {
  PLXRegisterInterfaceCast(iIID, iName, &PLXDynamicInterfaceCast<Interface>);
}

// At load, so that handles on components that callers implement (an error handler) work
// before any builder exists.
const bool gRegistered = (RegisterInterfaces(), true);

}  // namespace

void RegisterInterfaces() {
  static std::once_flag once;
  std::call_once(once, [] {
    Register<PLXIDOMNode>(IID_PLXIDOMNode, "PLXIDOMNode");
    Register<PLXIDOMElement>(IID_PLXIDOMElement, "PLXIDOMElement");
    Register<PLXIDOMDocument>(IID_PLXIDOMDocument, "PLXIDOMDocument");
    Register<PLXIDOMDocumentType>(IID_PLXIDOMDocumentType, "PLXIDOMDocumentType");
    Register<PLXIDOMNodeList>(IID_PLXIDOMNodeList, "PLXIDOMNodeList");
    Register<PLXIDOMImplementation>(IID_PLXIDOMImplementation, "PLXIDOMImplementation");
    Register<PLXIXMLDOMDocumentBuilder>(IID_PLXIXMLDOMDocumentBuilder, "PLXIXMLDOMDocumentBuilder");
    Register<PLXISAXEntityResolver>(IID_PLXISAXEntityResolver, "PLXISAXEntityResolver");
    Register<PLXISAXErrorHandler>(IID_PLXISAXErrorHandler, "PLXISAXErrorHandler");
  });
  (void)gRegistered;
}

std::string ToUTF8(const PLXUnicodeString& iText) {
  return iText.ConvertToUTF8();
}

PLXUnicodeString FromUTF8(const char* iText) {
  PLXUnicodeString text;
  if (iText) text.BuildFromUTF8(iText, std::strlen(iText));
  return text;
}

bool IsXMLName(const std::string& iName) {
  if (iName.empty() || !IsNameStart(static_cast<unsigned char>(iName[0]))) return false;
  for (char c : iName) {
    if (!IsNameChar(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// ---- Node components ----

template <class Interface>
NodeComponent<Interface>::NodeComponent(Document* iDocument, pugi::xml_node iNode)
    : _document(iDocument), _node(iNode) {
  if (_document) _document->AddRef();
}

template <class Interface>
NodeComponent<Interface>::~NodeComponent() {
  // The document component leaves _document null while it builds and sets it to itself.
  if (_document && static_cast<void*>(_document) != static_cast<void*>(this)) {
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
      if (value.find("?>") != std::string::npos) return E_INVALIDARG;
      break;
    case pugi::node_pcdata:
    case pugi::node_cdata:
      break;
    default:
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
  AssignNode(_document, _document->VisibleParent(_node), oParent);
  return S_OK;
}

template <class Interface>
HRESULT NodeComponent<Interface>::GetChildNodes(PLXIDOMNodeList_var& oChildren) {
  std::vector<pugi::xml_node> children;
  for (pugi::xml_node child = _node.first_child(); child; child = child.next_sibling()) {
    if (!_document->IsHidden(child)) children.push_back(child);
  }
  PLXBaseUnknown* list = _document->MakeList(std::move(children));
  if (!list) return E_OUTOFMEMORY;
  oChildren = list;
  list->Release();
  return S_OK;
}

template <class Interface>
HRESULT NodeComponent<Interface>::GetFirstChild(PLXIDOMNode_var& oChild) {
  pugi::xml_node child = _node.first_child();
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
  if (_document->IsHidden(child)) child = child.next_sibling();
  oHasChildren = static_cast<bool>(child);
  return S_OK;
}

template <class Interface>
HRESULT NodeComponent<Interface>::GetOwnerDocument(PLXIDOMDocument_var& oDocument) {
  if (_node.type() == pugi::node_document) {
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
  if (!child || !Locate(child, childDocument, moved)) return E_INVALIDARG;
  if (childDocument != _document || !MayHold(_node.type(), moved.type())) return E_FAIL;
  // Appending a node under itself or under one of its descendants would cut it off the tree.
  for (pugi::xml_node above = _node; above; above = above.parent()) {
    if (above == moved) return E_FAIL;
  }
  if (_node.type() == pugi::node_document && moved.type() == pugi::node_element) {
    for (pugi::xml_node other = _node.first_child(); other; other = other.next_sibling()) {
      if (other.type() == pugi::node_element && other != moved && !_document->IsHidden(other)) {
        return E_FAIL;
      }
    }
  }
  if (!_node.append_move(moved)) return E_FAIL;
  AssignNode(_document, moved, oAppended);
  return S_OK;
}

template class NodeComponent<PLXIDOMNode>;
template class NodeComponent<PLXIDOMElement>;
template class NodeComponent<PLXIDOMDocumentType>;
template class NodeComponent<PLXIDOMDocument>;

// ---- Elements and document types ----

HRESULT Element::GetTagName(PLXUnicodeString& oTagName) {
  oTagName = FromUTF8(_node.name());
  return S_OK;
}

HRESULT Element::GetAttribute(const PLXUnicodeString& iName, PLXUnicodeString& oValue) {
  oValue = FromUTF8(_node.attribute(ToUTF8(iName).c_str()).value());
  return S_OK;
}

HRESULT Element::SetAttribute(const PLXUnicodeString& iName, const PLXUnicodeString& iValue) {
  const std::string name = ToUTF8(iName);
  if (!IsXMLName(name)) return E_INVALIDARG;
  pugi::xml_attribute attribute = _node.attribute(name.c_str());
  if (!attribute) attribute = _node.append_attribute(name.c_str());
  return attribute && attribute.set_value(ToUTF8(iValue).c_str()) ? S_OK : E_OUTOFMEMORY;
}

HRESULT Element::RemoveAttribute(const PLXUnicodeString& iName) {
  _node.remove_attribute(ToUTF8(iName).c_str());
  return S_OK;
}

HRESULT Element::HasAttribute(const PLXUnicodeString& iName, bool& oHasAttribute) {
  oHasAttribute = static_cast<bool>(_node.attribute(ToUTF8(iName).c_str()));
  return S_OK;
}

HRESULT Element::GetElementsByTagName(const PLXUnicodeString& iTagName,
                                      PLXIDOMNodeList_var& oElements) {
  PLXBaseUnknown* list = _document->MakeList(_document->ElementsBelow(_node, ToUTF8(iTagName)));
  if (!list) return E_OUTOFMEMORY;
  oElements = list;
  list->Release();
  return S_OK;
}

HRESULT DocumentType::GetName(PLXUnicodeString& oName) {
  return GetNodeName(oName);
}

// ---- Node lists ----

NodeList::NodeList(Document* iDocument, std::vector<pugi::xml_node> iNodes)
    : _document(iDocument), _nodes(std::move(iNodes)) {
  _document->AddRef();
}

NodeList::~NodeList() {
  _document->Release();
}

HRESULT NodeList::GetLength(int& oLength) {
  oLength = static_cast<int>(_nodes.size());
  return S_OK;
}

HRESULT NodeList::Item(int iIndex, PLXIDOMNode_var& oNode) {
  if (iIndex < 0 || static_cast<std::size_t>(iIndex) >= _nodes.size()) return E_INVALIDARG;
  AssignNode(_document, _nodes[static_cast<std::size_t>(iIndex)], oNode);
  return S_OK;
}

// ---- Documents ----

Document::Document() : NodeComponent(nullptr, pugi::xml_node()) {
  RegisterInterfaces();
  _document = this;
  _node = _tree;
  _unattached = _tree.append_child(pugi::node_element);
}

Document::~Document() = default;

bool Document::Load(const char* iBytes, std::size_t iSize, std::string& oMessage,
                    std::ptrdiff_t& oOffset) {
  constexpr unsigned int kFlags = pugi::parse_default | pugi::parse_ws_pcdata |
                                  pugi::parse_comments | pugi::parse_pi | pugi::parse_doctype;
  static const char kNothing = '\0';
  const pugi::xml_parse_result result =
      _tree.load_buffer(iSize ? iBytes : &kNothing, iSize, kFlags, pugi::encoding_auto);
  oOffset = result.offset;
  int elements = 0;
  for (pugi::xml_node child = _tree.first_child(); child; child = child.next_sibling()) {
    if (child.type() == pugi::node_element) ++elements;
  }
  bool loaded = false;
  if (!result) {
    oMessage = result.description();
  } else if (elements != 1) {
    oMessage = elements == 0 ? "No document element found" : "More than one document element";
    oOffset = 0;
  } else if (!IsUTF8Tree(_tree)) {
    oMessage = "Invalid character encoding";
    oOffset = 0;
  } else {
    loaded = true;
  }
  if (!loaded) _tree.reset();
  _node = _tree;
  _unattached = _tree.append_child(pugi::node_element);
  return loaded;
}

void Document::Save(pugi::xml_writer& ioWriter, const char* iIndent, unsigned int iFlags,
                    pugi::xml_encoding iEncoding, const char* iEncodingName) const {
  pugi::xml_document declaration;
  pugi::xml_node node = declaration.append_child(pugi::node_declaration);
  node.append_attribute("version") = "1.0";
  node.append_attribute("encoding") = iEncodingName;
  declaration.save(ioWriter, iIndent, iFlags, iEncoding);
  const unsigned int flags = iFlags & ~static_cast<unsigned int>(pugi::format_write_bom);
  for (pugi::xml_node child = _tree.first_child(); child; child = child.next_sibling()) {
    if (!IsHidden(child)) child.print(ioWriter, iIndent, flags, iEncoding, 0);
  }
}

pugi::xml_node Document::VisibleParent(pugi::xml_node iNode) const {
  pugi::xml_node parent = iNode.parent();
  return parent == _unattached ? pugi::xml_node() : parent;
}

pugi::xml_node Document::VisibleSibling(pugi::xml_node iNode, bool iNext) const {
  if (iNode.parent() == _unattached || iNode.type() == pugi::node_document) return {};
  pugi::xml_node sibling = iNext ? iNode.next_sibling() : iNode.previous_sibling();
  if (IsHidden(sibling)) sibling = iNext ? sibling.next_sibling() : sibling.previous_sibling();
  return sibling;
}

PLXBaseUnknown* Document::Acquire(pugi::xml_node iNode) {
  if (iNode == _tree) {
    AddRef();
    return this;
  }
  auto found = _components.find(iNode.internal_object());
  if (found != _components.end()) {
    found->second->AddRef();
    return found->second;
  }
  PLXBaseUnknown* component = nullptr;
  switch (iNode.type()) {
    case pugi::node_element:
      component = new (std::nothrow) Element(this, iNode);
      break;
    case pugi::node_doctype:
      component = new (std::nothrow) DocumentType(this, iNode);
      break;
    default:
      component = new (std::nothrow) Node(this, iNode);
      break;
  }
  if (component) _components.emplace(iNode.internal_object(), component);
  return component;
}

void Document::Forget(pugi::xml_node iNode) {
  _components.erase(iNode.internal_object());
}

PLXBaseUnknown* Document::MakeList(std::vector<pugi::xml_node> iNodes) {
  return new (std::nothrow) NodeList(this, std::move(iNodes));
}

std::vector<pugi::xml_node> Document::ElementsBelow(pugi::xml_node iTop,
                                                    const std::string& iTagName) const {
  const bool every = iTagName == "*";
  std::vector<pugi::xml_node> found;
  // Walks the subtree in document order without recursion, so that depth costs no stack.
  auto following = [&iTop](pugi::xml_node iNode) {
    for (; iNode && iNode != iTop; iNode = iNode.parent()) {
      if (pugi::xml_node next = iNode.next_sibling()) return next;
    }
    return pugi::xml_node();
  };
  pugi::xml_node node = iTop.first_child();
  while (node) {
    if (IsHidden(node)) {
      node = following(node);
      continue;
    }
    if (node.type() == pugi::node_element && (every || iTagName == node.name())) {
      found.push_back(node);
    }
    node = node.first_child() ? node.first_child() : following(node);
  }
  return found;
}

HRESULT Document::GetDocumentElement(PLXIDOMElement_var& oRoot) {
  pugi::xml_node root;
  for (pugi::xml_node child = _tree.first_child(); child && !root; child = child.next_sibling()) {
    if (child.type() == pugi::node_element && !IsHidden(child)) root = child;
  }
  AssignNode(this, root, oRoot);
  return S_OK;
}

HRESULT Document::CreateElement(const PLXUnicodeString& iTagName, PLXIDOMElement_var& oElement) {
  const std::string name = ToUTF8(iTagName);
  if (!IsXMLName(name)) return E_INVALIDARG;
  pugi::xml_node element = _unattached.append_child(name.c_str());
  if (!element) return E_OUTOFMEMORY;
  AssignNode(this, element, oElement);
  return oElement ? S_OK : E_OUTOFMEMORY;
}

HRESULT Document::CreateTextNode(const PLXUnicodeString& iText, PLXIDOMNode_var& oText) {
  pugi::xml_node text = _unattached.append_child(pugi::node_pcdata);
  if (!text || !text.set_value(ToUTF8(iText).c_str())) return E_OUTOFMEMORY;
  AssignNode(this, text, oText);
  return oText ? S_OK : E_OUTOFMEMORY;
}

HRESULT Document::CreateComment(const PLXUnicodeString& iText, PLXIDOMNode_var& oComment) {
  const std::string text = ToUTF8(iText);
  if (!IsCommentText(text)) return E_INVALIDARG;
  pugi::xml_node comment = _unattached.append_child(pugi::node_comment);
  if (!comment || !comment.set_value(text.c_str())) return E_OUTOFMEMORY;
  AssignNode(this, comment, oComment);
  return oComment ? S_OK : E_OUTOFMEMORY;
}

HRESULT Document::GetElementsByTagName(const PLXUnicodeString& iTagName,
                                       PLXIDOMNodeList_var& oElements) {
  PLXBaseUnknown* list = MakeList(ElementsBelow(_tree, ToUTF8(iTagName)));
  if (!list) return E_OUTOFMEMORY;
  oElements = list;
  list->Release();
  return S_OK;
}

HRESULT Document::GetDoctype(PLXIDOMDocumentType_var& oDoctype) {
  pugi::xml_node doctype;
  for (pugi::xml_node child = _tree.first_child(); child && !doctype;
       child = child.next_sibling()) {
    if (child.type() == pugi::node_doctype) doctype = child;
  }
  AssignNode(this, doctype, oDoctype);
  return S_OK;
}

HRESULT Document::GetImplementation(PLXIDOMImplementation_var& oImplementation) {
  PLXBaseUnknown* implementation = NewImplementation();
  if (!implementation) return E_OUTOFMEMORY;
  oImplementation = implementation;
  implementation->Release();
  return S_OK;
}

}  // namespace plx_xml
