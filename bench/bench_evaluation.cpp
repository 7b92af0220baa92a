// Award evaluation at every size: checklog (the program's own reader thread,
// main loop and evaluation) on generated logs of 1, 10k, 100k and 1M contacts,
// with the large reference data (gen-reference-data): entities, zones, members
// and the award table with the real index ranges and the codes that name the views.
//
//   checklog_import_N/ours  reading and normalising the log into the check database
//   checklog_import_N/base  SQLite alone inserting the same rows (prepared, one transaction)
//   eval_N/ours    the evaluation run, its index build included
//   eval_N/base    SQLite alone running the same view queries (every view the run
//                  queried, one after the other on one connection, reading every
//                  column) on the check database as the run prepared it: its
//                  indexes, statistics and computed bases
//   check_N/ours   the whole checklog process: start, data packs, import and evaluation
//   check_N/base   the import and evaluation SQLite-alone figures added
// peak_MB: of check_N/ours the checklog process's peak resident memory, of
// check_N/base SQLite's own peak heap while it runs the queries.
// Counters of checklog_import_N/ours: contacts_per_s.
// Counters of eval_N/ours: index_s (index build and ANALYZE, part of ours),
// unindexed_base_s (the same queries on the database as the reader left it: no
// evaluation indexes, no statistics, every view as created), scan_s
// (one full scan of `log`), steps (award steps that queried a view), scan_units =
// evaluation time / scan time / steps, and per club <CLUB>_s, the time of its
// view queries (summed over the run's connections) and <CLUB>_scans, the rows its
// queries stepped in full scans, in scans of `log`.
#include "../tools/LogGenerator.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct TempRoot {
  fs::path path;
  ~TempRoot() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

const fs::path& Root() {
  static const TempRoot root{[] {
    fs::path p = fs::temp_directory_path() / ("tc_bench_eval_" + std::to_string(::getpid()));
    fs::remove_all(p);
    fs::create_directories(p);
    std::string cmd = std::string("'") + TC_TOOLS_DIR + "/gen-reference-data' '" + (p / "data").string() + "' >/dev/null";
    if (std::system(cmd.c_str()) != 0) std::fprintf(stderr, "gen-reference-data failed\n");
    return p;
  }()};
  return root.path;
}

std::string GenerateLog(int contacts) {
  const fs::path path = Root() / ("log" + std::to_string(contacts) + ".adi");
  std::ofstream out(path);
  loggen::WriteLog(out, contacts);
  return path.string();
}

double Seconds(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

struct SizeRun {
  bool ok = false;
  double importS = 0, evalS = 0, indexS = 0, baseImportS = 0, baseViewsS = 0, indexedViewsS = 0, scanS = 0;
  double checkS = 0, baseCheckS = 0, peakMb = 0, basePeakMb = 0;
  int64_t steps = 0, rows = 0;
  std::map<std::string, double> clubSeconds, clubScans;
};

struct ChecklogRun {
  std::string out;     // empty when it failed
  double seconds = 0;  // the whole process
  double peakMb = 0;   // its peak resident memory
};

// checklog as its own process (its resource use read from its exit alone).
ChecklogRun RunChecklogProcess(const std::string& log, const std::string& extra) {
  const std::string cmd = "exec '" TC_TOOLS_DIR "/checklog' --data '" + (Root() / "data").string() +
                          "' --call DL9QXZ --keep-db " + extra + " '" + log + "' 2>/dev/null";
  ChecklogRun r;
  int fds[2];
  if (pipe(fds) != 0) return r;
  const auto t0 = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], 1);
    close(fds[0]);
    close(fds[1]);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  if (pid < 0) {
    close(fds[0]);
    return r;
  }
  std::array<char, 65536> buf{};
  std::string text;
  for (ssize_t n; (n = read(fds[0], buf.data(), buf.size())) > 0;) text.append(buf.data(), static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return r;
  r.seconds = Seconds(t0);
  r.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
  r.out = std::move(text);
  return r;
}

std::string RunChecklog(const std::string& log, const std::string& extra) { return RunChecklogProcess(log, extra).out; }

// The schema of a check database before any evaluation: checklog on a log without
// contacts creates it and stops (no indexes, nothing replaced). Returns view name -> sql.
const std::map<std::string, std::string>& PristineViews() {
  static const std::map<std::string, std::string> views = [] {
    std::map<std::string, std::string> v;
    const fs::path empty = Root() / "empty.adi";
    std::ofstream(empty) << "generated\n<EOH>\n";
    const auto out = nlohmann::json::parse(RunChecklog(empty.string(), ""), nullptr, false);
    if (out.is_discarded() || !out.contains("database")) return v;
    const std::string path = out["database"];
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_stmt* st = nullptr;
      sqlite3_prepare_v2(db, "select name, sql from sqlite_master where type='view'", -1, &st, nullptr);
      while (sqlite3_step(st) == SQLITE_ROW)
        v[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
      sqlite3_finalize(st);
    }
    sqlite3_close(db);
    fs::remove(path);
    return v;
  }();
  return views;
}

