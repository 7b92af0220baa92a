// Resetting the main window and the results before a new log is read, and
// after a profile was saved.
#include "ui/LogSources.h"
#include "ui/MainWindow.h"

#include "checkdb/CheckDatabase.h"
#include "controls/ItemBar.h"
#include "controls/TabBar.h"
#include "core/Constants.h"
#include "core/GlobalRecords.h"
#include "core/Utilities.h"
#include "evaluation/CheckLog.h"
#include "platform/gui/Gui.h"
#include "profile/Profile.h"
#include "ui/ApplyAward.h"
#include "ui/GridMaps.h"
#include "ui/Images.h"
#include "ui/ResultActions.h"

namespace {

// The result area: tab bars up to Gadget_ResultLast, then the editor and the result buttons.
constexpr int kResultAreaLast = Gadget_WorkedGrids;
// The export button's place on the main item bar.
constexpr int kExportItem = 3;

}  // namespace

void ClearCheckResults() {
  ResetAwardTable();
  for (TextMap& squares : Dictionaries->WorkedGrids) squares.clear();
  for (TextMap* squares : {&Dictionaries->WorkedAgbGrids, &Dictionaries->WorkedUsGrids,
                           &Dictionaries->WorkedWugsaGrids, &Dictionaries->WorkedRuGrids})
    squares->clear();
  ForgetGridMapImages();
  Lists->WorkedRows.clear();
  for (int club = 0; club < ClubCount; ++club) {
    UserData->newAwards[club].clear();
    CurrentLogSource->TabStates[club].clear();
  }
  UserData->AwdsCount = 0;
}

void ResetForNewLog() {
  const std::string today = FormatDate("%yyyy%mm%dd", DateNow());
  const std::string cutoff = FormatDate("%yyyy%mm%dd", DateNow() - 14 * 86400LL);
  WithdrawApplicationQuestion();
  if (ProgramState->ldb) CloseCheckDatabase(false);
  IBG_DisableItem(ProgramState->hTb, kExportItem, 1);
  ClearCheckResults();
  for (int gadget = Gadget_ResultFirst; gadget <= kResultAreaLast; ++gadget) {
    HideGadget(gadget, true);
    if (gadget <= Gadget_ResultLast) TabBar_ClearItems(gadget);
  }
  HideGadget(Gadget_ClubLogo, false);
  HideGadget(Gadget_ClubPage, false);
  HideGadget(Gadget_ClubChooser, true);
  // The editor moves back to the top of the result area; its bottom edge stays.
  ResultEditorUnderFirstRow();
  ResultButtonsOnSummary();
  AgeAwardStatuses(UserData->Awards, cutoff, today);
  // My awards and the statistics lose what the last check worked.
  FollowClubSelection();
}

void ResetMainWindow() {
  StatusBarImage(StatusBar_Main, StatusField_Flag, static_cast<int>(ImageByName(UserData->LanguageID).Image),
                 StatusFlag_BorderLess | StatusFlag_Center);
  StatusBarText(StatusBar_Main, StatusField_Message, "");
  SetWindowTitle(Window_Main, MainWindowTitle());
  // The results of the last log belonged to the profile before; so did its
  // check database, which goes with them.
  KeepApplicationQuestionAfterProfileSave();
  // The award selection shown is the profile's before, its boxes those of the record replaced.
  CloseWindow(Window_AwardFilter);
  ClearCheckResults();
  if (ProgramState->ldb && ProgramState->ldbrows > 0) {
    CloseCheckDatabase(true);
    ProgramState->ldbrows = 0;
    for (int gadget = Gadget_ResultFirst; gadget <= Gadget_ResultLast; ++gadget) {
      TabBar_ClearItems(gadget);
      HideGadget(gadget, true);
    }
    SetGadgetText(Gadget_ResultEditor, "");
    ResultEditorUnderFirstRow();
    SetGadgetText(Gadget_OperatingTime, "");
    for (int gadget = Gadget_ResultEditor; gadget <= kResultAreaLast; ++gadget) HideGadget(gadget, true);
  }
  // No club is selected: the chooser, and the toolbar as at start.
  UserData->krvcdg = -1;
  HideGadget(Gadget_ClubChooser, false);
  HideGadget(Gadget_ClubPage, true);
  const int64_t bar = ProgramState->hTb;
  IBG_SetItemImage(bar, static_cast<int>(ImageByName("CheckGrey").Image), ToolbarButtonNumber(Menu_CheckMyAwards));
  IBG_SetItemImage(bar, static_cast<int>(ImageByName("krv24").Image), ToolbarButtonNumber(Menu_SelectClub));
  for (const ToolbarItem& item : ToolbarItems())
    if (item.kind == Toolbar_Button && item.disabledAtBuild) SetToolbarButton(item.menuId, 1);
  const int star = ToolbarButtonNumber(Menu_Star);
  IBG_SetItemImage(bar, static_cast<int>(ImageByName("Stargrey").Image), star);
  IBG_SetItemText(bar, "", star, 1);
  FollowClubSelection();
}
