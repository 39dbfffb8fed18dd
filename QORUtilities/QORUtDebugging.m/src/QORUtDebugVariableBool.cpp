#include "QORUtDebugVariableBool.h"

QORUtDebugVariableBool::QORUtDebugVariableBool(const PLXUnicodeString& iName, bool iDefault,
                                               const PLXUnicodeString& iFile, int iLine)
    : QORUtDebugVariable(iName, iFile, iLine), _value(iDefault), _default(iDefault) {
  Register();
  TakeSavedValue();
}

QORUtDebugVariableBool::~QORUtDebugVariableBool() = default;

QORUtDebugVariableBool* QORUtDebugVariableBool::ToDbgBool() { return this; }

bool QORUtDebugVariableBool::operator=(bool iValue) {
  SetValue(iValue, true);
  return _value;
}

void QORUtDebugVariableBool::SetValue(bool iValue, bool iSave) {
  // An equal value is neither noted nor saved, even when iSave is true.
  if (iValue == _value) return;
  _value = iValue;
  Changed(iSave);
}

PLXUnicodeString QORUtDebugVariableBool::GetValueString() const {
  return _value ? "true" : "false";
}

void QORUtDebugVariableBool::SetValueString(const PLXUnicodeString& iText, bool iSave) {
  bool value = false;
  if (ParseText(iText, value)) SetValue(value, iSave);
}

bool QORUtDebugVariableBool::IsDefault() const { return _value == _default; }

void QORUtDebugVariableBool::ResetValue(bool iSave) { SetValue(_default, iSave); }

// Accepts what GetValueString writes, plus "1" and "0". Other text, such as "yes", gives false and
// leaves oValue alone, so SetValueString then keeps the current value.
bool QORUtDebugVariableBool::ParseText(const PLXUnicodeString& iText, bool& oValue) {
  if (iText == "true" || iText == "1") {
    oValue = true;
    return true;
  }
  if (iText == "false" || iText == "0") {
    oValue = false;
    return true;
  }
  return false;
}
