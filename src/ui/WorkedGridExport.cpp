// The two grid exports of the result area: a KRV award's secondary text (the
// grid list the evaluation prepared) written as it stands to a file the user
// names. Nothing is computed here.
#include "core/Constants.h"
#include "core/GlobalRecords.h"
#include "core/Settings.h"
#include "core/Utilities.h"
#include "platform/gui/Gui.h"
#include "platform/gui/Requesters.h"
#include "ui/GridMaps.h"

namespace {

// The KRV award's grid text; an award outside the table has none.
std::string KrvGridText(int64_t award) {
  if (Clubs->AwardPanels.size() <= size_t(Club_KRV)) return {};
  auto& krv = Clubs->AwardPanels[Club_KRV];
  if (award < 0 || size_t(award) >= krv.size()) return {};
  return krv[size_t(award)].Text["1"];
}

void ExportGridText(const char* prefix, const char* extension, const char* filter, int64_t award) {
  const std::string stamp = FormatDate("%yyyy%mm%dd%hh%ii%ss", DateNow());
  const std::string path = SaveFileRequester("", prefix + stamp + extension, filter, 0);
  if (path.empty()) return;
  // A file that cannot be written is left as it was, without a message.
  SaveTextFileAtomic(path, KrvGridText(award));
}

}  // namespace

void ExportWorkedGrids() {
  ExportGridText("grid-", ".wkd", "worked Grids (*.wkd)|*.wkd", GetGadgetData(Gadget_WorkedGrids));
}

void ExportGridCombinations() {
  ExportGridText("psfa-", ".csv", "worked GridsModeBand Combos (*.csv)|*.csv", 126);
}
