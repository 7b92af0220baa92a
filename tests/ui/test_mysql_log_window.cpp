// The MySQL log window against the test MariaDB server: listing databases and
// tables from the typed fields, the station choice, OK filling the log source.
#include "ui/MysqlLogWindow.h"
#include "ui/ProfileMysqlTab.h"
#include "ui/LogSources.h"

#include "EnglishTexts.h"
#include "FakeMySqlServer.h"
#include "LoopbackPorts.h"
#include "MariaDbServer.h"
#include "SqlLogBooks.h"
#include "UiTestEnv.h"
#include "app/MainLoop.h"
#include "core/Constants.h"
#include "core/GlobalRecords.h"
#include "core/gui/Workers.h"
#include "import/ReaderFrame.h"
#include "platform/gui/Gui.h"
#include "platform/gui/Requesters.h"
#include "profile/Profile.h"
#include "profile/ProfileProtect.h"
#include "profile/ProfileWindow.h"
#include "core/Settings.h"
#include "core/gui/GuiRecords.h"
#include "foundation/SiteConfig.h"
#include "TempDataDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

namespace {

enum : int { kProgram = 556, kServer = 557, kPort = 558, kUser = 559, kPassword = 560, kDatabase = 561, kTable = 562,
             kStations = 563, kOk = 564, kCancel = 565 };

struct MysqlWindowTest : ::testing::Test {
  TempDataDir dir;
  void SetUp() override {
    dir.Create("mysqlwindow");
    dir.Load(dir.WriteConf("{}"));
    Gui_ResetForTests();
    Requester_Script(true);
    Requester_Asked();
    OpenWindow(Window_Main, 0, 0, 400, 300, "main");
    UserData->RazE = UserData->ZizIreri = "DL9QXZ";
    UserData->checked[0] = 1;  // the online award check has run
    Clubs->AwardPanels.assign(ClubCount, std::vector<panel>(20));  // an award table, as after the start: a log is read
  }
  void TearDown() override {
    Worker_StopAll();
    Gui_ResetForTests();
    Requester_Script(false);
    dir.Stop();
  }
  void Pick(int gadget, const std::string& text) {
    for (int i = 0; i < CountGadgetItems(gadget); ++i)
      if (GetGadgetItemText(gadget, i) == text) SetGadgetState(gadget, i);
    ASSERT_EQ(GetGadgetText(gadget), text);
  }
  void Seed() {
    TestMariaDb().Admin(
        "DROP DATABASE IF EXISTS wl; CREATE DATABASE wl; USE wl; CREATE TABLE station_profile (station_id INT, "
        "station_profile_name VARCHAR(50), station_callsign VARCHAR(20)); INSERT INTO station_profile VALUES "
        "(7,'Portable','DL9QXZ/P'),(3,'Home','DL9QXZ'),(5,'Club','DK0XYZ'); CREATE TABLE qsos (a INT);");
  }
  static testdb::MariaDbServer& TestMariaDb() { return testdb::TestMariaDb(); }
};

// Turns the event loop until no listing is asked any more: its answer applied or dropped.
void AwaitListings() {
  EXPECT_TRUE(Gui_PumpUntil([] { return !Worker_IsAlive(Worker_Listing); }, 60000));
  Settle();
}

TEST_F(MysqlWindowTest, ChoosingAWebLoggerLogFillsTheSourceAndOpensIt) {
  TC_NEED_MARIADB();
  Seed();
  CurrentLogSource->Server.clear();
  BuildMySqlLogWindow(0);
  ASSERT_TRUE(IsWindow(Window_MySqlLog));
  EXPECT_EQ(GetGadgetText(kPort), "3306");
  Pick(kProgram, "Wavelog self hosted");
  SetGadgetText(kPort, std::to_string(TestMariaDb().port));
  SetGadgetText(kUser, TestMariaDb().readerUser);
  SetGadgetText(kPassword, TestMariaDb().readerPassword);
  ListMySqlLogDatabases();
  AwaitListings();
  Pick(kDatabase, "wl");
  ListMySqlTablesFrom();
  AwaitListings();
  EXPECT_EQ(CountGadgetItems(kTable), 2);
  Pick(kTable, "qsos");
  SelectMySqlLogStation();
  ASSERT_TRUE(Gui_PumpUntil([] { return IsWindow(Window_LogList); }, 10000));
  EXPECT_EQ(Gui_TransientParentForTests(Window_LogList), Window_MySqlLog);  // modal over the window it came from
  EXPECT_TRUE(IsWindowDisabled(Window_MySqlLog));
  for (int i = 0; i < CountGadgetItems(482); ++i)
    if (GetGadgetItemText(482, i) != "Club") SetGadgetItemState(482, i, ItemState_Checked);
  Gui_ClickForTests(483);
  ASSERT_TRUE(Gui_PumpUntil([] { return GetGadgetText(kStations) == "3,7"; }));
  Gui_ClickForTests(kOk);
  // OK opens the log: the web logger's reader reads the table the window chose
  // (which holds no logbook here, and the reader says so).
  ASSERT_TRUE(Gui_PumpUntil([] { return !IsWindow(Window_MySqlLog); }));
  ASSERT_TRUE(Gui_PumpUntil([] { return !Worker_IsAlive(Worker_Reader); }, 30000));
  const std::string noLogbook = "The database \"wl\" holds no Wavelog logbook table \"qsos\": the column \"COL_CALL\" is missing.";
  EXPECT_EQ(ReaderFrame_LastReport().error, noLogbook);
  const auto asked = Requester_Asked();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, noLogbook);
  const LogSource& s = *CurrentLogSource;
  EXPECT_EQ(s.LogType, LogType_MySqlStation);
  EXPECT_EQ(s.ProgramName, "Wavelog self hosted-MySQL");
  EXPECT_EQ(s.Server, "127.0.0.1");
  EXPECT_EQ(s.Port, TestMariaDb().port);
  EXPECT_EQ(s.Database, "wl");
  EXPECT_EQ(s.Table, "qsos|3,7");

  // Built again from that source: the fields, lists and stations come back.
  BuildMySqlLogWindow(0);
  AwaitListings();
  EXPECT_EQ(GetGadgetText(kProgram), "Wavelog self hosted");
  EXPECT_EQ(GetGadgetText(kDatabase), "wl");
  EXPECT_EQ(GetGadgetText(kTable), "qsos");
  EXPECT_EQ(GetGadgetText(kStations), "3,7");
}

TEST_F(MysqlWindowTest, WrongPasswordEmptiesTheListsWithOneMessage) {
  TC_NEED_MARIADB();
  Seed();
  CurrentLogSource->Server.clear();
  BuildMySqlLogWindow(0);
  SetGadgetText(kPort, std::to_string(TestMariaDb().port));
  SetGadgetText(kUser, TestMariaDb().readerUser);
  SetGadgetText(kPassword, "wrong-" + TestMariaDb().readerPassword);
  ListMySqlLogDatabases();
  AwaitListings();
  EXPECT_EQ(CountGadgetItems(kDatabase), 0);
  EXPECT_EQ(CountGadgetItems(kTable), 0);
  const auto asked = Requester_Asked();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, "Incorrect Username or Password");
}

// Typed into a field as a user would: the focus moves there, and the events
// of that move have run.
void TypeInto(int gadget, const std::string& text) {
  Gui_TypeForTests(gadget, text);
  Settle();
}

// Typed key by key, as the keyboard gives the keys: the field's text selected
// (Ctrl+A) and deleted, then the text; the events of the keys have run.
void TypeKeys(int gadget, const std::string& text) {
  Gui_GadgetKeyForTests(gadget, 'A', Modifier_Control);
  Gui_GadgetKeyForTests(gadget, Key_Delete);
  for (const char c : text) {
    if (c >= 'a' && c <= 'z')
      Gui_GadgetKeyForTests(gadget, c - 'a' + 'A');
    else if (c >= 'A' && c <= 'Z')
      Gui_GadgetKeyForTests(gadget, c, Modifier_Shift);
    else
      Gui_GadgetKeyForTests(gadget, c);
  }
  Settle();
}

// The focus leaves the connection fields; whatever that starts has run.
void LeaveConnectionFields() {
  SetActiveGadget(kProgram);
  Settle();
  AwaitListings();
}

// The same, without waiting for the server's answer.
void LeaveConnectionFieldsWhileAsked() {
  SetActiveGadget(kProgram);
  Settle();
}

