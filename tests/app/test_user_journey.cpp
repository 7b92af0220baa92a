// The program as a new user meets it, against the stand-in application server:
// the first profile, a club, a generated log opened from the toolbar, a club's
// tabs and reports, a grid map, the file dialog, the club menu and the profile
// window again. Every step goes through the main loop with real focus changes,
// and no step may open a window, a requester or a page nobody asked for.
#include "ProgramWithServer.h"
#include "DataPackRewrite.h"

#include "../../tools/LogGenerator.h"
#include "../ui/SqlLogBooks.h"
#include "app/Main.h"
#include "catalogue/Catalogue.h"
#include "checkdb/CheckDatabase.h"
#include "controls/ItemBar.h"
#include "controls/TabBar.h"
#include "controls/TreeControl.h"
#include "core/GlobalRecords.h"
#include "core/Utilities.h"
#include "core/gui/Workers.h"
#include "platform/Process.h"
#include "platform/gui/Drawing.h"
#include "profile/Profile.h"
#include "profile/ProfileWindow.h"
#include "ui/ApplyAward.h"
#include "ui/Images.h"
#include "ui/MainWindow.h"
#include "ui/ResultActions.h"

#include <chrono>
#include <filesystem>
#include <algorithm>
#include <fstream>
#include <iomanip>
#include <map>
#include <regex>
#include <thread>

#include <csignal>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> g_started;  // programs started (pages in the browser)
bool RecordStart(const std::vector<std::string>& argv) {
  std::string line;
  for (const std::string& a : argv) line += (line.empty() ? "" : " ") + a;
  g_started.push_back(line);
  return true;
}

// Windows of the program that can be on the screen (the splash window and the hidden list dialogs aside).
constexpr int kWindows[] = {Window_UserData,   Window_About,      Window_Language,      Window_MyAwards,
                            Window_AwardCheckQuestion, Window_Thanks, Window_Statistics, Window_ContinentStatistics,
                            Window_Update,     Window_LogList,    Window_AwardFilter,   Window_Dsn,
                            Window_MySqlLog,   Window_GridMap,    Window_AwardRequest,  Window_GridMapLarge};

struct UserJourney : ProgramWithServer {
  void SetUp() override {
    serverArgs = {"--idle-timeout", "900"};  // the check of the log keeps it quiet for a while
    ProgramWithServer::SetUp();
    g_started.clear();
    Process_SetRunner(RecordStart);
  }
  void TearDown() override {
    Worker_StopAll();
    Process_SetRunner(nullptr);
    ProgramWithServer::TearDown();
  }

  // Turns the main loop until nothing has happened for a while.
  static void Turns(int quietTurns = 10) {
    for (int idle = 0, n = 0; idle < quietTurns && n < 5000; ++n) {
      MainLoop_Turn(3);
      idle = CurrentEvent == Event_None ? idle + 1 : 0;
    }
  }
  // Turns until pred holds (while a window's timer keeps the loop from ever falling quiet).
  template <class Pred>
  static bool TurnUntil(Pred pred) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);  // only a hang
    while (!pred() && std::chrono::steady_clock::now() < end) MainLoop_Turn(10);
    return pred();
  }
  // Turns until the check of the opened log and every worker have ended.
  static bool TurnUntilChecked() {
    bool shown = false;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(500);  // only a hang: under ctest's 600 s, far above a slow machine's check
    while (!(shown && !Worker_AnyAlive()) && std::chrono::steady_clock::now() < end) {
      MainLoop_Turn(10);
      shown = shown || CurrentEvent == Event_ShowResults;
    }
    Turns();
    return shown && !Worker_AnyAlive();
  }

  // The windows on the screen now.
  static std::vector<int> ShownWindows() {
    std::vector<int> out;
    for (int w : kWindows)
      if (IsWindow(w) && !IsWindowHidden(w)) out.push_back(w);
    return out;
  }
  // What was asked since the last look: "kind: title".
  static std::vector<std::string> Asked() {
    std::vector<std::string> out;
    for (const RequesterRecord& r : Requester_Asked())
      out.push_back(r.kind + ": " + r.title + (r.kind == "message" ? " | " + r.text : ""));
    return out;
  }
  static std::vector<std::string> Started() {
    std::vector<std::string> out;
    out.swap(g_started);
    return out;
  }

  // A click in the middle of the toolbar button that posts menuId.
  static void ClickToolbar(int menuId) {
    const int number = ToolbarButtonNumber(menuId);
    ASSERT_GE(number, 0);
    int n = 0;
    for (const ItemBarItem& item : IBG_Of(ProgramState->hTb)->items) {
      if (item.kind != IBG_Button || n++ != number) continue;
      const int canvas = static_cast<int>(IBG_GetAttribute(ProgramState->hTb, IBG_Canvas));
      const int x = static_cast<int>(item.itemX + item.itemWidth / 2), y = static_cast<int>(item.itemY + item.itemHeight / 2);
      for (int type : {EventType_MouseMove, EventType_LeftButtonDown, EventType_LeftButtonUp})
        Gui_CanvasMouseForTests(canvas, type, x, y);
      return;
    }
  }
  // Whether the toolbar button that posts menuId is disabled.
  static bool ToolbarButtonDisabled(int menuId) {
    int number = 0;
    for (const ItemBarItem& item : IBG_Of(ProgramState->hTb)->items) {
      if (item.kind != IBG_Button) continue;
      if (number++ == ToolbarButtonNumber(menuId)) return (item.itemState & IBG_ItemDisabled) != 0;
    }
    return false;
  }
  // The item of the menu under a toolbar button, as a user chooses it.
  static void ChooseFromToolbarMenu(int menuId, int menu, int item) {
    ClickToolbar(menuId);
    Turns();
    Gui_ChooseMenuItemForTests(menu, item);
    Turns();
  }

  // Clicks the result item of club with item data data1, opening the rows above it first.
  static bool ClickResultItem(int club, int64_t data1) {
    for (int bar = Gadget_ResultFirst; bar <= Gadget_ResultLast; ++bar) {
      for (int i = 0; i < TabBar_CountItems(bar); ++i) {
        if (TabBar_GetItemData(bar, i) != data1 || TabBar_GetItemData2(bar, i) != club) continue;
        if (IsGadgetHidden(bar) && !ClickResultItem(club, -bar)) return false;
        TabBar_Update(bar);
        TabBarItem* item = TabBar_ItemByPosition(TabBar_Of(bar), i);
        if (!item || !item->Visible) return false;
        const int x = DeviceToLogical(static_cast<int>(item->X + 6)), y = DeviceToLogical(static_cast<int>(item->Y + 6));
        Gui_CanvasMouseForTests(bar, EventType_LeftButtonDown, x, y);
        Gui_CanvasMouseForTests(bar, EventType_LeftButtonUp, x, y);
        Turns();
        return true;
      }
    }
    return false;
  }

  // The first start: the profile window asks for the operator, who gives a call, name and address and saves.
  static void SaveFirstProfile(const std::string& call = "DL9ZZZ") {
    ASSERT_EQ(ShownWindows(), std::vector<int>{Window_UserData});
    Gui_TypeForTests(Gadget_CallSign, call);
    Turns();
    SetActiveGadget(Gadget_FullName);  // leaving the call-sign field checks the call
    Turns();
    Gui_TypeForTests(Gadget_FullName, "Zoe Zed");
    Turns();
    Gui_TypeForTests(Gadget_Email, "zoe@example.org");
    Turns();
    Asked();
    Gui_ClickForTests(Gadget_Save);
    Turns();
    ASSERT_EQ(ShownWindows(), std::vector<int>{});
  }

  // The profile window from the toolbar, saved; with newCall a new profile of
  // that call, filled in as a user fills it (the form starts empty).
  static void SaveProfileFromToolbar(const char* newCall = nullptr) {
    ClickToolbar(Menu_UserData);
    Turns();
    ASSERT_TRUE(IsWindow(Window_UserData));
    if (newCall) {
      Gui_TypeForTests(Gadget_CallSign, newCall);
      Turns();
      SetActiveGadget(Gadget_FullName);
      Turns();
      Gui_TypeForTests(Gadget_FullName, "Zoe Zed");
      Gui_TypeForTests(Gadget_Email, "zoe@example.org");
      Turns();
    }
    Gui_ClickForTests(Gadget_Save);
    Turns();
    ASSERT_FALSE(IsWindow(Window_UserData));
  }

  // A click on a club's tile of the start page.
  static void ClickClubTile(int club) {
    const int tile = Gadget_ClubTileFirst + club;
    ASSERT_FALSE(IsGadgetHidden(tile));
    const int x = GadgetWidth(tile) / 2, y = GadgetHeight(tile) / 2;
    for (int type : {EventType_MouseMove, EventType_LeftButtonDown, EventType_LeftButtonUp})
      Gui_CanvasMouseForTests(tile, type, x, y);
    Turns();
  }

  // Opens an ADIF log from the toolbar and waits for its results.
  static bool CheckAdifLog(const std::string& file) {
    Requester_PushAnswer(file);
    ChooseFromToolbarMenu(Menu_OpenLog, PopupMenu_LogTypes, 61);  // "ADIF (*.adi*)"
    return TurnUntilChecked();
  }

  // What a check leaves for the user: every award's reports, score, reached
  // classes, news and application, every club's result items and the operating
  // time. The clock readings of the reports are masked, and so are the member
  // pack's date in the club headers and the running number of the error
  // lines, which goes on from one log to the next.
  static std::vector<std::string> Results() {
    static const std::regex kMasked(
        "[0-9]{4}-[0-9]{2}-[0-9]{2}( [0-9]{2}:[0-9]{2})?|\\([0-9]{2} [A-Z][a-z]{2} [0-9]{4} [0-9]{2}:[0-9]{2}\\)|"
        "\\n *[0-9]+ Error");
    std::vector<std::string> out;
    for (size_t club = 0; club < Clubs->AwardPanels.size(); ++club)
      for (const panel& p : Clubs->AwardPanels[club]) {
        std::string line = std::to_string(club) + " " + p.award + ": score " + std::to_string(p.score) + ", new " +
                           std::to_string(p.new_) + ", apply '" + p.apply + "'";
        for (const auto& [cls, reached] : p.Status) line += ", " + cls + "=" + std::to_string(reached);
        for (const auto& [key, text] : p.Text)
          if (!text.empty()) line += "\n[" + key + "]\n" + std::regex_replace(text, kMasked, "<masked>");
        out.push_back(line);
      }
    for (int bar = Gadget_ResultFirst; bar <= Gadget_ResultLast; ++bar) {
      std::string items = "items of bar " + std::to_string(bar) + ":";
      for (int i = 0; i < TabBar_CountItems(bar); ++i) items += " " + TabBar_GetItemText(bar, i);
      out.push_back(items);
    }
    out.push_back("operating time: " + GetGadgetText(Gadget_OperatingTime));
    return out;
  }

  // The start page, with nothing of the last check left: no check database,
  // no club, the result area hidden and its bars empty.
  static void ExpectStartPageWithoutResults() {
    EXPECT_EQ(ProgramState->ldb, nullptr);
    EXPECT_EQ(ProgramState->ldbrows, 0);
    EXPECT_FALSE(fs::exists(CheckDatabasePath()));
    EXPECT_EQ(UserData->krvcdg, -1);
    EXPECT_FALSE(IsGadgetHidden(Gadget_ClubChooser));
    EXPECT_TRUE(IsGadgetHidden(Gadget_ClubPage));
    for (int g = Gadget_ResultFirst; g <= Gadget_WorkedGrids; ++g) {
      EXPECT_TRUE(IsGadgetHidden(g)) << g;
      if (g <= Gadget_ResultLast) {
        EXPECT_EQ(TabBar_CountItems(g), 0) << g;
      }
    }
  }

  // A report as the result editor shows it (its line ends are "\n").
  static std::string AsShown(const std::string& report) { return ReplaceAll(report, "\r\n", "\n"); }

  // Two checks' results alike, the first difference in full.
  static void ExpectSameResults(const std::vector<std::string>& again, const std::vector<std::string>& fresh) {
    ASSERT_EQ(again.size(), fresh.size());
    std::vector<size_t> differ;
    for (size_t i = 0; i < fresh.size(); ++i)
      if (again[i] != fresh[i]) differ.push_back(i);
    EXPECT_EQ(differ, std::vector<size_t>{});
    if (!differ.empty()) {
      EXPECT_EQ(again[differ[0]], fresh[differ[0]]);
    }
  }

  std::string WriteLog(int contacts) {
    const fs::path p = env.root / "generated.adi";
    std::ofstream out(p, std::ios::binary);
    loggen::WriteLog(out, contacts);
    return p.string();
  }
};

