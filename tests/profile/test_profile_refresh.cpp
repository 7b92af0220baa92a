/*
 * Tests the lookup in the club member lists and the refresh of stored profiles from them.
 * ProbeMember and IsCurrentMembership are checked alone first, then RefreshProfileDocument on JSON
 * documents in memory, and finally RefreshMembershipData on files in the data folder. The lists in
 * Clubs are the shared input and must be filled before a refresh. End dates are built relative to
 * today, so the tests do not expire.
 */
#include "ProfileTestEnv.h"

#include "profile/MemberSearch.h"
#include "core/Utilities.h"

namespace {

cdg C(const std::string& call, const std::string& nr, const std::string& enddate) {
  cdg r;
  r.call = call;
  r.nr = nr;
  r.enddate = enddate;
  return r;
}

// KRV entries are a type of their own and keep the number in krv, where the entries built by C use
// nr.
Member K(const std::string& call, const std::string& krv, const std::string& enddate) {
  Member m;
  m.call = call;
  m.krv = krv;
  m.enddate = enddate;
  return m;
}

// Shows that ProbeMember needs nothing from a record but its call member.
struct CallOnly {
  std::string call;
};

}  // namespace

TEST(MemberSearch, FindsEveryCallOfSortedListsOfAnySize) {
  // The calls use even numbers, so each odd probe falls into a gap or past the end: entry 3 is
  // Q106 and its probe Q107. All numbers stay between 100 and 177, which keeps string order equal
  // to numeric order.
  for (int n = 0; n < 40; ++n) {
    std::vector<CallOnly> list;
    for (int i = 0; i < n; ++i) list.push_back({"Q" + std::to_string(100 + 2 * i)});
    for (int i = 0; i < n; ++i) {
      EXPECT_EQ(ProbeMember(list, list[i].call), i) << "n=" << n;
      EXPECT_EQ(ProbeMember(list, "Q" + std::to_string(101 + 2 * i)), -1) << "n=" << n;
    }
    // These sort before and after every entry, and for n = 0 they probe the empty list.
    EXPECT_EQ(ProbeMember(list, "A"), -1);
    EXPECT_EQ(ProbeMember(list, "Z"), -1);
  }
}

TEST(MemberSearch, CurrentMeansEndingTomorrowOrLater) {
  const std::string tomorrow = Day(1);
  EXPECT_TRUE(IsCurrentMembership(tomorrow, tomorrow));
  EXPECT_TRUE(IsCurrentMembership(Day(2), tomorrow));
  EXPECT_TRUE(IsCurrentMembership("20991231", tomorrow));
  EXPECT_FALSE(IsCurrentMembership(Day(0), tomorrow));
  EXPECT_FALSE(IsCurrentMembership(Day(-400), tomorrow));
  EXPECT_FALSE(IsCurrentMembership("", tomorrow));
  // Plain string order would place this after tomorrow because of its year, so the rejection shows
  // that the format counts too.
  EXPECT_FALSE(IsCurrentMembership("2099-12-31", tomorrow));
}

