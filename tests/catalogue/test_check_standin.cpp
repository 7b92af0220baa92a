// The data-pack check end to end: the network client against the stand-in
// application server decides from its version record which packs to fetch.
#include "../net/NetFixture.h"
#include "../fixtures/sample-data/SamplePacks.h"
#include "catalogue/Catalogue.h"

#include <algorithm>

namespace {

int Applied = 0;

class CheckWithServer : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    Applied = 0;
    Catalogue_Hooks = CatalogueHooks{};
    Catalogue_Hooks.CheckServerVersions = CheckServerVersions;
    Catalogue_Hooks.DownloadDataPack = DownloadDataPack;
    Catalogue_Hooks.DownloadLanguageFiles = DownloadLanguageFiles;
    Catalogue_Hooks.ApplyUserProfile = [] { return ++Applied; };
  }
  int Count(const std::string& line) const {
    auto r = Requests();
    return static_cast<int>(std::count(r.begin(), r.end(), line));
  }
};

TEST_F(CheckWithServer, OnlyTheNewerMemberPackIsFetchedAndImported) {
  const std::string now = samplepacks::VersionNow();
  const std::string newer = std::to_string(std::stoll(now) + 100);
  ASSERT_TRUE(BuildSamplePacks(srv.Root() + "/download", TC_ZBIN, conf,
                               {{"awdn", now}, {"zones", now}, {"krvmdb2", newer}}));
  ASSERT_TRUE(BuildSamplePacks(Paths->DataDir, TC_ZBIN, conf, {{"awdn", now}, {"zones", now}, {"krvmdb2", now}}));
  srv.Put("/download/reri.json",
          nlohmann::json({{"manVer", -1}, {"awdnInt", now}, {"zonesInt", now}, {"krvmdb2Int", newer}}).dump());

  EXPECT_EQ(CheckDataPacks(0, 1), 0);
  EXPECT_EQ(Count("GET /download/krvmdb2.zBin"), 1);
  EXPECT_EQ(Count("GET /download/awdn.zBin"), 0);
  EXPECT_EQ(Count("GET /download/zones.zBin"), 0);
  EXPECT_EQ(ProgramState->UED, newer);
  EXPECT_EQ(ProgramState->AwardDate, now);
  EXPECT_EQ(Applied, 1);
  EXPECT_FALSE(Clubs->MembersCdg.empty());  // re-imported after the download
  EXPECT_EQ(Clubs->AwardPanels[Club_NDG][11].award, "NDG-WARB");
  EXPECT_TRUE(Messages().empty());
}

TEST_F(CheckWithServer, UnreachableServerStillRefreshesAMissingPack) {
  ASSERT_TRUE(BuildSamplePacks(srv.Root() + "/download", TC_ZBIN, conf));
  ASSERT_TRUE(BuildSamplePacks(Paths->DataDir, TC_ZBIN, conf));
  std::filesystem::remove(Paths->DataDir + "zones.zBin");
  srv.Script({{"/download/reri.json", {{"status", 500}}}});
  EXPECT_EQ(CheckDataPacks(3, 0), 0);
  EXPECT_EQ(Count("GET /download/zones.zBin"), 1);
  EXPECT_TRUE(std::filesystem::exists(Paths->DataDir + "zones.zBin"));
  EXPECT_EQ(Applied, 0);  // start-up: the import follows outside the check
}

}  // namespace
