// Opening a log the way a user does: clicks on the real main window's toolbar
// and log-type menu, dispatched by the main loop, with the real busy toolbar,
// the reader and the check behind them.
#include "SqlLogBooks.h"
#include "MainLoopRun.h"
#include "UiTestEnv.h"

#include "MariaDbServer.h"
#include "checkdb/CheckDatabase.h"
#include "core/Utilities.h"
#include "ui/LogSources.h"
#include "ui/MysqlLogWindow.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

struct OpenFromToolbarTest : UiTest {
  void SetUp() override {
    UiTest::SetUp();
    fs::create_directories(dir.root / "data");
    Paths->DataDir = (dir.root / "data").string() + "/";
    UserData->RazE = "DL9QXZ";
    UserData->ZizIreri = "DL9QXZ";
    UserData->checked[0] = 1;  // the online award check has run
    UserData->logprogramid = LogType_None;
    Clubs->AwardPanels.assign(ClubCount, std::vector<panel>(20));
    FilePictures();
    BuildMainWindow();
    Settle();
    IBG_DisableItem(Bar(), -2, 0);  // as after the start-up checks
  }
  void TearDown() override {
    Worker_StopAll();
    CloseCheckDatabase(true);
    g_checkHeld = false;
    Shell_Services = DefaultShellServices();
    CloseWindow(Window_Main);
    UiTest::TearDown();
  }

  std::string WriteAdif(const std::string& name, int contacts) {
    std::string text = "made by a test <EOH>\n";
    for (int i = 0; i < contacts; ++i) {
      const std::string call = "DL" + std::to_string(i % 10) + "Q" + std::string(1, static_cast<char>('A' + i / 10 % 26)) +
                               std::string(1, static_cast<char>('A' + i / 260 % 26)) +
                               std::string(1, static_cast<char>('A' + i / 6760 % 26));
      text += "<CALL:" + std::to_string(call.size()) + ">" + call +
              " <QSO_DATE:8>20240301 <TIME_ON:4>1200 <BAND:3>20M <MODE:2>CW <EOR>\n";
    }
    const fs::path p = dir.root / name;
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
  }

  // Chooses a kind in the log-type menu under the open button.
  void ChooseLogType(int menuId) {
    ClickButton(Menu_OpenLog);
    Settle(10);  // the click pops the log-type menu up
    Gui_ChooseMenuItemForTests(PopupMenu_LogTypes, menuId);
  }
  // Turns the main loop until the window is shown (at most ten seconds).
  static bool TurnUntilShown(int window) {
    for (int i = 0; i < 2000 && !(IsWindow(window) && !IsWindowHidden(window)); ++i) MainLoop_Turn(5);
    return IsWindow(window) && !IsWindowHidden(window);
  }

};

const std::vector<int> kBusyWithTree = {0, 1, 2, 7, 8, 10, 13};

TEST_F(OpenFromToolbarTest, OpenButtonChoosesTheStandardLogAndTheCheckRuns) {
  const std::string adif = WriteAdif("standard.adi", 30);
  Requester_PushFileAnswer(adif, 0);  // the ADIF filter
  g_checkHeld = true;
  Shell_Services.CheckLog = HeldCheckLog;
  ClickButton(Menu_OpenStandardLog);
  // Busy while the reader and the check run: the open buttons and those of the
  // windows a check feeds, and export, whose results the reset forgot.
  std::vector<int> events;  // the custom events of the read and the check
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!Worker_IsAlive(Worker_Evaluation) && std::chrono::steady_clock::now() < end) {
    MainLoop_Turn(10);
    if (CurrentEvent >= Event_LogLoaded && CurrentEvent <= Event_NoQsos) events.push_back(CurrentEvent);
  }
  ASSERT_TRUE(Worker_IsAlive(Worker_Evaluation));
  std::vector<int> checking = kBusyWithTree;
  checking.insert(checking.begin() + 3, ToolbarButtonNumber(Menu_Export));
  EXPECT_EQ(DisabledButtons(), checking);
  g_checkHeld = false;
  const std::vector<int> rest = TurnUntilChecked();
  events.insert(events.end(), rest.begin(), rest.end());

  const auto asked = Requester_Asked();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].title, LangText("[user]_lbloptprefdb"));
  EXPECT_EQ(StandardLogSource->LogType, LogType_Adif);
  EXPECT_EQ(CurrentLogSource->File, adif);
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front(), Event_LogLoaded);
  EXPECT_TRUE(HasEvent(events, Event_CheckDone));
  EXPECT_EQ(ProgramState->ldbrows, 30);
  // Every button back once the results are shown.
  EXPECT_EQ(DisabledButtons(), std::vector<int>{});
}

