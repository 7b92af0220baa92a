// Opening a log: the requester, the reader and the check behind it, the busy
// toolbar, the online award check, the kinds of the log-type menu, logs picked
// inside a file, the standard log, and the reset of the previous check.
#include "../net/Standin.h"
#include "app/MainLoop.h"
#include "checkdb/CheckDatabase.h"
#include "controls/ItemBar.h"
#include "core/Constants.h"
#include "core/GlobalRecords.h"
#include "core/Utilities.h"
#include "core/gui/GuiRecords.h"
#include "core/gui/Workers.h"
#include "foundation/SiteConfig.h"
#include "platform/CustomEvents.h"
#include "platform/gui/Gui.h"
#include "platform/gui/Requesters.h"
#include "platform/gui/WorkerQueue.h"
#include "profile/Profile.h"
#include "ui/LogSources.h"
#include "ui/MainWindow.h"
#include "MainLoopRun.h"
#include "DbaseFiles.h"
#include "MariaDbServer.h"
#include "SqlLogBooks.h"
#include "TempDataDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The toolbar buttons a log being opened and checked keeps disabled, by the command they post.
const int kBusyCommands[] = {Menu_OpenStandardLog, Menu_OpenLog,      Menu_CheckMyAwards, Menu_MyAwards,
                             Menu_Statistics,      Menu_AwardFilter, Menu_Managers};

struct OpenLogTest : ::testing::Test {
  TempDataDir dir;

  void SetUp() override {
    dir.Create("openlog");
    // The sample site settings with every server of the award check at a closed
    // local port: a check that ran says so in its boxes, and nothing leaves the machine.
    nlohmann::json conf = nlohmann::json::parse(standin::ReadFile(TC_SOURCE_DIR "/trophycheck.conf.sample"));
    conf["ApplicationServerHosts"] = {"127.0.0.1:1"};
    conf["DefaultAppServerHost"] = "127.0.0.1:1";
    conf["ClubDatabasePresetKey"] = "clubs";
    dir.Load(dir.WriteConf(conf.dump()));
    ProgramState->MySQL["clubs"] = MYSQL_S{"127.0.0.1", "reader", "", "clubs", 1, 0};
    fs::create_directories(dir.root / "data");
    Paths->DataDir = (dir.root / "data").string() + "/";
    UserData->RazE = "DL9QXZ";
    UserData->ZizIreri = "DL9QXZ";
    ASSERT_EQ(WriteUserProfileFile(*UserData), 1);  // the operator's profile, as it was loaded
    UserData->checked[0] = 1;
    Clubs->AwardPanels.assign(ClubCount, std::vector<panel>(20));
    Gui_ResetForTests();
    if (!GuiMetrics) GuiMetrics = CreateGuiMetrics();
    OpenWindow(Window_Main, 0, 0, 800, 500, "main", 0);
    // The main window's toolbar: its buttons in bar order, all enabled.
    ProgramState->hTb = IBG_Create(0, 0, 800, 30, 0, Window_Main);
    for (int i = 0; i < 20; ++i) IBG_AddButton(ProgramState->hTb, "", 0, 0, 0);
    CreateStatusBar(StatusBar_Main, Window_Main);
    AddStatusBarField(300);
    AddStatusBarField(100);
    AddStatusBarField(StatusField_Stretch);
    Requester_Script(true);
  }
  void TearDown() override {
    Worker_StopAll();
    CloseCheckDatabase(true);
    Requester_Script(false);
    Gui_ResetForTests();
    dir.Stop();
  }

  std::string Write(const std::string& name, const std::string& text) {
    const fs::path p = dir.root / name;
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
  }

  std::vector<int> RunCheck() { return TurnUntilChecked(); }

  // Button numbers of the busy commands that are disabled now, and of those that are not.
  static std::vector<int> BusyButtons(bool disabled) {
    const ItemBar* bar = IBG_Of(ProgramState->hTb);
    std::vector<int> out;
    for (int command : kBusyCommands) {
      const int button = ToolbarButtonNumber(command);
      const ItemBarItem& item = bar->items.at(static_cast<size_t>(IBG_FindItem(ProgramState->hTb, button)));
      if (((item.itemState & IBG_ItemDisabled) != 0) == disabled) out.push_back(button);
    }
    return out;
  }
  // Every busy button off: a log is being opened or read.
  static bool ToolbarBusy() { return BusyButtons(false).empty(); }
  // Every busy button on again.
  static bool ToolbarFree() { return BusyButtons(true).empty(); }
};

// n CW contacts of distinct calls, as ADIF or as ADX.
std::string Contacts(int n, bool adx) {
  std::string out = adx ? "<?xml version=\"1.0\"?>\n<ADX><RECORDS>\n" : "test <EOH>\n";
  for (int i = 0; i < n; ++i) {
    const std::string call = "DL" + std::to_string(i % 10) + "Q" + std::string(1, static_cast<char>('A' + i / 10 % 26)) +
                             std::string(1, static_cast<char>('A' + i / 260 % 26)) + std::string(1, static_cast<char>('A' + i / 6760 % 26));
    if (adx)
      out += "<RECORD><CALL>" + call + "</CALL><QSO_DATE>20240301</QSO_DATE><TIME_ON>1200</TIME_ON><BAND>20M</BAND>"
             "<MODE>CW</MODE></RECORD>\n";
    else
      out += "<CALL:" + std::to_string(call.size()) + ">" + call +
             " <QSO_DATE:8>20240301 <TIME_ON:4>1200 <BAND:3>20M <MODE:2>CW <EOR>\n";
  }
  return out + (adx ? "</RECORDS></ADX>\n" : "");
}

