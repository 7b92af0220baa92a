// The windows of one club's data across a change of club or profile, as a
// user meets them: the main window's toolbar and club menu, My awards with its
// class rows and request menu, the award request window, the statistics, the
// grid maps of the result pages, all dispatched by the main loop.
#include "MainLoopRun.h"
#include "ResultPanelTestEnv.h"
#include "UiTestEnv.h"

#include "../../tools/LogGenerator.h"
#include "checkdb/CheckDatabase.h"
#include "controls/TreeControl.h"
#include "core/Utilities.h"
#include "core/Settings.h"
#include "evaluation/CheckLog.h"
#include "profile/Profile.h"
#include "profile/ProfileProtect.h"
#include "profile/ProfileWindow.h"
#include "ui/AwardRequestWindow.h"
#include "ui/GridMaps.h"
#include "ui/LogSources.h"
#include "ui/ResultActions.h"
#include "ui/Statistics.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

constexpr int kUnlockCodeField = 509;  // the unlock-code field
const char* const kClubWindowsSecret = "secret-of-the-club-windows-test";

struct ClubWindowsTest : UiTest {
  void SetUp() override {
    UiTest::SetUp();
    SiteConfig_Reload(dir.WriteConf(std::string("{\"UnlockCodeSecret\": \"") + kClubWindowsSecret + "\"}"));
    SetTexts({"[myawards]_worked", "[myawards]_requested", "[myawards]_received", "[myawards]_award",
              "[myawards]_status", "[start]_tbbtnmyawards", "[buttons]_close", "[myawards]_restext",
              "[buttons]_activate", "[buttons]_pastecb", "[buttons]_cancel", "[windows]_winrequest",
              "[windows]_winerror", "[messages]_msguc3", "[messages]_msguc4", "[start]_txtinfo2", "[start]_txtinfo3"});
    Dictionaries->LangTexts["[menu]_ctxrequest"] = "request %s";
    Dictionaries->LangTexts["[menu]_ctxreset"] = "reset %s";
    NameEveryClub();
    UserData->RazE = UserData->ZizIreri = "DL9QXZ";
    UserData->CDGNr = "1001";
    const std::string recent = FormatDate("%yyyy%mm%dd", DateNow() - 3 * 86400);
    Class("CDG", "WAC", "WAC") = {20, recent, 1};
    Class("CDG", "WAC", "EU") = {21, recent, 2};
    Class("FT8DMC", "WAC", "WAC") = {10, recent, 1};
    Class("KRV", "WAZ", "40") = {30, recent, 1};
    ASSERT_EQ(WriteUserProfileFile(*UserData), 1);
    FilePictures();
    BuildMainWindow();
    Settle();
    IBG_DisableItem(Bar(), -2, 0);  // as after the start-up checks
    ChooseClub(Club_CDG);
    ClickButton(Menu_MyAwards);
    TurnUntilQuiet();
    ASSERT_NE(Tree(), nullptr);
    Requester_Asked();
  }
  void TearDown() override {
    Worker_StopAll();
    if (ProgramState->ldb) CloseCheckDatabase(true);
    Shell_Services = DefaultShellServices();
    CloseWindow(Window_ContinentStatistics);
    CloseWindow(Window_Statistics);
    Process_SetRunner(nullptr);
    TreeViewEx_EndProcess = g_endProcess;
    CloseWindow(Window_AwardRequest);
    CloseWindow(Window_MyAwards);
    CloseWindow(Window_Main);
    ProgramState->TVE_trees.clear();
    UiTest::TearDown();
  }