// Each failed listing says what happened; only a refused log-in blames the user
// name or password; a port that is no port is refused before anything connects.
TEST_F(MysqlWindowTest, EachFailedListingSaysWhatHappened) {
  TC_NEED_MARIADB();
  LoadEnglishTexts();
  const testnet::SilentListener silent;
  const testnet::ClosingListener closing;
  const testnet::FakeMySqlServer mute;  // takes the log-in, then answers nothing
  const int closed = testnet::ClosedPort();
  const std::string password = TestMariaDb().readerPassword;
  const std::string login = "Incorrect Username or Password";
  struct Failure {
    const char* name;
    std::string port, password, conf;
    std::vector<std::string> says;
  };
  const auto at = [](int port) { return "127.0.0.1:" + std::to_string(port); };
  // Only the silent servers wait out a short time; the others fail at once and
  // keep the usual one, so a slow machine cannot turn them into no answer.
  const std::vector<Failure> failures = {
      {"nothing listens", std::to_string(closed), password, "{}", {"No MySQL server answers at " + at(closed) + "."}},
      {"no answer", std::to_string(silent.port), password, R"({"MySqlConnectTimeoutSeconds": "1"})",
       {"The server at " + at(silent.port) + " did not answer the log-in within 1 second."}},
      {"log-in answered, then silence", std::to_string(mute.port), password, R"({"MySqlConnectTimeoutSeconds": "2"})",
       {"The MySQL session could not be made read-only: the server at " + at(mute.port) +
        " did not answer a statement within 2 seconds."}},
      {"closed at once", std::to_string(closing.port), password, "{}",
       {"The connection to " + at(closing.port) + " was lost during the log-in.", "Lost connection"}},
      {"wrong password", std::to_string(TestMariaDb().port), "wrong-" + password, "{}", {login}},
      {"port above 65535", "70000", password, "{}", {"The port \"70000\" is not a whole number from 1 to 65535."}},
      {"no port", "", password, "{}", {"The port \"\" is not a whole number from 1 to 65535."}},
  };
  for (const Failure& f : failures) {
    SCOPED_TRACE(f.name);
    SiteConfig_Reload(dir.WriteConf(f.conf));
    if (IsWindow(Window_MySqlLog)) CloseWindow(Window_MySqlLog);
    CurrentLogSource->Server.clear();
    BuildMySqlLogWindow(0);
    Settle();
    TypeInto(kPort, f.port);
    TypeInto(kUser, TestMariaDb().readerUser);
    TypeInto(kPassword, f.password);
    LeaveConnectionFields();
    const auto asked = Requester_Asked();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].title, "Error");
    for (const std::string& part : f.says) EXPECT_NE(asked[0].text.find(part), std::string::npos) << asked[0].text;
    if (f.says[0] != login) {
      EXPECT_EQ(asked[0].text.find(login), std::string::npos) << asked[0].text;
    }
    EXPECT_EQ(asked[0].text.find("()"), std::string::npos) << asked[0].text;
    EXPECT_EQ(asked[0].text.find("mail program"), std::string::npos) << asked[0].text;
    EXPECT_EQ(asked[0].text.find(password), std::string::npos);
    EXPECT_EQ(CountGadgetItems(kDatabase), 0);
    EXPECT_EQ(CountGadgetItems(kTable), 0);
  }
  EXPECT_EQ(mute.connections, 1);
}

int g_clicks = 0;
void CountClick() { ++g_clicks; }

// A server that takes the log-in and then answers nothing: the program goes on
// while the window asks it (a timer fires, a click is handled), and the
// message comes when the time is up. The stand-in answers the log-in at once,
// so 2 seconds are safe.
TEST_F(MysqlWindowTest, ASilentServerLeavesTheProgramResponsive) {
  LoadEnglishTexts();
  SiteConfig_Reload(dir.WriteConf(R"({"MySqlConnectTimeoutSeconds": "2"})"));
  const testnet::FakeMySqlServer mute;
  CurrentLogSource->Server.clear();
  BuildMySqlLogWindow(0);
  constexpr int kOther = 901, kTimer = 7;
  UseGadgetList(Window_Main);
  ButtonGadget(kOther, 10, 10, 80, 24, "Other");
  BindGadgetEvent(kOther, CountClick);
  g_clicks = 0;
  Settle();
  TypeInto(kPort, std::to_string(mute.port));
  TypeInto(kUser, "reader");
  TypeInto(kPassword, "secret");
  LeaveConnectionFieldsWhileAsked();
  EXPECT_TRUE(Requester_Asked().empty());  // still asking
  EXPECT_TRUE(Worker_IsAlive(Worker_Listing));
  EXPECT_FALSE(Worker_AnyAlive());  // no check runs: opening a log is not refused meanwhile
  AddWindowTimer(Window_Main, kTimer, 50);
  int ticks = 0, ticksBefore = -1, clicksBefore = -1;
  std::vector<RequesterRecord> asked;
  for (const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
       asked.empty() && std::chrono::steady_clock::now() < end;) {
    if (WaitWindowEvent(5) == Event_Timer && EventWindow() == Window_Main && EventTimer() == kTimer &&
        ++ticks == 2)
      Gui_ClickForTests(kOther);
    asked = Requester_Asked();
    if (!asked.empty()) ticksBefore = ticks, clicksBefore = g_clicks;
  }
  RemoveWindowTimer(Window_Main, kTimer);
  EXPECT_GE(ticksBefore, 5);
  EXPECT_EQ(clicksBefore, 1);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, "The MySQL session could not be made read-only: the server at 127.0.0.1:" +
                               std::to_string(mute.port) + " did not answer a statement within 2 seconds.");
  EXPECT_EQ(CountGadgetItems(kDatabase), 0);
  EXPECT_EQ(CountGadgetItems(kTable), 0);
}

// An answer that comes for fields changed since it was asked, or for a window
// closed since, is dropped: no message, nothing written into the lists.
TEST_F(MysqlWindowTest, AnAnswerForChangedFieldsOrAClosedWindowIsDropped) {
  LoadEnglishTexts();
  SiteConfig_Reload(dir.WriteConf(R"({"MySqlConnectTimeoutSeconds": "2"})"));
  const testnet::FakeMySqlServer mute;
  const std::string port = std::to_string(mute.port);
  CurrentLogSource->Server.clear();
  BuildMySqlLogWindow(0);
  Settle();
  TypeInto(kPort, port);
  TypeInto(kUser, "reader");
  TypeInto(kPassword, "secret");
  LeaveConnectionFieldsWhileAsked();
  // Another user typed while the server is asked; the focus stays in the field.
  TypeInto(kUser, "someone-else");
  AwaitListings();
  EXPECT_TRUE(Requester_Asked().empty());
  EXPECT_EQ(CountGadgetItems(kDatabase), 0);

  // Asked again, then the window closed and a new one filled alike before the answer comes.
  TypeInto(kUser, "reader");
  LeaveConnectionFieldsWhileAsked();
  EXPECT_TRUE(Gui_PumpUntil([&] { return mute.connections == 2; }, 10000));
  SetGadgetState(kProgram, -1);  // no program: OK closes the window and opens no log
  Gui_ClickForTests(kOk);
  ASSERT_TRUE(Gui_PumpUntil([] { return !IsWindow(Window_MySqlLog); }));
  CurrentLogSource->Server.clear();
  BuildMySqlLogWindow(0);
  TypeInto(kPort, port);
  TypeInto(kUser, "reader");
  TypeInto(kPassword, "secret");
  AwaitListings();
  EXPECT_TRUE(Requester_Asked().empty());
  EXPECT_EQ(CountGadgetItems(kDatabase), 0);
  EXPECT_EQ(mute.connections, 2);
}

// OK with a port that is no port says so, once, and keeps the window for a
// correction. The click takes the focus from the port field, where a listing
// would say it first.
TEST_F(MysqlWindowTest, OkWithAPortThatIsNoPortIsRefused) {
  LoadEnglishTexts();
  CurrentLogSource->Server.clear();
  CurrentLogSource->LogType = LogType_Adif;
  BuildMySqlLogWindow(0);
  Pick(kProgram, "HRD");
  TypeInto(kPort, "70000");
  Gui_ClickForTests(kOk);
  Settle();
  const auto asked = Requester_Asked();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, "The port \"70000\" is not a whole number from 1 to 65535.");
  EXPECT_TRUE(IsWindow(Window_MySqlLog));
  EXPECT_FALSE(Worker_IsAlive(Worker_Reader));  // nothing is opened
  EXPECT_EQ(CurrentLogSource->LogType, LogType_Adif);
}

