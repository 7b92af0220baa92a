// The selection window of the database log sources: the HamOffice log picker
// and the web logger's station choice, read on a worker and shown on the GUI
// thread, modal over the window it was opened from.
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
                        {"cancel", {"Alpha"}, Gadget_LogListCancel, {false, ""}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<Choice> got;
    PickHamOfficeLogs(Window_Main, book, [&](bool ok, const std::string& table) { got = Choice{ok, table}; });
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

// A choice is modal over the window it was opened from, and over that window
// alone: the main window, or a window of its own such as the profile window,
// which leaves the main window usable. The owner is held from the start of
// the read and given back, enabled and active, before the answer is handed
// on: after OK, Cancel, the window manager's close, and a book that cannot
// be read.
TEST_F(LogListTest, AChoiceHoldsTheWindowItWasOpenedFromAlone) {
  const std::string book = MakeHamOfficeBook(dir.root);
  OpenWindow(Window_UserData, 0, 0, 300, 200, "profile", WindowFlag_SystemMenu, Window_Main);
  constexpr int kWindowManager = -1;
  struct Case {
    const char* name;
    int owner;
    std::string book;
    int end;  // the button pressed, or the window manager's close
    bool ok;
  };
  const Case cases[] = {
      {"from the main window, OK", Window_Main, book, Gadget_LogListOk, true},
      {"from the profile window, OK", Window_UserData, book, Gadget_LogListOk, true},
      {"from the profile window, Cancel", Window_UserData, book, Gadget_LogListCancel, false},
      {"from the profile window, closed by the window manager", Window_UserData, book, kWindowManager, false},
      {"from the profile window, a book that cannot be read", Window_UserData, (dir.root / "missing.db").string(), 0,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int other = c.owner == Window_Main ? Window_UserData : Window_Main;
    std::optional<Choice> got;
    bool givenBackFirst = false;
    PickHamOfficeLogs(c.owner, c.book, [&](bool ok, const std::string& table) {
      got = Choice{ok, table};
      givenBackFirst = !IsWindowDisabled(c.owner);
    });
    EXPECT_TRUE(IsWindowDisabled(c.owner));  // already while the book is read
    if (c.end != 0) {
      ASSERT_TRUE(Gui_PumpUntil([] { return IsWindow(Window_LogList); }));
      EXPECT_EQ(Gui_TransientParentForTests(Window_LogList), c.owner);
      EXPECT_TRUE(IsWindowDisabled(c.owner));
      EXPECT_FALSE(IsWindowDisabled(other));
      EXPECT_FALSE(IsWindowDisabled(Window_LogList));
      if (c.end == Gadget_LogListOk) SetGadgetItemState(Gadget_LogList, 0, ItemState_Checked);
      if (c.end == kWindowManager)
        Gui_CloseRequestForTests(Window_LogList);
      else
        Gui_ClickForTests(c.end);
    }
    ASSERT_TRUE(Gui_PumpUntil([&] { return got.has_value(); }));
    EXPECT_EQ(got->ok, c.ok);
    EXPECT_FALSE(IsWindow(Window_LogList));
    EXPECT_TRUE(givenBackFirst);
    EXPECT_FALSE(IsWindowDisabled(c.owner));
    EXPECT_FALSE(IsWindowDisabled(other));
    EXPECT_TRUE(Gui_PumpUntil([&] { return GetActiveWindow() == c.owner; }));
    EXPECT_EQ(Requester_Asked().size(), c.end == 0 ? 1u : 0u);  // the unreadable book is said
  }
}

TEST_F(LogListTest, ANewListReplacesAnOpenOneWhichEndsCancelled) {
  // The list it replaces was opened from the profile window, which it gives back.
  OpenWindow(Window_UserData, 0, 0, 300, 200, "profile", WindowFlag_SystemMenu, Window_Main);
  std::vector<std::string> ended;
  OpenCheckListDialog(Window_UserData, "first", "a", "b", "row", {{"one", "1", 1}},
                      [&](bool ok, const std::vector<int64_t>& ticked) {
                        ended.push_back(std::string("first ") + (ok ? "ok " : "cancelled ") +
                                        std::to_string(ticked.size()));
                      });
  SetGadgetItemState(Gadget_LogList, 0, ItemState_Checked);
  EXPECT_TRUE(IsWindowDisabled(Window_UserData));
  EXPECT_FALSE(IsWindowDisabled(Window_Main));
  OpenCheckListDialog(Window_Main, "second", "a", "b", "row", {{"two", "2", 2}},
                      [&](bool ok, const std::vector<int64_t>& ticked) {
                        ended.push_back(std::string("second ") + (ok ? "ok " : "cancelled ") +
                                        std::to_string(ticked.size()));
                      });
  EXPECT_EQ(ended, std::vector<std::string>{"first cancelled 0"});
  EXPECT_EQ(GetWindowTitle(Window_LogList), "second");
  EXPECT_EQ(Gui_TransientParentForTests(Window_LogList), Window_Main);
  EXPECT_FALSE(IsWindowDisabled(Window_UserData));
  EXPECT_TRUE(IsWindowDisabled(Window_Main));
  Choose({"two"}, Gadget_LogListOk);
  EXPECT_EQ(ended, (std::vector<std::string>{"first cancelled 0", "second ok 1"}));
  EXPECT_FALSE(IsWindowDisabled(Window_Main));
}

TEST_F(LogListTest, UnreadableHamOfficeBookIsSaidAndCancelled) {
  std::optional<Choice> got;
  PickHamOfficeLogs(Window_Main, (dir.root / "missing.db").string(),
                    [&](bool ok, const std::string& t) { got = Choice{ok, t}; });
  ASSERT_TRUE(Gui_PumpUntil([&] { return got.has_value(); }));
  EXPECT_FALSE(got->ok);
  EXPECT_FALSE(IsWindow(Window_LogList));
  EXPECT_FALSE(IsWindowDisabled(Window_Main));
  const auto asked = Requester_Asked();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_NE(asked[0].text.find("does not exist"), std::string::npos);
}

// OK with nothing ticked would read nothing: it says what to tick and the
// choice goes on, until a tick and OK or a Cancel end it. A list with
// nothing in it says so.
TEST_F(LogListTest, OkWithNothingTickedSaysWhatToTickAndTheChoiceGoesOn) {
  const std::string book = MakeHamOfficeBook(dir.root);
  std::optional<Choice> got;
  PickHamOfficeLogs(Window_Main, book, [&](bool ok, const std::string& table) { got = Choice{ok, table}; });
  ASSERT_TRUE(Gui_PumpUntil([] { return IsWindow(Window_LogList); }));
  Gui_ClickForTests(Gadget_LogListOk);
  std::vector<RequesterRecord> asked;
  ASSERT_TRUE(Gui_PumpUntil([&] { return !(asked = Requester_Asked()).empty(); }));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, "Tick at least one log, or press Cancel.");
  // A timer's turn of the loop later the choice is still open and nothing was handed on.
  Gui_PumpUntil([] { return false; }, 200);
  EXPECT_TRUE(IsWindow(Window_LogList));
  EXPECT_TRUE(IsWindowDisabled(Window_Main));
  EXPECT_FALSE(got.has_value());
  Choose({"Gamma"}, Gadget_LogListOk);
  ASSERT_TRUE(got.has_value());
  EXPECT_TRUE(got->ok);
  EXPECT_EQ(got->value, "C");

  std::optional<bool> ended;
  OpenCheckListDialog(Window_Main, "empty", "a", "b", "log", {},
                      [&](bool ok, const std::vector<int64_t>&) { ended = ok; });
  Gui_ClickForTests(Gadget_LogListOk);
  ASSERT_TRUE(Gui_PumpUntil([&] { return !(asked = Requester_Asked()).empty(); }));
  EXPECT_EQ(asked[0].text, "There is no log to choose here: press Cancel.");
  EXPECT_TRUE(IsWindow(Window_LogList));
  EXPECT_FALSE(ended.has_value());
  Choose({}, Gadget_LogListCancel);
  EXPECT_EQ(ended, false);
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
  SelectWavelogStations(Window_Main, s, [&](bool ok, const std::string& ids) { got = Choice{ok, ids}; });
  ASSERT_TRUE(Gui_PumpUntil([] { return IsWindow(Window_LogList); }, 10000));
  EXPECT_EQ(GetWindowTitle(Window_LogList), "Wavelog");
  ASSERT_EQ(CountGadgetItems(Gadget_LogList), 3);
  EXPECT_EQ(GetGadgetItemText(Gadget_LogList, 0, 1), "DK0XYZ");  // by call sign
  // No station ticked: OK says what to tick, and no empty station list comes back.
  Gui_ClickForTests(Gadget_LogListOk);
  std::vector<RequesterRecord> asked;
  ASSERT_TRUE(Gui_PumpUntil([&] { return !(asked = Requester_Asked()).empty(); }));
  EXPECT_EQ(asked[0].text, "Tick at least one station profile, or press Cancel.");
  EXPECT_TRUE(IsWindow(Window_LogList));
  EXPECT_FALSE(got.has_value());
  Choose({"Home", "Portable"}, Gadget_LogListOk);
  ASSERT_TRUE(got.has_value());
  EXPECT_TRUE(got->ok);
  EXPECT_EQ(got->value, "3,7");
  // A server that cannot be reached: no window, nothing chosen.
  got.reset();
  s.Password += "x";
  SelectWavelogStations(Window_Main, s, [&](bool ok, const std::string& ids) { got = Choice{ok, ids}; });
  ASSERT_TRUE(Gui_PumpUntil([&] { return got.has_value(); }, 10000));
  EXPECT_FALSE(got->ok);
  EXPECT_FALSE(IsWindow(Window_LogList));
  EXPECT_FALSE(IsWindowDisabled(Window_Main));
}

}  // namespace
