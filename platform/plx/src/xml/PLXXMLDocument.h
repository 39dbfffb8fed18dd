// The platform's DOM components over a pugixml tree. A document component owns the tree; a
// node component designates one node of it and holds a reference on the document, so a node
// handle keeps its document alive. Each node has at most one component at a time, so two
// handles on one node hold the same pointer. Nodes are never freed before their document: a
// removed node moves under the document's hidden holder of unattached nodes, so a component or
// a node list can never designate freed memory. Attributes are freed when they are removed;
// the component of a removed attribute first takes a copy of its name and value and lets go of
// it. Internal to the platform.
#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "PLXIDOMDocument.h"
#include "PLXIDOMDocumentType.h"
#include "PLXIDOMElement.h"
#include "PLXIDOMImplementation.h"
#include "PLXIDOMNodeList.h"
#include "PLXUnicodeString.h"
#include "PLXXMLAttribute.h"
#include "PLXXMLAttributeMap.h"
#include "PLXXMLComponents.h"
#include "PLXXMLDocumentType.h"
#include "PLXXMLElement.h"
#include "PLXXMLNode.h"
#include "PLXXMLNodeComponent.h"
#include "PLXXMLNodeList.h"

namespace plx_xml {

// A pugixml writer that appends what the tree writes to a text.
class StringWriter final : public pugi::xml_writer {
 public:
  explicit StringWriter(std::string& ioText) : _text(ioText) {}
  void write(const void* iData, std::size_t iSize) override {
    _text.append(static_cast<const char*>(iData), iSize);
  }

 private:
  std::string& _text;
};

class Document final : public NodeComponent<PLXIDOMDocument> {
 public:
  // An empty document, ready to be parsed into or built.
  Document();
  ~Document() override;

  HRESULT GetDocumentElement(PLXIDOMElement_var& oRoot) override;
  HRESULT CreateElement(const PLXUnicodeString& iTagName, PLXIDOMElement_var& oElement) override;
  HRESULT CreateTextNode(const PLXUnicodeString& iText, PLXIDOMNode_var& oText) override;
  HRESULT CreateComment(const PLXUnicodeString& iText, PLXIDOMNode_var& oComment) override;
  HRESULT GetElementsByTagName(const PLXUnicodeString& iTagName,
                               PLXIDOMNodeList_var& oElements) override;
  HRESULT GetDoctype(PLXIDOMDocumentType_var& oDoctype) override;
  HRESULT GetImplementation(PLXIDOMImplementation_var& oImplementation) override;

  // Parses iSize bytes; on failure the document is left empty and oMessage and oOffset tell
  // why and where.
  // iEncoding is pugixml's encoding_auto (a byte-order mark or declaration decides, else
  // UTF-8) or the encoding the bytes are known to have.
  bool Load(const char* iBytes, std::size_t iSize, std::string& oMessage, std::ptrdiff_t& oOffset,
            pugi::xml_encoding iEncoding = pugi::encoding_auto);
  // Parses the iSize bytes of iBuffer, allocated with pugixml's allocation function, in place
  // (no copy), as Load does with the automatic encoding. The document takes the buffer in every
  // case; its bytes are rewritten by the parse.
  bool LoadOwned(void* iBuffer, std::size_t iSize, std::string& oMessage, std::ptrdiff_t& oOffset);
  // The serialised document: declaration, then every node that stands in the document.
  void Save(pugi::xml_writer& ioWriter, const char* iIndent, unsigned int iFlags,
            pugi::xml_encoding iEncoding, const char* iEncodingName) const;

