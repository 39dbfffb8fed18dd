/*
 * Keeps a text debug variable beside its default; assignment, text input and reset all meet in
 * SetValue, which stores the new text before calling Changed.
 */
#include "QORUtDebugVariableString.h"

QORUtDebugVariableString::QORUtDebugVariableString(const PLXUnicodeString& iName,
                                                   const PLXUnicodeString& iDefault,
                                                   const PLXUnicodeString& iFile, int iLine)
    : QORUtDebugVariable(iName, iFile, iLine), _value(iDefault), _default(iDefault) {
  // Both members already hold the default here, so the variable has a value before Register enters
  // it.
  Register();
  TakeSavedValue();
}

QORUtDebugVariableString::~QORUtDebugVariableString() = default;

QORUtDebugVariableString* QORUtDebugVariableString::ToDbgString() { return this; }

const PLXUnicodeString& QORUtDebugVariableString::operator=(const PLXUnicodeString& iValue) {
  SetValue(iValue, true);
  return _value;
}

void QORUtDebugVariableString::SetValue(const PLXUnicodeString& iValue, bool iSave) {
  if (iValue == _value) return;
  _value = iValue;
  Changed(iSave);
}

PLXUnicodeString QORUtDebugVariableString::GetValueString() const { return _value; }

void QORUtDebugVariableString::SetValueString(const PLXUnicodeString& iText, bool iSave) {
  SetValue(iText, iSave);
}

bool QORUtDebugVariableString::IsDefault() const { return _value == _default; }

// A variable already at its default stops at SetValue's equality test, so resetting it saves
// nothing.
void QORUtDebugVariableString::ResetValue(bool iSave) { SetValue(_default, iSave); }
