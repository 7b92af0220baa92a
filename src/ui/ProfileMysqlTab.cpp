// The profile window's MySQL tab: its lists, station choice and select button.
#include "ui/ProfileMysqlTab.h"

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
  MySqlAddress address;
  if (item >= 0 && GetGadgetItemData(Gadget_MySqlProgram, item) > -1) {
    if (!MySqlAddressOf(kTab, address)) return;
    *StandardLogSource = MySqlChosenSource(kTab, address);
  } else {
    *StandardLogSource = LogSource{};
    StandardLogSource->LogType = -1;
    StandardLogSource->Port = 3306;
  }
  SetGadgetText(Gadget_PrefDb, StandardLogSource->ProgramName);
}
