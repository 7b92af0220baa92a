// The DXCC entities of the stand-in site, which standin-site takes from
// cty.dat: logs checked by the checklog tool against the packs it builds find
// each call's entity as cty.dat gives it (an exact call first, else the
// longest prefix, with the zones and continent of either), whatever order the
// program tries the entities in, under the program's names; a call of an
// entity that counts for WAE alone counts as the DXCC entity that holds it.
#include "CheckLogRun.h"
#include "SqlQuery.h"
#include "TempFolder.h"
#include "../../tools/CtyEntities.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A folder that standin-site filled, with the entities of the cty.dat at cty.
struct StandinSite {
  fs::path root = MakeTempFolder("standin_site");
  int status = -1;
  std::string messages;
  explicit StandinSite(const std::string& cty) {
    const std::string cmd = "TROPHYCHECK_CONF='" + checklogrun::kConf + "' '" TC_TOOLS_DIR "/standin-site' --cty '" +
                            cty + "' '" + root.string() + "' 127.0.0.1:1 2>'" + (root / "messages").string() + "'";
    status = std::system(cmd.c_str());
    messages = checklogrun::ReadFile(root / "messages");
  }
  ~StandinSite() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  std::string Packs() const { return (root / "download").string(); }
};

const StandinSite& RealSite() {
  static const StandinSite site(cty::kDefaultPath);
  return site;
}

// A log checked against a site's packs: the results and the query's rows of its check database.
struct Checked {
  json results;
  std::vector<std::vector<std::string>> rows;
};

Checked CheckAgainst(const StandinSite& site, const std::string& log, const std::string& query) {
  Checked c;
  const checklogrun::Run run = checklogrun::CheckLog(site.Packs(), log, "DL9QXZ", "--keep-db");
  EXPECT_EQ(run.status, 0) << run.out.substr(0, 400);
  c.results = json::parse(run.out, nullptr, false);
  if (!c.results.is_object() || !c.results.contains("database")) {
    ADD_FAILURE() << "no results: " << run.out.substr(0, 400);
    return c;
  }
  const std::string database = c.results["database"];
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) c.rows = QueryRows(db, query);
  sqlite3_close(db);
  std::error_code ec;
  fs::remove(database, ec);
  return c;
}

// How often the error report of the KRV results names an unidentifiable entity.
int UnidentifiableLines(const json& results) {
  const json& krv = checklogrun::Club(results, "KRV");
  if (krv.is_null()) return -1;
  for (const json& a : krv["awards"]) {
    if (a["index"] != 2) continue;
    const std::string text = a["text"].value("0", "");
    int n = 0;
    for (size_t at = 0; (at = text.find("unidentifiable DXCC", at)) != std::string::npos; ++at) ++n;
    return n;
  }
  return 0;  // no error report: no error
}

// A call, the zones cty.dat gives it (the contact logs them) and what it resolves to.
struct CallCase {
  const char* call;
  const char *cq, *itu;
  std::vector<std::string> entity;  // dxcc, continent, wae
};

// Checks a log of one contact per case, on 2023-03-01 in PSK31, against the
// site's packs: each resolves to its entity, and the zone lists hold that
// entity in the zones it logs (no error).
void ExpectEntities(const StandinSite& site, const std::vector<CallCase>& cases) {
  const fs::path log = site.root / "calls.adi";
  {
    std::ofstream out(log);
    out << "Calls <EOH>\n";
    int minute = 0;
    for (const CallCase& c : cases) {
      const std::string call = c.call;
      out << "<CALL:" << call.size() << ">" << call << " <QSO_DATE:8>20230301 <TIME_ON:4>"
          << std::to_string(1000 + minute / 60 * 100 + minute % 60) << " <BAND:3>20m <MODE:5>PSK31 <CQZ:2>" << c.cq
          << " <ITUZ:2>" << c.itu << " <EOR>\n";
      ++minute;
    }
  }
  const Checked checked =
      CheckAgainst(site, log.string(), "SELECT callsign, dxcc, contdmc, wae, error FROM log ORDER BY id");
  ASSERT_EQ(checked.rows.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].call);
    const std::vector<std::string>& row = checked.rows[i];
    ASSERT_EQ(row.size(), 5u);
    EXPECT_EQ(row[0], cases[i].call);
    EXPECT_EQ(std::vector<std::string>(row.begin() + 1, row.begin() + 4), cases[i].entity);
    EXPECT_EQ(row[4], "");
  }
}

