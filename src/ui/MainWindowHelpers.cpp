// Helpers around the main window: the toolbar's busy state, the size
// handler, pictures scaled to the display and the shared list dialog.
#include "ui/MainWindow.h"

#include "controls/ItemBar.h"
#include "controls/TabBar.h"
#include "core/Constants.h"
#include "core/GlobalRecords.h"
#include "platform/gui/Drawing.h"
#include "ui/Windows.h"

#include <cmath>

namespace {

// Buttons that must wait while a log is read and checked (the my-awards button only while TVE is 0).
constexpr int kBusyButtons[] = {Menu_OpenStandardLog, Menu_OpenLog,      Menu_CheckMyAwards, Menu_MyAwards,
                                Menu_Statistics,      Menu_AwardFilter, Menu_Managers};

// A size in logical pixels scaled to the display, halves away from zero.
int Scaled(int size) { return static_cast<int>(std::lround(size * DpiScale())); }

}  // namespace

int SetToolbarBusy(int state) {
  for (int id : kBusyButtons) SetToolbarButton(id, state);
  return 0;
}

void OnMainWindowSize() {
  if (GetWindowState(Window_Main) == WindowState_Minimize) return;
  IBG_Resize(ProgramState->hTb, WindowWidth(Window_Main), Gui_Ignore, Gui_Ignore, Gui_Ignore);
  for (int club = 0; club < ClubCount; ++club) TabBar_Update(Gadget_ResultFirst + club);
}

int CatchScaledImage(int image, const void* data, size_t size) {
  const int result = CatchImage(image, data, size);
  if (!result) return 0;
  const int number = image == Gui_Any ? result : image;
  const int width = Scaled(ImageWidth(number)), height = Scaled(ImageHeight(number));
  if (width != ImageWidth(number) || height != ImageHeight(number)) ResizeImage(number, width, height, true);
  return result;
}

int CatchSquareImage(const void* data, size_t size) {
  const int side = Scaled(150);
  const int square = CreateImage(Gui_Any, side, side, ImageDepth_24, Gui_SystemColor(SysColor_Menu) | 0xFF000000u);
  if (!square) return 0;
  const int picture = CatchScaledImage(Gui_Any, data, size);
  if (picture && StartDrawing(ImageOutput(square))) {
    DrawAlphaImage(picture, 0, 0);  // transparent parts show the menu colour
    StopDrawing();
  }
  if (picture) FreeImage(picture);
  return square;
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
