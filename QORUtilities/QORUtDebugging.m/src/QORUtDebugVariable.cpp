#include "QORUtDebugVariable.h"

#include "PLXListPtrQORUtDebugVariable.h"
#include "QORStringArg.h"
#include "QORUtAssert.h"
#include "QORUtDebugVariableBool.h"
#include "QORUtDebugVariableDouble.h"
#include "QORUtDebugVariableFile.h"
#include "QORUtDebugVariableInt.h"
#include "QORUtDebugVariableRegistry.h"
#include "QORUtDebugVariableString.h"
#include "QORUtReportedSites.h"
#include "QORUtStringUtils.h"

namespace {}  // namespace

QORUtDebugVariable::QORUtDebugVariable(const PLXUnicodeString& iName, const PLXUnicodeString& iFile,
                                       int iLine)
    : _name(iName), _file(iFile), _line(iLine) {}

// Once the registry is unloaded Get returns null, so a static variable destroyed after it finds
// nothing to remove.
QORUtDebugVariable::~QORUtDebugVariable() { Unregister(); }

// The bool, int and double classes each override their own conversion to return this. A null
// result is how by-name access learns that a variable has another type.
QORUtDebugVariableBool* QORUtDebugVariable::ToDbgBool() { return nullptr; }
QORUtDebugVariableInt* QORUtDebugVariable::ToDbgInt() { return nullptr; }
QORUtDebugVariableDouble* QORUtDebugVariable::ToDbgDouble() { return nullptr; }
QORUtDebugVariableString* QORUtDebugVariable::ToDbgString() { return nullptr; }

void QORUtDebugVariable::CallCallBack() {
  if (_callBack) _callBack();
}

// Called from the subclass constructor, not the base one, so that the conversions already reach
// the subclass when the name becomes findable.
void QORUtDebugVariable::Register() {
  QORUtDebugVariableRegistry::Table* registry = QORUtDebugVariableRegistry::Get();
  if (!registry) return;
  if (!registry->Insert(_name, this).second) {
    // The earlier variable keeps the name; this one works as an object but nothing finds it.
    QORUT_ASSERT_AT(FALSE, QORUtStringUtils::Format("Duplicate debug variable {0}", _name),
                    QORUtDebugVariableSourceFile, __LINE__);
  }
}

void QORUtDebugVariable::Unregister() {
  // Only the entry that designates this variable goes: a duplicate that never got in leaves the
  // registered variable of the same name where it is.
  QORUtDebugVariableRegistry::Table* registry = QORUtDebugVariableRegistry::Get();
  if (registry && QORUtDebugVariableRegistry::Find(_name) == this) registry->Remove(_name);
}

PLXUnicodeString QORUtDebugVariable::GetLocation() const {
  return QORUtStringUtils::Format("{0}, line {1}", _file, _line);
}

void QORUtDebugVariable::SetCallBack(CallBack iCallBack, bool iExecuteOnChange) {
  _callBack = iCallBack;
  _executeOnChange = iExecuteOnChange;
}

QORUtDebugVariable* QORUtDebugVariable::GetByName(const PLXUnicodeString& iName) {
  return QORUtDebugVariableRegistry::Find(iName);
}

// Appends to ioList without clearing it. A save merges this list with the file's entries in a
// single pass, which needs the variables in increasing order of name.
void QORUtDebugVariable::GetAll(PLXListPtrQORUtDebugVariable& ioList) {
  const QORUtDebugVariableRegistry::Table* registry = QORUtDebugVariableRegistry::Get();
  if (!registry) return;
  for (auto entry = registry->Begin(); entry != registry->End(); ++entry)
    ioList.Append(entry->second);
}

