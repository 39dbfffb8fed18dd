/// @file
/// Offered by dimensions that refer to the feature they measure.
#pragma once

#include "PLXBaseUnknown_var.h"
#include "QORUtGeneralExport.h"
#include "QORUtInterfaceMacros.h"

ExportedByQORUtGeneral extern const IID IID_QORIUtDimFeatureRef;

class ExportedByQORUtGeneral QORIUtDimFeatureRef : public PLXBaseUnknown {
  QORUT_DECLARE_INTERFACE(QORIUtDimFeatureRef);

  /// oFeature receives the feature the dimension measures; unchanged when there is none.
  virtual HRESULT GetReferencedFeature(PLXBaseUnknown_var& oFeature) const = 0;
  virtual HRESULT SetReferencedFeature(const PLXBaseUnknown_var& iFeature) = 0;
};

PLX_DECLARE_INTERFACE_HANDLE(ExportedByQORUtGeneral, QORIUtDimFeatureRef);
