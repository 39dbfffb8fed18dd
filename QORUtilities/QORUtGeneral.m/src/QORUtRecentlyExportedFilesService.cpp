/*
 * Remembers the last exported files for two file types, newest first, in memory and in a
 * preference repository shared with other processes. Get creates the one service on demand and
 * gives its ownership to the module state's handle, keeping a plain pointer beside it.
 * AddExportedFile reads the stored lists again, records the path and writes everything back in one
 * transaction, while GetPaths answers from memory alone. The lists own their strings through raw
 * pointers, so entries must be freed by Clear or by Record when one drops off the end.
 */
#include "QORUtRecentlyExportedFilesService.h"

#include <algorithm>
#include <new>
#include <string>

#include "PLXFiles.h"
#include "PLXSysPreferenceRepository.h"
#include "QORUtAssert.h"
#include "QORUtRecentlyExportedFilesModuleState.h"

namespace {

constexpr const char kSourceFile[] =
    "QORUtilities\\QORUtGeneral.m\\src\\QORUtRecentlyExportedFilesService";

std::string Key(const char* iSuffix) {
  return std::string(QORUtRecentlyExportedFilesService::kRepositoryName) + iSuffix;
}

// Each type has its own attribute: type 1 gives the repository name followed by "Paths1".
std::string PathsKey(int iType) { return Key("Paths") + std::to_string(iType); }

// The type is used directly as an index into _paths, so callers must pass this test first.
bool ValidType(int iType) { return iType == 0 || iType == 1; }

// The preference repository with one reference, released when the scope ends.
struct HeldRepository {
  HeldRepository()
      : repository(PLXSysPreferenceRepository::GetPreferenceRepository(
            QORUtRecentlyExportedFilesService::kRepositoryName)) {}
  // A copy would release the same reference twice.
  HeldRepository(const HeldRepository&) = delete;
  HeldRepository& operator=(const HeldRepository&) = delete;
  ~HeldRepository() {
    if (repository) repository->Release();
  }
  PLXSysPreferenceRepository* repository;
};

}  // namespace

QORUtRecentlyExportedFilesService* QORUtRecentlyExportedFilesService::mService = nullptr;

QORUtRecentlyExportedFilesService::QORUtRecentlyExportedFilesService() { ReadSettings(); }

// Resetting mService keeps Get from handing out a destroyed service.
QORUtRecentlyExportedFilesService::~QORUtRecentlyExportedFilesService() {
  Clear();
  if (mService == this) mService = nullptr;
}

QORUtRecentlyExportedFilesService* QORUtRecentlyExportedFilesService::Get() {
  QORUtRecentlyExportedFilesModuleState* state = QORUtRecentlyExportedFilesModuleState::Current();
  const PLXBaseUnknown_var NULL_var;
  // The service is created only while the module state exists, since that state's handle is what
  // keeps it alive. After a failed allocation mService stays null and the next call tries again.
  if (!mService && state) {
    const PLXBaseUnknown_var& s_spREFService = state->s_spREFService;
    QORUT_ASSERT_AT(NULL_var == s_spREFService, "Recently exported files service already set",
                    kSourceFile, 40);
    auto* service = new (std::nothrow) QORUtRecentlyExportedFilesService;
    if (service) {
      state->s_spREFService = service;
      // The handle has taken its own reference by now; this gives back the one from creation.
      // Released before the assignment, the service would be destroyed at once.
      service->Release();
      mService = service;
    }
  }
  // Without a module state the empty handle stands in, so the check below reports the call and the
  // result is null.
  const PLXBaseUnknown_var& s_spREFService = state ? state->s_spREFService : NULL_var;
  QORUT_ASSERT_AT(NULL_var != s_spREFService, "Recently exported files service not created",
                  kSourceFile, 46);
  return state ? mService : nullptr;
}

void QORUtRecentlyExportedFilesService::Clear() {
  for (QORUtVector<PLXUnicodeString*>& list : _paths) {
    for (unsigned int index = 0; index < list.Size(); ++index) delete list[index];
    list.Clear();
  }
}

// Puts iPath at the front of its list without duplicates: with A, B, C stored, recording C gives
// C, A, B. The caller must have checked iType.
void QORUtRecentlyExportedFilesService::Record(const PLXUnicodeString& iPath,
                                               ExportedFileType iType) {
  QORUtVector<PLXUnicodeString*>& list = _paths[iType];
  unsigned int size = list.Size();
  unsigned int found = size;
  // found equal to size means "not found yet", which also ends the search at the first match.
  for (unsigned int index = 0; index < size && found == size; ++index) {
    if (list[index] && *list[index] == iPath) found = index;
  }
  if (found < size) {
    // Known already: it moves to the front, the newer ones one place back.
    PLXUnicodeString* entry = list[found];
    for (unsigned int index = found; index > 0; --index) list[index] = list[index - 1];
    list[0] = entry;
    return;
  }
  // Both branches leave a free last slot for the shift below: a full list gives up its oldest
  // path, a shorter one grows by a null entry. A, B becomes A, B, null, then A, A, B, and the new
  // path replaces the first A.
  if (size >= kMaxPathsPerType) {
    delete list[size - 1];
    list[size - 1] = nullptr;
  } else {
    list.Append(nullptr);
    ++size;
  }
  for (unsigned int index = size - 1; index > 0; --index) list[index] = list[index - 1];
  list[0] = new PLXUnicodeString(iPath);
}

