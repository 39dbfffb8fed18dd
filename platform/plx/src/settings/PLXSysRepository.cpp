/*
 * Keeps named sets of typed attributes in memory and saves them to a shared SQLite settings
 * database. Open finds or creates the object for a database, store and name in a process-wide
 * registry, and reads go through EnsureFresh, which checks contents marked stale against the
 * database. Writes and removals change memory only and note the name in changed, until
 * SaveRepository writes those names in one transaction. BeginUpdate takes the database's write
 * lock ahead of time, so that reading, changing and saving form one step, and CancelUpdate gives
 * it up. Failures leave a text in a per-thread string.
 */
#include "PLXSysRepository.h"

#include <cstring>
#include <map>
#include <mutex>
#include <tuple>

#include "../files/PLXNativePath.h"
#include "PLXEnvironment.h"
#include "PLXSysSettingsDatabase.h"

namespace {

thread_local std::string tLastError;

constexpr std::size_t kIdleRepositoriesKept = 8;

const char* StoreName(int iStore) { return iStore == 0 ? "setting" : "preference"; }

bool ValidName(const char* iName) { return iName && *iName; }

template <class T>
bool SameValues(const std::vector<T>& iLeft, const std::vector<T>& iRight) {
  if constexpr (std::is_same_v<T, double>) {
    // Bit for bit, so that NaN equals itself and -0.0 differs from 0.0.
    return iLeft.size() == iRight.size() &&
           (iLeft.empty() ||
            std::memcmp(iLeft.data(), iRight.data(), iLeft.size() * sizeof(double)) == 0);
  } else {
    return iLeft == iRight;
  }
}

}  // namespace

// The repositories of the process by database, store and name. Each entry holds one reference
// of its own, so that a repository released by every caller stays at hand, idle, for the next
// open: it is used again as it is when no process has written to the database since it was
// read, and read again otherwise. A few idle ones are kept, the least recently used go first.
struct PLXSysRepositoryRegistry {
  struct Entry {
    PLXSysRepository* repository;
    unsigned long long lastUse;
  };
  // Guards byKey and clock. Open holds it while calling Unuse, which locks the database cache's
  // mutex, so code holding the cache's mutex must not lock this one.
  std::mutex mutex;
  std::map<std::tuple<std::string, int, std::string>, Entry> byKey;
  unsigned long long clock = 0;

  ~PLXSysRepositoryRegistry();

  // Call it without the registry's mutex: the last reference going away runs the destructor, which
  // may roll back and close a database.
  static void ReleaseAll(const std::vector<PLXSysRepository*>& iRepositories) {
    for (PLXSysRepository* repository : iRepositories) repository->ReleaseFromRegistry();
  }

  // Takes out the idle entries beyond the few kept; the caller releases them once unlocked.
  std::vector<PLXSysRepository*> TakeExcessIdle() {
    std::vector<PLXSysRepository*> taken;
    // Idle means a count of 1, the registry's own reference. With 10 idle, the passes count 10, 9
    // and 8: the two used longest ago are taken, and the third pass returns.
    for (;;) {
      std::size_t idle = 0;
      auto oldest = byKey.end();
      for (auto entry = byKey.begin(); entry != byKey.end(); ++entry) {
        if (entry->second.repository->GetRefCount() != 1) continue;
        ++idle;
        if (oldest == byKey.end() || entry->second.lastUse < oldest->second.lastUse) oldest = entry;
      }
      if (idle <= kIdleRepositoriesKept) return taken;
      taken.push_back(oldest->second.repository);
      byKey.erase(oldest);
    }
  }
};

PLXSysRepositoryRegistry::~PLXSysRepositoryRegistry() {
  std::vector<PLXSysRepository*> held;
  for (auto& [key, entry] : byKey) held.push_back(entry.repository);
  byKey.clear();
  ReleaseAll(held);
}

namespace {
// Open calls Acquire, which constructs the database cache, before it first calls this, so the
// registry is destroyed first and its repositories can still give their databases back to a living
// cache.
PLXSysRepositoryRegistry& Registry() {
  static PLXSysRepositoryRegistry registry;
  return registry;
}
}  // namespace

PLXSysRepository::PLXSysRepository(int iStore, std::string iName, std::string iDatabasePath)
    : _store(iStore),
      _name(std::move(iName)),
      _databasePath(std::move(iDatabasePath)),
      _contents(new Contents) {}