// The database and table lists follow the server, port, user and password,
// keeping the database chosen while the server has it.
TEST_F(MysqlWindowTest, ListsFollowTheConnectionFields) {
  TC_NEED_MARIADB();
  Seed();
  TestMariaDb().Admin(
      "DROP DATABASE IF EXISTS other; CREATE DATABASE other; CREATE TABLE other.log (a INT); "
      "DROP USER IF EXISTS 'other'@'127.0.0.1'; CREATE USER 'other'@'127.0.0.1' IDENTIFIED BY 'other-pw'; "
      "GRANT SELECT ON other.* TO 'other'@'127.0.0.1';");
  const int closed = testnet::ClosedPort();
  const std::string port = std::to_string(TestMariaDb().port);
  CurrentLogSource->Server.clear();
  BuildMySqlLogWindow(0);
  Settle();
  const auto items = [](int gadget) {
    std::string s;
    for (int i = 0; i < CountGadgetItems(gadget); ++i) s += GetGadgetItemText(gadget, i) + " ";
    return s;
  };
  const auto hasDatabase = [&](const std::string& name) { return items(kDatabase).find(name + " ") != std::string::npos; };
  // Typing a field and moving on inside the log-in reads nothing yet.
  TypeInto(kPort, port);
  TypeInto(kUser, TestMariaDb().readerUser);
  EXPECT_EQ(CountGadgetItems(kDatabase), 0);
  TypeInto(kPassword, TestMariaDb().readerPassword);
  LeaveConnectionFields();
  EXPECT_TRUE(hasDatabase("wl")) << items(kDatabase);
  // The tables shown are those of the database shown.
  ASSERT_NE(GetGadgetText(kDatabase), "");
  EXPECT_NE(CountGadgetItems(kTable), 0);

  // The database chosen, as a user would.
  Pick(kDatabase, "wl");
  PostEvent(Event_Gadget, Window_MySqlLog, kDatabase, EventType_Change);
  Settle();
  AwaitListings();
  EXPECT_EQ(items(kTable), "qsos station_profile ");

  // A port where nothing listens: both lists empty, and why.
  TypeInto(kPort, std::to_string(closed));
  LeaveConnectionFields();
  auto asked = Requester_Asked();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_NE(asked[0].text.find("No MySQL server answers at 127.0.0.1:" + std::to_string(closed)), std::string::npos)
      << asked[0].text;
  EXPECT_EQ(CountGadgetItems(kDatabase), 0);
  EXPECT_EQ(CountGadgetItems(kTable), 0);

  // Back to the server's port: the lists again, with the database chosen before.
  TypeInto(kPort, port);
  LeaveConnectionFields();
  EXPECT_EQ(GetGadgetText(kDatabase), "wl");
  EXPECT_EQ(items(kTable), "qsos station_profile ");
  EXPECT_TRUE(Requester_Asked().empty());

  // Another account, which cannot see that database: none chosen, no tables.
  TypeInto(kUser, "other");
  TypeInto(kPassword, "other-pw");
  LeaveConnectionFields();
  EXPECT_TRUE(hasDatabase("other") && !hasDatabase("wl")) << items(kDatabase);
  EXPECT_EQ(GetGadgetText(kDatabase), "");
  EXPECT_EQ(CountGadgetItems(kTable), 0);
  EXPECT_TRUE(Requester_Asked().empty());
}

// OK without a program fills the source and opens nothing: no log of no kind,
// and not the standard log either.
TEST_F(MysqlWindowTest, OkWithoutAProgramAndCancel) {
  CurrentLogSource->Server.clear();
  CurrentLogSource->LogType = LogType_Adif;
  UserData->logprogramid = LogType_None;  // opening the standard log would ask for it
  BuildMySqlLogWindow(0);
  SetGadgetState(kProgram, -1);
  SetGadgetText(kUser, "op");
  // Cancel only asks the main loop to hide the window and changes no source.
  Gui_ClickForTests(kCancel);
  Gui_PumpUntil([] { return false; }, 100);
  EXPECT_EQ(CurrentLogSource->LogType, LogType_Adif);
  Gui_ClickForTests(kOk);
  ASSERT_TRUE(Gui_PumpUntil([] { return !IsWindow(Window_MySqlLog); }));
  Settle();
  EXPECT_TRUE(Requester_Asked().empty());
  EXPECT_FALSE(Worker_IsAlive(Worker_Reader));
  EXPECT_EQ(CurrentLogSource->LogType, LogType_None);
  EXPECT_EQ(CurrentLogSource->ProgramName, "-MySQL");
  EXPECT_EQ(CurrentLogSource->User, "op");
  EXPECT_EQ(CurrentLogSource->Table, "");
}

TEST_F(MysqlWindowTest, OkWhileAReaderRunsIsRefusedInABoxAndLeavesItsSourceAlone) {
  CurrentLogSource->Server.clear();
  CurrentLogSource->LogType = LogType_Adif;
  CurrentLogSource->File = "/logs/read-now.adi";
  // Shared with the reader, which may look at it once more after the test body has ended.
  const auto release = std::make_shared<std::atomic<bool>>(false);
  ASSERT_TRUE(Worker_Start(Worker_Reader, [release] {
    while (!*release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }));
  BuildMySqlLogWindow(0);
  Pick(kProgram, "HRD");
  SetGadgetText(kUser, "op");
  Gui_ClickForTests(kOk);
  // Refused in a box while the reader runs; the window stays for the choice.
  std::vector<RequesterRecord> asked;
  const bool refused = Gui_PumpUntil([&asked] {
    for (const RequesterRecord& r : Requester_Asked()) asked.push_back(r);
    return !asked.empty();
  });
  Settle();
  *release = true;
  ASSERT_TRUE(refused);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, "A log is being checked. Choose the log again once its results are shown.");
  EXPECT_TRUE(IsWindow(Window_MySqlLog) && !IsWindowHidden(Window_MySqlLog));
  EXPECT_EQ(CurrentLogSource->LogType, LogType_Adif);
  EXPECT_EQ(CurrentLogSource->File, "/logs/read-now.adi");
  EXPECT_EQ(CurrentLogSource->User, "");
}

// The user window's MySQL tab, driven as a user would: its handlers are the
// app's (Profile_Hooks), the lists follow the focus and selection events.
struct UserWindowMySqlTest : MysqlWindowTest {
  void SetUp() override {
    MysqlWindowTest::SetUp();
    Paths->DataDir = (dir.root / "data").string() + "/";
    std::filesystem::create_directories(Paths->DataDir);
    Protect_SetKeyFile((dir.root / "profile.key").string());
    SiteConfig_Reload(TC_SOURCE_DIR "/trophycheck.conf.sample");  // the window's host list
    if (!GuiMetrics) GuiMetrics = CreateGuiMetrics();
    // The metrics are measured on a sample window 0, which closes the main window opened above.
    if (!IsWindow(Window_Main)) OpenWindow(Window_Main, 0, 0, 400, 300, "main");
    CreateDefaultSettings();
    Profile_Hooks.ListMySqlDatabases = UserWindow_ListMySqlDatabases;
    Profile_Hooks.ListMySqlTables = UserWindow_ListMySqlTables;
    Profile_Hooks.ListMySqlSource = UserWindow_ListMySqlSource;
    Profile_Hooks.SelectWavelogStation = UserWindow_SelectWavelogStation;
    Profile_Hooks.OnSaveMySqlLogSource = UserWindow_SaveMySqlLogSource;
    ResetLogSource(*StandardLogSource);
  }
  void TearDown() override {
    Profile_Hooks = {};
    MysqlWindowTest::TearDown();
  }
  // The event a user's action gives, dispatched to the handler bound to it.
  static void Raise(int gadget, int type) {
    PostEvent(Event_Gadget, Window_UserData, gadget, type);
    while (WindowEvent() != Event_None) {
    }
  }
  void Choose(int gadget, const std::string& text) {
    Pick(gadget, text);
    Raise(gadget, EventType_Change);
  }
};

