// A server whose version record names another program release. The update
// window says that a newer release exists and what it brings; its Close button
// and the window manager's close go on to the main window, at start as in a
// session. Download fetches the installer, checks it and says where it is kept
// and that it installs on the system it was made for; nothing is started and
// the program goes on with its results.
#include "ProgramWithServer.h"

#include "app/Main.h"
#include "core/GlobalRecords.h"
#include "core/Utilities.h"
#include "core/gui/Workers.h"
#include "net/ServerDownloads.h"
#include "platform/Process.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> g_programsStarted;

struct ProgramUpdate : ProgramWithServer {
  std::string installer;  // the bytes the stand-in serves as the installer

  void SetUp() override {
    ProgramWithServer::SetUp();
    g_programsStarted.clear();
    Process_SetRunner([](const std::vector<std::string>& argv) {
      g_programsStarted.push_back(argv.at(0));
      return true;
    });
    installer = standin::ReadFile(srv.Root() + "/files/trophycheck-setup.exe");
    ASSERT_FALSE(installer.empty());
    // A known operator: the start ends on the main window, not on the first profile.
    fs::create_directories(Paths->DataDir);
    WriteText(Paths->SettingsFile, R"({"SW_Version":"2.7.32","User":"DL9QXZ","DB_Date":"0"})");
    WriteText(Paths->DataDir + "DL9QXZ.json", R"({"RazE":"DL9QXZ","LanguageID":"en","Language":"English"})");
  }
  void TearDown() override {
    Worker_StopAll();
    Process_SetRunner(nullptr);
    ProgramWithServer::TearDown();
  }

  // The version record names release swv, the program-update step on.
  void NameRelease(const std::string& swv) const {
    nlohmann::json doc = nlohmann::json::parse(standin::ReadFile(srv.Root() + "/download/reri.json"));
    doc["manVer"] = 1;
    doc["trckSWV_win"] = swv;
    srv.Put("/download/reri.json", doc.dump());
  }

  static bool Shown(int window) { return IsWindow(window) && !IsWindowHidden(window); }
  // Turns the main loop until pred holds; the message boxes asked meanwhile go to *asked.
  static bool TurnUntil(const std::function<bool()>& pred, std::vector<RequesterRecord>* asked) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);  // only a hang
    while (!pred() && std::chrono::steady_clock::now() < end) {
      MainLoop_Turn(10);
      for (const RequesterRecord& r : Requester_Asked()) asked->push_back(r);
    }
    return pred();
  }
  static int UpdateButton(int64_t _HELPER_GLOBALS_::*button) {
    return static_cast<int>(ProgramState->VI_HELP.*button);
  }
  static std::string UpdateField(int i) { return GetGadgetText(static_cast<int>(ProgramState->VI_HELP.Gadget.at(i))); }

  // The message that names the kept installer: it exists there with the served bytes.
  void ExpectKeptInstaller(const std::vector<RequesterRecord>& asked) const {
    const std::string path = VerifiedDownloadPath("trophycheck-setup.exe");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].title, "Information");
    EXPECT_NE(asked[0].text.find("\n" + path + "\n"), std::string::npos) << asked[0].text;
    EXPECT_NE(asked[0].text.find("installs on the system it was made for"), std::string::npos) << asked[0].text;
    EXPECT_EQ(standin::ReadFile(path), installer);
  }

  void QuitFromMainWindow() {
    PostEvent(Event_CloseWindow, Window_Main, 0);
    RunMainLoop();
    ShutDownProgram();
  }
};