TEST_F(OpenLogTest, AdifThenAdxAreReadAndChecked) {
  const std::string adif = Write("log.adi", Contacts(10000, false));
  const std::string adx = Write("log.adx", Contacts(10000, true));

  Requester_PushAnswer(adif);
  OpenLog(LogType_Adif);
  EXPECT_TRUE(ToolbarBusy());
  EXPECT_EQ(CurrentLogSource->LogType, LogType_Adif);
  EXPECT_EQ(CurrentLogSource->File, adif);
  EXPECT_EQ(CurrentLogSource->Port, 3306);
  auto asked = Requester_Asked();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].kind, "open");
  EXPECT_EQ(asked[0].title, LangText("[windows]_winopenlog"));
  ASSERT_TRUE(Worker_IsAlive(Worker_Reader));
  // A second open while the reader runs is refused in a box and changes
  // nothing, not even the toolbar (a button put back on by hand stays on, and
  // no button goes on).
  const int openButton = ToolbarButtonNumber(Menu_OpenLog);
  IBG_DisableItem(ProgramState->hTb, openButton, 0);
  OpenLog(LogType_Adx);
  OpenLog(0);
  asked = Requester_Asked();
  ASSERT_EQ(asked.size(), 2u);
  for (const RequesterRecord& r : asked) {
    EXPECT_EQ(r.kind, "message");
    EXPECT_EQ(r.text, "A log is being checked. Choose the log again once its results are shown.");
  }
  EXPECT_EQ(BusyButtons(false), std::vector<int>{openButton});
  IBG_DisableItem(ProgramState->hTb, openButton, 1);
  EXPECT_EQ(CurrentLogSource->File, adif);
  std::vector<int> events = RunCheck();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front(), Event_LogLoaded);
  EXPECT_NE(std::find(events.begin(), events.end(), Event_CheckDone), events.end());
  EXPECT_EQ(ProgramState->ldbrows, 10000);
  EXPECT_TRUE(ToolbarFree());
  EXPECT_TRUE(Requester_Asked().empty());  // no box: the award check ran earlier (checked[0] is 1)

  Requester_PushAnswer(adx);
  OpenLog(LogType_Adx);
  EXPECT_EQ(CurrentLogSource->LogType, LogType_Adx);
  EXPECT_EQ(CurrentLogSource->File, adx);
  events = RunCheck();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front(), Event_LogLoaded);
  EXPECT_NE(std::find(events.begin(), events.end(), Event_CheckDone), events.end());
  EXPECT_EQ(ProgramState->ldbrows, 10000);
}

TEST_F(OpenLogTest, CancelledRequesterAfterACheckLeavesTheWindowClearedAndTheToolbarEnabled) {
  // The award check asks the stand-in application server, whose club database
  // does not answer: no club counts as checked.
  standin::Server srv;
  ASSERT_FALSE(standin::CertDir().empty());
  ASSERT_TRUE(srv.Start());
  srv.Script({{"/awardcheck.php", {{"body", "Could not connect the database!"}}}});
  SiteConfig_Reload(srv.WriteConfig({{"ClubDatabasePresetKey", "clubs"}}));
  const auto awardChecks = [&srv] {
    int n = 0;
    for (const nlohmann::json& r : srv.Requests())
      if (r.value("path", "").rfind("/awardcheck.php?call=DL9QXZ&club=", 0) == 0) ++n;
    return n;
  };
  UserData->checked[0] = 0;
  for (int club = 1; club < ClubCount; ++club) Requester_PushAnswer("1");  // each club's error box: OK
  Requester_PushAnswer(Write("log.adi", Contacts(5, false)));
  OpenLog(LogType_Adif);
  RunCheck();
  ASSERT_NE(ProgramState->ldb, nullptr);
  const int firstCheck = awardChecks();
  EXPECT_EQ(firstCheck, ClubCount - 1);  // every club but 30MDG
  CurrentLogSource->TabStates[3] = "tab";
  IBG_DisableItem(ProgramState->hTb, -2, 1);  // whatever was off before
  Requester_Asked();
  OpenLog(LogType_Adif);  // no answer: cancelled
  EXPECT_TRUE(ToolbarFree());
  EXPECT_EQ(awardChecks(), 2 * firstCheck);  // checked[0] below 1: the award check runs each time
  EXPECT_EQ(ProgramState->ldb, nullptr);  // the reset ran before the question
  EXPECT_EQ(CurrentLogSource->TabStates[3], "");
  EXPECT_FALSE(Worker_AnyAlive());
}

