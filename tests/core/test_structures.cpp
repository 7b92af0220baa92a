#include "core/GlobalRecords.h"

#include <gtest/gtest.h>

#include <ctime>
#include <cstdio>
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

// A number the field cannot hold reads as 0, like a value of another kind,
// never as a wrapped or undefined cast.
TEST(JsonRecord, NumbersOutsideAFieldsRangeReadAsZero) {
  struct Case {
    const char* number;
    int64_t wide;  // into an int64_t field
    int narrow;    // into an int field
  };
  const Case cases[] = {
      {"99999999999999999999999", 0, 0},
      {"-99999999999999999999999", 0, 0},
      {"1e300", 0, 0},
      {"18446744073709551615", 0, 0},  // above int64_t as an unsigned integer
      {"9223372036854775807", INT64_MAX, 0},
      {"-9223372036854775808", INT64_MIN, 0},
      {"9.3e18", 0, 0},
      {"9.2e18", 9200000000000000000, 0},
      {"2147483648", 2147483648, 0},
      {"-2147483648", -2147483648, INT32_MIN},
      {"2147483647.9", 2147483647, INT32_MAX},
      {"-7.9", -7, -7},
      {"64", 64, 64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    const auto j = nlohmann::json::parse(c.number);
    int64_t wide = 5;
    int narrow = 5;
    tcjson::readValue(j, wide);
    tcjson::readValue(j, narrow);
    EXPECT_EQ(wide, c.wide);
    EXPECT_EQ(narrow, c.narrow);
  }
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

// Keys in file order with lookups that stay right across the index (16 keys
// and more), erasing, copying and keys that repeat in the text.
TEST(JsonRecord, OrderedMapKeepsOrderAndFindsEveryKey) {
  for (const int n : {3, 15, 16, 17, 200}) {
    SCOPED_TRACE(n);
    std::string text = "{";
    for (int i = n - 1; i >= 0; --i) text += "\"K" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    text += "\"K0\":-1}";  // repeated: the later value in the first one's place
    OrderedMap<int64_t> m;
    tcjson::readValue(ParseJsonDocument(text), m);
    ASSERT_EQ(m.size(), static_cast<size_t>(n));
    EXPECT_EQ(m.begin()->first, "K" + std::to_string(n - 1));
    EXPECT_EQ(m.at("K0"), -1);
    EXPECT_EQ((m.end() - 1)->first, "K0");
    for (int i = 1; i < n; ++i) EXPECT_EQ(m.at("K" + std::to_string(i)), i);
    EXPECT_EQ(m.count("K" + std::to_string(n)), 0u);

    m.erase("K1");
    m.erase(m.begin());
    EXPECT_EQ(m.size(), static_cast<size_t>(n - 2));
    EXPECT_EQ(m.count("K1"), 0u);
    for (int i = 2; i < n - 1; ++i) EXPECT_EQ(m.find("K" + std::to_string(i))->second, i);

    OrderedMap<int64_t> copy = m;
    copy["new"] = 7;
    EXPECT_EQ(copy.at("new"), 7);
    EXPECT_EQ(copy.at("K0"), -1);
    EXPECT_EQ(m.count("new"), 0u);
    EXPECT_EQ((copy.end() - 1)->first, "new");
    copy.clear();
    EXPECT_EQ(copy.count("K0"), 0u);
    copy["K0"] = 1;
    EXPECT_EQ(copy.size(), 1u);
  }
}

// A profile with 100,000 classes of one award reads and writes in linear time:
// every member of a large object was a search through the ones before it.
TEST(JsonRecord, ProfileWithManyClassesReadsAndWritesInLinearTime) {
  constexpr int kClasses = 100000;
  std::string text = R"({"RazE":"DL9QXZ","Awards":{"KRV":{"Award":{"KRV-1":{"Class":{)";
  for (int i = 0; i < kClasses; ++i)
    text += (i ? ",\"C" : "\"C") + std::to_string(i) + R"(":{"status":1,"datum":"","pos":)" + std::to_string(i) + "}";
  text += "}}}}}}";
  // Processor time, so that a loaded test machine does not count.
  const std::clock_t t0 = std::clock();
  const nlohmann::ordered_json doc = ParseJsonDocument(text);
  _userdata_ u;
  tcjson::readValue(doc, u);
  const nlohmann::ordered_json written = u;
  const std::string again = written.dump();
  const double seconds = static_cast<double>(std::clock() - t0) / CLOCKS_PER_SEC;
  const auto& classes = u.Awards["KRV"].Award["KRV-1"].Class;
  ASSERT_EQ(classes.size(), static_cast<size_t>(kClasses));
  EXPECT_EQ(classes.begin()->first, "C0");
  EXPECT_EQ(classes.at("C77777").pos, 77777);
  EXPECT_NE(again.find(R"("C99999":{"status":1,"datum":"","pos":99999})"), std::string::npos);
  std::printf("100,000 classes read and written in %.2f s\n", seconds);
  EXPECT_LT(seconds, 60.0);  // quadratic, this took minutes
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
