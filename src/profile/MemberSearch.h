#pragma once
// Looking a call sign up in a club member list. The lists are shared arrays
// of the club data; they are kept sorted by call sign (ordinal, case-
// sensitive) so that one probe sequence finds a member, and the same
// sequence serves the membership refresh and the form pre-fill.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>


// A membership counts while its end date ("yyyymmdd") is tomorrow or later;
// one that ended today or before does not.
bool IsCurrentMembership(const std::string& enddate, const std::string& tomorrow);

// Sorts the list by call when it is not sorted yet (stable, so records of one
// call keep their order).
template <class R>
void SortMembersByCall(std::vector<R>& list) {
  auto less = [](const R& a, const R& b) { return a.call < b.call; };
  if (!std::is_sorted(list.begin(), list.end(), less)) std::stable_sort(list.begin(), list.end(), less);
}

// Halving search over a list sorted by call. With several records of one
// call the first one the probe sequence meets is returned. -1: no record.
template <class R>
int64_t ProbeMember(const std::vector<R>& list, const std::string& key) {
  const int64_t n = static_cast<int64_t>(list.size()) - 1;  // last index
  if (n < 0) return -1;
  int64_t lo = 0, hi = n;
  int64_t mid = lo + (hi - lo) / 2;
  if (list[mid].call == key) return mid;
  for (;;) {
    if (key > list[mid].call)
      lo = mid + 1;
    else
      hi = mid - 1;
    if (hi - lo < 1) {
      if (mid > 0 && list[mid - 1].call == key) return mid - 1;
      if (mid < n && list[mid + 1].call == key) return mid + 1;
      return -1;
    }
    mid = lo + (hi - lo) / 2;
    if (list[mid].call == key) return mid;
  }
}

// Sort, then probe.
template <class R>
int64_t FindMember(std::vector<R>& list, const std::string& key) {
  SortMembersByCall(list);
  return ProbeMember(list, key);
}
