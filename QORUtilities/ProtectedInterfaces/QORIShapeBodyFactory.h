/// @file
/// Offered by modules that build solid bodies from named shapes.
#pragma once

#include "PLXBaseUnknown_var.h"
#include "QORUtGeneralExport.h"
#include "QORUtInterfaceMacros.h"

class PLXUnicodeString;

ExportedByQORUtGeneral extern const IID IID_QORIShapeBodyFactory;

class ExportedByQORUtGeneral QORIShapeBodyFactory : public PLXBaseUnknown {
  QORUT_DECLARE_INTERFACE(QORIShapeBodyFactory);

  /// Sets oCanCreate to whether a body of the shape named iShapeName can be built.
  virtual HRESULT CanCreateBody(const PLXUnicodeString& iShapeName, bool& oCanCreate) const = 0;
  /// oBody receives a new body of the shape named iShapeName; unchanged on failure.
  virtual HRESULT CreateBody(const PLXUnicodeString& iShapeName, PLXBaseUnknown_var& oBody) = 0;
};

PLX_DECLARE_INTERFACE_HANDLE(ExportedByQORUtGeneral, QORIShapeBodyFactory);
