// The attribute map component of the platform's DOM. Internal to the platform.
#pragma once

#include <pugixml.hpp>

#include <cstdint>

#include "PLXIDOMNamedNodeMap.h"
#include "PLXIDOMNode.h"
#include "PLXUnicodeString.h"

namespace plx_xml {

class Document;

// The live attribute map of one element. It remembers where its last Item call stood, so that
// a walk by increasing index costs constant time per item while the attributes do not change.
class AttributeMap final : public PLXIDOMNamedNodeMap {
 public:
  AttributeMap(Document* iDocument, pugi::xml_node iElement);
  AttributeMap(const AttributeMap&) = delete;
  AttributeMap& operator=(const AttributeMap&) = delete;
  ~AttributeMap() override;

  HRESULT GetLength(int& oLength) override;
  HRESULT Item(int iIndex, PLXIDOMNode_var& oNode) override;
  HRESULT GetNamedItem(const PLXUnicodeString& iName, PLXIDOMNode_var& oNode) override;

 private:
  // Forgets the remembered position when the document's attributes changed since.
  void Refresh();

  Document* _document;
  pugi::xml_node _element;
  std::uint64_t _epoch = 0;
  int _length = -1;
  int _index = -1;
  pugi::xml_attribute _at;
};

}  // namespace plx_xml
