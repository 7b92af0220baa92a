// The popup menus of the main window. Items are tables: the builders walk
// them, the main loop finds its actions in them by id and the retranslation
// writes their texts anew.
#include "ui/MainWindow.h"

#include "core/Constants.h"
#include "core/GlobalRecords.h"
#include "core/Utilities.h"
#include "foundation/Format.h"
#include "ui/AwardActions.h"
#include "ui/HelpPage.h"
#include "ui/Windows.h"

#include <algorithm>
#include <string>

namespace {

// Rows of one menu appear in table order, because BuildPopupMenus filters this table by menu and
// never sorts it. An id of 0 makes a separator bar, so no real item may use it.
constexpr PopupMenuItem kMainItems[] = {
    // Exports.
    {PopupMenu_Export, Menu_ExportAdif, "", "[menu]_ctxadif", "", true},
    {PopupMenu_Export, 0, "", "", "", false},
    {PopupMenu_Export, Menu_ExportAdx, "", "[menu]_ctxadix", "", true},
    // Statistics.
    {PopupMenu_Statistics, Menu_StatisticsHam, "", "[menu]_ctxham", "", false},
    {PopupMenu_Statistics, Menu_StatisticsSwl, "", "[menu]_ctxswl", "", false},
    {PopupMenu_Statistics, Menu_StatisticsAll, "", "[menu]_ctxall", "", false},
    // Clubs: id = club index + 1; 30MDG (6) has none.
    {PopupMenu_Club, 1, "", "[menu]_ctxkrv", "krv16", false},
    {PopupMenu_Club, 2, "", "[menu]_ctxcdg", "cdg16", false},
    {PopupMenu_Club, 3, "", "[menu]_ctxndg", "ndg16", false},
    {PopupMenu_Club, 7, "", "[menu]_ctxft8dmc", "ft8dmc16", false},
    {PopupMenu_Club, 8, "", "[menu]_ctxerc", "erc16", false},
    {PopupMenu_Club, 9, "", "[menu]_ctxagb", "agb16", false},
    {PopupMenu_Club, 4, "", "[menu]_ctxbcs", "bcs16", false},
    {PopupMenu_Club, 5, "", "[menu]_ctxyb6dxc", "yb6dxc16", false},
    {PopupMenu_Club, 10, "", "[menu]_ctxft4dmc", "ft4dmc16", false},
    // Club web links: id 90 + k opens "ctxLink" + k.
    {PopupMenu_Links, 91, "KRV", "", "", false},
    {PopupMenu_Links, 101, "KRV ", "[start]_czech", "", false},
    {PopupMenu_Links, 103, "KRV ", "[start]_france", "", false},
    {PopupMenu_Links, 98, "KRV ", "[start]_kazakhstan", "", false},
    {PopupMenu_Links, 102, "KRV ", "[start]_poland", "", false},
    {PopupMenu_Links, 93, "KRV ", "[start]_russia", "", false},
    {PopupMenu_Links, 94, "KRV ", "[start]_ukraine", "", false},
    {PopupMenu_Links, 0, "", "", "", false},
    {PopupMenu_Links, 97, "KRV-MC", "", "", false},
    {PopupMenu_Links, 0, "", "", "", false},
    {PopupMenu_Links, 95, "CDG", "", "", false},
    {PopupMenu_Links, 96, "NDG", "", "", false},
    {PopupMenu_Links, 105, "FT8DMC", "", "", false},
    {PopupMenu_Links, 106, "ERC", "", "", false},
    {PopupMenu_Links, 108, "AGB", "", "", false},
    {PopupMenu_Links, 99, "BCS", "", "", false},
    {PopupMenu_Links, 100, "VA6_DAD/AR", "", "", false},
    {PopupMenu_Links, 109, "FT4DMC", "", "", false},
    // Award requests: the tree of the user's awards sets the texts before it shows the menu.
    {PopupMenu_AwardRequest, Menu_AwardRequestNew, "", "", "", false},
    {PopupMenu_AwardRequest, Menu_AwardRequestAgain, "", "", "", false},
};

// The table order is the menu order; the ids are out of sequence (83 follows 62) and only have to
// stay unique. Rows with an action other than LogMenu_OpenLog carry type 0, which OpenLog itself
// would take as the standard log. A new LogMenu_OpenLog type also needs a row in kMenuKinds, since
// OpenLog returns without a word for a nonzero type it can't find there.
constexpr LogTypeMenuItem kLogTypes[] = {
    {61, "ADIF (*.adi*)", LogMenu_OpenLog, LogType_Adif},
    {62, "ADIX (*.adx)", LogMenu_OpenLog, LogType_Adx},
    {83, "ACLog (*.mdb)", LogMenu_OpenLog, LogType_AcLog},
    {63, "Airlink Express (*.mdb)", LogMenu_OpenLog, LogType_AirlinkExpress},
    {81, "BKLog (*.s3db)", LogMenu_OpenLog, LogType_BkLog},
    {82, "CheckLog (CheckLog.mdb)", LogMenu_OpenLog, LogType_CheckLogMdb},
    {64, "Digipan (*.log)", LogMenu_OpenLog, LogType_Digipan},
    {65, "DXKeeper (*.mdb)", LogMenu_OpenLog, LogType_DxKeeper},
    {66, "DXbase2007 (*.mdb)", LogMenu_OpenLog, LogType_DxBase},
    {67, "Hamlog32 (*.dbf)", LogMenu_OpenLog, LogType_Hamlog32},
    {80, "HamOffice (userlogbuch.db)", LogMenu_OpenLog, LogType_HamOffice},
    {68, "HRD, DM780 (*.mdb)", LogMenu_OpenLog, LogType_HrdMdb},
    {69, "HRD (DSN)", LogMenu_DsnHrd, 0},
    {70, "Log4OM (*.SQLite)", LogMenu_OpenLog, LogType_Log4OmSqlite},
    {71, "Log4OM V2 (*.SQLite)", LogMenu_OpenLog, LogType_Log4OmV2},
    {84, "LogHX (*.lhx2)", LogMenu_OpenLog, LogType_LogHx},
    {72, "MixW (*.log)", LogMenu_OpenLog, LogType_MixwText},
    {73, "MixW (*.mdb)", LogMenu_OpenLog, LogType_MixwMdb},
    {74, "MixW (DSN)", LogMenu_DsnMixw, 0},
    {75, "MixW4 (*.db3)", LogMenu_OpenLog, LogType_Mixw4},
    {76, "MySQL-based Log", LogMenu_MySqlLog, 0},
    {77, "SWISSLOG5 (*.mdb)", LogMenu_OpenLog, LogType_Swisslog},
    {78, "KX0QLB 3 (logs.mdb)", LogMenu_OpenLog, LogType_Kx0qlbLog},
    {79, "VQlog (log.mdb)", LogMenu_OpenLog, LogType_VqLog},
};

// Rows marked true must stay together at the end: BuildAwardDownloadMenu opens the submenu at the
// first of them and closes it only after the last row, so a current club placed behind them would
// land among the old ones.
constexpr AwardDownloadItem kAwardDownloads[] = {
    {11, "krv16", "[menu]_ctxkrvdown", "/krv.php", false},
    {12, "cdg16", "[menu]_ctxcdgdown", "/cdg.php", false},
    {13, "ndg16", "[menu]_ctxndgdown", "/ndg.php", false},
    {16, "ft8dmc16", "[menu]_ctxft8dmcdown", "/ft8dmc.php", false},
    {17, "erc16", "[menu]_ctxercdown", "/erc.php", false},
    {19, "agb16", "[menu]_ctxagbdown", "/agb.php", false},
    {18, "bcs16", "[menu]_ctxbcsdown", "/bcs.php", false},
    {22, "yb6dxc16", "[menu]_ctxyb6dxcdown", "/yb6dxc.php", false},
    {15, "ft4dmc16", "[menu]_ctxft4dmcdown", "/ft4dmc.php", false},
    {20, "bdm16", "[menu]_ctxbdmdown", "/bdm.php", true},
    {21, "sim3116", "[menu]_ctxsim31down", "/sim31.php", true},
};

// Image number of a picture for a menu item, -1 for none.
int MenuImage(const char* name) {
  if (!*name) return -1;
  // An image number of 0 counts as no picture and becomes -1, the same answer as for an empty
  // name.
  const int64_t image = ImageByName(name).Image;
  return image ? static_cast<int>(image) : -1;
}

// Comma-separated club indexes, counted from 0; without a "down" entry the list is empty and no
// club is disabled.
std::string DownClubs() {
  const auto it = Dictionaries->DownClubs.find("down");
  return it == Dictionaries->DownClubs.end() ? std::string() : it->second;
}

}  // namespace

