/// @file
/// Offered by named objects that a name filter may hide from lists shown to the user.
#pragma once

#include "PLXBaseUnknown_var.h"
#include "QORUtGeneralExport.h"
#include "QORUtInterfaceMacros.h"

class PLXUnicodeString;

ExportedByQORUtGeneral extern const IID IID_QORIUtFilteredNamedObject;

class ExportedByQORUtGeneral QORIUtFilteredNamedObject : public PLXBaseUnknown {
  QORUT_DECLARE_INTERFACE(QORIUtFilteredNamedObject);

  /// Sets oFiltered to whether the filter text iFilter hides the object.
  virtual HRESULT IsFilteredOut(const PLXUnicodeString& iFilter, bool& oFiltered) const = 0;
};

PLX_DECLARE_INTERFACE_HANDLE(ExportedByQORUtGeneral, QORIUtFilteredNamedObject);
