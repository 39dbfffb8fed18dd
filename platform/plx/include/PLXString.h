/// @file
/// The platform's narrow string: a sequence of bytes, read as UTF-8 text on Linux. Lengths and
/// positions are counted in bytes. Unlike PLXUnicodeString it stores the bytes as given; only
/// the case operations decode them, with U+FFFD in place of bytes that are not UTF-8.
#pragma once

#include <compare>
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>

#include "PLXPlatformExport.h"
#include "PLXStripMode.h"

class ExportedByPLXPlatform PLXString {
 public:
  PLXString() noexcept = default;
  /// A null pointer gives the empty string.
  PLXString(const char* iText);
  /// The first iByteCount bytes; a null pointer or a negative count gives the empty string.
  PLXString(const char* iText, int iByteCount);
  explicit PLXString(std::string iText) noexcept : _text(std::move(iText)) {}
  PLXString(const PLXString&) = default;
  PLXString(PLXString&&) noexcept = default;
  PLXString& operator=(const PLXString&) = default;
  PLXString& operator=(PLXString&&) noexcept = default;
  ~PLXString() = default;

  /// The bytes, followed by a null byte; valid until the string next changes.
  const char* CastToCharPtr() const noexcept { return _text.c_str(); }
  const std::string& Data() const noexcept { return _text; }
  int GetLengthInByte() const noexcept { return static_cast<int>(_text.size()); }
  /// The length in bytes, as for GetLengthInByte.
  int GetLengthInChar() const noexcept { return static_cast<int>(_text.size()); }
  bool IsEmpty() const noexcept { return _text.empty(); }
  /// The byte at iIndex, or a null byte when iIndex lies outside the string.
  char operator[](int iIndex) const noexcept {
    return iIndex >= 0 && static_cast<std::size_t>(iIndex) < _text.size()
               ? _text[static_cast<std::size_t>(iIndex)]
               : '\0';
  }

  /// Byte-wise three-way comparison: negative, zero or positive.
  int Compare(const PLXString& iOther) const noexcept { return _text.compare(iOther._text); }
  /// Position of the first occurrence of iSub at or after iStart, or -1. An empty iSub is found
  /// at iStart when iStart lies within the string or at its end; a negative iStart counts as 0.
  int FindPosition(const PLXString& iSub, int iStart = 0) const noexcept;
  /// The bytes of [iStart, iStart + iLength) that lie inside the string; never reads outside.
  PLXString SubString(int iStart, int iLength) const;

  PLXString& Append(const PLXString& iText) {
    _text += iText._text;
    return *this;
  }
  PLXString& Append(const char* iText);
  PLXString& operator+=(const PLXString& iText) { return Append(iText); }
  PLXString& operator+=(const char* iText) { return Append(iText); }
  PLXString& operator+=(char iChar) {
    _text += iChar;
    return *this;
  }
  /// Replaces every occurrence of iOld, left to right, without rescanning inserted text; returns
  /// the number replaced. An empty iOld replaces nothing.
  int ReplaceAll(const PLXString& iOld, const PLXString& iNew);
  /// Removes the runs of iChar at the chosen end or ends.
  void Strip(PLXStripMode iMode, char iChar = ' ');
  /// Unicode case mapping of the UTF-8 text (root locale, full mapping: sharp s upper-cases to
  /// "SS"); bytes that are not UTF-8 come out as U+FFFD.
  void ToLower();
  void ToUpper();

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
  /// Reads the text with the scanf format iFormat and returns what sscanf returns: the number
  /// of values stored, or a negative number (EOF) when the input ends before the first
  /// conversion. *oValue is written only when a value is read. The format must hold exactly one
  /// conversion that suits the pointer's type ("\%g" into a double reads a double); any other
  /// format, or a null oValue, returns EOF and writes nothing.
  int ConvertToNum(int* oValue, const char* iFormat = "%d") const;
  int ConvertToNum(unsigned int* oValue, const char* iFormat = "%u") const;
  int ConvertToNum(long* oValue, const char* iFormat = "%ld") const;
  int ConvertToNum(unsigned long* oValue, const char* iFormat = "%lu") const;
  int ConvertToNum(long long* oValue, const char* iFormat = "%lld") const;
  int ConvertToNum(unsigned long long* oValue, const char* iFormat = "%llu") const;
  int ConvertToNum(double* oValue, const char* iFormat = "%le") const;
  int ConvertToNum(float* oValue, const char* iFormat = "%f") const;

  std::size_t Hash() const noexcept { return std::hash<std::string_view>{}(_text); }

  friend bool operator==(const PLXString& iLeft, const PLXString& iRight) noexcept {
    return iLeft._text == iRight._text;
  }
  friend std::strong_ordering operator<=>(const PLXString& iLeft,
                                          const PLXString& iRight) noexcept {
    return iLeft._text <=> iRight._text;
  }
  /// A null pointer compares as the empty string.
  friend bool operator==(const PLXString& iLeft, const char* iRight) noexcept {
    return std::string_view(iLeft._text) ==
           (iRight ? std::string_view(iRight) : std::string_view());
  }
  friend std::strong_ordering operator<=>(const PLXString& iLeft, const char* iRight) noexcept {
    return std::string_view(iLeft._text) <=>
           (iRight ? std::string_view(iRight) : std::string_view());
  }

  friend PLXString operator+(const PLXString& iLeft, const PLXString& iRight) {
    return PLXString(iLeft._text + iRight._text);
  }
  friend PLXString operator+(PLXString&& iLeft, const PLXString& iRight) {
    iLeft._text += iRight._text;
    return std::move(iLeft);
  }
  friend PLXString operator+(const PLXString& iLeft, const char* iRight) {
    PLXString result(iLeft);
    result.Append(iRight);
    return result;
  }
  friend PLXString operator+(PLXString&& iLeft, const char* iRight) {
    iLeft.Append(iRight);
    return std::move(iLeft);
  }
  friend PLXString operator+(const char* iLeft, const PLXString& iRight) {
    PLXString result(iLeft);
    result._text += iRight._text;
    return result;
  }

  /// Writes the bytes unchanged.
  friend std::ostream& operator<<(std::ostream& ioStream, const PLXString& iText) {
    return iText.WriteTo(ioStream);
  }
  std::ostream& WriteTo(std::ostream& ioStream) const;

 private:
  std::string _text;
};

namespace std {
template <>
struct hash<PLXString> {
  std::size_t operator()(const PLXString& iText) const noexcept { return iText.Hash(); }
};
}  // namespace std
