/// @file
/// Offered by components that carry their own geometric tolerance (a document, a model); the
/// library's tolerance values are read from it.
#pragma once

#include "PLXBaseUnknown_var.h"
#include "QORUtGeneralExport.h"
#include "QORUtInterfaceMacros.h"

class PLXTolerance;

ExportedByQORUtGeneral extern const IID IID_QORIUtToleranceProvider;

class ExportedByQORUtGeneral QORIUtToleranceProvider : public PLXBaseUnknown {
  QORUT_DECLARE_INTERFACE(QORIUtToleranceProvider);

  /// Makes iTolerance the component's tolerance; the component does not take ownership.
  virtual HRESULT SetTolerance(const PLXTolerance* iTolerance) = 0;
  /// The component's tolerance object, or null when it has none; the component keeps ownership.
  virtual const PLXTolerance* GetTolerance() = 0;
};

PLX_DECLARE_INTERFACE_HANDLE(ExportedByQORUtGeneral, QORIUtToleranceProvider);
