// The debug variable file: the XML file in the user's settings folder through which the values of
// debug variables that differ from their defaults survive a restart, read once per process and
// rewritten whole on every saving change, in the development stage only. Internal to the library.
#pragma once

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
  // Rewrites the file from the registered variables, in the development stage only. The new text
  // goes to a temporary file beside the old one, which then replaces it: a failed or interrupted
  // save leaves the previous file whole. Values kept in the file for variables that this process
  // does not register are carried over.
  static void SaveDebugVariables();
  // Drops the values read so far and switches saves to the testing file, once and for good.
  static void EnterTestingMode();
  [[nodiscard]] static bool IsTesting();
};
