#pragma once
// The road of the award check: the stand-in application server, a small award
// table, the profile of DL1ABC, the main toolbar's item bar, named check images,
// recorded page openings and, for the tests that need it, a database of the
// throw-away MariaDB server holding the club tables.
#include "NetFixture.h"
#include "MariaDbServer.h"

#include "controls/ItemBar.h"
#include "core/gui/GuiRecords.h"
#include "foundation/SiteConfig.h"
#include "platform/Process.h"

#include <cstdlib>

class AwardTest : public NetTest {
 protected:
  static inline std::vector<std::string> opened;  // addresses handed to the browser
  std::string database;                            // this test's database on the MariaDB server

  void SetUp() override {
    if (!GuiMetrics) GuiMetrics = CreateGuiMetrics();  // measuring opens and closes a main window of its own
    NetTest::SetUp();
    setenv("XDG_CONFIG_HOME", (data.root / "config").c_str(), 1);  // the profile's sealing key
    opened.clear();
    Process_SetRunner([](const std::vector<std::string>& argv) {
      opened.push_back(argv.back());
      return true;
    });
    Clubs->AwardPanels.assign(ClubCount, std::vector<panel>(150));
    int number = 1;
    for (const char* name : {"CheckGrey", "CheckYellow", "CheckBlue", "CheckGreen", "CheckRed", "Stargrey"})
      Dictionaries->ImageNumbers[name] = ImageNumber{number++, 0};
    for (const auto& [key, text] : std::initializer_list<std::pair<const char*, const char*>>{
             {"[windows]_error", "Error"},
             {"[messages]_msgcheck1", "new awards of %s are ready."},
             {"[messages]_msgcheck2", "A new award of %s is ready."},
             {"[start]_tbbtnmyawardsdownload", "Download awards"},
             {"[start]_tbbtncheck", "Checking"}})
      Dictionaries->LangTexts[key] = text;
    Dictionaries->Links["ctxLink7"] = "https://awards.example.org";
    ProgramState->hTb = IBG_Create(0, 0, 600, 30, 0, 0);
    ASSERT_NE(ProgramState->hTb, 0);
    for (int i = 0; i < 20; ++i) IBG_AddButton(ProgramState->hTb, "", 1, 0, 100 + i);
    ProgramState->SWVInt = ProgramState->SWV;
    UserData->ZizIreri = "DL1ABC";
    UserData->DownloadID = "id42";
    UserData->krvcdg = Club_KRV;
    UserData->imgNewAwards.fill(Image("CheckGrey"));
    UseDatabaseAt(1);  // a closed port until a test asks for the server
  }
  void TearDown() override {
    Process_SetRunner(nullptr);
    NetTest::TearDown();
  }

  static int64_t Image(const char* name) { return Dictionaries->ImageNumbers[name].Image; }
  static void SetAward(int club, int index, const std::string& code) {
    Clubs->AwardPanels[static_cast<size_t>(club)][static_cast<size_t>(index)].award = code;
  }
  static _classes& ClassOf(const std::string& club, const std::string& award, const std::string& cls) {
    return UserData->Awards[club].Award[award].Class[cls];
  }
  // The image a toolbar button shows.
  static int64_t ButtonImage(int button) {
    const ItemBar* bar = IBG_Of(ProgramState->hTb);
    return bar->items[static_cast<size_t>(IBG_FindItem(ProgramState->hTb, button))].image;
  }

  // The club database preset (key "clubs") at port, with the per-run password in the site configuration.
  void UseDatabaseAt(int port, const std::string& password = "") {
    SiteConfig_Reload(srv.WriteConfig({{"ClubDatabasePresetKey", "clubs"}, {"ClubDatabasePassword", password}}));
    ProgramState->MySQL["clubs"] = MYSQL_S{"127.0.0.1", "reader", "", database, port, 0};
  }
  // A fresh database with the applications table and one table of granted awards per club.
  void StartDatabase() {
    testdb::MariaDbServer& server = testdb::TestMariaDb();
    static int counter = 0;
    database = "clubs" + std::to_string(++counter);
    std::string sql = "CREATE DATABASE " + database + "; USE " + database +
                      "; CREATE TABLE Mails (callsign VARCHAR(20), award_id INT, class VARCHAR(40), club_id INT,"
                      " appldate DATETIME);";
    for (const ClubCode& c : Clubs->ClubCodes)
      sql += "CREATE TABLE `Award" + c.code2 +
             "` (Award VARCHAR(40), AwardDate VARCHAR(20), down INT, KRVID VARCHAR(20), Dis INT);";
    server.Admin(sql);
    UseDatabaseAt(server.port, server.readerPassword);
  }
  void Sql(const std::string& statements) { testdb::TestMariaDb().Admin("USE " + database + "; " + statements); }

  // Award-check requests as "club=<code>" in request order.
  std::vector<std::string> AwardCheckClubs() const {
    std::vector<std::string> out;
    for (const std::string& r : Requests())
      if (r.rfind("GET /awardcheck.php?call=DL1ABC&club=", 0) == 0) out.push_back(r.substr(r.find("club=")));
    return out;
  }
};