PLXSysRepository::~PLXSysRepository() {
  if (_database) {
    if (_inUpdate) _database->Rollback();
    _database->Unuse();
  }
  delete _contents;
}

std::string PLXSysRepository::GetLastErrorText() { return tLastError; }

void PLXSysRepository::ReleaseFromRegistry() {
  // Cleared first: Release would otherwise take a count of 2 for the registry plus the last
  // caller, and cancel an update which that caller still has under way.
  _inRegistry = false;
  if (_inUpdate && GetRefCount() == 1) CancelUpdate();
  Release();
}

unsigned long PLXSysRepository::Release() {
  // At 2 the caller's reference is the last beside the registry's. The object lives on idle, so
  // its destructor will not end the update; it is cancelled here to free the write lock.
  if (_inUpdate && _inRegistry && GetRefCount() == 2) CancelUpdate();
  return PLXBaseUnknown::Release();
}

PLXSysRepository* PLXSysRepository::Open(int iStore, const char* iName, Creator iCreate) {
  if (!ValidName(iName)) {
    tLastError = "a repository needs a name";
    return nullptr;
  }
  const char* folderText = PLXGetOfficialVariable("PLXUserSettingPath");
  const std::string folder = plx_files::NativePath(folderText);
  std::string error;
  // Acquire counts one use of the database for this call; the paths below either hand it to the
  // new repository or give it back with Unuse.
  PLXSysSettingsDatabase* database = PLXSysSettingsDatabase::Acquire(folder, error);
  if (!database) {
    tLastError = error;
    return nullptr;
  }
  PLXSysRepositoryRegistry& registry = Registry();
  const auto key = std::make_tuple(database->Path(), iStore, std::string(iName));
  std::vector<PLXSysRepository*> released;
  {
    std::lock_guard lock(registry.mutex);
    if (auto found = registry.byKey.find(key); found != registry.byKey.end()) {
      PLXSysRepository* repository = found->second.repository;
      if (repository->_database == database) {
        bool usable = true;
        // Idle: changes nobody saved are dropped, and what it holds is checked against the
        // database when it is next read or saved (a save checks inside its transaction).
        if (repository->GetRefCount() == 1 && !repository->_inUpdate) {
          if (repository->_contents->changed.empty()) {
            repository->_contents->stale = true;
          } else {
            repository->_contents->changed.clear();
            usable = repository->Load();
          }
        }
        if (usable) {
          // The repository found already holds its own use of this database, so the one just
          // acquired is surplus.
          database->Unuse();
          repository->AddRef();
          found->second.lastUse = ++registry.clock;
          tLastError.clear();
          return repository;
        }
      }
      // Unreadable now, or the database file was replaced since: a new object takes its place.
      released.push_back(repository);
      registry.byKey.erase(found);
    }
  }
  PLXSysRepositoryRegistry::ReleaseAll(released);
  PLXSysRepository* repository = iCreate(iStore, iName, database->Path());
  // From here the repository owns the use of the database: its destructor calls Unuse, so the
  // Release after a failed Load is enough.
  repository->_database = database;
  if (!repository->Load()) {
    repository->Release();
    return nullptr;
  }
  {
    std::lock_guard lock(registry.mutex);
    repository->AddRef();  // the registry's own reference
    repository->_inRegistry = true;
    registry.byKey[key] = {repository, ++registry.clock};
    released = registry.TakeExcessIdle();
  }
  PLXSysRepositoryRegistry::ReleaseAll(released);
  tLastError.clear();
  return repository;
}

bool PLXSysRepository::Load() {
  std::string error;
  if (_database->Load(StoreName(_store), _name, *_contents, error)) return true;
  tLastError = error;
  return false;
}

namespace {

template <class T>
int ReadValues(const PLXSysRepository::Contents& iContents, const char* iName, T* oValues,
               int iCount) {
  if (!iName || !oValues || iCount <= 0) return 0;
  const auto found = iContents.attributes.find(std::string_view(iName));
  if (found == iContents.attributes.end()) return 0;
  // No conversion between types: asking for doubles of an int attribute gives 0, as if it were
  // absent.
  const auto* values = std::get_if<std::vector<T>>(&found->second.values);
  if (!values) return 0;
  // With 3 values stored, iCount 2 copies 2 and returns 2; iCount 5 copies 3, returns 3 and leaves
  // the last two places as they were.
  const std::size_t count = std::min(values->size(), static_cast<std::size_t>(iCount));
  for (std::size_t index = 0; index < count; ++index) oValues[index] = (*values)[index];
  return static_cast<int>(count);
}

}  // namespace

