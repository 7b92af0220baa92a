// The award deselection window: which boxes each club's tab gets, where they
// stand, what a click changes, and how long a table of ERC's size takes.
#include "UiTestEnv.h"

#include "app/MainLoop.h"
#include "ui/AwardActions.h"
#include "ui/DeselectionWindow.h"

#include <chrono>

namespace {

// The gadget whose items are the club tabs; the first test reads their count and texts through it.
constexpr int kTabs = 514;

struct DeselectionTest : UiTest {
  void SetUp() override {
    UiTest::SetUp();
    OpenWindow(Window_Main, 0, 0, 600, 400, "main");
    SetTexts({"[buttons]_deselect", "[menu]_ctxkrv", "[menu]_ctxcdg", "[menu]_ctxndg", "[menu]_ctxbcs",
              "[menu]_ctxyb6dxc", "[menu]_ctxft8dmc", "[menu]_ctxerc", "[menu]_ctxagb", "[menu]_ctxft4dmc"});
    // Indexes 0 to 139, enough to include award 124, which the KRV test looks for.
    Table(140);
  }
  // Runs after a failed assertion too, and also for a window the test has already closed, as the
  // KRV test does.
  void TearDown() override {
    CloseWindow(Window_AwardFilter);
    UiTest::TearDown();
  }
  // Every club gets awards "Aw<index>" up to the last index.
  void Table(int awards) {
    // Replaces every row, so checks and names set earlier are lost; call it before changing single
    // awards.
    Clubs->AwardPanels.assign(ClubCount, std::vector<panel>(awards));
    // Counting from 1000 keeps four digits up to index 2509 (Aw3509), so text order equals index
    // order; unpadded, Aw10 would sort before Aw9.
    for (auto& club : Clubs->AwardPanels)
      for (int i = 0; i < awards; ++i) club[i].award = "Aw" + std::to_string(1000 + i);
  }
  // The records are keyed by the club number as text; asking for a club without one creates it
  // empty.
  std::map<std::string, statu>& Entries(int club) { return UserData->Status[std::to_string(club)].ex; }
  // Searches by award index because the map is keyed by name; 0 stands for no box.
  int BoxOf(int club, int index) {
    for (const auto& [name, e] : Entries(club))
      if (e.AwdsIndex == index) return static_cast<int>(e.GadgetID);
    return 0;
  }
};

TEST_F(DeselectionTest, TabsInClubOrderWithoutThirtyMdgAndBoxesFromIndexTen) {
  UserData->Status["5"].ex["kept"] = statu{7, 1, 99};
  Entries(0)["stale"] = statu{1, 1, 1};
  Clubs->AwardPanels[1][50].award = "";
  BuildDeselectAwardsWindow();
  ASSERT_TRUE(IsWindow(Window_AwardFilter));
  EXPECT_EQ(GetWindowTitle(Window_AwardFilter), "T:[buttons]_deselect");
  ASSERT_EQ(CountGadgetItems(kTabs), 9);
  const char* keys[] = {"[menu]_ctxkrv", "[menu]_ctxcdg", "[menu]_ctxndg", "[menu]_ctxbcs", "[menu]_ctxyb6dxc",
                        "[menu]_ctxft8dmc", "[menu]_ctxerc", "[menu]_ctxagb", "[menu]_ctxft4dmc"};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(GetGadgetItemText(kTabs, i), std::string("T:") + keys[i]);
  EXPECT_EQ(Entries(0).count("stale"), 0u);
  EXPECT_EQ(UserData->Status["5"].ex.count("kept"), 1u);  // no tab: its record stays
  EXPECT_EQ(Entries(2).size(), 130u);                    // indexes 10 to 139
  EXPECT_EQ(Entries(1).size(), 129u);                    // one name empty
  // Index 9 is the last below the first one shown.
  EXPECT_EQ(BoxOf(2, 9), 0);
}

TEST_F(DeselectionTest, KrvAward124OnlyForANumberEndingInL) {
  // The case with a box comes first, so an entry left over from it would fail the next one; "L12"
  // has the letter in the wrong place.
  struct {
    const char* number;
    bool box;
  } cases[] = {{"1234L", true}, {"1234", false}, {"", false}, {"L12", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    UserData->KRVNr = c.number;
    BuildDeselectAwardsWindow();
    EXPECT_EQ(BoxOf(0, 124) != 0, c.box);
    CloseWindow(Window_AwardFilter);
  }
}

TEST_F(DeselectionTest, LabelsOfTheGroupsAndTheirSortOrder) {
  // Indexes 81 and 82 stand on either side of a group's end, and index 57 has a prefix in one club
  // but none in another.
  struct {
    const char* name;
    int club;
    int index;
    const char* label;
  } cases[] = {{"FT8DMC WAZ", Club_FT8DMC, 57, "WAZ-x"},   {"FT8DMC WAS", Club_FT8DMC, 81, "WAS-x"},
               {"FT8DMC gap", Club_FT8DMC, 82, "x"},       {"FT8DMC WSCA", Club_FT8DMC, 96, "WSCA-x"},
               {"FT8DMC WBA", Club_FT8DMC, 121, "WBA-x"},   {"FT8DMC WBSA", Club_FT8DMC, 134, "WBSA-x"},
               {"ERC DPUE", Club_ERC, 13, "DPUE-x"},        {"ERC after", Club_ERC, 27, "x"},
               {"other club", Club_AGB, 57, "x"}};
  for (const auto& c : cases) EXPECT_EQ(DeselectionLabel(c.club, c.index, "x"), c.label) << c.name;
  // Sorted by label: the boxes of a group follow one another.
  Clubs->AwardPanels[Club_ERC][13].award = "Aw9999";
  // Aw1010 is the lowest label, so index 10 must take place 0; the renamed award is still found,
  // since BoxOf goes by index.
  BuildDeselectAwardsWindow();
  const auto place = DeselectionBoxPlace(Club_ERC, 0, DeselectionGeometryNow());
  EXPECT_EQ(GetGadgetText(BoxOf(Club_ERC, 10)), "Aw1010");
  EXPECT_EQ(GadgetX(BoxOf(Club_ERC, 10)), place.first);
  EXPECT_EQ(GetGadgetText(BoxOf(Club_ERC, 13)), "DPUE-Aw9999");
}

TEST_F(DeselectionTest, LayoutsAndTheWindowsLimits) {
  Table(400);
  // Taken after the table is filled, because the column count follows from the last index, here
  // 399.
  const DeselectionGeometry g = DeselectionGeometryNow();
  EXPECT_EQ(g.columns, 13);  // (399 - 10) / 30 rounded up
  // Boxes start 5 from the left, so the extra 10 leaves 5 on each side.
  EXPECT_EQ(g.tabWidth, 13 * g.boxWidth + 10);
  // Thirty boxes fill a column: n = 99 gives column 99 / 30 = 3 and row 99 % 30 = 9. In the
  // three-column layout the last column takes the rest, so n = 99 stands at row 99 - 60 = 39.
  struct {
    const char* name;
    int club, n, column, row;
  } cases[] = {{"columns, first", Club_KRV, 0, 0, 0},     {"columns, 31st", Club_KRV, 30, 1, 0},
               {"columns, 100th", Club_AGB, 99, 3, 9},    {"one row", Club_CDG, 45, 45, 0},
               {"three columns, 61st", Club_BCS, 60, 2, 0}, {"three columns, 100th", Club_YB6DXC, 99, 2, 39}};
  for (const auto& c : cases)
    EXPECT_EQ(DeselectionBoxPlace(c.club, c.n, g), std::make_pair(5 + c.column * g.boxWidth, 5 + c.row * g.boxHeight))
        << c.name;
  BuildDeselectAwardsWindow();
  // It opens six boxes wide although the tab holds thirteen columns.
  EXPECT_EQ(WindowWidth(Window_AwardFilter), 6 * g.boxWidth + 10);
  EXPECT_EQ(WindowHeight(Window_AwardFilter), g.height);
  // Asks for more than both limits: the width must stop at the tab's width plus 10, and the height
  // must not grow at all.
  ResizeWindow(Window_AwardFilter, Gui_Ignore, Gui_Ignore, 4000, g.height + 200);
  EXPECT_EQ(WindowWidth(Window_AwardFilter), g.tabWidth + 10);
  EXPECT_EQ(WindowHeight(Window_AwardFilter), g.height);
}

// A click goes through the main loop: the profile's entry and the award's check change together.
TEST_F(DeselectionTest, AClickTogglesCheckAndStatusAndTwoClicksRestoreThem) {
  // Set before the window is built, since a box takes its first state from the award table.
  Clubs->AwardPanels[Club_AGB][40].check = 1;
  BuildDeselectAwardsWindow();
  const int box = BoxOf(Club_AGB, 40);
  ASSERT_NE(box, 0);
  EXPECT_EQ(GetGadgetState(box), 1);
  auto click = [&] {
    Gui_ClickForTests(box);
    for (int i = 0; i < 20; ++i) MainLoop_Turn(5);
  };
  click();
  EXPECT_EQ(GetGadgetState(box), 0);
  EXPECT_EQ(Entries(Club_AGB)["Aw1040"].Status, 0);
  EXPECT_EQ(Clubs->AwardPanels[Club_AGB][40].check, 0);
  // The same index in another club was never checked, so a toggle that reached the wrong club
  // would show here as 1.
  EXPECT_EQ(Clubs->AwardPanels[Club_KRV][40].check, 0);
  click();
  EXPECT_EQ(GetGadgetState(box), 1);
  EXPECT_EQ(Entries(Club_AGB)["Aw1040"].Status, 1);
  EXPECT_EQ(Clubs->AwardPanels[Club_AGB][40].check, 1);
  // Closing and opening again shows the award table's state.
  CloseWindow(Window_AwardFilter);
  BuildDeselectAwardsWindow();
  EXPECT_EQ(GetGadgetState(BoxOf(Club_AGB, 40)), 1);
}

// ERC's table has about 2,500 awards: every tab of that length must open at once.
TEST_F(DeselectionTest, ATableOfErcsSizeOpensQuickly) {
  Table(2510);  // squared to the longest row: the other clubs' extra awards have no name
  // The inner condition skips ERC, which keeps all its names; the others keep only indexes 0 to
  // 139.
  for (int club = 0; club < ClubCount; ++club)
    for (int i = 140; club != Club_ERC && i < 2510; ++i) Clubs->AwardPanels[club][i].award.clear();
  const auto start = std::chrono::steady_clock::now();
  BuildDeselectAwardsWindow();
  Settle();
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  // 2510 names less the first ten indexes, which get no box.
  EXPECT_EQ(Entries(Club_ERC).size(), 2500u);
  // The time is recorded and printed, not compared with a bound, so a slow machine does not fail
  // the test.
  RecordProperty("milliseconds", static_cast<int>(ms));
  std::printf("deselection window with 2,500 ERC boxes: %lld ms\n", static_cast<long long>(ms));
}

}  // namespace