TEST_F(UserWindowMySqlTest, TabListsChoosesStationsAndTheSavedProfileBringsThemBack) {
  TC_NEED_MARIADB();
  Seed();
  // The select button takes a table that is the web logger's (an empty one here).
  TestMariaDb().Admin("ALTER TABLE wl.qsos ADD COL_CALL VARCHAR(20), ADD COL_MODE VARCHAR(10), ADD station_id INT;");
  OpenUserWindow();
  ASSERT_TRUE(IsGadget(Gadget_MySqlProgram));
  SetGadgetText(Gadget_CallSign, "DL9QXZ");
  SetGadgetText(Gadget_FullName, "Test Operator");
  SetGadgetText(Gadget_Email, "op@example.org");
  SetGadgetText(Gadget_MySqlPort, std::to_string(TestMariaDb().port));
  SetGadgetText(Gadget_MySqlUser, TestMariaDb().readerUser);
  SetGadgetText(Gadget_MySqlPassword, "wrong-" + TestMariaDb().readerPassword);
  Raise(Gadget_MySqlPassword, EventType_LostFocus);
  AwaitListings();
  EXPECT_EQ(CountGadgetItems(Gadget_MySqlDatabase), 0);
  auto asked = Requester_Asked();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_NE(asked[0].text.find("refused the user name or password"), std::string::npos) << asked[0].text;
  EXPECT_NE(asked[0].text.find("\nIncorrect Username or Password"), std::string::npos);
  EXPECT_EQ(asked[0].text.find(TestMariaDb().readerPassword), std::string::npos);

  SetGadgetText(Gadget_MySqlPassword, TestMariaDb().readerPassword);
  Raise(Gadget_MySqlPassword, EventType_LostFocus);
  AwaitListings();
  Choose(Gadget_MySqlDatabase, "wl");
  AwaitListings();
  Pick(Gadget_MySqlProgram, "HRD");
  Choose(Gadget_MySqlTable, "qsos");  // not the web logger: no dialog
  EXPECT_FALSE(IsWindow(Window_LogList));
  Pick(Gadget_MySqlProgram, "Wavelog self hosted");
  Choose(Gadget_MySqlTable, "qsos");
  ASSERT_TRUE(Gui_PumpUntil([] { return IsWindow(Window_LogList); }, 10000));
  EXPECT_EQ(Gui_TransientParentForTests(Window_LogList), Window_UserData);
  EXPECT_TRUE(IsWindowDisabled(Window_UserData));
  for (int i = 0; i < CountGadgetItems(482); ++i)
    if (GetGadgetItemText(482, i) != "Club") SetGadgetItemState(482, i, ItemState_Checked);
  Gui_ClickForTests(483);
  ASSERT_TRUE(Gui_PumpUntil([] { return GetGadgetText(Gadget_StationIds) == "3,7"; }));
  Gui_ClickForTests(Gadget_SelectMySql);
  ASSERT_TRUE(Gui_PumpUntil([] { return StandardLogSource->LogType == LogType_MySqlStation; }));
  EXPECT_EQ(StandardLogSource->Table, "qsos|3,7");
  EXPECT_EQ(StandardLogSource->Password, TestMariaDb().readerPassword);
  EXPECT_EQ(GetGadgetText(Gadget_PrefDb), "Wavelog self hosted-MySQL");

  // Saved as the profile's standard log, password sealed at rest.
  SaveUserWindow();
  _userdata_ stored;
  ASSERT_EQ(ReadUserProfileFile("DL9QXZ", stored), 1);
  const std::string port = std::to_string(TestMariaDb().port);
  EXPECT_EQ(std::to_string(stored.logprogramid) + " " + stored.PrefDB + " " + stored.Server + ":" +
                std::to_string(stored.ServerPort) + " " + stored.Database + " " + stored.Table,
            "33 Wavelog self hosted-MySQL 127.0.0.1:" + port + " wl qsos|3,7");
  EXPECT_EQ(stored.PWD, TestMariaDb().readerPassword);
  std::ifstream file(Paths->DataDir + "DL9QXZ.json");
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text.find(TestMariaDb().readerPassword), std::string::npos);

  // Loaded again: the lists are read, the choice selected, no station dialog.
  if (IsWindow(Window_UserData)) CloseWindow(Window_UserData);
  Requester_Asked();
  OpenUserWindow();
  SetGadgetText(Gadget_CallSign, "DL9QXZ");
  HandleUserWindowEvent(Window_UserData, Gadget_CallSign, EventType_Change);
  AwaitListings();
  EXPECT_EQ(GetGadgetText(Gadget_MySqlProgram), "Wavelog self hosted");
  EXPECT_EQ(GetGadgetText(Gadget_MySqlDatabase), "wl");
  EXPECT_EQ(GetGadgetText(Gadget_MySqlTable), "qsos");
  EXPECT_EQ(GetGadgetText(Gadget_StationIds), "3,7");
  Gui_PumpUntil([] { return false; }, 200);
  EXPECT_FALSE(IsWindow(Window_LogList));
  EXPECT_TRUE(Requester_Asked().empty());

  // The empty program entry names no log: refused in one box, the standard log kept.
  Pick(Gadget_MySqlProgram, "");
  Gui_ClickForTests(Gadget_SelectMySql);
  Gui_PumpUntil([] { return false; }, 200);
  asked = Requester_Asked();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, "No log program is chosen for the MySQL log.");
  EXPECT_EQ(StandardLogSource->LogType, LogType_MySqlStation);
  EXPECT_EQ(StandardLogSource->Table, "qsos|3,7");
  EXPECT_EQ(GetGadgetText(Gadget_PrefDb), "Wavelog self hosted-MySQL");
}

// The tab's port field takes any text: one that is no port is refused, by the
// listing and by the select button, before anything connects.
TEST_F(UserWindowMySqlTest, TabRefusesAPortThatIsNoPort) {
  LoadEnglishTexts();
  const testnet::FakeMySqlServer server;
  OpenUserWindow();
  ASSERT_TRUE(IsGadget(Gadget_MySqlProgram));
  const std::string port = std::to_string(server.port) + "x";
  const std::string says = "The port \"" + port + "\" is not a whole number from 1 to 65535.";
  SetGadgetText(Gadget_MySqlPort, port);
  SetGadgetText(Gadget_MySqlUser, "reader");
  SetGadgetText(Gadget_MySqlPassword, "secret");
  Raise(Gadget_MySqlPassword, EventType_LostFocus);
  auto asked = Requester_Asked();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, says);
  EXPECT_EQ(CountGadgetItems(Gadget_MySqlDatabase), 0);
  Pick(Gadget_MySqlProgram, "HRD");
  Gui_ClickForTests(Gadget_SelectMySql);
  ASSERT_TRUE(Gui_PumpUntil([] { return !Requester_Asked().empty(); }));
  EXPECT_EQ(StandardLogSource->LogType, -1);
  EXPECT_EQ(server.connections, 0);
}

// The slow server a user met, ten times quicker: the greeting after 0.4 s, the
// log-in's answer after 0.45 s and each statement after 0.9 s, all within
// their bounds; it has two databases and two tables.
testnet::MySqlScript SlowServer() {
  return {.greetingAfterMs = 400,
          .loginAfterMs = 450,
          .replies = {{.to = "SET", .afterMs = 900},
                      {.to = "SHOW DATABASES", .afterMs = 900, .columns = {"Database"}, .rows = {{"awards"}, {"other"}}},
                      {.to = "SHOW TABLES", .afterMs = 900, .columns = {"Tables_in_awards"}, .rows = {{"log"}, {"qsos"}}}}};
}

// A profile whose standard log is the web logger's table qsos, stations 3 and 7, on the server at port.
void SaveMySqlProfile(const std::string& call, int port) {
  _userdata_ u;
  u.RazE = call;
  u.logprogramid = LogType_MySqlStation;
  u.logprogram = u.PrefDB = "Wavelog self hosted-MySQL";
  u.Server = "127.0.0.1";
  u.ServerPort = port;
  u.UID = "reader";
  u.PWD = "secret";
  u.Database = "awards";
  u.Table = "qsos|3,7";
  ASSERT_EQ(WriteUserProfileFile(u), 1);
}

