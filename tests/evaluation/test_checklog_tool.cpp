// End to end: the checklog tool reads an ADIF log on the reader thread, the main
// loop starts the evaluation, and the award results come back as JSON.
#include "CheckLogRun.h"
#include "DataPackRewrite.h"
#include "SqlQuery.h"
#include "foundation/SiteConfig.h"
#include "foundation/DataPackReader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

using checklogrun::Run;

const checklogrun::PackFolder& ToolTestFolder() {
  static checklogrun::PackFolder f("checklog");
  return f;
}

// withMessages: the tool's error output comes with its output.
Run CheckLogTool(const std::string& log, const std::string& call = "DL9QXZ", const std::string& data = "",
                 const std::string& options = "", bool withMessages = false) {
  return checklogrun::CheckLog(data.empty() ? (ToolTestFolder().path / "data").string() : data, log, call, options, withMessages);
}

// The results without what legitimately changes between runs: times, dates and the log's file name.
json Results(const Run& r, const std::string& log) {
  EXPECT_EQ(r.status, 0) << r.out.substr(0, 400);
  json j = json::parse(r.out, nullptr, false);
  if (j.is_discarded()) return json();
  for (const char* k : {"import_seconds", "evaluation_seconds", "index_seconds"}) j.erase(k);
  static const std::regex stamp(R"(\d{4}-\d\d-\d\d( \d\d:\d\d)?)");
  std::string text = j.dump();
  text = std::regex_replace(text, stamp, "DATE");
  for (size_t at; (at = text.find(log)) != std::string::npos;) text.replace(at, log.size(), "LOG");
  return json::parse(text);
}

std::vector<std::string> Records(const std::string& adif) {
  std::vector<std::string> out;
  const size_t eoh = adif.find("<EOH>");
  std::istringstream in(adif.substr(eoh + 5));
  for (std::string line; std::getline(in, line);)
    if (line.find("<EOR>") != std::string::npos) out.push_back(line);
  return out;
}

std::string WriteLog(const std::string& name, const std::vector<std::string>& records) {
  const fs::path p = ToolTestFolder().path / name;
  std::ofstream f(p);
  f << "Test log <EOH>\n";
  for (const auto& r : records) f << r << "\n";
  return p.string();
}

using checklogrun::ReadFile;

const json& AwardOf(const json& results, const std::string& club, int index) {
  static const json none;
  for (const auto& c : results["clubs"])
    if (c["club"] == club)
      for (const auto& a : c["awards"])
        if (a["index"] == index) return a;
  return none;
}

const std::string kSample = TC_FIXTURES "/sample-log.adi";

// The results with the report rows of the KRV awards whose views show any one
// contact of a counted item (a plain qsodate beside their Group by): which one
// follows the order of the log, so only the result after the rows must agree.
json WithoutChosenContacts(json results) {
  for (auto& c : results["clubs"])
    for (auto& a : c["awards"]) {
      const bool anyContact = c["club"] == "KRV" && (a["code"] == "PHPA" || a["code"] == "SHPA" || a["code"] == "WACPA");
      if (!anyContact || !a["text"].contains("0")) continue;
      const std::string report = a["text"]["0"];
      a["text"]["0"] = report.substr(std::min(report.size(), report.find("\r\nResult:")));
    }
  return results;
}

