/// @file
/// The platform's 1-based list of weak references: it never keeps an object alive. Elements are the
/// same when they refer to objects of the same identity; a reference whose object is gone has a
/// null identity (RemoveNulls drops it).
#pragma once

#include "PLXBaseUnknown_WR.h"
#include "PLXListVal.h"
#include "PLXPlatformExport.h"

class ExportedByPLXPlatform PLXListValPLXBaseUnknown_WR
    : public PLXListVal<PLXBaseUnknown_WR, PLXListWeakTraits> {
 public:
  using PLXListVal::PLXListVal;
  PLXListValPLXBaseUnknown_WR() = default;
  PLXListValPLXBaseUnknown_WR(const PLXListValPLXBaseUnknown_WR&) = default;
  PLXListValPLXBaseUnknown_WR(PLXListValPLXBaseUnknown_WR&&) noexcept = default;
  PLXListValPLXBaseUnknown_WR& operator=(const PLXListValPLXBaseUnknown_WR&) = default;
  PLXListValPLXBaseUnknown_WR& operator=(PLXListValPLXBaseUnknown_WR&&) noexcept = default;
  ~PLXListValPLXBaseUnknown_WR() override;
};