// What happened while the program's main loop turned until done: the ticks of
// a timer of the main window, and whether a click given at the second tick
// (into the profile window's use-proxy box) was handled.
struct Meanwhile {
  int ticks = 0;
  bool clickHandled = false;
};
Meanwhile TurnMainLoopUntil(const std::function<bool()>& done) {
  constexpr int kTimer = 7;
  Meanwhile m;
  AddWindowTimer(Window_Main, kTimer, 50);
  for (const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
       !done() && std::chrono::steady_clock::now() < end;) {
    MainLoop_Turn(5);
    if (CurrentEvent == Event_Timer && CurrentWindow == Window_Main && CurrentTimer == kTimer && ++m.ticks == 2)
      Gui_ClickForTests(Gadget_UseProxy);
  }
  RemoveWindowTimer(Window_Main, kTimer);
  m.clickHandled = GetGadgetState(Gadget_UseProxy) == 1 && !IsGadgetDisabled(Gadget_ProxyServer);
  return m;
}

// A profile with its standard log on a slow server, loaded through the main
// loop: the load itself does not wait for the server; the program goes on (a
// timer ticks, a click in the window is handled) while the databases are
// asked and then the tables, and the profile's database, table and stations
// are selected as the lists come.
TEST_F(UserWindowMySqlTest, ProfileOnASlowServerLeavesTheProgramResponsiveThenFillsTheTab) {
  LoadEnglishTexts();
  const testnet::FakeMySqlServer server(SlowServer());
  SaveMySqlProfile("DL9QXZ", server.port);
  OpenUserWindow();
  Settle();
  SetGadgetText(Gadget_CallSign, "DL9QXZ");
  PostEvent(Event_Gadget, Window_UserData, Gadget_CallSign, EventType_Change);
  Meanwhile m = TurnMainLoopUntil([] { return CountGadgetItems(Gadget_MySqlDatabase) > 0; });
  EXPECT_EQ(GetGadgetText(Gadget_MySqlPort), std::to_string(server.port));
  EXPECT_EQ(GetGadgetText(Gadget_MySqlProgram), "Wavelog self hosted");
  EXPECT_GE(m.ticks, 10);
  EXPECT_TRUE(m.clickHandled);
  EXPECT_EQ(GetGadgetText(Gadget_MySqlDatabase), "awards");
  EXPECT_EQ(CountGadgetItems(Gadget_MySqlTable), 0);  // asked on a second connection
  m = TurnMainLoopUntil([] { return CountGadgetItems(Gadget_MySqlTable) > 0; });
  EXPECT_GE(m.ticks, 10);
  EXPECT_EQ(GetGadgetText(Gadget_MySqlTable), "qsos");
  EXPECT_EQ(GetGadgetText(Gadget_StationIds), "3,7");
  EXPECT_EQ(server.connections, 2);
  AwaitListings();
  EXPECT_TRUE(Requester_Asked().empty());
  EXPECT_FALSE(IsWindow(Window_LogList));  // no station dialog
}

// An answer for fields changed since it was asked, or for a profile window
// closed and opened again since, is dropped: nothing in the lists, no message.
TEST_F(UserWindowMySqlTest, TabDropsAnAnswerForChangedFieldsOrAClosedWindow) {
  LoadEnglishTexts();
  const testnet::FakeMySqlServer server(SlowServer());
  UserData->RazE = "DL9QXZ";
  const auto fill = [&] {
    SetGadgetText(Gadget_CallSign, "DL9QXZ");
    SetGadgetText(Gadget_MySqlPort, std::to_string(server.port));
    SetGadgetText(Gadget_MySqlUser, "reader");
    SetGadgetText(Gadget_MySqlPassword, "secret");
  };
  const auto leavePassword = [] { PostEvent(Event_Gadget, Window_UserData, Gadget_MySqlPassword, EventType_LostFocus); };
  const auto listingEnded = [] { return !Worker_IsAlive(Worker_Listing); };
  OpenUserWindow();
  fill();
  leavePassword();
  TurnMainLoopUntil([&] { return server.connections == 1; });
  SetGadgetText(Gadget_MySqlUser, "someone-else");  // typed meanwhile
  TurnMainLoopUntil(listingEnded);
  Settle();
  EXPECT_EQ(CountGadgetItems(Gadget_MySqlDatabase), 0);

  SetGadgetText(Gadget_MySqlUser, "reader");
  leavePassword();
  TurnMainLoopUntil([&] { return server.connections == 2; });
  Gui_ClickForTests(Gadget_Cancel);  // closed through the main loop ...
  TurnMainLoopUntil([] { return !IsWindow(Window_UserData); });
  ASSERT_FALSE(IsWindow(Window_UserData));
  OpenUserWindow();  // ... and opened again with the same fields before the answer
  fill();
  TurnMainLoopUntil(listingEnded);
  Settle();
  EXPECT_EQ(CountGadgetItems(Gadget_MySqlDatabase), 0);
  EXPECT_EQ(server.connections, 2);
  EXPECT_TRUE(Requester_Asked().empty());
}

// A listing that waits while a field naming its server changes ends without
// its answer: no message and nothing in the lists, in the profile window's tab
// as in the MySQL log window; unchanged, its message comes. The databases wait
// on a server that answers no statement, the tables of the database selected
// on one that lists its databases and answers nothing more.
TEST_F(UserWindowMySqlTest, AnAnswerForAChangedServerIsDroppedWithItsMessage) {
  LoadEnglishTexts();
  SiteConfig_Reload(dir.WriteConf(R"({"MySqlConnectTimeoutSeconds": "1"})"));
  const testnet::FakeMySqlServer mute;
  const testnet::FakeMySqlServer noTables(testnet::MySqlScript{
      .replies = {{.to = "SET"}, {.to = "SHOW DATABASES", .columns = {"Database"}, .rows = {{"awards"}, {"other"}}}}});
  struct Fields {
    int window, server, port, user, password, database, table;
  };
  struct Asker {
    const char* name;
    Fields fields;
    std::function<void()> open;
  };
  const Asker askers[] = {
      {"profile window",
       {Window_UserData, Gadget_MySqlServer, Gadget_MySqlPort, Gadget_MySqlUser, Gadget_MySqlPassword,
        Gadget_MySqlDatabase, Gadget_MySqlTable},
       [] { OpenUserWindow(); }},
      {"MySQL log window",
       {Window_MySqlLog, kServer, kPort, kUser, kPassword, kDatabase, kTable},
       [] {
         CurrentLogSource->Server.clear();
         BuildMySqlLogWindow(0);
       }},
  };
  struct Change {
    const char* what;
    bool tables;           // the tables of the selected database wait, else the databases
    int Fields::*field;    // nullptr: nothing changes
    std::string from, to;  // from "": as filled
  };
  const Change changes[] = {
      {"nothing", false, nullptr, "", ""},
      {"nothing", true, nullptr, "", ""},
      {"server", false, &Fields::server, "", "127.0.0.2"},
      // Two texts of the one address where the server listens.
      {"server, read as the same address", false, &Fields::server, "127.0.0.1", "127.0.0.01"},
      {"port", false, &Fields::port, "", "3306"},
      {"user", false, &Fields::user, "", "someone-else"},
      {"password", false, &Fields::password, "", "another"},
      {"server", true, &Fields::server, "", "127.0.0.2"},
      {"port", true, &Fields::port, "", "3306"},
      {"user", true, &Fields::user, "", "someone-else"},
      {"password", true, &Fields::password, "", "another"},
      {"database", true, &Fields::database, "", "other"},
  };
  for (const Asker& a : askers)
    for (const Change& c : changes) {
      SCOPED_TRACE(std::string(a.name) + ", " + (c.tables ? "tables" : "databases") + ", changed: " + c.what);
      const Fields& f = a.fields;
      const testnet::FakeMySqlServer& server = c.tables ? noTables : mute;
      const int connected = server.connections;
      a.open();
      SetGadgetText(f.server, "127.0.0.1");
      SetGadgetText(f.port, std::to_string(server.port));
      SetGadgetText(f.user, "reader");
      SetGadgetText(f.password, "secret");
      if (c.field && !c.from.empty()) SetGadgetText(f.*c.field, c.from);
      PostEvent(Event_Gadget, f.window, f.password, EventType_LostFocus);  // the password field left
      // Asked: the databases, or once they came the tables of the one selected.
      TurnMainLoopUntil([&] { return server.connections == connected + (c.tables ? 2 : 1); });
      ASSERT_TRUE(Worker_IsAlive(Worker_Listing));
      if (c.field) SetGadgetText(f.*c.field, c.to);
      TurnMainLoopUntil([] { return !Worker_IsAlive(Worker_Listing); });
      Settle();
      const auto asked = Requester_Asked();
      if (c.field) {
        EXPECT_TRUE(asked.empty()) << asked[0].text;
      } else {
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_NE(asked[0].text.find("the server at 127.0.0.1:" + std::to_string(server.port) + " did not answer"),
                  std::string::npos)
            << asked[0].text;
      }
      EXPECT_EQ(CountGadgetItems(c.tables ? f.table : f.database), 0);
      CloseWindow(f.window);
      Settle();
    }
}

