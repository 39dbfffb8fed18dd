/// @file
/// Told how a download advances, for a caller that shows it (a progress bar, a status line).
#pragma once

#include <cstdint>

#include "QORUtGeneralExport.h"

class ExportedByQORUtGeneral QORUtHttpDownloadProgress {
 public:
  virtual ~QORUtHttpDownloadProgress();
  /// iReceived bytes of the body are stored so far, of iTotal (-1 when the server did not say).
  /// Called on the downloading thread after each piece; the download waits while it runs.
  virtual void OnProgress(std::int64_t iReceived, std::int64_t iTotal) = 0;
};
