/// @file
/// Shows the progress of a long task to the user: a title, a message, a bar over a range of
/// steps, and a cancel button whose use the task polls.
#pragma once

#include "PLXBaseUnknown_var.h"
#include "QORUtGeneralExport.h"
#include "QORUtInterfaceMacros.h"

class PLXUnicodeString;

ExportedByQORUtGeneral extern const IID IID_QORIUiTaskProgressVisu;

class ExportedByQORUtGeneral QORIUiTaskProgressVisu : public PLXBaseUnknown {
  QORUT_DECLARE_INTERFACE(QORIUiTaskProgressVisu);

  /// Shows the progress display for a task of iStepCount steps, starting at step 0.
  virtual HRESULT StartTask(const PLXUnicodeString& iTitle, int iStepCount) = 0;
  virtual HRESULT SetTitle(const PLXUnicodeString& iTitle) = 0;
  virtual HRESULT SetMessage(const PLXUnicodeString& iMessage) = 0;
  virtual HRESULT SetRange(int iMinimum, int iMaximum) = 0;
  virtual HRESULT SetPosition(int iPosition) = 0;
  /// Advances the position by iIncrement steps, stopping at the end of the range.
  virtual HRESULT Step(int iIncrement) = 0;
  virtual HRESULT ShowCancelButton(bool iShow) = 0;
  /// Sets oCancelled to whether the user asked to cancel since the task started.
  virtual HRESULT IsCancelRequested(bool& oCancelled) = 0;
  /// Redraws the display and lets the user interface process its pending input.
  virtual HRESULT Refresh() = 0;
  /// Closes the progress display.
  virtual HRESULT EndTask() = 0;
};

PLX_DECLARE_INTERFACE_HANDLE(ExportedByQORUtGeneral, QORIUiTaskProgressVisu);
