// The profile window's MySQL tab: its lists, station choice and select button.
#include "ui/ProfileMysqlTab.h"

#include "ui/LogSourcesInternal.h"
#include "ui/MysqlListing.h"
#include "core/Constants.h"
#include "core/GlobalRecords.h"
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
  if (item >= 0 && GetGadgetItemData(Gadget_MySqlProgram, item) > -1) {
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
    return;
  }
  *StandardLogSource = LogSource{};
  StandardLogSource->LogType = -1;
  StandardLogSource->Port = 3306;
  SetGadgetText(Gadget_PrefDb, StandardLogSource->ProgramName);
}
