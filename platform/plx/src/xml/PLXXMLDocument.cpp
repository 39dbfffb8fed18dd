/*
 * Holds the pugixml tree behind a DOM document, loads and saves it, and hands out the components
 * that stand for its nodes and attributes. A load gathers facts from the raw bytes, parses, and
 * lets Finish accept the result or empty the tree. Nodes created but not yet placed live below a
 * hidden top-level element, _unattached, which saving, searching and navigation must skip. Two
 * tables map tree nodes and attributes to their live components without owning them, so repeated
 * requests give the same object.
 */
#include "PLXXMLDocument.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

#include "../strings/PLXStringCodec.h"
#include "PLXXMLImplementation.h"
#include "PLXXMLReferences.h"
#include "PLXXMLTreeCheck.h"

namespace plx_xml {

namespace {

constexpr char kCarriageReturnMark = '\xFF';

// Returning false from for_each ends the traversal, so the walk stops at the first text that holds
// a carriage return.
bool HasCarriageReturnInText(pugi::xml_node iRoot) {
  class Finder final : public pugi::xml_tree_walker {
   public:
    bool for_each(pugi::xml_node& ioNode) override {
      found = ioNode.type() == pugi::node_pcdata && std::strchr(ioNode.value(), '\r');
      return !found;
    }
    bool found = false;
  } finder;
  iRoot.traverse(finder);
  return finder.found;
}

void MarkCarriageReturns(pugi::xml_node iRoot) {
  class Marker final : public pugi::xml_tree_walker {
   public:
    bool for_each(pugi::xml_node& ioNode) override {
      // Only plain texts are marked. A CDATA section is left alone, because a character reference
      // inside one would be read back as literal characters.
      if (ioNode.type() != pugi::node_pcdata || !std::strchr(ioNode.value(), '\r')) return true;
      std::string value = ioNode.value();
      std::replace(value.begin(), value.end(), '\r', kCarriageReturnMark);
      return ioNode.set_value(value.c_str());
    }
  } marker;
  iRoot.traverse(marker);
}

// The declaration, then every top-level node of iTree but iHidden.
void SaveTree(const pugi::xml_document& iTree, pugi::xml_node iHidden, pugi::xml_writer& ioWriter,
              const char* iIndent, unsigned int iFlags, pugi::xml_encoding iEncoding,
              const char* iEncodingName) {
  // The declaration is written from a small document of its own, so the tree being saved stays
  // unchanged and needs no declaration node.
  pugi::xml_document declaration;
  pugi::xml_node node = declaration.append_child(pugi::node_declaration);
  node.append_attribute("version") = "1.0";
  node.append_attribute("encoding") = iEncodingName;
  declaration.save(ioWriter, iIndent, iFlags, iEncoding);
  // The byte-order mark may stand only at the very start, so the flag goes to the declaration and
  // is cleared for the nodes that follow.
  const unsigned int flags = iFlags & ~static_cast<unsigned int>(pugi::format_write_bom);
  for (pugi::xml_node child = iTree.first_child(); child; child = child.next_sibling()) {
    if (child != iHidden) child.print(ioWriter, iIndent, flags, iEncoding, 0);
  }
}

void AppendUnit(std::string& ioOut, std::uint32_t iUnit, int iBytes, bool iBigEndian) {
  for (int i = 0; i < iBytes; ++i) {
    // Picks the byte to write at each step. For 0xFEFF in two bytes, big-endian shifts by 8 and
    // then 0, giving FE FF; little-endian shifts by 0 and then 8, giving FF FE.
    const int shift = 8 * (iBigEndian ? iBytes - 1 - i : i);
    ioOut += static_cast<char>((iUnit >> shift) & 0xFFu);
  }
}

// The UTF-8 text iText in iEncoding (UTF-8, UTF-16 or UTF-32), after a byte-order mark when
// asked.
std::string Encode(const std::string& iText, pugi::xml_encoding iEncoding, bool iByteOrderMark) {
  const bool big = iEncoding == pugi::encoding_utf16_be || iEncoding == pugi::encoding_utf32_be;
  const bool utf16 = iEncoding == pugi::encoding_utf16_le || iEncoding == pugi::encoding_utf16_be;
  const bool utf32 = iEncoding == pugi::encoding_utf32_le || iEncoding == pugi::encoding_utf32_be;
  std::string out;
  if (!utf16 && !utf32) {
    if (iByteOrderMark) out = "\xEF\xBB\xBF";
    return out + iText;
  }
  const int width = utf16 ? 2 : 4;
  if (iByteOrderMark) AppendUnit(out, 0xFEFF, width, big);
  std::u16string units;
  plx_strings::AppendUtf8AsUtf16(units, iText);
  if (utf16) {
    for (char16_t unit : units) AppendUnit(out, unit, width, big);
  } else {
    // UTF-32 needs whole code points, so surrogate pairs are joined first: U+1F600 is the two
    // units D83D DE00 in UTF-16 but the single unit 0001F600 here.
    std::wstring codes;
    plx_strings::AppendUtf16AsUtf32(codes, units);
    for (wchar_t code : codes) AppendUnit(out, static_cast<std::uint32_t>(code), width, big);
  }
  return out;
}

}  // namespace

// The base is built before _tree exists, so it starts with null values, and the body then points
// it at this document and its tree. The hidden element is made here too, so nodes can be created
// without loading anything.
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
  // With a size of zero the caller's pointer is not used, so it may be null; the parser then gets
  // a valid address and reports the empty input itself.
  const char* bytes = iSize ? iBytes : &kNothing;
  const RawFacts facts = ReadRawFacts(bytes, iSize, iEncoding);
  return Finish(_tree.load_buffer(bytes, iSize, kParseFlags, iEncoding), facts, oMessage, oOffset);
}

