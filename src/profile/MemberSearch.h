#pragma once
// Looking a member up in a club member list by a key field (the call sign,
// the membership number, the KRV lists' "number|call"). The lists are shared
// arrays of the club data; each search leaves its list sorted by the key it
// used (ordinal, case-sensitive) so that one probe sequence finds a member,
// and the same sequence serves the membership refresh, the form pre-fill and
// the membership check of an application.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>


// A membership counts while its end date ("yyyymmdd") is tomorrow or later;
// one that ended today or before does not.
bool IsCurrentMembership(const std::string& enddate, const std::string& tomorrow);

// Sorts the list by the key field when it is not sorted yet (stable, so
// records of one key keep their order).
template <class R>
void SortMembersBy(std::vector<R>& list, std::string R::*field) {
  auto less = [field](const R& a, const R& b) { return a.*field < b.*field; };
  if (!std::is_sorted(list.begin(), list.end(), less)) std::stable_sort(list.begin(), list.end(), less);
}

// Halving search over a list sorted by the key field. With several records of
// one key the first one the probe sequence meets is returned. -1: no record.
template <class R>
int64_t ProbeMember(const std::vector<R>& list, std::string R::*field, const std::string& key) {
  const int64_t n = static_cast<int64_t>(list.size()) - 1;  // last index
  if (n < 0) return -1;
  auto at = [&](int64_t i) -> const std::string& { return list[static_cast<size_t>(i)].*field; };
  int64_t lo = 0, hi = n;
  int64_t mid = lo + (hi - lo) / 2;
  if (at(mid) == key) return mid;
  for (;;) {
    if (key > at(mid))
      lo = mid + 1;
    else
      hi = mid - 1;
    if (hi - lo < 1) {
      if (mid > 0 && at(mid - 1) == key) return mid - 1;
      if (mid < n && at(mid + 1) == key) return mid + 1;
      return -1;
    }
    mid = lo + (hi - lo) / 2;
    if (at(mid) == key) return mid;
  }
}

template <class R>
int64_t ProbeMember(const std::vector<R>& list, const std::string& key) {
  return ProbeMember(list, &R::call, key);
}

// Sort by the key field (the list stays sorted), then probe.
template <class R>
int64_t FindMember(std::vector<R>& list, std::string R::*field, const std::string& key) {
  SortMembersBy(list, field);
  return ProbeMember(list, field, key);
}

// The same by call sign.
template <class R>
int64_t FindMember(std::vector<R>& list, const std::string& key) {
  return FindMember(list, &R::call, key);
}
