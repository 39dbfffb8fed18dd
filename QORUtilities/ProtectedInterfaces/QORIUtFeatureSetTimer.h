/// @file
/// Receives the times measured for feature sets while performance measurement is active.
#pragma once

#include "PLXBaseUnknown_var.h"
#include "QORUtGeneralExport.h"
#include "QORUtInterfaceMacros.h"

class PLXUnicodeString;

ExportedByQORUtGeneral extern const IID IID_QORIUtFeatureSetTimer;

class ExportedByQORUtGeneral QORIUtFeatureSetTimer : public PLXBaseUnknown {
  QORUT_DECLARE_INTERFACE(QORIUtFeatureSetTimer);

  /// Records that the feature set named iFeatureSet took iSeconds.
  virtual HRESULT ReportElapsedTime(const PLXUnicodeString& iFeatureSet, double iSeconds) = 0;
};

PLX_DECLARE_INTERFACE_HANDLE(ExportedByQORUtGeneral, QORIUtFeatureSetTimer);
