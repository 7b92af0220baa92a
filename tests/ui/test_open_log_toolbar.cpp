// Opening a log the way a user does: clicks on the real main window's toolbar
// and log-type menu, dispatched by the main loop, with the real busy toolbar,
// the reader and the check behind them.
#include "SqlLogBooks.h"
#include "../fixtures/sample-data/SamplePacks.h"
#include "../import/ImportTestEnv.h"
#include "MainLoopRun.h"
#include "UiTestEnv.h"

#include "EnglishTexts.h"
#include "FakeMySqlServer.h"
#include "MariaDbServer.h"
#include "OdbcTestConfig.h"
#include "SqlQuery.h"
#include "WindowManagerDisplay.h"
#include "catalogue/Catalogue.h"
#include "checkdb/CheckDatabase.h"
#include "core/Utilities.h"
#include "foundation/SiteConfig.h"
#include "import/SqlLogSchemas.h"
#include "platform/DataSource.h"
#include "qso/QsoRecord.h"
#include "ui/GridMaps.h"
#include "ui/LogSources.h"
#include "ui/MysqlLogWindow.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <utility>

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
  // The middle of a toolbar button on the screen, where the user clicks it.
  std::pair<int, int> ButtonOnScreen(int menuId) const {
    const int canvas = static_cast<int>(IBG_GetAttribute(Bar(), IBG_Canvas));
    const ItemBarItem& button =
        BarRecord()->items.at(static_cast<size_t>(IBG_FindItem(Bar(), ToolbarButtonNumber(menuId))));
    return {WindowInnerX(Window_Main) + GadgetX(canvas, GadgetPos_Window) +
                static_cast<int>(button.itemX + button.itemWidth / 2),
            WindowInnerY(Window_Main) + GadgetY(canvas, GadgetPos_Window) +
                static_cast<int>(button.itemY + button.itemHeight / 2)};
  }
  // The award table of the sample packs, whose check of a large log takes seconds.
  void ImportSampleAwards() {
    const std::string conf = TC_SOURCE_DIR "/trophycheck.conf.sample";
    SiteConfig_Reload(conf);
    Paths->DataDir = (dir.root / "packs").string() + "/";
    ASSERT_TRUE(BuildSamplePacks(Paths->DataDir, TC_ZBIN, conf));
    std::vector<std::string> unread;
    ImportAwardData(0, &unread);
    ASSERT_TRUE(unread.empty());
  }
  // Turns the main loop until the main window is shown and its own events are done.
  static void AwaitMainWindow() {
    for (int i = 0; i < 200 && !(IsWindow(Window_Main) && !IsWindowHidden(Window_Main)); ++i) MainLoop_Turn(5);
    TurnUntilQuiet();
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

TEST_F(OpenFromToolbarTest, LogTypeMenuOpensTheChosenKindAndASecondChoiceDuringTheReadIsRefusedInABox) {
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
  // menu choice that still arrives is refused in a box, and asks for no file.
  std::vector<int> reading = kBusyWithTree;
  reading.insert(reading.begin() + 3, ToolbarButtonNumber(Menu_Export));
  EXPECT_EQ(DisabledButtons(), reading);
  std::vector<RequesterRecord> asked = Requester_Asked();
  Gui_ChooseMenuItemForTests(PopupMenu_LogTypes, 62);
  for (int i = 0; i < 2000 && asked.size() < 2 && Worker_AnyAlive(); ++i) {
    MainLoop_Turn(5);
    for (const RequesterRecord& r : Requester_Asked()) asked.push_back(r);
  }
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].kind, "open");
  EXPECT_EQ(asked[1].kind, "message");
  EXPECT_EQ(asked[1].text, "A log is being checked. Choose the log again once its results are shown.");
  std::vector<int> events = TurnUntilChecked();
  EXPECT_EQ(Requester_Asked().size(), 0u);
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

// Turns the main loop until no worker runs, the check of a read log has ended
// and nothing has happened for a while (at most a minute): a failure before
// any read ends without a check. The custom events of the check.
std::vector<int> TurnUntilSettled() {
  std::vector<int> seen;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  for (int idle = 0; std::chrono::steady_clock::now() < end;) {
    MainLoop_Turn(5);
    if (CurrentEvent >= Event_LogLoaded && CurrentEvent <= Event_NoQsos) seen.push_back(CurrentEvent);
    idle = CurrentEvent == Event_None ? idle + 1 : 0;
    const bool checking =
        HasEvent(seen, Event_LogLoaded) && !HasEvent(seen, Event_NoQsos) && !HasEvent(seen, Event_ShowResults);
    if (idle >= 20 && !Worker_AnyAlive() && !checking) break;
  }
  return seen;
}

// The error boxes among what was asked.
std::vector<std::string> ErrorBoxes(const std::vector<RequesterRecord>& asked) {
  std::vector<std::string> texts;
  for (const RequesterRecord& r : asked)
    if (r.kind == "message" && (r.style & MB_IconError)) texts.push_back(r.text);
  return texts;
}

