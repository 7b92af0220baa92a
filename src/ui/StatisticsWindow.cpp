// Statistics window 8: per continent and for the world, how many of the
// selected club's members the operator worked, of how many members, for the
// member filter of the statistics menu. Each continent name links to the
// continent statistics window.
#include "ui/StatisticsRows.h"

#include "controls/TreeControl.h"
#include "core/Constants.h"
#include "core/GlobalRecords.h"
#include "core/Utilities.h"
#include "core/gui/GuiRecords.h"
#include "core/gui/GuiUtilities.h"
#include "platform/gui/Drawing.h"
#include "platform/gui/Gui.h"
#include "ui/MainWindow.h"
#include "ui/Statistics.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <unordered_set>

namespace {

constexpr int Gadget_ContinentLinkFirst = 485;
constexpr int Gadget_ContinentCountFirst = 492;
constexpr int Gadget_StatisticsClose = 499;
constexpr int kLines = 7;  // six continents, then the world

// Language keys of the lines; the continent of line i < 6 is kStatisticsContinents[i].
constexpr const char* kLineKeys[kLines] = {"[statistics]_africa",  "[statistics]_asia",
                                           "[statistics]_europe",  "[statistics]_northamerica",
                                           "[statistics]_oceania", "[statistics]_southamerica",
                                           "[statistics]_world"};

int LineY(int i) { return 10 + i * GuiMetrics->HyperLinkHeight; }

// View columns (0-based) and the row fields they fill.
struct ViewColumn {
  int column;
  StatisticsField field;
};
constexpr ViewColumn kViewColumns[] = {
    {1, Stat_Call},  {7, Stat_Dxcc},   {6, Stat_Continent}, {5, Stat_Mode},    {4, Stat_Band},      {2, Stat_QsoDate},
    {3, Stat_QsoTime}, {10, Stat_Number}, {8, Stat_Area},  {9, Stat_NewArea}, {11, Stat_SortKey}, {12, Stat_WorkedInfo},
};

// Reading the view of a large log takes seconds: SQLite calls this every
// kPaintCheckSteps steps, and about every 50 ms the window system's events are
// taken in, so the windows keep painting (input waits in the queue).
constexpr int kPaintCheckSteps = 20000;
int KeepPainting(void* next) {
  auto& at = *static_cast<std::chrono::steady_clock::time_point*>(next);
  const auto now = std::chrono::steady_clock::now();
  if (now >= at) {
    Gui_Delay(0);
    at = now + std::chrono::milliseconds(50);
  }
  return 0;
}

std::string ColumnText(sqlite3_stmt* st, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(st, column))) : std::string();
}

// Appends the rows of the club's worked view. A row whose key the list already
// holds, or an earlier row of this read holds, would fall to the duplicate
// removal anyway; it is left out at once, so a large log keeps only one row per
// key in memory. A query that fails adds no row.
void ReadWorkedView(int64_t club) {
  sqlite3* db = ProgramState->ldb;
  sqlite3_stmt* st = nullptr;
  const std::string sql = "Select * From worked" + Clubs->ClubCodes[static_cast<size_t>(club)].code;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
    sqlite3_finalize(st);
    return;
  }
  auto nextPaint = std::chrono::steady_clock::now() + std::chrono::milliseconds(50);
  sqlite3_progress_handler(db, kPaintCheckSteps, KeepPainting, &nextPaint);
  SetBusyCursor(0, 1);
  auto& list = Lists->WorkedRows;
  std::unordered_set<std::string> keys;
  for (const TextRow28& row : list) keys.insert(row[Stat_SortKey]);
  std::vector<TextRow28> read;
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    if (sqlite3_column_count(st) <= 12) break;
    std::string key = ColumnText(st, 11);
    if (key.empty() || !keys.insert(key).second) continue;
    TextRow28& row = read.emplace_back();
    for (const ViewColumn& c : kViewColumns) row[c.field] = ColumnText(st, c.column);
  }
  sqlite3_finalize(st);
  sqlite3_progress_handler(db, 0, nullptr, nullptr);
  SetBusyCursor(0, 0);
  if (rc != SQLITE_DONE) return;
  list.insert(list.end(), std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()));
}

// Sorted by key, each key once; a row with an empty key goes.
void SortAndDropRepeats(std::vector<TextRow28>& list) {
  std::stable_sort(list.begin(), list.end(),
                   [](const TextRow28& a, const TextRow28& b) { return a[Stat_SortKey] < b[Stat_SortKey]; });
  std::string previous;
  std::erase_if(list, [&](const TextRow28& row) {
    if (row[Stat_SortKey] == previous) return true;
    previous = row[Stat_SortKey];
    return false;
  });
}

// From the opening of a log until its results are built (the club's result
// tabs recorded) a reader or the evaluation works on the check database's
// connection: the worked rows are read from a finished check only.
bool CheckResultsBuilt(int64_t club) {
  return club >= 0 && club < ClubCount && !CurrentLogSource->TabStates[static_cast<size_t>(club)].empty();
}

using ContinentCounts = std::array<int64_t, kStatisticsContinents.size()>;

void Count(ContinentCounts& counts, std::string_view continent) {
  const auto* it = std::find(kStatisticsContinents.begin(), kStatisticsContinents.end(), continent);
  if (it != kStatisticsContinents.end()) ++counts[static_cast<size_t>(it - kStatisticsContinents.begin())];
}

