/// @file
/// The handlers to tell about one application event, held by weak reference: a handler that goes
/// away is simply skipped. The application environment keeps its shutdown listeners in one.
#pragma once

#include "PLXBaseUnknown.h"
#include "PLXListValPLXBaseUnknown_WR.h"
#include "QORUtGeneralExport.h"

class PLXMetaClass;

class ExportedByQORUtGeneral QORAppNotificationListeners : public PLXBaseUnknown {
 public:
  QORAppNotificationListeners();
  QORAppNotificationListeners(const QORAppNotificationListeners&) = delete;
  QORAppNotificationListeners& operator=(const QORAppNotificationListeners&) = delete;
  /// Empties the list.
  ~QORAppNotificationListeners() override;

  /// Appends a weak reference to iObject's QORIAppNotificationHandler face and returns S_OK; an
  /// object added twice is told twice. A null object, or one without the handler interface,
  /// leaves the list unchanged and gives 0xA0.
  HRESULT AddListener(PLXBaseUnknown* iObject);
  /// Removes the first entry designating iObject's handler face and returns S_OK (also when it
  /// was not listed); 0xA0 as AddListener.
  HRESULT RemoveListener(PLXBaseUnknown* iObject);
  /// The first live handler whose class is iClassName or derives from it, without a reference
  /// for the caller; null for a null name or when none matches.
  PLXBaseUnknown* GetListener(const char* iClassName);
  /// Calls HandleNotification on every live handler, in the order they were added; returns S_OK.
  /// The walk goes over the list as it was when the call began: handlers may add or remove
  /// listeners, themselves included, from their notification; one added is first told by the
  /// next call, one removed is still told by this one.
  HRESULT FireNotification();
  /// Empties the list and gives its storage back; returns S_OK.
  HRESULT Destroy();
  /// Empties the list, then tells the handlers it held, as FireNotification. A handler that fires
  /// again or shuts the application down from its notification finds the list empty, so each
  /// handler is told at most once; returns S_OK.
  HRESULT FireNotificationAndDestroy();

  /// The number of entries, dead ones included.
  [[nodiscard]] int Size() const { return _listeners.Size(); }

  PLXMetaClass* GetMetaObject() const override;
  const char* IsA() const override;
  int IsAKindOf(const char* iClassName) const override;

  /// The meta object "QORAppNotificationListeners", based on PLXBaseUnknown; built on first call.
  static PLXMetaClass* MetaObject();
  static const GUID& ClassId();
  static const char* ClassName();
  /// Always null.
  static PLXBaseUnknown* CreateItself();

 private:
  /// Tells the live handlers of the iCount entries from iListeners on.
  static HRESULT Notify(const PLXBaseUnknown_WR* iListeners, int iCount);

  static PLXMetaClass* meta_object;

  /// Each entry designates the QORIAppNotificationHandler face of its object.
  PLXListValPLXBaseUnknown_WR _listeners;
};
