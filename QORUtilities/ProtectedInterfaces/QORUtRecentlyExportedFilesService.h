/// @file
/// Remembers, for each of two kinds of export, the paths of the files exported last (newest
/// first, ten per kind at most) in the user's preference repository "QORUtRecentlyExportedFiles",
/// so that export dialogs can offer them after a restart. A process-wide singleton.
#pragma once

#include "PLXBaseUnknown.h"
#include "PLXUnicodeString.h"
#include "QORUtGeneralExport.h"
#include "QORUtVector.h"

class PLXSysPreferenceRepository;

class ExportedByQORUtGeneral QORUtRecentlyExportedFilesService : public PLXBaseUnknown {
 public:
  /// The two kinds of export; what they stand for is the callers' business. Any other value is
  /// refused.
  enum ExportedFileType : int { FirstExportType = 0, SecondExportType = 1 };

  static constexpr unsigned int kMaxPathsPerType = 10;
  static constexpr const char* kRepositoryName = "QORUtRecentlyExportedFiles";

  QORUtRecentlyExportedFilesService(const QORUtRecentlyExportedFilesService&) = delete;
  QORUtRecentlyExportedFilesService& operator=(const QORUtRecentlyExportedFilesService&) = delete;
  /// Frees every path.
  ~QORUtRecentlyExportedFilesService() override;

  /// The service, created (and read from the repository) on the first call; null outside the
  /// library's lifetime.
  static QORUtRecentlyExportedFilesService* Get();

  /// Records iPath as the newest of its kind and saves. The repository is read again and written
  /// inside one transaction, so that paths another process added meanwhile are kept. An empty
  /// path or a kind other than 0 or 1 raises the assertion and changes nothing.
  void AddExportedFile(const PLXUnicodeString& iPath, ExportedFileType iType);
  /// Appends the paths of kind iType, newest first, to ioPaths (which is not emptied first); with
  /// iExistingOnly, only paths of files that exist. A bad kind raises the assertion.
  void GetPaths(ExportedFileType iType, QORUtVector<PLXUnicodeString>& ioPaths,
                bool iExistingOnly) const;
  /// Forgets the paths in memory and reads them again from the repository.
  void ReloadFromRepository();

 private:
  QORUtRecentlyExportedFilesService();
  void Clear();
  void ReadSettings();
  void WriteSettings();
  /// Reads the lists from, and writes them into, an open repository.
  void ReadFrom(const PLXSysPreferenceRepository& iRepository);
  void WriteInto(PLXSysPreferenceRepository& ioRepository) const;
  void Record(const PLXUnicodeString& iPath, ExportedFileType iType);

  QORUtVector<PLXUnicodeString*> _paths[2];

  static QORUtRecentlyExportedFilesService* mService;
};