TEST_F(OpenFromToolbarTest, LogTypeMenuOpensTheChosenKindAndASecondClickDuringTheReadDoesNothing) {
  const std::string adif = WriteAdif("log.adi", 20000);
  const std::string adx = (dir.root / "log.adx").string();
  std::ofstream(adx, std::ios::binary)
      << "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<adx><records><record><call>DL1QXA</call><qso_date>20240301</qso_date>"
         "<time_on>1200</time_on><band>20m</band><mode>cw</mode></record></records></adx>\n";

  Requester_PushAnswer(adif);
  ClickButton(Menu_OpenLog);
  Settle(10);  // the click pops the log-type menu up
  Gui_ChooseMenuItemForTests(PopupMenu_LogTypes, 61);  // "ADIF (*.adi*)"
  for (int i = 0; i < 4000 && !Worker_IsAlive(Worker_Reader); ++i) MainLoop_Turn(5);
  ASSERT_TRUE(Worker_IsAlive(Worker_Reader));
  EXPECT_EQ(CurrentLogSource->LogType, LogType_Adif);
  // The open buttons are locked now, and export, whose results the reset forgot; a
  // menu choice that still arrives is refused.
  std::vector<int> reading = kBusyWithTree;
  reading.insert(reading.begin() + 3, ToolbarButtonNumber(Menu_Export));
  EXPECT_EQ(DisabledButtons(), reading);
  Gui_ChooseMenuItemForTests(PopupMenu_LogTypes, 62);
  // A turn handles one event, and the reader's own posts may queue before the choice; the
  // text is read right after the turn that set it, before a worker's later post replaces it.
  const std::string refusal = "Please wait until the running check has finished.";
  for (int i = 0; i < 2000 && GetStatusBarText(StatusBar_Main, StatusField_Message) != refusal && Worker_AnyAlive(); ++i)
    MainLoop_Turn(5);
  EXPECT_EQ(GetStatusBarText(StatusBar_Main, StatusField_Message), refusal);
  EXPECT_EQ(Requester_Asked().size(), 1u);  // only the first choice asked for a file
  std::vector<int> events = TurnUntilChecked();
  EXPECT_EQ(CurrentLogSource->File, adif);
  EXPECT_TRUE(HasEvent(events, Event_CheckDone));
  EXPECT_EQ(ProgramState->ldbrows, 20000);
  EXPECT_EQ(DisabledButtons(), std::vector<int>{});

  Requester_PushAnswer(adx);
  ClickButton(Menu_OpenLog);
  Settle(10);
  Gui_ChooseMenuItemForTests(PopupMenu_LogTypes, 62);  // "ADIX (*.adx)"
  events = TurnUntilChecked();
  EXPECT_EQ(CurrentLogSource->LogType, LogType_Adx);
  EXPECT_TRUE(HasEvent(events, Event_CheckDone));
  EXPECT_EQ(ProgramState->ldbrows, 1);
  // The busy buttons are back; export waits for the new results (the reset locked it).
  for (int button : DisabledButtons())
    EXPECT_EQ(std::count(kBusyWithTree.begin(), kBusyWithTree.end(), button), 0) << button;
}

