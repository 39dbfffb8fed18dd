/// @file
/// Marks the drawing entities that are blocks. It has no operation of its own: answering the
/// query for it is the whole information.
#pragma once

#include "PLXBaseUnknown_var.h"
#include "QORUtGeneralExport.h"
#include "QORUtInterfaceMacros.h"

ExportedByQORUtGeneral extern const IID IID_QORIDwBlockEntity;

class ExportedByQORUtGeneral QORIDwBlockEntity : public PLXBaseUnknown {
  QORUT_DECLARE_INTERFACE(QORIDwBlockEntity);
};

PLX_DECLARE_INTERFACE_HANDLE(ExportedByQORUtGeneral, QORIDwBlockEntity);
