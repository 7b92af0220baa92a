// Selecting a club: title with the membership number, the 30MDG note, the
// toolbar states with Google Earth found or not, the club page before a check
// and the club's results after one.
#include "UiTestEnv.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {

// Runs SelectClub against a main window built for the test and reads the outcome back from the
// title, gadgets, toolbar and UserData. Most of the tests walk a table of cases, so each pass
// first puts back the state that the pass before it changed. The fixture loads pictures and texts
// before a window is built, and Build sets TVE before BuildMainWindow runs. Tests that build more
// than once close the window and take it out of the resize list at the end of each pass.
struct ClubSelectionTest : UiTest {
  void SetUp() override {
    UiTest::SetUp();
    FilePictures();
    SetTexts({"[start]_txtinfo2", "[start]_txtinfo3", "[start]_txtinfo5"});
  }
  void TearDown() override {
    ProgramState->ldb = nullptr;  // never a real database here
    UiTest::TearDown();
  }
  void Build(int tve = 0) {
    ProgramState->TVE = tve;
    BuildMainWindow();
    Settle();
  }
  bool Disabled(int menuId) {
    const std::vector<int> off = DisabledButtons();
    // DisabledButtons lists toolbar button numbers, not menu ids, so the id is translated before
    // the search.
    return std::find(off.begin(), off.end(), ToolbarButtonNumber(menuId)) != off.end();
  }
  // A log with rows has been checked (only the handle's presence counts).
  void CheckedLog() {
    // The address of the row counter stands in for a handle. It is good for a null test only,
    // since an SQLite call on it would be undefined behaviour, so TearDown clears it before the
    // base class cleans up.
    ProgramState->ldb = reinterpret_cast<sqlite3*>(&ProgramState->ldbrows);
    ProgramState->ldbrows = 12;
  }
};

// One title case: numbers fills a blank user record, and suffix is the exact expected text with
// its leading space, or empty when nothing is added.
struct SuffixCase {
  const char* name;
  int club;
  std::function<void(_userdata_&)> numbers;
  const char* suffix;
};
// The club's own number wins and the KRV number is the fallback: FT4DMC with 2 and KRV 56 gives "
// FT4DMC#2", while CDG with only KRV 56 gives " KRV#56". 30MDG skips its own number, so 9 alone
// gives an empty suffix.
const SuffixCase kSuffixes[] = {
    {"CdgOwnNumber", Club_CDG, [](_userdata_& u) { u.CDGNr = "123", u.KRVNr = "56"; }, " CDG#123"},
    {"CdgWithoutItsNumberShowsKrv", Club_CDG, [](_userdata_& u) { u.KRVNr = "56"; }, " KRV#56"},
    {"NoNumbers", Club_CDG, [](_userdata_&) {}, ""},
    {"KrvOwnNumber", Club_KRV, [](_userdata_& u) { u.KRVNr = "56", u.CDGNr = "1"; }, " KRV#56"},
    {"Yb6dxcLabel", Club_YB6DXC, [](_userdata_& u) { u.YB6DXCNr = "7"; }, " VA6_DAD/AR#7"},
    {"ThirtyMdgNeverItsOwn", Club_30MDG, [](_userdata_& u) { u.Nr30MDG = "9", u.KRVNr = "56"; }, " KRV#56"},
    {"ThirtyMdgAlone", Club_30MDG, [](_userdata_& u) { u.Nr30MDG = "9"; }, ""},
    {"NdgNumber", Club_NDG, [](_userdata_& u) { u.NDGNr = "3"; }, " NDG#3"},
    {"BcsNumber", Club_BCS, [](_userdata_& u) { u.BCSNr = "4"; }, " BCS#4"},
    {"Ft8dmcNumber", Club_FT8DMC, [](_userdata_& u) { u.FT8DMCNr = "8"; }, " FT8DMC#8"},
    {"ErcNumber", Club_ERC, [](_userdata_& u) { u.ERCNr = "5"; }, " ERC#5"},
    {"AgbNumber", Club_AGB, [](_userdata_& u) { u.AGBNr = "6"; }, " AGB#6"},
    {"Ft4dmcNumber", Club_FT4DMC, [](_userdata_& u) { u.FT4DMCNr = "2", u.KRVNr = "56"; }, " FT4DMC#2"},
    {"AnotherClubsNumberDoesNotCount", Club_ERC, [](_userdata_& u) { u.CDGNr = "123"; }, ""},
};

