// Award-manager list preparation and the award selection.
#include "catalogue/Catalogue.h"

#include "core/GlobalRecords.h"
#include "core/Utilities.h"

#include <algorithm>
#include <charconv>

namespace {

// Turns the imported manager records into one record per manager and club, and sets the checks of
// the award panels from the user's stored status. PrepareManagers sorts and numbers the records,
// splits those that name several clubs, then hands each to LabelRecord, which needs krvcdg to hold
// a single club by then. ApplyAwardSelection stands apart from that path and works on the shared
// Clubs and UserData.
std::vector<std::string> Split(std::string_view text, char sep) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    size_t at = text.find(sep, start);
    out.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return out;
    start = at + 1;
  }
}

std::string TrimCommas(std::string s) {
  size_t b = s.find_first_not_of(',');
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(',');
  return s.substr(b, e - b + 1);
}

// A token "c_AWARD[_CLASS]" belongs to the record's club when its first character is the club.
bool BelongsTo(const std::string& token, const std::string& club) {
  return !club.empty() && !token.empty() && club == token.substr(0, 1);
}

std::string Field(const std::vector<std::string>& fields, size_t n) {  // 1-based, "" beyond
  return n >= 1 && n <= fields.size() ? fields[n - 1] : std::string();
}

// Walks the tokens twice, for the label and for the award list, using the copy split off before
// Awards is overwritten. With club "1", Awards "1_WD_EA6,1_DXCC2" and no matching stroked entry,
// the label ends in "<WD_EA6,DXCC>" and Awards becomes "WD_EA6,DXCC2".
void LabelRecord(man& r, const std::vector<club_stroked>& stroked) {
  const std::vector<std::string> tokens = Split(r.Awards, ',');
  std::string list;
  for (size_t k = 1; k <= tokens.size(); ++k) {
    const std::string& tok = tokens[k - 1];
    if (!BelongsTo(tok, r.krvcdg)) continue;
    const std::vector<std::string> parts = Split(tok, '_');
    const std::string a = Field(parts, 2);
    const std::string t = a + "_" + Field(parts, 3);
    if (a == "DXCC2")
      list += "DXCC,";
    else if (a == "WD" || a == "FTDMC")
      list += t + ",";
    else
      list += a + ",";
    const std::string code = a == "DXCC2" ? "DXCC" : t == "WD_EA6" ? "WD_EA6" : a;
    // A matching entry makes the outer loop pass over the next s.p tokens, whatever their club:
    // with s.p 2 at token 1, token 4 is read next.
    for (const club_stroked& s : stroked)
      if (std::to_string(s.c) == r.krvcdg && IsInList(code, s.a, ",") && s.p > 0)
        k += static_cast<size_t>(s.p);
  }
  std::string name = Split(r.mgrn, ' ').front();
  r.mgr = r.cs + ", " + name + " <" + TrimCommas(list) + ">";

  std::string own;
  for (const std::string& tok : tokens)
    if (BelongsTo(tok, r.krvcdg)) own += tok.substr(std::min<size_t>(2, tok.size())) + ",";
  r.Awards = TrimCommas(own);
}

}  // namespace

void PrepareManagers(std::vector<man>& managers, const std::vector<club_stroked>& stroked) {
  std::stable_sort(managers.begin(), managers.end(), [](const man& a, const man& b) { return a.cs < b.cs; });
  const size_t n = managers.size();
  // n is fixed before records are appended, so the copies are not split again. With three
  // managers, the first holding "1,2", the originals get IDs 900 to 902 and the copy for club 2
  // gets 903.
  for (size_t i = 0; i < n; ++i) {
    managers[i].mID = 900 + static_cast<int64_t>(i);
    managers[i].mgrn = managers[i].mgr;
    const std::vector<std::string> clubs = Split(managers[i].krvcdg, ',');
    for (size_t j = 1; j < clubs.size(); ++j) {
      man extra = managers[i];  // ID, cs, email, EnableEmail, mgrn, precs, Awards
      extra.mgr.clear();
      extra.font = 0;
      extra.krvcdg = clubs[j];
      extra.mID = 900 + static_cast<int64_t>(managers.size());
      managers.push_back(std::move(extra));
    }
    managers[i].krvcdg = clubs.front();
  }
  for (man& r : managers) LabelRecord(r, stroked);
}

int ApplyAwardSelection() {
  // Zeroing first means a panel without a stored status ends up unchecked instead of keeping its
  // earlier value.
  for (auto& row : Clubs->AwardPanels)
    for (panel& p : row) p.check = 0;
  for (const auto& [key, group] : UserData->Status) {
    int64_t club = -1;
    auto r = std::from_chars(key.data(), key.data() + key.size(), club);
    if (r.ec != std::errc() || r.ptr != key.data() + key.size()) continue;  // not a club index
    for (const auto& [name, entry] : group.ex)
      if (panel* p = AwardPanel(*Clubs, club, entry.AwdsIndex)) p->check = entry.Status;
  }
  return 0;
}
