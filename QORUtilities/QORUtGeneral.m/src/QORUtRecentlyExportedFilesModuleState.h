// The load-time state of the recently exported files service: the static handle that holds the
// service once it exists. Building it sets the handle empty; destroying it, when the library is
// unloaded, releases the service. Internal to the library.
#pragma once

#include "PLXBaseUnknown_var.h"

class QORUtRecentlyExportedFilesModuleState {
 public:
  QORUtRecentlyExportedFilesModuleState() { mCurrent = this; }
  QORUtRecentlyExportedFilesModuleState(const QORUtRecentlyExportedFilesModuleState&) = delete;
  QORUtRecentlyExportedFilesModuleState& operator=(const QORUtRecentlyExportedFilesModuleState&) =
      delete;
  ~QORUtRecentlyExportedFilesModuleState() {
    s_spREFService.Reset();
    if (mCurrent == this) mCurrent = nullptr;
  }

  // The state while the library is loaded, else null.
  [[nodiscard]] static QORUtRecentlyExportedFilesModuleState* Current() noexcept {
    return mCurrent;
  }

  PLXBaseUnknown_var s_spREFService;

 private:
  static inline QORUtRecentlyExportedFilesModuleState* mCurrent = nullptr;
};
