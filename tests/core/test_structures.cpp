#include "core/GlobalRecords.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

struct RecordsTest : ::testing::Test {
  fs::path dir;
  void SetUp() override {
    dir = fs::temp_directory_path() / ("tc_structures_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    setenv("XDG_DATA_HOME", dir.c_str(), 1);
    CreateDataRecords();
  }
  void TearDown() override { fs::remove_all(dir); }
};

TEST_F(RecordsTest, ConstructorsSetInitialValuesAndFolders) {
  EXPECT_EQ(Paths->DataDir, dir.string() + "/KRV/");
  EXPECT_TRUE(fs::is_directory(Paths->LanguageDir));
  EXPECT_TRUE(fs::is_directory(Paths->ZipDir));
  EXPECT_EQ(Clubs->ClubCodes[Club_KRV].code, "KRV");
  EXPECT_EQ(Clubs->ClubCodes[Club_KRV].code2, "");
  EXPECT_EQ(Clubs->ClubCodes[Club_FT4DMC].code2, "FT4DMC");
  EXPECT_EQ(Dictionaries->SpecialPrefixMarks.at("MM/s"), "*MM/s");
  EXPECT_EQ(Dictionaries->RegionCodes.at("R11"), "BR");
  EXPECT_EQ(ProgramState->SWV, "2.7.32");
  EXPECT_EQ(ProgramState->manVerInt, "-1");
  EXPECT_EQ(ProgramState->swl, -1);
  EXPECT_EQ(CurrentLogSource->Port, 3306);
  EXPECT_EQ(StandardLogSource->LogType, LogType_None);
  EXPECT_EQ(UserData->ServerPort, 3306);
  EXPECT_EQ(UserData->krvcdg, -1);
  EXPECT_EQ(UserData->LanguageID, "en");
}

TEST_F(RecordsTest, NewProfileCopiesAwardTreeAndGreyImage) {
  Dictionaries->ImageNumbers["CheckGrey"] = {17, 0};
  Dictionaries->AwardTree["ERC"].Award["ERC-100"].Class["100"] = {0, "", 3};
  _userdata_* u = CreateUserData();
  EXPECT_EQ(u->imgNewAwards[9], 17);
  EXPECT_EQ(u->Awards["ERC"].Award["ERC-100"].Class["100"].pos, 3);
  delete u;
}

TEST(JsonRecord, ReadsByExactNameAndClearsWrongKinds) {
  auto j = nlohmann::json::parse(
      R"({"award":"WAE","Status":{"300":0,"100":1},"new":3,"check":"7","score":2.9,"hdl":true,"extra":1})");
  panel p = j.get<panel>();
  EXPECT_EQ(p.award, "WAE");
  EXPECT_EQ(p.new_, 3);
  EXPECT_EQ(p.check, 0);  // a text is no integer
  EXPECT_EQ(p.score, 2);
  EXPECT_EQ(p.hdl, 0);
  EXPECT_EQ(p.Status.size(), 2u);
  // A wrong-shape record gives an empty record, not an exception.
  EXPECT_EQ(nlohmann::json::parse("[1,2]").get<panel>().award, "");
}

TEST(JsonRecord, OrderedParseKeepsCatalogueOrderAndRoundTrips) {
  auto j = nlohmann::ordered_json::parse(R"({"award":"X","Status":{"300":0,"100":0,"200":0}})");
  panel p = j.get<panel>();
  std::string keys;
  for (auto& [k, v] : p.Status) keys += k + ",";
  EXPECT_EQ(keys, "300,100,200,");

  _userdata_ u;
  u.RazE = "DL1ABC/P";
  u.Status["3"].ex["x"] = {5, 1, 42};
  u.SWL[5] = 1;
  nlohmann::ordered_json out = u;
  EXPECT_EQ(out.begin().key(), "RazE");
  _userdata_ back = out.get<_userdata_>();
  EXPECT_EQ(back.RazE, "DL1ABC/P");
  EXPECT_EQ(back.Status["3"].ex["x"].AwdsIndex, 42);
  EXPECT_EQ(back.SWL[5], 1);
}

TEST(AwardPanelIndex, OutOfRangeGivesNull) {
  ClubData c;
  c.AwardPanels.resize(2);
  c.AwardPanels[1].resize(3);
  EXPECT_NE(AwardPanel(c, 1, 2), nullptr);
  EXPECT_EQ(AwardPanel(c, 1, 3), nullptr);
  EXPECT_EQ(AwardPanel(c, -1, 0), nullptr);
  EXPECT_EQ(AwardPanel(c, 2, 0), nullptr);
}

}  // namespace
