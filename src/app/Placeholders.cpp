// Entry points of subsystems that are not built yet. Each stands in for the
// real function until its subsystem lands: a command the user can start says
// "not available yet" in the main window's status bar, start-up steps do
// nothing. Delete an entry here when its subsystem defines the function.
#include "net/AwardCheck.h"
#include "platform/gui/Gui.h"
#include "profile/Profile.h"
#include "core/Constants.h"
#include "app/MainLoop.h"
#include "ui/AwardActions.h"
#include "ui/LogSources.h"
#include "ui/Statistics.h"
#include "ui/Windows.h"

namespace {
int NotAvailableYet(const char* what) {
  StatusBarText(StatusBar_Main, StatusField_Message, std::string(what) + ": not available yet", StatusFlag_BorderLess);
  return 0;
}
}  // namespace


// ---------------------------------------------------------------- result panel, award actions
void OnApplyAwardYes() {}

// ---------------------------------------------------------------- statistics, grid maps
int BuildStatisticsWindow() { return NotAvailableYet("Statistics"); }
int BuildContinentStatisticsWindow(const std::string&) { return 0; }

// ---------------------------------------------------------------- log sources, network
int CheckAccessDriver() { return 0; }
int CheckMyAwards() { return NotAvailableYet("Award check"); }
