#include "PLXXMLDocument.h"

#include <cstring>
#include <limits>
#include <new>
#include <string_view>
#include <unordered_set>

#include "PLXXMLImplementation.h"

namespace plx_xml {

namespace {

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

}  // namespace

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
