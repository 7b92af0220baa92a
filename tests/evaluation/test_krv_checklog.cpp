// KRV end to end: checklog reads a small ADIF log through the reader, the
// pipeline, the KRV views and every KRV award step, on the sample packs with
// nineteen members in region CZ01, three CDG members, Croatian stations, the
// operator among the club's managers and a profile with an "L" number and
// received KRV classes. Then the KRV projection
// (index, score, classes) under changes of the log and of the profile.
#include "CheckLogRun.h"
#include "TempFolder.h"
#include "evaluation/AwardRows.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

using checklogrun::Club;
using checklogrun::kSampleData;
using checklogrun::ReadJson;
constexpr const char* kMemberCall = "DL7QXZ";

std::string RegionMember(int i) { return "OK1C" + std::string(i < 10 ? "0" : "") + std::to_string(i); }

// The sample packs with the additions; overrides may replace more entries.
struct KrvPacks {
  fs::path root = MakeTempFolder("krvchecklog");
  explicit KrvPacks(std::map<std::string, std::string> overrides = {}) {
    json dxcc = ReadJson(kSampleData / "zones/dxcc.json");
    dxcc.push_back({{"cq", "15"}, {"itu", "28"}, {"cont", "EU"}, {"pfx", "9A"}, {"dxcc", "9A"}, {"wae", "9A"}, {"cb", ""},
                    {"state", ""}, {"addon", ""}, {"swl", 0}, {"sStr", json::array({{{"sStr", "9A.*"}, {"cq", ""}, {"itu", ""}}})}});
    overrides.emplace("zones/dxcc.json", dxcc.dump());
    // Eighteen more members in CZ01 (with DL1QXA nineteen).
    json members = ReadJson(kSampleData / "krvmdb2/Award.json");
    for (int i = 1; i <= 18; ++i)
      members.push_back({{"krv", std::to_string(5000 + i)}, {"call", RegionMember(i)}, {"callp", ""}, {"name", ""},
                         {"email", ""}, {"dxcc", "OK"}, {"area", "CZ01"}, {"newarea", ""}, {"cont", "EU"}, {"grid", ""},
                         {"dm", ""}, {"temp", ""}, {"startdate", "20060610"}, {"enddate", ""}, {"dxda", ""}, {"sk", ""}});
    overrides.emplace("krvmdb2/Award.json", members.dump());
    json cdg = ReadJson(kSampleData / "krvmdb2/CDG.json");
    for (int i = 1; i <= 3; ++i)
      cdg.push_back({{"nr", std::to_string(2100 + i)}, {"call", "DL" + std::to_string(i) + "CDG"}, {"name", ""}, {"email", ""},
                     {"dxcc", ""}, {"cont", ""}, {"temp", ""}, {"enddate", ""}});
    overrides.emplace("krvmdb2/CDG.json", cdg.dump());
    // Five managers of the club, the operator among them, and one of another club.
    json managers = json::array();
    for (int i = 0; i < 6; ++i)
      managers.push_back({{"ID", i}, {"mID", 0}, {"cs", i == 0 ? kMemberCall : "DL" + std::to_string(i) + "MGR"}, {"mgr", "M"},
                          {"mgrn", ""}, {"precs", ""}, {"EnableEmail", 0}, {"email", ""}, {"krvcdg", i == 5 ? "1" : "0"},
                          {"Awards", ""}, {"font", 0}});
    overrides.emplace("krvmdb2/manager.json", json({{"Version", 1}, {"Manager", managers}}).dump());
    if (!BuildSamplePacks((root / "data").string(), TC_ZBIN, checklogrun::kConf, {}, overrides))
      ADD_FAILURE() << "packs not built";
  }
  ~KrvPacks() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  // The operator's profile: an "L" number, received and requested KRV classes, deselected award indexes.
  void Profile(int received, const std::vector<int>& deselected = {}) {
    json classes = json::object();
    for (int i = 0; i < received + 5; ++i)
      classes["A" + std::to_string(i / 4)]["Class"]["C" + std::to_string(i % 4)] = {
          {"status", i < received ? 30 : 20}, {"datum", ""}, {"pos", 0}};
    json ex = json::object();
    for (int index : deselected) ex["x" + std::to_string(index)] = {{"GadgetID", 0}, {"Status", 1}, {"AwdsIndex", index}};
    const json profile = {{"RazE", kMemberCall}, {"KRVNr", "77L"}, {"Awards", {{"KRV", {{"Award", classes}}}}},
                          {"Status", {{"0", {{"ex", ex}}}}}};
    std::ofstream(root / "data" / (std::string(kMemberCall) + ".json")) << profile.dump();
  }
  json Run(const std::vector<std::string>& records) {
    const fs::path log = root / "krv.adi";
    {
      std::ofstream f(log);
      f << "KRV <EOH>\n";
      for (const auto& r : records) f << r << "\n";
    }
    const checklogrun::Run run = checklogrun::CheckLog((root / "data").string(), log.string(), kMemberCall);
    EXPECT_EQ(run.status, 0) << run.out.substr(0, 400);
    return run.status == 0 ? json::parse(run.out) : json();
  }
};

