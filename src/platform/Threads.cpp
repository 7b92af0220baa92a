/*
 * Runs worker threads behind integer handles. CreateThread enters a shared record in g_threads;
 * the worker sets done in it after its procedure returns, and IsThreadAlive and WaitThread read
 * that flag under the record's own lock. g_lock guards only the table and is not held during a
 * wait or join, so other handles stay usable meanwhile. A handle remains in the table until a
 * successful WaitThread removes it.
 */
#include "platform/Threads.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

struct ThreadRec {
  std::thread thread;
  std::mutex lock;
  std::condition_variable ended;
  bool done = false;
};

std::mutex g_lock;
// Never destroyed: threads still running at exit must not meet a dead table.
auto& g_threads = *new std::map<int64_t, std::shared_ptr<ThreadRec>>;
// Counting starts at 1, which leaves 0 to report failure.
std::atomic<int64_t> g_next{1};

std::shared_ptr<ThreadRec> Find(int64_t handle) {
  std::lock_guard l(g_lock);
  auto it = g_threads.find(handle);
  return it == g_threads.end() ? nullptr : it->second;
}

}  // namespace

int64_t CreateThread(ThreadProc proc, int64_t parameter) {
  if (!proc) return 0;
  auto rec = std::make_shared<ThreadRec>();
  int64_t handle = g_next++;
  {
    std::lock_guard l(g_lock);
    g_threads[handle] = rec;
  }
  try {
    // The lambda holds its own reference, so the record outlives its removal from the table while
    // the worker still uses it.
    rec->thread = std::thread([rec, proc, parameter] {
      proc(parameter);
      std::lock_guard l(rec->lock);
      rec->done = true;
      rec->ended.notify_all();
    });
  } catch (...) {
    std::lock_guard l(g_lock);
    g_threads.erase(handle);
    return 0;
  }
  return handle;
}

bool IsThreadAlive(int64_t handle) {
  std::shared_ptr<ThreadRec> rec = Find(handle);
  if (!rec) return false;
  std::lock_guard l(rec->lock);
  return !rec->done;
}

bool WaitThread(int64_t handle, int timeout) {
  std::shared_ptr<ThreadRec> rec = Find(handle);
  if (!rec) return true;
  {
    std::unique_lock l(rec->lock);
    // The condition is tested before sleeping, so a worker that finished earlier is not missed; a
    // timeout of 0 merely polls.
    if (timeout < 0) rec->ended.wait(l, [&] { return rec->done; });
    else if (!rec->ended.wait_for(l, std::chrono::milliseconds(timeout), [&] { return rec->done; })) return false;
  }
  {
    std::lock_guard l(g_lock);
    // Of several waiters only the one whose erase succeeds goes on to join, as a thread can be
    // joined once.
    if (g_threads.erase(handle) == 0) return true;  // another waiter released it
  }
  if (rec->thread.joinable() && rec->thread.get_id() != std::this_thread::get_id()) rec->thread.join();
  else if (rec->thread.joinable()) rec->thread.detach();
  return true;
}

void WaitAllThreads() {
  std::vector<int64_t> handles;
  {
    std::lock_guard l(g_lock);
    // Handles are copied first because WaitThread locks g_lock itself and erases from this map.
    for (auto& [h, r] : g_threads) handles.push_back(h);
  }
  for (int64_t h : handles) WaitThread(h, -1);
}

namespace {
std::atomic<bool (*)(int)> g_delayHook{nullptr};
}

void Threads_SetDelayHook(bool (*hook)(int)) { g_delayHook = hook; }

void Delay(int milliseconds) {
  bool (*hook)(int) = g_delayHook.load();
  if (hook && hook(milliseconds)) return;
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
