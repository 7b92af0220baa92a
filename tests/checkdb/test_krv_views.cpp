// KRV award views II to IV answer their rules: a table of cases per view, each
// on contacts inserted directly into the log table.
#include "checkdb/CheckDatabase.h"
#include "checkdb/ViewFamilies.h"
#include "core/GlobalRecords.h"
#include "foundation/SiteConfig.h"
#include "SqlQuery.h"
#include "TempDataDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

// One contact: "col=value" pairs separated by ";" over the defaults below.
// Values are SQL literals as written; the n-th contact is made at 10:0n.
std::string InsertContact(const std::string& fields, int n) {
  std::map<std::string, std::string> v = {{"callsign", "'OK1AB'"}, {"qsodate", "20240101"},
                                          {"time_on", "'10" + std::to_string(10 + n) + "'"},
                                          {"band", "'20M'"},       {"mode", "'CW'"},         {"valid_krv", "1"},
                                          {"mm", "0"},             {"qsodateformatted", "'2024-01-01'"}};
  bool cut = false;
  size_t p = 0;
  while (p < fields.size()) {
    size_t end = fields.find(';', p);
    if (end == std::string::npos) end = fields.size();
    const std::string item = fields.substr(p, end - p);
    const size_t eq = item.find('=');
    v[item.substr(0, eq)] = item.substr(eq + 1);
    cut = cut || item.substr(0, eq) == "callsign_cut";
    p = end + 1;
  }
  if (!cut) v["callsign_cut"] = v["callsign"];
  std::string cols, vals;
  for (const auto& [c, x] : v) {
    cols += (cols.empty() ? "" : ",") + c;
    vals += (vals.empty() ? "" : ",") + x;
  }
  return "insert into log (" + cols + ") values (" + vals + ")";
}

struct QueryCase {
  const char* name;
  std::vector<std::string> contacts;
  std::string query;  // over the views; its rows joined by "|"
  std::string expected;
};

