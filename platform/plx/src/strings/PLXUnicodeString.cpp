/*
 * Keeps text as UTF-16 units in _text and converts it from and to UTF-8, UTF-32 and printed
 * numbers. Null input pointers give empty text, and raw UTF-16 input passes through
 * ReplaceUnpairedSurrogates before it is used. The edits, case mappings and comparisons work on
 * _text through the plx_strings helpers. Numbers take a detour through narrow text: BuildNumber
 * formats and then widens, while the ConvertToNum overloads convert to UTF-8 and then scan.
 */
#include "PLXUnicodeString.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <ostream>
#include <type_traits>

#include "PLXStringCodec.h"
#include "PLXStringEdits.h"
#include "PLXStringNumbers.h"

namespace {

std::u16string FromUtf8(const char* iText, std::size_t iByteCount) {
  std::u16string text;
  if (iText != nullptr) plx_strings::AppendUtf8AsUtf16(text, std::string_view(iText, iByteCount));
  return text;
}

// The units are copied first and repaired in the copy, so the caller's buffer is not changed. The
// null test comes first because a std::u16string cannot be built from a null pointer and a count.
std::u16string FromUtf16(const char16_t* iText, std::size_t iCount) {
  if (iText == nullptr) return std::u16string();
  std::u16string text(iText, iCount);
  plx_strings::ReplaceUnpairedSurrogates(text);
  return text;
}

// Reads each wchar_t as one UTF-32 code point, which fits platforms with a 32-bit wchar_t such as
// Linux.
std::u16string FromUtf32(const wchar_t* iText) {
  std::u16string text;
  if (iText != nullptr) plx_strings::AppendUtf32AsUtf16(text, iText, std::wcslen(iText));
  return text;
}

// Null counts as length 0, because char_traits::length would read through the pointer.
std::size_t NullTerminatedLength(const char16_t* iText) {
  return iText == nullptr ? 0 : std::char_traits<char16_t>::length(iText);
}

}  // namespace

// Short ASCII literals are the common case: they are measured and widened in one pass.
PLXUnicodeString::PLXUnicodeString(const char* iUtf8) {
  if (iUtf8 == nullptr) return;
  // The loop's one comparison accepts bytes 0x01 to 0x7F. Subtracting 1u from a zero byte wraps to
  // the largest unsigned value, so the terminator stops the scan just as 0x80 and above do (0x80 -
  // 1 = 0x7F, which is not below 0x7F).
  std::size_t length = 0;
  while (static_cast<unsigned char>(iUtf8[length]) - 1u < 0x7Fu) ++length;
  // Stopping at the terminator means that every byte was ASCII, and an ASCII byte has the same
  // value as its UTF-16 unit, so no decoding is needed.
  if (iUtf8[length] == '\0') {
    _text = std::u16string(iUtf8, iUtf8 + length);
    return;
  }
  // A non-ASCII byte was met. Measuring resumes where the scan stopped, but decoding starts again
  // from the first byte.
  plx_strings::AppendUtf8AsUtf16(_text,
                                 std::string_view(iUtf8, length + std::strlen(iUtf8 + length)));
}

// The sign is tested before the cast, since a negative count would turn into a huge size_t. Zero
// and negative counts give empty text.
PLXUnicodeString::PLXUnicodeString(const char* iUtf8, int iByteCount)
    : _text(iByteCount > 0 ? FromUtf8(iUtf8, static_cast<std::size_t>(iByteCount))
                           : std::u16string()) {}

// The length comes from the stored data and not from a search for a terminator.
PLXUnicodeString::PLXUnicodeString(const PLXString& iUtf8)
    : _text(FromUtf8(iUtf8.CastToCharPtr(), iUtf8.Data().size())) {}

PLXUnicodeString::PLXUnicodeString(const char16_t* iText)
    : _text(FromUtf16(iText, NullTerminatedLength(iText))) {}

PLXUnicodeString::PLXUnicodeString(const char16_t* iText, int iCount)
    : _text(iCount > 0 ? FromUtf16(iText, static_cast<std::size_t>(iCount)) : std::u16string()) {}

PLXUnicodeString::PLXUnicodeString(std::u16string iText) : _text(std::move(iText)) {
  plx_strings::ReplaceUnpairedSurrogates(_text);
}

PLXUnicodeString::PLXUnicodeString(const wchar_t* iText) : _text(FromUtf32(iText)) {}

PLXUnicodeString::PLXUnicodeString(PLXUnicodeChar iChar) : _text(1, iChar.GetValue()) {}

