/*
 * Holds an int debug variable as a current value beside its default; assignment, text input and
 * reset all go through SetValue, the one place here that calls Changed.
 */
#include "QORUtDebugVariableInt.h"

QORUtDebugVariableInt::QORUtDebugVariableInt(const PLXUnicodeString& iName, int iDefault,
                                             const PLXUnicodeString& iFile, int iLine)
    : QORUtDebugVariable(iName, iFile, iLine), _value(iDefault), _default(iDefault) {
  Register();
  TakeSavedValue();
}

QORUtDebugVariableInt::~QORUtDebugVariableInt() = default;

QORUtDebugVariableInt* QORUtDebugVariableInt::ToDbgInt() { return this; }

int QORUtDebugVariableInt::operator=(int iValue) {
  SetValue(iValue, true);
  return _value;
}

void QORUtDebugVariableInt::SetValue(int iValue, bool iSave) {
  // An equal value returns before Changed, so with 5 held, SetValue(5, true) asks for no save.
  if (iValue == _value) return;
  _value = iValue;
  Changed(iSave);
}

PLXUnicodeString QORUtDebugVariableInt::GetValueString() const {
  PLXUnicodeString text;
  text.BuildFromNum(_value, "%d");
  return text;
}

void QORUtDebugVariableInt::SetValueString(const PLXUnicodeString& iText, bool iSave) {
  int value = 0;
  // Text that does not convert leaves the value alone and reports no change.
  if (iText.ConvertToNum(&value, "%d") == 1) SetValue(value, iSave);
}

bool QORUtDebugVariableInt::IsDefault() const { return _value == _default; }

void QORUtDebugVariableInt::ResetValue(bool iSave) { SetValue(_default, iSave); }
