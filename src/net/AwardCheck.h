#pragma once
// Award check of the operator's applied-for and granted awards on the servers:
// the granted classes of each club (from the club database, or from the
// application server's award check) are recorded as received in the profile,
// fully received awards may be deselected, and each club's check image and
// count of awards not downloaded yet are set.
#include <cstdint>
#include <string>
#include <vector>

struct AwardCheckResult;

// Toolbar buttons the check sets (buttons counted from 0, separators not counted).
inline constexpr int CheckButtonNumber = 2;
// The star button: 18 while the toolbar holds the my-awards button (TVE 0), else 17.
int StarButtonNumber();

// Number of granted awards not downloaded yet: an element counts when its code
// differs from the code counted last and its download count is below 1.
int64_t CountNewAwards(const std::vector<AwardCheckResult>& results);

// Fetches the granted awards of one club (code: the club's code2, "" for KRV)
// from the application server and records them. Sets the club's checked,
// newAwards and imgNewAwards. Returns 0.
int CheckAwardsForClub(const std::string& call, const std::string& clubCode, int club);

// Records every granted class of Lists->AwardCheckResults as received (status
// 30, grant date) and reports, in one message, those the profile's award map
// lacks. Returns 0.
int CheckMissingNodes(int club);
// With AutoExclude 1: deselects the club's fully received awards (selection and
// award table) and saves the profile file. Returns 0.
int ExcludeReceivedAwards(int club);

// The check-my-awards command: applied-for awards, every club's granted awards
// (30MDG excepted), the check images, and the offer to open the download pages
// of clubs with new awards. Does nothing once club 0 has been fetched for the
// applied profile. Returns 0.
int CheckMyAwards();
