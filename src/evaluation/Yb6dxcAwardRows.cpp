// YB6DXC awards (club 4) on the shared block: every award has its fixed ladder
// of classes, and its lines name the target threshold in the unit text
// "/T stations <phrase> worked". An award without a code leaves no trace.
#include "evaluation/AwardRows.h"

#include "core/Constants.h"

#include <array>

namespace {

// Lowest class first: a ladder pairs its i-th threshold with the i-th name here, so reordering or
// inserting a name renames the classes of every kLadder award. Six names allow at most six
// thresholds; a seventh would index past the array, which fails at compile time.
constexpr std::string_view kClassNames[] = {"BASIC", "BRONZE", "SILVER", "GOLD", "PLATINUM", "TITANIUM"};

// The first n class names with these thresholds.
template <int64_t... T>
constexpr std::array<ClassTier, sizeof...(T)> MakeLadder() {
  // The pack becomes an array so the loop can index it; an empty list does not compile.
  constexpr int64_t thresholds[] = {T...};
  std::array<ClassTier, sizeof...(T)> ladder{};
  // MakeLadder<1, 2, 4> gives {1, BASIC}, {2, BRONZE}, {4, SILVER}; the names above SILVER stay
  // unused.
  for (size_t i = 0; i < ladder.size(); ++i) ladder[i] = {thresholds[i], kClassNames[i]};
  return ladder;
}
// A variable template, so each distinct threshold list is one object with static storage. The rows
// keep only a span of it, which would dangle over a temporary; Azerbaijan and Nepal, both <1, 2,
// 3, 4, 5>, share one ladder.
template <int64_t... T>
constexpr auto kLadder = MakeLadder<T...>();

// Written out because GOLD300 and GOLD500 stand between GOLD and PLATINUM, which the common name
// list cannot express.
constexpr ClassTier kIndonesia[] = {{30, "BASIC"}, {60, "BRONZE"}, {90, "SILVER"}, {120, "GOLD"},
                                    {300, "GOLD300"}, {500, "GOLD500"}, {750, "PLATINUM"}, {1000, "TITANIUM"}};
// Shared by the ten call area awards and the three prefix awards (index 10 to 12), so a change
// here moves all of them.
constexpr ClassTier kArea[] = {{10, "BASIC"}, {20, "BRONZE"}, {30, "SILVER"}, {40, "GOLD"}, {50, "GOLD50"}, {100, "GOLD100"}};
// The second class is PREMIUM, not BRONZE, so kLadder<5, 10> would name it wrongly.
constexpr ClassTier kBali[] = {{5, "BASIC"}, {10, "PREMIUM"}};
// Eleven classes, more than the common names cover; apart from BASIC each name carries its own
// threshold, so the number and the name have to change together.
constexpr ClassTier kChina[] = {{5, "BASIC"},     {10, "BRONZE10"},   {20, "BRONZE20"},   {30, "SILVER30"},
                                {40, "SILVER40"}, {50, "GOLD50"},     {60, "GOLD60"},     {70, "GOLD70"},
                                {80, "PLATINUM80"}, {90, "PLATINUM90"}, {100, "PLATINUM100"}};
// Here even the lowest classes carry their threshold in the name, and the steps widen from 10 to
// 25 at 50 and to 50 at 100.
constexpr ClassTier kJapan[] = {{10, "BASIC10"},  {20, "BASIC20"},   {30, "BRONZE30"},     {40, "BRONZE40"},
                                {50, "SILVER50"}, {75, "SILVER75"},  {100, "GOLD100"},     {150, "GOLD150"},
                                {200, "PLATINUM200"}, {250, "PLATINUM250"}, {300, "PLATINUM300"}};

// sep: the text after the summary line's CR LF (CR LF: a blank line closes the group).
constexpr AwardRow Award(int index, std::string_view phrase, std::span<const ClassTier> ladder,
                         StationWord word = Word_Stations, std::string_view summaryEnd = CRLF2,
                         std::string_view notCheckedEnd = CRLF2) {
  // Designated initialisers have to follow the order in which AwardRow declares its members. The
  // tiers member refers to the caller's ladder without copying it, hence the namespace-scope
  // arrays.
  return {.index = index, .columns = {{5, 5}}, .w1 = 30, .summaryPrefix = "YB6DXC-", .summaryEnd = summaryEnd,
          .notChecked = "Not checked", .notCheckedEnd = notCheckedEnd, .rule = Class_Ladder, .tiers = ladder,
          .reportPrefix = "YB6DXC-", .guard = Guard_Before, .phrase = phrase, .word = word};
}

// The call areas stand in one group; only an evaluated last area closes it.
constexpr AwardRow CallAreaAward(int index, std::string_view phrase) {
  // Index 21 ends its summary with CRLF and index 22 with CRLF2, while a "not checked" line ends
  // with CRLF for all ten. The 22 is tied to the last call area row below: if another area becomes
  // the last one, the test has to follow it.
  return Award(index, phrase, kArea, Word_Stations, index == 22 ? CRLF2 : CRLF, CRLF);
}

// The index identifies an award, not its position: the rows start with 23, 13 to 22, 37, 10, and
// each index from 10 to 73 occurs once. The line ends presuppose this order, though. Rows 10 and
// 11 pass CRLF twice and row 12 takes the CRLF2 defaults, so the prefix group is closed whether or
// not its last award was evaluated, unlike the call areas.
constexpr AwardRow kYb6dxcRows[] = {
    Award(23, "from Indonesia", kIndonesia),
    CallAreaAward(13, "from call area 0"),
    CallAreaAward(14, "from call area 1"),
    CallAreaAward(15, "from call area 2"),
    CallAreaAward(16, "from call area 3"),
    CallAreaAward(17, "from call area 4"),
    CallAreaAward(18, "from call area 5"),
    CallAreaAward(19, "from call area 6"),
    CallAreaAward(20, "from call area 7"),
    CallAreaAward(21, "from call area 8"),
    CallAreaAward(22, "from call area 9"),
    Award(37, "from Bali", kBali),
    Award(10, "with YB/YE prefix", kArea, Word_Stations, CRLF, CRLF),
    Award(11, "with YC/YF prefix", kArea, Word_Stations, CRLF, CRLF),
    Award(12, "with YD/YG prefix", kArea),
    // Country awards.
    Award(46, "from Kingdom of Eswatini", kLadder<2, 4, 8, 16, 25>),
    Award(54, "from Guinea", kLadder<1, 2>),
    Award(24, "from Azerbaijan", kLadder<1, 2, 3, 4, 5>),
    Award(42, "from Georgia", kLadder<2, 4, 6, 8, 10>),
    Award(60, "from Montenegro", kLadder<2, 4, 8, 16, 25>, Word_AtFirstThreshold),
    Award(43, "from Sri Lanka", kLadder<2, 4, 6, 8, 10>),
    Award(59, "from Israel", kLadder<5, 10, 15, 20, 25>),
    Award(66, "from Libya", kLadder<1, 2>),
    Award(67, "from the Madagascar", kLadder<2, 4, 8>, Word_AtFirstThreshold),
    Award(61, "from Ghana", kLadder<1, 2, 4, 8, 16>),
    Award(28, "from Kuwait", kLadder<2, 4, 6, 8, 10>),
    Award(25, "from West Malaysia", kLadder<5, 10, 15, 20, 30, 50>, Word_ReportBelow),
    Award(38, "from Nepal", kLadder<1, 2, 3, 4, 5>),
    Award(68, "from Burundi", kLadder<1, 2>),
    Award(32, "from Singapore", kLadder<1, 2, 3, 4, 5>),
    Award(26, "from Oman", kLadder<1, 2, 3, 4, 5>),
    Award(47, "from Bhutan", kLadder<1, 2, 3, 4, 5>),
    Award(29, "from Bahrain", kLadder<2, 4, 6, 8, 10>),
    Award(69, "from the Pakistan", kLadder<1, 2, 4>),
    Award(44, "from China", kChina),
    Award(48, "from Scarborough Reef", kLadder<1, 2, 3, 4, 5>),
    Award(27, "from Taiwan", kLadder<2, 4, 6, 8, 10>),
    Award(70, "from Palestine", kLadder<1, 2>),
    Award(49, "from Spain", kLadder<25, 50, 75, 100, 150>, Word_ReportBelow),
    Award(71, "from Canary Islands", kLadder<3, 6, 12, 24, 48>, Word_AtFirstThreshold),
    Award(39, "from Armenia", kLadder<1, 2, 3, 4, 5>),
    Award(62, "from Iran", kLadder<1, 3, 6, 12, 25>),
    Award(53, "from Ethiopia", kLadder<1, 2>),
    Award(56, "from Kyrgyzstan", kLadder<1, 2, 4, 8, 16>),
    Award(63, "from Tajikistan", kLadder<1, 2, 4, 8, 16>),
    Award(30, "from Korea", kLadder<5, 10, 15, 20, 30>, Word_ReportBelow),
    Award(64, "from Thailand", kLadder<5, 10, 20, 40, 80>, Word_ReportBelow),
    Award(50, "from Saudi Arabia", kLadder<2, 4, 6, 8, 10>),
    Award(31, "from Japan", kJapan),
    Award(72, "from the Ogasawara", kLadder<1, 2, 4>),
    Award(58, "from Jordan", kLadder<1, 2, 4, 8, 16>),
    Award(52, "from North Korea", kLadder<1, 2>),
    Award(33, "from Bangladesh", kLadder<1, 2, 3, 4, 5>),
    Award(40, "from Turkey", kLadder<5, 10, 15, 20, 30>, Word_ReportBelow),
    Award(51, "from asiatic Russia", kLadder<20, 40, 75, 100, 200>, Word_ReportBelow),
    Award(57, "from Kazakhstan", kLadder<2, 4, 8, 16, 24>),
    Award(41, "from Hongkong", kLadder<5, 10, 15, 20, 30>, Word_ReportBelow),
    Award(45, "from the Andaman and Nicobar Islands", kLadder<1, 2, 3, 4, 5>),
    Award(55, "from the Lakshadweep Islands", kLadder<1, 2, 4>),
    Award(34, "from Cambodia", kLadder<1, 2, 3, 4, 5>),
    Award(35, "from Laos", kLadder<1, 2, 3, 4, 5>),
    Award(73, "from the Myanmar", kLadder<1, 2, 4>),
    Award(36, "from Afghanistan", kLadder<1, 2, 3, 4, 5>),
    Award(65, "from Iraq", kLadder<1, 3, 6, 12, 25>),
};

// Refers to the row table rather than holding it; both have static storage, so the references stay
// valid for the whole run.
constexpr AwardFamily kYb6dxcFamily{.club = Club_YB6DXC, .viewPrefix = "YB6DXC ", .sanctionClub = Club_YB6DXC, .rows = kYb6dxcRows};

}  // namespace

// The only way out of this file: the tables above have internal linkage and are built at compile
// time, so an award added to the row table needs no further registration.
void RegisterYb6dxcSteps(ClubSteps& steps) { RegisterFamily(steps, kYb6dxcFamily); }