TEST(CheckLogTool, SampleLogReachesAndMissesClasses) {
  const json r = Results(CheckLogTool(kSample), kSample);
  ASSERT_FALSE(r.is_null());
  // 14 records: the SSB contact is dropped; the CW one is stored (not counted by KRV, a PSK club).
  EXPECT_EQ(r["rows"], 13);
  EXPECT_EQ(r["no_qsos"], false);
  // Every step of the run.
  EXPECT_EQ(r["progress"], 4151);
  struct Expect {
    int index;
    const char* code;
    int score;
    json status;
    const char* line;
  };
  const Expect expected[] = {
      // Three Yukon municipalities (VY1DD repeats Whitehorse): class 3 reached, 5 and 10 not.
      {169, "CAYTA", 3, {{"3", 1}, {"5", 0}, {"10", 0}}, "CAYTA-3:            3 Municipalities of Yukon worked"},
      // Two in the Northwest Territories: below the entry threshold 5.
      {168, "CANTA", 2, {{"5", 0}, {"10", 0}}, "CANTA:              2 Municipalities of Northwest Territories worked"},
      // DL1ABC twice, F5XYZ, I2ABC: three European stations.
      {13, "EUSPA", 3, {{"100", 0}, {"200", 0}, {"300", 0}, {"500", 0}}, "EUSPA:              3 pts with EU stations"},
      // Two African non-members, one point each.
      {11, "AFSPA", 2, {{"100", 0}, {"250", 0}, {"500", 0}}, "AFSPA:              2 pts with AF stations"},
      // No locators, so no CQ zone counts.
      {73, "CQPSK", 0, {{"10", 0}, {"20", 0}, {"30", 0}, {"40", 0}}, nullptr},
  };
  for (const Expect& e : expected) {
    SCOPED_TRACE(e.code);
    const json& a = AwardOf(r, "KRV", e.index);
    ASSERT_FALSE(a.is_null());
    EXPECT_EQ(a["code"], e.code);
    EXPECT_EQ(a["score"], e.score);
    EXPECT_EQ(a["status"], e.status);
    EXPECT_EQ(a["new"], 0);
    if (e.line) {
      EXPECT_NE(a["text"]["0"].get<std::string>().find(std::string(e.line) + "\r\n"), std::string::npos);
    }
  }
  const std::string summary = r["clubs"][0]["summary"];
  EXPECT_NE(summary.find("CAYTA-3:            3 Municipalities of Yukon worked\r\n\r\n"), std::string::npos);
}

// One PSK31 contact of the KRV award log, on 1 March 2023 at 10:00 plus n minutes.
std::string Contact(const std::string& call, int n, const std::string& band = "20m") {
  char rec[160];
  std::snprintf(rec, sizeof rec, "<CALL:%zu>%s <QSO_DATE:8>20230301 <TIME_ON:6>%02d%02d00 <BAND:%zu>%s <MODE:5>PSK31 <EOR>",
                call.size(), call.c_str(), 10 + n / 60, n % 60, band.size(), band.c_str());
  return rec;
}

