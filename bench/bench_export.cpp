// The ADIF export of a log with a mode map of the data pack's size and far
// beyond it, beside the same contacts written with no map: the difference is
// what the map costs. Sizes pair a tenfold log with a tenfold map, so a time
// that grows with their product stands out from one that grows with their sum.
#include <benchmark/benchmark.h>

#include "checkdb/CheckDatabase.h"
#include "core/GlobalRecords.h"
#include "ui/AdifExport.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

const std::filesystem::path& Folder() {
  static const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("tc_bench_export_" + std::to_string(::getpid()));
  return folder;
}

// A check database of n contacts whose modes are whole modes, submodes of the
// map and one it lacks; kept while the next benchmark asks for as many.
bool Contacts(int n) {
  static int made = -1;
  if (made == n) return ProgramState->ldb != nullptr;
  static bool first = true;
  if (first) {
    first = false;
    CreateDataRecords();
    std::filesystem::create_directories(Folder());
    Paths->DataDir = Folder().string() + "/";
    UserData->ZizIreri = UserData->RazE = "DL1ABC";
    std::atexit([] {
      if (ProgramState->ldb) CloseCheckDatabase(true);
      std::error_code ec;
      std::filesystem::remove_all(Folder(), ec);
    });
  }
  if (ProgramState->ldb) CloseCheckDatabase(true);
  made = n;
  if (CreateCheckDatabase() != 0) return false;
  const std::string insert =
      "INSERT INTO log (callsign,qsodate,time_on,band,qrg,mode,cq,itu,grid,dxcc,comment) "
      "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i+1 FROM n WHERE i < " + std::to_string(n - 1) +
      ") SELECT 'DL' || i || 'AB', 20200101 + i % 28, '1200', '20M', '14.074', "
      "CASE i % 8 WHEN 0 THEN 'FT8' WHEN 1 THEN 'CW' WHEN 2 THEN 'FT4' WHEN 3 THEN 'PSK31' WHEN 4 THEN 'PSK63' "
      "WHEN 5 THEN 'JS8' WHEN 6 THEN 'RTTY' ELSE 'VARAC' END, 14, 28, 'JO30', 'DL', ' QRP' FROM n";
  char* error = nullptr;
  if (sqlite3_exec(ProgramState->ldb, insert.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    std::fprintf(stderr, "contacts not written: %s\n", error ? error : "");
    sqlite3_free(error);
    return false;
  }
  ProgramState->ldbrows = n;
  return true;
}

// None for 0; otherwise the pack's own entries for the log's modes, and
// filler keys with three submodes each up to entries.
void Modes(int entries) {
  TextMap& map = Dictionaries->ExportModes;
  map.clear();
  if (entries == 0) return;
  map = {{"FT8", ""}, {"CW", "PCW*"}, {"RTTY", "ASCI*"}, {"MFSK", "FSQCALL*FST4*FT4*JS8*MFSK16*Q65*"},
         {"PSK", "FSK31*PSK31*PSK63*PSK125*QPSK31*"}};
  map.reserve(static_cast<size_t>(entries));
  for (int i = 0; map.size() < static_cast<size_t>(entries); ++i) {
    const std::string key = "ZX" + std::to_string(100000 + i);
    map[key] = key + "A*" + key + "B*" + key + "C*";
  }
}

void Export(benchmark::State& state, int contacts, int entries) {
  if (!Contacts(contacts)) return state.SkipWithError("no check database");
  Modes(entries);
  const std::string file = (Folder() / "export.adi").string();
  for (auto _ : state)
    if (const std::string error = WriteLogExport(ProgramState->ldb, file, AdifExportFormat, "3.1.4", 0); !error.empty())
      return state.SkipWithError(error.c_str());
  state.counters["map_entries"] = static_cast<double>(Dictionaries->ExportModes.size());
}

struct Size {
  int contacts, entries;
};
// In the order the log is made, so each database is built once.
constexpr Size kSizes[] = {{3000, 40000}, {3000, 400000}, {30000, 40000}, {30000, 400000}};

const bool registered = [] {
  for (const Size& s : kSizes) {
    const std::string name =
        "ExportModeMap/" + std::to_string(s.contacts) + "contacts_" + std::to_string(s.entries) + "modes";
    // Ours: the export with the map; base: the same contacts, no map.
    benchmark::RegisterBenchmark((name + "/ours").c_str(), [s](benchmark::State& st) { Export(st, s.contacts, s.entries); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark((name + "/base").c_str(), [s](benchmark::State& st) { Export(st, s.contacts, 0); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  }
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
