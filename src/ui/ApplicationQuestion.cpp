// The two count-down windows around an award application: the question
// window 6 (Yes presses itself after five seconds) and the thanks window 7
// (closes itself after three). The main loop ticks their timers and handles
// No, Close and their closing.
#include "ui/ApplyAward.h"

#include "core/Constants.h"
#include "core/GlobalRecords.h"
#include "core/Utilities.h"
#include "foundation/Format.h"
#include "platform/gui/Gui.h"
#include "ui/AwardActions.h"
#include "ui/Images.h"

int CountdownSeconds = 0;

namespace {

std::string CountdownCaption(const char* key) {
  return "( " + std::to_string(CountdownSeconds) + " ) " + LangText(key);
}

// Window, picture and text of both windows (500 x 150, centred on the main window).
bool OpenCountdownWindow(int window, const std::string& title, const char* picture, const std::string& text) {
  if (!OpenWindow(window, 0, 0, 500, 150, title, WindowFlag_SystemMenu | WindowFlag_WindowCentered, Window_Main))
    return false;
  ImageGadget(Gui_Any, 18, 18, 64, 64, static_cast<int>(ImageByName(picture).Image));
  TextGadget(Gui_Any, 100, 18, 380, 100, text);
  return true;
}

}  // namespace

int BuildApplicationCheckWindow() {
  const std::string& code = PendingApplication->AwardCode;
  const std::string text = sprintf_Format(LangText("[messages]_msgawardcheck0"), code) + "\n" +
                           LangText("[messages]_msgawardcheck1") + "\n\n" + LangText("[messages]_msgawardcheck2");
  CountdownSeconds = 5;
  if (!OpenCountdownWindow(Window_AwardCheckQuestion, sprintf_Format(LangText("[windows]_appcheck"), code), "quest",
                           text))
    return 0;
  ButtonGadget(Gadget_QuestionYes, 280, 110, 100, 30, CountdownCaption("[buttons]_yes"));
  ButtonGadget(Gadget_QuestionNo, 390, 110, 100, 30, LangText("[buttons]_no"), ButtonFlag_Default);
  SetActiveGadget(Gadget_QuestionNo);
  // Escape says no. The close box keeps its own way: it ends the question without turning Apply off.
  SetWindowCancelGadget(Window_AwardCheckQuestion, Gadget_QuestionNo, CancelFlag_EscapeOnly);
  AddWindowTimer(Window_AwardCheckQuestion, Timer_QuestionCountdown, 1000);
  BindGadgetEvent(Gadget_QuestionYes, OnApplyAwardYes);
  return 0;
}

int BuildThanksWindow(const std::string& awardName) {
  const std::string text =
      sprintf_Format(LangText("[messages]_msgtnxappl"), awardName) + "\r\n" + LangText("[messages]_msgtnxappl1");
  CountdownSeconds = 3;
  if (!OpenCountdownWindow(Window_Thanks, LangText("[messages]_msgtnx"), "info", text)) return 0;
  ButtonGadget(Gadget_ThanksClose, 390, 110, 100, 30, CountdownCaption("[buttons]_close"), ButtonFlag_Default);
  SetActiveGadget(Gadget_ThanksClose);
  AddWindowTimer(Window_Thanks, Timer_ThanksCountdown, 1000);
  return 0;
}
