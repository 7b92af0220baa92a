// Secondary indexes of the `log` table for the rule views' filters. The reader
// inserts without them (one transaction, no index upkeep per row); the run adds
// them once before its first query, then ANALYZE lets the planner choose between
// an index and a scan per view.
#include "evaluation/AwardRows.h"
#include "evaluation/CheckLog.h"

#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <thread>

namespace {

// Column indexes for the equality and IN filters the views use, and partial
// indexes where a family of views filters on a fixed term (error lists,
// maritime-mobile rows, members, zones with a locator). Each index costs about
// two scans of `log` to build, so only indexes that some view's plan uses are
// here; a view family that needs another adds it (test_plan_audit shows which
// views still scan). The entity prefix substr(dxcc,1,2) serves the Russian and
// Greek KRV views.
constexpr const char* kIndexes[] = {
    "CREATE INDEX IF NOT EXISTS ix_log_dxcc ON log(dxcc)",
    "CREATE INDEX IF NOT EXISTS ix_log_cont ON log(cont)",
    "CREATE INDEX IF NOT EXISTS ix_log_band ON log(band)",
    "CREATE INDEX IF NOT EXISTS ix_log_mode ON log(mode)",
    "CREATE INDEX IF NOT EXISTS ix_log_cq_calc ON log(cq_calc) WHERE cq_calc <> '' and grid <> ''",
    "CREATE INDEX IF NOT EXISTS ix_log_callsign_cut ON log(callsign_cut)",
    "CREATE INDEX IF NOT EXISTS ix_log_area ON log(area)",
    "CREATE INDEX IF NOT EXISTS ix_log_pfx ON log(pfx)",
    "CREATE INDEX IF NOT EXISTS ix_log_area2 ON log(substr(area,1,2))",
    "CREATE INDEX IF NOT EXISTS ix_log_dxcc2 ON log(substr(dxcc,1,2))",
    "CREATE INDEX IF NOT EXISTS ix_log_krv_members ON log(cont, euarea) WHERE krvno <> '99999'",
    "CREATE INDEX IF NOT EXISTS ix_log_dxccdmc ON log(dxccdmc)",
    // ERC: the continent station lists and the entity groups by prefix (EA, UA/R1, the UK).
    "CREATE INDEX IF NOT EXISTS ix_log_contdmc ON log(contdmc)",
    "CREATE INDEX IF NOT EXISTS ix_log_dxccdmc2 ON log(substr(dxccdmc,1,2))",
    "CREATE INDEX IF NOT EXISTS ix_log_yb6dxc_pfx3 ON log(substr(pfx,1,3)) WHERE valid_yb6dxc = 1",
    "CREATE INDEX IF NOT EXISTS ix_log_yb6dxc_pfx2 ON log(substr(pfx,1,2)) WHERE valid_yb6dxc = 1",
    "CREATE INDEX IF NOT EXISTS ix_log_bcs ON log(band, contdmc, bcsno) WHERE valid_bcs = 1",
    "CREATE INDEX IF NOT EXISTS ix_log_ft4dmc ON log(band, contdmc, dxccdmc) WHERE valid_ft4dmc = 1",
    "CREATE INDEX IF NOT EXISTS ix_log_ft8dmc ON log(band, contdmc, dxccdmc) WHERE valid_ft8dmc = 1",
    "CREATE INDEX IF NOT EXISTS ix_log_mm ON log(itu_calc, callsign) WHERE mm = 1",
    "CREATE INDEX IF NOT EXISTS ix_log_agb_qsodate ON log(qsodate) WHERE valid_agb = 1",
    "CREATE INDEX IF NOT EXISTS ix_log_agb_members ON log(agbno) WHERE agbno <> '99999'",
    "CREATE INDEX IF NOT EXISTS ix_log_error ON log(error) WHERE error <> ''",
    "CREATE INDEX IF NOT EXISTS ix_log_error_cq ON log(error_cq) WHERE error_cq <> ''",
    "CREATE INDEX IF NOT EXISTS ix_log_error_itu ON log(error_itu) WHERE error_itu <> ''",
    "CREATE INDEX IF NOT EXISTS ix_log_error_state ON log(error_state) WHERE error_state <> ''",
};

// Each index build is one scan of `log` and one sort of its keys. SQLite sorts
// in memory on the building thread alone; with its sort runs in temporary files
// and a small sort memory (the size of the page cache), worker threads sort the
// runs while the scan goes on and merge them at the end. Measured at 1,000,000
// contacts on a busy machine: the build 22-32 s before, 14-18 s after, with no
// more processor time. That only pays when the file is larger than the page
// cache: a smaller one is read from the cache the import left warm, which
// shrinking the cache would empty (at 100,000 contacts 1.5 s against 0.9 s). The
// sort files are the kind SQLite deletes on close and live only for one
// index's sort. Changing the temporary storage drops the connection's temporary
// tables, so a connection that holds any keeps its settings.
struct BuildSettings {
  int64_t tempStore = 0, cacheSize = 0, threads = 0;
  bool changed = false;
};

BuildSettings SortInWorkerThreads(sqlite3* db) {
  BuildSettings before;
  const int64_t pageSize = PragmaValue(db, "page_size"), cache = PragmaValue(db, "cache_size");
  const int64_t cacheBytes = cache < 0 ? -cache * 1024 : cache * pageSize;
  if (PragmaValue(db, "page_count") * pageSize <= cacheBytes) return before;
  sqlite3_stmt* st = nullptr;
  bool temporaries = true;
  if (sqlite3_prepare_v2(db, "SELECT count(*) FROM temp.sqlite_master", -1, &st, nullptr) == SQLITE_OK &&
      sqlite3_step(st) == SQLITE_ROW)
    temporaries = sqlite3_column_int(st, 0) != 0;
  sqlite3_finalize(st);
  if (temporaries) return before;
  before = {PragmaValue(db, "temp_store"), cache, PragmaValue(db, "threads"), true};
  const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
  SetPragma(db, "temp_store", 1);  // files
  SetPragma(db, "cache_size", -4096);  // KiB: the size of one sort run
  SetPragma(db, "threads", std::min<int64_t>(cores - 1, 8));
  return before;
}

void Restore(sqlite3* db, const BuildSettings& before) {
  if (!before.changed) return;
  SetPragma(db, "threads", before.threads);
  SetPragma(db, "cache_size", before.cacheSize);
  SetPragma(db, "temp_store", before.tempStore);
}

// The indexes of the list that the schema does not hold.
int MissingIndexes(sqlite3* db) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT 1 FROM main.sqlite_master WHERE type = 'index' AND name = ?1", -1, &st, nullptr) !=
      SQLITE_OK)
    return static_cast<int>(std::size(kIndexes));
  int missing = 0;
  for (std::string_view sql : kIndexes) {
    constexpr std::string_view head = "CREATE INDEX IF NOT EXISTS ";
    const std::string_view name = sql.substr(head.size(), sql.find(' ', head.size()) - head.size());
    sqlite3_bind_text(st, 1, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
    if (sqlite3_step(st) != SQLITE_ROW) ++missing;
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  return missing;
}

// One transaction: a statement that fails on a full disk may roll back the
// indexes built before it, so what counts is what the schema holds after the
// commit. error: why the first statement failed.
int BuildIndexes(sqlite3* db, std::string& error) {
  error.clear();
  const auto exec = [&](const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK && error.empty()) error = sqlite3_errmsg(db);
  };
  exec("BEGIN");
  for (const char* sql : kIndexes) exec(sql);
  // A sample of each index is enough for the planner's choices. The statistics
  // only choose between plans: without them the views give the same rows.
  sqlite3_exec(db, "PRAGMA analysis_limit=1000", nullptr, nullptr, nullptr);
  exec("ANALYZE");
  if (!sqlite3_get_autocommit(db)) exec("COMMIT");
  if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);  // a commit that failed
  return MissingIndexes(db);
}

}  // namespace

int PrepareCheckDatabaseIndexes(sqlite3* db, std::string* error) {
  if (!db) return static_cast<int>(std::size(kIndexes));
  std::string why;
  const BuildSettings before = SortInWorkerThreads(db);
  int failed = BuildIndexes(db, why);
  Restore(db, before);
  // No usable directory for the sort files (missing, read-only, full): the
  // indexes that failed are built again with the sorts in memory.
  if (failed && before.changed && !Evaluation_Cancelled()) failed = BuildIndexes(db, why);
  if (error) *error = failed ? why : std::string();
  return failed;
}
