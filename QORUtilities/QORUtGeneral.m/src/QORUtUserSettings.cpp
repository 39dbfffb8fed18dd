/*
 * Stores named int, double, text and bool settings in a platform setting repository. An object
 * holds one counted reference to its repository; SetSetting writes into it and marks the object
 * dirty, and the save follows when the object is destroyed or assigned a different repository. The
 * static forms instead open a repository for a single value, and a write saves at once. Both
 * routes share the Read and Write helpers, which differ by value type.
 */
#include "QORUtUserSettings.h"

#include "PLXSysSettingRepository.h"
#include "QORUtAssert.h"

namespace {

constexpr const char kSourceFile[] = "QORUtilities\\QORUtGeneral.m\\src\\QORUtUserSettings";

PLXSysSettingRepository* OpenRepository(const PLXUnicodeString& iRepositoryName) {
  // An empty name yields null, which the readers and writers further on treat as failure, so a
  // settings object can exist without a repository.
  if (iRepositoryName.IsEmpty()) return nullptr;
  return PLXSysSettingRepository::GetRepository(iRepositoryName.ConvertToChar().CastToCharPtr(), 0);
}

// Releases a repository handed out with one reference when the scope ends.
struct HeldRepository {
  explicit HeldRepository(PLXSysSettingRepository* iRepository) : repository(iRepository) {}
  // A copy would release the same single reference twice.
  HeldRepository(const HeldRepository&) = delete;
  HeldRepository& operator=(const HeldRepository&) = delete;
  ~HeldRepository() {
    if (repository) repository->Release();
  }
  PLXSysSettingRepository* repository;
};

// The reads, shared by the members and the static forms. The outputs are written only when the
// repository reports one value: the marker the buffer starts from tells nothing.
bool Read(const PLXSysSettingRepository* iRepository, const PLXUnicodeString& iName, int& oValue) {
  // Checking for null here lets the members and ReadOne pass their pointer on untested.
  if (iName.IsEmpty() || !iRepository) return false;
  int buffer = QORUtUserSettings::kNoIntValue;
  // The result is compared with 1, the number of values asked for; anything else leaves the
  // caller's variable as it was, so a default put there beforehand survives.
  if (iRepository->ReadAttr(iName.ConvertToChar().CastToCharPtr(), &buffer, 1) != 1) return false;
  oValue = buffer;
  return true;
}

bool Read(const PLXSysSettingRepository* iRepository, const PLXUnicodeString& iName,
          double& oValue) {
  if (iName.IsEmpty() || !iRepository) return false;
  double buffer = QORUtUserSettings::kNoDoubleValue;
  if (iRepository->ReadAttr(iName.ConvertToChar().CastToCharPtr(), &buffer, 1) != 1) return false;
  oValue = buffer;
  return true;
}

bool Read(const PLXSysSettingRepository* iRepository, const PLXUnicodeString& iName,
          PLXUnicodeString& oValue) {
  if (iName.IsEmpty() || !iRepository) return false;
  PLXString text;
  // An empty text, which SetSetting never stores, counts as no value.
  if (iRepository->ReadAttr(iName.ConvertToChar().CastToCharPtr(), text) != 1 || text.IsEmpty())
    return false;
  oValue = PLXUnicodeString(text);
  return true;
}

bool Read(const PLXSysSettingRepository* iRepository, const PLXUnicodeString& iName, bool& oValue) {
  int stored = 0;
  if (!Read(iRepository, iName, stored)) return false;
  // Bools are kept as ints. Only 1 reads as true; a stored 0 or 2 gives false, and the read still
  // succeeds.
  oValue = stored == 1;
  return true;
}

// The Write helpers use the repository without a null test, so callers must check it first. They
// return the repository's own result, where 1 means the one value was written.
int Write(PLXSysSettingRepository* iRepository, const PLXUnicodeString& iName, const int& iValue) {
  return iRepository->WriteAttr(iName.ConvertToChar().CastToCharPtr(), &iValue, 1);
}

int Write(PLXSysSettingRepository* iRepository, const PLXUnicodeString& iName,
          const double& iValue) {
  return iRepository->WriteAttr(iName.ConvertToChar().CastToCharPtr(), &iValue, 1);
}

int Write(PLXSysSettingRepository* iRepository, const PLXUnicodeString& iName,
          const PLXUnicodeString& iValue) {
  return iRepository->WriteAttr(iName.ConvertToChar().CastToCharPtr(), iValue.ConvertToChar());
}

int Write(PLXSysSettingRepository* iRepository, const PLXUnicodeString& iName, const bool& iValue) {
  // The int variable matters: it selects the int overload, matching how the bool is read back.
  const int stored = iValue ? 1 : 0;
  return Write(iRepository, iName, stored);
}

// An empty text is refused rather than stored, so that what is written always reads back.
bool Acceptable(const PLXUnicodeString& iValue) { return !iValue.IsEmpty(); }
// Numbers and bools have no empty form, so 0 and false are accepted. For text the compiler prefers
// the plain function above to this template.
template <class T>
bool Acceptable(const T&) {
  return true;
}

template <class T>
bool ReadOne(const PLXUnicodeString& iRepositoryName, const PLXUnicodeString& iName, T& oValue) {
  // An empty name fails before a repository is opened for nothing.
  if (iName.IsEmpty()) return false;
  HeldRepository held(OpenRepository(iRepositoryName));
  // T selects the Read overload. A repository that did not open is null here and makes the read
  // fail.
  return Read(held.repository, iName, oValue);
}

template <class T>
bool WriteOne(const PLXUnicodeString& iRepositoryName, const PLXUnicodeString& iName,
              const T& iValue) {
  // Everything that can be refused is refused before the repository is opened.
  if (iRepositoryName.IsEmpty() || iName.IsEmpty() || !Acceptable(iValue)) return false;
  HeldRepository held(OpenRepository(iRepositoryName));
  if (!held.repository) return false;
  // A failed write returns without saving; the holder still releases the repository.
  if (Write(held.repository, iName, iValue) != 1) return false;
  // True therefore means both written and saved, whereas SetSetting's true means only written.
  return held.repository->SaveRepository(nullptr) == 0;
}

}  // namespace

