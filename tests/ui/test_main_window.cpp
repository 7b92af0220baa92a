// The main window: its toolbar in both layouts, the clicks that reach the main
// loop as menu ids, the busy state, the layout of window and start page, the
// size handler, scaled pictures, the list dialog, and building it again.
#include "UiTestEnv.h"
#include "net/AwardCheck.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

// Menu ids of the buttons in bar order.
const std::vector<int> kIdsWithTree = {25, 26, 27, 28, 29, 30, 31, 32, 34, 35, 36,
                                       37, 38, 33, 44, 39, 40, 41, 42, 43};
// Drops the one id that a non-zero TVE takes off the bar, so 20 ids become 19 and the rest keep
// their order. Tests compare whole vectors, so a button that is moved, doubled or lost fails as
// well as a wrong id.
std::vector<int> IdsFor(int tve) {
  std::vector<int> ids = kIdsWithTree;
  if (tve) std::erase(ids, Menu_MyAwards);
  return ids;
}

// One layout of the bar with the button numbers it must give. Numbers count the buttons from 0 in
// bar order, so one button more or less shifts every number behind it, while the menu ids stay the
// same.
struct ToolbarCase {
  const char* name;
  int tve;
  std::vector<int> disabledAtBuild;
  std::vector<int> busy;  // disabled by SetToolbarBusy(1), from all enabled
  int googleEarth, star, statistics, awardFilter, about;
};
// The two rows differ only by the missing My Awards button, number 7 in the first. Everything
// behind it moves down by one: the disabled 8, 10, 11 and 13 become 7, 9, 10 and 12, and the star
// goes from 18 to 17. A button added to the bar means renumbering both rows.
const ToolbarCase kToolbarCases[] = {
    {"WithTree", 0, {0, 1, 2, 3, 7, 8, 10, 11, 13}, {0, 1, 2, 7, 8, 10, 13}, 11, 18, 8, 10, 17},
    {"TreeOff", 1, {0, 1, 2, 3, 7, 9, 10, 12}, {0, 1, 2, 7, 9, 12}, 10, 17, 7, 9, 16},
};

// Builds the window in the layout of the current parameter. TVE, pictures and texts are all set
// before BuildMainWindow, because the finished bar is checked against them.
struct ToolbarTest : UiTest, ::testing::WithParamInterface<ToolbarCase> {
  void Build() {
    ProgramState->TVE = GetParam().tve;
    FilePictures();
    std::vector<std::string> keys;
    // Collects the keys from the toolbar table itself, so a new button gets its test text without
    // a change here. Items with an empty key have no tooltip and are left out.
    for (const ToolbarItem& item : ToolbarItems())
      if (*item.tooltipKey) keys.push_back(item.tooltipKey);
    SetTexts(keys);
    BuildMainWindow();
    Settle();
  }
};

