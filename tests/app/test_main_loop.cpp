// The dispatch of the main loop: custom events, count-down timers, closing
// windows and menu commands reach their actions (recorded through the
// service table), and actions that replace the check's data wait while a
// worker runs.
#include "platform/gui/Gui.h"
#include "platform/gui/Requesters.h"
#include "platform/gui/WorkerQueue.h"
#include "app/MainLoop.h"
#include "ui/MainWindow.h"
#include "core/GlobalRecords.h"
#include "core/gui/Workers.h"

#include "../core/TestHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

std::mutex g_callsMutex;
std::vector<std::string> g_calls;

void Record(const std::string& call) {
  std::lock_guard<std::mutex> lock(g_callsMutex);
  g_calls.push_back(call);
}
std::vector<std::string> TakeCalls() {
  std::lock_guard<std::mutex> lock(g_callsMutex);
  return std::exchange(g_calls, {});
}
std::string Str(int64_t v) { return std::to_string(v); }

ShellServices RecordingServices() {
  ShellServices s{};
  s.OpenLog = [](int t) { Record("OpenLog " + Str(t)); return 0; };
  s.CheckMyAwards = [] { Record("CheckMyAwards"); return 0; };
  s.OpenUserWindow = [] { Record("OpenUserWindow"); return 0; };
  s.CheckDataPacks = [](int w, int r) { Record("CheckDataPacks " + Str(w) + " " + Str(r)); return 0; };
  s.FinishStartUp = [] { Record("FinishStartUp"); return 0; };
  s.BuildMyAwardsWindow = [] { Record("BuildMyAwardsWindow"); return 0; };
  s.BuildStatisticsWindow = [] { Record("BuildStatisticsWindow swl " + Str(ProgramState->swl)); return 0; };
  s.BuildDeselectAwardsWindow = [] { Record("BuildDeselectAwardsWindow"); return 0; };
  s.OpenGoogleEarth = [] { Record("OpenGoogleEarth"); return 0; };
  s.BuildAboutWindow = [] { Record("BuildAboutWindow"); return 0; };
  s.SelectClub = [](int c) { Record("SelectClub " + Str(c)); return 0; };
  s.OpenLanguageWindow = [] { Record("OpenLanguageWindow"); return 0; };
  s.ExportAdif = [](const std::string& v) { Record("ExportAdif " + v); return 0; };
  s.ExportAdx = [](const std::string& v) { Record("ExportAdx " + v); return 0; };
  s.BuildDsnWindow = [](int w, int p) { Record("BuildDsnWindow " + Str(w) + " " + Str(p)); return 0; };
  s.BuildMySqlLogWindow = [](int m) { Record("BuildMySqlLogWindow " + Str(m)); return 0; };
  s.BuildAwardRequestWindow = [](const std::string& a, int m) {
    Record("BuildAwardRequestWindow " + a + " " + Str(m));
    return 0;
  };
  s.BuildResultPanel = [] { Record("BuildResultPanel"); return 0; };
  s.SetToolbarBusy = [](int b) { Record("SetToolbarBusy " + Str(b)); return 0; };
  s.ApplyUserProfile = [] { Record("ApplyUserProfile"); return 0; };
  s.SaveWindowGeometry = [](int w) { Record("SaveWindowGeometry " + Str(w)); return 0; };
  s.CheckLog = [](LogSource* src) { Record("CheckLog " + src->File); return 0; };
  s.GridStatisticsThread = [](int64_t p) { Record("GridStatisticsThread " + Str(p)); return 0; };
  s.GadgetEvent = [] { Record("GadgetEvent " + Str(CurrentGadget)); };
  s.ShowPopupMenu = [](int m, int x, int y) { Record("Popup " + Str(m) + " at " + Str(x) + "," + Str(y)); };
  s.OpenWebAddress = [](const std::string& url) { Record("Open " + url); return true; };
  s.DisableItemBarButton = [](int64_t bar, int pos, int state) {
    Record("Button " + Str(pos) + (state ? " off" : " on"));
    return state;
  };
  s.ItemBarButtonX = [](int64_t, int pos) { return 100 * pos; };
  return s;
}

