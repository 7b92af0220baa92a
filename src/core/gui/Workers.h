#pragma once
// Every worker thread of a check (log reader, award evaluation, grid
// statistics, source pickers) is started here and its handle kept, so that
// "busy" means "a check is in hand or some worker of one is alive" and
// shut-down can stop and join them before the check database is closed and
// deleted.
#include <functional>

enum WorkerKind : int {
  Worker_Reader = 0,
  Worker_Evaluation = 1,
  Worker_GridStatistics = 2,
  Worker_Other = 3,
  // A window's listing from a server (the MySQL log window's databases and
  // tables): it touches no check, so it leaves the program free for one.
  Worker_Listing = 4,
};

// Starts fn on a new thread; false when no thread could be made. Finished
// threads are joined on the way.
bool Worker_Start(WorkerKind kind, std::function<void()> fn);
// Runs work on a new worker, then answer on the GUI thread (the worker waits
// until the GUI thread has run it), so that a window asks and the GUI thread
// alone applies what came back. false when no thread could be made.
bool Worker_StartThenOnGui(WorkerKind kind, std::function<void()> work, std::function<void()> answer);
// True while a worker of that kind runs: until its work, and the answer of a
// Worker_StartThenOnGui, is done (its thread may end a moment later).
bool Worker_IsAlive(WorkerKind kind);
// True while any worker but a listing runs (a check, or a step towards one),
// and while a check is in hand.
bool Worker_AnyAlive();
// A check is in hand from the choice of its log until its results are shown
// and its workers have ended: between two of its workers its next step waits
// in the event queue, and no worker runs. Its results are due from the choice
// until they are shown or said to be none: until then the evaluation may be
// writing the award table. GUI thread.
void Worker_BeginCheck();
void Worker_CheckResultsShown();
void Worker_EndCheck();
bool Worker_CheckResultsDue();
// Set by Worker_StopAll; long-running workers poll it and end early.
bool Worker_CancelRequested();
// Asks every worker to stop and joins them all. On the GUI thread the wait
// keeps serving events (message boxes asked by a worker). Clears the request
// and ends the check in hand: a stopped worker posts no next step.
void Worker_StopAll();