TEST_F(OpenLogTest, EveryFileKindOfTheMenuAsksForItsFile) {
  // The kinds read from a file, those whose logs are picked inside it included:
  // each asks for its file, a cancel reads nothing and frees the toolbar.
  const int64_t types[] = {LogType_Adif,    LogType_Adx,         LogType_AcLog,     LogType_AirlinkExpress,
                           LogType_BkLog,   LogType_CheckLogMdb, LogType_Digipan,   LogType_DxKeeper,
                           LogType_DxBase,  LogType_Hamlog32,    LogType_HamOffice, LogType_HrdMdb,
                           LogType_Log4OmSqlite, LogType_Log4OmV2, LogType_LogHx,   LogType_MixwText,
                           LogType_MixwMdb, LogType_Mixw4,       LogType_Swisslog,  LogType_Kx0qlbLog,
                           LogType_VqLog,   LogType_HrdSql};
  for (int64_t type : types) {
    IBG_DisableItem(ProgramState->hTb, -2, 1);
    OpenLog(static_cast<int>(type));
    const auto asked = Requester_Asked();
    ASSERT_EQ(asked.size(), 1u) << type;
    EXPECT_EQ(asked[0].kind, "open") << type;
    EXPECT_EQ(GetStatusBarText(StatusBar_Main, StatusField_Flag), "") << type;
    EXPECT_TRUE(ToolbarFree()) << type;
  }
  EXPECT_FALSE(Worker_AnyAlive());
  EXPECT_EQ(CurrentLogSource->LogType, LogType_None);
}

TEST_F(OpenLogTest, LogHxLogsArePickedInsideTheFileAndRead) {
  // A real Access file stands in for a LogHX file: its tables are the logs offered.
  const std::string sample = std::string(TC_SHARED_DIR) + "/real-logs/more/generic-jackcess/testV1997.mdb";
  if (!fs::exists(sample)) GTEST_SKIP() << "no sample " << sample;
  const std::string file = (dir.root / "userlog.lhx2").string();
  fs::copy_file(sample, file);
  Requester_PushAnswer(file);
  OpenLog(LogType_LogHx);
  ASSERT_TRUE(Gui_PumpUntil([] { return IsWindow(Window_LogList); }, 10000));
  EXPECT_EQ(GetWindowTitle(Window_LogList), "LogHX log");
  EXPECT_FALSE(Worker_IsAlive(Worker_Reader));  // nothing is read before the choice
  EXPECT_TRUE(ToolbarBusy());
  for (int row = 0; row < CountGadgetItems(482); ++row)
    if (GetGadgetItemText(482, row, 0) == "Table2" || GetGadgetItemText(482, row, 0) == "Table1")
      SetGadgetItemState(482, row, ItemState_Checked);
  Gui_ClickForTests(483);
  ASSERT_TRUE(Gui_PumpUntil([] { return CurrentLogSource->LogType == LogType_LogHx; }, 10000));
  const LogSource& s = *CurrentLogSource;
  EXPECT_EQ(s.LogType, LogType_LogHx);
  EXPECT_EQ(s.File, file);
  EXPECT_EQ(s.Database, file);
  EXPECT_EQ(s.ProgramName, "LogHX");
  EXPECT_EQ(s.Table, "Table1|Table2");
  EXPECT_TRUE(ToolbarBusy());  // the toolbar stays busy while the reader runs
  Requester_Asked();
  // Tables without LogHX's columns: the read names the first that lacks one, and the check finds nothing.
  const std::vector<int> events = RunCheck();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front(), Event_LogLoaded);
  EXPECT_EQ(ProgramState->ldbrows, 0);
  const auto asked = Requester_Asked();
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked[0].text,
            "The file " + file + " holds no LogHX logbook table \"Table1\": the column \"Call\" is missing.");
}

TEST_F(OpenLogTest, HamOfficePickerEndingWithoutAChoiceReadsNothing) {
  const std::string book = (dir.root / "userlogbuch.db").string();
  std::string error;
  ASSERT_TRUE(WriteHamOfficeBook(book, {{"Home", "home.adi", "home", {"DL1QXA"}}}, error)) << error;
  struct Case {
    const char* name;
    std::string path;
    size_t questions;  // the requester, and a message box when the logbook cannot be read
  } const cases[] = {
      {"picker cancelled", book, 1},
      {"logbook that cannot be read", Write("broken.db", "no database"), 2},
  };
  for (const Case& c : cases) {
    Requester_PushAnswer(c.path);
    OpenLog(LogType_HamOffice);
    Gui_PumpUntil([] { return IsWindow(Window_LogList) || ToolbarFree(); }, 10000);
    if (IsWindow(Window_LogList)) {
      EXPECT_TRUE(ToolbarBusy()) << c.name;  // busy while the picker is open
      SetGadgetItemState(482, 0, ItemState_Checked);
      Gui_ClickForTests(484);
    }
    EXPECT_TRUE(Gui_PumpUntil([] { return ToolbarFree(); })) << c.name;
    EXPECT_EQ(Requester_Asked().size(), c.questions) << c.name;
    EXPECT_FALSE(IsWindowDisabled(Window_Main)) << c.name;
    EXPECT_FALSE(Worker_IsAlive(Worker_Reader)) << c.name;
    EXPECT_EQ(CurrentLogSource->LogType, LogType_None) << c.name;
  }
}

