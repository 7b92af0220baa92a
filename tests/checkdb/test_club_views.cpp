// The award views of CDG, NDG, BCS, YB6DXC, FT4DMC and FT8DMC: which contacts each rule counts,
// as tables of cases on one check database, and their sanction clauses.
#include "checkdb/CheckDatabase.h"
#include "checkdb/ViewFamilies.h"
#include "core/GlobalRecords.h"
#include "foundation/SiteConfig.h"
#include "Sanctions.h"
#include "SqlQuery.h"
#include "TempDataDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <string>
#include <vector>

namespace {

// A contact: the columns a case gives ("col=value"), over defaults that every
// club's views accept (a digital contact on 20 m, valid for every club).
std::string Insert(const std::vector<std::string>& fields) {
  // The map keeps one value per column, so a field of a case replaces the default of the same name
  // instead of adding the column twice. A column that is neither listed here nor given by the case
  // stays out of the insert; a case that needs an entity, a locator or a member number has to name
  // it.
  std::map<std::string, std::string> v = {
      {"callsign", "DL1AA"}, {"qsodate", "20230101"}, {"qsodateformatted", "2023-01-01"}, {"time_on", "101500"},
      {"band", "20M"},       {"mode", "PSK31"},       {"mm", "0"},                        {"swl", "0"},
      {"valid_cdg", "1"},    {"valid_ndg", "1"},      {"valid_bcs", "1"},                 {"valid_yb6dxc", "1"},
      {"valid_ft4dmc", "1"}, {"valid_ft8dmc", "1"}, {"valid_erc", "1"}};
  // The split is at the first '=', so a value may hold more of them, and "state=" stores an empty
  // text, which differs from leaving state out. Every field needs its '=': without one, both
  // substr calls return the whole string and it becomes column name and value alike.
  for (const std::string& f : fields) v[f.substr(0, f.find('='))] = f.substr(f.find('=') + 1);
  // This runs after the overrides, so the cut call follows the call the case gave: "callsign=F1AA"
  // also sets callsign_cut to F1AA. For a portable call such as DL1AA/P the copy keeps the suffix,
  // which is why cases that need the stripped form give callsign_cut themselves.
  if (!v.count("callsign_cut")) v["callsign_cut"] = v["callsign"];
  std::string cols, vals;
  // Both lists grow in the same pass, so the n-th value belongs to the n-th column. Column names
  // go into the statement as written, while values pass through SqlText; a misspelt column in a
  // case therefore shows up as an SQL error when RunCases executes the insert.
  for (const auto& [c, x] : v) {
    cols += (cols.empty() ? "" : ",") + c;
    vals += (vals.empty() ? "" : ",") + SqlText(x).sql;
  }
  return "insert into log(" + cols + ") values(" + vals + ")";
}

// One row of a test table: RunCases fills the log with the contacts, reads one expression from the
// view and compares the result with rows. To check several columns at once, select joins them into
// one text, such as "wae||':'||krv" giving "F:CDG7".
struct ViewCase {
  const char* name;
  const char* view;
  const char* select;  // what each row of the view shows
  // Each inner list is the argument of one Insert call, so a case spells out just what differs
  // from the default contact. An empty outer list runs the view over an empty log.
  std::vector<std::vector<std::string>> contacts;
  // The expected values in the order the view returns them. RunCases adds no ORDER BY, so a
  // changed sort order in a view fails the case just as a missing row does. An empty list means
  // the view must return no row at all.
  std::vector<std::string> rows;
};

// Shared by all tests of this file, directly or through ErcViewsTest. The order of calls matters:
// a test first fills Dictionaries, Clubs and the sanctions, then calls Create, and after that runs
// its cases or reads the view text. Data added after Create does not reach views whose text is
// already stored.
struct ClubViewsTest : ::testing::Test {
  TempDataDir dir;
  void SetUp() override {
    // Start comes first because the next line takes dir.root for the data directory.
    dir.Start("clubviews", TC_SOURCE_DIR "/trophycheck.conf.sample");
    Paths->DataDir = dir.root.string() + "/";
    // The sanction tests file their records under this same call sign. Change it here and there
    // together, or the date clauses they look for are missing from the views.
    UserData->RazE = "DL9QXZ";
    UserData->ZizIreri = "DL9QXZ";
  }
  // The database is closed before dir.Stop ends the directory that DataDir points into, so no open
  // handle is left on a file there.
  void TearDown() override {
    CloseCheckDatabase(true);
    dir.Stop();
  }
  // Two separate checks: the return code of the build, and the failure count in its report, which
  // also prints the first error text. ASSERT_EQ returns from this helper alone, so after a fatal
  // failure the calling test still goes on to its next statement.
  void Create() {
    ASSERT_EQ(CreateCheckDatabase(), 0) << CheckDatabaseError();
    EXPECT_EQ(CheckDatabaseReport().failures, 0) << CheckDatabaseReport().firstError;
  }
  // Create has to run first, because the handle is read from ProgramState once at the start. All
  // cases share the one database, and the log is emptied before a case, not after it. The contacts
  // of the last case are thus still there when RunCases returns, which the BSA check of the FT4DMC
  // test uses.
  void RunCases(const std::vector<ViewCase>& cases) {
    sqlite3* db = ProgramState->ldb;
    for (const ViewCase& c : cases) {
      // Adds the case name to any failure message in this pass of the loop; without it a failed
      // comparison would not tell which of the many cases it came from.
      SCOPED_TRACE(c.name);
      // Clears the contacts but keeps the views and reference tables that Create built. A leftover
      // contact from the case before could otherwise add a row to this one.
      ASSERT_EQ(sqlite3_exec(db, "delete from log", nullptr, nullptr, nullptr), SQLITE_OK);
      for (const auto& contact : c.contacts)
        ASSERT_EQ(sqlite3_exec(db, Insert(contact).c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
      // View names hold blanks and hyphens, as in "BCS WAC" or "CDG-DXCA", so the name has to go
      // through SqlIdent to be read as one identifier.
      EXPECT_EQ(QueryColumn(db, std::string("select ") + c.select + " from " + SqlIdent(c.view).sql, ""), c.rows);
    }
  }
  // sqlite_master keeps the text of the CREATE VIEW statement, so callers can check a clause that
  // no contact would reveal, such as a sanction date or the exact prefix list. Those checks depend
  // on blanks and letter case: rewording a view's SQL can fail them though it counts the same
  // contacts.
  std::string ViewSql(const std::string& name) {
    return QueryValue(ProgramState->ldb, "select sql from sqlite_master where name=" + SqlText(name).sql);
  }
};

// Most cases pair contacts that count with near misses that break one condition each, so a lost
// condition adds a row. In CDG-DXCA, two DL contacts give one row and F a second, while 1B, mm=1,
// valid_cdg=0 and the 6 m contact give none.
TEST_F(ClubViewsTest, CdgAndNdgViewsCountTheirRules) {
  Create();
  // In ECA, F1AA has krvno 9 and cdgno 7 and shows CDG7; I1AA has no number and drops out. In
  // CDGFA, DL2BB misses the year by one day (20130101), DL3CC is on 17 m and DL4DD has no number.
  // In WARB, RJ and SP fall into Sudeste and BA into Nordeste, so three states make two rows.
  RunCases({
      {"DXCA: one row per entity, without 1B, maritime mobile and invalid contacts", "CDG-DXCA", "dxcc",
       {{"dxcc=DL"}, {"callsign=DL2BB", "dxcc=DL"}, {"callsign=F1AA", "dxcc=F"}, {"callsign=1B1AB", "dxcc=1B"},
        {"callsign=I1AA", "dxcc=I", "mm=1"}, {"callsign=I2AA", "dxcc=I", "valid_cdg=0"},
        {"callsign=I3AA", "dxcc=I", "band=6M"}},
       {"DL", "F"}},
      {"ECA: WAE entities of members, the CDG number before the KRV number", "CDG-ECA", "wae||':'||krv",
       {{"wae=DL", "krvno=5"}, {"callsign=F1AA", "wae=F", "krvno=9", "cdgno=7"}, {"callsign=I1AA", "wae=I"}},
       {"DL:KRV5", "F:CDG7"}},
      {"WAC: six-metre contacts count, Antarctica and 2 m do not", "CDG-WAC", "cont",
       {{"cont=EU", "band=6M"}, {"callsign=KC4AA", "cont=AN"}, {"callsign=JA1AA", "cont=AS", "band=2M"},
        {"callsign=PY1AA", "cont=SA", "band=75M"}},
       {"EU", "SA"}},
      {"CDGFA: members of 2012 on its seven bands only", "CDG-CDGFA", "cdg",
       {{"cdgno=12", "qsodate=20120601"}, {"callsign=DL2BB", "cdgno=13", "qsodate=20130101"},
        {"callsign=DL3CC", "cdgno=14", "qsodate=20120601", "band=17M"}, {"callsign=DL4DD", "qsodate=20120601"}},
       {"CDG#12"}},
      {"NDG: states of two or four characters, the islands by their entity", "NDG", "nstate",
       {{"callsign=PY1AA", "dxccdmc=PY", "state=RJ"}, {"callsign=PY0FF", "dxccdmc=PY0F"},
        {"callsign=PY2AA", "dxccdmc=PY", "state=S"}, {"callsign=PY3AA", "dxccdmc=PY", "state=ABC"},
        {"callsign=LU1AA", "dxccdmc=LU", "state=BA"}},
       {"PY0F", "RJ"}},
      {"WAB: PY0A is left out, PY0S counts", "NDG-WAB", "nstate",
       {{"callsign=PY1AA", "dxccdmc=PY", "state=RJ"}, {"callsign=PY0ZZ", "dxccdmc=PY", "state=PY0A"},
        {"callsign=PY0SS", "dxccdmc=PY0S"}},
       {"PY0S", "RJ"}},
      {"WARB: states grouped into regions, an island is in none", "NDG-WARB", "regio",
       {{"callsign=PY1AA", "dxccdmc=PY", "state=RJ"}, {"callsign=PY2AA", "dxccdmc=PY", "state=SP"},
        {"callsign=PY6AA", "dxccdmc=PY", "state=BA"}, {"callsign=PY0FF", "dxccdmc=PY0F"}},
       {"Nordeste", "Sudeste"}},
      {"WASA: South American entities", "NDG-WASA", "dxcc",
       {{"callsign=LU1AA", "dxccdmc=LU"}, {"callsign=DL1AA", "dxccdmc=DL"}, {"callsign=PJ2AA", "dxccdmc=PJ2"}},
       {"LU", "PJ2"}},
  });
}

// Several cases come in opposite pairs. WAC drops ZS1AA because it has a member number, and WACBCS
// keeps it for that reason. MBCSA and LBCSA see ON4AA with swl=1: the first leaves it out, the
// second counts it. AFBCSA and AFSA split African stations by member number in the same way.
TEST_F(ClubViewsTest, BcsViewsCountTheirRules) {
  Create();
  const std::vector<std::string> member = {"bcsno=12"};
  // Member numbers are not all digits: "R5" must come back as "BCS # R5". In BPA a row needs both
  // columns: ON6AA has region BELI but an empty state, ON7AA has state LI but region XXLI, and
  // neither counts. ON5AA has no number, so its text after the colon is empty: "WV:".
  RunCases({
      {"WAC: non-members on any band, listener reports excluded", "BCS WAC", "contdmc",
       {{"contdmc=EU", "band=2M", "mm=1"}, {"callsign=ZS1AA", "contdmc=AF", "bcsno=12"},
        {"callsign=K1AA", "contdmc=NA", "swl=1"}, {"callsign=KC4AA", "contdmc=AN"}},
       {"EU"}},
      {"WACBCS: members only", "BCS WACBCS", "contdmc||':'||bcsno",
       {{"contdmc=EU"}, {"callsign=ZS1AA", "contdmc=AF", "bcsno=12"}, {"callsign=K1AA", "contdmc=NA", "bcsno=3", "swl=1"}},
       {"AF:12"}},
      {"CHA: entities on 10-160 m, not 1B, not maritime mobile", "BCS CHA", "dxcc",
       {{"dxcc=DL", "dxccdmc=DL"}, {"callsign=1B1AB", "dxcc=1B", "dxccdmc=1B"},
        {"callsign=F1AA", "dxcc=F", "dxccdmc=F", "band=6M"}, {"callsign=I1AA", "dxcc=I", "dxccdmc=I", "mm=1"}},
       {"DL"}},
      {"PHA: one row per prefix", "BCS PHA", "pfx", {{"pfx=DL1"}, {"callsign=DL1BB", "pfx=DL1"}, {"callsign=F5AA", "pfx=F5"}},
       {"DL1", "F5"}},
      {"MBCSA: members worked, maritime mobile included", "BCS MBCSA", "no",
       {{"bcsno=12", "mm=1"}, {"callsign=ON4AA", "bcsno=R5", "swl=1"}, {"callsign=ON5AA"}}, {"BCS # 12"}},
      {"LBCSA: members heard as a listener", "BCS LBCSA", "no",
       {{"bcsno=12"}, {"callsign=ON4AA", "bcsno=R5", "swl=1"}}, {"BCS # R5"}},
      {"AFBCSA: one row per African member station", "BCS AFBCSA", "callsign||':'||no",
       {{"callsign=ZS1AA", "contdmc=AF", "bcsno=7"}, {"callsign=ZS1AA", "contdmc=AF", "bcsno=7", "band=40M"},
        {"callsign=ZS2BB", "contdmc=AF"}},
       {"ZS1AA:BCS # 7"}},
      {"AFSA: African non-members", "BCS AFSA", "callsign",
       {{"callsign=ZS1AA", "contdmc=AF", "bcsno=7"}, {"callsign=ZS2BB", "contdmc=AF"}, {"callsign=DL1AA", "contdmc=EU"}},
       {"ZS2BB"}},
      {"BPA: Belgian provinces with the member text", "BCS BPA", "state||':'||krv",
       {{"callsign=ON4AA", "dxcc=ON", "state=AN", "region=BEAN", "bcsno=3"},
        {"callsign=ON5AA", "dxcc=ON", "state=WV", "region=BEWV"},
        {"callsign=ON6AA", "dxcc=ON", "state=", "region=BELI"},
        {"callsign=ON7AA", "dxcc=ON", "state=LI", "region=XXLI"}},
       {"AN:BCS3", "WV:"}},
  });
}

TEST_F(ClubViewsTest, Yb6dxcViewsCountStationsAndQuoteTheirPrefixLists) {
  // Set before Create, since the lists are written into the view text. Each value is a list of
  // quoted prefixes separated by commas, and the entries below cover a plain list, a blank after
  // the comma, a text that is no list and a list with one bad member.
  Dictionaries->YbPrefixes = {{"3", "'YB3','YC3'"},
                              {"9", "'YB9'"},
                              {"YB", "'YB', 'YE'"},
                              {"1", "'YB1'); DROP TABLE log;--"},  // does not parse: the empty list
                              {"2", "'YB2','Y C2'"}};               // a member that is no prefix is left out
  Create();
  // The entry for area 1 does not parse as a whole, so nothing of it may reach the view, not even
  // 'YB1'. SQLite accepts IN () and finds nothing in it, so the view can still be created and
  // counts zero contacts.
  const std::string icaa1 = ViewSql("YB6DXC ICAA1");
  EXPECT_NE(icaa1.find("substr(pfx,1,3) IN () And mm = 0"), std::string::npos) << icaa1;
  // 'Y C2' holds a blank and is dropped alone, while 'YB2' from the same list stays.
  EXPECT_NE(ViewSql("YB6DXC ICAA2").find("IN ('YB2') And"), std::string::npos);
  // The list is rebuilt rather than copied: the blank after the comma in the dictionary entry is
  // gone from the view. This view compares two characters of the prefix, where the area views
  // compare three.
  EXPECT_NE(ViewSql("YB6DXC IPAYB").find("substr(pfx,1,2) IN ('YB','YE') And"), std::string::npos);
  // The total of the family. Adding or removing a YB6DXC view means changing this number too.
  EXPECT_EQ(QueryValue(ProgramState->ldb, "select count(*) from sqlite_master where type='view' and name like 'YB6DXC %'"),
            "64");
  // ICAA3 uses the list 'YB3','YC3': YB3AA on two bands gives one row, YC3ZZ the second, and YD3AA
  // is in no list. Area 9 has one entry and is tested through two views. The ICAA1 case selects
  // count(*), which returns a row even when nothing matches, so it expects "0" and not an empty
  // list.
  RunCases({
      {"ICAA3: one row per station of its prefix list", "YB6DXC ICAA3", "callsign_cut",
       {{"callsign=YB3AA", "pfx=YB3"}, {"callsign=YB3AA", "pfx=YB3", "band=40M"}, {"callsign=YC3ZZ", "pfx=YC3"},
        {"callsign=YD3AA", "pfx=YD3"}},
       {"YB3AA", "YC3ZZ"}},
      {"maritime mobile, 2 m and invalid contacts count nowhere", "YB6DXC ICAA3", "callsign_cut",
       {{"callsign=YB3AA", "pfx=YB3", "mm=1"}, {"callsign=YB3BB", "pfx=YB3", "band=2M"},
        {"callsign=YB3CC", "pfx=YB3", "valid_yb6dxc=0"}},
       {}},
      {"ICAA9 and IG20A share the list of area 9 (ICAA9)", "YB6DXC ICAA9", "callsign_cut", {{"callsign=YB9AA", "pfx=YB9"}},
       {"YB9AA"}},
      {"ICAA9 and IG20A share the list of area 9 (IG20A)", "YB6DXC IG20A", "callsign_cut", {{"callsign=YB9AA", "pfx=YB9"}},
       {"YB9AA"}},
      {"an unparsable list counts nothing", "YB6DXC ICAA1", "count(*)", {{"callsign=YB1AA", "pfx=YB1"}}, {"0"}},
      {"IARA: the entity YB", "YB6DXC IARA", "callsign_cut", {{"callsign=YB1AA", "dxccdmc=YB"}, {"callsign=9M2AA", "dxccdmc=9M2"}},
       {"YB1AA"}},
      {"WDMTAA: Turkey in Asia only", "YB6DXC WDMTAA", "callsign_cut",
       {{"callsign=TA2AA", "dxccdmc=TA", "contdmc=AS"}, {"callsign=TA1AA", "dxccdmc=TA", "contdmc=EU"}}, {"TA2AA"}},
      {"WDMBU counts BV, WDMJD1 the entity JD1/o", "YB6DXC WDMJD1", "callsign_cut",
       {{"callsign=JD1AA", "dxccdmc=JD1/o"}, {"callsign=JD1BB", "dxccdmc=JD1/m"}}, {"JD1AA"}},
      {"WDMBU counts Taiwan", "YB6DXC WDMBU", "callsign_cut", {{"callsign=BV1AA", "dxccdmc=BV"}, {"callsign=BU1AA", "dxccdmc=BU"}},
       {"BV1AA"}},
  });
  // One of the prefix lists above contained the words DROP TABLE log. The table must still exist
  // once the views were built and queried.
  EXPECT_EQ(QueryValue(ProgramState->ldb, "select count(*) from sqlite_master where name='log'"), "1");
}

TEST_F(ClubViewsTest, Ft4dmcViewsCountTheirRules) {
  // WAB compares the prefix without its digits against this list: G4 becomes G and GW4 becomes GW,
  // which are listed, while GM4 becomes GM, which is not. The blank before 'GW' must not keep it
  // from matching.
  Dictionaries->UkPrefixes = {{"ALL", "'G','M', 'GW'"}};
  man manager;
  manager.cs = "DL2MGR";
  manager.krvcdg = "0,9";
  // The WBM view draws on this list, so it has to be in place before Create. DL3XX in the WBM case
  // is not in it and earns no row.
  Clubs->Managers = {manager};
  Create();
  // A fixed total for the family; a view that is silently not built, or an extra one, changes it
  // even if no case reads that view.
  EXPECT_EQ(QueryValue(ProgramState->ldb, "select count(*) from sqlite_master where type='view' and name like 'FT4DMC %'"),
            "51");
  // DXEAsum: on 20 m DL and F count and 1B does not, on 80 m F, on 2 m G, hence "1,2,1". WACsum:
  // EU on 20 m, NA on 40 m, AN out, so 1, 1 and 2 in all. WNZsum: four ZL3 stations are cut to 3
  // and ZL1 stays 1. In the JCA case "JD\\o" is one backslash in the stored value; the form with a
  // slash must not count.
  RunCases({
      {"DXEA and its sums: one flag per band, no count column", "FT4DMC DXEAsum", "band2||','||band20||','||band80",
       {{"dxccdmc=DL"}, {"callsign=F1AA", "dxccdmc=F"}, {"callsign=F1AA", "dxccdmc=F", "band=80M"},
        {"callsign=G1AA", "dxccdmc=G", "band=2M"}, {"callsign=1B1AB", "dxccdmc=1B"}},
       {"1,2,1"}},
      {"WACsum: the continents over all bands", "FT4DMC WACsum", "band20||','||band40||','||bandbasic",
       {{"contdmc=EU"}, {"callsign=K1AA", "contdmc=NA", "band=40M"}, {"callsign=KC4AA", "contdmc=AN"}}, {"1,1,2"}},
      {"WAA: 60 m from 21 December 2020", "FT4DMC WAA", "pfx",
       {{"callsign=OE1AA", "pfx=OE1", "dxccdmc=OE", "band=60M", "qsodate=20201220"},
        {"callsign=OE2AA", "pfx=OE2", "dxccdmc=OE", "band=60M", "qsodate=20201221"}},
       {"OE2"}},
      {"WBM: managers of the club from 17 March 2023, with their points", "FT4DMC WBM", "temp||':'||pts",
       {{"callsign=DL2MGR", "qsodate=20230316"}, {"callsign=DL2MGR", "qsodate=20230318", "time_on=1100"},
        {"callsign=DL3XX", "qsodate=20230318"}},
       {"DL2MGR:1"}},
      {"JCA: JA and the entities written with a backslash", "FT4DMC JCA", "pfx1",
       {{"callsign=JA1AA", "pfx=JA1", "dxccdmc=JA"}, {"callsign=7K3AA", "pfx=7K3", "dxccdmc=JA"},
        {"callsign=JD1AA", "pfx=JD1", "dxccdmc=JD\\o"}, {"callsign=JD1BB", "pfx=JD1", "dxccdmc=JD/o"}},
       {"JA1"}},
      {"WAB: the UK prefix list, digits removed", "FT4DMC WAB", "dxccdmc",
       {{"callsign=G4AA", "pfx=G4", "dxccdmc=M"}, {"callsign=GW4AA", "pfx=GW4", "dxccdmc=MW"},
        {"callsign=GM4AA", "pfx=GM4", "dxccdmc=MM"}},
       {"M", "MW"}},
      {"WAG: DP0-DP2 with short calls count for no prefix", "FT4DMC WAG", "pfx1",
       {{"callsign=DP0AA", "callsign_bare=DP0AA", "pfx=DP0", "dxccdmc=DL"},
        {"callsign=DP1LONGX", "callsign_bare=DP1LONGX", "pfx=DP1", "dxccdmc=DL"},
        {"callsign=DL1AA", "callsign_bare=DL1AA", "pfx=DL1", "dxccdmc=DL"}},
       {"DL", "DP"}},
      {"WVE: VO and VY whole, other prefixes by their digit", "FT4DMC WVE", "px",
       {{"callsign=VO1AA", "pfx=VO1", "dxccdmc=VE"}, {"callsign=VA3AA", "pfx=VA3", "dxccdmc=VE"},
        {"callsign=VE3BB", "pfx=VE3", "dxccdmc=VE"}},
       {"VE3", "VO1"}},
      {"WVK: call areas 1 to 8 only", "FT4DMC WVK", "px",
       {{"callsign=VK2AA", "pfx=VK2", "dxccdmc=VK"}, {"callsign=VK9AA", "pfx=VK9", "dxccdmc=VK"},
        {"callsign=VK0AA", "pfx=VK0", "dxccdmc=VK"}},
       {"VK2"}},
      {"LDA: every contact with a distance, by distance", "FT4DMC LDA", "callsign||':'||dist",
       {{"callsign=VK2AA", "dist=16000"}, {"callsign=DL2AA", "dist=800"}, {"callsign=F2AA", "dist=0"},
        {"callsign=DL2AA", "dist=800", "band=40M"}},
       {"DL2AA:800", "DL2AA:800", "VK2AA:16000"}},
      {"WNZ: at most 3 ZL3 stations, WNZsum their flags", "FT4DMC WNZsum", "ZL1||','||ZL3",
       {{"callsign=ZL1AA", "pfx=ZL1", "dxccdmc=ZL"}, {"callsign=ZL3AA", "pfx=ZL3", "dxccdmc=ZL"},
        {"callsign=ZL3BB", "pfx=ZL3", "dxccdmc=ZL"}, {"callsign=ZL3CC", "pfx=ZL3", "dxccdmc=ZL"},
        {"callsign=ZL3DD", "pfx=ZL3", "dxccdmc=ZL"}},
       {"1,3"}},
      {"BSA: at most three stations per Baltic entity (three ES, one LY)", "FT4DMC BSA", "count(*)",
       {{"callsign=ES1AA", "dxccdmc=ES"}, {"callsign=ES2AA", "dxccdmc=ES"}, {"callsign=ES3AA", "dxccdmc=ES"},
        {"callsign=ES4AA", "dxccdmc=ES"}, {"callsign=LY1AA", "dxccdmc=LY"}},
       {"4"}},
  });
  // BSA keeps three of the four ES stations.
  ASSERT_EQ(sqlite3_exec(ProgramState->ldb, Insert({"callsign=YL1AA", "dxccdmc=YL"}).c_str(), nullptr, nullptr, nullptr),
            SQLITE_OK);
  // This builds on the contacts that the last case left in the log, plus YL1AA. Grouping shows
  // that the limit of three holds for each entity: ES is cut from four to 3, and LY and YL keep
  // their one station.
  EXPECT_EQ(QueryColumn(ProgramState->ldb, "select dxccdmc||':'||count(*) from [FT4DMC BSA] group by dxccdmc", ""),
            (std::vector<std::string>{"ES:3", "LY:1", "YL:1"}));
  // Clubs is reached through a global pointer and outlives the fixture, so the manager is taken
  // out for the tests that follow.
  Clubs->Managers.clear();
}

// Contacts of `count` entities E000, E001, ... on one band.
std::vector<std::vector<std::string>> Entities(int count, const char* band) {
  std::vector<std::vector<std::string>> out;
  for (int i = 0; i < count; ++i) {
    // Adding 1000 and dropping the first digit pads the number to three places: 7 becomes "1007"
    // and then E007. The names are distinct up to a count of 1000; index 1000 would give "2000"
    // and so E000 again.
    const std::string e = "E" + std::to_string(1000 + i).substr(1);
    out.push_back({"callsign=" + e + "AA", "dxccdmc=" + e, std::string("band=") + band});
  }
  return out;
}

TEST_F(ClubViewsTest, Ft8dmcViewsCountTheirRules) {
  // BIA and ZLGS join the log against reference data, so the keys have to be there before Create.
  // One key each is enough: the cases pair it with a value that is not listed, EU-010 and RE78.
  Dictionaries->GbIota = {{"EU-005", ""}};
  Dictionaries->ZlLocators = {{"RF73", ""}};
  Create();
  // The per-band views of the award lists: 13 bands down to 2 m for WCP, WPPA, WKSA,
  // WTSA, WPSA, WCPA; 12 with 2 m for WPS, WMS; 11 for the rest; WARA, WIPA,
  // WAIA, WIIA without 60 m; WVGA only 2, 4 and 6 m.
  EXPECT_EQ(QueryValue(ProgramState->ldb, "select count(*) from sqlite_master where type='view' and name like 'FT8DMC %'"),
            "577");
  // These names and the absent ones below sit at the edges of the band ranges. The total alone
  // would not notice one band view missing while another one is built by mistake.
  for (const char* name : {"FT8DMC WCP2", "FT8DMC WKSA4", "FT8DMC WPS2", "FT8DMC WPX60", "FT8DMC WAS-160M",
                           "FT8DMC WAZ-6M", "FT8DMC WVGA4", "FT8DMC WAMP6", "FT8DMC WDRS160"})
    EXPECT_EQ(QueryValue(ProgramState->ldb, "select count(*) from sqlite_master where name=" + SqlText(name).sql), "1") << name;
  // The counterpart of the list above: WPS reaches down to 2 m but has no 4 m view, WAMP stops at
  // 6 m, and the four awards ending in 60 here have no 60 m view.
  for (const char* name : {"FT8DMC WPS4", "FT8DMC WDRS2", "FT8DMC WARA60", "FT8DMC WIPA60", "FT8DMC WAIA60",
                           "FT8DMC WIIA60", "FT8DMC WAMP4", "FT8DMC WVGA10"})
    EXPECT_EQ(QueryValue(ProgramState->ldb, "select count(*) from sqlite_master where name=" + SqlText(name).sql), "0") << name;

  // Input for the limit of 100 per band in OHCA5BAND: 101 entities on 10 m are cut to 100, and the
  // 3 on 15 m are added in full, so the case expects 103. A limit over the whole view would give
  // 100, no limit 104.
  std::vector<std::vector<std::string>> fiveBand = Entities(101, "10M");
  // The three entities on 15 m are the same E000 to E002 as on 10 m. They must count again,
  // because the view counts per band.
  for (auto& c : Entities(3, "15M")) fiveBand.push_back(c);
  // OHCA12 keeps DL1AA of 2 January over DL2BB of 5 January. In WAS-WAS the computed CT wins over
  // MA, and K2AA drops out for its four-character locator. In WQRPA the power has to be compared
  // as a number: as text, "10" would sort below "5" and count. In WATCA, E21 and HS1 both become
  // HS1 and give one row, while HS10 adds none.
  RunCases({
      {"OHCA: entities without '', 1B, D1, maritime mobile and invalid contacts", "FT8DMC OHCA", "callsign_cut||':'||dxccdmc",
       {{"callsign=DL1AA/P", "callsign_cut=DL1AA", "dxccdmc=DL"}, {"callsign=F1AA", "dxccdmc=F", "band=2M"},
        {"callsign=1B1AA", "dxccdmc=1B"}, {"callsign=D1AA", "dxccdmc=D1"}, {"callsign=G1AA", "dxccdmc=G", "mm=1"},
        {"callsign=I1AA", "dxccdmc=I", "valid_ft8dmc=0"}, {"callsign=ON1AA", "dxccdmc=ON", "band=13CM"}},
       {"DL1AA:DL", "F1AA:F"}},
      {"OHCA12: one band, the earliest contact of the entity", "FT8DMC OHCA12", "callsign_cut||':'||band",
       {{"callsign=DL2BB", "dxccdmc=DL", "band=12M", "qsodate=20230105"},
        {"callsign=DL1AA", "dxccdmc=DL", "band=12M", "qsodate=20230102"}, {"callsign=F1AA", "dxccdmc=F"}},
       {"DL1AA:12M"}},
      {"OHCA5BAND: at most 100 entities per band", "FT8DMC OHCA5BAND", "count(*)", fiveBand, {"103"}},
      {"CA: one row per band and entity", "FT8DMC CA", "band||':'||dxccdmc",
       {{"dxccdmc=DL"}, {"dxccdmc=DL", "band=40M"}, {"dxccdmc=DL", "band=60M"}}, {"20M:DL", "40M:DL"}},
      {"WCARA counts any band; WCARA20 one band", "FT8DMC WCARA20", "dxccdmc",
       {{"callsign=HI3AA", "dxccdmc=HI", "band=13CM"}, {"callsign=J3AA", "dxccdmc=J3"}, {"callsign=DL1AA", "dxccdmc=DL"}},
       {"J3"}},
      {"WCARA: no band condition", "FT8DMC WCARA", "dxccdmc",
       {{"callsign=HI3AA", "dxccdmc=HI", "band=13CM"}, {"callsign=J3AA", "dxccdmc=J3"}}, {"HI", "J3"}},
      {"WR1A: prefixes merged into M, UA and EA; listeners left out", "FT8DMC WR1A", "dx",
       {{"callsign=G1AA", "dxccdmc=G"}, {"callsign=GM1AA", "dxccdmc=MM"}, {"callsign=UA9AA", "dxccdmc=UA9"},
        {"callsign=EA8AA", "dxccdmc=EA8"}, {"callsign=OE1AA", "dxccdmc=OE", "swl=1"}, {"callsign=K1AA", "dxccdmc=K"}},
       {"EA", "M", "UA"}},
      {"WAS-WAS: the computed state first, a six-character locator", "FT8DMC WAS-WAS", "states",
       {{"callsign=K1AA", "dxccdmc=K", "state=MA", "state_calc=CT", "grid=FN31pr"},
        {"callsign=K2AA", "dxccdmc=K", "state=NY", "grid=FN30"}, {"callsign=KL7AA", "dxccdmc=KL", "state=AK", "grid=BP51ab"},
        {"callsign=K3AA", "dxccdmc=K", "state=XX", "grid=FM19ab"}},
       {"AK", "CT"}},
      {"WAS-5BAND: one row per state and band", "FT8DMC WAS-5BAND", "states||':'||band",
       {{"callsign=K1AA", "dxccdmc=K", "state=MA", "grid=FN42aa"}, {"callsign=K1AA", "dxccdmc=K", "state=MA", "grid=FN42aa", "band=40M"},
        {"callsign=K1AA", "dxccdmc=K", "state=MA", "grid=FN42aa", "band=17M"}},
       {"MA:20M", "MA:40M"}},
      {"WAZ-20M: zones with a locator", "FT8DMC WAZ-20M", "cq",
       {{"cq_calc=14", "grid=JO62"}, {"callsign=K1AA", "cq_calc=05"}, {"callsign=F1AA", "cq_calc=14", "grid=JN18", "band=40M"}},
       {"14"}},
      {"WCPT: provinces of VE, without Pfx-Prov errors or empty", "FT8DMC WCPT", "nstate",
       {{"callsign=VE3AA", "dxcc=VE", "state=ON", "error_state="}, {"callsign=VE2AA", "dxcc=VE", "state=QC", "error_state=Pfx-Prov QC"},
        {"callsign=VE7AA", "dxcc=VE", "state=", "state_calc=BC", "error_state="}, {"callsign=VE9AA", "dxcc=VE"}},
       {"BC", "ON"}},
      {"WAIPA: Italian areas from ft8area", "FT8DMC WAIPA", "fta",
       {{"callsign=I0AA", "ft8area=ITRM"}, {"callsign=VU2AA", "ft8area=INKA"}, {"callsign=I1AA", "ft8area=ITXX"}},
       {"RM"}},
      {"WPX: every prefix on ten bands; 60 m only in WPX60", "FT8DMC WPX", "pfx",
       {{"pfx=DL1", "dxccdmc=DL"}, {"callsign=F1AA", "pfx=F1", "dxccdmc=F", "band=60M"}, {"callsign=X1AA", "pfx=X1"}},
       {"DL1"}},
      {"WATCA: Thai areas as HS and the last digit", "FT8DMC WATCA", "px",
       {{"callsign=E21AA", "pfx=E21", "dxccdmc=HS"}, {"callsign=HS1AB", "pfx=HS1", "dxccdmc=HS"},
        {"callsign=HS10A", "pfx=HS10", "dxccdmc=HS"}},
       {"HS1"}},
      {"BIA and ZLGS compare with their reference tables", "FT8DMC BIA", "iota",
       {{"callsign=G1AA", "iota=EU-005"}, {"callsign=GM1AA", "iota=EU-010"}}, {"EU-005"}},
      {"ZLGS: squares of ZLloc", "FT8DMC ZLGS", "grid",
       {{"callsign=ZL1AA", "dxccdmc=ZL", "grid=RF73ab"}, {"callsign=ZL2AA", "dxccdmc=ZL", "grid=RE78"}}, {"RF73"}},
      {"WGA: maritime mobile counts; empty and dummy squares do not", "FT8DMC WGA", "grid1",
       {{"grid=JO62qm", "mm=1"}, {"callsign=F1AA", "grid=RR73"}, {"callsign=G1AA", "grid="}, {"callsign=I1AA", "grid=JN45", "band=6M"}},
       {"JO62"}},
      {"WAMA: member numbers, never 99999", "FT8DMC WAMA", "no",
       {{"ft8dmcno=123"}, {"callsign=F1AA", "ft8dmcno=99999"}}, {"FT8DMC # 123"}},
      {"WIA: without SV3/ calls", "FT8DMC WIA", "iota",
       {{"callsign=SV3/DL1AA", "iota=EU-052"}, {"callsign=SV8AA", "iota=EU-067"}}, {"EU-067"}},
      {"JSA: calls with a hyphen left out", "FT8DMC JSA", "callsign_cut",
       {{"callsign=JA1AA", "dxccdmc=JA"}, {"callsign=JA1-XX", "dxccdmc=JA"}}, {"JA1AA"}},
      {"WAASA: 9M2 and 9M8 count as 9M", "FT8DMC WAASA", "dx",
       {{"callsign=9M2AA", "dxccdmc=9M2"}, {"callsign=9M6AA", "dxccdmc=9M6"}, {"callsign=DU1AA", "dxccdmc=DU"}},
       {"9M", "DU"}},
      {"WDRS: by the bare call", "FT8DMC WDRS", "count(*)",
       {{"callsign=HI3AA", "callsign_bare=HI3AA", "dxccdmc=HI"},
        {"callsign=HI3AA/P", "callsign_cut=HI3AA/P", "callsign_bare=HI3AA", "dxccdmc=HI"}},
       {"1"}},
      {"WKSA: the entity prefix dxcc, not dxccdmc", "FT8DMC WKSA2", "callsign_cut",
       {{"callsign=HL1AA", "dxcc=HL", "band=2M"}, {"callsign=HL2AA", "dxccdmc=HL", "band=2M"}}, {"HL1AA"}},
      {"WPS: /P calls on any band, maritime mobile too", "FT8DMC WPS", "callsign",
       {{"callsign=DL1AA/P", "mm=1"}, {"callsign=DL2AA/M"}, {"callsign=DL3AA/P", "band=13CM"}}, {"DL1AA/P"}},
      {"WMS: /M calls", "FT8DMC WMS", "callsign", {{"callsign=DL1AA/P"}, {"callsign=DL2AA/M"}}, {"DL2AA/M"}},
      {"WQRPA: power above 0 and at most 5, by number", "FT8DMC WQRPA", "callsign",
       {{"callsign=DL1AA", "callsign_bare=DL1AA", "rx_pwr=5"}, {"callsign=DL2AA", "callsign_bare=DL2AA", "rx_pwr=10"},
        {"callsign=DL3AA", "callsign_bare=DL3AA", "rx_pwr=0"}, {"callsign=DL4AA", "callsign_bare=DL4AA", "rx_pwr=abc"}},
       {"DL1AA"}},
      {"WMMS: maritime mobile only", "FT8DMC WMMS", "callsign", {{"callsign=DL1AA/MM", "mm=1"}, {"callsign=DL2AA"}},
       {"DL1AA/MM"}},
      {"WSAT: QO-100 on 13 cm", "FT8DMC WSAT", "callsign",
       {{"callsign=DL1AA", "satname=QO-100", "band=13CM"}, {"callsign=DL2AA", "satname=AO-7", "band=13CM"}}, {"DL1AA"}},
      {"AFSA: stations of a continent", "FT8DMC AFSA", "callsign_cut",
       {{"callsign=ZS1AA", "contdmc=AF"}, {"callsign=DL1AA", "contdmc=EU"}}, {"ZS1AA"}},
      {"country_stations: one entity, by callsign_cut", "FT8DMC ALGSA", "callsign",
       {{"callsign=7X2AA/P", "callsign_cut=7X2AA", "dxccdmc=7X"}, {"callsign=7X2AA", "dxccdmc=7X", "qsodate=20230105"},
        {"callsign=7X3BB", "dxccdmc=7X", "band=75M"}},
       {"7X2AA/P", "7X3BB"}},
  });
  // The dictionaries outlive the fixture, so both are emptied again; otherwise the entries would
  // still be there when a later test builds its database.
  Dictionaries->GbIota.clear();
  Dictionaries->ZlLocators.clear();
}

// `count` stations <prefix>1AA, <prefix>2AA, ... of one entity on one band.
std::vector<std::vector<std::string>> Stations(int count, const std::string& prefix, const std::string& entity,
                                               const std::string& band, const std::string& pfx = "") {
  std::vector<std::vector<std::string>> out;
  // The index starts at 0 and is not padded: Stations(2, "OH", "OH", "40M") gives OH0AA and OH1AA,
  // and the twelfth station of "9K2" is 9K211AA. Two calls with the same prefix on different bands
  // repeat the same stations, which the WANZ case uses.
  for (int i = 0; i < count; ++i) {
    std::vector<std::string> c = {"callsign=" + prefix + std::to_string(i) + "AA", "dxccdmc=" + entity, "band=" + band};
    // With no prefix given the column stays out of the insert, instead of being stored as an empty
    // text.
    if (!pfx.empty()) c.push_back("pfx=" + pfx);
    out.push_back(c);
  }
  return out;
}

std::vector<std::vector<std::string>> Joined(std::initializer_list<std::vector<std::vector<std::string>>> parts) {
  std::vector<std::vector<std::string>> out;
  // Appends in the order given and drops nothing, so a station that occurs in two parts goes into
  // the log twice.
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Band matrices with their sums, the quota views and the views of the reference maps.
TEST_F(ClubViewsTest, Ft8dmcMatrixQuotaAndMapViews) {
  // SSA uses the list of "MM", so GM4AA counts and G4AA does not, although both contacts have the
  // entity MM. WWSA finds no list for its entity; the view must still exist and return no rows.
  Dictionaries->UkPrefixes = {{"ALL", "'G','M'"}, {"MM", "'GM','MM'"}, {"M", "'G','M'"}};  // no "MW"
  // WMSC40 takes its stations from the CN list: CN2SES on 40 m counts, CN2XX is not listed, and
  // CN8SES is on the wrong band. WABCS has no entry to draw on and returns nothing.
  Dictionaries->SesDates = {{"CN", ftaa{"", "", "'CN2SES','CN8SES'"}}};                 // no "E7"
  // The FTDMC views are built from this table, one for each usable year, with first day, last day
  // and the list of stations. The last day is included: DL19SES counts on 20191231, while DA0SES
  // on 20200101 is a day late.
  Dictionaries->FtaaDates = {{"2019", ftaa{"20190101", "20191231", "'DL19SES','DA0SES'"}},
                             {"2020", ftaa{"20200101", "20201231", "'DL20SES'"}},
                             {"2021", ftaa{"20210101", "", "'DL21SES'"}}};  // no end: no view
  man manager;
  manager.cs = "DL2MGR";
  // A former call of the same manager. In the WAAM case one contact is with DL9OLD and another
  // with DL2MGR; both fall to one row under the current call with 1 point, not two.
  manager.precs = "DL9OLD";
  manager.krvcdg = "6";
  Clubs->Managers = {manager};
  Create();
  sqlite3* db = ProgramState->ldb;
  // The 577 views of the test above, which sets no event years, plus the two FTDMC views of 2019
  // and 2020.
  EXPECT_EQ(QueryValue(db, "select count(*) from sqlite_master where type='view' and name like 'FT8DMC %'"), "579");
  EXPECT_EQ(QueryColumn(db, "select name from sqlite_master where name like 'FT8DMC FTDMC%' order by name", ""),
            (std::vector<std::string>{"FT8DMC FTDMC_2019", "FT8DMC FTDMC_2020"}));
  // Without a date the text after "where" is the first condition.
  EXPECT_NE(ViewSql("FT8DMC WAGCCtemp").find("WHERE [dxccdmc] IN"), std::string::npos);

  const std::vector<std::string> oe = {"dxccdmc=OE"};
  // The quota cases send more stations than a rule takes. WKS: 12 on 12 m are cut to 10, plus 3 on
  // 20 m, so "10,3,13". WPA: 6 on 20 m become 5, plus 1 on 40 m, so 6 in all. WANZ: ZL1 is 4 of 6
  // on 20 m plus 1 on 40 m, making 5; ZL4 is 1 of 2; the 20 m sum is 4 + 1 + 1 = 6. WAGCC20sum
  // reads the rows before the quota and shows 22, WAGCCsum after it and shows 20.
  RunCases({
      {"WAA: 60 m counts from 21 December 2020", "FT8DMC WAA", "pfx||':'||band||':'||band60",
       {{"callsign=OE1AA", "pfx=OE1", "dxccdmc=OE", "band=60M", "qsodate=20201220"},
        {"callsign=OE2AA", "pfx=OE2", "dxccdmc=OE", "band=60M", "qsodate=20201221"},
        {"callsign=OE2AA", "pfx=OE2", "dxccdmc=OE", "band=20M"}},
       {"OE2:20M:0", "OE2:60M:1"}},
      {"WAAsum: the flags per band and the areas over all bands", "FT8DMC WAAsum",
       "band20||','||band60||','||band80||','||bandbasic",
       {{"callsign=OE1AA", "pfx=OE1", "dxccdmc=OE"}, {"callsign=OE3AA", "pfx=OE3", "dxccdmc=OE"},
        {"callsign=OE3AA", "pfx=OE3", "dxccdmc=OE", "band=80M"}},
       {"2,0,1,2"}},
      {"A sum view over an empty list: no sums, a count of 0", "FT8DMC WACsum", "coalesce(band20,'-')||','||bandbasic",
       {}, {"-,0"}},
      {"WAJCA: JD written with a backslash", "FT8DMC WAJCA", "pfx1",
       {{"callsign=JD1AA", "pfx=JD1", "dxccdmc=JD\\o"}, {"callsign=JD1BB", "pfx=JD1", "dxccdmc=JD/o"},
        {"callsign=7K3AA", "pfx=7K3", "dxccdmc=JA", "band=40M"}},
       {"JA1", "JA1"}},
      {"WAGB: the UK list of ALL, digits removed", "FT8DMC WAGB", "dxccdmc",
       {{"callsign=G4AA", "pfx=G4", "dxccdmc=M"}, {"callsign=GW4AA", "pfx=GW4", "dxccdmc=MW"}}, {"M"}},
      {"WCISsum: UA, UA2, UA9 and R1FJ are one state", "FT8DMC WCISsum", "cis20||','||cis",
       {{"callsign=UA1AA", "dxccdmc=UA"}, {"callsign=UA9AA", "dxccdmc=UA9"}, {"callsign=UA2AA", "dxccdmc=UA2"},
        {"callsign=EU1AA", "dxccdmc=EU"}},
       {"2,2"}},
      {"WGCS: only the six headquarters stations", "FT8DMC WGCSsum", "gcs20||','||gcsbasic",
       {{"callsign=A71A", "callsign_bare=A71A"}, {"callsign=A71A/P", "callsign_bare=A71A", "qsodate=20230301"},
        {"callsign=A71B", "callsign_bare=A71B"}},
       {"1,1"}},
      {"WSCA-WSCA: at most five stations per entity", "FT8DMC WSCA-WSCA", "count(*)",
       Joined({Stations(7, "LA", "LA", "20M"), Stations(2, "OH", "OH", "40M")}), {"7"}},
      {"WSCA-40M: five per entity on the band", "FT8DMC WSCA-40M", "count(*)",
       Joined({Stations(7, "LA", "LA", "40M"), Stations(2, "OH", "OH", "40M"), Stations(3, "SM", "SM", "20M")}), {"7"}},
      {"WDRA: three stations per Danube entity", "FT8DMC WDRA", "count(*)",
       Joined({Stations(5, "DL", "DL", "20M"), Stations(1, "HA", "HA", "20M")}), {"4"}},
      {"WKS: ten stations on 12 m as on every band", "FT8DMC WKSsum", "ls12||','||ls20||','||ls",
       Joined({Stations(12, "9K2", "9K", "12M"), Stations(3, "9K3", "9K", "20M")}), {"10,3,13"}},
      {"WTCAA: one temp row per area and band; WTCAAsum counts the areas", "FT8DMC WTCAAsum", "ls20||','||ls",
       Joined({Stations(12, "TA1", "TA", "20M", "TA1"), Stations(1, "TA2", "TA", "40M", "TA2")}), {"1,2"}},
      {"WAGCC: twenty per state; the band sums count every temp row", "FT8DMC WAGCC20sum", "sA7",
       Stations(22, "A71", "A7", "20M"), {"22"}},
      {"WAGCCsum: the quota view stops at twenty", "FT8DMC WAGCCsum", "sA7||','||s9K",
       Stations(22, "A71", "A7", "20M"), {"20,0"}},
      {"WPA: five Philippine stations per band", "FT8DMC WPAsum", "band20||','||band40||','||bandbasic",
       Joined({Stations(6, "DU1", "DU", "20M"), Stations(1, "DU2", "DU", "40M")}), {"5,1,6"}},
      {"WANZ: 4 ZL1, 3 ZL2, 2 ZL3 and 1 ZL4 per band", "FT8DMC WANZsum", "ZL1||','||ZL2||','||ZL4||','||band20",
       Joined({Stations(6, "ZL1", "ZL", "20M", "ZL1"), Stations(1, "ZL2", "ZL", "20M", "ZL2"),
               Stations(2, "ZL4", "ZL", "20M", "ZL4"), Stations(1, "ZL1", "ZL", "40M", "ZL1")}),
       {"5,1,1,6"}},
      {"NZTD: areas, territories and ZL5/ZL9", "FT8DMC NZTD", "pfx1",
       {{"callsign=ZL1AA", "pfx=ZL1", "dxccdmc=ZL"}, {"callsign=ZM4AA", "pfx=ZM4", "dxccdmc=ZL"},
        {"callsign=ZL5AA", "pfx=ZL5", "dxccdmc=ZL"}, {"callsign=ZL7AA", "pfx=ZL7", "dxccdmc=ZL7"},
        {"callsign=E51AA", "pfx=E51", "dxccdmc=E5/s"}, {"callsign=ZL9AA", "pfx=ZL9", "dxccdmc=ZL9"},
        {"callsign=KC4AA", "pfx=KC4", "dxccdmc=CE9"}},
       {"E5", "ZL1", "ZL5/ZL9", "ZL7", "ZM"}},
      {"CJCA-OFFICER over an empty log: one row per place", "FT8DMC CJCA-OFFICER", "coalesce(callsign,'-')", {},
       {"-", "-", "-", "-", "-", "-"}},
      {"CJCA-ADMIRAL: the places worked carry a call sign", "FT8DMC CJCA-ADMIRAL", "count(callsign)",
       {{"callsign=YJ0AA", "dxccdmc=YJ"}, {"callsign=CE8AA", "pfx=CE8", "dxccdmc=CE"}, {"callsign=CE3AA", "pfx=CE3", "dxccdmc=CE"}},
       {"2"}},
      {"FTDMC_2019: the year's stations per band, inside the year", "FT8DMC FTDMC_2019", "callsign_cut||':'||band",
       {{"callsign=DL19SES", "qsodate=20190505"}, {"callsign=DL19SES", "band=40M", "qsodate=20191231"},
        {"callsign=DA0SES", "qsodate=20200101"},
        {"callsign=DL20SES", "qsodate=20190505"}},
       {"DL19SES:20M", "DL19SES:40M"}},
      {"SSA, WESA: the entity and its prefix list", "FT8DMC SSA", "callsign_cut",
       {{"callsign=GM4AA", "pfx=GM4", "dxccdmc=MM"}, {"callsign=G4AA", "pfx=G4", "dxccdmc=MM"}}, {"GM4AA"}},
      {"WWSA: no list, no rows", "FT8DMC WWSA", "callsign_cut", {{"callsign=GW4AA", "pfx=GW4", "dxccdmc=MW"}}, {}},
      {"WABCS: no list, no rows", "FT8DMC WABCS", "callsign_cut", {{"callsign=E70SES", "dxccdmc=E7"}}, {}},
      {"WMSC40: the special-event stations of Morocco on one band", "FT8DMC WMSC40", "callsign",
       {{"callsign=CN2SES", "callsign_bare=CN2SES", "dxccdmc=CN", "band=40M"},
        {"callsign=CN8SES", "callsign_bare=CN8SES", "dxccdmc=CN"}, {"callsign=CN2XX", "callsign_bare=CN2XX", "dxccdmc=CN", "band=40M"}},
       {"CN2SES"}},
      {"WAAM: current and previous call are one manager, from 12 July 2017", "FT8DMC WAAM", "temp||':'||pts",
       {{"callsign=DL9OLD", "qsodate=20180101"}, {"callsign=DL2MGR", "qsodate=20190101"},
        {"callsign=DL2MGR", "qsodate=20170711", "band=40M"}},
       {"DL2MGR:1"}},
      {"WAAM: a contact on 11 July 2017 does not count", "FT8DMC WAAM", "temp",
       {{"callsign=DL2MGR", "qsodate=20170711"}}, {}},
  });
  // Empties what the test put into the shared dictionaries and the manager list, so that view
  // counts and prefix lists of later tests do not depend on the order in which tests run.
  Dictionaries->UkPrefixes.clear();
  Dictionaries->SesDates.clear();
  Dictionaries->FtaaDates.clear();
  Clubs->Managers.clear();
}

// The FT8DMC views look their date up under their own code, the WAS and WAZ
// band views under "WAS" and "WAZ"; the closing word is the view's own.
TEST_F(ClubViewsTest, Ft8dmcSanctionClauses) {
  // The records have to exist before Create, because the date becomes part of the view text. Each
  // award gets a different date, so a clause found in a view also shows which record it came from.
  AddSanction("DL9QXZ", Club_FT8DMC, "WAS", "20210101");
  AddSanction("DL9QXZ", Club_FT8DMC, "OHCA5BAND", "20220202");
  AddSanction("DL9QXZ", Club_FT8DMC, "WAIPA", "20230303");
  AddSanction("DL9QXZ", Club_FT4DMC, "OHCA", "20240404");  // another club's record
  AddSanction("DL9QXZ", Club_FT8DMC, "WSCA", "20190909");
  AddSanction("DL9QXZ", Club_FT8DMC, "CJCA", "20180808");
  AddSanction("DL9QXZ", Club_FT8DMC, "FTDMC_2019", "20190303");
  // The view FTDMC_2019 is built only if its year is in this table; without the entry the sanction
  // record above would have no view to apply to.
  Dictionaries->FtaaDates = {{"2019", ftaa{"20190101", "20191231", "'DL19SES'"}}};
  Create();
  // The entries can go at once, since the views carry the dates and call signs in their own text
  // and this test just reads that text.
  Dictionaries->FtaaDates.clear();
  // Temp views look their date up under the award; quota and sum views have none.
  EXPECT_NE(ViewSql("FT8DMC WSCAtemp").find("where qsodate>=20190909 And dxccdmc in ('LA'"), std::string::npos);
  // WSCA-WSCA limits the rows of its temp view, where the date has already been applied, so the
  // clause is not repeated here.
  EXPECT_EQ(ViewSql("FT8DMC WSCA-WSCA").find("qsodate>="), std::string::npos);
  // Both limits stand side by side: the sanction date narrows the year from its start, so here
  // contacts count from 3 March to 31 December 2019.
  EXPECT_NE(ViewSql("FT8DMC FTDMC_2019").find("where qsodate>=20190303 And qsodate BETWEEN 20190101 And 20191231"),
            std::string::npos);
  // The CJCA classes carry the clause of "CJCA" in every slice.
  const std::string sailor = ViewSql("FT8DMC CJCA-SAILOR");
  // Counts how often the clause occurs, because finding it once would not show that it is in every
  // slice. Each search starts one character after the last hit and the loop ends at npos.
  size_t cjca = 0;
  for (size_t p = sailor.find("where qsodate>=20180808 And dxccdmc"); p != std::string::npos;
       p = sailor.find("where qsodate>=20180808 And dxccdmc", p + 1))
    ++cjca;
  EXPECT_EQ(cjca, 5u) << sailor;
  // One record under "WAS" reaches the overall view, a single-band view and the WARC view alike;
  // none of them has a record under its own full name.
  for (const char* v : {"FT8DMC WAS-WAS", "FT8DMC WAS-6M", "FT8DMC WAS-WARC"})
    EXPECT_NE(ViewSql(v).find("where qsodate>=20210101 And dxccdmc in ('K','KH6','KL')"), std::string::npos) << v;
  const std::string fiveBand = ViewSql("FT8DMC OHCA5BAND");
  // The view joins five selects, one per band, and each filters the log for itself. A select
  // without the date would let older contacts of its band count.
  size_t clauses = 0;
  for (size_t p = fiveBand.find("where qsodate>=20220202 And dxccdmc"); p != std::string::npos;
       p = fiveBand.find("where qsodate>=20220202 And dxccdmc", p + 1))
    ++clauses;
  EXPECT_EQ(clauses, 5u) << fiveBand;
  // The limit stands inside the brackets of each select. SQLite allows a LIMIT on a compound
  // select only at its end, where it would cap all bands together, so the limit per band needs its
  // own subquery. The line ends in the view are CR LF.
  EXPECT_NE(fiveBand.find("LIMIT 100)\r\nUNION ALL\r\nSelect"), std::string::npos);
  // The text is compared literally, including the two blanks after "where".
  EXPECT_NE(ViewSql("FT8DMC WAIPA").find("where  qsodate>=20230303 AND substr(ft8area,1,2) = 'IT'"), std::string::npos);
  EXPECT_EQ(ViewSql("FT8DMC WAIPA144").find("qsodate>="), std::string::npos);
  // OHCA has a record only under the other club and FT8DMC has one only for OHCA5BAND. Neither may
  // leak in: the club and the whole code must match, not just the beginning of the name.
  EXPECT_NE(ViewSql("FT8DMC OHCA").find("where dxccdmc not in ('','1B','D1')"), std::string::npos);
  EXPECT_EQ(ViewSql("FT8DMC WAZ-WAZ").find("qsodate>="), std::string::npos);
}

// Each view looks its sanction up under its own code and its club; NDG-WARB's
// clause is its whole WHERE, and the base view [NDG] makes none.
TEST_F(ClubViewsTest, SanctionClausesUseEachViewsCodeAndClub) {
  // Puts the award first and fixes the call sign to the one SetUp enters as the user's.
  auto sanction = [](const char* award, int club, const char* eff) { AddSanction("DL9QXZ", club, award, eff); };
  Create();
  // Without a record NDG-WARB has no condition of its own, so no empty WHERE may be left between
  // the source view and its GROUP BY. NDG-WAB keeps its PY0A condition either way.
  EXPECT_NE(ViewSql("NDG-WARB").find("from NDG Group by regio"), std::string::npos) << ViewSql("NDG-WARB");
  EXPECT_NE(ViewSql("NDG-WAB").find("from NDG WHERE nstate<>'PY0A'"), std::string::npos);
  // The first build shows the views without any sanction. Stored views do not change when records
  // are added, so the database is closed here and created anew after the records are in.
  CloseCheckDatabase(true);
  sanction("CDG-DXCA", Club_CDG, "20210101");
  sanction("NDG-WARB", Club_NDG, "20220202");
  sanction("NDG-WAB", Club_NDG, "20220303");
  sanction("CDG-WAC", Club_NDG, "20230303");  // the other club's record
  // BCS keeps one code for the club: this single record must appear in all four BCS views tested
  // below.
  sanction("SUSPENSION", Club_BCS, "20240404");
  sanction("ICAA3", Club_YB6DXC, "20250505");
  Create();
  EXPECT_NE(ViewSql("CDG-DXCA").find("where qsodate>=20210101 And dxcc not in"), std::string::npos);
  // The WAC record was filed under NDG, so the CDG view must start directly with its own
  // condition.
  EXPECT_NE(ViewSql("CDG-WAC").find("where cont not in"), std::string::npos);
  EXPECT_NE(ViewSql("NDG-WARB").find("from NDG where qsodate>=20220202 Group by regio"), std::string::npos);
  // With a date, the clause supplies the WHERE and the view's own condition follows after And; the
  // two must not produce a second WHERE.
  EXPECT_NE(ViewSql("NDG-WAB").find("WHERE qsodate>=20220303 And nstate<>'PY0A'"), std::string::npos);
  EXPECT_EQ(ViewSql("NDG").find("qsodate>="), std::string::npos);
  for (const char* v : {"BCS WAC", "BCS MBCSA", "BCS SASA", "BCS BPA"})
    EXPECT_NE(ViewSql(v).find("where qsodate>=20240404 "), std::string::npos) << v;
  EXPECT_NE(ViewSql("YB6DXC ICAA3").find("where qsodate>=20250505 And substr"), std::string::npos);
  // IG20A looks under its own code, so the ICAA3 record does not touch it.
  EXPECT_EQ(ViewSql("YB6DXC IG20A").find("qsodate>="), std::string::npos);
}

// ERC: the country template and its variants, the general awards and the
// timed events, one table of cases per kind.
struct ErcViewsTest : ClubViewsTest {
  void SetUp() override {
    // The base SetUp runs first to prepare the data directory and the user. The locator tables
    // follow here and not in the tests, so that they are in place for each ERC test when it calls
    // Create.
    ClubViewsTest::SetUp();
    // Squares of four characters. The grid views compare the start of a contact's locator with
    // them: in GRIDEA, IN80AA and IN80BB both fall to IN80 and give one row, and JN11 is not
    // listed.
    Dictionaries->EaLocators = {{"IN80", ""}, {"IM99", ""}};
    Dictionaries->JaLocators = {{"PM95", ""}};
    Dictionaries->DlLocators = {{"JO62", ""}};
    Dictionaries->LuLocators = {{"GF05", ""}};
    Dictionaries->UsLocators = {{"FN31", ""}};
  }
};

int CountViews(const std::string& like) {
  // In LIKE an underscore stands for any one character. The escape sign lets a caller ask for a
  // real one, as in "ERC WD!_EA6%"; the percent sign keeps its meaning. A pattern without a
  // percent sign matches one full name.
  return std::stoi(QueryValue(ProgramState->ldb, "select count(*) from sqlite_master where type='view' and name like " +
                                                     SqlText(like).sql + " escape '!'"));
}

TEST_F(ErcViewsTest, CountryTemplateAndItsVariantsCountStations) {
  Create();
  // The views have a column whose name is the text min(qsodate). The double quotes make SQLite
  // read it as that column. Without them it would be the aggregate function over a column the view
  // may not have, and would fold all rows into one.
  const char* station = "callsign||':'||\"min(qsodate)\"";
  // Shared by the all-band and the 40 m case. The three VE3AA contacts have one cut call and give
  // one row; its earliest day, 20230102, is the contact on 40 m, so both views show the same
  // result. Each of the other contacts breaks one rule.
  const std::vector<std::vector<std::string>> ve = {
      {"callsign=VE3AA", "dxccdmc=VE", "qsodate=20230105"},
      {"callsign=VE3AA", "dxccdmc=VE", "qsodate=20230102", "band=40M"},
      {"callsign=VE3AA/P", "callsign_cut=VE3AA", "dxccdmc=VE", "qsodate=20230110"},
      {"callsign=VE1-B", "dxccdmc=VE"},
      {"callsign=VE2MM", "dxccdmc=VE", "mm=1"},
      {"callsign=VE4XX", "dxccdmc=VE", "valid_erc=0"},
      {"callsign=VE5AA", "dxccdmc=VE", "band=2M"},
      {"callsign=VE6AA", "dxccdmc=VE", "band=4M"}};
  // Where an award's all-band view and its band views follow different rules, the same contact
  // runs against both: BY1-AA counts in WDCHI but not in WDCHI20, UA1AA/MM counts in DIR20 but not
  // in DIR. Making the two kinds uniform would fail one of each pair. In OFFICER the second EA4OFA
  // contact of the same band and day adds no row, the one on 2 m does.
  RunCases({
      {"template: one row per cut call with its earliest day; hyphen, mm, invalid, 2 m and 4 m left out", "ERC WDVE",
       station, ve, {"VE3AA:20230102"}},
      {"template per band: only the band's contacts", "ERC WDVE40", station, ve, {"VE3AA:20230102"}},
      {"WDBR: 4 m counts in the all-band view and in the only 4 m view", "ERC WDBR4", "callsign",
       {{"callsign=PY1AA", "dxccdmc=PY", "band=4M"}, {"callsign=PY2AA", "dxccdmc=PY"}}, {"PY1AA"}},
      {"WDOC: the continent, 4 m only in the all-band view", "ERC WDOC", "callsign",
       {{"callsign=VK1AA", "contdmc=OC", "band=4M"}, {"callsign=ZL1AA", "contdmc=OC"}, {"callsign=JA1AA", "contdmc=AS"}},
       {"VK1AA", "ZL1AA"}},
      {"WDYB9: the state list, an empty state does not count", "ERC WDYB9", "callsign",
       {{"callsign=YB9AA", "dxccdmc=YB", "state=BA"}, {"callsign=YB9BB", "dxccdmc=YB"},
        {"callsign=YB1AA", "dxccdmc=YB", "state=JB"}},
       {"YB9AA"}},
      {"WDIT9: the WAE entity column", "ERC WDIT9", "callsign",
       {{"callsign=IT9AA", "dxccdmc=I", "waedmc=IT9"}, {"callsign=I1AA", "dxccdmc=I", "waedmc=I"}}, {"IT9AA"}},
      {"WDARP and WDQRP: the full call's suffix, nothing after it", "ERC WDQRP", "callsign",
       {{"callsign=DL1AA/QRP", "callsign_cut=DL1AA"}, {"callsign=DL2AA/QRP/P", "callsign_cut=DL2AA"}}, {"DL1AA/QRP"}},
      {"WDARP", "ERC WDARP20", "callsign",
       {{"callsign=F1AA/P", "callsign_cut=F1AA"}, {"callsign=F2AA/P-1", "callsign_cut=F2AA"}}, {"F1AA/P"}},
      {"grid: listed squares of the entity, one row per square, hyphen counts", "ERC GRIDEA", "grid",
       {{"callsign=EA1AA", "dxccdmc=EA", "grid=IN80AA"}, {"callsign=EA8-AA", "dxccdmc=EA8", "grid=IM99"},
        {"callsign=EA2AA", "dxccdmc=EA", "grid=IN80BB"}, {"callsign=EA3AA", "dxccdmc=EA", "grid=JN11"},
        {"callsign=CT1AA", "dxccdmc=CT", "grid=IM99"}},
       {"IM99", "IN80"}},
      {"GRIDDL shows the square's earliest day", "ERC GRIDDL20", "grid||':'||\"min(qsodate)\"",
       {{"dxccdmc=DL", "grid=JO62", "qsodate=20230301"}, {"callsign=DL2AA", "dxccdmc=DL", "grid=JO62", "qsodate=20230201"}},
       {"JO62:20230201"}},
      {"GRIDLU per band", "ERC GRIDLU20", "grid", {{"callsign=LU1AA", "dxccdmc=LU", "grid=GF05"}}, {"GF05"}},
      {"WDMM: maritime mobile stations of any entity", "ERC WDMM", "callsign",
       {{"callsign=DL1AA/MM", "callsign_cut=DL1AA", "mm=1"}, {"callsign=DL2AA"}}, {"DL1AA/MM"}},
      {"OFFICER: one row per officer, band and day, on any band of the set", "ERC OFFICER", "callsign||':'||band",
       {{"callsign=EA4OFA"}, {"callsign=EA4OFA", "time_on=120000"}, {"callsign=EA4OFA", "band=2M"},
        {"callsign=EA4OFT-1", "callsign_cut=EA4OFT"}, {"callsign=EA4XX"}},
       {"EA4OFA:20M", "EA4OFA:2M", "EA4OFT-1:20M"}},
      {"MEMA: the one station on any band, hyphen included", "ERC MEMA", "callsign",
       {{"callsign=EA4MEM-2", "callsign_cut=EA4MEM", "band=70CM"}, {"callsign=EA4MEA"}}, {"EA4MEM-2"}},
      {"A: the all-band view counts a hyphenated call ...", "ERC WDCHI", "callsign",
       {{"callsign=BY1-AA", "callsign_cut=BY1AA", "dxccdmc=BY"}}, {"BY1-AA"}},
      {"... its per-band view does not", "ERC WDCHI20", "callsign",
       {{"callsign=BY1-AA", "callsign_cut=BY1AA", "dxccdmc=BY"}}, {}},
      {"D: DIR's per-band views count maritime mobile ...", "ERC DIR20", "callsign",
       {{"callsign=UA1AA/MM", "callsign_cut=UA1AA", "dxccdmc=UA", "mm=1"}}, {"UA1AA/MM"}},
      {"... its all-band view does not", "ERC DIR", "callsign",
       {{"callsign=UA1AA/MM", "callsign_cut=UA1AA", "dxccdmc=UA", "mm=1"}}, {}},
      {"Y: DII shows the cut call and takes hyphens", "ERC DII", "callsign_cut",
       {{"callsign=YB1-AA/P", "callsign_cut=YB1AA", "dxccdmc=YB"}}, {"YB1AA"}},
      {"G: WDGB's 10 m view", "ERC WDGB10", "callsign",
       {{"callsign=G1AA", "dxccdmc=M", "band=10M"}, {"callsign=G2AA", "dxccdmc=M"}}, {"G1AA"}},
  });
  // Names that run together stay the awards' own.
  EXPECT_EQ(CountViews("ERC WDKH6%"), 12);
  // The escaped underscore matters here: unescaped it would also accept any other character in
  // that place and could count another award's views.
  EXPECT_EQ(CountViews("ERC WD!_EA6%"), 12);
  EXPECT_EQ(CountViews("ERC WDOC%"), 12);
  // One more than the awards above, for the 4 m view that WDBR has in addition.
  EXPECT_EQ(CountViews("ERC WDBR%"), 13);
  EXPECT_EQ(CountViews("ERC MEMA%"), 1);
  EXPECT_EQ(CountViews("ERC %"), 369 + 2198);  // no timed event in this pack
  EXPECT_NE(ViewSql("ERC WDFR20").find(",band,mode From log where dxccdmc = 'F' and not"), std::string::npos);
  // Grouping by the cut call is what makes a station worked as VE3AA and VE3AA/P one row in views
  // of this kind.
  EXPECT_NE(ViewSql("ERC WDHC20").find("GROUP BY callsign_cut ORDER BY"), std::string::npos);
  EXPECT_NE(ViewSql("ERC WDHC").find(" AND mm = 0 And band in ('4M',"), std::string::npos);
}

TEST_F(ErcViewsTest, GeneralViewsCountTheirRules) {
  Create();
  // In DCA, TI3AA keeps the default day 20230101 and so beats TI2AA of 1 March. In DCM, NA and SA
  // both show as AM but on different bands, giving two rows with flags 10 and 01. DCMsum has five
  // continents on 20 m and EU again on 4 m: 5, 1 and, over all bands, still 5. In WAJCAsum 7K2
  // joins JA1, so 20 m has one area and the total with JA2 is 2.
  RunCases({
      {"DCA: listed entities on any band, earliest contact", "ERC DCA", "dxccdmc||':'||\"min(qsodate)\"",
       {{"callsign=TI2AA", "dxccdmc=TI", "qsodate=20230301", "band=2M"}, {"callsign=TI3AA", "dxccdmc=TI"},
        {"callsign=PY1AA", "dxccdmc=PY"}, {"callsign=XE1AA", "dxccdmc=XE", "mm=1"}},
       {"TI:20230101"}},
      {"DPUE per band", "ERC DPUE-40M", "dxccdmc",
       {{"callsign=OE1AA", "dxccdmc=OE", "band=40M"}, {"callsign=ON1AA", "dxccdmc=ON"}}, {"OE"}},
      {"DPTROS: ROS contacts only, cut call shown", "ERC DPTROS", "callsign_cut",
       {{"callsign=F1AA/P", "callsign_cut=F1AA", "dxccdmc=F", "mode=ROS"}, {"callsign=G1AA", "dxccdmc=M"}}, {"F1AA"}},
      {"DXCC per band", "ERC DXCC2", "dxccdmc",
       {{"callsign=F1AA", "dxccdmc=F", "band=2M"}, {"callsign=G1AA", "dxccdmc=M"}}, {"F"}},
      {"DIM: distinct bare calls since 2010", "ERC DIM", "callsign",
       {{"callsign_bare=DL1AA", "qsodate=20100101"}, {"callsign_bare=DL1AA", "qsodate=20120101"},
        {"callsign_bare=DL2AA", "qsodate=20091231"}},
       {"DL1AA"}},
      {"MERC: one row per member number, maritime mobile too", "ERC MERC", "erc",
       {{"ercno=15", "mm=1"}, {"callsign=EA1AA", "ercno=99999"}}, {"ERC # 15"}},
      {"WAS: computed state first, a six-character locator", "ERC WAS", "states",
       {{"callsign=W1AA", "dxccdmc=K", "state=NY", "state_calc=CT", "grid=FN31AA"},
        {"callsign=W2AA", "dxccdmc=K", "state=NY", "grid=FN31"}, {"callsign=W3AA", "dxccdmc=K", "state=DC", "grid=FM18AA"},
        {"callsign=W4AA", "dxccdmc=K", "state=GA", "grid=EM73AA", "band=75M"}},
       {"CT", "GA"}},
      {"WAS per band has no 75 m", "ERC WAS20", "states",
       {{"callsign=W1AA", "dxccdmc=K", "state=NY", "grid=FN31AA"}}, {"NY"}},
      {"DCM: the Americas as one, Antarctica out, the band flags", "ERC DCM", "conti||':'||dcm20||dcm40",
       {{"contdmc=NA", "callsign=W1AA"}, {"contdmc=SA", "callsign=PY1AA", "band=40M"}, {"contdmc=AN"}},
       {"AM:10", "AM:01"}},
      {"DCMsum: at most 5 per band, 4 m counted, distinct continents", "ERC DCMsum", "dcm20||','||dcm4||','||dcmbasic",
       {{"contdmc=AF", "callsign=A1"}, {"contdmc=AS", "callsign=A2"}, {"contdmc=EU", "callsign=A3"},
        {"contdmc=NA", "callsign=A4"}, {"contdmc=OC", "callsign=A5"}, {"contdmc=EU", "callsign=A6", "band=4M"}},
       {"5,1,5"}},
      {"DEA: EB5 is area EA5, two-character prefixes left out", "ERC DEA", "pfx1",
       {{"callsign=EB5AA", "pfx=EB5", "dxccdmc=EA"}, {"callsign=EA1A", "pfx=EA", "dxccdmc=EA"}}, {"EA5"}},
      {"WAJCA: 7K2 to 7N4 are JA1; sums by band", "ERC WAJCAsum", "band20||','||bandbasic",
       {{"callsign=7K2AAA", "pfx=7K2", "dxccdmc=JA"}, {"callsign=JA1AA", "pfx=JA1", "dxccdmc=JA"},
        {"callsign=JA2AA", "pfx=JA2", "dxccdmc=JA", "band=40M"}},
       {"1,2"}},
      {"WGA: squares, maritime mobile counts, placeholders do not", "ERC WGA", "grid1",
       {{"grid=JO62AA", "mm=1"}, {"callsign=DL2AA", "grid=RR73"}, {"callsign=DL3AA", "grid=JO62BB"}}, {"JO62"}},
      {"WGUSA: listed US squares", "ERC WGUSA20", "\"substr(grid,1,4)\"",
       {{"callsign=W1AA", "dxcc=K", "grid=FN31"}, {"callsign=W2AA", "dxcc=K", "grid=FN32"}}, {"FN31"}},
      {"WDAS: 2 m counts in the all-band view only", "ERC WDAS", "callsign",
       {{"callsign=JA1AA", "contdmc=AS", "band=2M"}}, {"JA1AA"}},
  });
  // Asia has one view more than South America, so the counts of the two continents must not be
  // merged into one rule.
  EXPECT_EQ(CountViews("ERC WDAS%"), 13);
  EXPECT_EQ(CountViews("ERC WDSA%"), 12);
  EXPECT_EQ(CountViews("ERC DXCC%"), 13);
  // The 2 m contact that counts in WDAS has no band view of its own; without a percent sign this
  // asks for exactly that name.
  EXPECT_EQ(CountViews("ERC WDAS2"), 0);
}

// An open event runs to today, a closed one to its end; the data pack's record
// stays as it was.
TEST_F(ErcViewsTest, TimedEventsCoverTheirWindow) {
  Dictionaries->ErcaaDates = {{"XANN", {"20200101", "", "'EA4ANN','EA4XYZ'"}},
                              {"XOLD", {"20200101", "20200131", "'EA4OLD'"}}};
  Create();
  // Create works out the end day of an open event for the view text. If it wrote that day back,
  // the event would be closed for the next build, which would then stop at an old date.
  EXPECT_EQ(Dictionaries->ErcaaDates.at("XANN").Enddate, "");
  EXPECT_EQ(CountViews("ERC XANN%"), 14);
  EXPECT_EQ(CountViews("ERC XOLD%"), 14);
  // One log for both events and all three cases. Two contacts miss their window by a day: EA4XYZ
  // on 20191231 is before the start, EA4OLD on 20200201 after the end. The three EA4ANN contacts
  // differ in band or day and give three rows. They are from January 2024, so the system clock
  // must not be set earlier than that.
  const std::vector<std::vector<std::string>> contacts = {
      {"callsign=EA4ANN", "qsodate=20240101", "band=2M"}, {"callsign=EA4ANN", "qsodate=20240101", "time_on=1200"},
      {"callsign=EA4ANN", "qsodate=20240102"},            {"callsign=EA4XYZ", "qsodate=20191231"},
      {"callsign=EA4OLD", "qsodate=20200115"},            {"callsign=EA4OLD", "qsodate=20200201"}};
  RunCases({
      {"open event: every band and day up to today", "ERC XANN", "callsign||':'||band||':'||qsodate", contacts,
       {"EA4ANN:20M:20240101", "EA4ANN:20M:20240102", "EA4ANN:2M:20240101"}},
      {"open event, 2 m view", "ERC XANN2", "qsodate", contacts, {"20240101"}},
      {"closed event ends on its last day", "ERC XOLD", "qsodate", contacts, {"20200115"}},
  });
}

TEST_F(ErcViewsTest, EachViewLooksUpItsOwnCode) {
  // WDBR gets a record for the all-band view and WDEU for its 160 m view alone, so the test sees
  // the lookup from both sides.
  AddSanction("DL9QXZ", Club_ERC, "WDBR", "20210101");
  AddSanction("DL9QXZ", Club_ERC, "WDEU160", "20220101");
  AddSanction("DL9QXZ", Club_ERC, "DCM", "20230101");
  // Another club's record under a code that ERC also uses; the ERC view of that name must stay
  // without a date.
  AddSanction("DL9QXZ", Club_KRV, "WDVE", "20230101");
  Create();
  EXPECT_NE(ViewSql("ERC WDBR").find("where qsodate>=20210101 AND dxccdmc = 'PY'"), std::string::npos);
  // The band view has a code of its own, WDBR160, and does not inherit the date filed under WDBR.
  // This differs from the FT8DMC band views of WAS, which share one code.
  EXPECT_NE(ViewSql("ERC WDBR160").find("where dxccdmc = 'PY'"), std::string::npos);
  EXPECT_NE(ViewSql("ERC WDEU160").find("where qsodate>=20220101 AND contdmc='EU'"), std::string::npos);
  EXPECT_NE(ViewSql("ERC DCM").find("where qsodate>=20230101 And conti"), std::string::npos);
  // The sum view carries no date itself; the clause stands in the DCM view checked just above.
  EXPECT_EQ(ViewSql("ERC DCMsum").find("qsodate>="), std::string::npos);
  EXPECT_NE(ViewSql("ERC WDVE").find("where dxccdmc = 'VE'"), std::string::npos);
}

}  // namespace
