/// @file
/// An error that reports a fault inside the application rather than a user's mistake.
#pragma once

#include "PLXError.h"

class ExportedByPLXPlatform PLXInternalError : public PLXError {
 public:
  using PLXError::PLXError;
  PLXInternalError(const PLXInternalError& iOther) = default;
  PLXInternalError& operator=(const PLXInternalError& iOther) = default;
  ~PLXInternalError() override;

  PLXMetaClass* GetMetaObject() const override;
  const char* IsA() const override;
  int IsAKindOf(const char* iClassName) const override;
  PLXError* CloneSelf() const override;
  static PLXMetaClass* MetaObject();
  static const GUID& ClassId();
  static const char* ClassName();
};