// The spans view constant tables with static storage, so callers may keep them for the whole run.
std::span<const PopupMenuItem> MainPopupItems() { return kMainItems; }
std::span<const LogTypeMenuItem> LogTypeMenuItems() { return kLogTypes; }
std::span<const AwardDownloadItem> AwardDownloadItems() { return kAwardDownloads; }

// An empty key skips the language lookup, so the text is the prefix alone, as with "KRV-MC". The
// prefix is joined after formatting, which keeps it out of the format string. Award request rows
// have neither and yield an empty text.
std::string PopupItemText(const PopupMenuItem& item) {
  std::string text = *item.key ? LangText(item.key) : std::string();
  if (item.format) text = sprintf_Format(text, std::string());
  return item.prefix + text;
}

int BuildPopupMenus() {
  // Menus in build order; each is made once and a menu that cannot be made stays empty.
  const int order[] = {PopupMenu_Export, PopupMenu_Statistics, PopupMenu_LogTypes,
                       PopupMenu_Club,   PopupMenu_Links,      PopupMenu_AwardRequest};
  // MenuItem and MenuBar take no menu number and fill the menu just created, so each menu has to
  // be completed before the next one is created.
  for (int menu : order) {
    if (!CreatePopupMenu(menu)) continue;
    // The log types come from their own table; kMainItems has no row for this menu, so the loop
    // below adds nothing to it.
    if (menu == PopupMenu_LogTypes)
      for (const LogTypeMenuItem& item : kLogTypes) MenuItem(item.id, item.text);
    for (const PopupMenuItem& item : kMainItems) {
      if (item.menu != menu) continue;
      if (item.id == 0)
        MenuBar();
      else
        MenuItem(item.id, PopupItemText(item), MenuImage(item.image));
    }
  }
  const std::string down = DownClubs();
  // Item ids are one above the club index, so the list is searched for the id less Menu_ClubFirst:
  // "2,6" disables items 3 and 7. This only disables; a club leaving the list is not enabled again
  // here.
  for (int id = Menu_ClubFirst; id < Menu_ClubFirst + ClubCount; ++id)
    if (IsInList(std::to_string(id - Menu_ClubFirst), down, ",")) DisableMenuItem(PopupMenu_Club, id, true);
  return 0;
}