// The real AC Log file opened from the toolbar as a kind it is not: one error
// box says why. HRD's search for its contact table fails before any read, so
// nothing is read after it (the read used to say the same again); a LogHX
// log picked inside the file is read and refused for the column it lacks.
// The text kinds' reads refuse it as no text log, and an ADIF log or the
// zero bytes a crash leaves as no log of the kind, naming the file; as the
// standard log, such a file is refused at its choice and nothing is read.
TEST_F(OpenFromToolbarTest, LogbookOfAnotherKindIsSaidInOneErrorBox) {
  const std::string aclog = std::string(TC_SHARED_DIR) + "/real-logs/more/n3fjp-aclog/LogData.mdb";
  if (!fs::exists(aclog)) GTEST_SKIP() << "no sample " << aclog;
  const std::string file = "The file " + aclog;
  const std::string adif = WriteAdif("contacts.adi", 20), zeros = (dir.root / "zeros.log").string();
  std::ofstream(zeros, std::ios::binary) << std::string(4096, '\0');
  const std::string adifNoMixw = "The log file " + adif + " holds no MixW log: none of its lines is a MixW contact.";
  struct Case {
    const char* name;
    std::function<void()> open;
    std::string picked;  // the log ticked in the picker, if the kind has one
    std::string says;
    bool read;  // a read ran, whose empty check is said after the error
  } const cases[] = {
      {"HRD, DM780 from the log-type menu", [&] { Requester_PushAnswer(aclog); ChooseLogType(68); }, "",
       file + " holds no HRD logbook table.", false},
      {"HRD, DM780 as the standard log",
       [&] {
         Requester_PushFileAnswer(aclog, 11);  // the "HRD, DM780" filter
         ClickButton(Menu_OpenStandardLog);
       },
       "", file + " holds no HRD logbook table.", false},
      {"LogHX from the log-type menu", [&] { Requester_PushAnswer(aclog); ChooseLogType(84); }, "tblContacts",
       file + " holds no LogHX logbook table \"tblContacts\": the column \"Call\" is missing.", true},
      {"MixW from the log-type menu on the AC Log file", [&] { Requester_PushAnswer(aclog); ChooseLogType(72); }, "",
       "The log file is not a text log: " + aclog, true},
      {"MixW from the log-type menu on an ADIF log", [&] { Requester_PushAnswer(adif); ChooseLogType(72); }, "",
       adifNoMixw, true},
      {"Digipan from the log-type menu on a zero-filled file", [&] { Requester_PushAnswer(zeros); ChooseLogType(64); },
       "", "The log file " + zeros + " holds no Digipan log: it holds no text.", true},
      {"ADIF from the log-type menu on a zero-filled file", [&] { Requester_PushAnswer(zeros); ChooseLogType(61); }, "",
       "The log file " + zeros + " holds no ADIF log: it holds no text.", true},
      {"MixW as the standard log on an ADIF log",
       [&] {
         Requester_PushFileAnswer(adif, 16);  // the "MixW" filter
         ClickButton(Menu_OpenStandardLog);
       },
       "", adifNoMixw, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Requester_Asked();
    c.open();
    if (!c.picked.empty()) {
      ASSERT_TRUE(TurnUntilShown(Window_LogList));
      ASSERT_EQ(CountGadgetItems(482), 1);
      EXPECT_EQ(GetGadgetItemText(482, 0, 0), c.picked);
      SetGadgetItemState(482, 0, ItemState_Checked);
      Gui_ClickForTests(483);
    }
    const std::vector<int> events = TurnUntilSettled();
    const std::vector<RequesterRecord> asked = Requester_Asked();
    EXPECT_EQ(ErrorBoxes(asked), std::vector<std::string>{c.says});
    EXPECT_EQ(HasEvent(events, Event_LogLoaded), c.read);
    EXPECT_FALSE(HasEvent(events, Event_CheckDone));
    // The file, the error and, after a read, the check's "No Log datas to check".
    EXPECT_EQ(asked.size(), c.read ? 3u : 2u);
    EXPECT_EQ(UserData->logprogramid, LogType_None);  // no standard log stored that cannot be read
    EXPECT_EQ(ProgramState->ldbrows, 0);
    EXPECT_FALSE(Worker_AnyAlive());
    for (int button : DisabledButtons())
      EXPECT_EQ(std::count(kBusyWithTree.begin(), kBusyWithTree.end(), button), 0) << button;
  }
}

// n ADIF records a minute apart (at most 60), each dated before any amateur
// log: every one is stored, its call left out, with one error line ("QSO date
// is faulty").
std::string FaultyDatedAdif(int n) {
  std::string text;
  for (int i = 0; i < n; ++i)
    text += "<CALL:6>DL" + std::to_string(1000 + i) + " <QSO_DATE:8>19440101 <TIME_ON:4>12" + (i < 10 ? "0" : "") +
            std::to_string(i) + " <BAND:3>20M <MODE:2>CW <EOR>\n";
  return text;
}

// A read that is refused gives back the error numbers its contacts took: the
// check after it numbers every error line of its log on from the last stored
// log, as if no read had been refused, whichever kind of log was refused and
// whether it was refused at its end (a cut last contact), part-way (a logbook
// whose rows fail) or at its opening. The numbers stand near 10000, where
// numbers used up made the lines of the next log share their first four
// digits.
TEST_F(OpenFromToolbarTest, ARefusedReadLeavesTheErrorNumbersOfTheNextCheckAsTheyWere) {
  constexpr int kRefused = 40;  // contacts of each refused log, an error line each
  const auto write = [this](const std::string& name, const std::string& bytes) {
    const std::string path = (dir.root / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  };
  const std::string adif = write("cut.adi", "made by a test <EOH>\n" + FaultyDatedAdif(kRefused) +
                                                "<CALL:6>DL9QQQ <QSO_DATE:8>1944");
  std::string adx = "<?xml version=\"1.0\"?>\n<ADX><RECORDS>\n";
  for (int i = 0; i < kRefused; ++i)
    adx += "<RECORD><CALL>DL" + std::to_string(1000 + i) +
           "</CALL><QSO_DATE>19440101</QSO_DATE><TIME_ON>1200</TIME_ON><BAND>20M</BAND><MODE>CW</MODE></RECORD>\n";
  adx = write("cut.adx", adx + "<RECORD><CALL>DL9");
  std::string mixw, digipan;
  for (int i = 0; i < kRefused; ++i) {
    const std::string call = "dl" + std::to_string(1000 + i);
    mixw += "1;" + call + ";19440101120000;90;;;14.074;;;CW;;;;;name;rome;;ny;;KINGS;eu-005;jo62qm\r\n";
    digipan += "1;" + call + ";19440101120000;;;;;14.070;;cw;;;;;name;berlin;\r\n";
  }
  mixw = write("cut-mixw.log", mixw + "1;dl9qqq;19440101120000;90;;;14.074;;;C");
  digipan = write("cut-digipan.log", digipan + "1;dl9qqq;19440101120000;;;;;14.070;;cw;;;;;na");
  // A Log4OM logbook whose last row, by time, holds binary data where a text belongs.
  std::string sql = "CREATE TABLE Log (Call, QsoDate, TimeOn, QsoDateOff, TimeOff, Band, Freq, Mode, Name, Qth, Cqz, "
                    "Ituz, GridSquare, Iota, TxPwrDecimal, RxPwrDecimal, State, Comment, Cont, Cnty, SWL, SatName, "
                    "SatMode, MyGridSquare);";
  for (int i = 0; i < kRefused; ++i)
    sql += "INSERT INTO Log (Call, QsoDate, TimeOn, Band, Freq, Mode) VALUES ('DL" + std::to_string(1000 + i) +
           "', '19440101', '1200', '20M', '14.025', 'CW');";
  sql += "INSERT INTO Log (Call, QsoDate, TimeOn, Band, Freq, Mode, Name) VALUES ('DL9QQQ', '19440102', '1200', "
         "'20M', '14.025', 'CW', X'00');";
  const std::string log4om = (dir.root / "binary.SQLite").string();
  std::string error;
  ASSERT_TRUE(WriteSqliteFile(log4om, sql, error)) << error;
  // A MySQL server that sends contacts slower than the read may take.
  std::vector<std::string> columns, contact(kLogRowColumns);
  for (int i = 0; i < kLogRowColumns; ++i) columns.push_back("c" + std::to_string(i));
  contact[Row_Call] = "DL1ABC", contact[Row_QsoDate] = "19440101", contact[Row_TimeOn] = "120000";
  contact[Row_Band] = "20M", contact[Row_Freq] = "14.025", contact[Row_Mode] = "CW";
  testnet::FakeMySqlServer mysql(testnet::MySqlScript{
      .replies = {{.to = "SET"},
                  {.to = "Select Count", .columns = {"A"}, .rows = {{"1000"}}},
                  {.to = "SELECT", .columns = columns, .rows = {contact}, .rowGapMs = 20, .rowsWithoutEnd = true}}});
  SiteConfig_Reload(dir.WriteConf(R"({"LogbookReadSeconds": 1})"));

  const auto fromMenu = [this](int menuId, const std::string& file) {
    return [this, menuId, file] {
      Requester_PushAnswer(file);
      ChooseLogType(menuId);
    };
  };
  struct Case {
    const char* name;
    std::function<void()> open;
    std::string says;  // the beginning of the refusal
  } const cases[] = {
      {"ADIF, its last record cut", fromMenu(61, adif), "The ADIF file " + adif + " cannot be read: it ends inside the record that begins on line"},
      {"ADX, cut", fromMenu(62, adx), "The ADX file " + adx + " cannot be read: it is not a well-formed XML document"},
      {"MixW, its last line cut", fromMenu(72, mixw), "The log file " + mixw + " cannot be read: its last line, line"},
      {"Digipan, its last line cut", fromMenu(64, digipan), "The log file " + digipan + " cannot be read: its last line"},
      {"Log4OM, a row that fails", fromMenu(70, log4om), "The log file " + log4om + " holds binary data"},
      {"MySQL, rows that stop coming in time",
       [&] {
         // As the MySQL log window leaves the source when its button opens the log.
         SetLogSource(*CurrentLogSource, LogType_MySqlHrd, "", "HRD-MySQL", "127.0.0.1", "reader", "secret", "awards",
                      "TABLE_HRD_CONTACTS_V07", mysql.port, 0);
         OpenLog(LogType_MySqlHrd);
       },
       "Reading the log stopped: the server at 127.0.0.1:" + std::to_string(mysql.port) + " did not send the whole log"},
  };
  const std::string good = write("good.adi", "made by a test <EOH>\n" + FaultyDatedAdif(5));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QsoErrorNumber = 9990;
    Requester_Asked();
    c.open();
    TurnUntilSettled();
    const std::vector<std::string> refusals = ErrorBoxes(Requester_Asked());
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_EQ(refusals[0].rfind(c.says, 0), 0u) << refusals[0];
    EXPECT_EQ(ProgramState->ldbrows, 0);

    Requester_PushAnswer(good);
    ChooseLogType(61);
    EXPECT_TRUE(HasEvent(TurnUntilChecked(), Event_CheckDone));
    ASSERT_EQ(ProgramState->ldbrows, 5);
    EXPECT_EQ(QueryColumn(ProgramState->ldb, "select substr(error, 1, 4) from log order by id"),
              (std::vector<std::string>{"9991", "9992", "9993", "9994", "9995"}));
  }
}

// The position of a title in the window manager's stacking order (bottom 0);
// a title not there is below all.
size_t StackedAt(const std::vector<std::string>& titles, const std::string& title) {
  for (size_t i = titles.size(); i-- > 0;)
    if (titles[i] == title) return i;
  return 0;
}

std::string StackText(const std::vector<std::string>& titles) {
  std::string s;
  for (const std::string& t : titles) s += "\"" + t + "\" ";
  return s;
}

int g_boxOver = -2;
void NoteBoxOver(int transientFor) { g_boxOver = transientFor; }

// Under a window manager the HRD and MixW data-source windows stay above the
// main window while they are open, as its other windows do: a click on the
// main window gives it the focus and leaves them on top. A box that another
// window raises meanwhile goes over the window that raised it, not over the
// data-source window: the MySQL log window's "No award can be checked", which
// comes once that window has closed, over the main window.
TEST_F(OpenFromToolbarTest, DataSourceWindowsStayAboveTheMainWindowUnderAWindowManager) {
  if (!OnWindowManagerDisplay()) return;
  if (!OdbcTestConfig::DriverInstalled()) GTEST_SKIP() << "no SQLite ODBC driver (scripts/setup installs it)";
  const OdbcTestConfig odbc;
  ASSERT_TRUE(AddOdbcDataSource(OdbcTestConfig::kDriver, {"DSN=Club log", "Database=" + (dir.root / "club.db").string()}));
  LoadEnglishTexts();
  const std::string mainTitle = GetWindowTitle(Window_Main);
  // What the window manager makes of the windows comes in its time; the loop turns meanwhile.
  const auto stackedOnceTurned = [] {
    for (int i = 0; i < 60; ++i) MainLoop_Turn(5);
    return StackedWindowTitles();
  };
  const auto awaitActive = [](int window) {
    for (int i = 0; i < 2000 && GetActiveWindow() != window; ++i) MainLoop_Turn(5);
    return GetActiveWindow() == window;
  };
  // A click on a point of the main window's status bar, which no window of it covers.
  const auto clickMainWindow = [&] {
    const int x = WindowX(Window_Main) + 30, y = WindowY(Window_Main) + WindowHeight(Window_Main) - 15;
    ASSERT_FALSE(x >= WindowX(Window_Dsn) && x < WindowX(Window_Dsn) + WindowWidth(Window_Dsn) &&
                 y >= WindowY(Window_Dsn) && y < WindowY(Window_Dsn) + WindowHeight(Window_Dsn));
    ClickOnScreen(x, y);
    ASSERT_TRUE(awaitActive(Window_Main));
  };
  for (const int menuId : {69, 74}) {  // "HRD (DSN)", "MixW (DSN)"
    SCOPED_TRACE(menuId);
    ChooseLogType(menuId);
    ASSERT_TRUE(TurnUntilShown(Window_Dsn));
    const std::string title = GetWindowTitle(Window_Dsn);
    EXPECT_EQ(title, menuId == 69 ? "HRD log database" : "MixW log database");
    ASSERT_TRUE(awaitActive(Window_Dsn));
    std::vector<std::string> titles = stackedOnceTurned();
    EXPECT_GT(StackedAt(titles, title), StackedAt(titles, mainTitle)) << StackText(titles);
    EXPECT_EQ(Gui_TransientParentForTests(Window_Dsn), Window_Main);
    clickMainWindow();
    titles = stackedOnceTurned();
    EXPECT_GT(StackedAt(titles, title), StackedAt(titles, mainTitle)) << StackText(titles);
    EXPECT_FALSE(IsWindowHidden(Window_Dsn));
    if (menuId == 69) {  // closed by its close box, as the user goes on to the other kind
      Gui_CloseRequestForTests(Window_Dsn);
      for (int i = 0; i < 2000 && !IsWindowHidden(Window_Dsn); ++i) MainLoop_Turn(5);
      ASSERT_TRUE(IsWindowHidden(Window_Dsn));
    }
  }

  // The MySQL log window opened beside it, and its button pressed without an award table.
  ChooseLogType(76);  // "MySQL-based Log"
  ASSERT_TRUE(TurnUntilShown(Window_MySqlLog));
  ASSERT_TRUE(awaitActive(Window_MySqlLog));
  SetGadgetState(556, 0);  // HRD
  Clubs->AwardPanels.assign(ClubCount, {});
  Requester_Script(false);
  Gui_CloseRequestersForTests(NoteBoxOver);
  Gui_ClickForTests(564);
  for (int i = 0; i < 2000 && g_boxOver == -2; ++i) MainLoop_Turn(5);
  Gui_CloseRequestersForTests(nullptr);
  Requester_Script(true);
  EXPECT_FALSE(IsWindow(Window_MySqlLog));
  EXPECT_EQ(g_boxOver, Window_Main);
  EXPECT_FALSE(IsWindowHidden(Window_Dsn));
}

// Without an ODBC data source to offer, none set up or one of a driver whose
// SQL the statements are not written in only, the menu's data-source kinds say
// so in one box and show no window with an empty list.
TEST_F(OpenFromToolbarTest, DataSourceKindsWithoutADataSourceSaySoInOneBox) {
  if (!OdbcTestConfig::DriverInstalled()) GTEST_SKIP() << "no SQLite ODBC driver (scripts/setup installs it)";
  const OdbcTestConfig odbc;
  struct Kind {
    int menuId;
    std::string says;
  } const kinds[] = {
      {69, "No ODBC data source is set up for an SQLite ODBC driver: HRD logs are read through such a data source."},
      {74, "No ODBC data source is set up for an SQLite ODBC driver: MixW logs are read through such a data source."},
  };
  for (const bool otherDriver : {false, true}) {
    if (otherDriver) {
      std::ofstream(odbc.dir / "odbcinst.ini", std::ios::app) << "[MariaDB]\nDriver=/usr/lib/libmaodbc.so\n";
      ASSERT_TRUE(AddOdbcDataSource("MariaDB", {"DSN=Server log", "SERVER=127.0.0.1"}));
    }
    for (const Kind& k : kinds) {
      SCOPED_TRACE(std::to_string(k.menuId) + (otherDriver ? ", a source of another driver" : ", no source"));
      Requester_Asked();
      ChooseLogType(k.menuId);
      TurnUntilQuiet();
      const auto asked = Requester_Asked();
      ASSERT_EQ(asked.size(), 1u);
      EXPECT_EQ(asked[0].text, k.says);
      EXPECT_EQ(asked[0].style & MB_IconError, MB_IconError);
      EXPECT_TRUE(!IsWindow(Window_Dsn) || IsWindowHidden(Window_Dsn));
    }
  }
}

// A data source whose database file is missing: chosen in the data-source
// window from the menu, or opened as the standard log, it is said in one box
// that names the file, and no file is made there (its driver would make an
// empty one). Nothing is read from the window; the standard log's read fails.
TEST_F(OpenFromToolbarTest, DataSourceWithoutItsDatabaseFileSaysSoAndMakesNoFile) {
  if (!OdbcTestConfig::DriverInstalled()) GTEST_SKIP() << "no SQLite ODBC driver (scripts/setup installs it)";
  const OdbcTestConfig odbc;
  const std::string file = (dir.root / "club.db").string();
  ASSERT_TRUE(AddOdbcDataSource(OdbcTestConfig::kDriver, {"DSN=Club log", "Database=" + file}));
  const auto fromWindow = [this](int menuId) {
    return [this, menuId] {
      ChooseLogType(menuId);
      ASSERT_TRUE(TurnUntilShown(Window_Dsn));
      ASSERT_EQ(CountGadgetItems(Gadget_DsnCombo), 1);
      SetGadgetState(Gadget_DsnCombo, 0);
      Gui_ClickForTests(549);  // its button opens the log
    };
  };
  struct Case {
    const char* name;
    std::function<void()> open;
    bool read;
  } const cases[] = {
      {"HRD (DSN)", fromWindow(69), false},
      {"MixW (DSN)", fromWindow(74), false},
      {"the standard log",
       [this] {
         UserData->logprogramid = LogType_HrdDsn;
         UserData->logprogram = "HRD DSN";
         UserData->PrefDB = "Club log";
         UserData->Table = "TABLE_HRD_CONTACTS_V01";
         ClickButton(Menu_OpenStandardLog);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Requester_Asked();
    c.open();
    const std::vector<int> events = TurnUntilSettled();
    EXPECT_EQ(ErrorBoxes(Requester_Asked()),
              std::vector<std::string>{"The database file " + file + " of the data source Club log does not exist."});
    EXPECT_EQ(HasEvent(events, Event_LogLoaded), c.read);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(ProgramState->ldbrows, 0);
    EXPECT_FALSE(Worker_AnyAlive());
  }
}

// A log its logger writes while it is read: `whole` contacts and half of the
// next in the file; during the read the logger ends that one, writes another
// and half of the one after (`during`), whose rest it writes later (`after`).
struct WrittenLog {
  std::string path, text, during, after;
};
WrittenLog WriteLoggersLog(const fs::path& path, int whole) {
  WrittenLog log{path.string(), "made by a test <EOH>\n", "", ""};
  for (int i = 0; i < whole; ++i) log.text += importtest::AdifContact(i);
  const std::string begun = importtest::AdifContact(whole), last = importtest::AdifContact(whole + 2);
  log.text += begun.substr(0, begun.size() / 2);
  log.during = begun.substr(begun.size() / 2) + importtest::AdifContact(whole + 1) + last.substr(0, last.size() / 2);
  log.after = last.substr(last.size() / 2);
  std::ofstream(path, std::ios::binary) << log.text;
  return log;
}

void Append(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::app) << text;
}

std::vector<std::string> g_boxesAnswered;
void NoteBoxAnswered(const std::string&, const std::string& text) { g_boxesAnswered.push_back(text); }

// The standard-log button pressed as a user presses it, a real click on the
// screen, and pressed again at the same place once its read said in a real
// box that the log grew while it was read. The box takes the pointer from the
// main window; when it goes, the pointer is back over the button, which the
// check kept off while the pointer came onto it. The press reads the log
// again, whole once its logger has written its last record.
TEST_F(OpenFromToolbarTest, TheStandardLogButtonReadsAgainAfterItsReadSaidTheLogGrew) {
  if (!OnWindowManagerDisplay()) return;
  constexpr int kContacts = 400;
  const WrittenLog log = WriteLoggersLog(dir.root / "standard.adi", kContacts);
  const std::string& path = log.path;
  UserData->logprogramid = LogType_Adif;
  UserData->PrefDB = path;
  AwaitMainWindow();
  const auto [x, y] = ButtonOnScreen(Menu_OpenStandardLog);
  Requester_Script(false);
  g_boxesAnswered.clear();
  Gui_AnswerMessageBoxesForTests(NoteBoxAnswered);
  // The button pressed at the same place each time: true once a read has run and its check has ended.
  const auto pressAndCheck = [&] {
    ClickOnScreen(x, y);
    bool read = false;
    for (const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
         !read && std::chrono::steady_clock::now() < end;) {
      MainLoop_Turn(5);
      read = CurrentEvent == Event_LogLoaded;
    }
    return read && HasEvent(TurnUntilChecked(), Event_ShowResults);
  };
  {
    // The logger writes on as the read counts the records, and is writing a record as the read ends.
    importtest::ActDuringRead act(1, static_cast<int64_t>(log.text.size()), [&] { Append(path, log.during); });
    ASSERT_TRUE(pressAndCheck());
    EXPECT_TRUE(act.acted);
  }
  EXPECT_EQ(g_boxesAnswered, std::vector<std::string>{importtest::GrewWhileReadText(path)});
  EXPECT_EQ(ProgramState->ldbrows, kContacts + 2);
  EXPECT_EQ(DisabledButtons(), std::vector<int>{});

  Append(path, log.after);
  g_boxesAnswered.clear();
  EXPECT_TRUE(pressAndCheck());
  EXPECT_EQ(g_boxesAnswered, std::vector<std::string>{});
  EXPECT_EQ(ProgramState->ldbrows, kContacts + 3);
  Gui_AnswerMessageBoxesForTests(nullptr);
  Requester_Script(true);
}

// Contacts in a log large enough that its check on the sample awards runs for
// seconds after its read.
constexpr int kLargeLog = 31000;

int g_boxesClosed = 0;
void NoteBoxClosed(int) { ++g_boxesClosed; }

// The reads and checks the main loop has gone through, as a user waits on it.
struct ChecksSeen {
  int loaded = 0;      // reads that loaded their log
  bool shown = false;  // the results of the latest read are shown
  void Turn() {
    MainLoop_Turn(5);
    if (CurrentEvent == Event_LogLoaded) ++loaded, shown = false;
    shown = shown || CurrentEvent == Event_ShowResults;
  }
  // The check of read number `reads` has ended.
  bool Ended(int reads) const { return loaded == reads && shown && !Worker_AnyAlive(); }
};

// Runs turn() until done() holds or the hang guard's bound has passed.
template <class Turn, class Done>
void TurnUntil(std::chrono::seconds bound, Turn turn, Done done) {
  for (const auto end = std::chrono::steady_clock::now() + bound; !done() && std::chrono::steady_clock::now() < end;)
    turn();
}

// The standard-log button pressed, as the box asks, right after the box that
// says its large log grew while it was read, its logger done by then. The box
// comes once the check of that read has ended and its results are shown, so
// the press reads the log again, whole now; whether the box is answered with
// its button or closed with its close box.
TEST_F(OpenFromToolbarTest, TheStandardLogButtonRightAfterTheGrewBoxReadsTheWholeLargeLog) {
  if (!OnWindowManagerDisplay()) return;
  ImportSampleAwards();
  UserData->logprogramid = LogType_Adif;
  AwaitMainWindow();
  const auto [x, y] = ButtonOnScreen(Menu_OpenStandardLog);
  Requester_Script(false);
  for (const bool closeBox : {false, true}) {
    SCOPED_TRACE(closeBox ? "the box closed with its close box" : "the box answered with its button");
    const WrittenLog log = WriteLoggersLog(dir.root / (closeBox ? "closed.adi" : "answered.adi"), kLargeLog);
    UserData->PrefDB = log.path;
    g_boxesAnswered.clear();
    g_boxesClosed = 0;
    Gui_AnswerMessageBoxesForTests(closeBox ? nullptr : NoteBoxAnswered);
    Gui_CloseRequestersForTests(closeBox ? NoteBoxClosed : nullptr);
    const auto boxes = [&] { return closeBox ? g_boxesClosed : static_cast<int>(g_boxesAnswered.size()); };
    ChecksSeen seen;
    const auto turn = [&] { seen.Turn(); };
    {
      importtest::ActDuringRead act(1, static_cast<int64_t>(log.text.size()), [&] { Append(log.path, log.during); });
      ClickOnScreen(x, y);
      TurnUntil(std::chrono::minutes(5), turn, [&] { return boxes() > 0; });
      ASSERT_EQ(boxes(), 1);
      EXPECT_TRUE(act.acted);
    }
    Append(log.path, log.after);
    ClickOnScreen(x, y);
    TurnUntil(std::chrono::minutes(5), turn, [&] { return seen.Ended(2); });
    EXPECT_EQ(seen.loaded, 2);
    EXPECT_EQ(ProgramState->ldbrows, kLargeLog + 3);
    EXPECT_EQ(boxes(), 1);  // the whole log said nothing
    if (!closeBox) {
      EXPECT_EQ(g_boxesAnswered, std::vector<std::string>{importtest::GrewWhileReadText(log.path)});
    }
    EXPECT_EQ(DisabledButtons(), std::vector<int>{});
  }
  Gui_AnswerMessageBoxesForTests(nullptr);
  Gui_CloseRequestersForTests(nullptr);
  Requester_Script(true);
}

// The log-type menu under the open button, right after the box that says the
// large log it opened grew while it was read: the same log chosen again, its
// logger done by then, or another log. The box comes once the check of that
// read has ended and its results are shown, so the button pops its menu up,
// the log chosen is read, and the results are its own.
TEST_F(OpenFromToolbarTest, TheOpenMenuRightAfterTheGrewBoxReadsTheLogChosenThen) {
  if (!OnWindowManagerDisplay()) return;
  ImportSampleAwards();
  UserData->krvcdg = Club_KRV;  // its summary is shown with the results
  AwaitMainWindow();
  const auto [x, y] = ButtonOnScreen(Menu_OpenLog);
  Requester_Script(true, true);  // the files answered; the boxes served on the GUI thread, as shown
  const std::string other = WriteAdif("skcc-logger.adi", 15);
  struct Case {
    const char* name;
    bool same;
  } const cases[] = {{"the same log again", true}, {"another log", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = std::string(c.same ? "same" : "other") + "-growing.adi";
    const WrittenLog log = WriteLoggersLog(dir.root / name, kLargeLog);
    Requester_Asked();
    std::vector<std::string> boxes;
    int files = 0;
    ChecksSeen seen;
    const auto turn = [&] {
      seen.Turn();
      for (const RequesterRecord& r : Requester_Asked()) {
        if (r.kind == "message") boxes.push_back(r.text);
        if (r.kind == "open") ++files;
      }
    };
    // The open button clicked on the screen, and the ADIF kind chosen in the menu it pops up.
    const auto chooseAdif = [&](const std::string& file) {
      Requester_PushAnswer(file);
      ClickOnScreen(x, y);
      TurnUntil(std::chrono::seconds(20), turn, Gui_PopupOpenForTests);
      EXPECT_TRUE(Gui_PopupOpenForTests()) << "the open button popped no menu up";
      Gui_ChooseMenuItemForTests(PopupMenu_LogTypes, 61);  // "ADIF (*.adi*)"
    };
    {
      importtest::ActDuringRead act(1, static_cast<int64_t>(log.text.size()), [&] { Append(log.path, log.during); });
      chooseAdif(log.path);
      TurnUntil(std::chrono::minutes(5), turn, [&] { return !boxes.empty(); });
      ASSERT_EQ(boxes, std::vector<std::string>{importtest::GrewWhileReadText(log.path)});
      EXPECT_TRUE(act.acted);
    }
    Append(log.path, log.after);
    chooseAdif(c.same ? log.path : other);
    TurnUntil(std::chrono::minutes(5), turn, [&] { return seen.Ended(2); });
    EXPECT_EQ(seen.loaded, 2);
    EXPECT_EQ(files, 2);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(CurrentLogSource->File, c.same ? log.path : other);
    EXPECT_EQ(ProgramState->ldbrows, c.same ? kLargeLog + 3 : 15);
    const std::string results = GetGadgetText(Gadget_ResultEditor);
    EXPECT_NE(results.find("Results for " + CurrentLogSource->File), std::string::npos) << results;
    if (!c.same) {
      EXPECT_EQ(results.find(log.path), std::string::npos) << results;
    }
    EXPECT_EQ(DisabledButtons(), std::vector<int>{});
  }
  Requester_Script(true);
}

// The grid maps of a check drawn only once a test lets them.
std::atomic<bool> g_gridsHeld{false};
int HeldGridStatistics(int64_t parameter) {
  while (g_gridsHeld && !Worker_CancelRequested()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  return GridStatisticsThread(parameter);
}

// While a log is checked, a log chosen (in the log-type menu, which was open
// as the toolbar went busy, or with the button of the data-source window) is
// refused in a box that says so, and the data-source window stays for the
// choice; a club chosen meanwhile turns no open button on, and the check ends
// in its own log's results. So too once its results are shown while its grid
// maps are still drawn: the toolbar stays busy until the check has ended.
TEST_F(OpenFromToolbarTest, ALogChosenWhileACheckRunsIsRefusedInABox) {
  if (!OdbcTestConfig::DriverInstalled()) GTEST_SKIP() << "no SQLite ODBC driver (scripts/setup installs it)";
  if (!OnWindowManagerDisplay()) return;
  const OdbcTestConfig odbc;
  ASSERT_TRUE(AddOdbcDataSource(OdbcTestConfig::kDriver, {"DSN=Club log", "Database=" + (dir.root / "club.db").string()}));
  const std::string standard = WriteAdif("standard.adi", 30);
  UserData->logprogramid = LogType_Adif;
  UserData->PrefDB = standard;
  g_checkHeld = true;
  g_gridsHeld = true;
  Shell_Services.CheckLog = HeldCheckLog;
  Shell_Services.GridStatisticsThread = HeldGridStatistics;
  AwaitMainWindow();
  Requester_Script(false);
  g_boxesAnswered.clear();
  Gui_AnswerMessageBoxesForTests(NoteBoxAnswered);
  const std::string refusal = "A log is being checked. Choose the log again once its results are shown.";
  ChecksSeen seen;
  const auto turn = [&] { seen.Turn(); };
  const auto turnUntilBox = [&](size_t before) {
    TurnUntil(std::chrono::minutes(1), turn, [before] { return g_boxesAnswered.size() > before; });
  };
  const auto openButtonsOff = [this] {
    const std::vector<int> off = DisabledButtons();
    for (const int command : {Menu_OpenStandardLog, Menu_OpenLog})
      if (std::count(off.begin(), off.end(), ToolbarButtonNumber(command)) == 0) return false;
    return true;
  };

  ChooseLogType(69);  // "HRD (DSN)"
  ASSERT_TRUE(TurnUntilShown(Window_Dsn));
  SetGadgetState(Gadget_DsnCombo, 0);
  ClickButton(Menu_OpenStandardLog);
  TurnUntil(std::chrono::minutes(1), turn, [] { return Worker_IsAlive(Worker_Evaluation); });
  ASSERT_TRUE(Worker_IsAlive(Worker_Evaluation));

  Gui_ChooseMenuItemForTests(PopupMenu_LogTypes, 61);  // "ADIF (*.adi*)"
  turnUntilBox(0);
  Gui_ClickForTests(549);  // the data-source window's button opens its log
  turnUntilBox(1);
  EXPECT_EQ(g_boxesAnswered, (std::vector<std::string>{refusal, refusal}));
  EXPECT_TRUE(IsWindow(Window_Dsn) && !IsWindowHidden(Window_Dsn));
  Gui_ChooseMenuItemForTests(PopupMenu_Club, Menu_ClubFirst + Club_CDG);
  TurnUntilQuiet();
  EXPECT_EQ(UserData->krvcdg, Club_CDG);
  EXPECT_TRUE(openButtonsOff());

  g_checkHeld = false;
  TurnUntil(std::chrono::minutes(1), turn, [&] { return seen.shown; });
  ASSERT_TRUE(seen.shown);
  TurnUntilQuiet();
  EXPECT_TRUE(openButtonsOff());
  Gui_ChooseMenuItemForTests(PopupMenu_LogTypes, 61);
  turnUntilBox(2);
  EXPECT_EQ(g_boxesAnswered, (std::vector<std::string>{refusal, refusal, refusal}));

  g_gridsHeld = false;
  TurnUntil(std::chrono::minutes(1), turn, [&] { return seen.Ended(1); });
  TurnUntilQuiet();
  EXPECT_EQ(DisabledButtons(), std::vector<int>{ToolbarButtonNumber(Menu_GoogleEarth)});  // for KRV alone
  EXPECT_EQ(g_boxesAnswered.size(), 3u);
  EXPECT_EQ(CurrentLogSource->File, standard);
  EXPECT_EQ(ProgramState->ldbrows, 30);
  EXPECT_NE(GetGadgetText(Gadget_ResultEditor).find("Results for " + standard), std::string::npos);
  Gui_AnswerMessageBoxesForTests(nullptr);
  Requester_Script(true);
}

// A club chosen while a log is checked, in the club menu under the toolbar's
// club button, with the mouse or with the keyboard: it is taken at once (the
// title, the button's logo, the club page with the club's picture), and no
// part of the results shows until the check's own, which are that club's.
TEST_F(OpenFromToolbarTest, AClubChosenWhileALogIsCheckedShowsItsPageUntilItsResultsCome) {
  NameEveryClub();
  const std::string standard = WriteAdif("standard.adi", 30);
  UserData->logprogramid = LogType_Adif;
  UserData->PrefDB = standard;
  UserData->CDGNr = "321";
  Shell_Services.CheckLog = HeldCheckLog;
  // Down to the club's item in the menu as it stands, and Return.
  const auto keyTo = [](int id) {
    for (const MenuEntryForTests& e : Gui_MenuEntriesForTests(PopupMenu_Club)) {
      if (e.separator || e.disabled) continue;
      Gui_KeyForTests(Key_Down);
      if (e.id == id) break;
    }
    Gui_KeyForTests(Key_Return);
  };
  struct Case {
    const char* name;
    std::function<void(int id)> choose;
  } const cases[] = {
      {"with the mouse", [](int id) { Gui_ChooseMenuItemForTests(PopupMenu_Club, id); }},
      {"with the keyboard", keyTo},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SelectClub(Club_KRV);
    g_checkHeld = true;
    ClickButton(Menu_OpenStandardLog);
    // The log is read, its rows counted, and its evaluation runs.
    for (const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
         !Worker_IsAlive(Worker_Evaluation) && std::chrono::steady_clock::now() < end;)
      MainLoop_Turn(5);
    ASSERT_TRUE(Worker_IsAlive(Worker_Evaluation));
    ASSERT_EQ(ProgramState->ldbrows, 30);
    ClickButton(Menu_SelectClub);
    TurnUntil(std::chrono::minutes(1), [] { MainLoop_Turn(5); }, Gui_PopupOpenForTests);
    ASSERT_TRUE(Gui_PopupOpenForTests()) << "the club button popped no menu up";
    c.choose(Menu_ClubFirst + Club_CDG);
    TurnUntilQuiet();
    EXPECT_EQ(UserData->krvcdg, Club_CDG);
    EXPECT_NE(GetWindowTitle(Window_Main).find(" CDG#321"), std::string::npos);
    EXPECT_FALSE(IsGadgetHidden(Gadget_ClubPage));
    EXPECT_EQ(Gui_CanvasPixelForTests(Gadget_ClubLogo, 5, 5) & 0xFFFFFF, RGB(0, 0, 10 * Club_CDG + 100));
    for (int g : {Gadget_ResultFirst + Club_CDG, Gadget_ResultEditor, Gadget_SaveResults, Gadget_OperatingTime})
      EXPECT_TRUE(IsGadgetHidden(g)) << "gadget " << g << " of the results shows during the check";

    g_checkHeld = false;
    EXPECT_TRUE(HasEvent(TurnUntilChecked(), Event_ShowResults));
    EXPECT_TRUE(IsGadgetHidden(Gadget_ClubPage));
    EXPECT_TRUE(IsGadgetHidden(Gadget_ResultFirst + Club_KRV));
    for (int g : {Gadget_ResultFirst + Club_CDG, Gadget_ResultEditor, Gadget_SaveResults, Gadget_OperatingTime})
      EXPECT_FALSE(IsGadgetHidden(g)) << "gadget " << g;
    const std::string results = GetGadgetText(Gadget_ResultEditor);
    EXPECT_NE(results.find("Results for " + standard), std::string::npos) << results;
    EXPECT_NE(results.find("CDG-DXCA:"), std::string::npos) << results;
  }
}

// The user who leaves the box open and looks at the main window behind it:
// the check, held until the box came, goes on at the first look.
struct BehindTheBox {
  std::string results;  // the text the results begin with
  int64_t guardMs = 0;  // the hang guard's bound of the looks
  int looks = 0;
  bool shown = false;  // the results shown and the check ended, the box still open
} g_behind;

bool LookBehindTheBox() {
  ++g_behind.looks;
  g_checkHeld = false;
  const TabBar* bar = TabBar_Of(Gadget_ResultFirst + Club_KRV);
  g_behind.shown = IsGadgetHidden(Gadget_ClubPage) && !IsGadgetHidden(Gadget_ResultFirst + Club_KRV) &&
                   bar && bar->RedrawPending == 0 && !IsGadgetHidden(Gadget_ResultEditor) &&
                   GetGadgetText(Gadget_ResultEditor).find(g_behind.results) != std::string::npos &&
                   !Worker_AnyAlive();
  return g_behind.shown || Gui_SteadyMs() > g_behind.guardMs;
}

// A log chosen while a check runs is refused in a box over the main window;
// left open, the box holds nothing back: the check goes on behind it, its
// results show and the check ends, the toolbar free again, as without it.
TEST_F(OpenFromToolbarTest, TheResultsShowBehindTheBoxOfALogChosenWhileTheCheckRuns) {
  if (!OnWindowManagerDisplay()) return;
  const std::string standard = WriteAdif("standard.adi", 30);
  UserData->logprogramid = LogType_Adif;
  UserData->PrefDB = standard;
  UserData->krvcdg = Club_KRV;  // its summary is shown with the results
  g_checkHeld = true;
  Shell_Services.CheckLog = HeldCheckLog;
  AwaitMainWindow();
  ClickButton(Menu_OpenStandardLog);
  TurnUntil(std::chrono::minutes(1), [] { MainLoop_Turn(5); }, [] { return Worker_IsAlive(Worker_Evaluation); });
  ASSERT_TRUE(Worker_IsAlive(Worker_Evaluation));
  Requester_Script(false);
  g_behind = {.results = "Results for " + standard, .guardMs = Gui_SteadyMs() + 2 * 60 * 1000};
  Gui_HoldRequestersForTests(LookBehindTheBox);
  Gui_ChooseMenuItemForTests(PopupMenu_LogTypes, 61);  // "ADIF (*.adi*)": the box comes
  TurnUntil(std::chrono::minutes(3), [] { MainLoop_Turn(5); }, [] { return g_behind.looks > 0; });
  Gui_HoldRequestersForTests(nullptr);
  Requester_Script(true);
  EXPECT_GT(g_behind.looks, 0) << "no box came";
  EXPECT_TRUE(g_behind.shown) << "the results waited for the box";
  EXPECT_EQ(CurrentLogSource->File, standard);
  EXPECT_EQ(DisabledButtons(), std::vector<int>{});
}

// The award filter window, opened before a log is checked, and a box of it
// clicked while the check's evaluation runs, which reads the awards' selection
// from the award table: the click is refused in a box over the window and the
// box goes back, so neither the table nor the profile's selection changes.
// Once the results are shown a click is taken.
TEST_F(OpenFromToolbarTest, AnAwardBoxClickedWhileALogIsCheckedIsRefusedInABox) {
  const std::string standard = WriteAdif("standard.adi", 30);
  UserData->logprogramid = LogType_Adif;
  UserData->PrefDB = standard;
  Clubs->AwardPanels[Club_AGB][12].award = "AGB-W";
  Shell_Services.CheckLog = HeldCheckLog;
  ClickButton(Menu_AwardFilter);
  ASSERT_TRUE(TurnUntilShown(Window_AwardFilter));
  const auto entry = [] { return UserData->Status[std::to_string(Club_AGB)].ex.at("AGB-W"); };
  const int box = static_cast<int>(entry().GadgetID);
  ASSERT_NE(box, 0);
  const auto selection = [box, &entry] {
    return std::vector<int64_t>{GetGadgetState(box), entry().Status, Clubs->AwardPanels[Club_AGB][12].check};
  };
  ASSERT_EQ(selection(), (std::vector<int64_t>{0, 0, 0}));

  g_checkHeld = true;
  ClickButton(Menu_OpenStandardLog);
  TurnUntil(std::chrono::minutes(1), [] { MainLoop_Turn(5); }, [] { return Worker_IsAlive(Worker_Evaluation); });
  ASSERT_TRUE(Worker_IsAlive(Worker_Evaluation));
  Requester_Asked();
  Gui_ClickForTests(box);
  TurnUntilQuiet();
  ASSERT_TRUE(Worker_IsAlive(Worker_Evaluation));
  EXPECT_EQ(selection(), (std::vector<int64_t>{0, 0, 0})) << "box, profile, award table";
  std::vector<std::string> boxes;
  for (const RequesterRecord& r : Requester_Asked())
    if (r.kind == "message") boxes.push_back(r.text);
  EXPECT_EQ(boxes, std::vector<std::string>{"A log is being checked. Choose the award again once its results are shown."});

  g_checkHeld = false;
  EXPECT_TRUE(HasEvent(TurnUntilChecked(), Event_ShowResults));
  Gui_ClickForTests(box);
  TurnUntilQuiet();
  EXPECT_EQ(selection(), (std::vector<int64_t>{1, 1, 1}));
  EXPECT_TRUE(Requester_Asked().empty());
  CloseWindow(Window_AwardFilter);
}

}  // namespace