  // Whether iNode stands in the tree or is one of the nodes kept for later appending.
  bool IsHidden(pugi::xml_node iNode) const { return iNode == _unattached; }
  // The parent of a node as the DOM sees it: empty for a node not yet appended.
  pugi::xml_node VisibleParent(pugi::xml_node iNode) const;
  // The sibling of a node as the DOM sees it.
  pugi::xml_node VisibleSibling(pugi::xml_node iNode, bool iNext) const;
  // The component of iNode with one reference for the caller, or null when out of memory.
  PLXBaseUnknown* Acquire(pugi::xml_node iNode);
  // Forgets the component of iNode, which is going away.
  void Forget(pugi::xml_node iNode);
  // The component of attribute iAttribute of iOwner with one reference for the caller, or null
  // when out of memory.
  PLXBaseUnknown* AcquireAttribute(pugi::xml_node iOwner, pugi::xml_attribute iAttribute);
  // Forgets the component of iAttribute, which is going away.
  void ForgetAttribute(pugi::xml_attribute iAttribute);
  // Detaches the component of iAttribute, if any, before the attribute is freed.
  void DetachAttribute(pugi::xml_attribute iAttribute);
  // Counts changes of the set of attributes of any element, for the attribute maps.
  std::uint64_t AttributeEpoch() const { return _attributeEpoch; }
  void AttributesChanged() { ++_attributeEpoch; }
  // A node list over iNodes, with one reference for the caller.
  PLXBaseUnknown* MakeList(std::vector<pugi::xml_node> iNodes);
  // Every element below iTop with the tag iTagName, in document order.
  std::vector<pugi::xml_node> ElementsBelow(pugi::xml_node iTop, const std::string& iTagName) const;
  // The node that holds the nodes created but not yet appended.
  pugi::xml_node Unattached() const { return _unattached; }
  pugi::xml_document& Tree() { return _tree; }

 private:
  static constexpr unsigned int kParseFlags = pugi::parse_default | pugi::parse_ws_pcdata |
                                              pugi::parse_comments | pugi::parse_pi |
                                              pugi::parse_doctype | pugi::parse_declaration;

  // What the bytes of a document tell before they are parsed.
  struct RawFacts {
    bool utf8 = false;
    // False when the bytes hold no comment, whose text must then be checked.
    bool mayHoldComment = true;
    // The fault of the first reference that is refused, or null.
    const char* referenceFault = nullptr;
    std::ptrdiff_t referenceOffset = 0;
  };
  static RawFacts ReadRawFacts(const char* iBytes, std::size_t iSize, pugi::xml_encoding iEncoding);
  // What Load and LoadOwned share once pugixml has parsed.
  bool Finish(const pugi::xml_parse_result& iResult, const RawFacts& iFacts, std::string& oMessage,
              std::ptrdiff_t& oOffset);

  pugi::xml_document _tree;
  pugi::xml_node _unattached;
  std::unordered_map<pugi::xml_node_struct*, PLXBaseUnknown*> _components;
  std::unordered_map<pugi::xml_attribute_struct*, Attribute*> _attributes;
  std::uint64_t _attributeEpoch = 0;
};

// Puts the component of iNode (or nothing, for an empty node) into oHandle.
template <class Handle>
void AssignNode(Document* iDocument, pugi::xml_node iNode, Handle& oHandle) {
  if (!iNode) {
    oHandle = Handle();
    return;
  }
  PLXBaseUnknown* component = iDocument->Acquire(iNode);
  oHandle = component;
  if (component) component->Release();
}

// Puts iComponent, which carries one reference for the caller, into oHandle and lets go of that
// reference; E_OUTOFMEMORY, with oHandle unchanged, when iComponent is null.
template <class Handle>
HRESULT HandOver(PLXBaseUnknown* iComponent, Handle& oHandle) {
  if (!iComponent) return E_OUTOFMEMORY;
  oHandle = iComponent;
  iComponent->Release();
  return S_OK;
}

// Puts the component of attribute iAttribute of iOwner (or nothing, for an empty attribute)
// into oHandle; E_OUTOFMEMORY when the component cannot be made.
template <class Handle>
HRESULT AssignAttribute(Document* iDocument, pugi::xml_node iOwner, pugi::xml_attribute iAttribute,
                        Handle& oHandle) {
  if (!iAttribute) {
    oHandle = Handle();
    return S_OK;
  }
  return HandOver(iDocument->AcquireAttribute(iOwner, iAttribute), oHandle);
}

}  // namespace plx_xml
