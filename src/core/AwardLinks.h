#pragma once
// The rules page of an award, shared by the result area's rules button and
// the right click on a tree row.
#include <cstdint>
#include <string>

struct panel;

// The club's link of Dictionaries->Links joined with the award's rule fragment
// for languageId, as the club's row composes them; "" when the club has none.
// Nothing is encoded: link and fragment come from the reference data.
std::string AwardRulesLink(int64_t club, const panel& award, const std::string& languageId);
