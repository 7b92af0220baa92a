// Entry points of subsystems that are not built yet. Each stands in for the
// real function until its subsystem lands: a command the user can start says
// "not available yet" in the main window's status bar, start-up steps do
// nothing. Delete an entry here when its subsystem defines the function.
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


// ---------------------------------------------------------------- statistics, grid maps
int OpenGoogleEarth() { return NotAvailableYet("Google Earth"); }
void OnGridMapFilterA() {}
void OnGridMapFilterB() {}
void SaveGridMapImage() {}
void OnGridMapCanvas() {}
int GridStatisticsThread(int64_t) { return 0; }

