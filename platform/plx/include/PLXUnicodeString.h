/// @file
/// The platform's Unicode string, in which every name, path and message travels: a sequence of
/// UTF-16 code units. Lengths, positions and characters are counted in code units. Text that
/// comes in as invalid UTF-8, UTF-16 or UTF-32 is stored with U+FFFD in place of the bad parts.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>

#include "PLXPlatformExport.h"
#include "PLXString.h"
#include "PLXStripMode.h"
#include "PLXUnicodeChar.h"

/// The direction of SearchSubString.
enum PLXSearchMode {
  PLXSearchModeForward = 0,
  PLXSearchModeBackward = 1,
};

class ExportedByPLXPlatform PLXUnicodeString {
 public:
  /// Construction. Narrow text is UTF-8; a null pointer gives the empty string, and so does a
  /// negative count.
  PLXUnicodeString() noexcept = default;
  PLXUnicodeString(const char* iUtf8);
  PLXUnicodeString(const char* iUtf8, int iByteCount);
  explicit PLXUnicodeString(const PLXString& iUtf8);
  PLXUnicodeString(const char16_t* iText);
  PLXUnicodeString(const char16_t* iText, int iCount);
  explicit PLXUnicodeString(std::u16string iText);
  /// Wide text is UTF-32 on Linux.
  PLXUnicodeString(const wchar_t* iText);
  PLXUnicodeString(PLXUnicodeChar iChar);
  PLXUnicodeString(const PLXUnicodeString&) = default;
  PLXUnicodeString(PLXUnicodeString&&) noexcept = default;
  PLXUnicodeString& operator=(const PLXUnicodeString&) = default;
  PLXUnicodeString& operator=(PLXUnicodeString&&) noexcept = default;
  ~PLXUnicodeString() = default;

  /// Each BuildFrom operation replaces the content. A null pointer gives the empty string.
  void BuildFromUTF8(const char* iText, std::size_t iByteCount);
  void BuildFromUTF16(const char16_t* iText, std::size_t iCount);
  /// Up to the terminating null; UTF-32 on Linux.
  void BuildFromWChar(const wchar_t* iText);
  /// Up to the terminating null; UTF-16, as the Windows services hand out wide text.
  void BuildFromWChar(const char16_t* iText);
  /// Up to the terminating null; UTF-8.
  void BuildFromChar(const char* iText);

  /// Conversions out. Unpaired surrogates, which cutting a pair with SubString or appending
  /// single code units can leave, come out as U+FFFD in UTF-8 and UTF-32.
  std::string ConvertToUTF8() const;
  /// The UTF-8 text as a narrow string.
  PLXString ConvertToChar() const;
  std::wstring ConvertToWChar() const;
  /// The code units followed by a null unit; valid until the string next changes.
  const char16_t* ConvertToUCChar() const noexcept { return _text.c_str(); }
  const std::u16string& Data() const noexcept { return _text; }

  /// Queries.
  /// The number of UTF-16 code units.
  int GetLengthInChar() const noexcept { return static_cast<int>(_text.size()); }
  bool IsEmpty() const noexcept { return _text.empty(); }
  /// The code unit at iIndex, or the null character when iIndex lies outside the string.
  PLXUnicodeChar operator[](int iIndex) const noexcept {
    return iIndex >= 0 && static_cast<std::size_t>(iIndex) < _text.size()
               ? PLXUnicodeChar(_text[static_cast<std::size_t>(iIndex)])
               : PLXUnicodeChar();
  }
  /// Code-unit lexicographic three-way comparison: negative, zero or positive.
  int Compare(const PLXUnicodeString& iOther) const noexcept {
    return CompareUnits(_text, iOther._text);
  }
  /// Values of CompareIgnoringCase.
  enum CaseComparison { CaseDifferent = 0, CaseOnlyDiffers = 1, CaseIdentical = 2 };
  /// 2 when the strings are identical, 1 when they differ only in letter case (Unicode case
  /// folding), 0 otherwise.
  int CompareIgnoringCase(const PLXUnicodeString& iOther) const;
  /// The position of an occurrence of iSub that starts at or after iStart, or -1: the first one
  /// when searching forward, the last one when searching backward (so position 0 backward
  /// finds the last occurrence in the whole string). A negative iStart counts as 0. An empty
  /// iSub is found at iStart (forward) or at the end (backward) when iStart \<= length.
  int SearchSubString(const PLXUnicodeString& iSub, int iStart = 0,
                      PLXSearchMode iMode = PLXSearchModeForward) const noexcept;
  /// The code units of [iStart, iStart + iLength) that lie inside the string; never reads
  /// outside it.
  PLXUnicodeString SubString(int iStart, int iLength) const;

