/*
 * Opens, shares and runs the SQLite file that holds the repositories' attribute values, one row
 * per value. Acquire hands out a connection by path from a process-wide cache, counted by _uses,
 * and Unuse gives it back; a few idle ones stay open. A save goes through Begin, WriteAttribute
 * for the changed names, and Commit or Rollback, while _owner keeps two repositories of the
 * process from mixing their changes in one transaction. Load reads a repository's rows together
 * with SQLite's data version, which later shows whether another connection has committed since.
 */
#include "PLXSysSettingsDatabase.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <thread>

namespace {

// Marks a file as a settings database ("PLXS"); a database without it and with tables of its
// own is someone else's and is not touched.
constexpr int kApplicationId = 0x504C5853;
constexpr int kBusyTimeoutMs = 10000;
// The pauses after failed tries grow as 1 + attempt * 5: 1, 6, 11, 16 and 21 ms, 55 ms in all if
// the five tries fail.
constexpr int kBeginAttempts = 5;
constexpr std::size_t kIdleDatabasesKept = 4;

// The key orders rows by attribute and position, the order Load reads them in. The value column
// has no type, so SQLite stores integers, blobs and text as they are bound, without conversion,
// and Load can check the stored type.
constexpr const char* kCreateSql =
    "CREATE TABLE IF NOT EXISTS PLXSysRepositoryValue ("
    " store TEXT NOT NULL,"
    " repository TEXT NOT NULL,"
    " name TEXT NOT NULL,"
    " position INTEGER NOT NULL,"
    " type TEXT NOT NULL,"
    " value,"
    " PRIMARY KEY (store, repository, name, position)) WITHOUT ROWID";

// Doubles are kept as their eight IEEE 754 bytes, least significant first, so that every value
// (NaN, infinities, -0.0) comes back bit for bit; SQLite's REAL turns NaN into NULL.
void EncodeDouble(double iValue, unsigned char oBytes[8]) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &iValue, sizeof bits);
  // 1.0 has the bits 0x3FF0000000000000 and gives 00 00 00 00 00 00 F0 3F. Shifts, unlike a plain
  // memory copy, give this order whatever the processor's byte order.
  for (int index = 0; index < 8; ++index)
    oBytes[index] = static_cast<unsigned char>(bits >> (8 * index));
}

double DecodeDouble(const unsigned char iBytes[8]) {
  std::uint64_t bits = 0;
  for (int index = 0; index < 8; ++index)
    bits |= static_cast<std::uint64_t>(iBytes[index]) << (8 * index);
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Resets a statement after use, whatever happened, so that it holds no lock.
struct StatementUse {
  explicit StatementUse(sqlite3_stmt* iStatement) : statement(iStatement) {}
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;
  ~StatementUse() {
    sqlite3_reset(statement);
    // Text is bound with SQLITE_STATIC, so the statement still points at the caller's strings
    // until the bindings are cleared.
    sqlite3_clear_bindings(statement);
  }
  sqlite3_stmt* statement;
};

// Device and inode tell one file from another put later at the same path, which the path alone
// cannot.
bool FileIdentity(const std::string& iPath, unsigned long long& oDevice,
                  unsigned long long& oInode) {
  struct stat info {};
  if (stat(iPath.c_str(), &info) != 0) return false;
  oDevice = static_cast<unsigned long long>(info.st_dev);
  oInode = static_cast<unsigned long long>(info.st_ino);
  return true;
}

}  // namespace

// The process's open databases by path: the ones in use and a few idle ones kept for later.
struct PLXSysSettingsDatabaseCache {
  std::mutex mutex;
  std::map<std::string, PLXSysSettingsDatabase*> byPath;
  unsigned long long clock = 0;

  ~PLXSysSettingsDatabaseCache() {
    for (auto& [path, database] : byPath) {
      if (database->_uses == 0)
        delete database;
      else
        database->_cached = false;
    }
  }

  // Closes the idle databases beyond the few kept, the least recently used first.
  void TrimIdle() {
    // The caller holds the cache's mutex. With 6 idle, the passes count 6, 5 and 4: the two used
    // longest ago are closed and the third pass returns.
    for (;;) {
      std::size_t idle = 0;
      auto oldest = byPath.end();
      for (auto entry = byPath.begin(); entry != byPath.end(); ++entry) {
        if (entry->second->_uses != 0) continue;
        ++idle;
        if (oldest == byPath.end() || entry->second->_lastUse < oldest->second->_lastUse)
          oldest = entry;
      }
      if (idle <= kIdleDatabasesKept) return;
      delete oldest->second;
      byPath.erase(oldest);
    }
  }
};