TEST_P(ToolbarTest, ButtonsImagesTooltipsAndDisabledSet) {
  const ToolbarCase& c = GetParam();
  Build();
  ASSERT_NE(BarRecord(), nullptr);
  std::vector<int> ids;
  std::vector<int64_t> images, expectedImages;
  // Only the buttons count; the bar's record holds items of other kinds too. A button carries its
  // menu id in data2.
  for (const ItemBarItem& item : BarRecord()->items)
    if (item.kind == IBG_Button) ids.push_back(static_cast<int>(item.data2)), images.push_back(item.image);
  EXPECT_EQ(ids, IdsFor(c.tve));
  // The expected pictures come from the table, passed through the same My Awards condition as the
  // ids, so both lists have the same length and order in either layout.
  for (const ToolbarItem& item : ToolbarItems())
    if (item.kind == Toolbar_Button && (item.menuId != Menu_MyAwards || c.tve == 0))
      expectedImages.push_back(ImageByName(item.image).Image);
  EXPECT_EQ(images, expectedImages);
  EXPECT_EQ(DisabledButtons(), c.disabledAtBuild);
  // Tooltips are the language texts; the star has none.
  EXPECT_EQ(IBG_GetItemText(Bar(), 1, 1), "T:[start]_tbbtnopen");
  EXPECT_EQ(IBG_GetItemText(Bar(), c.star, 1), "");
  EXPECT_EQ(IBG_GetItemText(Bar(), c.star + 1, 1), "T:[start]_tbbtndonate");
  // The managers button posts 33 although it sits after help (38).
  EXPECT_EQ(ToolbarButtonNumber(Menu_Managers), ToolbarButtonNumber(Menu_Help) + 1);
  EXPECT_EQ(ToolbarButtonNumber(Menu_GoogleEarth), c.googleEarth);
  EXPECT_EQ(ToolbarButtonNumber(Menu_Star), c.star);
  // Two lookups must agree on the star: the one by menu id and the number the award check works
  // with. If they drifted apart, the check would change another button.
  EXPECT_EQ(StarButtonNumber(), c.star) << "the award check sets the star by number";
  EXPECT_EQ(ToolbarButtonNumber(Menu_CheckMyAwards), CheckButtonNumber);
  EXPECT_EQ(ToolbarButtonNumber(Menu_Statistics), c.statistics);
  EXPECT_EQ(ToolbarButtonNumber(Menu_AwardFilter), c.awardFilter);
  EXPECT_EQ(ToolbarButtonNumber(Menu_About), c.about);
  // An id whose button is not on the bar gives -1, as does 99, which no button has. Callers must
  // not use the result as a button number without looking at it.
  EXPECT_EQ(ToolbarButtonNumber(Menu_MyAwards), c.tve ? -1 : 7);
  EXPECT_EQ(ToolbarButtonNumber(99), -1);
}

// Sends mouse events to the bar's canvas and compares the menu events that come out. As the
// buttons are clicked in bar order, the posted ids must equal the id list exactly: one event per
// click, none missing, none extra.
TEST_P(ToolbarTest, EveryButtonClickedOnTheCanvasPostsItsMenuId) {
  for (double scale : {1.0, 1.5}) {
    SCOPED_TRACE(scale);
    // The scale has to be set before the build, since the window is laid out while it is being
    // built.
    SetDpiScale(scale);
    Build();
    EXPECT_EQ(GadgetY(Gadget_MainProgress), 30);  // below the toolbar at every scale
    // Number -2 with state 0 enables all buttons at once. The build leaves several disabled, and
    // this test wants an event from each one.
    IBG_DisableItem(Bar(), -2, 0);
    const int canvas = static_cast<int>(IBG_GetAttribute(Bar(), IBG_Canvas));
    Gui_SpyOnPostedEvents(true);
    for (const ItemBarItem& item : BarRecord()->items) {
      if (item.kind != IBG_Button) continue;
      // The click point is the middle of the item as the bar recorded it, so it stays on the
      // button at scale 1.5 without numbers of its own.
      const int x = static_cast<int>(item.itemX + item.itemWidth / 2);
      const int y = static_cast<int>(item.itemY + item.itemHeight / 2);
      for (int type : {EventType_MouseMove, EventType_LeftButtonDown, EventType_LeftButtonUp}) {
        Gui_CanvasMouseForTests(canvas, type, x, y);
        Settle(10);
      }
    }
    // The spy records every kind of posted event; only the menu events are the answer to the
    // clicks.
    std::vector<int> posted;
    for (const SpiedEvent& e : Gui_SpiedEvents())
      if (e.kind == Event_Menu) posted.push_back(e.object);
    EXPECT_EQ(posted, IdsFor(GetParam().tve));
    Gui_SpyOnPostedEvents(false);
    // The second scale builds the same window number again, so the window and its entry in the
    // resize list both have to go first.
    CloseWindow(Window_Main);
    Resize_RemoveWindow(Window_Main);
  }
}

