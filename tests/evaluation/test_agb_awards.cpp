// AGB award steps on views the test makes: the band-split awards, the regional
// and zone ladders with their own-area tables, the single counts, the member
// awards in code order, the guards, separators and "Not checked" lines.
#include "EvalTestEnv.h"
#include "evaluation/AwardRows.h"
#include "core/Utilities.h"
#include "qso/QsoAnalysis.h"

#include <string>
#include <vector>

using namespace evaltest;

namespace {

struct AgbAwardsTest : EvalTest {
  EvalRun run;

  void SetUp() override {
    EvalTest::SetUp();
    Clubs->AwardPanels[Club_AGB].resize(760);
    run.db = ProgramState->ldb;
    run.CheckedForText = " checked\r\n";
  }
  // AGB award at index with code and class keys (catalogue order).
  panel& Agb(int index, const std::string& code, std::vector<std::string> keys = {}) {
    panel& p = Clubs->AwardPanels[Club_AGB][index];
    p.award = code;
    for (const auto& k : keys) p.Status[k] = 0;
    return p;
  }
  // The view "AGB name" of the src rows tagged name, in place of the check database's own.
  void View(const std::string& name) {
    Exec("DROP VIEW IF EXISTS \"AGB " + name + "\"");
    Exec("CREATE VIEW \"AGB " + name + "\" AS SELECT c0,c1,c2,c3,c4,c5,c6,c7,c8 FROM src WHERE tag='" + name +
         "' ORDER BY rowid");
  }
  // n rows of view name: calls <prefix><i>, column 6 one of `distinct` values, column 7 as given.
  void Rows(const std::string& name, int n, int distinct, const std::string& prefix = "S",
            const std::string& c7 = "") {
    for (int i = 0; i < n; ++i)
      Row(name, prefix + std::to_string(i), "E" + std::to_string(i % (distinct > 0 ? distinct : 1)), c7);
  }
  void Step(int index) { AllClubSteps()[Club_AGB].step.at(static_cast<size_t>(index))(run, Club_AGB, index); }
  std::string Report(int index) { return Clubs->AwardPanels[Club_AGB][index].Text["0"]; }
  int64_t State(int index, const std::string& key) {
    auto& s = Clubs->AwardPanels[Club_AGB][index].Status;
    auto it = s.find(key);
    return it == s.end() ? -1 : it->second;
  }
  static std::string Pad(const std::string& label) { return label + std::string(30 - label.size(), ' '); }
};

TEST_F(AgbAwardsTest, BandSplitPassesOnlyTheBandKeysPresent) {
  // FT8_Europe (24): 160M 30 QSOs, other bands 50, always 20 european DXCCs.
  Agb(24, "FT8_Europe", {"BASIC", "160M", "40M", "FOO"});
  View("FT8_Europe");
  View("FT8_Europe-40M");
  View("FT8_Europe-160M");
  Rows("FT8_Europe", 60, 20);
  Rows("FT8_Europe-40M", 50, 20);
  Rows("FT8_Europe-160M", 29, 25);
  Step(24);
  EXPECT_EQ(State(24, "BASIC"), 1);
  EXPECT_EQ(State(24, "40M"), 1);
  EXPECT_EQ(State(24, "160M"), 0);
  EXPECT_EQ(State(24, "FOO"), 0);  // not a band of the list: never evaluated
  const panel& a = Clubs->AwardPanels[Club_AGB][24];
  EXPECT_EQ(a.score, 20);  // distinct entities of the all-bands pass
  const std::string basic = Pad("FT8_Europe-BASIC:") + "60/50 QSOs From 20/20 european DXCCs\r\n";
  const std::string b40 = Pad("FT8_Europe-40M:") + "50/50 QSOs From 20/20 european DXCCs\r\n";
  const std::string b160 = Pad("FT8_Europe-160M:") + "29/30 QSOs From 25/20 european DXCCs\r\n";
  EXPECT_TRUE(Report(24).ends_with("\r\nResult:\r\n\r\n" + basic + b40)) << Report(24);
  EXPECT_EQ(Report(24).find(b160), std::string::npos);  // not reached: only in the summary
  EXPECT_EQ(Summary(Club_AGB), basic + b160 + b40);     // no empty line: "10M" is not a key
}

TEST_F(AgbAwardsTest, BandSplitRolesAndGroupEnd) {
  struct Case {
    const char* name;
    int index;
    const char* code;
    std::vector<std::string> keys;
    int rows, distinct;
    const char* c7;  // continents of the world role
    int members;     // further rows whose call signs end in "*"
    int reached;     // the state of every key
    const char* summary;
  } const cases[] = {
      {"member role counts the starred calls", 19, "FT8_Basic", {"BASIC"}, 49, 1, "", 1, 1,
       "FT8_Basic-BASIC:              50/50 QSOs and 1/1 AGB member\r\n"},
      {"a non-member adds QSOs only", 10, "FT4_Basic", {"BASIC"}, 50, 1, "", 0, 0,
       "FT4_Basic-BASIC:              50/50 QSOs and 0/1 AGB member\r\n"},
      {"world role: the empty line after its last band, 10M", 20, "FT8_World", {"BASIC", "10M"}, 70, 10, "EU", 0, 0,
       "FT8_World-BASIC:              70/70 QSOs From 10/10 DXCCs in 1/3 continents\r\n"
       "FT8_World-10M:                70/70 QSOs From 10/10 DXCCs in 1/3 continents\r\n\r\n"},
      {"antarctica on 6M needs two stations only", 13, "FT4_Antarctica", {"6M"}, 2, 1, "", 0, 1,
       "FT4_Antarctica-6M:            2/0 QSOs with 2/2 antarctic Stations\r\n"},
      {"award 47 asks 40 QSOs on 60M", 47, "JT9_World", {"60M"}, 40, 10, "", 0, 0,
       "JT9_World-60M:                40/40 QSOs From 10/10 DXCCs in 1/4 continents\r\n"},
  };
  for (const Case& c : cases) {
    Clubs->AwardPanels[Club_AGB][0].Text["0"].clear();
    Agb(c.index, c.code, c.keys);
    for (const std::string& k : c.keys) {
      const std::string view = k == "BASIC" ? c.code : std::string(c.code) + "-" + k;
      View(view);
      Rows(view, c.rows, c.distinct, "S", c.c7);
      for (int m = 0; m < c.members; ++m) Row(view, "M" + std::to_string(m) + "*");
    }
    Step(c.index);
    EXPECT_EQ(Summary(Club_AGB), c.summary) << c.name;
    for (const std::string& k : c.keys) EXPECT_EQ(State(c.index, k), c.reached) << c.name << " " << k;
  }
}

TEST_F(AgbAwardsTest, DeselectedAwardsWriteTheirNotCheckedLine) {
  struct Case {
    int index;
    const char* code;
    const char* line;
  } const cases[] = {
      {15, "FT4_Europe", "FT4_Europe:                   not checked\r\n"},
      {33, "JS8_Europe", "JS8_Europe:                   not checked\r\n\r\n"},
      {62, "T10_Oceania", "AGB T10_Oceania:              Not checked\r\n"},
      {83, "BalticSea_2M", "AGB BalticSea_2M:             Not checked\r\n\r\n"},  // last of its group
      {84, "BlackSea_BASIC", "AGB BlackSea_BASIC:           Not checked\r\n"},
  };
  for (const Case& c : cases) {
    Clubs->AwardPanels[Club_AGB][0].Text["0"].clear();
    Agb(c.index, c.code, {"BASIC"}).check = 1;
    const int64_t before = run.ProgressCount;
    Step(c.index);
    EXPECT_EQ(Summary(Club_AGB), c.line) << c.code;
    EXPECT_EQ(run.ProgressCount, before + 1) << c.code;
    EXPECT_EQ(run.queries, 0) << c.code;
  }
}

TEST_F(AgbAwardsTest, RegionalLadderUsesTheOperatorsContinent) {
  struct Case {
    const char* cont;
    int index;
    int qsos, entities;
    const char* cls;   // class named by the lines, "" for none
    const char* text;  // the summary line's counts
    std::vector<int> states;  // III, II, I
  } const cases[] = {
      // Baltic Sea 65: own I 25/8, other I 15/4 (III 10/2 both).
      {"EU", 65, 25, 8, "I", "25/25 QSOs from 8/8 baltic sea DXCCs", {1, 1, 1}},
      {"EU", 65, 15, 4, "III", "15/10 QSOs from 4/2 baltic sea DXCCs", {1, 0, 0}},
      {"AS", 65, 15, 4, "I", "15/15 QSOs from 4/4 baltic sea DXCCs", {1, 1, 1}},
      {"", 65, 15, 4, "I", "15/15 QSOs from 4/4 baltic sea DXCCs", {1, 1, 1}},
      // Scandinavia 196, own: I 10/3 lies below II 15/4, so I names the lines.
      {"EU", 196, 15, 4, "I", "15/10 QSOs from 4/3 scandinavian DXCCs", {1, 1, 1}},
      // European countries 124, five classes; no class: counts without targets.
      {"EU", 124, 19, 14, "", "19 QSOs from 14 european countries", {0, 0, 0}},
  };
  const std::vector<std::string> classes = {"III", "II", "I"};
  int n = 0;
  for (const Case& c : cases) {
    const std::string code = "T" + std::to_string(++n);
    Clubs->AwardPanels[Club_AGB][0].Text["0"].clear();
    UserData->Cont = c.cont;
    panel& a = Agb(c.index, code);
    a.Status = {};
    a.score = 0;
    View(code);
    Rows(code, c.qsos, c.entities);
    Step(c.index);
    const std::string label = "AGB " + code + (*c.cls ? std::string("-") + c.cls : std::string()) + ":";
    EXPECT_EQ(Summary(Club_AGB), Pad(label) + c.text + "\r\n") << c.cont << " " << c.index;
    for (size_t k = 0; k < classes.size(); ++k)
      EXPECT_EQ(State(c.index, classes[k]), c.states[k]) << c.cont << " " << c.index << " " << classes[k];
    EXPECT_EQ(a.score, c.entities);
    if (!*c.cls) {
      EXPECT_TRUE(Report(c.index).ends_with("\r\nResult:\r\n\r\n")) << Report(c.index);
    }
  }
}

TEST_F(AgbAwardsTest, ZoneLaddersTablesAndZone16) {
  // Zone 16 position 1, own-area table: 30 QSOs, 4 DXCCs and no region reach III (10/3/0) only.
  UserData->Cont = "EU";
  panel& z16 = Agb(244, "Zone16_BASIC");
  View("Zone16_BASIC");
  Rows("Zone16_BASIC", 30, 4);
  Step(244);
  EXPECT_EQ(Summary(Club_AGB),
            Pad("AGB Zone16_BASIC-III:") + "30/10 QSOs from 4/3 DXCCs and 0/0 russian regions from CQ zone 16\r\n");
  EXPECT_NE(Report(244).find(Pad("Zone16_BASIC-III:") + "30/10 QSOs with 4/3 DXCCs and 0/0 russian regions from CQ zone 16\r\n"),
            std::string::npos);
  EXPECT_EQ(z16.score, 30);  // zone 16 scores its QSOs
  EXPECT_EQ(State(244, "II"), 0);

  // Zone 09 position 7, rest of the world: III (7/5) asks more than I (6/2).
  Clubs->AwardPanels[Club_AGB][0].Text["0"].clear();
  Agb(658, "Zone09_JT65");
  View("Zone09_JT65");
  Rows("Zone09_JT65", 6, 2);
  Step(658);
  EXPECT_EQ(Summary(Club_AGB), Pad("AGB Zone09_JT65-I:") + "6/6 QSOs from 2/2 DXCCs from CQ zone 09\r\n");
  EXPECT_EQ(State(658, "III"), 0);
  EXPECT_EQ(State(658, "I"), 1);

  // Zone 20: the own-area table follows the pattern key of the call, not the continent.
  Clubs->DxccDeleted.clear();
  dxcc e;
  e.cq = "20";
  e.cont = "AS";
  e.pfx = "4X";
  e.sStr.push_back({});
  e.sStr.back().sStr = "4X.*";
  Clubs->DxccDeleted.push_back(e);
  QsoAnalysis_ReferenceDataChanged();
  View("Zone20_BASIC");
  Rows("Zone20_BASIC", 20, 12);
  for (const auto& [call, line] : {std::pair{"4X1AB", Pad("AGB Zone20_BASIC-II:") + "20/20 QSOs from 12/10"},
                                   std::pair{"JA1AB", Pad("AGB Zone20_BASIC-I:") + "20/20 QSOs from 12/12"}}) {
    Clubs->AwardPanels[Club_AGB][0].Text["0"].clear();
    UserData->RazE = call;
    UserData->Cont = "AS";
    Agb(324, "Zone20_BASIC").score = 0;
    Step(324);
    EXPECT_EQ(Summary(Club_AGB), line + " DXCCs from CQ zone 20\r\n") << call;
  }
  Clubs->DxccDeleted.clear();
  QsoAnalysis_ReferenceDataChanged();
}

TEST_F(AgbAwardsTest, SingleCountsGuardsAndSeparators) {
  // Activation Day: 24 and 25 QSOs; an empty code leaves no trace but the progress.
  Agb(584, "AD_2018", {"25"});
  Agb(585, "AD_2019", {"25"});
  Agb(586, "");
  View("AD_2018");
  View("AD_2019");
  Rows("AD_2018", 24, 24);
  Rows("AD_2019", 25, 25);
  Step(584);
  Step(585);
  const int64_t before = run.ProgressCount, posts = run.progressPosts;
  Step(586);
  EXPECT_EQ(run.ProgressCount, before + 1);
  EXPECT_EQ(run.progressPosts, posts + 1);
  EXPECT_EQ(Summary(Club_AGB), Pad("AGB AD_2018:") + "24/25 QSOs at Activation Day\r\n" + Pad("AGB AD_2019-25:") +
                                   "25/25 QSOs at Activation Day\r\n");
  EXPECT_EQ(State(584, "25"), 0);
  EXPECT_EQ(State(585, "25"), 1);
  EXPECT_TRUE(Report(585).ends_with("\r\nResult:\r\n\r\n" + Pad("AD_2019-25:") + "25/25 QSOs at Activation Day\r\n"));

  // DX entities: 340 distinct reach MAX; the progress is posted once, after the group's last index.
  Clubs->AwardPanels[Club_AGB][0].Text["0"].clear();
  Agb(104, "Countries_BASIC");
  View("Countries_BASIC");
  Rows("Countries_BASIC", 341, 340);
  const int64_t postsBefore = run.progressPosts;
  Step(104);
  EXPECT_EQ(run.progressPosts, postsBefore);
  EXPECT_EQ(Summary(Club_AGB), Pad("AGB Countries_BASIC-MAX:") + "340/340 DX entities\r\n");
  EXPECT_EQ(State(104, "MAX"), 1);
  Step(123);
  EXPECT_EQ(run.progressPosts, postsBefore + 1);

  // Grid-Locators: below 25 the Status stays; at the minimum without a reached key the summary line is empty.
  Clubs->AwardPanels[Club_AGB][0].Text["0"].clear();
  Agb(144, "Locators_BASIC", {"100", "50"}).Status["100"] = 1;
  View("Locators_BASIC");
  Rows("Locators_BASIC", 24, 24);
  Step(144);
  EXPECT_EQ(State(144, "100"), 1);
  EXPECT_TRUE(Report(144).ends_with(Pad("Locators_BASIC:") + "24 Grid-Locators\r\n"));
  EXPECT_EQ(Dictionaries->WorkedAgbGrids.size(), 24u);
  Agb(145, "Locators_FT4", {"100"});
  View("Locators_FT4");
  Rows("Locators_FT4", 30, 30);
  Step(145);
  EXPECT_EQ(Summary(Club_AGB), Pad("AGB Locators_BASIC:") + "24 Grid-Locators\r\n\r\n");

  // Latvian locators: the separator follows index 582, not 583.
  Clubs->AwardPanels[Club_AGB][0].Text["0"].clear();
  Agb(582, "YLLA_2M");
  Agb(583, "YLLA_EXTRA");
  View("YLLA_2M");
  View("YLLA_EXTRA");
  Rows("YLLA_2M", 4, 4);
  Step(582);
  Step(583);
  EXPECT_EQ(Summary(Club_AGB), Pad("AGB YLLA_2M-III:") + "4/4 latvian GRID locators worked\r\n\r\n" +
                                   Pad("AGB YLLA_EXTRA:") + "0 latvian GRID locators worked\r\n");
}

TEST_F(AgbAwardsTest, MemberAwardsRunInCodeOrderThroughTheRun) {
  // Codes against their indexes: DL (352) sorts after CE (400); the separator follows the last code.
  Agb(352, "WAGBM_DL", {"5", "10"});
  Agb(371, "WAGBM_CE", {"5", "10"});
  Agb(400, "WAGBM_AA", {"2"});
  View("WAGBM_DL");
  View("WAGBM_CE");
  View("WAGBM_AA");
  Rows("WAGBM_DL", 6, 6);
  Rows("WAGBM_CE", 4, 4);
  for (int i = 344; i <= 430; ++i)
    if (Clubs->AwardPanels[Club_AGB][i].award.empty()) Agb(i, "ZZZ" + std::to_string(1000 + i)).check = 1;
  Agb(430, "ZZZZ", {"2"}).check = 0;
  View("ZZZZ");
  Agb(431, "ZZP_Leo", {"5"});
  View("ZZP_Leo");
  Rows("ZZP_Leo", 4, 4);
  CheckLog(CurrentLogSource);
  const std::string summary = Summary(Club_AGB);
  const size_t aa = summary.find("AGB WAGBM_AA"), ce = summary.find("AGB WAGBM_CE"), dl = summary.find("AGB WAGBM_DL");
  ASSERT_NE(aa, std::string::npos);
  EXPECT_LT(aa, ce);
  EXPECT_LT(ce, dl);
  // 371 needs 5 members: 4 give the plain line and leave the keys alone; DL reaches 5.
  EXPECT_NE(summary.find(Pad("AGB WAGBM_CE:") + "4 AGB members\r\n"), std::string::npos);
  EXPECT_NE(summary.find(Pad("AGB WAGBM_DL-5:") + "6 AGB members\r\n"), std::string::npos);
  EXPECT_NE(summary.find(Pad("AGB ZZZZ:") + "0 AGB members\r\n\r\n"), std::string::npos);
  EXPECT_TRUE(Report(371).ends_with(Pad("WAGBM_CE:") + "4 AGB members\r\n"));
  EXPECT_NE(Report(352).find("\r\nResults for AGB WAGBM_DL award checked for "), std::string::npos);
  // The zodiac group: 4 members stay below 5.
  EXPECT_NE(summary.find(Pad("AGB ZZP_Leo:") + "4 AGB members\r\n\r\n"), std::string::npos);
  EXPECT_EQ(State(431, "5"), 0);
}

// A sanction of AGB for the award sets every class to 0 until the day it ends, read from the one clock.
TEST_F(AgbAwardsTest, SanctionHoldsUntilItsEndDate) {
  sanc s;
  s.call = UserData->RazE;
  s.club = Club_AGB;
  s.award = "FT8_Asia";
  s.new_ = "20250101";
  Lists->Sanctions.push_back(s);
  s.club = Club_KRV;  // another club's sanction of the same code changes nothing
  s.award = "FT8_Oceania";
  Lists->Sanctions.push_back(s);
  View("FT8_Asia");
  View("FT8_Asia-20M");
  View("FT8_Oceania");
  Rows("FT8_Asia", 60, 6);
  Rows("FT8_Asia-20M", 60, 6);
  Rows("FT8_Oceania", 60, 6);
  struct Case {
    const char* today;
    int64_t clock;
    int asia, oceania;
  } const cases[] = {{"2024-06-01", MakeDate(2024, 6, 1, 12), 0, 1}, {"2025-06-01", MakeDate(2025, 6, 1, 12), 1, 1}};
  for (const Case& c : cases) {
    SetClockForTests(c.clock);
    Clubs->AwardPanels[Club_AGB][0].Text["0"].clear();
    Agb(23, "FT8_Asia", {"BASIC", "20M"});
    Agb(26, "FT8_Oceania", {"BASIC"});
    Step(23);
    Step(26);
    EXPECT_EQ(State(23, "BASIC"), c.asia) << c.today;
    EXPECT_EQ(State(23, "20M"), c.asia) << c.today;
    EXPECT_EQ(State(26, "BASIC"), c.oceania) << c.today;
    // The lines keep the counts and targets either way.
    EXPECT_NE(Summary(Club_AGB).find("FT8_Asia-20M:                 60/50 QSOs From 6/5 asian DXCCs"), std::string::npos);
  }
  SetClockForTests(0);
}

}  // namespace
