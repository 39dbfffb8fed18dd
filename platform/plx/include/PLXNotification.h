/// @file
/// The base of the platform's notifications: a counted component that modules send to tell others
/// about an event. Modules derive their notifications from it.
#pragma once

#include "PLXBaseUnknown.h"

class ExportedByPLXPlatform PLXNotification : public PLXBaseUnknown {
 public:
  /// iKind is the notification's kind, kept for the receivers; modules pass 0 for a plain one.
  explicit PLXNotification(int iKind = 0);
  PLXNotification(const PLXNotification& iOther);
  PLXNotification& operator=(const PLXNotification& iOther);
  ~PLXNotification() override;

  int GetKind() const { return _kind; }

  PLXMetaClass* GetMetaObject() const override;
  const char* IsA() const override;
  int IsAKindOf(const char* iClassName) const override;

  /// The meta object "PLXNotification", based on PLXBaseUnknown.
  static PLXMetaClass* MetaObject();
  static const GUID& ClassId();
  static const char* ClassName();

 private:
  int _kind;
};
