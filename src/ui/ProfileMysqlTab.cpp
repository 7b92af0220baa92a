// The profile window's MySQL tab: its lists, station choice and select button.
#include "ui/ProfileMysqlTab.h"

#include "ui/LogSourcesInternal.h"
#include "ui/MysqlListing.h"
#include "core/Constants.h"
#include "core/GlobalRecords.h"
#include "core/Utilities.h"
#include "platform/gui/Requesters.h"
#include "platform/gui/Gui.h"
#include "profile/ProfileWindow.h"

namespace {

constexpr MySqlFields kTab{Window_UserData,      Gadget_MySqlProgram, Gadget_MySqlServer,
                           Gadget_MySqlPort,     Gadget_MySqlUser,    Gadget_MySqlPassword,
                           Gadget_MySqlDatabase, Gadget_MySqlTable,   Gadget_StationIds};

}  // namespace

void UserWindow_ListMySqlDatabases() { MySqlListDatabases(kTab, true); }
void UserWindow_ListMySqlTables() { MySqlChooseDatabase(kTab, true); }
void UserWindow_ListMySqlSource(const std::string& database, const std::string& table) {
  MySqlListSource(kTab, true, database, table);
}
void UserWindow_SelectWavelogStation() { MySqlSelectStations(kTab); }

void UserWindow_SaveMySqlLogSource() {
  const int item = static_cast<int>(GetGadgetState(Gadget_MySqlProgram));
  // Without a program the tab names no log to read: refused as a choice
  // without its database or table is, so the profile keeps its standard log.
  if (item < 0 || GetGadgetItemData(Gadget_MySqlProgram, item) <= -1) {
    Gui_MessageBoxOver(Window_UserData, LangText("[windows]_winerror"), "No log program is chosen for the MySQL log.",
                       MB_IconError);
    return;
  }
  MySqlAddress address;
  if (!MySqlAddressOf(kTab, address)) return;
  // The tab's log becomes the standard log once it opens as its read would
  // open it: its database, its table and the table's columns.
  const LogSource chosen = MySqlChosenSource(kTab, address);
  CheckLogSourceThen(Window_UserData, chosen, [chosen](bool opens) {
    if (!opens) return;
    *StandardLogSource = chosen;
    SetGadgetText(Gadget_PrefDb, chosen.ProgramName);
  });
}
