/// @file
/// Offered by long tasks that report their progress to a progress display while they run.
#pragma once

#include "PLXBaseUnknown_var.h"
#include "QORUtGeneralExport.h"
#include "QORUtInterfaceMacros.h"

class QORIUiTaskProgressVisu;

ExportedByQORUtGeneral extern const IID IID_QORIUiTaskWithProgress;

class ExportedByQORUtGeneral QORIUiTaskWithProgress : public PLXBaseUnknown {
  QORUT_DECLARE_INTERFACE(QORIUiTaskWithProgress);

  /// Runs the task, reporting to iProgress (which may be null: then nothing is shown).
  virtual HRESULT RunWithProgress(QORIUiTaskProgressVisu* iProgress) = 0;
};

PLX_DECLARE_INTERFACE_HANDLE(ExportedByQORUtGeneral, QORIUiTaskWithProgress);
