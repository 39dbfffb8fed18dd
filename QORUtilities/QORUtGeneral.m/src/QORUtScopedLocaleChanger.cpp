#include "QORUtScopedLocaleChanger.h"

#include <cstring>

QORUtScopedLocaleChanger::QORUtScopedLocaleChanger(int iCategory, const char* iLocaleName)
    : _category(iCategory) {
  if (const char* current = std::setlocale(_category, nullptr)) {
    const std::size_t size = std::strlen(current) + 1;
    _savedLocale = std::make_unique<char[]>(size);
    std::memcpy(_savedLocale.get(), current, size);
  }
  // A null name would only query the locale; the category then stays as it is.
  if (iLocaleName) std::setlocale(_category, iLocaleName);
}

QORUtScopedLocaleChanger::~QORUtScopedLocaleChanger() {
  if (!_savedLocale) return;
  std::setlocale(_category, _savedLocale.get());
  _savedLocale.reset();
}