// The score of a club's award in a run's results; -1 when it is not there.
int Score(const json& results, const std::string& club, int index) {
  const json& c = checklogrun::Club(results, club);
  if (c.is_null()) return -1;
  for (const json& a : c["awards"])
    if (a["index"] == index) return a.value("score", 0);
  return -1;
}

TEST(StandinEntities, RealLogsFindTheEntitiesOfCtyDat) {
  const fs::path qrz = fs::path(TC_SHARED_DIR) / "real-logs" / "qrz.adi";
  if (!fs::exists(qrz)) GTEST_SKIP() << qrz << " is not present";
  const StandinSite& site = RealSite();
  ASSERT_EQ(site.status, 0) << site.messages;

  // The log as it is, and without its CONT fields, which the continent step
  // takes before the entity's continent.
  const fs::path withoutCont = site.root / "qrz-without-cont.adi";
  {
    static const std::regex cont("<cont:\\d+>[A-Za-z]*", std::regex::icase);
    std::ofstream(withoutCont, std::ios::binary) << std::regex_replace(checklogrun::ReadFile(qrz), cont, "");
  }
  for (const fs::path& log : {qrz, withoutCont}) {
    SCOPED_TRACE(log.filename().string());
    const Checked c = CheckAgainst(site, log.string(),
                                   "SELECT DISTINCT callsign, dxcc, contdmc FROM log WHERE callsign IN "
                                   "('FK4SY','AC2SB','CE1PTT','ZL1VAH') ORDER BY callsign");
    const std::vector<std::vector<std::string>> expected = {
        {"AC2SB", "K", "NA"}, {"CE1PTT", "CE", "SA"}, {"FK4SY", "FK", "OC"}, {"ZL1VAH", "ZL", "OC"}};
    EXPECT_EQ(c.rows, expected);
    EXPECT_EQ(c.results.value("rows", 0), 591);
    EXPECT_EQ(UnidentifiableLines(c.results), 0);
  }

  // A generated log of 10,000 contacts, calls of many countries.
  const fs::path generated = site.root / "generated.adi";
  ASSERT_EQ(std::system(("'" TC_TOOLS_DIR "/gen-log' 10000 '" + generated.string() + "'").c_str()), 0);
  const Checked g = CheckAgainst(site, generated.string(), "SELECT count(*) FROM log WHERE dxcc = '' AND mm = 0");
  EXPECT_EQ(g.results.value("rows", 0), 10000);
  EXPECT_EQ(g.rows, (std::vector<std::vector<std::string>>{{"0"}}));
  EXPECT_EQ(UnidentifiableLines(g.results), 0);
}

// The entity form keeps cty.dat's meaning where the program's order alone
// would not: entities are tried by prefix in descending order, so ZL before
// ZK3 and KL before K.
TEST(StandinEntities, ExactCallsAndLongestPrefixesWinWithTheirZonesAndContinents) {
  const StandinSite site(TC_FIXTURES "/cty/cty-small.dat");
  ASSERT_EQ(site.status, 0) << site.messages;
  ExpectEntities(site, {
      {"ZK3AB", "31", "62", {"ZK3", "OC", "ZK3"}},    // a longer prefix of another entity than ZL's ZK
      {"ZK1AB", "32", "60", {"ZL", "OC", "ZL"}},
      {"KL7BZL", "05", "08", {"K", "NA", "K"}},       // an exact call, though Alaska's KL is tried first
      {"KL7AB", "01", "01", {"KL", "NA", "KL"}},
      {"W6AB", "03", "06", {"K", "NA", "K"}},         // the zones of a prefix
      {"W1AB", "05", "08", {"K", "NA", "K"}},
      {"R9XAA", "18", "31", {"UA9", "EU", "UA9"}},    // zones and continent of a prefix
      {"R9AA", "17", "30", {"UA9", "AS", "UA9"}},
      {"RK9AX", "17", "30", {"UA9", "EU", "UA9"}},    // an exact call with its continent; R is European Russia's
      {"RA1AA", "16", "29", {"UA", "EU", "UA"}},
      {"4U1VIC", "15", "28", {"OE", "EU", "4U1V"}},   // an exact call of a WAE entity, counted for Austria
      {"4U1AB", "15", "28", {"I", "EU", "I"}},
  });
}

