// The club rules of the statistics and the member rows of the continent
// statistics window: one row per member of the continent (or of the world)
// in the statistics mode's group, marked worked from the worked rows.
#include "ui/StatisticsRows.h"

#include "controls/TreeControl.h"
#include "core/Constants.h"
#include "core/GlobalRecords.h"
#include "core/Utilities.h"
#include "qso/QsoAnalysis.h"

#include <algorithm>
#include <unordered_map>

namespace {

// Per club: the continent window's member groups, the window 8 member counts and its worked counts.
constexpr StatisticsClubRules kRules[ClubCount] = {
    /* KRV    */ {{Listener_Last, 'L'}, {Listener_Anywhere, 'L'}, {Listener_Anywhere, 'L'}},
    /* CDG    */ {{Listener_Last, 'L'}, {Listener_None}, {Listener_None}},
    /* NDG    */ {{Listener_Last, 'L'}, {Listener_Anywhere, 'R'}, {Listener_Anywhere, 'R'}},
    /* BCS    */ {{Listener_First, 'R'}, {Listener_Anywhere, 'R'}, {Listener_Anywhere, 'R'}},
    /* YB6DXC */ {{Listener_First, 'R'}, {Listener_Every}, {Listener_None}},
    /* 30MDG  */ {{Listener_Temp}, {Listener_Temp}, {Listener_Anywhere, 'L'}},
    /* FT8DMC */ {{Listener_Last, 'L'}, {Listener_None}, {Listener_None}},
    /* ERC    */ {{Listener_Last, 'R'}, {Listener_Anywhere, 'R'}, {Listener_Anywhere, 'R'}},
    /* AGB    */ {{Listener_Last, 'L'}, {Listener_None}, {Listener_None}},
    /* FT4DMC */ {{Listener_Last, 'L'}, {Listener_None}, {Listener_None}},
};

// The values 1 and 2 are also the statistics modes, and MemberInStatisticsMode compares them
// directly with swl. Renumbering them would change which members a mode shows.
enum MemberGroup { Group_Neither = 0, Group_Listener = 1, Group_Station = 2, Group_Every = 3 };

// Sorts a member into a group by the club's rule. Under {Listener_Last, 'L'} the number "123L" is
// a listener and "123" a station; an empty number counts as a station in the letter rules.
MemberGroup GroupOf(const ListenerTest& t, std::string_view number, std::string_view temp) {
  const auto listener = [](bool b) { return b ? Group_Listener : Group_Station; };
  switch (t.rule) {
    case Listener_None: return Group_Station;
    case Listener_Anywhere: return listener(number.find(t.letter) != std::string_view::npos);
    case Listener_First: return listener(!number.empty() && number.front() == t.letter);
    case Listener_Last: return listener(!number.empty() && number.back() == t.letter);
    // This rule reads the temp field instead of the number. Anything but "1" or "0" belongs to
    // neither group.
    case Listener_Temp: return temp == "1" ? Group_Listener : temp == "0" ? Group_Station : Group_Neither;
    case Listener_Every: return Group_Every;
  }
  return Group_Neither;
}

// Copies the records up to and including lastIndex, which is an index and not a count. The list's
// size limits it: with lastIndex 9 and four records, last is 3. The size is made signed before 1
// is taken off, so an empty list gives -1 and the loop doesn't run.
template <typename Record>
void AddMembers(std::vector<StatisticsMember>& out, const std::vector<Record>& list, int64_t lastIndex,
                StatisticsMember (*fields)(const Record&)) {
  const int64_t last = std::min<int64_t>(lastIndex, static_cast<int64_t>(list.size()) - 1);
  for (int64_t i = 0; i <= last; ++i) out.push_back(fields(list[static_cast<size_t>(i)]));
}

StatisticsMember KrvFields(const Member& m) { return {m.krv, m.call, m.dxcc, m.cont, m.area, m.newarea, m.temp}; }
// These records fill no area fields, so the two stay empty; AddMemberRows reads them for KRV only.
StatisticsMember CdgFields(const cdg& m) { return {m.nr, m.call, m.dxcc, m.cont, {}, {}, m.temp}; }
StatisticsMember MdgFields(const mdg& m) { return {m.nr, m.call, m.dxcc, m.cont, {}, {}, m.temp}; }

// Joins the parts with "|" and keeps empty ones, so a field can't slide into its neighbour's
// place: {"A", "", "B"} gives "A||B".
std::string Key(std::initializer_list<std::string_view> parts) {
  std::string key;
  for (const std::string_view* p = parts.begin(); p != parts.end(); ++p) {
    if (p != parts.begin()) key += '|';
    key += *p;
  }
  return key;
}

// Rows with equal keys keep their order, and BuildStatisticsRows relies on that when it sorts a
// second time by another key.
void SortByKey(std::vector<TextRow28>& rows) {
  std::stable_sort(rows.begin(), rows.end(),
                   [](const TextRow28& a, const TextRow28& b) { return a[Stat_SortKey] < b[Stat_SortKey]; });
}

// Special rows of members without an entity: the first matching prefix names the row's entity.
constexpr std::string_view kSpecialPrefixes[] = {"1B", "UF6O", "UF6V"};

// Appends one row for each member that passes the mode and continent filters. A club number
// outside the table has no rules and adds nothing.
void AddMemberRows(int64_t club, const std::string& continent, int64_t swl) {
  const StatisticsClubRules* rules = StatisticsRulesOf(club);
  if (!rules) return;
  const bool krv = club == Club_KRV;
  for (const StatisticsMember& m : StatisticsClubMembers(club)) {
    if (!MemberInStatisticsMode(rules->rows, swl, m.number, m.temp)) continue;
    // An empty continent stands for the world and takes every member that has a continent at all;
    // otherwise the two must be equal.
    if (continent.empty() ? m.cont.empty() : m.cont != continent) continue;
    std::string_view dxcc = m.dxcc, cont = m.cont;
    // Declared outside the block below because dxcc becomes a view of this string and is still
    // read when the row is filled.
    std::string special;
    if (dxcc.empty()) {
      // Members without an entity get a row only in modes 0 and 2, and only if their call starts
      // with a special prefix. A call starting with "1B" gets the entity "(1B)" and the continent
      // "AS".
      if (swl != 2 && swl != 0) continue;
      const auto* p = std::find_if(std::begin(kSpecialPrefixes), std::end(kSpecialPrefixes),
                                   [&](std::string_view prefix) { return m.call.starts_with(prefix); });
      if (p == std::end(kSpecialPrefixes)) continue;
      special = "(" + std::string(*p) + ")";
      dxcc = special, cont = "AS";
    }
    TextRow28& row = Lists->StatisticsRows.emplace_back();
    row[Stat_Continent] = cont, row[Stat_Dxcc] = dxcc, row[Stat_Call] = m.call, row[Stat_Number] = m.number;
    // Not worked until MarkWorked finds the call among the worked members.
    row[Stat_Worked] = "0";
    if (krv) {
      row[Stat_Area] = special.empty() ? m.area : "X";
      row[Stat_NewArea] = m.newarea;
      // A first key, by call and number. MarkWorked replaces it once the worked state is known.
      row[Stat_SortKey] = Key({m.call, m.number, m.area, m.newarea});
    } else {
      row[Stat_SortKey] = Key({m.call, m.number});
    }
  }
}

// One worked member per worked row of the continent; a row repeating the key of the row taken before it is dropped.
void AddWorkedMembers(const std::string& continent) {
  // Only the row taken last is remembered, so repeats are caught when they follow one another in
  // WorkedRows, not when another taken row lies between.
  std::string lastKey;
  for (const TextRow28& w : Lists->WorkedRows) {
    if (continent.empty() ? w[Stat_Continent].empty() : w[Stat_Continent] != continent) continue;
    if (w[Stat_Dxcc].empty() || w[Stat_SortKey] == lastKey) continue;
    TextRow28& row = Lists->StatisticsRows2.emplace_back();
    for (StatisticsField f : {Stat_Continent, Stat_Dxcc, Stat_Call, Stat_Number, Stat_Area, Stat_NewArea, Stat_WorkedInfo})
      row[f] = w[f];
    row[Stat_Worked] = "1";
    // The new key uses the call as CutCallSign returns it, while the call field keeps its full
    // text. The repeat check goes on comparing the original keys of the worked rows.
    row[Stat_SortKey] = Key({CutCallSign(w[Stat_Call]), w[Stat_Number], w[Stat_Area], w[Stat_NewArea]});
    lastKey = w[Stat_SortKey];
  }
  // This order decides which worked row of a call comes last, and so whose info MarkWorked takes.
  SortByKey(Lists->StatisticsRows2);
}

// A member row takes the info of the last worked member of its call sign (in the worked members' order).
void MarkWorked() {
  // Keys and pointers refer into StatisticsRows2, so that list must not change while the map is in
  // use.
  std::unordered_map<std::string_view, const TextRow28*> lastOfCall;
  // A later row overwrites an earlier one of the same call. If a call was worked under numbers 100
  // and 200, the row with 200 sorts later and supplies the info.
  for (const TextRow28& w : Lists->StatisticsRows2) lastOfCall[w[Stat_Call]] = &w;
  const std::string notWorked = LangText("[statistics]_notworked");
  for (TextRow28& row : Lists->StatisticsRows) {
    if (const auto it = lastOfCall.find(row[Stat_Call]); it != lastOfCall.end()) {
      row[Stat_Worked] = "1";
      row[Stat_WorkedInfo] = (*it->second)[Stat_WorkedInfo];
    } else {
      row[Stat_WorkedInfo] = notWorked;
    }
    // Replaces the key so that the next sort groups by continent, entity and call. The member
    // number is not part of it.
    row[Stat_SortKey] = Key({row[Stat_Continent], row[Stat_Dxcc], row[Stat_Call], row[Stat_Area], row[Stat_NewArea]});
  }
}

}  // namespace

