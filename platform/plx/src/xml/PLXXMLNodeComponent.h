// The common part of the node components of the platform's DOM. Internal to the platform.
#pragma once

#include <pugixml.hpp>

#include "PLXIDOMDocument.h"
#include "PLXIDOMDocumentType.h"
#include "PLXIDOMElement.h"
#include "PLXIDOMNamedNodeMap.h"
#include "PLXIDOMNode.h"
#include "PLXIDOMNodeList.h"
#include "PLXUnicodeString.h"

namespace plx_xml {

class Document;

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
  HRESULT RemoveChild(const PLXIDOMNode_var& iOldChild, PLXIDOMNode_var& oRemoved) override;
  HRESULT GetAttributes(PLXIDOMNamedNodeMap_var& oAttributes) override;

  pugi::xml_node GetNode() const { return _node; }
  Document* GetDocument() const { return _document; }

 protected:
  Document* _document;
  pugi::xml_node _node;
};

// Instantiated once, in the component's source, for the four node interfaces.
extern template class NodeComponent<PLXIDOMNode>;
extern template class NodeComponent<PLXIDOMElement>;
extern template class NodeComponent<PLXIDOMDocumentType>;
extern template class NodeComponent<PLXIDOMDocument>;

}  // namespace plx_xml
