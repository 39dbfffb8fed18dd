// Arbitrary bytes parsed as an XML document by the platform's DOM builder. A document that
// parses is walked through its handles (names, values, types, attributes, parents), written
// out with and without indentation and in UTF-16, and every written text must parse again;
// writing the re-parsed document must give the same bytes as the first writing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "PLXListValPLXUnicodeString.h"
#include "PLXUnicodeString.h"
#include "PLXXMLDOM.h"
#include "PLXXMLFuzzSupport.h"

namespace {

PLXListValPLXUnicodeString List(std::initializer_list<const char*> iTexts) {
  PLXListValPLXUnicodeString list;
  for (const char* text : iTexts) list.Append(PLXUnicodeString(text));
  return list;
}

// Visits every node in document order without recursion, checking that each child's parent is
// the node it was reached from.
void Walk(const PLXIDOMDocument_var& iDocument) {
  PLXIDOMNode_var node;
  Check(iDocument->GetFirstChild(node) == S_OK);
  PLXIDOMNode_var documentNode(iDocument);
  while (node) {
    PLXUnicodeString text;
    unsigned short type = 0;
    Check(node->GetNodeName(text) == S_OK);
    Check(node->GetNodeValue(text) == S_OK);
    Check(node->GetNodeType(type) == S_OK);
    if (type == PLXIDOMNode::ELEMENT_NODE) {
      PLXIDOMElement_var element(node);
      Check(static_cast<bool>(element));
      Check(element->GetAttribute(PLXUnicodeString("a"), text) == S_OK);
    }
    PLXIDOMNode_var next;
    Check(node->GetFirstChild(next) == S_OK);
    if (next) {
      PLXIDOMNode_var parent;
      Check(next->GetParentNode(parent) == S_OK && parent == node);
      node = next;
      continue;
    }
    // Climb until a node with a next sibling, or back at the document.
    while (node) {
      Check(node->GetNextSibling(next) == S_OK);
      if (next) break;
      PLXIDOMNode_var parent;
      Check(node->GetParentNode(parent) == S_OK);
      node = parent == documentNode ? PLXIDOMNode_var() : parent;
    }
    node = next;
  }
  PLXIDOMNodeList_var all;
  Check(iDocument->GetElementsByTagName(PLXUnicodeString("*"), all) == S_OK);
}

std::string Write(PLXIXMLDOMDocumentBuilder_var& ioBuilder, const PLXIDOMDocument_var& iDocument,
                  const PLXListValPLXUnicodeString& iNames,
                  const PLXListValPLXUnicodeString& iValues) {
  std::string bytes;
  Check(ioBuilder->WriteToBuffer(iDocument, bytes, iNames, iValues) == S_OK);
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize) {
  if (iSize > 65536) return 0;
  PLXIXMLDOMDocumentBuilder_var builder;
  Check(CreatePLXIXMLDOMDocumentBuilder(builder, CLSID_XML4C_DOM) == S_OK);
  const std::string input(reinterpret_cast<const char*>(iData), iSize);
  PLXIDOMDocument_var document = Parse(builder, input);
  if (!document) return 0;
  Walk(document);

  const PLXListValPLXUnicodeString none;
  const std::string raw = Write(builder, document, none, none);
  PLXIDOMDocument_var again = Parse(builder, raw);
  Check(static_cast<bool>(again));
  Check(Write(builder, again, none, none) == raw);

  const std::string layouts[] = {
      Write(builder, document, List({"PLXIndentation"}), List({"2"})),
      Write(builder, document, List({"PLXIndentation", "PLXEncoding"}), List({"1", "UTF-16"})),
  };
  for (const std::string& written : layouts) Check(static_cast<bool>(Parse(builder, written)));
  return 0;
}