std::string Psk31Record(const std::string& call, int n) {
  std::ostringstream r;
  r << "<CALL:" << call.size() << ">" << call << " <QSO_DATE:8>20230405 <TIME_ON:6>" << 100000 + n
    << " <BAND:3>20m <MODE:5>PSK31 <EOR>";
  return r.str();
}

std::vector<std::string> SmallLog() {
  std::vector<std::string> records;
  int n = 0;
  for (int i = 1; i <= 10; ++i) records.push_back(Psk31Record(RegionMember(i), n++));  // 10 of the 19 in CZ01
  for (int i = 1; i <= 3; ++i) records.push_back(Psk31Record("DL" + std::to_string(i) + "CDG", n++));
  for (int i = 1; i <= 6; ++i) records.push_back(Psk31Record("9A" + std::to_string(i) + "AA", n++));  // MWCA jokers
  for (int i = 1; i <= 2; ++i) records.push_back(Psk31Record("DL" + std::to_string(i) + "MGR", n++));  // two managers
  return records;
}

const json& KrvAward(const json& r, int index) {
  static const json none;
  for (const auto& a : Club(r, "KRV")["awards"])
    if (a["index"] == index) return a;
  return none;
}

std::string PaddedLabel(const std::string& label) {
  std::string l = label;
  l.resize(20, ' ');
  return l;
}

// The KRV projection: per award index its score and classes.
struct Projection {
  std::map<int, int64_t> score;
  std::map<int, std::map<std::string, int64_t>> classes;
};
Projection Project(const json& r) {
  Projection p;
  for (const auto& a : Club(r, "KRV")["awards"]) {
    const int index = a["index"];
    p.score[index] = a["score"];
    for (const auto& [key, value] : a["status"].items()) p.classes[index][key] = value.get<int64_t>();
  }
  return p;
}

// Awards whose score is their number of view rows: the plain block without a rule of its own.
bool PlainCount(int index) {
  const ClubSteps& steps = AllClubSteps()[Club_KRV];
  if (static_cast<size_t>(index) >= steps.rows.size() || !steps.rows[static_cast<size_t>(index)].row) return false;
  const AwardRow& r = *steps.rows[static_cast<size_t>(index)].row;
  return r.countColumn == CountRows && !r.special && !r.readRow && !r.afterRows && r.rule != Class_Own;
}

TEST(KrvCheckLog, EveryKrvStepRunsEndToEnd) {
  KrvPacks packs;
  packs.Profile(200);
  const json r = packs.Run(SmallLog());
  ASSERT_FALSE(r.is_null());
  EXPECT_EQ(r["progress"], 4151);  // every step of the run
  const std::string summary = Club(r, "KRV")["summary"];

  // 133: ten of the nineteen members of CZ01.
  const json& cz01 = KrvAward(r, 133);
  EXPECT_EQ(cz01["code"], "CZ01");
  EXPECT_EQ(cz01["score"], 52);
  EXPECT_NE(summary.find(PaddedLabel("KRVCZ-CZ01:") + "52% of CZ01 members worked (10/19)\r\n"), std::string::npos) << summary;
  EXPECT_EQ(cz01["status"]["CZ01"], 0);  // the group award 132 is below its class 50

  // 89: three members at 10 points, then the Croatian jokers below the separator, 10 more after the fifth.
  const json& mwca = KrvAward(r, 89);
  EXPECT_EQ(mwca["score"], 40);
  const std::string report = mwca["text"]["0"];
  const size_t separator = report.find(std::string(60, '-') + "\r\n9A");
  EXPECT_NE(separator, std::string::npos) << report;
  size_t jokers = 0;
  for (size_t p = report.find("*\r\n", separator); p != std::string::npos; p = report.find("*\r\n", p + 1)) ++jokers;
  EXPECT_EQ(jokers, 6u) << report;
  EXPECT_NE(summary.find(PaddedLabel("MWCA:") + "40/150 pts\r\n\r\n"), std::string::npos) << summary;

  // 93: four managers besides the operator, so a quarter is one: two worked reach BEE.
  const json& reri = KrvAward(r, 93);
  EXPECT_EQ(reri["score"], 2);
  EXPECT_EQ(reri["status"], json({{"ANT", 1}, {"BEE", 1}, {"HEDGEHOG", 0}, {"SNAIL", 0}}));
  EXPECT_NE(summary.find(PaddedLabel("RERI-BEE:") + "2/4 manager worked\r\n\r\n"), std::string::npos) << summary;

  // 87: 200 received classes of 894 - 4 for an "L" number: 22 %.
  const json& master = KrvAward(r, 87);
  EXPECT_EQ(master["score"], 200);
  EXPECT_EQ(master["status"]["1STAR"], 1);
  EXPECT_EQ(master["status"]["2STARS"], 0);
  EXPECT_NE(summary.find(PaddedLabel("AM 1-Star:") + "200 Awards (22%)\r\n\r\n"), std::string::npos) << summary;
  EXPECT_NE(master["text"]["0"].get<std::string>().find("Result:\r\n\r\n" + PaddedLabel("AM-1STAR:") + "200 Awards / 22%\r\n"),
            std::string::npos);
}

