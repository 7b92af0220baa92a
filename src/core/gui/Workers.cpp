#include "core/gui/Workers.h"

#include "platform/Threads.h"
#include "platform/gui/Gui.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace {

struct WorkerEntry {
  WorkerKind kind;
  int64_t handle;
  // Cleared once the worker's work (and its answer on the GUI thread) is
  // done: its thread may take a while longer to end, and is then no longer busy.
  std::shared_ptr<std::atomic<bool>> working;
};

std::mutex g_mutex;
std::vector<WorkerEntry> g_workers;
std::atomic<bool> g_cancel{false};
std::atomic<bool> g_checkInHand{false};
std::atomic<bool> g_resultsDue{false};

void RunWorker(int64_t parameter) {
  std::unique_ptr<std::function<void()>> fn(reinterpret_cast<std::function<void()>*>(parameter));
  (*fn)();
}

bool Working(const WorkerEntry& w) { return w.working->load() && IsThreadAlive(w.handle); }

// Releases the handles of ended workers. Caller holds g_mutex.
void ReapFinished() {
  for (auto it = g_workers.begin(); it != g_workers.end();) {
    if (!IsThreadAlive(it->handle)) {
      WaitThread(it->handle, 0);
      it = g_workers.erase(it);
    } else {
      ++it;
    }
  }
}

bool StartWorking(WorkerKind kind, std::function<void()> fn, std::shared_ptr<std::atomic<bool>> working) {
  std::lock_guard<std::mutex> lock(g_mutex);
  ReapFinished();
  auto* heldFn = new std::function<void()>(std::move(fn));
  const int64_t handle = CreateThread(RunWorker, reinterpret_cast<int64_t>(heldFn));
  if (handle == 0) {
    delete heldFn;
    return false;
  }
  g_workers.push_back({kind, handle, std::move(working)});
  return true;
}

}  // namespace

bool Worker_Start(WorkerKind kind, std::function<void()> fn) {
  auto working = std::make_shared<std::atomic<bool>>(true);
  return StartWorking(kind, [fn = std::move(fn), working]() {
    fn();
    working->store(false);
  }, working);
}

bool Worker_StartThenOnGui(WorkerKind kind, std::function<void()> work, std::function<void()> answer) {
  auto working = std::make_shared<std::atomic<bool>>(true);
  // Done once the GUI thread has run the answer: what that answer lets the
  // user do next (open a log, say) must not find this worker still busy.
  return StartWorking(kind, [work = std::move(work), answer = std::move(answer), working]() mutable {
    work();
    std::function<void()> answerThenDone = [&answer, &working] {
      answer();
      working->store(false);
    };
    Gui_CallOnGuiThread([](void* a) { (*static_cast<std::function<void()>*>(a))(); }, &answerThenDone);
  }, working);
}

bool Worker_IsAlive(WorkerKind kind) {
  std::lock_guard<std::mutex> lock(g_mutex);
  for (const auto& w : g_workers)
    if (w.kind == kind && Working(w)) return true;
  return false;
}

bool Worker_AnyAlive() {
  if (g_checkInHand) return true;
  std::lock_guard<std::mutex> lock(g_mutex);
  for (const auto& w : g_workers)
    if (w.kind != Worker_Listing && Working(w)) return true;
  return false;
}

void Worker_BeginCheck() { g_checkInHand = g_resultsDue = true; }
void Worker_CheckResultsShown() { g_resultsDue = false; }
void Worker_EndCheck() { g_checkInHand = g_resultsDue = false; }
bool Worker_CheckResultsDue() { return g_resultsDue; }

namespace {

bool AllEnded() {
  std::lock_guard<std::mutex> lock(g_mutex);
  for (const auto& w : g_workers)
    if (IsThreadAlive(w.handle)) return false;
  return true;
}

}  // namespace

bool Worker_CancelRequested() { return g_cancel.load(); }

void Worker_StopAll() {
  g_cancel.store(true);
  // A worker may wait for a message box or a command that only the GUI thread serves.
  while (!AllEnded()) {
    if (Gui_IsGuiThread())
      Gui_Delay(10);
    else
      Delay(10);
  }
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    ReapFinished();
  }
  g_checkInHand = g_resultsDue = false;
  g_cancel.store(false);
}