// Every entity of cty.dat that counts for WAE alone: its calls count as the
// DXCC entity that the program's table names, under the program's names of
// the British entities, with the zones of cty.dat listed for that entity.
TEST(StandinEntities, WaeOnlyEntitiesCountAsTheDxccEntityThatHoldsThem) {
  const StandinSite& site = RealSite();
  ASSERT_EQ(site.status, 0) << site.messages;
  ExpectEntities(site, {
      {"GM0JDB", "14", "27", {"MM", "EU", "MM/s"}},   // Shetland: exact calls only
      {"2M0BDR", "14", "27", {"MM", "EU", "MM/s"}},
      {"G0FBJ", "14", "27", {"MM", "EU", "MM/s"}},    // listed by Scotland too, where England's G would lead
      {"GB0BL", "14", "27", {"MM", "EU", "MM/s"}},
      {"GM4AAA", "14", "27", {"MM", "EU", "MM"}},     // Scotland
      {"G4AAA", "14", "27", {"M", "EU", "M"}},        // England
      {"GW4AAA", "14", "27", {"MW", "EU", "MW"}},     // Wales
      {"IT9AAA", "15", "28", {"I", "EU", "IT9"}},     // Sicily: a prefix
      {"IT9CHU/J", "15", "28", {"I", "EU", "IT9"}},   // an exact call with a "/"
      {"IG9AAA", "33", "37", {"I", "AF", "IG9"}},     // African Italy: its own zones and continent
      {"IO9Y", "33", "37", {"I", "AF", "IG9"}},       // an exact call where Sicily's IO9 would lead
      {"I1AAA", "15", "28", {"I", "EU", "I"}},
      {"4U1VIC", "15", "28", {"OE", "EU", "4U1V"}},   // Vienna: listed by Austria too
      {"4U1A", "15", "28", {"OE", "EU", "4U1V"}},
      {"JW0BEA", "40", "18", {"JW", "EU", "JW/b"}},   // Bear Island
      {"JW/LB2PG", "40", "18", {"JW", "EU", "JW/b"}},
      {"JW5X", "40", "18", {"JW", "EU", "JW"}},       // Svalbard
      {"TA1AA", "20", "39", {"TA", "EU", "TA1"}},     // European Turkey: a prefix
      {"TC100A", "20", "39", {"TA", "EU", "TA1"}},    // an exact call
      {"TA2AA", "20", "39", {"TA", "AS", "TA"}},      // Asiatic Turkey
  });
}

// A Shetland contact beside a Scotland one: no second DXCC entity, a second WAE entity.
TEST(StandinEntities, ShetlandBesideScotlandAddsItsWaeEntityAlone) {
  const StandinSite& site = RealSite();
  ASSERT_EQ(site.status, 0) << site.messages;
  const fs::path log = site.root / "shetland.adi";
  std::ofstream(log) << "Scotland and Shetland <EOH>\n"
                        "<CALL:6>GM4AAA <QSO_DATE:8>20230301 <TIME_ON:4>1000 <BAND:3>20m <MODE:3>FT8 <EOR>\n"
                        "<CALL:6>GM0JDB <QSO_DATE:8>20230301 <TIME_ON:4>1001 <BAND:3>20m <MODE:3>FT8 <EOR>\n";
  const Checked c = CheckAgainst(site, log.string(), "SELECT dxcc, dxccdmc, wae, waedmc FROM log ORDER BY id");
  EXPECT_EQ(c.rows, (std::vector<std::vector<std::string>>{{"MM", "MM", "MM", "MM"}, {"MM", "MM", "MM/s", "MM/s"}}));
  struct Award {
    const char* club;
    int index;
    const char* code;
    int score;
  };
  const Award awards[] = {
      {"CDG", 10, "CDG-DXCA", 1},      {"ERC", 329, "DXCC20", 1}, {"AGB", 104, "Countries_BASIC", 1},
      {"FT8DMC", 27, "WAE", 2},        {"AGB", 124, "Europe_BASIC", 2},
  };
  for (const Award& a : awards) EXPECT_EQ(Score(c.results, a.club, a.index), a.score) << a.club << " " << a.code;
}

