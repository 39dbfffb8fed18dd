/// @file
/// Unlocks the user-interface trees for the life of a local object and puts the level found back
/// when it goes.
#pragma once

#include "QORUiTreeLockGuard.h"
#include "QORUtGeneralExport.h"

class ExportedByQORUtGeneral QORUiTreeUnlocker : public QORUiTreeLockGuard {
 public:
  /// Unlocks when the lock service exists, keeping the level it reports.
  QORUiTreeUnlocker();
};
