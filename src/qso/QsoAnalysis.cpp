// Value helpers, award-relevance gates, sanctions and the Kazakh region list.
#include "qso/QsoAnalysis.h"

#include "qso/QsoAnalysisInternal.h"
#include "core/GlobalRecords.h"
#include "core/Utilities.h"

#include <algorithm>
#include <atomic>
#include <ctime>
#include <limits>

namespace qso_detail {

namespace {
std::atomic<uint64_t> g_generation{1};
}

uint64_t ReferenceGeneration() { return g_generation.load(std::memory_order_acquire); }

namespace {
// localtime_r is costly and the dates are asked for every contact; they only
// change at local midnight.
const LocalDates& CurrentDates() {
  thread_local LocalDates dates;
  thread_local time_t taken = 0;
  const auto now = static_cast<time_t>(ClockNow());
  if (now >= dates.nextMidnight || now < taken) {  // a clock set back (tests) is read anew
    taken = now;
    dates = LocalDatesAt(now);
    if (dates.nextMidnight <= now) dates.nextMidnight = now + 60;
  }
  return dates;
}
}  // namespace

int64_t TodayNumber() { return CurrentDates().today; }

int64_t LeadingNumber(std::string_view s) {
  size_t i = 0;
  bool neg = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
    neg = s[i] == '-';
    ++i;
  }
  int64_t v = 0;
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
    int d = s[i] - '0';
    v = v > (kMax - d) / 10 ? kMax : v * 10 + d;  // saturate instead of overflowing
  }
  return neg ? -v : v;
}

}  // namespace qso_detail

void QsoAnalysis_ReferenceDataChanged() { qso_detail::g_generation.fetch_add(1, std::memory_order_acq_rel); }

LocalDates LocalDatesAt(time_t at) {
  struct tm tmv {};
  localtime_r(&at, &tmv);
  LocalDates d;
  d.today = (tmv.tm_year + 1900) * 10000LL + (tmv.tm_mon + 1) * 100LL + tmv.tm_mday;
  // The next day by the calendar: mktime normalises the day and finds local
  // midnight whatever the length of today (daylight-saving changes).
  tmv.tm_hour = tmv.tm_min = tmv.tm_sec = 0;
  tmv.tm_mday += 1;
  tmv.tm_isdst = -1;
  d.nextMidnight = mktime(&tmv);
  d.tomorrow = (tmv.tm_year + 1900) * 10000LL + (tmv.tm_mon + 1) * 100LL + tmv.tm_mday;
  return d;
}

int64_t TomorrowNumber() { return qso_detail::CurrentDates().tomorrow; }

// ---- Value helpers ----

int64_t IsDateInWindow(std::string_view date, std::string_view from, std::string_view to) {
  int64_t d = qso_detail::LeadingNumber(date);
  int64_t lo = from.empty() ? 19900101 : qso_detail::LeadingNumber(from);
  int64_t hi = to.empty() ? qso_detail::TodayNumber() : qso_detail::LeadingNumber(to);
  return lo <= d && d <= hi ? 1 : 0;
}

int64_t IsBetween(int64_t value, int64_t low, int64_t high) { return low <= value && value <= high ? 1 : 0; }

std::string ExtractNumber(std::string_view text) {
  // The first match of "-{0,1}[0-9.,]+" (leftmost, the sign taken when it
  // precedes the number); the part before a "." is the result.
  auto inSet = [](char c) { return (c >= '0' && c <= '9') || c == '.' || c == ','; };
  size_t n = text.size();
  for (size_t i = 0; i < n; ++i) {
    size_t start = i, j = i;
    if (text[i] == '-' && i + 1 < n && inSet(text[i + 1]))
      j = i + 1;
    else if (!inSet(text[i]))
      continue;
    while (j < n && inSet(text[j])) ++j;
    std::string_view m = text.substr(start, j - start);
    size_t dot = m.find('.');
    return std::string(dot == std::string_view::npos ? m : m.substr(0, dot));
  }
  return "0";
}

