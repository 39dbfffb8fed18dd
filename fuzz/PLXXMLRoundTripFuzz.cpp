// Arbitrary bytes parsed as an XML document: a document that loads must also save and load
// again to the same tree. The tree read back from the written bytes (in UTF-8, UTF-16 and
// UTF-32, without indentation) must have the same nodes, in the same order, with the same
// types, names, values and attributes as the tree first read, and must write the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "PLXListValPLXUnicodeString.h"
#include "PLXUnicodeString.h"
#include "PLXXMLDOM.h"
#include "PLXXMLFuzzSupport.h"

namespace {

std::string Write(PLXIXMLDOMDocumentBuilder_var& ioBuilder, const PLXIDOMDocument_var& iDocument,
                  const char* iEncoding) {
  PLXListValPLXUnicodeString names;
  PLXListValPLXUnicodeString values;
  names.Append(PLXUnicodeString("PLXEncoding"));
  values.Append(PLXUnicodeString(iEncoding));
  std::string bytes;
  Check(ioBuilder->WriteToBuffer(iDocument, bytes, names, values) == S_OK);
  return bytes;
}

// One line per node in document order: depth, type, name, value and the attributes, so that
// two trees are equal when their descriptions are.
std::string Describe(const PLXIDOMDocument_var& iDocument) {
  std::string description;
  PLXIDOMNode_var node;
  Check(iDocument->GetFirstChild(node) == S_OK);
  const PLXIDOMNode_var documentNode(iDocument);
  int depth = 0;
  while (node) {
    PLXUnicodeString name;
    PLXUnicodeString value;
    unsigned short type = 0;
    Check(node->GetNodeName(name) == S_OK && node->GetNodeValue(value) == S_OK &&
          node->GetNodeType(type) == S_OK);
    description += std::to_string(depth) + " " + std::to_string(type) + " <" +
                   name.ConvertToUTF8() + "> [" + value.ConvertToUTF8() + "]";
    PLXIDOMNamedNodeMap_var attributes;
    Check(node->GetAttributes(attributes) == S_OK);
    int count = 0;
    if (attributes) Check(attributes->GetLength(count) == S_OK);
    for (int i = 0; i < count; ++i) {
      PLXIDOMNode_var attribute;
      Check(attributes->Item(i, attribute) == S_OK && attribute);
      Check(attribute->GetNodeName(name) == S_OK && attribute->GetNodeValue(value) == S_OK);
      description += " " + name.ConvertToUTF8() + "=[" + value.ConvertToUTF8() + "]";
    }
    description += "\n";
    PLXIDOMNode_var next;
    Check(node->GetFirstChild(next) == S_OK);
    if (next) {
      ++depth;
      node = next;
      continue;
    }
    while (node) {
      Check(node->GetNextSibling(next) == S_OK);
      if (next) break;
      PLXIDOMNode_var parent;
      Check(node->GetParentNode(parent) == S_OK);
      --depth;
      node = parent == documentNode ? PLXIDOMNode_var() : parent;
    }
    node = next;
  }
  return description;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize) {
  if (iSize > 65536) return 0;
  PLXIXMLDOMDocumentBuilder_var builder;
  Check(CreatePLXIXMLDOMDocumentBuilder(builder, CLSID_XML4C_DOM) == S_OK);
  PLXIDOMDocument_var document =
      Parse(builder, std::string(reinterpret_cast<const char*>(iData), iSize));
  if (!document) return 0;
  const std::string tree = Describe(document);
  for (const char* encoding : {"UTF-8", "UTF-16", "UTF-32BE"}) {
    const std::string written = Write(builder, document, encoding);
    PLXIDOMDocument_var again = Parse(builder, written);
    Check(static_cast<bool>(again));
    Check(Describe(again) == tree);
    Check(Write(builder, again, encoding) == written);
  }
  return 0;
}
