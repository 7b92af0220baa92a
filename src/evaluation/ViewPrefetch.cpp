// Read-ahead of the run's view queries. The steps still consume the results one
// by one in their fixed order; only the SQLite work moves to a few helper
// threads, each with its own read-only connection to the check database file.
#include "evaluation/AwardRows.h"
#include "evaluation/CheckLog.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// How far the helpers may run ahead of the consuming step (bounds the memory of
// rows read but not yet used).
constexpr size_t kAhead = 12;

struct Job {
  std::string view;
  PrefetchedRows rows;
  bool done = false;
};

void ReadAll(sqlite3* db, const std::string& view, PrefetchedRows& out) {
  sqlite3_stmt* st = PrepareViewQuery(db, view);
  if (!st) return;
  out.columns = sqlite3_column_count(st);
  while (sqlite3_step(st) == SQLITE_ROW) {
    for (int c = 0; c < out.columns; ++c) {
      const unsigned char* t = sqlite3_column_text(st, c);
      out.text.emplace_back(t ? reinterpret_cast<const char*>(t) : "", static_cast<size_t>(sqlite3_column_bytes(st, c)));
      out.integer.push_back(sqlite3_column_int64(st, c));
    }
    ++out.count;
  }
  sqlite3_finalize(st);
}

}  // namespace

struct ViewPrefetch {
  std::vector<Job> jobs;
  std::vector<sqlite3*> connections;
  std::vector<std::thread> threads;
  std::mutex m;
  std::condition_variable cv;
  size_t next = 0;    // next job a helper starts
  size_t cursor = 0;  // the next job the steps expect
  size_t taken = 0;   // job handed out by Take
  bool stop = false;

  void Helper(sqlite3* db) {
    std::unique_lock<std::mutex> lock(m);
    for (;;) {
      cv.wait(lock, [&] { return stop || (next < jobs.size() && next < cursor + kAhead); });
      if (stop) return;
      Job& job = jobs[next++];
      lock.unlock();
      ReadAll(db, job.view, job.rows);
      lock.lock();
      job.done = true;
      cv.notify_all();
    }
  }
};

ViewPrefetch* ViewPrefetch_Start(sqlite3* db, std::vector<std::string> views) {
  const char* file = db ? sqlite3_db_filename(db, "main") : nullptr;
  if (!file || !*file || views.empty()) return nullptr;
  const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
  const size_t helpers = std::min<size_t>(3, cores - 1);
  auto* p = new ViewPrefetch;
  for (auto& v : views) p->jobs.push_back({std::move(v), {}, false});
  for (size_t i = 0; i < helpers; ++i) {
    sqlite3* c = nullptr;
    if (sqlite3_open_v2(file, &c, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
      sqlite3_close(c);
      break;
    }
    sqlite3_busy_timeout(c, 5000);
    Evaluation_WatchCancel(c);
    p->connections.push_back(c);
  }
  if (p->connections.empty()) {
    delete p;
    return nullptr;
  }
  for (sqlite3* c : p->connections) p->threads.emplace_back([p, c] { p->Helper(c); });
  return p;
}

const PrefetchedRows* ViewPrefetch_Take(ViewPrefetch* p, std::string_view viewName) {
  if (!p) return nullptr;
  std::unique_lock<std::mutex> lock(p->m);
  const size_t end = std::min(p->jobs.size(), p->cursor + kAhead);
  size_t i = p->cursor;
  while (i < end && p->jobs[i].view != viewName) ++i;
  if (i == end) return nullptr;  // not planned here: the step queries itself
  // Planned views skipped on the way are not needed any more.
  for (size_t k = p->cursor; k < i; ++k)
    if (p->jobs[k].done) p->jobs[k].rows = {};
  p->cursor = i;
  p->cv.notify_all();
  p->cv.wait(lock, [&] { return p->jobs[i].done; });
  p->taken = i;
  return &p->jobs[i].rows;
}

void ViewPrefetch_Release(ViewPrefetch* p) {
  if (!p) return;
  std::lock_guard<std::mutex> lock(p->m);
  p->jobs[p->taken].rows = {};
  p->cursor = p->taken + 1;
  p->cv.notify_all();
}

void ViewPrefetch_Stop(ViewPrefetch* p) {
  if (!p) return;
  {
    std::lock_guard<std::mutex> lock(p->m);
    p->stop = true;
  }
  p->cv.notify_all();
  // Closing the program: statements still running on the helpers stop at once.
  if (Evaluation_Cancelled())
    for (sqlite3* c : p->connections) sqlite3_interrupt(c);
  for (auto& t : p->threads) t.join();
  for (sqlite3* c : p->connections) sqlite3_close(c);
  delete p;
}