  static _classes& Class(const std::string& club, const std::string& award, const std::string& klass) {
    return UserData->Awards[club].Award[award].Class[klass];
  }
  void ChooseClub(int club) {
    ClickButton(Menu_SelectClub);
    TurnUntilQuiet();
    Gui_ChooseMenuItemForTests(PopupMenu_Club, Menu_ClubFirst + club);
    TurnUntilQuiet();
  }
  static ct_main* Tree() { return TreeViewEx_OfWindow(Window_MyAwards); }
  static void ClickRow(const ct_entry* row) {
    ASSERT_NE(row->y, -1);
    const int canvas = static_cast<int>(Tree()->gadgetId), x = static_cast<int>(row->x + 2),
              y = static_cast<int>(row->y + 5);
    Gui_CanvasMouseForTests(canvas, EventType_LeftButtonDown, x, y);
    Gui_CanvasMouseForTests(canvas, EventType_LeftButtonUp, x, y);
    TurnUntilQuiet();
  }
  // A click on the class row of the first award of the tree (opened first when closed).
  static void ClickClassRow(const std::string& klass) {
    ct_entry* award = Tree()->childs.at(0).get();
    if (award->status != 1) ClickRow(award);
    const auto row = std::find_if(award->childs.begin(), award->childs.end(),
                                  [&](const auto& c) { return c->text == klass; });
    ASSERT_NE(row, award->childs.end()) << klass;
    ClickRow(row->get());
  }
  // The reset item of the class row's menu: the request window in activation mode.
  void OpenActivation(const std::string& klass) {
    ClickClassRow(klass);
    Gui_ChooseMenuItemForTests(PopupMenu_AwardRequest, Menu_AwardRequestAgain);
    TurnUntilQuiet();
    ASSERT_TRUE(IsWindow(Window_AwardRequest));
    ASSERT_EQ(GetGadgetText(Gadget_AwardRequestApply), "T:[buttons]_activate");
  }
  static std::string TodaysCode(const std::string& awardAndClass) {
    return UnlockCode(kClubWindowsSecret, awardAndClass, FormatDate("%yyyy%mm%dd", DateNow()));
  }
  static std::vector<std::string> AwardRows() {
    std::vector<std::string> out;
    for (const auto& row : Tree()->childs) out.push_back(row->text);
    return out;
  }
  bool Disabled(int menuId) {
    const std::vector<int> off = DisabledButtons();
    return std::find(off.begin(), off.end(), ToolbarButtonNumber(menuId)) != off.end();
  }
  // Statistics window 8 for all members and window 9 for Europe, opened as a user does.
  void OpenStatistics() {
    ClickButton(Menu_Statistics);
    TurnUntilQuiet();
    Gui_ChooseMenuItemForTests(PopupMenu_Statistics, Menu_StatisticsAll);
    TurnUntilQuiet();
    Gui_ClickForTests(487);  // Europe
    TurnUntilQuiet();
    ASSERT_TRUE(IsWindow(Window_ContinentStatistics));
  }
  // The ADIF text as the standard log (chosen at the first opening), opened
  // with the toolbar's open button; the loop is left to the caller.
  void ClickOpenLog(const std::string& adif) {
    Clubs->AwardPanels.assign(ClubCount, std::vector<panel>(20));
    UserData->checked[0] = 1;  // the online award check has run
    const std::string log = (dir.root / "generated.adi").string();
    std::ofstream(log, std::ios::binary) << adif;
    if (UserData->logprogramid == LogType_None) Requester_PushFileAnswer(log, 0);  // the ADIF filter
    ClickButton(Menu_OpenStandardLog);
  }
  // A generated log opened with the toolbar's open button and checked.
  void OpenGeneratedLog() {
    std::ostringstream log;
    loggen::WriteLog(log, 200);
    ClickOpenLog(log.str());
    ASSERT_TRUE(HasEvent(TurnUntilChecked(), Event_ShowResults));
    ASSERT_EQ(ProgramState->ldbrows, 200);
    TurnUntilQuiet();
  }
  // Restarts and ends that the tree control asked for instead of drawing.
  static inline int ends = 0;
  void WatchProcessEnds() {
    ends = 0;
    g_startedCommands.clear();
    CreateDefaultSettings();
    Process_SetRunner(RecordCommand);
    TreeViewEx_EndProcess = [] { ++ends; };
  }
  void (*const g_endProcess)() = TreeViewEx_EndProcess;
};