// The sample members make the KRV awards of the groups reachable end to end.
TEST(CheckLogTool, KrvGroupAwardsEndToEnd) {
  std::vector<std::string> records;
  int n = 0;
  // 50 members of the Czech section, the club station (number 1) among them.
  records.push_back(Contact("OK5KRV", n++));
  for (int nr = 3; nr <= 51; ++nr) records.push_back(Contact("OL1Z" + std::string(nr < 10 ? "0" : "") + std::to_string(nr), n++));
  // 16 Argentine provinces with members.
  const char* letters = "ABCDEFGHIJKLMNOP";
  for (int i = 0; i < 16; ++i) records.push_back(Contact("LU" + std::to_string(1 + i % 9) + "KR" + letters[i], n++));
  // Ten Italian areas with members (prefixes I0..I9), Sardinia and Sicily (IS0, IT9),
  // eight more prefixes IK0..IK7 and five long prefixes (jokers) II10..II14.
  for (int i = 0; i < 10; ++i) records.push_back(Contact("I" + std::to_string(i) + "KIT", n++));
  records.push_back(Contact("IS0KSD", n++));
  records.push_back(Contact("IT9KSI", n++));
  for (int i = 0; i < 8; ++i) records.push_back(Contact("IK" + std::to_string(i) + "ABC", n++));
  for (int i = 10; i < 15; ++i) records.push_back(Contact("II" + std::to_string(i) + "ABC", n++));
  // Three Portuguese club stations, each on two bands.
  for (const char* cs : {"CT1KRV", "CT2KRV", "CT3KRV"})
    for (const char* band : {"20m", "40m"}) records.push_back(Contact(cs, n++, band));

  const std::string log = WriteLog("krv-groups.adi", records);
  const json r = Results(CheckLogTool(log), log);
  ASSERT_FALSE(r.is_null());
  struct Expect {
    const char* name;
    int index;
    int score;
    json status;
    std::string line;  // the report's result line
  };
  const Expect expected[] = {
      {"132 with the club station", 132, 50, {{"50", 1}, {"100", 0}, {"150", 0}},
       "KRVCZ-50:           50 KRV-CZ members worked"},
      {"181 at II", 181, 16, {{"I", 0}, {"II", 1}, {"III", 1}}, "ARPPA-II:           16/16 Argentinian Provinces worked"},
      {"27 at IX", 27, 10, {{"IX", 1}, {"VIII", 0}, {"VII", 0}, {"VI", 0}, {"V", 0}, {"IV", 0}, {"III", 0}, {"II", 0}, {"I", 0}},
       "ITPA-IX:            10/10 italian areas"},
      {"31 capped at 23", 31, 23, {{"III", 1}, {"II", 0}, {"I", 0}}, "IPXPA-III:          23/15 italian pfxs"},
      {"57 with nr 2", 57, 3, {{"III", 1}, {"II", 1}, {"I", 0}},
       "PECSA-II:           worked 3 different CT/CT3 KRV clubstations each on 2 bands"},
  };
  for (const Expect& e : expected) {
    SCOPED_TRACE(e.name);
    const json& a = AwardOf(r, "KRV", e.index);
    ASSERT_FALSE(a.is_null());
    EXPECT_EQ(a["score"], e.score);
    for (const auto& [key, value] : e.status.items()) EXPECT_EQ(a["status"][key], value) << key;
    EXPECT_NE(a["text"]["0"].get<std::string>().find("\r\nResult:\r\n\r\n" + e.line + "\r\n"), std::string::npos)
        << a["text"]["0"].get<std::string>();
  }

  // Without the club station, 50 other members still give no class of award 132.
  records.front() = Contact("OL1Z52", 0);
  const std::string without = WriteLog("krv-groups-without.adi", records);
  const json w = Results(CheckLogTool(without), without);
  const json& cz = AwardOf(w, "KRV", 132);
  ASSERT_FALSE(cz.is_null());
  EXPECT_EQ(cz["score"], 50);
  EXPECT_EQ(cz["status"]["50"], 0);
  EXPECT_NE(cz["text"]["0"].get<std::string>().find("KRVCZ:              50 KRV-CZ members worked, but OK5KRV is missing"),
            std::string::npos);
}

