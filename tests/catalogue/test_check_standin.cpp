// The data-pack check end to end: the network client against the stand-in
// application server decides from its version record which packs to fetch,
// fetches them, re-imports and applies the profile again; a program update
// refreshes the language files.
#include "../net/NetFixture.h"
#include "../net/UpdateRecordBytes.h"
#include "../fixtures/sample-data/SamplePacks.h"
#include "CatalogueTestSupport.h"
#include "catalogue/Catalogue.h"
#include "core/Utilities.h"
#include "core/gui/GuiRecords.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

int ButtonEnabled = 0;
// Each reset of the main window: whether the award table was still the one
// before the import, and whether the profile had been applied by then.
std::vector<std::pair<bool, bool>> MainWindowResets;

class CheckWithServer : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    if (!GuiMetrics) GuiMetrics = CreateGuiMetrics();  // the update window's
    ButtonEnabled = 0;
    MainWindowResets.clear();
    Catalogue_Hooks = CatalogueHooks{};
    Catalogue_Hooks.EnableUpdateButton = [] { ++ButtonEnabled; };
    Catalogue_Hooks.ResetMainWindow = [] { MainWindowResets.push_back({Clubs->AwardPanels.empty(), ProfileApplied()}); };
    // The operator's stored profile, which applying it makes current.
    standin::WriteFile(Paths->SettingsFile, R"({"SW_Version":"2.7.32","DB_Date":"0","User":"DL1ABC"})");
    standin::WriteFile(Paths->DataDir + "DL1ABC.json", R"({"RazE":"DL1ABC","FullName":"Applied"})");
    // The server: the sample packs, and a version record that names none of them.
    for (const char* pack : {"awdn", "zones", "krvmdb2"})
      srv.Put(std::string("/download/") + pack + ".zBin",
              standin::ReadFile((cattest::SharedPacks() / (std::string(pack) + ".zBin")).string()));
    srv.Put("/download/reri.json", nlohmann::json({{"manVer", -1}}).dump());
  }
  static bool ProfileApplied() { return UserData->FullName == "Applied"; }
  int Count(const std::string& line) const {
    auto r = Requests();
    return static_cast<int>(std::count(r.begin(), r.end(), line));
  }
  // The packs fetched, in order.
  std::vector<std::string> Downloads() const {
    std::vector<std::string> names;
    for (const std::string& r : Requests())
      if (r.rfind("GET /download/", 0) == 0 && r.size() > 5 && r.compare(r.size() - 5, 5, ".zBin") == 0)
        names.push_back(r.substr(14, r.size() - 19));
    return names;
  }
  static void CopySamplePacks() {
    for (const char* p : {"awdn.zBin", "zones.zBin", "krvmdb2.zBin"})
      std::filesystem::copy_file(cattest::SharedPacks() / p, Paths->DataDir + p,
                                 std::filesystem::copy_options::overwrite_existing);
  }
};

TEST_F(CheckWithServer, CurrentPacksNeedNoDownloadAndNoReimport) {
  CopySamplePacks();
  EXPECT_EQ(CheckDataPacks(0, 1), 0);
  EXPECT_EQ(Count("GET /download/reri.json"), 1);
  EXPECT_TRUE(Downloads().empty());
  EXPECT_FALSE(ProfileApplied());
  EXPECT_EQ(ButtonEnabled, 1);
  EXPECT_TRUE(MainWindowResets.empty());  // the shown results stay: their award table does
  EXPECT_TRUE(Clubs->AwardPanels.empty());
  EXPECT_FALSE(ProgramState->UED.empty());
  EXPECT_GT(PackVersionValue(ProgramState->ZoneDate), 0);
  for (const std::string& r : Requests())
    EXPECT_EQ(r.find("/trck_lang/"), std::string::npos) << r;  // no program update: no language refresh
  EXPECT_TRUE(Messages().empty());
}

