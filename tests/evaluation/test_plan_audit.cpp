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
// the list). Today 52: the ADIF export view, which lists every contact by design;
// five member lists "worked<club>", whose filter is the club's own member-number
// column (exports read them, no award step does, and five more indexes would
// cost five more passes over the table before every run; the BCS, YB6DXC,
// FT4DMC, FT8DMC and AGB lists read their clubs' partial indexes); the QRP view, whose power filter is
// a cast no plain index serves; and CDG-DXCA and CDG-WAC, which group every
// entity and every continent of the club's valid contacts, most of a digital
// log, so one pass over the table is their cheapest plan.
// KRV views II-IV add 22, each one scan where an index (two scans to build)
// would cost more because no other view reads its column:
//  - a sparse column of one view: KRVCZ (czkrvno), KRVFF (wwff), LWRA, SOPA
//    (sota), WHPA, WOTA, YLPA (yl), ITUPSK (itu_calc beside grid);
//  - a filter that keeps most contacts: MGSPA (grid), PHPA (pfx), SHPA (sfx);
//  - casts and patterns no plain index serves: GNOME (rx_pwr), ECSA (calls like
//    '%KRV%'), RRPA_ANSpecial (R1AN/RI1AN calls), RUSM (euarea prefix), DKCPA
//    (euarea prefix DK), FPXPA (first letter of the entity or TK);
//  - AVPA (prefix IX1 or area IT90), answered by one scan rather than two lookups;
//  - POGA, which walks the whole area index for its grouping;
//  - EUROPA and EUROPAsum (dated entity lists under an OR), and RRPA, which
//    reads RRPA_ANSpecial.
// The shared prefix index substr(dxcc,1,2) serves GRPA, RLPA, RPXPA and RSPA.
// FT8DMC's views read the club's partial index of its valid contacts (band,
// continent, entity); in a log of FT8 contacts that index holds most of the
// table, so those views cost about one pass each there (the evaluation
// benchmark measures it).
// AGB adds 10, views whose filter keeps most of a digital log (the six digital
// modes together, or one mode) and whose grouping the planner serves best by
// one walk:
//  - BalticSea_BASIC, BlackSea_BASIC: the area test is on a mapped value (dx),
//    which no index serves;
//  - Prefixes_BASIC: every contact of the six modes that has a prefix;
//  - Countries_BASIC and the six Countries_<mode> views: every entity of the
//    modes, grouped by dxccdmc, read in the order of the DMC entity index
//    instead of sorted afterwards.
// The AGB date index is partial (valid_agb = 1), so no other club's view walks
// it for its order; the member views read the AGB member index.
// ERC adds 12 of its 2,567 views (the indexes on contdmc and substr(dxccdmc,1,2)
// serve the continent lists and the EA, UA/R1 groups; every per-band view reads
// the band index):
//  - filters that keep most contacts: DIM (every call since 2010), DPT (every
//    entity), WGA (every locator square);
//  - patterns and sparse columns no other view reads: WDARP and WDQRP (suffix of
//    the full call), WDIK (first letter of the entity), WDIT9 (waedmc), MERC
//    (the member number, as the member lists), WDMM (mm <> 0: the maritime-mobile
//    index is partial on mm = 1);
//  - entity lists WDGB, WDSV and WDUS, where the planner prefers one pass to the
//    list's index lookups on the sampled statistics.
constexpr size_t kFullScanBudget = 52;

struct Generated {
  const char* dxcc;
  const char* cont;
};
constexpr Generated kTypicalEntities[] = {{"DL", "EU"}, {"F", "EU"},  {"I", "EU"},   {"G", "EU"},  {"OE", "EU"}, {"PA", "EU"},
                                   {"ON", "EU"}, {"OK", "EU"}, {"K", "NA"},   {"VE", "NA"}, {"JA", "AS"}, {"BY", "AS"},
                                   {"UA9", "AS"}, {"PY", "SA"}, {"LU", "SA"}, {"ZS", "AF"}, {"VK", "OC"}, {"MM", "EU"},
                                   {"9A", "EU"}, {"TK", "EU"}};
