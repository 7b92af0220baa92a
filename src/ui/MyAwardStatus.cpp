// Own-award bookkeeping after a check: worked classes get today's date and mark
// their award new; requested ones get the note of their request.
#include "ui/MyAwardStatus.h"

#include "core/Constants.h"
#include "core/GlobalRecords.h"
#include "core/Utilities.h"

namespace {

panel* Record(int club, int award) {
  if (club < 0 || club >= static_cast<int>(Clubs->AwardPanels.size())) return nullptr;
  auto& row = Clubs->AwardPanels[static_cast<size_t>(club)];
  if (award < 0 || award >= static_cast<int>(row.size())) return nullptr;
  return &row[static_cast<size_t>(award)];
}

int Update(const std::string& clubCode, panel& source, const std::string& classKey, panel& target,
           const std::string& awardKey) {
  // A record without a code (an index the catalogue leaves empty) names no
  // award: filing it would give the profile an award without a name.
  const std::string& key = awardKey.empty() ? source.award : awardKey;
  if (key.empty()) return 0;
  const std::string today = FormatDate("%yyyy%mm%dd", DateNow());
  _classes& entry = UserData->Awards[clubCode].Award[key].Class[classKey];
  const auto flag = source.Status.find(classKey);
  const bool reached = flag != source.Status.end() && flag->second == 1;
  switch (entry.status) {
    case AwardStatus_None:
    case AwardStatus_Worked:
    case AwardStatus_Worked1:
    case AwardStatus_Worked2:
      if (!reached) break;
      if (entry.status == AwardStatus_None) entry.status = AwardStatus_Worked;
      entry.datum = today;
      target.new_ = PanelNew_Reached;
      break;
    case AwardStatus_Requested:
    case AwardStatus_Requested1:
    case AwardStatus_Requested2:
      // Texts compare as days for eight digits; an empty date is before every day.
      if (today > entry.datum) {
        const std::string& d = entry.datum;
        const auto part = [&](size_t from, size_t n) { return from < d.size() ? d.substr(from, n) : std::string(); };
        const std::string date = part(0, 4) + "-" + part(4, 2) + "-" + (d.size() >= 2 ? d.substr(d.size() - 2) : d);
        target.apply = target.award + " " + LangText("[myawards]_requested") + ": " + date;
      }
      break;
    default: break;
  }
  return 0;
}

}  // namespace

int UpdateMyAwardStatus(int club, int awardIndex, const std::string& classKey, int altAwardIndex,
                        const std::string& awardKey) {
  panel* source = Record(club, awardIndex);
  panel* target = Record(club, altAwardIndex ? altAwardIndex : awardIndex);
  if (!source || !target) return 0;
  return Update(Clubs->ClubCodes[static_cast<size_t>(club)].code, *source, classKey, *target, awardKey);
}

int UpdateMmpaAwardStatus(const std::string& classKey) {
  panel* record = Record(Club_KRV, 10);
  if (!record) return 0;
  return Update("KRV", *record, classKey, *record, "MMPA");
}
