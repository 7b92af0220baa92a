// The data-source window, the opening of a data source's log, and the choice
// of logs inside Access logbooks (the user window's data-source choice:
// test_profile_standard_log.cpp).
#include "ui/DataSourceWindow.h"

#include "../import/SqlLogTestEnv.h"

#include "app/MainLoop.h"
#include "checkdb/CheckDatabase.h"
#include "core/Constants.h"
#include "core/GlobalRecords.h"
#include "core/gui/Workers.h"
#include "import/ReaderFrame.h"
#include "platform/DataSource.h"
#include "platform/gui/Gui.h"
#include "platform/gui/Requesters.h"
#include "profile/ProfileWindow.h"
#include "ui/LogSources.h"
#include "ui/TableSelection.h"
#include "OdbcTestConfig.h"
#include "TempDataDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <optional>

namespace {

namespace fs = std::filesystem;

constexpr int kSource = 543, kDsnUser = 545, kDsnPassword = 547, kDsnOk = 549;

struct DataSourceTest : ::testing::Test {
  TempDataDir dir;
  std::optional<OdbcTestConfig> odbc;
  void SetUp() override {
    if (!OdbcTestConfig::DriverInstalled()) GTEST_SKIP() << "no SQLite ODBC driver (scripts/setup installs it)";
    dir.Start("datasource", TC_SOURCE_DIR "/trophycheck.conf.sample");
    fs::create_directories(dir.root / "data");
    Paths->DataDir = (dir.root / "data").string() + "/";
    UserData->RazE = "DL9QXZ";
    UserData->ZizIreri = "DL9QXZ";
    UserData->checked[0] = 1;  // the online award check has run
    Clubs->AwardPanels.assign(ClubCount, std::vector<panel>(20));  // an award table, as after the start: a log is read
    odbc.emplace();
    Gui_ResetForTests();
    Requester_Script(true);
    Requester_Asked();
    OpenWindow(Window_Main, 0, 0, 400, 300, "main");
  }
  void TearDown() override {
    Worker_StopAll();
    CloseCheckDatabase(true);
    Gui_ResetForTests();
    Requester_Script(false);
    odbc.reset();
    dir.Stop();
  }
  // A data source of the given driver on a new SQLite file made by sql.
  std::string Source(const std::string& name, const std::string& sql, const std::string& driver = "SQLite3",
                     const std::string& user = "", const std::string& password = "") {
    const std::string file = (dir.root / (name + ".db")).string();
    importtest::MakeSqliteFile(file, sql);
    std::vector<std::string> pairs = {"DSN=" + name, "Database=" + file};
    if (!user.empty()) pairs.push_back("UID=" + user);
    if (!password.empty()) pairs.push_back("PWD=" + password);
    EXPECT_TRUE(AddOdbcDataSource(driver, pairs));
    return file;
  }
};

std::vector<std::string> Names() {
  std::vector<std::string> names;
  for (const DsnEntry& d : Lists->DsnList) names.push_back(d.Name);
  return names;
}

const std::string kHrdTable =
    "CREATE TABLE TABLE_HRD_CONTACTS_V01 (COL_CALL, COL_TIME_ON, COL_TIME_OFF, COL_BAND, COL_FREQ, COL_MODE, "
    "COL_NAME, COL_QTH, COL_CQZ, COL_ITUZ, COL_GRIDSQUARE, COL_IOTA, COL_TX_PWR, COL_RX_PWR, COL_STATE, COL_COMMENT, "
    "COL_CONT, COL_CNTY, COL_SWL, COL_SAT_NAME, COL_MY_GRIDSQUARE);"
    "INSERT INTO TABLE_HRD_CONTACTS_V01 (COL_CALL,COL_TIME_ON,COL_BAND,COL_FREQ,COL_MODE) VALUES "
    "('DL1ABC','2024-03-01 12:00:00','20m','14.025','CW'),('F5XYZ','2024-03-02 09:00:00','40m','7.010','RTTY');";

}  // namespace

