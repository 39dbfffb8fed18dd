// Arbitrary bytes as the debug variable file. Each input is written in the file's place, then a
// variable is changed with saving: the save reads the file to carry over the values of variables
// this process does not register, and writes it anew. Whatever the bytes, nothing may crash, and
// the rewritten file must be well-formed XML that holds the changed value and every value it
// carried over.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "PLXDevelopmentStage.h"
#include "PLXEnvironment.h"
#include "PLXListValPLXUnicodeString.h"
#include "PLXUnicodeString.h"
#include "PLXXMLDOM.h"
#include "QORUtDebugVariable.h"
#include "QORUtDebugVariableInt.h"
#include "TestFolder.h"

namespace {

std::string gFolder;
std::string gFile;
QORUtDebugVariableInt* gVariable = nullptr;

[[noreturn]] void Fail(const char* iWhat) {
  std::fprintf(stderr, "QORUtDebugVariableFileFuzz: %s\n", iWhat);
  std::abort();
}

// The document of iPath, or an empty handle when it does not parse.
PLXIDOMDocument_var Parse(const std::string& iPath) {
  PLXIXMLDOMDocumentBuilder_var builder;
  PLXIDOMDocument_var document;
  if (FAILED(CreatePLXIXMLDOMDocumentBuilder(builder, CLSID_XML4C_DOM)) || !builder)
    Fail("no builder");
  const PLXListValPLXUnicodeString none;
  builder->Parse(iPath.c_str(), document, none, none, PLXISAXEntityResolver_var(),
                 PLXISAXErrorHandler_var());
  return document;
}

// Each element named like a variable, as (name, value, is default), in document order.
template <class Visit>
void ForEachVariable(const PLXIDOMDocument_var& iDocument, Visit&& iVisit) {
  PLXIDOMNodeList_var elements;
  int length = 0;
  if (FAILED(iDocument->GetElementsByTagName("QORUtDebugVariable", elements)) || !elements ||
      FAILED(elements->GetLength(length)))
    return;
  for (int index = 0; index < length; ++index) {
    PLXIDOMNode_var node;
    if (FAILED(elements->Item(index, node))) continue;
    PLXIDOMElement_var element(node);
    if (!element) continue;
    PLXUnicodeString name, value, isDefault;
    element->GetAttribute("Name", name);
    element->GetAttribute("Value", value);
    element->GetAttribute("IsDefault", isDefault);
    iVisit(name, value, isDefault == "true" || isDefault == "1");
  }
}

// A save keeps a file that is not XML beside the new one, as "<name>.damaged-<time>"; the
// copies of one run's input go with it, so that a long run does not fill the folder.
void RemoveDamagedCopies() {
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(gFolder, ignored)) {
    if (entry.path().filename().string().find(".damaged-") != std::string::npos)
      std::filesystem::remove(entry.path(), ignored);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The folder goes with the process, when the static object is destroyed.
  static const TestFolder folder;
  if (folder.Path().empty()) Fail("no temporary folder");
  gFolder = folder.Path();
  gFile = gFolder + "/QORUtDebugVariables.xml";
  PLXSetEnv("PLXUserSettingPath", gFolder.c_str());
  PLXSetDevelopmentStage(PLXDevelopmentStageOn);
  gVariable = new QORUtDebugVariableInt("Fuzz.Counter", 0, "fuzz\\QORUtDebugVariableFileFuzz", 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* iData, size_t iSize) {
  {
    std::ofstream file(gFile, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(iData), static_cast<std::streamsize>(iSize));
  }
  PLXIDOMDocument_var before = Parse(gFile);

  const int next = gVariable->GetValue() + 1;
  gVariable->SetValue(next, true);

  PLXIDOMDocument_var after = Parse(gFile);
  if (!after) Fail("the rewritten file is not well-formed");
  bool sawCounter = false;
  ForEachVariable(after, [&](const PLXUnicodeString& iName, const PLXUnicodeString& iValue, bool) {
    if (iName == "Fuzz.Counter") {
      PLXUnicodeString expected;
      expected.BuildFromNum(next, "%d");
      if (!(iValue == expected)) Fail("the changed value is not in the file");
      sawCounter = true;
    }
  });
  if (!sawCounter) Fail("the changed variable is not in the file");
  RemoveDamagedCopies();
  if (!!before) {
    // Every name this process does not register keeps the value of its last non-default element.
    ForEachVariable(
        before, [&](const PLXUnicodeString& iName, const PLXUnicodeString&, bool iIsDefault) {
          if (iIsDefault || QORUtDebugVariable::GetByName(iName)) return;
          PLXUnicodeString expected;
          ForEachVariable(before, [&](const PLXUnicodeString& iOther,
                                      const PLXUnicodeString& iValue, bool iOtherDefault) {
            if (iOther == iName && !iOtherDefault) expected = iValue;
          });
          bool kept = false;
          ForEachVariable(
              after, [&](const PLXUnicodeString& iKeptName, const PLXUnicodeString& iValue, bool) {
                kept = kept || (iKeptName == iName && iValue == expected);
              });
          if (!kept) Fail("a value kept for another process was lost");
        });
  }
  return 0;
}
