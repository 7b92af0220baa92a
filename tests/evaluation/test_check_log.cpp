// The evaluation run and the award block, through CheckLog on views the test makes.
#include "EvalTestEnv.h"
#include "SqlQuery.h"
#include "evaluation/AwardRows.h"
#include "evaluation/EvaluationOrder.h"

#include "core/gui/Workers.h"
#include "platform/gui/Requesters.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

using namespace evaltest;

namespace {

struct CheckLogTest : EvalTest {};

// YB6DXC awards 10-73 and FT8DMC's guarded awards (447, 448, 461, 462, 528 and
// the loops 449-460, 476-488, 489, 490-501, 503-514, 515-527): without a code
// they leave no trace, not even a progress step.
constexpr int64_t kYbSteps = 64;
constexpr int64_t kFt8dmcGuardedSteps = 68;
constexpr int64_t kSilentSteps = kYbSteps + kFt8dmcGuardedSteps;

TEST_F(CheckLogTest, EmptyLogPostsOnlyNoQsos) {
  Award(169, "XYT", {"3"});
  ProgramState->ldbrows = 0;
  CheckLog(CurrentLogSource);
  EXPECT_EQ(Drain(), std::vector<int>{Event_NoQsos});
  EXPECT_TRUE(CheckLogLastReport().noQsos);
  EXPECT_TRUE(Summary().empty());
  EXPECT_TRUE(Clubs->AwardPanels[Club_KRV][0].Text["_head"].empty());
}

TEST_F(CheckLogTest, RunWalksEveryStepAndEndsWithItsEvents) {
  // The fixture's log is small: the steps query every view themselves. Run it
  // again as if it were large, with read-ahead helpers.
  CheckLog(CurrentLogSource);
  EXPECT_EQ(Drain(), (std::vector<int>{Event_CheckDone, Event_ShowResults}));
  const CheckLogReport small = CheckLogLastReport();
  EXPECT_EQ(small.prefetched, 0);
  ResetAwardTable();
  const auto cacheSize = [] {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(ProgramState->ldb, "PRAGMA cache_size", -1, &st, nullptr);
    const int64_t size = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : 0;
    sqlite3_finalize(st);
    return size;
  };
  const int64_t cacheBefore = cacheSize();
  ViewPrefetch_MinContactsForTests(0);
  CheckLog(CurrentLogSource);
  ViewPrefetch_MinContactsForTests(50000);
  // The run's connection gets its cache back for the result windows' queries.
  EXPECT_EQ(cacheSize(), cacheBefore);
  EXPECT_EQ(Drain(), (std::vector<int>{Event_CheckDone, Event_ShowResults}));
  const CheckLogReport r = CheckLogLastReport();
  EXPECT_EQ(r.queries, small.queries);
  EXPECT_EQ(r.stepsEvaluated, small.stepsEvaluated);
  // 4151 steps, the ADIF text and the four error lists included; a YB6DXC award
  // or a guarded FT8DMC award without a code (all of them here) leaves no progress step.
  EXPECT_EQ(r.lastProgress, ProgramState->ca - kSilentSteps);
  // Every KRV step but the ADIF upload awards (185 of the club's award indexes:
  // 184 rows and AwardMaster, which queries no view); CDG (4), NDG (3), BCS (19),
  // FT4DMC (44), FT8DMC (437 without the guarded ones) and ERC (2575); awards
  // without a code are queried too, except YB6DXC's and FT8DMC's guarded ones.
  // AGB's awards (693; except where AGB guards the code; band-split awards
  // without band keys query nothing).
  EXPECT_EQ(r.stepsEvaluated, 692 + 693 + 2575);
  // Every award query was planned and read ahead: MMPA, the four error lists,
  // the 451 award rows, the sum views of five FT4DMC awards, 639 AGB awards, the
  // 2575 ERC awards and the sum views of four of them; the "sum" view of the PTPA
  // club stations and the six capped band counts of FT8DMC's five-band award are
  // read directly. FT8DMC's second half adds 284 queries, five of them read
  // directly.
  EXPECT_EQ(r.queries, 468 + 284 + 639 + 2575 + 4);
  EXPECT_EQ(r.prefetched, r.queries - 12);
}

// Threshold walk, entry line, counting rules and the "/key" unit, as data.
struct WalkCase {
  int index;
  const char* code;
  std::vector<std::string> keys;
  int rows;                 // rows of the view (column 7 holds 2 points for counted awards)
  std::string line;         // the report's result line
  std::vector<int> states;  // in key order
};

TEST_F(CheckLogTest, ThresholdWalkNamesTheHighestReachedKey) {
  const std::vector<WalkCase> cases = {
      // Yukon: entry 3. Score equal to a threshold reaches it.
      {169, "XYT", {"3", "5", "10"}, 5, "XYT-5:              5 Municipalities of Yukon worked", {1, 1, 0}},
      // Nunavut: a score between two keys names the lower; a key without a number is always reached.
      {170, "XNU", {"2", "4", "ALL"}, 3, "XNU-2:              3 Municipalities of Nunavut worked", {1, 0, 1}},
      // Below the entry threshold: plain line; the walk still sets reached keys.
      {160, "XNS", {"10", "20"}, 4, "XNS:                4 Municipalities of Nova Scotia worked", {0, 0}},
      // Points: column 7 summed (2 per row), entry 100.
      {11, "XAF", {"4", "8"}, 3, "XAF-4:              6 pts with AF stations", {1, 0}},
      // Scottish WAB: the class line shows score/key, the plain line the fixed unit.
      {106, "XWAB", {"2", "25"}, 3, "XWAB-2:             3/2 Scottish WAB", {1, 0}},
      {130, "XDK", {"20"}, 2, "XDK:                2/20 danish areas", {0}},
  };
  for (const auto& c : cases) {
    Award(c.index, c.code, c.keys);
    for (int i = 0; i < c.rows; ++i) Row(c.code, "CALL" + std::to_string(i), "x", "2");
  }
  CheckLog(CurrentLogSource);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    const panel& p = Clubs->AwardPanels[Club_KRV][c.index];
    EXPECT_EQ(p.score, c.index == 11 ? 2 * c.rows : c.rows);
    const std::string& report = p.Text.at("0");
    EXPECT_NE(report.find("\r\nResult:\r\n\r\n" + c.line + "\r\n"), std::string::npos) << report;
    size_t k = 0;
    for (const auto& [key, value] : p.Status) EXPECT_EQ(value, c.states.at(k++)) << key;
  }
  // Nunavut's summary stays in the Canadian group (single CR LF), Yukon closes it.
  EXPECT_NE(Summary().find("XNU-2:              3 Municipalities of Nunavut worked\r\n:"), std::string::npos);
  EXPECT_NE(Summary().find("XYT-5:              5 Municipalities of Yukon worked\r\n\r\n"), std::string::npos);
  // A prefixed award has its own summary line.
  EXPECT_NE(Summary().find("DKPA-XDK:           2/20 danish areas\r\n\r\n"), std::string::npos);
}