TEST_F(DataSourceTest, ListHoldsTheSqliteSourcesByNameInAnyLetterCase) {
  Source("zeta", "CREATE TABLE QSO (Call);");
  Source("Alpha", "CREATE TABLE QSO (Call);", "SQLite3", "op", "pw");
  Source("beta", "CREATE TABLE QSO (Call);");
  // A source of a driver whose SQL the statements are not written in is not offered.
  std::ofstream(odbc->dir / "odbcinst.ini", std::ios::app) << "[MariaDB]\nDriver=/usr/lib/libmaodbc.so\n";
  ASSERT_TRUE(AddOdbcDataSource("MariaDB", {"DSN=Server log", "SERVER=127.0.0.1"}));
  ReadDsnList();
  EXPECT_EQ(Names(), (std::vector<std::string>{"Alpha", "beta", "zeta"}));
  EXPECT_EQ(Lists->DsnList[0].User, "op");
  EXPECT_EQ(Lists->DsnList[0].Password, "pw");
}

// OK fills the source and opens it as the menu item's kind: the source's first
// table is read as that program's log. A source without the kind's table (an
// HRD source read as MixW), or whose first table lacks the kind's columns (a
// MixW source read as HRD), fails its read in one box naming the source.
TEST_F(DataSourceTest, WindowOkFillsTheSourceForTheMenuItemsLogTypeAndReadsIt) {
  Source("Club log", kHrdTable, "SQLite3", "op", "s3cret");
  Source("MixW log", "CREATE TABLE QSO (Call, StartTime, EndTime, FqTX, Mode, Name, QTH, CQZ, ITUZ, WWLoc, Iota, Dom, "
                     "Info, CONT, County);",
         "SQLite3", "op", "s3cret");
  struct Case {
    const char* name;
    int program;
    int type;
    const char* programName;
    std::string source, table;
    int64_t rows;
    std::string says;  // the read's one box, "" none
  };
  const std::vector<Case> cases = {
      {"HRD", 0, LogType_HrdDsn, "HRD DSN", "Club log", "TABLE_HRD_CONTACTS_V01", 2, ""},
      {"MixW on an HRD source", 1, LogType_MixwDsn, "MixW DSN", "Club log", "TABLE_HRD_CONTACTS_V01", 0,
       "The data source Club log holds no MixW logbook table."},
      {"HRD on a MixW source", 0, LogType_HrdDsn, "HRD DSN", "MixW log", "QSO", 0,
       "The data source MixW log holds no HRD logbook table: the column \"COL_CALL\" is missing."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CloseCheckDatabase(true);
    ProgramState->ldbrows = -1;
    BuildDsnWindow(Window_Main, c.program);
    ASSERT_TRUE(IsWindow(Window_Dsn));
    EXPECT_FALSE(IsWindowHidden(Window_Dsn));
    EXPECT_EQ(GetGadgetData(kSource), Window_Main);
    ASSERT_EQ(CountGadgetItems(kSource), 2);
    for (int i = 0; i < CountGadgetItems(kSource); ++i)
      if (GetGadgetItemText(kSource, i) == c.source) SetGadgetState(kSource, i);
    OnDsnWindowSelected();
    EXPECT_EQ(GetGadgetText(kDsnUser), "op");
    EXPECT_EQ(GetGadgetText(kDsnPassword), "s3cret");
    Gui_ClickForTests(kDsnOk);
    EXPECT_TRUE(Gui_PumpUntil([] { return !IsWindow(Window_Dsn); }));
    EXPECT_EQ(CurrentLogSource->LogType, c.type);
    EXPECT_EQ(CurrentLogSource->ProgramName, c.programName);
    EXPECT_EQ(CurrentLogSource->File, c.source);
    EXPECT_EQ(CurrentLogSource->User, "op");
    EXPECT_EQ(CurrentLogSource->Password, "s3cret");
    EXPECT_EQ(CurrentLogSource->Table, c.table);
    ASSERT_TRUE(Gui_PumpUntil([] { return !Worker_IsAlive(Worker_Reader); }, 20000));
    Worker_StopAll();  // no main loop turns here to check the log: the check ends with its read
    EXPECT_EQ(ProgramState->ldbrows, c.rows) << ReaderFrame_LastReport().error;
    std::vector<std::string> boxes;
    for (const RequesterRecord& r : Requester_Asked()) boxes.push_back(r.text);
    EXPECT_EQ(boxes, c.says.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.says});
  }
}

