// The result panel built from an award table filled in memory: items, marks,
// tab-state codes and reports of the frame and the KRV layout, and every
// layout's placement of its awards.
#include "ResultPanelTestEnv.h"
#include "Sanctions.h"

#include "controls/ItemBar.h"
#include "ui/ResultLayout.h"

#include <functional>
#include <map>
#include <set>

namespace {

// One row is one filled award table with the bars and codes expected from it.
struct PanelCase {
  const char* name;
  // Runs on the live fixture after its setup, so a row can also change the user's data, sanctions
  // or language texts.
  std::function<void(ResultPanelTest&)> fill;
  int first, last;         // bars dumped
  // A line reads "bar: text (data, club)" with "new" added for fresh items. Positive data is an
  // award index, 0 the summary, and a negative number names the bar that a category opens. A star
  // marks a category with news, an exclamation mark a new award.
  const char* bars;        // their dump
  int club;
  // One code per counted item of the top bar, each closed by a semicolon.
  const char* tabStates;   // of club
};

// In the first row seven tabs give seven codes: 0 for the summary, -1 for an award directly on the
// bar, 1 to 4 for the categories and 5 for the errors. Some tabs get no code: award 133 stars its
// category, yet the codes stay "0;". Award 131 stands on bar 44 even where the top bar shows no
// tab leading there.
const PanelCase kPanelCases[] = {
    {"eor_awards_and_all_categories",
     [](ResultPanelTest& t) {
       t.At(0, 10).Text["0"] = "<CALL:4>DL1X <EOR>";
       t.At(0, 124).Text["0"] = "<call:4>DL1X <eor>";
       for (int k : {106, 114, 156, 11}) t.Reach(0, k);
       // Index 2 holds the error list; its text is what brings up the error tab.
       t.At(0, 2).Text["0"] = "bad rows";
     },
     25, 25,
     "25: T:[tabs]_tabsum (0, 0)\n25: 0-10 (10, 0)\n25: T:[tabs]_eun (-35, 0)\n25: T:[tabs]_eui (-44, 0)\n"
     "25: T:[tabs]_dxn (-50, 0)\n25: T:[tabs]_dxi (-57, 0)\n25: T:[tabs]_taberror (2, 0)\n",
     0, "0;-1;1;2;3;4;5;"},
    // A new award of an uncounted group stars its category: the removal by text misses it.
    {"starred_category_kept_without_code", [](ResultPanelTest& t) { t.Reach(0, 133, true); }, 25, 89,
     "25: T:[tabs]_tabsum (0, 0)\n25: T:[tabs]_eun* (-35, 0) new\n35: KRVCZ* (-89, 0) new\n44: 0-131 (131, 0)\n"
     "89: 0-133! (133, 0)\n",
     0, "0;"},
    {"uncounted_group_not_new_goes", [](ResultPanelTest& t) { t.Reach(0, 133, false, "KRVCZ"); }, 25, 89,
     "25: T:[tabs]_tabsum (0, 0)\n35: KRVCZ (-89, 0)\n44: 0-131 (131, 0)\n89: 0-133 (133, 0)\n", 0, "0;"},
    {"award_99_left_out_for_L_members",
     [](ResultPanelTest& t) {
       // The capital L at the end keeps award 99 out, even when it is new; the next row shows that
       // a small l does not.
       UserData->KRVNr = "123L";
       t.Reach(0, 99, true);
     },
     25, 57, "25: T:[tabs]_tabsum (0, 0)\n44: 0-131 (131, 0)\n", 0, "0;"},
    {"award_99_for_other_numbers",
     [](ResultPanelTest& t) {
       UserData->KRVNr = "123l";
       t.Reach(0, 99);
     },
     25, 57, "25: T:[tabs]_tabsum (0, 0)\n25: T:[tabs]_dxi (-57, 0)\n44: 0-131 (131, 0)\n57: 0-99 (99, 0)\n", 0,
     "0;4;"},
    {"group_of_one_award_counts", [](ResultPanelTest& t) { t.Reach(0, 148); }, 25, 108,
     "25: T:[tabs]_tabsum (0, 0)\n25: T:[tabs]_eun (-35, 0)\n35: RUPA (-108, 0)\n44: 0-131 (131, 0)\n"
     "108: 0-148 (148, 0)\n",
     0, "0;1;"},
    // A sanctioned new award keeps its text and marks but is not reported.
    {"sanctioned_award",
     [](ResultPanelTest& t) {
       // The period reaches from 2020 to 2999, so the result does not depend on the day the test
       // runs.
       AddSanction("DL1ABC", 0, "0-106", "20200101", "29991231");
       t.Reach(0, 106, true);
     },
     25, 35, "25: T:[tabs]_tabsum (0, 0)\n25: T:[tabs]_eun* (-35, 0) new\n35: 0-106! (106, 0)\n", 0, "0;1;"},
    // Without language texts the summary and the categories share the empty text: only the category goes.
    {"empty_texts_keep_the_summary",
     [](ResultPanelTest&) {
       // With the keys gone, all these captions are empty, hence the two spaces in the expected
       // dump. Removing categories by text alone would then take the summary as well.
       for (const char* key : {"[tabs]_tabsum", "[statistics]_africa", "[statistics]_america", "[statistics]_asia",
                               "[statistics]_europe", "[statistics]_oceania", "[statistics]_world"})
         Dictionaries->LangTexts.erase(key);
     },
     34, 34, "34:  (0, 9)\n", 9, "0;"},
    {"club_without_layout", [](ResultPanelTest& t) { t.Reach(5, 10), t.At(5, 3).Text["0"] = "zones"; }, 30, 30,
     "30: T:[tabs]_tabsum (0, 5)\n30: T:[tabs]_taberror CQ (3, 5)\n", 5, "0;6;"},
    {"cdg_awards_on_the_top_bar", [](ResultPanelTest& t) { t.Reach(1, 11, false, "11"), t.Reach(1, 13, false, "13"); }, 26, 26,
     "26: T:[tabs]_tabsum (0, 1)\n26: 1-11 (11, 1)\n26: 1-13 (13, 1)\n", 1, "0;-1;-1;"},
    {"erc_world_always_stays", [](ResultPanelTest& t) { t.Reach(7, 1950, true); }, 32, 320,
     "32: T:[tabs]_tabsum (0, 7)\n32: T:[statistics]_africa* (-39, 7) new\n32: T:[statistics]_world (-70, 7)\n"
     "39: WD3B8* (-320, 7) new\n320: 7-1950! (1950, 7)\n",
     7, "0;9;14;"},
    {"erc_award_28_in_the_dxcc_bar", [](ResultPanelTest& t) { t.Reach(7, 28), t.Reach(7, 330); }, 32, 238,
     "32: T:[tabs]_tabsum (0, 7)\n32: T:[statistics]_world (-70, 7)\n70: DXCC (-238, 7)\n238: 7-28 (28, 7)\n"
     "238: 7-330 (330, 7)\n",
     7, "0;14;"},
    // FTDMC's awards count for its own bar only; a new one stars FTDMC, not World.
    {"ft8dmc_nested_bar", [](ResultPanelTest& t) { t.Reach(6, 339, true); }, 31, 152,
     "31: T:[tabs]_tabsum (0, 6)\n71: FTDMC* (-152, 6) new\n152: 6-339! (339, 6)\n", 6, "0;"},
    // AGB's continents get no code; a zone award marks its group, "Zones" and "JT".
    {"agb_continents_and_zones",
     [](ResultPanelTest& t) { t.Reach(8, 392), t.Reach(8, 373), t.Reach(8, 545, true); }, 33, 393,
     "33: T:[tabs]_tabsum (0, 8)\n33: JT* (-40, 8) new\n33: AGB (-48, 8)\n40: Zones* (-143, 8) new\n"
     "48: T:[statistics]_africa (-151, 8)\n48: T:[statistics]_oceania (-163, 8)\n143: Zone05* (-385, 8) new\n"
     "151: 8-392 (392, 8)\n163: 8-373 (373, 8)\n385: 8-545! (545, 8)\n",
     8, "0;-1;"},
};

struct PanelCaseTest : ResultPanelTest, ::testing::WithParamInterface<PanelCase> {};

TEST_P(PanelCaseTest, BarsAndCodes) {
  const PanelCase& c = GetParam();
  // The table has to be complete before the build, which derives bars, marks and codes from it in
  // one go.
  c.fill(*this);
  BuildResultPanel();
  EXPECT_EQ(Dump(c.first, c.last, c.club), c.bars);
  EXPECT_EQ(CurrentLogSource->TabStates[c.club], c.tabStates);
}
INSTANTIATE_TEST_SUITE_P(Cases, PanelCaseTest, ::testing::ValuesIn(kPanelCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultPanelTest, SanctionedAwardIsNotReported) {
  // The sanction names call, club and award code, so it hits only award 106 of club 0.
  AddSanction("DL1ABC", 0, "0-106", "20200101", "29991231");
  Reach(0, 106, true);
  At(0, 0).Text["_head"] = "HEAD\n";
  At(0, 0).Text["0"] = "summary";
  BuildResultPanel();
  // The build replaces the mark that Reach set, which is how later steps tell a sanctioned award
  // from a new one.
  EXPECT_EQ(At(0, 106).new_, PanelNew_Sanctioned);
  // The head is still put in front of the summary, but without a line about new awards between the
  // two.
  EXPECT_EQ(At(0, 0).Text["0"], "HEAD\nsummary");
  // The star button names no club, since the only news is sanctioned.
  EXPECT_EQ(IBG_GetItemText(Bar(), ToolbarButtonNumber(Menu_Star), 1), "");
  EXPECT_EQ(GetGadgetText(Gadget_ResultEditor), "HEAD\nsummary");
}

struct ReportCase {
  const char* name;
  int club;
  std::vector<int> fresh;
  // Replaces codes before the build, to create texts that overlap or repeat.
  std::map<int, std::string> codes;  // other award codes
  const char* report;                // between "NEW " and " AWARDS"
};
// Some ranges are reported by a word: 57, 60 and 68 give a single "WAZ", while 82 lies outside and
// adds its code "6-82". A word is left out if its text already occurs anywhere in the list, so
// "ADPUE" swallows "DPUE". Codes have no such test, and two equal ones give "1-10,1-10".
const ReportCase kReports[] = {
    {"word_once_then_code", 6, {57, 60, 68, 82}, {}, "WAZ,6-82"},
    {"word_for_a_range_code_outside", 7, {13, 14, 26}, {}, "DPUE,7-26"},
    {"word_skipped_when_its_text_stands", 7, {12, 13}, {{12, "ADPUE"}}, "ADPUE"},
    {"codes_always_appended", 1, {10, 11}, {{11, "1-10"}}, "1-10,1-10"},
};
struct ReportTest : ResultPanelTest, ::testing::WithParamInterface<ReportCase> {};
TEST_P(ReportTest, SummaryHead) {
  const ReportCase& c = GetParam();
  for (const auto& [k, code] : c.codes) At(c.club, k).award = code;
  for (int k : c.fresh) Reach(c.club, k, true);
  At(c.club, 0).Text["_head"] = "H\r\n";
  At(c.club, 0).Text["0"] = "S";
  BuildResultPanel();
  // The news line stands between head and summary, followed by one empty line.
  EXPECT_EQ(At(c.club, 0).Text["0"], std::string("H\r\n**** YOU HAVE WORKED NEW ") + c.report + " AWARDS ****\r\n\r\nS");
}
INSTANTIATE_TEST_SUITE_P(Cases, ReportTest, ::testing::ValuesIn(kReports),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultPanelTest, StarButtonNamesTheClubsWithNews) {
  Reach(0, 106, true);
  Reach(4, 23, true);
  Reach(2, 10, false, "10");  // not new: NDG looks its awards up under the code's middle part
  // With no operating time the caption keeps its label and trailing blank and shows no figure.
  CurrentLogSource->OperatingSeconds = 0;
  BuildResultPanel();
  const int star = ToolbarButtonNumber(Menu_Star);
  EXPECT_EQ(star, 18);
  // Clubs are listed by index, joined with a comma and a blank; club 2 has a reached award but
  // nothing new, so it is missing.
  EXPECT_EQ(IBG_GetItemText(Bar(), star, 1), "KRV, VA6_DAD/AR");
  EXPECT_EQ(GetGadgetText(Gadget_OperatingTime), "time ");
  EXPECT_FALSE(IsGadgetHidden(Gadget_ResultFirst));
  EXPECT_TRUE(IsGadgetHidden(Gadget_ClubChooser));
  // The first tab, the summary, is the one selected after a build.
  EXPECT_EQ(TabBar_GetState(Gadget_ResultFirst), 0);
}

TEST_F(ResultPanelTest, WithoutMyAwardsButtonTheStarIsOneButtonEarlier) {
  // Has to be set before the window is rebuilt, because the toolbar gets its buttons there.
  ProgramState->TVE = 1;
  CloseWindow(Window_Main);
  // The old window's resize entries go too, so that the rebuilt window registers its gadgets from
  // a clean state.
  Resize_RemoveWindow(Window_Main);
  BuildMainWindow();
  Reach(0, 106, true);
  BuildResultPanel();
  // The literal 17 is one less than the 18 expected in the test above.
  EXPECT_EQ(IBG_GetItemText(Bar(), 17, 1), "KRV");
  // The expectation before it does not end the test on failure, so the flag is set back in either
  // case.
  ProgramState->TVE = 0;
}

// With every award reached, each index a layout places stands on its bars exactly once.
struct CoverageCase {
  const char* name;
  int club, first, last;
  // Gaps inside first to last; for FT8DMC these are the thirteen indexes from 463 to 475.
  std::set<int> left;  // indexes in the range the layout leaves out
};
const CoverageCase kCoverage[] = {
    {"krv", 0, 10, 197, {}},      {"cdg", 1, 10, 13, {}},   {"ndg", 2, 10, 12, {}},
    {"bcs", 3, 10, 28, {}},       {"yb6dxc", 4, 10, 73, {}}, {"ft8dmc", 6, 10, 530, {463, 464, 465, 466, 467, 468, 469, 470, 471, 472, 473, 474, 475}},
    {"erc", 7, 10, 2584, {}},     {"agb", 8, 10, 751, {}},  {"ft4dmc", 9, 10, 53, {}},
};
struct CoverageTest : ResultPanelTest, ::testing::WithParamInterface<CoverageCase> {};
TEST_P(CoverageTest, EveryIndexOnce) {
  const CoverageCase& c = GetParam();
  // Runs to 2584, the highest index of any club here, and not just to the club's own last one: an
  // award placed beyond the expected range then shows up as a surplus entry.
  for (int k = 10; k < 2585; ++k) Reach(c.club, k);
  // These two are given record texts as well, since a tab can depend on the text and not only on a
  // reached class.
  At(c.club, 10).Text["0"] = At(c.club, 124).Text["0"] = "<EOR>";
  BuildResultPanel();
  // Counts places per index: 0 and negative data, the summary and the categories, are skipped, and
  // an award on two bars would get the value 2.
  std::map<int, int> seen;
  for (int g = Gadget_ResultFirst; g <= Gadget_ResultLast; ++g)
    if (TabBar* bar = TabBar_Of(g))
      for (const TabBarItem& item : bar->Items)
        if (item.DataValue2 == c.club && item.DataValue > 0) ++seen[static_cast<int>(item.DataValue)];
  std::map<int, int> expected;
  for (int k = c.first; k <= c.last; ++k)
    if (!c.left.count(k)) expected[k] = 1;
  // Comparing whole maps catches missing, surplus and doubled awards at once.
  EXPECT_EQ(seen, expected);
}
INSTANTIATE_TEST_SUITE_P(Clubs, CoverageTest, ::testing::ValuesIn(kCoverage),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultPanelTest, NestedCategoriesRetranslateByTheirData) {
  Reach(8, 392, true);
  Reach(8, 373);
  BuildResultPanel();
  // Changed after the build, so the bars still carry the old captions when the call below starts.
  Dictionaries->LangTexts["[statistics]_africa"] = "Afrika";
  Dictionaries->LangTexts["[statistics]_oceania"] = "Ozeanien";
  RetranslateNestedResultCategories();
  // The items are recognised by their data, -151 and -163, as the old text no longer matches any
  // entry; star and "new" mark have to survive the new caption.
  EXPECT_EQ(Dump(48, 48), "48: Afrika* (-151, 8) new\n48: Ozeanien (-163, 8)\n");
}

}  // namespace