TEST_F(CheckWithServer, OutdatedMissingAndNewerPacksAreDownloadedThenReimported) {
  const std::string old = std::to_string(DateNow() - 11 * 86400LL);
  ASSERT_TRUE(BuildSamplePacks(Paths->DataDir, TC_ZBIN, conf, {{"krvmdb2", old}, {"awdn", "not a date"}}));
  std::filesystem::remove(Paths->DataDir + "zones.zBin");
  EXPECT_EQ(CheckDataPacks(0, 1), 0);
  EXPECT_EQ(Downloads(), (std::vector<std::string>{"awdn", "zones", "krvmdb2"}));
  // The re-import takes the versions of the fresh packs it loaded.
  EXPECT_GT(PackVersionValue(ProgramState->UED), PackVersionValue(old));
  EXPECT_GT(PackVersionValue(ProgramState->AwardDate), 0);
  EXPECT_TRUE(ProfileApplied());
  EXPECT_EQ(ButtonEnabled, 1);
  // The shown results went once, before the import replaced their award table
  // and before the profile was applied again.
  EXPECT_EQ(MainWindowResets, (std::vector<std::pair<bool, bool>>{{true, false}}));
  EXPECT_EQ(Clubs->AwardPanels[Club_CDG][11].award, "CDG-WAC");  // re-imported
}

TEST_F(CheckWithServer, ServerNewerDownloadsButStartupDoesNotImport) {
  CopySamplePacks();
  srv.Put("/download/reri.json",
          nlohmann::json({{"manVer", -1}, {"awdnInt", std::to_string(DateNow() + 3600)}}).dump());
  EXPECT_EQ(CheckDataPacks(3, 0), 0);
  EXPECT_EQ(Downloads(), std::vector<std::string>{"awdn"});
  EXPECT_TRUE(Clubs->AwardPanels.empty());
  EXPECT_FALSE(ProfileApplied());
  EXPECT_EQ(ButtonEnabled, 0);
  EXPECT_TRUE(MainWindowResets.empty());
}

TEST_F(CheckWithServer, OnlyTheNewerMemberPackIsFetchedAndImported) {
  const std::string now = samplepacks::VersionNow();
  const std::string newer = std::to_string(std::stoll(now) + 100);
  ASSERT_TRUE(BuildSamplePacks(srv.Root() + "/download", TC_ZBIN, conf,
                               {{"awdn", now}, {"zones", now}, {"krvmdb2", newer}}));
  ASSERT_TRUE(BuildSamplePacks(Paths->DataDir, TC_ZBIN, conf, {{"awdn", now}, {"zones", now}, {"krvmdb2", now}}));
  srv.Put("/download/reri.json",
          nlohmann::json({{"manVer", -1}, {"awdnInt", now}, {"zonesInt", now}, {"krvmdb2Int", newer}}).dump());

  EXPECT_EQ(CheckDataPacks(0, 1), 0);
  EXPECT_EQ(Downloads(), std::vector<std::string>{"krvmdb2"});
  EXPECT_EQ(ProgramState->UED, newer);
  EXPECT_EQ(ProgramState->AwardDate, now);
  EXPECT_TRUE(ProfileApplied());
  EXPECT_FALSE(Clubs->MembersCdg.empty());  // re-imported after the download
  EXPECT_EQ(Clubs->AwardPanels[Club_NDG][11].award, "NDG-WARB");
  EXPECT_TRUE(Messages().empty());
}

