/// @file
/// Offered by a component that runs computations on behalf of other processes: it takes one
/// request text and answers with one result text.
#pragma once

#include "PLXBaseUnknown_var.h"
#include "QORUtGeneralExport.h"
#include "QORUtInterfaceMacros.h"

class PLXUnicodeString;

ExportedByQORUtGeneral extern const IID IID_QORIComputeServer;

class ExportedByQORUtGeneral QORIComputeServer : public PLXBaseUnknown {
  QORUT_DECLARE_INTERFACE(QORIComputeServer);

  /// Runs the request iRequest; oAnswer is written on success only.
  virtual HRESULT Compute(const PLXUnicodeString& iRequest, PLXUnicodeString& oAnswer) = 0;
};

PLX_DECLARE_INTERFACE_HANDLE(ExportedByQORUtGeneral, QORIComputeServer);