// "KRV MMPA" -> KRV, "CDG-WAC" -> CDG, "ErrorCQ" -> Error.
std::string ClubOfView(const std::string& view) {
  const size_t cut = std::min(view.find(' '), view.find('-'));
  if (cut != std::string::npos) return view.substr(0, cut);
  return view.rfind("Error", 0) == 0 ? "Error" : view;
}

double RunViews(sqlite3* db, const std::vector<std::string>& views) {
  const auto t0 = Clock::now();
  for (const auto& v : views) {
    std::string sql = "Select * From \"" + v + "\"";
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
      const int cols = sqlite3_column_count(st);
      size_t bytes = 0;
      while (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < cols; ++c) {
          sqlite3_column_text(st, c);
          bytes += static_cast<size_t>(sqlite3_column_bytes(st, c));
        }
      benchmark::DoNotOptimize(bytes);
    }
    sqlite3_finalize(st);
  }
  return Seconds(t0);
}

double FullScan(sqlite3* db) {
  double best = 1e9;
  for (int i = 0; i < 3; ++i) {
    const auto t0 = Clock::now();
    sqlite3_exec(db, "SELECT sum(qsodate), max(length(callsign)) FROM log NOT INDEXED", nullptr, nullptr, nullptr);
    best = std::min(best, Seconds(t0));
  }
  return best;
}

// SQLite alone writing the rows the import wrote: same table and unique index, one transaction.
double BaseImport(sqlite3* src, const fs::path& file) {
  std::vector<std::string> ddl;
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(src,
                     "select sql from sqlite_master where tbl_name='log' and sql is not null and "
                     "(type='table' or name not like 'ix_log_%')",
                     -1, &st, nullptr);
  while (sqlite3_step(st) == SQLITE_ROW) ddl.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
  sqlite3_finalize(st);
  std::vector<std::vector<std::string>> rows;
  int cols = 0;
  sqlite3_prepare_v2(src, "select * from log", -1, &st, nullptr);
  cols = sqlite3_column_count(st);
  while (sqlite3_step(st) == SQLITE_ROW) {
    std::vector<std::string> r(static_cast<size_t>(cols));
    for (int c = 0; c < cols; ++c)
      if (const unsigned char* t = sqlite3_column_text(st, c)) r[static_cast<size_t>(c)] = reinterpret_cast<const char*>(t);
    rows.push_back(std::move(r));
  }
  sqlite3_finalize(st);
  fs::remove(file);
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_exec(db, "PRAGMA synchronous=OFF; PRAGMA journal_mode=MEMORY", nullptr, nullptr, nullptr);
  for (const auto& d : ddl) sqlite3_exec(db, d.c_str(), nullptr, nullptr, nullptr);
  std::string sql = "insert into log values(";
  for (int c = 0; c < cols; ++c) sql += c ? ",?" : "?";
  sql += ")";
  const auto t0 = Clock::now();
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
  for (const auto& r : rows) {
    for (int c = 0; c < cols; ++c) sqlite3_bind_text(st, c + 1, r[static_cast<size_t>(c)].c_str(), -1, SQLITE_STATIC);
    sqlite3_step(st);
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  const double s = Seconds(t0);
  sqlite3_close(db);
  fs::remove(file);
  return s;
}

const SizeRun& RunSize(int contacts) {
  static std::map<int, SizeRun> runs;
  auto it = runs.find(contacts);
  if (it != runs.end()) return it->second;
  SizeRun& r = runs[contacts];
  const auto& pristine = PristineViews();
  if (pristine.empty()) return r;
  const std::string log = GenerateLog(contacts);
  const fs::path viewsFile = Root() / "views.tsv";
  const ChecklogRun run = RunChecklogProcess(log, "--views '" + viewsFile.string() + "'");
  const auto out = nlohmann::json::parse(run.out, nullptr, false);
  if (out.is_discarded() || !out.contains("database")) return r;
  r.importS = out["import_seconds"];
  r.evalS = out["evaluation_seconds"];
  r.indexS = out["index_seconds"];
  r.steps = out["steps_evaluated"];
  r.rows = out["rows"];
  r.checkS = run.seconds;
  r.peakMb = run.peakMb;
  // The views the run queried (thread, microseconds, full-scan steps, VM steps, view).
  std::vector<std::string> views;
  std::ifstream in(viewsFile);
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> f;  // the four numbers, then the view's name (which may hold a tab)
    size_t p = 0;
    for (size_t q; f.size() < 4 && (q = line.find('\t', p)) != std::string::npos; p = q + 1) f.push_back(line.substr(p, q - p));
    if (f.size() < 4) continue;
    views.push_back(line.substr(p));
    const std::string club = ClubOfView(views.back());
    r.clubSeconds[club] += std::stod(f[1]) / 1e6;
    r.clubScans[club] += std::stod(f[2]) / static_cast<double>(std::max<int64_t>(1, r.rows));
  }
  const std::string dbPath = out["database"];
  sqlite3* db = nullptr;
  if (sqlite3_open(dbPath.c_str(), &db) == SQLITE_OK) {
    sqlite3_memory_highwater(1);
    const sqlite3_int64 before = sqlite3_memory_used();
    r.indexedViewsS = RunViews(db, views);
    r.basePeakMb = static_cast<double>(sqlite3_memory_highwater(0) - before) / (1024.0 * 1024.0);
    r.scanS = FullScan(db);
    r.baseImportS = BaseImport(db, Root() / "base.db3");
    // Back to the reader's state: no evaluation indexes, no statistics, and every
    // view as created (the run may have put tables in the place of some).
    std::vector<std::string> drop, replaced;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "select name, type from sqlite_master where (type='index' and name like 'ix_log_%') or type='table'", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
      const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      if (std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))) == "index") drop.push_back(name);
      else if (pristine.count(name)) replaced.push_back(name);
    }
    sqlite3_finalize(st);
    for (const auto& name : drop) sqlite3_exec(db, ("DROP INDEX \"" + name + "\"").c_str(), nullptr, nullptr, nullptr);
    for (const auto& name : replaced) {
      sqlite3_exec(db, ("DROP TABLE \"" + name + "\"").c_str(), nullptr, nullptr, nullptr);
      sqlite3_exec(db, pristine.at(name).c_str(), nullptr, nullptr, nullptr);
    }
    sqlite3_exec(db, "DELETE FROM sqlite_stat1", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    db = nullptr;
    if (sqlite3_open(dbPath.c_str(), &db) == SQLITE_OK) r.baseViewsS = RunViews(db, views);
  }
  sqlite3_close(db);
  r.baseCheckS = r.baseImportS + r.indexedViewsS;
  fs::remove(dbPath);
  fs::remove(log);
  fs::remove(viewsFile);
  r.ok = true;
  return r;
}

