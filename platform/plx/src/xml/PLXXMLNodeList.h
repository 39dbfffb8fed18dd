// The node list component of the platform's DOM. Internal to the platform.
#pragma once

#include <pugixml.hpp>

#include <vector>

#include "PLXIDOMNode.h"
#include "PLXIDOMNodeList.h"

namespace plx_xml {

class Document;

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

}  // namespace plx_xml
