// End to end for CDG, NDG, BCS and YB6DXC: checklog reads one ADIF log through
// the reader, the pipeline, the clubs' views and their award steps, on the sample
// packs with a few more entities, CDG members, FT4DMC managers and one YB6DXC
// award without a code.
#include "CheckLogRun.h"
#include "TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

using checklogrun::Club;
using checklogrun::kSampleData;
using checklogrun::ReadJson;
using checklogrun::ReadFile;

// Entity i of the synthetic European entities: prefix "QA".."QZ", "RA".. with its own WAE code.
std::string SyntheticPrefix(int i) { return std::string(1, static_cast<char>('Q' + i / 26)) + static_cast<char>('A' + i % 26); }

constexpr int kEcaEntities = 72;  // the first 72 synthetic entities have a CDG member
constexpr int kSyntheticEntities = 100;
constexpr const char* kFiveAndTwelve[] = {"10m", "12m", "15m", "20m", "40m", "80m"};
const char* const kBrazilianStates[] = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "MT", "MS", "MG", "PA",
                                        "PB", "PR", "PE", "PI", "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"};

const char* const kUsStates[] = {"AL", "AK", "AZ", "AR", "CA", "CO", "CT", "DE", "FL", "GA", "HI", "ID", "IL",
                                 "IN", "IA", "KS", "KY", "LA", "ME", "MD", "MA", "MI", "MN", "MS", "MO", "MT",
                                 "NE", "NV", "NH", "NJ", "NM", "NY", "NC", "ND", "OH", "OK", "OR", "PA", "RI",
                                 "SC", "SD", "TN", "TX", "UT", "VT", "VA", "WA", "WV", "WI", "WY"};

