// The award selection of the profile applied to the award table.
#include "catalogue/Catalogue.h"
#include "core/PackJson.h"
#include "core/GlobalRecords.h"

#include <gtest/gtest.h>

namespace {

struct SelectionTest : ::testing::Test {
  void SetUp() override {
    CreateDataRecords();
    Clubs->AwardPanels.assign(10, std::vector<panel>(20));
    for (auto& row : Clubs->AwardPanels)
      for (auto& p : row) p.check = 5;  // stale state of an earlier profile
  }
  int64_t Checked() {
    int64_t n = 0;
    for (auto& row : Clubs->AwardPanels)
      for (auto& p : row) n += p.check != 0;
    return n;
  }
};

TEST_F(SelectionTest, EmptySelectionSelectsEveryAward) {
  ApplyAwardSelection();
  EXPECT_EQ(Checked(), 0);
}

TEST_F(SelectionTest, OnlyNamedAwardsInsideTheTableChange) {
  UserData->Status["1"].ex["a"] = {100, 1, 12};
  UserData->Status["1"].ex["b"] = {101, 0, 13};
  UserData->Status["1"].ex["c"] = {102, 1, 20};     // beyond the last award
  UserData->Status["10"].ex["d"] = {103, 1, 2};     // no such club
  UserData->Status["-1"].ex["e"] = {104, 1, 2};
  UserData->Status["x"].ex["f"] = {105, 1, 2};      // no club index at all
  UserData->Status["9"].ex["g"] = {106, 1, -4};
  ApplyAwardSelection();
  EXPECT_EQ(Clubs->AwardPanels[1][12].check, 1);
  EXPECT_EQ(Checked(), 1);
  EXPECT_EQ(UserData->Status.size(), 5u);  // the profile is not changed
}

TEST(PackJson, EscapesNumbersAndKinds) {
  struct Case {
    const char* json;
    bool ok;
  } cases[] = {
      {R"({"a":"x\u00e9\ud83d\ude00\n\"","n":-12,"f":2.5e1})", true},
      {R"({"a":"x" "n":1})", false},
      {R"({"a":"x"} trailing)", false},
      {R"({"a":"\ud800x"})", false},
      {R"({"n":01})", false},
      {"\xEF\xBB\xBF{}", true},
      {R"({"a":"tab	inside"})", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    TextMap m{{"keep", "1"}};
    EXPECT_EQ(PackJson_Read(c.json, m), c.ok);
    EXPECT_EQ(PackJson_Valid(c.json), c.ok);
    if (!c.ok) {
      EXPECT_EQ(m.count("keep"), 1u);
    }
  }
  coords pt;
  ASSERT_TRUE(PackJson_Read(R"({"lat":-33.5,"lon":151,"alt":{"x":[1,2,{"y":null}]}})", pt));
  EXPECT_DOUBLE_EQ(pt.lat, -33.5);
  EXPECT_DOUBLE_EQ(pt.lon, 151);
  ses s;
  ASSERT_TRUE(PackJson_Read(R"({"swl":1e300,"cq":14,"from":"20200101","To":true})", s));
  EXPECT_EQ(s.swl, 0);  // out of range
  EXPECT_EQ(s.cq, "");
  EXPECT_EQ(s.from, "20200101");
  _userdata_ u;
  ASSERT_TRUE(PackJson_Read(R"({"RazE":"DL1QXA","SWL":[1,2,3,4,5,6,7,8,9,10,11],"Status":{"3":{"ex":{"k":{"AwdsIndex":7}}}}})", u));
  EXPECT_EQ(u.SWL[9], 10);
  EXPECT_EQ(u.Status["3"].ex["k"].AwdsIndex, 7);
  std::string text;
  TextMap t;
  ASSERT_TRUE(PackJson_Read(R"({"a":"x\u00e9\ud83d\ude00"})", t));
  EXPECT_EQ(t["a"], "x\xC3\xA9\xF0\x9F\x98\x80");
}

// Member lists are read into vectors sized once from a count of the array:
// quotes, escapes and nested values must not upset the count.
TEST(PackJson, ArraysAreReadIntoExactlySizedVectors) {
  const struct {
    const char* json;
    size_t elements;
  } cases[] = {
      {"[]", 0},
      {" [ 1 , 2 ] ", 2},
      {R"(["a,b", "c\"],[", "d\\", "e"])", 4},
      {R"([[1,2],{"k":[3,",",4]},"x"])", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    std::vector<std::string> v;
    ASSERT_TRUE(PackJson_Read(c.json, v));
    EXPECT_EQ(v.size(), c.elements);
    EXPECT_EQ(v.capacity(), c.elements);
  }
}

}  // namespace
