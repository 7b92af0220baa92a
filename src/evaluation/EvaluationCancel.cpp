// Ending a run early when the program closes: the connections of the run check
// the workers' cancel flag while SQLite works, so even a long view query or an
// index build stops within milliseconds.
#include "evaluation/CheckLog.h"

#include "core/gui/Workers.h"

#include <sqlite3.h>

namespace {

// SQLite calls this every kCheckEvery virtual-machine steps; non-zero interrupts the statement.
constexpr int kCheckEvery = 1000;
int StopWhenCancelled(void*) { return Worker_CancelRequested() ? 1 : 0; }

}  // namespace

void Evaluation_WatchCancel(sqlite3* db) {
  if (db) sqlite3_progress_handler(db, kCheckEvery, StopWhenCancelled, nullptr);
}

void Evaluation_UnwatchCancel(sqlite3* db) {
  if (!db) return;
  sqlite3_progress_handler(db, 0, nullptr, nullptr);
  // An interrupted index build leaves its transaction open: nothing of it stays.
  if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
}

bool Evaluation_Cancelled() { return Worker_CancelRequested(); }