struct ClubPacks {
  fs::path root = MakeTempFolder("clubchecklog");
  ClubPacks() {
    std::map<std::string, std::string> overrides;
    // Entities: the sample's, PY0F/PY0S/PY0T, Indonesia and 72 European ones with WAE codes.
    json dxcc = ReadJson(kSampleData / "zones/dxcc.json");
    auto entity = [&](const std::string& pfx, const std::string& cont, const std::string& pattern) {
      dxcc.push_back({{"cq", "14"}, {"itu", "28"}, {"cont", cont}, {"pfx", pfx}, {"dxcc", pfx}, {"wae", pfx}, {"cb", ""},
                      {"state", ""}, {"addon", ""}, {"swl", 0}, {"sStr", json::array({{{"sStr", pattern}, {"cq", ""}, {"itu", ""}}})}});
    };
    for (const char* island : {"PY0F", "PY0S", "PY0T"}) entity(island, "SA", std::string(island) + ".*");
    entity("YB", "OC", "Y[B-H].*");
    entity("BY", "AS", "B[GY][0-9].*");
    for (int i = 0; i < kSyntheticEntities; ++i) entity(SyntheticPrefix(i), "EU", SyntheticPrefix(i) + "[0-9].*");
    // The GCC states and the places of Cook's voyages.
    for (const char* gcc : {"A4", "A6", "A7", "A9", "9K", "HZ"}) entity(gcc, "AS", std::string(gcc) + "[0-9].*");
    for (const char* place : {"M", "FO", "ZL", "P2"}) entity(place, "OC", std::string(place) + "[0-9].*");
    entity("KH6", "OC", "KH6.*");
    // Fifty US states, each the square EN00 to EN94 of its own index.
    json states = json::object();
    for (int s = 0; s < 50; ++s) {
      const double lon = -100 + 2 * (s % 10), lat = 40 + s / 10;
      json poly = json::array();
      for (const auto& [x, y] : {std::pair{lon, lat}, {lon + 2, lat}, {lon + 2, lat + 1}, {lon, lat + 1}, {lon, lat}})
        poly.push_back({{"lon", x}, {"lat", y}});
      states[kUsStates[s]] = {{"poly", poly}, {"poly_alter", json::array()}};
    }
    overrides["zones/states.json"] = states.dump();
    overrides["zones/dxcc.json"] = dxcc.dump();
    // CDG members: one station in each synthetic entity.
    json cdg = ReadJson(kSampleData / "krvmdb2/CDG.json");
    for (int i = 0; i < kEcaEntities; ++i)
      cdg.push_back({{"nr", std::to_string(2000 + i)}, {"call", SyntheticPrefix(i) + "1CDG"}, {"name", ""}, {"email", ""},
                     {"dxcc", ""}, {"cont", ""}, {"temp", ""}, {"enddate", ""}});
    overrides["krvmdb2/CDG.json"] = cdg.dump();
    // Ten managers serving FT4DMC (club 9), the user among them, and three of FT8DMC
    // (club 6), one of them with a previous call.
    json managers = json::array();
    for (int i = 0; i < 13; ++i)
      managers.push_back({{"ID", i}, {"mID", 0}, {"cs", i == 0 ? "DL7QXZ" : "DL" + std::to_string(i) + "MGR"}, {"mgr", "M"},
                          {"mgrn", ""}, {"precs", i == 11 ? "DL11OLD" : ""}, {"EnableEmail", 0}, {"email", ""},
                          {"krvcdg", i == 11 ? "0,6" : i >= 10 ? "6" : i % 2 ? "9" : "0,9"}, {"Awards", ""}, {"font", 0}});
    overrides["krvmdb2/manager.json"] = json({{"Version", 1}, {"Manager", managers}}).dump();
    // The sample award table without the code of YB6DXC award 46.
    auto rows = samplepacks::ReadAwardTable((kSampleData / "award-table.tsv").string());
    std::erase_if(rows, [](const samplepacks::AwardRow& r) { return r.club == 4 && r.index == 46; });
    const fs::path table = root / "table";
    fs::create_directories(table);
    samplepacks::WriteAwardEntries(rows, table);
    overrides["awdn/awdn.json"] = ReadFile(table / "awdn.json");
    overrides["awdn/awards.json"] = ReadFile(table / "awards.json");
    if (!BuildSamplePacks((root / "data").string(), TC_ZBIN, checklogrun::kConf, {}, overrides))
      ADD_FAILURE() << "packs not built";
  }
  ~ClubPacks() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

std::string Record(const std::string& call, int n, const std::string& mode, const std::string& extra = "",
                   const std::string& band = "20m", const std::string& date = "20230405") {
  std::ostringstream r;
  const std::string time = std::to_string(100000 + n);
  r << "<CALL:" << call.size() << ">" << call << " <QSO_DATE:8>" << date << " <TIME_ON:6>" << time << " <BAND:"
    << band.size() << ">" << band << " <MODE:" << mode.size() << ">" << mode << extra << " <EOR>";
  return r.str();
}

const json& Award(const json& r, const std::string& club, int index) {
  static const json none;
  for (const auto& a : Club(r, club)["awards"])
    if (a["index"] == index) return a;
  return none;
}

// Writes the records as an ADIF log and runs checklog on the packs for another
// call than the sample's (the sample packs sanction DL9QXZ on CDG-ECA); null on a failure.
json CheckRecords(const ClubPacks& packs, const std::string& name, const std::vector<std::string>& records) {
  const fs::path log = packs.root / (name + ".adi");
  {
    std::ofstream f(log);
    f << name << " <EOH>\n";
    for (const auto& r : records) f << r << "\n";
  }
  const checklogrun::Run run = checklogrun::CheckLog((packs.root / "data").string(), log.string(), "DL7QXZ");
  EXPECT_EQ(run.status, 0) << run.out.substr(0, 400);
  if (run.status != 0) return json();
  json r = json::parse(run.out);
  EXPECT_EQ(r["rows"], static_cast<int>(records.size()));
  return r;
}

TEST(ClubCheckLog, SmallClubsReachTheirClassesEndToEnd) {
  ClubPacks packs;
  std::vector<std::string> records;
  int n = 0;
  // CDG 12: 72 European countries worked with CDG members.
  for (int i = 0; i < kEcaEntities; ++i) records.push_back(Record(SyntheticPrefix(i) + "1CDG", n++, "PSK31"));
  // NDG 10: the 27 states and the three islands.
  for (int i = 0; i < 27; ++i) {
    const std::string state = kBrazilianStates[i];
    records.push_back(Record("PY" + std::to_string(1 + i % 9) + "A" + state, n++, "PSK31", " <STATE:2>" + state));
  }
  for (const char* island : {"PY0FA", "PY0SA", "PY0TA"}) records.push_back(Record(island, n++, "PSK31"));
  // YB6DXC ICAA3: 20 stations of call area 3 (BRONZE at 20, SILVER at 30).
  for (int i = 0; i < 20; ++i) records.push_back(Record(std::string(i % 2 ? "YC3" : "YB3") + char('A' + i) + "X", n++, "FT8"));
  // BCS 17: ten African non-members in SSTV (the keys are 5, 10, 25).
  for (int i = 0; i < 10; ++i) records.push_back(Record(std::string("ZS6") + char('A' + i) + "BC", n++, "SSTV"));
  // FT4DMC 14: a hundred entities on 10, 12, 15, 20, 40 and 80 m (five bands and 12 m).
  for (int i = 0; i < kSyntheticEntities; ++i)
    for (const char* band : kFiveAndTwelve) records.push_back(Record(SyntheticPrefix(i) + "2FT", n++, "FT4", "", band));
  // FT4DMC 37: nine of the ten managers of the club (the user is the tenth).
  for (int i = 1; i <= 9; ++i) records.push_back(Record("DL" + std::to_string(i) + "MGR", n++, "FT4"));
  const json r = CheckRecords(packs, "clubs", records);
  ASSERT_FALSE(r.is_null());

  const json& eca = Award(r, "CDG", 12);
  EXPECT_EQ(eca["score"], 72);
  EXPECT_EQ(eca["status"]["TOP"], 1);
  EXPECT_EQ(eca["status"]["70"], 1);
  EXPECT_NE(Club(r, "CDG")["summary"].get<std::string>().find("CDG-ECA-TOP:        72 european countries\r\n\r\n"),
            std::string::npos);

  const json& wab = Award(r, "NDG", 10);
  EXPECT_EQ(wab["score"], 30);
  EXPECT_EQ(wab["status"]["ALL"], 1);
  EXPECT_EQ(wab["status"]["ALLPY0"], 1);
  EXPECT_NE(Club(r, "NDG")["summary"].get<std::string>().find(
                "NDG-WAB-ALL+PY0:    30/27 brasilian states and PY0F, PY0S, PY0T\r\n\r\n"),
            std::string::npos);

  const json& icaa3 = Award(r, "YB6DXC", 16);
  EXPECT_EQ(icaa3["code"], "ICAA3");
  EXPECT_EQ(icaa3["score"], 20);
  EXPECT_EQ(icaa3["status"]["BRONZE"], 1);
  EXPECT_EQ(icaa3["status"]["SILVER"], 0);
  const std::string yb = Club(r, "YB6DXC")["summary"];
  EXPECT_NE(yb.find("YB6DXC-ICAA3-BRONZE:          20/20 stations from call area 3 worked\r\n"), std::string::npos) << yb;
  // Award 46 has no code: no line, no progress step.
  EXPECT_EQ(yb.find("Eswatini"), std::string::npos);
  EXPECT_EQ(r["progress"], 4150);

  const json& dxea = Award(r, "FT4DMC", 14);
  EXPECT_EQ(dxea["code"], "DXEA");
  EXPECT_GE(dxea["score"], kSyntheticEntities);
  EXPECT_EQ(dxea["status"]["5BAND"], 1);
  EXPECT_EQ(dxea["status"]["5BAND+12M"], 1);
  EXPECT_EQ(dxea["status"]["5BAND+6M"], 0);
  EXPECT_NE(dxea["text"]["0"].get<std::string>().find("DXEA-5BAND+12:      500 DX Entities on 5 Bands + 12M\r\n"),
            std::string::npos);

  const json& wbm = Award(r, "FT4DMC", 37);
  EXPECT_EQ(wbm["score"], 9);
  EXPECT_EQ(wbm["status"], json({{"I", 1}, {"II", 1}, {"III", 1}}));
  EXPECT_NE(wbm["text"]["0"].get<std::string>().find("WBM-I:              9/9 Board Member worked\r\n"), std::string::npos);
  const json& afsa = Award(r, "BCS", 17);
  EXPECT_EQ(afsa["code"], "AFSA");
  EXPECT_EQ(afsa["score"], 10);
  EXPECT_EQ(afsa["status"]["5"], 1);
  EXPECT_EQ(afsa["status"]["10"], 1);
  EXPECT_EQ(afsa["status"]["25"], 0);
  EXPECT_NE(Club(r, "BCS")["summary"].get<std::string>().find("BCS AFSA-10:        10 African stations\r\n\r\n"),
            std::string::npos);
}

// ERC on the sample packs: states, an open timed event, a country and its band,
// continents on five bands and distinct call signs.
TEST(ClubCheckLog, ErcReachesItsClassesEndToEnd) {
  ClubPacks packs;
  std::vector<std::string> records;
  int n = 0;
  // WAS20: 25 states on 20 m, each with a six-character locator.
  const char* states[] = {"AL", "AK", "AZ", "AR", "CA", "CO", "CT", "DE", "FL", "GA", "HI", "ID", "IL",
                          "IN", "IA", "KS", "KY", "LA", "ME", "MD", "MA", "MI", "MN", "MS", "MO"};
  for (int i = 0; i < 25; ++i)
    records.push_back(Record("W" + std::to_string(i % 10) + "S" + std::string(1, char('A' + i)) + "A", n++, "FT8",
                             std::string(" <STATE:2>") + states[i] + " <GRIDSQUARE:6>AA" + std::to_string(10 + i) + "AA"));
  // WDBR and WDBR20: 25 Brazilian stations on 20 m; a hyphenated call counts in neither.
  for (int i = 0; i < 25; ++i) records.push_back(Record("PY" + std::to_string(1 + i % 9) + "B" + char('A' + i), n++, "PSK31"));
  records.push_back(Record("PY1-ZZ", n++, "PSK31"));
  // XANN, open since 2025: one of its stations on two days.
  records.push_back(Record("DL0QXE", n++, "FT8", "", "20m", "20250301"));
  records.push_back(Record("DL0QXE", n++, "FT8", "", "40m", "20250302"));
  // DCM: five continents on each of the five bands.
  for (const char* call : {"ZS6CM", "JA1CM", "DL1CM", "VK2CM", "W1CM"})
    for (const char* band : {"10m", "15m", "20m", "40m", "80m"}) records.push_back(Record(call, n++, "RTTY", "", band));
  // DIM: 450 more distinct calls, 500 with the above.
  for (int i = 0; records.size() < 530; ++i)
    records.push_back(Record("DK" + std::to_string(i % 10) + char('A' + i / 260) + char('A' + i / 10 % 26) + "M", n++, "FT8"));
  const fs::path log = packs.root / "erc.adi";
  {
    std::ofstream f(log);
    f << "ERC <EOH>\n";
    for (const auto& r : records) f << r << "\n";
  }
  const checklogrun::Run run = checklogrun::CheckLog((packs.root / "data").string(), log.string(), "DL7QXZ");
  ASSERT_EQ(run.status, 0) << run.out.substr(0, 400);
  const json r = json::parse(run.out);
  const std::string summary = Club(r, "ERC")["summary"];

  const json& was20 = Award(r, "ERC", 80);
  EXPECT_EQ(was20["code"], "WAS20");
  EXPECT_EQ(was20["score"], 25);
  EXPECT_EQ(was20["status"]["25"], 1);
  EXPECT_EQ(was20["status"]["50"], 0);
  EXPECT_NE(summary.find("ERC WAS20-25:                 25/25 US states on 20m band\r\n"), std::string::npos) << summary;

  const json& xann = Award(r, "ERC", 245);
  EXPECT_EQ(xann["code"], "XANN");
  EXPECT_EQ(xann["score"], 2);
  EXPECT_EQ(xann["status"]["2"], 1);
  EXPECT_NE(summary.find("ERC XANN-2:                   2/2 X aniversary stations\r\n"), std::string::npos);

  for (const auto& [index, code] : std::vector<std::pair<int, std::string>>{{388, "WDBR"}, {394, "WDBR20"}}) {
    const json& a = Award(r, "ERC", index);
    EXPECT_EQ(a["code"], code);
    EXPECT_EQ(a["score"], 25) << code;
    EXPECT_EQ(a["status"]["25"], 1) << code;
    EXPECT_EQ(a["text"]["0"].get<std::string>().find("PY1-ZZ"), std::string::npos) << code;
  }
  EXPECT_NE(summary.find("ERC WDBR20-25:                25/25 stations from Brazil on 20m band\r\n"), std::string::npos);

  const json& dcm = Award(r, "ERC", 11);
  EXPECT_EQ(dcm["score"], 5);
  EXPECT_EQ(dcm["status"]["BASIC"], 1);
  EXPECT_EQ(dcm["status"]["5BAND"], 1);
  EXPECT_NE(summary.find("ERC DCM-5BAND:                25/25 continents on 5 bands\r\n"), std::string::npos);

  const json& dim = Award(r, "ERC", 12);
  EXPECT_GE(dim["score"], 500);
  EXPECT_LT(dim["score"], 1000);
  EXPECT_EQ(dim["status"]["BRONCE"], 1);
  EXPECT_EQ(dim["status"]["PLATA"], 0);
  EXPECT_NE(summary.find("ERC DIM-BRONCE:               " + std::to_string(dim["score"].get<int>()) +
                         "/500 call signs worked\r\n\r\n"),
            std::string::npos);
}

// DCM counts the continents of 4 m as those of every other band: five of them
// reach DCM-4M as five on 6 m reach DCM-6M.
TEST(ClubCheckLog, ErcDcmReachesItsFourMetreClass) {
  ClubPacks packs;
  std::vector<std::string> records;
  int n = 0;
  for (const char* call : {"ZS6CM", "JA1CM", "DL1CM", "VK2CM", "W1CM"})
    for (const char* band : {"4m", "6m"}) records.push_back(Record(call, n++, "FT8", "", band));
  const json r = CheckRecords(packs, "dcm", records);
  ASSERT_FALSE(r.is_null());
  const json& dcm = Award(r, "ERC", 11);
  const std::string report = dcm["text"]["0"];
  const std::string summary = Club(r, "ERC")["summary"];
  for (const std::string band : {"4", "6"}) {
    EXPECT_EQ(dcm["status"][band + "M"], 1) << band;
    EXPECT_NE(report.find("DCM-" + band + "M:             5/5 continents on " + band + "m band\r\n"), std::string::npos)
        << report;
    EXPECT_NE(summary.find("ERC DCM-" + band + "M:                   5/5 continents on " + band + "m band\r\n"),
              std::string::npos)
        << summary;
  }
  EXPECT_EQ(dcm["status"]["2M"], 0);
}

// FT8DMC: the five-band entity award with its extra 12 m class, a per-band award
// of the Chinese prefixes and the guards of the club's layer.
TEST(ClubCheckLog, Ft8dmcReachesItsClassesEndToEnd) {
  ClubPacks packs;
  std::vector<std::string> records;
  int n = 0;
  // 100 entities on 10, 12, 15, 20, 40 and 80 m in FT8.
  for (int i = 0; i < kSyntheticEntities; ++i)
    for (const char* band : kFiveAndTwelve) records.push_back(Record(SyntheticPrefix(i) + "3FT", n++, "FT8", "", band));
  // Ten Chinese prefixes on 20 m, one of them twice, and one on 40 m.
  for (int d = 1; d <= 9; ++d) records.push_back(Record("BY" + std::to_string(d) + "AA", n++, "FT8"));
  for (const char* call : {"BG1AA", "BG1BB"}) records.push_back(Record(call, n++, "FT8"));
  records.push_back(Record("BG2AA", n++, "FT8", "", "40m"));
  const json r = CheckRecords(packs, "ft8dmc", records);
  ASSERT_FALSE(r.is_null());

  const json& fiveBand = Award(r, "FT8DMC", 45);
  EXPECT_EQ(fiveBand["code"], "OHCA5BAND");
  EXPECT_EQ(fiveBand["score"], 500);
  EXPECT_EQ(fiveBand["status"]["5BAND"], 1);
  EXPECT_EQ(fiveBand["status"]["5BAND+12M"], 1);
  for (const char* band : {"5BAND+6M", "5BAND+17M", "5BAND+30M", "5BAND+60M", "5BAND+160M"})
    EXPECT_EQ(fiveBand["status"][band], 0) << band;
  const std::string report = fiveBand["text"]["0"];
  EXPECT_NE(report.find("OHCA5BAND-5BAND:    500/500 DX entities on 5 bands\r\n"
                        "OHCA5BAND-5BAND+12: 500/500 DX entities on 5 bands + 12M\r\n"),
            std::string::npos)
      << report;
  const std::string summary = Club(r, "FT8DMC")["summary"];
  EXPECT_NE(summary.find("FT8DMC-OHCA5BAND-5BAND+12M:   500/500 DX entities on 5 bands + 100/100 DX entities on 12M\r\n"),
            std::string::npos)
      << summary;
  // The 12 m award of the same loop: 100 entities, its band in every line.
  const json& twelve = Award(r, "FT8DMC", 54);
  EXPECT_EQ(twelve["code"], "OHCA12");
  EXPECT_EQ(twelve["status"]["100"], 1);
  EXPECT_NE(summary.find("FT8DMC-OHCA12-100:            100/100 DX entities on 12m band\r\n"), std::string::npos);

  // Award 231 (WCP20): ten prefixes on 20 m, the band cut from the code.
  const json& wcp20 = Award(r, "FT8DMC", 231);
  EXPECT_EQ(wcp20["code"], "WCP20");
  EXPECT_EQ(wcp20["score"], 10);
  EXPECT_EQ(wcp20["status"]["10"], 1);
  EXPECT_EQ(wcp20["status"]["25"], 0);
  EXPECT_NE(summary.find("FT8DMC-WCP20-10:              10/10 chinese prefixes on 20m band\r\n"), std::string::npos);
  // The all-band award of the loop counts the 40 m prefix too and has no band text.
  EXPECT_EQ(Award(r, "FT8DMC", 225)["score"], 11);
  EXPECT_NE(summary.find("FT8DMC-WCP-10:                11/10 chinese prefixes\r\n"), std::string::npos);

  // Every FT8DMC award of the sample table has a code; the special-event awards 339
  // and 429 are past their first day and count in the progress, as every index does.
  EXPECT_EQ(r["progress"], 4150);
  EXPECT_NE(summary.find("FT8DMC-WMSC160:               0 moroccan special event call signs on 160m band\r\n"),
            std::string::npos);
  // An unguarded award without a code still has its line.
  EXPECT_NE(summary.find("contacts with Black Sea dxcc"), std::string::npos);
}


std::string RecordOn(const std::string& date, const std::string& call, int n, const std::string& extra = "",
                     const std::string& band = "20m") {
  std::string r = Record(call, n, "FT8", extra, band);
  return r.replace(r.find("20230405"), 8, date);
}


// FT8DMC's second half: the GCC states, the US states on five bands, a stage of
// Cook's ladder, the managers through a previous call and a special-event year.
TEST(ClubCheckLog, Ft8dmcSecondHalfEndToEnd) {
  ClubPacks packs;
  std::vector<std::string> records;
  int n = 0;
  // Ten stations of each GCC state on 20 m.
  for (const char* gcc : {"A4", "A6", "A7", "A9", "9K", "HZ"})
    for (int i = 0; i < 10; ++i) records.push_back(Record(std::string(gcc) + "1A" + char('A' + i), n++, "FT8"));
  // The fifty states on the five bands, each with its state and a six-character locator.
  for (int s = 0; s < 50; ++s)
    for (const char* band : {"10m", "15m", "20m", "40m", "80m"})
      records.push_back(Record("W1" + std::string(kUsStates[s]) + "X", n++, "FT8",
                               " <STATE:2>" + std::string(kUsStates[s]) + " <GRIDSQUARE:6>EN" +
                                   std::to_string(s % 10) + std::to_string(s / 10) + "ll",
                               band));
  // Cook: the five Sailor and the six Officer places.
  for (const char* call : {"M0AA", "FO5AA", "KH6AA", "VK2AA", "ZL2AA", "ZL1AA", "ZL3AA", "ZL4AA", "VK3AA", "VK4AA", "P29AA"})
    records.push_back(Record(call, n++, "FT8"));
  // The three managers of the club, one under his previous call.
  for (const char* call : {"DL10MGR", "DL11OLD", "DL12MGR"}) records.push_back(Record(call, n++, "FT8"));
  // Fifteen of the sixteen special-event stations of 2020, each on two bands.
  for (int i = 0; i < 15; ++i)
    for (const char* band : {"20m", "40m"})
      records.push_back(RecordOn("20200601", std::string("DL20QX") + char('A' + i), n++, "", band));
  const json r = CheckRecords(packs, "ft8dmc2", records);
  ASSERT_FALSE(r.is_null());
  const std::string summary = Club(r, "FT8DMC")["summary"];
  auto line = [](const std::string& label, const std::string& tail) {
    std::string l = label;
    l.resize(30, ' ');
    return l + tail;
  };

  const json& gcc = Award(r, "FT8DMC", 15);
  EXPECT_EQ(gcc["score"], 6);
  EXPECT_EQ(gcc["status"], json({{"BASIC", 1}, {"5", 1}, {"10", 1}, {"15", 0}, {"20", 0}}));
  EXPECT_NE(summary.find(line("FT8DMC-WAGCC-10:", "60/10*6 GCC member states\r\nFT8DMC-WAGCC10:")), std::string::npos)
      << summary;
  // The 20 m award of the loop shows the plain total at every level.
  EXPECT_NE(summary.find(line("FT8DMC-WAGCC20-10:", "60/10*6 GCC member states\r\n")), std::string::npos);

  const json& fiveBand = Award(r, "FT8DMC", 70);
  EXPECT_EQ(fiveBand["code"], "5BAND");
  EXPECT_EQ(fiveBand["score"], 250);
  EXPECT_EQ(fiveBand["status"]["5BAND"], 1);
  EXPECT_EQ(fiveBand["status"]["5BAND+6M"], 0);
  EXPECT_NE(summary.find(line("FT8DMC-WAS-5BAND:", "250/250 US States on 5 Bands\r\n") +
                         line("FT8DMC-WAS-5BAND+6M:", "250/250 US States on 5 Bands + 0/50 US States on 6M\r\n")),
            std::string::npos)
      << summary;
  EXPECT_EQ(Award(r, "FT8DMC", 69)["score"], 50);
  EXPECT_EQ(Award(r, "FT8DMC", 69)["status"]["WAS"], 1);

  const json& cook = Award(r, "FT8DMC", 436);
  EXPECT_EQ(cook["score"], 6);
  EXPECT_EQ(cook["status"], json({{"SAILOR", 1}, {"OFFICER", 1}, {"COMMANDER", 0}, {"ADMIRAL", 0}}));
  EXPECT_NE(summary.find(line("FT8DMC CJCA-OFFICER:", "11/11 areas where Cook stopped during his expeditions\r\n\r\n")),
            std::string::npos)
      << summary;
  const std::string cookReport = cook["text"]["0"];
  EXPECT_NE(cookReport.find("+++ Class Sailor +++\r\n 1  England (M)"), std::string::npos) << cookReport;
  EXPECT_NE(cookReport.find("+++ Class Officer +++\r\n"), std::string::npos);

  const json& managers = Award(r, "FT8DMC", 175);
  EXPECT_EQ(managers["score"], 3);
  EXPECT_EQ(managers["status"], json({{"I", 1}, {"II", 1}, {"III", 1}}));
  EXPECT_NE(summary.find(line("FT8DMC-WAAM-I:", "3/3 Award Manager worked\r\n")), std::string::npos);
  EXPECT_NE(managers["text"]["0"].get<std::string>().find("* DL11MGR"), std::string::npos);

  const json& ses = Award(r, "FT8DMC", 339);
  EXPECT_EQ(ses["score"], 30);
  EXPECT_EQ(ses["status"], json({{"BRONZE", 1}, {"SILVER", 1}, {"GOLD", 1}}));
  EXPECT_NE(summary.find(line("FT8DMC-FTDMC_2020-GOLD:", "30/30 QSOs with 15/15 SES\r\n\r\n")), std::string::npos);
}

}  // namespace