TEST_P(ToolbarTest, BusyLocksTheCheckButtonsAndLeavesGoogleEarth) {
  const ToolbarCase& c = GetParam();
  Build();
  IBG_DisableItem(Bar(), -2, 0);
  SetToolbarBusy(1);
  EXPECT_EQ(DisabledButtons(), c.busy);
  // Starting from all enabled, ending the busy state must leave nothing locked.
  SetToolbarBusy(0);
  EXPECT_EQ(DisabledButtons(), std::vector<int>{});
  // Google Earth is disabled beforehand to show that the busy state neither locks nor frees it:
  // after a full on and off, its number is the only one left in the disabled list.
  IBG_DisableItem(Bar(), c.googleEarth, 1);
  SetToolbarBusy(1);
  SetToolbarBusy(0);
  EXPECT_EQ(DisabledButtons(), std::vector<int>{c.googleEarth});
}

INSTANTIATE_TEST_SUITE_P(Layouts, ToolbarTest, ::testing::ValuesIn(kToolbarCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- window

using MainWindowTest = UiTest;

TEST_F(MainWindowTest, OpensWithTitleLayoutAndHiddenResultArea) {
  FilePictures();
  UserData->LanguageID = "de";
  const int flag = FilePicture("de", RGBA(1, 2, 3, 255));
  SetTexts({"[buttons]_apply", "[buttons]_date", "[start]_lblstart"});
  BuildMainWindow();
  Settle();
  EXPECT_EQ(GetWindowTitle(Window_Main), "Trophycheck (64) V2.7.32 (14 Nov 2023 22:13) DL1ABC");
  EXPECT_FALSE(IsWindowHidden(Window_Main));
  EXPECT_EQ(WindowWidth(Window_Main), 710);
  EXPECT_EQ(WindowHeight(Window_Main), 490);
  EXPECT_EQ(GadgetY(Gadget_MainProgress), 30);
  EXPECT_EQ(GadgetY(Gadget_ResultFirst), 40);
  EXPECT_EQ(GadgetY(Gadget_Tabs4First), 115);
  EXPECT_EQ(GadgetY(Gadget_ResultEditor), 64);
  // The result area runs over consecutive gadget numbers, so a gadget added between these two
  // constants is checked here too.
  for (int g = Gadget_ResultFirst; g <= Gadget_WorkedGrids; ++g) ASSERT_TRUE(IsGadgetHidden(g)) << g;
  // The buttons sit 140 pixels from the right edge: 710 - 140 = 570 at the opening width.
  EXPECT_EQ(GadgetX(Gadget_Apply), 710 - 140);
  EXPECT_EQ(GadgetX(Gadget_Check), 710 - 140);
  EXPECT_EQ(GetGadgetText(Gadget_Apply), "T:[buttons]_apply");
  EXPECT_EQ(GetGadgetText(Gadget_DateSort), "T:[buttons]_date \xE2\x86\x93");
  EXPECT_EQ(GetGadgetText(Gadget_WorkedGrids), "DXAtlas GRIDS");
  // Start page: the chooser shows, the club page waits; there is no tile for 30MDG.
  EXPECT_FALSE(IsGadgetHidden(Gadget_ClubChooser));
  EXPECT_TRUE(IsGadgetHidden(Gadget_ClubPage));
  EXPECT_EQ(GetGadgetText(Gadget_ChooserTitle), "T:[start]_lblstart\nTrophycheck Desk");
  EXPECT_FALSE(IsGadget(Gadget_ClubTileFirst + Club_30MDG));
  EXPECT_TRUE(IsGadget(Gadget_ClubTileFirst + Club_FT4DMC));
  EXPECT_EQ(GadgetX(Gadget_ClubTileFirst + Club_FT4DMC), 570);
  // The popup menus exist, and the size cannot go below 710 x 490.
  for (int menu : {PopupMenu_Export, PopupMenu_Statistics, PopupMenu_LogTypes, PopupMenu_Club, PopupMenu_Links,
                   PopupMenu_AwardRequest, PopupMenu_Help, PopupMenu_AwardDownload})
    EXPECT_TRUE(IsMenu(menu)) << menu;
  // Asks for 500 x 300, below the minimum in both directions; the position is left alone by
  // Gui_Ignore.
  ResizeWindow(Window_Main, Gui_Ignore, Gui_Ignore, 500, 300);
  Settle();
  EXPECT_GE(WindowWidth(Window_Main), 710);
  EXPECT_GE(WindowHeight(Window_Main), 490);
  (void)flag;
}

TEST_F(MainWindowTest, EmptyCallSignEndsTheTitleWithABlank) {
  UserData->RazE.clear();
  BuildMainWindow();
  const std::string title = GetWindowTitle(Window_Main);
  // Compares the last two characters: the closing bracket of the date and the blank that stands
  // before the call sign even when there is none.
  EXPECT_EQ(title.substr(title.size() - 2), ") ");
}

TEST_F(MainWindowTest, ProfileWindowKeepsItHiddenAndUpdateWindowComesBack) {
  OpenWindow(Window_UserData, 0, 0, 200, 100, "profile");
  BuildMainWindow();
  EXPECT_TRUE(IsWindowHidden(Window_Main));
  // Both windows are closed before the second half. A profile window still open would keep the new
  // main window hidden, and the update window's case could not be seen.
  CloseWindow(Window_Main);
  CloseWindow(Window_UserData);
  Resize_RemoveWindow(Window_Main);
  OpenWindow(Window_Update, 0, 0, 200, 100, "update", WindowFlag_Invisible);
  BuildMainWindow();
  EXPECT_FALSE(IsWindowHidden(Window_Main));
  EXPECT_FALSE(IsWindowHidden(Window_Update));
}

// The program builds the window again after it closed (a second start in one process).
TEST_F(MainWindowTest, ASecondStartBuildsAFreshWindowThatClosesCleanly) {
  // The pictures are filed once, outside the loop, so the second window is built from the same
  // catalogue as the first.
  FilePictures();
  for (int round = 0; round < 2; ++round) {
    BuildMainWindow();
    Settle();
    ASSERT_TRUE(IsWindow(Window_Main)) << round;
    EXPECT_TRUE(IsGadget(Gadget_ResultEditor));
    EXPECT_TRUE(IsMenu(PopupMenu_Club));
    // The new toolbar answers clicks.
    const int canvas = static_cast<int>(IBG_GetAttribute(Bar(), IBG_Canvas));
    // Goes from menu id to button number to the item's index in the bar's record. The reference
    // points into that record, so it is used only while this round's window is open.
    const ItemBarItem& exit = BarRecord()->items[static_cast<size_t>(IBG_FindItem(Bar(), ToolbarButtonNumber(Menu_Exit)))];
    Gui_SpyOnPostedEvents(true);
    for (int type : {EventType_MouseMove, EventType_LeftButtonDown, EventType_LeftButtonUp})
      Gui_CanvasMouseForTests(canvas, type, static_cast<int>(exit.itemX + 2), static_cast<int>(exit.itemY + 2));
    Settle();
    // Adds up the true comparisons. One click must give exactly one exit event in the second round
    // as in the first.
    int exits = 0;
    for (const SpiedEvent& e : Gui_SpiedEvents()) exits += e.kind == Event_Menu && e.object == Menu_Exit;
    EXPECT_EQ(exits, 1) << round;
    Gui_SpyOnPostedEvents(false);
    CloseWindow(Window_Main);
    Resize_RemoveWindow(Window_Main);
    Settle();
    EXPECT_FALSE(IsWindow(Window_Main));
    EXPECT_FALSE(IsGadget(Gadget_ResultEditor));
    EXPECT_FALSE(IsGadget(Gadget_ClubTileFirst));
  }
}

TEST_F(MainWindowTest, SizeFollowsTheWindowUnlessMinimised) {
  BuildMainWindow();
  Settle();
  // Taken before the window grows, to compare with afterwards.
  const int noticeY = GadgetY(Gadget_ClubNotice);
  // From 710 x 490 to 900 x 540 is a growth of 190 and 50, hence the shifts of 95 and 25 expected
  // below.
  ResizeWindow(Window_Main, Gui_Ignore, Gui_Ignore, 900, 540);
  Settle();
  EXPECT_EQ(IBG_GetAttribute(Bar(), IBG_CanvasWidth), 900);
  // Tiles and the logo move by half the growth; the notice stays.
  EXPECT_EQ(GadgetX(Gadget_ClubTileFirst), 80 + 95);
  EXPECT_EQ(GadgetY(Gadget_ClubTileFirst), 80 + 25);
  EXPECT_EQ(GadgetY(Gadget_ClubNotice), noticeY);
  SetWindowState(Window_Main, WindowState_Minimize);
  // Sets the bar to 600, a width the window does not have, as a marker. The size event posted next
  // would bring it back to the window's width if the handler did not skip a minimised window; 600
  // afterwards shows that it did.
  IBG_Resize(Bar(), 600, Gui_Ignore, Gui_Ignore, Gui_Ignore);
  PostEvent(Event_SizeWindow, Window_Main);
  Settle();
  EXPECT_EQ(IBG_GetAttribute(Bar(), IBG_CanvasWidth), 600);
}

// ---------------------------------------------------------------- start page

TEST_F(MainWindowTest, TilesTurnToColourUnderThePointerUnlessTheirClubIsDown) {
  FilePictures();
  Dictionaries->DownClubs["down"] = "3,7";
  SetTexts({"[start]_txtinfo2"});
  Dictionaries->LangTexts["[start]_txtinfo3"] = "abc CUT def CUT";
  Dictionaries->LangTexts["[start]_txtinfo4"] = "CUT";
  BuildMainWindow();
  Settle();
  // The selection before any click, kept so that clicks on tiles of clubs that are down can be
  // shown to change nothing.
  const int64_t noClub = UserData->krvcdg;
  // The hint is the second text, an empty line, and the third text with each occurrence of the
  // fourth cut out. "abc CUT def CUT" without "CUT" leaves "abc  def ", with the blanks around the
  // cuts still there.
  EXPECT_EQ(GetGadgetText(Gadget_ClubHint), "T:[start]_txtinfo2\n\nabc  def ");
  auto colour = [](int gadget) { return Gui_CanvasPixelForTests(gadget, 5, 5) & 0xFFFFFF; };
  const uint32_t grey = RGB(128, 128, 128);
  for (int club : {0, 1, 2, 3, 4, 6, 7, 8, 9}) EXPECT_EQ(colour(Gadget_ClubTileFirst + club), grey) << club;
  // A live tile: colour and a hand under the pointer, grey again when it leaves.
  Gui_CanvasMouseForTests(Gadget_ClubTileFirst, EventType_MouseEnter, 5, 5);
  Settle();
  // The test's colour pictures carry the gadget number in the blue part, so a tile that showed its
  // neighbour's picture would fail here.
  EXPECT_EQ(colour(Gadget_ClubTileFirst), RGB(200, 40, Gadget_ClubTileFirst));
  EXPECT_EQ(GetGadgetAttribute(Gadget_ClubTileFirst, GadgetAttr_Cursor), Cursor_Hand);
  Gui_CanvasMouseForTests(Gadget_ClubTileFirst, EventType_MouseLeave, 5, 5);
  Gui_CanvasMouseForTests(Gadget_ClubTileFirst + 1, EventType_MouseEnter, 5, 5);
  Settle();
  EXPECT_EQ(colour(Gadget_ClubTileFirst), grey);
  EXPECT_EQ(GetGadgetAttribute(Gadget_ClubTileFirst, GadgetAttr_Cursor), Cursor_Default);
  EXPECT_EQ(colour(Gadget_ClubTileFirst + 1), RGB(200, 40, Gadget_ClubTileFirst + 1));
  // BCS (3) and ERC (7) are down: grey, arrow, clicks ignored.
  for (int club : {Club_BCS, Club_ERC}) {
    const int tile = Gadget_ClubTileFirst + club;
    for (int type : {EventType_MouseEnter, EventType_LeftButtonDown, EventType_LeftButtonUp})
      Gui_CanvasMouseForTests(tile, type, 5, 5);
    Settle();
    EXPECT_EQ(colour(tile), grey) << club;
    EXPECT_EQ(GetGadgetAttribute(tile, GadgetAttr_Cursor), Cursor_Default) << club;
    EXPECT_EQ(UserData->krvcdg, noClub) << club;
    EXPECT_TRUE(IsGadgetHidden(Gadget_ClubPage));
  }
  // A click on a live tile selects its club and shows the club page.
  for (int type : {EventType_LeftButtonDown, EventType_LeftButtonUp})
    Gui_CanvasMouseForTests(Gadget_ClubTileFirst + Club_AGB, type, 5, 5);
  Settle();
  EXPECT_EQ(UserData->krvcdg, Club_AGB);
  EXPECT_FALSE(IsGadgetHidden(Gadget_ClubPage));
  EXPECT_TRUE(IsGadgetHidden(Gadget_ClubChooser));
  EXPECT_EQ(Gui_CanvasPixelForTests(Gadget_ClubLogo, 5, 5) & 0xFFFFFF, RGB(0, 0, 180));
}

// ---------------------------------------------------------------- pictures and the list dialog

std::string PngBytes(int width, int height, uint32_t color, const std::filesystem::path& folder) {
  // Makes real PNG bytes by saving a one-colour image and reading the file back. Each call
  // overwrites the same file in the folder, and the image is freed once it is saved.
  const int image = CreateImage(Gui_Any, width, height, ImageDepth_32, color);
  const std::string path = (folder / "picture.png").string();
  EXPECT_TRUE(SaveImagePNG(image, path));
  FreeImage(image);
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Expected edge lengths in pixels: the 16-pixel picture and the 150-pixel square, each times the
// scale, so 1.5 gives 24 and 225.
struct ScaleCase {
  double scale;
  int small, square;
};
class PictureTest : public UiTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(PictureTest, PicturesFollowTheDisplayScale) {
  SetDpiScale(GetParam().scale);
  const std::string png = PngBytes(16, 16, RGBA(255, 0, 0, 255), dir.root);
  const int scaled = CatchScaledImage(Gui_Any, png);
  ASSERT_NE(scaled, 0);
  EXPECT_EQ(ImageWidth(scaled), GetParam().small);
  EXPECT_EQ(ImageHeight(scaled), GetParam().small);
  // Bytes that do not decode give 0 here, whereas the square further down is made even then.
  EXPECT_EQ(CatchScaledImage(Gui_Any, "not a picture"), 0);
  const int square = CatchSquareImage(png);
  ASSERT_NE(square, 0);
  EXPECT_EQ(ImageWidth(square), GetParam().square);
  std::vector<uint32_t> pixels;
  int w = 0, h = 0;
  ASSERT_TRUE(ReadImagePixels(square, pixels, w, h));
  // The first pixel is the top-left corner, where the picture lies; the last one is the
  // bottom-right corner, which a small picture does not reach.
  EXPECT_EQ(pixels[0] & 0xFFFFFF, RGB(255, 0, 0));
  // Outside the picture the square keeps the menu colour.
  EXPECT_EQ(pixels.back() & 0xFFFFFF, Gui_SystemColor(SysColor_Menu) & 0xFFFFFF);
  // A picture that does not decode still gives the square.
  EXPECT_NE(CatchSquareImage("x"), 0);
}

INSTANTIATE_TEST_SUITE_P(Scales, PictureTest,
                         ::testing::Values(ScaleCase{1.0, 16, 150}, ScaleCase{1.5, 24, 225}),
                         [](const auto& info) { return info.param.scale == 1.0 ? "At96" : "At144"; });

TEST_F(MainWindowTest, ListDialogIsBuiltOnceAndStaysHidden) {
  BuildListDialog("");
  ASSERT_TRUE(IsWindow(Window_LogList));
  EXPECT_TRUE(IsWindowHidden(Window_LogList));
  EXPECT_TRUE(IsListIcon(Gadget_LogList));
  EXPECT_EQ(GetGadgetText(Gadget_LogListCancel), "Cancel");
  // Shows the window and changes its title so that the second call leaves a trace: the window must
  // be hidden again, yet keep "Tables", which proves it was reused and that "Other" did not
  // replace the title.
  HideWindow(Window_LogList, false);
  SetWindowTitle(Window_LogList, "Tables");
  BuildListDialog("Other");
  EXPECT_TRUE(IsWindowHidden(Window_LogList));
  EXPECT_EQ(GetWindowTitle(Window_LogList), "Tables");
}

}  // namespace
