// The start page of the main window: the club chooser with its tiles
// (container 4) and the club page of the selected club (container 5).
#include "ui/MainWindow.h"

#include "controls/WindowAnchors.h"
#include "core/Constants.h"
#include "core/GlobalRecords.h"
#include "core/Utilities.h"
#include "core/gui/GuiRecords.h"
#include "platform/gui/Drawing.h"

#include <string>

namespace {

// Tiles in creation order; there is none for 30MDG.
struct Tile {
  int club;
  int x, y;
};
// Tiles are 130 wide and placed 140 apart, which leaves gaps of 10. The upper row spans 80 to 630
// and the lower one 10 to 700, so both are centred on 355; an added tile means shifting its row.
constexpr Tile kTiles[] = {
    {Club_KRV, 80, 80},   {Club_CDG, 220, 80},  {Club_NDG, 360, 80},     {Club_FT8DMC, 500, 80},
    {Club_ERC, 10, 220},  {Club_AGB, 150, 220}, {Club_BCS, 290, 220},    {Club_YB6DXC, 430, 220},
    {Club_FT4DMC, 570, 220},
};
constexpr int kTileSize = 130;

// Picture names of a tile: "g10" in colour, "g10grey" in grey.
std::string TilePicture(int gadget, bool grey) { return "g" + std::to_string(gadget) + (grey ? "grey" : ""); }

// The picture's name comes from the gadget number, so renumbering the tiles also changes which
// images are looked up. If the image is missing the tile keeps the picture it had, but the cursor
// still changes.
void ShowTile(int gadget, bool grey, int cursor) {
  SetGadgetCursor(gadget, cursor);
  const ImageNumber picture = ImageByName(TilePicture(gadget, grey));
  if (IsImage(static_cast<int>(picture.Image))) SetCanvasPicture(gadget, picture.Image);
}

// Looks the entry up with find, so a missing one is not created and simply means that no club is
// down.
std::string DownClubs() {
  const auto it = Dictionaries->DownClubs.find("down");
  return it == Dictionaries->DownClubs.end() ? std::string() : it->second;
}

}  // namespace

// Builds both containers, one over the other at the same place, and leaves the chooser visible.
// Children are created between ContainerGadget and CloseGadgetList, which makes them part of that
// container; if a container can't be created, its children are skipped.
void BuildStartPage(int width, int height) {
  const int textHeight = GuiMetrics->TextHeight;
  if (ContainerGadget(Gadget_ClubChooser, 0, 40, width, height)) {
    const int chooserWidth = GadgetWidth(Gadget_ClubChooser);
    TextGadget(Gadget_ChooserTitle, 0, 0, chooserWidth, 75, LangText("[start]_lblstart") + "\nTrophycheck Desk",
               TextFlag_Center);
    SetGadgetFont(Gadget_ChooserTitle, Fonts->Heading);
    for (const Tile& t : kTiles) CanvasGadget(Gadget_ClubTileFirst + t.club, t.x, t.y, kTileSize, kTileSize);
    TextGadget(Gadget_ChooserFooter, 0, 390, chooserWidth, 20, LangText("[start]_lblstart2"), TextFlag_Center);
    CloseGadgetList();
    // Puts each tile into the state it also has after the mouse leaves it: grey, with the default
    // cursor.
    for (const Tile& t : kTiles) ShowTile(Gadget_ClubTileFirst + t.club, true, Cursor_Default);
  }
  if (ContainerGadget(Gadget_ClubPage, 0, 40, width, height)) {
    const int pageWidth = GadgetWidth(Gadget_ClubPage), pageHeight = GadgetHeight(Gadget_ClubPage);
    TextGadget(Gadget_ClubInfo, 10, 10, pageWidth - 20, 2 * textHeight + 10,
               LangText("[start]_txtinfo") + "\n" + LangText("[start]_txtinfo1"), TextFlag_Center);
    TextGadget(Gadget_ClubNotice, 10, pageHeight - 9 * textHeight - 10, pageWidth - 20, 8 * textHeight, "",
               TextFlag_Center);
    SetGadgetFont(Gadget_ClubNotice, Fonts->Bold);
    SetGadgetColor(Gadget_ClubNotice, GadgetColor_Front, RGB(255, 0, 0));
    std::string hint = LangText("[start]_txtinfo3");
    // Removes one phrase from the hint when the language file names it. An empty phrase is
    // skipped, as there would be nothing to search for.
    if (const std::string cut = LangText("[start]_txtinfo4"); !cut.empty()) hint = ReplaceAll(hint, cut, "");
    TextGadget(Gadget_ClubHint, 10, pageHeight - 7 * textHeight - 10, pageWidth - 20, 8 * textHeight,
               LangText("[start]_txtinfo2") + "\n\n" + hint, TextFlag_Center);
    // Centres the 150 pixel logo across the page and places it in the space above the notice. With
    // a page of 800 by 600 and a text height of 16, x is 400 - 75 = 325 and y is (600 - 144 - 40)
    // / 2 + 32 - 55 = 185.
    CanvasGadget(Gadget_ClubLogo, pageWidth / 2 - 75, (pageHeight - 9 * textHeight - 40) / 2 + 2 * textHeight - 55,
                 150, 150);
    // "10" names no picture: the logo stays empty until a club is selected.
    SetCanvasPicture(Gadget_ClubLogo, ImageByName("10").Image);
    CloseGadgetList();
  }
  HideGadget(Gadget_ClubPage, true);
}

