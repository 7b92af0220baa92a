// The whole program under the offscreen platform: start-up builds the data
// folder and the settings file and shows a main window; closing it ends the
// loop; shut-down stops the workers before the check database is removed and
// saves the profile.
#include "catalogue/Catalogue.h"
#include "checkdb/CheckDatabase.h"
#include "core/CoreHooks.h"
#include "profile/Profile.h"
#include "ui/MainWindow.h"
#include "platform/gui/Gui.h"
#include "platform/gui/Requesters.h"
#include "core/gui/GuiRecords.h"
#include "app/Main.h"
#include "app/MainLoop.h"
#include "core/GlobalRecords.h"
#include "app/StartUp.h"
#include "core/Utilities.h"
#include "core/gui/Workers.h"

#include "../core/TestHome.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <thread>
#include <type_traits>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct ProgramTest : ::testing::Test {
  TestHome env;
  void SetUp() override {
    env.Start();
    Gui_ResetForTests();
    Requester_Script(true);  // no server answers: its error boxes get their default answer
    Shell_Services = DefaultShellServices();
  }
  void TearDown() override {
    Requester_Script(false);
    Gui_ResetForTests();
    env.Stop();
  }
};

// Positions of the empty entries of a record made of function pointers alone;
// an entry added to a record later is covered without naming it here.
template <class Record>
std::vector<size_t> EmptyEntries(const Record& record) {
  using Entry = void (*)();
  static_assert(std::is_trivially_copyable_v<Record> && sizeof(Record) % sizeof(Entry) == 0,
                "a record of function pointers only");
  Entry entries[sizeof(Record) / sizeof(Entry)];
  std::memcpy(entries, &record, sizeof record);
  std::vector<size_t> empty;
  for (size_t i = 0; i < std::size(entries); ++i)
    if (!entries[i]) empty.push_back(i);
  return empty;
}

// Every call upward that a layer leaves to the program is connected at start-up:
// an unset one would be skipped without a word (saving a profile left the main
// window as it was).
TEST_F(ProgramTest, StartUpFillsEveryHook) {
  // As the process starts: nothing filled.
  Profile_Hooks = {};
  Catalogue_Hooks = {};
  Core_Hooks = {};
  Ui_Hooks = {};
  ASSERT_TRUE(StartProgram());
  EXPECT_EQ(EmptyEntries(Profile_Hooks), std::vector<size_t>{}) << "Profile_Hooks";
  EXPECT_EQ(EmptyEntries(Catalogue_Hooks), std::vector<size_t>{}) << "Catalogue_Hooks";
  EXPECT_EQ(EmptyEntries(Core_Hooks), std::vector<size_t>{}) << "Core_Hooks";
  EXPECT_EQ(EmptyEntries(Ui_Hooks), std::vector<size_t>{}) << "Ui_Hooks";
  EXPECT_EQ(EmptyEntries(Shell_Services), std::vector<size_t>{}) << "Shell_Services";
  PostEvent(Event_Menu, Window_Main, Menu_Exit);
  RunMainLoop();
  ShutDownProgram();
}

