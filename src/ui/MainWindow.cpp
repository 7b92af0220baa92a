// The main window 0: built once at the end of start-up with the toolbar, the
// progress bar, the start page, the hidden result area and the status bar.
#include "ui/MainWindow.h"
#include "ui/GridMaps.h"

#include "ui/ApplyAward.h"
#include "ui/AwardActions.h"
#include "ui/ResultActions.h"
#include "ui/ResultHeader.h"

#include "controls/ItemBar.h"
#include "controls/TabBar.h"
#include "controls/WindowAnchors.h"
#include "controls/WindowGeometry.h"
#include "core/Constants.h"
#include "core/GlobalRecords.h"
#include "core/Utilities.h"
#include "core/gui/GuiRecords.h"
#include "platform/gui/Drawing.h"
#include "platform/gui/WorkerQueue.h"
#include "ui/Windows.h"

#include <iterator>

namespace {

// The opening size is also the lower bound given to WindowBounds. At width 710 the left buttons
// end at 540 at the latest and the right ones start at 570, so a smaller minimum or a wider button
// has to be checked against that gap.
constexpr int kWidth = 710, kHeight = 490;

// Row order matters beyond looks: BuildToolbar and ToolbarButtonNumber both derive a button's
// number from its position among the Toolbar_Button rows, so inserting or moving a row renumbers
// the ones after it.
constexpr ToolbarItem kToolbar[] = {
    {Toolbar_Button, Menu_OpenStandardLog, "Standard", "[start]_tbbtnstandard", true},
    {Toolbar_Button, Menu_OpenLog, "Open", "[start]_tbbtnopen", true},
    {Toolbar_Button, Menu_CheckMyAwards, "CheckGrey", "[start]_tbbtncheck", true},
    {Toolbar_Separator, 0, "", "", false},
    {Toolbar_Button, Menu_Export, "ADIF", "[start]_tbbtnadif", true},
    {Toolbar_Button, Menu_Exit, "Exit", "[start]_tbbtnexit", false},
    {Toolbar_Separator, 0, "", "", false},
    {Toolbar_Button, Menu_UserData, "User", "[start]_tbbtnuser", false},
    {Toolbar_Button, Menu_Update, "Update", "[start]_tbbtnupdate", false},
    {Toolbar_Button, Menu_MyAwards, "MyAwards", "[start]_tbbtnmyawards", true},
    {Toolbar_Separator, 0, "", "", false},
    {Toolbar_Button, Menu_Statistics, "Statistic", "[start]_tbbtnstatistic", true},
    {Toolbar_Button, Menu_SelectClub, "krv24", "[start]_tbbtncdg", false},
    {Toolbar_Button, Menu_AwardFilter, "Award", "[start]_tbbtnaward", true},
    {Toolbar_Separator, 0, "", "", false},
    {Toolbar_Button, Menu_GoogleEarth, "GoogleEarth", "[start]_tbbtngoogleearth", true},
    {Toolbar_Separator, 0, "", "", false},
    {Toolbar_Button, Menu_Help, "Help", "[menu]_help", false},
    {Toolbar_Button, Menu_Managers, "Manager", "[start]_tbbtnhelp", true},
    {Toolbar_Button, Menu_AwardDownload, "AwardDownload", "[start]_tbbtnmyawardsdownload", false},
    {Toolbar_Button, Menu_Links, "Link", "[start]_tbbtnlink", false},
    {Toolbar_Button, Menu_Language, "Language", "[start]_tbbtnlanguage", false},
    {Toolbar_Button, Menu_About, "About", "[start]_tbbtnabout", false},
    {Toolbar_Spacer, 0, "", "", false},
    {Toolbar_Button, Menu_Star, "Stargrey", "", false},
    {Toolbar_Button, Menu_Donate, "Donate", "[start]_tbbtndonate", false},
};

// Building the bar and looking up a number both use this one test. If its answer differed between
// the two, the numbers after My awards would be off by one.
bool OnToolbar(const ToolbarItem& item) { return item.menuId != Menu_MyAwards || ProgramState->TVE == 0; }

void BuildToolbar(int width) {
  const int64_t bar = IBG_Create(0, 0, width, 30, 0, Window_Main);
  // Stored before the check, so a failed creation leaves 0 in hTb, which BuildMainWindow tests
  // before asking for the bar's height.
  ProgramState->hTb = bar;
  if (!bar) return;
  int button = 0;
  for (const ToolbarItem& item : kToolbar) {
    if (!OnToolbar(item)) continue;
    switch (item.kind) {
      case Toolbar_Separator: IBG_AddSeparator(bar); break;
      case Toolbar_Spacer: IBG_AddSpacer(bar, IBG_AutoSize); break;
      case Toolbar_Button:
        IBG_AddButton(bar, LangText(item.tooltipKey), static_cast<int>(ImageByName(item.image).Image), 0,
                      item.menuId);
        // The number is that of the button just added, so the count may go up only after this
        // call. Separators and spacers do not count: Menu_Export is button 3 although a separator
        // stands before it.
        if (item.disabledAtBuild) IBG_DisableItem(bar, button, 1);
        ++button;
        break;
    }
  }
}

// Gadgets of the result area below the tab bars. x counted from the right edge
// when fromRight is set; every button sits on the row B.
struct ResultButton {
  int gadget;
  // With fromRight this is the distance from the window's right edge to the button's left edge, so
  // it includes the width: 140 with width 130 leaves a margin of 10.
  int x;
  bool fromRight;
  int width;
  const char* key;      // caption: language text ...
  const char* literal;  // ... or this text
  // Handed unchanged to Resize_AddGadget. The rows placed from the right use 12 and the others 9,
  // so change it together with fromRight.
  int anchors;
  EventHandler handler;  // click handler; nullptr: none
};
// Some rows share a place: three start at 310 on the left, and on the right Apply and Check cover
// the same area, with SaveResults inside it. All are created hidden, and those that overlap cannot
// be shown together.
constexpr ResultButton kResultButtons[] = {
    {Gadget_AwardRules, 10, false, 180, "[buttons]_awardrules", "", 9, OnOpenAwardRules},
    {Gadget_Apply, 140, true, 130, "[buttons]_apply", "", 12, OnApplyAward},
    {Gadget_SaveResultList, 200, false, 100, "[buttons]_save", "", 9, OnSaveResultList},
    {Gadget_GridMap, 310, false, 110, "", "", 9, OpenGridMapForAward},
    {Gadget_DateSort, 430, false, 110, "[buttons]_date", " \xE2\x86\x93", 9, OnToggleResultSort},
    {Gadget_WorkedGrids, 310, false, 110, "", "DXAtlas GRIDS", 9, ExportWorkedGrids},
    {Gadget_GridCombinations, 310, false, 130, "", "GRID combinations", 9, ExportGridCombinations},
    {Gadget_SaveResults, 110, true, 100, "[buttons]_save", "", 12, OnSaveResults},
    {Gadget_Check, 140, true, 130, "[buttons]_check", "", 12, nullptr},
};

// Rows of tab bars: first gadget, last gadget, top.
struct TabRow {
  int first, last, y;
};
// Each row ends one id before the next begins, so the gadget ids from Gadget_ResultFirst to
// Gadget_ResultLast must stay consecutive. The tops are 25 apart, the height of a tab bar.
constexpr TabRow kTabRows[] = {
    {Gadget_ResultFirst, Gadget_Tabs2First - 1, 40},
    {Gadget_Tabs2First, Gadget_Tabs3First - 1, 65},
    {Gadget_Tabs3First, Gadget_Tabs4First - 1, 90},
    {Gadget_Tabs4First, Gadget_ResultLast, 115},
};

// Needs the status bar's height, so the status bar has to exist first. Everything made here starts
// hidden.
void BuildResultArea(int width, int statusHeight) {
  const int innerHeight = WindowHeight(Window_Main);
  // The 40 taken off is the band above the tabs: 30 for the toolbar and 10 for the progress bar.
  const int belowTabs = innerHeight - statusHeight - 40;  // H
  const int buttonHeight = GuiMetrics->ButtonHeight;
  const int buttonRow = innerHeight - statusHeight - buttonHeight - 5;  // B
  for (const TabRow& row : kTabRows)
    for (int g = row.first; g <= row.last; ++g) {
      TabBar_Create(g, 0, row.y, width, 25, TabBarFlag_FixedOrder | TabBarFlag_BaseLine, Window_Main);
      HideGadget(g, true);
    }
  // The height is chosen so that the editor ends 6 above the button row, whatever the window,
  // status bar and button heights are.
  EditorGadget(Gadget_ResultEditor, 0, 64, width, belowTabs - buttonHeight - 35, EditorFlag_ReadOnly);
  HideGadget(Gadget_ResultEditor, true);
  SetGadgetFont(Gadget_ResultEditor, Fonts->Mono);
  TextGadget(Gadget_OperatingTime, 10, buttonRow + 2, 400, GuiMetrics->TextHeight + 2, "");
  HideGadget(Gadget_OperatingTime, true);
  SetGadgetFont(Gadget_OperatingTime, Fonts->Bold);
  SetGadgetColor(Gadget_OperatingTime, GadgetColor_Front, RGB(91, 118, 150));
  for (const ResultButton& b : kResultButtons) {
    // The two texts are joined, not alternatives: DateSort gets the language text followed by the
    // arrow. An empty key skips the language lookup.
    const std::string text = (*b.key ? LangText(b.key) : std::string()) + b.literal;
    ButtonGadget(b.gadget, b.fromRight ? width - b.x : b.x, buttonRow, b.width, buttonHeight, text);
    HideGadget(b.gadget, true);
  }
}

// Runs after both the result area and the start page are built, since it registers gadgets by
// number, and before the window's size is restored.
void AnchorMainWindow() {
  Resize_AddGadget(Window_Main, Gadget_MainProgress, 7);
  AnchorStartPage();
  for (int g = Gadget_ResultFirst; g <= Gadget_ResultLast; ++g) Resize_AddGadget(Window_Main, g, 7);
  Resize_AddGadget(Window_Main, Gadget_ResultEditor, 15);
  Resize_AddGadget(Window_Main, Gadget_OperatingTime, 9);
  for (const ResultButton& b : kResultButtons) Resize_AddGadget(Window_Main, b.gadget, b.anchors);
}

void BindResultArea() {
  for (int g = Gadget_ResultFirst; g <= Gadget_ResultLast; ++g) BindGadgetEvent(g, OnResultTabs);
  for (const ResultButton& b : kResultButtons)
    if (b.handler) BindGadgetEvent(b.gadget, b.handler);
}

// A field is added before its content is set, and the order of adding has to match the StatusField
// constants: flag, award, message.
void BuildStatusBar() {
  if (!CreateStatusBar(StatusBar_Main, Window_Main)) return;
  AddStatusBarField(26);
  StatusBarImage(StatusBar_Main, StatusField_Flag, static_cast<int>(ImageByName(UserData->LanguageID).Image),
                 StatusFlag_BorderLess | StatusFlag_Center);
  AddStatusBarField(100);
  StatusBarText(StatusBar_Main, StatusField_Award, "", StatusFlag_BorderLess | StatusFlag_Center);
  AddStatusBarField(StatusField_Stretch);
  StatusBarText(StatusBar_Main, StatusField_Message, "", StatusFlag_BorderLess);
}

}  // namespace

