/*
 * Implements a string of bytes held in one std::string, with case mapping that reads those bytes
 * as UTF-8. Positions and lengths count bytes, not characters. Searching is done here, while
 * cutting, replacing and stripping go to the shared edit templates, and number conversions go to
 * the checked printf and scanf wrappers. Case mapping handles ASCII in place and sends other text
 * through UTF-16 and back.
 */
#include "PLXString.h"

#include <algorithm>
#include <cstring>
#include <ostream>

#include "PLXStringCodec.h"
#include "PLXStringEdits.h"
#include "PLXStringNumbers.h"

namespace {

bool IsAscii(std::string_view iText) noexcept {
  return std::all_of(iText.begin(), iText.end(),
                     [](char iByte) { return static_cast<unsigned char>(iByte) < 0x80; });
}

// Case mapping of UTF-8 text; bytes that are not UTF-8 come out as U+FFFD.
void MapCase(std::string& ioText, plx_strings::CaseMapping iMapping) {
  // ASCII keeps its length, so it is mapped in place: 'a' (97) becomes 'A' (65). Folding takes the
  // same branch as lower case.
  if (IsAscii(ioText)) {
    for (char& byte : ioText) {
      if (iMapping == plx_strings::CaseMapping::Upper && byte >= 'a' && byte <= 'z') {
        byte = static_cast<char>(byte - 32);
      } else if (iMapping != plx_strings::CaseMapping::Upper && byte >= 'A' && byte <= 'Z') {
        byte = static_cast<char>(byte + 32);
      }
    }
    return;
  }
  // Other text may change its length, so it is built anew: the two bytes of U+0130 become three in
  // lower case, "i" and a combining dot.
  std::u16string wide;
  plx_strings::AppendUtf8AsUtf16(wide, ioText);
  std::string mapped;
  plx_strings::AppendUtf16AsUtf8(mapped, plx_strings::MapCase(wide, iMapping));
  ioText = std::move(mapped);
}

}  // namespace

PLXString::PLXString(const char* iText) : _text(iText ? iText : "") {}

// The count decides the length, so null bytes inside the range are kept. A null pointer or a count
// of zero or less gives an empty string.
PLXString::PLXString(const char* iText, int iByteCount)
    : _text(iText != nullptr && iByteCount > 0
                ? std::string(iText, static_cast<std::size_t>(iByteCount))
                : std::string()) {}

// A negative start searches from 0. A start equal to the length is still allowed, so an empty iSub
// is found at 3 in "abc" from 3, but gives -1 from 4.
int PLXString::FindPosition(const PLXString& iSub, int iStart) const noexcept {
  const std::size_t start = iStart > 0 ? static_cast<std::size_t>(iStart) : 0;
  if (start > _text.size()) return -1;
  const std::size_t found = std::string_view(_text).find(iSub._text, start);
  return found == std::string_view::npos ? -1 : static_cast<int>(found);
}

// The range is cut to the text after the end is computed: start -1 with length 3 on "hello" gives
// "he". A cut may fall inside a multi-byte character.
PLXString PLXString::SubString(int iStart, int iLength) const {
  return PLXString(plx_strings::ClampedSubString(_text, iStart, iLength));
}

PLXString& PLXString::Append(const char* iText) {
  if (iText != nullptr) _text += iText;
  return *this;
}

// Matches do not overlap: replacing "aa" by "b" in "aaa" gives "ba" and returns 1.
int PLXString::ReplaceAll(const PLXString& iOld, const PLXString& iNew) {
  return plx_strings::ReplaceAllUnits(_text, iOld._text, iNew._text);
}

void PLXString::Strip(PLXStripMode iMode, char iChar) {
  plx_strings::StripUnits(_text, iMode, iChar);
}

void PLXString::ToLower() { MapCase(_text, plx_strings::CaseMapping::Lower); }

void PLXString::ToUpper() { MapCase(_text, plx_strings::CaseMapping::Upper); }

// Returns 1 on success, or 0 with the text unchanged. Each overload passes its exact type on,
// because that type decides which formats are accepted: "%d" suits int, while "%ld" is refused
// here.
int PLXString::BuildFromNum(int iValue, const char* iFormat) {
  return plx_strings::FormatNumber(_text, iFormat, iValue) ? 1 : 0;
}
int PLXString::BuildFromNum(unsigned int iValue, const char* iFormat) {
  return plx_strings::FormatNumber(_text, iFormat, iValue) ? 1 : 0;
}
int PLXString::BuildFromNum(long iValue, const char* iFormat) {
  return plx_strings::FormatNumber(_text, iFormat, iValue) ? 1 : 0;
}
int PLXString::BuildFromNum(unsigned long iValue, const char* iFormat) {
  return plx_strings::FormatNumber(_text, iFormat, iValue) ? 1 : 0;
}
int PLXString::BuildFromNum(long long iValue, const char* iFormat) {
  return plx_strings::FormatNumber(_text, iFormat, iValue) ? 1 : 0;
}
int PLXString::BuildFromNum(unsigned long long iValue, const char* iFormat) {
  return plx_strings::FormatNumber(_text, iFormat, iValue) ? 1 : 0;
}
int PLXString::BuildFromNum(double iValue, const char* iFormat) {
  return plx_strings::FormatNumber(_text, iFormat, iValue) ? 1 : 0;
}

// Returns 1 when a value was stored, 0 when the text does not match, and EOF for a refused format,
// a null oValue or text that ends too early. Scanning stops at the first null byte of the text.
int PLXString::ConvertToNum(int* oValue, const char* iFormat) const {
  return plx_strings::ScanNumber(_text.c_str(), iFormat, oValue);
}
int PLXString::ConvertToNum(unsigned int* oValue, const char* iFormat) const {
  return plx_strings::ScanNumber(_text.c_str(), iFormat, oValue);
}
int PLXString::ConvertToNum(long* oValue, const char* iFormat) const {
  return plx_strings::ScanNumber(_text.c_str(), iFormat, oValue);
}
int PLXString::ConvertToNum(unsigned long* oValue, const char* iFormat) const {
  return plx_strings::ScanNumber(_text.c_str(), iFormat, oValue);
}
int PLXString::ConvertToNum(long long* oValue, const char* iFormat) const {
  return plx_strings::ScanNumber(_text.c_str(), iFormat, oValue);
}
int PLXString::ConvertToNum(unsigned long long* oValue, const char* iFormat) const {
  return plx_strings::ScanNumber(_text.c_str(), iFormat, oValue);
}
int PLXString::ConvertToNum(double* oValue, const char* iFormat) const {
  return plx_strings::ScanNumber(_text.c_str(), iFormat, oValue);
}
// Unlike the double overload, this one refuses "%lg", which would store a double into the float.
int PLXString::ConvertToNum(float* oValue, const char* iFormat) const {
  return plx_strings::ScanNumber(_text.c_str(), iFormat, oValue);
}

std::ostream& PLXString::WriteTo(std::ostream& ioStream) const { return ioStream << _text; }
