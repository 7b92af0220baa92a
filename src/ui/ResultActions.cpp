// Result-area actions: the descent through the bars of a selected item, the
// shown award's report and the buttons that go with it.
#include "ui/ResultActions.h"

#include "controls/TabBar.h"
#include "core/Constants.h"
#include "core/GlobalRecords.h"
#include "core/Utilities.h"
#include "foundation/Format.h"
#include "platform/gui/Gui.h"
#include "ui/AwardItems.h"
#include "ui/ResultHeader.h"

#include <string>

namespace {

// Awards with a grid-map button; "WGA" also gets the sort toggle.
struct GridMapAward {
  int club, award;
  const char* code;
};
constexpr GridMapAward kGridMapAwards[] = {
    {Club_FT8DMC, 24, "WGA"},  {Club_FT8DMC, 25, "WVGA2"}, {Club_FT8DMC, 26, "WVGA6"}, {Club_FT8DMC, 83, "WVGA4"},
    {Club_FT8DMC, 278, "WUGSA"}, {Club_FT4DMC, 34, "GSA2"}, {Club_FT4DMC, 35, "GSA6"},  {Club_FT4DMC, 38, "GSA"},
    {Club_KRV, 115, "RGSPA"},  {Club_KRV, 88, "MGSPA"},
};

// What a display adds to the common steps.
enum Extras : int {
  Extra_None = 0,
  Extra_GridMap = 1,          // the grid-map button (and the sort toggle for "WGA") of any listed award
  Extra_GridMapClubBar = 2,   // the same, FT8DMC and FT4DMC awards only
  Extra_GridMapMgspa = 4,     // the same, KRV award 88 only
  Extra_Combinations = 8,     // KRV award 126: the grid-combinations button
  Extra_MembersList = 16,     // KRV award 131: no result-list button, the save button for "L" members
};
constexpr int kKrvExtras = Extra_Combinations | Extra_MembersList;

enum ShowKind { Show_Award, Show_Summary, Show_SaveOnly };

const GridMapAward* GridMapOf(int club, int award, int extras) {
  for (const GridMapAward& g : kGridMapAwards) {
    if (g.club != club || g.award != award) continue;
    if (extras & Extra_GridMap) return &g;
    if ((extras & Extra_GridMapClubBar) && (club == Club_FT8DMC || club == Club_FT4DMC)) return &g;
    if ((extras & Extra_GridMapMgspa) && club == Club_KRV && award == 88) return &g;
  }
  return nullptr;
}

bool KrvNumberEndsInL() { return !UserData->KRVNr.empty() && UserData->KRVNr.back() == 'L'; }

bool RulesLinkExists(panel& p) {
  return p.Rules.count(UserData->LanguageID) > 0 || !p.Rules["en"].empty();
}

void HideBars(int first) {
  for (int g = first; g <= Gadget_ResultLast; ++g) HideGadget(g, true);
}

void MoveEditor(int top) {
  const int old = GadgetY(Gadget_ResultEditor);
  bool known = false;
  for (int t : ResultEditorTops) known = known || t == old;
  if (!known || old == top) return;
  ResizeGadget(Gadget_ResultEditor, Gui_Ignore, top, Gui_Ignore, GadgetHeight(Gadget_ResultEditor) + old - top);
}

void ShowAward(int club, int award, ShowKind kind, int extras) {
  panel* p = AwardRecord(club, award);
  if (!p) return;
  SetGadgetText(Gadget_ResultEditor, p->Text["0"]);
  for (int g = Gadget_SaveResults; g <= Gadget_WorkedGrids; ++g) {
    HideGadget(g, true);
    SetGadgetData(g, award);
  }
  switch (kind) {
    case Show_Summary:
      HideGadget(Gadget_SaveResults, false);
      HideGadget(Gadget_OperatingTime, false);
      break;
    case Show_SaveOnly: HideGadget(Gadget_SaveResults, false); break;
    case Show_Award:
      HideGadget(Gadget_SaveResultList, false);
      HideGadget(Gadget_AwardRules, false);
      DisableGadget(Gadget_AwardRules, !RulesLinkExists(*p));
      break;
  }
  if (kind != Show_Summary) {
    if (const GridMapAward* g = GridMapOf(club, award, extras)) {
      SetGadgetText(Gadget_GridMap, sprintf_Format(LangText("[buttons]_map"), std::string(g->code)));
      HideGadget(Gadget_GridMap, false);
      if (club == Club_FT8DMC && award == 24) {
        SetGadgetText(Gadget_DateSort, DateSortCaption());
        HideGadget(Gadget_DateSort, false);
      }
    }
    if ((extras & Extra_Combinations) && club == Club_KRV && award == 126) HideGadget(Gadget_GridCombinations, false);
    if ((extras & Extra_MembersList) && club == Club_KRV && award == 131) {
      HideGadget(Gadget_SaveResultList, true);
      if (KrvNumberEndsInL()) HideGadget(Gadget_SaveResults, false);
    }
  }
  UpdateApplyButton(static_cast<int8_t>(p->new_), p->apply, club, award);
}

// Shows bar, selects its first item and gives that item's first value; false
// when the bar is empty: the descent then stops without a report.
bool OpenBar(int bar, int64_t* first) {
  HideGadget(bar, false);
  if (TabBar_CountItems(bar) == 0) return false;
  TabBar_SetState(bar, 0);
  *first = TabBar_GetItemData(bar, 0);
  return true;
}

// The last step of a descent: an award is shown, a category ends it silently.
void ShowReached(int club, int64_t value, int extras) {
  if (value >= 0) ShowAward(club, static_cast<int>(value), Show_Award, extras);
}

int RowOf(int gadget) {
  if (gadget < Gadget_Tabs2First) return 1;
  if (gadget < Gadget_Tabs3First) return 2;
  if (gadget < Gadget_Tabs4First) return 3;
  return 4;
}

void SetReadOnly(bool readOnly) { SetGadgetAttribute(Gadget_ResultEditor, GadgetAttr_ReadOnly, readOnly ? 1 : 0); }

// First bar of each row, from the club bars down.
constexpr int kRowFirst[] = {Gadget_ResultFirst, Gadget_Tabs2First, Gadget_Tabs3First, Gadget_Tabs4First};

// A category on a bar of row (1 or 2, counted from 1) opens its bar; a first
// item that is a category again opens the next row too. extras go with an
// award found on the first opened bar.
void Descend(int club, int row, int64_t v, int extras) {
  HideBars(kRowFirst[row]);
  MoveEditor(ResultEditorTops[row]);
  int64_t w = 0;
  if (!OpenBar(static_cast<int>(-v), &w)) return;
  if (w >= 0) {
    ShowAward(club, static_cast<int>(w), Show_Award, extras);
    return;
  }
  HideBars(kRowFirst[row + 1]);
  MoveEditor(ResultEditorTops[row + 1]);
  int64_t x = 0;
  if (OpenBar(static_cast<int>(-w), &x)) ShowReached(club, x, Extra_None);
}

void OnClubBar(int club, int64_t v) {
  if (v < 0) {
    SetReadOnly(true);
    Descend(club, 1, v, Extra_GridMapMgspa | kKrvExtras);
    return;
  }
  if (GadgetY(Gadget_ResultEditor) != ResultEditorTops[0]) {
    HideBars(Gadget_Tabs2First);
    MoveEditor(ResultEditorTops[0]);
  }
  SetReadOnly(!(club == Club_KRV && v == 10));
  const int award = static_cast<int>(v);
  if (award == 0) ShowAward(club, 0, Show_Summary, Extra_None);
  else if ((award >= 2 && award <= 5) || award == 124) ShowAward(club, award, Show_SaveOnly, Extra_GridMapClubBar);
  else ShowAward(club, award, Show_Award, Extra_GridMapClubBar);
}

void OnSecondRow(int club, int64_t v) {
  if (v < 0) {
    Descend(club, 2, v, Extra_None);
    return;
  }
  HideBars(Gadget_Tabs3First);
  MoveEditor(ResultEditorTops[1]);
  ShowAward(club, static_cast<int>(v), Show_Award, Extra_GridMap | kKrvExtras);
}

void OnThirdRow(int club, int64_t v) {
  if (v > 0) {
    ShowAward(club, static_cast<int>(v), Show_Award, Extra_None);
  } else if (v < 0) {
    HideBars(Gadget_Tabs4First);
    int64_t w = 0;
    if (OpenBar(static_cast<int>(-v), &w)) ShowReached(club, w, Extra_None);
  }
}

}  // namespace

void ResultEditorUnderFirstRow() { MoveEditor(ResultEditorTops[0]); }

void ResultButtonsOnSummary() {
  SetReadOnly(true);
  for (int g = Gadget_SaveResults; g <= Gadget_WorkedGrids; ++g) SetGadgetData(g, 0);
}

void OnResultTabs() {
  if (EventType() != TabBarEvent_Selected) return;
  const int gadget = EventGadget();
  const int64_t v = TabBar_GetItemData(gadget, TabBar_EventPosition);
  const int club = static_cast<int>(TabBar_GetItemData2(gadget, TabBar_EventPosition));
  if (club < 0 || club >= ClubCount) return;
  switch (RowOf(gadget)) {
    case 1: OnClubBar(club, v); break;
    case 2: OnSecondRow(club, v); break;
    case 3: OnThirdRow(club, v); break;
    default: ShowReached(club, v, Extra_None); break;
  }
}