// Keeps the reference that came with the repository; the destructor gives it back.
QORUtUserSettings::QORUtUserSettings(const PLXUnicodeString& iRepositoryName)
    : _repository(OpenRepository(iRepositoryName)) {}

QORUtUserSettings::QORUtUserSettings(const QORUtUserSettings& iOther)
    : _dirty(iOther._dirty), _repository(iOther._repository) {
  if (_repository) _repository->AddRef();
}

QORUtUserSettings& QORUtUserSettings::operator=(const QORUtUserSettings& iOther) {
  if (this == &iOther) return *this;
  const bool sameRepository = _repository == iOther._repository;
  // Pending changes must be saved while the old repository is still held. With the same repository
  // on both sides the save can wait.
  if (!sameRepository) SaveIfDirty();
  // The new reference is taken before the old one is dropped, so the count of a shared repository
  // rises before it falls.
  if (iOther._repository) iOther._repository->AddRef();
  if (_repository) _repository->Release();
  _repository = iOther._repository;
  // With the same repository nothing was saved above, so a pending mark on either side must
  // survive: dirty assigned from not dirty stays dirty. With a different one the old changes have
  // been dealt with, and only the other object's mark counts.
  _dirty = sameRepository ? (_dirty || iOther._dirty) : iOther._dirty;
  return *this;
}

QORUtUserSettings::~QORUtUserSettings() {
  // Saving needs the repository, so it comes before the release.
  SaveIfDirty();
  if (_repository) _repository->Release();
}

// A failed save is reported through the assertion alone; callers get no result. The dirty mark is
// not cleared here: the assignment overwrites it afterwards, and the destructor ends the object.
void QORUtUserSettings::SaveIfDirty() {
  if (!_dirty || !_repository) return;
  const bool saved = _repository->SaveRepository(nullptr) == 0;
  QORUT_ASSERT_AT(saved,
                  PLXUnicodeString("User settings could not be saved: ") +
                      PLXUnicodeString(PLXSysRepository::GetLastErrorText().c_str()),
                  kSourceFile, __LINE__);
}

void QORUtUserSettings::SetDirty() { _dirty = true; }

bool QORUtUserSettings::ValidateInput(const PLXUnicodeString& iName,
                                      const PLXUnicodeString& iValue) {
  // Empty text is refused here for the same reason as in Acceptable: reading would report it as no
  // value.
  return !iName.IsEmpty() && !iValue.IsEmpty();
}

