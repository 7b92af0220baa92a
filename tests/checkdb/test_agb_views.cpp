// AGB award views: names and creation order, the texts where the rules are
// irregular, the shared sanction clause of an award, and what the views count
// on small logs.
#include "checkdb/CheckDatabase.h"
#include "checkdb/ViewFamilies.h"
#include "core/GlobalRecords.h"
#include "foundation/SiteConfig.h"
#include "SqlQuery.h"
#include "TempDataDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace {

// A contact of a table: its values for the test's own columns, comma first.
struct QsoRow {
  // Qso stores this text as both callsign and callsign_cut, so YL2AA and YL2AA/P count as two
  // stations in these tests.
  const char* call;
  // Written as yyyymmdd and pasted without quotes. The views compare it as a number
  // (qsodate>=20210101) and also cut out its last four digits as month and day, so 20240229 is
  // looked at as 0229.
  int date;
  const char* band;
  const char* mode;
  // SQL text that is pasted as it stands: strings bring their own quotes, and the number of values
  // must match the columns string given to Qsos. For ",dxccdmc,contdmc,agbno,mm" that is four
  // values.
  const char* values;
};

// A test first adds its sanctions, then calls Create, then inserts contacts. The order is fixed:
// sanction dates become part of a view's text while the view is created, and the log table that
// takes the contacts exists only after the build.
class AgbViewsTest : public ::testing::Test {
 protected:
  TempDataDir dir;
  // Borrowed from ProgramState->ldb and null until Create has succeeded. TearDown ends the
  // connection through CloseCheckDatabase, so a test must not close this handle itself.
  sqlite3* db = nullptr;

  void SetUp() override {
    dir.Create("agbviews");
    std::filesystem::create_directories(dir.root / "data");
    dir.Load(dir.WriteConf("{}"));
    Paths->DataDir = (dir.root / "data").string() + "/";
    UserData->RazE = "DL1ABC";
    UserData->ZizIreri = "DL1ABC";
  }
  void TearDown() override {
    CloseCheckDatabase(false);
    dir.Stop();
  }

  // A failed ASSERT_EQ leaves this helper but not the calling test, which would go on with db
  // still null. The report is checked besides the return code because it counts the statements
  // that failed and keeps the text of the first error.
  void Create() {
    ASSERT_EQ(CreateCheckDatabase(), 0) << CheckDatabaseError();
    EXPECT_EQ(CheckDatabaseReport().failures, 0) << CheckDatabaseReport().firstError;
    db = ProgramState->ldb;
  }
  // Has an effect only before Create. The award is named without the club prefix, and eff is the
  // yyyymmdd date that appears in the views as qsodate>=eff. The call is the one SetUp puts into
  // the profile.
  void Sanction(const char* award, int club, const char* eff) {
    sanc s;
    s.call = "DL1ABC";
    s.club = club;
    s.award = award;
    s.eff = eff;
    Lists->Sanctions.push_back(s);
  }
  // SQLite keeps the text of the CREATE VIEW statement in sqlite_master, which lets the tests
  // check the generated wording and not just the rows a view returns.
  std::string Sql(const std::string& view) {
    return QueryValue(db, "select sql from sqlite_master where type='view' and name=" + SqlText(view).sql);
  }
  // The text of a view after "where": what the clause and the conditions make of it.
  std::string AfterWhere(const std::string& view) {
    // The search is case-sensitive and stops at the first " where"; the six characters are
    // skipped, so the result starts with the blank that follows the word. A statement without it
    // comes back whole and then fails the prefix checks, because it starts with CREATE.
    const std::string sql = Sql(view);
    const size_t at = sql.find(" where");
    return at == std::string::npos ? sql : sql.substr(at + 6);
  }
  // One contact; columns not given keep the table's defaults, valid_agb is 1.
  void Qso(const std::string& call, int date, const std::string& band, const std::string& mode,
           const std::string& columns = "", const std::string& values = "") {
    // The formatted date and the time are the same for all contacts. Two contacts must therefore
    // differ in call, date, band or mode, or the unique index of the log table refuses the second
    // one.
    const std::string sql = "insert into log (callsign,callsign_cut,qsodate,qsodateformatted,time_on,band,mode,valid_agb" +
                            columns + ") values (" + SqlText(call).sql + "," + SqlText(call).sql + "," +
                            std::to_string(date) + ",'x','101500'," + SqlText(band).sql + "," + SqlText(mode).sql +
                            ",1" + values + ")";
    ASSERT_EQ(RunQuery(db, sql).error, "") << sql;
  }
  void Qsos(std::span<const QsoRow> rows, const std::string& columns) {
    for (const QsoRow& r : rows) Qso(r.call, r.date, r.band, r.mode, columns, r.values);
  }
  // SqlIdent is needed because the view names hold blanks and hyphens, as in AGB FT8_Europe-40M.
  // The count comes back as text, hence the comparisons with "3" and not 3.
  std::string Count(const std::string& view) { return QueryValue(db, "select count(*) from " + SqlIdent(view).sql); }
};

