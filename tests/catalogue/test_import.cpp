// Importing the sample packs fills the award table, the class tree, the zone
// and region maps, the member lists, sanctions and managers.
#include "core/Utilities.h"
#include "CatalogueTestSupport.h"

#include "core/Constants.h"
#include "foundation/CrashRecovery.h"
#include "platform/gui/Gui.h"
#include "platform/gui/Requesters.h"
#include "qso/QsoAnalysis.h"

#include <algorithm>
#include <vector>

using namespace cattest;

namespace {

std::string Keys(const OrderedMap<int64_t>& m) {
  std::string s;
  for (const auto& [k, v] : m) s += k + ",";
  return s;
}

struct ImportTest : DataFolderTest {
  void SetUp() override {
    DataFolderTest::SetUp();
    CopySamplePacks();
    ImportAwardData(3);
  }
};

TEST_F(ImportTest, AwardPackFillsTableAndTree) {
  ASSERT_EQ(Clubs->AwardPanels.size(), 10u);
  EXPECT_EQ(ProgramState->award_max, 2584);
  for (const auto& row : Clubs->AwardPanels) EXPECT_EQ(row.size(), 2585u);
  const panel& eca = Clubs->AwardPanels[Club_CDG][12];
  EXPECT_EQ(eca.award, "CDG-ECA");
  EXPECT_EQ(Keys(eca.Status), "25,50,70,");  // catalogue order, not text order
  EXPECT_EQ(Clubs->AwardPanels[Club_KRV][3].award, "Error Log CQ");
  EXPECT_EQ(Clubs->AwardPanels[Club_ERC][2584].award, "WDYJ6");
  EXPECT_EQ(Dictionaries->AwardTree.at("CDG").Award.at("ECA").Class.at("50").pos, 2);
  EXPECT_EQ(Dictionaries->FtaaDates.at("2021").SES, "'DL21QXA','DR21QXB'");
  EXPECT_EQ(Dictionaries->ErcaaDates.at("ERC-EVT").Enddate, "20240331");
  EXPECT_EQ(Dictionaries->ErcaaDates.at("XANN").Enddate, "");
  EXPECT_EQ(Dictionaries->UkPrefixes.at("MW"), "'MW','GW'");
  EXPECT_EQ(CrashRecoveryCode.load(), 0);
}

TEST_F(ImportTest, ZonesPackFillsZonesEntitiesAndHelp) {
  const zones& z14 = Dictionaries->CqZones.at("14");
  ASSERT_EQ(z14.poly.size(), 5u);
  EXPECT_DOUBLE_EQ(z14.poly[2].lon, 15);
  EXPECT_DOUBLE_EQ(z14.poly[2].lat, 56);
  EXPECT_EQ(z14.poly_alter.size(), 5u);
  EXPECT_TRUE(Dictionaries->CqZones.at("05").poly_alter.empty());
  EXPECT_EQ(Dictionaries->UsStates.count("MA"), 1u);
  EXPECT_EQ(Dictionaries->UaRegions.count("UA"), 1u);
  EXPECT_EQ(Dictionaries->CqDx.at("14"), "DL*F*");
  EXPECT_EQ(Dictionaries->DlLocators.count("JO62"), 1u);
  EXPECT_EQ(Dictionaries->VeLocators.at("ON"), "VA3,VE3");
  EXPECT_EQ(ProgramState->MySQL.at("awards").port, 3306);

  // Entities sorted descending by prefix, their call-sign patterns likewise.
  const auto& entities = Clubs->DxccEntities;
  ASSERT_GE(entities.size(), 9u);
  EXPECT_EQ(ProgramState->dxcc, static_cast<int64_t>(entities.size()) - 1);
  for (size_t i = 1; i < entities.size(); ++i) EXPECT_GE(entities[i - 1].pfx, entities[i].pfx);
  auto kIt = std::find_if(entities.begin(), entities.end(), [](const dxcc& e) { return e.dxcc == "K"; });
  ASSERT_NE(kIt, entities.end());
  const dxcc& k = *kIt;
  EXPECT_EQ(k.pfx, "K");
  ASSERT_EQ(k.sStr.size(), 4u);
  EXPECT_EQ(k.sStr[0].sStr, "[KNW]6.*");
  EXPECT_EQ(k.sStr[2].sStr, "[KNW]0.*");
  EXPECT_EQ(k.sStr[3].sStr, "[KNW].*");  // the catch-all last
  EXPECT_EQ(ProgramState->dxccd, 2);  // DL and the zone-20 entry 4Z

  ASSERT_EQ(Clubs->EuAreas.size(), 3u);
  EXPECT_EQ(Clubs->EuAreas[0].area, "AT.W");
  EXPECT_EQ(Clubs->EuAreas[2].old, "DL-BY");
  EXPECT_EQ(Clubs->Counties.at(1).area, "US.MA.ESS");  // file order kept

  EXPECT_EQ(Dictionaries->HelpTexts.count("en_1.html"), 1u);
  EXPECT_NE(Dictionaries->HelpTexts.at("de_1.html").find("Diplomprüfung"), std::string::npos);
}

TEST_F(ImportTest, MemberPackFillsListsAndCounters) {
  const std::string tomorrow = TomorrowDate();
  const auto& cdgs = Clubs->MembersCdg;
  ASSERT_GE(cdgs.size(), 4u);
  EXPECT_EQ(ProgramState->cdgAnz, static_cast<int64_t>(cdgs.size()) - 1);
  EXPECT_TRUE(std::is_sorted(cdgs.begin(), cdgs.end(), [](const cdg& a, const cdg& b) { return a.call < b.call; }));
  auto member = [&](const std::string& call) {
    auto it = std::find_if(cdgs.begin(), cdgs.end(), [&](const cdg& m) { return m.call == call; });
    return it == cdgs.end() ? cdg{} : *it;
  };
  EXPECT_EQ(member("DL1QXA").enddate, tomorrow);  // no end date: a member today
  EXPECT_EQ(member("F5QXB").enddate, "20200101");
  EXPECT_EQ(member("I2QXC").enddate, "20991231");
  EXPECT_EQ(member("DL9QXZ").nr, "1001");
  EXPECT_EQ(Clubs->MembersErc[0].enddate, "");  // ERC end dates stay as given
  EXPECT_EQ(Clubs->MembersNdg[0].enddate, tomorrow);

  ASSERT_GE(Clubs->MembersKrv.size(), 2u);
  EXPECT_EQ(ProgramState->krvAnz, static_cast<int64_t>(Clubs->MembersKrv.size()) - 1);
  EXPECT_EQ(Clubs->MembersKrv[0].call, "DL1QXA");
  EXPECT_EQ(Clubs->MembersKrv[0].temp, "1234|DL1QXA");
  EXPECT_EQ(Clubs->MembersKrv[0].yl, "0");
  EXPECT_EQ(Clubs->MembersKrv[0].enddate, tomorrow);
  EXPECT_EQ(Clubs->MembersKrv[0].area, "CZ01");
  EXPECT_EQ(Clubs->MembersKrvP[0].temp, "1234|DL1QXA/P");

  // CZKRV.xml: 53 elements and a comment give 54 slots; sorted, the empty slot comes first.
  EXPECT_EQ(ProgramState->czkrvAnz, 53);
  ASSERT_EQ(Clubs->MembersCzKrv.size(), 54u);
  EXPECT_EQ(Clubs->MembersCzKrv[0].call, "");
  EXPECT_EQ(Clubs->MembersCzKrv[1].call, "OK1QXA");
  EXPECT_EQ(Clubs->MembersCzKrv[1].dxcc, "CZ01");
  EXPECT_EQ(Clubs->MembersCzKrv[1].temp, "0");

  EXPECT_EQ(ProgramState->ONAnz, 2);
  ASSERT_EQ(Clubs->OnStations.size(), 3u);
  EXPECT_EQ(Clubs->OnStations[0].call, "");
  EXPECT_EQ(Clubs->OnStations[2].area, "AN");
  ASSERT_EQ(Clubs->KrvRuStations.size(), 3u);
  EXPECT_EQ(Clubs->KrvRuStations[1].call, "");
  EXPECT_EQ(Clubs->KrvRuStations[2].from, 0);
  EXPECT_EQ(Clubs->KrvRuStations[2].to, 20250101);
  EXPECT_EQ(Clubs->PySesStations[0].call, "PY1QXA");
  EXPECT_EQ(Clubs->KzStations[0].call, "UN7QXA");

  ASSERT_GE(Lists->Sanctions.size(), 1u);
  EXPECT_EQ(Lists->Sanctions[0].club, Club_CDG);
  EXPECT_EQ(Lists->Sanctions[0].award, "CDG-ECA");
  EXPECT_EQ(Lists->Sanctions[0].new_, "20991231");

  EXPECT_EQ(ProgramState->dxccs, 2);
  EXPECT_EQ(Dictionaries->DxccPrefixes.at("TO5QXA").sStr[1].To, tomorrow);
  EXPECT_EQ(Dictionaries->DxccPrefixes.at("FS5QXB").sStr[0].To, "");  // only the last window
  EXPECT_EQ(Dictionaries->SuffixWords.at("QRP"), 4);
  EXPECT_EQ(Dictionaries->FakeCalls.count("QQ0FAK"), 1u);
  EXPECT_EQ(Lists->Donators.at(1), "Bert Sample");
  EXPECT_EQ(Lists->BadNews.at(0).state, "blocked");
}

TEST_F(ImportTest, ManagersAreSplitPerClubAndLabelled) {
  const auto& m = Clubs->Managers;
  EXPECT_EQ(ProgramState->man, static_cast<int64_t>(m.size()) - 1);
  EXPECT_EQ(ProgramState->manVer, "7");
  auto index = [&](const std::string& cs, const std::string& club) -> size_t {
    for (size_t i = 0; i < m.size(); ++i)
      if (m[i].cs == cs && m[i].krvcdg == club) return i;
    ADD_FAILURE() << cs << " club " << club << " missing";
    return 0;
  };
  for (size_t i = 0; i < m.size(); ++i) EXPECT_EQ(m[i].mID, 900 + static_cast<int64_t>(i));
  const man& nora0 = m[index("DK1QXN", "0")];
  EXPECT_EQ(nora0.mgr, "DK1QXN, Nora <DXCC,EUSPA>");
  EXPECT_EQ(nora0.Awards, "DXCC2,EUSPA_100");
  EXPECT_EQ(nora0.font, 1);
  EXPECT_EQ(m[index("DL2QXM", "1")].mgr, "DL2QXM, Martin <WAC,DXCA,ECA>");
  // The club-5 record is appended after the sorted pack records; the two tokens
  // after WD_EA6 are left out of its display line only.
  size_t i5 = index("DK1QXN", "5");
  EXPECT_GT(i5, index("DL2QXM", "1"));
  EXPECT_EQ(m[i5].font, 0);
  EXPECT_EQ(m[i5].precs, "DK9QXN");
  EXPECT_EQ(m[i5].mgr, "DK1QXN, Nora <WD_EA6,Z>");
  EXPECT_EQ(m[i5].Awards, "WD_EA6,X,Y,Z");
}

TEST_F(ImportTest, ReimportKeepsHelpPagesAndReplacesTables) {
  Dictionaries->HelpTexts["old.html"] = "kept";
  Clubs->AwardPanels[Club_CDG][12].score = 7;
  ImportAwardData(0);
  EXPECT_EQ(Dictionaries->HelpTexts.at("old.html"), "kept");
  EXPECT_EQ(Clubs->AwardPanels[Club_CDG][12].score, 0);
  EXPECT_FALSE(Clubs->MembersCdg.empty());
}

// The versions the program shows (club headers, settings' DB_Date) are those of
// the packs actually loaded, also when a newer pack replaces one and is re-imported.
TEST_F(DataFolderTest, ImportTakesTheVersionsOfTheLoadedPacks) {
  const fs::path dir = root / "versioned";
  ASSERT_TRUE(BuildSamplePacks(dir.string(), TC_ZBIN, Conf,
                               {{"awdn", "1600000000"}, {"zones", "1650000000"}, {"krvmdb2", "1700000000"}}));
  for (const char* p : {"awdn.zBin", "zones.zBin", "krvmdb2.zBin"}) fs::copy_file(dir / p, Paths->DataDir + p);
  ImportAwardData(0);
  EXPECT_EQ(ProgramState->AwardDate, "1600000000");
  EXPECT_EQ(ProgramState->ZoneDate, "1650000000");
  EXPECT_EQ(ProgramState->UED, "1700000000");

  const fs::path newer = root / "newer";
  ASSERT_TRUE(BuildSamplePacks(newer.string(), TC_ZBIN, Conf, {{"krvmdb2", "1710000000"}}));
  fs::copy_file(newer / "krvmdb2.zBin", Paths->DataDir + "krvmdb2.zBin", fs::copy_options::overwrite_existing);
  ImportAwardData(0);
  EXPECT_EQ(ProgramState->UED, "1710000000");
  EXPECT_EQ(ProgramState->AwardDate, "1600000000");
}

// A re-import tells the QSO analysis, so the continent look-up of the profile
// sees the new deleted-entity list before any log is read.
TEST_F(ImportTest, ReimportRenewsTheQsoAnalysis) {
  dxcc stale;
  stale.pfx = stale.dxcc = "Y2";
  stale.cont = "AF";
  stale.sStr = {{"Y[2-9].*", "", ""}};
  Clubs->DxccDeleted = {stale};
  QsoAnalysis_ReferenceDataChanged();
  ASSERT_EQ(FindPatternEntryName("Y23QXA"), "AF");
  ImportAwardData(0);
  EXPECT_EQ(FindPatternEntryName("Y23QXA"), "EU");
}

}  // namespace