TEST_F(UserJourney, NothingActsUnasked) {
  ASSERT_TRUE(StartProgram());
  Turns();
  // First start: the profile window asks for the operator.
  SaveFirstProfile();
  EXPECT_FALSE(IsWindowHidden(Window_Main));
  EXPECT_EQ(GetWindowTitle(Window_Main), MainWindowTitle());
  EXPECT_NE(GetWindowTitle(Window_Main).find("DL9ZZZ"), std::string::npos);
  EXPECT_EQ(Asked(), std::vector<std::string>{});

  // A club from the club menu, then a generated log from the toolbar.
  ChooseFromToolbarMenu(Menu_SelectClub, PopupMenu_Club, Menu_ClubFirst + Club_FT8DMC);
  EXPECT_EQ(UserData->krvcdg, Club_FT8DMC);
  Requester_PushAnswer(WriteLog(1500));
  ChooseFromToolbarMenu(Menu_OpenLog, PopupMenu_LogTypes, 61);  // "ADIF (*.adi*)"
  ASSERT_TRUE(TurnUntilChecked());
  EXPECT_EQ(Asked(), std::vector<std::string>{"open: " + LangText("[windows]_winopenlog")});
  EXPECT_EQ(ShownWindows(), std::vector<int>{});

  // The club's World grid award: its report, saved once; its map, shown and closed.
  ASSERT_TRUE(ClickResultItem(Club_FT8DMC, 24));
  ASSERT_GT(GadgetY(Gadget_ResultEditor), ResultEditorTops[0]);  // under a second row of bars
  EXPECT_FALSE(IsGadgetHidden(Gadget_GridMap));
  EXPECT_FALSE(IsGadgetHidden(Gadget_SaveResultList));
  Gui_ClickForTests(Gadget_SaveResultList);  // the user cancels the save
  Turns();
  EXPECT_EQ(Asked(), std::vector<std::string>{"save: "});
  Gui_ClickForTests(Gadget_GridMap);
  Turns();
  ASSERT_EQ(ShownWindows(), std::vector<int>{Window_GridMapLarge});
  // The half-size world map with the worked squares, not a white canvas.
  int coloured = 0;
  for (int y = 0; y < 600; y += 7)
    for (int x = 0; x < 1200; x += 7) {
      const uint32_t c = Gui_CanvasPixelForTests(Gadget_GridMapCanvas, x, y);
      if (Red(c) != 255 || Green(c) != 255 || Blue(c) != 255) ++coloured;
    }
  EXPECT_GT(coloured, 1000);
  PostEvent(Event_CloseWindow, Window_GridMapLarge, 0);
  Turns();
  EXPECT_EQ(ShownWindows(), std::vector<int>{});
  EXPECT_EQ(Asked(), std::vector<std::string>{});

  // The rules page, once.
  if (!IsGadgetHidden(Gadget_AwardRules) && !IsGadgetDisabled(Gadget_AwardRules)) {
    Gui_ClickForTests(Gadget_AwardRules);
    Turns();
    EXPECT_EQ(Started().size(), 1u);
  }

  // Another club from the club menu and back: the focus moves, nothing opens.
  ChooseFromToolbarMenu(Menu_SelectClub, PopupMenu_Club, Menu_ClubFirst + Club_KRV);
  ChooseFromToolbarMenu(Menu_SelectClub, PopupMenu_Club, Menu_ClubFirst + Club_FT8DMC);
  EXPECT_EQ(ShownWindows(), std::vector<int>{});
  EXPECT_EQ(Asked(), std::vector<std::string>{});
  EXPECT_EQ(Started(), std::vector<std::string>{});

  // The profile window, saved: the main window is back at its start.
  ClickToolbar(Menu_UserData);
  Turns();
  ASSERT_EQ(ShownWindows(), std::vector<int>{Window_UserData});
  // Opened a second time, its bottom row is where the first opening had it: Save 10 from the right edge.
  EXPECT_EQ(GadgetX(Gadget_Save) + GadgetWidth(Gadget_Save), WindowWidth(Window_UserData) - 10);
  EXPECT_EQ(GadgetWidth(Gadget_UserPanel), WindowWidth(Window_UserData) + 2);
  Gui_ClickForTests(Gadget_Save);
  Turns();
  EXPECT_EQ(ShownWindows(), std::vector<int>{});
  EXPECT_EQ(Asked(), std::vector<std::string>{});
  ExpectStartPageWithoutResults();
  EXPECT_NE(GetWindowTitle(Window_Main).find("DL9ZZZ"), std::string::npos);
  // The editor is back under the club bars: the next summary has no empty band above it.
  EXPECT_EQ(GadgetY(Gadget_ResultEditor), GadgetY(Gadget_ResultFirst) + GadgetHeight(Gadget_ResultFirst) - 1);
  // The toolbar as at start: what waits for a club is disabled again, the star and check mark grey.
  std::vector<int> disabled, atStart;
  int number = 0;
  for (const ItemBarItem& item : IBG_Of(ProgramState->hTb)->items) {
    if (item.kind != IBG_Button) continue;
    if (item.itemState & IBG_ItemDisabled) disabled.push_back(number);
    ++number;
  }
  for (const ToolbarItem& item : ToolbarItems())
    if (item.kind == Toolbar_Button && item.disabledAtBuild && ToolbarButtonNumber(item.menuId) >= 0)
      atStart.push_back(ToolbarButtonNumber(item.menuId));
  EXPECT_EQ(disabled, atStart);
  EXPECT_EQ(IBG_GetItemText(ProgramState->hTb, ToolbarButtonNumber(Menu_Star), 1), "");

  // The file dialog, cancelled: nothing else.
  ChooseFromToolbarMenu(Menu_SelectClub, PopupMenu_Club, Menu_ClubFirst + Club_FT8DMC);
  ChooseFromToolbarMenu(Menu_OpenLog, PopupMenu_LogTypes, 61);
  EXPECT_EQ(Asked(), std::vector<std::string>{"open: " + LangText("[windows]_winopenlog")});
  EXPECT_EQ(ShownWindows(), std::vector<int>{});
  EXPECT_EQ(Started(), std::vector<std::string>{});

  PostEvent(Event_CloseWindow, Window_Main, 0);
  RunMainLoop();
  ShutDownProgram();
}

// The stand-in switches no club off: each of the nine tiles answers the
// pointer, and a club the sample data switches off is chosen from its tile as
// from the club menu.
TEST_F(UserJourney, EveryClubOfTheStandInCanBeChosen) {
  ASSERT_TRUE(StartProgram());
  Turns();
  SaveFirstProfile();
  int live = 0;
  for (int club = 0; club < ClubCount; ++club) {
    const int tile = Gadget_ClubTileFirst + club;
    if (!IsGadget(tile)) continue;  // 30MDG has none
    Gui_CanvasMouseForTests(tile, EventType_MouseEnter, 5, 5);
    Turns();
    if (GetGadgetAttribute(tile, GadgetAttr_Cursor) == Cursor_Hand) ++live;
    Gui_CanvasMouseForTests(tile, EventType_MouseLeave, 5, 5);
    Turns();
  }
  EXPECT_EQ(live, 9);
  ClickClubTile(Club_BCS);
  EXPECT_EQ(UserData->krvcdg, Club_BCS);
  EXPECT_FALSE(IsGadgetHidden(Gadget_ClubPage));
  ChooseFromToolbarMenu(Menu_SelectClub, PopupMenu_Club, Menu_ClubFirst + Club_ERC);
  EXPECT_EQ(UserData->krvcdg, Club_ERC);
  EXPECT_EQ(Asked(), std::vector<std::string>{});

  PostEvent(Event_CloseWindow, Window_Main, 0);
  RunMainLoop();
  ShutDownProgram();
}

// A check's results come from its own log alone: the sample log checked after
// a larger log and a profile save shows what its first check in a fresh
// program showed. The stand-in names this program's version, so the new award
// of that log can be applied.
TEST_F(UserJourney, ALogCheckedAfterAProfileSaveShowsItsOwnResultsAlone) {
  const std::string sample = TC_FIXTURES "/sample-log.adi";
  ASSERT_TRUE(StartProgram());
  Turns();
  SaveFirstProfile();
  ClickClubTile(Club_KRV);
  ASSERT_EQ(UserData->krvcdg, Club_KRV);
  ASSERT_TRUE(CheckAdifLog(sample));
  const std::vector<std::string> fresh = Results();
  EXPECT_EQ(ProgramState->SWVInt, ProgramState->SWV);
  EXPECT_NE(UserData->imgNewAwards[Club_KRV], static_cast<int64_t>(ImageByName("CheckRed").Image));

  ASSERT_TRUE(CheckAdifLog(WriteLog(3000)));
  ClickToolbar(Menu_UserData);
  Turns();
  ASSERT_EQ(ShownWindows(), std::vector<int>{Window_UserData});
  Gui_ClickForTests(Gadget_Save);
  Turns();
  ASSERT_FALSE(IsGadgetHidden(Gadget_ClubChooser));  // the start page is back
  ClickClubTile(Club_KRV);
  ASSERT_TRUE(CheckAdifLog(sample));
  ExpectSameResults(Results(), fresh);

  PostEvent(Event_CloseWindow, Window_Main, 0);
  RunMainLoop();
  ShutDownProgram();
}