TEST_F(AgbViewsTest, NamesAndCreationOrder) {
  Create();
  // The rowid order of sqlite_master is the order of creation, which the fixed positions below
  // depend on.
  const std::vector<std::string> views =
      QueryColumn(db, "select name from sqlite_master where type='view' and name like 'AGB %' order by rowid", "");
  // Fatal on purpose of the next lines: they index the vector directly and would read past the end
  // of a shorter list.
  ASSERT_EQ(views.size(), 1362u);
  EXPECT_EQ(views[0], "AGB FT4_Africa");
  EXPECT_EQ(views[1], "AGB FT4_Africa-160M");
  // One award takes 14 places here: the view over all bands at 0, then 13 band views at 1 to 13.
  // The next region therefore starts at 14.
  EXPECT_EQ(views[13], "AGB FT4_Africa-2M");
  EXPECT_EQ(views[14], "AGB FT4_Antarctica");
  // The mode and region views fill 0 to 674, so the area views start at 675. Within BalticSea,
  // BASIC stands at +0, six mode views at +1 to +6 and the first band view at +7. The area views
  // take 140 places and the zone views 400.
  EXPECT_EQ(views[675], "AGB BalticSea_BASIC");
  EXPECT_EQ(views[675 + 5], "AGB BalticSea_JT65");
  EXPECT_EQ(views[675 + 7], "AGB BalticSea_160M");
  EXPECT_EQ(views[675 + 140], "AGB Zone01_BASIC");
  EXPECT_EQ(views[675 + 140 + 400], "AGB WAGBM");
  EXPECT_EQ(views.back(), "AGB AD_2025");
  auto has = [&](const std::string& v) { return std::find(views.begin(), views.end(), v) != views.end(); };
  // Views that must be absent are listed too, because the bands differ by mode: FT4_Africa has a
  // 6M view and FT8_Africa has none.
  struct Case {
    const char* view;
    bool exists;
  } const cases[] = {
      {"AGB FT4_Africa-6M", true},  {"AGB JS8_Basic-2M", true},  {"AGB T10_World-4M", true},
      {"AGB FT8_Africa-6M", false}, {"AGB JT65_World-2M", false}, {"AGB JT9_Basic-4M", false},
      {"AGB JT9_Basic-10M", true},  {"AGB Zone17_JT65", true},    {"AGB Zone20_2M", true},
      {"AGB WAGBM_G", true},        {"AGB ZZP_Capricorn", true},  {"AGB YLLA_2M", true},
      {"AGB AD_2018", true},
  };
  for (const Case& c : cases) EXPECT_EQ(has(c.view), c.exists) << c.view;
}

