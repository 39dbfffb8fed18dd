// Arbitrary bytes loaded by path through the document cache, once as a plain file and once
// scrambled, and read through the typed attribute getters. A load must answer S_OK with a
// document or E_FAIL with the output untouched; a second load of a path that loaded must be
// answered by the cache with the same document, and one that failed must fail again. The
// getters must give their defaults or what they read, directions of unit length.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "MRVSysScramblingFactory.h"
#include "PLXListValPLXBaseUnknown_var.h"
#include "PLXUnicodeString.h"
#include "PLXXMLDOM.h"
#include "QORUtXMLServices.h"
#include "TestFolder.h"

namespace {

void Check(bool iCondition) {
  if (!iCondition) std::abort();
}

// The file the inputs are written to, in a temporary folder removed when the process ends.
const std::string& FilePath() {
  static const TestFolder folder;
  static const std::string path = folder.File("QORUtXMLServicesFuzz.xml");
  if (folder.Path().empty()) std::abort();
  return path;
}

void WriteFile(const std::string& iBytes) {
  std::ofstream(FilePath(), std::ios::binary | std::ios::trunc) << iBytes;
}

// Reads every attribute getter on iElement for iName; iName's value may be anything.
void ReadAttribute(const PLXIDOMElement_var& iElement, const PLXUnicodeString& iName) {
  PLXUnicodeString value;
  const bool present = QORUtXMLServices::GetAttributeIfExists(iElement, iName, value);
  Check(present != value.IsEmpty());
  Check(QORUtXMLServices::GetStringFromNodeAttr(iElement, iName, "default") ==
        (present ? value : "default"));
  if (!present) {
    Check(QORUtXMLServices::GetBoolFromNodeAttr(iElement, iName, true));
    Check(QORUtXMLServices::GetIntFromNodeAttr(iElement, iName, 17) == 17);
  }
  QORUtXMLServices::GetBoolFromNodeAttr(iElement, iName, false);
  QORUtXMLServices::GetIntFromNodeAttr(iElement, iName, 0);
  QORUtXMLServices::GetFloatFromNodeAttr(iElement, iName, 0.0f);
  QORUtXMLServices::GetPointFromNodeAttr(iElement, iName);
  QORUtXMLServices::GetVecFromNodeAttr(iElement, iName);
  const PLXMathDirection fallback(0.0, 0.0, -1.0);
  const PLXMathDirection direction =
      QORUtXMLServices::GetDirFromNodeAttr(iElement, iName, fallback);
  const bool isFallback =
      direction.GetX() == 0.0 && direction.GetY() == 0.0 && direction.GetZ() == -1.0;
  Check(isFallback ||
        std::fabs(std::hypot(direction.GetX(), direction.GetY(), direction.GetZ()) - 1.0) < 1e-9);
  Check(present || isFallback);
}

// Walks the root element: the one-element search for its tag, its children and its attributes.
void ReadDocument(const PLXIDOMDocument_var& iDocument) {
  PLXIDOMElement_var root;
  Check(iDocument->GetDocumentElement(root) == S_OK && root);
  PLXUnicodeString tag;
  root->GetTagName(tag);
  PLXIDOMElement_var one;
  QORUtXMLServices::GetOneDOMElement(iDocument, tag, one);
  PLXIDOMNode_var child;
  QORUtXMLServices::GetFirstChildElement(root, child);
  PLXUnicodeString text;
  QORUtXMLServices::GetNodeText(root, text);
  if (child) {
    PLXUnicodeString childTag;
    child->GetNodeName(childTag);
    PLXIDOMNode_var found;
    Check(QORUtXMLServices::GetChildNode(root, childTag, found));
    PLXListValPLXBaseUnknown_var children;
    QORUtXMLServices::GetChildNodes(root, childTag, "a", "b", children);
    QORUtXMLServices::GetChildNodeValue(root, childTag, text);
  }
  PLXIDOMNamedNodeMap_var attributes;
  int length = 0;
  if (SUCCEEDED(root->GetAttributes(attributes)) && attributes &&
      SUCCEEDED(attributes->GetLength(length))) {
    for (int i = 0; i < length && i < 8; ++i) {
      PLXIDOMNode_var node;
      PLXUnicodeString name;
      if (SUCCEEDED(attributes->Item(i, node)) && node && SUCCEEDED(node->GetNodeName(name)))
        ReadAttribute(root, name);
    }
  }
}

// Loads the file twice and checks the cache's answers.
void LoadTwice() {
  const PLXUnicodeString path(FilePath().c_str());
  PLXIDOMDocument_var first;
  const HRESULT loaded = QORUtXMLServices::GetDocumentFromPath(path, first);
  Check(loaded == S_OK || loaded == E_FAIL);
  Check((loaded == S_OK) == static_cast<bool>(first));
  PLXIDOMDocument_var second;
  Check(QORUtXMLServices::GetCachedDocumentFromPath(path, second) == loaded);
  Check(second == first);
  if (first) ReadDocument(first);
  QORUtXMLServices::ClearXMLDocumentCache();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize) {
  std::string bytes(reinterpret_cast<const char*>(iData), iSize);

  WriteFile(bytes);
  LoadTwice();

  MRVSysScrambler* scrambler = nullptr;
  MRVSysScramblingFactory::GetInstance(scrambler, MRVSysScramblingFactory::FileScrambling);
  const std::unique_ptr<MRVSysScrambler> owned(scrambler);
  Check(scrambler &&
        scrambler->Scramble(bytes.data(), bytes.size(), MRVSysXMLScramblingKey) == S_OK);
  WriteFile(bytes);
  LoadTwice();

  // The bytes as the value of an attribute, read by every getter.
  PLXIDOMDocument_var document;
  Check(QORUtXMLServices::CreateXMLDocumentFromString("<a/>", document));
  PLXIDOMElement_var element;
  Check(document->GetDocumentElement(element) == S_OK && element);
  PLXUnicodeString value;
  value.BuildFromUTF8(reinterpret_cast<const char*>(iData), iSize);
  if (SUCCEEDED(element->SetAttribute("v", value))) ReadAttribute(element, "v");
  return 0;
}
