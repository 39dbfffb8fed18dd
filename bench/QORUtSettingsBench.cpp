// User settings and recently exported files against SQLite used directly on the same database
// file. Both sides run on the settings database in a temporary settings folder, in WAL mode with
// synchronous=NORMAL (the durability the platform's repositories use: a committed transaction
// survives the death of the process; only a power cut may lose the last ones).
//
//   settings_get_vs_sqlite_select: QORUtUserSettings::GetSetting of an int against a prepared
//     SELECT of the same row (expected at most 1.0).
//   settings_write_one_vs_sqlite_transaction: QORUtUserSettings::WriteOneSetting against one
//     transaction that replaces one row (expected at most 1.5).
//   recent_add_vs_sqlite_transaction: QORUtRecentlyExportedFilesService::AddExportedFile against
//     one transaction that keeps a ten-entry list of paths in a table (expected at most 2).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "PLXUnicodeString.h"
#include "QORUtRecentlyExportedFilesService.h"
#include "QORUtUserSettings.h"

namespace {

constexpr int kSettings = 50;

// The temporary settings folder, with a repository of kSettings ints, removed at exit.
struct Folder {
  std::string path;
  std::vector<PLXUnicodeString> names;

  Folder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "qorut-bench-settings-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    path = pattern;
    setenv("PLXUserSettingPath", path.c_str(), 1);
    QORUtUserSettings settings("Bench");
    for (int index = 0; index < kSettings; ++index) {
      char name[64];
      std::snprintf(name, sizeof name, "Sketcher.Grid.Setting%02d", index);
      names.emplace_back(name);
      settings.SetSetting(names.back(), index);
    }
  }
  ~Folder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::string Database() const { return path + "/PLXSysSettings.db"; }
};

Folder& TheFolder() {
  static Folder folder;
  return folder;
}

// A connection of its own to the same file, set up as the platform sets up its own.
struct Direct {
  sqlite3* db = nullptr;
  Direct() {
    if (sqlite3_open_v2(TheFolder().Database().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK)
      std::abort();
    sqlite3_busy_timeout(db, 10000);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  }
  ~Direct() { sqlite3_close_v2(db); }
  sqlite3_stmt* Prepare(const char* iSql) const {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, iSql, -1, &statement, nullptr) != SQLITE_OK) std::abort();
    return statement;
  }
  void Run(sqlite3_stmt* iStatement) const {
    if (sqlite3_step(iStatement) != SQLITE_DONE) std::abort();
    sqlite3_reset(iStatement);
  }
};

void BM_SettingsGet(benchmark::State& ioState) {
  const Folder& folder = TheFolder();
  const QORUtUserSettings settings("Bench");
  for (auto _ : ioState) {
    for (const PLXUnicodeString& name : folder.names) {
      int value = 0;
      benchmark::DoNotOptimize(settings.GetSetting(name, value));
      benchmark::DoNotOptimize(value);
    }
  }
  ioState.SetItemsProcessed(ioState.iterations() * kSettings);
}
BENCHMARK(BM_SettingsGet)->Name("settings_get")->Repetitions(5)->ReportAggregatesOnly(true);