  /// Changes.
  PLXUnicodeString& Append(const PLXUnicodeString& iText) {
    _text += iText._text;
    return *this;
  }
  PLXUnicodeString& Append(const char* iUtf8);
  PLXUnicodeString& Append(PLXUnicodeChar iChar) {
    _text += iChar.GetValue();
    return *this;
  }
  PLXUnicodeString& operator+=(const PLXUnicodeString& iText) { return Append(iText); }
  PLXUnicodeString& operator+=(const char* iUtf8) { return Append(iUtf8); }
  PLXUnicodeString& operator+=(PLXUnicodeChar iChar) { return Append(iChar); }
  /// Inserts iText before position iPos, which is clamped to [0, length].
  void Insert(int iPos, const PLXUnicodeString& iText);
  /// Replaces every occurrence of iOld, left to right, without rescanning inserted text; returns
  /// the number replaced. An empty iOld replaces nothing.
  int ReplaceAll(const PLXUnicodeString& iOld, const PLXUnicodeString& iNew);
  /// Removes the runs of iChar at the chosen end or ends.
  void Strip(PLXStripMode iMode, PLXUnicodeChar iChar = ' ');
  /// Full Unicode case mapping in the root locale (sharp s upper-cases to "SS", a final sigma
  /// lower-cases to its final form); unpaired surrogates stay as they are.
  void ToLower();
  void ToUpper();

  /// Numbers.
  /// Replaces the content with iValue written by the printf format iFormat and returns nonzero.
  /// The format must hold exactly one conversion that suits the value's type (flags, a width and
  /// a precision as digits, "\%\%" anywhere); any other format returns 0 and leaves the content.
  int BuildFromNum(int iValue, const char* iFormat = "%d");
  int BuildFromNum(unsigned int iValue, const char* iFormat = "%u");
  int BuildFromNum(long iValue, const char* iFormat = "%ld");
  int BuildFromNum(unsigned long iValue, const char* iFormat = "%lu");
  int BuildFromNum(long long iValue, const char* iFormat = "%lld");
  int BuildFromNum(unsigned long long iValue, const char* iFormat = "%llu");
  int BuildFromNum(double iValue, const char* iFormat = "%g");
  /// Reads the UTF-8 form of the text with the scanf format iFormat and returns what sscanf
  /// returns: the number of values stored, or a negative number (EOF) when the input ends
  /// before the first conversion ('12abc' gives 12 and 1, 'abc' gives 0, '' gives EOF).
  /// *oValue is written only when a value is read. The format must hold exactly one conversion
  /// that suits the pointer's type ("\%g" into a double reads a double); any other format, or a
  /// null oValue, returns EOF and writes nothing.
  int ConvertToNum(int* oValue, const char* iFormat = "%d") const;
  int ConvertToNum(unsigned int* oValue, const char* iFormat = "%u") const;
  int ConvertToNum(long* oValue, const char* iFormat = "%ld") const;
  int ConvertToNum(unsigned long* oValue, const char* iFormat = "%lu") const;
  int ConvertToNum(long long* oValue, const char* iFormat = "%lld") const;
  int ConvertToNum(unsigned long long* oValue, const char* iFormat = "%llu") const;
  int ConvertToNum(double* oValue, const char* iFormat = "%le") const;
  int ConvertToNum(float* oValue, const char* iFormat = "%f") const;

  std::size_t Hash() const noexcept { return std::hash<std::u16string_view>{}(_text); }