void QORUtRecentlyExportedFilesService::AddExportedFile(const PLXUnicodeString& iPath,
                                                        ExportedFileType iType) {
  if (!ValidType(iType)) {
    QORUT_ASSERT_AT(FALSE, "Bad exported file type", kSourceFile, 195);
    return;
  }
  if (iPath.IsEmpty()) {
    QORUT_ASSERT_AT(FALSE, "Empty exported file path", kSourceFile, 196);
    return;
  }
  HeldRepository held;
  if (!held.repository) {
    Record(iPath, iType);
    return;
  }
  // Read, change and write in one transaction: what another process added since this one last
  // read is read again here and kept. When the transaction cannot be had, the path is kept in
  // memory only, so as not to write over another process's additions.
  if (held.repository->BeginUpdate() != 0) {
    Record(iPath, iType);
    return;
  }
  // ReadFrom empties both lists before filling them, so the new path must be recorded after it or
  // it would be lost.
  ReadFrom(*held.repository);
  Record(iPath, iType);
  WriteInto(*held.repository);
  (void)held.repository->SaveRepository(nullptr);
}

// Appends to ioPaths, newest first, without clearing what the caller already has there. Paths
// stored by another process show up only after a reload or an export has read the repository
// again.
void QORUtRecentlyExportedFilesService::GetPaths(ExportedFileType iType,
                                                 QORUtVector<PLXUnicodeString>& ioPaths,
                                                 bool iExistingOnly) const {
  if (!ValidType(iType)) {
    QORUT_ASSERT_AT(FALSE, "Bad exported file type", kSourceFile, 173);
    return;
  }
  const QORUtVector<PLXUnicodeString*>& list = _paths[iType];
  for (unsigned int index = 0; index < list.Size(); ++index) {
    const PLXUnicodeString* path = list[index];
    if (!path) {
      QORUT_ASSERT_AT(NULL != path, "Null exported file path", kSourceFile, 181);
      continue;
    }
    // The file system is consulted only when iExistingOnly is set; an answer of zero counts as
    // existing.
    if (!iExistingOnly || _PLXFileAccess(path->ConvertToChar().CastToCharPtr(), 0, 0) == 0)
      ioPaths.Append(*path);
  }
}

void QORUtRecentlyExportedFilesService::ReloadFromRepository() { ReadSettings(); }

void QORUtRecentlyExportedFilesService::ReadSettings() {
  // Clearing comes before the repository test, so that without a repository the lists end up empty
  // and not out of date.
  Clear();
  HeldRepository held;
  if (!held.repository) return;
  ReadFrom(*held.repository);
}

void QORUtRecentlyExportedFilesService::ReadFrom(const PLXSysPreferenceRepository& iRepository) {
  Clear();
  int typeCount = 0;
  iRepository.ReadAttr(Key("NbTypes").c_str(), &typeCount, 1);
  if (typeCount == 0) return;
  if (typeCount < 0) {
    QORUT_ASSERT_AT(typeCount > 0, "Negative number of exported file types", kSourceFile, 97);
    return;
  }
  // Stored types beyond the second are ignored, which keeps the reads within counts and _paths: a
  // stored 5 is read as 2.
  const int types = std::min(typeCount, 2);
  int counts[2] = {0, 0};
  iRepository.ReadAttr(Key("NbPaths").c_str(), counts, types);
  for (int type = 0; type < types; ++type) {
    if (counts[type] == 0) continue;
    // A bad count skips its own type only; the other type is still read.
    if (counts[type] < 0) {
      QORUT_ASSERT_AT(counts[type] > 0, "Negative number of exported file paths", kSourceFile, 109);
      continue;
    }
    // A count larger than what is stored gives what is stored: no empty entries are made.
    PLXString stored[kMaxPathsPerType];
    const int wanted = std::min(counts[type], static_cast<int>(kMaxPathsPerType));
    const int read = iRepository.ReadAttr(PathsKey(type).c_str(), stored, wanted);
    // Only the entries actually read are visited, and empty ones are dropped, so a list can end up
    // shorter than its stored count.
    for (int index = 0; index < read; ++index) {
      if (!stored[index].IsEmpty())
        _paths[type].Append(new PLXUnicodeString(stored[static_cast<unsigned int>(index)]));
    }
  }
}

void QORUtRecentlyExportedFilesService::WriteSettings() {
  HeldRepository held;
  if (!held.repository) return;
  WriteInto(*held.repository);
  (void)held.repository->SaveRepository(nullptr);
}

// Writes the layout that ReadFrom expects: the number of types, the path count of each type, then
// one array of paths per type. The caller must still save the repository.
void QORUtRecentlyExportedFilesService::WriteInto(PLXSysPreferenceRepository& ioRepository) const {
  const int typeCount = 2;
  ioRepository.WriteAttr(Key("NbTypes").c_str(), &typeCount, 1);
  const int counts[2] = {static_cast<int>(_paths[0].Size()), static_cast<int>(_paths[1].Size())};
  ioRepository.WriteAttr(Key("NbPaths").c_str(), counts, 2);
  for (int type = 0; type < 2; ++type) {
    const QORUtVector<PLXUnicodeString*>& list = _paths[type];
    // Nothing is written for an empty list. Its count of 0 makes ReadFrom skip the type, so paths
    // left under that key do not come back.
    if (list.Size() == 0) continue;
    PLXString values[kMaxPathsPerType];
    int count = 0;
    // The second bound protects the fixed array. A null entry is written as an empty string, which
    // ReadFrom drops.
    for (unsigned int index = 0; index < list.Size() && index < kMaxPathsPerType; ++index)
      values[count++] = list[index] ? list[index]->ConvertToChar() : PLXString();
    ioRepository.WriteAttr(PathsKey(type).c_str(), values, count);
  }
}
