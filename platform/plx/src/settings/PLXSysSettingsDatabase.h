// The settings database of one settings folder, shared by every repository of the process that
// lives there: one SQLite connection in WAL mode with a busy timeout, its prepared statements,
// and the reading and writing of one repository's rows. Internal to the platform.
#pragma once

#include <map>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "PLXSysRepository.h"

struct sqlite3;
struct sqlite3_stmt;

struct PLXSysRepository::Attribute {
  std::variant<std::vector<int>, std::vector<double>, std::vector<std::string>> values;
};

struct PLXSysRepository::Contents {
  std::map<std::string, Attribute, std::less<>> attributes;
  // Names written or removed since the last save.
  std::set<std::string, std::less<>> changed;
  // The database's change counter when the attributes were read.
  long long dataVersion = -1;
  // Taken again from idle: to be compared with the database before it is relied on.
  bool stale = false;
};

class PLXSysSettingsDatabase {
 public:
  // The file name of the database inside the settings folder.
  static constexpr const char* kFileName = "PLXSysSettings.db";

  // The database of the folder iFolder (a native path), opened or created, with one use counted
  // for the caller; null with oError when it cannot be. A database stays open for later users
  // while the process runs (a few of them at most) unless its file goes or is replaced.
  static PLXSysSettingsDatabase* Acquire(const std::string& iFolder, std::string& oError);
  // Gives back one use.
  void Unuse();

  const std::string& Path() const { return _path; }

  // Reads every attribute of the repository (iStore, iRepository) into oContents, replacing what
  // was there; within a transaction when one is open. False with oError on failure.
  bool Load(const char* iStore, const std::string& iRepository,
            PLXSysRepository::Contents& oContents, std::string& oError);
  // A write transaction for iOwner: waits for other writers within the busy timeout and retries
  // a busy start a few times. Refused while another owner of this process holds one, since one
  // connection has one transaction and its commit would take the other owner's work along.
  bool Begin(std::string& oError, const void* iOwner = nullptr);
  bool Commit(std::string& oError);
  void Rollback();
  bool InTransaction() const { return _inTransaction; }
  // Replaces the rows of one attribute, or removes them when iAttribute is null.
  bool WriteAttribute(const char* iStore, const std::string& iRepository, const std::string& iName,
                      const PLXSysRepository::Attribute* iAttribute, std::string& oError);
  // The change counter of the database as this connection sees it; -1 on failure.
  long long DataVersion();

  PLXSysSettingsDatabase(const PLXSysSettingsDatabase&) = delete;
  PLXSysSettingsDatabase& operator=(const PLXSysSettingsDatabase&) = delete;

 private:
  PLXSysSettingsDatabase() = default;
  ~PLXSysSettingsDatabase();
  bool Open(const std::string& iPath, std::string& oError);
  bool Prepare(sqlite3_stmt*& oStatement, const char* iSql, std::string& oError);
  std::string Describe(int iCode) const;

  friend struct PLXSysSettingsDatabaseCache;

  std::string _path;
  unsigned long long _device = 0;
  unsigned long long _inode = 0;
  sqlite3* _db = nullptr;
  sqlite3_stmt* _select = nullptr;
  sqlite3_stmt* _delete = nullptr;
  sqlite3_stmt* _insert = nullptr;
  sqlite3_stmt* _begin = nullptr;
  sqlite3_stmt* _beginRead = nullptr;
  sqlite3_stmt* _commit = nullptr;
  sqlite3_stmt* _rollback = nullptr;
  sqlite3_stmt* _dataVersion = nullptr;
  int _uses = 0;
  bool _cached = true;
  bool _inTransaction = false;
  const void* _owner = nullptr;
  unsigned long long _lastUse = 0;
};
