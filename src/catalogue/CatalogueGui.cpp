// The catalogue's progress display on the program's windows: the splash window
// at start-up, the main window's status bar and progress bar after it.
#include "catalogue/CatalogueInternal.h"

#include "platform/gui/Gui.h"
#include "profile/Profile.h"
#include "core/Constants.h"
#include "core/gui/GuiUtilities.h"

namespace {

int ProgressGadget(int win) { return win == Window_Splash ? Gadget_SplashProgress : Gadget_MainProgress; }

}  // namespace

void catalogue::ShowProgressText(int win, const std::string& text) {
  if (win == Window_Splash)
    SetGadgetText(Gadget_SplashText, text);
  else
    StatusBarText(StatusBar_Main, StatusField_Message, text, StatusFlag_BorderLess);
}
void catalogue::SetProgress(int win, int64_t state) { SetGadgetState(ProgressGadget(win), state); }
void catalogue::SetProgressMaximum(int win, int64_t maximum) {
  SetGadgetAttribute(ProgressGadget(win), GadgetAttr_Maximum, maximum);
}
void catalogue::PollEvents() { WindowEvent(); }
void catalogue::HideSplash() {
  if (IsWindow(Window_Splash)) HideWindow(Window_Splash, true);
}

void Catalogue_Install() {
  Profile_Hooks.ApplyAwardSelection = [] { ApplyAwardSelection(); };
}