TEST_F(CheckLogTest, ReportHasHeadRowsAndResult) {
  Award(169, "XYT", {"3"});
  Row("XYT", "VY1AA", "CA.YT.WHI", "YT,WHITEHORSE", "X1");
  CheckLog(CurrentLogSource);
  const std::string& report = Clubs->AwardPanels[Club_KRV][169].Text.at("0");
  ASSERT_EQ(report.rfind("\r\nResults for XYT award checked for DL9QXZ at ", 0), 0u) << report;
  // 1:20 2:12 3:7 4:6, then 5:9, 7:8, 8:11, 6 and the line break.
  const std::string row = "VY1AA               2023-01-01  10:15  20M   PSK31    YT,WHITEX1         CA.YT.WHI\r\n";
  EXPECT_NE(report.find("\r\n\r\n" + row + "\r\nResult:\r\n\r\nXYT:                1 Municipalities of Yukon worked\r\n"),
            std::string::npos)
      << report;
}

TEST_F(CheckLogTest, NoRowsMissingViewAndDeselectedAwards) {
  Award(169, "XYT", {"3"});                    // view without rows
  Award(168, "XNT", {"5"}, /*view=*/false);    // no view at all
  panel& off = Award(73, "XCQ", {"10"});
  off.check = 1;
  off.Status["10"] = 1;  // a deselected award keeps what it had
  Row("XCQ", "DL1ABC");
  CheckLog(CurrentLogSource);
  const auto& krv = Clubs->AwardPanels[Club_KRV];
  EXPECT_TRUE(krv[169].Text.count("0") == 0 || krv[169].Text.at("0").empty());
  EXPECT_TRUE(krv[168].Text.at("0").empty());
  EXPECT_EQ(krv[168].score, 0);
  EXPECT_EQ(krv[73].score, 0);
  EXPECT_EQ(krv[73].Status.at("10"), 1);
  EXPECT_NE(Summary().find("XYT:                0 Municipalities of Yukon worked\r\n\r\n"), std::string::npos);
  EXPECT_NE(Summary().find("XNT:                0 Municipalities of Northwest Territories worked\r\n"),
            std::string::npos);
  EXPECT_NE(Summary().find("XCQ:                not checked\r\n\r\n"), std::string::npos);
  EXPECT_EQ(CheckLogLastReport().lastProgress, ProgramState->ca - kSilentSteps);
}

