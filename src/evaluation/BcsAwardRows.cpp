// BCS awards (club 3) on the shared block: sixteen threshold walks and three
// single classes, each with a summary line "BCS " + code.
#include "evaluation/AwardRows.h"

#include "core/Constants.h"

namespace {

constexpr RowColumns L_Five{{5, 0}};
// Column 5 gets a fixed width of 9 so that column 6 starts at the same place in each row; the last
// column has width 0 and keeps its full text.
constexpr RowColumns L_Six{{5, 9}, {6, 0}};
constexpr RowColumns L_Provinces{{5, 5}, {6, 9}, {7, 0}};
constexpr RowColumns L_Continents{{5, 5}, {6, 0}};
// The literal "BCS#" takes one of the four places, so this layout is full: a fifth entry would
// reach the throw and stop compilation.
constexpr RowColumns L_MemberContinents{{5, 5}, {6, 7}, {0, 0, "BCS#"}, {7, 0}};

// The tier has no unit and the row no tierNoun, so the class line takes the row's unit: the class
// comes at 6, the line reads "/11 provinces".
constexpr ClassTier kBpa[] = {{6, "BPA"}};
constexpr ClassTier kWac[] = {{6, "WAC"}};
constexpr ClassTier kWacBcs[] = {{6, "WACBCS"}};

constexpr AwardRow BcsWalk(int index, int64_t entry, std::string_view unit, RowColumns columns, std::string_view notChecked) {
  // The rule stays at Class_ThresholdWalk and the count at one per view row.
  return {.index = index, .columns = columns, .entry = entry, .unit = unit, .summaryPrefix = "BCS ",
          .notChecked = notChecked, .reportPrefix = "BCS-"};
}

constexpr AwardRow BcsSingle(int index, std::span<const ClassTier> tier, std::string_view unit, RowColumns columns) {
  // No entry is set, since tiers[0] decides the class. The span only refers to the tier array,
  // which must therefore be static.
  return {.index = index, .columns = columns, .unit = unit, .summaryPrefix = "BCS ", .notChecked = kNotChecked,
          .rule = Class_Single, .tiers = tier, .reportPrefix = "BCS-"};
}

// The order here is free, because steps are registered by index; each index from 10 to 28 stands
// once.
constexpr AwardRow kBcsRows[] = {
    BcsWalk(23, 5, " African BCS Members", L_Six, kNotChecked),
    BcsWalk(17, 5, " African stations", L_Five, kNotChecked),
    BcsWalk(24, 25, " Asian BCS Members", L_Six, kNotChecked),
    BcsWalk(18, 25, " Asian stations", L_Five, kNotChecked),
    BcsSingle(14, kBpa, "/11 provinces", L_Provinces),
    BcsWalk(11, 25, " DX entities worked", L_Six, "not checked"),
    BcsWalk(25, 50, " European BCS Members", L_Six, kNotChecked),
    BcsWalk(19, 25, " European stations", L_Five, kNotChecked),
    BcsWalk(16, 25, " SWL-Members reads me", L_Six, "not checked"),
    BcsWalk(15, 25, " Members worked", L_Six, "not checked"),
    BcsWalk(26, 50, " North American BCS Members", L_Six, kNotChecked),
    BcsWalk(20, 25, " North American stations", L_Five, kNotChecked),
    BcsWalk(27, 20, " Oceanian BCS Members", L_Six, kNotChecked),
    BcsWalk(21, 5, " Oceanian stations", L_Five, kNotChecked),
    BcsWalk(12, 25, " Prefixes worked", L_Six, "not checked"),
    BcsWalk(28, 5, " South American BCS Members", L_Six, kNotChecked),
    BcsWalk(22, 5, " South American stations", L_Five, kNotChecked),
    BcsSingle(10, kWac, "/6 continents", L_Continents),
    BcsSingle(13, kWacBcs, "/6 continents", L_MemberContinents),
};

// The blank in the prefix is part of the view name: code "WAC" reads view "BCS WAC".
constexpr AwardFamily kBcsFamily{.club = Club_BCS, .viewPrefix = "BCS ", .sanctionClub = Club_BCS, .rows = kBcsRows};

}  // namespace

void RegisterBcsSteps(ClubSteps& steps) { RegisterFamily(steps, kBcsFamily); }