void PLXSysRepository::EnsureFresh() const {
  // During an update the write lock keeps other processes from committing, and BeginUpdate has
  // already compared versions.
  if (!_contents->stale || _inUpdate) return;
  auto* self = const_cast<PLXSysRepository*>(this);
  std::string error;
  if (_database->DataVersion() != _contents->dataVersion && !self->Reread(error)) {
    // The old values stay readable and stale stays set, so the next read tries again.
    tLastError = error;
    return;
  }
  _contents->stale = false;
}

bool PLXSysRepository::Reread(std::string& oError) {
  Contents fresh;
  if (!_database->Load(StoreName(_store), _name, fresh, oError)) return false;
  for (const std::string& name : _contents->changed) {
    // The name's stored value gives way to the local one. If the name is missing here it was
    // removed and not saved yet, so it is left out of the merged result too.
    fresh.attributes.erase(name);
    if (auto mine = _contents->attributes.find(name); mine != _contents->attributes.end())
      fresh.attributes.emplace(name, std::move(mine->second));
  }
  fresh.changed = std::move(_contents->changed);
  *_contents = std::move(fresh);
  return true;
}

int PLXSysRepository::ReadAttr(const char* iName, int* oValues, int iCount) const {
  EnsureFresh();
  return ReadValues(*_contents, iName, oValues, iCount);
}

int PLXSysRepository::ReadAttr(const char* iName, double* oValues, int iCount) const {
  EnsureFresh();
  return ReadValues(*_contents, iName, oValues, iCount);
}

int PLXSysRepository::ReadAttr(const char* iName, PLXString* oValues, int iCount) const {
  EnsureFresh();
  if (!iName || !oValues || iCount <= 0) return 0;
  const auto found = _contents->attributes.find(std::string_view(iName));
  if (found == _contents->attributes.end()) return 0;
  const auto* values = std::get_if<std::vector<std::string>>(&found->second.values);
  if (!values) return 0;
  const std::size_t count = std::min(values->size(), static_cast<std::size_t>(iCount));
  for (std::size_t index = 0; index < count; ++index) oValues[index] = PLXString((*values)[index]);
  return static_cast<int>(count);
}

int PLXSysRepository::ReadAttr(const char* iName, PLXString& oValue) const {
  return ReadAttr(iName, &oValue, 1);
}

// Replaces the whole value list in memory and returns its length; nothing reaches the database
// before SaveRepository. The contents need not be fresh first, since Reread keeps the local state
// of names in changed.
int PLXSysRepository::Write(const char* iName, Attribute iAttribute) {
  const std::string name(iName);
  const int count = static_cast<int>(
      std::visit([](const auto& iValues) { return iValues.size(); }, iAttribute.values));
  auto found = _contents->attributes.find(name);
  // Inside an update the memory is what the database holds, so rewriting the same values can be
  // left out; outside one the database may hold newer values that this write must replace.
  if (_inUpdate && !_contents->stale && found != _contents->attributes.end() &&
      found->second.values.index() == iAttribute.values.index()) {
    const bool same = std::visit(
        [&](const auto& iOld) {
          using Values = std::decay_t<decltype(iOld)>;
          return SameValues(iOld, std::get<Values>(iAttribute.values));
        },
        found->second.values);
    if (same) return count;
  }
  _contents->attributes[name] = std::move(iAttribute);
  _contents->changed.insert(name);
  return count;
}

int PLXSysRepository::WriteAttr(const char* iName, const int* iValues, int iCount) {
  if (!ValidName(iName) || !iValues || iCount <= 0) return 0;
  return Write(iName, Attribute{std::vector<int>(iValues, iValues + iCount)});
}

int PLXSysRepository::WriteAttr(const char* iName, const double* iValues, int iCount) {
  if (!ValidName(iName) || !iValues || iCount <= 0) return 0;
  return Write(iName, Attribute{std::vector<double>(iValues, iValues + iCount)});
}

int PLXSysRepository::WriteAttr(const char* iName, const PLXString* iValues, int iCount) {
  if (!ValidName(iName) || !iValues || iCount <= 0) return 0;
  std::vector<std::string> values;
  values.reserve(static_cast<std::size_t>(iCount));
  for (int index = 0; index < iCount; ++index) values.push_back(iValues[index].Data());
  return Write(iName, Attribute{std::move(values)});
}