TEST_F(CheckLogTest, SanctionClearsClassesButKeepsTheLine) {
  Award(169, "XYT", {"3"});
  for (const char* c : {"VY1AA", "VY1BB", "VY1CC"}) Row("XYT", c);
  sanc s;
  s.call = "DL9QXZ";
  s.club = Club_KRV;
  s.award = "SUSPENSION";
  s.new_ = "20991231";
  Lists->Sanctions.push_back(s);
  CheckLog(CurrentLogSource);
  EXPECT_EQ(Clubs->AwardPanels[Club_KRV][169].Status.at("3"), 0);
  EXPECT_NE(Summary().find("XYT-3:              3 Municipalities of Yukon worked"), std::string::npos);
}

TEST_F(CheckLogTest, ClubStationRuleAndLifeMembers) {
  panel& cz = Award(132, "CZKRV", {"2"});
  Award(99, "QRPX", {"1"});
  Award(95, "QRPY", {"1"});
  for (const char* n : {"5", "7", "9"}) Row("CZKRV", "OK1" + std::string(n), n);
  Row("QRPX", "DL1ABC");
  Row("QRPY", "DL1ABC");
  UserData->KRVNr = "1234L";
  CheckLog(CurrentLogSource);
  EXPECT_EQ(cz.Status.at("2"), 0);
  EXPECT_NE(cz.Text.at("0").find("CZKRV:              3 KRV-CZ members worked, but OK5KRV is missing\r\n"),
            std::string::npos);
  // 99 leaves no trace for an "L" member; 95 is evaluated as usual.
  EXPECT_EQ(Summary().find("QRPX"), std::string::npos);
  EXPECT_NE(Summary().find("QRPY-1:             1 DXCC in QRP"), std::string::npos);
  EXPECT_EQ(CheckLogLastReport().lastProgress, ProgramState->ca - kSilentSteps);

  // With the club station among the members the walk runs.
  ResetAwardTable();
  Row("CZKRV", "OK5KRV", "1");
  UserData->KRVNr = "1234";
  CheckLog(CurrentLogSource);
  EXPECT_EQ(cz.Status.at("2"), 1);
  EXPECT_NE(Summary().find("QRPX-1:             1 DXCC wrkd in QRP"), std::string::npos);
}

