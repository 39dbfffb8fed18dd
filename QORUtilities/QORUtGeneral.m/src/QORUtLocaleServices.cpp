#include "QORUtLocaleServices.h"

#include <clocale>

#include "PLXSysGetLocalDecimalChar.h"
#include "PLXUnicodeString.h"

namespace {

const PLXUnicodeChar kPoint('.');

// The decimal point of the C runtime's current locale, as the locale writes it (UTF-8 in the
// UTF-8 locales; bytes that are not UTF-8 come out as U+FFFD).
PLXUnicodeString LocaleDecimalPoint() {
  const std::lconv* conventions = std::localeconv();
  return PLXUnicodeString(conventions ? conventions->decimal_point : nullptr);
}

// Replaces every point of ioText by iSeparator. E_FAIL, ioText unchanged, when the text holds no
// point or the separator is a point. An empty separator would delete the points, so it is
// refused as well.
HRESULT ReplacePoints(PLXUnicodeString& ioText, const PLXUnicodeString& iSeparator) {
  const PLXUnicodeString point(kPoint);
  if (iSeparator.IsEmpty() || iSeparator == point) return E_FAIL;
  return ioText.ReplaceAll(point, iSeparator) > 0 ? S_OK : E_FAIL;
}

bool HasPoint(const PLXUnicodeString& iText) {
  return !iText.IsEmpty() && iText.SearchSubString(PLXUnicodeString(kPoint)) >= 0;
}

}  // namespace

HRESULT QORUtLocaleServices::GetDecimalPointForLang(PLXUnicodeString& oDecimalPoint) {
  oDecimalPoint = PLXUnicodeString(kPoint);
  return PLXSysGetLocalDecimalChar(oDecimalPoint);
}

HRESULT QORUtLocaleServices::GetDecimalPointForLocale(PLXUnicodeString& oDecimalPoint) {
  oDecimalPoint = LocaleDecimalPoint();
  return S_OK;
}

HRESULT QORUtLocaleServices::ChangeDecimalPointToLang(PLXUnicodeString& ioText) {
  if (!HasPoint(ioText)) return E_FAIL;
  PLXUnicodeString separator;
  if (FAILED(GetDecimalPointForLang(separator))) return E_FAIL;
  return ReplacePoints(ioText, separator);
}

HRESULT QORUtLocaleServices::ChangeDecimalPointToLocale(PLXUnicodeString& ioText) {
  if (!HasPoint(ioText)) return E_FAIL;
  return ReplacePoints(ioText, LocaleDecimalPoint());
}
