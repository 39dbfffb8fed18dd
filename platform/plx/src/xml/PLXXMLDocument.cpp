#include "PLXXMLDocument.h"

#include <cstring>
#include <limits>
#include <mutex>
#include <new>
#include <string_view>
#include <unordered_set>

#include "PLXIDOMImplementation.h"
#include "PLXISAXAttributes.h"
#include "PLXISAXContentHandler.h"
#include "PLXISAXEntityResolver.h"
#include "PLXISAXErrorHandler.h"
#include "PLXISAXInputSource.h"
#include "PLXISAXXMLReader.h"
#include "PLXIXMLDOMDocumentBuilder.h"
#include "PLXIXMLSAX2Factory.h"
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

// Moves ioC past the multi-byte UTF-8 sequence that starts there, reading at most iAvailable
// bytes; false when the sequence is cut short or ill-formed (overlong, a surrogate, above
// U+10FFFF). A null byte ends a sequence as a bad continuation byte would.
bool SkipUTF8Sequence(const unsigned char*& ioC, std::ptrdiff_t iAvailable) {
  const unsigned char* c = ioC;
  // The lead byte tells how many continuation bytes follow and the smallest code point that
  // needs that many.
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
  if (iAvailable <= extra) return false;
  for (++c; extra > 0; --extra, ++c) {
    if ((*c & 0xC0) != 0x80) return false;
    point = point << 6 | (*c & 0x3Fu);
  }
  ioC = c;
  return point >= least && point <= 0x10FFFF && !(point >= 0xD800 && point <= 0xDFFF);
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
    if (!SkipUTF8Sequence(c, std::numeric_limits<std::ptrdiff_t>::max())) return false;
  }
  return true;
}

// Whether two attributes of iElement have the same name, which XML does not allow. The names of
// a few attributes are compared pairwise, first by their first byte; many go through a hash
// set, so the cost stays linear.
bool HasDuplicateAttribute(pugi::xml_node iElement) {
  constexpr int kPairwiseLimit = 16;
  pugi::xml_attribute attribute = iElement.first_attribute();
  if (!attribute) return false;
  const char* names[kPairwiseLimit];
  int count = 0;
  for (; attribute && count < kPairwiseLimit; attribute = attribute.next_attribute()) {
    names[count++] = attribute.name();
  }
  if (!attribute) {
    for (int i = 1; i < count; ++i) {
      for (int j = 0; j < i; ++j) {
        if (names[i][0] == names[j][0] && std::strcmp(names[i], names[j]) == 0) return true;
      }
    }
    return false;
  }
  std::unordered_set<std::string_view> seen;
  for (pugi::xml_attribute a = iElement.first_attribute(); a; a = a.next_attribute()) {
    if (!seen.insert(a.name()).second) return true;
  }
  return false;
}

// Whether the iSize bytes at iBytes are well-formed UTF-8, by the rules of IsUTF8 (a null byte
// counts as a character). Runs of ASCII are skipped 32 bytes at a time.
bool IsUTF8Bytes(const char* iBytes, std::size_t iSize) {
  const auto* c = reinterpret_cast<const unsigned char*>(iBytes);
  const unsigned char* const end = c + iSize;
  while (c < end) {
    if (end - c >= 32) {
      std::uint64_t words[4];
      std::memcpy(words, c, sizeof words);
      if (((words[0] | words[1] | words[2] | words[3]) & 0x8080808080808080u) == 0) {
        c += 32;
        continue;
      }
    }
    if (*c < 0x80) {
      ++c;
      continue;
    }
    if (!SkipUTF8Sequence(c, end - c)) return false;
  }
  return true;
}

// Finds what makes a parsed tree unusable though pugixml accepted it: an element with two
// attributes of one name, and, when asked, a name or text that is not well-formed UTF-8 (the
// document could not be written in every encoding). pugixml's traversal needs no recursion.
class TreeChecker final : public pugi::xml_tree_walker {
 public:
  explicit TreeChecker(bool iCheckEncoding) : _checkEncoding(iCheckEncoding) {}