struct MainLoopTest : ::testing::Test {
  TestHome env;
  void SetUp() override {
    env.Start();
    Gui_ResetForTests();
    Requester_Script(true);
    Requester_Asked();
    Shell_Services = RecordingServices();
    SetDpiScale(1.0);
    ASSERT_TRUE(OpenWindow(Window_Main, 40, 50, 600, 400, "main", WindowFlag_Invisible));
    TakeCalls();
  }
  void TearDown() override {
    Gui_HoldRequestersForTests(nullptr);
    Worker_StopAll();
    Shell_Services = DefaultShellServices();
    Requester_Script(false);
    SetDpiScale(0);
    Gui_ResetForTests();
    env.Stop();
  }

  // Posts one event and runs loop turns until the loop has taken it.
  void Dispatch(int kind, int window, int object, int64_t data = 0, int type = 0) {
    PostEvent(kind, window, object, type, data);
    for (int turn = 0; turn < 200; ++turn) {
      MainLoop_Turn(10);
      if (CurrentEvent == kind && CurrentWindow == window && CurrentGadget == object) return;
    }
    ADD_FAILURE() << "event " << kind << " never arrived";
  }
  void Menu(int id) { Dispatch(Event_Menu, Window_Main, id); }
};

using Calls = std::vector<std::string>;

// ---------------------------------------------------------------- custom events

TEST_F(MainLoopTest, LogLoadedAndCheckDoneStartWorkers) {
  LogSource source;
  source.File = "mylog.adi";
  Dispatch(Event_LogLoaded, -1, 0, reinterpret_cast<int64_t>(&source));
  Worker_StopAll();  // joins the evaluation worker
  EXPECT_EQ(TakeCalls(), Calls{"CheckLog mylog.adi"});
  Dispatch(Event_CheckDone, -1, 0, reinterpret_cast<int64_t>(&source));
  Worker_StopAll();
  EXPECT_EQ(TakeCalls(), Calls{"GridStatisticsThread 0"});
}

// The results come with rows only; either way the check ends (the toolbar is
// free again) once its workers have ended: the grid maps are drawn after the
// results are shown.
TEST_F(MainLoopTest, ShowResultsOnlyWithRowsAndTheCheckEndsOnceItsWorkersHave) {
  ProgramState->ldbrows = 0;
  Worker_BeginCheck();
  Dispatch(Event_ShowResults, -1, 0);
  EXPECT_EQ(TakeCalls(), Calls{"SetToolbarBusy 0"});
  EXPECT_FALSE(Worker_AnyAlive());

  std::atomic<bool> release{false};
  Worker_Start(Worker_GridStatistics, [&] {
    while (!release && !Worker_CancelRequested()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  });
  ProgramState->ldbrows = 12;
  Worker_BeginCheck();
  Dispatch(Event_ShowResults, -1, 0);
  for (int turn = 0; turn < 20; ++turn) MainLoop_Turn(5);
  EXPECT_EQ(TakeCalls(), Calls{"BuildResultPanel"});
  EXPECT_TRUE(Worker_AnyAlive());
  release = true;
  for (int turn = 0; turn < 1000 && Worker_AnyAlive(); ++turn) MainLoop_Turn(5);
  EXPECT_EQ(TakeCalls(), Calls{"SetToolbarBusy 0"});
  EXPECT_FALSE(Worker_AnyAlive());
}

// A worker is done once its answer has run on the GUI thread, though its
// thread ends later: what the answer lets the user do next (open another log
// once a picker is closed) must not be refused as a check still running.
TEST_F(MainLoopTest, AWorkerIsNoLongerBusyOnceItsAnswerHasRunThoughItsThreadEndsLater) {
  auto ended = std::make_shared<std::atomic<bool>>(false), release = std::make_shared<std::atomic<bool>>(false);
  // Dropped by the worker's thread after the answer: it holds that thread
  // until the test lets it go (a minute at most, should the test stop first).
  std::shared_ptr<int> lingers(new int(0), [ended, release](int* p) {
    for (int waited = 0; !*release && waited < 60000; ++waited) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    delete p;
    *ended = true;
  });
  std::atomic<bool> answered{false};
  ASSERT_TRUE(Worker_StartThenOnGui(Worker_Other, [] {}, [&answered, lingers] { answered = true; }));
  lingers.reset();
  for (int turn = 0; turn < 1000 && !answered; ++turn) MainLoop_Turn(5);
  ASSERT_TRUE(answered);
  EXPECT_FALSE(Worker_AnyAlive());
  EXPECT_FALSE(Worker_IsAlive(Worker_Other));
  EXPECT_FALSE(*ended);  // the thread itself was still there
  *release = true;
  Worker_StopAll();
  EXPECT_TRUE(*ended);
}

TEST_F(MainLoopTest, NoQsosTellsTheUserAndFreesTheToolbar) {
  Dictionaries->LangTexts["[windows]_wininfo"] = "Information";
  Dispatch(Event_NoQsos, -1, 0);
  const auto asked = Requester_Asked();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].title, "Information");
  EXPECT_EQ(asked[0].text, "No Log datas to check");
  EXPECT_EQ(asked[0].style, 0x140);
  EXPECT_EQ(TakeCalls(), Calls{"SetToolbarBusy 0"});
}