namespace {
PLXSysSettingsDatabaseCache& Cache() {
  static PLXSysSettingsDatabaseCache cache;
  return cache;
}
}  // namespace

// On success the caller owns one use and must give it back with Unuse; on failure it gets null and
// a text in oError.
PLXSysSettingsDatabase* PLXSysSettingsDatabase::Acquire(const std::string& iFolder,
                                                        std::string& oError) {
  struct stat folder {};
  if (iFolder.empty()) {
    oError = "the settings folder is not set (PLXUserSettingPath)";
    return nullptr;
  }
  if (stat(iFolder.c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode)) {
    oError = "the settings folder \"" + iFolder + "\" does not exist or is not a folder";
    return nullptr;
  }
  std::string path = iFolder;
  // The folders "/data" and "/data/" thus give the same key and share one connection.
  if (path.back() != '/') path += '/';
  path += kFileName;

  PLXSysSettingsDatabaseCache& cache = Cache();
  // Held while Open runs, so two threads asking for the same new path cannot open it twice; other
  // threads wait meanwhile, even for a busy file.
  std::lock_guard lock(cache.mutex);
  if (auto found = cache.byPath.find(path); found != cache.byPath.end()) {
    PLXSysSettingsDatabase* database = found->second;
    unsigned long long device = 0;
    unsigned long long inode = 0;
    // A file removed or replaced since it was opened is a new database.
    if (FileIdentity(path, device, inode) && device == database->_device &&
        inode == database->_inode) {
      ++database->_uses;
      database->_lastUse = ++cache.clock;
      return database;
    }
    // Repositories still using the old file keep their connection; it is only taken out of the
    // cache, and the last Unuse deletes it.
    cache.byPath.erase(found);
    if (database->_uses == 0)
      delete database;
    else
      database->_cached = false;
  }
  auto* database = new PLXSysSettingsDatabase;
  if (!database->Open(path, oError)) {
    delete database;
    return nullptr;
  }
  database->_uses = 1;
  database->_lastUse = ++cache.clock;
  cache.byPath[path] = database;
  cache.TrimIdle();
  return database;
}

// The object may be gone when this returns, so callers must not use their pointer again.
void PLXSysSettingsDatabase::Unuse() {
  PLXSysSettingsDatabaseCache& cache = Cache();
  std::lock_guard lock(cache.mutex);
  if (--_uses > 0) return;
  // A transaction left open would keep the file's write lock while the connection sits idle in the
  // cache.
  if (_inTransaction) Rollback();
  if (!_cached) {
    delete this;
    return;
  }
  cache.TrimIdle();
}

PLXSysSettingsDatabase::~PLXSysSettingsDatabase() {
  for (sqlite3_stmt* statement :
       {_select, _delete, _insert, _begin, _beginRead, _commit, _rollback, _dataVersion})
    sqlite3_finalize(statement);
  if (_db) sqlite3_close_v2(_db);
}

std::string PLXSysSettingsDatabase::Describe(int iCode) const {
  std::string text = "the settings database \"" + _path + "\": ";
  // The low byte is the basic code; extended codes add detail above it. SQLITE_BUSY_SNAPSHOT, 517,
  // gives 5, which is SQLITE_BUSY.
  if ((iCode & 0xff) == SQLITE_NOTADB) return text + "the file is not a settings database";
  text += _db ? sqlite3_errmsg(_db) : sqlite3_errstr(iCode);
  return text;
}

bool PLXSysSettingsDatabase::Prepare(sqlite3_stmt*& oStatement, const char* iSql,
                                     std::string& oError) {
  const int code =
      sqlite3_prepare_v3(_db, iSql, -1, SQLITE_PREPARE_PERSISTENT, &oStatement, nullptr);
  if (code == SQLITE_OK) return true;
  oError = Describe(code);
  return false;
}

