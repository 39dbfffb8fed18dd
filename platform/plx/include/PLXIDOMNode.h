/// @file
/// A node of a DOM document of the platform's XML services (W3C DOM Level 2 Core): its name,
/// value, type, place in the tree, and appending of children. Every node handle keeps its
/// document alive; two handles on one node hold the same component. A document and its nodes
/// are used by one thread at a time.
#pragma once

#include "PLXBaseUnknown_var.h"

class PLXIDOMDocument_var;
class PLXIDOMNamedNodeMap_var;
class PLXIDOMNode_var;
class PLXIDOMNodeList_var;
class PLXUnicodeString;

ExportedByPLXPlatform extern const IID IID_PLXIDOMNode;

class ExportedByPLXPlatform PLXIDOMNode : public PLXBaseUnknown {
 public:
  /// The node type codes of the W3C DOM.
  static constexpr unsigned short ELEMENT_NODE = 1;
  static constexpr unsigned short ATTRIBUTE_NODE = 2;
  static constexpr unsigned short TEXT_NODE = 3;
  static constexpr unsigned short CDATA_SECTION_NODE = 4;
  static constexpr unsigned short PROCESSING_INSTRUCTION_NODE = 7;
  static constexpr unsigned short COMMENT_NODE = 8;
  static constexpr unsigned short DOCUMENT_NODE = 9;
  static constexpr unsigned short DOCUMENT_TYPE_NODE = 10;

  // Every operation returns S_OK on success and writes its output only then, unless it says
  // otherwise. A query for a related node that does not exist succeeds with an empty handle.

  /// The tag of an element, "\#text", "\#cdata-section", "\#comment", "\#document", the target of
  /// a processing instruction, the name of a document type.
  virtual HRESULT GetNodeName(PLXUnicodeString& oName) = 0;
  /// The text of a text, CDATA, comment or processing-instruction node; empty for the others.
  virtual HRESULT GetNodeValue(PLXUnicodeString& oValue) = 0;
  /// Replaces the text of a node that has one (E_INVALIDARG for a text a comment or
  /// instruction cannot hold, such as "--" in a comment); no effect on the others.
  virtual HRESULT SetNodeValue(const PLXUnicodeString& iValue) = 0;
  virtual HRESULT GetNodeType(unsigned short& oType) = 0;
  /// Empty for a document and for a node not yet appended anywhere.
  virtual HRESULT GetParentNode(PLXIDOMNode_var& oParent) = 0;
  /// The children as they are now; later changes to the tree do not change the list.
  virtual HRESULT GetChildNodes(PLXIDOMNodeList_var& oChildren) = 0;
  virtual HRESULT GetFirstChild(PLXIDOMNode_var& oChild) = 0;
  virtual HRESULT GetLastChild(PLXIDOMNode_var& oChild) = 0;
  virtual HRESULT GetPreviousSibling(PLXIDOMNode_var& oSibling) = 0;
  virtual HRESULT GetNextSibling(PLXIDOMNode_var& oSibling) = 0;
  virtual HRESULT HasChildNodes(bool& oHasChildren) = 0;
  /// Empty for a document itself.
  virtual HRESULT GetOwnerDocument(PLXIDOMDocument_var& oDocument) = 0;
  /// Appends iNewChild as the last child, first taking it from where it stood; oAppended is
  /// the appended node. E_INVALIDARG for an empty handle or a node of another implementation;
  /// E_FAIL, tree unchanged, for a node of another document, a node that cannot stand here (a
  /// second root element, text under the document, anything under a text, an attribute) or this
  /// node or one of its ancestors.
  virtual HRESULT AppendChild(const PLXIDOMNode_var& iNewChild, PLXIDOMNode_var& oAppended) = 0;
  /// Takes the child iOldChild out of this node; oRemoved is the removed node. The node and its
  /// subtree stay valid, with no parent, and may be appended again; handles on them keep
  /// working. E_INVALIDARG for an empty handle or a node of another implementation; E_FAIL,
  /// tree unchanged, when iOldChild is not a child of this node.
  virtual HRESULT RemoveChild(const PLXIDOMNode_var& iOldChild, PLXIDOMNode_var& oRemoved) = 0;
  /// The attributes of an element; an empty handle for every other node.
  virtual HRESULT GetAttributes(PLXIDOMNamedNodeMap_var& oAttributes) = 0;
};

PLX_DECLARE_INTERFACE_HANDLE(ExportedByPLXPlatform, PLXIDOMNode);