// A log picker closed by the window manager (close box, Alt+F4) ends as its
// Cancel: the main window it disabled is usable again, the toolbar no longer
// busy and nothing is read. Meanwhile it stays above that main window.
TEST_F(OpenLogTest, LogPickerClosedByTheWindowManagerEndsAsCancelled) {
  const std::string accdb = std::string(TC_SHARED_DIR) + "/real-logs/more/generic-jackcess/testV2010.accdb";
  if (!fs::exists(accdb)) GTEST_SKIP() << "no sample " << accdb;
  std::string error;
  ASSERT_TRUE(WriteHamOfficeBook((dir.root / "userlogbuch.db").string(), {{"Home", "home.adi", "home", {"DL1QXA"}}},
                                 error))
      << error;
  struct Case {
    int type;
    const char* file;  // copied from the Access sample, but for HamOffice's own book
    int rows;          // the logs the picker offers
  } const cases[] = {
      {LogType_LogHx, "userlog.lhx2", -1},
      {LogType_HamOffice, "userlogbuch.db", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string file = (dir.root / c.file).string();
    if (!fs::exists(file)) fs::copy_file(accdb, file);
    Requester_PushAnswer(file);
    OpenLog(c.type);
    ASSERT_TRUE(Gui_PumpUntil([] { return IsWindow(Window_LogList); }, 10000));
    EXPECT_TRUE(ToolbarBusy());
    if (c.rows >= 0) {
      EXPECT_EQ(CountGadgetItems(482), c.rows);
    }
    EXPECT_TRUE(IsWindowDisabled(Window_Main));
    EXPECT_EQ(Gui_TransientParentForTests(Window_LogList), Window_Main);
    if (CountGadgetItems(482) > 0) SetGadgetItemState(482, 0, ItemState_Checked);
    Gui_CloseRequestForTests(Window_LogList);
    EXPECT_TRUE(Gui_PumpUntil([] { return !IsWindow(Window_LogList) && ToolbarFree(); }, 10000));
    EXPECT_FALSE(IsWindowDisabled(Window_Main));
    EXPECT_EQ(Requester_Asked().size(), 1u);  // the file requester alone
    EXPECT_FALSE(Worker_IsAlive(Worker_Reader));
    EXPECT_EQ(CurrentLogSource->LogType, LogType_None);
  }
}

TEST_F(OpenLogTest, StandardLogIsChosenOnceStoredAndRead) {
  const std::string adx = Write("standard.adx", Contacts(4, true));
  UserData->logprogramid = LogType_None;
  Requester_PushFileAnswer(adx, 1);  // the "ADIX" filter
  OpenLog(0);
  // The choice is opened as its read would open it, then taken.
  ASSERT_TRUE(Gui_PumpUntil([] { return StandardLogSource->LogType == LogType_Adx; }, 10000));
  auto asked = Requester_Asked();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].title, LangText("[user]_lbloptprefdb"));
  EXPECT_EQ(StandardLogSource->LogType, LogType_Adx);
  EXPECT_EQ(CurrentLogSource->LogType, LogType_Adx);
  EXPECT_EQ(CurrentLogSource->File, adx);
  // Stored in the profile file before the read.
  _userdata_ stored;
  ASSERT_EQ(ReadUserProfileFile("DL9QXZ", stored), 1);
  EXPECT_EQ(stored.logprogramid, LogType_Adx);
  EXPECT_EQ(stored.PrefDB, adx);
  RunCheck();
  EXPECT_EQ(ProgramState->ldbrows, 4);

  // The next open reads it without asking.
  OpenLog(0);
  EXPECT_TRUE(Requester_Asked().empty());
  RunCheck();
  EXPECT_EQ(ProgramState->ldbrows, 4);
}

TEST_F(OpenLogTest, StandardHamOfficeLogIsPickedStoredAndRead) {
  const std::string book = (dir.root / "userlogbuch.db").string();
  std::string error;
  ASSERT_TRUE(WriteHamOfficeBook(book, {{"Home", "home.adi", "home", {"DL1QXA", "F5QXB"}},
                                        {"Portable", "port.adi", "port", {"OK1QXD", "G4QXC", "SP1QXE"}}}, error))
      << error;
  UserData->logprogramid = LogType_None;
  Requester_PushFileAnswer(book, 10);  // the "HamOffice" filter
  OpenLog(0);
  ASSERT_TRUE(Gui_PumpUntil([] { return IsWindow(Window_LogList); }, 10000));
  EXPECT_FALSE(Worker_IsAlive(Worker_Reader));  // nothing is read before the choice
  for (int row = 0; row < 2; ++row) SetGadgetItemState(482, row, ItemState_Checked);
  Gui_ClickForTests(483);
  ASSERT_TRUE(Gui_PumpUntil([] { return Worker_IsAlive(Worker_Reader) || ProgramState->ldbrows > 0; }, 10000));
  _userdata_ stored;
  ASSERT_EQ(ReadUserProfileFile("DL9QXZ", stored), 1);
  EXPECT_EQ(stored.logprogramid, LogType_HamOffice);
  EXPECT_EQ(stored.PrefDB, book);
  EXPECT_EQ(stored.Database, book);
  EXPECT_EQ(stored.logprogram, "HamOffice");
  EXPECT_EQ(stored.Table, "home|port");
  std::vector<int> events = RunCheck();
  EXPECT_NE(std::find(events.begin(), events.end(), Event_CheckDone), events.end());
  EXPECT_EQ(ProgramState->ldbrows, 5);
  EXPECT_EQ(Requester_Asked().size(), 1u);  // the file only

  // The next open reads both logs again without asking.
  OpenLog(0);
  EXPECT_TRUE(Requester_Asked().empty());
  EXPECT_FALSE(IsWindow(Window_LogList));
  events = RunCheck();
  EXPECT_NE(std::find(events.begin(), events.end(), Event_CheckDone), events.end());
  EXPECT_EQ(ProgramState->ldbrows, 5);
}

