/*
 * Registers a cast for each DOM and SAX interface and supplies the string conversions and syntax
 * checks that the document uses before it creates nodes. Registration runs while the program loads
 * and is asked for again by each Document constructor, but takes effect once. The checks work on
 * UTF-8 bytes, so text must pass through ToUTF8 first.
 */
#include "PLXXMLComponents.h"

#include <cstring>
#include <mutex>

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

namespace plx_xml {

namespace {

// Ties an interface's identifier and name to the cast instantiated for that interface, so the
// three must belong together.
template <class Interface>
void Register(const IID& iIID, const char* iName) {
  PLXRegisterInterfaceCast(iIID, iName, &PLXDynamicInterfaceCast<Interface>);
}

// At load, so that handles on components that callers implement (an error handler) work
// before any builder exists.
const bool gRegistered = (RegisterInterfaces(), true);

}  // namespace

void RegisterInterfaces() {
  // Being local to the function, the flag is usable even when the call comes from the initializer
  // of gRegistered.
  static std::once_flag once;
  std::call_once(once, [] {
    Register<PLXIDOMNode>(IID_PLXIDOMNode, "PLXIDOMNode");
    Register<PLXIDOMElement>(IID_PLXIDOMElement, "PLXIDOMElement");
    Register<PLXIDOMDocument>(IID_PLXIDOMDocument, "PLXIDOMDocument");
    Register<PLXIDOMDocumentType>(IID_PLXIDOMDocumentType, "PLXIDOMDocumentType");
    Register<PLXIDOMNodeList>(IID_PLXIDOMNodeList, "PLXIDOMNodeList");
    Register<PLXIDOMImplementation>(IID_PLXIDOMImplementation, "PLXIDOMImplementation");
    Register<PLXIXMLDOMDocumentBuilder>(IID_PLXIXMLDOMDocumentBuilder, "PLXIXMLDOMDocumentBuilder");
    Register<PLXISAXEntityResolver>(IID_PLXISAXEntityResolver, "PLXISAXEntityResolver");
    Register<PLXISAXErrorHandler>(IID_PLXISAXErrorHandler, "PLXISAXErrorHandler");
    Register<PLXIDOMAttr>(IID_PLXIDOMAttr, "PLXIDOMAttr");
    Register<PLXIDOMNamedNodeMap>(IID_PLXIDOMNamedNodeMap, "PLXIDOMNamedNodeMap");
    Register<PLXISAXInputSource>(IID_PLXISAXInputSource, "PLXISAXInputSource");
    Register<PLXISAXAttributes>(IID_PLXISAXAttributes, "PLXISAXAttributes");
    Register<PLXISAXContentHandler>(IID_PLXISAXContentHandler, "PLXISAXContentHandler");
    Register<PLXISAXXMLReader>(IID_PLXISAXXMLReader, "PLXISAXXMLReader");
    Register<PLXIXMLSAX2Factory>(IID_PLXIXMLSAX2Factory, "PLXIXMLSAX2Factory");
  });
  (void)gRegistered;
}

std::string ToUTF8(const PLXUnicodeString& iText) { return iText.ConvertToUTF8(); }

PLXUnicodeString FromUTF8(const char* iText) {
  PLXUnicodeString text;
  // A null pointer gives an empty string, as strlen must not see it.
  if (iText) text.BuildFromUTF8(iText, std::strlen(iText));
  return text;
}

bool IsNameStart(unsigned char iChar) {
  return (iChar >= 'a' && iChar <= 'z') || (iChar >= 'A' && iChar <= 'Z') || iChar == '_' ||
         iChar == ':' || iChar >= 0x80;
}

bool IsNameChar(unsigned char iChar) {
  return IsNameStart(iChar) || (iChar >= '0' && iChar <= '9') || iChar == '-' || iChar == '.';
}

// The first byte has the stricter rule: "a1" passes, while "1a" and the empty string are refused.
bool IsXMLName(const std::string& iName) {
  if (iName.empty() || !IsNameStart(static_cast<unsigned char>(iName[0]))) return false;
  for (char c : iName) {
    if (!IsNameChar(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

bool IsCommentText(std::string_view iText) {
  // A final "-" would run into the closing mark, so that "a-" would be written as "<!--a--->". The
  // test for empty text must precede back(), which is undefined on an empty string.
  return iText.find("--") == std::string_view::npos && (iText.empty() || iText.back() != '-');
}

}  // namespace plx_xml