// At every start with another release named, the update window stands alone;
// closing it either way, or a download, goes on with the start-up.
TEST_F(ProgramUpdate, AtStartTheUpdateWindowLeadsOnToTheMainWindow) {
  struct Case {
    const char* name;
    std::function<void()> act;
    bool download;
  };
  const Case cases[] = {
      {"its Close button", [] { Gui_ClickForTests(UpdateButton(&_HELPER_GLOBALS_::Button_Close)); }, false},
      {"the window manager's close", [] { Gui_CloseRequestForTests(Window_Update); }, false},
      {"Download", [] { Gui_ClickForTests(UpdateButton(&_HELPER_GLOBALS_::Button_Load)); }, true},
  };
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!first) {  // the next start, as a new process meets the same data folder
      Gui_ResetForTests();
      CreateDataRecords();
    }
    first = false;
    NameRelease("9.9.9");
    ASSERT_TRUE(StartProgram());
    ASSERT_TRUE(Shown(Window_Update));
    EXPECT_FALSE(IsWindow(Window_Main));
    EXPECT_EQ(UpdateField(3), "A newer release is available. What it brings:");
    EXPECT_EQ(UpdateField(4), "9.9.9");
    EXPECT_NE(UpdateField(7).find("Demonstration release"), std::string::npos) << UpdateField(7);
    Requester_Asked();

    c.act();
    std::vector<RequesterRecord> asked;
    ASSERT_TRUE(TurnUntil([] { return Shown(Window_Main); }, &asked));
    EXPECT_EQ(Paths->Quit, 0);
    EXPECT_FALSE(Shown(Window_Update));
    EXPECT_EQ(UserData->RazE, "DL9QXZ");  // the profile was applied
    EXPECT_TRUE(fs::exists(Paths->DataDir + "awdn.zBin"));
    EXPECT_FALSE(Clubs->AwardPanels[Club_NDG].empty());  // the catalogue was imported
    if (c.download)
      ExpectKeptInstaller(asked);
    else
      EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(g_programsStarted.empty());
    QuitFromMainWindow();
  }
}

// The update window stands alone: the splash window is gone, nothing of the
// start-up after the check has run (no import, no profile), and closing the
// window goes on with the start-up once.
TEST_F(ProgramUpdate, AtStartTheUpdateWindowStandsAloneUntilItIsClosed) {
  NameRelease("9.9.9");
  ASSERT_TRUE(StartProgram());
  EXPECT_FALSE(IsWindow(Window_Main));
  EXPECT_TRUE(Shown(Window_Update));
  EXPECT_TRUE(IsWindowHidden(Window_Splash));
  EXPECT_TRUE(Clubs->AwardPanels.empty());  // FinishStartUp did not run
  EXPECT_EQ(UserData->RazE, "");
  static int finished;
  finished = 0;
  Shell_Services.FinishStartUp = [] { return ++finished, 0; };
  PostEvent(Event_CloseWindow, Window_Update, 0);
  for (int turn = 0; turn < 100 && finished == 0; ++turn) MainLoop_Turn(10);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(IsWindow(Window_Update));
  EXPECT_EQ(Paths->Quit, 0);
  Shell_Services = DefaultShellServices();
  ShutDownProgram();
}

// The update command in a session: a download that fails its check says so and
// leaves the window; one that passes names the kept file and closes it; the
// results stay on screen throughout.
TEST_F(ProgramUpdate, InASessionTheDownloadIsCheckedAndTheProgramStaysWithItsResults) {
  ASSERT_TRUE(StartProgram());
  ASSERT_TRUE(Shown(Window_Main));
  ASSERT_TRUE(CheckSampleLog());
  PostEvent(Event_Menu, Window_Main, Menu_ClubFirst + Club_KRV);  // the club menu's KRV
  std::vector<RequesterRecord> asked;
  ASSERT_TRUE(TurnUntil([] { return !GetGadgetText(Gadget_ResultEditor).empty() && !Worker_AnyAlive(); }, &asked));
  const std::string results = GetGadgetText(Gadget_ResultEditor);
  Requester_Asked();
  asked.clear();

  NameRelease("9.9.9");
  PostEvent(Event_Menu, Window_Main, Menu_Update);
  ASSERT_TRUE(TurnUntil([] { return Shown(Window_Update); }, &asked));
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(UpdateField(3), "A newer release is available. What it brings:");
  const int load = UpdateButton(&_HELPER_GLOBALS_::Button_Load);

  srv.Script({{"/files/trophycheck-setup.exe", {{"body", "tampered"}}}});
  Gui_ClickForTests(load);
  ASSERT_TRUE(TurnUntil([&asked] { return !asked.empty(); }, &asked));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, "The downloaded file is damaged.\nPlease try again later.");
  EXPECT_TRUE(Shown(Window_Update));
  EXPECT_FALSE(IsGadgetDisabled(load));
  EXPECT_FALSE(fs::exists(VerifiedDownloadPath("trophycheck-setup.exe")));

  srv.Script(nlohmann::json::object());
  asked.clear();
  Gui_ClickForTests(load);
  ASSERT_TRUE(TurnUntil([] { return !Shown(Window_Update); }, &asked));
  ExpectKeptInstaller(asked);

  EXPECT_EQ(Paths->Quit, 0);
  EXPECT_TRUE(Shown(Window_Main));
  EXPECT_EQ(GetGadgetText(Gadget_ResultEditor), results);
  EXPECT_TRUE(g_programsStarted.empty());
  QuitFromMainWindow();
}

}  // namespace