TEST_F(MainLoopTest, APumpTakesNoEventSoTheLoopDispatchesTheOneBehindIt) {
  // Behind a pump (posted while the results are built) a menu choice and a
  // check's next step each reach the loop's own dispatch: a pump that took
  // them would lose them without a word. An event bound to a handler (a
  // worker's text) runs it there, once.
  static int bound = 0;
  bound = 0;
  constexpr int kBound = 9999;
  BindEvent(Event_Menu, [] { ++bound; }, Window_Main, kBound);
  PostEvent(Event_Pump);
  PostEvent(Event_Menu, Window_Main, kBound);
  PostEvent(Event_Pump);
  PostEvent(Event_Menu, Window_Main, Menu_Exit);
  for (int turn = 0; turn < 500 && Paths->Quit == 0; ++turn) MainLoop_Turn(10);
  EXPECT_EQ(bound, 1);
  EXPECT_EQ(Paths->Quit, 1);
  Paths->Quit = 0;
  Requester_Asked();
  PostEvent(Event_Pump);
  PostEvent(Event_NoQsos);
  std::vector<RequesterRecord> asked;
  for (int turn = 0; turn < 500 && asked.empty(); ++turn) {
    MainLoop_Turn(10);
    asked = Requester_Asked();
  }
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, "No Log datas to check");
}

// A check held until the user first looks behind the requester that stays
// open over the main window; then it ends as a check does: a worker's text,
// then its results. A click of the user's that was on its way as the
// requester came waits for the answer.
constexpr int kButton = 300;
std::atomic<bool> g_checkGoes{false};
int64_t g_lookedUntil = 0;  // the hang guard's bound of a look
bool g_resultsBehind = false;
bool g_choiceRanBehind = false;

bool Called(const std::string& call) {
  std::lock_guard<std::mutex> lock(g_callsMutex);
  return std::find(g_calls.begin(), g_calls.end(), call) != g_calls.end();
}

bool LookBehindTheRequester() {
  if (!g_checkGoes) Gui_ClickForTests(kButton);
  g_checkGoes = true;
  g_choiceRanBehind = g_choiceRanBehind || Called("GadgetEvent " + std::to_string(kButton));
  g_resultsBehind = Called("BuildResultPanel") && Called("SetToolbarBusy 0") &&
                    GetStatusBarText(StatusBar_Main, StatusField_Message) == "checked";
  return g_resultsBehind || Gui_SteadyMs() > g_lookedUntil;
}

