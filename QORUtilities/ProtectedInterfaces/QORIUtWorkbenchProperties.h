/// @file
/// Describes a workbench of the application; the component that describes a workbench is found
/// by its name through QORUtWorkbenchServices.
#pragma once

#include "PLXBaseUnknown_var.h"
#include "QORUtGeneralExport.h"
#include "QORUtInterfaceMacros.h"

class PLXString;

ExportedByQORUtGeneral extern const IID IID_QORIUtWorkbenchProperties;

class ExportedByQORUtGeneral QORIUtWorkbenchProperties : public PLXBaseUnknown {
  QORUT_DECLARE_INTERFACE(QORIUtWorkbenchProperties);

  /// The command started when the workbench is entered.
  virtual PLXString GetDefaultCommand() const = 0;
};

PLX_DECLARE_INTERFACE_HANDLE(ExportedByQORUtGeneral, QORIUtWorkbenchProperties);
