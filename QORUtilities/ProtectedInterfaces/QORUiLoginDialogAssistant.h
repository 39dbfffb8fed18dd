/// @file
/// Logs the application in without a user at the keyboard. When the environment variable
/// "QORAutoLoginUserName" holds a user name, the assistant watches the top-level windows that
/// the starting thread creates: it closes the data-restoration prompt ("Data Restoration",
/// "RestorePanel") and, when the "Connect" dialog appears, fills in the user name and the
/// password, minimises the dialog and presses its OK button; then it stops watching.
///
/// The password is read when the dialog appears, from the file "QORAutoLoginPassword" in the
/// user's settings folder ("PLXUserSettingPath"). The file must belong to the user and be
/// readable by the user alone (chmod 600); any other file is refused with a message on the
/// debugger output, and the dialog is then left to the user. The password itself is never
/// written anywhere but into the dialog's password field.
#pragma once

#include "QORUtGeneralExport.h"

class ExportedByQORUtGeneral QORUiLoginDialogAssistant {
 public:
  QORUiLoginDialogAssistant() = delete;

  /// Starts watching on the calling thread when "QORAutoLoginUserName" is set and not empty;
  /// does nothing otherwise, and nothing while it is already watching.
  static void Start();

  /// The name of the password file in the settings folder.
  static constexpr const char* kPasswordFileName = "QORAutoLoginPassword";
};