TEST_F(ClubSelectionTest, TitleCarriesTheMembershipNumber) {
  Build();
  for (const SuffixCase& c : kSuffixes) {
    SCOPED_TRACE(c.name);
    *UserData = _userdata_{};
    // The fresh record above has lost the call sign along with the last case's numbers, so it is
    // set again before SelectClub builds the title.
    UserData->RazE = "DL1ABC";
    c.numbers(*UserData);
    SelectClub(c.club);
    EXPECT_EQ(ClubTitleSuffix(c.club), c.suffix);
    EXPECT_EQ(GetWindowTitle(Window_Main), "Trophycheck (64) V2.7.32 (14 Nov 2023 22:13) DL1ABC" + std::string(c.suffix));
    EXPECT_EQ(UserData->krvcdg, c.club);
  }
}

TEST_F(ClubSelectionTest, ThirtyMdgShowsItsNoteOthersEmptyIt) {
  Build();
  SelectClub(Club_30MDG);
  EXPECT_EQ(GetGadgetText(Gadget_ClubNotice), "T:[start]_txtinfo5");
  EXPECT_EQ(GetGadgetText(Gadget_ClubHint), "T:[start]_txtinfo2\n\nT:[start]_txtinfo3");
  // Follows the 30MDG selection on purpose: the notice has text by now, so an empty one proves
  // that it was cleared.
  SelectClub(Club_CDG);
  EXPECT_EQ(GetGadgetText(Gadget_ClubNotice), "");
}

// enabledBefore matters because a search that finds nothing leaves the button as it was for KRV.
struct EarthCase {
  const char* name;
  int tve;
  bool found;
  int club;
  bool enabledBefore;
  bool enabledAfter;
};
const EarthCase kEarth[] = {
    {"KrvFoundEnables", 0, true, Club_KRV, false, true},
    {"KrvNotFoundKeepsDisabled", 0, false, Club_KRV, false, false},
    {"KrvNotFoundKeepsEnabled", 0, false, Club_KRV, true, true},
    {"OtherClubDisablesEvenWhenFound", 0, true, Club_CDG, true, false},
    {"TreeOffKrvFoundEnables", 1, true, Club_KRV, false, true},
    {"TreeOffOtherClubDisables", 1, true, Club_NDG, true, false},
};

// The program is looked for on the PATH (and in its fixed place, which must be empty here).
TEST_F(ClubSelectionTest, GoogleEarthThroughTheDetector) {
  if (std::filesystem::exists("/opt/google/earth/pro/google-earth-pro")) GTEST_SKIP() << "Google Earth is installed";
  // Copied into a string at once, because setenv may invalidate the memory that getenv returned.
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  const std::filesystem::path bin = dir.root / "bin", program = bin / "google-earth-pro";
  std::filesystem::create_directories(bin);
  // Replaces the whole PATH, so a copy installed in another PATH directory cannot turn a "not
  // found" case into a found one.
  setenv("PATH", bin.c_str(), 1);
  for (const EarthCase& c : kEarth) {
    SCOPED_TRACE(c.name);
    Build(c.tve);
    // Drops the program left by the previous case; removing a file that does not exist is no
    // error.
    std::filesystem::remove(program);
    if (c.found) {
      std::ofstream(program) << "#!/bin/sh\n";
      // A newly written file has no execute permission, so it is added here.
      std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    }
    // The second argument is a disable flag, hence the inversion: 0 enables and 1 disables.
    SetToolbarButton(Menu_GoogleEarth, c.enabledBefore ? 0 : 1);
    SelectClub(c.club);
    EXPECT_EQ(!Disabled(Menu_GoogleEarth), c.enabledAfter);
    CloseWindow(Window_Main);
    Resize_RemoveWindow(Window_Main);
  }
  // The environment belongs to the whole process, so later tests would otherwise search the
  // temporary directory.
  setenv("PATH", oldPath.c_str(), 1);
}

