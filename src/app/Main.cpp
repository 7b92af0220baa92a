#include "app/Main.h"

#include "catalogue/Catalogue.h"
#include "checkdb/CheckDatabase.h"
#include "controls/TabBar.h"
#include "controls/WindowAnchors.h"
#include "controls/WindowGeometry.h"
#include "net/ServerDownloads.h"
#include "platform/KnownFolders.h"
#include "platform/gui/Gui.h"
#include "platform/gui/Requesters.h"
#include "platform/gui/WorkerQueue.h"
#include "profile/Profile.h"
#include "profile/ProfileStore.h"
#include "app/CrashHandler.h"
#include "core/gui/GuiRecords.h"
#include "core/gui/GuiUtilities.h"
#include "app/LanguageMenu.h"
#include "app/MainLoop.h"
#include "core/GlobalRecords.h"
#include "core/CoreHooks.h"
#include "app/StartUp.h"
#include "app/SystemInfo.h"
#include "core/Utilities.h"
#include "core/gui/Workers.h"
#include "ui/Credits.h"
#include "ui/Images.h"
#include "ui/LogSources.h"
#include "ui/DataSourceWindow.h"
#include "ui/ProfileMysqlTab.h"
#include "ui/MainWindow.h"
#include "ui/Windows.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int g_instanceLock = -1;

// One instance per data folder: two would share the profiles and the check database.
bool LockDataFolder() {
  const std::string folder = Folder_Data() + "KRV/";
  Path_MakeFolders(folder);
  const std::string path = folder + "trophycheck.lock";
  g_instanceLock = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (g_instanceLock < 0) return true;  // no lock file possible: run unguarded rather than not at all
  if (flock(g_instanceLock, LOCK_EX | LOCK_NB) == 0) return true;
  close(g_instanceLock);
  g_instanceLock = -1;
  return false;
}

void UnlockDataFolder() {
  if (g_instanceLock < 0) return;
  close(g_instanceLock);
  g_instanceLock = -1;
}

void EnableUpdateButton() { SetToolbarButton(Menu_Update, 0); }
void RetranslateForProfile(const std::string& code) { RetranslateUI(code); }

// Build date shown in reports and stored in the settings file: the program file's time.
std::string ProgramFileDate() {
  struct stat st {};
  if (stat("/proc/self/exe", &st) != 0) return {};
  const time_t t = st.st_mtime;
  struct tm local {};
  localtime_r(&t, &local);
  return FormatDateText(MakeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                 local.tm_min, local.tm_sec));
}

// Start-up may run again in one process (tests): a record is replaced, not leaked.
template <class T>
void Renew(T*& record, T* fresh) {
  delete record;
  record = fresh;
}

}  // namespace

void InstallServices() {
  // The profile window's log tab and a profile's save reach the user interface and the app.
  Profile_Hooks.ListMySqlDatabases = UserWindow_ListMySqlDatabases;
  Profile_Hooks.ListMySqlTables = UserWindow_ListMySqlTables;
  Profile_Hooks.ListMySqlSource = UserWindow_ListMySqlSource;
  Profile_Hooks.SelectWavelogStation = UserWindow_SelectWavelogStation;
  Profile_Hooks.OnSaveMySqlLogSource = UserWindow_SaveMySqlLogSource;
  Profile_Hooks.ReadDsnList = ReadDsnList;
  Profile_Hooks.OnUserLogFields = [] { OnUserLogFields(); };
  Profile_Hooks.ChooseStandardLog = ChooseStandardLog;
  Profile_Hooks.RetranslateUI = RetranslateForProfile;
  Profile_Hooks.ResetMainWindow = ResetMainWindow;
  Profile_Hooks.FillCreditsList = [] { FillCreditsList(); };
  // The update command's main-window steps.
  Catalogue_Hooks.EnableUpdateButton = EnableUpdateButton;
  Catalogue_Hooks.ResetMainWindow = ResetMainWindow;
  Catalogue_Install();
  // The core fetches missing language files through the network client.
  Core_Hooks.DownloadLanguageFiles = DownloadLanguageFiles;
  // The main window builds the app's language menu with its own.
  Ui_Hooks.BuildLanguageMenu = BuildLanguageMenu;
}

bool StartProgram() {
  if (!LockDataFolder()) {
    ShowMessage("Trophycheck", "Trophycheck is already running.", 0x30, 0, 0);
    return false;
  }
  // 1. Module-level values.
  DisplayScale = GetDisplayScale();
  Renew(PendingApplication, new ApplicationDraft());
  // 2.-3. Tab-bar module (its auto-repeat thread runs for the life of the process), window geometry.
  TabBar_Initialize();
  Resize_Init();
  // 4. Digests need no set-up here.
  // 5. The global records, in this order.
  Renew(GuiMetrics, CreateGuiMetrics());
  Renew(Paths, CreateAppPaths());
  // A check database that a killed or crashed run left behind: no running
  // program holds it (one that runs beside this one keeps its own).
  RemoveLeftCheckDatabases();
  Renew(Fonts, CreateFontSet());
  Renew(Lists, CreateAppLists());
  Renew(Dictionaries, CreateAppDictionaries());
  Renew(Clubs, CreateClubData());
  Renew(UserData, CreateUserData());
  Renew(ProgramState, CreateProgramState());
  ProgramState->OSVersion = GetOSVersionText();
  ProgramState->OSMajorVersion = GetOSMajorVersion();
  ProgramState->SWDate = ProgramFileDate();
  Renew(CurrentLogSource, CreateLogSource());
  Renew(StandardLogSource, CreateLogSource());
  InstallServices();
  // 6.-8. Crash handler; image codecs and database drivers need no registration here.
  CrashHandler_Install();
  // A signal to end goes the way of Exit, through the shut-down.
  MainLoop_CatchEndSignals();
  // 9. Window-geometry store.
  Resize_OpenStore("Trophycheck", "Trophycheck.reg", "");
  // 10.-11. Language texts, embedded images.
  LoadLanguage();
  CatchAllImages();
  // 12.-13. Splash window, packs, settings, profiles, main window, Access driver offer.
  StartUp();
  // 14. The shared list dialog.
  BuildListDialog("");
  return true;
}

void ShutDownProgram() {
  // Workers still reading, evaluating or counting use the check database: stop them first.
  Worker_StopAll();
  // 1. The check database, open or not: opening a log closes the last one, and
  // that open may have been cancelled or may have failed. Every way out of the
  // program comes here.
  CloseCheckDatabase(true);
  // 2. Gadget numbers of the award selection are given anew when the filter window is built.
  for (auto& [club, group] : UserData->Status)
    for (auto& [name, entry] : group.ex) entry.GadgetID = 0;
  // 3. The profile, over its file (none when no call sign was ever loaded, or
  // its profile was deleted).
  UpdateUserProfileFile();
  // 4. The worker-to-GUI queue.
  ThreadToGUI_Shutdown();
  // 5. Main window geometry.
  Resize_SaveWindow(Window_Main);
  Resize_RemoveWindow(Window_Main);
  UnlockDataFolder();
  MainLoop_ReleaseEndSignals();
  CrashHandler_Uninstall();
}

int MainProgram() {
  // A fresh process after a fault: clean up and end (it never runs the program itself).
  if (const char* report = std::getenv(CrashReportVariable)) {
    const std::string path = report;
    unsetenv(CrashReportVariable);
    InstallServices();
    return CrashHandler_RunReport(path);
  }
  if (!StartProgram()) return 1;
  RunMainLoop();
  ShutDownProgram();
  return 0;
}