// The update button fetches the newer packs of a site built anew and imports
// them: the award table the shown results were read from is replaced, so the
// results go with it and the start page is back, as after a profile save, with
// no club selected and My awards following. A club then shows its page, never
// empty reports under the old tabs; the log opened again is checked against
// the new packs, which hold the same awards.
TEST_F(UserJourney, APackUpdateTakesTheResultsOfTheOldPacksAway) {
  ASSERT_TRUE(StartProgram());
  Turns();
  SaveFirstProfile();
  ChooseFromToolbarMenu(Menu_SelectClub, PopupMenu_Club, Menu_ClubFirst + Club_KRV);
  const std::string log = WriteLog(1500);
  ASSERT_TRUE(CheckAdifLog(log));
  ASSERT_FALSE(IsGadgetHidden(Gadget_ResultFirst + Club_KRV));
  const std::vector<std::string> before = Results();
  const std::string oldVersion = ProgramState->AwardDate, oldMembers = ProgramState->UED;
  // My awards shows the club's awards the check filed.
  ClickToolbar(Menu_MyAwards);
  Turns();
  ASSERT_NE(TreeViewEx_OfWindow(Window_MyAwards), nullptr);
  ASSERT_FALSE(TreeViewEx_OfWindow(Window_MyAwards)->childs.empty());

  // Pack versions count seconds: a second later the site names newer ones.
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  ASSERT_TRUE(BuildSite());
  srv.ClearRequests();
  Asked();
  ClickToolbar(Menu_Update);
  Turns();
  for (const char* pack : {"awdn", "zones", "krvmdb2"})
    EXPECT_EQ(Count(std::string("GET /download/") + pack + ".zBin"), 1) << pack;
  EXPECT_GT(PackVersionValue(ProgramState->AwardDate), PackVersionValue(oldVersion));
  EXPECT_GT(PackVersionValue(ProgramState->UED), PackVersionValue(oldMembers));
  EXPECT_EQ(Asked(), std::vector<std::string>{});
  ExpectStartPageWithoutResults();
  // No club is selected, and My awards follows: it shows no club's awards.
  const ct_main* myAwards = TreeViewEx_OfWindow(Window_MyAwards);
  EXPECT_TRUE(!myAwards || myAwards->childs.empty());

  // Club menu > KRV: the club's page, and no result area to show.
  ChooseFromToolbarMenu(Menu_SelectClub, PopupMenu_Club, Menu_ClubFirst + Club_KRV);
  EXPECT_EQ(UserData->krvcdg, Club_KRV);
  EXPECT_FALSE(IsGadgetHidden(Gadget_ClubPage));
  for (int g = Gadget_ResultFirst; g <= Gadget_WorkedGrids; ++g) EXPECT_TRUE(IsGadgetHidden(g)) << g;

  ASSERT_TRUE(CheckAdifLog(log));
  EXPECT_FALSE(IsGadgetHidden(Gadget_ResultFirst + Club_KRV));
  EXPECT_EQ(GetGadgetText(Gadget_ResultEditor), AsShown(Clubs->AwardPanels[Club_KRV][0].Text["0"]));
  // The club headers name the new member pack.
  EXPECT_NE(Clubs->AwardPanels[Club_KRV][0].Text["0"].find("(" + PackDateText(ProgramState->UED) + ")"),
            std::string::npos);
  ExpectSameResults(Results(), before);

  PostEvent(Event_CloseWindow, Window_Main, 0);
  RunMainLoop();
  ShutDownProgram();
}

// The server's files of the packs: the three packs and the version record.
constexpr const char* kSiteFiles[] = {"awdn.zBin", "zones.zBin", "krvmdb2.zBin", "reri.json"};

// The update button meets newer packs on the server that the program does not
// take: one refused (an entry of the wrong shape, of each kind), or one whose
// transfer breaks off or stalls. Nothing replaces a local pack, so the results
// on screen, the club shown and the check database stay as they were, and one
// box names the pack, why it was not taken and that the local one stays in use.
// A refused pack beside one that is taken brings the re-import for that one:
// the results go as after any update, and the box still names the refused pack.
TEST_F(UserJourney, ANewerPackTheProgramDoesNotTakeLeavesTheResultsAndIsNamed) {
  ASSERT_TRUE(StartProgram());
  Turns();
  SaveFirstProfile();
  ChooseFromToolbarMenu(Menu_SelectClub, PopupMenu_Club, Menu_ClubFirst + Club_CDG);
  const std::string log = TC_FIXTURES "/sample-log.adi";
  ASSERT_TRUE(CheckAdifLog(log));
  ASSERT_FALSE(IsGadgetHidden(Gadget_ResultFirst + Club_CDG));
  const std::vector<std::string> before = Results();
  const std::string shown = GetGadgetText(Gadget_ResultEditor);
  sqlite3* const database = ProgramState->ldb;
  ASSERT_NE(database, nullptr);
  const int64_t rows = ProgramState->ldbrows;
  const std::string download = srv.Root() + "/download/";
  std::map<std::string, std::string> current, newer, local;
  for (const char* f : kSiteFiles) current[f] = standin::ReadFile(download + f);
  for (const char* f : {"awdn.zBin", "zones.zBin", "krvmdb2.zBin"}) local[f] = standin::ReadFile(Paths->DataDir + f);
  const std::string dates[] = {ProgramState->AwardDate, ProgramState->ZoneDate, ProgramState->UED};
  // Pack versions count seconds: a second later the site names newer ones.
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  ASSERT_TRUE(BuildSite());
  for (const char* f : kSiteFiles) newer[f] = standin::ReadFile(download + f);
  const nlohmann::json newerVersions = nlohmann::json::parse(newer["reri.json"]);

  const std::string form = " is not of the form the program reads.";
  const std::string broke = "could not be fetched: the transfer broke off or ran too long.";
  struct Case {
    const char* name;
    const char* pack;     // newer on the server, and not taken
    const char* entry;    // rewritten in the server's copy; nullptr: the transfer fails (faults)
    const char* content;
    nlohmann::json faults;
    std::string told;     // in the box after the pack's file name
    const char* taken = nullptr;  // newer on the server too, and whole
  };
  const Case cases[] = {
      {"award table a number", "awdn", "awdn.json", "42", {}, " from the server was refused: its entry awdn.json" + form},
      {"award table an object", "awdn", "awdn.json", "{}", {}, " from the server was refused: its entry awdn.json" + form},
      {"no CQ zone", "zones", "cq.json", "{}", {}, " from the server was refused: its entry cq.json" + form},
      {"CDG members a list of texts", "krvmdb2", "CDG.json", R"(["DL1QXA"])", {},
       " from the server was refused: its entry CDG.json" + form},
      {"the transfer breaks off", "awdn", nullptr, "", {{"/download/awdn.zBin", {{"truncate", 9000}, {"only", "GET"}}}},
       " from the server " + broke},
      // Under the low-speed bound of the stand-in's configuration (1 s).
      {"the transfer stalls", "awdn", nullptr, "", {{"/download/awdn.zBin", {{"stall", 30}, {"only", "GET"}}}},
       " from the server " + broke},
      {"award table refused, zones taken", "awdn", "awdn.json", "{}", {},
       " from the server was refused: its entry awdn.json" + form, "zones"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = std::string(c.pack) + ".zBin";
    // The server: the packs in hand, but for the newer ones.
    nlohmann::json versions = nlohmann::json::parse(current["reri.json"]);
    for (const char* f : kSiteFiles) standin::WriteFile(download + f, current[f]);
    for (const char* pack : {c.pack, c.taken}) {
      if (!pack) continue;
      standin::WriteFile(download + pack + ".zBin", newer[std::string(pack) + ".zBin"]);
      versions[std::string(pack) + "Int"] = newerVersions[std::string(pack) + "Int"];
    }
    standin::WriteFile(download + "reri.json", versions.dump());
    if (c.entry) {
      ASSERT_TRUE(RewritePackEntry(download + file, c.entry, std::string(c.content)));
    }
    srv.Script(c.faults);
    srv.ClearRequests();
    Asked();

    ClickToolbar(Menu_Update);
    Turns();
    for (const char* pack : {"awdn", "zones", "krvmdb2"}) {
      const bool fetched = pack == std::string(c.pack) || (c.taken && pack == std::string(c.taken));
      EXPECT_EQ(Count(std::string("GET /download/") + pack + ".zBin"), fetched ? 1 : 0) << pack;
    }
    const std::vector<std::string> asked = Asked();
    ASSERT_EQ(asked.size(), 1u) << ::testing::PrintToString(asked);
    EXPECT_NE(asked[0].find("The data file " + file + c.told + "\nThe " + file + " you have stays in use.\n"),
              std::string::npos)
        << asked[0];
    // When another pack was taken, the results went with the old data, and the box says so.
    EXPECT_EQ(asked[0].find("\n\nThe other data files were brought up to date: open your log again for its results.\n") !=
                  std::string::npos,
              c.taken != nullptr)
        << asked[0];
    EXPECT_EQ(standin::ReadFile(Paths->DataDir + file), local[file]);
    EXPECT_EQ(ProgramState->AwardDate, dates[0]);
    EXPECT_FALSE(ToolbarButtonDisabled(Menu_Update));
    if (c.taken) break;
    // Nothing was replaced: what the user saw is still there, and so is its check database.
    EXPECT_EQ(ProgramState->ZoneDate, dates[1]);
    EXPECT_EQ(ProgramState->UED, dates[2]);
    EXPECT_EQ(ProgramState->ldb, database);
    EXPECT_EQ(ProgramState->ldbrows, rows);
    EXPECT_TRUE(fs::exists(CheckDatabasePath()));
    EXPECT_EQ(UserData->krvcdg, Club_CDG);
    EXPECT_FALSE(IsGadgetHidden(Gadget_ResultFirst + Club_CDG));
    EXPECT_EQ(GetGadgetText(Gadget_ResultEditor), shown);
    ExpectSameResults(Results(), before);
  }
  // The last case took the zone pack: the results went with the old data, and
  // the log checked again gives them, the award pack in hand unchanged.
  EXPECT_EQ(ProgramState->ZoneDate, newerVersions["zonesInt"].get<std::string>());
  ExpectStartPageWithoutResults();
  ChooseFromToolbarMenu(Menu_SelectClub, PopupMenu_Club, Menu_ClubFirst + Club_CDG);
  ASSERT_TRUE(CheckAdifLog(log));
  ExpectSameResults(Results(), before);

  PostEvent(Event_CloseWindow, Window_Main, 0);
  RunMainLoop();
  ShutDownProgram();
}

// With no award pack the program can use (none in the data folder, the
// server's refused), the start box names it with why the server's was not
// taken, and a log opened then is not checked: one box says that no award can
// be checked, naming the pack, before any file is asked for, from the log-type
// menu and from the standard-log button alike. The update button, the
// server's pack still refused, names it again with what the checks lack; once
// the server's pack is whole it is taken, and a log is checked.
TEST_F(UserJourney, WithoutAnAwardPackNoLogIsCheckedAndTheBoxSaysWhy) {
  const std::string served = srv.Root() + "/download/awdn.zBin";
  const std::string whole = standin::ReadFile(served);
  ASSERT_TRUE(RewritePackEntry(served, "awdn.json", std::string("42")));
  const std::string refused = "its entry awdn.json is not of the form the program reads.\n";
  const std::string lacks = DataPackInfoOf(Pack_Awards).lacks;
  ASSERT_TRUE(StartProgram());
  Turns();
  const std::string error = "message: " + LangText("[windows]_winerror") + " | ";
  EXPECT_EQ(Asked(), std::vector<std::string>{error + "The data file awdn.zBin cannot be read.\nThe server's copy was refused: " +
                                              refused + lacks + "\n" + LangText("[messages]_msgcrc322")});
  SaveFirstProfile();
  ChooseFromToolbarMenu(Menu_SelectClub, PopupMenu_Club, Menu_ClubFirst + Club_CDG);
  ASSERT_TRUE(Clubs->AwardPanels.empty());

  const std::string noAwards = error + "No award can be checked: the award data file awdn.zBin is missing or cannot be read.\n"
                                       "The toolbar's \"Update data\" button fetches it again from the server.";
  ChooseFromToolbarMenu(Menu_OpenLog, PopupMenu_LogTypes, 61);  // "ADIF (*.adi*)"
  EXPECT_EQ(Asked(), std::vector<std::string>{noAwards});
  ClickToolbar(Menu_OpenStandardLog);
  Turns();
  EXPECT_EQ(Asked(), std::vector<std::string>{noAwards});
  EXPECT_EQ(ProgramState->ldb, nullptr);
  EXPECT_FALSE(fs::exists(CheckDatabasePath()));
  EXPECT_FALSE(ToolbarButtonDisabled(Menu_OpenLog));
  EXPECT_FALSE(ToolbarButtonDisabled(Menu_OpenStandardLog));
  EXPECT_EQ(ShownWindows(), std::vector<int>{});

  ClickToolbar(Menu_Update);
  Turns();
  EXPECT_EQ(Asked(), std::vector<std::string>{error + "The data file awdn.zBin from the server was refused: " + refused + lacks +
                                              "\n" + LangText("[messages]_msgcrc322")});
  EXPECT_FALSE(fs::exists(Paths->DataDir + "awdn.zBin"));

  standin::WriteFile(served, whole);
  ClickToolbar(Menu_Update);
  Turns();
  EXPECT_EQ(Asked(), std::vector<std::string>{});
  ChooseFromToolbarMenu(Menu_SelectClub, PopupMenu_Club, Menu_ClubFirst + Club_CDG);
  ASSERT_TRUE(CheckAdifLog(TC_FIXTURES "/sample-log.adi"));
  EXPECT_FALSE(IsGadgetHidden(Gadget_ResultFirst + Club_CDG));
  EXPECT_FALSE(Clubs->AwardPanels[Club_CDG][0].Text["0"].empty());

  PostEvent(Event_CloseWindow, Window_Main, 0);
  RunMainLoop();
  ShutDownProgram();
}

// With no award pack here that the program can use, and none the server can
// give, the update button says so in one box that names the pack and what the
// checks lack: the server has none (it answers 404), or its transfer breaks
// off; the award pack may be missing here or one the program cannot use. A
// server that gives no version record either has said that in its own box, the
// one box of the click; a whole pack here, older than the server names, stays
// in use without a word. Nothing is left in the status bar, and once the
// server has the pack again the button takes it without a word.
TEST_F(UserJourney, UpdateDataSaysWhichPackTheServerCannotGive) {
  const std::string served = srv.Root() + "/download/awdn.zBin";
  const std::string record = srv.Root() + "/download/reri.json";
  const std::string whole = standin::ReadFile(served), versions = standin::ReadFile(record);
  fs::remove(served);
  ASSERT_TRUE(StartProgram());
  Turns();
  Asked();  // the start's box names the pack it cannot read
  SaveFirstProfile();
  ASSERT_TRUE(Clubs->AwardPanels.empty());
  const std::string local = Paths->DataDir + "awdn.zBin";
  const std::string scratch = (env.root / "unusable.zBin").string();
  standin::WriteFile(scratch, whole);
  ASSERT_TRUE(RewritePackEntry(scratch, "awdn.json", std::string("42")));
  const std::string unusable = standin::ReadFile(scratch);
  // The version record names a newer award pack than the whole one.
  nlohmann::json newer = nlohmann::json::parse(versions);
  newer["awdnInt"] = std::to_string(PackVersionValue(newer["awdnInt"].get<std::string>()) + 1);

  const std::string error = "message: " + LangText("[windows]_winerror") + " | ";
  const std::string lacks = std::string(DataPackInfoOf(Pack_Awards).lacks) + "\n" + LangText("[messages]_msgcrc322");
  const std::string fetched = error + "The data file awdn.zBin from the server could not be fetched: ";
  const std::string absent = fetched + "the server does not have it.\n" + lacks;
  const std::string broke = fetched + "the transfer broke off or ran too long.\n" + lacks;
  const std::string noRecord = error + LangText("[messages]_msgnoinet") + "\n" + LangText("[messages]_msgnoserver") + "\n" +
                               LangText("[messages]_msgcrc322");
  struct Case {
    const char* name;
    bool served;               // the server holds the pack
    nlohmann::json faults;
    const std::string* here;   // the data folder's pack; nullptr: none
    std::string record;        // the version record served
    std::vector<std::string> told;
  };
  const Case cases[] = {
      {"the server has none", false, {}, nullptr, versions, {absent}},
      {"the server has none, the pack here unusable", false, {}, &unusable, versions, {absent}},
      {"the transfer breaks off", true, {{"/download/awdn.zBin", {{"truncate", 9000}, {"only", "GET"}}}}, nullptr,
       versions, {broke}},
      {"no version record either", false, {{"/download/reri.json", {{"status", 404}}}}, nullptr, versions, {noRecord}},
      {"the server has none, the pack here whole and older", false, {}, &whole, newer.dump(), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.served)
      standin::WriteFile(served, whole);
    else
      fs::remove(served);
    if (c.here)
      standin::WriteFile(local, *c.here);
    else
      fs::remove(local);
    standin::WriteFile(record, c.record);
    srv.Script(c.faults);
    srv.ClearRequests();
    Asked();

    ClickToolbar(Menu_Update);
    Turns();
    EXPECT_EQ(Count("HEAD /download/awdn.zBin"), 1);
    EXPECT_EQ(Asked(), c.told);
    EXPECT_EQ(GetStatusBarText(StatusBar_Main, StatusField_Message), "");
    EXPECT_EQ(fs::exists(local), c.here != nullptr);
    if (c.here) {
      EXPECT_EQ(standin::ReadFile(local), *c.here);
    }
    EXPECT_TRUE(Clubs->AwardPanels.empty());
    EXPECT_FALSE(ToolbarButtonDisabled(Menu_Update));
  }

  fs::remove(local);
  standin::WriteFile(served, whole);
  standin::WriteFile(record, versions);
  srv.Script({});
  ClickToolbar(Menu_Update);
  Turns();
  EXPECT_EQ(Asked(), std::vector<std::string>{});
  EXPECT_EQ(standin::ReadFile(local), whole);
  EXPECT_FALSE(Clubs->AwardPanels.empty());

  PostEvent(Event_CloseWindow, Window_Main, 0);
  RunMainLoop();
  ShutDownProgram();
}

// An award shown, then a log opened again: the results open on the summary,
// and Save writes the summary under its own name (not the award shown before,
// nor an empty file when the new log does not reach that award); the editor
// that MMPA made editable is read-only again.
struct ShownBeforeCase {
  const char* name;
  int club;
  int award;          // shown before the next log
  bool sampleAfter;   // the next log is the sample log, else the same generated log
};
const ShownBeforeCase kShownBefore[] = {
    {"KrvEthaThenTheSameLog", Club_KRV, 131, false},
    {"Ft8dmcWanaThenTheSampleLog", Club_FT8DMC, 176, true},
    {"KrvMmpaThenTheSampleLog", Club_KRV, 10, true},
};
struct AwardShownBeforeALog : UserJourney, ::testing::WithParamInterface<ShownBeforeCase> {};

TEST_P(AwardShownBeforeALog, SaveWritesTheShownSummaryUnderItsName) {
  const ShownBeforeCase& c = GetParam();
  ASSERT_TRUE(StartProgram());
  Turns();
  SaveFirstProfile();
  ChooseFromToolbarMenu(Menu_SelectClub, PopupMenu_Club, Menu_ClubFirst + c.club);
  const std::string log = WriteLog(1500);
  ASSERT_TRUE(CheckAdifLog(log));
  ASSERT_TRUE(ClickResultItem(c.club, c.award));
  ASSERT_EQ(GetGadgetText(Gadget_ResultEditor), AsShown(Clubs->AwardPanels[c.club][c.award].Text["0"]));
  ASSERT_EQ(GetGadgetAttribute(Gadget_ResultEditor, GadgetAttr_ReadOnly), c.award == 10 ? 0 : 1);

  ASSERT_TRUE(CheckAdifLog(c.sampleAfter ? TC_FIXTURES "/sample-log.adi" : log));
  const std::string summary = Clubs->AwardPanels[c.club][0].Text["0"];
  ASSERT_FALSE(summary.empty());
  EXPECT_EQ(GetGadgetText(Gadget_ResultEditor), AsShown(summary));
  EXPECT_EQ(GetGadgetAttribute(Gadget_ResultEditor, GadgetAttr_ReadOnly), 1);
  ASSERT_FALSE(IsGadgetHidden(Gadget_SaveResults));
  const fs::path file = env.root / "saved.txt";
  Requester_PushFileAnswer(file.string(), 0);
  Asked();
  Gui_ClickForTests(Gadget_SaveResults);
  Turns();
  const std::vector<RequesterRecord> asked = Requester_Asked();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].kind, "save");
  const std::string name = UserData->RazE + "-" + Clubs->ClubCodes[static_cast<size_t>(c.club)].code + "-" +
                           Clubs->AwardPanels[c.club][0].award + "-";
  EXPECT_TRUE(std::regex_match(asked[0].text, std::regex(name + "[0-9]{14}\\.txt"))) << asked[0].text;
  EXPECT_EQ(standin::ReadFile(file.string()), summary);

  PostEvent(Event_CloseWindow, Window_Main, 0);
  RunMainLoop();
  ShutDownProgram();
}
INSTANTIATE_TEST_SUITE_P(Awards, AwardShownBeforeALog, ::testing::ValuesIn(kShownBefore),
                         [](const auto& info) { return std::string(info.param.name); });

