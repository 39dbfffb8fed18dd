/// @file
/// A debug variable holding a text; any text sets it unchanged.
#pragma once

#include "PLXUnicodeString.h"
#include "QORUtDebugVariable.h"
#include "QORUtGeneralExport.h"

class ExportedByQORUtGeneral QORUtDebugVariableString : public QORUtDebugVariable {
 public:
  /// Registers the variable, then takes the value saved for iName in the debug variable file, if
  /// any (without saving); the default stays iDefault.
  QORUtDebugVariableString(const PLXUnicodeString& iName, const PLXUnicodeString& iDefault,
                           const PLXUnicodeString& iFile, int iLine);
  ~QORUtDebugVariableString() override;

  QORUtDebugVariableString* ToDbgString() override;

  /// Valid until the value next changes.
  [[nodiscard]] const PLXUnicodeString& GetValue() const { return _value; }
  operator const PLXUnicodeString&() const { return _value; }
  [[nodiscard]] const PLXUnicodeString& GetDefault() const { return _default; }

  /// Assigns a different value and saves the file at once; an equal value does nothing. Returns
  /// the new value.
  const PLXUnicodeString& operator=(const PLXUnicodeString& iValue);
  /// Assigns a different value, saving the file if iSave; an equal value does nothing.
  void SetValue(const PLXUnicodeString& iValue, bool iSave);

  PLXUnicodeString GetValueString() const override;
  /// The same as SetValue: the text becomes the value.
  void SetValueString(const PLXUnicodeString& iText, bool iSave) override;
  [[nodiscard]] bool IsDefault() const override;
  void ResetValue(bool iSave) override;

 private:
  PLXUnicodeString _value;
  PLXUnicodeString _default;
};