TEST_F(OpenLogTest, StandardMySqlLogIsReadWithoutAsking) {
  TC_NEED_MARIADB();
  testdb::MariaDbServer& server = testdb::TestMariaDb();
  server.Admin(MixwMySqlLogSql("standardmixw", {"DL1QXA", "F5QXB", "G4QXC"}));
  _userdata_& u = *UserData;
  u.logprogramid = LogType_MySqlMixw;
  u.PrefDB = "MixW3";
  u.logprogram = "MixW3-MySQL";
  u.Server = "127.0.0.1";
  u.ServerPort = server.port;
  u.UID = server.readerUser;
  u.PWD = server.readerPassword;
  u.Database = "standardmixw";
  u.Table = "Log";
  OpenLog(0);
  EXPECT_TRUE(Requester_Asked().empty());
  EXPECT_EQ(CurrentLogSource->LogType, LogType_MySqlMixw);
  EXPECT_EQ(CurrentLogSource->Password, server.readerPassword);
  const std::vector<int> events = RunCheck();
  EXPECT_NE(std::find(events.begin(), events.end(), Event_CheckDone), events.end());
  EXPECT_EQ(ProgramState->ldbrows, 3);
}

// A web-logger log with no station chosen is read as nothing, and says so:
// no statement with an empty station list goes to the server.
TEST_F(OpenLogTest, WebLoggerLogWithoutAStationSaysSoAndChecksNothing) {
  _userdata_& u = *UserData;
  u.logprogramid = LogType_MySqlStation;
  u.PrefDB = "Wavelog self hosted";
  u.logprogram = "Wavelog self hosted-MySQL";
  u.Server = "127.0.0.1";
  u.ServerPort = 3306;
  u.Database = "wl";
  u.Table = "TABLE_HRD_CONTACTS_V01";
  OpenLog(0);
  const std::vector<int> events = RunCheck();
  EXPECT_FALSE(HasEvent(events, Event_CheckDone));
  EXPECT_EQ(ProgramState->ldbrows, 0);
  const auto asked = Requester_Asked();
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked[0].text, "No Wavelog station profile is chosen in the database \"wl\".");
}

// The standard log's picker over a logbook that lists no logs holds nothing
// to choose: its OK says so and keeps the choice, so the file is never stored
// as a standard log without a log; Cancel then leaves the standard log as it
// was.
TEST_F(OpenLogTest, EmptyStandardLogPickerIsNotEndedByItsOk) {
  const std::string file = (dir.root / "userlogbuch.db").string();
  std::string error;
  ASSERT_TRUE(WriteHamOfficeBook(file, {}, error)) << error;
  ResetLogSource(*StandardLogSource);
  Requester_PushFileAnswer(file, 10);  // the "HamOffice" filter
  bool settled = false;
  ChooseStandardLogThen(Window_Main, [&](bool) { settled = true; });
  ASSERT_TRUE(Gui_PumpUntil([] { return IsWindow(Window_LogList); }, 10000));
  EXPECT_EQ(GetWindowTitle(Window_LogList), "HamOffice log");
  ASSERT_EQ(CountGadgetItems(482), 0);
  Requester_Asked();
  Gui_ClickForTests(483);
  std::vector<RequesterRecord> asked;
  ASSERT_TRUE(Gui_PumpUntil([&] { return !(asked = Requester_Asked()).empty(); }));
  EXPECT_EQ(asked[0].text, "There is no log to choose here: press Cancel.");
  EXPECT_TRUE(IsWindow(Window_LogList));
  EXPECT_FALSE(settled);
  EXPECT_EQ(StandardLogSource->LogType, LogType_None);
  Gui_ClickForTests(484);
  ASSERT_TRUE(Gui_PumpUntil([&] { return settled; }));
  EXPECT_EQ(StandardLogSource->LogType, LogType_None);
  EXPECT_EQ(StandardLogSource->File, "");
}

