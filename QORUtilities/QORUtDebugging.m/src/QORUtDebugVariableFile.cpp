#include "QORUtDebugVariableFile.h"

#include <cctype>
#include <cstring>
#include <ctime>
#include <string>

#include "PLXDevelopmentStage.h"
#include "PLXFileReplace.h"
#include "PLXFiles.h"
#include "PLXListPtrQORUtDebugVariable.h"
#include "PLXListValPLXUnicodeString.h"
#include "PLXPaths.h"
#include "PLXXMLDOM.h"
#include "QORStringArg.h"
#include "QORUtDebugVariable.h"
#include "QORUtEnvServices.h"
#include "QORUtStringUtils.h"
#include "QORUtTrace.h"
#include "QORUtTree.h"

namespace {

// What the file holds under one name, read as a load reads it: the value of the last element
// that is not marked default, if any, and else whether some element marks the default.
struct FileEntry {
  bool hasValue = false;
  PLXUnicodeString value;
  bool hasDefault = false;
  PLXUnicodeString defaultValue;
  PLXUnicodeString file;
  PLXUnicodeString line;
};

// What a save found at the file's path.
enum class FoundFile { Missing, Read, Empty, Damaged, Unreadable, NotAFile };

struct FileState {
  QORUtTree<PLXUnicodeString, PLXUnicodeString> savedValues;
  // The variables whose values this process changed since its last save that reached the file.
  QORUtTree<PLXUnicodeString, bool> changed;
  HRESULT lastSave = S_FALSE;
  PLXUnicodeString lastProblem;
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
  // A pipe or a device in the file's place would keep the reader waiting, or reading, forever.
  const PLXPathKind kind = PLXGetPathKind(iPath.ConvertToUTF8().c_str());
  if (kind != PLXPathKind::RegularFile && kind != PLXPathKind::SymbolicLink) return false;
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

// The entries of the file at iPath, and what was found there. Only a regular file is read; one
// that exists but cannot be read, or that is empty or not XML, gives no entries.
FoundFile ReadFileEntries(const FileState& iState, const PLXUnicodeString& iPath,
                          QORUtTree<PLXUnicodeString, FileEntry>& oEntries) {
  const std::string path = iPath.ConvertToUTF8();
  switch (PLXGetPathKind(path.c_str())) {
    case PLXPathKind::Missing:
      return FoundFile::Missing;
    case PLXPathKind::RegularFile:
      break;
    default:
      return FoundFile::NotAFile;
  }
  if (FAILED(_PLXFileAccess(path.c_str(), 4, 0))) return FoundFile::Unreadable;
  PLXFileStatus status;
  if (SUCCEEDED(PLXFileStat(path.c_str(), &status, 1)) && status.size == 0) return FoundFile::Empty;
  const bool parsed = VisitFileElements(iState, iPath, [&](const PLXIDOMElement_var& iElement) {
    FileEntry& entry = oEntries[Attribute(iElement, iState.nameAttribute)];
    const PLXUnicodeString value = Attribute(iElement, iState.valueAttribute);
    if (MarksDefault(Attribute(iElement, iState.isDefaultAttribute))) {
      entry.hasDefault = true;
      entry.defaultValue = value;
    } else {
      entry.hasValue = true;
      entry.value = value;
    }
    entry.file = Attribute(iElement, iState.fileAttribute);
    entry.line = Attribute(iElement, iState.lineAttribute);
  });
  if (parsed) return FoundFile::Read;
  oEntries.Clear();
  return FoundFile::Damaged;
}

// Whether iName is "<iFileName>.XXXXXX", the name of a temporary file of a save of that file.
bool IsTemporaryName(const std::string& iName, const std::string& iFileName) {
  if (iName.size() != iFileName.size() + 7 || iName.compare(0, iFileName.size(), iFileName) != 0 ||
      iName[iFileName.size()] != '.')
    return false;
  for (std::size_t at = iFileName.size() + 1; at < iName.size(); ++at) {
    if (!std::isalnum(static_cast<unsigned char>(iName[at]))) return false;
  }
  return true;
}

// Removes the temporary files that saves killed while writing left in iFolder. Called with the
// lock held: every live save holds it while its temporary file exists, so these are leftovers.
void RemoveLeftovers(const std::string& iFolder, const std::string& iFileName) {
  PLXListValPLXUnicodeString names;
  if (FAILED(PLXListDirectory(iFolder.c_str(), names))) return;
  for (int position = 1; position <= names.Size(); ++position) {
    const std::string name = names[position].ConvertToUTF8();
    if (!IsTemporaryName(name, iFileName)) continue;
    const std::string leftover = iFolder + "/" + name;
    if (PLXGetPathKind(leftover.c_str()) == PLXPathKind::RegularFile)
      (void)_PLXDeleteFile(leftover.c_str());
  }
}

// A name beside iPath for a damaged file: "<path>.damaged-<UTC time>", made unique.
std::string DamagedName(const std::string& iPath) {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  gmtime_r(&now, &parts);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &parts);
  const std::string base = iPath + ".damaged-" + stamp;
  std::string name = base;
  for (int suffix = 2; suffix < 100 && PLXGetPathKind(name.c_str()) != PLXPathKind::Missing;
       ++suffix)
    name = base + "-" + std::to_string(suffix);
  return name;
}

// Holds the advisory lock of a folder for as long as it lives.
class FolderLock {
 public:
  explicit FolderLock(const std::string& iFolder) {
    _held = SUCCEEDED(PLXLockPath(iFolder.c_str(), kWaitMilliseconds, &_lock));
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock() {
    if (_held) (void)PLXUnlockPath(_lock);
  }
  [[nodiscard]] bool Held() const { return _held; }

  // How long a save waits for another process's save to end.
  static constexpr int kWaitMilliseconds = 10000;

 private:
  unsigned int _lock = 0;
  bool _held = false;
};

PLXUnicodeString Shown(const std::string& iPath) { return PLXUnicodeString(iPath.c_str()); }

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
  FileState* state = gState;
  if (!state) return;
  const PLXUnicodeString path = GetDebugVariablesFilePath();
  if (path.IsEmpty()) return;
  const std::string nativePath = path.ConvertToUTF8();
  auto Fail = [&](const PLXUnicodeString& iProblem) {
    state->lastSave = E_FAIL;
    state->lastProblem = iProblem;
    QORUtTrace::WriteLineIfOrNotIf("Debug variables not saved: " + iProblem);
  };