// The fragments are compared character for character, so double blanks, letter case and the order
// of the grouped columns count. FT8_Africa, for example, selects the plain qsodate, while its 160M
// view selects min(qsodate).
TEST_F(AgbViewsTest, TextsWhereTheRulesDiffer) {
  Create();
  struct Case {
    const char* view;
    const char* text;  // a part of the view's statement
  } const cases[] = {
      {"AGB Zone07_FT8",
       " mode = 'FT8' AND cq_calc ='07' AND mm = 0 And valid_agb = 1 Group by dxccdmc, band,callsign_cut Order by "
       "dxccdmc,callsign_cut, qsodate,band  asc"},
      {"AGB FT8_Africa", "AS Select qsodate,callsign, "},
      {"AGB FT8_Africa", "Order by dxccdmc,callsign_cut,band,qsodate asc"},
      {"AGB FT8_Africa-160M", "AS Select min(qsodate),callsign, "},
      {"AGB FT8_World", "Order by cont, dxccdmc,callsign_cut,qsodate asc"},
      {"AGB FT8_Basic", "Group by callsign_cut, dxccdmc,band Order by"},
      {"AGB FT4_Basic", "Group by callsign_cut, dxccdmc, band Order by"},
      {"AGB FT4_Europe", " mode = 'FT4' AND contdmc = 'EU' And mm=0  And valid_agb = 1 Group by callsign_cut, dxccdmc, band"},
      {"AGB FT4_Europe-40M", "contdmc = 'EU'  and band = '40M' And mm=0  And valid_agb = 1"},
      {"AGB BlackSea_20M", "AND band = '20M' AND mm = 0 And valid_agb = 1 Group by callsign_cut,dx, band  Order by"},
      {"AGB WAGBM_EA", " agbno<>'99999' AND dxccdmc IN ('EA','EA6','EA8','EA9') And band in ('2M','4M',"},
      {"AGB WAGBM_CEU", " agbno<>'99999' AND contdmc='EU' And band"},
      {"AGB WAGBM_GM", " agbno<>'99999' AND dxccdmc='MM' And band"},
      {"AGB WAGBM", "where agbno<>'99999' And band in"},
      {"AGB ZZP_Pisces", " AND substr(qsodate,-4) between '0220' And '0320' And band"},
      {"AGB AD_2019", "where  qsodate IN (20190418,20190419) And band in"},
      {"AGB Zone18_40M", " band = '40M' AND mode in ('FT8','JT9','JT65','T10','FT4','JS8') AND ft8area in ('TO',"},
  };
  for (const Case& c : cases) EXPECT_NE(Sql(c.view).find(c.text), std::string::npos) << c.view << "\n" << Sql(c.view);
}

// One lookup per award: every view of the award carries its date, in the award's clause form.
TEST_F(AgbViewsTest, SanctionClauseIsTheAwardsInEveryView) {
  Sanction("FT4_Africa", Club_AGB, "20210101");
  Sanction("FT4_Asia-160M", Club_AGB, "20220202");  // a band code is never looked up
  Sanction("Locators", Club_AGB, "20230303");
  Sanction("Zone16", Club_AGB, "20240404");
  Sanction("WAGBM_DL", Club_AGB, "20250505");
  Sanction("AD_2020", Club_AGB, "20200101");
  Sanction("BalticSea", Club_KRV, "20190101");  // another club's
  Create();
  // rfind with position 0 can match at the very start only, so a result of 0 means that the text
  // begins with the clause.
  for (const std::string v : {"AGB FT4_Africa", "AGB FT4_Africa-160M", "AGB FT4_Africa-2M"})
    EXPECT_EQ(AfterWhere(v).rfind(" qsodate>=20210101 And mode = 'FT4'", 0), 0u) << v;
  // The award looked up for this view is FT4_Asia, which has no sanction. The date stored under
  // the name with the band must not show up, so the text starts with the mode test.
  EXPECT_EQ(AfterWhere("AGB FT4_Asia-160M").rfind(" mode = 'FT4'", 0), 0u);
  // The clause ends with AND here and with And in the mode views above; the spelling belongs to
  // the form of the award.
  EXPECT_EQ(AfterWhere("AGB Locators_BASIC").rfind(" qsodate>=20230303 AND grid1 Not in (", 0), 0u);
  EXPECT_EQ(AfterWhere("AGB Locators_FT8").rfind(" qsodate>=20230303 AND mode = 'FT8'", 0), 0u);
  EXPECT_EQ(AfterWhere("AGB BalticSea_BASIC").rfind(" mode in (", 0), 0u);
  // This view reads the log in two places, and both need the date. AfterWhere would show the first
  // place only, so the occurrences are counted in the whole statement.
  const std::string z16 = Sql("AGB Zone16_JT9");
  size_t n = 0;
  for (size_t p = z16.find("where qsodate>=20240404 And mode = 'JT9' AND"); p != std::string::npos;
       p = z16.find("where qsodate>=20240404 And mode = 'JT9' AND", p + 1))
    ++n;
  EXPECT_EQ(n, 2u) << z16;
  EXPECT_EQ(AfterWhere("AGB WAGBM_DL").rfind(" qsodate>=20250505 AND agbno<>'99999'", 0), 0u);
  EXPECT_EQ(AfterWhere("AGB AD_2020").rfind(" qsodate>=20200101 AND  qsodate IN", 0), 0u);
}