// A KX0QLB or CheckLog file lists its logs in a table of its own. A file
// without that list (every real Access file at hand, none of those programs')
// holds no logbook of the kind: one box says so, and no picker opens, from the
// log-type menu as for the standard log, where an empty picker used to open
// that only said, on OK, that there was nothing to choose. A file that is no
// Access file is said alike. Nothing is read, chosen or kept busy.
TEST_F(OpenLogTest, AFileWithoutTheProgramsLogListOpensNoPicker) {
  const std::string more = std::string(TC_SHARED_DIR) + "/real-logs/more/";
  const std::string aclog = more + "n3fjp-aclog/LogData.mdb";
  if (!fs::exists(aclog)) GTEST_SKIP() << "no sample " << aclog;
  std::vector<std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(more)) {
    const std::string ext = e.path().extension().string();
    if (ext == ".mdb" || ext == ".accdb") files.push_back(e.path().string());
  }
  std::sort(files.begin(), files.end());
  ASSERT_EQ(files.size(), 8u);
  const std::string adif = Write("logs.mdb", Contacts(1, false));
  struct Kind {
    int type, filter;  // the standard log's requester filter
    std::string name, list;
  };
  const Kind kx0qlb{LogType_Kx0qlbLog, 20, "KX0QLB", "Aconfig"}, checklog{LogType_CheckLogMdb, 5, "CheckLog", "CONFIG"};
  struct Case {
    Kind kind;
    std::string file;
  };
  std::vector<Case> cases;
  for (const std::string& f : files) cases.push_back({kx0qlb, f});
  cases.push_back({checklog, aclog});
  cases.push_back({kx0qlb, adif});
  cases.push_back({checklog, adif});
  for (const bool standard : {false, true})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(standard ? "standard log, " : "menu, ") + c.kind.name + ", " + c.file);
      ResetLogSource(*CurrentLogSource);
      ResetLogSource(*StandardLogSource);
      Requester_Asked();
      int settled = -1;
      if (standard) {
        Requester_PushFileAnswer(c.file, c.kind.filter);
        ChooseStandardLogThen(Window_Main, [&](bool readable) { settled = readable; });
      } else {
        Requester_PushAnswer(c.file);
        OpenLog(c.kind.type);
      }
      std::vector<RequesterRecord> asked;
      ASSERT_TRUE(Gui_PumpUntil(
          [&] {
            for (RequesterRecord& r : Requester_Asked()) asked.push_back(std::move(r));
            return asked.size() > 1 || IsWindow(Window_LogList);
          },
          30000));
      TurnUntilQuiet();
      EXPECT_FALSE(IsWindow(Window_LogList));
      ASSERT_EQ(asked.size(), 2u);  // the file requester, then one box
      EXPECT_EQ(asked[1].kind, "message");
      EXPECT_EQ(asked[1].style & MB_IconError, MB_IconError);
      if (c.file == adif)
        EXPECT_NE(asked[1].text.find(c.file), std::string::npos) << asked[1].text;
      else
        EXPECT_EQ(asked[1].text, "The file " + c.file + " holds no " + c.kind.name + " logbook: the log list \"" +
                                     c.kind.list + "\" is missing.");
      EXPECT_TRUE(Requester_Asked().empty());
      EXPECT_FALSE(IsWindowDisabled(Window_Main));
      EXPECT_FALSE(Worker_AnyAlive());
      EXPECT_EQ(CurrentLogSource->LogType, LogType_None);
      EXPECT_EQ(StandardLogSource->LogType, LogType_None);
      if (standard) {
        EXPECT_EQ(settled, 0);
      } else {
        EXPECT_TRUE(ToolbarFree());
      }
    }
}

TEST_F(OpenLogTest, StandardLogWithoutAReaderStartsNothing) {
  struct Case {
    const char* name;
    int64_t type;
    std::string status;
  } const cases[] = {
      {"choice cancelled", LogType_None, ""},
      {"type no menu kind names", 99, ""},
  };
  for (const Case& c : cases) {
    IBG_DisableItem(ProgramState->hTb, -2, 1);
    StatusBarText(StatusBar_Main, StatusField_Flag, "");
    UserData->logprogramid = c.type;
    UserData->PrefDB = "x.log";
    OpenLog(0);  // with no standard log yet the requester is cancelled (no answer)
    EXPECT_TRUE(ToolbarFree()) << c.name;
    EXPECT_EQ(GetStatusBarText(StatusBar_Main, StatusField_Flag), c.status) << c.name;
    EXPECT_FALSE(Worker_AnyAlive()) << c.name;
    EXPECT_EQ(CurrentLogSource->LogType, c.type) << c.name;
  }
}

