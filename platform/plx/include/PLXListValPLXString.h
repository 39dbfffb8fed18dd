/// @file
/// The platform's 1-based list of narrow strings; elements are the same when their texts are equal.
#pragma once

#include "PLXListVal.h"
#include "PLXPlatformExport.h"
#include "PLXString.h"

class ExportedByPLXPlatform PLXListValPLXString
    : public PLXListVal<PLXString, PLXListValueTraits<PLXString>> {
 public:
  using PLXListVal::PLXListVal;
  PLXListValPLXString() = default;
  PLXListValPLXString(const PLXListValPLXString&) = default;
  PLXListValPLXString(PLXListValPLXString&&) noexcept = default;
  PLXListValPLXString& operator=(const PLXListValPLXString&) = default;
  PLXListValPLXString& operator=(PLXListValPLXString&&) noexcept = default;
  ~PLXListValPLXString() override;
};
