/*
 * Validates a membership end date and compares it as text.
 */
#include "profile/MemberSearch.h"

#include "core/Utilities.h"

bool IsCurrentMembership(const std::string& enddate, const std::string& tomorrow) {
  if (enddate.size() != 8) return false;
  for (char c : enddate)
    if (c < '0' || c > '9') return false;
  // With the year first, eight-digit text sorts in date order.
  return enddate >= tomorrow;
}
