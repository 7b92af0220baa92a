// Award deselection window 14: one tab per club, one check box per award; a
// ticked box keeps the award out of the next evaluation. The main loop handles
// the clicks (toggling the profile's entry and the award's check) and the close.
#include "ui/DeselectionWindow.h"

#include "controls/WindowAnchors.h"
#include "core/Constants.h"
#include "core/GlobalRecords.h"
#include "core/Utilities.h"
#include "core/gui/GuiRecords.h"
#include "core/gui/GuiUtilities.h"
#include "platform/gui/Gui.h"
#include "ui/AwardActions.h"

#include <algorithm>

namespace {

constexpr int Gadget_AwardFilterScroll = 513;
constexpr int Gadget_AwardFilterTabs = 514;

enum BoxLayout { Layout_Columns, Layout_ThreeColumns, Layout_OneRow };

struct FilterTab {
  int club;
  const char* titleKey;
  BoxLayout layout;
};
// The tabs in their order; 30MDG has none.
constexpr FilterTab kTabs[] = {
    {Club_KRV, "[menu]_ctxkrv", Layout_Columns},      {Club_CDG, "[menu]_ctxcdg", Layout_OneRow},
    {Club_NDG, "[menu]_ctxndg", Layout_OneRow},       {Club_BCS, "[menu]_ctxbcs", Layout_ThreeColumns},
    {Club_YB6DXC, "[menu]_ctxyb6dxc", Layout_ThreeColumns}, {Club_FT8DMC, "[menu]_ctxft8dmc", Layout_Columns},
    {Club_ERC, "[menu]_ctxerc", Layout_Columns},      {Club_AGB, "[menu]_ctxagb", Layout_Columns},
    {Club_FT4DMC, "[menu]_ctxft4dmc", Layout_Columns},
};

// Award groups whose boxes carry the group prefix, so a group stays together in the sort.
struct LabelGroup {
  int club;
  int first, last;
  const char* prefix;
};
constexpr LabelGroup kGroups[] = {
    {Club_FT8DMC, 57, 68, "WAZ-"},   {Club_FT8DMC, 69, 81, "WAS-"},  {Club_FT8DMC, 96, 109, "WSCA-"},
    {Club_FT8DMC, 110, 121, "WBA-"}, {Club_FT8DMC, 122, 134, "WBSA-"}, {Club_ERC, 13, 26, "DPUE-"},
};

int64_t HighestAwardIndex() {
  size_t longest = 0;
  for (const auto& row : Clubs->AwardPanels) longest = std::max(longest, row.size());
  return static_cast<int64_t>(longest) - 1;
}

}  // namespace

std::string DeselectionLabel(int club, int64_t index, const std::string& award) {
  for (const LabelGroup& g : kGroups)
    if (g.club == club && index >= g.first && index <= g.last) return g.prefix + award;
  return award;
}

DeselectionGeometry DeselectionGeometryNow() {
  DeselectionGeometry g;
  g.boxWidth = GetTextWidth("JT65_SouthAmerica");
  g.boxHeight = GuiMetrics->CheckBoxHeight;
  const int64_t awardMax = HighestAwardIndex();
  // Columns of 30 for the awards from index 10 on: the smallest whole number not below (max - 10) / 30.
  g.columns = awardMax > 10 ? static_cast<int>((awardMax - 10 + 29) / 30) : 0;
  g.tabWidth = g.columns * g.boxWidth + 10;
  g.height = 30 * g.boxHeight + 45 + GuiMetrics->ScrollBarWidth;
  return g;
}

std::pair<int, int> DeselectionBoxPlace(int club, int n, const DeselectionGeometry& g) {
  BoxLayout layout = Layout_Columns;
  for (const FilterTab& t : kTabs)
    if (t.club == club) layout = t.layout;
  int column = n / 30;
  if (layout == Layout_ThreeColumns) column = std::min(column, 2);
  int row = n - 30 * column;
  if (layout == Layout_OneRow) column = n, row = 0;
  return {5 + column * g.boxWidth, 5 + row * g.boxHeight};
}

int BuildDeselectAwardsWindow() {
  if (IsWindow(Window_AwardFilter)) {
    HideWindow(Window_AwardFilter, false);
    return 0;
  }
  const DeselectionGeometry g = DeselectionGeometryNow();
  const int W = g.boxWidth, H = g.height, SBW = GuiMetrics->ScrollBarWidth;
  if (!OpenWindow(Window_AwardFilter, 0, 0, 6 * W + 10, H, LangText("[buttons]_deselect"),
                  WindowFlag_SystemMenu | WindowFlag_SizeGadget | WindowFlag_Invisible | WindowFlag_WindowCentered,
                  Window_Main))
    return 0;
  WindowBounds(Window_AwardFilter, 6 * W + 10, H, g.tabWidth + 10, H);
  ScrollAreaGadget(Gadget_AwardFilterScroll, 5, 5, 6 * W, H - 10, g.tabWidth, H - SBW - 10, 10,
                   ScrollAreaFlag_BorderLess);
  PanelGadget(Gadget_AwardFilterTabs, 0, 0, g.tabWidth, H - SBW - 8);
  const bool krvLifeMember = !UserData->KRVNr.empty() && UserData->KRVNr.back() == 'L';
  struct Row {
    int64_t index;
    std::string award, label;
    int64_t check;
  };
  std::vector<Row> rows;
  for (const FilterTab& tab : kTabs) {
    AddGadgetItem(Gadget_AwardFilterTabs, -1, LangText(tab.titleKey));
    // Entries of awards that get no box leave the profile's record.
    std::map<std::string, statu>& entries = UserData->Status[std::to_string(tab.club)].ex;
    entries.clear();
    rows.clear();
    if (tab.club < static_cast<int>(Clubs->AwardPanels.size()))
      for (size_t i = 0; i < Clubs->AwardPanels[tab.club].size(); ++i) {
        const panel& p = Clubs->AwardPanels[tab.club][i];
        rows.push_back({static_cast<int64_t>(i), p.award, DeselectionLabel(tab.club, i, p.award), p.check});
      }
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.label < b.label; });
    int n = 0;
    for (const Row& row : rows) {
      if (row.label.empty() || row.index < 10) continue;
      if (tab.club == Club_KRV && row.index == 124 && !krvLifeMember) continue;
      statu& entry = entries[row.award];
      entry = statu{};
      entry.AwdsIndex = row.index;
      const auto [x, y] = DeselectionBoxPlace(tab.club, n, g);
      entry.GadgetID = CheckBoxGadget(Gui_Any, x, y, W, g.boxHeight, row.label);
      entry.Status = row.check;
      SetGadgetState(static_cast<int>(entry.GadgetID), row.check);
      ++n;
    }
  }
  CloseGadgetList();  // the panel
  CloseGadgetList();  // the scroll area
  Resize_AddGadget(Window_AwardFilter, Gadget_AwardFilterScroll, 15);
  HideWindow(Window_AwardFilter, false);
  return 0;
}
