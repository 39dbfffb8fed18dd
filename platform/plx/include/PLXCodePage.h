/// @file
/// Conversions between byte arrays and their text encodings: standard Base64 (RFC 4648, the
/// alphabet with "+" and "/", "=" padding).
#pragma once

#include <cstddef>

#include "PLXPlatformExport.h"
#include "PLXString.h"
#include "PLXTypes.h"

class ExportedByPLXPlatform PLXCodePage {
 public:
  /// Decodes the Base64 text iText (null-terminated). Line breaks, spaces and tabs in it are
  /// skipped; the padding may be left out. On S_OK oBytes is a new array of oCount bytes that
  /// the caller deletes with delete[] (null when oCount is 0). On failure (E_INVALIDARG for a
  /// null text or a character outside the alphabet, a misplaced "=" or a length no Base64 text
  /// has; E_OUTOFMEMORY) oBytes is null and oCount 0, so deleting oBytes is always right.
  static HRESULT ConvertFromBase64(const char* iText, unsigned char*& oBytes, std::size_t& oCount);
  /// Encodes iCount bytes at iBytes as Base64 with padding and no line breaks into oText.
  /// E_INVALIDARG, oText untouched, for null bytes with a nonzero count.
  static HRESULT ConvertToBase64(const unsigned char* iBytes, std::size_t iCount, PLXString& oText);

  PLXCodePage() = delete;
};