// From 2024-02-21 on a British contact counts as the UK region of its locator,
// whose key names the entity: the site's region map (England's box alone)
// names it as the site's entities do, and leaves the other entities alone.
TEST(StandinEntities, UkRegionsOfLocatorsAreEntitiesOfTheSite) {
  const StandinSite& site = RealSite();
  ASSERT_EQ(site.status, 0) << site.messages;
  struct Case {
    const char *call, *grid, *entity;
  };
  const Case cases[] = {
      {"G4AAA", "IO92", "M"},
      {"GW4AAA", "IO92", "M"},  // a Welsh call in England
      {"GW4AAB", "IO81", "MW"},
      {"GM4AAA", "IO85", "MM"},
  };
  const fs::path log = site.root / "regions.adi";
  {
    std::ofstream out(log);
    out << "UK regions <EOH>\n";
    for (const Case& c : cases)
      out << "<CALL:" << std::string(c.call).size() << ">" << c.call
          << " <QSO_DATE:8>20240301 <TIME_ON:4>1000 <BAND:3>20m <MODE:3>FT8 <GRIDSQUARE:4>" << c.grid << " <EOR>\n";
  }
  const Checked checked = CheckAgainst(site, log.string(), "SELECT callsign, dxcc, wae FROM log ORDER BY id");
  ASSERT_EQ(checked.rows.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(checked.rows[i], (std::vector<std::string>{cases[i].call, cases[i].entity, cases[i].entity}));
}

// An entity of WAE alone that the program's table does not name, or whose
// DXCC entity the file lacks, stops the site: it would be a DXCC entity of its own.
TEST(StandinEntities, UnknownWaeOnlyEntityStopsTheSite) {
  struct Case {
    const char* cty;
    const char* message;
  };
  const Case cases[] = {
      {"Italy: 15: 28: EU: 42.82: -12.58: -1.0: I:\n    I;\n"
       "Nowhere Isle: 15: 28: EU: 37.50: -14.00: -1.0: *IX9:\n    =IX9AA;\n",
       "Nowhere Isle (*IX9) for WAE alone, but the program knows no WAE entity IX9"},
      {"Sicily: 15: 28: EU: 37.50: -14.00: -1.0: *IT9:\n    IT9;\n",
       "Sicily (*IT9) for WAE alone inside I, but holds no DXCC entity I"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const fs::path cty = MakeTempFolder("standin_cty") / "cty.dat";
    std::ofstream(cty) << c.cty;
    const StandinSite site(cty.string());
    EXPECT_NE(site.status, 0);
    EXPECT_NE(site.messages.find(c.message), std::string::npos) << site.messages;
    EXPECT_FALSE(fs::exists(site.root / "download" / "zones.zBin"));
    std::error_code ec;
    fs::remove_all(cty.parent_path(), ec);
  }
}

TEST(StandinEntities, MissingCtyDatStopsTheSiteWithItsReason) {
  const StandinSite site("/nonexistent/cty.dat");
  EXPECT_NE(site.status, 0);
  EXPECT_NE(site.messages.find("/nonexistent/cty.dat cannot be read"), std::string::npos) << site.messages;
  EXPECT_NE(site.messages.find("hamradio-files"), std::string::npos) << site.messages;
  EXPECT_FALSE(fs::exists(site.root / "download" / "zones.zBin"));
}

}  // namespace
