#pragma once
// Rows of the statistics windows. Three lists of Lists hold TextRow28 records:
// StatisticsRows (one row per member of the continent window), StatisticsRows2
// (the worked members of that continent) and WorkedRows (the selected club's
// worked-member contacts, filled by the statistics window 8, emptied by a new
// log, another club and saving the profile).
#include "core/Structures.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

// Positions in a TextRow28 of the statistics lists.
enum StatisticsField {
  Stat_Call = 0,        // member: call sign; worked rows: cut call sign of the contact
  Stat_Dxcc = 1,        // entity; "(1B)", "(UF6O)", "(UF6V)" in special rows
  Stat_Continent = 3,
  Stat_Mode = 7,
  Stat_Band = 8,
  Stat_QsoDate = 9,
  Stat_QsoTime = 10,    // hh:mm
  Stat_Number = 13,     // membership number
  Stat_Area = 14,
  Stat_NewArea = 15,
  Stat_SortKey = 16,    // worked rows: the view's key of member, call, area, entity and continent
  Stat_Worked = 17,     // "1" worked, "0" not
  Stat_WorkedInfo = 25  // date, time, mode and band of the contact; or the not-worked text
};

// The six continent codes in the order of the statistics window's lines.
inline constexpr std::array<std::string_view, 6> kStatisticsContinents = {"AF", "AS", "EU", "NA", "OC", "SA"};

// How a club tells listener members from station members.
enum ListenerRule {
  Listener_None,      // no listener members: every member is a station member
  Listener_Anywhere,  // the letter anywhere in the membership number marks a listener
  Listener_First,     // ... as the number's first character
  Listener_Last,      // ... as the number's last character
  Listener_Temp,      // temp "1" listener, "0" station, anything else neither
  Listener_Every      // every member counts under every filter
};
struct ListenerTest {
  ListenerRule rule = Listener_None;
  char letter = 0;
};
// Whether the statistics mode swl (2 station, 1 listener, 0 all, other none) takes a member.
bool MemberInStatisticsMode(const ListenerTest& test, int64_t swl, std::string_view number, std::string_view temp);

// A club member's fields as the statistics read them (area fields only for KRV).
struct StatisticsMember {
  std::string_view number, call, dxcc, cont, area, newarea, temp;
};
// The members of the club from index 0 up to and including its last-index field
// (never past the list's end); none for an index that names no club.
std::vector<StatisticsMember> StatisticsClubMembers(int64_t club);

// The rules of the statistics of one club: the continent window's member rows,
// the window 8 member counts and its worked counts.
struct StatisticsClubRules {
  ListenerTest rows, members, worked;
};
const StatisticsClubRules* StatisticsRulesOf(int64_t club);

// Rebuilds StatisticsRows (sorted by continent, entity, call, area, second area;
// every row marked worked or not) and StatisticsRows2 for the selected club,
// ProgramState->swl and the continent code ("" for the whole world), from the
// worked rows in WorkedRows. Returns 0.
int BuildStatisticsRows(const std::string& continent);

// Statistics window 8: collects the selected club's worked members into
// WorkedRows (sorted by key, no two rows of one key; read only from a check
// whose results are built) and sets the seven count texts "worked/members"
// (just "members" while WorkedRows is empty). Returns 0.
int FillStatisticsWindow();

// An open continent window 9 shows the same continent from the member rows of
// the selected club and WorkedRows as they are now.
void RefillContinentStatisticsWindow();

// The continent code of a continent window title: the first of the seven
// continent and world texts that equals it; "" for the world and for no match.
std::string StatisticsContinentOfTitle(const std::string& title);
