/// @file
/// A debug variable holding a double, shown in "\%g" (six significant digits) and set from any
/// text that reads as "\%le". It counts as default when its "\%g" text equals the default's.
#pragma once

#include "PLXUnicodeString.h"
#include "QORUtDebugVariable.h"
#include "QORUtGeneralExport.h"

class ExportedByQORUtGeneral QORUtDebugVariableDouble : public QORUtDebugVariable {
 public:
  /// Registers the variable, then applies the value saved for iName in the debug variable file,
  /// if any and if it reads as a number (without saving); the default stays iDefault.
  QORUtDebugVariableDouble(const PLXUnicodeString& iName, double iDefault,
                           const PLXUnicodeString& iFile, int iLine);
  ~QORUtDebugVariableDouble() override;

  QORUtDebugVariableDouble* ToDbgDouble() override;

  [[nodiscard]] double GetValue() const { return _value; }
  operator double() const { return _value; }
  [[nodiscard]] double GetDefault() const { return _default; }

  /// Assigns a different value and saves the file at once; an equal value does nothing (a NaN
  /// differs from everything). Returns the new value.
  double operator=(double iValue);
  /// Assigns a different value, saving the file if iSave; an equal value does nothing.
  void SetValue(double iValue, bool iSave);

  PLXUnicodeString GetValueString() const override;
  /// Reads the text with "\%le"; a text that does not read is ignored.
  void SetValueString(const PLXUnicodeString& iText, bool iSave) override;
  /// Compares the "\%g" texts, not the numbers: 0.1 + 0.2 is default for a default of 0.3.
  [[nodiscard]] bool IsDefault() const override;
  void ResetValue(bool iSave) override;

 private:
  double _value;
  double _default;
};