TEST_F(ClubSelectionTest, ButtonsLogosAndTheClubPageBeforeACheck) {
  for (int tve : {0, 1}) {
    SCOPED_TRACE(tve);
    Build(tve);
    // Gives NDG a news image of its own, which the check button must show after the selection.
    UserData->imgNewAwards[Club_NDG] = ImageByName("Star").Image;
    SelectClub(Club_NDG);
    // The club buttons are free; export waits for a log with rows.
    for (int id : {Menu_OpenStandardLog, Menu_OpenLog, Menu_CheckMyAwards, Menu_MyAwards, Menu_Statistics,
                   Menu_AwardFilter, Menu_Managers})
      EXPECT_FALSE(Disabled(id)) << id;
    EXPECT_TRUE(Disabled(Menu_Export));
    const auto& items = BarRecord()->items;
    // Goes from menu id to button number to position in items, and reads the image at the time of
    // the call, so it also sees later selections.
    auto imageOf = [&](int menuId) { return items[static_cast<size_t>(IBG_FindItem(Bar(), ToolbarButtonNumber(menuId)))].image; };
    EXPECT_EQ(imageOf(Menu_SelectClub), ImageByName("ndg24").Image);
    EXPECT_EQ(imageOf(Menu_CheckMyAwards), ImageByName("Star").Image);
    EXPECT_TRUE(IsGadgetHidden(Gadget_ClubChooser));
    EXPECT_FALSE(IsGadgetHidden(Gadget_ClubPage));
    EXPECT_FALSE(IsGadgetHidden(Gadget_ClubLogo));
    EXPECT_EQ(Gui_CanvasPixelForTests(Gadget_ClubLogo, 5, 5) & 0xFFFFFF, RGB(0, 0, 120));
    EXPECT_TRUE(IsGadgetHidden(Gadget_ResultFirst + Club_NDG));
    // The star keeps a news image while its tooltip names clubs, else it turns grey.
    const int star = ToolbarButtonNumber(Menu_Star);
    IBG_SetItemImage(Bar(), static_cast<int>(ImageByName("Star").Image), star);
    IBG_SetItemText(Bar(), "CDG", star, 1);
    SelectClub(Club_CDG);
    EXPECT_EQ(imageOf(Menu_Star), ImageByName("Star").Image);
    // Only the tooltip changes while the image is still the star, so the grey image that follows
    // is due to the empty text.
    IBG_SetItemText(Bar(), "", star, 1);
    SelectClub(Club_CDG);
    EXPECT_EQ(imageOf(Menu_Star), ImageByName("Stargrey").Image);
    // Indexes outside the clubs change nothing.
    SelectClub(10);
    SelectClub(-1);
    EXPECT_EQ(UserData->krvcdg, Club_CDG);
    CloseWindow(Window_Main);
    Resize_RemoveWindow(Window_Main);
  }
}

// grows is the height the editor gains, and 0 also means that its top stays where it was.
struct EditorCase {
  const char* name;
  int top;
  int grows;
};
// The bottom edge stays put: a top of 89 with height 200 ends at 289, as does 64 with 225. A top
// of 100 matches no row position and is left alone.
const EditorCase kEditorTops[] = {
    {"SecondRowOpen", 89, 25}, {"ThirdRowOpen", 114, 50}, {"FourthRowOpen", 139, 75},
    {"FirstRowOnly", 64, 0},   {"ElsewhereStays", 100, 0},
};

TEST_F(ClubSelectionTest, AfterACheckTheClubsResultsShowWithTheEditorUnderItsBar) {
  Build();
  CheckedLog();
  Clubs->AwardPanels.assign(ClubCount, std::vector<panel>(12));
  Clubs->AwardPanels[Club_ERC][0].Text["0"] = "ERC summary";
  TabBar_AddItem(Gadget_ResultFirst + Club_ERC, -1, "Summary", 0, Club_ERC, 0);
  TabBar_AddItem(Gadget_ResultFirst + Club_ERC, -1, "Europe", -40, Club_ERC, 0);
  // Selects the second tab, so that the return to tab 0 after the selection can be seen.
  TabBar_SetState(Gadget_ResultFirst + Club_ERC, 1);
  for (const EditorCase& c : kEditorTops) {
    SCOPED_TRACE(c.name);
    // Sets the height back to 200 in each pass, otherwise the growth of earlier cases would add
    // up.
    ResizeGadget(Gadget_ResultEditor, Gui_Ignore, c.top, Gui_Ignore, 200);
    HideGadget(Gadget_Tabs2First, false);
    // Any value but 0 would do; it shows that the selection resets the data.
    SetGadgetData(Gadget_SaveResults, 7);
    SelectClub(Club_ERC);
    EXPECT_EQ(GadgetY(Gadget_ResultEditor), c.grows ? 64 : c.top);
    EXPECT_EQ(GadgetHeight(Gadget_ResultEditor), 200 + c.grows);
  }
  EXPECT_EQ(GetGadgetText(Gadget_ResultEditor), "ERC summary");
  EXPECT_EQ(TabBar_GetState(Gadget_ResultFirst + Club_ERC), 0);
  EXPECT_EQ(GetGadgetData(Gadget_SaveResults), 0);
  for (int g : {Gadget_ResultFirst + Club_ERC, Gadget_ResultEditor, Gadget_SaveResults, Gadget_OperatingTime})
    EXPECT_FALSE(IsGadgetHidden(g)) << g;
  for (int g : {Gadget_ResultFirst, Gadget_Tabs2First, Gadget_Apply, Gadget_WorkedGrids})
    EXPECT_TRUE(IsGadgetHidden(g)) << g;
  // Export is free here because CheckedLog supplied both a handle and 12 rows.
  EXPECT_FALSE(Disabled(Menu_Export));
  // The chooser is still there: a selection after a check does not show the club page.
  EXPECT_TRUE(IsGadgetHidden(Gadget_ClubPage));
}

}  // namespace
