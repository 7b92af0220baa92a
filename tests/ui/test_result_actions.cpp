// Clicks on the result tab bars, the apply button by state, the sort toggle of
// "WGA" and the own-award bookkeeping behind the "new" marks.
#include "ResultPanelTestEnv.h"

#include "core/Utilities.h"
#include "ui/MyAwardStatus.h"
#include "ui/ResultHeader.h"

namespace {

// ---------------------------------------------------------------- clicks

struct ActionsTest : ResultPanelTest {
  // A left click on item position of bar, then the events it posts.
  void Click(int bar, int position) {
    // The item's X and Y are read straight from the bar below, so its layout has to be brought up
    // to date first.
    TabBar_Update(bar);
    TabBarItem* item = TabBar_ItemByPosition(TabBar_Of(bar), position);
    // A failed ASSERT leaves only this helper, not the calling test, so the expectations after a
    // missed click still run and fail in turn.
    ASSERT_NE(item, nullptr);
    // Six pixels in from the corner lands inside the item rather than on its border; item
    // positions are in device pixels and the mouse hook is given logical ones.
    const int x = DeviceToLogical(static_cast<int>(item->X + 6)), y = DeviceToLogical(static_cast<int>(item->Y + 6));
    Gui_CanvasMouseForTests(bar, EventType_LeftButtonDown, x, y);
    Gui_CanvasMouseForTests(bar, EventType_LeftButtonUp, x, y);
    Settle();
  }
  // Walks the gadget numbers upwards, so expected lists have to name the buttons in the order of
  // their numbers, not in screen order.
  std::vector<int> ShownButtons() {
    std::vector<int> out;
    for (int g = Gadget_SaveResults; g <= Gadget_WorkedGrids; ++g)
      if (!IsGadgetHidden(g)) out.push_back(g);
    return out;
  }
  // Bars are plain gadget numbers: the top bar of club n is 25 + n, and a category whose item data
  // is -35 opens bar 35.
  std::vector<int> ShownBars() {
    std::vector<int> out;
    for (int g = Gadget_ResultFirst; g <= Gadget_ResultLast; ++g)
      if (!IsGadgetHidden(g)) out.push_back(g);
    return out;
  }
};

TEST_F(ActionsTest, KrvBarsAndButtons) {
  At(0, 0).Text["0"] = "summary";
  // Award 10 is never marked as reached here; this record text alone is given, and its tab is then
  // expected at position 1 of the top bar.
  At(0, 10).Text["0"] = "<EOR>";
  At(0, 10).Rules["en"] = "https://rules";
  Reach(0, 106);
  At(0, 106).Text["0"] = "report 106";
  Reach(0, 114);
  Reach(0, 126);
  // Marked after 126 yet expected before it on bar 57: the layout sets the order of the tabs, not
  // the order of these calls.
  Reach(0, 88);
  BuildResultPanel();
  // Remembered before the first click, because opening a second bar may move only the editor's top
  // edge.
  const int editorBottom = GadgetY(Gadget_ResultEditor) + GadgetHeight(Gadget_ResultEditor);
  // Top bar: summary, MMPA (10), eun, eui, dxi.
  ASSERT_EQ(Dump(25, 25), "25: T:[tabs]_tabsum (0, 0)\n25: 0-10 (10, 0)\n25: T:[tabs]_eun (-35, 0)\n"
                          "25: T:[tabs]_eui (-44, 0)\n25: T:[tabs]_dxi (-57, 0)\n");
  Click(25, 1);  // MMPA: typing allowed, check button, rules enabled
  EXPECT_EQ(GetGadgetAttribute(Gadget_ResultEditor, GadgetAttr_ReadOnly), 0);
  EXPECT_EQ(ShownButtons(), (std::vector<int>{Gadget_Apply, Gadget_AwardRules, Gadget_SaveResultList}));
  EXPECT_EQ(GetGadgetText(Gadget_Apply), "T:[buttons]_check");
  EXPECT_FALSE(IsGadgetDisabled(Gadget_AwardRules));
  // The button carries the index of the award it acts on as gadget data.
  EXPECT_EQ(GetGadgetData(Gadget_Apply), 10);
  Click(25, 2);  // eun: its bar opens with award 106
  EXPECT_EQ(GetGadgetAttribute(Gadget_ResultEditor, GadgetAttr_ReadOnly), 1);
  EXPECT_EQ(ShownBars(), (std::vector<int>{25, 35}));
  // One more bar costs 25 pixels: the top goes from 64 to 89, and the next check demands that the
  // height shrinks by the same amount.
  EXPECT_EQ(GadgetY(Gadget_ResultEditor), 89);
  EXPECT_EQ(GadgetY(Gadget_ResultEditor) + GadgetHeight(Gadget_ResultEditor), editorBottom);
  EXPECT_EQ(GetGadgetText(Gadget_ResultEditor), "report 106");
  EXPECT_TRUE(IsGadgetDisabled(Gadget_AwardRules));
  // The list button's data is the shown award's index; the rules button's handler reads it from
  // here too.
  EXPECT_EQ(GetGadgetData(Gadget_SaveResultList), 106);
  Click(25, 3);  // eui: 114, then 131, which stands always
  EXPECT_EQ(ShownBars(), (std::vector<int>{25, 44}));
  Click(44, 1);  // 131: no list button, no save button for other members
  EXPECT_EQ(ShownButtons(), (std::vector<int>{Gadget_AwardRules}));
  Click(25, 4);  // dxi: MGSPA first with its grid map
  EXPECT_EQ(GetGadgetText(Gadget_GridMap), "map MGSPA");
  EXPECT_FALSE(IsGadgetHidden(Gadget_GridMap));
  Click(57, 1);  // 126 on the second row: grid combinations
  EXPECT_EQ(ShownButtons(), (std::vector<int>{Gadget_AwardRules, Gadget_SaveResultList, Gadget_GridCombinations}));
  Click(25, 0);  // the summary: bars below close, the editor returns
  EXPECT_EQ(ShownBars(), (std::vector<int>{25}));
  EXPECT_EQ(GadgetY(Gadget_ResultEditor), 64);
  EXPECT_EQ(GadgetY(Gadget_ResultEditor) + GadgetHeight(Gadget_ResultEditor), editorBottom);
  EXPECT_EQ(GetGadgetText(Gadget_ResultEditor), "summary");
  EXPECT_EQ(ShownButtons(), (std::vector<int>{Gadget_SaveResults, Gadget_OperatingTime}));
  // Index 0 is the summary, so the data left by the award clicked before must not survive the
  // return.
  EXPECT_EQ(GetGadgetData(Gadget_WorkedGrids), 0);
}

TEST_F(ActionsTest, DescentThroughCategoriesStopsOnACategory) {
  // Selects the club whose bars are shown, so it has to be set before the panel is built.
  UserData->krvcdg = Club_AGB;
  Reach(8, 443);  // only "Zones" under "JT": JT -> Zones -> Zone01, a group again
  Reach(8, 463);
  At(8, 0).Text["0"] = "agb summary";
  BuildResultPanel();
  Click(33, 1);
  EXPECT_EQ(ShownBars(), (std::vector<int>{33, 40, 143}));
  // Two bars below the top one: 64 + 2 * 25 = 114.
  EXPECT_EQ(GadgetY(Gadget_ResultEditor), 114);
  EXPECT_EQ(GetGadgetText(Gadget_ResultEditor), "agb summary");  // no report shown
  Click(143, 1);  // Zone02 on the third row opens its bar and shows 463
  EXPECT_EQ(ShownBars(), (std::vector<int>{33, 40, 143, 382}));
  // Here the descent does reach an award, so the button data follows it, unlike after the first
  // click.
  EXPECT_EQ(GetGadgetData(Gadget_SaveResultList), 463);
}

TEST_F(ActionsTest, WgaShowsGridMapAndSortToggle) {
  UserData->krvcdg = Club_FT8DMC;
  // Supplies the item left of WGA on bar 71; without it WGA would stand at position 0 and the
  // second click below would miss it.
  Reach(6, 239);
  Reach(6, 24);
  // Both orders of the report are kept side by side under the keys "0" and "1"; the toggle only
  // chooses which one the editor shows.
  At(6, 24).Text["0"] = "by date";
  At(6, 24).Text["1"] = "by grid";
  BuildResultPanel();
  Click(31, 1);  // World
  Click(71, 1);  // WGA
  EXPECT_EQ(GetGadgetText(Gadget_ResultEditor), "by date");
  EXPECT_EQ(GetGadgetText(Gadget_GridMap), "map WGA");
  // The three escaped bytes are the UTF-8 form of a downward arrow. The caption names the order
  // now shown, not the one a click would bring.
  EXPECT_EQ(GetGadgetText(Gadget_DateSort), "T:[buttons]_date \xE2\x86\x93");
  EXPECT_FALSE(IsGadgetHidden(Gadget_DateSort));
  Gui_ClickForTests(Gadget_DateSort);
  Settle();
  EXPECT_EQ(GetGadgetText(Gadget_ResultEditor), "by grid");
  EXPECT_EQ(GetGadgetText(Gadget_DateSort), "Grid \xE2\x86\x93");
  Gui_ClickForTests(Gadget_DateSort);
  Settle();
  EXPECT_EQ(GetGadgetText(Gadget_ResultEditor), "by date");
  // Toggling must leave the award index in place, since the button needs it for the next click.
  EXPECT_EQ(GetGadgetData(Gadget_DateSort), 24);
}

// ---------------------------------------------------------------- apply button

struct ApplyCase {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores.
  const char* name;
  int state;
  int64_t badNews;
  const char* swvInt;  // nullptr: the running version
  int64_t checked;
  int club, award;
  // Stored as the award's text "0"; lines starting with "Results for" in it affect the outcome.
  const char* report;
  const char* caption;  // "" hidden
  // Checked for hidden buttons as well: the rows with an empty caption expect the button to stay
  // enabled.
  bool enabled;
};
// For state 1, "new_after_award_check" is the base row, and the blocked rows each spoil one
// condition: no award check, bad news, no version record or another version. Club 6 has check
// awards from 56 to 66, with 67 just outside; the row for 66 shows that a check button ignores all
// those conditions. Two result headers turn the caption of state 3 from disqualified into a
// disabled apply, while one header in state 0 changes nothing.
const ApplyCase kApply[] = {
    {"nothing_to_apply", 0, 0, nullptr, 1, 0, 11, "", "", true},
    {"mmpa_check", 0, 0, nullptr, 0, 0, 10, "", "T:[buttons]_check", true},
    {"check_award_upper_end", 0, 1, "", 0, 6, 66, "", "T:[buttons]_check", true},
    {"new_after_award_check", 1, 0, nullptr, 1, 0, 11, "", "T:[buttons]_apply", true},
    {"new_before_award_check", 1, 0, nullptr, 0, 0, 11, "", "T:[buttons]_apply", false},
    {"new_check_award", 1, 0, nullptr, 1, 6, 56, "", "T:[buttons]_check", true},
    {"new_with_bad_news", 1, 1, nullptr, 1, 0, 11, "", "T:[buttons]_apply", false},
    {"new_without_version_record", 1, 0, "", 1, 0, 11, "", "T:[buttons]_apply", false},
    {"new_with_other_version", 1, 0, "9.9.9", 1, 0, 11, "", "T:[buttons]_apply", false},
    {"applied", 2, 0, nullptr, 1, 0, 11, "", "T:[buttons]_apply", false},
    {"sanctioned", 3, 0, nullptr, 1, 0, 11, "", "T:[buttons]_disqualified", false},
    {"two_result_headers", 3, 0, nullptr, 1, 0, 11, "Results for A\nResults for B", "T:[buttons]_apply", false},
    {"one_result_header", 0, 0, nullptr, 1, 0, 11, "Results for A", "", true},
    {"not_a_check_award", 0, 0, nullptr, 1, 6, 67, "", "", true},
};
struct ApplyTest : ResultPanelTest, ::testing::WithParamInterface<ApplyCase> {};
TEST_P(ApplyTest, Button) {
  const ApplyCase& c = GetParam();
  UserData->BadNews = c.badNews;
  // A null pointer copies the running version, so the record matches; an empty string stands for a
  // missing record and must block applying.
  ProgramState->SWVInt = c.swvInt ? c.swvInt : ProgramState->SWV;
  UserData->krvcdg = c.club;
  UserData->checked[c.club] = c.checked;
  At(c.club, c.award).Text["0"] = c.report;
  // A known caption and a hidden button to start from: a row that expects a caption then proves
  // that the call both set the text and showed the button.
  SetGadgetText(Gadget_Apply, "unchanged");
  HideGadget(Gadget_Apply, true);
  UpdateApplyButton(static_cast<int8_t>(c.state), "pending", c.club, c.award);
  EXPECT_EQ(!IsGadgetHidden(Gadget_Apply), *c.caption != '\0');
  if (*c.caption) {
    EXPECT_EQ(GetGadgetText(Gadget_Apply), c.caption);
  }
  EXPECT_EQ(!IsGadgetDisabled(Gadget_Apply), c.enabled);
  // The message reaches the status bar in all rows, also where the button stays hidden.
  EXPECT_EQ(GetStatusBarText(StatusBar_Main, StatusField_Message), "pending");
}
INSTANTIATE_TEST_SUITE_P(Cases, ApplyTest, ::testing::ValuesIn(kApply),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- own-award statuses

std::string Today() { return FormatDate("%yyyy%mm%dd", DateNow()); }
// Whole days of 86400 seconds; the LL suffix makes the product 64 bits wide.
std::string DaysAgo(int days) { return FormatDate("%yyyy%mm%dd", DateNow() - days * 86400LL); }

struct StatusCase {
  const char* name;
  int status;
  int datumDaysAgo;  // -1: empty
  // Goes into the panel's Status for class "B"; above 0 means the class is reached.
  int reached;
  const char* awardKey;
  int expectStatus;
  bool dateToday;     // else kept
  int expectNew;
  const char* apply;  // "" none; "D" the stored date with dashes
};
// A reached class is new and gets today's date as long as its status is 0 or 10 to 12; only 0
// changes its code, to 10. From 20 on, neither status nor date moves and nothing is new. A request
// note appears for statuses 20 to 22 unless the request dates from today; an empty date leaves
// just its two dashes.
const StatusCase kStatus[] = {
    {"none_reached", 0, -1, 1, "", 10, true, 1, ""},
    {"none_not_reached", 0, -1, 0, "", 0, false, 0, ""},
    {"worked_again", 10, 3, 1, "", 10, true, 1, ""},
    {"worked_after_one_application", 11, 3, 1, "", 11, true, 1, ""},
    {"worked_after_two_applications", 12, 3, 1, "", 12, true, 1, ""},
    {"worked_not_reached", 11, 3, 0, "", 11, false, 0, ""},
    {"requested_a_week_ago", 20, 7, 1, "", 20, false, 0, "D"},
    {"requested_today", 21, 0, 1, "", 21, false, 0, ""},
    {"requested_without_date", 22, -1, 0, "", 22, false, 0, "--"},
    {"received", 30, 7, 1, "", 30, false, 0, ""},
    {"family_key", 0, -1, 1, "WAS", 10, true, 1, ""},
};
struct StatusTest : ResultPanelTest, ::testing::WithParamInterface<StatusCase> {};
TEST_P(StatusTest, Transition) {
  const StatusCase& c = GetParam();
  panel& p = At(6, 70);
  p.Status["B"] = c.reached;
  // Without a family key the entry is filed under the award's own code.
  const std::string key = *c.awardKey ? c.awardKey : p.award;
  _classes& entry = UserData->Awards["FT8DMC"].Award[key].Class["B"];
  entry.status = c.status;
  entry.datum = c.datumDaysAgo < 0 ? "" : DaysAgo(c.datumDaysAgo);
  // A copy, since the call may overwrite the date in the entry.
  const std::string stored = entry.datum;
  UpdateMyAwardStatus(6, 70, "B", 70, c.awardKey);
  // Looked up afresh, so the check reads what the profile holds now.
  const _classes& after = UserData->Awards["FT8DMC"].Award[key].Class["B"];
  EXPECT_EQ(after.status, c.expectStatus);
  EXPECT_EQ(after.datum, c.dateToday ? Today() : stored);
  EXPECT_EQ(p.new_, c.expectNew);
  std::string apply;
  // "20240305" becomes "2024-03-05": four digits, two digits, then the rest.
  if (std::string(c.apply) == "D")
    apply = p.award + " T:[myawards]_requested: " + stored.substr(0, 4) + "-" + stored.substr(4, 2) + "-" + stored.substr(6);
  else if (*c.apply)
    apply = p.award + " T:[myawards]_requested: " + c.apply;
  EXPECT_EQ(p.apply, apply);
  // With a family key nothing may be filed under the award's own code. The check uses count
  // because indexing would create the entry it looks for.
  if (*c.awardKey) {
    EXPECT_EQ(UserData->Awards["FT8DMC"].Award.count(p.award), 0u);
  }
}
INSTANTIATE_TEST_SUITE_P(Cases, StatusTest, ::testing::ValuesIn(kStatus),
                         [](const auto& info) { return std::string(info.param.name); });

// An index the catalogue leaves without a code names no award: a reached class
// of it files nothing in the profile (no nameless award in My awards) and is not new.
TEST_F(ResultPanelTest, ARecordWithoutCodeFilesNoAward) {
  panel& p = At(6, 160);
  // The reached class below is then the only thing left that could cause an entry.
  p.award.clear();
  p.Status["WDRA"] = 1;
  UpdateMyAwardStatus(6, 160, "WDRA");
  // Indexing with the empty key would itself add the nameless award, so only count can show its
  // absence.
  EXPECT_EQ(UserData->Awards["FT8DMC"].Award.count(""), 0u);
  EXPECT_EQ(p.new_, 0);
  // A family key files it all the same.
  UpdateMyAwardStatus(6, 160, "WDRA", 0, "WDRA");
  EXPECT_EQ(UserData->Awards["FT8DMC"].Award["WDRA"].Class["WDRA"].status, AwardStatus_Worked);
  EXPECT_EQ(p.new_, 1);
}

TEST_F(ResultPanelTest, MmpaStatusWritesOnlyTheRequestNote) {
  // The class counts as reached, yet the call must neither mark it as new nor change the stored
  // status.
  At(0, 10).Status["10"] = 1;
  _classes& entry = UserData->Awards["KRV"].Award["MMPA"].Class["10"];
  entry.status = AwardStatus_Requested2;
  entry.datum = "20200102";
  UpdateMmpaAwardStatus("10");
  EXPECT_EQ(entry.status, AwardStatus_Requested2);
  EXPECT_EQ(At(0, 10).new_, 0);
  // The note starts with the panel's code, "0-10", although the profile files the award under
  // "MMPA".
  EXPECT_EQ(At(0, 10).apply, "0-10 T:[myawards]_requested: 2020-01-02");
}

}  // namespace