TEST_F(ProfileTest, RefreshFollowsEndDatesAcrossClubs) {
  const std::string tomorrow = Day(1);
  // Past, ending today, open (tomorrow) and future memberships.
  Clubs->MembersKrv = {K("Q1FUT", "77L", Day(30)), K("Q1PAST", "11", Day(-10)),
                       K("Q1TODAY", "12", Day(0)), K("Q1OPEN", "13", tomorrow)};
  Clubs->MembersCdg = {C("Q1FUT", "C1", Day(365)), C("Q1PAST", "C2", Day(-1))};
  Clubs->MembersNdg = {C("Q1FUT", "N5L", Day(2))};
  Clubs->MembersErc = {C("Q1PAST", "E9", Day(-100))};  // ERC keeps numbers regardless of dates
  Clubs->MembersBcs = {C("Q1FUT", "B1", Day(5))};      // a single record is not searched
  Clubs->MembersAgb = {C("Q1FUT", "A1", Day(5)), C("Q1ZZZ", "A2", Day(5))};
  mdg m;
  m.call = "Q1FUT";
  m.nr = "M30";
  m.name = "Thirty";
  m.temp = "1";
  Clubs->Members30Mdg = {m};

  auto profile = [](const char* call, const char* krv) {
    nlohmann::ordered_json d;
    d["RazE"] = call;
    d["KRVNr"] = krv;
    d["CDGNr"] = "old";
    d["NDGNr"] = "";
    d["Nr30MDG"] = "";
    d["ERCNr"] = "";
    d["BCSNr"] = "keep";
    d["AGBNr"] = "";
    d["SWL"] = nlohmann::ordered_json::array({0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    return d;
  };

  auto fut = profile("Q1FUT", "");
  RefreshProfileDocument(fut, *Clubs, tomorrow);
  EXPECT_EQ(fut["KRVNr"], "77L");
  EXPECT_EQ(fut["SWL"][0], 1);
  EXPECT_EQ(fut["CDGNr"], "C1");
  EXPECT_EQ(fut["NDGNr"], "N5L");
  EXPECT_EQ(fut["SWL"][2], 1);
  EXPECT_EQ(fut["Nr30MDG"], "M30");
  EXPECT_EQ(fut["RazE30MDG"], "Q1FUT");
  EXPECT_EQ(fut["Name30MDG"], "Thirty");
  EXPECT_EQ(fut["SWL"][5], 1);
  // The one-entry BCS list is passed over although call and date match, whereas the one-entry NDG
  // list is used. AGB has two entries and is updated.
  EXPECT_EQ(fut["BCSNr"], "keep");
  EXPECT_EQ(fut["AGBNr"], "A1");
  EXPECT_FALSE(fut.contains("FT8DMCNr"));  // a member the file lacks is not added

  for (const char* call : {"Q1PAST", "Q1TODAY"}) {
    SCOPED_TRACE(call);
    auto d = profile(call, "99");
    // Set beforehand so that the check proves an ended membership clears the flag along with the
    // number.
    d["SWL"][0] = 1;
    RefreshProfileDocument(d, *Clubs, tomorrow);
    EXPECT_EQ(d["KRVNr"], "");
    EXPECT_EQ(d["SWL"][0], 0);
  }
  auto past = profile("Q1PAST", "99");
  RefreshProfileDocument(past, *Clubs, tomorrow);
  // Listed with an ended membership, so the old number is removed. A call absent from the list
  // keeps its number, as Q1OPEN shows below.
  EXPECT_EQ(past["CDGNr"], "");
  EXPECT_EQ(past["ERCNr"], "E9");

  auto open = profile("Q1OPEN", "");
  open["SWL"][0] = 1;
  RefreshProfileDocument(open, *Clubs, tomorrow);
  EXPECT_EQ(open["KRVNr"], "13");
  EXPECT_EQ(open["SWL"][0], 1);     // a number without "L" leaves the flag as it was
  EXPECT_EQ(open["CDGNr"], "old");  // not in the list: untouched

  // A 30MDG number once set is never changed.
  auto has30 = profile("Q1FUT", "");
  has30["Nr30MDG"] = "X1";
  RefreshProfileDocument(has30, *Clubs, tomorrow);
  EXPECT_EQ(has30["Nr30MDG"], "X1");
  EXPECT_FALSE(has30.contains("RazE30MDG"));
  // The lists stay sorted by call.
  EXPECT_EQ(Clubs->MembersKrv.front().call, "Q1FUT");
  // Q1OPEN was planted last, so finding Q1TODAY here proves that the refresh sorted the list.
  EXPECT_EQ(Clubs->MembersKrv.back().call, "Q1TODAY");
}

TEST_F(ProfileTest, RefreshRewritesProfilesOnlyAndSealsOldPasswords) {
  Clubs->MembersKrv = {K("Q1ABC", "5", Day(3))};
  // Extra stands for members the refresh does not know; they must be carried over when the file is
  // rewritten.
  WriteText("Q1ABC.json", R"({"RazE":"Q1ABC","KRVNr":"","PWD":"clear","Extra":{"kept":true}})");
  WriteText("Q2BROKEN.json", R"({"RazE":"Q2BRO)");
  // This file and ".json" hold a matching call with an empty number, so treating either as a
  // profile would visibly change it.
  WriteText("Trophycheck.json", R"({"RazE":"Q1ABC","KRVNr":""})");
  WriteText(".json", R"({"RazE":"Q1ABC","KRVNr":""})");

  RefreshMembershipData();

  auto d = ReadJson("Q1ABC.json");
  EXPECT_EQ(d["KRVNr"], "5");
  EXPECT_TRUE(d["Extra"]["kept"].get<bool>());
  EXPECT_TRUE(IsProtectedSecret(d["PWD"].get<std::string>()));
  _userdata_ u;
  ASSERT_EQ(ReadUserProfileFile("Q1ABC", u), 1);
  EXPECT_EQ(u.PWD, "clear");
  // The unreadable file stays byte for byte as it was and does not keep Q1ABC from being
  // refreshed.
  EXPECT_EQ(ReadText("Q2BROKEN.json"), R"({"RazE":"Q2BRO)");
  EXPECT_EQ(ReadText("Trophycheck.json"), R"({"RazE":"Q1ABC","KRVNr":""})");
  EXPECT_EQ(ReadText(".json"), R"({"RazE":"Q1ABC","KRVNr":""})");
}
