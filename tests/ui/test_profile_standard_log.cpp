// The profile window's choice of the standard log (Logbook > Select), driven
// through the main loop as a user clicks it: a choice whose file could not be
// opened, or that was cancelled, leaves the field and the stored profile as
// they were; a readable choice goes into both.
#include "ui/LogSources.h"

#include "SqlLogBooks.h"
#include "TempDataDir.h"
#include "UiTestEnv.h"
#include "app/MainLoop.h"
#include "core/Constants.h"
#include "core/GlobalRecords.h"
#include "core/Settings.h"
#include "core/gui/GuiRecords.h"
#include "core/gui/Workers.h"
#include "foundation/SiteConfig.h"
#include "platform/gui/Gui.h"
#include "platform/gui/Requesters.h"
#include "profile/Profile.h"
#include "profile/ProfileProtect.h"
#include "profile/ProfileWindow.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* kCall = "DL9QXZ";

struct StandardLogChoiceTest : ::testing::Test {
  TempDataDir dir;
  void SetUp() override {
    dir.Create("standardlog");
    dir.Load(dir.WriteConf("{}"));
    Gui_ResetForTests();
    Requester_Script(true);
    Paths->DataDir = (dir.root / "data").string() + "/";
    fs::create_directories(Paths->DataDir);
    Protect_SetKeyFile((dir.root / "profile.key").string());
    SiteConfig_Reload(TC_SOURCE_DIR "/trophycheck.conf.sample");  // the window's host list
    if (!GuiMetrics) GuiMetrics = CreateGuiMetrics();
    OpenWindow(Window_Main, 0, 0, 400, 300, "main");
    CreateDefaultSettings();
    Profile_Hooks.ChooseStandardLog = ChooseStandardLog;
    ResetLogSource(*StandardLogSource);
    _userdata_ u;
    u.RazE = u.ZizIreri = kCall;
    u.FullName = "Test Operator";
    u.Email = "op@example.org";
    u.logprogramid = LogType_None;
    ASSERT_EQ(WriteUserProfileFile(u), 1);
  }
  void TearDown() override {
    Worker_StopAll();
    Profile_Hooks = {};
    Gui_ResetForTests();
    Requester_Script(false);
    dir.Stop();
  }
};

// Turns the main loop until nothing has happened for a while and no picker reads its file.
void TurnUntilChoiceSettled() {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  for (int idle = 0; idle < 20 && std::chrono::steady_clock::now() < end;) {
    MainLoop_Turn(5);
    idle = CurrentEvent == Event_None && !Worker_AnyAlive() ? idle + 1 : 0;
  }
}

// The profile window with the call's stored profile loaded and its log-book tab shown.
void OpenProfileWindow() {
  OpenUserWindow();
  SetGadgetText(Gadget_CallSign, kCall);
  PostEvent(Event_Gadget, Window_UserData, Gadget_CallSign, EventType_Change);
  TurnUntilChoiceSettled();
  SetGadgetState(Gadget_UserPanel, 2);
  SetGadgetState(Gadget_LogPanel, 0);
  TurnUntilChoiceSettled();
}

// What the profile file stores of the standard log.
std::string StoredLog() {
  _userdata_ stored;
  EXPECT_EQ(ReadUserProfileFile(kCall, stored), 1);
  return std::to_string(stored.logprogramid) + " " + stored.PrefDB + " " + stored.logprogram + " " + stored.Table;
}

std::string SourceText(const LogSource& s) {
  return std::to_string(s.LogType) + " " + s.File + " " + s.ProgramName + " " + s.Table;
}

// Select pressed and the file answered with filter (a negative one: the
// requester cancelled); a picker that opens is cancelled. The error boxes
// that came.
std::vector<std::string> SelectStandardLog(const std::string& file, int filter) {
  Requester_Asked();
  if (filter >= 0) Requester_PushFileAnswer(file, filter);
  Gui_ClickForTests(Gadget_SelectStandardLog);
  TurnUntilChoiceSettled();
  if (IsWindow(Window_LogList)) {
    EXPECT_TRUE(IsWindowDisabled(Window_UserData));
    Gui_ClickForTests(Gadget_LogListCancel);
    TurnUntilChoiceSettled();
  }
  EXPECT_FALSE(IsWindow(Window_LogList));
  EXPECT_FALSE(IsWindowDisabled(Window_UserData));
  std::vector<std::string> boxes;
  for (const RequesterRecord& r : Requester_Asked())
    if (r.kind == "message") boxes.push_back(r.text);
  return boxes;
}