TEST(KrvCheckLog, ProjectionUnderChangesOfLogAndProfile) {
  KrvPacks packs;
  packs.Profile(200);
  const std::vector<std::string> log = SmallLog();
  const json base = packs.Run(log);
  ASSERT_FALSE(base.is_null());
  const Projection before = Project(base);

  // One contact more never lowers a plain count.
  std::vector<std::string> more = log;
  more.push_back(Psk31Record(RegionMember(11), 99));
  const Projection after = Project(packs.Run(more));
  int plain = 0;
  for (const auto& [index, score] : before.score)
    if (PlainCount(index)) {
      ++plain;
      EXPECT_GE(after.score.at(index), score) << "award " << index;
    }
  EXPECT_GT(plain, 20);
  EXPECT_EQ(after.score.at(133), 57);  // 11 of 19

  // Deselected, 133 writes only its not-checked line; the progress is the same.
  packs.Profile(200, {133});
  const json off = packs.Run(log);
  EXPECT_EQ(off["progress"], base["progress"]);
  EXPECT_EQ(KrvAward(off, 133)["score"], 0);
  EXPECT_TRUE(KrvAward(off, 133)["text"].value("0", std::string()).empty());
  const std::string summary = Club(off, "KRV")["summary"];
  EXPECT_NE(summary.find(PaddedLabel("KRVCZ-CZ01:") + "Not checked\r\n" + PaddedLabel("KRVCZ-CZ02:")), std::string::npos) << summary;
  EXPECT_EQ(summary.find("of CZ01 members"), std::string::npos);
  Projection offProjection = Project(off);
  offProjection.score.erase(133);
  Projection rest = before;
  rest.score.erase(133);
  EXPECT_EQ(offProjection.score, rest.score);
}

TEST(KrvCheckLog, SuspensionZeroesClassesButNotScores) {
  const json suspension = json::array({{{"mode", ""}, {"call", kMemberCall}, {"club", 0}, {"award", "SUSPENSION"},
                                        {"date", "20000101"}, {"eff", "20000101"}, {"new", "20991231"}, {"temp", ""}}});
  KrvPacks plain;
  plain.Profile(200);
  const Projection before = Project(plain.Run(SmallLog()));
  KrvPacks suspended({{"krvmdb2/Sanctions_new.json", suspension.dump()}});
  suspended.Profile(200);
  const Projection after = Project(suspended.Run(SmallLog()));
  int reached = 0;
  for (const auto& [index, classes] : before.classes)
    for (const auto& [key, value] : classes) reached += value == 1;
  EXPECT_GT(reached, 0);
  for (const auto& [index, classes] : after.classes)
    for (const auto& [key, value] : classes) EXPECT_EQ(value, 0) << "award " << index << " class " << key;
  // AwardMaster is not evaluated at all under a sanction date.
  for (const auto& [index, score] : before.score)
    if (index != 87) {
      EXPECT_EQ(after.score.at(index), score) << "award " << index;
    }
  EXPECT_EQ(after.score.at(87), 0);
}

}  // namespace
