// Read-ahead of the run's view queries. The steps still consume the results one
// by one in their fixed order; only the SQLite work moves to helper threads,
// each with its own read-only connection to the check database file. A planned
// view no helper has started yet when the steps reach it runs at once on the
// run's own connection (so the steps never wait for a helper that is still
// reading the schema at the start).
#include "evaluation/AwardRows.h"
#include "evaluation/CheckLog.h"
#include "evaluation/SharedFileMap.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// Rows read ahead but not yet used, in bytes: past this the helpers start no
// new view (the one the steps wait for always runs), so a few huge listings of
// a large log do not pile up in memory.
constexpr size_t kHeldBytes = size_t{256} << 20;

enum JobState : uint8_t { Job_Waiting, Job_Running, Job_Done };

struct Job {
  std::string view;
  PrefetchedRows rows;
  JobState state = Job_Waiting;
};

void ReadAll(sqlite3* db, const std::string& view, PrefetchedRows& out) {
  sqlite3_stmt* st = PrepareViewQuery(db, view);
  if (!st) return;
  out.columns = sqlite3_column_count(st);
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    for (int c = 0; c < out.columns; ++c) {
      const unsigned char* t = sqlite3_column_text(st, c);
      if (t) out.chars.append(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(st, c)));
      out.ends.push_back(out.chars.size());
      out.integer.push_back(sqlite3_column_int64(st, c));
    }
    ++out.count;
  }
  if (rc != SQLITE_DONE) out.error = sqlite3_errmsg(db);
  sqlite3_finalize(st);
}

size_t Bytes(const PrefetchedRows& r) {
  return r.chars.capacity() + r.ends.capacity() * sizeof(size_t) + r.integer.capacity() * sizeof(int64_t);
}

// Helper connections read the file through the one map of the run (no page
// copies, no read calls; see SharedFileMap.h). Their sorts spill to temporary
// files past a few MB: in memory, seven GROUP BY sorts over half of a large
// log at once held some 100 MB more at the peak.
void TuneReader(sqlite3* db) {
  sqlite3_exec(db, "PRAGMA mmap_size = 2147418112; PRAGMA temp_store = FILE", nullptr, nullptr, nullptr);
}

// Each helper connection first parses the whole schema (about a quarter second
// of processor time and tens of MB). Below this many contacts the steps' own
// connection runs every view sooner than helpers pay that back (measured: 1,
// 10,000 and 30,000 contacts run faster and with far less processor time
// without them); above it one helper per 25,000 contacts.
int64_t g_minContacts = 50000;
constexpr int64_t kContactsPerHelper = 25000;

// Helper threads and the window of views they may read ahead of the steps.
struct ReadAheadShape {
  size_t helpers = 0;
  size_t window = 0;
};

ReadAheadShape ReadAheadShapeFor(unsigned cores, int64_t contacts) {
  // The steps' own thread spends most of a run waiting; the helpers take the
  // other cores. Each helper connection holds its own parse of the schema,
  // hence the ceiling on large machines.
  if (contacts < g_minContacts) return {};
  const auto wanted = static_cast<size_t>(std::max<int64_t>(1, contacts / kContactsPerHelper));
  const size_t helpers = std::clamp<size_t>(wanted, 1, std::clamp<size_t>(cores > 1 ? cores - 1 : 1, 1, 15));
  // A window of a few views per helper keeps every helper busy past one long
  // view while the rows read but not yet used stay bounded.
  return {helpers, 4 * helpers};
}

}  // namespace

struct ViewPrefetch {
  sqlite3* own = nullptr;  // the run's connection (used on the steps' thread only)
  size_t ahead = 0;
  std::vector<Job> jobs;
  std::vector<sqlite3*> connections;
  SharedFileMap* map = nullptr;  // the helpers' pages, once for all of them
  std::vector<std::thread> threads;
  std::mutex m;
  std::condition_variable cv;
  size_t next = 0;    // first job that may still be waiting for a helper
  size_t cursor = 0;  // the next job the steps expect
  size_t taken = 0;   // job handed out by Take
  size_t held = 0;    // bytes of finished jobs not yet used
  bool stop = false;

