/// @file
/// The library's empty base for user-interface notifications that other modules define.
#pragma once

#include "PLXNotification.h"
#include "QORUtGeneralExport.h"

class PLXMetaClass;

class ExportedByQORUtGeneral QORUiBaseNotification : public PLXNotification {
 public:
  QORUiBaseNotification();
  ~QORUiBaseNotification() override;

  PLXMetaClass* GetMetaObject() const override;
  const char* IsA() const override;
  int IsAKindOf(const char* iClassName) const override;

  /// The meta object "QORUiBaseNotification", based on PLXNotification; built on first call.
  static PLXMetaClass* MetaObject();
  static const GUID& ClassId();
  static const char* ClassName();
  /// Always null.
  static PLXBaseUnknown* CreateItself();

 private:
  static PLXMetaClass* meta_object;
};
