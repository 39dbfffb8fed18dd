#include "PLXSysGetLocalDecimalChar.h"

#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "PLXUnicodeString.h"

namespace {

// The locale that the user's settings choose for numbers, in POSIX form ("de_DE.UTF-8"), or
// empty when none is set. Empty values count as unset.
std::string_view UserNumericLocale() {
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return value;
  }
  return {};
}

// Whether iName is the portable locale, "C" or "POSIX", with or without a codeset or modifier.
bool IsPortableLocale(std::string_view iName) {
  const std::string_view language = iName.substr(0, iName.find_first_of(".@"));
  return language == "C" || language == "POSIX";
}

}  // namespace

HRESULT PLXSysGetLocalDecimalChar(PLXUnicodeString& ioDecimalChar) {
  const std::string_view name = UserNumericLocale();
  if (name.empty() || IsPortableLocale(name)) {
    ioDecimalChar = PLXUnicodeString(u".");
    return S_OK;
  }
  // The locale data reads POSIX names: the codeset goes, a modifier becomes a variant.
  const icu::Locale locale = icu::Locale::createCanonical(std::string(name).c_str());
  if (locale.isBogus()) return E_FAIL;
  UErrorCode status = U_ZERO_ERROR;
  std::optional<icu::DecimalFormatSymbols> symbols;
  if (*locale.getLanguage()) {
    symbols.emplace(locale, status);
    if (U_FAILURE(status)) return E_FAIL;
    // For a language it has no data for, the locale data answers with the process's default
    // locale, which it fixed once from the environment; such a setting gets the root data.
    UErrorCode validStatus = U_ZERO_ERROR;
    const icu::Locale valid = symbols->getLocale(ULOC_VALID_LOCALE, validStatus);
    if (U_FAILURE(validStatus) || std::strcmp(valid.getLanguage(), locale.getLanguage()) != 0) {
      symbols.reset();
    }
  }
  if (!symbols) {
    status = U_ZERO_ERROR;
    symbols.emplace(icu::Locale::getRoot(), status);
    if (U_FAILURE(status)) return E_FAIL;
  }
  const icu::UnicodeString& separator =
      symbols->getConstSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol);
  if (separator.isEmpty()) return E_FAIL;
  ioDecimalChar = PLXUnicodeString(separator.getBuffer(), separator.length());
  return S_OK;
}
