// The catalogue's progress display and message boxes on the program's windows.
#include "catalogue/Catalogue.h"

#include "platform/gui/Gui.h"
#include "profile/Profile.h"
#include "core/Constants.h"
#include "core/gui/GuiUtilities.h"

namespace {

void ProgressText(int win, const std::string& text) {
  if (win == Window_Splash)
    SetGadgetText(Gadget_SplashText, text);
  else
    StatusBarText(StatusBar_Main, StatusField_Message, text, StatusFlag_BorderLess);
}
int ProgressGadget(int win) { return win == Window_Splash ? Gadget_SplashProgress : Gadget_MainProgress; }
void ProgressState(int win, int64_t state) { SetGadgetState(ProgressGadget(win), state); }
void ProgressMaximum(int win, int64_t maximum) { SetGadgetAttribute(ProgressGadget(win), GadgetAttr_Maximum, maximum); }
void Poll() { WindowEvent(); }
void HideSplash() {
  if (IsWindow(Window_Splash)) HideWindow(Window_Splash, true);
}

}  // namespace

void Catalogue_Install() {
  Profile_Hooks.ApplyAwardSelection = [] { ApplyAwardSelection(); };
  CatalogueHooks& h = Catalogue_Hooks;
  if (!h.ProgressText) h.ProgressText = ProgressText;
  if (!h.ProgressState) h.ProgressState = ProgressState;
  if (!h.ProgressMaximum) h.ProgressMaximum = ProgressMaximum;
  if (!h.PollEvents) h.PollEvents = Poll;
  if (!h.HideSplash) h.HideSplash = HideSplash;
  if (!h.ShowMessage) h.ShowMessage = ShowMessage;
  if (!h.ApplyUserProfile) h.ApplyUserProfile = ApplyUserProfile;
}
