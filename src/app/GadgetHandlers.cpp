// Gadget events without a bound handler: award-filter boxes, the profile
// window, statistics buttons, question and thanks buttons, the About window's
// mail link and the language window's buttons. The gadget number alone
// selects the handler.
#include "app/GadgetHandlers.h"

#include "platform/Process.h"
#include "platform/SystemFacts.h"
#include "platform/gui/Gui.h"
#include "platform/gui/Requesters.h"
#include "app/CrashHandler.h"
#include "app/LanguageMenu.h"
#include "core/GlobalRecords.h"
#include "core/gui/Workers.h"
#include "profile/Profile.h"
#include "ui/AwardActions.h"
#include "ui/Statistics.h"
#include "core/Utilities.h"

namespace {

constexpr int Gadget_StatisticsClose = 499;
// Continent buttons of the statistics window 8.
constexpr int Gadget_ContinentAfrica = 485;
constexpr int Gadget_ContinentAsia = 486;
constexpr int Gadget_ContinentEurope = 487;
constexpr int Gadget_ContinentNorthAmerica = 488;
constexpr int Gadget_ContinentOceania = 489;
constexpr int Gadget_ContinentSouthAmerica = 490;
constexpr int Gadget_ContinentWorld = 491;

struct ContinentRow {
  int gadget;
  const char* key;
};
const ContinentRow kContinents[] = {
    {Gadget_ContinentAfrica, "[statistics]_africa"},
    {Gadget_ContinentAsia, "[statistics]_asia"},
    {Gadget_ContinentEurope, "[statistics]_europe"},
    {Gadget_ContinentNorthAmerica, "[statistics]_northamerica"},
    {Gadget_ContinentOceania, "[statistics]_oceania"},
    {Gadget_ContinentSouthAmerica, "[statistics]_southamerica"},
    {Gadget_ContinentWorld, "[statistics]_world"},
};

// Step 1: a box of the award filter window deselects (or selects again) one award.
// Until a check's results are shown its evaluation reads the selection from the
// award table: the click is refused in a box, and the box shows the selection
// as it stands.
void ToggleAwardFilterBox(int gadget) {
  for (auto& [clubKey, group] : UserData->Status) {
    for (auto& [name, entry] : group.ex) {
      if (entry.GadgetID != gadget) continue;
      if (Worker_CheckResultsDue()) {
        SetGadgetState(gadget, entry.Status);
        Gui_MessageBoxOver(Window_AwardFilter, LangText("[windows]_wininfo"),
                           "A log is being checked. Choose the award again once its results are shown.",
                           MB_IconInformation);
        return;
      }
      entry.Status = entry.Status ? 0 : 1;
      // Club keys and award indexes come from the profile file: out of range, the table is left alone.
      if (IsNumeric(clubKey))
        if (panel* p = AwardPanel(*Clubs, std::stoll(clubKey), entry.AwdsIndex)) p->check = entry.Status;
      UpdateUserProfileFile();
      break;
    }
  }
}

void OpenAboutMail() {
  const std::string body = std::string("\r\n\r\n") + "*** " + ProgramState->title + ProgramState->SWV + " (" +
                           PackDateText(ProgramState->UED) + ")\r\n*** " + ProgramState->OSVersion +
                           "\r\n*** Log type: " + std::to_string(UserData->logprogramid) +
                           "\r\n*** awdn.zBin: " + PackDateText(ProgramState->AwardDate) +
                           "\r\n*** zones.zBin: " + PackDateText(ProgramState->ZoneDate) + "\r\n" +
                           CpuAndMemoryLine(CpuName(), TotalMemoryBytes());
  const std::string link = SupportMailLink("[TRCK] Bug report", body);
  if (!link.empty()) OpenURL(link);
}

void OpenContinent(int gadget) {
  if (ProgramState->TVE != 0) return;
  for (const ContinentRow& row : kContinents)
    if (row.gadget == gadget) BuildContinentStatisticsWindow(LangText(row.key));
}

}  // namespace

void DispatchGadgetEvent() { HandleGadgetEvent(EventWindow(), EventGadget(), EventType()); }

void HandleGadgetEvent(int window, int gadget, int eventType) {
  const bool click = eventType == EventType_LeftClick;
  // 1. Award-filter boxes.
  if (click && window == Window_AwardFilter && IsWindow(Window_AwardFilter)) ToggleAwardFilterBox(gadget);
  // 2. and the profile window's rows: the profile window's own handler.
  if (HandleUserWindowEvent(window, gadget, eventType)) return;
  if (!click) return;
  // 3. The other windows.
  switch (gadget) {
    case Gadget_AboutMail: OpenAboutMail(); return;
    case Gadget_LanguageCancel:
    case Gadget_LanguageDelete: OnLanguageWindowButton(gadget); return;
    case Gadget_StatisticsClose: PostEvent(Event_CloseWindow, Window_Statistics, Gadget_StatisticsClose); return;
    case Gadget_QuestionNo:
      DisableGadget(Gadget_Apply, true);
      RemoveWindowTimer(Window_AwardCheckQuestion, Timer_QuestionCountdown);
      // Unbound now, not at the close: a last tick taken just before this No has
      // already queued the count-down's Yes, which must find nothing to send.
      UnbindGadgetEvent(Gadget_QuestionYes, OnApplyAwardYes);
      PostEvent(Event_CloseWindow, Window_AwardCheckQuestion, Gadget_QuestionNo);
      return;
    case Gadget_ThanksClose: PostEvent(Event_CloseWindow, Window_Thanks, Gadget_ThanksClose); return;
    default: OpenContinent(gadget); return;
  }
}
