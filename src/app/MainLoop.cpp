#include "app/MainLoop.h"

#include "catalogue/Catalogue.h"
#include "controls/ItemBar.h"
#include "controls/WindowGeometry.h"
#include "controls/TreeControl.h"
#include "evaluation/CheckLog.h"
#include "net/AwardCheck.h"
#include "platform/gui/Gui.h"
#include "platform/gui/Requesters.h"
#include "profile/Profile.h"
#include "app/GadgetHandlers.h"
#include "core/gui/GuiUtilities.h"
#include "app/LanguageMenu.h"
#include "app/StartUp.h"
#include "core/GlobalRecords.h"
#include "core/Utilities.h"
#include "core/gui/Workers.h"
#include "ui/ApplyAward.h"
#include "ui/AwardActions.h"
#include "ui/Credits.h"
#include "ui/LogSources.h"
#include "ui/ResultPanel.h"
#include "ui/Statistics.h"
#include "ui/MainWindow.h"
#include "ui/Windows.h"

#include "foundation/SiteConfig.h"
#include "import/ReaderFrame.h"

#include <chrono>
#include <csignal>
#include <cstddef>
#include <iterator>
#include <string>
#include <tuple>
#include <utility>

#include <signal.h>

int CurrentEvent = 0;
int CurrentGadget = 0;
int CurrentEventType = 0;
int CurrentWindow = 0;
int CurrentMenu = 0;
int64_t CurrentEventData = 0;
int CurrentTimer = 0;

namespace {

void ShowPopupMenuAt(int menu, int x, int y) { DisplayPopupMenu(menu, Window_Main, x, y); }

}  // namespace

ShellServices DefaultShellServices() {
  ShellServices s{};
  s.OpenLog = OpenLog;
  s.CheckMyAwards = CheckMyAwards;
  s.OpenUserWindow = OpenUserWindow;
  s.CheckDataPacks = CheckDataPacks;
  s.FinishStartUp = FinishStartUp;
  s.BuildMyAwardsWindow = BuildMyAwardsWindow;
  s.BuildStatisticsWindow = BuildStatisticsWindow;
  s.BuildDeselectAwardsWindow = BuildDeselectAwardsWindow;
  s.OpenGoogleEarth = OpenGoogleEarth;
  s.BuildAboutWindow = BuildAboutWindow;
  s.SelectClub = SelectClub;
  s.OpenLanguageWindow = OpenLanguageWindow;
  s.ExportAdif = ExportAdif;
  s.ExportAdx = ExportAdx;
  s.BuildDsnWindow = BuildDsnWindow;
  s.BuildMySqlLogWindow = BuildMySqlLogWindow;
  s.BuildAwardRequestWindow = BuildAwardRequestWindow;
  s.BuildResultPanel = BuildResultPanel;
  s.SetToolbarBusy = SetToolbarBusy;
  s.ApplyUserProfile = ApplyUserProfile;
  s.SaveWindowGeometry = Resize_SaveWindow;
  s.CheckLog = CheckLog;
  s.GridStatisticsThread = GridStatisticsThread;
  s.GadgetEvent = DispatchGadgetEvent;
  s.ShowPopupMenu = ShowPopupMenuAt;
  s.OpenWebAddress = OpenWebAddress;
  s.DisableItemBarButton = IBG_DisableItem;
  s.ItemBarButtonX = IBG_GetItemX;
  return s;
}

ShellServices Shell_Services = DefaultShellServices();