// A newer pack on the server that is refused, or whose transfer fails,
// replaces nothing: with no pack replaced the main window is not reset and
// nothing is imported again (the results on screen and their check database
// stay), and one message names the pack, why it was not taken and that the
// local one stays. A pack replaced in the same check brings the re-import.
TEST_F(CheckWithServer, NewerPackThatIsNotTakenIsNamedAndChangesNothing) {
  const std::string now = samplepacks::VersionNow();
  const std::string newer = std::to_string(std::stoll(now) + 100);
  const std::string form = " is not of the form the program reads.\n";
  struct Case {
    const char* name;
    std::vector<std::string> newerPacks;           // on the server
    std::map<std::string, std::string> entries;    // "pack/entry" -> content on the server
    nlohmann::json faults;                         // of the server
    const char* refused;                           // the pack not taken
    std::string told;                              // in the one message
    bool reimported;
  };
  const Case cases[] = {
      {"award table a number", {"awdn"}, {{"awdn/awdn.json", "42"}}, {}, "awdn",
       "The data file awdn.zBin from the server was refused: its entry awdn.json" + form +
           "The awdn.zBin you have stays in use.\n",
       false},
      {"award table an object", {"awdn"}, {{"awdn/awdn.json", "{}"}}, {}, "awdn", "its entry awdn.json" + form, false},
      {"no CQ zone", {"zones"}, {{"zones/cq.json", "{}"}}, {}, "zones",
       "The data file zones.zBin from the server was refused: its entry cq.json" + form, false},
      {"KRV members an object", {"krvmdb2"}, {{"krvmdb2/Award.json", "{}"}}, {}, "krvmdb2",
       "The data file krvmdb2.zBin from the server was refused: its entry Award.json" + form, false},
      {"the transfer breaks off", {"awdn"}, {}, {{"/download/awdn.zBin", {{"truncate", 9000}, {"only", "GET"}}}}, "awdn",
       "The data file awdn.zBin from the server could not be fetched: the transfer broke off or ran too long.\n"
       "The awdn.zBin you have stays in use.\n",
       false},
      {"award and zone packs refused", {"awdn", "zones"}, {{"awdn/awdn.json", "{}"}, {"zones/cq.json", "{}"}}, {}, "awdn",
       "The awdn.zBin you have stays in use.\n\nThe data file zones.zBin from the server was refused: its entry cq.json" +
           form + "The zones.zBin you have stays in use.\n",
       false},
      {"award table refused, zones taken", {"awdn", "zones"}, {{"awdn/awdn.json", "{}"}}, {}, "awdn",
       "The data file awdn.zBin from the server was refused: its entry awdn.json" + form +
           "The awdn.zBin you have stays in use.\n\n"
           "The other data files were brought up to date: open your log again for its results.\n",
       true},
  };
  ASSERT_TRUE(BuildSamplePacks(Paths->DataDir, TC_ZBIN, conf, {{"awdn", now}, {"zones", now}, {"krvmdb2", now}}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    nlohmann::json record = {{"manVer", -1}};
    std::map<std::string, std::string> versions;
    for (const char* pack : {"awdn", "zones", "krvmdb2"}) {
      const bool isNewer = std::find(c.newerPacks.begin(), c.newerPacks.end(), pack) != c.newerPacks.end();
      versions[pack] = isNewer ? newer : now;
      record[std::string(pack) + "Int"] = versions[pack];
    }
    ASSERT_TRUE(BuildSamplePacks(srv.Root() + "/download", TC_ZBIN, conf, versions, c.entries));
    srv.Put("/download/reri.json", record.dump());
    srv.Script(c.faults);
    ASSERT_TRUE(BuildSamplePacks(Paths->DataDir, TC_ZBIN, conf, {{"awdn", now}, {"zones", now}, {"krvmdb2", now}}));
    const std::string refusedPath = Paths->DataDir + c.refused + ".zBin";
    const std::string before = standin::ReadFile(refusedPath);
    MainWindowResets.clear();
    ButtonEnabled = 0;
    UserData->FullName.clear();
    Messages();

    EXPECT_EQ(CheckDataPacks(0, 1), 0);
    EXPECT_EQ(standin::ReadFile(refusedPath), before);
    const std::string refused = c.refused;
    EXPECT_EQ(refused == "awdn" ? ProgramState->AwardDate : refused == "zones" ? ProgramState->ZoneDate : ProgramState->UED,
              now);
    EXPECT_EQ(MainWindowResets.size(), c.reimported ? 1u : 0u);
    EXPECT_EQ(ProfileApplied(), c.reimported);
    EXPECT_EQ(ButtonEnabled, 1);
    if (c.reimported) {
      EXPECT_EQ(ProgramState->ZoneDate, newer);
      EXPECT_EQ(Clubs->AwardPanels[Club_CDG][11].award, "CDG-WAC");  // the local award pack, imported again
    }
    const std::vector<std::string> messages = Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(c.told), std::string::npos) << messages[0];
  }
}

TEST_F(CheckWithServer, UnreachableServerStillRefreshesAMissingPack) {
  ASSERT_TRUE(BuildSamplePacks(srv.Root() + "/download", TC_ZBIN, conf));
  ASSERT_TRUE(BuildSamplePacks(Paths->DataDir, TC_ZBIN, conf));
  std::filesystem::remove(Paths->DataDir + "zones.zBin");
  srv.Script({{"/download/reri.json", {{"status", 500}}}});
  EXPECT_EQ(CheckDataPacks(3, 0), 0);
  EXPECT_EQ(Count("GET /download/zones.zBin"), 1);
  EXPECT_TRUE(std::filesystem::exists(Paths->DataDir + "zones.zBin"));
  EXPECT_FALSE(ProfileApplied());  // start-up: the import follows outside the check
}