bool PLXSysSettingsDatabase::Open(const std::string& iPath, std::string& oError) {
  _path = iPath;
  const bool existed = access(iPath.c_str(), F_OK) == 0;
  int code =
      sqlite3_open_v2(iPath.c_str(), &_db,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
  if (code != SQLITE_OK) {
    oError = Describe(code) + (existed ? "" : " (cannot create it; is the folder writable?)");
    return false;
  }
  sqlite3_extended_result_codes(_db, 1);
  sqlite3_busy_timeout(_db, kBusyTimeoutMs);

  // WAL lets readers go on while another process writes; NORMAL keeps every committed
  // transaction when a process dies (only a power cut may lose the last ones).
  auto execute = [&](const char* iSql) {
    code = sqlite3_exec(_db, iSql, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) oError = Describe(code);
    return code == SQLITE_OK;
  };
  // Switching to WAL needs the database to itself for a moment: when another process is creating
  // or switching the same file at that instant, SQLite answers busy without waiting, so the
  // switch is tried again like a transaction's start.
  auto executeWhenFree = [&](const char* iSql) {
    for (int attempt = 0; attempt < kBeginAttempts; ++attempt) {
      if (execute(iSql)) return true;
      if ((code & 0xff) != SQLITE_BUSY && (code & 0xff) != SQLITE_LOCKED) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1 + attempt * 5));
    }
    return false;
  };
  if (!executeWhenFree("PRAGMA journal_mode=WAL") || !execute("PRAGMA synchronous=NORMAL"))
    return false;

  // These need no table and are prepared first, since Begin, Commit and Rollback step them; the
  // statements on PLXSysRepositoryValue can be prepared only once the table exists.
  if (!Prepare(_begin, "BEGIN IMMEDIATE", oError) || !Prepare(_beginRead, "BEGIN", oError) ||
      !Prepare(_commit, "COMMIT", oError) || !Prepare(_rollback, "ROLLBACK", oError) ||
      !Prepare(_dataVersion, "PRAGMA data_version", oError))
    return false;

  // Makes the file a settings database when it is new; refuses one that belongs to someone else.
  if (!Begin(oError)) return false;
  // Read inside the write transaction, so that of two processes opening a new file at once, the
  // second sees the first one's table and id.
  sqlite3_stmt* check = nullptr;
  if (!Prepare(check,
               "SELECT (SELECT application_id FROM pragma_application_id),"
               " (SELECT count(*) FROM sqlite_master)",
               oError)) {
    Rollback();
    return false;
  }
  int applicationId = 0;
  int tables = 0;
  code = sqlite3_step(check);
  if (code == SQLITE_ROW) {
    applicationId = sqlite3_column_int(check, 0);
    tables = sqlite3_column_int(check, 1);
  }
  sqlite3_finalize(check);
  if (code != SQLITE_ROW) {
    oError = Describe(code);
    Rollback();
    return false;
  }
  if (applicationId != kApplicationId) {
    // Id 0 and no tables is a new file and is set up. Id 0 with 3 tables, or another nonzero id,
    // is refused.
    if (applicationId != 0 || tables != 0) {
      oError = Describe(SQLITE_NOTADB);
      Rollback();
      return false;
    }
    // Table and id are written in one transaction, so a process dying in between leaves neither.
    if (!execute(kCreateSql) || !execute("PRAGMA application_id=1347180627")) {
      Rollback();
      return false;
    }
  }
  if (!Commit(oError)) return false;
  static_assert(kApplicationId == 1347180627);

  // Load appends values in the order the rows arrive and does not check position, so the ORDER BY
  // is what puts arrays back in order.
  if (!Prepare(_select,
               "SELECT name, position, type, value FROM PLXSysRepositoryValue"
               " WHERE store = ?1 AND repository = ?2 ORDER BY name, position",
               oError) ||
      !Prepare(
          _delete,
          "DELETE FROM PLXSysRepositoryValue WHERE store = ?1 AND repository = ?2 AND name = ?3",
          oError) ||
      !Prepare(_insert,
               "INSERT INTO PLXSysRepositoryValue (store, repository, name, position, type, value)"
               " VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
               oError))
    return false;
  if (!FileIdentity(iPath, _device, _inode)) {
    oError = "the settings database \"" + iPath + "\" went away while it was opened";
    return false;
  }
  return true;
}

// BEGIN IMMEDIATE takes the write lock at once, so what is read after it cannot be changed by
// another process before the commit. A second call by the same owner succeeds without nesting: one
// Commit ends both.
bool PLXSysSettingsDatabase::Begin(std::string& oError, const void* iOwner) {
  if (_inTransaction) {
    if (_owner == iOwner) return true;
    oError = "the settings database \"" + _path +
             "\": another repository of this process is being updated";
    return false;
  }
  int code = SQLITE_OK;
  for (int attempt = 0; attempt < kBeginAttempts; ++attempt) {
    StatementUse use(_begin);
    code = sqlite3_step(_begin);
    if (code == SQLITE_DONE) {
      _inTransaction = true;
      _owner = iOwner;
      return true;
    }
    if ((code & 0xff) != SQLITE_BUSY && (code & 0xff) != SQLITE_LOCKED) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(1 + attempt * 5));
  }
  oError = Describe(code);
  return false;
}

