// Creating the check database with every view built so far ("ours") against the
// sqlite3 library running the same statements from one prepared script ("base").
#include "checkdb/ViewFamilies.h"
#include "checkdb/CheckDatabase.h"
#include "foundation/SiteConfig.h"
#include "core/GlobalRecords.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Doubles as the marker that Setup() has run: empty means not yet.
fs::path g_dir;

// Reference data of about the size the packs bring.
void Setup() {
  // Both benchmarks call this, and the library may enter each of them several times. Without the
  // guard the push_back calls below would add the same managers, areas and members again and the
  // reference data would grow between measurements.
  if (!g_dir.empty()) return;
  g_dir = fs::temp_directory_path() / ("tc_bench_checkdb_" + std::to_string(::getpid()));
  fs::create_directories(g_dir);
  CreateDataRecords();
  Paths->DataDir = g_dir.string() + "/";
  UserData->RazE = "DL1ABC";
  UserData->ZizIreri = "DL1ABC";
  // Turns a number into a four-character square, the first letter changing fastest: 7 gives
  // "HA00", 343 gives "BB10". Values repeat only after 18 * 18 * 10 * 10 = 32400.
  auto square = [](int i) {
    return std::string{char('A' + i % 18), char('A' + i / 18 % 18), char('0' + i / 324 % 10), char('0' + i / 3240 % 10)};
  };
  // Each new key raises size() by one, so in a map that starts empty the number passed to square()
  // is 8 * i: 0, 8, 16 up to 4792. That stays below 32400, so the 600 keys are distinct.
  for (TextMap* m : {&Dictionaries->RuLocators, &Dictionaries->UsLocators, &Dictionaries->YbLocators,
                     &Dictionaries->EaLocators, &Dictionaries->ZlLocators, &Dictionaries->JaLocators,
                     &Dictionaries->DlLocators, &Dictionaries->LuLocators})
    for (int i = 0; i < 600; ++i) (*m)[square(i * 7 + static_cast<int>(m->size()))] = "";
  for (int i = 0; i < 13; ++i) Dictionaries->VeLocators["P" + std::to_string(i)] = "Province " + std::to_string(i);
  for (int i = 0; i < 300; ++i) {
    Dictionaries->YbIota["OC-" + std::to_string(100 + i)] = "";
    Dictionaries->GbIota["EU-" + std::to_string(100 + i)] = "";
  }
  for (int i = 0; i < 80; ++i) {
    man m;
    m.cs = "DL" + std::to_string(i) + "AB";
    // Every third manager gets two calls in one comma-separated field, for i = 3 "DL3XY,DK3ZZ";
    // the others get an empty one.
    m.precs = i % 3 ? "" : "DL" + std::to_string(i) + "XY,DK" + std::to_string(i) + "ZZ";
    m.krvcdg = i % 2 ? "0,6" : "9";
    Clubs->Managers.push_back(m);
  }
  for (int i = 0; i < 60; ++i) Clubs->SkpaAreas.push_back(skpa{"SK" + std::to_string(i), "D" + std::to_string(i), "S"});
  for (int i = 0; i < 4000; ++i) {
    Member m;
    // Spreads the members over CZ01 to CZ14, padding to two digits: i = 8 gives "CZ09", i = 9
    // gives "CZ10".
    m.area = "CZ" + std::string(i % 14 < 9 ? "0" : "") + std::to_string(i % 14 + 1);
    Clubs->MembersKrv.push_back(m);
  }
  // One below the number of members, so 3999 when the list holds just these 4000.
  ProgramState->krvAnz = static_cast<int64_t>(Clubs->MembersKrv.size()) - 1;
  sanc s;
  s.call = "DL1ABC";
  s.club = Club_KRV;
  s.award = "ASSPA";
  s.eff = "20200101";
  Lists->Sanctions.push_back(s);
}

// Writes the row st currently stands on and does not step it. An integer 1 followed by a null ends
// in "VALUES(1,NULL);". Other types go through their text form and SqlText.
void AppendRow(std::string& script, const std::string& table, sqlite3_stmt* st) {
  script += "INSERT INTO " + SqlIdent(table).sql + " VALUES(";
  for (int c = 0; c < sqlite3_column_count(st); ++c) {
    if (c) script += ',';
    switch (sqlite3_column_type(st, c)) {
      case SQLITE_NULL: script += "NULL"; break;
      case SQLITE_INTEGER: script += std::to_string(sqlite3_column_int64(st, c)); break;
      default: script += SqlText(reinterpret_cast<const char*>(sqlite3_column_text(st, c))).sql;
    }
  }
  script += ");\n";
}

// The statements of one creation as one script: the schema in creation order,
// each table followed by its rows.
std::string Script() {
  CreateCheckDatabase();
  sqlite3* db = ProgramState->ldb;
  std::string script = "PRAGMA synchronous = OFF;\nPRAGMA journal_mode = MEMORY;\nBEGIN TRANSACTION;\n";
  sqlite3_stmt* master = nullptr;
  // Indexes that SQLite makes for itself have no sql, and names starting with sqlite_ are
  // reserved, so neither could be created again by the script.
  sqlite3_prepare_v2(db, "select type,name,sql from sqlite_master where sql not null and name not like 'sqlite_%' order by rowid",
                     -1, &master, nullptr);
  while (sqlite3_step(master) == SQLITE_ROW) {
    std::string type = reinterpret_cast<const char*>(sqlite3_column_text(master, 0));
    std::string name = reinterpret_cast<const char*>(sqlite3_column_text(master, 1));
    script += reinterpret_cast<const char*>(sqlite3_column_text(master, 2));
    script += ";\n";
    // Only tables hold rows to copy. A view would yield computed rows, and inserting into it would
    // fail.
    if (type != "table") continue;
    sqlite3_stmt* rows = nullptr;
    sqlite3_prepare_v2(db, ("select * from " + SqlIdent(name).sql).c_str(), -1, &rows, nullptr);
    while (sqlite3_step(rows) == SQLITE_ROW) AppendRow(script, name, rows);
    sqlite3_finalize(rows);
  }
  sqlite3_finalize(master);
  CloseCheckDatabase(true);
  return script + "COMMIT TRANSACTION;\n";
}

void Ours(benchmark::State& state) {
  Setup();
  for (auto _ : state) {
    if (CreateCheckDatabase() != 0) state.SkipWithError(CheckDatabaseError().c_str());
    CloseCheckDatabase(false);
  }
  state.counters["statements"] = CheckDatabaseReport().statements;
}

void Base(benchmark::State& state) {
  Setup();
  // Built once ahead of the loop, so reading the schema and rows back is not part of the base
  // time.
  const std::string script = Script();
  const std::string path = g_dir.string() + "/base.db3";
  for (auto _ : state) {
    ::unlink(path.c_str());
    // The open below lacks SQLITE_OPEN_CREATE, so an empty file has to exist first. The old one is
    // removed beforehand because its tables would make the CREATE statements fail.
    std::fclose(std::fopen(path.c_str(), "w"));
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // Stops at the first failing statement; the message belongs to the connection and has to be
    // read before it closes.
    if (sqlite3_exec(db, script.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) state.SkipWithError(sqlite3_errmsg(db));
    sqlite3_close(db);
  }
  state.counters["bytes"] = static_cast<double>(script.size());
}

}  // namespace

// Wall-clock time is used so that waiting for the file system counts as well as CPU time.
BENCHMARK(Ours)->Name("checkdb_create/ours")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Base)->Name("checkdb_create/base")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