bool Document::LoadOwned(void* iBuffer, std::size_t iSize, std::string& oMessage,
                         std::ptrdiff_t& oOffset) {
  // Read before the parse, which rewrites the buffer in place.
  const RawFacts facts =
      ReadRawFacts(static_cast<const char*>(iBuffer), iSize, pugi::encoding_auto);
  // pugixml takes over the buffer and frees it, even when the parse fails, so the caller must not
  // use or free it afterwards. It must come from pugixml's own allocation function.
  return Finish(_tree.load_buffer_inplace_own(iBuffer, iSize, kParseFlags, pugi::encoding_auto),
                facts, oMessage, oOffset);
}

Document::RawFacts Document::ReadRawFacts(const char* iBytes, std::size_t iSize,
                                          pugi::xml_encoding iEncoding) {
  RawFacts facts;
  const ByteFacts bytes = ReadByteFacts(iBytes, iSize, iEncoding);
  facts.utf8 = bytes.utf8;
  facts.mayHoldComment = bytes.comment;
  // The search for the exact reference runs only when the byte pass has flagged one. Its message
  // and offset are kept for Finish, which reports them only if no earlier check fails.
  if (bytes.refusedReference) {
    facts.referenceFault =
        RefusedReference(iBytes, iSize, kParseFlags, iEncoding, facts.referenceOffset);
  }
  return facts;
}

// Turns a parse result into the final state of the document. The checks form one chain in which
// the first fault supplies the message, so a parse error hides a wrong element count, and that
// hides an encoding or reference fault. Whatever the outcome, the members that designate parts of
// the tree are set again at the end.
bool Document::Finish(const pugi::xml_parse_result& iResult, const RawFacts& iFacts,
                      std::string& oMessage, std::ptrdiff_t& oOffset) {
  oOffset = iResult.offset;
  // The parse reads declarations so that one inside an element is refused; those of the
  // document itself are not nodes of the DOM (a document written gets a declaration of its own).
  int elements = 0;
  for (pugi::xml_node child = _tree.first_child(); child;) {
    // The next sibling is taken before the removal, which frees the child and its links.
    const pugi::xml_node next = child.next_sibling();
    if (child.type() == pugi::node_element) ++elements;
    if (child.type() == pugi::node_declaration) _tree.remove_child(child);
    child = next;
  }
  bool loaded = false;
  // Only a failed parse keeps the offset from pugixml; the later checks set their own, with 0
  // where no position is known.
  if (!iResult) {
    oMessage = iResult.description();
  } else if (elements != 1) {
    // The count covers parsed elements only, because the hidden element is appended further down.
    // Appending it earlier would make every good document count two.
    oMessage = elements == 0 ? "No document element found" : "More than one document element";
    oOffset = 0;
  } else if (iResult.encoding == pugi::encoding_utf8 && !iFacts.utf8) {
    // Text read as UTF-8 is checked whole, which is quicker than checking each name and text.
    oMessage = "Invalid character encoding";
    oOffset = 0;
  } else if (iFacts.referenceFault) {
    oMessage = iFacts.referenceFault;
    oOffset = iFacts.referenceOffset;
  } else if (const char* fault = TreeFault(_tree,
                                           iResult.encoding != pugi::encoding_utf8 &&
                                               iResult.encoding != pugi::encoding_latin1,
                                           iFacts.mayHoldComment)) {
    oMessage = fault;
    oOffset = 0;
  } else {
    loaded = true;
  }
  // A refused document leaves nothing of its content behind: the tree is emptied and can still be
  // used to create nodes.
  if (!loaded) _tree.reset();
  _node = _tree;
  // Loading clears the tree and with it the previous hidden element, so a new one is needed after
  // success and failure alike.
  _unattached = _tree.append_child(pugi::node_element);
  return loaded;
}

