// The MySQL log window against the test MariaDB server: listing databases and
// tables from the typed fields, the station choice, OK filling the log source.
#include "ui/MysqlLogWindow.h"
#include "ui/LogSources.h"

#include "../import/MariaDbServer.h"
#include "core/Constants.h"
#include "core/GlobalRecords.h"
#include "core/gui/Workers.h"
#include "platform/gui/Gui.h"
#include "platform/gui/Requesters.h"
#include "TempDataDir.h"

#include <gtest/gtest.h>

namespace {

enum : int { kProgram = 556, kServer = 557, kPort = 558, kUser = 559, kPassword = 560, kDatabase = 561, kTable = 562,
             kStations = 563, kOk = 564, kCancel = 565 };

int g_openedType = 0;
int RecordOpen(int type) {
  g_openedType = type;
  return 0;
}

struct MysqlWindowTest : ::testing::Test {
  TempDataDir dir;
  void SetUp() override {
    dir.Create("mysqlwindow");
    dir.Load(dir.WriteConf("{}"));
    Gui_ResetForTests();
    Requester_Script(true);
    Requester_Asked();
    OpenWindow(Window_Main, 0, 0, 400, 300, "main");
    MySqlLogWindow_OpenLog = RecordOpen;
    g_openedType = 0;
  }
  void TearDown() override {
    Worker_StopAll();
    MySqlLogWindow_OpenLog = nullptr;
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
  static importtest::MariaDbServer& TestMariaDb() { return importtest::TestMariaDb(); }
};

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
  Pick(kDatabase, "wl");
  ListMySqlTablesFrom();
  EXPECT_EQ(CountGadgetItems(kTable), 2);
  Pick(kTable, "qsos");
  SelectMySqlLogStation();
  ASSERT_TRUE(Gui_PumpUntil([] { return IsWindow(Window_LogList); }, 10000));
  for (int i = 0; i < CountGadgetItems(482); ++i)
    if (GetGadgetItemText(482, i) != "Club") SetGadgetItemState(482, i, ItemState_Checked);
  Gui_ClickForTests(483);
  ASSERT_TRUE(Gui_PumpUntil([] { return GetGadgetText(kStations) == "3,7"; }));
  Gui_ClickForTests(kOk);
  ASSERT_TRUE(Gui_PumpUntil([] { return g_openedType != 0; }));
  EXPECT_EQ(g_openedType, LogType_MySqlStation);
  EXPECT_FALSE(IsWindow(Window_MySqlLog));
  const LogSource& s = *CurrentLogSource;
  EXPECT_EQ(s.LogType, LogType_MySqlStation);
  EXPECT_EQ(s.ProgramName, "Wavelog self hosted-MySQL");
  EXPECT_EQ(s.Server, "127.0.0.1");
  EXPECT_EQ(s.Port, TestMariaDb().port);
  EXPECT_EQ(s.Database, "wl");
  EXPECT_EQ(s.Table, "qsos|3,7");
  EXPECT_TRUE(Requester_Asked().empty());

  // Built again from that source: the fields, lists and stations come back.
  BuildMySqlLogWindow(0);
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
  EXPECT_EQ(CountGadgetItems(kDatabase), 0);
  EXPECT_EQ(CountGadgetItems(kTable), 0);
  const auto asked = Requester_Asked();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, "Incorrect Username or Password");
}

TEST_F(MysqlWindowTest, OkWithoutAProgramAndCancel) {
  CurrentLogSource->Server.clear();
  CurrentLogSource->LogType = LogType_Adif;
  BuildMySqlLogWindow(0);
  SetGadgetState(kProgram, -1);
  SetGadgetText(kUser, "op");
  // Cancel only asks the main loop to hide the window and changes no source.
  Gui_ClickForTests(kCancel);
  Gui_PumpUntil([] { return false; }, 100);
  EXPECT_EQ(CurrentLogSource->LogType, LogType_Adif);
  Gui_ClickForTests(kOk);
  ASSERT_TRUE(Gui_PumpUntil([] { return g_openedType != 0; }));
  EXPECT_EQ(g_openedType, -1);
  EXPECT_EQ(CurrentLogSource->ProgramName, "-MySQL");
  EXPECT_EQ(CurrentLogSource->User, "op");
  EXPECT_EQ(CurrentLogSource->Table, "");
}

