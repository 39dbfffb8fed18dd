/*
 * Answers the declared name through GetNodeName, which parses it.
 */
#include "PLXXMLDocumentType.h"

namespace plx_xml {

HRESULT DocumentType::GetName(PLXUnicodeString& oName) { return GetNodeName(oName); }

}  // namespace plx_xml
