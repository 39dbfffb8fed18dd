#include "QORUtDebugVariableFile.h"

#include "PLXDevelopmentStage.h"
#include "PLXListPtrQORUtDebugVariable.h"
#include "PLXListValPLXUnicodeString.h"
#include "PLXXMLDOM.h"
#include "QORStringArg.h"
#include "QORUtDebugVariable.h"
#include "QORUtEnvServices.h"
#include "QORUtStringUtils.h"
#include "QORUtTree.h"

namespace {

// What the file kept for a variable that the saving process does not register.
struct CarriedEntry {
  PLXUnicodeString value;
  PLXUnicodeString file;
  PLXUnicodeString line;
};

struct FileState {
  QORUtTree<PLXUnicodeString, PLXUnicodeString> savedValues;
  bool loaded = false;
  bool testing = false;
  const PLXUnicodeString rootName{"QORUtDebugVariables"};
  const PLXUnicodeString elementName{"QORUtDebugVariable"};
  const PLXUnicodeString nameAttribute{"Name"};
  const PLXUnicodeString valueAttribute{"Value"};
  const PLXUnicodeString isDefaultAttribute{"IsDefault"};
  const PLXUnicodeString fileAttribute{"File"};
  const PLXUnicodeString lineAttribute{"Line"};
};

// Constant-initialised, so that it holds before any dynamic initialisation and after unload.
constinit FileState* gState = nullptr;
constinit bool gUnloaded = false;

// The state; built on demand by a variable that comes before the load step, null after unload.
FileState* State() {
  if (!gState && !gUnloaded) gState = new FileState;
  return gState;
}

bool InDevelopmentStage() { return PLXDevelopmentStage(0) != 0; }

bool MarksDefault(const PLXUnicodeString& iText) { return iText == "true" || iText == "1"; }

// Parses the file at iPath and calls iVisit(element) for every element named after the
// variables, wherever it stands, in document order. False when the file cannot be parsed.
template <class Visit>
bool VisitFileElements(const FileState& iState, const PLXUnicodeString& iPath, Visit&& iVisit) {
  if (iPath.IsEmpty()) return false;
  PLXIXMLDOMDocumentBuilder_var builder;
  if (FAILED(CreatePLXIXMLDOMDocumentBuilder(builder, CLSID_XML4C_DOM)) || !builder) return false;
  PLXIDOMDocument_var document;
  const PLXListValPLXUnicodeString noOptions;
  if (FAILED(builder->Parse(iPath, document, noOptions, noOptions, PLXISAXEntityResolver_var(),
                            PLXISAXErrorHandler_var())) ||
      !document)
    return false;
  PLXIDOMNodeList_var elements;
  if (FAILED(document->GetElementsByTagName(iState.elementName, elements)) || !elements)
    return false;
  int length = 0;
  if (FAILED(elements->GetLength(length))) return false;
  for (int index = 0; index < length; ++index) {
    PLXIDOMNode_var node;
    if (FAILED(elements->Item(index, node))) continue;
    PLXIDOMElement_var element(node);
    if (!!element) iVisit(element);
  }
  return true;
}

PLXUnicodeString Attribute(const PLXIDOMElement_var& iElement, const PLXUnicodeString& iName) {
  PLXUnicodeString value;
  if (FAILED(iElement->GetAttribute(iName, value))) value = PLXUnicodeString();
  return value;
}

// The values the file at iPath keeps for variables that are not registered now, read as a load
// reads them: default elements give nothing, and the later of two elements of one name wins.
void CollectCarriedEntries(const FileState& iState, const PLXUnicodeString& iPath,
                           QORUtTree<PLXUnicodeString, CarriedEntry>& ioEntries) {
  VisitFileElements(iState, iPath, [&](const PLXIDOMElement_var& iElement) {
    if (MarksDefault(Attribute(iElement, iState.isDefaultAttribute))) return;
    const PLXUnicodeString name = Attribute(iElement, iState.nameAttribute);
    if (QORUtDebugVariable::GetByName(name)) return;
    ioEntries[name] = CarriedEntry{Attribute(iElement, iState.valueAttribute),
                                   Attribute(iElement, iState.fileAttribute),
                                   Attribute(iElement, iState.lineAttribute)};
  });
}

// Creates one variable element with its five attributes under iRoot; a failure skips it.
void AppendVariableElement(const FileState& iState, const PLXIDOMDocument_var& iDocument,
                           const PLXIDOMElement_var& iRoot, const PLXUnicodeString& iName,
                           const PLXUnicodeString& iValue, bool iIsDefault,
                           const PLXUnicodeString& iFile, const PLXUnicodeString& iLine) {
  PLXIDOMElement_var element;
  if (FAILED(iDocument->CreateElement(iState.elementName, element)) || !element) return;
  element->SetAttribute(iState.nameAttribute, iName);
  element->SetAttribute(iState.valueAttribute, iValue);
  element->SetAttribute(iState.isDefaultAttribute, iIsDefault ? "true" : "false");
  element->SetAttribute(iState.fileAttribute, iFile);
  element->SetAttribute(iState.lineAttribute, iLine);
  PLXIDOMNode_var appended;
  iRoot->AppendChild(PLXIDOMNode_var(element), appended);
}

// Writes iDocument over the file at iPath. The platform's writer puts the new text in a file
// beside the old one that then takes its place, so a reader, or a process killed half way,
// never sees a half written file, and a failed write leaves the old file whole.
void WriteDocument(const PLXIXMLDOMDocumentBuilder_var& iBuilder,
                   const PLXIDOMDocument_var& iDocument, const PLXUnicodeString& iPath) {
  PLXListValPLXUnicodeString optionNames;
  optionNames.Append("PLXIndentation");
  optionNames.Append("PLXEncoding");
  PLXListValPLXUnicodeString optionValues;
  optionValues.Append("2");
  optionValues.Append("UTF-8");
  (void)iBuilder->Write(iDocument, iPath, optionNames, optionValues);
}

}  // namespace

