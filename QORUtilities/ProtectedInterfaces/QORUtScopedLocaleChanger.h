/// @file
/// A guard that switches one category of the C runtime's locale for its lifetime and puts the
/// previous locale back when it goes. The locale is process-wide: while a guard lives, every
/// thread sees the change. Guards nest in strict order on one thread.
#pragma once

#include <clocale>
#include <memory>

#include "QORUtGeneralExport.h"

class ExportedByQORUtGeneral QORUtScopedLocaleChanger {
 public:
  /// Remembers the current locale of iCategory, then sets iCategory to iLocaleName. A name that
  /// the C runtime rejects leaves the category as it was; the remembered locale is still put
  /// back at destruction.
  explicit QORUtScopedLocaleChanger(int iCategory = LC_ALL, const char* iLocaleName = "C");
  /// A copy would put the same locale back twice, out of order.
  QORUtScopedLocaleChanger(const QORUtScopedLocaleChanger&) = delete;
  QORUtScopedLocaleChanger& operator=(const QORUtScopedLocaleChanger&) = delete;
  /// Restores the remembered locale of the category, when there was one.
  virtual ~QORUtScopedLocaleChanger();

 private:
  int _category;
  /// The category's locale name before the change; null when the C runtime gave none.
  std::unique_ptr<char[]> _savedLocale;
};
