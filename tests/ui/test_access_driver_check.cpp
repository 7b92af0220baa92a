// The offer of an Access database driver: the driver list, the question, the
// package named on Yes, and the flags kept in the program and the settings file.
#include "core/GlobalRecords.h"
#include "core/Settings.h"
#include "platform/gui/Requesters.h"
#include "ui/LogSources.h"
#include "OdbcTestConfig.h"
#include "UiTestHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

const char* const kQuestion =
    "It's strongly recommended to install the AccessDatabaseEngine,\n"
    "in order to get TRCK working correctly with your log database (mdb,dbf or DSN).\n\n"
    "Do you want to download and install the database driver now?";

// The set-up leaves both the driver list and the settings file unwritten, so each test has to
// write its own before it calls CheckAccessDriver.
struct AccessDriverTest : ::testing::Test {
  UiTestHome home;
  OdbcTestConfig odbc;  // the driver list lives in a folder of the test's own
  void SetUp() override {
    home.StartUi();
    // An ofstream creates a file but no folders, so the settings file's folder has to exist before
    // a test writes to it.
    std::filesystem::create_directories(std::filesystem::path(Paths->SettingsFile).parent_path());
    Requester_Script(true);
  }
  void TearDown() override {
    Requester_Script(false);
    home.StopUi();
  }
  // Opening the stream empties the file, so each call replaces the former list. The section names
  // carry the difference between cases; the library path is the same in each.
  void Drivers(const std::vector<std::string>& names) const {
    std::ofstream ini(odbc.dir / "odbcinst.ini");
    for (const std::string& n : names) ini << "[" << n << "]\nDriver=/usr/lib/none.so\n\n";
  }
};

TEST_F(AccessDriverTest, AsksOnlyWithoutAnAccessDriverAndKeepsTheAnswer) {
  struct Case {
    const char* name;
    std::vector<std::string> drivers;
    const char* answer;  // the question's button, "" when none is asked
    size_t boxes;
    int64_t aceInstalled;
  } const cases[] = {
      {"Windows driver", {"SQLite3", "Microsoft Access Driver (*.mdb, *.accdb)"}, "", 0, 1},
      {"MDB Tools driver", {"MDBTools"}, "", 0, 1},
      {"older driver without *.accdb, No", {"Microsoft Access Driver (*.mdb)"}, "7", 1, 0},
      {"no driver, Yes", {"SQLite3"}, "6", 2, 1},
  };
  for (const Case& c : cases) {
    Drivers(c.drivers);
    CreateDefaultSettings();
    Settings_SetMember("User", "DL9QXZ");
    // The check leaves HideAceInstall at 1, so both flags go back to 0 or the next case would
    // start as already answered.
    ProgramState->HideAceInstall = 0;
    ProgramState->AceInstalled = 0;
    if (*c.answer) Requester_PushAnswer(c.answer);
    EXPECT_EQ(CheckAccessDriver(), 0) << c.name;

    // Reading the records also empties them, which is why the last case expects 2 boxes and not 3
    // after the case before it asked one.
    const auto asked = Requester_Asked();
    ASSERT_EQ(asked.size(), c.boxes) << c.name;
    if (c.boxes > 0) {
      EXPECT_EQ(asked[0].title, "Install Database Driver") << c.name;
      EXPECT_EQ(asked[0].text, kQuestion) << c.name;
      EXPECT_EQ(asked[0].style, MB_YesNo | MB_IconQuestion) << c.name;
    }
    if (c.boxes > 1) {
      // Yes downloads nothing: it names the package that brings the driver.
      EXPECT_NE(asked[1].text.find("sudo apt install odbc-mdbtools"), std::string::npos) << asked[1].text;
      EXPECT_EQ(asked[1].style, MB_Ok | MB_IconInformation) << c.name;
    }
    // HideAceInstall becomes 1 whatever the answer, while AceInstalled stays 0 after a No: the
    // question is settled, the driver is still absent.
    EXPECT_EQ(ProgramState->HideAceInstall, 1) << c.name;
    EXPECT_EQ(ProgramState->AceInstalled, c.aceInstalled) << c.name;
    nlohmann::ordered_json settings;
    ASSERT_TRUE(Settings_Load(settings)) << c.name;
    EXPECT_EQ(settings["HideAceInstall"], 1) << c.name;
    EXPECT_EQ(settings["AceInstalled"], c.aceInstalled) << c.name;
    EXPECT_EQ(settings["User"], "DL9QXZ") << c.name;  // the other members stay
  }
}

TEST_F(AccessDriverTest, ASettingsFileThatDoesNotLoadIsLeftAlone) {
  Drivers({"MDBTools"});
  {
    // The temporary stream is closed at the end of this statement, so the broken text is on disk
    // before the check reads it.
    std::ofstream(Paths->SettingsFile) << "{not json";
  }
  CheckAccessDriver();
  // The flags in memory are set even though the file can't take them.
  EXPECT_EQ(ProgramState->HideAceInstall, 1);
  EXPECT_EQ(ProgramState->AceInstalled, 1);
  EXPECT_EQ(ReadText(Paths->SettingsFile), "{not json");
}

}  // namespace
