// The document type component of the platform's DOM. Internal to the platform.
#pragma once

#include "PLXIDOMDocumentType.h"
#include "PLXUnicodeString.h"
#include "PLXXMLNodeComponent.h"

namespace plx_xml {

class DocumentType final : public NodeComponent<PLXIDOMDocumentType> {
 public:
  using NodeComponent::NodeComponent;

  HRESULT GetName(PLXUnicodeString& oName) override;
};

}  // namespace plx_xml