void BM_SqliteSelect(benchmark::State& ioState) {
  const Folder& folder = TheFolder();
  const Direct direct;
  sqlite3_stmt* select = direct.Prepare(
      "SELECT value FROM PLXSysRepositoryValue WHERE store = 'setting' AND repository = ?1"
      " AND name = ?2 AND position = 0");
  std::vector<std::string> names;
  for (const PLXUnicodeString& name : folder.names) names.push_back(name.ConvertToUTF8());
  for (auto _ : ioState) {
    for (const std::string& name : names) {
      sqlite3_bind_text(select, 1, "Bench", -1, SQLITE_STATIC);
      sqlite3_bind_text(select, 2, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
      int value = 0;
      if (sqlite3_step(select) == SQLITE_ROW) value = sqlite3_column_int(select, 0);
      sqlite3_reset(select);
      benchmark::DoNotOptimize(value);
    }
  }
  sqlite3_finalize(select);
  ioState.SetItemsProcessed(ioState.iterations() * kSettings);
}
BENCHMARK(BM_SqliteSelect)->Name("sqlite_select")->Repetitions(5)->ReportAggregatesOnly(true);

void BM_SettingsWriteOne(benchmark::State& ioState) {
  const Folder& folder = TheFolder();
  int value = 0;
  for (auto _ : ioState) {
    if (!QORUtUserSettings::WriteOneSetting("Bench", folder.names[0], ++value)) std::abort();
  }
}
BENCHMARK(BM_SettingsWriteOne)
    ->Name("settings_write_one")
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_SqliteTransaction(benchmark::State& ioState) {
  TheFolder();
  const Direct direct;
  sqlite3_stmt* begin = direct.Prepare("BEGIN IMMEDIATE");
  sqlite3_stmt* replace = direct.Prepare(
      "INSERT OR REPLACE INTO PLXSysRepositoryValue (store, repository, name, position, type,"
      " value) VALUES ('setting', 'BenchDirect', 'Sketcher.Grid.Setting00', 0, 'int', ?1)");
  sqlite3_stmt* commit = direct.Prepare("COMMIT");
  int value = 0;
  for (auto _ : ioState) {
    direct.Run(begin);
    sqlite3_bind_int(replace, 1, ++value);
    direct.Run(replace);
    direct.Run(commit);
  }
  for (sqlite3_stmt* statement : {begin, replace, commit}) sqlite3_finalize(statement);
}
BENCHMARK(BM_SqliteTransaction)
    ->Name("sqlite_transaction")
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

std::vector<PLXUnicodeString> ExportPaths() {
  std::vector<PLXUnicodeString> paths;
  for (int index = 0; index < 16; ++index)
    paths.emplace_back(("exports/part" + std::to_string(index) + ".step").c_str());
  return paths;
}

void BM_RecentAdd(benchmark::State& ioState) {
  TheFolder();
  QORUtRecentlyExportedFilesService* service = QORUtRecentlyExportedFilesService::Get();
  service->ReloadFromRepository();
  const std::vector<PLXUnicodeString> paths = ExportPaths();
  std::size_t next = 0;
  for (auto _ : ioState) {
    service->AddExportedFile(paths[next], QORUtRecentlyExportedFilesService::FirstExportType);
    next = (next + 1) % paths.size();
  }
}
BENCHMARK(BM_RecentAdd)->Name("recent_add")->Repetitions(5)->ReportAggregatesOnly(true);

// The same list kept directly: the path moves to (or enters at) the front, the eleventh goes.
void BM_SqliteRecentTransaction(benchmark::State& ioState) {
  TheFolder();
  const Direct direct;
  sqlite3_exec(direct.db,
               "CREATE TABLE IF NOT EXISTS BenchRecent (kind INTEGER, path TEXT, stamp INTEGER,"
               " PRIMARY KEY (kind, path))",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* begin = direct.Prepare("BEGIN IMMEDIATE");
  sqlite3_stmt* upsert = direct.Prepare(
      "INSERT INTO BenchRecent (kind, path, stamp) VALUES (0, ?1,"
      " (SELECT coalesce(max(stamp), 0) + 1 FROM BenchRecent WHERE kind = 0))"
      " ON CONFLICT (kind, path) DO UPDATE SET stamp = excluded.stamp");
  sqlite3_stmt* trim = direct.Prepare(
      "DELETE FROM BenchRecent WHERE kind = 0 AND path NOT IN"
      " (SELECT path FROM BenchRecent WHERE kind = 0 ORDER BY stamp DESC LIMIT 10)");
  sqlite3_stmt* commit = direct.Prepare("COMMIT");
  std::vector<std::string> paths;
  for (const PLXUnicodeString& path : ExportPaths()) paths.push_back(path.ConvertToUTF8());
  std::size_t next = 0;
  for (auto _ : ioState) {
    direct.Run(begin);
    sqlite3_bind_text(upsert, 1, paths[next].data(), static_cast<int>(paths[next].size()),
                      SQLITE_STATIC);
    direct.Run(upsert);
    direct.Run(trim);
    direct.Run(commit);
    next = (next + 1) % paths.size();
  }
  for (sqlite3_stmt* statement : {begin, upsert, trim, commit}) sqlite3_finalize(statement);
}
BENCHMARK(BM_SqliteRecentTransaction)
    ->Name("sqlite_recent_transaction")
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