int PLXSysRepository::WriteAttr(const char* iName, const PLXString& iValue) {
  return WriteAttr(iName, &iValue, 1);
}

// Returns 1 only if the attribute was there, hence the refresh first. The name goes into changed
// with no attribute behind it, which SaveRepository turns into a deletion of its rows.
int PLXSysRepository::RemoveAttr(const char* iName) {
  if (!ValidName(iName)) return 0;
  EnsureFresh();
  auto found = _contents->attributes.find(std::string_view(iName));
  if (found == _contents->attributes.end()) return 0;
  _contents->attributes.erase(found);
  _contents->changed.insert(iName);
  return 1;
}

std::vector<std::string> PLXSysRepository::GetAttrNames() const {
  EnsureFresh();
  std::vector<std::string> names;
  for (const auto& [name, attribute] : _contents->attributes) names.push_back(name);
  return names;
}

PLXSysAttrType_e PLXSysRepository::GetAttrType(const char* iName, int* oCount) const {
  EnsureFresh();
  if (oCount) *oCount = 0;
  if (!iName) return PLXSysAttrNone;
  const auto found = _contents->attributes.find(std::string_view(iName));
  if (found == _contents->attributes.end()) return PLXSysAttrNone;
  if (oCount)
    *oCount = static_cast<int>(
        std::visit([](const auto& iValues) { return iValues.size(); }, found->second.values));
  // The cases follow the order of the alternatives in the values variant: int, double, then
  // string. Reordering those would change the answers.
  switch (found->second.values.index()) {
    case 0:
      return PLXSysAttrInt;
    case 1:
      return PLXSysAttrDouble;
    default:
      return PLXSysAttrString;
  }
}

// Called with the write transaction open, so no other process can commit between this check and
// the save. A negative version means the counter could not be read, which counts as changed.
bool PLXSysRepository::RereadIfChanged(std::string& oError) {
  const long long version = _database->DataVersion();
  if (version < 0 || version != _contents->dataVersion) {
    if (!Reread(oError)) return false;
  }
  _contents->stale = false;
  return true;
}

// Returns 0 at once if an update is already open; updates do not nest, so one save or cancel ends
// it.
int PLXSysRepository::BeginUpdate() {
  if (_inUpdate) return 0;
  std::string error;
  if (!_database->Begin(error, this)) {
    tLastError = error;
    return -1;
  }
  _inUpdate = true;
  // Another process saved since the repository was read: read it again, keeping what was
  // changed here and not saved yet.
  if (!RereadIfChanged(error)) {
    tLastError = error;
    CancelUpdate();
    return -1;
  }
  tLastError.clear();
  return 0;
}

// Ends the transaction only: changes not yet saved stay in memory and in changed, and a later save
// writes them.
void PLXSysRepository::CancelUpdate() {
  if (!_inUpdate) return;
  _database->Rollback();
  _inUpdate = false;
}

int PLXSysRepository::SaveRepository(const char* iFileName) {
  if (iFileName) {
    tLastError = "a repository is saved in the settings database only, not in a file of its own";
    return -1;
  }
  // Inside an update even an empty save goes on, since the commit is what releases the write lock.
  if (!_inUpdate && _contents->changed.empty()) {
    tLastError.clear();
    return 0;
  }
  std::string error;
  const bool ownTransaction = !_inUpdate;
  if (ownTransaction && !_database->Begin(error, this)) {
    tLastError = error;
    return -1;
  }
  if (ownTransaction && _contents->stale && !RereadIfChanged(error)) {
    _database->Rollback();
    tLastError = error;
    return -1;
  }
  // The commit or a rollback below ends the transaction either way, so the update is over even
  // when the save fails; changed is kept then, and a later save tries the same names again.
  _inUpdate = false;
  for (const std::string& name : _contents->changed) {
    const auto found = _contents->attributes.find(name);
    const Attribute* attribute = found == _contents->attributes.end() ? nullptr : &found->second;
    if (!_database->WriteAttribute(StoreName(_store), _name, name, attribute, error)) {
      _database->Rollback();
      tLastError = error;
      return -1;
    }
  }
  if (!_database->Commit(error)) {
    tLastError = error;
    return -1;
  }
  // dataVersion needs no update: SQLite's counter does not move for commits made on the same
  // connection.
  _contents->changed.clear();
  tLastError.clear();
  return 0;
}