namespace {

ShellServices& S() { return Shell_Services; }

// ---------------------------------------------------------------- item bar

void SetItemBarButton(int menuId, int state) {
  const int button = ToolbarButtonNumber(menuId);
  if (button >= 0) S().DisableItemBarButton(ProgramState->hTb, button, state);
}
void EnableButton(int menuId) { SetItemBarButton(menuId, 0); }
void DisableButton(int menuId) { SetItemBarButton(menuId, 1); }

// Shows a popup menu under the item-bar button that was pressed.
void PopupUnderButton(int menu, int menuId) {
  const int button = ToolbarButtonNumber(menuId);
  const int x = DesktopScaled(WindowInnerX(Window_Main)) + S().ItemBarButtonX(ProgramState->hTb, button);
  const int y = DesktopScaled(WindowInnerY(Window_Main) + 30);
  S().ShowPopupMenu(menu, x, y);
}

// A check runs while it is in hand or any worker lives: actions that replace
// the check database, the award table or the profile under it wait until it
// has finished (a log chosen meanwhile is refused in a box, RefusedWhileChecking).
bool RefusedWhileBusy() {
  if (!Worker_AnyAlive()) return false;
  StatusBarText(StatusBar_Main, StatusField_Message, "Please wait until the running check has finished.");
  return true;
}

void OpenAddress(const std::string& url) {
  if (!url.empty()) S().OpenWebAddress(url);
}

// One row of an id -> action table (custom events, window closes, menu items).
struct ActionRow {
  int id;
  void (*action)();
};

// Runs the action bound to id; false when the table has none.
template <std::size_t N>
bool RunAction(const ActionRow (&table)[N], int id) {
  for (const auto& row : table)
    if (row.id == id) {
      row.action();
      return true;
    }
  return false;
}

// ---------------------------------------------------------------- timers

struct CountdownRow {
  int timer;
  int window;
  int button;
  const char* captionKey;
};
const CountdownRow kCountdowns[] = {
    {Timer_ThanksCountdown, Window_Thanks, Gadget_ThanksClose, "[buttons]_close"},
    {Timer_QuestionCountdown, Window_AwardCheckQuestion, Gadget_QuestionYes, "[buttons]_yes"},
};

void OnTimer() {
  for (const auto& row : kCountdowns) {
    if (row.timer != CurrentTimer || row.window != CurrentWindow) continue;
    if (CountdownSeconds > 1) {
      --CountdownSeconds;
      SetGadgetText(row.button, "( " + std::to_string(CountdownSeconds) + " ) " + LangText(row.captionKey));
    } else {
      RemoveWindowTimer(row.window, row.timer);
      // The click runs the handler bound to the button.
      PostEvent(Event_Gadget, row.window, row.button, EventType_LeftClick);
    }
    return;
  }
}

// ---------------------------------------------------------------- custom events

void OnPump() {
  // Paints, input and a bound event only: any other taken here would be lost to the dispatch.
  Gui_Pump();
}

// What the end of the check in hand waits for and says: its results shown (or
// said to be none), and the note its read left.
struct CheckEnd {
  bool shown = false;
  std::string note;
};
CheckEnd g_checkEnd;

void OnLogLoaded() {
  g_checkEnd = {.note = ReaderFrame_LastReport().note};
  auto* source = reinterpret_cast<LogSource*>(CurrentEventData);
  auto* run = S().CheckLog;
  Worker_Start(Worker_Evaluation, [run, source] { run(source); });
}

void OnCheckDone() {
  auto* run = S().GridStatisticsThread;
  Worker_Start(Worker_GridStatistics, [run] { run(0); });
}

// The results are shown once the panel is built, not while its pumps run
// bound handlers.
void OnShowResults() {
  if (ProgramState->ldbrows > 0) {
    S().BuildResultPanel();
    SetEditorCaret(Gadget_ResultEditor, 0);
  }
  g_checkEnd.shown = true;
  Worker_CheckResultsShown();
}

void OnNoQsos() {
  g_checkEnd.shown = true;
  Worker_CheckResultsShown();
  ShowMessage(LangText("[windows]_wininfo"), "No Log datas to check", 0x40, 0, 0x100);
}

// Once the results are shown and the check's workers have ended (the grid
// maps are drawn after the results), the check ends: the toolbar is free, and
// the read's note is said only then, so the log opened again as it asks is
// read rather than refused.
void EndCheckOnceDone() {
  if (!g_checkEnd.shown || Worker_IsAlive(Worker_Evaluation) || Worker_IsAlive(Worker_GridStatistics)) return;
  const std::string note = std::exchange(g_checkEnd, {}).note;
  Worker_EndCheck();
  S().SetToolbarBusy(0);
  if (!note.empty()) ShowMessage(LangText("[windows]_wininfo"), note, MB_IconWarning, 0, 0);
}

const ActionRow kCustomEvents[] = {
    {Event_Pump, OnPump},
    {Event_LogLoaded, OnLogLoaded},
    {Event_CheckDone, OnCheckDone},
    {Event_ShowResults, OnShowResults},
    {Event_NoQsos, OnNoQsos},
    // Event_ThreadToGUI: handled by the queue's dispatcher bound to it.
};

// ---------------------------------------------------------------- closing windows

void CloseMain() { Paths->Quit = 1; }

void CloseUserData() {
  DisableWindow(Window_Main, false);
  S().SaveWindowGeometry(Window_UserData);
  CloseWindow(Window_UserData);
  EnableButton(Menu_UserData);
  if (CurrentGadget == Gadget_Save) S().ApplyUserProfile();
  SetActiveWindow(Window_Main);
}

void CloseAbout() {
  UnbindEvent(Event_Timer, Credits_OnTimer, Window_About);
  UnbindGadgetEvent(Credits_GetCanvas(CreditsArea), Credits_OnClick, EventType_LeftClick);
  HideWindow(Window_About, true);
  EnableButton(Menu_About);
  SetActiveWindow(Window_Main);
}

void CloseSplash() {
  HideWindow(Window_Splash, true);
  SetActiveWindow(Window_Main);
}

void CloseLanguage() {
  DisableWindow(Window_Main, false);
  HideWindow(Window_Language, true);
  SetActiveWindow(Window_Main);
}

void CloseMyAwards() {
  TreeViewEx_CloseWindow(Window_MyAwards);
  if (ProgramState->TVE == 0) EnableButton(Menu_MyAwards);
  SetActiveWindow(Window_Main);
}


void CloseThanks() {
  CloseWindow(Window_Thanks);
  SetActiveWindow(Window_Main);
}

void CloseStatistics() {
  HideWindow(Window_Statistics, true);
  EnableButton(Menu_Statistics);
  SetActiveWindow(Window_Main);
}

void CloseContinentStatistics() {
  TreeViewEx_CloseWindow(Window_ContinentStatistics);
  SetActiveWindow(Window_Statistics);
}

void CloseUpdate() {
  if (IsWindow(Window_Main)) {
    HideWindow(Window_Update, true);
    SetActiveWindow(Window_Main);
    return;
  }
  // The start-up stopped at the update window: the installer cannot run here,
  // so the program goes on to its main window. Closed, not hidden: building the
  // main window shows an update window that exists.
  CloseWindow(Window_Update);
  S().FinishStartUp();
}

void CloseLogList() { HideWindow(Window_LogList, true); }

void CloseAwardFilter() {
  CloseWindow(Window_AwardFilter);
  EnableButton(Menu_AwardFilter);
  SetActiveWindow(Window_Main);
}

void CloseDsn() {
  HideWindow(Window_Dsn, true);
  SetActiveWindow(static_cast<int>(GetGadgetData(Gadget_DsnCombo)));
}

void CloseMySqlLog() { HideWindow(Window_MySqlLog, true); }

void CloseGridMap() {
  HideWindow(Window_GridMap, true);
  SetGadgetState(Gadget_GridMapImage, -1);
  SetActiveWindow(Window_Main);
}

void CloseAwardRequest() {
  UnbindGadgetEvent(Gadget_AwardRequestPaste, OnAwardRequestPaste);
  UnbindGadgetEvent(Gadget_AwardRequestCancel, OnAwardRequestCancel);
  UnbindGadgetEvent(Gadget_AwardRequestApply, OnAwardRequestApply);
  CloseWindow(Window_AwardRequest);
}

void CloseGridMapLarge() {
  UnbindGadgetEvent(Gadget_GridMapZoomIn, OnGridMapZoomIn);
  UnbindGadgetEvent(Gadget_GridMapZoomOut, OnGridMapZoomOut);
  UnbindGadgetEvent(Gadget_GridMapSaveImage, SaveGridMapImage);
  UnbindGadgetEvent(Gadget_GridMapCanvas, OnGridMapCanvas);
  UserData->Zoomfaktor = 1;
  CloseWindow(Window_GridMapLarge);
  SetActiveWindow(Window_Main);
}

const ActionRow kCloseTable[] = {
    {Window_Main, CloseMain},
    {Window_UserData, CloseUserData},
    {Window_About, CloseAbout},
    {Window_Splash, CloseSplash},
    {Window_Language, CloseLanguage},
    {Window_MyAwards, CloseMyAwards},
    {Window_AwardCheckQuestion, CloseApplicationQuestion},
    {Window_Thanks, CloseThanks},
    {Window_Statistics, CloseStatistics},
    {Window_ContinentStatistics, CloseContinentStatistics},
    {Window_Update, CloseUpdate},
    {Window_LogList, CloseLogList},
    {Window_AwardFilter, CloseAwardFilter},
    {Window_Dsn, CloseDsn},
    {Window_MySqlLog, CloseMySqlLog},
    {Window_GridMap, CloseGridMap},
    {Window_AwardRequest, CloseAwardRequest},
    {Window_GridMapLarge, CloseGridMapLarge},
};

// ---------------------------------------------------------------- menu and item-bar commands

void MenuOpenStandardLog() {
  if (!RefusedWhileChecking()) S().OpenLog(0);
}
void MenuPopupLogTypes() { PopupUnderButton(PopupMenu_LogTypes, Menu_OpenLog); }
// The online award check writes the awards' selection and the profile's own
// awards, which a running check reads; a choice of it still on its way as the
// toolbar went busy waits for the check too.
void MenuCheckMyAwards() {
  if (!RefusedWhileBusy()) S().CheckMyAwards();
}
void MenuPopupExport() { PopupUnderButton(PopupMenu_Export, Menu_Export); }
void MenuExit() { Paths->Quit = 1; }
void MenuUserData() {
  if (RefusedWhileBusy()) return;
  DisableButton(Menu_UserData);
  S().OpenUserWindow();
}
void MenuUpdate() {
  if (RefusedWhileBusy()) return;
  DisableButton(Menu_Update);
  S().CheckDataPacks(Window_Main, 1);  // re-enables the button
}
void MenuMyAwards() {
  if (ProgramState->TVE == 0) DisableButton(Menu_MyAwards);
  S().BuildMyAwardsWindow();
}
void MenuPopupManagers() { PopupUnderButton(PopupMenu_Managers, Menu_Managers); }
void MenuPopupStatistics() { PopupUnderButton(PopupMenu_Statistics, Menu_Statistics); }
void MenuPopupClub() { PopupUnderButton(PopupMenu_Club, Menu_SelectClub); }
void MenuAwardFilter() {
  DisableButton(Menu_AwardFilter);
  S().BuildDeselectAwardsWindow();
}
void MenuGoogleEarth() { S().OpenGoogleEarth(); }
void MenuPopupHelp() { PopupUnderButton(PopupMenu_Help, Menu_Help); }
void MenuPopupLinks() { PopupUnderButton(PopupMenu_Links, Menu_Links); }
void MenuPopupLanguage() { PopupUnderButton(PopupMenu_Language, Menu_Language); }
void MenuAbout() {
  DisableButton(Menu_About);
  S().BuildAboutWindow();
}
void MenuDonate() { OpenAddress(SiteConfig_String("DonationUrl")); }
void MenuPopupAwardDownload() { PopupUnderButton(PopupMenu_AwardDownload, Menu_AwardDownload); }
void MenuLanguageWindow() {
  if (!RefusedWhileBusy()) S().OpenLanguageWindow();
}
void MenuStatistics(int64_t swl) {
  ProgramState->swl = swl;
  S().BuildStatisticsWindow();
}
void MenuStatisticsHam() { MenuStatistics(2); }
void MenuStatisticsSwl() { MenuStatistics(1); }
void MenuStatisticsAll() { MenuStatistics(0); }
void MenuExportAdif() { S().ExportAdif("3.1.4"); }
void MenuExportAdx() { S().ExportAdx("3.1.4"); }
void MenuAwardRequestNew() { S().BuildAwardRequestWindow(UserData->unAwd, 1); }
void MenuAwardRequestAgain() { S().BuildAwardRequestWindow(UserData->unAwd, 0); }

const ActionRow kMenuTable[] = {
    {Menu_OpenStandardLog, MenuOpenStandardLog},
    {Menu_OpenLog, MenuPopupLogTypes},
    {Menu_CheckMyAwards, MenuCheckMyAwards},
    {Menu_Export, MenuPopupExport},
    {Menu_Exit, MenuExit},
    {Menu_UserData, MenuUserData},
    {Menu_Update, MenuUpdate},
    {Menu_MyAwards, MenuMyAwards},
    {Menu_Managers, MenuPopupManagers},
    {Menu_Statistics, MenuPopupStatistics},
    {Menu_SelectClub, MenuPopupClub},
    {Menu_AwardFilter, MenuAwardFilter},
    {Menu_GoogleEarth, MenuGoogleEarth},
    {Menu_Help, MenuPopupHelp},
    {Menu_Links, MenuPopupLinks},
    {Menu_Language, MenuPopupLanguage},
    {Menu_About, MenuAbout},
    {Menu_Donate, MenuDonate},
    {Menu_AwardDownload, MenuPopupAwardDownload},
    {Menu_LanguageWindow, MenuLanguageWindow},
    {Menu_StatisticsHam, MenuStatisticsHam},
    {Menu_StatisticsSwl, MenuStatisticsSwl},
    {Menu_StatisticsAll, MenuStatisticsAll},
    {Menu_ExportAdif, MenuExportAdif},
    {Menu_ExportAdx, MenuExportAdx},
    {Menu_AwardRequestNew, MenuAwardRequestNew},
    {Menu_AwardRequestAgain, MenuAwardRequestAgain},
    // Menu_Star (42) has no action.
};

void RunLogTypeItem(const LogTypeMenuItem& item) {
  if (RefusedWhileChecking()) return;
  switch (item.action) {
    case LogMenu_OpenLog: S().OpenLog(item.logType); break;
    case LogMenu_DsnHrd: S().BuildDsnWindow(Window_Main, 0); break;
    case LogMenu_DsnMixw: S().BuildDsnWindow(Window_Main, 1); break;
    case LogMenu_MySqlLog: S().BuildMySqlLogWindow(0); break;
  }
}

void OnMenu() {
  const int id = CurrentMenu;
  if (RunAction(kMenuTable, id)) return;
  if (id >= Menu_ClubFirst && id < Menu_ClubFirst + ClubCount) {
    if (id != Menu_ClubFirst + Club_30MDG) S().SelectClub(id - Menu_ClubFirst);
    return;
  }
  if (const std::string address = AwardDownloadAddress(id); !address.empty()) return OpenAddress(address);
  for (const LogTypeMenuItem& item : LogTypeMenuItems())
    if (item.id == id) return RunLogTypeItem(item);
  if (id >= Menu_LinkFirst && id <= 109) {
    const auto& links = Dictionaries->Links;
    const auto it = links.find("ctxLink" + std::to_string(id - 90));
    if (it != links.end()) OpenAddress(it->second);
  }
  // Language, help and manager items have handlers bound to them.
}

void OnCloseWindow() { RunAction(kCloseTable, CurrentWindow); }

void OnCustomEvent() { RunAction(kCustomEvents, CurrentEvent); }

}  // namespace