// Without an open transaction there is nothing to do and it succeeds. Whatever the outcome, the
// transaction is over on return, as a failure rolls back.
bool PLXSysSettingsDatabase::Commit(std::string& oError) {
  if (!_inTransaction) return true;
  int code = SQLITE_OK;
  for (int attempt = 0; attempt < kBeginAttempts; ++attempt) {
    StatementUse use(_commit);
    code = sqlite3_step(_commit);
    if (code == SQLITE_DONE) {
      _inTransaction = false;
      return true;
    }
    if ((code & 0xff) != SQLITE_BUSY) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(1 + attempt * 5));
  }
  oError = Describe(code);
  Rollback();
  return false;
}

void PLXSysSettingsDatabase::Rollback() {
  // SQLite ends the transaction itself after some errors, such as a full disk; autocommit is then
  // back on and ROLLBACK would fail. The test also catches Load's read transaction, which
  // _inTransaction does not record.
  if (sqlite3_get_autocommit(_db) == 0) {
    StatementUse use(_rollback);
    sqlite3_step(_rollback);
  }
  _inTransaction = false;
}

// SQLite's counter moves when another connection commits, not for commits made here. A value means
// something only compared with others from this connection; -1 stands for a failed read.
long long PLXSysSettingsDatabase::DataVersion() {
  StatementUse use(_dataVersion);
  if (sqlite3_step(_dataVersion) != SQLITE_ROW) return -1;
  return sqlite3_column_int64(_dataVersion, 0);
}

bool PLXSysSettingsDatabase::Load(const char* iStore, const std::string& iRepository,
                                  PLXSysRepository::Contents& oContents, std::string& oError) {
  // Outside a write transaction the rows and the change counter are read in one read
  // transaction, so that they belong together.
  const bool ownTransaction = !_inTransaction;
  if (ownTransaction) {
    StatementUse use(_beginRead);
    const int code = sqlite3_step(_beginRead);
    if (code != SQLITE_DONE) {
      oError = Describe(code);
      return false;
    }
  }
  auto endRead = [&] {
    if (ownTransaction) {
      // Steps _commit directly, because Commit returns at once when _inTransaction is false, as it
      // is here.
      StatementUse use(_commit);
      if (sqlite3_step(_commit) != SQLITE_DONE) Rollback();
    }
  };

  std::map<std::string, PLXSysRepository::Attribute, std::less<>> attributes;
  std::set<std::string, std::less<>> refused;
  int code = SQLITE_OK;
  {
    StatementUse use(_select);
    sqlite3_bind_text(_select, 1, iStore, -1, SQLITE_STATIC);
    sqlite3_bind_text(_select, 2, iRepository.data(), static_cast<int>(iRepository.size()),
                      SQLITE_STATIC);
    while ((code = sqlite3_step(_select)) == SQLITE_ROW) {
      const auto* nameText = reinterpret_cast<const char*>(sqlite3_column_blob(_select, 0));
      std::string name(nameText ? nameText : "",
                       static_cast<std::size_t>(sqlite3_column_bytes(_select, 0)));
      const auto* typeText = reinterpret_cast<const char*>(sqlite3_column_text(_select, 2));
      const std::string type = typeText ? typeText : "";
      const int valueType = sqlite3_column_type(_select, 3);
      // Once refused, a name stays out. With an int row 5, a text row and an int row 7, the list
      // would otherwise start afresh at the third row and come out as 7 alone.
      if (refused.count(name)) continue;
      auto [entry, added] = attributes.try_emplace(name);
      auto& values = entry->second.values;
      // Rows that do not fit their attribute's type make the attribute unreadable rather than
      // wrong: it is left out, and it stays in the file as it is.
      bool fits = false;
      if (type == "int" && valueType == SQLITE_INTEGER) {
        // Read as 64 bits, so that 3000000000 is seen to be out of range and refused, not cut down
        // to an int.
        const sqlite3_int64 value = sqlite3_column_int64(_select, 3);
        // Only the first row picks the vector's type; for a later row of another type get_if gives
        // null and the attribute is refused.
        if (added) values = std::vector<int>();
        if (auto* ints = std::get_if<std::vector<int>>(&values);
            ints && value >= INT32_MIN && value <= INT32_MAX) {
          ints->push_back(static_cast<int>(value));
          fits = true;
        }
      } else if (type == "double" && valueType == SQLITE_BLOB &&
                 sqlite3_column_bytes(_select, 3) == 8) {
        if (added) values = std::vector<double>();
        if (auto* doubles = std::get_if<std::vector<double>>(&values)) {
          doubles->push_back(
              DecodeDouble(static_cast<const unsigned char*>(sqlite3_column_blob(_select, 3))));
          fits = true;
        }
      } else if (type == "string" && (valueType == SQLITE_TEXT || valueType == SQLITE_BLOB)) {
        if (added) values = std::vector<std::string>();
        if (auto* strings = std::get_if<std::vector<std::string>>(&values)) {
          const auto* bytes = static_cast<const char*>(sqlite3_column_blob(_select, 3));
          strings->emplace_back(bytes ? bytes : "",
                                static_cast<std::size_t>(sqlite3_column_bytes(_select, 3)));
          fits = true;
        }
      }
      if (!fits) {
        attributes.erase(entry);
        refused.insert(std::move(name));
      }
    }
  }
  if (code != SQLITE_DONE) {
    oError = Describe(code);
    endRead();
    return false;
  }
  const long long version = DataVersion();
  endRead();
  // Reached only after a full read, so a failure leaves oContents as it was; changed and stale are
  // the caller's to settle.
  oContents.attributes = std::move(attributes);
  oContents.dataVersion = version;
  return true;
}