TEST_F(ProgramTest, StartsAndShutsDownCleanly) {
  ASSERT_TRUE(StartProgram());
  EXPECT_TRUE(fs::is_directory(Paths->DataDir));
  EXPECT_TRUE(fs::is_directory(Paths->LanguageDir));
  EXPECT_TRUE(fs::is_directory(Paths->ZipDir));
  EXPECT_EQ(Paths->DataDir, (env.root / "data" / "KRV").string() + "/");
  const auto settings = nlohmann::ordered_json::parse(ReadText(Paths->SettingsFile), nullptr, false);
  ASSERT_TRUE(settings.is_object());
  EXPECT_EQ(settings["SW_Version"], "2.7.32");
  EXPECT_TRUE(IsWindow(Window_Main));
  EXPECT_TRUE(IsWindow(Window_Splash));
  EXPECT_TRUE(IsWindowHidden(Window_Splash));

  // A second instance on the same data folder is refused.
  EXPECT_FALSE(StartProgram());

  // A loaded log: its check database and a worker still using it at exit.
  UserData->RazE = "Q1ABC";
  UserData->ZizIreri = "Q1ABC";
  ASSERT_EQ(WriteUserProfileFile(*UserData), 1);  // the profile in hand has its file
  UserData->Status["0"].ex["KRV-100"] = statu{777, 1, 5};
  ASSERT_EQ(CreateCheckDatabase(), 0);
  const std::string db = CheckDatabasePath();
  ASSERT_TRUE(fs::exists(db));
  std::atomic<bool> sawOpenDatabase{false};
  Worker_Start(Worker_Evaluation, [&] {
    while (!Worker_CancelRequested()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    sawOpenDatabase = ProgramState->ldb != nullptr;  // the database outlives every worker
  });

  PostEvent(Event_CloseWindow, Window_Main, 0);
  RunMainLoop();
  EXPECT_EQ(Paths->Quit, 1);
  ShutDownProgram();

  EXPECT_TRUE(sawOpenDatabase);
  EXPECT_FALSE(Worker_AnyAlive());
  EXPECT_EQ(ProgramState->ldb, nullptr);
  EXPECT_FALSE(fs::exists(db));
  const auto profile = nlohmann::ordered_json::parse(ReadText(Paths->DataDir + "Q1ABC.json"), nullptr, false);
  ASSERT_TRUE(profile.is_object());
  EXPECT_EQ(profile["Status"]["0"]["ex"]["KRV-100"], nlohmann::ordered_json::parse(R"({"GadgetID":0,"Status":1,"AwdsIndex":5})"));
}

TEST_F(ProgramTest, WithoutALogNothingIsDeletedAndNoProfileWritten) {
  ASSERT_TRUE(StartProgram());
  WriteText(Paths->DataDir + "logQ1ABC.db3", "left by another run");
  PostEvent(Event_Menu, Window_Main, Menu_Exit);
  RunMainLoop();
  ShutDownProgram();
  EXPECT_TRUE(fs::exists(Paths->DataDir + "logQ1ABC.db3"));
  EXPECT_FALSE(fs::exists(Paths->DataDir + ".json"));
  // The instance lock is released: the program can start again.
  Gui_ResetForTests();
  EXPECT_TRUE(StartProgram());
  ShutDownProgram();
}

// The profile reaches the language module through the hooks the program
// installs: applying a German profile at start-up reloads the German texts
// (escapes translated, which only the reload does).
TEST_F(ProgramTest, ProfileLanguageIsAppliedAtStartUp) {
  fs::create_directories(Paths->LanguageDir);
  for (const char* f : {"en.lan", "de.lan", "language.txt"})
    fs::copy_file(fs::path(TC_FIXTURES) / "language" / f, Paths->LanguageDir + f);
  WriteText(Paths->SettingsFile, R"({"SW_Version":"2.7.32","User":"DL9QXZ"})");
  WriteText(Paths->DataDir + "DL9QXZ.json", R"({"RazE":"DL9QXZ","LanguageID":"de","Language":"Deutsch"})");
  ASSERT_TRUE(StartProgram());
  EXPECT_EQ(UserData->RazE, "DL9QXZ");
  EXPECT_EQ(LangText("[buttons]_close"), "Schlie\xC3\x9F" "en");
  EXPECT_EQ(LangText("[messages]_msgrestart2"), "Bitte starten Sie das Programm neu.\nDanke.");
  // Applying the profile filled the About window's credits in that language.
  ASSERT_FALSE(Lists->CreditLines.empty());
  EXPECT_EQ(Lists->CreditLines[0].Text, LangText("[about]_txt3"));
  PostEvent(Event_Menu, Window_Main, Menu_Exit);
  RunMainLoop();
  ShutDownProgram();
}

}  // namespace