// The log rows carry the entity prefix of the packs ("DL"), never the call-sign pattern that found it.
TEST(CheckLogTool, RowsHoldTheEntityPrefix) {
  const fs::path data = ToolTestFolder().path / "keep";
  fs::create_directories(data);
  for (const char* pack : {"awdn.zBin", "zones.zBin", "krvmdb2.zBin"})
    fs::copy_file(ToolTestFolder().path / "data" / pack, data / pack, fs::copy_options::overwrite_existing);
  const json r = Results(CheckLogTool(kSample, "DL9QXZ", data.string(), "--keep-db"), kSample);
  ASSERT_TRUE(r.contains("database"));
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(r["database"].get<std::string>().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  std::vector<std::string> rows =
      QueryColumn(db, "SELECT callsign || ' ' || dxcc || ' ' || cont FROM log ORDER BY id");
  sqlite3_close(db);
  const std::vector<std::string> expected = {
      "VY1AA VE NA",  "VY1BB VE NA",  "VY1CC VE NA", "VY1DD VE NA", "VE8AA VE NA", "VE8BB VE NA", "DL1ABC DL EU",
      "DL1ABC DL EU", "F5XYZ F EU",   "I2ABC I EU",  "ZS6AB ZS AF", "ZS1XY ZS AF", "K1ABC K NA"};
  EXPECT_EQ(rows, expected);
}

TEST(CheckLogTool, SameResultTwiceInAnyOrderAndWithNoiseAdded) {
  const json base = Results(CheckLogTool(kSample), kSample);
  EXPECT_EQ(Results(CheckLogTool(kSample), kSample), base);

  std::vector<std::string> recs = Records(ReadFile(kSample));
  ASSERT_EQ(recs.size(), 14u);
  std::reverse(recs.begin(), recs.end());
  const std::string reversed = WriteLog("reversed.adi", recs);
  EXPECT_EQ(WithoutChosenContacts(Results(CheckLogTool(reversed), reversed)), WithoutChosenContacts(base));

  recs.push_back("<CALL:5>VY1EE <QSO_DATE:8>20230120 <TIME_ON:4>1200 <BAND:3>20m <MODE:3>SSB <STATE:2>YT "
                 "<CNTY:7>FARO <EOR>");
  recs.push_back(recs.front());  // an exact duplicate
  const std::string noisy = WriteLog("noisy.adi", recs);
  EXPECT_EQ(WithoutChosenContacts(Results(CheckLogTool(noisy), noisy)), WithoutChosenContacts(base));
}

// The profiles for finding where a check spends its time: --views lists the
// award-view queries by name (views of the kept database), --profile every
// statement; neither changes the results.
TEST(CheckLogTool, ProfilesListTheRunsStatements) {
  const json base = Results(CheckLogTool(kSample), kSample);
  const fs::path views = ToolTestFolder().path / "views.tsv", profile = ToolTestFolder().path / "profile.tsv";
  const checklogrun::Run run = CheckLogTool(kSample, "DL9QXZ", "", "--keep-db --views '" + views.string() + "'");
  EXPECT_EQ(Results(run, kSample).dump(), [&] {
    json j = base;
    j["database"] = json::parse(run.out)["database"];
    return j.dump();
  }());
  std::vector<std::string> names;
  std::istringstream in(ReadFile(views.string()));
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> f;
    size_t p = 0;
    for (size_t q; f.size() < 4 && (q = line.find('\t', p)) != std::string::npos; p = q + 1) f.push_back(line.substr(p, q - p));
    ASSERT_EQ(f.size(), 4u) << line;
    for (const std::string& number : f) EXPECT_FALSE(number.empty() || number.find_first_not_of("0123456789") != std::string::npos) << line;
    names.push_back(line.substr(p));
  }
  const json out = json::parse(run.out);
  EXPECT_GE(static_cast<int64_t>(names.size()), out["steps_evaluated"].get<int64_t>());
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(out["database"].get<std::string>().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  for (const char* name : {"KRV MMPA", "Error", "ErrorCQ"})
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
  for (const std::string& name : names) {
    std::string quoted;
    for (char c : name) quoted += c == '\'' ? std::string("''") : std::string(1, c);
    EXPECT_EQ(QueryValue(db, "select count(*) from sqlite_master where name = '" + quoted + "'"), "1") << name;
  }
  sqlite3_close(db);

  EXPECT_EQ(Results(CheckLogTool(kSample, "DL9QXZ", "", "--profile '" + profile.string() + "'"), kSample), base);
  const std::string all = ReadFile(profile.string());
  for (const char* statement : {"\tCREATE TABLE [log]", "\tINSERT INTO", "\tSelect * From \"KRV MMPA\"", "\tANALYZE"})
    EXPECT_NE(all.find(statement), std::string::npos) << statement;
}

// The sample log's contacts written as ADX: the same rows and the same results.
TEST(CheckLogTool, AdxOfTheSameContactsGivesTheSameResults) {
  const std::string adx = TC_FIXTURES "/sample-log.adx";
  const json base = Results(CheckLogTool(kSample), kSample);
  ASSERT_EQ(base["rows"], 13);
  EXPECT_EQ(Results(CheckLogTool(adx), adx), base);
  // Named in upper case, the file is still read as ADX.
  const fs::path upper = ToolTestFolder().path / "SAMPLE.ADX";
  fs::copy_file(adx, upper, fs::copy_options::overwrite_existing);
  EXPECT_EQ(Results(CheckLogTool(upper.string()), upper.string()), base);
}

TEST(CheckLogTool, LogWithoutCwOrDigitalTakesTheNoQsosPath) {
  const std::string log = WriteLog("phone.adi", {"<CALL:5>VY1AA <QSO_DATE:8>20230105 <TIME_ON:4>1015 <BAND:3>20m "
                                                 "<MODE:3>SSB <EOR>",
                                                 "<CALL:6>DL1ABC <QSO_DATE:8>20230106 <TIME_ON:4>1015 <BAND:3>40m "
                                                 "<MODE:2>FM <EOR>"});
  const json r = Results(CheckLogTool(log), log);
  EXPECT_EQ(r["rows"], 0);
  EXPECT_EQ(r["no_qsos"], true);
  EXPECT_EQ(AwardOf(r, "KRV", 169)["score"], 0);
  EXPECT_EQ(r["clubs"][0]["header"], "");  // nothing was evaluated
}

// The same contacts as text logs: both kinds are read and checked; a MixW
// file that is none is read as Digipan.
TEST(CheckLogTool, TextLogsAreReadByTheirKind) {
  const auto write = [](const std::string& name, const std::string& text) {
    const fs::path p = ToolTestFolder().path / name;
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
  };
  const std::string digipan = write("t.log",
                                    "1;VY1AA;20230105101500;;;;;14.070;;PSK31;;;;;Ann;Whitehorse;\r\n"
                                    "2;VY1BB;20230106111500;;;;;7.040;;PSK31;;;;;;;#YL\r\n"
                                    "3;VY1CC;20230107121500;;;;;14.200;;USB;;;;;;;\r\n");
  const std::string mixw = write("m.log",
                                 "1;VY1AA;20230105101500;120;;;14.070;;;PSK31;;;;;Ann;Whitehorse;;YT;;WHITEHORSE;;\r\n"
                                 "2;VY1BB;20230106111500;60;;;7.040;;;PSK31;;;;;;;#YL;YT;;DAWSON;;\r\n"
                                 "3;VY1CC;20230107121500;60;;;14.200;;;USB;;;;;;;;;;;;\r\n");
  // The lines decide the kind: a MixW log named a Digipan one is read as MixW, with its bands.
  for (const auto& [type, log, rows] :
       {std::tuple{"digipan", digipan, 2}, {"mixw", mixw, 2}, {"mixw", digipan, 2}, {"digipan", mixw, 2}}) {
    const json r = Results(CheckLogTool(log, "DL9QXZ", "", std::string("--type ") + type + " --keep-db"), log);
    ASSERT_FALSE(r.is_null()) << type;
    EXPECT_EQ(r["rows"], rows) << type << " " << log;
    EXPECT_EQ(r["no_qsos"], false) << type;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(r["database"].get<std::string>().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    EXPECT_EQ(QueryColumn(db, "SELECT band FROM log ORDER BY id"), (std::vector<std::string>{"20M", "40M"})) << type;
    sqlite3_close(db);
  }
  EXPECT_NE(CheckLogTool(digipan, "DL9QXZ", "", "--type text").status, 0);
}

// A WAL logbook whose contacts are still only in its -wal file (its program
// is writing it) is said to be so, whether its kind is named or recognised.
TEST(CheckLogTool, WalLogbookBeingWrittenIsSaidToBeSo) {
  const fs::path folder = ToolTestFolder().path / "wal";
  fs::create_directories(folder);
  const fs::path writing = folder / "writing.sqlite", copy = folder / "log4om.sqlite";
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(writing.c_str(), &db), SQLITE_OK);
  const auto exec = [&](const char* sql) { ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql; };
  exec("PRAGMA journal_mode=WAL");
  exec("PRAGMA wal_autocheckpoint=0");
  exec("CREATE TABLE Log (callsign, qsodate, qsoenddate, band, freq, mode, name, qth, cqzone, ituzone, gridsquare, "
       "contactreferences, txpwr, rxpwr, state, comment, cont, cnty, swl, satname, satmode, mygridsquare)");
  exec("INSERT INTO Log (callsign, qsodate, band, freq, mode) VALUES ('VY1AA', '2023-01-05 10:15:00', '20m', 14.07, 'CW')");
  // The file and its -wal as the writing program leaves them at this moment.
  fs::copy_file(writing, copy, fs::copy_options::overwrite_existing);
  fs::copy_file(writing.string() + "-wal", copy.string() + "-wal", fs::copy_options::overwrite_existing);
  sqlite3_close(db);
  ASSERT_GT(fs::file_size(copy.string() + "-wal"), 0u);
  for (const char* options : {"", "--type log4om2"}) {
    SCOPED_TRACE(options);
    const ::Run r = CheckLogTool(copy.string(), "DL9QXZ", "", options, true);
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.out.find("checklog: The log file " + copy.string() + " is being written by its program"), std::string::npos)
        << r.out.substr(0, 400);
    EXPECT_EQ(r.out.find("\"clubs\""), std::string::npos);
  }
}