TEST_F(MainLoopTest, ARequesterLeftOpenHoldsNoStepOfTheCheckBackAndTheUsersChoicesWaitForIt) {
  CreateStatusBar(StatusBar_Main, Window_Main);
  for (int width : {100, 100, StatusField_Stretch}) AddStatusBarField(width);
  ThreadToGUI_Init(Event_ThreadToGUI);
  ButtonGadget(kButton, 10, 10, 100, 25, "button");
  const std::string folder = env.root.string();
  struct Case {
    const char* name;
    std::function<void()> ask;  // on the GUI thread, returns once the requester is answered
    int inHand;                 // the menu item of the event in hand after it; 0: the test's own turns
  } const cases[] = {
      {"the box of a log chosen during the check", [this] { Menu(61); }, 61},
      {"a worker's box",
       [] {
         std::atomic<bool> answered{false};
         Worker_Start(Worker_Other, [&] {
           Gui_MessageBoxOver(Window_Main, "Question", "Go on?", MB_YesNo);
           answered = true;
         });
         for (const int64_t end = Gui_SteadyMs() + 120000; !answered && Gui_SteadyMs() < end;) MainLoop_Turn(5);
         ASSERT_TRUE(answered);
       },
       0},
      {"a file requester", [folder] { OpenFileRequester("Open", folder + "/", "ADIF|*.adi", 0); }, Menu_Star},
      {"a folder requester", [folder] { PathRequester("Folder", folder); }, Menu_Star},
      {"an input requester", [] { InputRequester("Input", "Call?", ""); }, Menu_Star},
  };
  Requester_Script(false);
  Gui_HoldRequestersForTests(LookBehindTheRequester);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Menu(Menu_Star);  // the event in hand when the requester is asked: it has no action
    TakeCalls();
    StatusBarText(StatusBar_Main, StatusField_Message, "reading");
    ProgramState->ldbrows = 12;
    Worker_BeginCheck();
    g_checkGoes = false;
    g_resultsBehind = g_choiceRanBehind = false;
    g_lookedUntil = Gui_SteadyMs() + 60000;
    Worker_Start(Worker_Evaluation, [] {
      while (!g_checkGoes && !Worker_CancelRequested()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
      ThreadToGUI_PostStatusBarText(StatusBar_Main, StatusField_Message, "checked", 0);
      PostEvent(Event_CheckDone);
      PostEvent(Event_ShowResults);
    });
    c.ask();
    ASSERT_TRUE(g_resultsBehind) << "the results waited for the answer";
    if (c.inHand) {
      EXPECT_EQ(CurrentMenu, c.inHand);
      EXPECT_EQ(EventMenu(), c.inHand);
    }
    EXPECT_FALSE(g_choiceRanBehind) << "the user's click ran under the requester";
    const std::string click = "GadgetEvent " + std::to_string(kButton);
    for (int turn = 0; turn < 200 && !Called(click); ++turn) MainLoop_Turn(10);
    EXPECT_TRUE(Called(click)) << "the user's click was lost";
    Worker_StopAll();
  }
}

// ---------------------------------------------------------------- count-down timers

