/// @file
/// Offered by objects that name the command which edits them, so that a double click or the
/// context menu can start it.
#pragma once

#include "PLXBaseUnknown_var.h"
#include "QORUtGeneralExport.h"
#include "QORUtInterfaceMacros.h"

class PLXUnicodeString;

ExportedByQORUtGeneral extern const IID IID_QORIUtGetEditCommand;

class ExportedByQORUtGeneral QORIUtGetEditCommand : public PLXBaseUnknown {
  QORUT_DECLARE_INTERFACE(QORIUtGetEditCommand);

  /// oCommandName receives the name of the edit command; unchanged when there is none.
  virtual HRESULT GetEditCommandName(PLXUnicodeString& oCommandName) const = 0;
  /// oArgument receives the argument the edit command is started with.
  virtual HRESULT GetEditCommandArgument(PLXUnicodeString& oArgument) const = 0;
  /// Sets oCanEdit to whether the object can be edited now.
  virtual HRESULT CanEdit(bool& oCanEdit) const = 0;
};

PLX_DECLARE_INTERFACE_HANDLE(ExportedByQORUtGeneral, QORIUtGetEditCommand);
