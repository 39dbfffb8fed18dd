// A node component for the nodes that have no interface of their own (texts, comments,
// processing instructions). Internal to the platform.
#pragma once

#include "PLXIDOMNode.h"
#include "PLXXMLNodeComponent.h"

namespace plx_xml {

class Node final : public NodeComponent<PLXIDOMNode> {
 public:
  using NodeComponent::NodeComponent;
};

}  // namespace plx_xml
