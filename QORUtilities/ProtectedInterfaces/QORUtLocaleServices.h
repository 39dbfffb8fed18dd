/// @file
/// The decimal separator that the user's language or the process's C locale uses, and the
/// rewriting of the points of a number text into it. Numbers in the library's files and texts are
/// written with a point; these operations turn them into what the user expects to read.
#pragma once

#include "PLXTypes.h"
#include "QORUtGeneralExport.h"

class PLXUnicodeString;

class ExportedByQORUtGeneral QORUtLocaleServices {
 public:
  QORUtLocaleServices() = delete;

  /// Sets oDecimalPoint to the decimal separator of the user's language setting and returns the
  /// platform's result (PLXSysGetLocalDecimalChar). On failure oDecimalPoint is ".".
  static HRESULT GetDecimalPointForLang(PLXUnicodeString& oDecimalPoint);
  /// Sets oDecimalPoint to the decimal point of the C runtime's current locale; returns S_OK.
  static HRESULT GetDecimalPointForLocale(PLXUnicodeString& oDecimalPoint);

  /// Replaces every "." of ioText by the decimal separator of the user's language and returns
  /// S_OK. E_FAIL, ioText unchanged, for an empty text, a text without a point, a separator that
  /// is itself "." and a failing platform query.
  static HRESULT ChangeDecimalPointToLang(PLXUnicodeString& ioText);
  /// The same with the decimal point of the C runtime's current locale.
  static HRESULT ChangeDecimalPointToLocale(PLXUnicodeString& ioText);
};