  /// Comparisons are code-unit lexicographic. Narrow text compares as its UTF-16 form; a null
  /// pointer compares as the empty string.
  friend bool operator==(const PLXUnicodeString& iLeft, const PLXUnicodeString& iRight) noexcept {
    return iLeft._text.size() == iRight._text.size() &&
           std::memcmp(iLeft._text.data(), iRight._text.data(),
                       iLeft._text.size() * sizeof(char16_t)) == 0;
  }
  friend std::strong_ordering operator<=>(const PLXUnicodeString& iLeft,
                                          const PLXUnicodeString& iRight) noexcept {
    return CompareUnits(iLeft._text, iRight._text) <=> 0;
  }
  friend bool operator==(const PLXUnicodeString& iLeft, const char* iRight) noexcept {
    return iLeft.CompareUTF8(iRight) == 0;
  }
  friend std::strong_ordering operator<=>(const PLXUnicodeString& iLeft,
                                          const char* iRight) noexcept {
    return iLeft.CompareUTF8(iRight) <=> 0;
  }

  friend PLXUnicodeString operator+(const PLXUnicodeString& iLeft, const PLXUnicodeString& iRight) {
    return PLXUnicodeString(iLeft._text + iRight._text, Trusted{});
  }
  friend PLXUnicodeString operator+(PLXUnicodeString&& iLeft, const PLXUnicodeString& iRight) {
    iLeft._text += iRight._text;
    return std::move(iLeft);
  }
  friend PLXUnicodeString operator+(const PLXUnicodeString& iLeft, const char* iRight) {
    PLXUnicodeString result(iLeft);
    result.Append(iRight);
    return result;
  }
  friend PLXUnicodeString operator+(PLXUnicodeString&& iLeft, const char* iRight) {
    iLeft.Append(iRight);
    return std::move(iLeft);
  }
  friend PLXUnicodeString operator+(const char* iLeft, const PLXUnicodeString& iRight) {
    PLXUnicodeString result(iLeft);
    result._text += iRight._text;
    return result;
  }
  friend PLXUnicodeString operator+(const PLXUnicodeString& iLeft, PLXUnicodeChar iRight) {
    PLXUnicodeString result(iLeft);
    result._text += iRight.GetValue();
    return result;
  }
  friend PLXUnicodeString operator+(PLXUnicodeString&& iLeft, PLXUnicodeChar iRight) {
    iLeft._text += iRight.GetValue();
    return std::move(iLeft);
  }
  friend PLXUnicodeString operator+(PLXUnicodeChar iLeft, const PLXUnicodeString& iRight) {
    PLXUnicodeString result(iLeft);
    result._text += iRight._text;
    return result;
  }

  /// Writes the UTF-8 form.
  friend std::ostream& operator<<(std::ostream& ioStream, const PLXUnicodeString& iText) {
    return iText.WriteTo(ioStream);
  }
  std::ostream& WriteTo(std::ostream& ioStream) const;

 private:
  struct Trusted {};
  /// Takes code units that are already well formed, without checking them again.
  PLXUnicodeString(std::u16string&& iText, Trusted) noexcept : _text(std::move(iText)) {}
  /// Three-way comparison with the UTF-16 form of a UTF-8 text.
  int CompareUTF8(const char* iUtf8) const noexcept;
  /// Code-unit order; equal runs are skipped four units at a time, as names in ordered maps
  /// often share long prefixes.
  static int CompareUnits(const std::u16string& iLeft, const std::u16string& iRight) noexcept {
    const char16_t* left = iLeft.data();
    const char16_t* right = iRight.data();
    const std::size_t common = iLeft.size() < iRight.size() ? iLeft.size() : iRight.size();
    std::size_t i = 0;
    for (; i + 4 <= common; i += 4) {
      std::uint64_t leftBlock = 0;
      std::uint64_t rightBlock = 0;
      std::memcpy(&leftBlock, left + i, sizeof leftBlock);
      std::memcpy(&rightBlock, right + i, sizeof rightBlock);
      if (leftBlock != rightBlock) break;
    }
    for (; i < common; ++i) {
      if (left[i] != right[i]) return left[i] < right[i] ? -1 : 1;
    }
    return iLeft.size() < iRight.size() ? -1 : (iLeft.size() > iRight.size() ? 1 : 0);
  }

  std::u16string _text;
};

namespace std {
template <>
struct hash<PLXUnicodeString> {
  std::size_t operator()(const PLXUnicodeString& iText) const noexcept { return iText.Hash(); }
};
}  // namespace std
