/// @file
/// The platform's 1-based list of Unicode strings; elements are the same when their texts are
/// equal.
#pragma once

#include "PLXListVal.h"
#include "PLXPlatformExport.h"
#include "PLXUnicodeString.h"

class ExportedByPLXPlatform PLXListValPLXUnicodeString
    : public PLXListVal<PLXUnicodeString, PLXListValueTraits<PLXUnicodeString>> {
 public:
  using PLXListVal::PLXListVal;
  PLXListValPLXUnicodeString() = default;
  PLXListValPLXUnicodeString(const PLXListValPLXUnicodeString&) = default;
  PLXListValPLXUnicodeString(PLXListValPLXUnicodeString&&) noexcept = default;
  PLXListValPLXUnicodeString& operator=(const PLXListValPLXUnicodeString&) = default;
  PLXListValPLXUnicodeString& operator=(PLXListValPLXUnicodeString&&) noexcept = default;
  ~PLXListValPLXUnicodeString() override;
};
