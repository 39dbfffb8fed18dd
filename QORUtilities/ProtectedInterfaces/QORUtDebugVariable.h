/// @file
/// A named, typed value that a developer declares in a source file to switch diagnostics on or to
/// tune behaviour without rebuilding. Every variable of the process registers itself by name in
/// one registry, remembers where it was declared and, in the development stage, keeps a value that
/// differs from its default across restarts through the debug variable file.
#pragma once

#include "PLXTypes.h"
#include "PLXUnicodeString.h"
#include "QORUtGeneralExport.h"

class PLXListPtrQORUtDebugVariable;
class QORUtDebugVariableBool;
class QORUtDebugVariableDouble;
class QORUtDebugVariableInt;
class QORUtDebugVariableString;

class ExportedByQORUtGeneral QORUtDebugVariable {
 public:
  /// A function without arguments or result, called by CallCallBack.
  using CallBack = void (*)();

  /// Unregisters the variable: removes the registry entry under its name, whichever variable
  /// that entry designates.
  virtual ~QORUtDebugVariable();

  QORUtDebugVariable(const QORUtDebugVariable&) = delete;
  QORUtDebugVariable& operator=(const QORUtDebugVariable&) = delete;

  /// The variable as its typed class, or null when it is of another type.
  virtual QORUtDebugVariableBool* ToDbgBool();
  virtual QORUtDebugVariableInt* ToDbgInt();
  virtual QORUtDebugVariableDouble* ToDbgDouble();
  virtual QORUtDebugVariableString* ToDbgString();

  /// Calls the callback when one is set; otherwise does nothing. No setter calls it: whoever
  /// changes a value decides, guided by GetExecuteOnChange.
  virtual void CallCallBack();

  /// The current value as text: "true"/"false", "\%d", "\%g", or the string itself.
  virtual PLXUnicodeString GetValueString() const = 0;
  /// Parses iText for the variable's type; a text that does not parse is ignored. When the parsed
  /// value differs from the current one it becomes the value, and the file is saved if iSave.
  virtual void SetValueString(const PLXUnicodeString& iText, bool iSave) = 0;
  [[nodiscard]] virtual bool IsDefault() const = 0;
  /// Gives the variable its default back when it differs, saving the file if iSave.
  virtual void ResetValue(bool iSave) = 0;

  /// Enters the variable in the registry under its name. When the name is already registered the
  /// earlier variable keeps the entry and this one stays outside the registry.
  void Register();
  /// Removes the registry entry under the variable's name, whichever variable it designates.
  void Unregister();

  [[nodiscard]] const PLXUnicodeString& GetName() const { return _name; }
  /// The path of the declaring source file, as the declaration gave it.
  [[nodiscard]] PLXUnicodeString GetFile() const { return _file; }
  [[nodiscard]] int GetLine() const { return _line; }
  /// "\<file\>, line \<line\>", as 'C:\\src\\a, line 12'.
  [[nodiscard]] PLXUnicodeString GetLocation() const;

  void SetCallBack(CallBack iCallBack, bool iExecuteOnChange);
  [[nodiscard]] CallBack GetCallBack() const { return _callBack; }
  [[nodiscard]] bool GetExecuteOnChange() const { return _executeOnChange; }

  /// The registered variable named iName, or null.
  [[nodiscard]] static QORUtDebugVariable* GetByName(const PLXUnicodeString& iName);
  /// Appends every registered variable to ioList in increasing order of name; ioList is not
  /// emptied first.
  static void GetAll(PLXListPtrQORUtDebugVariable& ioList);

  /// The value of the registered variable iName. False, with oValue unchanged, when no variable
  /// has that name or it is of another type.
  static bool GetValue(const PLXUnicodeString& iName, bool& oValue);
  static bool GetValue(const PLXUnicodeString& iName, int& oValue);
  static bool GetValue(const PLXUnicodeString& iName, double& oValue);
  static bool GetValue(const PLXUnicodeString& iName, PLXUnicodeString& oValue);

  /// Sets the registered variable iName. False, with nothing changed, when no variable has that
  /// name or it is of another type. Otherwise true; a value equal to the current one changes
  /// nothing and saves nothing, a different one is assigned and the file saved if iSave.
  static bool SetValue(const PLXUnicodeString& iName, bool iValue, bool iSave);
  static bool SetValue(const PLXUnicodeString& iName, int iValue, bool iSave);
  static bool SetValue(const PLXUnicodeString& iName, double iValue, bool iSave);
  static bool SetValue(const PLXUnicodeString& iName, const PLXUnicodeString& iValue, bool iSave);
  /// For a string variable only: the text is not parsed for the other types.
  static bool SetValue(const PLXUnicodeString& iName, const char* iValue, bool iSave);

  /// Switches the process to testing mode for good: the values read from the ordinary file are
  /// dropped, saves go to the testing file, and every registered variable is reset to its
  /// default without saving.
  static void SetTesting();

  /// How this process's latest save of the debug variable file ended: S_OK when the values
  /// reached the file; S_FALSE when no save has been due (outside the development stage, without
  /// a settings folder, or none yet); E_FAIL when the file was left as it was, oProblem (left
  /// untouched otherwise) then saying why.
  static HRESULT GetLastSaveResult(PLXUnicodeString& oProblem);

 protected:
  /// Sets the fields; no callback, execute on change. Does not register.
  QORUtDebugVariable(const PLXUnicodeString& iName, const PLXUnicodeString& iFile, int iLine);

  /// Saves the debug variable file (in the development stage only).
  static void Save();
  /// Records that this process changed the variable's value, then saves when iSave. A save
  /// writes the values this process changed and keeps, for the others, what the file holds
  /// then, so that processes saving in turn never undo each other's changes.
  void Changed(bool iSave);
  /// The saved-value step of a typed variable's construction: takes the value the file holds
  /// under the name, if any, as SetValueString(value, false) would. That value is the file's,
  /// not a change of this process's, so it is not recorded as one: a later save keeps what the
  /// file holds for the variable then, which another process may have saved since.
  void TakeSavedValue();

 private:
  PLXUnicodeString _name;
  PLXUnicodeString _file;
  int _line;
  CallBack _callBack = nullptr;
  bool _executeOnChange = true;
  bool _takingSavedValue = false;  // while TakeSavedValue runs
};
