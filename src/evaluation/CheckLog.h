#pragma once
// Award evaluation worker: after a reader has filled the check database, one
// run walks every club's award steps in their fixed order, queries each
// award's rule view and writes counts, classes and result texts into the award
// table (Clubs->AwardPanels). Progress goes through the worker-to-GUI queue; the
// run ends by posting Event_CheckDone and Event_ShowResults (Event_NoQsos alone
// for a log without rows).
#include "core/Structures.h"

#include <cstdint>
#include <string>

struct LogSource;
struct sqlite3;

// The map of Dictionaries->WorkedGrids that the evaluation of a world grid
// award fills with its squares; the grid maps read the same one. nullptr for
// other awards.
TextMap* WorkedGridsOf(int club, int64_t index);

// Thread procedure started on Event_LogLoaded; source travels on as the data of the events it posts.
int CheckLog(LogSource* source);

// What opening a log does to the award table before its reader starts: club
// headers and summaries, reports and worked lists emptied, every score, `new`
// and class state 0, pending application texts cleared. The run appends to
// what this leaves.
void ResetAwardTable();

// Why no award can be checked, naming the pack the award table comes from:
// the table holds no award (the award pack could not be read, nor one be
// taken from the server). "" when it holds awards. A check begun then would
// show one blank summary and say nothing.
std::string NoAwardTableMessage();

// Secondary indexes that the rule views' filters use, then ANALYZE. The run
// calls it once before its first award query; idempotent. Returns the number
// of indexes not in place (0 when all are); error, when given, gets why the
// build failed ("" when all are in place).
int PrepareCheckDatabaseIndexes(sqlite3* db, std::string* error = nullptr);

// The workers' cancel flag (set when the program closes) ends a run early:
// statements on a watched connection are interrupted, the steps stop, the
// award table is reset and neither Event_CheckDone nor Event_ShowResults is
// posted. Unwatching rolls back a transaction left open by an interruption.
void Evaluation_WatchCancel(sqlite3* db);
void Evaluation_UnwatchCancel(sqlite3* db);
bool Evaluation_Cancelled();

// Figures of the last run (tools, tests, benchmarks).
struct CheckLogReport {
  bool noQsos = false;
  bool cancelled = false;      // ended early by the cancel flag
  int64_t progressPosts = 0;   // progress states posted
  int64_t lastProgress = 0;    // ProgressCount at the last award step
  int64_t stepsEvaluated = 0;  // award steps that queried their view
  int64_t queries = 0;         // view queries run
  int64_t prefetched = 0;      // of those, read ahead on a helper connection
  double indexSeconds = 0;     // PrepareCheckDatabaseIndexes
  // Why the run failed (a statement that failed, as on a full disk); the
  // award table is then reset as after a cancel, and no results are shown.
  std::string error;
  double seconds = 0;          // the whole run, indexes included
};
CheckLogReport CheckLogLastReport();
