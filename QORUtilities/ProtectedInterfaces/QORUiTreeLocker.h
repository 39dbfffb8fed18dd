/// @file
/// Locks the user-interface trees at a level for the life of a local object and puts the level
/// found back when it goes; guards nest, each restoring what it found.
#pragma once

#include "QORUiTreeLockGuard.h"
#include "QORUtGeneralExport.h"

class ExportedByQORUtGeneral QORUiTreeLocker : public QORUiTreeLockGuard {
 public:
  /// Locks at iLevel when the lock service exists, keeping the level it reports.
  explicit QORUiTreeLocker(QORIUiTreeLockService::QORUiTreeLockLevel_e iLevel);
};
