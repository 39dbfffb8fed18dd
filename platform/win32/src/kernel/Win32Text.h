// Conversions between the layer's wide texts (UTF-32 on Linux) and UTF-8, and the copy of a
// text into a caller's buffer. Internal to the layer.
#pragma once

#include <cstring>
#include <string>

#include "PLXUnicodeString.h"
#include "Win32Types.h"

namespace win32_text {

inline std::wstring FromUTF8(const std::string& iText) {
  PLXUnicodeString text;
  text.BuildFromUTF8(iText.data(), iText.size());
  return text.ConvertToWChar();
}

// Wide characters that are not Unicode scalar values come out as U+FFFD.
inline std::string ToUTF8(const wchar_t* iText) {
  if (!iText) return std::string();
  return PLXUnicodeString(iText).ConvertToUTF8();
}

}  // namespace win32_text
