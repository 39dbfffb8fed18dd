#include "QORUtDebugVariableDouble.h"

namespace {

// %g keeps six significant digits, so 1.23456789 becomes "1.23457", and that is the value a
// restart reads back.
PLXUnicodeString ShortText(double iValue) {
  PLXUnicodeString text;
  text.BuildFromNum(iValue, "%g");
  return text;
}

}  // namespace

QORUtDebugVariableDouble::QORUtDebugVariableDouble(const PLXUnicodeString& iName, double iDefault,
                                                   const PLXUnicodeString& iFile, int iLine)
    : QORUtDebugVariable(iName, iFile, iLine), _value(iDefault), _default(iDefault) {
  Register();
  TakeSavedValue();
}

QORUtDebugVariableDouble::~QORUtDebugVariableDouble() = default;

QORUtDebugVariableDouble* QORUtDebugVariableDouble::ToDbgDouble() { return this; }

double QORUtDebugVariableDouble::operator=(double iValue) {
  SetValue(iValue, true);
  return _value;
}

void QORUtDebugVariableDouble::SetValue(double iValue, bool iSave) {
  // A NaN differs from everything, itself included.
  if (!(iValue != _value)) return;
  _value = iValue;
  Changed(iSave);
}

PLXUnicodeString QORUtDebugVariableDouble::GetValueString() const { return ShortText(_value); }

void QORUtDebugVariableDouble::SetValueString(const PLXUnicodeString& iText, bool iSave) {
  double value = 0.0;
  if (iText.ConvertToNum(&value, "%le") == 1) SetValue(value, iSave);
}

bool QORUtDebugVariableDouble::IsDefault() const {
  return ShortText(_value) == ShortText(_default);
}

void QORUtDebugVariableDouble::ResetValue(bool iSave) { SetValue(_default, iSave); }
