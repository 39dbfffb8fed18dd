// The element component of the platform's DOM. Internal to the platform.
#pragma once

#include "PLXIDOMAttr.h"
#include "PLXIDOMElement.h"
#include "PLXIDOMNodeList.h"
#include "PLXUnicodeString.h"
#include "PLXXMLNodeComponent.h"

namespace plx_xml {

// Adds access to attributes by name and a search by tag to the navigation and editing that
// NodeComponent supplies. Nothing is cached here: each call goes to the pugixml node, and
// GetAttributeNode asks the document for the component, so that repeated calls share one.
class Element final : public NodeComponent<PLXIDOMElement> {
 public:
  using NodeComponent::NodeComponent;

  HRESULT GetTagName(PLXUnicodeString& oTagName) override;
  HRESULT GetAttribute(const PLXUnicodeString& iName, PLXUnicodeString& oValue) override;
  HRESULT SetAttribute(const PLXUnicodeString& iName, const PLXUnicodeString& iValue) override;
  HRESULT RemoveAttribute(const PLXUnicodeString& iName) override;
  HRESULT HasAttribute(const PLXUnicodeString& iName, bool& oHasAttribute) override;
  HRESULT GetAttributeNode(const PLXUnicodeString& iName, PLXIDOMAttr_var& oAttribute) override;
  HRESULT GetElementsByTagName(const PLXUnicodeString& iTagName,
                               PLXIDOMNodeList_var& oElements) override;
};

}  // namespace plx_xml
