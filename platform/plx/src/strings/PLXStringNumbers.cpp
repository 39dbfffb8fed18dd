/*
 * Writes and reads one number with a printf or scanf format given by the caller, after checking
 * that the format fits the number's type. KindOf reduces the type to a kind, and the format is
 * walked and must hold exactly one conversion that suits it; only then does it reach the C
 * library, which trusts the format blindly. FormatNumber first tries a shortcut for plain decimal
 * integers and leaves its output unchanged on failure. ScanNumber may adjust a copy of the format
 * before using it.
 */
#include "PLXStringNumbers.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <utility>

namespace plx_strings {
namespace {

// Widths and precisions above this are refused: nobody writes a number that wide, and the C
// library would fail or allocate without bound.
constexpr int kMaxFieldSize = 4096;

// What a conversion is allowed to expect from the one argument.
enum class ArgumentKind { Int, Long, LongLong, Double, Float };

// Signedness is not recorded, so "%u" and "%x" are accepted for an int too. The long types are
// told apart by type rather than size, because "l" and "ll" differ even where both have 64 bits.
template <class T>
constexpr ArgumentKind KindOf() {
  if constexpr (std::is_same_v<T, float>) {
    return ArgumentKind::Float;
  } else if constexpr (std::is_floating_point_v<T>) {
    return ArgumentKind::Double;
  } else if constexpr (sizeof(T) == sizeof(int)) {
    return ArgumentKind::Int;
  } else if constexpr (std::is_same_v<T, long> || std::is_same_v<T, unsigned long>) {
    return ArgumentKind::Long;
  } else {
    return ArgumentKind::LongLong;
  }
}

// strchr also finds the terminating null of iSet, so without the first test the end of a format
// would count as a member of every set.
bool IsOneOf(char iChar, const char* iSet) {
  return iChar != '\0' && std::strchr(iSet, iChar) != nullptr;
}

// Skips decimal digits; false when their value exceeds kMaxFieldSize.
bool SkipBoundedDigits(const char*& ioCursor, int* oValue = nullptr) {
  // Checking inside the loop stops the value long before it could overflow: 4096 passes, 4097 does
  // not, and 99999 is given up at 9999.
  int value = 0;
  while (*ioCursor >= '0' && *ioCursor <= '9') {
    value = value * 10 + (*ioCursor - '0');
    if (value > kMaxFieldSize) return false;
    ++ioCursor;
  }
  if (oValue) *oValue = value;
  return true;
}

// Reads a length modifier; the cursor is left on the conversion character.
std::string_view ReadLengthModifier(const char*& ioCursor) {
  // The doubled letters are tested first. Otherwise "ll" would be read as "l", and the second
  // letter would be taken for the conversion.
  const char* start = ioCursor;
  if ((ioCursor[0] == 'h' && ioCursor[1] == 'h') || (ioCursor[0] == 'l' && ioCursor[1] == 'l')) {
    ioCursor += 2;
  } else if (IsOneOf(*ioCursor, "hlLjztqm")) {
    ++ioCursor;
  }
  return std::string_view(start, static_cast<std::size_t>(ioCursor - start));
}

// The length must match exactly for the long types, since printf would otherwise read an argument
// of the wrong type. "h" and "hh" suit Int because such small values are passed to printf as int
// anyway.
bool PrintfAccepts(ArgumentKind iKind, std::string_view iLength, char iConversion) {
  switch (iKind) {
    case ArgumentKind::Int:
      if (iConversion == 'c') return iLength.empty();
      return (iLength.empty() || iLength == "h" || iLength == "hh") &&
             IsOneOf(iConversion, "diouxX");
    case ArgumentKind::Long:
      return iLength == "l" && IsOneOf(iConversion, "diouxX");
    case ArgumentKind::LongLong:
      return iLength == "ll" && IsOneOf(iConversion, "diouxX");
    case ArgumentKind::Double:
      return (iLength.empty() || iLength == "l") && IsOneOf(iConversion, "fFeEgGaA");
    case ArgumentKind::Float:
      // The Float kind serves scanning only; a float argument to printf is passed as a double.
      return false;
  }
  return false;
}

// True when the printf format holds exactly one conversion, and that one suits iKind.
bool IsSafePrintfFormat(const char* iFormat, ArgumentKind iKind) {
  int conversions = 0;
  for (const char* cursor = iFormat; *cursor != '\0'; ++cursor) {
    if (*cursor != '%') continue;
    ++cursor;
    // "%%" writes a percent sign and takes no argument, so it is not counted.
    if (*cursor == '%') continue;
    while (IsOneOf(*cursor, "-+ #0'")) ++cursor;
    // A '*' is not a digit, so "%*d" goes on to PrintfAccepts with '*' as its conversion and is
    // refused. It would take a second argument that is never passed.
    if (!SkipBoundedDigits(cursor)) return false;
    if (*cursor == '.') {
      ++cursor;
      if (!SkipBoundedDigits(cursor)) return false;
    }
    const std::string_view length = ReadLengthModifier(cursor);
    // This also ends the walk for a format that stops after '%', before the loop could step past
    // the terminating null.
    if (!PrintfAccepts(iKind, length, *cursor)) return false;
    ++conversions;
  }
  // "%d%%" counts one conversion and passes, while "total" counts none and "%d %d" two.
  return conversions == 1;
}

bool ScanfAccepts(ArgumentKind iKind, std::string_view iLength, char iConversion, bool& oAddLong) {
  oAddLong = false;
  switch (iKind) {
    case ArgumentKind::Int:
      // "h" is refused here though printf takes it: scanf would store a short and leave the rest
      // of the int unset.
      return iLength.empty() && IsOneOf(iConversion, "diouxX");
    case ArgumentKind::Long:
      return iLength == "l" && IsOneOf(iConversion, "diouxX");
    case ArgumentKind::LongLong:
      return iLength == "ll" && IsOneOf(iConversion, "diouxX");
    case ArgumentKind::Double:
      if (!IsOneOf(iConversion, "aAeEfFgG")) return false;
      // "%g" would store a float into the double; it is read as "%lg", which callers mean.
      oAddLong = iLength.empty();
      return iLength.empty() || iLength == "l";
    case ArgumentKind::Float:
      return iLength.empty() && IsOneOf(iConversion, "aAeEfFgG");
  }
  return false;
}

// True when the scanf format holds exactly one conversion, which stores a value that suits
// iKind (no suppressed conversion, no "%n", no width 0). oFormat receives the format to use.
bool MakeSafeScanfFormat(const char* iFormat, ArgumentKind iKind, std::string& oFormat) {
  // The cursor walks iFormat, so editing this copy does not disturb the walk.
  oFormat.assign(iFormat);
  int conversions = 0;
  for (const char* cursor = iFormat; *cursor != '\0'; ++cursor) {
    if (*cursor != '%') continue;
    ++cursor;
    if (*cursor == '%') continue;
    int width = -1;
    const char* widthStart = cursor;
    if (!SkipBoundedDigits(cursor, &width)) return false;
    // With no digits the width is also set to 0, so the cursor tells "%d", which is fine, from
    // "%0d", which is refused.
    if (cursor != widthStart && width == 0) return false;
    const std::string_view length = ReadLengthModifier(cursor);
    bool addLong = false;
    if (!ScanfAccepts(iKind, length, *cursor, addLong)) return false;
    // In "%5g" the cursor stands at index 2, which gives "%5lg". The index is right for the first
    // insertion only, which is enough, as a second conversion makes the format fail.
    if (addLong) oFormat.insert(static_cast<std::size_t>(cursor - iFormat), 1, 'l');
    ++conversions;
  }
  return conversions == 1;
}

// The fixed decimal format of an integer type, which std::to_chars writes exactly as printf.
template <class T>
constexpr const char* PlainDecimalFormat() {
  // The comparison is by exact type, so each integer type has one format that takes the shortcut.
  if constexpr (std::is_same_v<T, int>) return "%d";
  if constexpr (std::is_same_v<T, unsigned int>) return "%u";
  if constexpr (std::is_same_v<T, long>) return "%ld";
  if constexpr (std::is_same_v<T, unsigned long>) return "%lu";
  if constexpr (std::is_same_v<T, long long>) return "%lld";
  if constexpr (std::is_same_v<T, unsigned long long>) return "%llu";
  return nullptr;
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"

template <class T>
int CallSnprintf(char* oBuffer, std::size_t iSize, const char* iFormat, T iValue) {
  return std::snprintf(oBuffer, iSize, iFormat, iValue);
}

template <class T>
int CallSscanf(const char* iText, const char* iFormat, T* oValue) {
  return std::sscanf(iText, iFormat, oValue);
}

#pragma GCC diagnostic pop

}  // namespace

template <class T>
std::size_t FormatPlainDecimal(char (&oDigits)[kDecimalDigitsSize], const char* iFormat, T iValue) {
  // Returns the number of characters written, without a terminating null. Zero means that the
  // format is another one or the conversion failed; it cannot be a real length, since a number has
  // at least one digit.
  const char* plain = PlainDecimalFormat<T>();
  if (iFormat == nullptr || std::strcmp(iFormat, plain) != 0) return 0;
  const auto [end, error] = std::to_chars(oDigits, oDigits + kDecimalDigitsSize, iValue);
  return error == std::errc() ? static_cast<std::size_t>(end - oDigits) : 0;
}

template <class T>
bool FormatNumber(std::string& oText, const char* iFormat, T iValue) {
  if (iFormat == nullptr) return false;
  if constexpr (std::is_integral_v<T>) {
    char digits[kDecimalDigitsSize];
    // A plain "%d" ends here, without the format check or the printf call.
    if (const std::size_t length = FormatPlainDecimal(digits, iFormat, iValue)) {
      oText.assign(digits, length);
      return true;
    }
  }
  if (!IsSafePrintfFormat(iFormat, KindOf<T>())) return false;
  char buffer[128];
  const int length = CallSnprintf(buffer, sizeof buffer, iFormat, iValue);
  if (length < 0) return false;
  // The terminating null needs a place as well: 127 characters fit in the buffer, 128 do not.
  if (static_cast<std::size_t>(length) < sizeof buffer) {
    oText.assign(buffer, static_cast<std::size_t>(length));
    return true;
  }
  // snprintf has returned the full length, so one more call is enough: a width of 200 allocates
  // 201 characters, and the last is cut off again below.
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  // oText is assigned only after this succeeds, so a failure leaves the earlier text in place.
  if (CallSnprintf(text.data(), text.size(), iFormat, iValue) != length) return false;
  text.resize(static_cast<std::size_t>(length));
  oText = std::move(text);
  return true;
}

// A refused format gives EOF without touching oValue, the same result as text that ends before a
// value.
template <class T>
int ScanNumber(const char* iText, const char* iFormat, T* oValue) {
  if (iText == nullptr || iFormat == nullptr || oValue == nullptr) return EOF;
  std::string format;
  if (!MakeSafeScanfFormat(iFormat, KindOf<T>(), format)) return EOF;
  return CallSscanf(iText, format.c_str(), oValue);
}

// The template bodies live in this file, so callers elsewhere can link only against the types
// listed here. A new number type needs its own line, and a case in PlainDecimalFormat if it is an
// integer.
template bool FormatNumber<int>(std::string&, const char*, int);
template bool FormatNumber<unsigned int>(std::string&, const char*, unsigned int);
template bool FormatNumber<long>(std::string&, const char*, long);
template bool FormatNumber<unsigned long>(std::string&, const char*, unsigned long);
template bool FormatNumber<long long>(std::string&, const char*, long long);
template bool FormatNumber<unsigned long long>(std::string&, const char*, unsigned long long);
template bool FormatNumber<double>(std::string&, const char*, double);

// There is no line for double, as the shortcut covers integers only.
template std::size_t FormatPlainDecimal<int>(char (&)[kDecimalDigitsSize], const char*, int);
template std::size_t FormatPlainDecimal<unsigned int>(char (&)[kDecimalDigitsSize], const char*,
                                                      unsigned int);
template std::size_t FormatPlainDecimal<long>(char (&)[kDecimalDigitsSize], const char*, long);
template std::size_t FormatPlainDecimal<unsigned long>(char (&)[kDecimalDigitsSize], const char*,
                                                       unsigned long);
template std::size_t FormatPlainDecimal<long long>(char (&)[kDecimalDigitsSize], const char*,
                                                   long long);
template std::size_t FormatPlainDecimal<unsigned long long>(char (&)[kDecimalDigitsSize],
                                                            const char*, unsigned long long);

template int ScanNumber<int>(const char*, const char*, int*);
template int ScanNumber<unsigned int>(const char*, const char*, unsigned int*);
template int ScanNumber<long>(const char*, const char*, long*);
template int ScanNumber<unsigned long>(const char*, const char*, unsigned long*);
template int ScanNumber<long long>(const char*, const char*, long long*);
template int ScanNumber<unsigned long long>(const char*, const char*, unsigned long long*);
template int ScanNumber<double>(const char*, const char*, double*);
// Float appears only among the scan functions, where the pointer's type matters.
template int ScanNumber<float>(const char*, const char*, float*);

}  // namespace plx_strings
