// AGB end to end: an ADIF log through the checklog tool with the sample packs,
// for operators in Europe, North America and (by the pattern key of the call)
// CQ zone 20.
#include "CheckLogRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string Field(const std::string& tag, const std::string& v) {
  return "<" + tag + ":" + std::to_string(v.size()) + ">" + v;
}

// FT8 contacts: 50 on 40M from 20 European entities (10 of them with four Baltic
// entities, three AGB members among them); on 20M 12 from the zone-16 entities
// and 8 from six zone-20 entities, in the one square of their zone. The sample
// entities added for AGB take calls with a one- or two-letter suffix only and
// their zones are squares no other test log uses, so those logs check as before.
std::string AgbLog() {
  struct Group {
    std::vector<std::string> calls;
    const char* band;
    const char* grid;
  };
  std::vector<Group> groups = {
      {{"DL1AGB", "DL2AA", "DL3AA", "OH1AG", "OH2AA", "OH3AA", "SM1AA", "SM2AA", "SP1AG", "SP2AA"}, "40m", ""},
  };
  Group others{{}, "40m", ""};
  int n = 0;
  for (const char* pfx : {"F", "I", "LA", "OK", "OE", "HA", "YO", "LZ", "9A", "S5", "OM", "G", "EA", "CT", "ON", "PA"}) {
    const int calls = n++ < 8 ? 3 : 2;
    for (int k = 1; k <= calls; ++k) others.calls.push_back(std::string(pfx) + std::to_string(k) + "XY");
  }
  groups.push_back(others);
  for (const char* pfx : {"UR", "ER", "EU"}) {
    Group g{{}, "20m", "KN47"};
    for (int k = 1; k <= 4; ++k) g.calls.push_back(std::string(pfx) + std::to_string(k) + "ZZ");
    groups.push_back(g);
  }
  groups.push_back({{"4X1AA", "4X2AA", "TA1AA", "TA2AA", "5B4AA", "OD5AA", "JY4AA", "YK1AA"}, "20m", "KM72"});
  std::string log = "AGB test log\n<EOH>\n";
  int minute = 0;
  for (const Group& g : groups)
    for (const std::string& call : g.calls) {
      char time[16];
      std::snprintf(time, sizeof time, "%02d%02d", 8 + minute / 60, minute % 60);
      ++minute;
      log += Field("CALL", call) + Field("QSO_DATE", "20240115") + Field("TIME_ON", time) + Field("BAND", g.band) +
             Field("MODE", "FT8") + (*g.grid ? Field("GRIDSQUARE", g.grid) : "") + "<EOR>\n";
    }
  return log;
}

struct AgbCheckLogTest : ::testing::Test {
  static checklogrun::PackFolder& Work() {
    static checklogrun::PackFolder f("agbchecklog");
    return f;
  }
  // The AGB club of checklog's output for an operator on this continent.
  static json Agb(const std::string& call, const std::string& cont) {
    const fs::path data = Work().path / "data";
    std::ofstream(data / (call + ".json")) << json{{"RazE", call}, {"Cont", cont}}.dump();
    const fs::path log = Work().path / "agb.adi";
    if (!fs::exists(log)) std::ofstream(log) << AgbLog();
    const checklogrun::Run r = checklogrun::CheckLog(data.string(), log.string(), call);
    EXPECT_EQ(r.status, 0) << r.out.substr(0, 400);
    const json j = json::parse(r.out, nullptr, false);
    if (j.is_discarded() || !j.contains("clubs")) return json();
    EXPECT_EQ(j["rows"], 70);
    for (const json& club : j["clubs"])
      if (club["club"] == "AGB") return club;
    return json();
  }
  static const json& Award(const json& club, int index) {
    static const json none;
    for (const json& a : club["awards"])
      if (a["index"] == index) return a;
    return none;
  }
  static std::string Line(const std::string& label, const std::string& text) {
    return label + std::string(label.size() < 30 ? 30 - label.size() : 0, ' ') + text;
  }
};