TEST_F(DataSourceTest, OpeningASourceReadsItsFirstTableOrSaysItHoldsNoLog) {
  Source("HRD log", kHrdTable);
  Source("Empty", "CREATE VIEW v AS SELECT 1;");
  struct Case {
    const char* name;
    int type;
    std::string source, message;
    int64_t rows;
  };
  const std::vector<Case> cases = {
      {"HRD source read", LogType_HrdDsn, "HRD log", "", 2},
      {"no table", LogType_HrdDsn, "Empty", "This DSN descibes no valid HRD database", -1},
      {"no source chosen", LogType_MixwDsn, "", "This DSN descibes no valid MixW database", -1},
  };
  for (const Case& c : cases) {
    CloseCheckDatabase(true);
    ProgramState->ldbrows = -1;
    SetLogSource(*CurrentLogSource, c.type, c.source, "", "", "", "", "", "", 3306, 0);
    OpenLog(c.type);
    const auto asked = Requester_Asked();
    if (c.message.empty()) {
      EXPECT_TRUE(asked.empty()) << c.name;
      EXPECT_EQ(CurrentLogSource->Table, "TABLE_HRD_CONTACTS_V01") << c.name;
      EXPECT_EQ(CurrentLogSource->ProgramName, "HRD DSN") << c.name;
      ASSERT_TRUE(Gui_PumpUntil([] { return !Worker_IsAlive(Worker_Reader); }, 20000)) << c.name;
    } else {
      ASSERT_EQ(asked.size(), 1u) << c.name;
      EXPECT_EQ(asked[0].text, c.message) << c.name;
      EXPECT_FALSE(Worker_IsAlive(Worker_Reader)) << c.name;
    }
    EXPECT_EQ(ProgramState->ldbrows, c.rows) << c.name << " " << ReaderFrame_LastReport().error;
    Worker_StopAll();  // no main loop turns here to check the log: the check ends with its read
  }
}

TEST_F(DataSourceTest, LogHxPickerOffersTheLogsAndStoresTheTickedOnes) {
  const std::string sample = std::string(TC_SHARED_DIR) + "/real-logs/more/generic-jackcess/testV1997.mdb";
  if (!fs::exists(sample)) GTEST_SKIP() << "no sample " << sample;
  const std::string file = (dir.root / "userlog.lhx2").string();
  fs::copy_file(sample, file);
  struct Case {
    const char* name;
    std::vector<std::string> ticked;
    int button;
    bool ok;
    std::string table;
  };
  const std::vector<Case> cases = {
      {"two ticked, in list order", {"Table3", "Table1"}, Gadget_LogListOk, true, "Table1|Table3"},
      {"cancel", {"Table2"}, Gadget_LogListCancel, false, ""},
  };
  for (const Case& c : cases) {
    std::optional<std::pair<bool, std::string>> got;
    PickLogHxLogs(Window_Main, file, [&](bool ok, const std::string& table) { got.emplace(ok, table); });
    ASSERT_TRUE(Gui_PumpUntil([] { return IsWindow(Window_LogList); })) << c.name;
    EXPECT_EQ(GetWindowTitle(Window_LogList), "LogHX log");
    ASSERT_EQ(CountGadgetItems(Gadget_LogList), 4) << c.name;
    for (int i = 0; i < CountGadgetItems(Gadget_LogList); ++i)
      for (const std::string& t : c.ticked)
        if (GetGadgetItemText(Gadget_LogList, i, 0) == t) SetGadgetItemState(Gadget_LogList, i, ItemState_Checked);
    Gui_ClickForTests(c.button);
    ASSERT_TRUE(Gui_PumpUntil([&] { return got.has_value(); })) << c.name;
    EXPECT_EQ(got->first, c.ok) << c.name;
    EXPECT_EQ(got->second, c.table) << c.name;
  }
  // A file without the program's log list: one box says so, no picker opens, and the choice ends as cancelled.
  std::optional<std::pair<bool, std::string>> got;
  Requester_Asked();
  PickCheckLogLogs(Window_Main, file, [&](bool ok, const std::string& table) { got.emplace(ok, table); });
  ASSERT_TRUE(Gui_PumpUntil([&] { return got.has_value(); }));
  EXPECT_FALSE(got->first);
  EXPECT_FALSE(IsWindow(Window_LogList));
  EXPECT_FALSE(IsWindowDisabled(Window_Main));
  const auto asked = Requester_Asked();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, "The file " + file + " holds no CheckLog logbook: the log list \"CONFIG\" is missing.");
}
