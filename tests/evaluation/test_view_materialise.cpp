// Bases replaced by tables: every view that reads a base, directly or through
// other views, must return the same rows in the same order, with the same
// column names and value types, as over the view. The fixture log has more
// stations per entity, district and band than the views' quotas take, several
// contacts per station and band, and dates that tie, so a changed row order or
// column affinity picks other rows.
#include "EvalTestEnv.h"
#include "core/gui/Workers.h"
#include "evaluation/ViewMaterialise.h"
#include "SqlQuery.h"

#include <chrono>
#include <map>
#include <cstdio>
#include <set>
#include <thread>

using namespace evaltest;

namespace {

struct Entity {
  const char* dxccdmc;
  const char* cont;
  const char* prefix;  // the calls are prefix + digit + two letters; pfx is prefix + digit
  int stations;
};
// FT8DMC's Scandinavian, Benelux, Gulf, New Zealand and Philippine awards, ERC's
// British entities, and one entity per continent for the continent and zone awards.
constexpr Entity kEntities[] = {
    {"LA", "EU", "LA", 7},  {"OH", "EU", "OH", 7},  {"OZ", "EU", "OZ", 7},  {"SM", "EU", "SM", 7},
    {"TF", "EU", "TF", 7},  {"LX", "EU", "LX", 7},  {"ON", "EU", "ON", 7},  {"PA", "EU", "PA", 7},
    {"9K", "AS", "9K", 5},  {"A4", "AS", "A4", 5},  {"A6", "AS", "A6", 24}, {"A7", "AS", "A7", 5},
    {"A9", "AS", "A9", 5},  {"HZ", "AS", "HZ", 5},  {"ZL", "OC", "ZL", 28}, {"DU", "OC", "DU", 8},
    {"M", "EU", "M", 3},    {"MM", "EU", "MM", 3},  {"MW", "EU", "MW", 3},  {"MD", "EU", "MD", 2},
    {"MI", "EU", "MI", 2},  {"MJ", "EU", "MJ", 2},  {"MU", "EU", "MU", 2},  {"DL", "EU", "DL", 3},
    {"K", "NA", "K", 3},    {"JA", "AS", "JA", 3},  {"PY", "SA", "PY", 3},  {"ZS", "AF", "ZS", 3},
    {"VK", "OC", "VK", 3},  {"KC4", "AN", "KC4", 1},
};
// The six stations of FT8DMC's GCC stations award, by their bare calls.
constexpr Entity kGulfStations[] = {{"9K", "AS", "9K2RA", 1}, {"A4", "AS", "A47RS", 1}, {"A6", "AS", "A62A", 1},
                                    {"A7", "AS", "A71A", 1},  {"A9", "AS", "A91A", 1},  {"HZ", "AS", "HZ1SAR", 1}};
constexpr const char* kBands[] = {"160M", "80M", "40M", "30M", "20M", "17M", "15M", "12M", "10M", "6M", "2M"};

struct MaterialiseTest : EvalTest {
  int contacts = 0;

  void Contact(const std::string& call, const std::string& pfx, const Entity& e, const char* band, int n) {
    // Dates repeat across stations (ties in min(qsodate)); each station has a later contact on the same band.
    const int day = 1 + (n * 7) % 28, month = 1 + (n * 5) % 12;
    char sql[1024];
    std::snprintf(sql, sizeof sql,
                  "INSERT INTO log(callsign,callsign_cut,callsign_bare,qsodate,qsodateformatted,time_on,band,mode,"
                  "dxcc,dxccdmc,cont,contdmc,pfx,cq_calc,grid,mm,valid_ft8dmc,valid_ft4dmc,valid_erc) "
                  "VALUES('%s','%s','%s',%d,'%04d-%02d-%02d','%02d%02d00','%s','%s','%s','%s','%s','%s','%s','%02d',"
                  "'JO31',0,1,1,1)",
                  call.c_str(), call.c_str(), call.c_str(), 2021 * 10000 + month * 100 + day, 2021, month, day,
                  n % 24, (n * 13) % 60, band, n % 3 ? "FT8" : "FT4", e.dxccdmc, e.dxccdmc, e.cont, e.cont,
                  pfx.c_str(), 1 + n % 40);
    Exec(sql);
    ++contacts;
  }

