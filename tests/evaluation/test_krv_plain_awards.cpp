// Further plain KRV awards, the worked lists, the regional member shares and
// AwardMaster, through CheckLog on views the test writes.
#include "KrvAwardTest.h"

using namespace evaltest;

namespace {

// One award with its view rows, the class keys its panel starts with, and the expected results. An
// empty line or summary means that this text is not checked, while score and flags are compared in
// every case.
struct PlainCase {
  const char* name;
  int index;
  std::vector<Cells> rows;
  std::vector<std::string> keys;
  int64_t score;
  std::string line;     // the result line of the report
  std::string summary;  // in the club summary, with its end
  std::map<std::string, int64_t> status;
};

TEST_F(KrvAwardTest, FurtherPlainAwards) {
  // Points come from different rules. Award 94 sums 10, 20 and 30 to 60 and multiplies by the two
  // distinct texts DL and F, giving 120. Award 118 counts 20 ordinary rows and only 2 of the 3
  // flagged ones, giving 22. For 89, two members give 20 and three jokers add nothing. Times
  // repeats identical rows, and each repetition counts.
  const std::vector<PlainCase> cases = {
      {"116 names the key reached and repeats it", 116, Times(20, Qso("S1", {"a", "b"})), {"15", "25"}, 20,
       Line("X-15:", "20/15 sister cities worked"), Line("X-15:", "20/15 sister cities worked") + "\r\n\r\n",
       {{"15", 1}, {"25", 0}}},
      {"14 sums column 7", 14, {Qso("A1", {"a", "30"}), Qso("B1", {"a", "40"}), Qso("C1", {"a", "50"})}, {"100", "250"},
       120, Line("X-100:", "120 pts with NA stations"), "", {{"100", 1}, {"250", 0}}},
      {"94 multiplies by the distinct texts", 94,
       {Qso("A1", {"a", "b", "10", "DL"}), Qso("B1", {"a", "b", "20", "DL"}), Qso("C1", {"a", "b", "30", "F"})},
       {"100"}, 120, Line("X-100:", "120 pts with YL stations"), Line("X-100:", "120 pts with YL stations") + "\r\n",
       {{"100", 1}}},
      {"94 without rows keeps one line end", 94, {}, {"100"}, 0, "",
       Line("X:", "0 pts with YL stations") + "\r\n", {{"100", 0}}},
      {"89 FIRST reads ptsx", 89, Times(15, Qso("M1", {"CDG#1", "10"})), {}, 150, Line("X-FIRST:", "150/150 ptsx"), "",
       {{"FIRST", 1}, {"FOURTH", 0}, {"SECOND", 0}, {"THIRD", 0}}},
      {"89 SECOND", 89, Times(30, Qso("M1", {"CDG#1", "10"})), {}, 300, Line("X-SECOND:", "300/300 pts"), "",
       {{"FIRST", 1}, {"FOURTH", 0}, {"SECOND", 1}, {"THIRD", 0}}},
      {"89 below the first tier", 89, Times(2, Qso("M1", {"CDG#1", "10"})) + Times(3, Qso("J1", {"Joker", "2"})), {}, 20,
       Line("X:", "20/150 pts"), "", {{"FIRST", 0}, {"FOURTH", 0}, {"SECOND", 0}, {"THIRD", 0}}},
      {"118 caps the flagged rows at 2 from 20", 118, Times(20, Qso("A1", {"SP1", "0"})) + Times(3, Qso("B1", {"SN1", "1"})),
       {"20", "30"}, 22, Line("X-20:", "22/20 polish pfx"), "", {{"20", 1}, {"30", 0}}},
      {"109 literal tiers", 109, Times(10, Qso("U1", {"a"})), {}, 10, Line("X-II:", "10/10 kazakh regions"), "",
       {{"I", 0}, {"II", 1}, {"III", 1}}},
      {"171 below its class", 171, Times(46, Qso("J1", {"a", "b", "c"})), {}, 46, Line("X:", "46/47 prefectures"), "",
       {{"X", 0}}},
      {"125 sums column 8 into its class", 125, Times(11, Qso("R1", {"a", "b", "8"})), {}, 88,
       Line("X-X:", "88 pts with russian YL stations"), Line("X-X:", "88 pts with russian YL stations") + "\r\n\r\n",
       {{"X", 1}}},
  };
  for (const PlainCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case uses the code X, so the state of the previous case has to go before View sets up
    // the next one.
    Fresh();
    View(c.index, "X", c.rows, c.keys);
    Run();
    EXPECT_EQ(At(c.index).score, c.score);
    if (!c.line.empty()) {
      EXPECT_NE(Text(c.index).find("\r\nResult:\r\n\r\n" + c.line + "\r\n"), std::string::npos) << Text(c.index);
    }
    if (!c.summary.empty()) {
      EXPECT_TRUE(InSummary(c.summary)) << Summary();
    }
    // Searching for the line would not notice a further line end behind it. Matching the end of
    // the summary proves that award 94 closes with exactly the line ends given.
    if (c.index == 94) {
      EXPECT_TRUE(Summary().ends_with(c.summary)) << Summary();  // the club's last line
    }
    EXPECT_EQ(Status(c.index), c.status);
  }
}

TEST_F(KrvAwardTest, PlainAwardRowsAndLineEnds) {
  // 155: a state column "DC" is written "DC*"; 89: jokers carry "*" below the separator.
  View(155, "XUS", {Qso("K1", {"a", "DC", "x"}), Qso("K2", {"a", "NY", "x"})});
  // One member and one joker are enough to bring out the separator: J1 must stand directly below
  // it, with a star after the mode.
  View(89, "XMW", {Qso("A1", {"CDG#1", "10"}), Qso("J1", {"Joker", "2"})});
  // 117 deselected: its line stands directly above that of 118.
  View(117, "XPL", {}).check = 1;
  View(118, "XPP", {});
  Run();
  // The star takes one of the padding blanks after the state, so the next column stays aligned:
  // "DC* x" against "NY  x".
  EXPECT_NE(Text(155).find("PSK31    a         DC* x\r\n"), std::string::npos) << Text(155);
  EXPECT_NE(Text(155).find("PSK31    a         NY  x\r\n"), std::string::npos) << Text(155);
  EXPECT_NE(Text(89).find(std::string(60, '-') + "\r\nJ1"), std::string::npos) << Text(89);
  EXPECT_NE(Text(89).find("PSK31    *\r\n"), std::string::npos) << Text(89);
  // The deselected 117 ends with a single line end, and 118 writes its 0/20 line although it has
  // no rows and then closes the pair with a blank line.
  EXPECT_TRUE(InSummary(Line("XPL:", "not checked") + "\r\n" + Line("XPP:", "0/20 polish pfx") + "\r\n\r\n")) << Summary();
}

// 47 prefectures reach the class, so the report names XJA, but the sanction sets that flag to 0.
// OTHER starts at 1 to show that a foreign key is left alone.
TEST_F(KrvAwardTest, SingleClassSanctionClearsOnlyItsKey) {
  panel& p = View(171, "XJA", Times(47, Qso("J1", {"a", "b", "c"})), {"OTHER"});
  p.Status["OTHER"] = 1;
  Sanction("XJA");
  Run();
  EXPECT_EQ(Status(171), (std::map<std::string, int64_t>{{"OTHER", 1}, {"XJA", 0}}));
  EXPECT_NE(Text(171).find(Line("XJA-XJA:", "47/47 prefectures")), std::string::npos);
}

// ---------------------------------------------------------------- worked lists
TEST_F(KrvAwardTest, WorkedListsKeepEveryRowAndTheMapsEachSquareOnce) {
  // JO31 comes from two calls. The score and both lists keep all three rows, while the map holds
  // the two different squares.
  View(88, "XGS", {Qso("A1", {"JO31"}), Qso("B1", {"JO31"}), Qso("C1", {"JN58"})}, {"100"});
  View(115, "XRG", {}, {"55"});
  // The second text is the whole combination, and this is what goes into the list "1", so the same
  // square worked in two modes gives two different entries.
  View(126, "XGM", {Qso("A1", {"JO31", "JO31 PSK31 20M"}), Qso("B1", {"JO31", "JO31 FT8 20M"})}, {"500"});
  Dictionaries->WorkedRuGrids["KO85"] = "";  // an earlier run's square
  Run();
  EXPECT_EQ(At(88).score, 3);
  EXPECT_EQ(Dictionaries->WorkedGrids[5].size(), 2u);
  EXPECT_EQ(Dictionaries->WorkedGrids[5].count("JO31"), 1u);
  EXPECT_EQ(Text(88, "1"), "JO31\r\nJO31\r\nJN58\r\n");
  EXPECT_NE(Text(88).find("JO31\r\nB1"), std::string::npos) << Text(88);  // listed twice
  // Award 115 was evaluated without rows, so the square put in beforehand must be gone: the map is
  // emptied even when nothing new is entered.
  EXPECT_TRUE(Dictionaries->WorkedRuGrids.empty());
  EXPECT_TRUE(InSummary(Line("XRG:", "0 russian Gridsquares") + "\r\n\r\n"));
  EXPECT_EQ(Text(115, "1"), "");
  EXPECT_EQ(Text(126, "1"), "JO31 PSK31 20M\r\nJO31 FT8 20M\r\n");
  EXPECT_TRUE(InSummary(Line("XGM:", "2 Grid-Mode-Band combinations") + "\r\n\r\n"));

  // Deselected, 88 leaves the map of the run before and no list.
  Clubs->AwardPanels[Club_KRV][88].Text["1"].clear();
  Clubs->AwardPanels[Club_KRV][88].check = 1;
  Run();
  EXPECT_EQ(Dictionaries->WorkedGrids[5].size(), 2u);
  // The list was cleared by hand before this run, so an empty text shows that a deselected award
  // does not write it again.
  EXPECT_EQ(Text(88, "1"), "");
}

// ---------------------------------------------------------------- member shares
struct ShareCase {
  const char* name;
  int rows, members;
  // True gives award 132 49 member rows plus the club station, 50 in all. False gives 11, too few
  // for its class 50.
  bool groupAtFifty;
  bool sanctioned;
  int64_t score;
  std::string tail;
  std::map<std::string, int64_t> status;
};

TEST_F(KrvAwardTest, RegionalMemberShares) {
  // Shares are cut to whole per cent: 10 of 19 is 52.6 and becomes 52. Five of ten reaches the
  // class only if the group award has its own. Under a sanction the share stays at 100 and only
  // the flag is cleared.
  const std::vector<ShareCase> cases = {
      {"10 of 19 rounds down", 10, 19, true, false, 52, "52% of XCZ members worked (10/19)", {{"XCZ", 1}}},
      {"half with the group at 50", 5, 10, true, false, 50, "50% of XCZ members worked (5/10)", {{"XCZ", 1}}},
      {"half without the group's class", 5, 10, false, false, 50, "50% of XCZ members worked (5/10)", {{"XCZ", 0}}},
      {"nobody worked", 0, 19, true, false, 0, "0% of XCZ members worked (0/0)", {{"XCZ", 0}}},
      {"sanction clears the own key", 10, 10, true, true, 100, "100% of XCZ members worked (10/10)", {{"XCZ", 0}}},
      {"no member count gives no share", 3, 0, true, false, 0, "0% of XCZ members worked (3/0)", {{"XCZ", 0}}},
  };
  for (const ShareCase& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    // 132: fifty members with the club station (member number 1).
    View(132, "XKC", Times(c.groupAtFifty ? 49 : 10, Qso("M1", {"5"})) + std::vector<Cells>{Qso("OK5KRV", {"1"})}, {"50"});
    // The number of members is carried in every row of the view. Without rows it is unknown, so
    // the case with 19 members and no contact reads 0/0, and a count of 0 gives a share of 0
    // instead of a division by zero.
    View(133, "XCZ", Times(c.rows, Qso("M2", {"KRV7", std::to_string(c.members)})), {"XCZ"});
    if (c.sanctioned) Sanction("XCZ");
    Run();
    EXPECT_EQ(At(133).score, c.score);
    EXPECT_TRUE(InSummary(Line("KRVCZ-XCZ:", c.tail) + "\r\n")) << Summary();
    EXPECT_EQ(Status(133), c.status);
  }
}

// All fourteen regions run without rows, with one in the middle deselected, to check that only the
// last one adds the blank line that closes the group.
TEST_F(KrvAwardTest, MemberShareGroupEndsWithItsLastRegion) {
  for (int index = 133; index <= 146; ++index) View(index, "XR" + std::to_string(index), {});
  Clubs->AwardPanels[Club_KRV][140].check = 1;
  Run();
  EXPECT_TRUE(InSummary(Line("KRVCZ-XR133:", "0% of XR133 members worked (0/0)") + "\r\n" +
                        Line("KRVCZ-XR134:", "0% of XR134 members worked (0/0)") + "\r\n"));
  // The empty tail leaves just the label of XR141, which must follow the "Not checked" line
  // directly, with no blank line between.
  EXPECT_TRUE(InSummary(Line("KRVCZ-XR140:", "Not checked") + "\r\n" + Line("KRVCZ-XR141:", "")));
  EXPECT_TRUE(InSummary(Line("KRVCZ-XR146:", "0% of XR146 members worked (0/0)") + "\r\n\r\n"));
}

// ---------------------------------------------------------------- AwardMaster
struct MasterCase {
  // One state of the operator's own award list. The labels differ between the texts: the report
  // writes XAM-1STAR, the summary XAM 1-Star.
  const char* name;
  int64_t reference;
  std::string number;
  // Only classes with status 30 count for the score. The others are there to show that they are
  // left out.
  int received, other;  // classes with status 30, and with 20 or 10
  int64_t score;
  std::string own, summary;
  std::map<std::string, int64_t> status;
};

TEST_F(KrvAwardTest, AwardMasterFromTheOwnAwardList) {
  const std::map<std::string, int64_t> none = {
      {"1STAR", 0}, {"2STARS", 0}, {"3STARS", 0}, {"4STARS", 0}, {"5STARS", 0}};
  // Returns a copy of the all-zero set with the given stars at 1, so each case lists only the
  // classes it reaches.
  auto with = [&](std::initializer_list<const char*> keys) {
    auto s = none;
    for (const char* k : keys) s[k] = 1;
    return s;
  };
  // An "L" number takes 4 off the reference: 24 of 96 is 25 per cent, where 24 of 100 would be 24.
  // 199 of 1000 is shown as 19 per cent and stays below the first star, and a reference of 0 gives
  // 0 per cent.
  const std::vector<MasterCase> cases = {
      {"no KRV entry", 894, "123", 0, 0, 0, Line("XAM:", "0 Awards / 0%"), Line("XAM:", "0 Awards (0%)"), none},
      {"L number lowers the reference", 100, "77L", 24, 5, 24, Line("XAM-1STAR:", "24 Awards / 25%"),
       Line("XAM 1-Star:", "24 Awards (25%)"), with({"1STAR"})},
      {"19.9 per cent is no class", 1000, "77", 199, 0, 199, Line("XAM:", "199 Awards / 19%"),
       Line("XAM:", "199 Awards (19%)"), none},
      {"95 per cent", 100, "77", 95, 0, 95, Line("XAM-5STARS:", "95 Awards / 95%"), Line("XAM 5-Stars:", "95 Awards (95%)"),
       with({"1STAR", "2STARS", "3STARS", "4STARS", "5STARS"})},
      {"no reference count", 0, "77", 3, 0, 3, Line("XAM:", "3 Awards / 0%"), Line("XAM:", "3 Awards (0%)"), none},
  };
  for (const MasterCase& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    // Award 87 reads the operator's award list and not a view, so its panel is filled by hand
    // instead of through View.
    panel& p = Clubs->AwardPanels[Club_KRV][87];
    p.award = "XAM";
    for (const auto& [k, v] : none) p.Status[k] = v;
    ProgramState->MADiplome = c.reference;
    UserData->KRVNr = c.number;
    UserData->Awards.clear();
    // Indexing with "KRV" would create the entry, so it happens only if there are classes to add.
    // The first case needs a list without it.
    if (c.received + c.other > 0) {
      _Awards& krv = UserData->Awards["KRV"];
      // Three classes go to each award, so counting awards instead of classes would give a wrong
      // score. The received ones come first, then 20 and 10 alternate.
      for (int i = 0; i < c.received + c.other; ++i)
        krv.Award["A" + std::to_string(i / 3)].Class["C" + std::to_string(i % 3)].status =
            i < c.received ? 30 : (i % 2 ? 20 : 10);
    }
    Run();
    EXPECT_EQ(At(87).score, c.score);
    const std::string text = Text(87);
    // Tests the start of the report only, because the time of calculation that follows changes
    // from run to run.
    EXPECT_EQ(text.rfind("\r\nResults for AwardMaster for DL9QXZ calculated at ", 0), 0u) << text;
    EXPECT_NE(text.find(" from My Awards table\r\n\r\nResult:\r\n\r\n" + c.own + "\r\n"), std::string::npos) << text;
    EXPECT_TRUE(InSummary(c.summary + "\r\n\r\n")) << Summary();
    EXPECT_EQ(Status(87), c.status);
    EXPECT_EQ(UserData->Awards.count("KRV"), c.received + c.other > 0 ? 1u : 0u);  // reading adds no entry
  }
}

// A sanction on this award skips the evaluation altogether: the old score and flag stay, no report
// is written and the summary says "Not checked".
TEST_F(KrvAwardTest, AwardMasterUnderASanctionDateIsNotChecked) {
  panel& p = Clubs->AwardPanels[Club_KRV][87];
  p.award = "XAM";
  p.score = 7;
  p.Status["1STAR"] = 1;
  // One received class would make the score 1 if the list were read, so the unchanged 7 shows that
  // it was not.
  UserData->Awards["KRV"].Award["A"].Class["C"].status = 30;
  // The entry is named MASTER, not XAM like the panel, so this award is not matched by its panel
  // code.
  Sanction("MASTER");
  Run();
  EXPECT_EQ(At(87).score, 7);
  EXPECT_EQ(Status(87), (std::map<std::string, int64_t>{{"1STAR", 1}}));
  EXPECT_EQ(Text(87), "");
  EXPECT_TRUE(InSummary(Line("XAM:", "Not checked") + "\r\n\r\n"));
}

}  // namespace
