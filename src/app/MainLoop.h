#pragma once
// The main event loop: one loop on the GUI thread serves every window. Each
// turn reads the event once into the Current* variables and dispatches count-
// down timers, the custom events of a check, window closing, menu and item-bar
// commands and the gadget events without a bound handler.
#include "core/Structures.h"

#include <cstdint>
#include <string>

// The event of the current turn (CurrentGadget, CurrentMenu and CurrentTimer
// hold the same value: the event's object).
extern int CurrentEvent;
extern int CurrentGadget;
extern int CurrentEventType;
extern int CurrentWindow;
extern int CurrentMenu;
extern int64_t CurrentEventData;
extern int CurrentTimer;
// Seconds left on the self-pressing button of window 6 or 7 (the window that
// opens sets it; defined with the windows in the user interface).
extern int CountdownSeconds;

// The main loop's dispatch table: the actions its events start, all of them in
// the libraries below the app, so no hook (DefaultShellServices gives their real
// entry points, which the program keeps). It is a table so that the loop's tests
// can see which action an event reaches without opening each window or running a
// check on a worker, and a test or the checklog tool can hold or leave out a step
// of a check (its CheckLog, the result panel, the grid statistics, the toolbar).
struct ShellServices {
  int (*OpenLog)(int logType);
  int (*CheckMyAwards)();
  int (*OpenUserWindow)();
  int (*CheckDataPacks)(int progressWindow, int reimport);
  int (*FinishStartUp)();  // the start-up after the update window that stood alone
  int (*BuildMyAwardsWindow)();
  int (*BuildStatisticsWindow)();
  int (*BuildDeselectAwardsWindow)();
  int (*OpenGoogleEarth)();
  int (*BuildAboutWindow)();
  int (*SelectClub)(int club);
  int (*OpenLanguageWindow)();
  int (*ExportAdif)(const std::string& version);
  int (*ExportAdx)(const std::string& version);
  int (*BuildDsnWindow)(int returnWindow, int program);
  int (*BuildMySqlLogWindow)(int mode);
  int (*BuildAwardRequestWindow)(const std::string& award, int mode);
  int (*BuildResultPanel)();
  int (*SetToolbarBusy)(int state);
  int (*ApplyUserProfile)();
  int (*SaveWindowGeometry)(int window);
  int (*CheckLog)(LogSource* source);            // runs on a worker thread
  int (*GridStatisticsThread)(int64_t parameter);  // runs on a worker thread
  void (*GadgetEvent)();                          // gadget events without a bound handler
  void (*ShowPopupMenu)(int menu, int x, int y);
  bool (*OpenWebAddress)(const std::string& url);
  int (*DisableItemBarButton)(int64_t bar, int position, int state);
  int (*ItemBarButtonX)(int64_t bar, int position);
};
extern ShellServices Shell_Services;
// The services with their real entry points.
ShellServices DefaultShellServices();

// Address of an award download page (menu ids 11..22 but 14); "" for other ids.
std::string AwardDownloadAddress(int menuId);

// One turn: waits up to timeoutMs for an event and dispatches it, then ends the
// check in hand once its results are shown and its workers have ended (the
// toolbar freed, then the read's note said). Returns false when the turn ends
// with Paths->Quit set, which an end signal sets too. From the first turn on, a
// requester that waits for its answer turns the loop meanwhile, the user's
// input aside (Gui_TurnUnderRequesters).
bool MainLoop_Turn(int timeoutMs = 10);
// SIGTERM, SIGINT and SIGHUP (kill, Ctrl+C, a closed terminal) end
// the loop as Exit does, so the program ends through its shut-down; the next
// turn sees the signal. Release gives the signals their earlier actions back.
void MainLoop_CatchEndSignals();
void MainLoop_ReleaseEndSignals();
// Turns until Quit.
void RunMainLoop();
