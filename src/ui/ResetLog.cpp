// Resetting the main window and the results before a new log is read.
#include "ui/LogSources.h"

#include "checkdb/CheckDatabase.h"
#include "controls/ItemBar.h"
#include "controls/TabBar.h"
#include "core/Constants.h"
#include "core/GlobalRecords.h"
#include "core/Utilities.h"
#include "evaluation/CheckLog.h"
#include "platform/gui/Gui.h"
#include "profile/Profile.h"

namespace {

// The result area: tab bars up to Gadget_ResultLast, then the editor and the result buttons.
constexpr int kResultAreaLast = Gadget_WorkedGrids;
// The export button's place on the main item bar.
constexpr int kExportItem = 3;
// Editor tops with no, one and two rows of tabs above it.
constexpr int kEditorTop = 64, kEditorTopOneRow = 89, kEditorTopTwoRows = 114;

}  // namespace

void ResetForNewLog() {
  const std::string today = FormatDate("%yyyy%mm%dd", DateNow());
  const std::string cutoff = FormatDate("%yyyy%mm%dd", DateNow() - 14 * 86400LL);
  if (ProgramState->ldb) CloseCheckDatabase(false);
  IBG_DisableItem(ProgramState->hTb, kExportItem, 1);
  Lists->WorkedRows.clear();
  for (int gadget = Gadget_ResultFirst; gadget <= kResultAreaLast; ++gadget) {
    HideGadget(gadget, true);
    if (gadget <= Gadget_ResultLast) TabBar_ClearItems(gadget);
  }
  HideGadget(Gadget_ClubLogo, false);
  HideGadget(Gadget_ClubPage, false);
  HideGadget(Gadget_ClubChooser, true);
  // The editor moves back to the top of the result area; its bottom edge stays.
  const int top = GadgetY(Gadget_ResultEditor);
  if (top == kEditorTopOneRow || top == kEditorTopTwoRows)
    ResizeGadget(Gadget_ResultEditor, Gui_Ignore, kEditorTop, Gui_Ignore,
                 GadgetHeight(Gadget_ResultEditor) + top - kEditorTop);
  for (int club = 0; club < ClubCount; ++club) {
    UserData->newAwards[club].clear();
    CurrentLogSource->TabStates[club].clear();
  }
  UserData->AwdsCount = 0;
  AgeAwardStatuses(UserData->Awards, cutoff, today);
  ResetAwardTable();
}