TEST(CheckLogTool, BadArgumentsFailWithAMessage) {
  EXPECT_NE(CheckLogTool(kSample, "DL9QXZ", "/nonexistent").status, 0);
  EXPECT_NE(CheckLogTool((ToolTestFolder().path / "missing.adi").string()).status, 0);
  const fs::path empty = ToolTestFolder().path / "nopacks";
  fs::create_directories(empty);
  EXPECT_NE(CheckLogTool(kSample, "DL9QXZ", empty.string()).status, 0);
}

// A copy of the sample packs in a folder of its own.
fs::path CopyOfPacks(const std::string& name) {
  const fs::path data = ToolTestFolder().path / name;
  fs::create_directories(data);
  for (const char* pack : {"awdn.zBin", "zones.zBin", "krvmdb2.zBin"})
    fs::copy_file(ToolTestFolder().path / "data" / pack, data / pack, fs::copy_options::overwrite_existing);
  return data;
}

// A pack that cannot be read, another kind's pack in its place (whole, yet
// without the entries the pack must hold), or one whose required entry is
// empty, no JSON or not of the shape its import reads (written anew, so every
// entry passes its CRC-32), ends the tool with a message naming it, never with
// results of other data.
TEST(CheckLogTool, UnreadablePackFailsWithAMessage) {
  enum Damage { Overwritten, BitInTheMiddle, CutShort, HeldByAWriter, AnotherKind, EntryEmptied, EntryNotJson, EntryAs };
  struct Case {
    const char* name;
    const char* pack;
    Damage damage;
    const char* from = "";  // AnotherKind: the pack copied over it; Entry...: the entry
    const char* content = "";  // EntryAs: the entry's new content
  };
  const Case cases[] = {{"damaged zone pack", "zones.zBin", Overwritten},
                        {"damaged member pack", "krvmdb2.zBin", Overwritten},
                        {"member pack held by a writer", "krvmdb2.zBin", HeldByAWriter},
                        {"one bit flipped in the zone pack", "zones.zBin", BitInTheMiddle},
                        {"one bit flipped in the award pack", "awdn.zBin", BitInTheMiddle},
                        {"zone pack cut short", "zones.zBin", CutShort},
                        {"award pack in the zone pack's place", "zones.zBin", AnotherKind, "awdn.zBin"},
                        {"member pack in the zone pack's place", "zones.zBin", AnotherKind, "krvmdb2.zBin"},
                        {"zone pack in the award pack's place", "awdn.zBin", AnotherKind, "zones.zBin"},
                        {"member pack in the award pack's place", "awdn.zBin", AnotherKind, "krvmdb2.zBin"},
                        {"award pack in the member pack's place", "krvmdb2.zBin", AnotherKind, "awdn.zBin"},
                        {"zone pack in the member pack's place", "krvmdb2.zBin", AnotherKind, "zones.zBin"},
                        {"award table emptied", "awdn.zBin", EntryEmptied, "awdn.json"},
                        {"award table not JSON", "awdn.zBin", EntryNotJson, "awdn.json"},
                        {"entity list emptied", "zones.zBin", EntryEmptied, "dxcc.json"},
                        {"CQ zones not JSON", "zones.zBin", EntryNotJson, "cq.json"},
                        {"KRV member list emptied", "krvmdb2.zBin", EntryEmptied, "Award.json"},
                        {"manager list not JSON", "krvmdb2.zBin", EntryNotJson, "manager.json"},
                        {"award table a number", "awdn.zBin", EntryAs, "awdn.json", "42"},
                        {"award table an object", "awdn.zBin", EntryAs, "awdn.json", "{}"},
                        {"awards without an award's fields", "awdn.zBin", EntryAs, "awdn.json", R"([[{"x":1},{}]])"},
                        {"entity list an object", "zones.zBin", EntryAs, "dxcc.json", "{}"},
                        {"entities without an entity's fields", "zones.zBin", EntryAs, "dxcc.json", R"([{"pfx":"DL"}])"},
                        {"CDG members a list of texts", "krvmdb2.zBin", EntryAs, "CDG.json", R"(["DL1QXA"])"},
                        {"CQ zones without a zone", "zones.zBin", EntryAs, "cq.json", "{}"},
                        {"ITU zones without an outline", "zones.zBin", EntryAs, "itu.json", R"({"28":{}})"},
                        {"CQ zones' entities without a zone", "zones.zBin", EntryAs, "cq_dx.json", "{}"},
                        {"ITU zones' entities without a zone", "zones.zBin", EntryAs, "itu_dx.json", "{}"}};
  SiteConfig_Reload(checklogrun::kConf);  // the packs' settings, to write one anew
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path data = CopyOfPacks("unreadable");
    const std::string pack = (data / c.pack).string();
    const auto size = fs::file_size(pack);
    int writer = -1;
    if (c.damage == AnotherKind) {
      fs::copy_file(data / c.from, pack, fs::copy_options::overwrite_existing);
    } else if (c.damage == EntryEmptied || c.damage == EntryNotJson || c.damage == EntryAs) {
      ASSERT_TRUE(RewritePackEntry(pack, c.from,
                                   c.damage == EntryAs ? c.content : c.damage == EntryEmptied ? "" : "this is not JSON {"));
    } else if (c.damage == Overwritten) {
      std::ofstream(pack, std::ios::binary | std::ios::trunc) << std::string(20000, 'x');
    } else if (c.damage == BitInTheMiddle) {
      std::fstream f(pack, std::ios::in | std::ios::out | std::ios::binary);
      char byte = 0;
      f.seekg(static_cast<std::streamoff>(size / 2));
      f.get(byte);
      f.seekp(static_cast<std::streamoff>(size / 2));
      f.put(static_cast<char>(byte ^ 0x08));
    } else if (c.damage == CutShort) {
      fs::resize_file(pack, size - 64);  // inside the last entry
    } else {
      ASSERT_GE(writer = zBin_LockForWriting(pack), 0);
    }
    const ::Run r = CheckLogTool(kSample, "DL9QXZ", data.string(), "", true);
    if (writer >= 0) close(writer);
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.out.find(std::string("checklog: the data pack ") + c.pack + " in " + data.string() + " could not be read"),
              std::string::npos)
        << r.out.substr(0, 400);
    EXPECT_EQ(r.out.find("\"clubs\""), std::string::npos);
  }
}

