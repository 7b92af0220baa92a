// The apply button after every display of an award, and the sort toggle of "WGA".
#include "ui/ResultHeader.h"

#include "core/Constants.h"
#include "core/GlobalRecords.h"
#include "core/Utilities.h"
#include "core/gui/GuiUtilities.h"
#include "platform/gui/Gui.h"
#include "ui/AwardItems.h"

namespace {

// Puts the apply button and the status text in step with the award on display and switches one
// report between two orders. UpdateApplyButton first settles the final state, then picks caption
// and availability, mostly through SetApplyButton; IsCheckAward and the club's own check decide
// which caption applies. ToggleResultSort shares only the editor with it and keeps its state in
// the data value of the sort button.
struct CheckAwardRange {
  int club, first, last;
};
constexpr CheckAwardRange kCheckAwards[] = {
    {Club_KRV, 10, 10}, {Club_KRV, 73, 73}, {Club_KRV, 86, 86}, {Club_30MDG, 39, 39}, {Club_30MDG, 41, 41},
    {Club_FT8DMC, 56, 66},
};

constexpr int8_t kStateApplied = 2;  // applied for: the button stays disabled
constexpr int kSortedAward = 24;  // FT8DMC "WGA"
const char* const kGridCaption = "Grid \xE2\x86\x93";

// Counts matches that do not overlap, resuming behind each one; the searched text must not be
// empty, as the position would then never advance.
int Occurrences(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

void SetApplyButton(const char* key, bool enabled) {
  SetGadgetText(Gadget_Apply, LangText(key));
  DisableGadget(Gadget_Apply, !enabled);
  HideGadget(Gadget_Apply, false);
}

std::string SortedReport(const char* key) {
  panel* p = AwardRecord(Club_FT8DMC, kSortedAward);
  return p ? p->Text[key] : std::string();
}

}  // namespace

bool IsCheckAward(int club, int award) {
  for (const CheckAwardRange& r : kCheckAwards)
    if (r.club == club && award >= r.first && award <= r.last) return true;
  return false;
}

std::string DateSortCaption() { return LangText("[buttons]_date") + " \xE2\x86\x93"; }

int UpdateApplyButton(int8_t state, const std::string& statusText, int club, int award) {
  SetEditorCaret(Gadget_ResultEditor, 0);
  StatusBarText(StatusBar_Main, StatusField_Message, statusText, StatusFlag_BorderLess);
  // A newly reached award is handled as applied for while BadNews is above 0 or the two version
  // values differ; this has to come before the switch.
  if (state == PanelNew_Reached && (UserData->BadNews > 0 || ProgramState->SWVInt != ProgramState->SWV)) state = kStateApplied;
  panel* p = AwardRecord(club, award);
  // Two or more "Results for" in the report disable the button whatever the state was; a single
  // one changes nothing.
  if (p && Occurrences(p->Text["0"], "Results for") > 1) state = kStateApplied;
  const bool check = IsCheckAward(club, award);
  const int64_t selected = UserData->krvcdg;
  // The range test comes first, so a selection such as -1 is never used as an index and counts as
  // not checked.
  const bool clubChecked = selected >= 0 && selected < ClubCount && UserData->checked[static_cast<size_t>(selected)] > 0;
  switch (state) {
    case PanelNew_None:
      if (check) SetApplyButton("[buttons]_check", true);
      else DisableGadget(Gadget_Apply, false);
      break;
    case PanelNew_Reached:
      if (!clubChecked) SetApplyButton("[buttons]_apply", false);
      else SetApplyButton(check ? "[buttons]_check" : "[buttons]_apply", true);
      break;
    case kStateApplied: SetApplyButton("[buttons]_apply", false); break;
    case PanelNew_Sanctioned: SetApplyButton("[buttons]_disqualified", false); break;
    default: break;
  }
  return 0;
}

int ToggleResultSort() {
  // Data 24 means the date order is showing: a click then loads text "1" and stores 0, the next
  // one loads text "0" and stores 24 again.
  if (GetGadgetData(Gadget_DateSort) == kSortedAward) {
    SetGadgetText(Gadget_ResultEditor, SortedReport("1"));
    SetGadgetText(Gadget_DateSort, kGridCaption);
    SetGadgetData(Gadget_DateSort, 0);
  } else {
    SetGadgetText(Gadget_ResultEditor, SortedReport("0"));
    SetGadgetText(Gadget_DateSort, DateSortCaption());
    SetGadgetData(Gadget_DateSort, kSortedAward);
  }
  return 0;
}

void OnToggleResultSort() { ToggleResultSort(); }
