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

const char* StoreName(int iStore) { return iStore == 0 ? "setting" : "preference"; }

// The open repositories of the process by database, store and name.
struct OpenRepositories {
  std::mutex mutex;
  std::map<std::tuple<std::string, int, std::string>, PLXSysRepository*> byKey;
};

OpenRepositories& Registry() {
  static auto* registry = new OpenRepositories;  // outlives every repository
  return *registry;
}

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
  {
    OpenRepositories& registry = Registry();
    std::lock_guard lock(registry.mutex);
    const auto key = std::make_tuple(_databasePath, _store, _name);
    if (auto found = registry.byKey.find(key); found != registry.byKey.end() && found->second == this)
      registry.byKey.erase(found);
  }
  delete _contents;
}

std::string PLXSysRepository::GetLastErrorText() { return tLastError; }

PLXSysRepository* PLXSysRepository::Open(int iStore, const char* iName, Creator iCreate) {
  if (!ValidName(iName)) {
    tLastError = "a repository needs a name";
    return nullptr;
  }
  const char* folderText = PLXGetOfficialVariable("PLXUserSettingPath");
  const std::string folder = plx_files::NativePath(folderText);
  std::string error;
  PLXSysSettingsDatabase* database = PLXSysSettingsDatabase::Acquire(folder, error);
  if (!database) {
    tLastError = error;
    return nullptr;
  }
  OpenRepositories& registry = Registry();
  const auto key = std::make_tuple(database->Path(), iStore, std::string(iName));
  {
    std::lock_guard lock(registry.mutex);
    if (auto found = registry.byKey.find(key); found != registry.byKey.end()) {
      database->Unuse();
      found->second->AddRef();
      tLastError.clear();
      return found->second;
    }
  }
  PLXSysRepository* repository = iCreate(iStore, iName, database->Path());
  repository->_database = database;
  if (!repository->Load()) {
    repository->Release();
    return nullptr;
  }
  {
    std::lock_guard lock(registry.mutex);
    registry.byKey[key] = repository;
  }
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
  const auto* values = std::get_if<std::vector<T>>(&found->second.values);
  if (!values) return 0;
  const std::size_t count = std::min(values->size(), static_cast<std::size_t>(iCount));
  for (std::size_t index = 0; index < count; ++index) oValues[index] = (*values)[index];
  return static_cast<int>(count);
}

}  // namespace

int PLXSysRepository::ReadAttr(const char* iName, int* oValues, int iCount) const {
  return ReadValues(*_contents, iName, oValues, iCount);
}

int PLXSysRepository::ReadAttr(const char* iName, double* oValues, int iCount) const {
  return ReadValues(*_contents, iName, oValues, iCount);
}

int PLXSysRepository::ReadAttr(const char* iName, PLXString* oValues, int iCount) const {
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

int PLXSysRepository::Write(const char* iName, Attribute iAttribute) {
  const std::string name(iName);
  const int count =
      static_cast<int>(std::visit([](const auto& iValues) { return iValues.size(); },
                                  iAttribute.values));
  auto found = _contents->attributes.find(name);
  if (found != _contents->attributes.end() &&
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

int PLXSysRepository::RemoveAttr(const char* iName) {
  if (!ValidName(iName)) return 0;
  auto found = _contents->attributes.find(std::string_view(iName));
  if (found == _contents->attributes.end()) return 0;
  _contents->attributes.erase(found);
  _contents->changed.insert(iName);
  return 1;
}

std::vector<std::string> PLXSysRepository::GetAttrNames() const {
  std::vector<std::string> names;
  for (const auto& [name, attribute] : _contents->attributes) names.push_back(name);
  return names;
}

PLXSysAttrType_e PLXSysRepository::GetAttrType(const char* iName, int* oCount) const {
  if (oCount) *oCount = 0;
  if (!iName) return PLXSysAttrNone;
  const auto found = _contents->attributes.find(std::string_view(iName));
  if (found == _contents->attributes.end()) return PLXSysAttrNone;
  if (oCount)
    *oCount = static_cast<int>(
        std::visit([](const auto& iValues) { return iValues.size(); }, found->second.values));
  switch (found->second.values.index()) {
    case 0:
      return PLXSysAttrInt;
    case 1:
      return PLXSysAttrDouble;
    default:
      return PLXSysAttrString;
  }
}

int PLXSysRepository::BeginUpdate() {
  if (_inUpdate) return 0;
  std::string error;
  if (!_database->Begin(error)) {
    tLastError = error;
    return -1;
  }
  _inUpdate = true;
  // Another process saved since the repository was read: read it again, keeping what was
  // changed here and not saved yet.
  const long long version = _database->DataVersion();
  if (version < 0 || version != _contents->dataVersion) {
    Contents fresh;
    if (!_database->Load(StoreName(_store), _name, fresh, error)) {
      tLastError = error;
      CancelUpdate();
      return -1;
    }
    for (const std::string& name : _contents->changed) {
      fresh.attributes.erase(name);
      if (auto mine = _contents->attributes.find(name); mine != _contents->attributes.end())
        fresh.attributes.emplace(name, std::move(mine->second));
    }
    fresh.changed = std::move(_contents->changed);
    *_contents = std::move(fresh);
  }
  tLastError.clear();
  return 0;
}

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
  if (!_inUpdate && _contents->changed.empty()) {
    tLastError.clear();
    return 0;
  }
  std::string error;
  const bool ownTransaction = !_inUpdate;
  if (ownTransaction && !_database->Begin(error)) {
    tLastError = error;
    return -1;
  }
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
  _contents->changed.clear();
  tLastError.clear();
  return 0;
}