  PLXIXMLDOMDocumentBuilder_var builder;
  PLXIDOMImplementation_var implementation;
  PLXIDOMDocument_var document;
  PLXIDOMElement_var root;
  if (FAILED(CreatePLXIXMLDOMDocumentBuilder(builder, CLSID_XML4C_DOM)) || !builder ||
      FAILED(builder->GetDOMImplementation(implementation)) || !implementation ||
      FAILED(implementation->CreateDocument(PLXUnicodeString(), state->rootName,
                                            PLXIDOMDocumentType_var(), document)) ||
      !document || FAILED(document->GetDocumentElement(root)) || !root)
    return Fail("the document could not be built");

  PLXUnicodeString folderText;
  PLXUnicodeString fileNameText;
  if (FAILED(PLXSplitPathEx(path, &folderText, &fileNameText)))
    return Fail(QORUtStringUtils::Format("{0} is not a file path", path));
  const std::string folder = folderText.ConvertToUTF8();
  const FolderLock lock(folder);
  if (!lock.Held())
    return Fail(QORUtStringUtils::Format(
        PLXGetPathKind(folder.c_str()) == PLXPathKind::Folder
            ? "{0} could not be written: the settings folder {1} cannot be opened, or another "
              "process's save did not end"
            : "{0} could not be written: the settings folder {1} is not a folder",
        path, folderText));
  RemoveLeftovers(folder, fileNameText.ConvertToUTF8());