// A log opened while My awards and the statistics are shown: after the check
// their buttons are still off. Opened again through its button while it is
// open (the button on, as a check used to leave it), My awards replaces its
// window and tree, and the next club fills the new tree where it stands: the
// tree goes on drawing, and nothing ends or restarts the program.
TEST_F(ClubWindowsTest, MyAwardsOpenedAgainThroughItsButtonFollowsTheNextClub) {
  WatchProcessEnds();
  ClickButton(Menu_Statistics);
  TurnUntilQuiet();
  Gui_ChooseMenuItemForTests(PopupMenu_Statistics, Menu_StatisticsAll);
  TurnUntilQuiet();
  ASSERT_TRUE(IsWindow(Window_Statistics) && !IsWindowHidden(Window_Statistics));
  OpenGeneratedLog();
  EXPECT_TRUE(Disabled(Menu_MyAwards));
  EXPECT_TRUE(Disabled(Menu_Statistics));
  EXPECT_FALSE(Disabled(Menu_OpenStandardLog));

  IBG_DisableItem(Bar(), ToolbarButtonNumber(Menu_MyAwards), 0);
  ClickButton(Menu_MyAwards);
  TurnUntilQuiet();
  EXPECT_EQ(ProgramState->TVE_trees.size(), 1u);
  EXPECT_TRUE(Disabled(Menu_MyAwards));
  ChooseClub(Club_KRV);
  EXPECT_EQ(AwardRows(), std::vector<std::string>{"WAZ"});
  EXPECT_NE(Tree()->childs.at(0)->y, -1);  // drawn
  ChooseClub(Club_CDG);
  EXPECT_EQ(AwardRows(), std::vector<std::string>{"WAC"});
  EXPECT_EQ(ends, 0);
  EXPECT_TRUE(g_startedCommands.empty());
  EXPECT_EQ(ProgramState->TVE, 0);
  nlohmann::ordered_json settings;
  ASSERT_TRUE(Settings_Load(settings));
  EXPECT_EQ(settings.value("TVE", -1), 0);
  EXPECT_TRUE(Disabled(Menu_MyAwards));

  // Closed with its button, My awards can be opened again.
  Gui_ClickForTests(static_cast<int>(Tree()->ButtonId));
  TurnUntilQuiet();
  EXPECT_FALSE(IsWindow(Window_MyAwards));
  EXPECT_FALSE(Disabled(Menu_MyAwards));
}

