/// @file
/// One argument of a formatted message: the text that replaces a placeholder, made from the
/// value the caller passes (a string, a number, a pointer or a truth value).
#pragma once

#include <cstddef>
#include <utility>

#include "PLXString.h"
#include "PLXUnicodeString.h"
#include "QORUtGeneralExport.h"

class ExportedByQORUtGeneral QORStringArg {
 public:
  QORStringArg(const QORStringArg& iOther) = default;
  QORStringArg(const PLXUnicodeString& iText) : _text(iText) {}
  QORStringArg(PLXUnicodeString&& iText) noexcept : _text(std::move(iText)) {}
  /// The narrow text read as UTF-8.
  QORStringArg(const PLXString& iText);
  /// The narrow text read as UTF-8; a null pointer gives the empty text. A string literal or a
  /// char* always comes here, never to the bool or pointer constructor.
  QORStringArg(const char* iText);
  /// UTF-16 and wide (UTF-32) text, so that such pointers give their text rather than an
  /// address. A null pointer gives the empty text.
  QORStringArg(const char16_t* iText);
  QORStringArg(const wchar_t* iText);
  /// "\%d": -42 gives "-42".
  QORStringArg(int iValue);
  /// "\%u": 4294967295 gives "4294967295".
  QORStringArg(unsigned int iValue);
  /// "\%g": six significant digits, trailing zeros dropped, exponent form below 1e-4 and from
  /// 1e6 on (0.5 gives "0.5", 1234567.0 gives "1.23457e+06").
  QORStringArg(double iValue);
  /// "0x0" for a null pointer; otherwise the C library's "\%p" text, with "0x" put in front
  /// when it does not already begin with it.
  QORStringArg(void* iPointer);
  QORStringArg(const void* iPointer);
  /// A bare nullptr is a null pointer: "0x0".
  QORStringArg(std::nullptr_t) : QORStringArg(static_cast<const void*>(nullptr)) {}
  /// "true" or "false".
  QORStringArg(bool iValue);
  ~QORStringArg() = default;

  QORStringArg& operator=(const QORStringArg& iOther) = default;

  const PLXUnicodeString& Get() const noexcept { return _text; }

 private:
  PLXUnicodeString _text;
};