void Report(benchmark::State& state, int contacts, double SizeRun::*field) {
  const SizeRun& r = RunSize(contacts);
  if (!r.ok) {
    state.SkipWithError("checklog failed");
    return;
  }
  for (auto _ : state) state.SetIterationTime(r.*field);
  state.counters["rows"] = static_cast<double>(r.rows);
  if (field == &SizeRun::checkS) state.counters["peak_MB"] = r.peakMb;
  if (field == &SizeRun::baseCheckS) state.counters["peak_MB"] = r.basePeakMb;
  if (field == &SizeRun::importS && r.importS > 0) state.counters["contacts_per_s"] = static_cast<double>(r.rows) / r.importS;
  if (field == &SizeRun::evalS) {
    state.counters["index_s"] = r.indexS;
    state.counters["unindexed_base_s"] = r.baseViewsS;
    state.counters["scan_s"] = r.scanS;
    state.counters["steps"] = static_cast<double>(r.steps);
    state.counters["scan_units"] = r.scanS > 0 && r.steps > 0 ? r.evalS / r.scanS / static_cast<double>(r.steps) : 0;
    for (const auto& [club, s] : r.clubSeconds) state.counters[club + "_s"] = s;
    for (const auto& [club, n] : r.clubScans) state.counters[club + "_scans"] = n;
  }
}

#define TC_EVAL_BENCH(label, n)                                                                                       \
  BENCHMARK_CAPTURE(Report, import_##label##_ours, n, &SizeRun::importS)                                              \
      ->Name("checklog_import_" #label "/ours")->UseManualTime()->Unit(benchmark::kMillisecond);               \
  BENCHMARK_CAPTURE(Report, import_##label##_base, n, &SizeRun::baseImportS)                                          \
      ->Name("checklog_import_" #label "/base")->UseManualTime()->Unit(benchmark::kMillisecond);               \
  BENCHMARK_CAPTURE(Report, eval_##label##_ours, n, &SizeRun::evalS)                                                  \
      ->Name("eval_" #label "/ours")->UseManualTime()->Unit(benchmark::kMillisecond);                 \
  BENCHMARK_CAPTURE(Report, eval_##label##_base, n, &SizeRun::indexedViewsS)                                             \
      ->Name("eval_" #label "/base")->UseManualTime()->Unit(benchmark::kMillisecond);                 \
  BENCHMARK_CAPTURE(Report, check_##label##_ours, n, &SizeRun::checkS)                                                \
      ->Name("check_" #label "/ours")->UseManualTime()->Unit(benchmark::kMillisecond);                \
  BENCHMARK_CAPTURE(Report, check_##label##_base, n, &SizeRun::baseCheckS)                                            \
      ->Name("check_" #label "/base")->UseManualTime()->Unit(benchmark::kMillisecond);

TC_EVAL_BENCH(1, 1)
TC_EVAL_BENCH(10k, 10000)
TC_EVAL_BENCH(100k, 100000)
TC_EVAL_BENCH(1m, 1000000)

}  // namespace

BENCHMARK_MAIN();