// Runs on one data folder at once (and a reader of this process holding every
// pack meanwhile) do not refuse each other; runs for one call take turns on its
// check database.
TEST(CheckLogTool, RunsAtOnceOnOneFolderShareThePacks) {
  SiteConfig_Reload(checklogrun::kConf);
  const fs::path data = CopyOfPacks("shared");
  std::vector<zBinReader*> held;
  for (const char* pack : {"awdn.zBin", "zones.zBin", "krvmdb2.zBin"}) {
    held.push_back(zBin_Open((data / pack).string(), zBin_SitePassword()));
    ASSERT_NE(held.back(), nullptr) << pack;
  }
  std::vector<std::future<::Run>> runs;
  for (int i = 0; i < 3; ++i)
    runs.push_back(std::async(std::launch::async, [&] { return CheckLogTool(kSample, "DL9QXZ", data.string()); }));
  std::vector<json> results;
  for (auto& run : runs) results.push_back(Results(run.get(), kSample));
  for (zBinReader* r : held) zBin_Close(r);
  const json alone = Results(CheckLogTool(kSample), kSample);
  ASSERT_FALSE(alone.is_null());
  for (const json& r : results) EXPECT_EQ(r, alone);
}

TEST(CheckLogTool, RealLogsFinishWithStableResults) {
  if (!fs::is_directory(TC_SHARED_DIR "/real-logs")) GTEST_SKIP() << "real logs are not present";
  int logs = 0;
  for (const auto& entry : fs::directory_iterator(TC_SHARED_DIR "/real-logs")) {
    if (entry.path().extension() != ".adi") continue;
    const std::string log = entry.path().string();
    SCOPED_TRACE(log);
    const json first = Results(CheckLogTool(log), log);
    ASSERT_FALSE(first.is_null());
    EXPECT_GT(first["rows"].get<int>(), 0);
    EXPECT_EQ(first["progress"], 4151);
    EXPECT_EQ(Results(CheckLogTool(log), log), first);
    ++logs;
  }
  EXPECT_GT(logs, 0);
}

}  // namespace