  void FillLog() {
    Exec("BEGIN");
    int n = 0;
    for (const Entity& e : kEntities)
      for (int s = 0; s < e.stations; ++s) {
        const std::string digit = std::to_string(1 + s % 4);
        const std::string call = e.prefix + digit + static_cast<char>('A' + s / 4) + static_cast<char>('A' + s % 7);
        // Every station on 20 m and 40 m (more stations per band than the quotas
        // take) and one band of its own, and once more on 20 m later.
        for (const char* band : {"20M", "40M", kBands[s % std::size(kBands)], "20M"})
          Contact(call, e.prefix + digit, e, band, n += 3);
      }
    for (const Entity& g : kGulfStations)
      for (int b = 0; b < 4; ++b) Contact(g.prefix, g.prefix, g, kBands[(b * 3) % std::size(kBands)], n++);
    Exec("COMMIT");
  }

  sqlite3* Db() { return ProgramState->ldb; }

  std::string TypeOf(const std::string& name) {
    return QueryValue(Db(), "SELECT type FROM sqlite_master WHERE name = " + Quote(name));
  }
  static std::string Quote(const std::string& text) {
    std::string q = "'";
    for (char c : text) q += c == '\'' ? std::string("''") : std::string(1, c);
    return q + "'";
  }

  // The column names, then every row with each value's type, in the order the view gives them.
  std::vector<std::string> Rows(const std::string& view) {
    std::string sql = "SELECT * FROM \"";
    for (char c : view) sql += c == '"' ? std::string("\"\"") : std::string(1, c);
    sql += "\"";
    sqlite3_stmt* st = nullptr;
    std::vector<std::string> out;
    if (sqlite3_prepare_v2(Db(), sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << view << ": " << sqlite3_errmsg(Db());
      return out;
    }
    std::string head;
    for (int c = 0; c < sqlite3_column_count(st); ++c) head += std::string(sqlite3_column_name(st, c)) + "|";
    out.push_back(head);
    while (sqlite3_step(st) == SQLITE_ROW) {
      std::string row;
      for (int c = 0; c < sqlite3_column_count(st); ++c) {
        const unsigned char* t = sqlite3_column_text(st, c);
        row += std::to_string(sqlite3_column_type(st, c)) + ":" + (t ? reinterpret_cast<const char*>(t) : "") + "|";
      }
      out.push_back(row);
    }
    sqlite3_finalize(st);
    return out;
  }

  // The views that name the base, and the views that name those, and so on (a
  // view's own statement names it too).
  std::set<std::string> Readers(const std::string& base) {
    std::set<std::string> found;
    std::vector<std::string> todo{base};
    while (!todo.empty()) {
      const std::string name = todo.back();
      todo.pop_back();
      for (auto& r : QueryColumn(Db(), "SELECT name FROM sqlite_master WHERE type = 'view' AND (instr(sql, " +
                                           Quote("\"" + name + "\"") + ") OR instr(sql, " + Quote("[" + name + "]") +
                                           "))"))
        if (r != base && found.insert(r).second) todo.push_back(r);
    }
    return found;
  }
};

TEST_F(MaterialiseTest, EveryReaderOfABaseReturnsTheSameRows) {
  FillLog();
  ASSERT_EQ(PrepareCheckDatabaseIndexes(Db()), 0);
  std::map<std::string, std::set<std::string>> readers;
  std::map<std::string, std::vector<std::string>> before;
  for (const MaterialisedBase& b : MaterialisedBases()) {
    const std::string base(b.view);
    ASSERT_EQ(TypeOf(base), "view") << base;
    readers[base] = Readers(base);
    EXPECT_FALSE(readers[base].empty()) << base << ": a base without readers gains nothing";
    before[base] = Rows(base);
    EXPECT_GT(before[base].size(), 1u) << base << ": the fixture gives the base no rows";
    for (const auto& r : readers[base]) before[r] = Rows(r);
  }

  ASSERT_EQ(MaterialiseViews(Db(), MaterialisedBases()), 0);
  EXPECT_NE(sqlite3_get_autocommit(Db()), 0) << "a transaction was left open";
  for (int call = 0; call < 2; ++call) {  // a second call finds tables and leaves them
    if (call == 1) {
      EXPECT_EQ(MaterialiseViews(Db(), MaterialisedBases()), 0);
    }
    for (const auto& [base, names] : readers) {
      EXPECT_EQ(TypeOf(base), "table") << base;
      EXPECT_EQ(Rows(base), before[base]) << base;
      for (const auto& r : names) EXPECT_EQ(Rows(r), before[r]) << r << " reading " << base;
    }
  }
  EXPECT_EQ(QueryValue(Db(), "SELECT count(*) FROM sqlite_temp_master"), "0") << "the scratch table stayed";
}

TEST_F(MaterialiseTest, OnlyALargeLogHasItsBasesReplaced) {
  struct Case {
    const char* name;
    int64_t contacts;
    const char* type;
  };
  const Case cases[] = {
      {"a small log keeps its views", 10000, "view"},
      {"a large log gets tables", 1000000, "table"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MaterialiseBaseViews(Db(), c.contacts), 0) << c.name;
    for (const MaterialisedBase& b : MaterialisedBases()) EXPECT_EQ(TypeOf(std::string(b.view)), c.type) << c.name;
  }
}

// A view whose rows cannot be read stays the view; the others are still replaced.
TEST_F(MaterialiseTest, AViewThatFailsStaysAView) {
  FillLog();
  Exec("CREATE TABLE gone(x)");
  Exec("CREATE VIEW \"X broken\" AS SELECT x FROM gone");
  Exec("DROP TABLE gone");
  const std::vector<std::string> wanz = Rows("FT8DMC WANZ");
  const MaterialisedBase list[] = {{"X broken", ""}, {"FT8DMC WANZtemp", ""}, {"X missing", ""}};
  EXPECT_EQ(MaterialiseViews(Db(), list), 1);
  EXPECT_EQ(TypeOf("X broken"), "view");
  EXPECT_EQ(TypeOf("FT8DMC WANZtemp"), "table");
  EXPECT_EQ(TypeOf("X missing"), "<none>");
  EXPECT_EQ(Rows("FT8DMC WANZ"), wanz);
  EXPECT_NE(sqlite3_get_autocommit(Db()), 0) << "a transaction was left open";
}

// Closing the program while a base is computed: the replacement stops at once
// and the interrupted transaction takes back what it had done.
TEST_F(MaterialiseTest, CancelLeavesTheViewsWhole) {
  FillLog();
  const std::vector<std::string> wanz = Rows("FT8DMC WANZ");
  Exec("CREATE VIEW \"X slow\" AS WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n "
       "WHERE x < 4000000000) SELECT x FROM n WHERE x < 0");
  const MaterialisedBase list[] = {{"FT8DMC WANZtemp", ""}, {"X slow", ""}, {"FT8DMC WPAtemp", ""}};
  sqlite3* db = Db();
  Evaluation_WatchCancel(db);
  Worker_Start(Worker_Evaluation, [db, &list] { MaterialiseViews(db, list); });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const auto t0 = std::chrono::steady_clock::now();
  Worker_StopAll();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  Evaluation_UnwatchCancel(db);
  EXPECT_LT(seconds, 30.0);  // only a hang; the slow view alone would run for hours
  for (const MaterialisedBase& b : list) EXPECT_EQ(TypeOf(std::string(b.view)), "view") << b.view;
  EXPECT_EQ(Rows("FT8DMC WANZ"), wanz);
  EXPECT_NE(sqlite3_get_autocommit(db), 0) << "a transaction was left open";
}

}  // namespace
