// Windows that build many gadgets at once: the award deselection window with a
// table of ERC's size beside the platform's bare creation of as many boxes.
// The statistics window's counts over a check database of a million contacts
// beside the bare reading of the club's worked view.
#include <benchmark/benchmark.h>

#include "checkdb/CheckDatabase.h"
#include "core/GlobalRecords.h"
#include "core/gui/GuiRecords.h"
#include "platform/gui/Gui.h"
#include "ui/AwardActions.h"
#include "ui/StatisticsRows.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

constexpr int kAwards = 2510;  // ERC: indexes 10 to 2509 get a box

void Setup() {
  static bool done = false;
  if (done) return;
  done = true;
  CreateDataRecords();
  GuiMetrics = CreateGuiMetrics();
  Fonts = CreateFontSet();
  OpenWindow(Window_Main, 0, 0, 300, 100, "bench");
  Clubs->AwardPanels.assign(ClubCount, std::vector<panel>(kAwards));
  for (int club = 0; club < ClubCount; ++club)
    for (int i = 0; i < (club == Club_ERC ? kAwards : 140); ++i)
      Clubs->AwardPanels[club][i].award = "A" + std::to_string(100000 + i);
}

// Ours: the whole window, every tab filled, shown.
void DeselectionOurs(benchmark::State& state) {
  Setup();
  for (auto _ : state) {
    BuildDeselectAwardsWindow();
    while (WindowEvent() != Event_None) {
    }
    state.PauseTiming();
    CloseWindow(Window_AwardFilter);
    state.ResumeTiming();
  }
}

// Base: as many bare check boxes in a hidden window, nothing else.
void DeselectionBase(benchmark::State& state) {
  Setup();
  int boxes = 0;
  for (const auto& club : Clubs->AwardPanels)
    for (size_t i = 10; i < club.size(); ++i) boxes += !club[i].award.empty();
  for (auto _ : state) {
    OpenWindow(Window_AwardFilter, 0, 0, 600, 600, "base", WindowFlag_Invisible);
    for (int n = 0; n < boxes; ++n) CheckBoxGadget(Gui_Any, 5 + n / 30 * 100, 5 + n % 30 * 20, 100, 20, "A100000");
    HideWindow(Window_AwardFilter, false);
    while (WindowEvent() != Event_None) {
    }
    state.PauseTiming();
    CloseWindow(Window_AwardFilter);
    state.ResumeTiming();
  }
}

// A million KRV contacts with 4,000 members, one in ten portable (8,000 keys).
constexpr int kContacts = 1000000, kMembers = 4000;

void StatisticsSetup() {
  Setup();
  if (ProgramState->ldb) return;
  const auto dir = std::filesystem::temp_directory_path() / ("tc_bench_statistics_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  Paths->DataDir = dir.string() + "/";
  UserData->ZizIreri = "DL1ABC";
  if (CreateCheckDatabase() != 0) return;
  static const std::filesystem::path folder = dir;
  std::atexit([] {
    CloseCheckDatabase(true);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  });
  const std::string insert =
      "INSERT INTO log (callsign,callsign_cut,qsodate,qsodateformatted,time_on,band,mode,cont,dxcc,area,krvno,"
      "valid_krv) WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i+1 FROM n WHERE i < " +
      std::to_string(kContacts - 1) + ") SELECT 'OK' || (i % " + std::to_string(kMembers) +
      ") || 'AB' || CASE WHEN i % 10 = 0 THEN '/P' ELSE '' END, 'OK' || (i % " + std::to_string(kMembers) +
      ") || 'AB', 20000101 + i / " + std::to_string(kMembers) + ", '01.01.2020', '1200', '20M', 'CW', substr('AFASEUNAOCSA', 1 + 2 * (i % 6), 2), "
      "'OK', 'CZ01', i % " + std::to_string(kMembers) + ", 1 FROM n";
  char* error = nullptr;
  if (sqlite3_exec(ProgramState->ldb, insert.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    std::fprintf(stderr, "contacts not written: %s\n", error ? error : "");
    sqlite3_free(error);
  }
  ProgramState->ldbrows = kContacts;
  Clubs->ClubCodes[Club_KRV].code = "KRV";
  UserData->krvcdg = Club_KRV;
  for (int i = 0; i < kMembers; ++i) {
    Member m;
    m.krv = std::to_string(i), m.call = "OK" + std::to_string(i) + "AB", m.dxcc = "OK", m.cont = "EU";
    Clubs->MembersKrv.push_back(m);
  }
  ProgramState->krvAnz = kMembers - 1;
}

// Ours: the fill of window 8 from an empty worked list, then the world's member rows.
void StatisticsOurs(benchmark::State& state) {
  StatisticsSetup();
  for (auto _ : state) {
    Lists->WorkedRows.clear();
    FillStatisticsWindow();
    BuildStatisticsRows("");
  }
  state.counters["worked_rows"] = static_cast<double>(Lists->WorkedRows.size());
}

// Base: the same view read through, every column taken as text, nothing kept.
void StatisticsBase(benchmark::State& state) {
  StatisticsSetup();
  for (auto _ : state) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(ProgramState->ldb, "Select * From workedKRV", -1, &st, nullptr);
    size_t bytes = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
      for (int c = 0; c < sqlite3_column_count(st); ++c) {
        sqlite3_column_text(st, c);
        bytes += static_cast<size_t>(sqlite3_column_bytes(st, c));
      }
    sqlite3_finalize(st);
    benchmark::DoNotOptimize(bytes);
  }
}

}  // namespace

BENCHMARK(StatisticsOurs)->Name("StatisticsCounts1M/ours")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(StatisticsBase)->Name("StatisticsCounts1M/base")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DeselectionOurs)->Name("DeselectionWindowErc2500/ours")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DeselectionBase)->Name("DeselectionWindowErc2500/base")->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
