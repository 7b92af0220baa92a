// The selection window of the database log sources: the HamOffice log picker
// and the web logger's station choice, read on a worker and shown on the GUI
// thread with the main window disabled meanwhile.
#include "ui/LogListDialog.h"

#include "MariaDbServer.h"
#include "import/SqlLogSchemas.h"
#include "core/Constants.h"
#include "core/GlobalRecords.h"
#include "core/gui/Workers.h"
#include "platform/gui/Gui.h"
#include "platform/gui/Requesters.h"
#include "TempDataDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <optional>

namespace {

struct LogListTest : ::testing::Test {
  TempDataDir dir;
  void SetUp() override {
    dir.Create("loglist");
    dir.Load(dir.WriteConf("{}"));
    Gui_ResetForTests();
    Requester_Script(true);
    Requester_Asked();
    OpenWindow(Window_Main, 0, 0, 400, 300, "main");
  }
  void TearDown() override {
    Worker_StopAll();
    Gui_ResetForTests();
    Requester_Script(false);
    dir.Stop();
  }
  // Ticks the rows whose first column is listed, then presses button.
  void Choose(const std::vector<std::string>& names, int button) {
    for (int i = 0; i < CountGadgetItems(Gadget_LogList); ++i)
      for (const std::string& n : names)
        if (GetGadgetItemText(Gadget_LogList, i, 0) == n) SetGadgetItemState(Gadget_LogList, i, ItemState_Checked);
    Gui_ClickForTests(button);
    Gui_PumpUntil([] { return !IsWindow(Window_LogList); });
  }
};

struct Choice {
  bool ok = false;
  std::string value;
};

std::string MakeHamOfficeBook(const std::filesystem::path& root) {
  const std::string path = (root / "userlogbuch.db").string();
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db,
               "CREATE TABLE HO6PRO (Name, LL_Importdatei); INSERT INTO HO6PRO VALUES ('Alpha','A.adi'), "
               "('Beta','B.2021.adi'), ('Gamma','C.adi');",
               nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return path;
}

TEST_F(LogListTest, HamOfficePickerStoresTheTickedLogsInListOrder) {
  const std::string book = MakeHamOfficeBook(dir.root);
  struct Case {
    const char* name;
    std::vector<std::string> ticked;
    int button;
    Choice expected;
  };
  const Case cases[] = {{"two ticked", {"Beta", "Alpha"}, Gadget_LogListOk, {true, "A|B"}},
                        {"none ticked", {}, Gadget_LogListOk, {true, ""}},
                        {"cancel", {"Alpha"}, Gadget_LogListCancel, {false, ""}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<Choice> got;
    PickHamOfficeLogs(book, [&](bool ok, const std::string& table) { got = Choice{ok, table}; });
    ASSERT_TRUE(Gui_PumpUntil([] { return IsWindow(Window_LogList); }));
    EXPECT_TRUE(IsWindowDisabled(Window_Main));
    EXPECT_EQ(GetWindowTitle(Window_LogList), "HamOffice log");
    ASSERT_EQ(CountGadgetItems(Gadget_LogList), 3);
    EXPECT_EQ(GetGadgetItemText(Gadget_LogList, 1, 1), "B");  // the import file up to its first "."
    Choose(c.ticked, c.button);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->ok, c.expected.ok);
    EXPECT_EQ(got->value, c.expected.value);
    EXPECT_FALSE(IsWindow(Window_LogList));
    EXPECT_FALSE(IsWindowDisabled(Window_Main));
  }
}

TEST_F(LogListTest, ANewListReplacesAnOpenOneWhichEndsCancelled) {
  std::vector<std::string> ended;
  OpenCheckListDialog("first", "a", "b", {{"one", "1", 1}}, [&](bool ok, const std::vector<int64_t>& ticked) {
    ended.push_back(std::string("first ") + (ok ? "ok " : "cancelled ") + std::to_string(ticked.size()));
  });
  SetGadgetItemState(Gadget_LogList, 0, ItemState_Checked);
  OpenCheckListDialog("second", "a", "b", {{"two", "2", 2}}, [&](bool ok, const std::vector<int64_t>& ticked) {
    ended.push_back(std::string("second ") + (ok ? "ok " : "cancelled ") + std::to_string(ticked.size()));
  });
  EXPECT_EQ(ended, std::vector<std::string>{"first cancelled 0"});
  EXPECT_EQ(GetWindowTitle(Window_LogList), "second");
  EXPECT_TRUE(IsWindowDisabled(Window_Main));
  Choose({"two"}, Gadget_LogListOk);
  EXPECT_EQ(ended, (std::vector<std::string>{"first cancelled 0", "second ok 1"}));
  EXPECT_FALSE(IsWindowDisabled(Window_Main));
}

TEST_F(LogListTest, UnreadableHamOfficeBookIsSaidAndCancelled) {
  std::optional<Choice> got;
  PickHamOfficeLogs((dir.root / "missing.db").string(), [&](bool ok, const std::string& t) { got = Choice{ok, t}; });
  ASSERT_TRUE(Gui_PumpUntil([&] { return got.has_value(); }));
  EXPECT_FALSE(got->ok);
  EXPECT_FALSE(IsWindow(Window_LogList));
  EXPECT_FALSE(IsWindowDisabled(Window_Main));
  const auto asked = Requester_Asked();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_NE(asked[0].text.find("does not exist"), std::string::npos);
}

TEST_F(LogListTest, StationChoiceStoresTheTickedIds) {
  TC_NEED_MARIADB();
  testdb::MariaDbServer& server = testdb::TestMariaDb();
  server.Admin("DROP DATABASE IF EXISTS wl; CREATE DATABASE wl; USE wl; CREATE TABLE station_profile (station_id INT, "
               "station_profile_name VARCHAR(50), station_callsign VARCHAR(20)); INSERT INTO station_profile VALUES "
               "(7,'Portable','DL9QXZ/P'),(3,'Home','DL9QXZ'),(5,'Club','DK0XYZ');");
  LogSource s;
  s.Server = "127.0.0.1";
  s.Port = server.port;
  s.User = server.readerUser;
  s.Password = server.readerPassword;
  s.Database = "wl";
  std::optional<Choice> got;
  SelectWavelogStations(s, [&](bool ok, const std::string& ids) { got = Choice{ok, ids}; });
  ASSERT_TRUE(Gui_PumpUntil([] { return IsWindow(Window_LogList); }, 10000));
  EXPECT_EQ(GetWindowTitle(Window_LogList), "Wavelog");
  ASSERT_EQ(CountGadgetItems(Gadget_LogList), 3);
  EXPECT_EQ(GetGadgetItemText(Gadget_LogList, 0, 1), "DK0XYZ");  // by call sign
  Choose({"Home", "Portable"}, Gadget_LogListOk);
  ASSERT_TRUE(got.has_value());
  EXPECT_TRUE(got->ok);
  EXPECT_EQ(got->value, "3,7");
  // A server that cannot be reached: no window, nothing chosen.
  got.reset();
  s.Password += "x";
  SelectWavelogStations(s, [&](bool ok, const std::string& ids) { got = Choice{ok, ids}; });
  ASSERT_TRUE(Gui_PumpUntil([&] { return got.has_value(); }, 10000));
  EXPECT_FALSE(got->ok);
  EXPECT_FALSE(IsWindow(Window_LogList));
  EXPECT_FALSE(IsWindowDisabled(Window_Main));
}

}  // namespace