TEST_F(OpenFromToolbarTest, HamOfficeLogbookIsPickedFromTheMenuReadAndChecked) {
  // Two logs listed in the logbook; only the ticked one is read.
  const std::string book = (dir.root / "userlogbuch.db").string();
  std::string error;
  ASSERT_TRUE(WriteHamOfficeBook(book, {{"Home", "home.adi", "home", {"DL1QXA", "F5QXB", "G4QXC"}},
                                        {"Contest", "cq.2024.adi", "cq", {"OK1QXD"}}}, error)) << error;
  ResetLogSource(*StandardLogSource);

  Requester_PushAnswer(book);
  ChooseLogType(80);  // "HamOffice (userlogbuch.db)"
  ASSERT_TRUE(TurnUntilShown(Window_LogList));
  EXPECT_TRUE(IsWindowDisabled(Window_Main));
  ASSERT_EQ(CountGadgetItems(482), 2);
  EXPECT_EQ(GetGadgetItemText(482, 0, 1), "cq");  // ordered by name: Contest, Home
  SetGadgetItemState(482, 1, ItemState_Checked);
  Gui_ClickForTests(483);
  const std::vector<int> events = TurnUntilChecked();

  const auto asked = Requester_Asked();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].title, LangText("[windows]_winopenlog"));
  const LogSource& s = *CurrentLogSource;
  EXPECT_EQ(s.LogType, LogType_HamOffice);
  EXPECT_EQ(s.File, book);
  EXPECT_EQ(s.Database, book);
  EXPECT_EQ(s.ProgramName, "HamOffice");
  EXPECT_EQ(s.Table, "home");
  EXPECT_EQ(StandardLogSource->LogType, LogType_None);  // a log read once is no standard log
  EXPECT_FALSE(IsWindowDisabled(Window_Main));
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front(), Event_LogLoaded);
  EXPECT_TRUE(HasEvent(events, Event_CheckDone));
  EXPECT_EQ(ProgramState->ldbrows, 3);
  EXPECT_EQ(DisabledButtons(), std::vector<int>{});
}

TEST_F(OpenFromToolbarTest, MySqlLogIsChosenInItsWindowFromTheMenuReadAndChecked) {
  TC_NEED_MARIADB();
  testdb::MariaDbServer& server = testdb::TestMariaDb();
  server.Admin(MixwMySqlLogSql("mixwlog", {"DL1QXA", "F5QXB", "G4QXC", "OK1QXD"}));
  CurrentLogSource->Server.clear();

  ChooseLogType(76);  // "MySQL-based Log"
  ASSERT_TRUE(TurnUntilShown(Window_MySqlLog));
  for (int i = 0; i < CountGadgetItems(556); ++i)
    if (GetGadgetItemText(556, i) == "MixW3") SetGadgetState(556, i);
  SetGadgetText(558, std::to_string(server.port));
  SetGadgetText(559, server.readerUser);
  SetGadgetText(560, server.readerPassword);
  ListMySqlLogDatabases();  // leaving the password field
  ASSERT_TRUE(Gui_PumpUntil([] { return !Worker_IsAlive(Worker_Listing); }, 30000));  // the server asked on a worker
  for (int i = 0; i < CountGadgetItems(561); ++i)
    if (GetGadgetItemText(561, i) == "mixwlog") SetGadgetState(561, i);
  ListMySqlTablesFrom();
  ASSERT_TRUE(Gui_PumpUntil([] { return !Worker_IsAlive(Worker_Listing); }, 30000));
  ASSERT_EQ(CountGadgetItems(562), 1);
  SetGadgetState(562, 0);
  Gui_ClickForTests(564);  // OK opens the log
  const std::vector<int> events = TurnUntilChecked();

  EXPECT_TRUE(Requester_Asked().empty());
  EXPECT_FALSE(IsWindow(Window_MySqlLog));
  const LogSource& s = *CurrentLogSource;
  EXPECT_EQ(s.LogType, LogType_MySqlMixw);
  EXPECT_EQ(s.ProgramName, "MixW3-MySQL");
  EXPECT_EQ(s.Database, "mixwlog");
  EXPECT_EQ(s.Table, "Log");
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front(), Event_LogLoaded);
  EXPECT_TRUE(HasEvent(events, Event_CheckDone));
  EXPECT_EQ(ProgramState->ldbrows, 4);
  EXPECT_EQ(DisabledButtons(), std::vector<int>{});
}

}  // namespace
