#include "app/StartUp.h"

#include "catalogue/Catalogue.h"
#include "checkdb/CheckDatabase.h"
#include "platform/gui/Gui.h"
#include "profile/Profile.h"
#include "core/gui/GuiRecords.h"
#include "core/gui/GuiUtilities.h"
#include "core/GlobalRecords.h"
#include "app/SettingsUpgrade.h"
#include "core/Settings.h"
#include "core/Utilities.h"
#include "ui/LogSources.h"
#include "ui/Windows.h"

#include <string>
#include <vector>


namespace {

void OpenSplashWindow() {
  const int textHeight = GuiMetrics ? GuiMetrics->TextHeight : 20;
  if (!OpenWindow(Window_Splash, 0, 0, 300, textHeight + 22, "Trophycheck",
                  WindowFlag_BorderLess | WindowFlag_ScreenCentered | WindowFlag_Invisible))
    return;  // start-up goes on without a splash window
  ProgressBarGadget(Gadget_SplashProgress, 0, textHeight + 2, 300, 20, 0, 100);
  TextGadget(Gadget_SplashText, 0, 2, 300, textHeight, "", TextFlag_Center);
}
}  // namespace

int StartUp() {
  if (!IsWindow(Window_Splash)) OpenSplashWindow();
  HideWindow(Window_Splash, false);
  if (CheckDataPacks(Window_Splash, 0) == 2) {
    // The server names another program release: the update window stands
    // alone until it is closed, and the start-up goes on from there.
    if (IsWindow(Window_Update)) HideWindow(Window_Update, false);
    HideWindow(Window_Splash, true);
    return 0;
  }
  return FinishStartUp();
}

int FinishStartUp() {
  if (IsWindow(Window_Splash)) HideWindow(Window_Splash, false);  // the import shows its progress there
  std::vector<std::string> unreadPacks;
  ImportAwardData(Window_Splash, &unreadPacks);
  // A pack that could be neither read nor fetched again: the checks run without its data.
  if (const std::string text = UnreadPacksMessage(unreadPacks); !text.empty())
    ShowMessage(LangText("[windows]_winerror"), text, 48, 0, 256);
  // A site setting the views need, left empty by the installation: said once per run.
  std::string problem;
  KrvCesaStationCall(&problem);
  if (!problem.empty()) ShowMessage("Trophycheck", problem, 0x30, 0, 0);
  LoadSettings();
  RefreshMembershipData();
  ApplyUserProfile();
  BuildMainWindow();
  // HideAceInstall comes with the settings the profile applies, so the offer follows them.
  if (ProgramState->HideAceInstall == 0) CheckAccessDriver();
  return 0;
}