UiHooks Ui_Hooks;

// Gives the whole table without the TVE test, so a position in it is not a button number.
std::span<const ToolbarItem> ToolbarItems() { return kToolbar; }

// With TVE 0, My awards is button 7 and the statistics button 8; otherwise the statistics button
// is 7 and My awards gives -1.
int ToolbarButtonNumber(int menuId) {
  int number = 0;
  for (const ToolbarItem& item : kToolbar) {
    if (item.kind != Toolbar_Button || !OnToolbar(item)) continue;
    if (item.menuId == menuId) return number;
    ++number;
  }
  return -1;
}

void SetToolbarButton(int menuId, int state) {
  const int button = ToolbarButtonNumber(menuId);
  if (button >= 0) IBG_DisableItem(ProgramState->hTb, button, state);
}

std::string MainWindowTitle() {
  return ProgramState->title + ProgramState->SWV + " (" + PackDateText(ProgramState->UED) + ") " + UserData->RazE;
}

// A missing gadget or a canvas that cannot be drawn on is passed over silently. StopDrawing is
// reached only when StartDrawing succeeded, which keeps the two paired.
void SetCanvasPicture(int gadget, int64_t image) {
  if (image == 0 || !IsGadget(gadget)) return;
  if (!StartDrawing(CanvasOutput(gadget))) return;
  DrawImage(static_cast<int>(image), 0, 0);
  StopDrawing();
}