QORUtDebugVariableFile::QORUtDebugVariableFile() {
  gUnloaded = false;
  State();
  LoadSavedValues();
}

QORUtDebugVariableFile::~QORUtDebugVariableFile() {
  delete gState;
  gState = nullptr;
  gUnloaded = true;
}

PLXUnicodeString QORUtDebugVariableFile::GetDebugVariablesFilePath() {
  const PLXUnicodeString name(IsTesting() ? "QORUtDebugVariablesTesting.xml"
                                          : "QORUtDebugVariables.xml");
  PLXUnicodeString path;
  if (FAILED(QORUtEnvServices::GetPathInSettings(name, path))) return PLXUnicodeString();
  return path;
}

void QORUtDebugVariableFile::LoadSavedValues() {
  if (!InDevelopmentStage()) return;
  FileState* state = State();
  if (!state || state->loaded) return;
  state->loaded = true;
  VisitFileElements(*state, GetDebugVariablesFilePath(),
                    [state](const PLXIDOMElement_var& iElement) {
                      if (MarksDefault(Attribute(iElement, state->isDefaultAttribute))) return;
                      state->savedValues[Attribute(iElement, state->nameAttribute)] =
                          Attribute(iElement, state->valueAttribute);
                    });
}

bool QORUtDebugVariableFile::GetSavedValue(const PLXUnicodeString& iName,
                                           PLXUnicodeString& oValue) {
  LoadSavedValues();
  if (!InDevelopmentStage()) return false;
  const FileState* state = gState;
  if (!state) return false;
  auto found = state->savedValues.Find(iName);
  if (found == state->savedValues.End()) return false;
  oValue = found->second;
  return true;
}

void QORUtDebugVariableFile::SaveDebugVariables() {
  if (!InDevelopmentStage()) return;
  const FileState* state = gState;
  if (!state) return;
  const PLXUnicodeString path = GetDebugVariablesFilePath();
  if (path.IsEmpty()) return;

  PLXIXMLDOMDocumentBuilder_var builder;
  if (FAILED(CreatePLXIXMLDOMDocumentBuilder(builder, CLSID_XML4C_DOM)) || !builder) return;
  PLXIDOMImplementation_var implementation;
  if (FAILED(builder->GetDOMImplementation(implementation)) || !implementation) return;
  PLXIDOMDocument_var document;
  if (FAILED(implementation->CreateDocument(PLXUnicodeString(), state->rootName,
                                            PLXIDOMDocumentType_var(), document)) ||
      !document)
    return;
  PLXIDOMElement_var root;
  if (FAILED(document->GetDocumentElement(root)) || !root) return;

  QORUtTree<PLXUnicodeString, CarriedEntry> carried;
  CollectCarriedEntries(*state, path, carried);

  // Registered variables and carried entries, merged in increasing order of name.
  PLXListPtrQORUtDebugVariable variables;
  QORUtDebugVariable::GetAll(variables);
  auto next = carried.Begin();
  auto AppendCarriedBefore = [&](const PLXUnicodeString* iName) {
    for (; next != carried.End() && (!iName || next->first < *iName); ++next) {
      AppendVariableElement(*state, document, root, next->first, next->second.value, false,
                            next->second.file, next->second.line);
    }
  };
  for (int position = 1; position <= variables.Size(); ++position) {
    const QORUtDebugVariable* variable = variables[position];
    if (!variable) continue;
    AppendCarriedBefore(&variable->GetName());
    AppendVariableElement(*state, document, root, variable->GetName(), variable->GetValueString(),
                          variable->IsDefault(), variable->GetFile(),
                          QORUtStringUtils::Format("{0}", variable->GetLine()));
  }
  AppendCarriedBefore(nullptr);

  WriteDocument(builder, document, path);
}

void QORUtDebugVariableFile::EnterTestingMode() {
  FileState* state = State();
  if (!state || state->testing) return;
  state->savedValues.Clear();
  state->testing = true;
  state->loaded = true;
}

bool QORUtDebugVariableFile::IsTesting() { return gState && gState->testing; }