std::string AwardDownloadAddress(int menuId) {
  for (const AwardDownloadItem& row : AwardDownloadItems()) {
    if (row.id != menuId) continue;
    const auto& links = Dictionaries->Links;
    const auto it = links.find("ctxLink7");
    const std::string base = it == links.end() ? std::string() : it->second;
    // Profile values are encoded so they cannot add or change query parameters.
    return base + row.page + "?call=" + PercentEncode(UserData->RazE) + "&id=" + PercentEncode(UserData->DownloadID);
  }
  return {};
}

namespace {

constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP};
volatile std::sig_atomic_t g_endSignal = 0;
bool g_catching = false;
struct sigaction g_earlier[std::size(kEndSignals)];

void OnEndSignal(int) { g_endSignal = 1; }

}  // namespace

void MainLoop_CatchEndSignals() {
  g_endSignal = 0;
  if (g_catching) return;
  struct sigaction sa {};
  sa.sa_handler = OnEndSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  for (size_t i = 0; i < std::size(kEndSignals); ++i) sigaction(kEndSignals[i], &sa, &g_earlier[i]);
  g_catching = true;
}

void MainLoop_ReleaseEndSignals() {
  if (!g_catching) return;
  for (size_t i = 0; i < std::size(kEndSignals); ++i) sigaction(kEndSignals[i], &g_earlier[i], nullptr);
  g_catching = false;
}

