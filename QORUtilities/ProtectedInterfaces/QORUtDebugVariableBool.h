/// @file
/// A debug variable holding a truth value, shown as "true" or "false"; "true" or "1" and
/// "false" or "0" set it from text.
#pragma once

#include "PLXUnicodeString.h"
#include "QORUtDebugVariable.h"
#include "QORUtGeneralExport.h"

class ExportedByQORUtGeneral QORUtDebugVariableBool : public QORUtDebugVariable {
 public:
  /// Registers the variable, then applies the value saved for iName in the debug variable file,
  /// if any (without saving); the default stays iDefault.
  QORUtDebugVariableBool(const PLXUnicodeString& iName, bool iDefault,
                         const PLXUnicodeString& iFile, int iLine);
  ~QORUtDebugVariableBool() override;

  QORUtDebugVariableBool* ToDbgBool() override;

  [[nodiscard]] bool GetValue() const { return _value; }
  operator bool() const { return _value; }
  [[nodiscard]] bool GetDefault() const { return _default; }

  /// Assigns a different value and saves the file at once; an equal value does nothing. Returns
  /// the new value.
  bool operator=(bool iValue);
  /// Assigns a different value, saving the file if iSave; an equal value does nothing.
  void SetValue(bool iValue, bool iSave);

  PLXUnicodeString GetValueString() const override;
  void SetValueString(const PLXUnicodeString& iText, bool iSave) override;
  [[nodiscard]] bool IsDefault() const override;
  void ResetValue(bool iSave) override;

  /// Reads "true"/"1" and "false"/"0" into oValue; any other text returns false and leaves it.
  static bool ParseText(const PLXUnicodeString& iText, bool& oValue);

 private:
  bool _value;
  bool _default;
};
