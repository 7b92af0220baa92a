// My awards window 5: the selected club's awards of the profile as a tree,
// incomplete awards first, each with its completion and progress bar and its
// classes with their status below it.
#include "ui/MyAwardsWindow.h"

#include "controls/TreeControl.h"
#include "core/Constants.h"
#include "core/GlobalRecords.h"
#include "core/Utilities.h"
#include "core/gui/GuiRecords.h"
#include "foundation/CrashRecovery.h"
#include "platform/gui/Gui.h"
#include "ui/Statistics.h"

#include <algorithm>
#include <cstdio>

namespace {

// Column indexes of the text rows in Lists->MyAwardsList and MyAwardsList2. The rows are built by
// position, so the order here must match the push_back calls in TreeViewEx_BuildMyAwardsRows.
enum AwardColumn { Award_Name, Award_State, Award_Percent };
enum ClassColumn { Class_Name, Class_Award, Class_Status, Class_SortKey };

// A status that is neither none, worked nor received reads as requested, so an unknown value does
// too.
std::string StatusText(int64_t status) {
  if (status == AwardStatus_None) return {};
  if (status >= AwardStatus_Worked && status <= AwardStatus_Worked2) return LangText("[myawards]_worked");
  if (status == AwardStatus_Received) return LangText("[myawards]_received");
  return LangText("[myawards]_requested");
}

// Works back from the translated text, so the rows must have been built in the language that is
// current now; a text that matches none gets the default colour.
int64_t RowCode(const std::string& statusText) {
  if (statusText.empty()) return RowColour_Default;
  if (statusText == LangText("[myawards]_worked")) return RowColour_Worked;
  if (statusText == LangText("[myawards]_requested")) return RowColour_Applied;
  if (statusText == LangText("[myawards]_received")) return RowColour_NotWorked;
  return RowColour_Default;
}

// For display and row keys only: the lists keep the bare name, which is what classes are matched
// by.
std::string Prefix(const std::string& award) { return award.rfind("Class", 0) == 0 ? "Europa " : ""; }

// The rows of Lists->MyAwardsList and MyAwardsList2 as the tree's rows:
// incomplete awards first, then the complete ones, each with its classes.
void AddMyAwardsRows(ct_main* tree) {
  int64_t awardCounter = 0, classCounter = 0;
  for (const bool complete : {false, true}) {
    for (const auto& row : Lists->MyAwardsList) {
      // A text comparison with what MyAwardPercent writes for a full award; a change of its format
      // would leave every award in the first pass.
      if ((row[Award_Percent] == "100.00") != complete) continue;
      const int64_t odd = ++awardCounter % 2;
      const std::string percent = complete ? "100.00" : row[Award_Percent];
      const int image = TreeViewEx_MakeProgressImage(tree, static_cast<int>(tree->header[1].width),
                                                     static_cast<int>(tree->lineHeight), std::stod(percent), odd);
      const std::string shown = Prefix(row[Award_Name]) + row[Award_Name];
      ct_entry* award = TreeViewEx_AddItem(tree, nullptr, shown + "\t" + percent, percent, odd,
                                           LeadingNumber(row[Award_State]), complete ? 1 : 0, image);
      for (const auto& c : Lists->MyAwardsList2) {
        // Counted before the filter, so the stripe follows the class's place in the whole list,
        // not its place under this award.
        const int64_t classOdd = ++classCounter % 2;
        if (c[Class_Award] != row[Award_Name]) continue;
        TreeViewEx_AddItem(tree, award, c[Class_Name] + "\t" + c[Class_Status],
                           shown + "|" + c[Class_Name] + "|" + c[Class_Status], classOdd,
                           complete ? int64_t{RowColour_NotWorked} : RowCode(c[Class_Status]), complete ? 1 : 0, 0);
      }
    }
  }
}

}  // namespace

// Two decimals with a point: 1 of 3 gives "33.33", 3 of 3 gives "100.00".
std::string MyAwardPercent(int64_t received, int64_t classes) {
  // An award without classes has nothing received: 0 %.
  const float percent = classes > 0 ? static_cast<float>(received) * 100.0f / static_cast<float>(classes) : 0.0f;
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(percent));
  return text;
}