// The check's verdict that a pack is whole spares the import that follows it a
// second read only for the very file it read: a pack damaged in between is
// still skipped whole, and the others are imported.
TEST_F(CheckWithServer, PackDamagedAfterTheCheckIsSkippedByTheImport) {
  CopySamplePacks();
  EXPECT_EQ(CheckDataPacks(3, 0), 0);
  ASSERT_TRUE(Downloads().empty());
  const std::string zones = Paths->DataDir + "zones.zBin";
  const zBinEntry e = cattest::PackEntry(zones, "cq.json");
  cattest::FlipBitAt(zones, e.DataOffset + e.PackedSize / 2);

  std::vector<std::string> unread;
  ImportAwardData(3, &unread);
  EXPECT_EQ(unread, std::vector<std::string>{"zones.zBin"});
  EXPECT_TRUE(Dictionaries->CqZones.empty());
  EXPECT_FALSE(Clubs->MembersCdg.empty());
  EXPECT_EQ(Clubs->AwardPanels[Club_CDG][11].award, "CDG-WAC");
}

// Another kind's pack in a pack's place, whole and current by its version, is
// fetched again as a damaged one is, and the import then reads the fresh pack.
TEST_F(CheckWithServer, PackOfAnotherKindIsDownloadedAgain) {
  const std::pair<const char*, const char*> packs[] = {{"awdn", "awdn.zBin"}, {"zones", "zones.zBin"},
                                                       {"krvmdb2", "krvmdb2.zBin"}};
  for (const auto& [fromName, from] : packs)
    for (const auto& [placeName, place] : packs) {
      if (fromName == placeName) continue;
      SCOPED_TRACE(std::string(from) + " in the place of " + place);
      srv.ClearRequests();
      CopySamplePacks();
      std::filesystem::copy_file(cattest::SharedPacks() / from, Paths->DataDir + place,
                                 std::filesystem::copy_options::overwrite_existing);
      EXPECT_EQ(CheckDataPacks(3, 0), 0);
      EXPECT_EQ(Downloads(), std::vector<std::string>{placeName});
      std::vector<std::string> unread;
      ImportAwardData(3, &unread);
      EXPECT_TRUE(unread.empty());
    }
}

// A version record that names another program release starts the update (its
// window opens); the language list and every local language file are then
// fetched where the server's copy is newer, and a fresh one reloads the texts.
TEST_F(CheckWithServer, ProgramUpdateRefreshesLanguageFiles) {
  CopySamplePacks();
  const std::string lang = "/download/trck/trck_lang/";
  for (const char* f : {"de.lan", "notes.txt"}) standin::WriteFile(Paths->LanguageDir + f, "x");
  std::filesystem::last_write_time(Paths->LanguageDir + "de.lan",
                                   std::filesystem::last_write_time(Paths->LanguageDir + "de.lan") - std::chrono::hours(48));
  standin::WriteFile(Paths->LanguageDir + "en.lan", "[buttons]\nclose=Close\n");
  srv.Put(lang + "language.txt", "de.lan\nen.lan\n");
  srv.Put(lang + "de.lan", "[buttons]\nclose=Schliessen\n");
  srv.Put(lang + "en.lan", "[buttons]\nclose=Old close\n");
  srv.Script({{lang + "en.lan", {{"last_modified", "Sun, 06 Nov 1994 08:49:37 GMT"}}}});  // older than the local file
  updaterecord::Record release;
  srv.Put("/download/trck64.dat", updaterecord::Bytes(release));
  srv.Put("/download/reri.json", nlohmann::json({{"manVer", 1}, {"trckSWV_win", release.version}}).dump());

  EXPECT_EQ(CheckDataPacks(3, 0), 2);
  EXPECT_TRUE(IsWindow(Window_Update));
  std::vector<std::string> languageRequests;
  for (const std::string& r : Requests())
    if (r.find(lang) != std::string::npos) languageRequests.push_back(r);
  ASSERT_FALSE(languageRequests.empty());
  EXPECT_EQ(languageRequests.front().substr(languageRequests.front().find(lang) + lang.size()), "language.txt");
  EXPECT_EQ(Count("GET " + lang + "de.lan"), 1);
  EXPECT_EQ(Count("GET " + lang + "en.lan"), 0);
  EXPECT_EQ(Count("GET " + lang + "notes.txt"), 0);  // no language file
  EXPECT_EQ(standin::ReadFile(Paths->LanguageDir + "de.lan"), "[buttons]\nclose=Schliessen\n");
  EXPECT_EQ(Dictionaries->LangTexts["[buttons]_close"], "Close");  // a fresh file reloads the texts
}

}  // namespace