void PLXUnicodeString::BuildFromUTF8(const char* iText, std::size_t iByteCount) {
  _text = FromUtf8(iText, iByteCount);
}

// FromUtf16 finishes its own copy before _text is assigned, so iText may point into this string's
// own units.
void PLXUnicodeString::BuildFromUTF16(const char16_t* iText, std::size_t iCount) {
  _text = FromUtf16(iText, iCount);
}

void PLXUnicodeString::BuildFromWChar(const wchar_t* iText) { _text = FromUtf32(iText); }

void PLXUnicodeString::BuildFromWChar(const char16_t* iText) {
  _text = FromUtf16(iText, NullTerminatedLength(iText));
}

void PLXUnicodeString::BuildFromChar(const char* iText) {
  _text = FromUtf8(iText, iText ? std::strlen(iText) : 0);
}

std::string PLXUnicodeString::ConvertToUTF8() const {
  std::string text;
  plx_strings::AppendUtf16AsUtf8(text, _text);
  return text;
}

PLXString PLXUnicodeString::ConvertToChar() const { return PLXString(ConvertToUTF8()); }

std::wstring PLXUnicodeString::ConvertToWChar() const {
  std::wstring text;
  plx_strings::AppendUtf16AsUtf32(text, _text);
  return text;
}

// Equal units are answered at once, without building the two folded copies. Otherwise the folds
// decide: "ab" against "AB" gives CaseOnlyDiffers, "ab" against "ac" gives CaseDifferent.
int PLXUnicodeString::CompareIgnoringCase(const PLXUnicodeString& iOther) const {
  if (_text == iOther._text) return CaseIdentical;
  const std::u16string left = plx_strings::MapCase(_text, plx_strings::CaseMapping::Fold);
  const std::u16string right = plx_strings::MapCase(iOther._text, plx_strings::CaseMapping::Fold);
  return left == right ? CaseOnlyDiffers : CaseDifferent;
}

// Returns a zero-based unit index or -1. A negative iStart counts as 0, and iStart is the lowest
// index allowed in both modes. Searching "abcabc" for "abc" from 0 gives 0 forward and 3 backward;
// from 4 both give -1.
int PLXUnicodeString::SearchSubString(const PLXUnicodeString& iSub, int iStart,
                                      PLXSearchMode iMode) const noexcept {
  const std::size_t start = iStart > 0 ? static_cast<std::size_t>(iStart) : 0;
  // A start equal to the size passes, so an empty iSub is still found at the very end.
  if (start > _text.size()) return -1;
  const std::u16string_view text(_text);
  std::size_t found = std::u16string_view::npos;
  if (iMode == PLXSearchModeBackward) {
    found = text.rfind(iSub._text);
    // rfind gives the highest match, so when that one lies before start there is no other at or
    // after it.
    if (found != std::u16string_view::npos && found < start) found = std::u16string_view::npos;
  } else {
    found = text.find(iSub._text, start);
  }
  return found == std::u16string_view::npos ? -1 : static_cast<int>(found);
}

PLXUnicodeString PLXUnicodeString::SubString(int iStart, int iLength) const {
  return PLXUnicodeString(plx_strings::ClampedSubString(_text, iStart, iLength), Trusted{});
}

PLXUnicodeString& PLXUnicodeString::Append(const char* iUtf8) {
  if (iUtf8 != nullptr) plx_strings::AppendUtf8AsUtf16(_text, iUtf8);
  return *this;
}

// Out-of-range positions are clamped: in "abc", -2 inserts at the front and 10 at the end, which
// keeps std::u16string::insert from throwing out_of_range.
void PLXUnicodeString::Insert(int iPos, const PLXUnicodeString& iText) {
  const std::size_t position =
      iPos <= 0 ? 0 : std::min(static_cast<std::size_t>(iPos), _text.size());
  _text.insert(position, iText._text);
}

int PLXUnicodeString::ReplaceAll(const PLXUnicodeString& iOld, const PLXUnicodeString& iNew) {
  return plx_strings::ReplaceAllUnits(_text, iOld._text, iNew._text);
}

void PLXUnicodeString::Strip(PLXStripMode iMode, PLXUnicodeChar iChar) {
  plx_strings::StripUnits(_text, iMode, iChar.GetValue());
}

void PLXUnicodeString::ToLower() {
  _text = plx_strings::MapCase(_text, plx_strings::CaseMapping::Lower);
}

void PLXUnicodeString::ToUpper() {
  _text = plx_strings::MapCase(_text, plx_strings::CaseMapping::Upper);
}

