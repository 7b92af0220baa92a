// Result layouts of CDG, NDG, BCS, YB6DXC and FT4DMC (30MDG has none).
#include "ui/ResultLayout.h"

namespace {

// CDG and NDG look their awards up under the profile's key, without the club.
constexpr LayoutItem ProfileKeyRow(int award) {
  // Changes only the refresh of an ordinary award row; the other settings remain those of
  // AwardRow.
  LayoutItem it = AwardRow(award);
  it.refresh = Refresh_ProfileKey;
  return it;
}

// Numbering starts at 10 because the lower indexes of a club's award table are kept for other
// texts: 0 holds the summary and 2 to 5 the error reports.
constexpr LayoutItem kCdg[] = {
    ProfileKeyRow(10), ProfileKeyRow(11), ProfileKeyRow(12), ProfileKeyRow(13),
};

constexpr LayoutItem kNdg[] = {
    ProfileKeyRow(10), ProfileKeyRow(11), ProfileKeyRow(12),
};

// These nine awards and the ten single rows of kBcs together cover 10 to 28 once each. An award
// moved between the two tables has to leave the one it came from, or it is listed twice.
constexpr LayoutItem kBcsMember[] = {
    AwardRow(23), AwardRow(24), AwardRow(25), AwardRow(16), AwardRow(15), AwardRow(26), AwardRow(27), AwardRow(28),
    AwardRow(13),
};

// The category has a plain name instead of a language key, hence the false, and takes the code
// "-1;" instead of a number of its own.
constexpr LayoutItem kBcs[] = {
    CategoryRow("BCS Member", false, 42, kBcsMember, kBothByText, "-1;"), AwardRow(17), AwardRow(18), AwardRow(14),
    AwardRow(11), AwardRow(19), AwardRow(20), AwardRow(21), AwardRow(12), AwardRow(22), AwardRow(10),
};

constexpr LayoutItem kYbAfrica[] = {
    AwardRow(46), AwardRow(54), AwardRow(66), AwardRow(67), AwardRow(61), AwardRow(68), AwardRow(71), AwardRow(53),
};

constexpr LayoutItem kYbAsia[] = {
    AwardRow(24), AwardRow(42), AwardRow(43), AwardRow(59), AwardRow(28), AwardRow(25), AwardRow(38), AwardRow(32),
    AwardRow(26), AwardRow(47), AwardRow(29), AwardRow(69), AwardRow(44), AwardRow(48), AwardRow(27), AwardRow(70),
    AwardRow(39), AwardRow(62), AwardRow(56), AwardRow(63), AwardRow(30), AwardRow(64), AwardRow(50), AwardRow(31),
    AwardRow(72), AwardRow(58), AwardRow(52), AwardRow(33), AwardRow(40), AwardRow(51), AwardRow(57), AwardRow(41),
    AwardRow(45), AwardRow(55), AwardRow(34), AwardRow(35), AwardRow(73), AwardRow(36), AwardRow(65),
};

constexpr LayoutItem kYbEurope[] = {
    AwardRow(49), AwardRow(60),
};

// ICAA and IPA take awards 10 to 22, 23 and 37 are single rows, and the continent tables share out
// the rest up to 73. The continents keep the codes they have in the FT8DMC layout, so with no
// America here the codes jump from 9 to 11. Unlike the other layouts of this file, the categories
// use kFirstByPosition.
constexpr LayoutItem kYb6dxc[] = {
    AwardRow(23), GroupRow("ICAA", 13, 22, 36), AwardRow(37), GroupRow("IPA", 10, 12, 45),
    CategoryRow("[statistics]_africa", true, 60, kYbAfrica, kFirstByPosition, "9;"),
    CategoryRow("[statistics]_asia", true, 51, kYbAsia, kFirstByPosition, "11;"),
    CategoryRow("[statistics]_europe", true, 69, kYbEurope, kFirstByPosition, "12;"),
};

constexpr LayoutItem kFt4Africa[] = {
    AwardRow(20), AwardRow(47),
};

constexpr LayoutItem kFt4America[] = {
    AwardRow(36), AwardRow(29), AwardRow(27), AwardRow(12), AwardRow(23),
};

constexpr LayoutItem kFt4Asia[] = {
    AwardRow(28), AwardRow(45), AwardRow(17), AwardRow(48),
};

constexpr LayoutItem kFt4Europe[] = {
    AwardRow(44), AwardRow(32), AwardRow(31), AwardRow(49), AwardRow(46), AwardRow(15), AwardRow(40), AwardRow(13),
    AwardRow(21), AwardRow(50), AwardRow(51), AwardRow(41),
};

constexpr LayoutItem kFt4Oceania[] = {
    AwardRow(26), AwardRow(25), AwardRow(22), AwardRow(24),
};

// Holds the awards that none of the five continent tables before it lists. Together the six tables
// cover 10 to 53 without a gap or a repeat, so a new award belongs in exactly one of them.
constexpr LayoutItem kFt4World[] = {
    AwardRow(19), AwardRow(53), AwardRow(14), AwardRow(16), AwardRow(33), AwardRow(38), AwardRow(34), AwardRow(35),
    AwardRow(42), AwardRow(43), AwardRow(10), AwardRow(39), AwardRow(11), AwardRow(37), AwardRow(18), AwardRow(30),
    AwardRow(52),
};

// Names and codes match those of the FT8DMC categories, "9;" for Africa up to "14;" for World, but
// the number after the flag is specific to this layout.
constexpr LayoutItem kFt4dmc[] = {
    CategoryRow("[statistics]_africa", true, 41, kFt4Africa, kBothByText, "9;"),
    CategoryRow("[statistics]_america", true, 49, kFt4America, kBothByText, "10;"),
    CategoryRow("[statistics]_asia", true, 56, kFt4Asia, kBothByText, "11;"),
    CategoryRow("[statistics]_europe", true, 63, kFt4Europe, kBothByText, "12;"),
    CategoryRow("[statistics]_oceania", true, 68, kFt4Oceania, kBothByText, "13;"),
    CategoryRow("[statistics]_world", true, 72, kFt4World, kBothByText, "14;"),
};

}  // namespace

// This and the accessors below return views of constant tables in static storage. Callers can keep
// the span but can't change the rows through it.
std::span<const LayoutItem> CdgResultLayout() { return kCdg; }
std::span<const LayoutItem> NdgResultLayout() { return kNdg; }
std::span<const LayoutItem> BcsResultLayout() { return kBcs; }
std::span<const LayoutItem> Yb6dxcResultLayout() { return kYb6dxc; }
std::span<const LayoutItem> Ft4dmcResultLayout() { return kFt4dmc; }
