// The attribute component of the platform's DOM. Internal to the platform.
#pragma once

#include <pugixml.hpp>

#include <string>

#include "PLXIDOMAttr.h"
#include "PLXIDOMElement.h"
#include "PLXIDOMNamedNodeMap.h"
#include "PLXIDOMNodeList.h"
#include "PLXUnicodeString.h"

namespace plx_xml {

class Document;

// An attribute seen as a node. While it stands on its element it reads and writes the tree;
// once detached (its element dropped it) it keeps its own copy of its name and value.
class Attribute final : public PLXIDOMAttr {
 public:
  Attribute(Document* iDocument, pugi::xml_node iOwner, pugi::xml_attribute iAttribute);
  Attribute(const Attribute&) = delete;
  Attribute& operator=(const Attribute&) = delete;
  ~Attribute() override;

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

  HRESULT GetName(PLXUnicodeString& oName) override;
  HRESULT GetValue(PLXUnicodeString& oValue) override;
  HRESULT SetValue(const PLXUnicodeString& iValue) override;
  HRESULT GetOwnerElement(PLXIDOMElement_var& oElement) override;
  HRESULT GetSpecified(bool& oSpecified) override;

  // Takes a copy of the name and value and stops designating the tree's attribute, which is
  // about to be freed.
  void Detach();

 private:
  Document* _document;
  pugi::xml_node _owner;
  pugi::xml_attribute _attribute;
  std::string _name;
  std::string _value;
};

}  // namespace plx_xml