  bool for_each(pugi::xml_node& ioNode) override {
    if (_checkEncoding) {
      if (!IsUTF8(ioNode.name()) || !IsUTF8(ioNode.value())) {
        return Fail("Invalid character encoding");
      }
      for (pugi::xml_attribute attribute : ioNode.attributes()) {
        if (!IsUTF8(attribute.name()) || !IsUTF8(attribute.value())) {
          return Fail("Invalid character encoding");
        }
      }
    }
    return !HasDuplicateAttribute(ioNode) || Fail("Duplicate attribute");
  }

  const char* fault = nullptr;

 private:
  bool Fail(const char* iFault) {
    fault = iFault;
    return false;
  }

  bool _checkEncoding;
};

const char* TreeFault(pugi::xml_node iRoot, bool iCheckEncoding) {
  TreeChecker checker(iCheckEncoding);
  iRoot.traverse(checker);
  return checker.fault;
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
    Register<PLXIDOMAttr>(IID_PLXIDOMAttr, "PLXIDOMAttr");
    Register<PLXIDOMNamedNodeMap>(IID_PLXIDOMNamedNodeMap, "PLXIDOMNamedNodeMap");
    Register<PLXISAXInputSource>(IID_PLXISAXInputSource, "PLXISAXInputSource");
    Register<PLXISAXAttributes>(IID_PLXISAXAttributes, "PLXISAXAttributes");
    Register<PLXISAXContentHandler>(IID_PLXISAXContentHandler, "PLXISAXContentHandler");
    Register<PLXISAXXMLReader>(IID_PLXISAXXMLReader, "PLXISAXXMLReader");
    Register<PLXIXMLSAX2Factory>(IID_PLXIXMLSAX2Factory, "PLXIXMLSAX2Factory");
  });
  (void)gRegistered;
}

std::string ToUTF8(const PLXUnicodeString& iText) { return iText.ConvertToUTF8(); }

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
  return HandOver(_document->MakeList(std::move(children)), oChildren);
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
  if (dynamic_cast<Attribute*>(child)) return E_FAIL;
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

template <class Interface>
HRESULT NodeComponent<Interface>::RemoveChild(const PLXIDOMNode_var& iOldChild,
                                              PLXIDOMNode_var& oRemoved) {
  Document* childDocument = nullptr;
  pugi::xml_node removed;
  PLXIDOMNode* child = iOldChild;
  if (dynamic_cast<Attribute*>(child)) return E_FAIL;
  if (!child || !Locate(child, childDocument, removed)) return E_INVALIDARG;
  if (childDocument != _document || removed.parent() != _node || _document->IsHidden(removed)) {
    return E_FAIL;
  }
  // The node is kept, not freed: handles and node lists may still designate it or its subtree.
  if (!_document->Unattached().append_move(removed)) return E_OUTOFMEMORY;
  AssignNode(_document, removed, oRemoved);
  return S_OK;
}

template <class Interface>
HRESULT NodeComponent<Interface>::GetAttributes(PLXIDOMNamedNodeMap_var& oAttributes) {
  if (_node.type() != pugi::node_element) {
    oAttributes = PLXIDOMNamedNodeMap_var();
    return S_OK;
  }
  return HandOver(static_cast<PLXBaseUnknown*>(new (std::nothrow) AttributeMap(_document, _node)),
                  oAttributes);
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
  if (!attribute) {
    attribute = _node.append_attribute(name.c_str());
    _document->AttributesChanged();
  }
  return attribute && attribute.set_value(ToUTF8(iValue).c_str()) ? S_OK : E_OUTOFMEMORY;
}

