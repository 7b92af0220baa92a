// Plan audit: which award views still read the whole `log` table once the run's
// indexes and statistics are in place. Some views must (a filter that keeps most
// contacts, such as every European station, is cheaper as one scan than through
// an index), so the test keeps a budget instead of demanding none; a new view
// family that adds full scans has to add its index or raise the budget here with
// its reason.
#include "EvalTestEnv.h"
#include "checkdb/ViewFamilies.h"
#include "SqlQuery.h"

#include <cstdio>
#include <set>

using namespace evaltest;

namespace {

// Views allowed to scan `log` in full on a log of typical shape (the test prints
// the list). Today 18: the ADIF export view, which lists every contact by design;
// the eight member lists "worked<club>" of the clubs without a member index, one
// per club, whose filter is the club's own member-number column (exports read
// them, no award step does, and more indexes would cost more passes over the
// table before every run; AGB's is served by its member index); the QRP view,
// whose power filter is a cast no plain index serves; and eight AGB all-mode
// views, whose filter keeps every contact of the six digital modes:
//  - BalticSea_BASIC, BlackSea_BASIC: the area test is on a mapped value (dx), which no index serves;
//  - Prefixes_BASIC: every contact of the modes that has a prefix;
//  - Scandinavia_BASIC, YLSA_BASIC, Zone17_BASIC: the entity test is on dxccdmc; an index on it
//    makes the planner walk the entity-grouped views (Countries, zones) through it in full instead;
//  - Zone18_BASIC, Zone19_BASIC: the region list of ft8area, which no index serves.
constexpr size_t kFullScanBudget = 18;

struct Generated {
  const char* dxcc;
  const char* cont;
};
constexpr Generated kEntities[] = {{"DL", "EU"}, {"F", "EU"},  {"I", "EU"},   {"G", "EU"},  {"OE", "EU"}, {"PA", "EU"},
                                   {"ON", "EU"}, {"OK", "EU"}, {"K", "NA"},   {"VE", "NA"}, {"JA", "AS"}, {"BY", "AS"},
                                   {"UA9", "AS"}, {"PY", "SA"}, {"LU", "SA"}, {"ZS", "AF"}, {"VK", "OC"}, {"MM", "EU"},
                                   {"9A", "EU"}, {"TK", "EU"}};
constexpr const char* kBands[] = {"160M", "80M", "40M", "30M", "20M", "17M", "15M", "12M", "10M", "6M"};
constexpr const char* kModes[] = {"PSK31", "FT8", "FT4", "CW", "RTTY", "PSK63", "JT65", "QPSK31"};

void FillTypicalLog(EvalTest& t, int rows) {
  t.Exec("BEGIN");
  for (int i = 0; i < rows; ++i) {
    const Generated& e = kEntities[i % std::size(kEntities)];
    char sql[1024];
    std::snprintf(sql, sizeof sql,
                  "INSERT INTO log(callsign,callsign_cut,qsodate,qsodateformatted,time_on,band,mode,dxcc,dxccdmc,cont,"
                  "cq,cq_calc,itu,itu_calc,grid,krvno,mm,valid_krv,valid_ft8dmc,area,euarea,state,cnty,pfx,tx_pwr,error) "
                  "VALUES('%s%d','%s%d',%d,'2023-01-01','101500','%s','%s','%s','%s','%s','%02d','%s','%02d','%02d','%s',"
                  "'%s',%d,%d,%d,'%s','%s','%s','%s','%s','%s','%s')",
                  e.dxcc, i, e.dxcc, i, 20200101 + i % 1000, kBands[i % 10], kModes[i % 8], e.dxcc, e.dxcc, e.cont,
                  1 + i % 40, i % 3 ? "" : "14", 1 + i % 75, 1 + i % 75, i % 3 ? "" : "JO31AA",
                  i % 20 ? "99999" : "123", i % 1000 == 0, i % 8 == 0 || i % 8 == 5, i % 8 == 1,
                  i % 50 ? "" : "CZ01", i % 40 ? "" : "CA.YT.WHI", i % 30 ? "" : "YT", i % 30 ? "" : "YT,X",
                  e.dxcc, i % 100 ? "" : "5", i % 500 ? "" : "bad date");
    t.Exec(sql);
  }
  t.Exec("COMMIT");
}

std::set<std::string> PartialIndexes(sqlite3* db) {
  const auto names = QueryColumn(db, "select name from sqlite_master where type='index' and sql like '%WHERE%'");
  return std::set<std::string>(names.begin(), names.end());
}

// True when some step of the view's plan reads every row of log (directly or through a whole index).
bool ScansLogInFull(sqlite3* db, const std::string& view, const std::set<std::string>& partial) {
  QueryResult plan = RunQuery(db, "EXPLAIN QUERY PLAN SELECT * FROM " + SqlIdent(view).sql);
  EXPECT_EQ(plan.error, "") << view;
  bool full = false;
  for (const auto& row : plan.rows) {
    const std::string& detail = row.at(3);
    if (detail.rfind("SCAN log", 0) != 0) continue;
    const size_t using_ = detail.find("INDEX ");
    if (using_ == std::string::npos) {
      full = true;
      continue;
    }
    std::string index = detail.substr(using_ + 6);
    index = index.substr(0, index.find(' '));
    if (!partial.count(index)) full = true;
  }
  return full;
}

struct PlanAuditTest : EvalTest {};

TEST_F(PlanAuditTest, FullScansOfLogStayWithinBudget) {
  FillTypicalLog(*this, 5000);
  ASSERT_EQ(PrepareCheckDatabaseIndexes(ProgramState->ldb), 0);
  ASSERT_EQ(PrepareCheckDatabaseIndexes(ProgramState->ldb), 0);  // a second call changes nothing
  const auto partial = PartialIndexes(ProgramState->ldb);
  const std::vector<std::string> views =
      QueryColumn(ProgramState->ldb, "select name from sqlite_master where type='view' order by name");
  std::vector<std::string> scanning;
  ASSERT_GT(views.size(), 30u);
  std::string list;
  for (const auto& v : views)
    if (ScansLogInFull(ProgramState->ldb, v, partial)) {
      scanning.push_back(v);
      list += "  " + v + "\n";
    }
  std::printf("%zu of %zu views scan log in full:\n%s", scanning.size(), views.size(), list.c_str());
  EXPECT_LE(scanning.size(), kFullScanBudget) << list;
  // The error lists and the maritime-mobile rows never need a scan.
  for (const char* v : {"Error", "ErrorCQ", "ErrorITU", "ErrorStates", "KRV MMPA", "KRV CAYTA"})
    EXPECT_FALSE(ScansLogInFull(ProgramState->ldb, v, partial)) << v;
}

}  // namespace