// The code typed for CDG's class, then another club chosen, then Activate:
// the window went with the club, so no club's class changes and no club gains
// an award; My awards shows the club now selected.
TEST_F(ClubWindowsTest, AClubChosenAfterOpeningClosesTheRequestWindowUnused) {
  struct {
    const char* name;
    int club;
    std::vector<std::string> awards;  // the rows of My awards afterwards
  } cases[] = {{"FT8DMC, which has the award", Club_FT8DMC, {"WAC"}},
               {"KRV, which lacks it", Club_KRV, {"WAZ"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ChooseClub(Club_CDG);
    ASSERT_EQ(AwardRows(), std::vector<std::string>{"WAC"});
    OpenActivation("WAC");
    Gui_TypeForTests(kUnlockCodeField, TodaysCode("WAC-WAC"));
    TurnUntilQuiet();
    ChooseClub(c.club);
    EXPECT_FALSE(IsWindow(Window_AwardRequest));
    Gui_ClickForTests(Gadget_AwardRequestApply);
    TurnUntilQuiet();
    EXPECT_TRUE(Requester_Asked().empty());
    EXPECT_EQ(Class("CDG", "WAC", "WAC").status, 20);
    EXPECT_EQ(UserData->Awards.at("FT8DMC").Award.at("WAC").Class.at("WAC").status, 10);
    EXPECT_EQ(UserData->Awards.at("KRV").Award.count("WAC"), 0u);
    _userdata_ stored;
    ASSERT_EQ(ReadUserProfileFile("DL9QXZ", stored), 1);
    EXPECT_EQ(stored.Awards.at("FT8DMC").Award.at("WAC").Class.at("WAC").status, 10);
    EXPECT_EQ(stored.Awards.at("KRV").Award.count("WAC"), 0u);
    // My awards follows the choice, and its button stays off while it is open.
    EXPECT_EQ(AwardRows(), c.awards);
    EXPECT_TRUE(Disabled(Menu_MyAwards));
  }
}

// The window acts on the class it was opened for: neither choosing the same
// club again nor a click on another requested row (whose menu is left) moves it.
TEST_F(ClubWindowsTest, TheSameClubAgainKeepsTheWindowOnItsClass) {
  OpenActivation("WAC");
  ClickClassRow("EU");
  ChooseClub(Club_CDG);
  ASSERT_TRUE(IsWindow(Window_AwardRequest));
  Gui_TypeForTests(kUnlockCodeField, TodaysCode("WAC-WAC"));
  TurnUntilQuiet();
  Gui_ClickForTests(Gadget_AwardRequestApply);
  TurnUntilQuiet();
  const auto asked = Requester_Asked();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, "T:[messages]_msguc4");
  EXPECT_FALSE(IsWindow(Window_AwardRequest));
  EXPECT_EQ(Class("CDG", "WAC", "WAC").status, 11);
  EXPECT_EQ(Class("CDG", "WAC", "EU").status, 21);
}

// Saving the profile leaves no club selected: the request window, My awards,
// the statistics windows and the award deselection window (the profile's
// choice before) go, and the buttons of My awards and the statistics are off
// as at start.
TEST_F(ClubWindowsTest, SavingTheProfileClosesTheWindowsOfItsClub) {
  Protect_SetKeyFile((dir.root / "profile.key").string());
  CreateDefaultSettings();
  Profile_Hooks.ResetMainWindow = ResetMainWindow;
  OpenStatistics();
  ClickButton(Menu_AwardFilter);
  TurnUntilQuiet();
  ASSERT_TRUE(IsWindow(Window_AwardFilter));
  OpenActivation("WAC");
  Gui_TypeForTests(kUnlockCodeField, TodaysCode("WAC-WAC"));
  ClickButton(Menu_UserData);
  TurnUntilQuiet();
  ASSERT_TRUE(IsWindow(Window_UserData));
  Gui_TypeForTests(Gadget_FullName, "Dana Q");
  Gui_TypeForTests(Gadget_Email, "dana@example.org");
  TurnUntilQuiet();
  Gui_ClickForTests(Gadget_Save);
  TurnUntilQuiet();
  Profile_Hooks = {};
  ASSERT_FALSE(IsWindow(Window_UserData) && !IsWindowHidden(Window_UserData));
  ASSERT_EQ(UserData->RazE, "DL9QXZ");
  ASSERT_EQ(UserData->Email, "dana@example.org");  // saved
  EXPECT_EQ(UserData->krvcdg, -1);
  EXPECT_FALSE(IsWindow(Window_AwardRequest));
  EXPECT_FALSE(IsWindow(Window_MyAwards));
  EXPECT_TRUE(ProgramState->TVE_trees.empty());
  EXPECT_TRUE(IsWindowHidden(Window_Statistics));
  EXPECT_FALSE(IsWindow(Window_ContinentStatistics));
  EXPECT_FALSE(IsWindow(Window_AwardFilter));
  EXPECT_TRUE(Disabled(Menu_MyAwards));
  EXPECT_TRUE(Disabled(Menu_Statistics));
  EXPECT_EQ(Class("CDG", "WAC", "WAC").status, 20);
}

// ---------------------------------------------------------------- a new log under open windows

struct NewLogWindowsTest : ClubWindowsTest {
  void SetUp() override {
    ClubWindowsTest::SetUp();
    SetTexts({"[statistics]_africa", "[statistics]_asia", "[statistics]_europe", "[statistics]_northamerica",
              "[statistics]_oceania", "[statistics]_southamerica", "[statistics]_world", "[statistics]_statistics",
              "[statistics]_statisticsfor", "[statistics]_members"});
    Shell_Services.CheckLog = HeldCheckLog;
    // KRV members of four continents; the pipeline takes their continents from the list.
    const auto member = [](const char* number, const char* call, const char* dxcc, const char* cont) {
      Member m;
      m.krv = number, m.call = call, m.dxcc = dxcc, m.cont = cont;
      return m;
    };
    Clubs->MembersKrv = {member("100", "OK1AA", "OK", "EU"), member("101", "OK1BB", "OK", "EU"),
                         member("102", "JA1AA", "JA", "AS"), member("103", "ZS1A", "ZS", "AF"),
                         member("104", "W1AW", "K", "NA")};
    ProgramState->krvAnz = static_cast<int64_t>(Clubs->MembersKrv.size()) - 1;
  }
  // An ADIF log of the calls with their modes, one contact a minute.
  static std::string Contacts(const std::vector<std::pair<std::string, std::string>>& contacts) {
    const auto field = [](const char* name, const std::string& value) {
      return "<" + std::string(name) + ":" + std::to_string(value.size()) + ">" + value;
    };
    std::string adif = "Log <EOH>\n";
    int minute = 10;
    for (const auto& [call, mode] : contacts)
      adif += field("CALL", call) + field("QSO_DATE", "20230105") + field("TIME_ON", "12" + std::to_string(minute++)) +
              field("BAND", "20m") + field("MODE", mode) + "<EOR>\n";
    return adif;
  }
  // Window 8's texts, Africa to the world.
  static std::vector<std::string> StatisticsCounts() {
    std::vector<std::string> texts;
    for (int g = 492; g <= 498; ++g) texts.push_back(GetGadgetText(g));
    return texts;
  }
  // Window 9: each entity with its members/worked, below it its members, marked when worked.
  static std::vector<std::string> EuropeTree() {
    std::vector<std::string> out;
    const ct_main* tree = TreeViewEx_OfWindow(Window_ContinentStatistics);
    if (!tree) return out;
    for (const auto& entity : tree->childs) {
      out.push_back(entity->text + " " + entity->columns.at(0).text + "/" + entity->columns.at(1).text);
      for (const auto& m : entity->childs) out.push_back("  " + m->text + (m->itemDataPtr == 1 ? " worked" : ""));
    }
    return out;
  }
  // The status My awards shows for a class of an award.
  static std::string ShownStatus(const std::string& award, const std::string& klass) {
    for (const auto& a : Tree()->childs)
      if (a->text == award)
        for (const auto& c : a->childs)
          if (c->text == klass) return c->columns.at(0).text;
    return "(no row)";
  }
};

// With My awards, the statistics and Europe's tree open, each new log takes
// away what the last one worked as soon as it is opened (also while the
// club is chosen again during its check), and its results bring what it
// worked: the counts and the tree a freshly opened window shows. After a log
// without contacts ("No Log datas to check") nobody is worked.
TEST_F(NewLogWindowsTest, OpenWindowsShowWhatTheNewLogWorked) {
  Class("KRV", "WAZ", "80") = {AwardStatus_Worked, FormatDate("%yyyy%mm%dd", DateNow()), 2};  // by the check before
  ChooseClub(Club_KRV);
  ASSERT_EQ(ShownStatus("WAZ", "80"), "T:[myawards]_worked");
  OpenStatistics();
  const std::vector<std::string> membersOnly = {"1", "1", "2", "1", "0", "0", "5"};
  const std::vector<std::string> nobodyWorked = {"OK 2/0", "  OK1AA", "  OK1BB"};
  ASSERT_EQ(StatisticsCounts(), membersOnly);
  ASSERT_EQ(EuropeTree(), nobodyWorked);
  struct {
    const char* name;
    std::string log;
    bool clubDuringCheck;
    int end;  // the event that ends the check
    std::vector<std::string> counts;  // AF AS EU NA OC SA World
    std::vector<std::string> europe;
  } steps[] = {
      {"OK1AA and JA1AA (OK1BB in CW does not count)",
       Contacts({{"OK1AA", "PSK31"}, {"JA1AA", "PSK31"}, {"OK1BB", "CW"}, {"DL1XYZ", "PSK31"}}),
       false,
       Event_ShowResults,
       {"0/1", "1/1", "1/2", "0/1", "0/0", "0/0", "2/5"},
       {"OK 2/1", "  OK1AA worked", "  OK1BB"}},
      {"then OK1BB, ZS1A and W1AW", Contacts({{"OK1BB", "PSK31"}, {"ZS1A", "PSK63"}, {"W1AW", "PSK31"}}), true,
       Event_ShowResults, {"1/1", "0/1", "1/2", "1/1", "0/0", "0/0", "3/5"}, {"OK 2/1", "  OK1AA", "  OK1BB worked"}},
      {"then a log without contacts", Contacts({}), false, Event_NoQsos, membersOnly, nobodyWorked},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    g_checkHeld = true;
    ClickOpenLog(step.log);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!Worker_IsAlive(Worker_Evaluation) && std::chrono::steady_clock::now() < end) MainLoop_Turn(10);
    ASSERT_TRUE(Worker_IsAlive(Worker_Evaluation));
    EXPECT_EQ(StatisticsCounts(), membersOnly);
    EXPECT_EQ(EuropeTree(), nobodyWorked);
    EXPECT_EQ(ShownStatus("WAZ", "80"), "");
    if (step.clubDuringCheck) {
      ChooseClub(Club_KRV);
      EXPECT_EQ(StatisticsCounts(), membersOnly);
      EXPECT_EQ(EuropeTree(), nobodyWorked);
    }
    g_checkHeld = false;
    ASSERT_TRUE(HasEvent(TurnUntilChecked(), step.end));
    TurnUntilQuiet();
    if (step.end == Event_NoQsos) {
      const auto asked = Requester_Asked();
      ASSERT_FALSE(asked.empty());
      EXPECT_EQ(asked.back().text, "No Log datas to check");
    }
    EXPECT_EQ(StatisticsCounts(), step.counts);
    EXPECT_EQ(EuropeTree(), step.europe);
    EXPECT_EQ(ShownStatus("WAZ", "80"), "");

    Gui_CloseRequestForTests(Window_ContinentStatistics);
    TurnUntilQuiet();
    Gui_ClickForTests(499);  // window 8's Close
    TurnUntilQuiet();
    ASSERT_FALSE(IsWindow(Window_ContinentStatistics));
    OpenStatistics();
    EXPECT_EQ(StatisticsCounts(), step.counts) << "freshly opened";
    EXPECT_EQ(EuropeTree(), step.europe) << "freshly opened";
  }
}