// Each kind's file holds an empty logbook of the kind: the choice opens, so
// what the filter filled is taken.
TEST_F(OpenLogTest, StandardLogChoiceFillsByTheChosenFilter) {
  const std::string adif = Write("log.mdb", Contacts(1, false));
  const std::string hamlog = (dir.root / "HAMLOG.DBF").string();
  dbasefiles::WriteDbf(hamlog, dbasefiles::kHamlogFields, {});
  std::string error;
  auto sqlite = [&](const std::string& name, const std::string& sql) {
    const std::string path = (dir.root / name).string();
    EXPECT_TRUE(WriteSqliteFile(path, sql, error)) << error;
    return path;
  };
  const std::string bklog = sqlite("my.log.s3db", "CREATE TABLE \"my.log\" (CALLop, modes);");
  const std::string hrd = sqlite("x.hrdsql", "CREATE TABLE TABLE_HRD_CONTACTS_V07 (COL_CALL, COL_MODE);");
  const std::string log4om = sqlite("l.SQLite", "CREATE TABLE Log (callsign, mode);");
  const std::string mixw4 = sqlite("multipan.db3", "CREATE TABLE tbl_logQSO (stCall, stMode);");
  struct Case {
    const char* name;
    int filter;
    std::string path;
    int64_t type;
    std::string program, database, table;
  } const cases[] = {
      {"ADIF filter, any file name", 0, adif, LogType_Adif, "", "", ""},
      {"BKLog: name without its last extension", 2, bklog, LogType_BkLog, "BKLog", "my.log", ""},
      {"Hamlog32: name with extension", 9, hamlog, LogType_Hamlog32, "Hamlog32", "HAMLOG.DBF", ""},
      {"HRD SQLite", 12, hrd, LogType_HrdSql, "HRD SQlite", "", "TABLE_HRD_CONTACTS_V07"},
      {"Log4OM V2", 14, log4om, LogType_Log4OmV2, "Log4OM", "Log", ""},
      {"MixW4", 18, mixw4, LogType_Mixw4, "MixW4", "tbl_logQSO", ""},
      // Its box says why; the standard log stays as it was.
      {"HRD file that cannot be opened", 11, "/logs/none.mdb", LogType_None, "", "", ""},
  };
  IBG_DisableItem(ProgramState->hTb, -2, 1);
  for (const Case& c : cases) {
    ResetLogSource(*StandardLogSource);
    StandardLogSource->OperatingSeconds = 77;
    Requester_PushFileAnswer(c.path, c.filter);
    bool settled = false;
    ChooseStandardLogThen(Window_Main, [&](bool) { settled = true; });
    ASSERT_TRUE(Gui_PumpUntil([&] { return settled; }, 10000)) << c.name;
    const LogSource& s = *StandardLogSource;
    const bool failed = c.type == LogType_None;
    EXPECT_EQ(s.LogType, c.type) << c.name;
    EXPECT_EQ(s.File, failed ? "" : c.path) << c.name;
    EXPECT_EQ(s.ProgramName, c.program) << c.name;
    EXPECT_EQ(s.Database, c.database) << c.name;
    EXPECT_EQ(s.Table, c.table) << c.name;
    EXPECT_EQ(s.Port, 3306) << c.name;
    EXPECT_EQ(s.OperatingSeconds, failed ? 77 : 0) << c.name;
    // The HRD probe says in a box that the file cannot be opened.
    const auto asked = Requester_Asked();
    EXPECT_EQ(asked.size(), failed ? 2u : 1u) << c.name;
    if (asked.size() == 2) {
      EXPECT_EQ(asked[1].kind, "message") << c.name;
    }
  }
  ResetLogSource(*StandardLogSource);
  Requester_PushFileAnswer(mixw4, 18);
  bool settled = false;
  ChooseStandardLogThen(Window_Main, [&](bool) { settled = true; });
  ASSERT_TRUE(Gui_PumpUntil([&] { return settled; }, 10000));
  Requester_Asked();
  EXPECT_TRUE(ToolbarBusy());  // a choice leaves the toolbar alone
  // A picker cancelled, and a cancelled requester: nothing changes.
  const std::string book = (dir.root / "userlogbuch.db").string();
  ASSERT_TRUE(WriteHamOfficeBook(book, {{"Home", "home.adi", "home", {"DL1QXA"}}}, error)) << error;
  Requester_PushFileAnswer(book, 10);
  settled = false;
  ChooseStandardLogThen(Window_Main, [&](bool) { settled = true; });
  ASSERT_TRUE(Gui_PumpUntil([] { return IsWindow(Window_LogList); }, 10000));
  Gui_ClickForTests(484);
  ASSERT_TRUE(Gui_PumpUntil([&] { return settled; }));
  EXPECT_EQ(StandardLogSource->LogType, LogType_Mixw4);
  EXPECT_TRUE(ToolbarBusy());  // so does a cancelled picker
  ChooseStandardLog();
  EXPECT_EQ(StandardLogSource->LogType, LogType_Mixw4);
  EXPECT_TRUE(ToolbarFree());  // the cancelled requester frees the toolbar
}

