// The one builder of the per-club layouts: it walks a club's table, adds each
// item through AddAwardItem or the tab bar, counts what was added and keeps or
// removes each category by its rule.
#include "ui/ResultLayout.h"

#include "controls/TabBar.h"
#include "core/Constants.h"
#include "core/GlobalRecords.h"
#include "core/Utilities.h"
#include "ui/AwardItems.h"

#include <string>

// Turns a club's table into tab items and tab-state codes. RunResultLayout hands each top row to
// RunItem, which adds an award, group or direct item, or passes a category on to RunCategory,
// which calls RunItem for its children. These counters are the only link between the levels: added
// items raise them, categories reset and test them. Row order therefore matters, since a raised
// counter stays up until some category resets it.
int ResultLayoutCounters[3] = {0, 0, 0};

namespace {

void Raise(uint8_t counters) {
  for (int i = 0; i < 3; ++i)
    if (counters & (1 << i)) ++ResultLayoutCounters[i];
}
void Reset(uint8_t counters) {
  for (int i = 0; i < 3; ++i)
    if (counters & (1 << i)) ResultLayoutCounters[i] = 0;
}
// A mask of 0 gives true, which is why RunCategory leaves on Removal_Never before it asks.
bool AllZero(uint8_t counters) {
  for (int i = 0; i < 3; ++i)
    if ((counters & (1 << i)) && ResultLayoutCounters[i] != 0) return false;
  return true;
}

std::string& TabState(int club) { return CurrentLogSource->TabStates[static_cast<size_t>(club)]; }

std::string RefreshKey(int club, const LayoutItem& it, const panel* p) {
  switch (it.refresh) {
    case Refresh_Name: return it.text;
    case Refresh_ProfileKey: return p ? ProfileAwardKey(club, p->award) : "";
    case Refresh_Code: break;
  }
  return "";
}

// An empty KRV number passes its condition, while a missing award record or a record without text
// "0" fails the report condition.
bool Holds(const LayoutItem& it, int club) {
  switch (it.when) {
    case When_KrvNumberNotL: return UserData->KRVNr.empty() || UserData->KRVNr.back() != 'L';
    case When_ReportHasEor: {
      const panel* p = AwardRecord(club, it.award);
      if (!p) return false;
      const auto report = p->Text.find("0");
      return report != p->Text.end() && report->second.find("<EOR>") != std::string::npos;
    }
    case When_Always: break;
  }
  return true;
}

void RunItem(int club, int bar, const LayoutItem& it);

void RunCategory(int club, int parent, const LayoutItem& it) {
  const std::string text = it.textIsKey ? LangText(it.text) : std::string(it.text);
  // The item's data is the negated number of the bar it opens, which sets it apart from the
  // positive award numbers of direct items: bar 55 gives -55. The removal by text and the
  // retranslation both search for it.
  TabBar_AddItem(parent, -1, text, -it.bar, club);
  Reset(it.resets);
  if (it.codeAtOnce) TabState(club) += it.code;
  for (const LayoutItem& child : it.items) RunItem(club, it.bar, child);
  if (it.removal == Removal_Never) return;
  if (AllZero(it.tests)) {
    if (it.removal == Removal_ByText) {
      // A starred category has another text by now: then nothing is found, the bar keeps no
      // selection and the category stays without a code. Only the item that opens this bar is
      // taken, so an item with the same text (an empty language text) never goes in its place.
      TabBar_SetState(parent, TabBar_None);
      for (int64_t i = 0, n = TabBar_CountItems(parent); i < n; ++i)
        if (TabBar_GetItemData(parent, i) == -it.bar && TabBar_GetItemText(parent, i) == text) {
          TabBar_SetState(parent, i);
          TabBar_RemoveItem(parent, i);
          break;
        }
    } else {
      // Removal by position relies on the children going to other bars than the parent, so that
      // the category is still the parent's last item here.
      TabBar_RemoveItem(parent, TabBar_CountItems(parent) - 1);
    }
    return;
  }
  // Only the category's own counters are cleared, so an outer category still sees the rest. An
  // added African award of AGB raises 1 and 2; the continent stays and clears 1, and the remaining
  // 2 keeps the category "AGB".
  Reset(it.resets | it.tests);
  if (!it.codeAtOnce) TabState(club) += it.code;
}

void RunItem(int club, int bar, const LayoutItem& it) {
  if (!Holds(it, club)) return;
  // Awards and direct items may name a bar of their own, as ERC award 28 does with 238. For groups
  // and categories the same field is the bar they open, so those cases use the bar being filled.
  const int target = it.bar ? it.bar : bar;
  switch (it.kind) {
    case Layout_Award: {
      RefreshAwardStatus(club, it.award, 0, RefreshKey(club, it, AwardRecord(club, it.award)));
      if (AddAwardItem(club, target, it.award, it.mode)) Raise(it.raises);
      break;
    }
    case Layout_Group: {
      RefreshGroupStatus(club, it.award, it.lastAward, it.award2, it.lastAward2, RefreshKey(club, it, nullptr));
      if (AddAwardItem(club, bar, it.award, AwardItem_Group, it.lastAward, it.bar, it.text, it.award2, it.lastAward2))
        Raise(it.raises);
      break;
    }
    case Layout_Direct: {
      const panel* p = AwardRecord(club, it.award);
      // No counter is raised here, so a direct item alone cannot keep a category that tests its
      // counters.
      TabBar_AddItem(target, -1, p ? p->award : std::string(), it.award, club);
      TabState(club) += it.code;
      break;
    }
    case Layout_Category: RunCategory(club, bar, it); break;
  }
}

template <class F>
void ForCategories(std::span<const LayoutItem> items, int parent, F&& each) {
  for (const LayoutItem& it : items) {
    if (it.kind != Layout_Category) continue;
    each(it, parent);
    ForCategories(it.items, it.bar, each);
  }
}

}  // namespace

std::span<const LayoutItem> ResultLayoutOf(int club) {
  switch (club) {
    case Club_KRV: return KrvResultLayout();
    case Club_CDG: return CdgResultLayout();
    case Club_NDG: return NdgResultLayout();
    case Club_BCS: return BcsResultLayout();
    case Club_YB6DXC: return Yb6dxcResultLayout();
    case Club_FT8DMC: return Ft8dmcResultLayout();
    case Club_ERC: return ErcResultLayout();
    case Club_AGB: return AgbResultLayout();
    case Club_FT4DMC: return Ft4dmcResultLayout();
    default: return {};
  }
}

void RunResultLayout(int club) {
  const std::span<const LayoutItem> items = ResultLayoutOf(club);
  // A club without a table still clears counters 1 and 2; counter 3 keeps its value.
  if (items.empty()) Reset(Counter1 | Counter2);
  for (const LayoutItem& it : items) RunItem(club, Gadget_ResultFirst + club, it);
}

void RetranslateNestedResultCategories() {
  for (int club = 0; club < ClubCount; ++club)
    ForCategories(ResultLayoutOf(club), Gadget_ResultFirst + club, [](const LayoutItem& it, int parent) {
      if (!it.textIsKey || parent < Gadget_Tabs2First) return;
      for (int64_t i = 0; i < TabBar_CountItems(parent); ++i) {
        // The search goes by data because the displayed text is in the former language and may
        // carry a star, which is kept at the end of the new text.
        if (TabBar_GetItemData(parent, i) != -it.bar) continue;
        const std::string old = TabBar_GetItemText(parent, i);
        TabBar_SetItemText(parent, i, LangText(it.text) + (!old.empty() && old.back() == '*' ? "*" : ""));
      }
    });
}