int g_messageOver = -2;
int g_messages = 0;
void NoteMessageOver(int transientFor) {
  g_messageOver = transientFor;
  ++g_messages;
}

// A listing's message that comes while another window (About) is active goes
// over the window that asked: the profile window or the MySQL log window.
TEST_F(UserWindowMySqlTest, ALateMessageOfAListingComesOverTheWindowThatAsked) {
  LoadEnglishTexts();
  SiteConfig_Reload(dir.WriteConf(R"({"MySqlConnectTimeoutSeconds": "1"})"));
  const testnet::FakeMySqlServer mute;  // takes the log-in, then answers nothing
  const std::string port = std::to_string(mute.port);
  struct Asker {
    const char* name;
    int window;
    std::function<void()> ask;
  };
  const Asker askers[] = {
      {"profile window", Window_UserData,
       [&] {
         OpenUserWindow();
         SetGadgetText(Gadget_MySqlPort, port);
         SetGadgetText(Gadget_MySqlUser, "reader");
         SetGadgetText(Gadget_MySqlPassword, "secret");
         PostEvent(Event_Gadget, Window_UserData, Gadget_MySqlPassword, EventType_LostFocus);
       }},
      {"MySQL log window", Window_MySqlLog,
       [&] {
         CurrentLogSource->Server.clear();
         BuildMySqlLogWindow(0);
         SetGadgetText(kPort, port);
         SetGadgetText(kUser, "reader");
         SetGadgetText(kPassword, "secret");
         ListMySqlLogDatabases();
       }},
  };
  Requester_Script(false);
  Gui_CloseRequestersForTests(NoteMessageOver);
  for (const Asker& a : askers) {
    SCOPED_TRACE(a.name);
    g_messageOver = -2;
    g_messages = 0;
    a.ask();
    TurnMainLoopUntil([] { return Worker_IsAlive(Worker_Listing); });
    OpenWindow(Window_About, 0, 0, 200, 100, "About", WindowFlag_SystemMenu, Window_Main);
    SetActiveWindow(Window_About);
    TurnMainLoopUntil([] { return g_messages > 0; });
    EXPECT_EQ(g_messageOver, a.window);
    EXPECT_EQ(g_messages, 1);
    AwaitListings();
    CloseWindow(Window_About);
    CloseWindow(a.window);
  }
  Gui_CloseRequestersForTests(nullptr);
  Requester_Script(true);
}

// The connection fields of the profile window's MySQL tab and of the MySQL
// log window, with what opens the window and makes its fields typable, and
// its button that takes the fields' choice.
struct MySqlAsker {
  const char* name;
  int window, server, port, user, password, database, confirm;
  int listsOnLeaving;  // a field whose edit and leaving make a listing
  std::function<void()> open;
};
const MySqlAsker kMySqlAskers[] = {
    {"profile window", Window_UserData, Gadget_MySqlServer, Gadget_MySqlPort, Gadget_MySqlUser, Gadget_MySqlPassword,
     Gadget_MySqlDatabase, Gadget_SelectMySql, Gadget_MySqlPassword,
     [] {
       OpenUserWindow();
       SetActiveWindow(Window_UserData);
       SetGadgetState(Gadget_UserPanel, 2);  // the log-book tab, its MySQL page
       SetGadgetState(Gadget_LogPanel, 1);
       SetGadgetState(Gadget_MySqlProgram, 1);  // HRD
     }},
    {"MySQL log window", Window_MySqlLog, kServer, kPort, kUser, kPassword, kDatabase, kOk, kServer,
     [] {
       CurrentLogSource->Server.clear();
       BuildMySqlLogWindow(0);
       SetActiveWindow(Window_MySqlLog);
       SetGadgetState(kProgram, 0);  // HRD
     }},
};

// Turns the program's main loop for ms milliseconds.
void TurnMainLoopFor(int ms) {
  for (const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
       std::chrono::steady_clock::now() < end;)
    MainLoop_Turn(5);
}

// A server typed with a part missing, or otherwise no address, is refused
// before anything connects: leaving the fields says so in one box naming what
// was typed, key by key (where the listing used to connect to 0.0.0.0, this
// machine, and name that), and so does the window's button, which takes
// nothing, also when clicked straight from a field. A bad port beside it is
// not said too; a port with a letter typed into it is refused as typed. The
// same fields with a whole address list.
TEST_F(UserWindowMySqlTest, AServerThatIsNoAddressIsRefusedInOneBoxBeforeAnyConnection) {
  LoadEnglishTexts();
  const testnet::FakeMySqlServer fake(
      testnet::MySqlScript{.replies = {{.to = "SET"},
                                       {.to = "SHOW DATABASES", .columns = {"Database"}, .rows = {{"awards"}}},
                                       {.to = "SHOW TABLES", .columns = {"Tables_in_awards"}, .rows = {{"log"}}}}});
  constexpr const char* kRule =
      ": a server is four whole numbers from 0 to 255 with dots between, such as 127.0.0.1, or a host name.";
  struct Typed {
    std::string server, port, says;
  };
  const std::string port = std::to_string(fake.port);
  const auto named = [&](const std::string& server, const char* why) {
    return "The server address \"" + server + "\" is " + why + kRule;
  };
  const Typed typed[] = {
      {"10.0.0", port, named("10.0.0", "incomplete")},
      {"10.0.0.", port, named("10.0.0.", "incomplete")},
      {"10..0.1", port, named("10..0.1", "incomplete")},
      {"256.1.1.1", port, named("256.1.1.1", "out of range")},
      {"::1x", port, named("::1x", "malformed")},
      {"", port, std::string("No server address is given") + kRule},
      {"10.0.0", "70000", named("10.0.0", "incomplete")},
      {"127.0.0.1", port.substr(0, 1) + "o" + port.substr(1), "The port \"" + port.substr(0, 1) + "o" +
                                                                 port.substr(1) + "\" is not a whole number from 1 to 65535."},
  };
  for (const MySqlAsker& a : kMySqlAskers)
    for (const Typed& t : typed) {
      SCOPED_TRACE(std::string(a.name) + ", server \"" + t.server + "\" port " + t.port);
      a.open();
      Settle();
      CurrentLogSource->LogType = LogType_Adif;
      ResetLogSource(*StandardLogSource);
      TypeKeys(a.server, t.server);
      ASSERT_EQ(GetGadgetText(a.server), t.server);
      TypeKeys(a.port, t.port);
      ASSERT_EQ(GetGadgetText(a.port), t.port);
      TypeInto(a.user, "reader");
      TypeInto(a.password, "secret");
      Requester_Asked();
      SetActiveGadget(a.database);  // the fields left
      TurnMainLoopFor(100);
      EXPECT_FALSE(Worker_IsAlive(Worker_Listing));
      std::vector<RequesterRecord> asked = Requester_Asked();
      ASSERT_EQ(asked.size(), 1u);
      EXPECT_EQ(asked[0].text, t.says);
      EXPECT_EQ(asked[0].style & MB_IconError, MB_IconError);
      EXPECT_EQ(CountGadgetItems(a.database), 0);
      // The button says it in its one box and takes nothing.
      const auto confirm = [&] {
        Gui_ClickForTests(a.confirm);
        TurnMainLoopFor(100);
        const std::vector<RequesterRecord> said = Requester_Asked();
        ASSERT_EQ(said.size(), 1u);
        EXPECT_EQ(said[0].text, t.says);
        EXPECT_TRUE(IsWindow(a.window));
        EXPECT_EQ(StandardLogSource->LogType, LogType_None);
        EXPECT_EQ(CurrentLogSource->LogType, LogType_Adif);
        EXPECT_FALSE(Worker_IsAlive(Worker_Reader));
      };
      confirm();
      // Clicked straight from the field whose leaving makes a listing.
      TypeInto(a.listsOnLeaving, a.listsOnLeaving == a.password ? "secret" : t.server);
      confirm();
      EXPECT_EQ(fake.connections, 0);
      CloseWindow(a.window);
      Settle();
    }
  int connected = 0;
  for (const MySqlAsker& a : kMySqlAskers) {
    SCOPED_TRACE(a.name);
    a.open();
    Settle();
    TypeInto(a.server, "127.0.0.1");
    TypeInto(a.port, port);
    TypeInto(a.user, "reader");
    TypeInto(a.password, "secret");
    SetActiveGadget(a.database);
    EXPECT_TRUE(Gui_PumpUntil([&] { return CountGadgetItems(a.database) == 1; }, 30000));
    EXPECT_EQ(GetGadgetItemText(a.database, 0), "awards");
    EXPECT_GT(fake.connections, connected);
    connected = fake.connections;
    AwaitListings();
    Requester_Asked();
    CloseWindow(a.window);
    Settle();
  }
}