// The text readers say in the status bar that they read; opening a choice
// puts back the text that stood there (an award's status after a check).
TEST_F(OpenLogTest, StandardLogChoiceLeavesTheStatusBarAsItWas) {
  ThreadToGUI_Init(Event_ThreadToGUI);
  StatusBarText(StatusBar_Main, StatusField_Message, "Award status", StatusFlag_BorderLess);
  const std::string digipan = Write("digipan.log", "1;DL1QXA;20240301 12:10:00;;;;;;;CW;;;;;;;\r\n");
  struct Case {
    std::string file;
    int filter;
  } const cases[] = {{Write("s.adi", Contacts(2, false)), 0}, {Write("s.adx", Contacts(2, true)), 1}, {digipan, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Requester_PushFileAnswer(c.file, c.filter);
    bool taken = false;
    ChooseStandardLogThen(Window_Main, [&](bool readable) { taken = readable; });
    ASSERT_TRUE(Gui_PumpUntil([&] { return taken; }, 10000));
    Settle();
    EXPECT_EQ(StandardLogSource->File, c.file);
    EXPECT_EQ(GetStatusBarText(StatusBar_Main, StatusField_Message), "Award status");
  }
  ThreadToGUI_Shutdown();
}

TEST(LogSourceRecord, IsFilledAsAWhole) {
  LogSource s;
  SetLogSource(s, LogType_MySqlHrd, "HRD", "HRD-MySQL", "10.0.0.1", "u", "p", "db", "t|1,2", 3307, 55);
  s.TabStates[9] = "x";
  s.OperatingSeconds += 100;
  SetLogSource(s, LogType_Adx, "/l.adx", "", "", "", "", "", "", 3306, 0);
  EXPECT_EQ(s.LogType, LogType_Adx);
  EXPECT_EQ(s.File, "/l.adx");
  EXPECT_EQ(s.Server, "");
  EXPECT_EQ(s.User, "");
  EXPECT_EQ(s.Password, "");
  EXPECT_EQ(s.Database, "");
  EXPECT_EQ(s.Table, "");
  EXPECT_EQ(s.OperatingSeconds, 0);
  EXPECT_EQ(s.TabStates[9], "");
  ResetLogSource(s);
  EXPECT_EQ(s.LogType, LogType_None);
  EXPECT_EQ(s.Port, 3306);
  EXPECT_EQ(s.File, "");
}

TEST_F(OpenLogTest, ResetAgesOwnAwardStatusesByFourteenDays) {
  Clubs->ClubCodes[0].code = "KRV";
  const std::string today = FormatDate("%yyyy%mm%dd", DateNow());
  const std::string day14 = FormatDate("%yyyy%mm%dd", DateNow() - 14 * 86400LL);
  const std::string day15 = FormatDate("%yyyy%mm%dd", DateNow() - 15 * 86400LL);
  struct Case {
    const char* name;
    int64_t status;
    std::string datum;
    int64_t wantStatus;
    std::string wantDatum;
  } const cases[] = {
      {"request 14 days old stays", 20, day14, 20, day14},
      {"request 15 days old: worked again, dated today", 20, day15, 11, today},
      {"undated request", 20, "", 11, today},
      {"second request keeps its date", 21, day15, 12, day15},
      {"second request 14 days old stays", 21, day14, 21, day14},
      {"worked", 10, today, 0, ""},
      {"worked 2", 12, day15, 0, ""},
      {"third request", 22, day15, 22, day15},
      {"received", 30, day15, 30, day15},
  };
  auto& award = UserData->Awards["KRV"].Award["EUSPA"];
  for (const Case& c : cases) award.Class[c.name] = _classes{c.status, c.datum, 0};
  ResetForNewLog();
  for (const Case& c : cases) {
    EXPECT_EQ(award.Class[c.name].status, c.wantStatus) << c.name;
    EXPECT_EQ(award.Class[c.name].datum, c.wantDatum) << c.name;
  }
}

TEST_F(OpenLogTest, ResetEmptiesTheResultsAndShowsTheInformationPanel) {
  ContainerGadget(Gadget_ClubChooser, 0, 30, 200, 100);
  CloseGadgetList();
  ContainerGadget(Gadget_ClubPage, 0, 30, 200, 100);
  CloseGadgetList();
  HideGadget(Gadget_ClubPage, true);
  EditorGadget(Gadget_ResultEditor, 0, 114, 300, 200);
  ButtonGadget(Gadget_SaveResults, 0, 400, 80, 20, "save");
  Clubs->AwardPanels[2][0].Text["_head"] = "head";
  Clubs->AwardPanels[2][0].score = 5;
  Clubs->AwardPanels[2][4].Text["0"] = "text";
  Clubs->AwardPanels[2][4].score = 3;
  Clubs->AwardPanels[2][4].Status["10"] = 1;
  UserData->newAwards[2] = "2";
  UserData->AwdsCount = 2;
  Lists->WorkedRows.resize(3);
  ResetForNewLog();
  EXPECT_TRUE(IsGadgetHidden(Gadget_ResultEditor));
  EXPECT_TRUE(IsGadgetHidden(Gadget_SaveResults));
  EXPECT_TRUE(IsGadgetHidden(Gadget_ClubChooser));
  EXPECT_FALSE(IsGadgetHidden(Gadget_ClubPage));
  EXPECT_EQ(GadgetY(Gadget_ResultEditor), 64);
  EXPECT_EQ(GadgetHeight(Gadget_ResultEditor), 250);  // the bottom edge stays
  EXPECT_EQ(Clubs->AwardPanels[2][0].Text["_head"], "");
  EXPECT_EQ(Clubs->AwardPanels[2][0].score, 5);  // the club summary keeps its figures
  EXPECT_EQ(Clubs->AwardPanels[2][4].Text["0"], "");
  EXPECT_EQ(Clubs->AwardPanels[2][4].score, 0);
  EXPECT_EQ(Clubs->AwardPanels[2][4].Status["10"], 0);
  EXPECT_EQ(UserData->newAwards[2], "");
  EXPECT_EQ(UserData->AwdsCount, 0);
  EXPECT_TRUE(Lists->WorkedRows.empty());
  // Under the second or the fourth row of bars it moves up as well.
  for (int top : {89, 139}) {
    ResizeGadget(Gadget_ResultEditor, Gui_Ignore, top, Gui_Ignore, 200);
    ResetForNewLog();
    EXPECT_EQ(GadgetY(Gadget_ResultEditor), 64) << top;
    EXPECT_EQ(GadgetHeight(Gadget_ResultEditor), 200 + top - 64) << top;
  }
  // Another place of the editor is kept.
  ResizeGadget(Gadget_ResultEditor, Gui_Ignore, 70, Gui_Ignore, 100);
  ResetForNewLog();
  EXPECT_EQ(GadgetY(Gadget_ResultEditor), 70);
  EXPECT_EQ(GadgetHeight(Gadget_ResultEditor), 100);
}

}  // namespace
