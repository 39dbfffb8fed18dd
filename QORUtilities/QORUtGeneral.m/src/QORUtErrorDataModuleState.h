// The constant texts of the error data, built when the library is loaded and freed when it is
// unloaded: the prefix of the platform's catalogs, the redirect catalog that shows the
// platform's messages, its generic message key and the prefix of redirect catalogs. Internal to
// the library.
#pragma once

#include "PLXString.h"

// The texts themselves.
struct QORUtErrorDataTexts {
  QORUtErrorDataTexts();

  PLXString _plxCatalogPrefix;    // "PLX"
  PLXString _redirectCatalog;     // "QORPLXTopologicalOperators"
  PLXString _redirectMessageKey;  // "TopOpMoveMessageFromPLX"
  PLXString _redirectPrefix;      // "QORPLX"
};

// The load-time object: building it builds the texts and makes them current, destroying it
// frees them. Outside the library's lifetime there are no current texts.
class QORUtErrorDataModuleState {
 public:
  QORUtErrorDataModuleState();
  QORUtErrorDataModuleState(const QORUtErrorDataModuleState&) = delete;
  QORUtErrorDataModuleState& operator=(const QORUtErrorDataModuleState&) = delete;
  ~QORUtErrorDataModuleState();

  // The texts while the library is loaded, else null.
  [[nodiscard]] static const QORUtErrorDataTexts* Current() noexcept { return mCurrent; }

 private:
  static inline const QORUtErrorDataTexts* mCurrent = nullptr;

  QORUtErrorDataTexts _texts;
};