int64_t LineValue(const ContinentCounts& counts, int line) {
  if (line < static_cast<int>(counts.size())) return counts[static_cast<size_t>(line)];
  int64_t sum = 0;
  for (int64_t c : counts) sum += c;
  return sum;
}

// Members of one number next to each other count once, in the continent of the first of them.
ContinentCounts CountWorked(const ListenerTest& test, int64_t swl) {
  ContinentCounts worked{};
  std::string_view previous;
  for (const TextRow28& row : Lists->WorkedRows) {
    if (row[Stat_Number] == previous) continue;
    if (MemberInStatisticsMode(test, swl, row[Stat_Number], "")) Count(worked, row[Stat_Continent]);
    previous = row[Stat_Number];
  }
  return worked;
}

ContinentCounts CountMembers(int64_t club, const StatisticsClubRules* rules, int64_t swl) {
  ContinentCounts members{};
  if (!rules) return members;
  std::string_view previous;
  for (const StatisticsMember& m : StatisticsClubMembers(club)) {
    if (m.number == previous) continue;
    if (MemberInStatisticsMode(rules->members, swl, m.number, m.temp)) Count(members, m.cont);
    previous = m.number;
  }
  return members;
}

void SetWindowTexts() {
  SetWindowTitle(Window_Statistics, LangText("[statistics]_statistics"));
  for (int i = 0; i < kLines; ++i) SetGadgetText(Gadget_ContinentLinkFirst + i, LangText(kLineKeys[i]) + ":");
  SetGadgetText(Gadget_StatisticsClose, LangText("[buttons]_close"));
}

bool CreateStatisticsWindow() {
  const GuiMetricsRecord& g = *GuiMetrics;
  if (!OpenWindow(Window_Statistics, 0, 0, 250, kLines * g.HyperLinkHeight + g.ButtonHeight + 30,
                  LangText("[statistics]_statistics"),
                  WindowFlag_SystemMenu | WindowFlag_Invisible | WindowFlag_WindowCentered, Window_Main))
    return false;
  for (int i = 0; i < kLines; ++i) {
    HyperLinkGadget(Gadget_ContinentLinkFirst + i, 10, LineY(i), 120, g.HyperLinkHeight, LangText(kLineKeys[i]) + ":",
                    RGB(0, 0, 255));
    // The names read as plain text until the pointer is over them.
    SetGadgetColor(Gadget_ContinentLinkFirst + i, GadgetColor_Front, Gui_SystemColor(SysColor_WindowText));
    TextGadget(Gadget_ContinentCountFirst + i, 130, LineY(i) + g.HyperLinkTextOffset, 110, g.TextHeight, "",
               TextFlag_Right);
  }
  ButtonGadget(Gadget_StatisticsClose, 250 / 2 - 50, 20 + kLines * g.HyperLinkHeight, 100, g.ButtonHeight,
               LangText("[buttons]_close"));
  return true;
}

}  // namespace

std::string StatisticsContinentOfTitle(const std::string& title) {
  for (int i = 0; i < kLines; ++i)
    if (LangText(kLineKeys[i]) == title)
      return i < static_cast<int>(kStatisticsContinents.size()) ? std::string(kStatisticsContinents[static_cast<size_t>(i)])
                                                               : std::string();
  return {};
}

int FillStatisticsWindow() {
  const int64_t club = UserData->krvcdg, swl = ProgramState->swl;
  const StatisticsClubRules* rules = StatisticsRulesOf(club);
  if (ProgramState->ldb && ProgramState->ldbrows > 0 && rules && CheckResultsBuilt(club)) ReadWorkedView(club);
  std::array<std::string, kLines> texts;
  if (!Lists->WorkedRows.empty()) {
    SortAndDropRepeats(Lists->WorkedRows);
    const ContinentCounts worked = CountWorked(rules ? rules->worked : ListenerTest{}, swl);
    for (int i = 0; i < kLines; ++i) texts[static_cast<size_t>(i)] = std::to_string(LineValue(worked, i)) + "/";
  }
  const ContinentCounts members = CountMembers(club, rules, swl);
  for (int i = 0; i < kLines; ++i) {
    texts[static_cast<size_t>(i)] += std::to_string(LineValue(members, i));
    SetGadgetText(Gadget_ContinentCountFirst + i, texts[static_cast<size_t>(i)]);
  }
  return 0;
}

int BuildStatisticsWindow() {
  SetToolbarButton(Menu_Statistics, 1);
  if (!IsWindow(Window_Statistics) && !CreateStatisticsWindow()) {
    // Without the window nothing would enable the statistics item again.
    SetToolbarButton(Menu_Statistics, 0);
    return 0;
  }
  if (GetGadgetText(Gadget_StatisticsClose) != LangText("[buttons]_close")) SetWindowTexts();
  FillStatisticsWindow();
  HideWindow(Window_Statistics, false);
  return 0;
}

void RefillStatisticsWindows() {
  const bool continentOpen = IsWindow(Window_ContinentStatistics);
  // The continent window takes its worked members from the fill of window 8.
  if (IsWindow(Window_Statistics) && (!IsWindowHidden(Window_Statistics) || continentOpen)) FillStatisticsWindow();
  if (continentOpen) RefillContinentStatisticsWindow();
}

void CloseStatisticsWindows() {
  HideWindow(Window_Statistics, true);  // as its Close does: built once, shown again
  TreeViewEx_CloseWindow(Window_ContinentStatistics);
}