// ---------------------------------------------------------------- grid maps

struct MapAcrossClubsTest : ResultPanelTest {
  void SetUp() override {
    ResultPanelTest::SetUp();
    NameEveryClub();
    CloseWindow(Window_Main);  // built again with every club named
    Resize_RemoveWindow(Window_Main);
    BuildMainWindow();
    Settle();
    IBG_DisableItem(Bar(), -2, 0);  // as after the start-up checks
    std::filesystem::create_directories(Paths->DataDir);
    UserData->ZizIreri = "DL9QXZ";
    ASSERT_EQ(CreateCheckDatabase(), 0) << CheckDatabaseError();
    ProgramState->ldbrows = 1;
  }
  void TearDown() override {
    CloseCheckDatabase(true);
    CloseWindow(Window_GridMapLarge);
    CloseWindow(Window_GridMap);
    ForgetGridMapImages();
    CloseWindow(Window_Main);
    UiTest::TearDown();
  }
  void ChooseClub(int club) {
    ClickButton(Menu_SelectClub);
    TurnUntilQuiet();
    Gui_ChooseMenuItemForTests(PopupMenu_Club, Menu_ClubFirst + club);
    TurnUntilQuiet();
  }
  // Bar and position of the club's item with the value (an award, or -bar for the item opening a bar).
  static std::pair<int, int> ItemOf(int club, int64_t value) {
    for (int g = Gadget_ResultFirst; g <= Gadget_ResultLast; ++g)
      for (int i = 0; i < TabBar_CountItems(g); ++i)
        if (TabBar_GetItemData(g, i) == value && TabBar_GetItemData2(g, i) == club) return {g, i};
    return {-1, -1};
  }
  // Clicks from the club's first bar down to the award's item, as a user opens its page.
  void OpenAwardPage(int club, int64_t award) {
    std::vector<std::pair<int, int>> path;
    for (auto at = ItemOf(club, award); at.first >= 0;
         at = at.first == Gadget_ResultFirst + club ? std::pair{-1, -1} : ItemOf(club, -at.first))
      path.insert(path.begin(), at);
    ASSERT_FALSE(path.empty());
    ASSERT_EQ(path.front().first, Gadget_ResultFirst + club);
    for (const auto& [bar, position] : path) {
      TabBar_Update(bar);
      const TabBarItem* item = TabBar_ItemByPosition(TabBar_Of(bar), position);
      ASSERT_NE(item, nullptr);
      const int x = DeviceToLogical(static_cast<int>(item->X + 6)), y = DeviceToLogical(static_cast<int>(item->Y + 6));
      Gui_CanvasMouseForTests(bar, EventType_LeftButtonDown, x, y);
      Gui_CanvasMouseForTests(bar, EventType_LeftButtonUp, x, y);
      TurnUntilQuiet();
    }
  }
  static bool Shown(int window) { return IsWindow(window) && !IsWindowHidden(window); }
};