  // First waiting job in the window, or jobs.size() (under the lock).
  size_t NextWaiting() {
    next = std::max(next, cursor);  // views the steps skipped are not read any more
    while (next < jobs.size() && jobs[next].state != Job_Waiting) ++next;
    if (next >= jobs.size() || next >= cursor + ahead) return jobs.size();
    return next == cursor || held < kHeldBytes ? next : jobs.size();
  }

  // Drops the rows of job i (under the lock).
  void Free(size_t i) {
    if (jobs[i].state != Job_Done) return;
    held -= std::min(held, Bytes(jobs[i].rows));
    jobs[i].rows = {};
  }

  void Helper(sqlite3* db) {
    TuneReader(db);
    std::unique_lock<std::mutex> lock(m);
    for (;;) {
      size_t i = jobs.size();
      cv.wait(lock, [&] { return stop || (i = NextWaiting()) < jobs.size(); });
      if (stop) return;
      Job& job = jobs[i];
      job.state = Job_Running;
      lock.unlock();
      ReadAll(db, job.view, job.rows);
      lock.lock();
      job.state = Job_Done;
      if (i < cursor)
        job.rows = {};  // skipped by the steps meanwhile
      else
        held += Bytes(job.rows);
      cv.notify_all();
    }
  }
};

void ViewPrefetch_MinContactsForTests(int64_t contacts) { g_minContacts = contacts; }

ViewPrefetch* ViewPrefetch_Start(sqlite3* db, std::vector<std::string> views, int64_t contacts) {
  const char* file = db ? sqlite3_db_filename(db, "main") : nullptr;
  if (!file || !*file || views.empty()) return nullptr;
  const ReadAheadShape shape = ReadAheadShapeFor(std::thread::hardware_concurrency(), contacts);
  if (shape.helpers == 0) return nullptr;
  auto* p = new ViewPrefetch;
  p->own = db;
  p->ahead = shape.window;
  for (auto& v : views) p->jobs.push_back({std::move(v), {}, Job_Waiting});
  p->map = SharedFileMap_Open(file);
  for (size_t i = 0; i < shape.helpers; ++i) {
    sqlite3* c = nullptr;
    if (sqlite3_open_v2(file, &c, SQLITE_OPEN_READONLY, SharedFileMap_Vfs()) != SQLITE_OK) {
      sqlite3_close(c);
      break;
    }
    sqlite3_busy_timeout(c, 5000);
    Evaluation_WatchCancel(c);
    p->connections.push_back(c);
  }
  if (p->connections.empty()) {
    SharedFileMap_Close(p->map);
    delete p;
    return nullptr;
  }
  for (sqlite3* c : p->connections) p->threads.emplace_back([p, c] { p->Helper(c); });
  return p;
}

const PrefetchedRows* ViewPrefetch_Take(ViewPrefetch* p, std::string_view viewName) {
  if (!p) return nullptr;
  std::unique_lock<std::mutex> lock(p->m);
  const size_t end = std::min(p->jobs.size(), p->cursor + p->ahead);
  size_t i = p->cursor;
  while (i < end && p->jobs[i].view != viewName) ++i;
  if (i == end) return nullptr;  // not planned here: the step queries itself
  // Planned views skipped on the way are not needed any more.
  for (size_t k = p->cursor; k < i; ++k) p->Free(k);
  p->cursor = i;
  p->taken = i;
  Job& job = p->jobs[i];
  if (job.state == Job_Waiting) {
    job.state = Job_Running;
    p->cv.notify_all();  // the window moved
    lock.unlock();
    ReadAll(p->own, job.view, job.rows);
    lock.lock();
    job.state = Job_Done;
    p->held += Bytes(job.rows);
    return &job.rows;
  }
  p->cv.notify_all();
  p->cv.wait(lock, [&] { return job.state == Job_Done; });
  return &job.rows;
}

void ViewPrefetch_Release(ViewPrefetch* p) {
  if (!p) return;
  std::lock_guard<std::mutex> lock(p->m);
  p->Free(p->taken);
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
  SharedFileMap_Close(p->map);
  delete p;
}