// Belongs after BuildStartPage: tiles and a logo that don't exist yet are passed over and would
// stay without an anchor.
void AnchorStartPage() {
  const int anchors[][2] = {{Gadget_ClubChooser, 15}, {Gadget_ChooserTitle, 7}, {Gadget_ChooserFooter, 13},
                            {Gadget_ClubPage, 15},    {Gadget_ClubInfo, 7},     {Gadget_ClubHint, 13}};
  for (const auto& [gadget, flags] : anchors) Resize_AddGadget(Window_Main, gadget, flags);
  // Tiles and the logo keep their place relative to the window's centre: half the growth each way.
  for (const Tile& t : kTiles) {
    const int gadget = Gadget_ClubTileFirst + t.club;
    if (!IsGadget(gadget)) continue;
    Resize_AddGadget(Window_Main, gadget, 12);
    Resize_SetGadgetOptions(gadget, 2, 2, 0);
  }
  if (IsGadget(Gadget_ClubLogo)) {
    Resize_AddGadget(Window_Main, Gadget_ClubLogo, 12);
    Resize_SetGadgetOptions(Gadget_ClubLogo, 2, 2, 0);
  }
}

// Connects the tiles to the mouse. A club in the down list gets no handlers, so its tile stays
// grey and ignores clicks; with "3,6" that holds for clubs 3 and 6.
void WireStartPage() {
  const std::string down = DownClubs();
  for (int club = 0; club < ClubCount; ++club) {
    const int gadget = Gadget_ClubTileFirst + club;
    // The loop runs over club numbers, not over kTiles, so a club without a tile has to be
    // filtered out here.
    if (!IsGadget(gadget) || IsInList(std::to_string(club), down, ",")) continue;
    BindGadgetEvent(gadget, OnClubTileEnter, EventType_MouseEnter);
    BindGadgetEvent(gadget, OnClubTileLeave, EventType_MouseLeave);
    BindGadgetEvent(gadget, OnClubTileClick, EventType_LeftButtonUp);
  }
}

// One handler serves all tiles, since EventGadget names the one under the mouse. Enter and leave
// undo each other, so they need to be bound as a pair.
void OnClubTileEnter() { ShowTile(EventGadget(), false, Cursor_Hand); }
void OnClubTileLeave() { ShowTile(EventGadget(), true, Cursor_Default); }