// Every way out of the program removes the check database, whatever became of
// it after the results were on screen: the Exit button, the main window's
// close box and an end signal (kill, Ctrl+C, the session's end), with the
// results shown; after an Open whose file dialog was cancelled, which closed
// the database (the way the user met it); after a read that failed; after a
// profile save; after a log of another call sign, opened once the first log's
// database was closed; and while a log is read and checked.
enum class BeforeEnd { Results, CancelledOpen, FailedRead, ProfileSave, AnotherCallsLog, Reading };
enum class WayOut { ExitButton, CloseBox, EndSignal };
struct ProgramEndCase {
  const char* name;
  BeforeEnd before;
  WayOut out;
};
const ProgramEndCase kProgramEnds[] = {
    {"ResultsThenExit", BeforeEnd::Results, WayOut::ExitButton},
    {"ResultsThenCloseBox", BeforeEnd::Results, WayOut::CloseBox},
    {"ResultsThenSignal", BeforeEnd::Results, WayOut::EndSignal},
    {"CancelledOpenThenExit", BeforeEnd::CancelledOpen, WayOut::ExitButton},
    {"CancelledOpenThenSignal", BeforeEnd::CancelledOpen, WayOut::EndSignal},
    {"FailedReadThenExit", BeforeEnd::FailedRead, WayOut::ExitButton},
    {"ProfileSaveThenExit", BeforeEnd::ProfileSave, WayOut::ExitButton},
    {"AnotherCallsLogThenExit", BeforeEnd::AnotherCallsLog, WayOut::ExitButton},
    {"WhileReadingThenCloseBox", BeforeEnd::Reading, WayOut::CloseBox},
    {"WhileReadingThenSignal", BeforeEnd::Reading, WayOut::EndSignal},
};
struct ProgramEnd : UserJourney, ::testing::WithParamInterface<ProgramEndCase> {
  // The check databases in the data folder, with their journals.
  static std::vector<std::string> CheckDatabases() {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(Paths->DataDir)) {
      const std::string name = e.path().filename().string();
      if (name.rfind("log", 0) == 0 && name.find(".db3") != std::string::npos) out.push_back(name);
    }
    return out;
  }
};

