// Award items: every award of the result panel reaches its tab bar here.
#include "ui/AwardItems.h"

#include "controls/TabBar.h"
#include "core/Constants.h"
#include "core/GlobalRecords.h"
#include "platform/gui/Gui.h"
#include "qso/QsoAnalysis.h"
#include "ui/MyAwardStatus.h"

namespace {

constexpr int kLastParentBar = Gadget_Tabs4First - 1;  // the fourth row is never searched for parents

// Marks an item once: a text that already ends in "*" stays as it is, so several new awards below
// one parent leave a single star. The item must be a reference into the bar's own Items, because
// its position is found from its address; a copy would not be found.
void Star(TabBarItem& item, int bar) {
  if (!item.Text.empty() && item.Text.back() == '*') return;
  TabBar_SetItemText(bar, TabBar_IndexOf(TabBar_Of(bar), &item), item.Text + "*");
}

// First item, lowest bar first, whose first data value is -bar; nullptr when none.
TabBarItem* FirstParent(int bar, int* holder) {
  for (int g = Gadget_ResultFirst; g <= kLastParentBar; ++g) {
    TabBar* tabs = TabBar_Of(g);
    if (!tabs) continue;
    for (TabBarItem& item : tabs->Items)
      if (item.DataValue == -bar) {
        *holder = g;
        return &item;
      }
  }
  return nullptr;
}

// Stars the items that open bar on whichever parent bars hold them, but does not go on to the
// parents of those bars. StarTwoLevels instead takes the first match and climbs once more.
void StarOneLevel(int bar) {
  for (int g = kLastParentBar; g >= Gadget_ResultFirst; --g) {
    TabBar* tabs = TabBar_Of(g);
    if (!tabs) continue;
    for (TabBarItem& item : tabs->Items)
      if (item.DataValue == -bar) Star(item, g);
  }
}

// Climbs through the negative data values that AddGroup gives its items: the item holding -bar
// lies on holder, and the item holding -holder lies one level above. A missing parent ends the
// climb quietly.
void StarTwoLevels(int bar) {
  int holder = 0;
  TabBarItem* parent = FirstParent(bar, &holder);
  if (!parent) return;
  Star(*parent, holder);
  int grandHolder = 0;
  if (TabBarItem* grand = FirstParent(holder, &grandHolder)) Star(*grand, grandHolder);
}

// Adds one "-1;" for each item put on a bar strictly between the two limits; the first result bar
// and the nested bars keep no such string here. Call it once per added item, or the string and the
// bar's items fall out of step.
void AppendTopBarCode(int bar) {
  if (bar > Gadget_ResultFirst && bar < Gadget_Tabs2First)
    CurrentLogSource->TabStates[static_cast<size_t>(bar - Gadget_ResultFirst)] += "-1;";
}

// A new award shows its new-award text and loses its mark to a sanction.
void MarkNew(int club, int bar, int64_t position, panel& p) {
  TabBar_SetItemText(bar, position, p.award1);
  if (GetSanctionStatus(UserData->RazE, p.award, club) != 1) p.new_ = PanelNew_Sanctioned;
}

bool Reached(int club, int award) {
  const panel* p = AwardRecord(club, award);
  return p && p->score > 0;
}

// Both ranges include their last award, and award2 = 0 means there is no second range. So 3, 5, 0,
// 0 visits 3, 4, 5, and 3, 5, 9, 10 visits 3, 4, 5, 9, 10.
template <class F>
void ForRanges(int award, int lastAward, int award2, int lastAward2, F&& each) {
  for (int k = award; k <= lastAward; ++k) each(k);
  if (award2 > 0)
    for (int k = award2; k <= lastAward2; ++k) each(k);
}

// Works in three passes: is any award reached, is any of them new, then fill subBar. A group
// without a reached award adds nothing and leaves subBar untouched.
int AddGroup(int club, int bar, int award, int lastAward, int subBar, const std::string& name, int award2,
             int lastAward2) {
  bool reached = false;
  ForRanges(award, lastAward, award2, lastAward2, [&](int k) { reached = reached || Reached(club, k); });
  if (!reached) return 0;
  const int64_t position = TabBar_AddItem(bar, -1, name, -subBar, club);
  AppendTopBarCode(bar);
  // This pass must come before the filling one, since MarkNew may change new_ there and the group
  // would then miss its star. The text is rebuilt from name, so several new awards still give one
  // "*".
  ForRanges(award, lastAward, award2, lastAward2, [&](int k) {
    const panel* p = AwardRecord(club, k);
    if (!p || p->new_ != PanelNew_Reached) return;
    TabBar_SetItemText(bar, position, name + "*");
    StarTwoLevels(bar);
  });
  ForRanges(award, lastAward, award2, lastAward2, [&](int k) {
    panel* p = AwardRecord(club, k);
    if (!p || p->score <= 0) return;
    const int64_t at = TabBar_AddItem(subBar, -1, p->award, k, club);
    if (p->new_ == PanelNew_Reached) MarkNew(club, subBar, at, *p);
  });
  HideGadget(subBar, true);
  return 1;
}

}  // namespace

panel* AwardRecord(int club, int award) {
  if (club < 0 || club >= static_cast<int>(Clubs->AwardPanels.size())) return nullptr;
  auto& row = Clubs->AwardPanels[static_cast<size_t>(club)];
  if (award < 0 || award >= static_cast<int>(row.size())) return nullptr;
  return &row[static_cast<size_t>(award)];
}

int AddAwardItem(int club, int bar, int award, int mode, int lastAward, int subBar, const std::string& name,
                 int award2, int lastAward2) {
  int added = 0;
  if (mode == AwardItem_Group) {
    added = AddGroup(club, bar, award, lastAward, subBar, name, award2, lastAward2);
  } else if (panel* p = AwardRecord(club, award); p && p->score > 0) {
    const int64_t position = TabBar_AddItem(bar, -1, p->award, award, club);
    AppendTopBarCode(bar);
    // The parents are starred before MarkNew, which may take the Reached mark away.
    if (p->new_ == PanelNew_Reached) {
      if (mode == AwardItem_Nested) StarTwoLevels(bar);
      else StarOneLevel(bar);
      MarkNew(club, bar, position, *p);
    }
    added = 1;
  }
  PostEvent(Event_Pump);
  return added;
}

void RefreshAwardStatus(int club, int award, int newAward, const std::string& name) {
  const panel* p = AwardRecord(club, award);
  if (!p) return;
  for (const auto& [key, reached] : p->Status) UpdateMyAwardStatus(club, award, key, newAward, name);
}

// For the ranges 4..6 and 9..9 the awards 4, 5, 6, 9 are refreshed with newAward 0, 5, 6, 9.
void RefreshGroupStatus(int club, int award, int lastAward, int award2, int lastAward2, const std::string& name) {
  ForRanges(award, lastAward, award2, lastAward2,
            [&](int k) { RefreshAwardStatus(club, k, k == award ? 0 : k, name); });
}