void Document::Save(pugi::xml_writer& ioWriter, const char* iIndent, unsigned int iFlags,
                    pugi::xml_encoding iEncoding, const char* iEncodingName) const {
  // Without carriage returns in its texts the tree is written directly, which spares the copy and
  // the second pass over the output.
  if (!HasCarriageReturnInText(_tree)) {
    SaveTree(_tree, _unattached, ioWriter, iIndent, iFlags, iEncoding, iEncodingName);
    return;
  }
  // pugixml writes a carriage return in a text as it is, and a parser reads it back as a line
  // feed. A copy of the tree with a mark in its place (a byte that never stands in the tree's
  // well-formed UTF-8) is written as UTF-8, each mark becomes the reference "&#13;", and the
  // result is put into the encoding asked for.
  pugi::xml_document copy;
  copy.reset(_tree);
  pugi::xml_node hidden;
  // The hidden element's handle belongs to the original tree and matches nothing in the copy. Both
  // have the same top-level nodes in the same order, so walking them in step finds its twin.
  for (pugi::xml_node original = _tree.first_child(), twin = copy.first_child(); original;
       original = original.next_sibling(), twin = twin.next_sibling()) {
    if (IsHidden(original)) hidden = twin;
  }
  MarkCarriageReturns(copy);
  std::string text;
  StringWriter writer(text);
  // The byte-order mark is held back here, since Encode adds it in the final encoding. The
  // declaration already names that encoding although this intermediate text is UTF-8.
  SaveTree(copy, hidden, writer, iIndent,
           iFlags & ~static_cast<unsigned int>(pugi::format_write_bom), pugi::encoding_utf8,
           iEncodingName);
  std::string marked;
  // Each mark grows from one byte to the five of "&#13;", so this size is a minimum.
  marked.reserve(text.size());
  for (char c : text) {
    if (c == kCarriageReturnMark) {
      marked += "&#13;";
    } else {
      marked += c;
    }
  }
  const std::string encoded = Encode(marked, iEncoding, (iFlags & pugi::format_write_bom) != 0);
  ioWriter.write(encoded.data(), encoded.size());
}

// A direct child of the hidden element reports no parent, as a DOM node not yet placed should.
// Nodes deeper in such a subtree report their real parent.
pugi::xml_node Document::VisibleParent(pugi::xml_node iNode) const {
  pugi::xml_node parent = iNode.parent();
  return parent == _unattached ? pugi::xml_node() : parent;
}

pugi::xml_node Document::VisibleSibling(pugi::xml_node iNode, bool iNext) const {
  // Unplaced nodes are neighbours in the tree only because they share the hidden element, so they
  // have no siblings to show.
  if (iNode.parent() == _unattached || iNode.type() == pugi::node_document) return {};
  pugi::xml_node sibling = iNext ? iNode.next_sibling() : iNode.previous_sibling();
  // One extra step is enough, because the tree has a single hidden element.
  if (IsHidden(sibling)) sibling = iNext ? sibling.next_sibling() : sibling.previous_sibling();
  return sibling;
}