TEST_F(AgbViewsTest, ModeAndRegionViewsCount) {
  Create();
  const std::string cols = ",dxccdmc,contdmc,agbno,mm";
  Qso("DL1AA", 20240101, "20M", "FT8", cols, ",'DL','EU','99999',0");
  Qso("DL1AA", 20240102, "40M", "FT8", cols, ",'DL','EU','99999',0");
  Qso("F1BB", 20240103, "40M", "FT8", cols, ",'F','EU','123',0");
  Qso("G1CC", 20240104, "40M", "FT8", cols, ",'G','EU','99999',1");   // maritime mobile
  Qso("I1DD", 20240105, "40M", "FT4", cols, ",'I','EU','99999',0");   // another mode
  // Qso writes valid_agb as 1, so an invalid contact is made by an update. The later FT8 contact
  // of the same station is inserted after this update and needs its own.
  ASSERT_EQ(RunQuery(db, "update log set valid_agb=0 where callsign='I1DD'").error, "");
  Qso("I1DD", 20240106, "40M", "FT8", cols, ",'I','EU','99999',0");
  ASSERT_EQ(RunQuery(db, "update log set valid_agb=0 where callsign='I1DD' and mode='FT8'").error, "");
  // G1CC drops out through mm=1 and I1DD through valid_agb=0. The group is station, country and
  // band, so DL1AA gives two rows.
  EXPECT_EQ(Count("AGB FT8_Europe"), "3");  // DL1AA on two bands, F1BB
  EXPECT_EQ(Count("AGB FT8_Europe-40M"), "2");
  EXPECT_EQ(Count("AGB FT8_Europe-20M"), "1");
  EXPECT_EQ(Count("AGB FT8_Asia"), "0");
  EXPECT_EQ(Count("AGB FT4_Europe"), "0");
  // F1BB carries the member number 123 and is shown with a star; DL1AA has 99999, which marks a
  // station without a number, and stays plain.
  EXPECT_EQ(QueryColumn(db, "select callsign from [AGB FT8_Basic-40M]", ""), (std::vector<std::string>{"DL1AA", "F1BB*"}));
  EXPECT_EQ(QueryColumn(db, "select contdmc from [AGB FT8_World]", ""), (std::vector<std::string>{"EU", "EU", "EU"}));
}

