/// @file
/// A debug variable holding an int, shown in "\%d" and set from any text that reads as "\%d".
#pragma once

#include "PLXUnicodeString.h"
#include "QORUtDebugVariable.h"
#include "QORUtGeneralExport.h"

class ExportedByQORUtGeneral QORUtDebugVariableInt : public QORUtDebugVariable {
 public:
  /// Registers the variable, then applies the value saved for iName in the debug variable file,
  /// if any and if it reads as a number (without saving); the default stays iDefault.
  QORUtDebugVariableInt(const PLXUnicodeString& iName, int iDefault, const PLXUnicodeString& iFile,
                        int iLine);
  ~QORUtDebugVariableInt() override;

  QORUtDebugVariableInt* ToDbgInt() override;

  [[nodiscard]] int GetValue() const { return _value; }
  operator int() const { return _value; }
  [[nodiscard]] int GetDefault() const { return _default; }

  /// Assigns a different value and saves the file at once; an equal value does nothing. Returns
  /// the new value.
  int operator=(int iValue);
  /// Assigns a different value, saving the file if iSave; an equal value does nothing.
  void SetValue(int iValue, bool iSave);

  PLXUnicodeString GetValueString() const override;
  /// Reads the text with "\%d" ('12abc' reads 12); a text that does not read is ignored.
  void SetValueString(const PLXUnicodeString& iText, bool iSave) override;
  [[nodiscard]] bool IsDefault() const override;
  void ResetValue(bool iSave) override;

 private:
  int _value;
  int _default;
};
