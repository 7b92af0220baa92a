#pragma once
// The main window 0: toolbar, start page, result area, status bar, club
// selection, popup menus and the small helpers around them. GUI thread only.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "core/Structures.h"
#include "platform/gui/Gui.h"
#include "ui/Images.h"

// ---------------------------------------------------------------- calls into the app
// The language menu 50 belongs to the app, which switches the language of every
// window; the main window builds it with its own menus. The app fills the hook
// at start-up; unset, the menu is not built.
struct UiHooks {
  int (*BuildLanguageMenu)() = nullptr;
};
extern UiHooks Ui_Hooks;

// ---------------------------------------------------------------- toolbar
enum ToolbarItemKind { Toolbar_Button, Toolbar_Separator, Toolbar_Spacer };
struct ToolbarItem {
  ToolbarItemKind kind;
  int menuId;              // what a click posts
  const char* image;       // picture name
  const char* tooltipKey;  // "" for no tooltip
  bool disabledAtBuild;
};
// The items in bar order; the my-awards button (32) is left out while TVE is not 0.
std::span<const ToolbarItem> ToolbarItems();
// Button number of the button that posts menuId (TVE decides), -1 when the bar has none.
int ToolbarButtonNumber(int menuId);
// Sets the disabled state (1) or enables (0) the button that posts menuId, when the bar has it.
void SetToolbarButton(int menuId, int state);
// The buttons of My awards and the statistics stay disabled while their windows are shown.
void KeepShownWindowButtonsOff();

// ---------------------------------------------------------------- main window
// title + SWV + " (" + member pack date + ") " + call sign.
std::string MainWindowTitle();
// After a profile was saved: title, language flag and toolbar as at start, no
// club selected, and the results of a loaded log gone with its check database
// (an open award question stays only for the same call sign).
void ResetMainWindow();
// Size handler of window 0: the toolbar and the clubs' first tab-bar row follow the width.
void OnMainWindowSize();

// ---------------------------------------------------------------- start page
// Builds containers 4 and 5 with their content below the tab-bar band (width, height).
void BuildStartPage(int width, int height);
void AnchorStartPage();
// Binds the tile handlers of every tile whose club is not switched off ("down" of DownClubs).
void WireStartPage();
void OnClubTileEnter();
void OnClubTileLeave();
void OnClubTileClick();

// ---------------------------------------------------------------- club selection
// " CDG#123" and the like: the membership number shown in the title for a club.
std::string ClubTitleSuffix(int club);
// The windows that show or act on one club's data follow the selected club
// (none after a profile save): the award request window and the grid maps of
// another club close, My awards and the statistics windows on the screen are
// filled for the club now selected (closed when none is), and their toolbar
// buttons stay disabled while they are shown. Opening a log and showing its
// results call it too: those windows show what the log checked last worked.
void FollowClubSelection();

// ---------------------------------------------------------------- popup menus
struct PopupMenuItem {
  int menu;
  int id;              // 0: a separator
  const char* prefix;  // literal text before the language text
  const char* key;     // language key, "" for none
  const char* image;   // picture name, "" for none
  bool format;         // the language text goes through sprintf_Format with one empty text
};
// Items of the menus 45, 46, 0, 49 and 48, in build order (the log types 47 are their own table).
std::span<const PopupMenuItem> MainPopupItems();
// The text of an item as built (and as the retranslation writes it).
std::string PopupItemText(const PopupMenuItem& item);

enum LogMenuAction { LogMenu_OpenLog, LogMenu_DsnHrd, LogMenu_DsnMixw, LogMenu_MySqlLog };
struct LogTypeMenuItem {
  int id;
  const char* text;
  LogMenuAction action;
  int logType;  // for LogMenu_OpenLog
};
// Items of the log-type menu 47 in menu order.
std::span<const LogTypeMenuItem> LogTypeMenuItems();

struct AwardDownloadItem {
  int id;
  const char* image;
  const char* key;
  const char* page;  // page path of the download address
  bool oldClub;      // in the submenu "[menu]_oldclub"
};
std::span<const AwardDownloadItem> AwardDownloadItems();

int BuildPopupMenus();
int BuildHelpMenu();
int BuildManagersMenu();

// ---------------------------------------------------------------- pictures
// Copies an image unscaled into the canvas from its top-left corner; image 0 changes nothing.
void SetCanvasPicture(int gadget, int64_t image);
