/// @file
/// Offered by tree nodes that decide whether a double click expands them.
#pragma once

#include "PLXBaseUnknown_var.h"
#include "QORUtGeneralExport.h"
#include "QORUtInterfaceMacros.h"

ExportedByQORUtGeneral extern const IID IID_QORIUtExpandNodeOnDClick;

class ExportedByQORUtGeneral QORIUtExpandNodeOnDClick : public PLXBaseUnknown {
  QORUT_DECLARE_INTERFACE(QORIUtExpandNodeOnDClick);

  /// Sets oExpand to whether a double click on the node expands it.
  virtual HRESULT ExpandOnDoubleClick(bool& oExpand) = 0;
};

PLX_DECLARE_INTERFACE_HANDLE(ExportedByQORUtGeneral, QORIUtExpandNodeOnDClick);