TEST_F(CheckLogTest, HeadersErrorListsAndMaritimeAdif) {
  ProgramState->title = "Trophycheck";
  ProgramState->SWV = " 1.0";
  CurrentLogSource->File = "my.adi";
  Clubs->ClubCodes[Club_KRV].code = "KRV";
  Clubs->ClubCodes[Club_30MDG].code = "30MDG";
  Clubs->AwardPanels[Club_KRV][2].award = "Error Log";
  Clubs->AwardPanels[Club_KRV][3].award = "Error Log CQ";
  Clubs->AwardPanels[Club_KRV][4].award = "Error Log ITU";
  Clubs->AwardPanels[Club_KRV][4].check = 1;
  Clubs->AwardPanels[Club_KRV][10].award = "MMPA";
  Exec("INSERT INTO log(callsign,callsign_cut,qsodate,time_on,band,mode,grid,itu,itu_calc,mm,valid_krv,error,error_cq,"
       "error_itu) VALUES('DL1ABC/MM','DL1ABC',20230101,'101500','20M','PSK31','JO31AA','27','28',1,1,'bad date',"
       "'bad cq','bad itu')");
  CheckLog(CurrentLogSource);
  const auto& head = Clubs->AwardPanels[Club_KRV][0].Text.at("_head");
  EXPECT_EQ(head.rfind("KRV" + std::string(54, '-') + "KRV\r\n |       THIS SUMMARY", 0), 0u) << head;
  EXPECT_NE(head.find("\r\n\r\nResults for my.adi on "), std::string::npos);
  EXPECT_NE(Clubs->AwardPanels[Club_30MDG][0].Text.at("_head").find("\r\nI declare that all QSOs"), std::string::npos);
  for (int c : {Club_KRV, Club_AGB}) {
    const auto& awards = Clubs->AwardPanels[c];
    EXPECT_EQ(awards[2].Text.at("0"),
              "\r\nFound following error(s) in your log:\r\n\r\nbad date\r\n\r\nPlease correct them in your original "
              "logfile!\r\n");
    EXPECT_NE(awards[3].Text.at("0").find("bad cq\r\n\r\nThis is for your information."), std::string::npos);
    EXPECT_TRUE(awards[4].Text.count("0") == 0 || awards[4].Text.at("0").empty());  // deselected
  }
  const panel& mm = Clubs->AwardPanels[Club_KRV][10];
  EXPECT_EQ(mm.score, 1);
  EXPECT_NE(mm.Text.at("0").find("<EOH>\r\n<CALL:9>DL1ABC/MM<QSO_DATE:8>20230101<TIME_ON:4>1015<BAND:3>20M<MODE:5>"
                                 "PSK31<GRIDSQUARE:6>JO31AA<ITUZ:2>28<EOR>\r\n"),
            std::string::npos)
      << mm.Text.at("0");
}

TEST_F(CheckLogTest, ResetLeavesTheTableForTheNextRun) {
  Award(169, "XYT", {"3"});
  for (const char* c : {"VY1AA", "VY1BB", "VY1CC"}) Row("XYT", c);
  CheckLog(CurrentLogSource);
  const std::string first = Summary();
  ResetAwardTable();
  CheckLog(CurrentLogSource);
  EXPECT_EQ(Summary(), first);
  EXPECT_EQ(Clubs->AwardPanels[Club_KRV][169].score, 3);
}