TEST_F(AgbCheckLogTest, EuropeanOperator) {
  const json agb = Agb("DL9QXZ", "EU");
  ASSERT_FALSE(agb.is_null());
  const std::string summary = agb["summary"];
  // FT8_Europe: all bands and 40M reached, 20M not.
  const json& europe = Award(agb, 24);
  EXPECT_EQ(europe["code"], "FT8_Europe");
  EXPECT_EQ(europe["status"]["BASIC"], 1);
  EXPECT_EQ(europe["status"]["40M"], 1);
  EXPECT_EQ(europe["status"]["20M"], 0);
  EXPECT_EQ(europe["score"], 23);
  EXPECT_NE(summary.find(Line("FT8_Europe-40M:", "50/50 QSOs From 20/20 european DXCCs\r\n")), std::string::npos);
  // Baltic Sea on 40M: 10 QSOs from 4 entities are class III in the own-area table.
  EXPECT_NE(summary.find(Line("AGB BalticSea_40M-III:", "10/10 QSOs from 4/4 baltic sea DXCCs\r\n")), std::string::npos);
  EXPECT_EQ(Award(agb, 74)["status"], (json{{"III", 1}, {"II", 0}, {"I", 0}}));
  // Zone 16: QSOs, entities and (no) regions; zone 20 from the rest-of-world table.
  EXPECT_NE(summary.find(Line("AGB Zone16_BASIC-III:",
                              "12/10 QSOs from 3/3 DXCCs and 0/0 russian regions from CQ zone 16\r\n")),
            std::string::npos);
  EXPECT_EQ(Award(agb, 244)["score"], 12);
  EXPECT_NE(summary.find(Line("AGB Zone20_BASIC-III:", "8/8 QSOs from 6/6 DXCCs from CQ zone 20\r\n")),
            std::string::npos);
  // The member awards in the order of their codes; the three members worked count for all of them.
  std::vector<std::string> codes;
  for (size_t at = summary.find("AGB WAGBM"); at != std::string::npos; at = summary.find("AGB WAGBM", at + 1))
    codes.push_back(summary.substr(at, summary.find_first_of(":-", at + 4) - at));
  ASSERT_EQ(codes.size(), 87u);
  EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end()));
  EXPECT_EQ(codes.front(), "AGB WAGBM");
  EXPECT_NE(summary.find(Line("AGB WAGBM:", "3 AGB members\r\n")), std::string::npos);
  EXPECT_NE(summary.find(Line("AGB WAGBM_DL:", "1 AGB members\r\n")), std::string::npos);
  EXPECT_NE(summary.find(Line("AGB WAGBM_ZS:", "0 AGB members\r\n\r\n")), std::string::npos);  // the last code closes the group
}

TEST_F(AgbCheckLogTest, NorthAmericanAndZone20Operators) {
  const json na = Agb("K1XYZ", "NA");
  ASSERT_FALSE(na.is_null());
  const std::string summary = na["summary"];
  // The rest-of-world table asks less: the same log reaches class I.
  EXPECT_NE(summary.find(Line("AGB BalticSea_40M-I:", "10/10 QSOs from 4/4 baltic sea DXCCs\r\n")), std::string::npos);
  EXPECT_EQ(summary.find("AGB BalticSea_40M-III:"), std::string::npos);
  EXPECT_EQ(Award(na, 74)["status"], (json{{"III", 1}, {"II", 1}, {"I", 1}}));

  // A call whose pattern key is zone 20 takes the own-area table, which asks 10 QSOs from 7 entities.
  const json z20 = Agb("4Z5AB", "AS");
  ASSERT_FALSE(z20.is_null());
  EXPECT_NE(std::string(z20["summary"]).find(Line("AGB Zone20_BASIC:", "8 QSOs from 6 DXCCs from CQ zone 20\r\n")),
            std::string::npos);
  EXPECT_EQ(Award(z20, 324)["status"], (json{{"III", 0}, {"II", 0}, {"I", 0}}));
}

}  // namespace
