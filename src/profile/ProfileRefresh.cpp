// Bringing the club numbers of every profile file in line with the member
// lists of the freshly imported member pack.
#include "core/Utilities.h"
#include "profile/Profile.h"
#include "profile/MemberSearch.h"
#include "profile/ProfileInternal.h"
#include "profile/ProfileStore.h"
#include "core/GlobalRecords.h"
#include "core/Settings.h"

namespace {

using Json = nlohmann::ordered_json;

void SetSwl(Json& doc, size_t slot, int64_t value) {
  auto it = doc.find("SWL");
  if (it == doc.end() || !it->is_array() || slot >= it->size()) return;
  (*it)[slot] = value;
}

// One club whose number follows its list. listenerSlot < 0: no listener flag.
template <class R>
void RefreshClub(Json& doc, const char* member, std::vector<R>& list, const std::string& key,
                 const std::string& tomorrow, bool dateTest, int listenerSlot,
                 std::string R::*number) {
  if (!doc.contains(member)) return;
  int64_t i = FindMember(list, key);
  if (i < 0) return;
  const R& rec = list[static_cast<size_t>(i)];
  if (!dateTest || IsCurrentMembership(rec.enddate, tomorrow)) {
    doc[member] = rec.*number;
    if (listenerSlot >= 0 && EndsWithL(rec.*number)) SetSwl(doc, static_cast<size_t>(listenerSlot), 1);
  } else {
    doc[member] = "";
    if (listenerSlot >= 0) SetSwl(doc, static_cast<size_t>(listenerSlot), 0);
  }
}

}  // namespace

void RefreshProfileDocument(nlohmann::ordered_json& doc, ClubData& clubs, const std::string& tomorrow) {
  std::string key;
  if (auto it = doc.find("RazE"); it != doc.end() && it->is_string()) key = it->get<std::string>();

  RefreshClub(doc, "CDGNr", clubs.MembersCdg, key, tomorrow, true, -1, &cdg::nr);
  RefreshClub(doc, "KRVNr", clubs.MembersKrv, key, tomorrow, true, Club_KRV, &Member::krv);
  RefreshClub(doc, "NDGNr", clubs.MembersNdg, key, tomorrow, true, Club_NDG, &cdg::nr);

  // 30MDG: filled once, while the profile has no number of that club.
  auto nr30 = doc.find("Nr30MDG");
  if (nr30 == doc.end() || (nr30->is_string() && nr30->get_ref<const std::string&>().empty())) {
    int64_t i = FindMember(clubs.Members30Mdg, key);
    if (i >= 0) {
      const mdg& rec = clubs.Members30Mdg[static_cast<size_t>(i)];
      doc["RazE30MDG"] = rec.call;
      doc["Nr30MDG"] = rec.nr;
      doc["Name30MDG"] = rec.name;
      SetSwl(doc, Club_30MDG, std::atoll(rec.temp.c_str()));
    }
  }

  RefreshClub(doc, "FT8DMCNr", clubs.MembersFt8dmc, key, tomorrow, true, -1, &cdg::nr);
  RefreshClub(doc, "ERCNr", clubs.MembersErc, key, tomorrow, false, -1, &cdg::nr);
  // A list of one record is a placeholder of the pack, not a member list.
  if (clubs.MembersBcs.size() >= 2) RefreshClub(doc, "BCSNr", clubs.MembersBcs, key, tomorrow, true, -1, &cdg::nr);
  if (clubs.MembersAgb.size() >= 2) RefreshClub(doc, "AGBNr", clubs.MembersAgb, key, tomorrow, true, -1, &cdg::nr);
  if (clubs.MembersYb6dxc.size() >= 2)
    RefreshClub(doc, "YB6DXCNr", clubs.MembersYb6dxc, key, tomorrow, true, -1, &cdg::nr);
  RefreshClub(doc, "FT4DMCNr", clubs.MembersFt4dmc, key, tomorrow, true, -1, &cdg::nr);
}

int RefreshMembershipData() {
  const std::string dataDir = Paths->DataDir;
  const std::string tomorrow = TomorrowDate();
  for (const ProfileDirEntry& e : ListProfileFiles(dataDir)) {
    if (e.stray) continue;
    const std::string path = dataDir + e.name;
    Json doc;
    if (!LoadProfileDocument(path, doc)) continue;  // not JSON: left as it is
    const Json before = doc;
    RefreshProfileDocument(doc, *Clubs, tomorrow);
    ProtectDocumentSecrets(doc);  // clear passwords of older files are sealed on the way
    if (doc != before) SaveTextFileAtomic(path, DumpDocument(doc));
  }
  return 0;
}
