// The MMPA zone count: the MMPA award (KRV 10) counts different ITU zones of
// contacts with a locator; the operator may edit the contacts in the result
// editor before the count. The report mode writes what the application sends.
#include "ui/ApplyAward.h"

#include "core/Constants.h"
#include "core/GlobalRecords.h"
#include "core/Utilities.h"
#include "foundation/FastString.h"
#include "foundation/Format.h"
#include "import/AdifFieldReader.h"
#include "profile/Profile.h"
#include "qso/QsoAnalysis.h"

#include <algorithm>
#include <vector>

namespace {

struct MmpaQso {
  std::string call, date, time, band, mode, locator, zone;
  // A record lacking either the locator or the zone is neither listed nor counted.
  bool Counted() const { return !locator.empty() && !zone.empty(); }
};

// Counts matches that do not overlap, since each search resumes behind the last hit. The searched
// text must not be empty, or the position would never advance.
size_t CountOf(std::string_view text, std::string_view what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

// The records between the first and the second "<EOH>", sorted by zone text.
std::vector<MmpaQso> ReadRecords(const std::string& adifText) {
  const std::string part = GetField(adifText, 2, "<EOH>");
  const size_t n = CountOf(part, "<EOR>");
  std::vector<MmpaQso> out;
  // Fields are numbered from 1. Each record ends with its marker, so n markers give n records and
  // whatever follows the last marker is not read.
  for (size_t i = 1; i <= n; ++i) {
    const std::string r = GetField(part, static_cast<int64_t>(i), "<EOR>");
    out.push_back({GetAdifField(r, "<CALL:"), GetAdifField(r, "<QSO_DATE:"), GetAdifField(r, "<TIME_ON:"),
                   GetAdifField(r, "<BAND:"), GetAdifField(r, "<MODE:"), GetAdifField(r, "<GRIDSQUARE:"),
                   GetAdifField(r, "<ITUZ:")});
  }
  // Zones compare as text, so "14" comes before "8"; records of one zone keep their order from the
  // file.
  std::stable_sort(out.begin(), out.end(), [](const MmpaQso& a, const MmpaQso& b) { return a.zone < b.zone; });
  return out;
}

// Label padded to 20 characters, the count and the words.
std::string ResultLine(const std::string& label, size_t zones) {
  FastStringBuffer b;
  FastString_AppendColumns(b, {{label, 20}, {std::to_string(zones) + " different ITU Zones", 0}});
  return FastString_Get(b);
}

}  // namespace

// With countOnly set, the result is returned as text and the award stays untouched. With 0, the
// report, score and level marks go into the award and the returned string is empty.
std::string CheckMmpaZones(const std::string& adifText, int countOnly) {
  const std::vector<MmpaQso> records = ReadRecords(adifText);
  std::vector<std::string> zones;
  std::string lines;
  for (const MmpaQso& q : records) {
    if (!q.Counted()) continue;
    if (!countOnly) {
      FastStringBuffer b;
      FastString_AppendColumns(b, {{q.call, 20}, {FormatDashMonthDate(q.date), 13}, {q.time, 7}, {q.band, 6},
                                   {q.mode, 9}, {q.locator, 8}, {q.zone, 0}});
      lines += FastString_Get(b) + "\r\n";
    }
    if (std::find(zones.begin(), zones.end(), q.zone) == zones.end()) zones.push_back(q.zone);
  }
  if (countOnly) {
    // There are more records than zones when a zone repeats or a record does not count: 12 records
    // in 10 zones give the message with 10, while 10 records in 10 zones give just "10".
    if (records.size() > zones.size())
      return sprintf_Format(LangText("[messages]_msgmmpa"), static_cast<int64_t>(zones.size())) + "\r\n" +
             LangText("[messages]_msgmmpa1");
    return std::to_string(zones.size());
  }
  panel& mmpa = Clubs->AwardPanels.at(Club_KRV).at(10);
  const std::string header = "\r\nResults for MMPA award checked for " + UserData->RazE + " at " +
                             FormatDate("%yyyy-%mm-%dd %hh:%ii", DateNow()) + "\r\n\r\n";
  mmpa.score = static_cast<int64_t>(zones.size());
  std::string result = zones.size() < 10 ? ResultLine("MMPA:", zones.size()) : std::string();
  // Tracks the highest level reached, so the result line does not depend on the order of the keys.
  // With 12 zones and keys 10 and 20, only 10 is marked and the line reads "MMPA-10:".
  int64_t highest = 0;
  for (auto& [key, reached] : mmpa.Status) {
    const int64_t threshold = std::atoll(key.c_str());
    reached = static_cast<int64_t>(zones.size()) >= threshold ? 1 : 0;
    if (reached && threshold > highest) {
      result = ResultLine("MMPA-" + key + ":", zones.size());
      highest = threshold;
    }
  }
  // Must follow the loop above, which sets every mark anew. Status 3 clears the marks only; score
  // and result line stay.
  if (GetSanctionStatus(UserData->RazE, mmpa.award, Club_KRV) == 3)
    for (auto& entry : mmpa.Status) entry.second = 0;
  mmpa.Text["1"] = header + lines + "\r\nResult:\r\n\r\n" + result + "\r\n";
  UpdateUserProfileFile();
  return "";
}
