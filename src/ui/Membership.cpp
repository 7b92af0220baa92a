// The membership rule for KRV and the clubs whose awards a KRV member may
// apply for: the club's own list first (for an award of that club), then a
// current membership in one of the two KRV lists.
#include "ui/ApplyAward.h"

#include "core/Constants.h"
#include "core/GlobalRecords.h"
#include "core/Utilities.h"
#include "profile/MemberSearch.h"

namespace {

struct OwnListStep {
  int club;
  std::vector<cdg> ClubData::*list;
  std::string _userdata_::*number;
};
const OwnListStep kOwnLists[] = {
    {Club_CDG, &ClubData::MembersCdg, &_userdata_::CDGNr},
    {Club_NDG, &ClubData::MembersNdg, &_userdata_::NDGNr},
    {Club_YB6DXC, &ClubData::MembersYb6dxc, &_userdata_::YB6DXCNr},
};

// A KRV list record of key "number|call" whose end date lies in the future;
// an end date that does not read as a date counts as ended.
template <class R>
bool CurrentKrvMember(std::vector<R>& list, const std::string& key) {
  const int64_t i = FindMember(list, &R::temp, key);
  if (i < 0) return false;
  const int64_t end = ParseDate("%yyyy%mm%dd", list[static_cast<size_t>(i)].enddate);
  return end >= 0 && end > DateNow();
}

}  // namespace

int CheckClubMembership(int club) {
  const _userdata_& u = *UserData;
  for (const OwnListStep& step : kOwnLists) {
    if (club != step.club) continue;
    auto& list = Clubs->*step.list;
    const int64_t i = FindMember(list, &cdg::nr, u.*step.number);
    if (i >= 0 && list[static_cast<size_t>(i)].call == u.RazE) return step.club;  // 1, 2 and 4 are the club indexes
  }
  const std::string key = u.KRVNr + "|" + u.RazE;
  if (CurrentKrvMember(Clubs->MembersKrv, key) || CurrentKrvMember(Clubs->MembersKrvP, key)) return 0;
  return -1;
}