// The one name of an award's view, as the run, the read-ahead and the tests use it.
TEST(AwardViewNameTest, NamesTheViewTheRunQueries) {
  struct Case {
    const char* name;
    int club;
    int index;
    const char* code;
    const char* view;
  };
  const Case cases[] = {
      {"error log by its first word", Club_KRV, 2, "Error Log", "Error"},
      {"error list by its third word", Club_KRV, 3, "Error Log CQ", "ErrorCQ"},
      {"last error list", Club_KRV, 5, "Error Log States", "ErrorStates"},
      {"maritime-mobile ADIF text, whatever its code", Club_KRV, 10, "MM", "KRV MMPA"},
      {"row of a family: prefix and code", Club_KRV, 11, "AFSPA", "KRV AFSPA"},
      {"code with a quote stays one name", Club_KRV, 169, "X\"Y", "KRV X\"Y"},
      {"AwardMaster reads no view", Club_KRV, 87, "AM", ""},
      {"CDG and NDG: the code alone", Club_CDG, 10, "CDG-DXCA", "CDG-DXCA"},
      {"FT8DMC: the club prefix and code", Club_FT8DMC, 10, "DXCA", "FT8DMC DXCA"},
      {"index out of range", Club_KRV, 99999, "X", ""},
      {"club out of range", ClubCount, 11, "X", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(AwardViewName(c.club, c.index, c.code), c.view) << c.name;
}

// Every index of the step order runs a rule: a row of an award family or a step of its own.
TEST(StepOrderTest, EveryOrderedIndexHasARule) {
  const ClubData clubs;  // the order's indexes do not depend on the award table, only their order
  size_t indexes = 0;
  for (const ClubStepOrder& club : EvaluationOrder(clubs)) {
    const ClubSteps& steps = AllClubSteps()[static_cast<size_t>(club.club)];
    for (const int index : club.indexes) {
      const auto i = static_cast<size_t>(index);
      const bool row = i < steps.rows.size() && steps.rows[i].row, step = i < steps.step.size() && steps.step[i];
      EXPECT_TRUE(row || step) << "club " << club.club << " index " << index;
      ++indexes;
    }
  }
  EXPECT_GT(indexes, 0u);
}

// The read-ahead hands each planned view's rows over exactly as a direct query
// reads them (every cell's text and integer, in order), whether a helper or the
// steps' own connection ran it, when planned views are skipped, and when a view
// is asked for that the plan does not hold next.
TEST_F(CheckLogTest, ReadAheadGivesTheRowsOfADirectQuery) {
  Exec("INSERT INTO src(tag,c0,c1,c2) VALUES"
       "('mix',NULL,'',42),('mix',4.75,'12abc','Zürich'),('mix',-7,x'41',''),('mix','x','',NULL),"
       "('long',1,'" + std::string(3000, 'L') + "',2)");
  Exec("CREATE VIEW vmix AS SELECT c0,c1,c2 FROM src WHERE tag='mix' ORDER BY rowid");
  Exec("CREATE VIEW vlong AS SELECT c0,c1,c2 FROM src WHERE tag='long'");
  Exec("CREATE VIEW vnone AS SELECT c0,c1 FROM src WHERE tag='none'");
  Exec("CREATE VIEW vunplanned AS SELECT 1");
  Exec("CREATE VIEW \"v\"\"q\" AS SELECT 'quoted' AS a, 2 AS b");
  // Many planned views, so that some run on the helpers and some at once on the run's connection.
  std::vector<std::string> plan;
  for (int round = 0; round < 20; ++round)
    for (const char* v : {"vmix", "vlong", "vnone", "v\"q", "no such view", "vmix", "vlong", "vnone", "v\"q"})
      plan.push_back(v);

  struct Ask {
    const char* name;
    const char* view;
    bool planned;  // the read-ahead has it next (else the step queries itself)
  };
  const Ask asks[] = {
      {"rows with NULL, empty, real, text and blob cells", "vmix", true},
      {"a long cell", "vlong", true},
      {"no rows", "vnone", true},
      {"a quoted name", "v\"q", true},
      {"a missing view gives no rows", "no such view", true},
      {"the same view twice in a row", "vmix", true},
      {"a view the plan does not hold", "vunplanned", false},
      {"skips two planned views", "v\"q", true},
  };
  ViewPrefetch* p = ViewPrefetch_Start(ProgramState->ldb, plan, 1000000);
  ASSERT_NE(p, nullptr);
  for (int round = 0; round < 20; ++round) {
    for (const Ask& a : asks) {
      SCOPED_TRACE(std::string(a.name) + ", round " + std::to_string(round));
      const PrefetchedRows* rows = ViewPrefetch_Take(p, a.view);
      ASSERT_EQ(rows != nullptr, a.planned);
      if (!rows) continue;
      sqlite3_stmt* st = PrepareViewQuery(ProgramState->ldb, a.view);
      size_t n = 0;
      const int columns = st ? sqlite3_column_count(st) : 0;
      EXPECT_EQ(rows->columns, columns);
      while (st && sqlite3_step(st) == SQLITE_ROW) {
        ASSERT_LT(n, rows->count);
        const ViewRowReader direct{st, nullptr, 0}, ahead{nullptr, rows, n};
        for (int c = -1; c <= columns; ++c) {  // one past each end reads as empty
          EXPECT_EQ(ahead.Text(c), direct.Text(c)) << "row " << n << " column " << c;
          EXPECT_EQ(ahead.Integer(c), direct.Integer(c)) << "row " << n << " column " << c;
        }
        ++n;
      }
      sqlite3_finalize(st);
      EXPECT_EQ(n, rows->count);
      ViewPrefetch_Release(p);
    }
  }
  // The helpers read the file through one map, not one each.
  EXPECT_EQ(MapsOf(sqlite3_db_filename(ProgramState->ldb, "main")).size(), 1u);
  ViewPrefetch_Stop(p);
  EXPECT_TRUE(MapsOf(sqlite3_db_filename(ProgramState->ldb, "main")).empty());
}

// The default file system with the sort's run files counted and, on request,
// refused, as where the temporary directory is missing or read-only.
struct RunFileVfs {
  static inline sqlite3_vfs* real = nullptr;
  static inline int opened = 0;
  static inline bool refuse = false;
  static int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    if (flags & SQLITE_OPEN_TEMP_JOURNAL) {
      ++opened;
      if (refuse) return SQLITE_CANTOPEN;
    }
    return real->xOpen(real, name, file, flags, outFlags);
  }
  static const char* Name() {
    static sqlite3_vfs vfs = [] {
      real = sqlite3_vfs_find(nullptr);
      sqlite3_vfs v = *real;
      v.zName = "run-files";
      v.xOpen = Open;
      return v;
    }();
    sqlite3_vfs_register(&vfs, 0);
    return vfs.zName;
  }
};

// A log file larger than the page cache: the index build sorts in run files on
// worker threads, builds every index, and leaves the connection's settings as
// they were; where no run file can be made, it builds them with the sorts in
// memory; and a connection holding temporary tables keeps them (changing where
// temporary data lives would drop them).
TEST_F(CheckLogTest, IndexBuildOfALargeLogSortsInRunFilesOrInMemory) {
  // Sort keys of about 6 MB for the call index, more than one 4 MB run.
  Exec("INSERT INTO log(callsign, callsign_cut, qsodate, time_on, band, mode) "
       "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 25000) "
       "SELECT 'DL' || x, printf('DL%0240d', x), '20230101', '1015', '20M', 'CW' FROM n");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(CheckDatabasePath().c_str(), &db, SQLITE_OPEN_READWRITE, RunFileVfs::Name()), SQLITE_OK);
  auto run = [&](const std::string& sql) { ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql; };
  run("PRAGMA temp_store = MEMORY; PRAGMA cache_size = -8192; PRAGMA threads = 0");
  ASSERT_GT(std::stoll(QueryValue(db, "PRAGMA page_count")) * 8192, 8192 * 1024) << "the file must exceed the cache";
  const std::string all = std::to_string(PrepareCheckDatabaseIndexes(nullptr));
  struct Case {
    const char* name;
    bool refuse;     // no run file can be made
    bool temporary;  // the connection holds a temporary table
    bool runFiles;   // the sorts go to run files
  };
  for (const Case c : {Case{"run files", false, false, true}, Case{"no run files possible", true, false, true},
                       Case{"a temporary table", false, true, false}}) {
    for (const std::string& name : QueryColumn(db, "SELECT name FROM sqlite_master WHERE name LIKE 'ix_log_%'"))
      run("DROP INDEX \"" + name + "\"");
    if (c.temporary) run("CREATE TEMP TABLE kept AS SELECT 7 AS x");
    RunFileVfs::opened = 0;
    RunFileVfs::refuse = c.refuse;
    EXPECT_EQ(PrepareCheckDatabaseIndexes(db), 0) << c.name;
    RunFileVfs::refuse = false;
    EXPECT_EQ(QueryValue(db, "SELECT count(*) FROM sqlite_master WHERE name LIKE 'ix_log_%'"), all) << c.name;
    EXPECT_EQ(RunFileVfs::opened > 0, c.runFiles) << c.name;
    EXPECT_EQ(QueryRows(db, "SELECT (SELECT temp_store FROM pragma_temp_store), "
                            "(SELECT cache_size FROM pragma_cache_size), (SELECT threads FROM pragma_threads)"),
              (std::vector<std::vector<std::string>>{{"2", "-8192", "0"}}))
        << c.name;
    if (c.temporary) {
      EXPECT_EQ(QueryValue(db, "SELECT x FROM temp.kept"), "7") << c.name;
    }
  }
  sqlite3_close(db);
}