int TreeViewEx_BuildMyAwardsRows() {
  CrashRecoveryGuard guard(CrashRecovery_TabOrTree);
  auto& awards = Lists->MyAwardsList;
  auto& classes = Lists->MyAwardsList2;
  // Emptied before the early returns, so a club without awards shows no rows instead of those of
  // the club before.
  awards.clear();
  classes.clear();
  const int64_t club = UserData->krvcdg;
  if (club < 0 || club >= ClubCount) return 0;
  // Looked up with find, since operator[] would add an empty club to the profile.
  const auto mine = UserData->Awards.find(Clubs->ClubCodes[club].code);
  if (mine == UserData->Awards.end()) return 0;
  // The percent column holds the number of classes for now; the loop below reads it back and
  // replaces it.
  for (const auto& [name, award] : mine->second.Award) awards.push_back({name, "", std::to_string(award.Class.size()), ""});
  std::sort(awards.begin(), awards.end(), [](const auto& a, const auto& b) { return a[Award_Name] < b[Award_Name]; });
  for (auto& row : awards) {
    // Worked (1) outranks requested (2) in whatever order the classes come, and received classes
    // only count towards the percentage. One requested, one worked and one received class give
    // state 1 and "33.33"; all received give state 0 and "100.00".
    int64_t received = 0, state = 0;
    for (const auto& [klass, entry] : mine->second.Award.at(row[Award_Name]).Class) {
      const std::string status = StatusText(entry.status);
      if (entry.status >= AwardStatus_Worked && entry.status <= AwardStatus_Worked2)
        state = 1;
      else if (entry.status == AwardStatus_Received)
        ++received;
      else if (entry.status != AwardStatus_None && state != 1)
        state = 2;
      char pos[24];
      // Padded so that text order is number order: "02" sorts before "10", where "2" would not.
      // This holds for positions 0 to 99.
      std::snprintf(pos, sizeof pos, "%02lld", static_cast<long long>(entry.pos));
      classes.push_back({klass, row[Award_Name], status, row[Award_Name] + "|" + pos});
    }
    // The argument is read before the assignment, so the class count is still there.
    row[Award_Percent] = MyAwardPercent(received, LeadingNumber(row[Award_Percent]));
    row[Award_State] = std::to_string(state);
  }
  std::sort(classes.begin(), classes.end(), [](const auto& a, const auto& b) { return a[Class_SortKey] < b[Class_SortKey]; });
  return 0;
}

int BuildMyAwardsWindow() {
  TreeViewEx_BuildMyAwardsRows();
  // Opened invisible and without a size; it is shown only once the tree is filled.
  if (!OpenWindow(Window_MyAwards, 0, 0, 0, 0, LangText("[start]_tbbtnmyawards"),
                  WindowFlag_SystemMenu | WindowFlag_SizeGadget | WindowFlag_Invisible | WindowFlag_WindowCentered,
                  Window_Main))
    return 0;
  ct_main* tree = TreeViewEx_Create(Window_MyAwards, 0, 0, GuiMetrics->ScrollBarWidth + 202, 304, TreeFlag_FitColumns,
                                    LangText("[myawards]_award") + "\t" + LangText("[myawards]_status"), TreeMode_Awards);
  AddMyAwardsRows(tree);
  BindEvent(Event_SizeWindow, TreeViewEx_OnSizeWindow, Window_MyAwards);
  TreeViewEx_Redraw(tree, 0);
  SetActiveGadget(static_cast<int>(tree->gadgetId));
  // Centred again now that the tree has given the window its size.
  HideWindow(Window_MyAwards, false, WindowFlag_WindowCentered);
  return 0;
}

void RefillMyAwardsWindow() {
  TreeViewEx_Refill(Window_MyAwards, [](ct_main* tree) {
    // The lists come first, because AddMyAwardsRows takes its rows from them and not from the
    // profile.
    TreeViewEx_BuildMyAwardsRows();
    AddMyAwardsRows(tree);
  });
}