HRESULT Element::RemoveAttribute(const PLXUnicodeString& iName) {
  pugi::xml_attribute attribute = _node.attribute(ToUTF8(iName).c_str());
  if (!attribute) return S_OK;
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

HRESULT DocumentType::GetName(PLXUnicodeString& oName) { return GetNodeName(oName); }

// ---- Attributes ----

Attribute::Attribute(Document* iDocument, pugi::xml_node iOwner, pugi::xml_attribute iAttribute)
    : _document(iDocument), _owner(iOwner), _attribute(iAttribute) {
  _document->AddRef();
}

Attribute::~Attribute() {
  if (_attribute) _document->ForgetAttribute(_attribute);
  _document->Release();
}

void Attribute::Detach() {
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
  if (!_attribute) {
    _value = std::move(value);
    return S_OK;
  }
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

// ---- Attribute maps ----

AttributeMap::AttributeMap(Document* iDocument, pugi::xml_node iElement)
    : _document(iDocument), _element(iElement) {
  _document->AddRef();
}

AttributeMap::~AttributeMap() { _document->Release(); }

void AttributeMap::Refresh() {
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

// ---- Node lists ----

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

// ---- Documents ----

Document::Document() : NodeComponent(nullptr, pugi::xml_node()) {
  RegisterInterfaces();
  _document = this;
  _node = _tree;
  _unattached = _tree.append_child(pugi::node_element);
}

Document::~Document() = default;

bool Document::Load(const char* iBytes, std::size_t iSize, std::string& oMessage,
                    std::ptrdiff_t& oOffset, pugi::xml_encoding iEncoding) {
  static const char kNothing = '\0';
  const char* bytes = iSize ? iBytes : &kNothing;
  const bool utf8 = IsUTF8Bytes(bytes, iSize);
  return Finish(_tree.load_buffer(bytes, iSize, kParseFlags, iEncoding), utf8, oMessage, oOffset);
}

bool Document::LoadOwned(void* iBuffer, std::size_t iSize, std::string& oMessage,
                         std::ptrdiff_t& oOffset) {
  // Checked before the parse, which rewrites the buffer in place.
  const bool utf8 = IsUTF8Bytes(static_cast<const char*>(iBuffer), iSize);
  return Finish(_tree.load_buffer_inplace_own(iBuffer, iSize, kParseFlags, pugi::encoding_auto),
                utf8, oMessage, oOffset);
}

bool Document::Finish(const pugi::xml_parse_result& iResult, bool iBytesAreUTF8,
                      std::string& oMessage, std::ptrdiff_t& oOffset) {
  oOffset = iResult.offset;
  int elements = 0;
  for (pugi::xml_node child = _tree.first_child(); child; child = child.next_sibling()) {
    if (child.type() == pugi::node_element) ++elements;
  }
  bool loaded = false;
  if (!iResult) {
    oMessage = iResult.description();
  } else if (elements != 1) {
    oMessage = elements == 0 ? "No document element found" : "More than one document element";
    oOffset = 0;
  } else if (iResult.encoding == pugi::encoding_utf8 && !iBytesAreUTF8) {
    // Text read as UTF-8 is checked whole, which is quicker than checking each name and text.
    oMessage = "Invalid character encoding";
    oOffset = 0;
  } else if (const char* fault = TreeFault(_tree, iResult.encoding != pugi::encoding_utf8 &&
                                                      iResult.encoding != pugi::encoding_latin1)) {
    oMessage = fault;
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

void Document::Forget(pugi::xml_node iNode) { _components.erase(iNode.internal_object()); }

PLXBaseUnknown* Document::AcquireAttribute(pugi::xml_node iOwner, pugi::xml_attribute iAttribute) {
  auto found = _attributes.find(iAttribute.internal_object());
  if (found != _attributes.end()) {
    found->second->AddRef();
    return found->second;
  }
  auto* component = new (std::nothrow) Attribute(this, iOwner, iAttribute);
  if (component) _attributes.emplace(iAttribute.internal_object(), component);
  return component;
}

void Document::ForgetAttribute(pugi::xml_attribute iAttribute) {
  _attributes.erase(iAttribute.internal_object());
}

void Document::DetachAttribute(pugi::xml_attribute iAttribute) {
  auto found = _attributes.find(iAttribute.internal_object());
  if (found == _attributes.end()) return;
  found->second->Detach();
  _attributes.erase(found);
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
  return HandOver(MakeList(ElementsBelow(_tree, ToUTF8(iTagName))), oElements);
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
  return HandOver(NewImplementation(), oImplementation);
}

}  // namespace plx_xml