// Deletes the attribute's rows, then inserts the new ones: when 5 values shrink to 2, positions 2
// to 4 do not linger. It must run inside a transaction started with Begin, or others could see the
// attribute missing or half written.
bool PLXSysSettingsDatabase::WriteAttribute(const char* iStore, const std::string& iRepository,
                                            const std::string& iName,
                                            const PLXSysRepository::Attribute* iAttribute,
                                            std::string& oError) {
  auto bindKey = [&](sqlite3_stmt* iStatement) {
    sqlite3_bind_text(iStatement, 1, iStore, -1, SQLITE_STATIC);
    sqlite3_bind_text(iStatement, 2, iRepository.data(), static_cast<int>(iRepository.size()),
                      SQLITE_STATIC);
    sqlite3_bind_text(iStatement, 3, iName.data(), static_cast<int>(iName.size()), SQLITE_STATIC);
  };
  {
    StatementUse use(_delete);
    bindKey(_delete);
    const int code = sqlite3_step(_delete);
    if (code != SQLITE_DONE) {
      oError = Describe(code);
      return false;
    }
  }
  if (!iAttribute) return true;
  auto insert = [&](int iPosition, const char* iType, auto&& iBindValue) {
    StatementUse use(_insert);
    bindKey(_insert);
    sqlite3_bind_int(_insert, 4, iPosition);
    sqlite3_bind_text(_insert, 5, iType, -1, SQLITE_STATIC);
    iBindValue();
    const int code = sqlite3_step(_insert);
    if (code == SQLITE_DONE) return true;
    oError = Describe(code);
    return false;
  };
  return std::visit(
      [&](const auto& iValues) {
        using Values = std::decay_t<decltype(iValues)>;
        for (std::size_t position = 0; position < iValues.size(); ++position) {
          const auto& value = iValues[position];
          bool written = false;
          if constexpr (std::is_same_v<Values, std::vector<int>>) {
            written = insert(static_cast<int>(position), "int",
                             [&] { sqlite3_bind_int(_insert, 6, value); });
          } else if constexpr (std::is_same_v<Values, std::vector<double>>) {
            unsigned char bytes[8];
            EncodeDouble(value, bytes);
            written = insert(static_cast<int>(position), "double",
                             [&] { sqlite3_bind_blob(_insert, 6, bytes, 8, SQLITE_TRANSIENT); });
          } else {
            written = insert(static_cast<int>(position), "string", [&] {
              // data() of an empty string is not null, so an empty string is stored as empty text;
              // a null pointer would store NULL, which Load refuses.
              sqlite3_bind_text(_insert, 6, value.data(), static_cast<int>(value.size()),
                                SQLITE_STATIC);
            });
          }
          if (!written) return false;
        }
        return true;
      },
      iAttribute->values);
}