// Mode 0 accepts every member, even one in neither group. Modes 1 and 2 accept their own group and
// those in Group_Every, and any other mode accepts nobody. A member with an empty temp under
// Listener_Temp therefore shows up in mode 0 only.
bool MemberInStatisticsMode(const ListenerTest& test, int64_t swl, std::string_view number, std::string_view temp) {
  const MemberGroup g = GroupOf(test, number, temp);
  if (swl == 0) return true;
  if (swl != Group_Listener && swl != Group_Station) return false;
  return g == Group_Every || g == swl;
}

// The club number is the index into kRules, so the table's order has to follow the Club_
// constants. Callers have to expect null for a number outside it.
const StatisticsClubRules* StatisticsRulesOf(int64_t club) {
  return club >= 0 && club < ClubCount ? &kRules[club] : nullptr;
}

// Brings the member lists of the clubs, which use three record types, into one form. Each list
// goes with its own last index from ProgramState, and an unknown club gives an empty list.
std::vector<StatisticsMember> StatisticsClubMembers(int64_t club) {
  std::vector<StatisticsMember> out;
  const ClubData& c = *Clubs;
  const _program_& p = *ProgramState;
  switch (club) {
    case Club_KRV: AddMembers(out, c.MembersKrv, p.krvAnz, KrvFields); break;
    case Club_CDG: AddMembers(out, c.MembersCdg, p.cdgAnz, CdgFields); break;
    case Club_NDG: AddMembers(out, c.MembersNdg, p.ndgAnz, CdgFields); break;
    case Club_BCS: AddMembers(out, c.MembersBcs, p.bcsAnz, CdgFields); break;
    case Club_YB6DXC: AddMembers(out, c.MembersYb6dxc, p.yb6dxcAnz, CdgFields); break;
    case Club_30MDG: AddMembers(out, c.Members30Mdg, p.mdg30Anz, MdgFields); break;
    case Club_FT8DMC: AddMembers(out, c.MembersFt8dmc, p.ft8dmcAnz, CdgFields); break;
    case Club_ERC: AddMembers(out, c.MembersErc, p.ercAnz, CdgFields); break;
    case Club_AGB: AddMembers(out, c.MembersAgb, p.agbAnz, CdgFields); break;
    case Club_FT4DMC: AddMembers(out, c.MembersFt4dmc, p.ft4dmcAnz, CdgFields); break;
    default: break;
  }
  return out;
}

// Rebuilds both row lists for the selected club; an empty continent means the world. Worked
// members must be collected and sorted before MarkWorked looks them up. Without worked rows the
// second list stays empty and every member is marked as not worked.
int BuildStatisticsRows(const std::string& continent) {
  TreeFaultScope scope;
  Lists->StatisticsRows.clear();
  Lists->StatisticsRows2.clear();
  TC_FAULT_QUIET("TreeViewEx");
  const int64_t club = UserData->krvcdg;
  TC_FAULT_HERE("TreeViewEx");
  AddMemberRows(club, continent, ProgramState->swl);
  // Orders the rows by call and number first. The last sort leaves the number out of its key, so
  // rows that tie there keep this order.
  SortByKey(Lists->StatisticsRows);
  if (!Lists->WorkedRows.empty()) AddWorkedMembers(continent);
  MarkWorked();
  // Needed again because MarkWorked has given the rows new keys.
  SortByKey(Lists->StatisticsRows);
  return 0;
}
