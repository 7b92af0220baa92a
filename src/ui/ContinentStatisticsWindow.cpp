// Continent statistics window 9: the selected club's members of one continent
// (or of the world) as a tree, one row per entity with its member and worked
// counts, the members below it; hovering a member says whether and when he
// was worked.
#include "ui/StatisticsRows.h"

#include "controls/TreeControl.h"
#include "core/Constants.h"
#include "core/GlobalRecords.h"
#include "core/Utilities.h"
#include "platform/gui/Gui.h"
#include "ui/Statistics.h"

#include <algorithm>

namespace {

struct EntityGroup {
  std::string name;
  int64_t members = 0, worked = 0;
};

// Runs of adjacent rows of the continent ("" all) with one entity; a row of
// another continent neither counts nor ends a run. At least one group, also
// when no row qualifies (then an empty name with 0 and 0).
std::vector<EntityGroup> GroupRows(const std::vector<TextRow28>& rows, const std::string& continent) {
  std::vector<EntityGroup> groups;
  EntityGroup current;
  const auto taken = [&](const TextRow28& r) { return continent.empty() || r[Stat_Continent] == continent; };
  const auto first = std::find_if(rows.begin(), rows.end(), taken);
  if (first != rows.end()) current.name = (*first)[Stat_Dxcc];
  for (const TextRow28& r : rows) {
    if (!taken(r)) continue;
    if (r[Stat_Dxcc] != current.name) {
      groups.push_back(current);
      current = {r[Stat_Dxcc], 0, 0};
    }
    current.worked += r[Stat_Worked] == "1";
    ++current.members;
  }
  groups.push_back(current);
  std::stable_sort(groups.begin(), groups.end(), [](const EntityGroup& a, const EntityGroup& b) { return a.name < b.name; });
  return groups;
}

std::string g_continent;  // of the open window: the code its rows were made for, "" the world

// The entity rows with their members below them, from the member rows of
// BuildStatisticsRows; those lists are emptied afterwards.
void AddEntityRows(ct_main* tree, const std::string& continent) {
  auto& rows = Lists->StatisticsRows;
  int64_t groupNumber = 0, rowCounter = 0;
  for (const EntityGroup& g : GroupRows(rows, continent)) {
    ct_entry* entity = TreeViewEx_AddItem(tree, nullptr,
                                          g.name + "\t" + std::to_string(g.members) + "\t" + std::to_string(g.worked),
                                          "", ++groupNumber % 2, 0, 0, 0);
    for (const TextRow28& r : rows) {
      const int64_t odd = ++rowCounter % 2;
      if (r[Stat_Dxcc] != g.name) continue;
      const std::string& area = r[Stat_NewArea].empty() ? r[Stat_Area] : r[Stat_NewArea];
      TreeViewEx_AddItem(tree, entity, r[Stat_Call] + "\t" + r[Stat_Number] + "\t" + area, r[Stat_WorkedInfo], odd,
                         r[Stat_Worked] == "1" ? 1 : 0, 0, 0);
    }
  }
  rows.clear();
  Lists->StatisticsRows2.clear();
}

}  // namespace

int BuildContinentStatisticsWindow(const std::string& title) {
  const std::string continent = StatisticsContinentOfTitle(title);
  BuildStatisticsRows(continent);
  if (!OpenWindow(Window_ContinentStatistics, 0, 0, 500, 300, LangText("[statistics]_statisticsfor") + " " + title,
                  WindowFlag_SystemMenu | WindowFlag_SizeGadget | WindowFlag_Invisible | WindowFlag_WindowCentered,
                  Window_Main))
    return 0;
  g_continent = continent;
  ct_main* tree = TreeViewEx_Create(Window_ContinentStatistics, 0, 0, 500, 304, TreeFlag_FitColumns,
                                    "DXCC \t" + LangText("[statistics]_members") + "\t" + LangText("[myawards]_worked"),
                                    TreeMode_Statistics);
  AddEntityRows(tree, continent);
  TreeViewEx_Redraw(tree, 0);
  SetActiveGadget(static_cast<int>(tree->gadgetId));
  BindEvent(Event_SizeWindow, TreeViewEx_OnSizeWindow, Window_ContinentStatistics);
  // Centred again now that the tree has given the window its size.
  HideWindow(Window_ContinentStatistics, false, WindowFlag_WindowCentered);
  return 0;
}

void RefillContinentStatisticsWindow() {
  TreeViewEx_Refill(Window_ContinentStatistics, [](ct_main* tree) {
    BuildStatisticsRows(g_continent);
    AddEntityRows(tree, g_continent);
  });
}