namespace {

// Returns 1 on success, and 0 with ioText unchanged when the format is refused. For -42 with "%d"
// the plain path yields three digits characters, which become three units.
template <class T>
int BuildNumber(std::u16string& ioText, T iValue, const char* iFormat) {
  // Resolved at compile time, so FormatPlainDecimal is not instantiated for double. A length of 0
  // means that the format is not the plain one, and control falls through to FormatNumber.
  if constexpr (std::is_integral_v<T>) {
    char digits[plx_strings::kDecimalDigitsSize];
    if (const std::size_t length = plx_strings::FormatPlainDecimal(digits, iFormat, iValue)) {
      ioText.resize(length);
      for (std::size_t i = 0; i < length; ++i) ioText[i] = static_cast<char16_t>(digits[i]);
      return 1;
    }
  }
  std::string narrow;
  if (!plx_strings::FormatNumber(narrow, iFormat, iValue)) return 0;
  // Cleared only once the formatting has succeeded, since AppendUtf8AsUtf16 adds to what is there.
  ioText.clear();
  plx_strings::AppendUtf8AsUtf16(ioText, narrow);
  return 1;
}

}  // namespace

// The overload chosen fixes T, and with it the conversions that iFormat may hold: an int needs an
// int conversion such as "%d", a long one such as "%ld".
int PLXUnicodeString::BuildFromNum(int iValue, const char* iFormat) {
  return BuildNumber(_text, iValue, iFormat);
}
int PLXUnicodeString::BuildFromNum(unsigned int iValue, const char* iFormat) {
  return BuildNumber(_text, iValue, iFormat);
}
int PLXUnicodeString::BuildFromNum(long iValue, const char* iFormat) {
  return BuildNumber(_text, iValue, iFormat);
}
int PLXUnicodeString::BuildFromNum(unsigned long iValue, const char* iFormat) {
  return BuildNumber(_text, iValue, iFormat);
}
int PLXUnicodeString::BuildFromNum(long long iValue, const char* iFormat) {
  return BuildNumber(_text, iValue, iFormat);
}
int PLXUnicodeString::BuildFromNum(unsigned long long iValue, const char* iFormat) {
  return BuildNumber(_text, iValue, iFormat);
}
int PLXUnicodeString::BuildFromNum(double iValue, const char* iFormat) {
  return BuildNumber(_text, iValue, iFormat);
}

// The temporary UTF-8 string lives until the full expression ends, so c_str() stays valid during
// the scan. With "%d", "42" returns 1 and stores 42, "abc" returns 0, and empty text returns EOF.
int PLXUnicodeString::ConvertToNum(int* oValue, const char* iFormat) const {
  return plx_strings::ScanNumber(ConvertToUTF8().c_str(), iFormat, oValue);
}
int PLXUnicodeString::ConvertToNum(unsigned int* oValue, const char* iFormat) const {
  return plx_strings::ScanNumber(ConvertToUTF8().c_str(), iFormat, oValue);
}
int PLXUnicodeString::ConvertToNum(long* oValue, const char* iFormat) const {
  return plx_strings::ScanNumber(ConvertToUTF8().c_str(), iFormat, oValue);
}
int PLXUnicodeString::ConvertToNum(unsigned long* oValue, const char* iFormat) const {
  return plx_strings::ScanNumber(ConvertToUTF8().c_str(), iFormat, oValue);
}
int PLXUnicodeString::ConvertToNum(long long* oValue, const char* iFormat) const {
  return plx_strings::ScanNumber(ConvertToUTF8().c_str(), iFormat, oValue);
}
int PLXUnicodeString::ConvertToNum(unsigned long long* oValue, const char* iFormat) const {
  return plx_strings::ScanNumber(ConvertToUTF8().c_str(), iFormat, oValue);
}
int PLXUnicodeString::ConvertToNum(double* oValue, const char* iFormat) const {
  return plx_strings::ScanNumber(ConvertToUTF8().c_str(), iFormat, oValue);
}
int PLXUnicodeString::ConvertToNum(float* oValue, const char* iFormat) const {
  return plx_strings::ScanNumber(ConvertToUTF8().c_str(), iFormat, oValue);
}

std::ostream& PLXUnicodeString::WriteTo(std::ostream& ioStream) const {
  return ioStream << ConvertToUTF8();
}

// Null is compared as empty text, since a string_view must not be built from a null pointer.
int PLXUnicodeString::CompareUTF8(const char* iUtf8) const noexcept {
  return plx_strings::CompareUtf16WithUtf8(_text,
                                           iUtf8 ? std::string_view(iUtf8) : std::string_view());
}