// Log types whose opening fails on the file chosen (of another kind, without
// the program's contact table or log list, not even an Access file), a picker
// cancelled and the requester cancelled: each leaves the field and the
// standard log as they were, a failure said in one box. Where it used to keep
// the path and store HRD on Save. A readable choice then goes in, stays
// through the failures after it, and Save stores it; loaded again, a failed
// choice still leaves the stored profile as it was.
TEST_F(StandardLogChoiceTest, AChoiceThatFailedLeavesTheFieldAndTheStoredProfile) {
  const std::string aclog = std::string(TC_SHARED_DIR) + "/real-logs/more/n3fjp-aclog/LogData.mdb";
  if (!fs::exists(aclog)) GTEST_SKIP() << "no sample " << aclog;
  const std::string adif = (dir.root / "log.mdb").string();
  fs::copy_file(TC_FIXTURES "/sample-log.adi", adif);
  const std::string file = "The file " + aclog;
  struct Case {
    const char* name;
    std::string file;
    int filter;  // of the standard log's requester; -1 cancelled
    std::string says;  // the one box, "" none; a part of it for a file of another format
  } const cases[] = {
      {"HRD, DM780 on the AC Log file", aclog, 11, file + " holds no HRD logbook table."},
      {"HRD, DM780 on an ADIF file", adif, 11, "The file " + adif + " cannot be read as an Access file."},
      {"KX0QLB Log 3 on the AC Log file", aclog, 20,
       file + " holds no KX0QLB logbook: the log list \"Aconfig\" is missing."},
      {"CheckLog on the AC Log file", aclog, 5, file + " holds no CheckLog logbook: the log list \"CONFIG\" is missing."},
      {"HamOffice on the AC Log file", aclog, 10, "The log file " + aclog + " is damaged or is no SQLite database"},
      {"LogHX on the AC Log file, its picker cancelled", aclog, 15, ""},
      {"the requester cancelled", aclog, -1, ""},
  };
  const auto failEach = [&](const std::string& field, const std::string& source) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      const std::vector<std::string> boxes = SelectStandardLog(c.file, c.filter);
      if (c.says.empty()) {
        EXPECT_EQ(boxes, std::vector<std::string>{});
      } else {
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].substr(0, c.says.size()), c.says);
      }
      EXPECT_EQ(GetGadgetText(Gadget_PrefDb), field);
      EXPECT_EQ(SourceText(*StandardLogSource), source);
    }
  };
  OpenProfileWindow();
  const std::string none = StoredLog();
  ASSERT_EQ(none, std::to_string(LogType_None) + "   ");
  ASSERT_EQ(GetGadgetText(Gadget_PrefDb), "");
  failEach("", SourceText(*StandardLogSource));

  // A readable choice after them, and the failures again after it.
  EXPECT_EQ(SelectStandardLog(aclog, 3), std::vector<std::string>{});  // the "ACLogs" filter
  const std::string chosen = std::to_string(LogType_AcLog) + " " + aclog + " ACLog ";
  EXPECT_EQ(GetGadgetText(Gadget_PrefDb), aclog);
  EXPECT_EQ(SourceText(*StandardLogSource), chosen);
  failEach(aclog, chosen);
  EXPECT_EQ(StoredLog(), none);  // only Save stores
  Gui_ClickForTests(Gadget_Save);
  TurnUntilChoiceSettled();
  EXPECT_FALSE(IsWindow(Window_UserData) && !IsWindowHidden(Window_UserData));
  EXPECT_EQ(StoredLog(), chosen);

  // The stored standard log in the window again; what fails over it is not stored.
  OpenProfileWindow();
  EXPECT_EQ(GetGadgetText(Gadget_PrefDb), aclog);
  failEach(aclog, chosen);
  Gui_ClickForTests(Gadget_Save);
  TurnUntilChoiceSettled();
  EXPECT_EQ(StoredLog(), chosen);
  _userdata_ stored;
  ASSERT_EQ(ReadUserProfileFile(kCall, stored), 1);
  EXPECT_EQ(stored.logprogramid, LogType_AcLog);
  EXPECT_EQ(stored.logprogram, "ACLog");
}

}  // namespace