// Can be called again to refill the menu. The first call creates the menu just to attach the
// handlers, then frees it and builds it anew with its items like any later call.
int BuildHelpMenu() {
  const auto& help = Clubs->HelpMenu;
  if (!IsMenu(PopupMenu_Help)) {
    // Bindings last for the run: made once, for every id up to the last entry's.
    CreatePopupMenu(PopupMenu_Help);
    // The last entry must hold the highest MenuId, as it sets the end of the bound range. The
    // check for an empty list guards back(), which is undefined without an element.
    if (!help.empty())
      for (int64_t id = Menu_HelpFirst; id <= help.back().MenuId; ++id)
        BindMenuEvent(PopupMenu_Help, static_cast<int>(id), ShowHelpPage);
  }
  FreeMenu(PopupMenu_Help);
  if (CreatePopupMenu(PopupMenu_Help))
    for (const HelpMenuEntry& entry : help) MenuItem(static_cast<int>(entry.MenuId), entry.Title);
  return 0;
}

// Lists the managers of the selected club, so it has to run again when UserData->krvcdg changes.
int BuildManagersMenu() {
  auto& managers = Clubs->Managers;
  if (!IsMenu(PopupMenu_Managers)) {
    CreatePopupMenu(PopupMenu_Managers);
    // Binds every manager, not just those of the selected club, because a later rebuild for
    // another club shows different ids without binding again.
    for (const man& m : managers) BindMenuEvent(PopupMenu_Managers, static_cast<int>(m.mID), MailAwardQuestion);
  }
  FreeMenu(PopupMenu_Managers);
  // Sorts the shared list in place, so its order changes for other users too. MailAwardQuestion is
  // unaffected, as it looks a manager up by mID and not by position.
  std::sort(managers.begin(), managers.end(), [](const man& a, const man& b) { return a.cs < b.cs; });
  // A manager without awards gets no item, even when the club matches.
  if (CreatePopupMenu(PopupMenu_Managers))
    for (const man& m : managers)
      if (LeadingNumber(m.krvcdg) == UserData->krvcdg && !m.Awards.empty()) MenuItem(static_cast<int>(m.mID), m.mgr);
  return 0;
}

// Unlike the help and managers menus, this one binds no handlers here. It returns 0 whether or not
// the menu could be created.
int BuildAwardDownloadMenu() {
  FreeMenu(PopupMenu_AwardDownload);
  if (!CreatePopupMenu(PopupMenu_AwardDownload)) return 0;
  bool inOldClubs = false;
  for (const AwardDownloadItem& item : kAwardDownloads) {
    // The flag lets one submenu take all old clubs: "bdm16" opens it and "sim3116" joins it.
    if (item.oldClub && !inOldClubs) {
      OpenSubMenu(LangText("[menu]_oldclub"));
      inOldClubs = true;
    }
    MenuItem(item.id, LangText(item.key), MenuImage(item.image));
  }
  // Closes only what was opened, so a table without old clubs gets no stray close.
  if (inOldClubs) CloseSubMenu();
  return 0;
}
