// The debug variable file: the XML file in the user's settings folder through which the values of
// debug variables that differ from their defaults survive a restart, read once per process and
// rewritten whole on every saving change, in the development stage only. Internal to the library.
#pragma once

#include "PLXTypes.h"
#include "PLXUnicodeString.h"

class QORUtDebugVariableFile {
 public:
  // Building the object is the load step: the empty table of saved values and the element and
  // attribute names exist (kept if a variable built earlier made them), then the saved values are
  // read in the development stage. Destroying it at unload drops the table for good.
  QORUtDebugVariableFile();
  QORUtDebugVariableFile(const QORUtDebugVariableFile&) = delete;
  QORUtDebugVariableFile& operator=(const QORUtDebugVariableFile&) = delete;
  ~QORUtDebugVariableFile();

  // "QORUtDebugVariables.xml" (or "QORUtDebugVariablesTesting.xml" in testing mode) in the
  // settings folder; empty when no settings folder is set.
  [[nodiscard]] static PLXUnicodeString GetDebugVariablesFilePath();
  // Reads the saved values into the table, at most once per process and only in the development
  // stage; a missing, empty or malformed file leaves the table as it was.
  static void LoadSavedValues();
  // The saved value text of iName; false, with oValue unchanged, when there is none or the
  // process is outside the development stage.
  static bool GetSavedValue(const PLXUnicodeString& iName, PLXUnicodeString& oValue);
  // Rewrites the file, in the development stage only. Saves are serialised between processes
  // by the advisory lock of the settings folder, held while the file is read again, merged and
  // replaced: the file gets the values this process changed, keeps what it holds for the other
  // registered variables and for variables this process does not register, and lists them all
  // in increasing order of name. The new text goes to a temporary file beside the old one, which
  // then replaces it: a failed or interrupted save leaves the previous file whole, and a later
  // save removes the temporary files such a save left. A file that exists but cannot be read,
  // or is not a regular file, is never replaced; a damaged one (not XML) is kept beside the new
  // one as "<name>.damaged-<UTC time>". Failures and kept files are reported on the trace.
  static void SaveDebugVariables();
  // Records that this process changed the value of the variable iName.
  static void NoteChange(const PLXUnicodeString& iName);
  // The outcome of the latest save (see QORUtDebugVariable::GetLastSaveResult).
  static HRESULT GetLastSaveResult(PLXUnicodeString& oProblem);
  // Drops the values read so far and switches saves to the testing file, once and for good.
  static void EnterTestingMode();
  [[nodiscard]] static bool IsTesting();
};