// Gives the component for a node, creating it on first request. The table is keyed by pugixml's
// internal pointer and takes no reference of its own, so an entry must be removed with Forget
// before its component or node goes away.
PLXBaseUnknown* Document::Acquire(pugi::xml_node iNode) {
  // The tree's root is this document itself and never enters the table.
  if (iNode == _tree) {
    AddRef();
    return this;
  }
  auto found = _components.find(iNode.internal_object());
  if (found != _components.end()) {
    // Only a component already in the table gets a reference here; a new one goes out as it was
    // built.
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
  // A failed allocation is not recorded, so the caller receives null and a later request tries
  // again.
  if (component) _components.emplace(iNode.internal_object(), component);
  return component;
}

void Document::Forget(pugi::xml_node iNode) { _components.erase(iNode.internal_object()); }

// Works as Acquire does, for attributes. The owner element is stored in the component at creation,
// because a pugixml attribute has no link back to its element.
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

// Must be called while the attribute still exists, because Detach reads its name and value.
// Dropping the entry matters as well: a new attribute may reuse the same address and would
// otherwise be given the old component. Without a live component there is nothing to preserve.
void Document::DetachAttribute(pugi::xml_attribute iAttribute) {
  auto found = _attributes.find(iAttribute.internal_object());
  if (found == _attributes.end()) return;
  found->second->Detach();
  _attributes.erase(found);
}

PLXBaseUnknown* Document::MakeList(std::vector<pugi::xml_node> iNodes) {
  return new (std::nothrow) NodeList(this, std::move(iNodes));
}

// Collects the matching elements strictly below iTop, which is itself left out; "*" matches every
// tag name.
std::vector<pugi::xml_node> Document::ElementsBelow(pugi::xml_node iTop,
                                                    const std::string& iTagName) const {
  const bool every = iTagName == "*";
  std::vector<pugi::xml_node> found;
  // Walks the subtree in document order without recursion, so that depth costs no stack.
  auto following = [&iTop](pugi::xml_node iNode) {
    // Climbs until some ancestor has a next sibling. If a holds b and d, and b holds c, then after
    // c the walk climbs to b and moves on to d. Stopping at iTop keeps it from reaching that
    // node's own siblings.
    for (; iNode && iNode != iTop; iNode = iNode.parent()) {
      if (pugi::xml_node next = iNode.next_sibling()) return next;
    }
    return pugi::xml_node();
  };
  pugi::xml_node node = iTop.first_child();
  while (node) {
    // Moving on without descending skips the hidden element and everything below it, so unplaced
    // elements are not found.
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
    // The hidden element is also a top-level element, so the type alone does not identify the
    // document element.
    if (child.type() == pugi::node_element && !IsHidden(child)) root = child;
  }
  AssignNode(this, root, oRoot);
  return S_OK;
}

HRESULT Document::CreateElement(const PLXUnicodeString& iTagName, PLXIDOMElement_var& oElement) {
  const std::string name = ToUTF8(iTagName);
  if (!IsXMLName(name)) return E_INVALIDARG;
  // The new element is a real tree node from the start, kept below the hidden element until it is
  // placed.
  pugi::xml_node element = _unattached.append_child(name.c_str());
  if (!element) return E_OUTOFMEMORY;
  AssignNode(this, element, oElement);
  // AssignNode's result is judged by the handle: if it is still empty, no component could be made.
  return oElement ? S_OK : E_OUTOFMEMORY;
}

HRESULT Document::CreateTextNode(const PLXUnicodeString& iText, PLXIDOMNode_var& oText) {
  pugi::xml_node text = _unattached.append_child(pugi::node_pcdata);
  // Any text is accepted, since pugixml escapes markup characters when it writes plain text.
  if (!text || !text.set_value(ToUTF8(iText).c_str())) return E_OUTOFMEMORY;
  AssignNode(this, text, oText);
  return oText ? S_OK : E_OUTOFMEMORY;
}

HRESULT Document::CreateComment(const PLXUnicodeString& iText, PLXIDOMNode_var& oComment) {
  const std::string text = ToUTF8(iText);
  // Comments have no escapes, so unsuitable text is refused before a node is made.
  if (!IsCommentText(text)) return E_INVALIDARG;
  pugi::xml_node comment = _unattached.append_child(pugi::node_comment);
  if (!comment || !comment.set_value(text.c_str())) return E_OUTOFMEMORY;
  AssignNode(this, comment, oComment);
  return oComment ? S_OK : E_OUTOFMEMORY;
}

HRESULT Document::GetElementsByTagName(const PLXUnicodeString& iTagName,
                                       PLXIDOMNodeList_var& oElements) {
  // The search starts at the tree's root, so the document element itself can be among the results.
  return HandOver(MakeList(ElementsBelow(_tree, ToUTF8(iTagName))), oElements);
}

HRESULT Document::GetDoctype(PLXIDOMDocumentType_var& oDoctype) {
  pugi::xml_node doctype;
  for (pugi::xml_node child = _tree.first_child(); child && !doctype;
       child = child.next_sibling()) {
    // No test for the hidden node is needed, as that one is an element. A document without a
    // doctype still gives S_OK.
    if (child.type() == pugi::node_doctype) doctype = child;
  }
  AssignNode(this, doctype, oDoctype);
  return S_OK;
}

HRESULT Document::GetImplementation(PLXIDOMImplementation_var& oImplementation) {
  return HandOver(NewImplementation(), oImplementation);
}

}  // namespace plx_xml