namespace {

// Under a requester's own loop the main loop turns on: a check's next steps,
// its results and a worker's texts come behind the box, while the user's input
// waits for the answer. The code that asked finds its event as it left it.
// Once the program ends nothing more is dispatched: the shut-down waits for
// its workers.
void TurnUnderRequester() {
  if (Paths->Quit == 1 || Worker_CancelRequested()) return;
  const auto asked = std::tuple{CurrentEvent, CurrentGadget, CurrentEventType, CurrentWindow,
                                CurrentMenu,  CurrentEventData, CurrentTimer};
  // Events that came meanwhile, a few milliseconds' worth: the requester answers input between.
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(8);
  do {
    MainLoop_Turn(0);
  } while (CurrentEvent != Event_None && Paths->Quit != 1 && std::chrono::steady_clock::now() < until);
  std::tie(CurrentEvent, CurrentGadget, CurrentEventType, CurrentWindow, CurrentMenu, CurrentEventData,
           CurrentTimer) = asked;
}

}  // namespace

bool MainLoop_Turn(int timeoutMs) {
  Gui_TurnUnderRequesters(TurnUnderRequester);
  CurrentEvent = WaitWindowEvent(timeoutMs);
  CurrentGadget = EventGadget();
  CurrentEventType = EventType();
  CurrentWindow = EventWindow();
  CurrentMenu = EventMenu();
  CurrentEventData = EventData();
  CurrentTimer = EventTimer();
  switch (CurrentEvent) {
    case Event_None: break;
    case Event_Timer: OnTimer(); break;
    case Event_CloseWindow: OnCloseWindow(); break;
    case Event_Menu: OnMenu(); break;
    case Event_Gadget: S().GadgetEvent(); break;
    default: OnCustomEvent(); break;
  }
  EndCheckOnceDone();
  if (g_endSignal) Paths->Quit = 1;
  return Paths->Quit != 1;
}

void RunMainLoop() {
  while (MainLoop_Turn(10)) {
  }
}