int BuildMainWindow() {
  // Opened invisible, so the window is not seen while its content is put together. If opening
  // fails, the building is skipped but the lines after the block still run, and the result is 0
  // either way.
  if (OpenWindow(Window_Main, 0, 0, kWidth, kHeight, MainWindowTitle(),
                 WindowFlag_SystemMenu | WindowFlag_MinimizeGadget | WindowFlag_MaximizeGadget |
                     WindowFlag_SizeGadget | WindowFlag_ScreenCentered | WindowFlag_Invisible)) {
    WindowBounds(Window_Main, kWidth, kHeight, Gui_Ignore, Gui_Ignore);
    BuildStatusBar();
    const int width = WindowWidth(Window_Main);
    UseGadgetList(Window_Main);
    BuildToolbar(width);
    // The toolbar reports its height in device pixels while gadgets are placed in logical units,
    // hence the conversion. Without a toolbar, the 30 it was asked for is used.
    const int barHeight = ProgramState->hTb ? DeviceToLogical(static_cast<int>(
                                                  IBG_GetAttribute(ProgramState->hTb, IBG_CanvasHeight)))
                                            : 30;
    ProgressBarGadget(Gadget_MainProgress, 0, barHeight, width, 10, 0, 100);
    const int statusHeight = StatusBarHeight(StatusBar_Main);
    BuildResultArea(width, statusHeight);
    BuildStartPage(width, WindowHeight(Window_Main) - statusHeight - 40);
    AnchorMainWindow();
    WireStartPage();
    BindResultArea();
    BindEvent(Event_SizeWindow, OnMainWindowSize, Window_Main);
    ThreadToGUI_Init(Event_ThreadToGUI);
    BuildPopupMenus();
    BuildHelpMenu();
    if (Ui_Hooks.BuildLanguageMenu) Ui_Hooks.BuildLanguageMenu();
    BuildAwardDownloadMenu();
    // Comes after the anchors and the size handler are in place, so that a restored size reaches
    // the gadgets laid out for the opening size.
    Resize_RestoreWindow(Window_Main, 0, 1);
  }
  SetActiveGadget(Gadget_ClubChooser);
  // Without a profile the profile window is open: the main window shows when it closes.
  if (!IsWindow(Window_UserData)) {
    HideWindow(Window_Main, false);
    // An update window that already exists is revealed only together with the main window.
    if (IsWindow(Window_Update)) HideWindow(Window_Update, false);
  }
  return 0;
}
