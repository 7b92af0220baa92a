#pragma once
// Every worker thread of a check (log reader, award evaluation, grid
// statistics, source pickers) is started here and its handle kept, so that
// "busy" means "some worker is alive" and shut-down can stop and join them
// before the check database is closed and deleted.
#include <functional>

enum WorkerKind : int {
  Worker_Reader = 0,
  Worker_Evaluation = 1,
  Worker_GridStatistics = 2,
  Worker_Other = 3,
};

// Starts fn on a new thread; false when no thread could be made. Finished
// threads are joined on the way.
bool Worker_Start(WorkerKind kind, std::function<void()> fn);
// True while a worker of that kind runs.
bool Worker_IsAlive(WorkerKind kind);
// True while any worker runs.
bool Worker_AnyAlive();
// Set by Worker_StopAll; long-running workers poll it and end early.
bool Worker_CancelRequested();
// Asks every worker to stop and joins them all. On the GUI thread the wait
// keeps serving events (message boxes asked by a worker). Clears the request.
void Worker_StopAll();
