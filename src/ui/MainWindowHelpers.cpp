// Helpers around the main window: the toolbar's busy state, the size
// handler and the shared list dialog.
#include "ui/MainWindow.h"

#include "controls/ItemBar.h"
#include "controls/TabBar.h"
#include "core/Constants.h"
#include "core/GlobalRecords.h"
#include "platform/gui/Gui.h"
#include "ui/Windows.h"

namespace {

// Buttons that must wait while a log is read and checked (the my-awards button only while TVE is 0).
constexpr int kBusyButtons[] = {Menu_OpenStandardLog, Menu_OpenLog,      Menu_CheckMyAwards, Menu_MyAwards,
                                Menu_Statistics,      Menu_AwardFilter, Menu_Managers};

}  // namespace

int SetToolbarBusy(int state) {
  for (int id : kBusyButtons) SetToolbarButton(id, state);
  if (state == 0) KeepShownWindowButtonsOff();
  return 0;
}

void KeepShownWindowButtonsOff() {
  // A second opening would replace a window the user still works in.
  if (IsWindow(Window_MyAwards) && ProgramState->TVE == 0) SetToolbarButton(Menu_MyAwards, 1);
  if (IsWindow(Window_Statistics) && !IsWindowHidden(Window_Statistics)) SetToolbarButton(Menu_Statistics, 1);
}

void OnMainWindowSize() {
  if (GetWindowState(Window_Main) == WindowState_Minimize) return;
  IBG_Resize(ProgramState->hTb, WindowWidth(Window_Main), Gui_Ignore, Gui_Ignore, Gui_Ignore);
  for (int club = 0; club < ClubCount; ++club) TabBar_Update(Gadget_ResultFirst + club);
}

int BuildListDialog(const std::string& title) {
  if (!IsWindow(Window_LogList) &&
      OpenWindow(Window_LogList, 0, 0, 300, 200, title,
                 WindowFlag_SystemMenu | WindowFlag_Tool | WindowFlag_ScreenCentered | WindowFlag_Invisible)) {
    ListIconGadget(Gadget_LogList, 0, 0, 300, 150, "Log", 150,
                   ListIconFlag_CheckBoxes | ListIconFlag_MultiSelect | ListIconFlag_GridLines);
    ButtonGadget(Gadget_LogListOk, 10, 165, 75, 25, "OK");
    ButtonGadget(Gadget_LogListCancel, 215, 165, 75, 25, "Cancel");
  }
  HideWindow(Window_LogList, true);
  return 0;
}
