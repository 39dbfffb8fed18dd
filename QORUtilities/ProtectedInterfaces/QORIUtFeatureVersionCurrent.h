/// @file
/// Offered by features that know whether they were built by the current version of their
/// algorithm.
#pragma once

#include "PLXBaseUnknown_var.h"
#include "QORUtGeneralExport.h"
#include "QORUtInterfaceMacros.h"

ExportedByQORUtGeneral extern const IID IID_QORIUtFeatureVersionCurrent;

class ExportedByQORUtGeneral QORIUtFeatureVersionCurrent : public PLXBaseUnknown {
  QORUT_DECLARE_INTERFACE(QORIUtFeatureVersionCurrent);

  /// Sets oCurrent to whether the feature is of the current version.
  virtual HRESULT IsVersionCurrent(bool& oCurrent) const = 0;
};

PLX_DECLARE_INTERFACE_HANDLE(ExportedByQORUtGeneral, QORIUtFeatureVersionCurrent);
