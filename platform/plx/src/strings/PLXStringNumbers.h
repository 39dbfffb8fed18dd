// Numbers written with printf formats and read with scanf formats, for the platform's two
// string classes. A caller's format reaches the C library only after it has been checked to
// hold exactly one conversion that suits the value's type, so it can never read or write
// anything but that one value.
#pragma once

#include <cstddef>
#include <string>

namespace plx_strings {

// Replaces oText with iValue written by iFormat and returns true; returns false and leaves
// oText unchanged when the format is refused or the C library fails.
template <class T>
bool FormatNumber(std::string& oText, const char* iFormat, T iValue);

// Room for the decimal digits and sign of any integer of up to 64 bits.
inline constexpr std::size_t kDecimalDigitsSize = 24;

// When iFormat is the plain decimal conversion of the integer type T ("%d" for int, "%lu" for
// unsigned long, ...), writes the text into oDigits and returns its length; otherwise returns
// 0. This is the common case, and needs neither the C library nor an allocation.
template <class T>
std::size_t FormatPlainDecimal(char (&oDigits)[kDecimalDigitsSize], const char* iFormat, T iValue);

// Returns what sscanf of the null-terminated iText with iFormat returns; EOF, with nothing
// written, when the format is refused or oValue is null.
template <class T>
int ScanNumber(const char* iText, const char* iFormat, T* oValue);

}  // namespace plx_strings