std::string CallToFileName(std::string_view call) {
  std::string s(call);
  std::replace(s.begin(), s.end(), '/', '_');
  return s;
}

// ---- Award-relevance gates ----

int64_t IsNoAwardQso(const QsoRecord& q) {
  return q.valid_cdg == 0 && q.valid_czkrv == 0 && q.valid_krv == 0 && q.valid_ndg == 0 && q.valid_30mdg == 0 &&
                 q.valid_ft4dmc == 0 && q.valid_ft8dmc == 0 && q.valid_erc == 0 && q.valid_bcs == 0 &&
                 q.valid_agb == 0 && q.valid_yb6dxc == 0
             ? 1
             : 0;
}

int64_t IsAgbOnlyOtherModeQso(const QsoRecord& q) {
  bool othersClear = q.valid_cdg == 0 && q.valid_czkrv == 0 && q.valid_krv == 0 && q.valid_ndg == 0 &&
                     q.valid_30mdg == 0 && q.valid_ft4dmc == 0 && q.valid_ft8dmc == 0 && q.valid_erc == 0 &&
                     q.valid_bcs == 0 && q.valid_yb6dxc == 0;
  if (!othersClear || q.valid_agb != 1) return 0;
  return IsInList(q.mode, "FT4,FT8,JS8,JT65,JT9,T10", ",") ? 0 : 1;
}

// ---- Sanctions ----

namespace {
bool SanctionMatches(const sanc& s, std::string_view call, std::string_view award, int64_t club) {
  return s.call == call && (s.award == award || s.award == "SUSPENSION") && s.club == club;
}
}  // namespace

int64_t GetSanctionStatus(std::string_view call, std::string_view award, int64_t club) {
  int64_t today = qso_detail::TodayNumber();
  // A local iterator per walk: the GUI, the reader and the evaluator may walk at once.
  for (const sanc& s : Lists->Sanctions)
    if (SanctionMatches(s, call, award, club) && qso_detail::LeadingNumber(s.new_) > today) return 3;
  return 1;
}

std::string GetSanctionDate(std::string_view call, std::string_view award, int64_t club) {
  for (const sanc& s : Lists->Sanctions)
    if (SanctionMatches(s, call, award, club)) return s.eff;
  return "";
}

// ---- Kazakh region lookup ----

namespace {
struct KzOrder {  // ordinal text order of the call, as the import sorts the list
  bool operator()(const kz& a, const kz& b) const { return a.call < b.call; }
  bool operator()(const kz& a, std::string_view b) const { return std::string_view(a.call) < b; }
  bool operator()(std::string_view a, const kz& b) const { return a < std::string_view(b.call); }
};
}  // namespace

std::string GetKazakhRegion(std::string_view call, std::string_view date) {
  auto& list = Clubs->KzStations;
  // The import leaves the list sorted; verify that once per data generation
  // rather than walking the whole list for every contact.
  static std::atomic<uint64_t> checkedGen{0};
  static std::atomic<const void*> checkedData{nullptr};
  static std::atomic<size_t> checkedSize{0};
  uint64_t gen = qso_detail::ReferenceGeneration();
  if (checkedGen.load() != gen || checkedData.load() != list.data() || checkedSize.load() != list.size()) {
    if (!std::is_sorted(list.begin(), list.end(), KzOrder{})) std::stable_sort(list.begin(), list.end(), KzOrder{});
    checkedGen = gen;
    checkedData = list.data();
    checkedSize = list.size();
  }
  auto range = std::equal_range(list.begin(), list.end(), call, KzOrder{});
  if (range.first == range.second) return "";
  if (range.second - range.first == 1) return range.first->oblast + "|" + range.first->temp;
  for (auto it = range.first; it != range.second; ++it)
    if (IsDateInWindow(date, it->Datefrom, it->Dateto)) return it->oblast + "|" + it->temp;
  return "";
}