// Stand-ins that list their databases and tables, at one port on several
// addresses of this machine.
struct StandInsAtOnePort {
  std::vector<std::string> addresses;
  std::vector<std::unique_ptr<testnet::FakeMySqlServer>> at;
  int port = 0;
  explicit StandInsAtOnePort(std::vector<std::string> where) : addresses(std::move(where)) {
    const testnet::MySqlScript script{
        .replies = {{.to = "SET"},
                    {.to = "SHOW DATABASES", .columns = {"Database"}, .rows = {{"awards"}}},
                    {.to = "SHOW TABLES", .columns = {"Tables_in_awards"}, .rows = {{"log"}}}}};
    // The free port of the first address may be taken at another; then again.
    for (int attempt = 0; attempt < 20 && at.size() < addresses.size(); ++attempt) {
      at.clear();
      for (const std::string& a : addresses) {
        at.push_back(std::make_unique<testnet::FakeMySqlServer>(script, a, at.empty() ? 0 : port));
        if (at.size() == 1) port = at[0]->port;
        if (at.back()->port == 0 || at.back()->port != port) break;
      }
      if (at.back()->port == 0 || at.back()->port != port) at.pop_back();
    }
  }
  // The connections each stand-in has seen, in the order of the addresses.
  std::vector<int> Connections() const {
    std::vector<int> n;
    for (const auto& s : at) n.push_back(s->connections);
    return n;
  }
};

// What the server field holds is what was typed key by key, and a listing
// connects to that address alone: stand-ins listen at one port on 127.0.0.1,
// 127.0.0.10, 127.0.0.25 and ::1, and only the one typed whole sees a
// connection. The field used to drop the keys it did not take, and the
// program acted on the rest: "127.0.0.256" became 127.0.0.25, which was
// connected to, "127.0.0.010" became 127.0.0.1, "127.0..1" was named
// "127.0.1", "::1" "1", and "localhost" left the field as it was. A host name
// is looked up and reached at the port typed (over TCP: "localhost" is no
// local socket).
TEST_F(UserWindowMySqlTest, ATypedServerIsKeptAndOnlyTheAddressTypedWholeIsConnectedTo) {
  LoadEnglishTexts();
  const std::vector<std::string> addresses = {"127.0.0.1", "127.0.0.10", "127.0.0.25", "::1"};
  const StandInsAtOnePort standIns(addresses);
  ASSERT_EQ(standIns.at.size(), addresses.size()) << "no port free on every address";
  const std::string port = std::to_string(standIns.port);
  constexpr const char* kRule =
      ": a server is four whole numbers from 0 to 255 with dots between, such as 127.0.0.1, or a host name.";
  struct Typed {
    std::string server;
    std::vector<std::string> reached;  // the stand-ins of which one sees the connections; none: refused
    std::string says;                  // the one box of a refused server
  };
  const auto named = [&](const std::string& server, const char* why) {
    return "The server address \"" + server + "\" is " + why + kRule;
  };
  const Typed typed[] = {
      {"127.0.0.1", {"127.0.0.1"}, ""},
      {"127.0.0.10", {"127.0.0.10"}, ""},
      {"127.0.0.010", {"127.0.0.10"}, ""},  // decimal, never octal (127.0.0.8)
      {"127.0.0.256", {}, named("127.0.0.256", "out of range")},
      {"127.0..1", {}, named("127.0..1", "incomplete")},
      {"::1", {"::1"}, ""},
      {"localhost", {"127.0.0.1", "::1"}, ""},  // whichever the name is looked up as first
  };
  for (const MySqlAsker& a : kMySqlAskers)
    for (const Typed& t : typed) {
      SCOPED_TRACE(std::string(a.name) + ", server \"" + t.server + "\"");
      a.open();
      Settle();
      TypeKeys(a.server, t.server);
      ASSERT_EQ(GetGadgetText(a.server), t.server);
      TypeInto(a.port, port);
      TypeInto(a.user, "reader");
      TypeInto(a.password, "secret");
      Requester_Asked();
      const std::vector<int> before = standIns.Connections();
      SetActiveGadget(a.database);  // the fields left
      TurnMainLoopFor(100);
      AwaitListings();
      const std::vector<RequesterRecord> asked = Requester_Asked();
      if (t.reached.empty()) {
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].text, t.says);
        EXPECT_EQ(CountGadgetItems(a.database), 0);
      } else {
        EXPECT_TRUE(asked.empty()) << asked[0].text;
        ASSERT_EQ(CountGadgetItems(a.database), 1);
        EXPECT_EQ(GetGadgetItemText(a.database, 0), "awards");
      }
      const std::vector<int> after = standIns.Connections();
      int seen = 0;
      for (size_t i = 0; i < addresses.size(); ++i) {
        const bool mayReach = std::find(t.reached.begin(), t.reached.end(), addresses[i]) != t.reached.end();
        if (!mayReach) {
          EXPECT_EQ(after[i], before[i]) << addresses[i];
        }
        seen += after[i] - before[i];
      }
      EXPECT_EQ(seen > 0, !t.reached.empty());
      CloseWindow(a.window);
      Settle();
    }
}

std::atomic<int> g_boxesShown{0};
void CountShownBox(const std::string&, const std::string&) { ++g_boxesShown; }

// One listing brings at most one box. A listing's box, shown for real, takes
// the focus from the password field the listing was asked from; that focus
// change used to count as leaving the field, which asked again and brought the
// same box a listing's time later. Asked from the field with the focus in it
// (as when a profile or a stored source fills the fields), answered by the
// user at once, each time: a server that refuses, and an address refused
// before any connection.
TEST_F(UserWindowMySqlTest, OneListingBringsAtMostOneBox) {
  LoadEnglishTexts();
  const int closed = testnet::ClosedPort();
  struct Fault {
    const char* name;
    std::string server, says;
  } const faults[] = {
      {"nothing listens", "127.0.0.1", "No MySQL server answers at 127.0.0.1:" + std::to_string(closed) + "."},
      {"a number missing", "10.0.0", "The server address \"10.0.0\" is incomplete"},
  };
  const std::function<void()> list[] = {UserWindow_ListMySqlDatabases, ListMySqlLogDatabases};
  Requester_Script(false);
  Gui_AnswerMessageBoxesForTests(CountShownBox);
  for (size_t w = 0; w < std::size(kMySqlAskers); ++w)
    for (const Fault& f : faults)
      for (int round = 0; round < 4; ++round) {
        const MySqlAsker& a = kMySqlAskers[w];
        SCOPED_TRACE(std::string(a.name) + ", " + f.name + ", round " + std::to_string(round));
        a.open();
        Settle();
        TypeInto(a.server, f.server);
        TypeInto(a.port, std::to_string(closed));
        TypeInto(a.user, "reader");
        TypeInto(a.password, "secret");
        ASSERT_EQ(GetActiveGadget(), a.password);
        g_boxesShown = 0;
        list[w]();
        ASSERT_TRUE(Gui_PumpUntil([] { return g_boxesShown > 0 && !Worker_IsAlive(Worker_Listing); }, 30000));
        TurnMainLoopFor(1000);  // longer than a listing of this server takes
        EXPECT_EQ(g_boxesShown, 1);
        EXPECT_FALSE(Worker_IsAlive(Worker_Listing));
        CloseWindow(a.window);
        Settle();
      }
  Gui_AnswerMessageBoxesForTests(nullptr);
  Requester_Script(true);
}