TEST_F(AgbViewsTest, AreaViewsMapAndCount) {
  Create();
  const std::string cols = ",dxccdmc,cnty,waedmc,grid,pfx,mm";
  const QsoRow rows[] = {
      {"OH0AA", 20240101, "20M", "FT8", ",'OH0','','OH0','KP00','OH0',0"},
      {"OH0AA", 20240102, "20M", "FT4", ",'OH0','','OH0','KP00','OH0',0"},
      {"UA1AA", 20240103, "20M", "FT8", ",'UA','UA1','UA','KO59','UA1',0"},
      {"UA6AA", 20240104, "40M", "FT8", ",'UA','UA6','UA','KN95','UA6',0"},
      {"YL2AA", 20240105, "40M", "FT8", ",'YL','','YL','KO26','YL2',0"},
      {"YL2BB", 20240106, "40M", "FT8", ",'YL','','YL','KO26','YL2',0"},
      {"YL3CC", 20240107, "20M", "JS8", ",'YL','','YL','KO99','YL3',0"},
      {"W1MM", 20240108, "20M", "FT8", ",'K','','','FN42','W1',1"},
      {"W1RR", 20240109, "20M", "FT8", ",'K','','','RR73','W1',0"},
      {"UA9AA", 20240110, "20M", "FT8", ",'UA9','','UA9','MO05','UA9',0"},
  };
  Qsos(rows, cols);
  // The country is mapped on the way: OH0 appears as OH, and UA with the county UA1 appears as
  // UA1. UA6AA belongs to the BlackSea view instead. OH0AA was worked in two modes on 20M but
  // stands here once, while the 20M view below lists both modes.
  EXPECT_EQ(QueryColumn(db, "select dx||'/'||band from [AGB BalticSea_BASIC]", ""),
            (std::vector<std::string>{"OH/20M", "UA1/20M", "YL/40M", "YL/40M", "YL/20M"}));
  EXPECT_EQ(Count("AGB BalticSea_20M"), "4") << "OH0AA once per mode, UA1AA, YL3CC";
  EXPECT_EQ(QueryColumn(db, "select dx from [AGB BlackSea_BASIC]", ""), (std::vector<std::string>{"UA6"}));
  EXPECT_EQ(Count("AGB Countries_BASIC"), "5");  // OH0, UA, YL, K (W1RR), UA9
  EXPECT_EQ(QueryColumn(db, "select wae from [AGB Europe_BASIC] order by 1", ""),
            (std::vector<std::string>{"OH0", "UA", "UA", "YL", "YL", "YL"}));
  // KO26 of two stations counts once, and RR73 is refused although it has the shape of a locator.
  // W1MM's FN42 counts even though the contact is maritime mobile, unlike in the country view
  // above.
  EXPECT_EQ(QueryColumn(db, "select grid1 from [AGB Locators_BASIC]", ""),
            (std::vector<std::string>{"FN42", "KN95", "KO26", "KO59", "KO99", "KP00", "MO05"}));
  EXPECT_EQ(Count("AGB YLSA_BASIC"), "3");
  EXPECT_EQ(Count("AGB YLSA_40M"), "2");
  // Both 40M stations share KO26, which gives one row; KO99 of YL3CC is not accepted for this
  // award.
  EXPECT_EQ(QueryColumn(db, "select grid from [AGB YLLA_BASIC]", ""), (std::vector<std::string>{"KO26"}));
  EXPECT_EQ(Count("AGB Prefixes_JS8"), "1");
}

TEST_F(AgbViewsTest, ZoneViewsCount) {
  Create();
  const std::string cols = ",dxccdmc,cq_calc,ft8area,pfx,mm";
  struct Row {
    const char* call;
    const char* band;
    const char* values;
  } const rows[] = {
      {"UR5AA", "20M", ",'UR','16','','UR5',0"},
      {"UA3AA", "20M", ",'UA','16','MO','UA3',0"},
      {"UA3AAA", "20M", ",'UA','16','MO','UA3AA',0"},  // prefix longer than three
      {"R9ABC", "20M", ",'UA9','16','SV','R9',0"},
      {"UA4NN", "20M", ",'UA','16','','UA4',0"},        // no region
      {"UN7AA", "40M", ",'UN','17','','UN7',0"},
      {"UA9XX", "40M", ",'UA','17','','UA9',0"},        // stored 'UA' is not selected in zone 17
      {"UA9YY", "40M", ",'UA9','17','','UA9',0"},
      {"UA0AA", "40M", ",'UA9','18','TO','UA0',0"},
      {"UA0BB", "40M", ",'UA9','18','XX','UA0',0"},
      {"JA1AA", "40M", ",'JA','25','','JA1',0"},
      {"K1AA", "40M", ",'K','05','','K1',1"},
  };
  for (const Row& r : rows) Qso(r.call, 20240101, r.band, "FT8", cols, r.values);
  // R9ABC is stored as UA9 but listed under UA with its region SV. UA4NN has no region and falls
  // out, whereas the UR station needs none.
  EXPECT_EQ(QueryColumn(db, "select dxcc||'/'||ft8area from [AGB Zone16_BASIC]", ""),
            (std::vector<std::string>{"UA/MO", "UA/SV", "UR/"}));
  EXPECT_EQ(Count("AGB Zone16_40M"), "0");
  EXPECT_EQ(QueryColumn(db, "select dxccdmc from [AGB Zone17_FT8]", ""), (std::vector<std::string>{"UA9", "UN"}));
  // UA0BB lies in the same zone, but its region XX is not among those the view accepts.
  EXPECT_EQ(QueryColumn(db, "select ft8area from [AGB Zone18_BASIC]", ""), (std::vector<std::string>{"TO"}));
  EXPECT_EQ(Count("AGB Zone05_BASIC"), "0");
  EXPECT_EQ(Count("AGB Zone18_FT4"), "0");
}