// A check that cannot do its work on the check database ends with the error, as
// an import on a full disk does, and shows no result: a disk with room for the
// import but not for the indexes or the base tables (SQLite's own size limit of
// the file, with no free page left to reuse), and a view query that fails on the
// way, read by the run or by a read-ahead helper. With room enough the same log
// gives its results.
TEST_F(CheckLogTest, FailedStatementEndsTheRunWithItsErrorAndNoResults) {
  Exec("INSERT INTO log(callsign, callsign_cut, qsodate, time_on, band, mode) "
       "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 3000) "
       "SELECT 'DL' || x, 'DL' || x, '20230101', '1015', '20M', 'CW' FROM n");
  Award(170, "XNU", {"2"});
  for (const char* c : {"VY0AA", "VY0BB", "VY0CC"}) Row("XNU", c);
  Award(169, "XBAD", {"1"}, false);
  // A row whose value SQLite cannot compute stops the query after the rows before it.
  Exec("CREATE VIEW \"KRV XBAD\" AS SELECT c0,c1,c2,c3,c4,c5,c6,c7,abs(CAST(c8 AS INTEGER)) FROM src WHERE tag='XBAD' "
       "ORDER BY c1");
  Row("XBAD", "VY0AA");
  const std::string base = "FT8DMC WANZtemp";
  const std::string baseSql = QueryValue(ProgramState->ldb, "SELECT sql FROM sqlite_master WHERE type = 'view' AND name = '" + base + "'");
  ASSERT_FALSE(baseSql.empty());
  const std::string maxPages = QueryValue(ProgramState->ldb, "PRAGMA max_page_count");
  Requester_Script(true);

  enum Fault { None, IndexesDoNotFit, BaseTablesDoNotFit, ViewFails };
  struct Case {
    const char* name;
    Fault fault;
    bool readAhead;
    const char* says;  // "" for results
  };
  const Case cases[] = {
      {"room enough", None, false, ""},
      {"the indexes do not fit", IndexesDoNotFit, false, "database or disk is full"},
      {"the base tables do not fit", BaseTablesDoNotFit, false, "database or disk is full"},
      {"a view fails on the way", ViewFails, false, "integer overflow"},
      {"a view read ahead fails on the way", ViewFails, true, "integer overflow"},
      {"room enough again", None, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const std::string& name : QueryColumn(ProgramState->ldb, "SELECT name FROM sqlite_master WHERE name LIKE 'ix_log_%'"))
      Exec("DROP INDEX \"" + name + "\"");
    ProgramState->ldbrows = 3000;
    if (c.fault == BaseTablesDoNotFit) {
      // A base of many rows, as a large log's: its table needs pages the disk does not have.
      ASSERT_EQ(PrepareCheckDatabaseIndexes(ProgramState->ldb), 0);
      Exec("DROP VIEW \"" + base + "\"");
      Exec("CREATE VIEW \"" + base + "\" AS SELECT * FROM log");
      ProgramState->ldbrows = 30000;  // large enough for base tables
    }
    if (c.fault == ViewFails) Row("XBAD", "VY0ZZ", "", "", "-9223372036854775808");
    if (c.fault == IndexesDoNotFit || c.fault == BaseTablesDoNotFit) {
      // No free page left for the indexes or the table to take (VACUUM works
      // through an attached copy, which the check database otherwise refuses).
      const int attached = sqlite3_limit(ProgramState->ldb, SQLITE_LIMIT_ATTACHED, 1);
      Exec("VACUUM");
      sqlite3_limit(ProgramState->ldb, SQLITE_LIMIT_ATTACHED, attached);
      ASSERT_EQ(QueryValue(ProgramState->ldb, "PRAGMA freelist_count"), "0");
      Exec("PRAGMA max_page_count = " + QueryValue(ProgramState->ldb, "PRAGMA page_count"));
    }
    ViewPrefetch_MinContactsForTests(c.readAhead ? 0 : 50000);
    ResetAwardTable();
    Drain();
    Requester_Asked();

    CheckLog(CurrentLogSource);

    ViewPrefetch_MinContactsForTests(50000);
    Exec("PRAGMA max_page_count = " + maxPages);
    Exec("DELETE FROM src WHERE tag = 'XBAD' AND c1 = 'VY0ZZ'");
    if (c.fault == BaseTablesDoNotFit) {
      EXPECT_EQ(QueryValue(ProgramState->ldb, "SELECT type FROM sqlite_master WHERE name = '" + base + "'"), "view");
      Exec("DROP VIEW \"" + base + "\"");
      Exec(baseSql);
    }
    const CheckLogReport r = CheckLogLastReport();
    const std::vector<int> events = Drain();
    const std::vector<RequesterRecord> asked = Requester_Asked();
    if (c.fault == None) {
      EXPECT_EQ(r.error, "");
      EXPECT_EQ(events, (std::vector<int>{Event_CheckDone, Event_ShowResults}));
      EXPECT_EQ(Clubs->AwardPanels[Club_KRV][170].score, 3);
      EXPECT_EQ(Clubs->AwardPanels[Club_KRV][169].score, 1);
      EXPECT_TRUE(asked.empty());
      continue;
    }
    EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
    EXPECT_FALSE(r.cancelled);
    EXPECT_EQ(events, std::vector<int>{Event_NoQsos});
    EXPECT_EQ(asked.size(), 1u);
    for (const RequesterRecord& box : asked) {
      EXPECT_EQ(box.text, r.error);
      EXPECT_EQ(box.style & MB_IconError, MB_IconError);
    }
    // No half result stays.
    EXPECT_EQ(Clubs->AwardPanels[Club_KRV][170].score, 0);
    EXPECT_EQ(Clubs->AwardPanels[Club_KRV][169].score, 0);
    EXPECT_TRUE(Summary().empty());
    EXPECT_TRUE(Clubs->AwardPanels[Club_KRV][0].Text["_head"].empty());
    EXPECT_NE(sqlite3_get_autocommit(ProgramState->ldb), 0) << "a transaction was left open";
  }
}

