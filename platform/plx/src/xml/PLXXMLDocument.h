// The platform's DOM components over a pugixml tree. A document component owns the tree; a
// node component designates one node of it and holds a reference on the document, so a node
// handle keeps its document alive. Each node has at most one component at a time, so two
// handles on one node hold the same pointer. Nodes are never freed before their document:
// nothing here removes a node, so a component or a node list can never designate freed memory.
// Internal to the platform.
#pragma once

#include <pugixml.hpp>

#include <string>
#include <unordered_map>
#include <vector>

#include "PLXIDOMDocument.h"
#include "PLXIDOMDocumentType.h"
#include "PLXIDOMElement.h"
#include "PLXIDOMNodeList.h"
#include "PLXUnicodeString.h"

namespace plx_xml {

class Document;

// Makes the DOM interfaces answer queries; safe to call any number of times.
void RegisterInterfaces();

std::string ToUTF8(const PLXUnicodeString& iText);
PLXUnicodeString FromUTF8(const char* iText);
// Whether iName is an XML name (for tags and attribute names).
bool IsXMLName(const std::string& iName);

// What every node component does, over the pugixml node it designates.
template <class Interface>
class NodeComponent : public Interface {
 public:
  NodeComponent(Document* iDocument, pugi::xml_node iNode);
  NodeComponent(const NodeComponent&) = delete;
  NodeComponent& operator=(const NodeComponent&) = delete;
  ~NodeComponent() override;

  HRESULT GetNodeName(PLXUnicodeString& oName) override;
  HRESULT GetNodeValue(PLXUnicodeString& oValue) override;
  HRESULT SetNodeValue(const PLXUnicodeString& iValue) override;
  HRESULT GetNodeType(unsigned short& oType) override;
  HRESULT GetParentNode(PLXIDOMNode_var& oParent) override;
  HRESULT GetChildNodes(PLXIDOMNodeList_var& oChildren) override;
  HRESULT GetFirstChild(PLXIDOMNode_var& oChild) override;
  HRESULT GetLastChild(PLXIDOMNode_var& oChild) override;
  HRESULT GetPreviousSibling(PLXIDOMNode_var& oSibling) override;
  HRESULT GetNextSibling(PLXIDOMNode_var& oSibling) override;
  HRESULT HasChildNodes(bool& oHasChildren) override;
  HRESULT GetOwnerDocument(PLXIDOMDocument_var& oDocument) override;
  HRESULT AppendChild(const PLXIDOMNode_var& iNewChild, PLXIDOMNode_var& oAppended) override;

  pugi::xml_node GetNode() const { return _node; }
  Document* GetDocument() const { return _document; }

 protected:
  Document* _document;
  pugi::xml_node _node;
};

class Node final : public NodeComponent<PLXIDOMNode> {
 public:
  using NodeComponent::NodeComponent;
};

class Element final : public NodeComponent<PLXIDOMElement> {
 public:
  using NodeComponent::NodeComponent;

  HRESULT GetTagName(PLXUnicodeString& oTagName) override;
  HRESULT GetAttribute(const PLXUnicodeString& iName, PLXUnicodeString& oValue) override;
  HRESULT SetAttribute(const PLXUnicodeString& iName, const PLXUnicodeString& iValue) override;
  HRESULT RemoveAttribute(const PLXUnicodeString& iName) override;
  HRESULT HasAttribute(const PLXUnicodeString& iName, bool& oHasAttribute) override;
  HRESULT GetElementsByTagName(const PLXUnicodeString& iTagName,
                               PLXIDOMNodeList_var& oElements) override;
};

class DocumentType final : public NodeComponent<PLXIDOMDocumentType> {
 public:
  using NodeComponent::NodeComponent;

  HRESULT GetName(PLXUnicodeString& oName) override;
};

class NodeList final : public PLXIDOMNodeList {
 public:
  NodeList(Document* iDocument, std::vector<pugi::xml_node> iNodes);
  NodeList(const NodeList&) = delete;
  NodeList& operator=(const NodeList&) = delete;
  ~NodeList() override;

  HRESULT GetLength(int& oLength) override;
  HRESULT Item(int iIndex, PLXIDOMNode_var& oNode) override;

 private:
  Document* _document;
  std::vector<pugi::xml_node> _nodes;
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
  bool Load(const char* iBytes, std::size_t iSize, std::string& oMessage, std::ptrdiff_t& oOffset);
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
  // A node list over iNodes, with one reference for the caller.
  PLXBaseUnknown* MakeList(std::vector<pugi::xml_node> iNodes);
  // Every element below iTop with the tag iTagName, in document order.
  std::vector<pugi::xml_node> ElementsBelow(pugi::xml_node iTop, const std::string& iTagName) const;
  // The node that holds the nodes created but not yet appended.
  pugi::xml_node Unattached() const { return _unattached; }
  pugi::xml_document& Tree() { return _tree; }

 private:
  pugi::xml_document _tree;
  pugi::xml_node _unattached;
  std::unordered_map<pugi::xml_node_struct*, PLXBaseUnknown*> _components;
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

}  // namespace plx_xml
