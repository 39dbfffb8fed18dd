// Every interface of the platform's DOM services in one include.
#pragma once

#include "PLXIDOMDocument.h"
#include "PLXIDOMDocumentType.h"
#include "PLXIDOMElement.h"
#include "PLXIDOMImplementation.h"
#include "PLXIDOMNode.h"
#include "PLXIDOMNodeList.h"
#include "PLXISAXEntityResolver.h"
#include "PLXISAXErrorHandler.h"
#include "PLXIXMLDOMDocumentBuilder.h"