// The MySQL tab of the user window as the profile window builds it.
void BuildUserWindowTab() {
  OpenWindow(Window_UserData, 0, 0, 500, 400, "user");
  ComboBoxGadget(534, 10, 10, 200, 24);
  const std::pair<const char*, int> programs[] = {
      {"", -1}, {"HRD", 9}, {"Log4OM", 11}, {"Log4OM V2", 28}, {"MixW3", 15}, {"Wavelog self hosted", 33}};
  for (const auto& [name, type] : programs) SetGadgetItemData(534, AddGadgetItem(534, -1, name), type);
  IPAddressGadget(535, 10, 40, 200, 24);
  SetGadgetState(535, 0x7F000001);
  StringGadget(536, 10, 70, 80, 24, "3306");
  StringGadget(537, 10, 100, 200, 24, "");
  StringGadget(538, 10, 130, 200, 24, "", StringFlag_Password);
  ComboBoxGadget(539, 10, 160, 200, 24);
  ComboBoxGadget(540, 10, 190, 200, 24);
  StringGadget(481, 10, 220, 200, 24, "");
  StringGadget(453, 10, 250, 200, 24, "old");
}

TEST_F(MysqlWindowTest, UserWindowTabListsChoosesStationsAndStoresTheStandardLog) {
  TC_NEED_MARIADB();
  Seed();
  BuildUserWindowTab();
  SetGadgetText(536, std::to_string(TestMariaDb().port));
  SetGadgetText(537, TestMariaDb().readerUser);
  SetGadgetText(538, "wrong-" + TestMariaDb().readerPassword);
  UserWindow_ListMySqlDatabases();
  EXPECT_EQ(CountGadgetItems(539), 0);
  auto asked = Requester_Asked();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_NE(asked[0].text.find("refused the user name or password"), std::string::npos) << asked[0].text;
  EXPECT_NE(asked[0].text.find("\nIncorrect Username or Password"), std::string::npos);
  EXPECT_EQ(asked[0].text.find(TestMariaDb().readerPassword), std::string::npos);

  SetGadgetText(538, TestMariaDb().readerPassword);
  UserWindow_ListMySqlDatabases();
  Pick(539, "wl");
  UserWindow_ListMySqlTables();
  Pick(540, "qsos");
  Pick(534, "HRD");
  UserWindow_SelectWavelogStation();  // not the web logger: no dialog
  EXPECT_FALSE(IsWindow(Window_LogList));
  Pick(534, "Wavelog self hosted");
  UserWindow_SelectWavelogStation();
  ASSERT_TRUE(Gui_PumpUntil([] { return IsWindow(Window_LogList); }, 10000));
  for (int i = 0; i < CountGadgetItems(482); ++i)
    if (GetGadgetItemText(482, i) != "Club") SetGadgetItemState(482, i, ItemState_Checked);
  Gui_ClickForTests(483);
  ASSERT_TRUE(Gui_PumpUntil([] { return GetGadgetText(481) == "3,7"; }));
  UserWindow_SaveMySqlLogSource();
  EXPECT_EQ(StandardLogSource->LogType, LogType_MySqlStation);
  EXPECT_EQ(StandardLogSource->Table, "qsos|3,7");
  EXPECT_EQ(StandardLogSource->Password, TestMariaDb().readerPassword);
  EXPECT_EQ(GetGadgetText(453), "Wavelog self hosted-MySQL");
  // The empty program entry resets the standard log.
  Pick(534, "");
  UserWindow_SaveMySqlLogSource();
  EXPECT_EQ(StandardLogSource->LogType, -1);
  EXPECT_EQ(StandardLogSource->Port, 3306);
  EXPECT_EQ(StandardLogSource->Password, "");
  EXPECT_EQ(GetGadgetText(453), "");
}

}  // namespace
