/// @file
/// The platform's 1-based list of counted handles: each element holds one reference. Elements are
/// the same when their objects have the same identity, so handles on two interfaces of one object
/// count as one element; equality of lists compares the handles' pointers.
#pragma once

#include "PLXBaseUnknown_var.h"
#include "PLXListVal.h"
#include "PLXPlatformExport.h"

class ExportedByPLXPlatform PLXListValPLXBaseUnknown_var
    : public PLXListVal<PLXBaseUnknown_var, PLXListHandleTraits> {
 public:
  using PLXListVal::PLXListVal;
  PLXListValPLXBaseUnknown_var() = default;
  PLXListValPLXBaseUnknown_var(const PLXListValPLXBaseUnknown_var&) = default;
  PLXListValPLXBaseUnknown_var(PLXListValPLXBaseUnknown_var&&) noexcept = default;
  PLXListValPLXBaseUnknown_var& operator=(const PLXListValPLXBaseUnknown_var&) = default;
  PLXListValPLXBaseUnknown_var& operator=(PLXListValPLXBaseUnknown_var&&) noexcept = default;
  ~PLXListValPLXBaseUnknown_var() override;
};