TEST_P(ProgramEnd, LeavesNoCheckDatabase) {
  const ProgramEndCase& c = GetParam();
  ASSERT_TRUE(StartProgram());
  Turns();
  SaveFirstProfile("DL9QXZ");
  ChooseFromToolbarMenu(Menu_SelectClub, PopupMenu_Club, Menu_ClubFirst + Club_CDG);
  ASSERT_TRUE(CheckAdifLog(TC_FIXTURES "/sample-log.adi"));
  ASSERT_EQ(CheckDatabases(), std::vector<std::string>{"logDL9QXZ.db3"});
  Asked();

  switch (c.before) {
    case BeforeEnd::Results: break;
    case BeforeEnd::CancelledOpen:
      ChooseFromToolbarMenu(Menu_OpenLog, PopupMenu_LogTypes, 61);  // "ADIF (*.adi*)", then Escape
      EXPECT_EQ(Asked(), std::vector<std::string>{"open: " + LangText("[windows]_winopenlog")});
      EXPECT_EQ(ProgramState->ldb, nullptr);
      break;
    case BeforeEnd::FailedRead: {
      const fs::path cut = env.root / "cut.adi";
      std::ofstream(cut, std::ios::binary) << "<adif_ver:5>3.1.0<eoh>\n<call:6>DL1ABC<qso_date:8>2024";
      Requester_PushAnswer(cut.string());
      ChooseFromToolbarMenu(Menu_OpenLog, PopupMenu_LogTypes, 61);
      ASSERT_TRUE(TurnUntil([] { return !Worker_AnyAlive(); }));
      Turns();
      EXPECT_EQ(ProgramState->ldbrows, 0);
      break;
    }
    case BeforeEnd::ProfileSave:
      SaveProfileFromToolbar();
      break;
    case BeforeEnd::AnotherCallsLog:
      ChooseFromToolbarMenu(Menu_OpenLog, PopupMenu_LogTypes, 61);  // cancelled: the database is closed
      SaveProfileFromToolbar("DL9ZZZ");
      ChooseFromToolbarMenu(Menu_SelectClub, PopupMenu_Club, Menu_ClubFirst + Club_CDG);
      ASSERT_TRUE(CheckAdifLog(TC_FIXTURES "/sample-log.adi"));
      EXPECT_EQ(CheckDatabases(), std::vector<std::string>{"logDL9ZZZ.db3"});
      break;
    case BeforeEnd::Reading:
      Requester_PushAnswer(WriteLog(20000));
      ClickToolbar(Menu_OpenLog);
      Turns();
      Gui_ChooseMenuItemForTests(PopupMenu_LogTypes, 61);
      ASSERT_TRUE(TurnUntil([] { return Worker_IsAlive(Worker_Reader); }));
      break;
  }
  if (HasFatalFailure()) return;

  switch (c.out) {
    case WayOut::ExitButton: ClickToolbar(Menu_Exit); break;
    case WayOut::CloseBox: Gui_CloseRequestForTests(Window_Main); break;
    case WayOut::EndSignal: raise(SIGTERM); break;
  }
  ASSERT_TRUE(TurnUntil([] { return Paths->Quit == 1; }));
  ShutDownProgram();
  EXPECT_EQ(CheckDatabases(), std::vector<std::string>{});
}
INSTANTIATE_TEST_SUITE_P(Ways, ProgramEnd, ::testing::ValuesIn(kProgramEnds),
                         [](const auto& info) { return std::string(info.param.name); });

// Deleting the profile in hand removes its file for good: the end of the
// program does not write it again.
TEST_F(UserJourney, ADeletedProfileStaysDeletedAfterProgramEnd) {
  ASSERT_TRUE(StartProgram());
  Turns();
  SaveFirstProfile();
  const std::string file = Paths->DataDir + "DL9ZZZ.json";
  ASSERT_TRUE(fs::exists(file));
  ClickToolbar(Menu_UserData);
  Turns();
  ASSERT_EQ(ShownWindows(), std::vector<int>{Window_UserData});
  Asked();
  Gui_ClickForTests(Gadget_DeleteCall);
  Turns();
  EXPECT_EQ(Asked(), std::vector<std::string>{"message: " + LangText("[start]_tbbtnuser") + " | " +
                                              LangText("[messages]_msgcsdel")});
  EXPECT_FALSE(fs::exists(file));
  PostEvent(Event_CloseWindow, Window_UserData, 0);
  Turns();
  EXPECT_EQ(ShownWindows(), std::vector<int>{});
  PostEvent(Event_CloseWindow, Window_Main, 0);
  RunMainLoop();
  ShutDownProgram();
  EXPECT_FALSE(fs::exists(file));
}

// The profile window closed by the window manager (close box, Alt+F4) or by
// Escape ends as its Cancel does. At the first start there is no profile to go
// back to: it stays open with its hint, not leaving a program without a window
// that holds the data folder; later it closes and gives the main window back.
struct ProfileWindowEnd : UserJourney, ::testing::WithParamInterface<bool> {
  static void End() {
    if (GetParam()) {
      ASSERT_EQ(GetActiveWindow(), Window_UserData);
      Gui_KeyForTests(Key_Escape);
    } else {
      Gui_CloseRequestForTests(Window_UserData);
    }
  }
};

TEST_P(ProfileWindowEnd, ActsAsItsCancel) {
  ASSERT_TRUE(StartProgram());
  Turns();
  ASSERT_EQ(ShownWindows(), std::vector<int>{Window_UserData});
  Asked();
  End();
  Turns();
  EXPECT_EQ(Asked(), std::vector<std::string>{"message: " + LangText("[start]_tbbtnuser") + " | " +
                                              LangText("[messages]_msgnouserdatas")});
  EXPECT_EQ(ShownWindows(), std::vector<int>{Window_UserData});
  EXPECT_TRUE(IsWindowHidden(Window_Main));
  SaveFirstProfile();
  EXPECT_FALSE(IsWindowHidden(Window_Main));

  ClickToolbar(Menu_UserData);
  Turns();
  ASSERT_EQ(ShownWindows(), std::vector<int>{Window_UserData});
  EXPECT_EQ(Gui_TransientParentForTests(Window_UserData), Window_Main);
  End();
  Turns();
  EXPECT_EQ(Asked(), std::vector<std::string>{});
  EXPECT_EQ(ShownWindows(), std::vector<int>{});
  EXPECT_FALSE(IsWindowDisabled(Window_Main));
  EXPECT_EQ(GetActiveWindow(), Window_Main);
  PostEvent(Event_CloseWindow, Window_Main, 0);
  RunMainLoop();
  ShutDownProgram();
}

INSTANTIATE_TEST_SUITE_P(Ways, ProfileWindowEnd, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "Escape" : "ClosedByTheWindowManager"); });