namespace {

// An unknown name and a variable of another type both give false and leave oValue as it was.
// Nothing is converted: asking for an int from a bool variable fails.
template <class Typed, class Value>
bool GetTypedValue(Typed* (QORUtDebugVariable::*iConvert)(), const PLXUnicodeString& iName,
                   Value& oValue) {
  QORUtDebugVariable* variable = QORUtDebugVariable::GetByName(iName);
  Typed* typed = variable ? (variable->*iConvert)() : nullptr;
  if (!typed) return false;
  oValue = typed->GetValue();
  return true;
}

// True means that a variable of this name and type was found, not that its value changed or that a
// save succeeded; GetLastSaveResult tells the latter.
template <class Typed, class Value>
bool SetTypedValue(Typed* (QORUtDebugVariable::*iConvert)(), const PLXUnicodeString& iName,
                   const Value& iValue, bool iSave) {
  QORUtDebugVariable* variable = QORUtDebugVariable::GetByName(iName);
  Typed* typed = variable ? (variable->*iConvert)() : nullptr;
  if (!typed) return false;
  typed->SetValue(iValue, iSave);
  return true;
}

}  // namespace

bool QORUtDebugVariable::GetValue(const PLXUnicodeString& iName, bool& oValue) {
  return GetTypedValue(&QORUtDebugVariable::ToDbgBool, iName, oValue);
}
bool QORUtDebugVariable::GetValue(const PLXUnicodeString& iName, int& oValue) {
  return GetTypedValue(&QORUtDebugVariable::ToDbgInt, iName, oValue);
}
bool QORUtDebugVariable::GetValue(const PLXUnicodeString& iName, double& oValue) {
  return GetTypedValue(&QORUtDebugVariable::ToDbgDouble, iName, oValue);
}
bool QORUtDebugVariable::GetValue(const PLXUnicodeString& iName, PLXUnicodeString& oValue) {
  return GetTypedValue(&QORUtDebugVariable::ToDbgString, iName, oValue);
}

bool QORUtDebugVariable::SetValue(const PLXUnicodeString& iName, bool iValue, bool iSave) {
  return SetTypedValue(&QORUtDebugVariable::ToDbgBool, iName, iValue, iSave);
}
bool QORUtDebugVariable::SetValue(const PLXUnicodeString& iName, int iValue, bool iSave) {
  return SetTypedValue(&QORUtDebugVariable::ToDbgInt, iName, iValue, iSave);
}
bool QORUtDebugVariable::SetValue(const PLXUnicodeString& iName, double iValue, bool iSave) {
  return SetTypedValue(&QORUtDebugVariable::ToDbgDouble, iName, iValue, iSave);
}
bool QORUtDebugVariable::SetValue(const PLXUnicodeString& iName, const PLXUnicodeString& iValue,
                                  bool iSave) {
  return SetTypedValue(&QORUtDebugVariable::ToDbgString, iName, iValue, iSave);
}
// Without this overload a string literal would go to the bool one, since C++ prefers the built-in
// pointer-to-bool conversion to building a PLXUnicodeString.
bool QORUtDebugVariable::SetValue(const PLXUnicodeString& iName, const char* iValue, bool iSave) {
  return SetTypedValue(&QORUtDebugVariable::ToDbgString, iName, PLXUnicodeString(iValue), iSave);
}

// Testing mode comes first: it drops the saved values, so variables built later start from their
// defaults, and it points later saves at the testing file. The resets themselves do not save.
void QORUtDebugVariable::SetTesting() {
  QORUtDebugVariableFile::EnterTestingMode();
  PLXListPtrQORUtDebugVariable variables;
  GetAll(variables);
  for (int position = 1; position <= variables.Size(); ++position) {
    if (QORUtDebugVariable* variable = variables[position]) variable->ResetValue(false);
  }
}

void QORUtDebugVariable::Save() { QORUtDebugVariableFile::SaveDebugVariables(); }

void QORUtDebugVariable::Changed(bool iSave) {
  if (_takingSavedValue) return;
  QORUtDebugVariableFile::NoteChange(GetName());
  if (iSave) Save();
}

void QORUtDebugVariable::TakeSavedValue() {
  PLXUnicodeString saved;
  if (!QORUtDebugVariableFile::GetSavedValue(GetName(), saved)) return;
  _takingSavedValue = true;
  SetValueString(saved, false);
  _takingSavedValue = false;
}

// S_FALSE until a save has succeeded or failed, and again after unload. oProblem is written only
// when the result is E_FAIL.
HRESULT QORUtDebugVariable::GetLastSaveResult(PLXUnicodeString& oProblem) {
  return QORUtDebugVariableFile::GetLastSaveResult(oProblem);
}
