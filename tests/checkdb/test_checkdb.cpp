// The check database: file handling, the log table, reference tables, the
// statement-building rules and the views built so far.
#include "checkdb/ViewFamilies.h"
#include "checkdb/CheckDatabase.h"
#include "foundation/SiteConfig.h"
#include "core/GlobalRecords.h"
#include "SqlQuery.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string Text(sqlite3* db, const std::string& sql) { return QueryValue(db, sql); }

// Reports success or failure and drops the message, because several tests expect a statement to be
// refused, such as a contact that is already stored.
bool Exec(sqlite3* db, const std::string& sql) {
  return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Reads the open check database, so a build must have succeeded before. The view name is a value
// in this query, which is why it goes through SqlText and not SqlIdent.
std::string ViewSql(const std::string& name) {
  return Text(ProgramState->ldb, "select sql from sqlite_master where type='view' and name=" + SqlText(name).sql);
}

// Counting matters where a view is put together from several selects: a clause missing in one of
// them would go unnoticed if the text were merely searched for once.
size_t Occurrences(const std::string& s, const std::string& what) {
  size_t n = 0;
  for (size_t p = s.find(what); p != std::string::npos; p = s.find(what, p + 1)) ++n;
  return n;
}

// A contact as the readers insert it (only the columns a test needs).
std::string Contact(const std::string& call, int date, const std::string& time, const std::string& band,
                    const std::string& extra = "", const std::string& extraValues = "") {
  // The arguments are pasted between quotes without escaping, so they must not contain a quote.
  // extra and extraValues both start with a comma and must list the same number of items. The
  // function only builds the statement; the caller runs it. Mode CW and valid_krv 1 are fixed.
  return "insert into log (callsign,callsign_cut,qsodate,qsodateformatted,time_on,band,mode,valid_krv" + extra +
         ") values ('" + call + "','" + call + "'," + std::to_string(date) + ",'" + std::to_string(date) + "','" +
         time + "','" + band + "','CW',1" + extraValues + ")";
}

// Runs every view of the database once, to its last row.
void RunEveryView(sqlite3* db) {
  // SQLite does not check the columns a view names when the view is created, so a misspelt one
  // surfaces at the first query. The assertion on the list keeps an empty database from passing.
  std::vector<std::string> views = QueryColumn(db, "select name from sqlite_master where type='view'", "");
  ASSERT_FALSE(views.empty());
  for (const std::string& name : views) EXPECT_EQ(RunQuery(db, "select * from " + SqlIdent(name).sql).error, "") << name;
}

template <class T>
void LoadFixture(const std::string& file, T& target) {
  // The result goes into a parameter because a fatal GoogleTest assertion needs a function that
  // returns void. A file that is not valid JSON makes parse throw, which fails the test as well.
  std::ifstream in(std::string(TC_FIXTURES) + "/sample-data/" + file);
  ASSERT_TRUE(in) << file;
  nlohmann::json::parse(in).get_to(target);
}

// A test may change the settings and records between SetUp and CreateCheckDatabase; the build then
// copies them into tables and view texts. Changes made later show up only after a close and a new
// build.
class CheckDbTest : public ::testing::Test {
 protected:
  fs::path root;

  void SetUp() override {
    static int counter = 0;
    // The process id keeps test programs that run at the same time apart, and the counter keeps
    // the tests of one program apart. What an earlier run with the same id left behind is removed
    // before the folder is made.
    root = fs::temp_directory_path() / ("tc_checkdb_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    fs::remove_all(root);
    fs::create_directories(root / "data");
    const std::string conf = (root / "trophycheck.conf").string();
    std::ofstream(conf) << R"({"KrvCesaStationCall":"OK0KRV"})";
    SiteConfig_Reload(conf);
    // Has to come before the lines that write through Paths and UserData.
    CreateDataRecords();
    Paths->DataDir = (root / "data").string() + "/";
    // The two spellings serve different ends: sanctions are matched by the call with its slash,
    // while the form with the underscore becomes part of the file name, where a slash is refused.
    UserData->RazE = "DL1ABC/P";
    UserData->ZizIreri = "DL1ABC_P";
  }
  void TearDown() override {
    // The connection is closed before its folder is deleted. This also runs when a test failed
    // half-way, so no open database is carried into the next test.
    CloseCheckDatabase(false);
    fs::remove_all(root);
  }
  fs::path DbFile() const { return root / "data" / "logDL1ABC_P.db3"; }

  // Small reference data of every kind the tables copy.
  void FillReferenceData() {
    Dictionaries->RuLocators = {{"KO85", "1"}, {"LO01", "1"}};
    Dictionaries->UsLocators = {{"FN31", ""}};
    Dictionaries->HokkaidoLocators = {{"QN02", ""}};
    Dictionaries->VeLocators = {{"ON", "Ontario"}, {"QC", "Quebec"}};
    Dictionaries->GbIota = {{"EU-005", ""}};
    Dictionaries->FtaaDates = {{"2020", ftaa{"20200101", "20201231", "'DL20QXA'"}}};
    Clubs->Managers = {man{}, man{}, man{}};
    Clubs->Managers[0].cs = "OK1AB";
    // The list is split at the commas into one table row per entry: this one gives two rows.
    // "DL9ZZ," also gives two, the second with an empty precs, and the manager without a list
    // still gets one empty row.
    Clubs->Managers[0].precs = "OK1XY,OL5AB";
    Clubs->Managers[0].krvcdg = "0,6";
    Clubs->Managers[1].cs = "DL2CD";
    Clubs->Managers[1].precs = "DL9ZZ,";
    Clubs->Managers[1].krvcdg = "09";
    Clubs->Managers[2].cs = "G3EF";
    Clubs->Managers[2].krvcdg = "6";
    Clubs->SkpaAreas = {skpa{"SK01", "BA", "Bratislava"}};
    // CZ01 stands twice on purpose, and CZ1 and cz02 are near misses that must not be counted: the
    // area has to match in length and in letter case.
    for (const char* a : {"CZ01", "CZ01", "CZ14", "CZ1", "cz02", "CZ02", "CZ03"}) {
      Member m;
      m.area = a;
      Clubs->MembersKrv.push_back(m);
    }
    // The value works as the highest index that is read, not as a number of members: 5 covers the
    // indexes 0 to 5 and so ends with CZ02. The test on the sample data sets size() - 1 for the
    // same reason.
    ProgramState->krvAnz = 5;  // the last member (CZ03) lies beyond the count
  }
};

TEST_F(CheckDbTest, ReferenceTablesFromTheSampleData) {
  struct MapTable {
    const char* file;
    // A pointer to a member lets one row of the table name the dictionary both for loading the
    // fixture and for comparing its size with the table after the build.
    TextMap AppDictionaries::*map;
    const char* table;
  };
  const MapTable maps[] = {
      {"zones/ruloc.json", &AppDictionaries::RuLocators, "RUloc"}, {"zones/usloc.json", &AppDictionaries::UsLocators, "USloc"},
      {"zones/ybloc.json", &AppDictionaries::YbLocators, "YBloc"}, {"zones/ealoc.json", &AppDictionaries::EaLocators, "EAloc"},
      {"zones/zlloc.json", &AppDictionaries::ZlLocators, "ZLloc"}, {"zones/jaloc.json", &AppDictionaries::JaLocators, "JAloc"},
      {"zones/dlloc.json", &AppDictionaries::DlLocators, "DLloc"}, {"zones/luloc.json", &AppDictionaries::LuLocators, "LUloc"},
      {"zones/ve.json", &AppDictionaries::VeLocators, "VE"},       {"zones/ybiota.json", &AppDictionaries::YbIota, "YBIOTA"},
      {"zones/gbiota.json", &AppDictionaries::GbIota, "GBIOTA"},
  };
  for (const MapTable& m : maps) LoadFixture(m.file, Dictionaries->*m.map);
  LoadFixture("zones/skpa.json", Clubs->SkpaAreas);
  // This file wraps its list in an object, so it is parsed as plain JSON first and the list is
  // taken out by its key.
  nlohmann::json managers;
  LoadFixture("krvmdb2/manager.json", managers);
  managers.at("Manager").get_to(Clubs->Managers);
  LoadFixture("krvmdb2/Award.json", Clubs->MembersKrv);
  // Index of the last member, so that the whole list is counted into czcount.
  ProgramState->krvAnz = static_cast<int64_t>(Clubs->MembersKrv.size()) - 1;
  LoadFixture("krvmdb2/Sanctions_new.json", Lists->Sanctions);

  ASSERT_EQ(CreateCheckDatabase(), 0) << CheckDatabaseError();
  sqlite3* db = ProgramState->ldb;
  EXPECT_EQ(CheckDatabaseReport().failures, 0) << CheckDatabaseReport().firstError;
  for (const MapTable& m : maps) {
    // Without this check an empty fixture would pass, since an empty table matches an empty
    // dictionary.
    EXPECT_GT((Dictionaries->*m.map).size(), 0u) << m.file;
    EXPECT_EQ(Text(db, std::string("select count(*) from ") + m.table), std::to_string((Dictionaries->*m.map).size()))
        << m.table;
  }
  EXPECT_EQ(Text(db, "select count(*) from skpa"), std::to_string(Clubs->SkpaAreas.size()));
  EXPECT_EQ(Text(db, "select count(*) from manager where cs='DK1QXN' and precs='DK9QXN'"), "1");
  // Counted a second time in C++, so the expected number does not depend on the SQL that fills the
  // table.
  int cz01 = 0;
  for (const Member& m : Clubs->MembersKrv) cz01 += m.area == "CZ01";
  EXPECT_EQ(Text(db, "select CZ01 from czcount"), std::to_string(cz01));
  RunEveryView(db);
}

// ---------------------------------------------------------------- the statement rules

TEST(CheckDbSql, PastesValuesAsLiteralsAndIdentifiers) {
  struct Case {
    SqlPiece piece;
    std::string sql;
  };
  // SqlText doubles single quotes and SqlIdent doubles double quotes, so a value cannot end its
  // literal early. SqlDigits takes all or nothing: 2020-01-01 gives an empty text and not a
  // shortened number, so a date with a wrong character leads to no clause at all.
  const Case cases[] = {
      {SqlText("O'Brien"), "'O''Brien'"},
      {SqlText(""), "''"},
      {SqlText("x');DROP TABLE log;--"), "'x'');DROP TABLE log;--'"},
      {SqlDigits("20200101"), "20200101"},
      {SqlDigits("2020-01-01"), ""},
      {SqlDigits("20200101 OR 1=1"), ""},
      {SqlDigits(""), ""},
      {SqlNumber(-3), "-3"},
      {SqlIdent("ERC WDBR"), "\"ERC WDBR\""},
      {SqlIdent("ERC X] AS SELECT 1;\"--"), "\"ERC X] AS SELECT 1;\"\"--\""},
      {SqlTextList(std::vector<std::string>{"G", "M'X"}), "'G','M''X'"},
      {SqlTextList(std::vector<std::string>{}), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.piece.sql, c.sql);
}

TEST(CheckDbSql, StoredListsAreParsedCheckedAndRequoted) {
  struct Case {
    std::string stored;
    bool wellFormed;
    std::string requoted;
  };
  // Two stages are told apart: the parser judges the form of the list, then SqlStoredList checks
  // the members and quotes the accepted ones anew. A blank list is well-formed and yet gives no
  // text, so an empty result alone does not mean that parsing failed.
  const Case cases[] = {
      {"'G','M','2E'", true, "'G','M','2E'"},
      {"  'G' , 'GW/P'  ", true, "'G','GW/P'"},
      {"", true, ""},
      {"   ", true, ""},
      {"'G'') OR 1=1 --'", true, ""},           // a member with a quote: parsed, then refused by the check
      {"'G','X;Y'", true, "'G'"},               // one bad member is left out
      {"'G'", true, "'G'"},
      {"G,M", false, ""},                        // members without quotes
      {"'G','M", false, ""},                     // unterminated
      {"'G' 'M'", false, ""},                    // missing comma
      {"'G',", false, ""},                       // trailing comma
      {"'G'); ATTACH DATABASE '/tmp/x' AS y; --", false, ""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> members;
    EXPECT_EQ(ParseSqlTextList(c.stored, members), c.wellFormed) << c.stored;
    EXPECT_EQ(SqlStoredList(c.stored).sql, c.requoted) << c.stored;
  }
}

TEST(CheckDbSql, TemplatesFillSlotsAndRefuseBadOnes) {
  // Two kinds of slots meet in this test. clause and C are given by the caller, while
  // Bands10to160, br and qsotime are built in and work even with an empty slot list, as the second
  // template shows.
  const std::vector<ViewSlot> slots{{"clause", SqlFixed(" qsodate>=20200101 AND")}, {"C", SqlText("E'U")}};
  std::string out;
  ASSERT_TRUE(CheckDb_Fill(out, "from log where{clause} cont={C} And band in ({Bands10to160}){br}", slots));
  EXPECT_EQ(out, "from log where qsodate>=20200101 AND cont='E''U' And band in "
                 "('10M','12M','15M','17M','20M','30M','40M','60M','80M','160M')\r\n");
  ASSERT_TRUE(CheckDb_Fill(out, "{qsotime} As qsotime", {}));
  EXPECT_EQ(out, "substr(time_on,1,2)||':'||substr(time_on,3,2) As qsotime");
  struct Bad {
    const char* name;
    const char* tmpl;
    std::vector<ViewSlot> slots;
    const char* reason;
  };
  // A text value brings its own quotes, so a slot inside quotes would end the literal and let the
  // value run on as SQL. A name that is given twice, or that repeats a built-in slot, is refused
  // because it would be unclear which value counts.
  const Bad bad[] = {
      {"value inside quotes", "cont='{C}'", {{"C", SqlText("EU")}}, "inside quotes"},
      {"unknown slot", "cont={X}", {{"C", SqlText("EU")}}, "unknown slot {X}"},
      {"unclosed slot", "cont={C", {{"C", SqlText("EU")}}, "unclosed"},
      {"slot name with a blank", "cont={ C}", {{"C", SqlText("EU")}}, "bad slot name"},
      {"empty slot name", "cont={}", {}, "bad slot name"},
      {"row value shadows a fixed slot", "{br}", {{"br", SqlText("x")}}, "given twice"},
      {"value given twice", "{C}", {{"C", SqlText("EU")}, {"C", SqlText("AS")}}, "given twice"},
  };
  for (const Bad& c : bad) {
    // After a failure out holds the reason and not a statement, so a caller must look at the
    // return value before it uses the text.
    EXPECT_FALSE(CheckDb_Fill(out, c.tmpl, c.slots)) << c.name;
    EXPECT_NE(out.find(c.reason), std::string::npos) << c.name << ": " << out;
  }
}

TEST(CheckDbSql, TemplateFilesJoinLinesAndRefuseUnclearText) {
  // Indentation, blank lines and comment lines fall away, and the remaining lines of a template
  // are joined with one blank. Blanks inside a line stay, as the two before "from" show. The last
  // template ends without a line break and must still be complete.
  const SqlTemplates t = ParseSqlTemplates("t.sql",
                                           "-- a comment\n"
                                           "@first\n"
                                           "  Select a,b  from log\n"
                                           "\n"
                                           "    -- an indented comment\n"
                                           "  where{clause} x = 1;\n"
                                           "@second\n"
                                           "Select 1;");
  ASSERT_EQ(t.error, "");
  ASSERT_EQ(t.byName.size(), 2u);
  EXPECT_EQ(*t.Find("first"), "Select a,b  from log where{clause} x = 1;");
  EXPECT_EQ(*t.Find("second"), "Select 1;");
  EXPECT_EQ(t.Find("third"), nullptr);
  struct Bad {
    const char* name;
    const char* file;
    const char* error;
  };
  // Most messages begin with file and line so that the place can be found. An empty template is
  // noticed when the next one starts or, for the last, when the text ends; both ways are covered.
  const Bad bad[] = {
      {"carriage return", "@a\r\nSelect 1;\n", "t.sql:1: carriage return"},
      {"blank at the end of a line", "@a\nSelect 1, \n2;\n", "t.sql:2: blank at the end"},
      {"text before the first template", "Select 1;\n@a\nSelect 2;\n", "t.sql:1: text before"},
      {"template given twice", "@a\nSelect 1;\n@a\nSelect 2;\n", "t.sql:3: template a given twice"},
      {"empty template", "@a\n@b\nSelect 1;\n", "template a is empty"},
      {"empty last template", "@a\nSelect 1;\n@b\n", "template b is empty"},
      {"bad template name", "@a b\nSelect 1;\n", "bad template name"},
  };
  for (const Bad& c : bad) {
    const SqlTemplates r = ParseSqlTemplates("t.sql", c.file);
    EXPECT_NE(r.error.find(c.error), std::string::npos) << c.name << ": " << r.error;
    // One fault discards the whole file, including templates that were read correctly before it.
    EXPECT_TRUE(r.byName.empty()) << c.name;
  }
}

TEST(CheckDbSql, RunsOneStatementAndRefusesTrailingText) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
  CheckDbBuild b;
  b.db = db;
  // Blanks and further semicolons after the statement count as nothing and are accepted.
  EXPECT_TRUE(CheckDb_Run(b, "CREATE TABLE a (x);  ;\n"));
  // Refused as a whole before anything runs. The count below proves it: a still exists, so the
  // DROP did not run, and b was not created either.
  EXPECT_FALSE(CheckDb_Run(b, "CREATE TABLE b (x); DROP TABLE a"));
  EXPECT_FALSE(CheckDb_Run(b, "CREATE TABLE c (x"));
  EXPECT_EQ(Text(db, "select count(*) from sqlite_master where name in ('a','b','c')"), "1");
  // Refused statements are counted as well. firstError keeps the message of the second call
  // although the third fails too, since later errors do not replace it.
  EXPECT_EQ(b.statements, 3);
  EXPECT_EQ(b.failures, 2);
  EXPECT_NE(b.firstError.find("text after the statement"), std::string::npos);
  sqlite3_close(db);
}

// ---------------------------------------------------------------- the database

// Every compiled-in template file is well-formed, every template is used by a
// row of its families, and every row's view body fills without a fault.
TEST_F(CheckDbTest, EveryFamilyFillsFromItsOwnFile) {
  ASSERT_FALSE(EmbeddedViewFiles().empty());
  // Starts with the name of every template in every file. The rows then strike out what they use,
  // and whatever is left at the end is reported as a template without a user.
  std::map<std::string, std::set<std::string>> unused;
  for (const EmbeddedFile& f : EmbeddedViewFiles()) {
    const SqlTemplates& t = FamilyTemplates(f.name);
    EXPECT_EQ(t.error, "") << f.name;
    for (const auto& [name, text] : t.byName) unused[std::string(f.name)].insert(name);
  }
  EXPECT_NE(FamilyTemplates("missing.sql").error, "");
  // The yearly views are made from these entries, so without one their templates would be reported
  // as unused.
  Dictionaries->FtaaDates = {{"2019", ftaa{"20190101", "20191231", "'DL19QXA'"}}};  // the yearly views
  // No database is set: CheckDb_ViewBody only puts the text together, and this test does not run
  // any statement.
  CheckDbBuild b;
  b.call = "DL9QXZ";
  std::set<std::string> names;
  for (const ViewFamily* f : CheckDb_Families()) {
    const SqlTemplates& t = FamilyTemplates(f->file);
    if (!f->rows) continue;
    for (const ViewRow& r : f->rows()) {
      const std::string name = std::string(f->club.prefix) + r.code;
      // insert reports whether the name was new, which catches two rows, even from different
      // families, that would create the same view.
      EXPECT_TRUE(names.insert(name).second) << name << " created twice";
      std::string body;
      EXPECT_TRUE(CheckDb_ViewBody(b, *f, t, r, body)) << name << ": " << body;
      // A row without a template name uses the template called like its code. Erasing a name that
      // is already gone does nothing, so several rows may share one template.
      unused[std::string(f->file)].erase(r.tmpl.empty() ? r.code : std::string(r.tmpl));
      for (const ViewPart& p : r.parts) unused[std::string(f->file)].erase(std::string(p.tmpl));
    }
  }
  for (const auto& [file, templates] : unused)
    for (const std::string& name : templates) ADD_FAILURE() << file << ": template " << name << " is used by no row";
}

TEST_F(CheckDbTest, FreshDatabaseHasLogTableReferenceTablesAndEveryViewRuns) {
  FillReferenceData();
  ASSERT_EQ(CreateCheckDatabase(), 0) << CheckDatabaseError();
  sqlite3* db = ProgramState->ldb;
  ASSERT_NE(db, nullptr);
  EXPECT_TRUE(fs::exists(DbFile()));
  EXPECT_EQ(CheckDatabaseReport().failures, 0) << CheckDatabaseReport().firstError;

  // The log table and its unique index.
  EXPECT_EQ(Text(db, "select count(*) from pragma_table_info('log')"), "88");
  // cid counts from 0, so 87 is the last of the 88 columns.
  EXPECT_EQ(Text(db, "select name from pragma_table_info('log') where cid=87"), "dist");
  EXPECT_EQ(Text(db, "select \"unique\" from pragma_index_list('log') where name='UniqueQSO'"), "1");
  EXPECT_TRUE(Exec(db, Contact("OK1AB", 20240101, "101500", "20M")));
  // The contact differs from the one above in time_off and qrg, which are not part of the unique
  // index, and so it is still refused.
  EXPECT_FALSE(Exec(db, "insert into log (callsign,qsodate,time_on,band,mode,time_off,qrg) "
                        "values ('OK1AB',20240101,'101500','20M','CW','103000','14.025')"));
  // Contact leaves these columns out, so their defaults are seen here. typeof tells a missing
  // start date (null) from an empty text and shows that krvno is kept as text, the way the views
  // compare it.
  EXPECT_EQ(Text(db, "select dmcno||'/'||valid_dmc||'/'||typeof(startdatekrv)||'/'||typeof(krvno) from log"),
            "99999/0/null/text");

  // Reference tables, filled from the records.
  EXPECT_EQ(QueryColumn(db, "select loc from RUloc order by loc", ""), (std::vector<std::string>{"KO85", "LO01"}));
  EXPECT_EQ(Text(db, "select count(*) from USloc"), "1");
  // Data for this dictionary was given, yet no table is made from it.
  EXPECT_EQ(Text(db, "select count(*) from sqlite_master where name like 'HOK%'"), "0");
  EXPECT_EQ(Text(db, "select value from VE where pro='QC'"), "Quebec");
  // The dictionary is empty in this test; the table must exist all the same, because views may
  // read it.
  EXPECT_EQ(Text(db, "select count(*) from YBIOTA"), "0");
  EXPECT_EQ(Text(db, "select loc from GBIOTA"), "EU-005");
  EXPECT_EQ(QueryColumn(db, "select cs||':'||precs from manager order by 1", ""),
            (std::vector<std::string>{"DL2CD:", "DL2CD:DL9ZZ", "OK1AB:OK1XY", "OK1AB:OL5AB"}));
  EXPECT_EQ(QueryColumn(db, "select cs||':'||pts from [FT4DMC Manager]", ""), (std::vector<std::string>{"DL2CD:1"}));
  // The numbers in krvcdg sort the managers: OK1AB with "0,6" and G3EF with "6" belong here, while
  // DL2CD with "09" appears in the FT4DMC view above.
  EXPECT_EQ(QueryColumn(db, "select cs||':'||precs from [FT8DMC Manager] order by 1", ""),
            (std::vector<std::string>{"G3EF:", "OK1AB:OK1XY", "OK1AB:OL5AB"}));
  EXPECT_EQ(Text(db, "select area||ds||si from skpa"), "SK01BABratislava");
  // CZ01 was given twice, and CZ02 and CZ14 once each. CZ03 is 0 because its member lies behind
  // the last index read. Areas without members show 0 and not null.
  EXPECT_EQ(Text(db, "select CZ01||','||CZ02||','||CZ03||','||CZ14||','||CZ05 from czcount"), "2,1,0,1,0");

  // Every view of these families exists ...
  std::vector<std::string> expected = {"ADIF", "Error", "ErrorCQ", "ErrorITU", "ErrorStates"};
  for (const char* club : {"KRV", "CDG", "NDG", "30MDG", "FT8DMC", "ERC", "BCS", "AGB", "YB6DXC", "FT4DMC"})
    expected.push_back(std::string("worked") + club);
  for (const char* code :
       {"MMPA",    "AFSPA",   "ASDXA",   "ASSPA",   "AUPA",  "EUSPA", "NASPA", "OCDXA", "OCSPA",  "SADXA",
        "SASPA",   "ALBA",    "BENELUX", "BPSK31",  "BPSK63", "BPSK125", "QPSK31", "QPSK63", "QPSK125", "ARRPA",
        "ARPPA",   "ARDPA",   "BRRPA",   "BRSPA",   "BRMERPA", "BRMIRPA", "BRMPA", "BSA",   "CAABA",  "CABCA",
        "CAMBA",   "CANBA",   "CANPA",   "CANLA",   "CANSA", "CANTA", "CANUA", "CAONA", "CAPEA",  "CAQCA",
        "CASKA",   "CAYTA",   "JAPA",    "JMPA",    "CESA",  "CORSICA", "CPPA", "CZPA",  "CQPSK",  "CRUMB"})
    expected.push_back(std::string("KRV ") + code);
  // The small clubs' views (their names and rules are held by test_club_views).
  for (const ViewFamily* f :
       {&CdgViews, &NdgViews, &Ft4dmcViews, &Ft8dmcViews, &Ft8dmcViews2, &ErcViews, &ErcCountryViews, &BcsViews, &Yb6dxcViews})
    for (const ViewRow& r : f->rows()) expected.push_back(std::string(f->club.prefix) + r.code);
  // KRV views II to IV, in their creation order.
  std::vector<std::string> krvLater = {"CUSPA", "DANA", "DKCPA", "DKRPA", "DXDA", "RERI", "ECSA", "EIPA", "KRV30",
                                       "KRVAA", "KRVAZ", "KRVCRO", "KRVCZ"};
  // Numbers below 10 get a leading zero, which gives CZ01 to CZ14.
  for (int k = 1; k <= 14; ++k) krvLater.push_back((k < 10 ? "CZ0" : "CZ") + std::to_string(k));
  for (const char* code :
       {"KRVDL",  "KRVFF",   "KRVDX",     "KRVAF",    "KRVAS",    "KRVEU",    "KRVNA",    "KRVOC",   "KRVSA",
        "KRVRU",  "ESPANA",  "ETHA",      "EUAPA",    "EUROPA",   "EUROPAsum", "FPXPA",   "FRPA",    "GIOPA",
        "GNOME",  "GRPA",    "IOPA",      "ITUPSK",   "ITPA",     "ITRPA",    "EUTIA",    "ICESA",   "IPXPA",
        "ITIPA",  "SDPA",    "SIPA",      "ALPA",     "ARPA",     "AVPA",     "BAPA",     "CAPA",    "CMPA",
        "EMRPA",  "FVGPA",   "LAPA",      "LIPA",     "LOPA",     "MAPA",     "MLPA",     "PDPA",    "TAAPA",
        "TUPA",   "UMPA",    "VEPA",      "KZPA",     "LWRA",     "MGSPA",    "MWCA",     "NLPA",    "NLPAsum",
        "NSA",    "ODESSA",  "OFA",       "OSCA",     "PLPA",     "PLPXPA",   "POGA",     "PSFA",    "AZPA",
        "CPLPA",  "PECSA",   "PECSAsum",  "PIPA",     "PPXPA",    "PTPA",     "RGSPA",    "RLPA",    "ROPA",
        "RPXPA",  "RRPA_KRV", "RRPA_EUSpecial", "RRPA_ANSpecial", "RRPA_ASSpecial", "RRPA_Updated", "RRPA", "RSPA",
        "RUSM",   "DRSAPA",  "MARSAPA",   "MRSAPA",   "PRSAPA",   "SCLPA",    "SHIFT",    "SHPA",    "WASKPA",
        "SKSPA",  "PSKPA",   "SCSKPA",    "CSKPA",    "DSKPA",    "SKCPA",    "SOPA",     "BDPA",    "ENPA",
        "NIPA",   "SCPA",    "WLPA",      "UKPA",     "UCPA",     "URPA",     "USPA",     "WACPA",   "WACPAsum",
        "WHPA",   "WLA",     "WOTA",      "WPA",      "YLPA",     "PHASE",    "PHPA",     "BEPA",    "ECC",
        "CNPA",   "CNPPA",   "CNCPA"})
    krvLater.push_back(code);
  // These must stay the last names pushed to expected, because the comparison of the creation
  // order further down takes its part from the end of that list.
  for (const std::string& code : krvLater) expected.push_back("KRV " + code);
  std::vector<std::string> views = QueryColumn(db, "select name from sqlite_master where type='view' order by rowid", "");
  for (const std::string& name : expected)
    EXPECT_NE(std::find(views.begin(), views.end(), name), views.end()) << name;
  // The AGB views are generated from tables (test_agb_views holds their names and rules).
  const auto agb = static_cast<size_t>(std::count_if(views.begin(), views.end(),
                                                     [](const std::string& v) { return v.rfind("AGB ", 0) == 0; }));
  EXPECT_EQ(agb, 1362u);
  // The loop above finds missing views; the equal count finds surplus ones, as long as no name
  // stands twice in expected.
  EXPECT_EQ(views.size(), expected.size() + agb);
  EXPECT_EQ(views.back(), "ErrorStates");
  // KRV's 196 views stand in their order of creation.
  std::vector<std::string> krv;
  for (const std::string& v : views)
    if (v.rfind("KRV ", 0) == 0) krv.push_back(v);
  // Fatal because the next comparison steps back from the end of this list and needs it to be long
  // enough.
  ASSERT_EQ(krv.size(), 196u);
  // Both ranges are the last krvLater.size() names of their lists, so this compares the order and
  // not just the presence.
  EXPECT_EQ(std::vector<std::string>(krv.end() - static_cast<long>(krvLater.size()), krv.end()),
            std::vector<std::string>(expected.end() - static_cast<long>(krvLater.size()), expected.end()));

  // ... and runs, on a log with a few contacts.
  ASSERT_TRUE(Exec(db, Contact("JA1AA", 20240102, "0830", "15M", ",krvno,cont,area,euarea,dxcc,mm",
                               ",'123','AS','','JA.HO.01','JA',0")));
  // Running the views on a log with a row makes SQLite evaluate their expressions, which an empty
  // table would not.
  RunEveryView(db);
  // The parts stand in the order member number 123, call JA1AA, country JA and continent AS.
  EXPECT_EQ(Text(db, "select temp from workedKRV"), "123JA1AAJAAS");
}

TEST_F(CheckDbTest, ViewsAnswerTheirAwardRules) {
  ASSERT_EQ(CreateCheckDatabase(), 0) << CheckDatabaseError();
  sqlite3* db = ProgramState->ldb;
  // A station worked as member and later as non-member on one continent counts once, as member.
  ASSERT_TRUE(Exec(db, Contact("JA1AA", 20240102, "0830", "15M", ",krvno,cont", ",'123','AS'")));
  ASSERT_TRUE(Exec(db, Contact("JA1AA", 20240305, "0900", "20M", ",cont", ",'AS'")));
  ASSERT_TRUE(Exec(db, Contact("JA2BB", 20240305, "0910", "20M", ",cont", ",'AS'")));
  EXPECT_EQ(QueryColumn(db, "select callsign||':'||pts from [KRV ASSPA]", ""),
            (std::vector<std::string>{"JA1AA:2", "JA2BB:1"}));
  // Croatian prefixes: joker rows after the plain prefixes.
  for (const char* row : {"9A1AA|9A1|9A", "9A2BB|9A2|9A", "9A100X|9A100|9A"}) {
    std::string r = row;
    std::string call = r.substr(0, r.find('|'));
    // Takes the text between the two bars. In "9A1AA|9A1|9A" they stand at 5 and 9, so 9 - 5 - 1 =
    // 3 characters are read from position 6, which gives 9A1.
    std::string pfx = r.substr(r.find('|') + 1, r.rfind('|') - r.find('|') - 1);
    ASSERT_TRUE(Exec(db, Contact(call, 20240101, "1000", "40M", ",pfx,dxcc,valid_cdg", ",'" + pfx + "','9A',1")));
  }
  // 9A100 is longer than the plain prefixes 9A1 and 9A2 and therefore becomes a joker.
  EXPECT_EQ(QueryColumn(db, "select pfx from [KRV CPPA]", ""), (std::vector<std::string>{"9A1", "9A2", "Joker 9A100"}));
  // The CESA club station comes from the settings; valid_krv is not needed.
  ASSERT_TRUE(Exec(db, "insert into log (callsign,callsign_cut,qsodate,time_on,band,mode) "
                       "values ('OK0KRV','OK0KRV',20240101,'1000','40M','CW')"));
  EXPECT_EQ(Text(db, "select count(*) from [KRV CESA]"), "1");
}

// The CESA club station: the setting, the club's station when it is absent,
// and the club's station with a text to show when it is empty.
TEST_F(CheckDbTest, CesaStationSettingHasADefaultAndAnEmptyOneIsReported) {
  struct Case {
    const char* name;
    const char* conf;
    const char* station;
    bool reported;
  } const cases[] = {
      {"absent", "{}", "OK0KRV", false},
      {"own value", R"({"KrvCesaStationCall":"OK1KRV"})", "OK1KRV", false},
      {"empty", R"({"KrvCesaStationCall":""})", "OK0KRV", true},
      {"blank", R"({"KrvCesaStationCall":"  "})", "OK0KRV", true},
      {"not a text", R"({"KrvCesaStationCall":5})", "OK0KRV", true},
  };
  for (const Case& c : cases) {
    const std::string conf = (root / "trophycheck.conf").string();
    std::ofstream(conf) << c.conf;
    // The file is rewritten under the same name, so the settings must be read again before the
    // station is asked for.
    SiteConfig_Reload(conf);
    std::string problem;
    // A missing setting gives the default without a message. A setting that is present but
    // unusable gives the same default and fills problem with a text that names the setting.
    EXPECT_EQ(KrvCesaStationCall(&problem), c.station) << c.name;
    EXPECT_EQ(problem.find("KrvCesaStationCall") != std::string::npos, c.reported) << c.name;
    // The station is written into the view when the database is made, so each case needs a build
    // of its own.
    ASSERT_EQ(CreateCheckDatabase(), 0) << CheckDatabaseError();
    sqlite3* db = ProgramState->ldb;
    ASSERT_TRUE(Exec(db, std::string("insert into log (callsign,callsign_cut,qsodate,time_on,band,mode) values ('") +
                             c.station + "','" + c.station + "',20240101,'1000','40M','CW')"));
    EXPECT_EQ(Text(db, "select count(*) from [KRV CESA]"), "1") << c.name;
    // Necessary for the next round: with the database still open, the next creation would change
    // nothing and keep the view with the old station.
    CloseCheckDatabase(false);
  }
}

TEST_F(CheckDbTest, SanctionDatesStandInTheirClauseForms) {
  auto sanction = [](const char* award, int club, const char* eff) {
    sanc s;
    // Must be the call from RazE, with its slash, for the sanction to apply to this profile.
    s.call = "DL1ABC/P";
    s.club = club;
    s.award = award;
    s.eff = eff;
    Lists->Sanctions.push_back(s);
  };
  sanction("ASSPA", Club_KRV, "20210101");
  sanction("AFSPA", Club_KRV, "20210202");
  sanction("BQPA", Club_KRV, "20220303");
  sanction("BPSK31", Club_KRV, "20990101");  // the six PSK views look up BQPA only
  sanction("ARRPA", Club_KRV, "20230404");
  sanction("ALBA", Club_CDG, "20240505");    // another club's sanction
  sanction("BSA", Club_KRV, "2024'0606");    // not a date: no clause
  ASSERT_EQ(CreateCheckDatabase(), 0) << CheckDatabaseError();
  EXPECT_EQ(CheckDatabaseReport().failures, 0) << CheckDatabaseReport().firstError;

  // The view is made of three selects, and the clause must stand in each of them; AFSPA has two. A
  // clause in one select only would let contacts from before the date in through the others.
  EXPECT_EQ(Occurrences(ViewSql("KRV ASSPA"), "where qsodate>=20210101 AND krvno"), 3u);
  EXPECT_EQ(Occurrences(ViewSql("KRV AFSPA"), "where qsodate>=20210202 AND krvno"), 2u);
  for (const char* v : {"KRV BPSK31", "KRV BPSK63", "KRV BPSK125", "KRV QPSK31", "KRV QPSK63", "KRV QPSK125"})
    EXPECT_EQ(Occurrences(ViewSql(v), "where qsodate>=20220303 AND mode = "), 1u) << v;
  EXPECT_EQ(Occurrences(ViewSql("KRV ARRPA"), "where qsodate>=20230404 And dxcc='LU'"), 1u);
  // The sanction belongs to another club, so the condition follows "where" directly, without a
  // date.
  EXPECT_EQ(Occurrences(ViewSql("KRV ALBA"), "where dxcc='MM'"), 1u);
  // The stored date contains a quote and is therefore dropped as a whole; the view works as if no
  // sanction existed.
  EXPECT_EQ(Occurrences(ViewSql("KRV BSA"), "where krvno<>'99999'"), 1u);
  // Defaults of the two forms that have one.
  EXPECT_EQ(Occurrences(ViewSql("KRV MMPA"), "qsodate>=20000101 And band"), 1u);
  EXPECT_EQ(Occurrences(ViewSql("KRV AUPA"), "where qsodate>=20060610 AND dxcc"), 1u);
  // A suspension covers every award of its club.
  CloseCheckDatabase(false);
  // CRUMB has no sanction of its own, so a date in its view can come from the suspension alone.
  // The database was closed before, since sanctions are read during a build.
  sanction("SUSPENSION", Club_KRV, "20250101");
  ASSERT_EQ(CreateCheckDatabase(), 0);
  EXPECT_EQ(Occurrences(ViewSql("KRV CRUMB"), "where qsodate>=20250101 AND "), 1u);
}

TEST_F(CheckDbTest, HostileReferenceValuesAreStoredAsTheyAre) {
  // Each value tries to leave its place in a statement: by a quote, a bracket, a double quote or a
  // new statement. The empty text is a valid key as well and must give a row, which makes five.
  const std::vector<std::string> hostile = {"JO'1", "x];DROP TABLE log;--", "a\"b", "", "'); ATTACH DATABASE 'y' AS z;--"};
  for (const std::string& h : hostile) {
    Dictionaries->RuLocators[h] = "";
    Dictionaries->VeLocators[h] = h + "'";
  }
  man m;
  m.cs = "O'K1";
  // Only the comma separates entries; the semicolon and the brackets are ordinary characters, so
  // two rows with A;B and [C] are expected.
  m.precs = "A;B,[C]";
  m.krvcdg = "0";
  Clubs->Managers.push_back(m);
  Clubs->SkpaAreas = {skpa{"a'b", "];", "--"}};
  Member member;
  // The area with the quote at its end must not be taken for CZ01.
  member.area = "CZ01'";
  Clubs->MembersKrv.push_back(member);
  SiteConfig_Reload("");  // no settings file: CESA gets the empty call
  ASSERT_EQ(CreateCheckDatabase(), 0) << CheckDatabaseError();
  sqlite3* db = ProgramState->ldb;
  EXPECT_EQ(CheckDatabaseReport().failures, 0) << CheckDatabaseReport().firstError;
  EXPECT_EQ(Text(db, "select count(*) from RUloc"), std::to_string(hostile.size()));
  EXPECT_EQ(Text(db, "select count(*) from RUloc where loc='x];DROP TABLE log;--'"), "1");
  EXPECT_EQ(Text(db, "select value from VE where pro='JO''1'"), "JO'1'");
  EXPECT_EQ(QueryColumn(db, "select precs from manager order by 1", ""), (std::vector<std::string>{"A;B", "[C]"}));
  EXPECT_EQ(Text(db, "select cs from manager limit 1"), "O'K1");
  EXPECT_EQ(Text(db, "select area||ds||si from skpa"), "a'b];--");
  EXPECT_EQ(Text(db, "select CZ01 from czcount"), "0");
  // The log table still has its 88 columns, so none of the DROP texts ran. The single entry in the
  // database list shows the same for the ATTACH text.
  EXPECT_EQ(Text(db, "select count(*) from pragma_table_info('log')"), "88");
  EXPECT_EQ(Text(db, "select count(*) from pragma_database_list"), "1");
  EXPECT_EQ(Text(db, "select count(*) from [KRV CESA]"), "0");
}

TEST_F(CheckDbTest, SecondCallWhileOpenChangesNothing) {
  ASSERT_EQ(CreateCheckDatabase(), 0);
  sqlite3* first = ProgramState->ldb;
  ASSERT_TRUE(Exec(first, Contact("OK1AB", 20240101, "1015", "20M")));
  Dictionaries->RuLocators = {{"KO85", ""}};  // would change RUloc on a fresh build
  // An open database makes the call return 0 at once with the same connection. The contact is
  // still there, and RUloc stays empty although the dictionary now has an entry. A caller that
  // wants a fresh build has to close first.
  EXPECT_EQ(CreateCheckDatabase(), 0);
  EXPECT_EQ(ProgramState->ldb, first);
  EXPECT_EQ(Text(first, "select count(*) from log"), "1");
  EXPECT_EQ(Text(first, "select count(*) from RUloc"), "0");
  // The next log's rows go into the same table; a contact already stored is refused.
  EXPECT_FALSE(Exec(first, Contact("OK1AB", 20240101, "1015", "20M")));
}

TEST_F(CheckDbTest, OldFilesAreReplacedNeverReused) {
  // An earlier log's database, write-protected, with a stale journal beside it,
  // and still held open with a write lock by another connection.
  ASSERT_EQ(CreateCheckDatabase(), 0);
  ASSERT_TRUE(Exec(ProgramState->ldb, Contact("OLD1", 20200101, "1000", "20M")));
  CloseCheckDatabase(false);
  ::chmod(DbFile().c_str(), 0444);
  // SQLite may take a journal beside a database for the rest of a broken transaction and play it
  // back, so an old one must not survive next to the new file.
  std::ofstream(DbFile().string() + "-journal") << "stale journal";
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(DbFile().c_str(), &holder), SQLITE_OK);
  // The lock belongs to the old file. Once that is deleted and a new one made under the same name,
  // the two are different files to the system, so the lock does not hinder the build. The write
  // protection does not either, as deleting needs rights on the folder and not on the file.
  ASSERT_TRUE(Exec(holder, "BEGIN EXCLUSIVE"));

  ASSERT_EQ(CreateCheckDatabase(), 0) << CheckDatabaseError();
  EXPECT_EQ(Text(ProgramState->ldb, "select count(*) from log"), "0");
  EXPECT_FALSE(fs::exists(DbFile().string() + "-journal"));
  EXPECT_TRUE(Exec(ProgramState->ldb, Contact("NEW1", 20240101, "1000", "20M")));
  sqlite3_close(holder);

  CloseCheckDatabase(true);
  EXPECT_FALSE(fs::exists(DbFile()));
}

// The removal at the program's end takes the file this process made, also
// after a close that kept it (a log opened and then cancelled); a log of
// another call sign removes the earlier call's file before it makes its own;
// and a file this process did not make (another instance's) stays.
TEST_F(CheckDbTest, RemovalTakesTheFileMadeLastWhateverClosedIt) {
  ASSERT_EQ(CreateCheckDatabase(), 0) << CheckDatabaseError();
  CloseCheckDatabase(false);
  ASSERT_TRUE(fs::exists(DbFile()));
  // Nothing is open at this point, so the removal depends on the remembered path of the file made
  // last and not on a connection.
  CloseCheckDatabase(true);
  EXPECT_FALSE(fs::exists(DbFile()));

  ASSERT_EQ(CreateCheckDatabase(), 0) << CheckDatabaseError();
  CloseCheckDatabase(false);
  // A new call means a new file name. The creation must then delete the earlier file itself,
  // because just the last path is remembered and the old one could not be found again later.
  UserData->ZizIreri = "DL9ZZZ";
  const fs::path other = root / "data" / "logDL9ZZZ.db3";
  ASSERT_EQ(CreateCheckDatabase(), 0) << CheckDatabaseError();
  EXPECT_FALSE(fs::exists(DbFile()));
  EXPECT_TRUE(fs::exists(other));
  CloseCheckDatabase(true);
  EXPECT_FALSE(fs::exists(other));

  // The file made last has just been removed, so no path is remembered. A file that merely has the
  // name this profile would use is left alone.
  std::ofstream(DbFile()) << "another instance's";
  CloseCheckDatabase(true);
  EXPECT_TRUE(fs::exists(DbFile()));
}

// Holds a lock on a file as a running program holds its check database: in a
// process of its own, until it is killed.
struct OtherProgramHolding {
  // Greater than 0 while the child runs, and -1 before the fork, after a failed start and after
  // End. A test checks it to see whether the lock is really held.
  pid_t pid = -1;
  explicit OtherProgramHolding(const fs::path& file) {
    // The child reports through this pipe once it has tried to take the lock, so the constructor
    // returns only when the outcome is known. Without it the test could go on before the file is
    // locked.
    int ready[2];
    if (::pipe(ready) != 0) return;
    pid = ::fork();
    if (pid == 0) {
      const int fd = ::open(file.c_str(), O_RDONLY);
      // The lock is tied to the open descriptor, which is left open on purpose, and the system
      // releases it when the process ends.
      const char held = fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
      (void)!::write(ready[1], &held, 1);
      // The child must not return from here, or it would carry on with the rest of the test as a
      // second copy.
      for (;;) ::pause();
    }
    // Stays 'n' if the fork failed. The parent closes its writing end before it reads; if the
    // child died without a word, read then sees the end of the pipe instead of waiting forever.
    char held = 'n';
    ::close(ready[1]);
    if (pid > 0 && ::read(ready[0], &held, 1) != 1) held = 'n';
    ::close(ready[0]);
    // Without the lock the child is of no use. It is ended at once, which sets pid to -1 and lets
    // the assertion in the test fail.
    if (held != 'y') End();
  }
  ~OtherProgramHolding() { End(); }
  // May be called more than once, by a test and then by the destructor, since pid is reset.
  // Waiting for the child guarantees that it is gone, and its lock with it, before the caller goes
  // on.
  void End() {
    if (pid <= 0) return;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    pid = -1;
  }
};

// At start, the check databases of the data folder that no running program
// holds go, with their journals: what a killed program left, an SQLite file
// or the empty one it had just made. One that another running program holds
// stays, and a creation for its call leaves it and fails until that program
// has ended; so do this process's own and whatever is no check database.
TEST_F(CheckDbTest, LeftCheckDatabasesGoAndHeldOnesStay) {
  const fs::path data = root / "data";
  // Makes a real SQLite file with a log table. The handle is closed even if opening failed,
  // because sqlite3_open usually hands one out in that case too.
  const auto sqliteFile = [](const fs::path& p) {
    sqlite3* db = nullptr;
    const bool made = sqlite3_open(p.c_str(), &db) == SQLITE_OK && Exec(db, "CREATE TABLE log (callsign)");
    sqlite3_close(db);
    return made;
  };
  // The first two names have the form of a check database. log.db3 has no call and notes.db3
  // another name, so both must stay although they are valid SQLite files.
  for (const char* name : {"logQ1AAA.db3", "logQ1BBB.db3", "log.db3", "notes.db3"})
    ASSERT_TRUE(sqliteFile(data / name)) << name;
  std::ofstream(data / "logQ1AAA.db3-journal") << "its journal";
  // Opening the stream creates the file and nothing is written: the empty file that a program
  // leaves when it is killed right after creating its database.
  std::ofstream(data / "logQ1CCC.db3");
  // The name fits, but the content is neither empty nor an SQLite database, so the file stays.
  std::ofstream(data / "logQ1DDD.db3") << "some other file";
  ASSERT_EQ(CreateCheckDatabase(), 0) << CheckDatabaseError();  // this process's own, DL1ABC_P
  OtherProgramHolding other(data / "logQ1BBB.db3");
  ASSERT_GT(other.pid, 0);

  // Counts logQ1AAA.db3 and the empty logQ1CCC.db3. The journal of the first is removed with it
  // but does not add to the number.
  EXPECT_EQ(RemoveLeftCheckDatabases(), 2);
  std::set<std::string> left;
  for (const auto& e : fs::directory_iterator(data)) left.insert(e.path().filename().string());
  EXPECT_EQ(left, (std::set<std::string>{"logQ1BBB.db3", "logQ1DDD.db3", "log.db3", "notes.db3", "logDL1ABC_P.db3"}));
  // The connection of this process must still work after the clearing, not just its file be
  // listed.
  EXPECT_EQ(Text(ProgramState->ldb, "select count(*) from log"), "0");

  CloseCheckDatabase(true);
  UserData->ZizIreri = "Q1BBB";
  EXPECT_EQ(CreateCheckDatabase(), -1);
  EXPECT_EQ(CheckDatabaseError(), "The check database could not be created: the file " +
                                      (data / "logQ1BBB.db3").string() + " is in use by another running Trophycheck");
  EXPECT_EQ(ProgramState->ldb, nullptr);
  EXPECT_TRUE(fs::exists(data / "logQ1BBB.db3"));
  other.End();  // its lock ends with it
  // The file left by the ended program is now replaced by a new one, which this process then owns
  // and may remove.
  EXPECT_EQ(CreateCheckDatabase(), 0) << CheckDatabaseError();
  CloseCheckDatabase(true);
  EXPECT_FALSE(fs::exists(data / "logQ1BBB.db3"));
}

TEST_F(CheckDbTest, UndeletableFileGivesAClearFailure) {
  // A folder with content under the name of the database cannot be deleted like a file, which
  // makes the removal fail. That inner still exists afterwards shows that the creation does not
  // delete folders with their content.
  fs::create_directories(DbFile() / "inner");  // something that is not a file
  EXPECT_EQ(CreateCheckDatabase(), -1);
  EXPECT_EQ(ProgramState->ldb, nullptr);
  EXPECT_NE(CheckDatabaseError().find("cannot be removed"), std::string::npos) << CheckDatabaseError();
  EXPECT_TRUE(fs::exists(DbFile() / "inner"));
  // The data folder itself missing: no file can be made.
  fs::remove_all(root / "data");
  EXPECT_EQ(CreateCheckDatabase(), -1);
  EXPECT_NE(CheckDatabaseError().find("cannot be made"), std::string::npos) << CheckDatabaseError();
}

TEST_F(CheckDbTest, FileNameFormsOfTheCall) {
  struct Case {
    std::string ziz;
    bool ok;
  };
  // Quotes, blanks, umlauts, semicolons and brackets are allowed in the name. An empty call, "..",
  // and both kinds of slash are refused, so that the name cannot lead out of the data folder.
  const Case cases[] = {
      {"DL1ABC_P", true}, {"OK1AB'X Y", true}, {"ÄÖ1-Ü", true}, {"a;b[c]", true},
      {"", false},        {"..", false},       {"../x", false}, {"a/b", false}, {"a\\b", false},
  };
  for (const Case& c : cases) {
    UserData->ZizIreri = c.ziz;
    int rc = CreateCheckDatabase();
    EXPECT_EQ(rc == 0, c.ok) << c.ziz << ": " << CheckDatabaseError();
    if (c.ok) {
      EXPECT_TRUE(fs::exists(root / "data" / ("log" + c.ziz + ".db3"))) << c.ziz;
    } else {
      EXPECT_EQ(ProgramState->ldb, nullptr);
    }
    // Removes the file and ends the connection, so the next case starts with a creation of its
    // own. After a refused name there is nothing to close, and the call must cope with that.
    CloseCheckDatabase(true);
  }
  // These are places where a file for "../x" could end up if the name were joined to the path
  // unchecked.
  EXPECT_FALSE(fs::exists(root / "x.db3"));
  EXPECT_FALSE(fs::exists(root / "logx.db3"));
  // A data folder given without its trailing separator still takes the file inside.
  UserData->ZizIreri = "DL1ABC_P";
  Paths->DataDir = (root / "data").string();
  ASSERT_EQ(CreateCheckDatabase(), 0);
  EXPECT_TRUE(fs::exists(DbFile()));
}

// ---------------------------------------------------------------- views in batches

// The schema rows in creation order, every column as text.
std::vector<std::vector<std::string>> SchemaRows(sqlite3* db) {
  // The order, the root page and the full statement are compared along with the names, so two
  // databases match only if their objects were stored in the same sequence with the same text.
  return QueryRows(db, "select type,name,tbl_name,rootpage,sql from sqlite_master order by rowid");
}

// The batched creation stores exactly what one CREATE VIEW after the other
// stores, and a connection opened afterwards reads every view.
TEST_F(CheckDbTest, BatchedViewsAreStoredAsCreateViewStoresThem) {
  FillReferenceData();
  ASSERT_EQ(CreateCheckDatabase(), 0) << CheckDatabaseError();
  const auto batched = SchemaRows(ProgramState->ldb);
  ASSERT_GT(batched.size(), 4000u);  // every view of every club

  // The same creation with each view alone: the log table and its index from
  // the file, then every family.
  sqlite3* alone = nullptr;
  ASSERT_EQ(sqlite3_open(":memory:", &alone), SQLITE_OK);
  CheckDbBuild b;
  b.db = alone;
  // The call goes into some of the view texts, so the second build needs the same one or the
  // comparison would fail for that reason.
  b.call = UserData->RazE;
  // The table comes before its index, which cannot be created without it, and both come before the
  // families, so that the rowids agree with the batched build.
  for (const char* name : {"log", "UniqueQSO"})
    EXPECT_TRUE(CheckDb_Run(b, Text(ProgramState->ldb, "select sql from sqlite_master where name=" + SqlText(name).sql)));
  // The reference tables come from the same records as before, so nothing in them may change
  // between the two builds.
  for (const ViewFamily* f : CheckDb_Families()) CheckDb_Family(b, *f);
  EXPECT_EQ(SchemaRows(alone), batched);
  EXPECT_EQ(b.failures, 0) << b.firstError;
  EXPECT_EQ(CheckDatabaseReport().statements, b.statements + 2);  // BEGIN and COMMIT
  sqlite3_close(alone);

  // Another connection on the file sees the same schema, and it is sound.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open_v2(DbFile().c_str(), &other, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  EXPECT_EQ(SchemaRows(other), batched);
  // Checks the structure of the file as well: the schema rows of a batch are not written by CREATE
  // VIEW, so a readable list of names alone would prove too little.
  EXPECT_EQ(Text(other, "pragma integrity_check"), "ok");
  // Written through the first connection and read through the second, which shows that the stored
  // views work for a reader that took no part in the build.
  ASSERT_TRUE(Exec(ProgramState->ldb, Contact("OK1AB", 20240101, "101500", "20M", ",krvno", ",'7'")));
  EXPECT_EQ(QueryColumn(other, "select callsign_cut from workedKRV", ""), (std::vector<std::string>{"OK1AB"}));
  sqlite3_close(other);
}

// Views of a batch that fail their check, share a name or are refused before a
// statement count as they would alone; when SQLite refuses the batch itself,
// it is rolled back and its views are created one by one with the same result.
std::vector<ViewRow> BatchRows() {
  // The text for the slot "no" goes in as fixed SQL without quoting, so that a row can carry a
  // deliberate syntax error or a comment up to SQLite.
  auto worked = [](std::string code, std::string_view no, std::string_view areaPart) {
    return ViewRow{.code = std::move(code), .tmpl = "worked", .form = ClauseNone,
                   .slots = {{"no", SqlFixed(no)}, {"valid", SqlValidTest("valid_krv")}, {"areapart", SqlFixed(areaPart)}}};
  };
  // Nine rows give five views and four failures: a syntax error, an unknown template, Error for
  // the second time, and ERROR, which SQLite takes for the same name because it ignores letter
  // case. Dashes inside quotes and a semicolon inside a comment must not be mistaken for the end
  // of a statement. Good rows follow the bad ones to show that a failure does not stop the rest.
  return {
      {.code = "Error", .form = ClauseNone},
      worked("syntax", "krvno )", ""),
      {.code = "template", .tmpl = "nosuch", .form = ClauseNone},
      {.code = "Error", .form = ClauseNone},
      {.code = "ERROR", .tmpl = "ErrorCQ", .form = ClauseNone},
      worked("dashes in quotes", "krvno", "'--'||"),
      worked("comment", "krvno /* the number ; */", ""),
      worked("last", "krvno", ""),
      {.code = "ErrorITU", .form = ClauseNone},
  };
}
// The rows take their templates from this file, so the names Error, ErrorCQ, ErrorITU and worked
// must exist in it. The prefix "T " goes in front of each code.
const ViewFamily kBatchFamily{.file = "shared.sql", .club = {"T ", -1}, .rows = BatchRows};

// Refuses setting the schema version: the batch's rows are in, its reload is not.
int RefuseSchemaVersion(void*, int action, const char* a, const char* b, const char*, const char*) {
  return action == SQLITE_PRAGMA && a && std::string(a) == "schema_version" && b ? SQLITE_DENY : SQLITE_OK;
}

TEST_F(CheckDbTest, BatchedViewsCountAsAloneAndFallBackWhenTheBatchFails) {
  struct Case {
    const char* name;
    bool batch;
    bool refuse;
  };
  // The three ways must end in the same database and the same counts. The first, without a batch,
  // supplies the result that the other two are compared with.
  const Case cases[] = {{"one by one", false, false}, {"batched", true, false}, {"batch refused", true, true}};
  std::vector<std::vector<std::string>> firstRows;
  CheckDbBuild first;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A file and not a memory database, because a second connection has to open the same data.
    const std::string file = (root / (std::string(c.name) + ".db3")).string();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // Only the three columns that the Error views read. The views from the "worked" template name
    // columns this table lacks and must be stored all the same, as CREATE VIEW does not check
    // them.
    ASSERT_TRUE(Exec(db, "create table log (error, error_cq, error_itu)"));
    // A connection that has read the schema before: it must see the views after.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // Makes the second connection load and keep the schema without the views; merely opening it
    // would not do that yet.
    EXPECT_EQ(Text(other, "select count(*) from log"), "0");
    const std::string version = Text(db, "pragma schema_version");
    if (c.refuse) sqlite3_set_authorizer(db, RefuseSchemaVersion, nullptr);

    CheckDbBuild b;
    b.db = db;
    b.batchViews = c.batch;
    ASSERT_TRUE(CheckDb_Run(b, "BEGIN"));
    CheckDb_Family(b, kBatchFamily);
    // With batching on, the family's views wait in pending and are not in the database yet. They
    // must be flushed before COMMIT, or the transaction would end without them.
    EXPECT_EQ(b.pending.empty(), !c.batch);
    // False means that the batch was refused and the views were created one by one instead, not
    // that views are missing. Without batching there is nothing to flush and the result is true.
    EXPECT_EQ(CheckDb_FlushViews(b), !c.refuse);
    ASSERT_TRUE(CheckDb_Run(b, "COMMIT"));
    sqlite3_set_authorizer(db, nullptr, nullptr);

    // BEGIN, nine rows and COMMIT make 11. The row with the unknown template counts although no
    // statement reached SQLite, and the fallback must not count the views a second time.
    EXPECT_EQ(b.statements, 11);
    EXPECT_EQ(b.failures, 4);  // syntax, template, Error twice, ERROR
    EXPECT_NE(b.firstError.find("syntax error"), std::string::npos) << b.firstError;
    EXPECT_EQ(QueryColumn(db, "select name from sqlite_master where type='view' order by rowid", ""),
              (std::vector<std::string>{"T Error", "T dashes in quotes", "T comment", "T last", "T ErrorITU"}));
    // Other connections notice a changed schema by this number. If it stayed the same, the second
    // connection would go on with the schema it had read before and not find the views.
    EXPECT_NE(Text(db, "pragma schema_version"), version);
    EXPECT_EQ(Text(db, "pragma integrity_check"), "ok");
    ASSERT_TRUE(Exec(db, "insert into log values ('bad call','','')"));
    EXPECT_EQ(QueryColumn(other, "select error from [T Error]", ""), (std::vector<std::string>{"bad call"}));
    EXPECT_EQ(SchemaRows(other), SchemaRows(db));
    // The first case only stores its result; from then on each case must match its schema rows and
    // the text of its first error.
    if (firstRows.empty()) {
      firstRows = SchemaRows(db);
      first = b;
    } else {
      EXPECT_EQ(SchemaRows(db), firstRows);
      EXPECT_EQ(b.firstError, first.firstError);
    }
    sqlite3_close(other);
    sqlite3_close(db);
  }
}

}  // namespace
