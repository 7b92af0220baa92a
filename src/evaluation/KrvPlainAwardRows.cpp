// Further plain KRV awards (threshold walk, literal tiers, a class keyed by the
// code) and the worked-list awards, as rows on the shared block.
#include "evaluation/KrvAwardRows.h"

#include "core/GlobalRecords.h"

#include <string>

namespace {

// Row layouts: the standard four columns, then these.
constexpr RowColumns A{{5, 9}, {6, 10}, {7, 0}};
constexpr RowColumns B{{5, 9}, {6, 0}};
constexpr RowColumns C{{5, 0}};
constexpr RowColumns D8{{5, 9}, {7, 8}, {6, 0}};
constexpr RowColumns D10{{5, 9}, {7, 10}, {6, 0}};
constexpr RowColumns E6{{5, 9}, {6, 10}, {7, 6}, {8, 0}};
constexpr RowColumns E8{{5, 9}, {6, 10}, {7, 8}, {8, 0}};
constexpr RowColumns F{{5, 9}, {6, 10}, {7, 4}, {8, 0}};
constexpr RowColumns F_DC{{5, 9}, {6, 10}, {.column = 7, .width = 4, .starWhen = "DC"}, {8, 0}};

// Threshold walk (the catalogue's keys) below entry E with a fixed unit.
constexpr AwardRow Walk(int index, RowColumns columns, int countColumn, int64_t entry, std::string_view unit,
                        std::string_view keyUnit = {}) {
  return {.index = index, .countColumn = countColumn, .columns = columns, .entry = entry, .unit = unit,
          .keyUnit = keyUnit};
}
// Literal tiers: "/" + threshold + noun.
constexpr AwardRow Tiers(int index, RowColumns columns, std::span<const ClassTier> tiers, std::string_view noun,
                         std::string_view notChecked = "not checked") {
  return {.index = index, .columns = columns, .tierNoun = noun, .notChecked = notChecked, .rule = Class_FixedTiers,
          .tiers = tiers};
}
// One class keyed by the award code (kOwnCode<N>).
constexpr AwardRow Code(int index, RowColumns columns, int countColumn, std::span<const ClassTier> tier,
                        std::string_view unit, std::string_view notChecked = "not checked") {
  return {.index = index, .countColumn = countColumn, .columns = columns, .unit = unit, .notChecked = notChecked,
          .rule = Class_Single, .tiers = tier};
}
// A line that stands directly above the next award's: one line end.
constexpr AwardRow Single(AwardRow r) {
  r.summaryEnd = CRLF;
  r.notCheckedEnd = CRLF;
  return r;
}

// Capped special rows: flagged rows of the Polish prefixes; the jokers of MWCA
// (every row whose points are not "10"), ten points for every five taken.
bool NotTenPoints(const ViewRowReader& row, int column) { return row.Text(column) != "10"; }
constexpr CapBand B_PolishPfx[] = {{30, 35, 4}, {25, 30, 3}, {20, 25, 2}, {0, 20, 1}};
constexpr CapBand B_Mwca[] = {{0, 600, 11}};
constexpr SpecialRows S_PolishPfx{.flagColumn = 7, .special = FlagSet, .separatorWidth = 60, .bands = B_PolishPfx};
constexpr SpecialRows S_Mwca{.flagColumn = 7, .special = NotTenPoints, .separatorWidth = 60, .bands = B_Mwca,
                             .stopAtCap = true, .star = true, .bonus = true};

// YL points times the number of distinct texts of column 9 (WorkNumbers[0],
// the texts seen in WorkTexts[1] as "'text';").
void NoteYlText(EvalRun& run, const ViewRowReader& row) {
  const std::string quoted = "'" + std::string(row.Text(9)) + "'";
  if (run.WorkTexts[1].find(quoted) != std::string::npos) return;
  ++run.WorkNumbers[0];
  run.WorkTexts[1].append(quoted).append(";");
}
void MultiplyByYlTexts(EvalRun& run, panel& a) {
  a.score *= run.WorkNumbers[0];
  run.WorkTexts[1].clear();
}
constexpr AwardRow YlPoints() {
  AwardRow r = Single(Walk(94, A, 8, 100, " pts with YL stations"));
  r.onRow = NoteYlText;
  r.afterRows = MultiplyByYlTexts;
  return r;
}

constexpr ClassTier T_Kazakh[] = {{5, "III"}, {10, "II"}, {15, "I"}};
constexpr ClassTier T_Mwca[] = {{150, "FIRST", "/150 ptsx"}, {300, "SECOND"}, {450, "THIRD"}, {600, "FOURTH"}};
constexpr ClassTier T_NorthSea[] = {{30, "BRONZE"}, {40, "SILVER"}, {50, "GOLD"}, {60, "PLATINUM"}, {70, "DIAMOND"}};
constexpr ClassTier T_Overseas[] = {{3, "IV"}, {6, "III"}, {9, "II"}, {12, "I"}};
constexpr ClassTier T_Ukraine[] = {{15, "III"}, {20, "II"}, {27, "I"}};

constexpr AwardRow kPlain[] = {
    Walk(86, D8, CountRows, 10, " ITU zones"),
    Code(171, F, CountRows, kOwnCode<47>, "/47 prefectures", kNotChecked),
    Walk(172, D8, CountRows, 100, " Municipalities of Japan worked"),
    Tiers(109, B, T_Kazakh, " kazakh regions", kNotChecked),
    Walk(154, E8, CountRows, 25, " large rivers worked"),
    WithSpecial({.index = 89, .countColumn = 7, .columns = B, .tierNoun = " pts", .rule = Class_FixedTiers,
                 .tiers = T_Mwca},
                S_Mwca),
    Walk(14, A, 7, 100, " pts with NA stations"),
    Tiers(104, D10, T_NorthSea, " north sea EU areas"),
    Walk(173, A, CountRows, 50, " oceanian areas"),
    Walk(15, A, 7, 100, " pts with OC stations"),
    Walk(97, E6, 9, 100, " pts with stations from region Odessa"),
    Tiers(107, B, T_Overseas, " French Overseas Departments and Territories"),
    Walk(116, A, CountRows, 15, "/15 sister cities worked", " sister cities worked"),
    Walk(90, B, CountRows, 100, " DXCCs in BPSK31"),
    Walk(91, B, CountRows, 100, " different prefixes"),
    Single(Code(117, D10, CountRows, kOwnCode<16>, " polish areas")),
    WithSpecial(Walk(118, B, CountRows, 20, "/20 polish pfx", " polish pfx"), S_PolishPfx),
    Code(125, A, 8, kOwnCode<88>, " pts with russian YL stations"),
    Walk(120, D10, CountRows, 10, " romanian areas"),
    Walk(123, B, CountRows, 25, " russian prefixes"),
    Walk(122, C, CountRows, 500, " russian stations"),
    Walk(183, A, CountRows, 50, " south american areas"),
    Walk(16, A, 7, 100, " pts with SA stations"),
    Tiers(110, B, T_Kazakh, " scottish Gridsquares"),
    Walk(121, B, CountRows, 100, " DXCCs in BPSK63"),
    Walk(98, B, CountRows, 1000, " different suffixes"),
    Walk(152, E8, CountRows, 10, " SOTAs worked"),
    Walk(153, A, CountRows, 100, " ukrainian EU-Areas"),
    Tiers(119, A, T_Ukraine, " ukrainian regions"),
    Code(155, F_DC, CountRows, kOwnCode<50>, "/50 states", kNotChecked),
    Walk(151, E8, CountRows, 25, " heritages worked"),
    Walk(113, A, CountRows, 25, " lighthouses worked"),
    Walk(150, E8, CountRows, 25, " wetlands worked"),
    Walk(105, A, CountRows, 100, " portable Grid locators"),
    YlPoints(),
};

// ---------------------------------------------------------------- worked lists
// Grid squares (88) and Russian grid squares (115) fill the worked-grid maps the
// grid statistics read after the run; 88 and 126 keep the worked items as a list
// (Text "1"), collected in WorkTexts[2] while the rows are read.
constexpr size_t kList = 2;
TextMap& WorkedGrids6() { return *WorkedGridsOf(Club_KRV, 88); }

void StartGridList(EvalRun& run) {
  WorkedGrids6().clear();
  run.WorkTexts[kList].clear();
}
void NoteListedGrid(EvalRun& run, const ViewRowReader& row) {
  const std::string_view grid = row.Text(6);
  WorkedGrids6().emplace(grid, std::string());
  run.WorkTexts[kList].append(grid).append("\r\n");
}
void StartRuGrids(EvalRun&) { Dictionaries->WorkedRuGrids.clear(); }
void NoteRuGrid(EvalRun&, const ViewRowReader& row) { Dictionaries->WorkedRuGrids.emplace(row.Text(6), std::string()); }
void StartList(EvalRun& run) { run.WorkTexts[kList].clear(); }
void NoteGridModeBand(EvalRun& run, const ViewRowReader& row) { run.WorkTexts[kList].append(row.Text(7)).append("\r\n"); }
void KeepList(EvalRun& run, panel& a) {
  a.Text["1"] = std::move(run.WorkTexts[kList]);
  run.WorkTexts[kList].clear();
}

constexpr AwardRow WorkedList(int index, int64_t entry, std::string_view unit, void (*start)(EvalRun&),
                              void (*note)(EvalRun&, const ViewRowReader&), bool list) {
  AwardRow r = Walk(index, B, CountRows, entry, unit);
  r.onRow = note;
  r.onStart = start;
  if (list) r.afterRows = KeepList;
  return r;
}

constexpr AwardRow kWorkedLists[] = {
    WorkedList(88, 100, " Gridsquares", StartGridList, NoteListedGrid, true),
    WorkedList(126, 500, " Grid-Mode-Band combinations", StartList, NoteGridModeBand, true),
    WorkedList(115, 55, " russian Gridsquares", StartRuGrids, NoteRuGrid, false),
};

constexpr AwardFamily kPlainFamily = KrvFamily(kPlain);
constexpr AwardFamily kWorkedListFamily = KrvFamily(kWorkedLists);

}  // namespace

void RegisterKrvPlainSteps(ClubSteps& steps) {
  RegisterFamily(steps, kPlainFamily);
  RegisterFamily(steps, kWorkedListFamily);
}
