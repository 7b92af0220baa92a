#pragma once
// The fixed order of the award steps of a run.
#include "core/Structures.h"

#include <string_view>
#include <vector>

// One range a-b (a single index has first == last); byCode: sorted by award code.
struct OrderedRange {
  int first = 0;
  int last = 0;
  bool byCode = false;
};
// "11, 106, 180-182, 344-430s" -> ranges.
std::vector<OrderedRange> ParseOrderRanges(std::string_view text);

struct ClubStepOrder {
  int club = 0;
  std::vector<int> indexes;  // in evaluation order
};
// Clubs KRV, CDG, NDG, FT8DMC, ERC, AGB, BCS, YB6DXC, FT4DMC with their award
// indexes (KRV without 10 and 2-5, which the run evaluates first).
std::vector<ClubStepOrder> EvaluationOrder(const ClubData& clubs);