// A log picker opened by the profile window's Select is modal over that
// window and over it alone: it is the picker's transient parent and stays
// disabled until the picker ends, so neither its Save nor its Select gets past
// the picker, and nothing reaches the form or the profile meanwhile. Cancel
// and the window manager's close leave both as they were and give the window
// back; a choice is then opened as its read would open it: a table that is
// no log of the kind is said in one box and leaves both too, a log of the kind
// puts the file and its kind in together, and Save stores them.
TEST_F(UserJourney, ALogPickerOfTheProfileWindowHoldsItUntilItEnds) {
  const std::string samples = std::string(TC_SHARED_DIR) + "/real-logs/more/generic-jackcess/";
  if (!fs::exists(samples + "testV1997.mdb")) GTEST_SKIP() << "no Access samples in " << samples;
  const std::string loghx = (env.root / "userlog.lhx2").string();
  fs::copy_file(samples + "testV1997.mdb", loghx);  // its tables are the logs LogHX offers
  const std::string book = (env.root / "userlogbuch.db").string();
  std::string error;
  ASSERT_TRUE(WriteHamOfficeBook(book, {{"Home", "home.adi", "home", {"DL1QXA"}}, {"Club", "club.adi", "club", {}}},
                                 error))
      << error;
  ASSERT_TRUE(StartProgram());
  Turns();
  SaveFirstProfile();
  ClickToolbar(Menu_UserData);
  Turns();
  ASSERT_EQ(ShownWindows(), std::vector<int>{Window_UserData});
  const bool mainDisabled = IsWindowDisabled(Window_Main);  // as the profile window leaves it
  SetGadgetState(Gadget_UserPanel, 2);  // the log-book tab and its standard log
  SetGadgetState(Gadget_LogPanel, 0);
  Turns();
  auto storedLog = [] {
    _userdata_ stored;
    EXPECT_EQ(ReadUserProfileFile("DL9ZZZ", stored), 1);
    return std::to_string(stored.logprogramid) + " " + stored.PrefDB + " " + stored.logprogram + " " + stored.Table;
  };
  const std::string noLog = storedLog();
  ASSERT_EQ(noLog, std::to_string(LogType_None) + "   ");

  constexpr int kWindowManager = -1;
  struct Case {
    const char* name;
    std::string file;
    int filter;          // of the standard log's requester
    const char* ticked;  // the log ticked in the picker
    int end;             // the button pressed, or the window manager's close
    std::string says = "";  // a part of the one box after it, "" none
  } const cases[] = {
      {"LogHX, a log ticked, closed by the window manager", loghx, 15, "Table1", kWindowManager},
      {"LogHX, a log ticked, Cancel", loghx, 15, "Table1", Gadget_LogListCancel},
      {"LogHX, a table that is no LogHX log ticked, OK", loghx, 15, "Table2", Gadget_LogListOk,
       " | The file " + loghx + " holds no LogHX logbook table \"Table2\": the column "},
      {"HamOffice, a log ticked, OK", book, 10, "Home", Gadget_LogListOk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Asked();
    Requester_PushFileAnswer(c.file, c.filter);
    Gui_ClickForTests(Gadget_SelectStandardLog);
    ASSERT_TRUE(TurnUntil([] { return IsWindow(Window_LogList) && !IsWindowHidden(Window_LogList); }));
    EXPECT_EQ(Asked(), std::vector<std::string>{"open: " + LangText("[user]_lbloptprefdb")});
    EXPECT_EQ(Gui_TransientParentForTests(Window_LogList), Window_UserData);
    EXPECT_TRUE(TurnUntil([] { return GetActiveWindow() == Window_LogList; }));
    EXPECT_TRUE(IsWindowDisabled(Window_UserData));
    EXPECT_FALSE(IsWindowDisabled(Window_LogList));
    EXPECT_EQ(IsWindowDisabled(Window_Main), mainDisabled);

    // Clicks into the profile window: its Save and its Select do nothing, the picker stays above it.
    Gui_ClickForTests(Gadget_Save);
    Turns();
    Gui_ClickForTests(Gadget_SelectStandardLog);
    Turns();
    EXPECT_EQ(Asked(), std::vector<std::string>{});
    EXPECT_EQ(ShownWindows(), (std::vector<int>{Window_UserData, Window_LogList}));
    EXPECT_EQ(GetActiveWindow(), Window_LogList);
    const std::vector<int> order = Gui_StackingOrderForTests();
    EXPECT_LT(std::find(order.begin(), order.end(), Window_UserData) - order.begin(),
              std::find(order.begin(), order.end(), Window_LogList) - order.begin());
    EXPECT_EQ(GetGadgetText(Gadget_PrefDb), "");
    EXPECT_EQ(StandardLogSource->LogType, LogType_None);
    EXPECT_EQ(storedLog(), noLog);

    for (int i = 0; c.ticked && i < CountGadgetItems(Gadget_LogList); ++i)
      if (GetGadgetItemText(Gadget_LogList, i, 0) == c.ticked) SetGadgetItemState(Gadget_LogList, i, ItemState_Checked);
    if (c.end == kWindowManager)
      Gui_CloseRequestForTests(Window_LogList);
    else
      Gui_ClickForTests(c.end);
    EXPECT_TRUE(TurnUntil([] { return !IsWindow(Window_LogList) && !Worker_AnyAlive(); }));
    Turns();
    EXPECT_FALSE(IsWindowDisabled(Window_UserData));
    EXPECT_EQ(GetActiveWindow(), Window_UserData);
    EXPECT_EQ(IsWindowDisabled(Window_Main), mainDisabled);
    EXPECT_EQ(storedLog(), noLog);  // only Save stores
    const std::vector<std::string> boxes = Asked();
    if (c.says.empty()) {
      EXPECT_EQ(boxes, std::vector<std::string>{});
    } else {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_NE(boxes[0].find(c.says), std::string::npos) << boxes[0];
    }
    if (c.file != book) {
      EXPECT_EQ(GetGadgetText(Gadget_PrefDb), "");
      EXPECT_EQ(StandardLogSource->LogType, LogType_None);
    }
  }
  // The choice: file and kind together, in the form and, after Save, in the profile.
  EXPECT_EQ(GetGadgetText(Gadget_PrefDb), book);
  EXPECT_EQ(StandardLogSource->LogType, LogType_HamOffice);
  EXPECT_EQ(StandardLogSource->Table, "home");
  Gui_ClickForTests(Gadget_Save);
  Turns();
  EXPECT_EQ(ShownWindows(), std::vector<int>{});
  EXPECT_EQ(storedLog(), std::to_string(LogType_HamOffice) + " " + book + " HamOffice home");
  EXPECT_EQ(Asked(), std::vector<std::string>{});
  PostEvent(Event_CloseWindow, Window_Main, 0);
  RunMainLoop();
  ShutDownProgram();
}

// A window manager keeps a window above the one it names as its transient
// parent: every window of the main window, opened as the user opens it, names
// the main window.
TEST_F(UserJourney, WindowsOfTheMainWindowAreTransientForIt) {
  ASSERT_TRUE(StartProgram());
  Turns();
  SaveFirstProfile();
  ClickClubTile(Club_KRV);
  ASSERT_TRUE(CheckAdifLog(TC_FIXTURES "/sample-log.adi"));
  std::map<int, int> parents;  // window -> its transient parent while it was shown
  auto note = [&parents](int window) {
    EXPECT_TRUE(IsWindow(window) && !IsWindowHidden(window)) << window;
    parents[window] = Gui_TransientParentForTests(window);
  };

  ChooseFromToolbarMenu(Menu_Statistics, PopupMenu_Statistics, Menu_StatisticsHam);
  note(Window_Statistics);
  Gui_ClickForTests(487);  // the link of Europe
  Turns();
  note(Window_ContinentStatistics);
  for (int w : {Window_ContinentStatistics, Window_Statistics}) {
    PostEvent(Event_CloseWindow, w, 0);
    Turns();
  }

  ClickToolbar(Menu_MyAwards);
  Turns();
  note(Window_MyAwards);
  ClickToolbar(Menu_AwardFilter);
  Turns();
  note(Window_AwardFilter);
  ASSERT_TRUE(ClickResultItem(Club_KRV, 169));
  Gui_ClickForTests(Gadget_Apply);
  Turns();
  note(Window_AwardCheckQuestion);
  for (int w : {Window_AwardCheckQuestion, Window_AwardFilter, Window_MyAwards}) {
    PostEvent(Event_CloseWindow, w, 0);
    Turns();
  }

  // About last: its credits scroll on a timer that keeps the loop busy from then on.
  ClickToolbar(Menu_About);
  ASSERT_TRUE(TurnUntil([] { return IsWindow(Window_About) && !IsWindowHidden(Window_About); }));
  note(Window_About);

  const std::map<int, int> expected = {
      {Window_Statistics, Window_Main}, {Window_ContinentStatistics, Window_Main}, {Window_MyAwards, Window_Main},
      {Window_AwardFilter, Window_Main}, {Window_AwardCheckQuestion, Window_Main}, {Window_About, Window_Main}};
  EXPECT_EQ(parents, expected);
  PostEvent(Event_CloseWindow, Window_Main, 0);
  RunMainLoop();
  ShutDownProgram();
}

// The windows of the main window stay above it where no window manager keeps
// them there: About and Statistics opened again after the main window came to
// the front, and the award question that waits while the profile window is
// open, after Cancel, with My awards and Deselect open beside it. The stand-in
// names this program's version, so Apply of a new award is enabled.
TEST_F(UserJourney, WindowsOfTheMainWindowStayAboveIt) {
  ASSERT_TRUE(StartProgram());
  Turns();
  SaveFirstProfile();
  ClickClubTile(Club_KRV);
  ASSERT_TRUE(CheckAdifLog(TC_FIXTURES "/sample-log.adi"));
  // The main window is below every window it owns that is shown.
  auto belowAll = [](std::vector<int> windows) {
    const std::vector<int> order = Gui_StackingOrderForTests();
    const auto main = std::find(order.begin(), order.end(), Window_Main);
    std::vector<int> under;
    for (int w : windows)
      if (std::find(order.begin(), order.end(), w) == order.end() || std::find(order.begin(), main, w) != main)
        under.push_back(w);
    return under;
  };
  for (int again = 0; again < 2; ++again) {
    ChooseFromToolbarMenu(Menu_Statistics, PopupMenu_Statistics, Menu_StatisticsHam);
    ASSERT_EQ(ShownWindows(), std::vector<int>{Window_Statistics});
    EXPECT_EQ(belowAll({Window_Statistics}), std::vector<int>{}) << again;
    PostEvent(Event_CloseWindow, Window_Statistics, 0);
    Turns();
    ASSERT_EQ(ShownWindows(), std::vector<int>{});
  }

  ClickToolbar(Menu_MyAwards);
  Turns();
  ClickToolbar(Menu_AwardFilter);
  Turns();
  ASSERT_EQ(ShownWindows(), (std::vector<int>{Window_MyAwards, Window_AwardFilter}));
  // KRV's new award of this log: Apply asks the question; Yes finds no
  // membership, and the user chooses to open the profile.
  ASSERT_TRUE(ClickResultItem(Club_KRV, 169));
  ASSERT_FALSE(IsGadgetDisabled(Gadget_Apply));
  Gui_ClickForTests(Gadget_Apply);
  Turns();
  ASSERT_TRUE(IsWindow(Window_AwardCheckQuestion));
  Requester_PushAnswer("6");  // Yes: open the profile
  Gui_ClickForTests(Gadget_QuestionYes);
  Turns();
  ASSERT_EQ(ShownWindows(), (std::vector<int>{Window_UserData, Window_MyAwards, Window_AwardCheckQuestion, Window_AwardFilter}));
  Gui_ClickForTests(Gadget_Cancel);
  Turns();
  EXPECT_EQ(ShownWindows(), (std::vector<int>{Window_MyAwards, Window_AwardCheckQuestion, Window_AwardFilter}));
  EXPECT_EQ(belowAll({Window_MyAwards, Window_AwardCheckQuestion, Window_AwardFilter}), std::vector<int>{});
  for (int w : {Window_MyAwards, Window_AwardCheckQuestion, Window_AwardFilter}) {
    PostEvent(Event_CloseWindow, w, 0);
    Turns();
  }
  ASSERT_EQ(ShownWindows(), std::vector<int>{});

  // About last: its credits scroll on a timer that keeps the loop busy from then on.
  for (int again = 0; again < 2; ++again) {
    ClickToolbar(Menu_About);
    ASSERT_TRUE(TurnUntil([] { return IsWindow(Window_About) && !IsWindowHidden(Window_About); }));
    EXPECT_EQ(belowAll({Window_About}), std::vector<int>{}) << again;
    PostEvent(Event_CloseWindow, Window_About, 0);
    ASSERT_TRUE(TurnUntil([] { return IsWindowHidden(Window_About); }));
  }

  PostEvent(Event_CloseWindow, Window_Main, 0);
  RunMainLoop();
  ShutDownProgram();
}

// ---------------------------------------------------------------- the award question

// A club's member of the sample member lists and an award of the generated
// log that they apply for. CDG and NDG codes carry the club in front, which
// the profile and the application leave out: key names the award there.
struct ClubAward {
  const char* name;
  int club;
  const char* call;
  std::string _userdata_::*number;  // the profile's number of the club, taken from the list
  const char* memberNumber;
  int award;
  const char* key, *cls;
  const char* resultLine;  // the report's result line once the award is reached
};
const ClubAward kCdgWac = {"CdgWac", Club_CDG, "DL9QXZ", &_userdata_::CDGNr, "1001", 11, "WAC", "WAC",
                           "WAC-WAC:            6/6 continents"};
const ClubAward kNdgWarb = {"NdgWarb", Club_NDG, "PY2QXE", &_userdata_::NDGNr, "2001", 11, "WARB", "WARB",
                            "WARB-WARB:          5/5 regions"};

// An operator checks a generated log, whose award (CDG-WAC of 6/6 continents
// unless told otherwise) is new, and asks to apply for it; the stand-in names
// this program's version, so Apply is enabled. The member's call takes the
// club's number from the sample member list; DL9ZZZ is in no list.
struct AwardQuestionJourney : UserJourney {
  void AskForWac(const std::string& call) { AskFor(kCdgWac, call); }
  // logFile: the log checked, the generated one of 1,500 contacts when empty.
  void AskFor(const ClubAward& a, const std::string& call, const std::string& logFile = {}) {
    asking = &a;
    ASSERT_TRUE(StartProgram());
    Turns();
    SaveFirstProfile(call);
    ASSERT_EQ(UserData->*a.number, call == a.call ? a.memberNumber : "");
    ClickClubTile(a.club);
    log = logFile.empty() ? WriteLog(1500) : logFile;
    ASSERT_TRUE(CheckAdifLog(log));
    ASSERT_NE(Clubs->AwardPanels[a.club][a.award].Text["0"].find(a.resultLine), std::string::npos)
        << Clubs->AwardPanels[a.club][a.award].Text["0"];
    ASSERT_TRUE(ClickResultItem(a.club, a.award));
    ASSERT_FALSE(IsGadgetDisabled(Gadget_Apply));
    askingCall = call;
    profileBefore = ClubAwardsOfProfile();
    ASSERT_EQ(profileBefore[a.key]["Class"][a.cls]["status"], AwardStatus_Worked);
    Asked();
    Gui_ClickForTests(Gadget_Apply);
    Turns();
    asked = std::chrono::steady_clock::now();
    ASSERT_TRUE(IsWindow(Window_AwardCheckQuestion));
  }

  // The asked club's awards of the asking operator's profile file.
  nlohmann::json ClubAwardsOfProfile() const {
    const std::string file = Paths->DataDir + askingCall + ".json";
    const nlohmann::json profile = nlohmann::json::parse(standin::ReadFile(file), nullptr, false);
    const std::string code = Clubs->ClubCodes[static_cast<size_t>(asking->club)].code;
    return profile.is_object() ? profile["Awards"][code]["Award"] : nlohmann::json();
  }
  // The bodies of the award applications the stand-in received.
  std::vector<std::string> Applications() const {
    std::vector<std::string> out;
    for (const auto& r : srv.Requests())
      if (r["path"] == "/awdapp/process.php") out.push_back(r["body"]);
    return out;
  }
  // Message boxes shown since the last look.
  static std::vector<std::string> Messages() {
    std::vector<std::string> out;
    for (const std::string& a : Asked())
      if (a.rfind("message: ", 0) == 0) out.push_back(a);
    return out;
  }

  // The one application of the asked award: its key, class, number and report.
  void ExpectTheApplicationAlone() {
    const ClubAward& a = *asking;
    const std::vector<std::string> sent = Applications();
    ASSERT_EQ(sent.size(), 1u);
    const std::string code = Clubs->ClubCodes[static_cast<size_t>(a.club)].code;
    for (const std::string& field :
         {"KRVAWARDS=" + std::string(a.key) + "&",
          "&CLUB_ID=" + std::to_string(a.club) + "&AWARD_ID=" + std::to_string(a.award) + "&CLASS=" + a.cls + "&",
          "&KRVNUMBER=" + PercentEncode(code + " NUMBER:\t" + a.memberNumber) + "&", PercentEncode(a.resultLine)})
      EXPECT_NE(sent[0].find(field), std::string::npos) << field << "\n" << sent[0];
  }
  // The profile's awards of the club after the application: the asked class
  // requested, as reached when asked, and nothing else changed (no entry
  // under the award's code either).
  void ExpectRequested() {
    nlohmann::json want = profileBefore;
    want[asking->key]["Class"][asking->cls]["status"] = AwardStatus_Requested;
    EXPECT_EQ(ClubAwardsOfProfile(), want);
  }
  // No application recorded: the class is not requested and no award entry came or went.
  void ExpectNoneRequested() {
    const nlohmann::json now = ClubAwardsOfProfile();
    std::vector<std::string> keys, keysBefore;
    for (const auto& [key, award] : now.items()) keys.push_back(key);
    for (const auto& [key, award] : profileBefore.items()) keysBefore.push_back(key);
    EXPECT_EQ(keys, keysBefore);
    EXPECT_NE(now[asking->key]["Class"][asking->cls]["status"], AwardStatus_Requested);
  }

  std::string Dump() const {
    std::string out = "windows:";
    for (int w : ShownWindows()) out += " " + std::to_string(w);
    out += "\nasked:";
    for (const std::string& a : Asked()) out += "\n  " + a;
    out += "\napplications: " + std::to_string(Applications().size()) + "\nnumber: " + UserData->*asking->number +
           "\nprofile: " + ClubAwardsOfProfile().dump();
    return out;
  }

  const ClubAward* asking = nullptr;
  std::string askingCall, log;
  nlohmann::json profileBefore;
  std::chrono::steady_clock::time_point asked;
};

enum class Replacement { AnotherLog, ProfileSave, ProfileOfAnotherCall, ClubSwitch };
struct QuestionCase {
  const char* name;
  Replacement by;
  bool countdown;  // Yes is pressed by the count-down, else clicked
  bool kept;       // the question outlives it, and its Yes sends the asked award's application
};
const QuestionCase kQuestionCases[] = {
    {"AnotherLogThenYes", Replacement::AnotherLog, false, false},
    {"AnotherLogThenCountdown", Replacement::AnotherLog, true, false},
    {"ProfileSaveThenYes", Replacement::ProfileSave, false, true},
    {"ProfileSaveThenCountdown", Replacement::ProfileSave, true, true},
    {"ProfileOfAnotherCallThenYes", Replacement::ProfileOfAnotherCall, false, false},
    {"ProfileOfAnotherCallThenCountdown", Replacement::ProfileOfAnotherCall, true, false},
    {"ClubSwitchThenYes", Replacement::ClubSwitch, false, false},
    {"ClubSwitchThenCountdown", Replacement::ClubSwitch, true, false},
};

struct ReplacedQuestion : AwardQuestionJourney, ::testing::WithParamInterface<QuestionCase> {};

// While the question waits, its results are replaced or cleared: its Yes,
// clicked or pressed by the count-down, applies for the asked award alone or
// not at all, and no message is shown.
TEST_P(ReplacedQuestion, YesAppliesOnlyForTheResultsItWasAskedFrom) {
  const QuestionCase& c = GetParam();
  AskForWac("DL9QXZ");
  if (HasFatalFailure()) return;
  switch (c.by) {
    case Replacement::AnotherLog: ASSERT_TRUE(CheckAdifLog(TC_FIXTURES "/sample-log.adi")); break;
    case Replacement::ProfileSave:
    case Replacement::ProfileOfAnotherCall:
      SaveProfileFromToolbar(c.by == Replacement::ProfileOfAnotherCall ? "DL9ZZZ" : nullptr);
      if (HasFatalFailure()) return;
      break;
    case Replacement::ClubSwitch: ChooseFromToolbarMenu(Menu_SelectClub, PopupMenu_Club, Menu_ClubFirst + Club_KRV); break;
  }
  EXPECT_EQ(IsWindow(Window_AwardCheckQuestion), c.kept);
  // A reply that takes a moment: the upload's progress is shown while it waits,
  // which leaves a pump event queued behind Yes.
  srv.Script({{"/awdapp/process.php", {{"delay", 0.5}}}});
  if (c.countdown) {
    const auto over = asked + std::chrono::seconds(6);
    ASSERT_TRUE(TurnUntil([&] { return !IsWindow(Window_AwardCheckQuestion) && std::chrono::steady_clock::now() > over; }))
        << Dump();
  } else {
    Gui_ClickForTests(Gadget_QuestionYes);
    ASSERT_TRUE(TurnUntil([] { return !IsWindow(Window_AwardCheckQuestion); })) << Dump();
  }
  Turns();
  EXPECT_EQ(Messages(), std::vector<std::string>{});
  if (c.kept) {
    ExpectTheApplicationAlone();
    ExpectRequested();
  } else {
    EXPECT_EQ(Applications(), std::vector<std::string>{});
    ExpectNoneRequested();
  }

  PostEvent(Event_CloseWindow, Window_Main, 0);
  RunMainLoop();
  ShutDownProgram();
}

INSTANTIATE_TEST_SUITE_P(Replacements, ReplacedQuestion, ::testing::ValuesIn(kQuestionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// No membership: Yes refuses and the operator opens the profile, whose
// Number tab shows no CDG number, and saves it. The question is still about
// CDG's award, though no club is selected now: its Yes refuses again, and No
// ends it without an application.
TEST_F(AwardQuestionJourney, AfterAProfileSaveYesStillChecksTheMembershipOfTheAskedAward) {
  AskForWac("DL9ZZZ");
  if (HasFatalFailure()) return;
  const std::vector<std::string> refusal = {"message: " + LangText("[windows]_winerror") + " | " +
                                            LangText("[messages]_msgnomember") + "\n" +
                                            LangText("[messages]_msgnomember1")};
  Requester_PushAnswer("6");  // Yes: open the profile
  Gui_ClickForTests(Gadget_QuestionYes);
  Turns();
  EXPECT_EQ(Messages(), refusal);
  ASSERT_TRUE(IsWindow(Window_UserData));
  EXPECT_EQ(GetGadgetState(Gadget_UserPanel), 1);
  Gui_ClickForTests(Gadget_Save);
  Turns();
  ASSERT_FALSE(IsWindow(Window_UserData));
  ASSERT_EQ(UserData->krvcdg, -1);
  ASSERT_TRUE(IsWindow(Window_AwardCheckQuestion));
  Requester_PushAnswer("7");  // No: do not open the profile again
  Gui_ClickForTests(Gadget_QuestionYes);
  ASSERT_TRUE(TurnUntil([] { return !IsWindow(Window_AwardCheckQuestion); }));
  Turns();
  EXPECT_EQ(Messages(), refusal);
  EXPECT_EQ(Applications(), std::vector<std::string>{});
  ExpectNoneRequested();

  PostEvent(Event_CloseWindow, Window_Main, 0);
  RunMainLoop();
  ShutDownProgram();
}

// Yes on the question of a CDG or NDG award: the application names the award
// by the profile's key, the profile marks the class requested under that key
// and makes no entry under the award's code, and the same log opened again
// neither reports the award as new nor stars it nor offers to apply again.
struct AppliedClubAward : AwardQuestionJourney, ::testing::WithParamInterface<ClubAward> {};

TEST_P(AppliedClubAward, IsRecordedUnderTheProfilesKeyAndNotNewAgain) {
  const ClubAward& a = GetParam();
  AskFor(a, a.call);
  if (HasFatalFailure()) return;
  Gui_ClickForTests(Gadget_QuestionYes);
  ASSERT_TRUE(TurnUntil([] { return !IsWindow(Window_AwardCheckQuestion); })) << Dump();
  Turns();
  EXPECT_EQ(Messages(), std::vector<std::string>{});
  ExpectTheApplicationAlone();
  ExpectRequested();

  ASSERT_TRUE(CheckAdifLog(log));
  const panel& p = Clubs->AwardPanels[static_cast<size_t>(a.club)][static_cast<size_t>(a.award)];
  EXPECT_EQ(p.Status.at(a.cls), 1);  // reached as before
  EXPECT_EQ(p.new_, PanelNew_None);
  EXPECT_EQ(Clubs->AwardPanels[static_cast<size_t>(a.club)][0].Text.at("0").find("YOU HAVE WORKED NEW"),
            std::string::npos);
  const std::string newsClubs = ", " + IBG_GetItemText(ProgramState->hTb, ToolbarButtonNumber(Menu_Star), 1) + ",";
  EXPECT_EQ(newsClubs.find(", " + Clubs->ClubCodes[static_cast<size_t>(a.club)].code + ","), std::string::npos)
      << newsClubs;
  const int bar = Gadget_ResultFirst + a.club;
  std::vector<std::string> items;
  for (int i = 0; i < TabBar_CountItems(bar); ++i)
    if (TabBar_GetItemData(bar, i) == a.award) items.push_back(TabBar_GetItemText(bar, i));
  EXPECT_EQ(items, std::vector<std::string>{p.award});
  ASSERT_TRUE(ClickResultItem(a.club, a.award));
  EXPECT_TRUE(IsGadgetHidden(Gadget_Apply) || IsGadgetDisabled(Gadget_Apply));
  ExpectRequested();

  PostEvent(Event_CloseWindow, Window_Main, 0);
  RunMainLoop();
  ShutDownProgram();
}

INSTANTIATE_TEST_SUITE_P(ClubsKeyingWithoutPrefix, AppliedClubAward, ::testing::Values(kCdgWac, kNdgWarb),
                         [](const auto& info) { return std::string(info.param.name); });

// The classes of one club's awards that hold a status: "award/class" -> "status date".
std::map<std::string, std::string> MarkedClasses(const nlohmann::json& awards) {
  std::map<std::string, std::string> out;
  for (const auto& [award, entry] : awards.items())
    for (const auto& [cls, state] : entry["Class"].items())
      if (state["status"] != AwardStatus_None)
        out[award + "/" + cls] = state["status"].dump() + " " + state["datum"].get<std::string>();
  return out;
}
std::map<std::string, std::string> MarkedClassesInHand(const char* club) {
  const auto it = UserData->Awards.find(club);
  return it == UserData->Awards.end() ? std::map<std::string, std::string>{}
                                      : MarkedClasses(nlohmann::json(it->second)["Award"]);
}

// ERC and FT8DMC keep their award states from one start to the next, as every
// club does: the classes of an accepted application stay requested and a class
// the award check reported granted stays received, through two starts, while
// the marks of what the log reached are cleared at each. The same log checked
// again neither reports the applied award as new nor offers it again.
TEST_F(AwardQuestionJourney, RequestsAndReceivedAwardsOutliveTwoStarts) {
  const ClubAward dcm = {"ErcDcm", Club_ERC, "DL1QXA", &_userdata_::ERCNr, "E1", 11, "DCM", "BASIC",
                         "DCM-BASIC:          5/5 continents"};
  // The served member pack names a manager of DCM, whom the application goes to.
  nlohmann::json managers = nlohmann::json::parse(standin::ReadFile(TC_FIXTURES "/sample-data/krvmdb2/manager.json"));
  managers["Manager"].push_back({{"ID", 8}, {"cs", "EA4QXM"}, {"mgr", "Test Manager 8"}, {"precs", ""},
                                 {"EnableEmail", 0}, {"email", "mgr8@example.org"}, {"krvcdg", "7"},
                                 {"Awards", "7_DCM"}, {"font", 0}});
  ASSERT_TRUE(RewritePackEntry(srv.Root() + "/download/krvmdb2.zBin", "manager.json", managers.dump()));
  // The award check at the log's opening reports one FT8DMC class granted.
  const std::string granted = "/awardcheck/FT8DMC/DL1QXA.xml";
  srv.Put(granted, R"(<awards><a award="WAC-160M" date="2024-05-06" down="1"/></awards>)");
  AskFor(dcm, dcm.call);
  if (HasFatalFailure()) return;
  srv.Put(granted, "<awards/>");  // from here on only the profile knows it
  Gui_ClickForTests(Gadget_QuestionYes);
  ASSERT_TRUE(TurnUntil([] { return !IsWindow(Window_AwardCheckQuestion); })) << Dump();
  Turns();
  EXPECT_EQ(Messages(), std::vector<std::string>{});
  ASSERT_EQ(Applications().size(), 1u);
  // Every reached class of DCM is requested, dated as when it was reached; the
  // other ERC awards the log reached stay worked until the program ends.
  std::map<std::string, std::string> applied, requested;
  for (const auto& [key, mark] : MarkedClasses(profileBefore)) {
    ASSERT_EQ(mark.substr(0, 3), std::to_string(AwardStatus_Worked) + " ") << key;
    applied[key] = mark;
    if (key.rfind(std::string(dcm.key) + "/", 0) != 0) continue;
    applied[key] = requested[key] = std::to_string(AwardStatus_Requested) + mark.substr(2);
  }
  ASSERT_TRUE(requested.count(std::string(dcm.key) + "/" + dcm.cls));
  EXPECT_EQ(MarkedClasses(ClubAwardsOfProfile()), applied);
  const std::map<std::string, std::string> received = {{"WAC/160M", std::to_string(AwardStatus_Received) + " 20240506"}};
  ASSERT_EQ(MarkedClassesInHand("FT8DMC")["WAC/160M"], received.at("WAC/160M"));
  PostEvent(Event_CloseWindow, Window_Main, 0);
  RunMainLoop();
  ShutDownProgram();

  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE("start " + std::to_string(start));
    Gui_ResetForTests();
    ASSERT_TRUE(StartProgram());
    Turns();
    ASSERT_EQ(UserData->RazE, dcm.call);
    EXPECT_EQ(MarkedClassesInHand("ERC"), requested);
    EXPECT_EQ(MarkedClassesInHand("FT8DMC"), received);
    if (start == 2) {
      ClickClubTile(dcm.club);
      ASSERT_TRUE(CheckAdifLog(log));
      const panel& p = Clubs->AwardPanels[static_cast<size_t>(dcm.club)][static_cast<size_t>(dcm.award)];
      EXPECT_EQ(p.Status.at(dcm.cls), 1);  // reached as before
      EXPECT_EQ(p.new_, PanelNew_None);
      ASSERT_TRUE(ClickResultItem(dcm.club, dcm.award));
      EXPECT_TRUE(IsGadgetHidden(Gadget_Apply) || IsGadgetDisabled(Gadget_Apply));
      EXPECT_EQ(MarkedClasses(ClubAwardsOfProfile()), applied);
    }
    PostEvent(Event_CloseWindow, Window_Main, 0);
    RunMainLoop();
    ShutDownProgram();
  }
  EXPECT_EQ(Applications().size(), 1u);
}

// A class that the catalogue does not list is the user's as much as one it
// does once applied for or granted: a band of ERC's DPUE, kept under the
// family's key, stays requested through a start, where the award check at the
// log's opening finds it granted, and stays received through the next. The
// same log checked again neither reports it as new nor offers it again.
TEST_F(AwardQuestionJourney, RequestOfAClassTheCatalogueLacksOutlivesTwoStarts) {
  const ClubAward dpue = {"ErcDpue20", Club_ERC, "DL1QXA", &_userdata_::ERCNr, "E1", 19, "DPUE", "20M",
                          "27/27 member states of the EC on 20m band"};
  // The 27 member states on 20 m; the sample zones lack eight of them, and
  // the member pack a manager of DPUE.
  const char* const states[] = {"DL1AA", "OE1AA", "ON4AA", "LZ1AA", "5B4AA", "9A1AA", "OZ1AA", "OM1AA", "S51AA",
                                "EA1AA", "ES1AA", "OH1AA", "F1AA",  "SV1AA", "HA1AA", "EI1AA", "I1AA",  "LY1AA",
                                "YL2AA", "LX1AA", "9H1AA", "PA1AA", "SP1AA", "CT1AA", "OK1AA", "YO1AA", "SM1AA"};
  nlohmann::json dxcc = nlohmann::json::parse(standin::ReadFile(TC_FIXTURES "/sample-data/zones/dxcc.json"));
  for (const char* pfx : {"OZ", "ES", "SV", "EI", "LY", "YL", "LX", "9H"})
    dxcc.push_back({{"cq", "14"}, {"itu", "28"}, {"cont", "EU"}, {"pfx", pfx}, {"dxcc", pfx}, {"wae", pfx}, {"cb", ""},
                    {"state", ""}, {"addon", ""}, {"swl", 0},
                    {"sStr", nlohmann::json::array({{{"sStr", std::string(pfx) + "[0-9].*"}, {"cq", ""}, {"itu", ""}}})}});
  ASSERT_TRUE(RewritePackEntry(srv.Root() + "/download/zones.zBin", "dxcc.json", dxcc.dump()));
  nlohmann::json managers = nlohmann::json::parse(standin::ReadFile(TC_FIXTURES "/sample-data/krvmdb2/manager.json"));
  managers["Manager"].push_back({{"ID", 9}, {"cs", "EA4QXP"}, {"mgr", "Test Manager 9"}, {"precs", ""},
                                 {"EnableEmail", 0}, {"email", "mgr9@example.org"}, {"krvcdg", "7"},
                                 {"Awards", "7_DPUE"}, {"font", 0}});
  ASSERT_TRUE(RewritePackEntry(srv.Root() + "/download/krvmdb2.zBin", "manager.json", managers.dump()));
  const fs::path file = env.root / "dpue.adi";
  {
    std::ofstream out(file, std::ios::binary);
    out << "DPUE <EOH>\n";
    int minute = 0;
    for (const std::string call : states)
      out << "<CALL:" << call.size() << ">" << call << " <QSO_DATE:8>20240301 <TIME_ON:4>10" << std::setw(2)
          << std::setfill('0') << minute++ << " <BAND:3>20m <MODE:3>FT8 <EOR>\n";
  }
  AskFor(dpue, dpue.call, file.string());
  if (HasFatalFailure()) return;
  ASSERT_FALSE(Dictionaries->AwardTree.at("ERC").Award.at("DPUE").Class.count(dpue.cls));
  Gui_ClickForTests(Gadget_QuestionYes);
  ASSERT_TRUE(TurnUntil([] { return !IsWindow(Window_AwardCheckQuestion); })) << Dump();
  Turns();
  EXPECT_EQ(Messages(), std::vector<std::string>{});
  ExpectTheApplicationAlone();
  ExpectRequested();
  const std::string key = std::string(dpue.key) + "/" + dpue.cls;
  const std::string reached = profileBefore[dpue.key]["Class"][dpue.cls]["datum"];
  const std::map<std::string, std::string> requested = {{key, std::to_string(AwardStatus_Requested) + " " + reached}};
  const std::map<std::string, std::string> received = {{key, std::to_string(AwardStatus_Received) + " 20250102"}};
  PostEvent(Event_CloseWindow, Window_Main, 0);
  RunMainLoop();
  ShutDownProgram();
  // From here on the club's award check grants it.
  srv.Put("/awardcheck/ERC/DL1QXA.xml", R"(<awards><a award="DPUE-20M" date="2025-01-02" down="1"/></awards>)");

  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE("start " + std::to_string(start));
    Gui_ResetForTests();
    ASSERT_TRUE(StartProgram());
    Turns();
    ASSERT_EQ(UserData->RazE, dpue.call);
    EXPECT_EQ(MarkedClassesInHand("ERC"), start == 1 ? requested : received);
    ClickClubTile(dpue.club);
    ASSERT_TRUE(CheckAdifLog(log));
    EXPECT_EQ(Messages(), std::vector<std::string>{});  // no class missing from the profile
    const panel& p = Clubs->AwardPanels[static_cast<size_t>(dpue.club)][static_cast<size_t>(dpue.award)];
    EXPECT_EQ(p.Status.at(dpue.cls), 1);  // reached as before
    EXPECT_EQ(p.new_, PanelNew_None);
    ASSERT_TRUE(ClickResultItem(dpue.club, dpue.award));
    EXPECT_TRUE(IsGadgetHidden(Gadget_Apply) || IsGadgetDisabled(Gadget_Apply));
    EXPECT_EQ(MarkedClassesInHand("ERC")[key], received.at(key));
    PostEvent(Event_CloseWindow, Window_Main, 0);
    RunMainLoop();
    ShutDownProgram();
  }
  EXPECT_EQ(Applications().size(), 1u);
}

struct EscapeCase {
  const char* name;
  bool withTheLastTick;  // pressed as the count-down's last second runs out
};
struct EscapedQuestion : AwardQuestionJourney, ::testing::WithParamInterface<EscapeCase> {};

// Escape in the question says no, even in the moment the count-down presses
// Yes: the question ends at once, the stand-in receives nothing, nothing is
// recorded and no thanks appear, however long the loop turns on. Escape in
// the main window then closes nothing.
TEST_P(EscapedQuestion, SaysNoAndNothingIsSent) {
  AskForWac("DL9QXZ");
  if (HasFatalFailure()) return;
  ASSERT_EQ(GetActiveWindow(), Window_AwardCheckQuestion);
  const bool lastTick = GetParam().withTheLastTick;
  if (lastTick) {
    ASSERT_TRUE(TurnUntil([] { return CountdownSeconds == 1; }));
  }
  const size_t requests = srv.Requests().size();
  if (lastTick) {
    // The last tick and the key arrive together, the tick first: the loop takes
    // the tick, which queues the count-down's Yes behind the key's No.
    Gui_FireTimerForTests(Window_AwardCheckQuestion, Timer_QuestionCountdown);
    Gui_KeyForTests(Key_Escape);
    Gui_Delay(50);
  } else {
    Gui_KeyForTests(Key_Escape);
  }
  ASSERT_TRUE(TurnUntil([] { return !IsWindow(Window_AwardCheckQuestion); })) << Dump();
  const auto over = asked + std::chrono::seconds(7);  // past the count-down's end
  bool thanked = false;
  TurnUntil([&] {
    thanked = thanked || IsWindow(Window_Thanks);
    return std::chrono::steady_clock::now() > over;
  });
  Turns();
  EXPECT_EQ(srv.Requests().size(), requests);
  EXPECT_EQ(Applications(), std::vector<std::string>{});
  EXPECT_FALSE(IsWindow(Window_AwardCheckQuestion));
  EXPECT_FALSE(thanked || IsWindow(Window_Thanks));
  EXPECT_EQ(Messages(), std::vector<std::string>{});
  ExpectNoneRequested();
  EXPECT_TRUE(IsGadgetDisabled(Gadget_Apply));  // as No leaves it

  ASSERT_EQ(GetActiveWindow(), Window_Main);
  Gui_KeyForTests(Key_Escape);
  Turns();
  EXPECT_TRUE(IsWindow(Window_Main));
  EXPECT_FALSE(IsWindowHidden(Window_Main));
  EXPECT_EQ(Paths->Quit, 0);

  PostEvent(Event_CloseWindow, Window_Main, 0);
  RunMainLoop();
  ShutDownProgram();
}

INSTANTIATE_TEST_SUITE_P(Moments, EscapedQuestion,
                         ::testing::Values(EscapeCase{"AtOnce", false}, EscapeCase{"WithTheLastTick", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
