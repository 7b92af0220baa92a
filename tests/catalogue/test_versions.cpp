// Version decisions of the data-pack check and the check itself with stand-in
// network hooks.
#include "CatalogueTestSupport.h"

#include "core/Utilities.h"

#include <utility>
#include <vector>

using namespace cattest;

namespace {

int64_t Days(int n) { return int64_t{n} * 86400; }

TEST(PackVersions, DecisionsFromVersionRecords) {
  const int64_t now = MakeDate(2024, 6, 15, 12, 0, 0);
  auto v = [](int64_t t) { return std::to_string(t); };
  struct Case {
    DataPack pack;
    std::string local, server;
    bool download;
  } cases[] = {
      {Pack_Members, v(now - Days(11)), v(now - Days(11)), true},
      {Pack_Members, v(now - Days(9)), v(now - Days(9)), false},
      {Pack_Awards, v(MakeDate(2024, 4, 14, 12, 0, 0)), "", true},   // 2 months and 1 day
      {Pack_Awards, v(MakeDate(2024, 4, 16, 12, 0, 0)), "", false},
      {Pack_Zones, v(MakeDate(2022, 7, 15, 12, 0, 0)), "", false},   // 23 months
      {Pack_Zones, v(MakeDate(2022, 6, 15, 11, 59, 59)), "", true},  // just over 2 years
      {Pack_Members, v(now), v(now + 1), true},                      // server one second newer
      {Pack_Members, v(now), "garbage", false},
      {Pack_Members, "", "", true},                                  // not a number counts as 0
      {Pack_Members, "17x", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.local + " / " + c.server);
    EXPECT_EQ(PackNeedsDownload(c.pack, c.local, c.server, now), c.download);
  }
  // Calendar months: a day the target month lacks becomes its last day.
  EXPECT_EQ(PackAgeLimit(Pack_Awards, MakeDate(2024, 4, 30, 8, 0, 0)), MakeDate(2024, 2, 29, 8, 0, 0));
  EXPECT_EQ(PackAgeLimit(Pack_Awards, MakeDate(2024, 1, 31)), MakeDate(2023, 11, 30));
  EXPECT_EQ(PackVersionValue("1700000000"), 1700000000);
}

std::vector<std::string> Downloads, LanguageFiles;
int ServerResult = 0, ProfileApplied = 0, ButtonEnabled = 0;
// Each reset of the main window: whether the award table was still the one
// before the import, and how often the profile had been applied by then.
std::vector<std::pair<bool, int>> MainWindowResets;

struct CheckTest : DataFolderTest {
  void SetUp() override {
    DataFolderTest::SetUp();
    Downloads.clear();
    LanguageFiles.clear();
    ServerResult = ProfileApplied = ButtonEnabled = 0;
    MainWindowResets.clear();
    auto& h = Catalogue_Hooks;
    h.CheckServerVersions = [] { return ServerResult; };
    h.DownloadDataPack = [](int, const std::string& name) {
      Downloads.push_back(name);
      // A good download puts the fresh pack in place.
      fs::copy_file(SharedPacks() / (name + ".zBin"), Paths->DataDir + name + ".zBin",
                    fs::copy_options::overwrite_existing);
      return 1;
    };
    h.DownloadLanguageFiles = [](const std::string& f, int) {
      LanguageFiles.push_back(f);
      return f == "de.lan" ? 1 : 0;
    };
    h.ApplyUserProfile = [] { return ++ProfileApplied; };
    h.EnableUpdateButton = [] { ++ButtonEnabled; };
    h.ResetMainWindow = [] { MainWindowResets.push_back({Clubs->AwardPanels.empty(), ProfileApplied}); };
  }
};

TEST_F(CheckTest, CurrentPacksNeedNoDownloadAndNoReimport) {
  CopySamplePacks();
  EXPECT_EQ(CheckDataPacks(0, 1), 0);
  EXPECT_TRUE(Downloads.empty());
  EXPECT_EQ(ProfileApplied, 0);
  EXPECT_EQ(ButtonEnabled, 1);
  EXPECT_TRUE(MainWindowResets.empty());  // the shown results stay: their award table does
  EXPECT_TRUE(Clubs->AwardPanels.empty());
  EXPECT_FALSE(ProgramState->UED.empty());
  EXPECT_EQ(PackVersionValue(ProgramState->ZoneDate) > 0, true);
  EXPECT_TRUE(LanguageFiles.empty());  // server result 0: no language refresh
}

TEST_F(CheckTest, OutdatedMissingAndNewerPacksAreDownloadedThenReimported) {
  const std::string old = std::to_string(DateNow() - Days(11));
  ASSERT_TRUE(BuildSamplePacks(Paths->DataDir, TC_ZBIN, Conf, {{"krvmdb2", old}, {"awdn", "not a date"}}));
  fs::remove(Paths->DataDir + "zones.zBin");
  EXPECT_EQ(CheckDataPacks(0, 1), 0);
  EXPECT_EQ(Downloads, (std::vector<std::string>{"awdn", "zones", "krvmdb2"}));
  // The re-import takes the versions of the fresh packs it loaded.
  EXPECT_GT(PackVersionValue(ProgramState->UED), PackVersionValue(old));
  EXPECT_GT(PackVersionValue(ProgramState->AwardDate), 0);
  EXPECT_EQ(ProfileApplied, 1);
  EXPECT_EQ(ButtonEnabled, 1);
  // The shown results went once, before the import replaced their award table.
  EXPECT_EQ(MainWindowResets, (std::vector<std::pair<bool, int>>{{true, 0}}));
  EXPECT_EQ(Clubs->AwardPanels[Club_CDG][11].award, "CDG-WAC");  // re-imported
}

TEST_F(CheckTest, ServerNewerDownloadsButStartupDoesNotImport) {
  CopySamplePacks();
  ProgramState->AwardInt = std::to_string(DateNow() + 3600);
  EXPECT_EQ(CheckDataPacks(3, 0), 0);
  EXPECT_EQ(Downloads, std::vector<std::string>{"awdn"});
  EXPECT_TRUE(Clubs->AwardPanels.empty());
  EXPECT_EQ(ButtonEnabled, 0);
  EXPECT_TRUE(MainWindowResets.empty());
}

// The check's verdict that a pack is whole spares the import that follows it a
// second read only for the very file it read: a pack damaged in between is
// still skipped whole, and the others are imported.
TEST_F(CheckTest, PackDamagedAfterTheCheckIsSkippedByTheImport) {
  CopySamplePacks();
  EXPECT_EQ(CheckDataPacks(3, 0), 0);
  ASSERT_TRUE(Downloads.empty());
  const std::string zones = Paths->DataDir + "zones.zBin";
  const zBinEntry e = PackEntry(zones, "cq.json");
  FlipBitAt(zones, e.DataOffset + e.PackedSize / 2);

  std::vector<std::string> unread;
  ImportAwardData(3, &unread);
  EXPECT_EQ(unread, std::vector<std::string>{"zones.zBin"});
  EXPECT_TRUE(Dictionaries->CqZones.empty());
  EXPECT_FALSE(Clubs->MembersCdg.empty());
  EXPECT_EQ(Clubs->AwardPanels[Club_CDG][11].award, "CDG-WAC");
}

// Another kind's pack in a pack's place, whole and current by its version, is
// fetched again as a damaged one is, and the import then reads the fresh pack.
TEST_F(CheckTest, PackOfAnotherKindIsDownloadedAgain) {
  const std::pair<const char*, const char*> packs[] = {{"awdn", "awdn.zBin"}, {"zones", "zones.zBin"},
                                                       {"krvmdb2", "krvmdb2.zBin"}};
  for (const auto& [fromName, from] : packs)
    for (const auto& [placeName, place] : packs) {
      if (fromName == placeName) continue;
      SCOPED_TRACE(std::string(from) + " in the place of " + place);
      Downloads.clear();
      CopySamplePacks();
      fs::copy_file(SharedPacks() / from, Paths->DataDir + place, fs::copy_options::overwrite_existing);
      EXPECT_EQ(CheckDataPacks(3, 0), 0);
      EXPECT_EQ(Downloads, std::vector<std::string>{placeName});
      std::vector<std::string> unread;
      ImportAwardData(3, &unread);
      EXPECT_TRUE(unread.empty());
    }
}

TEST_F(CheckTest, ProgramUpdateRefreshesLanguageFiles) {
  CopySamplePacks();
  for (const char* f : {"de.lan", "notes.txt"}) std::ofstream(Paths->LanguageDir + f) << "x";
  std::ofstream(Paths->LanguageDir + "en.lan") << "[buttons]\nclose=Close\n";
  ServerResult = 2;
  EXPECT_EQ(CheckDataPacks(3, 0), 2);
  ASSERT_EQ(LanguageFiles.size(), 3u);
  EXPECT_EQ(LanguageFiles[0], "language.txt");
  EXPECT_EQ(Dictionaries->LangTexts["[buttons]_close"], "Close");  // a fresh file reloads the texts
}

}  // namespace