struct KrvViewsTest : ::testing::Test {
  TempDataDir dir;
  void SetUp() override {
    dir.Create("krvviews");
    dir.Load(dir.WriteConf(
        R"({"KrvEspanaSpecialCalls":["AO0SPC","AM0SPC","bad call"],"KrvEutiaBaseCalls":["IA0BAS"]})"));
    std::filesystem::create_directories(dir.root / "data");
    Paths->DataDir = (dir.root / "data").string() + "/";
    UserData->RazE = "DL9QXZ";
    UserData->ZizIreri = "DL9QXZ";
    Dictionaries->RuLocators = {{"KO85", ""}};
    Clubs->Managers.assign(2, man{});
    Clubs->Managers[0].cs = "OK1MGR";
    Clubs->Managers[0].precs = "OLD1,OLD2";
    Clubs->Managers[0].krvcdg = "06";
    Clubs->Managers[1].cs = "DL9FT";
    Clubs->Managers[1].krvcdg = "9";
    Clubs->SkpaAreas = {skpa{"KR.SE.JG", "DSKPA", "Seoul"}, skpa{"KR.GA.01", "SKCPA", ""}};
    for (const char* a : {"CZ07", "CZ07", "CZ07"}) {
      Member m;
      m.area = a;
      Clubs->MembersKrv.push_back(m);
    }
    ProgramState->krvAnz = 2;
  }
  void TearDown() override {
    CloseCheckDatabase(true);
    dir.Stop();
  }
  std::string Run(const QueryCase& c) {
    CloseCheckDatabase(true);
    if (CreateCheckDatabase() != 0) return "create: " + CheckDatabaseError();
    int n = 0;
    for (const std::string& contact : c.contacts) {
      char* err = nullptr;
      if (sqlite3_exec(ProgramState->ldb, InsertContact(contact, n++).c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::string e = err ? err : "?";
        sqlite3_free(err);
        return "insert: " + e;
      }
    }
    std::string out;
    for (const std::string& row : QueryColumn(ProgramState->ldb, c.query, "")) out += (out.empty() ? "" : "|") + row;
    return out;
  }
};

TEST_F(KrvViewsTest, ViewsAnswerTheirRules) {
  const std::string m = "krvno='12300';";  // a member of the club
  const std::vector<QueryCase> cases = {
      // Bands, maritime-mobile and the valid flag.
      {"DXDA band edges", {"dxda='3061';band='10M'", "dxda='3062';band='6M'", "dxda='3063';band='75M'"},
       "select dxda from [KRV DXDA]", "3061|3063"},
      {"EIPA mm and valid flag", {"iota='EU-001';cont='EU'", "iota='EU-002';cont='EU';mm=1",
                                  "iota='EU-003';cont='EU';valid_krv=0", "iota='AF-001';cont='EU'"},
       "select iota from [KRV EIPA]", "EU-001"},
      // KRV30: qsodate>020060610 leaves the day itself out.
      {"KRV30 date edge", {m + "band='30M';qsodate=20060610", "krvno='45600';band='30M';qsodate=20060611"},
       "select krv from [KRV KRV30]", "KRV45600"},
      // KRVMA: the all-member view counts mm contacts, the continent views do not.
      {"KRVDX with mm", {m + "mm=1;cont='AF';qsodate=20240101"}, "select count(*) from [KRV KRVDX]", "1"},
      {"KRVAF without mm", {m + "mm=1;cont='AF'", "krvno='45600';cont='AF';callsign='ZS1AA'"},
       "select krv from [KRV KRVAF]", "KRV45600"},
      // Czech regions carry the region's member count; no member contact, no row.
      {"CZ07 member count", {m + "area='CZ07'"}, "select krv||':'||nr from [KRV CZ07]", "KRV12300:3"},
      {"CZ08 empty", {m + "area='CZ07'"}, "select count(*) from [KRV CZ08]", "0"},
      {"KRVCZ Czech number", {"czkrvno='1';valid_czkrv=1", "czkrvno='2';valid_czkrv=0;callsign='OK2AB'"},
       "select czkrvno from [KRV KRVCZ]", "1"},
      // Managers and their former calls (precs).
      {"RERI former call", {"callsign='OLD2'", "callsign='OK1MGR';qsodate=20240202", "callsign='DL9FT'"},
       "select pre||'/'||temp from [KRV RERI]", "* OK1MGR/OK1MGR"},
      // ESPANA: the special stations of the setting give EA0 with 0 points.
      {"ESPANA special and plain", {m + "callsign='AO0SPC';dxcc='EA';pfx='AO0';area='EA01'",
                                    "krvno='45600';callsign='EA3XX';dxcc='EA';pfx='EA3';area='EA02'"},
       "select npfx||':'||pts from [KRV ESPANA]", "EA0:0|EA3:3"},
      {"EUTIA base station", {"callsign='IA0BAS';pfx='IM0';dxcc='I'"}, "select narea from [KRV EUTIA]",
       "Mario Zucchelli Antarctic Station"},
      // Hyphenated calls are left out of the prefix and suffix counts.
      {"RPXPA hyphenated", {"callsign='R-100';pfx='R100';dxcc='UA'", "callsign='RA1AA';pfx='RA1';dxcc='UA'"},
       "select pfx from [KRV RPXPA]", "RA1"},
      {"SHPA hyphenated", {"callsign='OK-1AB';sfx='AB'", "callsign='OK1CD';sfx='CD'"}, "select sfx from [KRV SHPA]",
       "CD"},
      // Italian prefixes: jokers (longer than three characters) carry a star.
      {"IPXPA jokers", {"pfx='IK2';dxcc='I'", "pfx='II2A';dxcc='I';callsign='II2AAA'",
                        "pfx='IK3';dxcc='I';callsign='IK3AA';krvno='123L'"},
       "select npfx||':'||joker from [KRV IPXPA]", "IK2:0|II2A*:1"},
      {"ITPA joker", {m + "area='IT01'", "pfx='IG9';callsign='IG9AA'", "pfx='IG9';callsign='IG9BB'"},
       "select area from [KRV ITPA]", "IT01|Joker IG9"},
      {"Italian region", {m + "area='IT90'", m + "area='IT58';callsign='IK7AA'"}, "select area from [KRV ALPA]", "IT58"},
      {"SIPA joker rows flagged", {m + "area='SI01'", "pfx='IH9';callsign='IH9AA'"},
       "select area||':'||narea from [KRV SIPA]", "SI01:0|IH9:1"},
      // Netherlands and its one-row sum.
      {"NLPAsum", {m + "dxcc='PA';area='NL08'", "dxcc='PA';area='NL01';callsign='PA1AA'"},
       "select krvnl||krvnl1||','||nlW||','||nlE||','||West||East||South from [KRV NLPAsum]", "11,10,10,110"},
      // Portuguese club stations: bands per station, the three highest counts.
      {"PECSAsum", {"callsign='CT1KRV';krvno='1500';dxcc='CT'", "callsign='CT1KRV';krvno='1500';dxcc='CT';band='40M'",
                    "callsign='CT3KRV';krvno='2500';dxcc='CT3'"},
       "select nr from [KRV PECSAsum]", "2|1"},
      // Russian areas: part views, special stations, views over views.
      {"RRPA", {m + "callsign='RA3AA';dxcc='UA';area='MO'", "krvno='77700';callsign='R1ANA';dxcc='UA';area='X'"},
       "select narea from [KRV RRPA]", "XMO|ZAN"},
      {"RGSPA locator table", {"dxcc='UA';grid='KO85AA'", "dxcc='UA';grid='JO01AA';callsign='RA1BB'"},
       "select grid from [KRV RGSPA]", "KO85"},
      // Korea: the joined views read skpa; the area list holds one code twice.
      {"DSKPA join", {"dxcc='HL';euarea='KR.SE.JG'", "dxcc='HL';euarea='KR.SE.XX';callsign='HL1BB'"},
       "select euarea from [KRV DSKPA]", "KR.SE.JG"},
      {"SKSPA", {"dxcc='HL';euarea='AQ.KR.JB'"}, "select count(*) from [KRV SKSPA]", "1"},
      // Ukraine: the area, else the suffix letter.
      {"URPA", {"dxcc='UR';sfx='BC';callsign='UT1BC'", "dxcc='UR';area='UR06';callsign='UT2AA'"},
       "select narea from [KRV URPA]", "UR02|UR06"},
      // Continents per band and the capped sums; an empty log gives one row of 0 continents.
      {"WACPA", {"cont='EU'", "cont='AN';callsign='KC4AA'", "cont='AS';callsign='JA1AA';band='40M'"},
       "select band||cont from [KRV WACPA]", "20MEU|40MAS"},
      {"WACPAsum empty", {}, "select ifnull(wac20,'-')||','||wacgeneral from [KRV WACPAsum]", "-,0"},
      // The date clause: the fixed start dates of the views.
      {"ECSA start date", {"callsign='OK1KRV';krvno='1200';qsodate=20061017", "callsign='OK2KRV';krvno='2200'"},
       "select callsign from [KRV ECSA]", "OK2KRV"},
      {"EUROPAsum", {m + "dxcc='DL'", "krvno='45600';dxcc='DL';callsign='DL2BB'"},
       "select dxcc||':'||pts||':'||bronze||':'||printout from [KRV EUROPAsum]", "DL:2:0:-/B(9)/S(17)/G(83)"},
  };
  for (const QueryCase& c : cases) EXPECT_EQ(Run(c), c.expected) << c.name;
}

// A sanction of the shared lookups restricts every view that uses them.
TEST_F(KrvViewsTest, SharedLookupsCarryOneDate) {
  for (const char* award : {"KRVMA", "RRPA", "KRVAF", "CSKPA"}) {
    sanc s;
    s.call = "DL9QXZ";
    s.club = Club_KRV;
    s.award = award;
    s.eff = award == std::string("KRVAF") ? "20990101" : "20200101";
    Lists->Sanctions.push_back(s);
  }
  ASSERT_EQ(CreateCheckDatabase(), 0) << CheckDatabaseError();
  auto sql = [](const std::string& v) {
    return QueryValue(ProgramState->ldb, "select sql from sqlite_master where name=" + SqlText(v).sql);
  };
  for (const char* v : {"KRV KRVDX", "KRV KRVAF", "KRV KRVSA"}) EXPECT_NE(sql(v).find("qsodate>=20200101 AND"), std::string::npos) << v;
  for (const char* v : {"KRV RRPA_KRV", "KRV RRPA_EUSpecial", "KRV RRPA_ANSpecial", "KRV RRPA_ASSpecial"})
    EXPECT_NE(sql(v).find("qsodate>=20200101 AND"), std::string::npos) << v;
  for (const char* v : {"KRV RRPA_Updated", "KRV RRPA", "KRV EUROPAsum"}) EXPECT_EQ(sql(v).find("qsodate>=2"), std::string::npos) << v;
  EXPECT_NE(sql("KRV CSKPA").find("where a.qsodate>=20200101 AND a.dxcc='HL'"), std::string::npos);
}

}  // namespace
