// The first start on an empty data folder against the stand-in application
// server over HTTPS: the program fetches the three packs and the language files
// it lacks, imports them and shows the main window; a second start finds
// everything current and fetches no pack again.
#include "ProgramWithServer.h"

#include "core/gui/GuiRecords.h"
#include "app/Main.h"
#include "core/GlobalRecords.h"
#include "core/Utilities.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

struct StartUpWithServer : ProgramWithServer {
  nlohmann::json versions;

  void SetUp() override {
    ProgramWithServer::SetUp();
    versions = nlohmann::json::parse(standin::ReadFile(srv.Root() + "/download/reri.json"), nullptr, false);
    ASSERT_TRUE(versions.is_object());
  }

  int Count(const std::string& line) const {
    int n = 0;
    for (const auto& r : srv.Requests())
      if (r["method"].get<std::string>() + " " + r["path"].get<std::string>() == line) ++n;
    return n;
  }

  void RunAndQuit() {
    PostEvent(Event_CloseWindow, Window_Main, 0);
    RunMainLoop();
    ShutDownProgram();
  }
};

TEST_F(StartUpWithServer, EmptyDataFolderGetsPacksAndLanguageFilesAndImportsThem) {
  ASSERT_TRUE(StartProgram());
  EXPECT_TRUE(IsWindow(Window_Main));

  // Downloaded into the data folder.
  EXPECT_EQ(Count("GET /download/reri.json"), 1);
  for (const char* pack : {"awdn", "zones", "krvmdb2"}) {
    SCOPED_TRACE(pack);
    EXPECT_EQ(Count(std::string("GET /download/") + pack + ".zBin"), 1);
    EXPECT_TRUE(fs::exists(Paths->DataDir + pack + ".zBin"));
  }
  for (const char* file : {"language.txt", "en.lan"}) {
    SCOPED_TRACE(file);
    EXPECT_EQ(Count(std::string("GET /download/trck/trck_lang/") + file), 1);
    EXPECT_EQ(standin::ReadFile(Paths->LanguageDir + file),
              standin::ReadFile(srv.Root() + "/download/trck/trck_lang/" + file));
  }

  // Imported: versions, award table, reference data, members and texts.
  EXPECT_EQ(ProgramState->AwardDate, versions["awdnInt"]);
  EXPECT_EQ(ProgramState->ZoneDate, versions["zonesInt"]);
  EXPECT_EQ(ProgramState->UED, versions["krvmdb2Int"]);
  EXPECT_EQ(Clubs->AwardPanels[Club_NDG][11].award, "NDG-WARB");
  EXPECT_TRUE(std::any_of(Clubs->DxccEntities.begin(), Clubs->DxccEntities.end(),
                          [](const dxcc& e) { return e.pfx == "DL"; }));
  EXPECT_FALSE(Clubs->MembersCdg.empty());
  EXPECT_EQ(Dictionaries->HelpTexts.count("en_1.html"), 1u);
  EXPECT_EQ(LangText("[buttons]_close"), "Close");
  EXPECT_TRUE(Requester_Asked().empty());  // no failure was reported
  RunAndQuit();

  // Second start: the packs are current, so only the version record is asked for.
  srv.ClearRequests();
  Gui_ResetForTests();
  CreateDataRecords();
  ASSERT_TRUE(StartProgram());
  EXPECT_EQ(Count("GET /download/reri.json"), 1);
  for (const char* pack : {"awdn", "zones", "krvmdb2"}) EXPECT_EQ(Count(std::string("GET /download/") + pack + ".zBin"), 0);
  EXPECT_EQ(Count("GET /download/trck/trck_lang/en.lan"), 0);
  EXPECT_EQ(Clubs->AwardPanels[Club_NDG][11].award, "NDG-WARB");
  EXPECT_EQ(LangText("[buttons]_close"), "Close");
  RunAndQuit();
}

}  // namespace
