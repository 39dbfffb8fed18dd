/// @file
/// Every interface of the platform's XML services, DOM and SAX, in one include.
#pragma once

#include "PLXIDOMAttr.h"
#include "PLXIDOMDocument.h"
#include "PLXIDOMDocumentType.h"
#include "PLXIDOMElement.h"
#include "PLXIDOMImplementation.h"
#include "PLXIDOMNamedNodeMap.h"
#include "PLXIDOMNode.h"
#include "PLXIDOMNodeList.h"
#include "PLXISAXAttributes.h"
#include "PLXISAXContentHandler.h"
#include "PLXISAXEntityResolver.h"
#include "PLXISAXErrorHandler.h"
#include "PLXISAXInputSource.h"
#include "PLXISAXXMLReader.h"
#include "PLXIXMLDOMDocumentBuilder.h"
#include "PLXIXMLSAX2Factory.h"
