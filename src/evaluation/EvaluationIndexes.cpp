// Secondary indexes of the `log` table for the rule views' filters. The reader
// inserts without them (one transaction, no index upkeep per row); the run adds
// them once before its first query, then ANALYZE lets the planner choose between
// an index and a scan per view.
#include "evaluation/CheckLog.h"

#include <sqlite3.h>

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

}  // namespace

int PrepareCheckDatabaseIndexes(sqlite3* db) {
  if (!db) return static_cast<int>(std::size(kIndexes));
  int failed = 0;
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  for (const char* sql : kIndexes)
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) ++failed;
  // A sample of each index is enough for the planner's choices.
  sqlite3_exec(db, "PRAGMA analysis_limit=1000", nullptr, nullptr, nullptr);
  if (sqlite3_exec(db, "ANALYZE", nullptr, nullptr, nullptr) != SQLITE_OK) ++failed;
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  return failed;
}
