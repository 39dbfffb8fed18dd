/// @file
/// Offered by objects that want to hear about an application event, such as its shutdown: the
/// application environment keeps weak references to them and calls each one when the event comes.
#pragma once

#include "PLXBaseUnknown_var.h"
#include "QORUtGeneralExport.h"
#include "QORUtInterfaceMacros.h"

ExportedByQORUtGeneral extern const IID IID_QORIAppNotificationHandler;

class ExportedByQORUtGeneral QORIAppNotificationHandler : public PLXBaseUnknown {
  QORUT_DECLARE_INTERFACE(QORIAppNotificationHandler);

  /// Called once per notification; the caller does not look at the result.
  virtual HRESULT HandleNotification() = 0;
};

PLX_DECLARE_INTERFACE_HANDLE(ExportedByQORUtGeneral, QORIAppNotificationHandler);