bool QORUtUserSettings::ValidateInput(const PLXUnicodeString& iName) { return !iName.IsEmpty(); }

bool QORUtUserSettings::GetSetting(const PLXUnicodeString& iName, int& oValue) const {
  // False covers an empty name, no repository and no stored value alike, with oValue unchanged.
  return Read(_repository, iName, oValue);
}
bool QORUtUserSettings::GetSetting(const PLXUnicodeString& iName, double& oValue) const {
  return Read(_repository, iName, oValue);
}
bool QORUtUserSettings::GetSetting(const PLXUnicodeString& iName, PLXUnicodeString& oValue) const {
  return Read(_repository, iName, oValue);
}
bool QORUtUserSettings::GetSetting(const PLXUnicodeString& iName, bool& oValue) const {
  return Read(_repository, iName, oValue);
}

bool QORUtUserSettings::SetSetting(const PLXUnicodeString& iName, const PLXUnicodeString& iValue) {
  // The repository test has to precede Write, which does not make it.
  if (!ValidateInput(iName, iValue) || !_repository) return false;
  if (Write(_repository, iName, iValue) != 1) return false;
  // Marked only after a successful write, so a refused value causes no save later.
  SetDirty();
  return true;
}

bool QORUtUserSettings::SetSetting(const PLXUnicodeString& iName, const int& iValue) {
  if (!ValidateInput(iName) || !_repository) return false;
  if (Write(_repository, iName, iValue) != 1) return false;
  SetDirty();
  return true;
}

bool QORUtUserSettings::SetSetting(const PLXUnicodeString& iName, const double& iValue) {
  if (!ValidateInput(iName) || !_repository) return false;
  if (Write(_repository, iName, iValue) != 1) return false;
  SetDirty();
  return true;
}

bool QORUtUserSettings::SetSetting(const PLXUnicodeString& iName, const bool& iValue) {
  if (!ValidateInput(iName) || !_repository) return false;
  if (Write(_repository, iName, iValue) != 1) return false;
  SetDirty();
  return true;
}

bool QORUtUserSettings::ReadOneSetting(const PLXUnicodeString& iRepositoryName,
                                       const PLXUnicodeString& iName, int& oValue) {
  // Opens and releases the repository on each call; to read several settings, one object with
  // GetSetting opens it once.
  return ReadOne(iRepositoryName, iName, oValue);
}
bool QORUtUserSettings::ReadOneSetting(const PLXUnicodeString& iRepositoryName,
                                       const PLXUnicodeString& iName, double& oValue) {
  return ReadOne(iRepositoryName, iName, oValue);
}
bool QORUtUserSettings::ReadOneSetting(const PLXUnicodeString& iRepositoryName,
                                       const PLXUnicodeString& iName, PLXUnicodeString& oValue) {
  return ReadOne(iRepositoryName, iName, oValue);
}
bool QORUtUserSettings::ReadOneSetting(const PLXUnicodeString& iRepositoryName,
                                       const PLXUnicodeString& iName, bool& oValue) {
  return ReadOne(iRepositoryName, iName, oValue);
}

bool QORUtUserSettings::WriteOneSetting(const PLXUnicodeString& iRepositoryName,
                                        const PLXUnicodeString& iName,
                                        const PLXUnicodeString& iValue) {
  // Changes no settings object's dirty mark, because the save has already happened when this
  // returns true.
  return WriteOne(iRepositoryName, iName, iValue);
}
bool QORUtUserSettings::WriteOneSetting(const PLXUnicodeString& iRepositoryName,
                                        const PLXUnicodeString& iName, const int& iValue) {
  return WriteOne(iRepositoryName, iName, iValue);
}
bool QORUtUserSettings::WriteOneSetting(const PLXUnicodeString& iRepositoryName,
                                        const PLXUnicodeString& iName, const double& iValue) {
  return WriteOne(iRepositoryName, iName, iValue);
}
bool QORUtUserSettings::WriteOneSetting(const PLXUnicodeString& iRepositoryName,
                                        const PLXUnicodeString& iName, const bool& iValue) {
  return WriteOne(iRepositoryName, iName, iValue);
}
