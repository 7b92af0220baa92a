#include "profile/MemberSearch.h"

#include "core/Utilities.h"

std::string TomorrowDateText() {
  // Calendar arithmetic through the date service keeps month and year ends right.
  int64_t now = DateNow();
  return FormatDate("%yyyy%mm%dd", now + 86400);
}

bool IsCurrentMembership(const std::string& enddate, const std::string& tomorrow) {
  if (enddate.size() != 8) return false;
  for (char c : enddate)
    if (c < '0' || c > '9') return false;
  return enddate >= tomorrow;
}
