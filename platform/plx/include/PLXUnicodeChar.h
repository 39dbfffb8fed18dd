/// @file
/// One character of a PLXUnicodeString: a single UTF-16 code unit. Characters compare by their
/// code, so '0' \<= c \&\& c \<= '9' tests for an ASCII digit.
#pragma once

#include <compare>

#include "PLXPlatformExport.h"

class ExportedByPLXPlatform PLXUnicodeChar {
 public:
  /// The null character.
  constexpr PLXUnicodeChar() noexcept = default;
  constexpr PLXUnicodeChar(char16_t iValue) noexcept : _value(iValue) {}
  /// An ASCII byte is that character; any other byte is no character on its own and gives U+FFFD.
  constexpr PLXUnicodeChar(char iValue) noexcept
      : _value(static_cast<unsigned char>(iValue) < 0x80 ? static_cast<char16_t>(iValue)
                                                         : mReplacement) {}
  /// A code given as a number (32 for a space); a value outside 0\.\.0xFFFF gives U+FFFD.
  constexpr PLXUnicodeChar(int iValue) noexcept
      : _value(iValue >= 0 && iValue <= 0xFFFF ? static_cast<char16_t>(iValue) : mReplacement) {}
  constexpr PLXUnicodeChar(unsigned int iValue) noexcept
      : _value(iValue <= 0xFFFFu ? static_cast<char16_t>(iValue) : mReplacement) {}

  constexpr char16_t GetValue() const noexcept { return _value; }
  constexpr bool IsNull() const noexcept { return _value == 0; }

  friend constexpr bool operator==(PLXUnicodeChar, PLXUnicodeChar) noexcept = default;
  friend constexpr std::strong_ordering operator<=>(PLXUnicodeChar,
                                                    PLXUnicodeChar) noexcept = default;

  /// U+FFFD, which stands in for text that could not be decoded.
  static constexpr char16_t mReplacement = u'\uFFFD';

 private:
  char16_t _value = 0;
};
