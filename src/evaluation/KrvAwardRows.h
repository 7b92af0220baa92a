#pragma once
// What the KRV award row files share: the family of the club, the member-number
// rule, the code fields of the composite awards and the registration of each file.
#include "evaluation/AwardRows.h"

#include <string>
#include <string_view>

constexpr AwardFamily KrvFamily(std::span<const AwardRow> rows) {
  return {.club = Club_KRV, .viewPrefix = "KRV ", .sanctionClub = Club_KRV, .rows = rows};
}

// A row whose capped special rows are described by s.
constexpr AwardRow WithSpecial(AwardRow r, const SpecialRows& s) {
  r.special = &s;
  return r;
}
// The special test of rows flagged by a non-zero column.
bool FlagSet(const ViewRowReader& row, int column);
// Records a class in the award's status; true when it is reached.
bool SetClass(panel& a, std::string_view key, bool reached);

// The operator's membership number ends in "L".
bool KrvLifeMember();

// Code field of 20 characters: code [+ "-" + key] + ":".
std::string KrvField(std::string_view code, std::string_view key = {});

// Scratch of a composite award: WorkNumbers and WorkTexts 0 to 12 emptied.
void KrvClearScratch(EvalRun& run);

// The row files register their families and steps.
void RegisterKrvPlainSteps(ClubSteps& steps);      // further plain awards and the worked lists
void RegisterKrvAreaSteps(ClubSteps& steps);       // area, points and multi-class awards
void RegisterKrvCompositeSteps(ClubSteps& steps);  // member shares, area groups, continents, AwardMaster