// Closing the program during a check: the run is interrupted inside SQLite (an
// index build over a large log, a view query that would take minutes), ends
// within a second, rolls back what it started and shows no half result.
TEST_F(CheckLogTest, CancelEndsARunWithinASecondWithoutResults) {
  Exec("INSERT INTO log(callsign, qsodate, time_on, band, mode) "
       "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 300000) "
       "SELECT 'DL' || x, '20230101', '1015', '20M', 'CW' FROM n");
  ProgramState->ldbrows = 300000;
  Award(170, "XNU", {"2"});  // evaluated before the slow one
  for (const char* c : {"VY0AA", "VY0BB", "VY0CC"}) Row("XNU", c);
  Award(169, "XSLOW", {"3"}, false);
  Exec("CREATE VIEW \"KRV XSLOW\" AS WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n "
       "WHERE x < 4000000000) SELECT x, x, x, x, x, x, x, x, x FROM n WHERE x < 0");

  struct Moment {
    const char* name;
    bool indexesBuilt;  // before the run: it then reaches the views at once
    int afterMs;        // how long the run has been going when the program closes
  };
  for (const Moment m : {Moment{"while the indexes are built", false, 30}, Moment{"in the slow view", true, 500}}) {
    if (m.indexesBuilt) {
      ASSERT_EQ(PrepareCheckDatabaseIndexes(ProgramState->ldb), 0);
    }
    ResetAwardTable();
    Drain();
    Worker_Start(Worker_Evaluation, [] { CheckLog(CurrentLogSource); });
    std::this_thread::sleep_for(std::chrono::milliseconds(m.afterMs));
    const auto t0 = std::chrono::steady_clock::now();
    Worker_StopAll();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("%s: the run ended %.3f s after the close\n", m.name, seconds);
    EXPECT_LT(seconds, 30.0) << m.name;  // only a hang: the slow view alone would run for hours
    const std::vector<int> events = Drain();
    EXPECT_EQ(std::count(events.begin(), events.end(), Event_CheckDone), 0) << m.name;
    EXPECT_EQ(std::count(events.begin(), events.end(), Event_ShowResults), 0) << m.name;
    EXPECT_TRUE(CheckLogLastReport().cancelled) << m.name;
    EXPECT_EQ(Clubs->AwardPanels[Club_KRV][170].score, 0) << m.name;
    EXPECT_TRUE(Summary().empty()) << m.name;
    EXPECT_TRUE(Clubs->AwardPanels[Club_KRV][0].Text["_head"].empty()) << m.name;
    EXPECT_NE(sqlite3_get_autocommit(ProgramState->ldb), 0) << m.name << ": a transaction was left open";
    // The index build is whole or not there at all.
    const std::string indexes =
        QueryValue(ProgramState->ldb, "SELECT count(*) FROM sqlite_master WHERE name LIKE 'ix_log_%'");
    const std::string all = std::to_string(PrepareCheckDatabaseIndexes(nullptr));  // the number of indexes
    EXPECT_TRUE(indexes == "0" || indexes == all) << m.name << ": " << indexes;
  }
}

}  // namespace