// What the profile file of DL9QXZ stores of the standard log.
std::string StoredMySqlLog() {
  _userdata_ stored;
  if (ReadUserProfileFile("DL9QXZ", stored) != 1) return "none";
  return std::to_string(stored.logprogramid) + " " + stored.PrefDB + " " + stored.Database + " " + stored.Table;
}

// The tab's select button takes a log only once it opens as its read would
// open it: a program, a database and a table chosen, the table one of the
// program's (with a station, for the web logger). Each refusal is said in one box over
// the window and leaves the log-book field, the standard log and, after Save,
// the stored profile as they were, also once a log has been taken; a log that
// opens is taken and stored.
TEST_F(UserWindowMySqlTest, TabTakesOnlyALogThatOpens) {
  TC_NEED_MARIADB();
  Seed();
  TestMariaDb().Admin(MixwMySqlLogSql("tabmixw", {"DL1QXA", "F5QXB"}));
  const std::string port = std::to_string(TestMariaDb().port);
  const auto open = [&] {
    OpenUserWindow();
    SetGadgetText(Gadget_CallSign, "DL9QXZ");
    PostEvent(Event_Gadget, Window_UserData, Gadget_CallSign, EventType_Change);
    TurnMainLoopFor(300);
    AwaitListings();
    SetGadgetText(Gadget_FullName, "Test Operator");
    SetGadgetText(Gadget_Email, "op@example.org");
    SetGadgetText(Gadget_MySqlPort, port);
    SetGadgetText(Gadget_MySqlUser, TestMariaDb().readerUser);
    SetGadgetText(Gadget_MySqlPassword, TestMariaDb().readerPassword);
    Raise(Gadget_MySqlPassword, EventType_LostFocus);
    AwaitListings();
    Requester_Asked();
  };
  const auto save = [] {
    Gui_ClickForTests(Gadget_Save);
    TurnMainLoopUntil([] { return !IsWindow(Window_UserData) || IsWindowHidden(Window_UserData); });
    if (IsWindow(Window_UserData)) CloseWindow(Window_UserData);
  };
  // Select pressed on program, database and table ("": none chosen): the boxes that came.
  const auto select = [&](const std::string& program, const std::string& database, const std::string& table) {
    Pick(Gadget_MySqlProgram, program);
    if (database.empty()) {
      SetGadgetState(Gadget_MySqlDatabase, -1);
    } else {
      Choose(Gadget_MySqlDatabase, database);
      AwaitListings();
    }
    if (table.empty())
      SetGadgetState(Gadget_MySqlTable, -1);
    else
      Pick(Gadget_MySqlTable, table);  // picked without its event: the web logger's station dialog stays shut
    Requester_Asked();
    Gui_ClickForTests(Gadget_SelectMySql);
    TurnMainLoopFor(100);
    TurnMainLoopUntil([] { return !Worker_AnyAlive(); });
    Settle();
    EXPECT_FALSE(IsWindowDisabled(Window_UserData));
    std::vector<std::string> boxes;
    for (const RequesterRecord& r : Requester_Asked()) boxes.push_back(r.text);
    return boxes;
  };
  struct Case {
    const char* name;
    std::string program, database, table, says;
  } const cases[] = {
      {"no database chosen", "MixW3", "", "", "No database is chosen on the MySQL server at 127.0.0.1:" + port + "."},
      {"no table chosen", "MixW3", "tabmixw", "", "No MixW3 log table is chosen in the database \"tabmixw\"."},
      {"a table of another program", "HRD", "tabmixw", "Log",
       "The database \"tabmixw\" holds no HRD logbook table \"Log\": the column \"COL_CALL\" is missing."},
      {"the web logger's table without a station", "Wavelog self hosted", "wl", "qsos",
       "No Wavelog station profile is chosen in the database \"wl\"."},
      {"no program chosen", "", "", "", "No log program is chosen for the MySQL log."},
  };
  const auto refuseEach = [&](const std::string& field, const LogSource& source) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      EXPECT_EQ(select(c.program, c.database, c.table), std::vector<std::string>{c.says});
      EXPECT_EQ(GetGadgetText(Gadget_PrefDb), field);
      EXPECT_EQ(StandardLogSource->LogType, source.LogType);
      EXPECT_EQ(StandardLogSource->Database, source.Database);
      EXPECT_EQ(StandardLogSource->Table, source.Table);
    }
  };
  open();
  refuseEach("", *StandardLogSource);
  save();
  EXPECT_EQ(StoredMySqlLog(), std::to_string(LogType_None) + "   ");

  open();
  EXPECT_EQ(select("MixW3", "tabmixw", "Log"), std::vector<std::string>{});
  EXPECT_EQ(GetGadgetText(Gadget_PrefDb), "MixW3-MySQL");
  const LogSource chosen = *StandardLogSource;
  EXPECT_EQ(chosen.LogType, LogType_MySqlMixw);
  EXPECT_EQ(chosen.Table, "Log");
  refuseEach("MixW3-MySQL", chosen);
  save();
  const std::string stored = std::to_string(LogType_MySqlMixw) + " MixW3-MySQL tabmixw Log";
  EXPECT_EQ(StoredMySqlLog(), stored);

  open();
  EXPECT_EQ(GetGadgetText(Gadget_PrefDb), "MixW3-MySQL");
  refuseEach("MixW3-MySQL", *StandardLogSource);
  save();
  EXPECT_EQ(StoredMySqlLog(), stored);
}

// The check of the tab's choice is bounded as a listing is, and the program
// goes on meanwhile, the profile window held: on a server that lists its
// databases and tables and answers no count, the choice ends after the
// connect time-out with one box. A choice without its database connects to
// nothing.
TEST_F(UserWindowMySqlTest, TabChoiceOnASilentServerEndsInItsTimeWithOneBox) {
  LoadEnglishTexts();
  SiteConfig_Reload(dir.WriteConf(R"({"MySqlConnectTimeoutSeconds": "1"})"));
  const testnet::FakeMySqlServer server(testnet::MySqlScript{
      .replies = {{.to = "SET"},
                  {.to = "SHOW DATABASES", .columns = {"Database"}, .rows = {{"awards"}}},
                  {.to = "SHOW TABLES", .columns = {"Tables_in_awards"}, .rows = {{"Log"}}}}});
  OpenUserWindow();
  SetGadgetText(Gadget_MySqlPort, std::to_string(server.port));
  SetGadgetText(Gadget_MySqlUser, "reader");
  SetGadgetText(Gadget_MySqlPassword, "secret");
  Pick(Gadget_MySqlProgram, "MixW3");
  std::vector<RequesterRecord> asked;
  const auto boxCame = [&] {
    for (RequesterRecord& r : Requester_Asked()) asked.push_back(std::move(r));
    return !asked.empty();
  };
  Gui_ClickForTests(Gadget_SelectMySql);
  TurnMainLoopUntil(boxCame);
  TurnMainLoopFor(300);
  boxCame();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, "No database is chosen on the MySQL server at 127.0.0.1:" + std::to_string(server.port) + ".");
  EXPECT_EQ(server.connections, 0);

  Raise(Gadget_MySqlPassword, EventType_LostFocus);
  AwaitListings();
  Choose(Gadget_MySqlDatabase, "awards");
  AwaitListings();
  Pick(Gadget_MySqlTable, "Log");
  Requester_Asked();
  const int listed = server.connections;
  const auto start = std::chrono::steady_clock::now();
  Gui_ClickForTests(Gadget_SelectMySql);
  TurnMainLoopUntil([&] { return server.connections > listed; });
  EXPECT_TRUE(IsWindowDisabled(Window_UserData));
  asked.clear();
  const Meanwhile m = TurnMainLoopUntil(boxCame);
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_GE(m.ticks, 5);
  EXPECT_LT(took, std::chrono::seconds(60));  // its own bound, not the read's 600 s
  TurnMainLoopFor(300);
  boxCame();
  EXPECT_FALSE(IsWindowDisabled(Window_UserData));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, "The log cannot be counted: the server at 127.0.0.1:" + std::to_string(server.port) +
                               " did not answer a statement within 1 second.");
  EXPECT_EQ(StandardLogSource->LogType, LogType_None);
  EXPECT_EQ(GetGadgetText(Gadget_PrefDb), "");
}

}  // namespace