constexpr const char* kTypicalBands[] = {"160M", "80M", "40M", "30M", "20M", "17M", "15M", "12M", "10M", "6M"};
constexpr const char* kTypicalModes[] = {"PSK31", "FT8", "FT4", "CW", "RTTY", "PSK63", "JT65", "QPSK31"};

void FillTypicalLog(EvalTest& t, int rows) {
  t.Exec("BEGIN");
  for (int i = 0; i < rows; ++i) {
    const Generated& e = kTypicalEntities[i % std::size(kTypicalEntities)];
    char sql[1024];
    std::snprintf(sql, sizeof sql,
                  "INSERT INTO log(callsign,callsign_cut,qsodate,qsodateformatted,time_on,band,mode,dxcc,dxccdmc,cont,"
                  "cq,cq_calc,itu,itu_calc,grid,krvno,mm,valid_krv,valid_ft8dmc,area,euarea,state,cnty,pfx,tx_pwr,error,"
                  "contdmc,bcsno,valid_cdg,valid_ndg,valid_yb6dxc,valid_bcs,valid_ft4dmc) "
                  "VALUES('%s%d','%s%d',%d,'2023-01-01','101500','%s','%s','%s','%s','%s','%02d','%s','%02d','%02d','%s',"
                  "'%s',%d,%d,%d,'%s','%s','%s','%s','%s','%s','%s','%s','%s',%d,%d,%d,%d,%d)",
                  e.dxcc, i, e.dxcc, i, 20200101 + i % 1000, kTypicalBands[i % 10], kTypicalModes[i % 8], e.dxcc, e.dxcc, e.cont,
                  1 + i % 40, i % 3 ? "" : "14", 1 + i % 75, 1 + i % 75, i % 3 ? "" : "JO31AA",
                  i % 20 ? "99999" : "123", i % 1000 == 0, i % 8 == 0 || i % 8 == 5, i % 8 == 1,
                  i % 50 ? "" : "CZ01", i % 40 ? "" : "CA.YT.WHI", i % 30 ? "" : "YT", i % 30 ? "" : "YT,X",
                  e.dxcc, i % 100 ? "" : "5", i % 500 ? "" : "bad date", e.cont, i % 25 ? "99999" : "7",
                  // Digital contacts count for most clubs; SSTV (BCS) is rare in such a log.
                  i % 8 != 3, i % 8 != 3, i % 8 != 3 && i % 8 != 6, i % 200 == 0, i % 8 == 2);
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
  // The YB6DXC and FT4DMC prefix views with lists, as the data packs give them.
  for (const char* key : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"})
    Dictionaries->YbPrefixes[key] = std::string("'YB") + key + "','YC" + key + "','YD" + key + "'";
  for (const char* key : {"YB", "YC", "YD"}) Dictionaries->YbPrefixes[key] = std::string("'") + key + "'";
  Dictionaries->UkPrefixes["ALL"] = "'G','M','2E','GM','MM','GW','MW'";
  // The FT8DMC UK, special-event and yearly views with their lists: with an empty
  // list ("IN ()") the planner gives up the index and plans a scan that finds nothing.
  Dictionaries->UkPrefixes["MM"] = "'MM','GM'";
  Dictionaries->UkPrefixes["M"] = "'M','G'";
  Dictionaries->UkPrefixes["MW"] = "'MW','GW'";
  Dictionaries->SesDates["E7"] = ftaa{"", "", "'E70SES','E71SES'"};
  Dictionaries->SesDates["CN"] = ftaa{"", "", "'CN2SES','CN8SES'"};
  Dictionaries->FtaaDates["2020"] = ftaa{"20200101", "20201231", "'DL20QXA','DL20QXB'"};
  CloseCheckDatabase(true);
  ASSERT_EQ(CreateCheckDatabase(), 0) << CheckDatabaseError();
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