TEST_F(MainLoopTest, QuestionAndThanksButtonsPressThemselves) {
  Dictionaries->LangTexts["[buttons]_yes"] = "Yes";
  Dictionaries->LangTexts["[buttons]_close"] = "Close";
  struct Case {
    int window, timer, button, start;
    const char* afterFirstTick;
  } const cases[] = {
      {Window_AwardCheckQuestion, Timer_QuestionCountdown, Gadget_QuestionYes, 5, "( 4 ) Yes"},
      {Window_Thanks, Timer_ThanksCountdown, Gadget_ThanksClose, 3, "( 2 ) Close"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(OpenWindow(c.window, 0, 0, 200, 100, "countdown", WindowFlag_Invisible));
    ButtonGadget(c.button, 10, 10, 100, 25, "button");
    static int clicks;
    clicks = 0;
    BindGadgetEvent(c.button, [] { ++clicks; });
    CountdownSeconds = c.start;
    for (int tick = 1; tick <= c.start; ++tick) {
      Dispatch(Event_Timer, c.window, c.timer);
      if (tick == 1) {
        EXPECT_EQ(GetGadgetText(c.button), c.afterFirstTick);
      }
      if (tick < c.start) {
        EXPECT_TRUE(clicks == 0) << "pressed early at tick " << tick;
      }
    }
    for (int turn = 0; turn < 500 && clicks == 0; ++turn) MainLoop_Turn(10);
    EXPECT_EQ(clicks, 1) << "window " << c.window;  // pressed on the last tick
    EXPECT_EQ(CountdownSeconds, 1);
    CloseWindow(c.window);
  }
}

// ---------------------------------------------------------------- closing windows

TEST_F(MainLoopTest, CloseTable) {
  // Window 1: geometry saved, closed, profile button enabled; profile applied only after Save.
  for (int object : {0, Gadget_Save}) {
    OpenWindow(Window_UserData, 0, 0, 100, 100, "profile", WindowFlag_Invisible);
    DisableWindow(Window_Main, true);
    Dispatch(Event_CloseWindow, Window_UserData, object);
    EXPECT_FALSE(IsWindow(Window_UserData));
    EXPECT_FALSE(IsWindowDisabled(Window_Main));
    Calls expected{"SaveWindowGeometry 1", "Button 5 on"};
    if (object == Gadget_Save) expected.push_back("ApplyUserProfile");
    EXPECT_EQ(TakeCalls(), expected);
  }

  // Hidden and reused windows, with the item-bar button they give back.
  struct HideCase {
    int window;
    int64_t tve;
    Calls calls;
  } const hides[] = {
      {Window_About, 0, {"Button 17 on"}},      {Window_About, 1, {"Button 16 on"}},
      {Window_Statistics, 0, {"Button 8 on"}},  {Window_Statistics, 1, {"Button 7 on"}},
      {Window_Splash, 0, {}},                   {Window_LogList, 0, {}},
      {Window_MySqlLog, 0, {}},                 {Window_GridMap, 0, {}},
      {Window_Language, 0, {}},
  };
  for (const auto& c : hides) {
    ProgramState->TVE = c.tve;
    OpenWindow(c.window, 0, 0, 100, 100, "w");
    Dispatch(Event_CloseWindow, c.window, 0);
    EXPECT_TRUE(IsWindow(c.window)) << c.window;
    EXPECT_TRUE(IsWindowHidden(c.window)) << c.window;
    EXPECT_EQ(TakeCalls(), c.calls) << c.window;
    CloseWindow(c.window);
  }

  // Windows freed on closing.
  struct FreeCase {
    int window;
    int64_t tve;
    Calls calls;
  } const frees[] = {
      {Window_MyAwards, 0, {"Button 7 on"}}, {Window_MyAwards, 1, {}},
      {Window_AwardCheckQuestion, 0, {}},    {Window_Thanks, 0, {}},
      {Window_ContinentStatistics, 0, {}},   {Window_AwardFilter, 0, {"Button 10 on"}},
      {Window_AwardFilter, 1, {"Button 9 on"}}, {Window_AwardRequest, 0, {}},
  };
  for (const auto& c : frees) {
    ProgramState->TVE = c.tve;
    OpenWindow(c.window, 0, 0, 100, 100, "w", WindowFlag_Invisible);
    Dispatch(Event_CloseWindow, c.window, 0);
    EXPECT_FALSE(IsWindow(c.window)) << c.window;
    EXPECT_EQ(TakeCalls(), c.calls) << c.window;
  }

  // The large grid map resets the zoom.
  UserData->Zoomfaktor = 4;
  OpenWindow(Window_GridMapLarge, 0, 0, 100, 100, "map", WindowFlag_Invisible);
  Dispatch(Event_CloseWindow, Window_GridMapLarge, 0);
  EXPECT_FALSE(IsWindow(Window_GridMapLarge));
  EXPECT_EQ(UserData->Zoomfaktor, 1);
  EXPECT_EQ(Paths->Quit, 0);
}

TEST_F(MainLoopTest, DsnWindowReturnsToItsCaller) {
  OpenWindow(Window_UserData, 0, 0, 100, 100, "profile");
  OpenWindow(Window_Dsn, 0, 0, 100, 100, "dsn");
  ComboBoxGadget(Gadget_DsnCombo, 0, 0, 80, 20);
  SetGadgetData(Gadget_DsnCombo, Window_UserData);
  Dispatch(Event_CloseWindow, Window_Dsn, 0);
  EXPECT_TRUE(IsWindowHidden(Window_Dsn));
}

TEST_F(MainLoopTest, ClosingMainQuitsAndTheLoneUpdateWindowGoesOnWithTheStartUp) {
  OpenWindow(Window_Update, 0, 0, 100, 100, "update");
  Dispatch(Event_CloseWindow, Window_Update, 0);
  EXPECT_TRUE(IsWindowHidden(Window_Update));
  EXPECT_EQ(Paths->Quit, 0);  // the main window exists: only hidden
  EXPECT_TRUE(TakeCalls().empty());

  Dispatch(Event_CloseWindow, Window_Main, 0);
  EXPECT_EQ(Paths->Quit, 1);
  Paths->Quit = 0;

  // At start the update window stands alone: closing it goes on to the main window.
  CloseWindow(Window_Main);
  HideWindow(Window_Update, false);
  Dispatch(Event_CloseWindow, Window_Update, 0);
  EXPECT_EQ(Paths->Quit, 0);
  EXPECT_FALSE(IsWindow(Window_Update));
  EXPECT_EQ(TakeCalls(), std::vector<std::string>{"FinishStartUp"});
}

// ---------------------------------------------------------------- menu and item-bar commands

TEST_F(MainLoopTest, MenuTable) {
  UserData->RazE = "Q1ABC/P";
  UserData->DownloadID = "a&b=c";
  UserData->unAwd = "KRV-100 Gold";
  Dictionaries->Links["ctxLink7"] = "https://awards.example.invalid";
  Dictionaries->Links["ctxLink2"] = "https://link2.example.invalid/";
  struct Case {
    int id;
    Calls calls;
  } const cases[] = {
      {Menu_OpenStandardLog, {"OpenLog 0"}},
      {Menu_CheckMyAwards, {"CheckMyAwards"}},
      {Menu_UserData, {"Button 5 off", "OpenUserWindow"}},
      {Menu_Update, {"Button 6 off", "CheckDataPacks 0 1"}},
      {Menu_MyAwards, {"Button 7 off", "BuildMyAwardsWindow"}},
      {Menu_AwardFilter, {"Button 10 off", "BuildDeselectAwardsWindow"}},
      {Menu_GoogleEarth, {"OpenGoogleEarth"}},
      {Menu_About, {"Button 17 off", "BuildAboutWindow"}},
      {Menu_Donate, {"Open https://donate.example.invalid/"}},
      {Menu_Star, {}},
      {Menu_LanguageWindow, {"OpenLanguageWindow"}},
      {Menu_StatisticsHam, {"BuildStatisticsWindow swl 2"}},
      {Menu_StatisticsSwl, {"BuildStatisticsWindow swl 1"}},
      {Menu_StatisticsAll, {"BuildStatisticsWindow swl 0"}},
      {Menu_ExportAdif, {"ExportAdif 3.1.4"}},
      {Menu_ExportAdx, {"ExportAdx 3.1.4"}},
      {1, {"SelectClub 0"}},
      {5, {"SelectClub 4"}},
      {6, {}},  // 30MDG has no item
      {10, {"SelectClub 9"}},
      {11, {"Open https://awards.example.invalid/krv.php?call=Q1ABC%2FP&id=a%26b%3Dc"}},
      {14, {}},
      {22, {"Open https://awards.example.invalid/yb6dxc.php?call=Q1ABC%2FP&id=a%26b%3Dc"}},
      {61, {"OpenLog 1"}},
      {64, {"OpenLog 4"}},
      {67, {"OpenLog 18"}},
      {68, {"OpenLog 7"}},
      {69, {"BuildDsnWindow 0 0"}},
      {71, {"OpenLog 27"}},
      {74, {"BuildDsnWindow 0 1"}},
      {76, {"BuildMySqlLogWindow 0"}},
      {82, {"OpenLog 30"}},
      {84, {"OpenLog 32"}},
      {92, {"Open https://link2.example.invalid/"}},
      {95, {}},  // no "ctxLink5"
      {Menu_AwardRequestNew, {"BuildAwardRequestWindow KRV-100 Gold 1"}},
      {Menu_AwardRequestAgain, {"BuildAwardRequestWindow KRV-100 Gold 0"}},
      {142, {}},  // help items have handlers of their own
  };
  for (const auto& c : cases) {
    Menu(c.id);
    EXPECT_EQ(TakeCalls(), c.calls) << "menu " << c.id;
  }
  EXPECT_EQ(Paths->Quit, 0);
  Menu(Menu_Exit);
  EXPECT_EQ(Paths->Quit, 1);
}

TEST_F(MainLoopTest, PopupsOpenUnderTheirButton) {
  const int left = WindowInnerX(Window_Main);
  const int below = WindowInnerY(Window_Main) + 30;
  auto at = [&](int menu, int position) {
    return "Popup " + Str(menu) + " at " + Str(left + 100 * position) + "," + Str(below);
  };
  struct Case {
    int id;
    int64_t tve;
    int menu, position;
  } const cases[] = {
      {Menu_OpenLog, 0, PopupMenu_LogTypes, 1},   {Menu_Export, 0, PopupMenu_Export, 3},
      {Menu_Statistics, 0, PopupMenu_Statistics, 8}, {Menu_Statistics, 1, PopupMenu_Statistics, 7},
      {Menu_SelectClub, 0, PopupMenu_Club, 9},    {Menu_Help, 0, PopupMenu_Help, 12},
      {Menu_Managers, 0, PopupMenu_Managers, 13}, {Menu_Managers, 1, PopupMenu_Managers, 12},
      {Menu_AwardDownload, 0, PopupMenu_AwardDownload, 14}, {Menu_Links, 0, PopupMenu_Links, 15},
      {Menu_Language, 0, PopupMenu_Language, 16}, {Menu_Language, 1, PopupMenu_Language, 15},
  };
  for (const auto& c : cases) {
    ProgramState->TVE = c.tve;
    Menu(c.id);
    EXPECT_EQ(TakeCalls(), Calls{at(c.menu, c.position)}) << "menu " << c.id << " TVE " << c.tve;
  }
}

TEST_F(MainLoopTest, ButtonNumbersFollowTheTreeSetting) {
  const int withTree[] = {25, 26, 27, 28, 29, 30, 31, 32, 34, 35, 36, 37, 38, 33, 44, 39, 40, 41, 42, 43};
  ProgramState->TVE = 0;
  for (int i = 0; i < 20; ++i) EXPECT_EQ(ToolbarButtonNumber(withTree[i]), i) << withTree[i];
  ProgramState->TVE = 1;
  EXPECT_EQ(ToolbarButtonNumber(Menu_MyAwards), -1);
  EXPECT_EQ(ToolbarButtonNumber(Menu_Update), 6);
  EXPECT_EQ(ToolbarButtonNumber(Menu_Statistics), 7);
  EXPECT_EQ(ToolbarButtonNumber(Menu_AwardFilter), 9);
  EXPECT_EQ(ToolbarButtonNumber(Menu_About), 16);
  EXPECT_EQ(ToolbarButtonNumber(99), -1);
}

// ---------------------------------------------------------------- a check in progress

TEST_F(MainLoopTest, ActionsThatReplaceTheCheckWaitForWorkers) {
  CreateStatusBar(StatusBar_Main, Window_Main);
  AddStatusBarField(100);
  AddStatusBarField(100);
  AddStatusBarField(StatusField_Stretch);
  std::atomic<bool> release{false};
  Worker_Start(Worker_GridStatistics, [&] {
    while (!release && !Worker_CancelRequested()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  });
  const std::string refusal = "A log is being checked. Choose the log again once its results are shown.";
  const auto boxes = [] {
    std::vector<std::string> texts;
    for (const RequesterRecord& r : Requester_Asked())
      if (r.kind == "message") texts.push_back(r.text);
    return texts;
  };
  for (int id : {Menu_OpenStandardLog, 61, 69, 76, Menu_UserData, Menu_Update, Menu_LanguageWindow}) {
    Menu(id);
    EXPECT_EQ(TakeCalls(), Calls{}) << "menu " << id;
  }
  // Each choice of a log is said in a box.
  EXPECT_EQ(boxes(), std::vector<std::string>(4, refusal));
  EXPECT_FALSE(GetStatusBarText(StatusBar_Main, 2).empty());
  Menu(Menu_GoogleEarth);  // reads nothing of the check: allowed
  EXPECT_EQ(TakeCalls(), Calls{"OpenGoogleEarth"});
  release = true;
  Worker_StopAll();
  // Between two workers of a check in hand none runs: a log chosen then is refused too.
  Worker_BeginCheck();
  Menu(61);
  EXPECT_EQ(TakeCalls(), Calls{});
  EXPECT_EQ(boxes(), std::vector<std::string>{refusal});
  Worker_EndCheck();
  Menu(61);
  EXPECT_EQ(TakeCalls(), Calls{"OpenLog 1"});
  EXPECT_EQ(boxes(), std::vector<std::string>{});
}

}  // namespace