TEST_F(AgbViewsTest, MemberZodiacAndActivationDayViews) {
  Create();
  const std::string cols = ",dxccdmc,contdmc,agbno,mm";
  const QsoRow rows[] = {
      {"DL1AA", 20230205, "20M", "FT8", ",'DL','EU','101',0"},
      {"DL1AA", 20220101, "20M", "CW", ",'DL','EU','101',1"},   // earlier, other mode, maritime mobile
      {"G4BB", 20240229, "20M", "FT8", ",'M','EU','102',0"},
      {"G4CC", 20241231, "70CM", "FT8", ",'M','EU','103',0"},   // band outside the list
      {"OK1DD", 20241231, "40M", "FT8", ",'OK','EU','104',0"},
      {"OK1EE", 20250110, "40M", "FT8", ",'OK','EU','105',0"},
      {"OK1FF", 20250110, "40M", "FT8", ",'OK','EU','99999',0"},  // no member
      {"YL2AA", 20240418, "40M", "JS8CALL", ",'YL','EU','99999',0"},
      {"YL2AA/P", 20240419, "40M", "FT8", ",'YL','EU','99999',0"},
      {"YL2BB", 20240418, "40M", "JS8", ",'YL','EU','99999',0"},
  };
  Qsos(rows, cols);
  // The earliest contact stands for the member: the CW one of 2022 wins over the FT8 one of 2023,
  // and neither its mode nor mm=1 excludes it. The x is the fixed formatted date from Qso.
  EXPECT_EQ(QueryColumn(db, "select qsodateformatted||' '||mode||' '||no from [AGB WAGBM_DL]", ""),
            (std::vector<std::string>{"x CW AGB # 101"}));
  // Members 101, 102, 104 and 105 remain; 103 was worked on 70CM and OK1FF has no member number.
  EXPECT_EQ(Count("AGB WAGBM"), "4");
  EXPECT_EQ(Count("AGB WAGBM_G"), "1");
  EXPECT_EQ(Count("AGB WAGBM_CEU"), "4");
  EXPECT_EQ(QueryColumn(db, "select no from [AGB ZZP_Aquarius]", ""), (std::vector<std::string>{"AGB # 101"}));
  EXPECT_EQ(QueryColumn(db, "select no from [AGB ZZP_Pisces]", ""), (std::vector<std::string>{"AGB # 102"}));
  // This sign runs across the turn of the year, so 0101, 0110 and 1231 must all fall into it.
  // Member 101 also stands in Aquarius, through another contact.
  EXPECT_EQ(QueryColumn(db, "select no from [AGB ZZP_Capricorn]", ""),
            (std::vector<std::string>{"AGB # 101", "AGB # 104", "AGB # 105"}));
  // YL2BB differs from YL2AA in the mode text, JS8 instead of JS8CALL, and is left out. The member
  // number plays no part, as both listed stations have 99999.
  EXPECT_EQ(QueryColumn(db, "select callsign from [AGB AD_2024]", ""), (std::vector<std::string>{"YL2AA", "YL2AA/P"}));
}

}  // namespace