namespace {

// What the import's window showed each time the import let the events
// through: its text line and its progress bar.
struct Shown {
  std::string text;
  int64_t step;
  bool operator==(const Shown&) const = default;
};
std::vector<Shown> g_shown;
int g_progressWindow = 0;
constexpr int kWatch = 9000;  // the menu event the watcher keeps pending

void RecordShown() {
  const bool splash = g_progressWindow == Window_Splash;
  g_shown.push_back({splash ? GetGadgetText(Gadget_SplashText) : GetStatusBarText(StatusBar_Main, StatusField_Message),
                     GetGadgetState(splash ? Gadget_SplashProgress : Gadget_MainProgress)});
  PostEvent(Event_Menu, Window_Main, kWatch);  // the next poll shows the next state
}

// The splash window and the main window with their progress gadgets, and a
// watcher that each event poll of the import runs once.
struct ProgressTest : DataFolderTest {
  void SetUp() override {
    DataFolderTest::SetUp();
    Gui_ResetForTests();
    Requester_Script(true);
    OpenWindow(Window_Splash, 0, 0, 300, 80, "splash", WindowFlag_BorderLess);
    ProgressBarGadget(Gadget_SplashProgress, 5, 5, 290, 10, 0, 100);
    TextGadget(Gadget_SplashText, 5, 20, 290, 20, "");
    OpenWindow(Window_Main, 0, 0, 600, 400, "main");
    ProgressBarGadget(Gadget_MainProgress, 5, 5, 290, 10, 0, 100);
    CreateStatusBar(StatusBar_Main, Window_Main);
    AddStatusBarField(100);
    AddStatusBarField(100);
    AddStatusBarField(StatusField_Stretch);
    CopySamplePacks();
  }
  void TearDown() override {
    Requester_Script(false);
    Gui_ResetForTests();
    DataFolderTest::TearDown();
  }
  // Imports on the window, watching what it shows.
  void Import(int progressWindow) {
    g_shown.clear();
    g_progressWindow = progressWindow;
    BindEvent(Event_Menu, RecordShown, Window_Main, kWatch);
    PostEvent(Event_Menu, Window_Main, kWatch);
    ImportAwardData(progressWindow);
    UnbindEvent(Event_Menu, RecordShown, Window_Main, kWatch);
    while (WindowEvent() != Event_None) {
    }
  }
  static bool WasShown(const std::string& t) {
    return std::any_of(g_shown.begin(), g_shown.end(), [&](const Shown& s) { return s.text == t; });
  }
  static std::vector<int64_t> Steps() {
    std::vector<int64_t> steps;
    for (const Shown& s : g_shown) steps.push_back(s.step);
    return steps;
  }
};

TEST_F(ProgressTest, MemberTextsCarryTheClubLabel) {
  Dictionaries->LangTexts["[init]_importmembers"] = "importing %s members...";
  StatusBarText(StatusBar_Main, StatusField_Message, "before");
  Import(Window_Splash);
  EXPECT_TRUE(WasShown("importing Awards..."));
  EXPECT_TRUE(WasShown("importing CDG members..."));
  EXPECT_TRUE(WasShown("importing VA6_DAD/AR members..."));
  EXPECT_TRUE(WasShown("importing CZKRV members..."));
  EXPECT_TRUE(WasShown("reading UA boundary data..."));
  EXPECT_EQ(GetStatusBarText(StatusBar_Main, StatusField_Message), "before");  // the splash window alone
  // Steps: award pack 1s, zones 2..31 with 31 before 19, members from 24 up (the
  // bar's maximum is 34), 0 at the end, and the text line emptied.
  const std::vector<int64_t> steps = Steps();
  ASSERT_FALSE(steps.empty());
  EXPECT_EQ(steps.front(), 1);
  auto ua = std::find(steps.begin(), steps.end(), 31);
  ASSERT_NE(ua, steps.end());
  ASSERT_NE(ua + 1, steps.end());
  EXPECT_EQ(*(ua + 1), 19);
  EXPECT_EQ(GetGadgetAttribute(Gadget_SplashProgress, GadgetAttr_Maximum), 34);
  EXPECT_EQ(*std::max_element(steps.begin(), steps.end()), 34);
  EXPECT_EQ(GetGadgetState(Gadget_SplashProgress), 0);
  EXPECT_EQ(GetGadgetText(Gadget_SplashText), "");
}

TEST_F(ProgressTest, EmptyMemberTextShowsNoMemberProgress) {
  Import(Window_Main);
  EXPECT_TRUE(WasShown("importing Awards..."));  // in the main window's status bar
  for (const Shown& s : g_shown) {
    if (s.text != "importing portable KRV members...") {
      EXPECT_EQ(s.text.find("members"), std::string::npos) << s.text;
    }
  }
  EXPECT_FALSE(Clubs->MembersCdg.empty());
}

}  // namespace