// A map opened from an award page stays while its club is chosen again and
// closes when another club's results take the main window; the next club's
// own map opens as before.
TEST_F(MapAcrossClubsTest, AMapClosesWhenAnotherClubIsChosen) {
  struct {
    const char* name;
    int club;
    int award;
    int before;  // an award of the same bar, shown when the bar opens
    int image;   // what the map window shows
    int window;
    int other;  // the club chosen next
    const char* title;
  } cases[] = {
      {"world map of FT4DMC", Club_FT4DMC, 38, 19, 13, Window_GridMapLarge, Club_FT8DMC, "map GSA"},
      {"regional map of FT8DMC", Club_FT8DMC, 278, 209, GridImage_Wugsa, Window_GridMap, Club_KRV, "map WUGSA"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Reach(c.club, c.before);
    Reach(c.club, c.award);
    CreateImage(c.image, 200, 100, ImageDepth_32, RGBA(0, 128, 0, 255));
  }
  BuildResultPanel();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ChooseClub(c.club);
    OpenAwardPage(c.club, c.award);
    ASSERT_FALSE(IsGadgetHidden(Gadget_GridMap));
    ASSERT_EQ(GetGadgetText(Gadget_GridMap), c.title);
    Gui_ClickForTests(Gadget_GridMap);
    TurnUntilQuiet();
    ASSERT_TRUE(Shown(c.window));
    EXPECT_EQ(GetWindowTitle(c.window), c.title);
    ChooseClub(c.club);
    EXPECT_TRUE(Shown(c.window));
    ChooseClub(c.other);
    EXPECT_FALSE(Shown(c.window));
    EXPECT_FALSE(IsGadgetHidden(Gadget_ResultFirst + c.other));  // the other club's results
  }
}

}  // namespace