  QORUtTree<PLXUnicodeString, FileEntry> entries;
  const FoundFile found = ReadFileEntries(*state, path, entries);
  if (found == FoundFile::NotAFile)
    return Fail(QORUtStringUtils::Format("{0} is not a regular file; it is left as it is", path));
  if (found == FoundFile::Unreadable)
    return Fail(
        QORUtStringUtils::Format("{0} exists but cannot be read; it is not replaced", path));

  // Registered variables and the other entries of the file, merged in increasing order of name.
  // A registered variable this process did not change keeps what the file holds for it.
  PLXListPtrQORUtDebugVariable variables;
  QORUtDebugVariable::GetAll(variables);
  auto next = entries.Begin();
  auto AppendEntriesBefore = [&](const PLXUnicodeString* iName) {
    for (; next != entries.End() && (!iName || next->first < *iName); ++next) {
      if (!next->second.hasValue || QORUtDebugVariable::GetByName(next->first)) continue;
      AppendVariableElement(*state, document, root, next->first, next->second.value, false,
                            next->second.file, next->second.line);
    }
  };
  for (int position = 1; position <= variables.Size(); ++position) {
    const QORUtDebugVariable* variable = variables[position];
    if (!variable) continue;
    const PLXUnicodeString& name = variable->GetName();
    AppendEntriesBefore(&name);
    PLXUnicodeString value = variable->GetValueString();
    bool isDefault = variable->IsDefault();
    const auto entry = entries.Find(name);
    if (state->changed.Find(name) == state->changed.End() && entry != entries.End()) {
      isDefault = !entry->second.hasValue;
      value = isDefault ? entry->second.defaultValue : entry->second.value;
    }
    AppendVariableElement(*state, document, root, name, value, isDefault, variable->GetFile(),
                          QORUtStringUtils::Format("{0}", variable->GetLine()));
  }
  AppendEntriesBefore(nullptr);

  PLXListValPLXUnicodeString optionNames;
  optionNames.Append("PLXIndentation");
  optionNames.Append("PLXEncoding");
  PLXListValPLXUnicodeString optionValues;
  optionValues.Append("2");
  optionValues.Append("UTF-8");
  std::string bytes;
  if (FAILED(builder->WriteToBuffer(document, bytes, optionNames, optionValues)))
    return Fail("the document could not be written out");

  const std::string damagedName = found == FoundFile::Damaged ? DamagedName(nativePath) : "";
  int error = 0;
  if (FAILED(PLXReplaceFile(nativePath.c_str(), bytes.data(), bytes.size(),
                            damagedName.empty() ? nullptr : damagedName.c_str(), &error)))
    return Fail(QORUtStringUtils::Format("{0} could not be written ({1}); it is left as it was",
                                         path, PLXUnicodeString(std::strerror(error))));
  if (!damagedName.empty())
    QORUtTrace::WriteLineIfOrNotIf(QORUtStringUtils::Format(
        "Debug variable file {0} was damaged; it is kept as {1}", path, Shown(damagedName)));
  state->changed.Clear();
  state->lastSave = S_OK;
}

void QORUtDebugVariableFile::NoteChange(const PLXUnicodeString& iName) {
  if (FileState* state = State()) state->changed[iName] = true;
}

HRESULT QORUtDebugVariableFile::GetLastSaveResult(PLXUnicodeString& oProblem) {
  const FileState* state = gState;
  if (!state) return S_FALSE;
  if (state->lastSave == E_FAIL) oProblem = state->lastProblem;
  return state->lastSave;
}

void QORUtDebugVariableFile::EnterTestingMode() {
  FileState* state = State();
  if (!state || state->testing) return;
  state->savedValues.Clear();
  state->testing = true;
  state->loaded = true;
}

bool QORUtDebugVariableFile::IsTesting() { return gState && gState->testing; }
