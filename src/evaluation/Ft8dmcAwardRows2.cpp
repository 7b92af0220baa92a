// FT8DMC awards, second part, on the shared block: fixed class ladders (with the
// award-manager ladder), band tables read from a sum view, the GCC member
// states, the special-event stations of a year, the grid squares with their
// worked-grid maps; and the steps of their own: the band ranges over combined
// views (the US states with their five-band class among them) and the
// four-view Cook ladder.
#include "evaluation/Ft8dmcAwardRows.h"

#include "core/Constants.h"
#include "core/GlobalRecords.h"
#include "core/Utilities.h"
#include "foundation/FastString.h"
#include "qso/QsoAnalysis.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>

namespace {

constexpr std::string_view nc = "not checked";

constexpr RowColumns L_D{{5, 5}, {7, 0}};

// "160M" -> "160m".

// Element 0 ends with its own line break where the report adds none after it.
void DropLastBreak(std::string& line) {
  // Only one trailing CRLF pair goes, and a line that is shorter or ends otherwise stays as it is,
  // so the call may also be made on text without a break.
  if (line.size() >= 2 && line.compare(line.size() - 2, 2, CRLF) == 0) line.resize(line.size() - 2);
}

// A family row on the FT8DMC layer: own line at 20, summary line at 30.
constexpr AwardRow Row(int index, RowColumns columns, void (*classes)(EvalRun&, const AwardFamily&, const AwardRow&, panel&),
                       int notCheckedWidth, std::string_view notChecked, std::string_view end = CRLF2) {
  // The same end text serves the summary line and the not-checked line. Rows whose two lines need
  // different endings override one of them after this call, as TableRow and GccRow do.
  return {.index = index, .columns = columns, .w1 = 30, .summaryPrefix = kFt8dmcPrefix, .summaryEnd = end,
          .notChecked = notChecked, .notCheckedEnd = end, .rule = Class_Own, .reportPrefix = kFt8dmcPrefix,
          .notCheckedWidth = notCheckedWidth, .classes = classes};
}

// A For loop's separator: a line break after the last award only.
constexpr std::string_view LoopEnd(int index, int last) { return index == last ? CRLF2 : CRLF; }

// ================================================================ fixed ladders
enum Below : uint8_t {
  Below_Plain,        // " " + unit on both lines
  Below_Target,       // "/" + first threshold on both lines
  Below_SummaryOnly,  // the summary line names the first threshold, the own line not
};

// One entry describes an award with up to five thresholds on a single score. The defaults fit the
// most common case, so entries name only what differs. The position of a threshold in tiers also
// picks its class name, so the thresholds must stand in rising order, without gaps.
struct Ladder {
  int index = 0;
  bool roman = false;                 // III, II, I; else BRONZE, SILVER, GOLD, PLATINUM, DIAMOND
  std::array<int64_t, 5> tiers = {};  // thresholds in order; 0 = no such class
  std::string_view unit = {};
  Below below = Below_Plain;
  RowColumns columns = L_B;
  int notCheckedWidth = 30;
  std::string_view notChecked = kNotChecked;
  std::string_view view = {};      // fixed view
  std::string_view ownBelow = {};  // own-line label below the first class ("" = the code)
  std::string_view classLabel = {};  // label of both class lines ("" = the code)
  std::string_view notCheckedPrefix = kFt8dmcPrefix;
  int cut = 0;  // band suffix from this position of the code
  std::string_view end = CRLF2;
  // When silverAt is empty, both lists are ignored and each threshold above zero counts as a
  // class. Once silverAt is filled, goldAt decides alone about the third class.
  std::string_view silverAt = {}, goldAt = {};  // band ladder: the indexes that have these classes
  EmptyCodeGuard guard = Guard_None;
};

// The ladder is a template copied for each index from first to last, both included. Its own index
// and end are overwritten during that copy, so values set for them here have no effect.
struct LadderLoop {
  int first, last;
  Ladder ladder;
};

// Indexed by the position in Ladder::tiers, so the five names match the array's five places.
constexpr std::string_view kMetal[] = {"BRONZE", "SILVER", "GOLD", "PLATINUM", "DIAMOND"};
// Only three names exist, so a ladder with roman set must leave its fourth and fifth thresholds at
// zero; HasTier then skips them before this table is indexed.
constexpr std::string_view kRoman[] = {"III", "II", "I"};

// Columns, below mode and not-checked width stay at the defaults of Ladder: L_B, the plain score
// below the first class, and 30.
constexpr Ladder Roman(int index, std::array<int64_t, 5> tiers, std::string_view unit) {
  return {.index = index, .roman = true, .tiers = tiers, .unit = unit};
}
// Differs from Roman in the class names, the L_A columns and a not-checked width of 20 unless the
// caller gives another.
constexpr Ladder Metal(int index, std::array<int64_t, 5> tiers, std::string_view unit, Below below, int width = 20) {
  return {.index = index, .tiers = tiers, .unit = unit, .below = below, .columns = L_A, .notCheckedWidth = width};
}
// The two places left out are zero, which means no fourth and fifth class.
constexpr std::array<int64_t, 5> kStations = {10, 25, 50};

// The index ties an entry to its award and must occur once in this table and the loops together,
// because LadderOf returns the first match. The order here is also the order of the rows in the
// family.
constexpr Ladder kLadders[] = {
    // The asian GOLD is tested at the target its lines name.
    Metal(148, {30, 50, 56}, "asian DXCC worked", Below_Target),
    {.index = 370, .tiers = {5, 10, 15}, .unit = "african Arab League countries stations", .columns = L_A},
    {.index = 239, .tiers = {6, 12, 18, 22}, .unit = "Arab League DXCC", .below = Below_Target, .columns = L_A,
     .notChecked = nc, .view = "ALA", .ownBelow = "ALA"},
    Roman(319, kStations, "bosnian stations"),
    Roman(287, kStations, "belgium stations"),
    Roman(289, kStations, "czech stations"),
    Roman(320, kStations, "croatian stations"),
    Roman(321, kStations, "hungarian stations"),
    {.index = 284, .roman = true, .tiers = {2, 4, 6}, .unit = "german island groups worked", .below = Below_Target,
     .columns = L_A, .notChecked = nc, .view = "GIA", .ownBelow = "GIA", .classLabel = "GIA",
     .notCheckedPrefix = "FT8DMC-GIA-"},
    Roman(292, kStations, "Israeli stations"),
    Roman(322, kStations, "moldovan stations"),
    {.index = 407, .tiers = {6, 9, 12}, .unit = "different New Zealand Territories and Dependencies",
     .below = Below_Target, .columns = L_D},
    Roman(323, kStations, "serbian stations"),
    Roman(324, kStations, "slovene stations"),
    Roman(290, kStations, "slovakian stations"),
    Roman(302, kStations, "scottish stations"),
    Roman(325, kStations, "swiss stations"),
    {.index = 439, .tiers = {6, 12, 18}, .unit = "DXCCs at the Tropic of Cancers worked", .below = Below_Target,
     .columns = L_A, .notCheckedWidth = 20, .guard = Guard_After},
    {.index = 440, .tiers = {3, 7, 10}, .unit = "DXCCs at the Tropic of Capricorns worked", .below = Below_Target,
     .columns = L_A, .notCheckedWidth = 20, .guard = Guard_After},
    Roman(303, kStations, "uruguayan stations"),
    Metal(28, {30, 50, 78}, "african DXCC worked", Below_Target),
    Metal(27, {40, 50, 60, 73}, "european countries worked", Below_Target),
    {.index = 441, .tiers = {25, 50, 75}, .unit = "JA gridsquares worked", .below = Below_Target, .columns = L_A,
     .notCheckedWidth = 20, .guard = Guard_After},
    Metal(176, {30, 40, 50}, "north american DXCC worked", Below_Target),
    Metal(32, {30, 50, 59}, "oceanian DXCC worked", Below_Target),
    // The second half of the order.
    Metal(29, {10, 20, 30}, "south american DXCC worked", Below_Target),
    Roman(327, kStations, "belarusian stations"),
    {.index = 210, .roman = true, .tiers = {5, 15, 30}, .unit = "brazilian prefixes", .columns = L_A},
    {.index = 259, .roman = true, .tiers = {9, 18, 27}, .unit = "brazilian states", .columns = L_A},
    Roman(293, kStations, "bulgarian stations"),
    Roman(326, kStations, "canadian stations"),
    Roman(294, kStations, "dutch stations"),
    Roman(304, kStations, "english stations"),
    Roman(333, kStations, "finnish stations"),
    Metal(23, {5, 10, 15, 20, 21}, "French Oversea Territories worked", Below_Target),
    Roman(300, kStations, "french stations"),
    Roman(288, kStations, "greek stations"),
    Roman(305, kStations, "mexican stations"),
    Roman(295, kStations, "polish stations"),
    {.index = 241, .tiers = {30, 60, 90, 108}, .unit = "Region 1 members", .columns = L_A, .notChecked = nc,
     .view = "WR1A", .ownBelow = "WR1A"},
    {.index = 242, .tiers = {10, 20, 30, 35}, .unit = "Region 2 members", .columns = L_A, .notChecked = nc,
     .view = "WR2A", .ownBelow = "WR2A"},
    {.index = 243, .tiers = {15, 30, 45, 50}, .unit = "Region 3 members", .columns = L_A, .notChecked = nc,
     .view = "WR3A", .ownBelow = "WR3A"},
    Roman(296, kStations, "romanian stations"),
    Metal(442, {5, 10, 15}, "stations from Trinidad and Tobago worked", Below_Target),
    Roman(297, kStations, "ukrainian stations"),
    Roman(306, kStations, "venezuealan stations"),
    Roman(307, kStations, "welsh stations"),
    Roman(530, {10, 20, 30}, "latvian stations"),
    Metal(438, {12, 24, 38}, "ZL gridsquares worked", Below_Target),
};

// The index is left at zero on purpose, since kAllLadders fills it for each member of the loop.
// The cut tells where in the award code the band part begins.
constexpr Ladder BandLadder(std::array<int64_t, 5> tiers, std::string_view unit, Below below, int cut,
                            RowColumns columns = L_A, bool roman = false) {
  return {.roman = roman, .tiers = tiers, .unit = unit, .below = below, .columns = columns, .notCheckedWidth = 20,
          .cut = cut};
}

// In the first loop the classes depend on the index: 84 has BRONZE, SILVER and GOLD, 85 has no
// GOLD, and 88 has BRONZE alone. The other loops leave both lists empty, so their members have all
// three classes.
constexpr LadderLoop kLadderLoops[] = {
    {84, 94,
     {.tiers = {20, 40, 60}, .unit = "indonesian PFXs and callsign areas worked", .below = Below_Target, .columns = L_A,
      .notCheckedWidth = 20, .cut = 4, .silverAt = "84,85,86,87,89,91,93,94", .goldAt = "84,86,87,91,93"}},
    {149, 159, BandLadder({10, 20, 25}, "argentine provinces worked", Below_Target, 4)},
    {408, 419, BandLadder({10, 20, 33}, "Caribbean DXCCs worked", Below_SummaryOnly, 5)},
    {33, 43, BandLadder({10, 20, 30}, "indonesian IOTAs worked", Below_Target, 4)},
    {161, 171, BandLadder({25, 30, 34}, "indonesian provinces worked", Below_Target, 4)},
    {244, 257, BandLadder({5, 25, 50}, "korean stations worked", Below_SummaryOnly, 4, L_B, true)},
    {261, 274, BandLadder({5, 25, 50}, "taiwanese stations worked", Below_SummaryOnly, 4, L_B, true)},
};

// Both ends of a loop belong to it, hence the added one: 84 to 94 gives 11 ladders. The result
// sizes kAllLadders, so it has to count exactly what the code there writes.
constexpr size_t CountLadders() {
  size_t n = std::size(kLadders);
  for (const LadderLoop& l : kLadderLoops) n += static_cast<size_t>(l.last - l.first + 1);
  return n;
}

// Flattens the fixed entries and the loops into one array while compiling, so that later code
// needs to know only plain ladders. Fixed entries come first, then the loops member by member.
constexpr auto kAllLadders = [] {
  std::array<Ladder, CountLadders()> out{};
  size_t k = 0;
  for (const Ladder& l : kLadders) out[k++] = l;
  for (const LadderLoop& loop : kLadderLoops)
    for (int i = loop.first; i <= loop.last; ++i) {
      Ladder l = loop.ladder;
      l.index = i;
      // Members of a loop are listed without blank lines between them: each ends with one line
      // break, and only the last one, such as 94, ends with the double break that closes the
      // block.
      l.end = LoopEnd(i, loop.last);
      out[k++] = l;
    }
  return out;
}();

// A linear search over the flattened ladders. An unknown index yields a static ladder without
// thresholds, so the returned reference stays valid and no class can be reached through it.
const Ladder& LadderOf(int index) {
  for (const Ladder& l : kAllLadders)
    if (l.index == index) return l;
  static constexpr Ladder kNone{};
  return kNone;
}

// The band ladder has SILVER and GOLD at some of its indexes only.
bool HasTier(const Ladder& p, int index, size_t tier) {
  // A zero threshold has to be refused first, since a score of zero would otherwise reach it.
  if (p.tiers[tier] <= 0) return false;
  if (p.silverAt.empty() || tier == 0) return true;
  // Tier 1 is looked up in silverAt and any later one in goldAt. The index is compared as decimal
  // text against the comma-separated entries.
  return IsInList(Decimal(index), tier == 1 ? p.silverAt : p.goldAt, ",") != 0;
}

// Writes the lines for the state below the first class, then lets each reached class overwrite
// them. As thresholds rise, the highest reached class stays. With index 28 (30, 50, 78) and a
// score of 55, BRONZE and SILVER get status 1, GOLD gets 0, and both lines end up with SILVER and
// "55/50 african DXCC worked".
void LadderClasses(EvalRun& run, const AwardFamily&, const AwardRow& b, panel& a) {
  const Ladder& p = LadderOf(b.index);
  const std::string suffix = Ft8dmcBandSuffix(a.award, p.cut);
  const std::string score = Decimal(a.score);
  auto target = [&](int64_t t) { return score + "/" + Decimal(t) + " " + std::string(p.unit) + suffix; };
  const std::string plain = score + " " + std::string(p.unit) + suffix;
  const std::string_view ownBelow = p.ownBelow.empty() ? std::string_view(a.award) : p.ownBelow;
  const std::string_view label = p.classLabel.empty() ? std::string_view(a.award) : p.classLabel;
  // The two lines test the mode differently: Below_SummaryOnly shows the plain score here and the
  // target in the summary line. For a score of 7 at index 244 the own line says "7 korean stations
  // worked" and the summary "7/5" is impossible, as 5 is reached; a score of 3 gives "3" here and
  // "3/5" there.
  run.ResultLines[0] = CodeField("", ownBelow, "", 20) + (p.below == Below_Target ? target(p.tiers[0]) : plain);
  run.ResultLines[1] = CodeField(kFt8dmcPrefix, a.award, "", 30) + (p.below == Below_Plain ? plain : target(p.tiers[0]));
  for (size_t k = 0; k < p.tiers.size(); ++k) {
    // A class this index lacks gets no Status entry at all, which differs from an entry of 0 for a
    // class that exists but is not reached.
    if (!HasTier(p, b.index, k)) continue;
    const std::string key(p.roman ? kRoman[k] : kMetal[k]);
    const bool reached = a.score >= p.tiers[k];
    // Written for reached and missed classes alike, so a class that no longer holds is set back to
    // 0.
    a.Status[key] = reached ? 1 : 0;
    if (!reached) continue;
    run.ResultLines[0] = CodeField("", label, key, 20) + target(p.tiers[k]);
    run.ResultLines[1] = CodeField(kFt8dmcPrefix, label, key, 30) + target(p.tiers[k]);
  }
}

constexpr AwardRow LadderRow(const Ladder& p) {
  AwardRow r = Row(p.index, p.columns, LadderClasses, p.notCheckedWidth, p.notChecked, p.end);
  // LadderClasses does not read this field; it writes kFt8dmcPrefix itself. The special prefix of
  // index 284 therefore never shows in the lines built there.
  r.summaryPrefix = p.notCheckedPrefix;
  r.view = p.view;
  r.guard = p.guard;
  return r;
}

// Award 175: the club's award managers; the thresholds come from the manager
// list. A threshold the list cannot give (no manager) is never reached.
void WaamClasses(EvalRun& run, const AwardFamily&, const AwardRow&, panel& a) {
  // The three thresholds come in the order III, II, I, lowest class first, which the overwriting
  // in the loop below relies on.
  const std::array<int64_t, 3> t = ManagerLadder('6');
  const std::array<std::pair<std::string_view, int64_t>, 3> tiers = {{{"III", t[0]}, {"II", t[1]}, {"I", t[2]}}};
  // Without a class the summary line carries the award's code, with a class the fixed label WAAM;
  // the own line uses WAAM in both cases.
  auto lines = [&](std::string_view key, int64_t threshold) {
    const std::string tail = Decimal(a.score) + "/" + Decimal(threshold) + " Award Manager worked";
    run.ResultLines[0] = CodeField("", "WAAM", key, 20) + tail;
    run.ResultLines[1] = key.empty() ? CodeField(kFt8dmcPrefix, a.award, "", 30) + tail : CodeField(kFt8dmcPrefix, "WAAM", key, 30) + tail;
  };
  lines("", t[0]);
  for (const auto& [key, threshold] : tiers) {
    // The test for a threshold above zero matters because any score, even zero, would pass a
    // comparison with zero.
    const bool reached = threshold > 0 && a.score >= threshold;
    a.Status[std::string(key)] = reached ? 1 : 0;
    if (reached) lines(key, threshold);
  }
}

// The prefix and view set here belong to the row; WaamClasses builds its two lines with
// kFt8dmcPrefix.
constexpr AwardRow ManagerRow() {
  AwardRow r = Row(175, L_D, WaamClasses, 30, nc);
  r.summaryPrefix = "FT8DMC-WAAM-";
  r.view = "WAAM";
  return r;
}

// ================================================================ band tables
// One overall class and one class per band, all at N, from the award's sum view.
enum TableFlag : uint8_t {
  Table_LastBreak = 1,   // the last band line of the summary ends with a line break too
  Table_UpperOwn = 2,    // the own band lines write the band in upper case
  Table_Groups = 4,      // four area counts after the bands, capped 4, 3, 2, 1: their sum is the score
  Table_CapFive = 8,     // the score stops at 5
  Table_FiveBand = 16,   // the five-band class and its six further bands
  Table_OneBreak = 32,   // the report adds no line break after element 0
};

using BandList = std::span<const char* const>;
// The k lists give the order in which the band lines are written, while the c lists further down
// give the order of the columns in the sum view. The two meet only through the band name, so a
// band must be spelled the same in both.
constexpr const char* k11[] = {"160M", "80M", "60M", "40M", "30M", "20M", "17M", "15M", "12M", "10M", "6M"};
constexpr const char* k10[] = {"160M", "80M", "40M", "30M", "20M", "17M", "15M", "12M", "10M", "6M"};
constexpr const char* k13[] = {"160M", "80M", "60M", "40M", "30M", "20M", "17M", "15M", "12M", "10M", "6M", "4M", "2M"};
constexpr const char* k12[] = {"160M", "80M", "60M", "40M", "30M", "20M", "17M", "15M", "12M", "10M", "6M", "2M"};
// Shorter than the c12 columns it is paired with at index 277: counts of the bands left out here
// are read but get neither a line nor a status.
constexpr const char* kSaudi[] = {"160M", "80M", "40M", "20M", "17M", "15M", "12M", "10M", "2M"};
constexpr const char* kGermanBands[] = {"160M", "80M", "15M", "10M"};
constexpr const char* kIndonesianBands[] = {"80M", "40M", "15M", "10M"};
// Columns of the sum rows, in their order; the total follows them.
constexpr const char* c11[] = {"6M", "10M", "12M", "15M", "17M", "20M", "30M", "40M", "60M", "80M", "160M"};
constexpr const char* c10[] = {"6M", "10M", "12M", "15M", "17M", "20M", "30M", "40M", "80M", "160M"};
// The same bands as c13, but with 6M, 4M and 2M after the rest. Pairing a view with the wrong one
// of the two would move counts to other bands without any error.
constexpr const char* c13Ten[] = {"10M", "12M", "15M", "17M", "20M", "30M", "40M", "60M", "80M", "160M", "6M", "4M", "2M"};
constexpr const char* c12[] = {"2M", "6M", "10M", "12M", "15M", "17M", "20M", "30M", "40M", "60M", "80M", "160M"};
constexpr const char* c13[] = {"2M", "4M", "6M", "10M", "12M", "15M", "17M", "20M", "30M", "40M", "60M", "80M", "160M"};
constexpr const char* cGerman[] = {"10M", "15M", "80M", "160M"};
constexpr const char* cIndonesian[] = {"10M", "15M", "40M", "80M"};

// One award read from a single row of its sum view. The length of columns also fixes where the
// total stands, directly after the last band, or where the four area counts start when
// Table_Groups is set.
struct BandTable {
  int index;
  std::string_view key;
  int64_t n;
  std::string_view unit;
  BandList bands;
  BandList columns;
  uint8_t flags = 0;
  RowColumns rows = L_A;
  int notCheckedWidth = 30;
  std::string_view notChecked = kNotChecked;
  EmptyCodeGuard guard = Guard_None;
};

// The second half's members with a layout-B report and the 20-wide not-checked line.
constexpr BandTable Calls(int index, std::string_view key, int64_t n, std::string_view unit, BandList bands,
                          BandList columns) {
  // Fixes the five trailing fields these awards share, so that an entry states only its index,
  // key, target, unit and lists.
  return {index, key, n, unit, bands, columns, Table_OneBreak, L_B, 20, nc};
}

// The fields are given by position, so a new member in BandTable must go to the end or each entry
// changes its meaning. The n applies to the overall class and to each single band alike.
constexpr BandTable kTables[] = {
    {11, "WAA", 9, "austrian Federal Counties", k11, c11},
    {20, "WAAA", 8, "Australian Call Sign Areas", k10, c10},
    {12, "WABA", 3, "stations from antartic bases", k11, c11},
    {447, "WABP", 10, "bosnian Prefixes", k11, c11, 0, L_A, 30, kNotChecked, Guard_Before},
    {10, "WAC", 6, "continents", k11, c11, Table_FiveBand},
    {209, "WACCA", 8, "chilean call areas", k13, c13Ten, Table_LastBreak},
    {30, "WAGB", 7, "UK DXCCs", k11, c11, Table_UpperOwn},
    {16, "WAGP", 15, "german prefixes", kGermanBands, cGerman, Table_LastBreak},
    {18, "WAICA", 10, "italian callsign areas", k11, c11},
    {31, "WAIP", 6, "indonesian prefixes", kIndonesianBands, cIndonesian, Table_LastBreak},
    {17, "WAJCA", 10, "japanese callsign areas", k10, c10},
    {258, "WAKA", 6, "korean call areas", k13, c13Ten, Table_LastBreak},
    {22, "WANZ", 10, "ZL stations", k11, c11, Table_Groups},
    // The second half of the order.
    {95, "WASCA", 9, "spanish callsign areas", k11, c11},
    {177, "WCIS", 9, "CIS member states", k11, c11, Table_OneBreak, L_A, 20, nc},
    {528, "WGCS", 6, "GCC HQ stations", k11, c11, 0, L_A, 30, kNotChecked, Guard_Before},
    {82, "WICA", 10, "indonesian callsign areas", k11, c11},
    Calls(276, "WISA", 10, "different indian call signs", k12, c12),
    Calls(275, "WKS", 10, "different Kuwaiti call signs", k12, c12),
    Calls(179, "WLSA", 10, "different lebanese call signs", k12, c12),
    Calls(280, "WOS", 3, "different Omani call signs", k13, c13),
    {21, "WPA", 5, "philippine stations", k11, c11, Table_CapFive, L_B},
    Calls(281, "WQSA", 3, "different Qatari call signs", k13, c13),
    {336, "WSEAA", 10, "south east asian entities", k11, c11, Table_OneBreak, L_A, 20, nc},
    Calls(277, "WSSA", 10, "different Saudi call signs", kSaudi, c12),
    {283, "WTCAA", 9, "turkish call areas", k13, c13Ten, Table_LastBreak},
    Calls(282, "WTS", 10, "different turkish call signs", k13, c13),
    Calls(279, "WUAES", 10, "different Emirati call signs", k13, c13),
};

// Returns null for an index outside the table. TableClasses dereferences the result without a
// test, which holds because TableRow makes its rows from these same entries.
const BandTable* TableOf(int index) {
  for (const BandTable& t : kTables)
    if (t.index == index) return &t;
  return nullptr;
}

// Spelled as in the column lists, because the names serve as keys into the counts.
constexpr const char* kFurtherBands[] = {"6M", "12M", "17M", "30M", "60M", "160M"};

// Takes all figures from the first row of the sum view and composes both texts line by line: the
// overall class, the five-band block if flagged, then the bands. The own text lists reached
// classes only, apart from its first line, while the summary lists each band with its progress.
void TableClasses(EvalRun& run, const AwardFamily& f, const AwardRow& b, panel& a) {
  const BandTable& t = *TableOf(b.index);
  // Looked up with square brackets later, so a band without a column, or a view without a row,
  // counts as zero.
  std::map<std::string, int64_t> count;
  int64_t total = 0;
  QueryView(run, AwardViewName(f.club, b.index, a.award) + std::string(b.secondView), [&](const ViewRowReader& row) {
    for (size_t i = 0; i < t.columns.size(); ++i) count[t.columns[i]] = row.Integer(static_cast<int>(i));
    if (t.flags & Table_Groups) {
      // Each area counts only up to its cap. Area counts of 6, 1, 5 and 0 give 4 + 1 + 2 + 0 = 7.
      // The caps add up to 10, which is the n of index 22, so the class needs all four areas
      // filled.
      constexpr int64_t kCaps[] = {4, 3, 2, 1};
      for (int g = 0; g < 4; ++g) total += std::min(row.Integer(static_cast<int>(t.columns.size()) + g), kCaps[g]);
    } else {
      // The column after the last band. It is read from the view and not added up here, because
      // the same item worked on two bands appears in two band counts.
      total = row.Integer(static_cast<int>(t.columns.size()));
    }
    return false;  // the first row
  });
  // With the cap a total of 12 is shown as "5/5", so the score never exceeds the target of that
  // award.
  a.score = (t.flags & Table_CapFive) ? std::min<int64_t>(total, 5) : total;
  const std::string tail = "/" + Decimal(t.n) + " " + std::string(t.unit);
  const std::string key(t.key);
  const bool reached = a.score >= t.n;
  a.Status[key] = reached ? 1 : 0;
  std::string& own = run.ResultLines[0];
  std::string& summary = run.ResultLines[1];
  // The assignment replaces whatever the line held before; everything after it only appends. The
  // class key appears in the own line only once it is reached.
  own = CodeField("", a.award, reached ? key : "", 20) + Decimal(a.score) + tail + std::string(CRLF);
  summary = CodeField(kFt8dmcPrefix, CodeTwice(a.award), "", 30) + Decimal(a.score) + tail + std::string(CRLF);

  if (t.flags & Table_FiveBand) {
    // Six items on each of five bands make 30. Counts of 6, 6, 6, 6 and 5 give 29 and leave the
    // class open.
    int64_t five = 0;
    for (const char* band : kFiveBands) five += count[band];
    const std::string fiveText = Decimal(five) + "/30 " + std::string(t.unit) + " on 5 bands";
    const bool fiveReached = five >= 30;
    a.Status["5BAND"] = fiveReached ? 1 : 0;
    if (fiveReached) own += CodeField("", a.award, "5BAND", 20) + fiveText + std::string(CRLF);
    summary += CodeField(kFt8dmcPrefix, a.award, "5BAND", 30) + fiveText + std::string(CRLF);
    for (const char* band : kFurtherBands) {
      const std::string b6(band), digits = b6.substr(0, b6.size() - 1);
      // The six additions build on the five-band class: until that is reached their status entries
      // are not touched here and the own text stays silent about them. The summary shows their
      // progress regardless.
      if (fiveReached) {
        const bool full = count[band] == 6;
        a.Status["5BAND+" + b6] = full ? 1 : 0;
        // The label in the own text drops the M, as in "5BAND+6", whereas the status key and the
        // summary label keep it, as in "5BAND+6M". Code that looks up the status needs the form
        // with the M.
        if (full) own += CodeField("", a.award, "5BAND+" + digits, 20) + fiveText + " + " + b6 + std::string(CRLF);
      }
      summary += CodeField(kFt8dmcPrefix, a.award, "5BAND+" + b6, 30) + fiveText + " + " + Decimal(count[band]) + "/6 on " + b6 +
                 std::string(CRLF);
    }
  }
  for (size_t i = 0; i < t.bands.size(); ++i) {
    const std::string band = t.bands[i];
    const int64_t c = count[band];
    const std::string lineTail = Decimal(c) + tail + " on ";
    // Each band is a class of its own under its upper-case name, judged against the same n as the
    // overall class.
    a.Status[band] = c >= t.n ? 1 : 0;
    if (c >= t.n)
      own += CodeField("", a.award, band, 20) + lineTail + ((t.flags & Table_UpperOwn) ? band : LowerBand(band)) +
             " band" + std::string(CRLF);
    summary += CodeField(kFt8dmcPrefix, a.award, band, 30) + lineTail + LowerBand(band) + " band";
    // The last band line normally gets no break, since the row's summary end supplies it. With
    // Table_LastBreak the line has its own and TableRow shortens the summary end to one break, so
    // both ways give the same spacing.
    if (i + 1 < t.bands.size() || (t.flags & Table_LastBreak)) summary += CRLF;
  }
  // Done last, because each part above ends its lines with a break and only the final one must go.
  if (t.flags & Table_OneBreak) DropLastBreak(own);
}

constexpr AwardRow TableRow(const BandTable& t) {
  AwardRow r = Row(t.index, t.rows, TableClasses, t.notCheckedWidth, t.notChecked);
  // TableClasses sets the score from the sum view, so the rows of the report must not add to it.
  r.countColumn = CountNothing;
  // TableClasses appends this to the award's view name to find the view it reads its counts from.
  r.secondView = "sum";
  r.guard = t.guard;
  if (t.flags & Table_LastBreak) r.summaryEnd = CRLF;
  return r;
}

// ================================================================ GCC member states
constexpr int kGccLast = 428;

// Award 15 counts each state up to the level; the band awards show the plain total.
void GccClasses(EvalRun& run, const AwardFamily& f, const AwardRow& b, panel& a) {
  // Stays all zero when the sum view yields no row, which gives 0 states and no class.
  std::array<int64_t, 6> count{};
  QueryView(run, AwardViewName(f.club, b.index, a.award) + std::string(b.secondView), [&](const ViewRowReader& row) {
    for (int i = 0; i < 6; ++i) count[static_cast<size_t>(i)] = row.Integer(i);
    return false;
  });
  int64_t states = 0, sum = 0;
  for (int64_t c : count) {
    // A state counts once it has any contact, however many; the sum keeps the full number of
    // contacts for the band awards.
    if (c != 0) ++states;
    sum += c;
  }
  a.score = states;
  auto lines = [&](std::string_view key, const std::string& tail) {
    run.ResultLines[0] = CodeField("", a.award, key, 20) + tail + std::string(CRLF);
    run.ResultLines[1] = CodeField(kFt8dmcPrefix, a.award, key, 30) + tail + std::string(CRLF);
  };
  const bool basic = states == 6;
  a.Status["BASIC"] = basic ? 1 : 0;
  lines(basic ? "BASIC" : "", Decimal(states) + "/6 GCC member states");
  // Levels rise, so the last one that all six states meet keeps the lines. Counts of 12, 5, 7, 5,
  // 9 and 6 pass level 5 and fail level 10, where only one state has enough.
  for (int64_t level = 5; level <= 20; level += 5) {
    int64_t full = 0, progress = 0;
    for (int64_t c : count) {
      if (c >= level) ++full;
      progress += std::min(c, level);
    }
    // Award 15 shows the capped sum, and the others the plain one. For counts of 12, 5, 7, 5, 9
    // and 6 at level 5 that is "30/5*6" against "44/5*6".
    if (b.index != 15) progress = sum;
    const std::string key = Decimal(level);
    a.Status[key] = full == 6 ? 1 : 0;
    if (full == 6) lines(key, Decimal(progress) + "/" + key + "*6 GCC member states");
  }
  // Only the own line loses its break; the summary line keeps the one that GccRow takes into
  // account.
  DropLastBreak(run.ResultLines[0]);
}

constexpr AwardRow GccRow(int index) {
  // Index 15 stands alone, while 420 to 428 form a loop whose lines follow each other without
  // blank lines.
  const bool loop = index != 15;
  // The summary line ends with its own line break; the loop's last adds one.
  AwardRow r = Row(index, loop ? RowColumns{{5, 9}, {6, 0}} : L_A, GccClasses, 20, nc,
                   loop && index == kGccLast ? CRLF : "");
  // A not-checked line brings no break of its own, unlike the lines of GccClasses, so its ending
  // is set apart from the summary end: one break inside the loop and two after its last member or
  // after award 15.
  r.notCheckedEnd = loop ? LoopEnd(index, kGccLast) : CRLF2;
  r.countColumn = CountNothing;
  r.secondView = "sum";
  return r;
}

// ================================================================ special-event stations of a year
struct SesClass {
  std::string_view key;
  int64_t contacts;
  int64_t stations;  // 0: every station of the year's list
};
// An award holds room for five classes. Unused places keep an empty key, which ends the loop in
// SesClasses, so the used ones must come first.
struct SesAward {
  int index;
  std::string_view year;
  std::array<SesClass, 5> classes;
};
// A class needs both its contacts and its stations. The order must run from the easiest to the
// hardest class, because the last reached one sets the lines.
constexpr SesAward kSesAwards[] = {
    {180, "2019", {{{"BRONZE", 10, 3}, {"SILVER", 15, 4}, {"GOLD", 20, 5}, {"PLATINUM", 30, 0}}}},
    {339, "2020", {{{"BRONZE", 10, 5}, {"SILVER", 20, 10}, {"GOLD", 30, 15}}}},
    {429, "2021", {{{"BRONZE", 10, 6}, {"SILVER", 15, 8}, {"GOLD", 20, 10}, {"PLATINUM", 25, 12}, {"HR", 45, 0}}}},
};

// WorkTexts[1] collects the calls during one award: emptied here at the start, filled row by row
// in NoteStation, counted and emptied again in SesClasses.
void ClearWorked(EvalRun& run) { run.WorkTexts[1].clear(); }

// The different stations worked, each once (whole calls are compared).
void NoteStation(EvalRun& run, const ViewRowReader& row) {
  const std::string call(row.Text(1));
  // The comma after each call, the last included, makes the number of commas equal the number of
  // stations. A call already in the list is not added again, so several contacts with one station
  // count once here, though not in the contacts.
  if (!IsInList(call, run.WorkTexts[1], ",")) run.WorkTexts[1].append(call).append(",");
}

void SesClasses(EvalRun& run, const AwardFamily&, const AwardRow& b, panel& a) {
  const SesAward* p = nullptr;
  for (const SesAward& s : kSesAwards)
    if (s.index == b.index) p = &s;
  // Must be read before the text is emptied on the next line.
  const auto worked = static_cast<int64_t>(std::count(run.WorkTexts[1].begin(), run.WorkTexts[1].end(), ','));
  run.WorkTexts[1].clear();
  // The year's stations: one more than its commas, less the user's own call.
  std::string ses;
  if (Dictionaries) {
    auto it = Dictionaries->FtaaDates.find(std::string(p->year));
    if (it != Dictionaries->FtaaDates.end()) ses = it->second.SES;
  }
  int64_t all = static_cast<int64_t>(std::count(ses.begin(), ses.end(), ',')) + 1;
  // The search includes the quotes around the call, so a call that is merely part of a longer one
  // in the list does not match.
  if (ses.find("'" + UserData->RazE + "'") != std::string::npos) --all;
  auto tail = [&](const SesClass& c) {
    return Decimal(a.score) + "/" + Decimal(c.contacts) + " QSOs with " + Decimal(worked) + "/" + Decimal(c.stations ? c.stations : all) + " SES";
  };
  run.ResultLines[0] = CodeField("", "FTDMC", "", 20) + tail(p->classes[0]);
  run.ResultLines[1] = CodeField(kFt8dmcPrefix, a.award, "", 30) + tail(p->classes[0]);
  for (const SesClass& c : p->classes) {
    if (c.key.empty()) break;
    // With 18 contacts and 3 stations the 2019 award stays at BRONZE (10 and 3), because SILVER
    // asks for 15 contacts and 4 stations. A station number of zero is replaced by the size of the
    // year's list.
    const bool reached = a.score >= c.contacts && worked >= (c.stations ? c.stations : all);
    a.Status[std::string(c.key)] = reached ? 1 : 0;
    if (reached) Ft8dmcLines(run, a, c.key, tail(c), c.key, tail(c));
  }
}

// The two callbacks keep the station list that SesClasses counts; a row with SesClasses but
// without them would find no stations.
constexpr AwardRow SesRow(int index) {
  AwardRow r = Row(index, L_B, SesClasses, 30, nc);
  r.onStart = ClearWorked;
  r.onRow = NoteStation;
  return r;
}

// Only these two depend on a date and get their own step. Index 180 uses the same row builder but
// stands among the ordinary rows of kSecondHalfRows.
constexpr AwardRow kSesRows[] = {SesRow(339), SesRow(429)};
constexpr AwardFamily kDatedFamily{.club = Club_FT8DMC, .viewPrefix = "FT8DMC ", .sanctionClub = Club_FT8DMC,
                                   .rows = kSesRows};

// Before its first day a dated award leaves no trace, not even in the progress.
const AwardRow* DatedRow(int index) {
  // The callers dereference the result at once, which is valid because DatedStep and DatedPlan are
  // registered for exactly the indexes of kSesRows.
  for (const AwardRow& r : kSesRows)
    if (r.index == index) return &r;
  return nullptr;
}

void DatedStep(EvalRun& run, int, int index) {
  // When the date test fails nothing at all is called, so neither the summary nor the progress
  // changes.
  if (Ft8dmcDateGuardPasses(index, DateNow())) EvaluateAwardRow(run, kDatedFamily, *DatedRow(index));
}

void DatedPlan(EvalRun& run, int club, int index, std::vector<std::string>& views) {
  const panel* a = AwardPanel(*Clubs, club, index);
  // Applies the same date test as DatedStep, so that no view is announced for an award the step
  // would pass over.
  if (a && Ft8dmcDateGuardPasses(index, DateNow()) && AwardRowQueries(run, *DatedRow(index), *a))
    views.push_back("FT8DMC " + a->award);
}

// ================================================================ grid squares
// The squares of the last evaluation of each award, for the grid windows.
TextMap& WorkedGridMap(int index) {
  // The shared lookup has no map for index 278, so a null result leads to the US map. Any other
  // index without a map would end up there too, so a new grid award needs an entry in the lookup.
  TextMap* world = WorkedGridsOf(Club_FT8DMC, index);
  return world ? *world : Dictionaries->WorkedUsGrids;  // 278 (WUGSA)
}

template <int Index>
void ClearGrids(EvalRun&) {
  // The index is a template argument because the row callbacks receive no award. Clearing at the
  // start, not at the end, is what lets the squares remain for the windows after the evaluation.
  WorkedGridMap(Index).clear();
}
template <int Index>
void NoteGrid(EvalRun&, const ViewRowReader& row) {
  // The bare lookup is the whole effect: it creates an entry for the square if there is none and
  // leaves an existing one alone, so repeated squares need no test.
  WorkedGridMap(Index)[std::string(row.Text(6))];
}

// With keyInUnit the class value becomes part of the text: 520 squares and the class 500 at index
// 24 read "520/500 GRID squares", while index 278 shows the score and the unit alone.
struct GridAward {
  int index;
  int64_t entry;
  std::string_view below;  // unit below the entry
  std::string_view unit;   // unit of a class: "/" + key + unit, or unit alone
  bool keyInUnit;
};
constexpr GridAward kGrids[] = {
    {24, 100, " GRID squares", " GRID squares", true},
    {278, 25, " US Grid-Squares", " US Grid-Squares", false},
    {26, 50, " GRID squares on 6m band", " GRID squares on 6m", true},
    {83, 50, " GRID squares on 4m band", " GRID squares on 4m", true},
    {25, 50, " GRID squares on 2m band", " GRID squares on 2m", true},
};
// The score at which the class ALL of index 278 counts as reached; that key is a word and gets its
// value from here.
constexpr int64_t kAllUsSquares = 737;

// Award 24's second report: its rows by the date of the first contact.
void FirstContactReport(EvalRun& run, const AwardFamily& f, const AwardRow& b, panel& a) {
  // Reads the award's view a second time, sorted by date, and stores the result as a separate
  // text. It quotes ResultLines[0], so it has to run after the lines are set.
  const std::string view = AwardViewName(f.club, b.index, a.award);
  std::string sql = "Select * From \"";
  // Inside a quoted SQL name a double quote is written twice, so a code containing one cannot end
  // the name early.
  for (char c : view) sql.append(c == '"' ? "\"\"" : std::string(1, c));
  // The brackets make SQLite take min(qsodate) as the name of a column in the view and not as a
  // call of the function.
  sql += "\" ORDER BY [min(qsodate)]";
  ++run.queries;
  FastStringBuffer report = FastString_New("");
  sqlite3_stmt* st = nullptr;
  if (run.db && sqlite3_prepare_v2(run.db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) AppendResultRow(run, report, b.columns, ViewRowReader{st, nullptr, 0});
    NoteQueryEnd(run, run.db, rc);
  }
  // Runs on each path: if preparing failed or no database was open, the statement is null and
  // SQLite treats finalizing it as a no-op.
  sqlite3_finalize(st);
  std::string text = FastString_Get(report);
  if (!text.empty())
    text = "\r\nResults for " + std::string(kFt8dmcPrefix) + a.award + run.CheckedForText + text + "\r\nResult:\r\n\r\n" +
           run.ResultLines[0] + "\r\n";
  // Assigned even when no rows were found, so an earlier report is replaced by an empty text.
  a.Text["1"] = std::move(text);
}

void GridClasses(EvalRun& run, const AwardFamily& f, const AwardRow& b, panel& a) {
  const GridAward* g = nullptr;
  for (const GridAward& x : kGrids)
    if (x.index == b.index) g = &x;
  const std::string score = Decimal(a.score);
  if (a.score < g->entry) {
    Ft8dmcLines(run, a, "", score + std::string(g->below), "", score + std::string(g->below));
  } else {
    int64_t best = 0;
    // The classes come from the keys already present in Status, and their order need not follow
    // their values. The best value so far therefore decides: once 500 has set the lines, a later
    // key of 200 still gets its status but does not overwrite them.
    for (auto& [key, value] : a.Status) {
      const bool all = b.index == 278 && key == "ALL";
      const int64_t v = all ? kAllUsSquares : ClassKeyValue(key);
      value = v > 0 && a.score >= v ? 1 : 0;
      // ALL is exempt from the comparison with the best value, so it takes the lines whenever it
      // is reached.
      if (!value || (!all && v <= best)) continue;
      const std::string tail = score + (g->keyInUnit ? "/" + key : std::string()) + std::string(g->unit);
      Ft8dmcLines(run, a, key, tail, key, tail);
      best = v;
    }
  }
  if (b.index == 24) FirstContactReport(run, f, b, a);
}

template <int Index>
constexpr AwardRow GridRow() {
  // The index selects the matching pair of callbacks as well as the row, so one template argument
  // keeps the squares and the award together.
  AwardRow r = Row(Index, L_A, GridClasses, 30, kNotChecked);
  r.onStart = ClearGrids<Index>;
  r.onRow = NoteGrid<Index>;
  return r;
}

// ================================================================ the family
constexpr size_t kRowCount = kAllLadders.size() + 1 + std::size(kTables) + 10 + 1 + std::size(kGrids);

// The number of writes must match kRowCount, where the 10 stands for index 15 and 420 to 428. One
// row too many fails to compile, as it would write past the array in a constant expression; one
// too few leaves a default row at the end without any message.
constexpr auto kSecondHalfRows = [] {
  std::array<AwardRow, kRowCount> rows{};
  size_t k = 0;
  for (const Ladder& l : kAllLadders) rows[k++] = LadderRow(l);
  rows[k++] = ManagerRow();
  for (const BandTable& t : kTables) rows[k++] = TableRow(t);
  rows[k++] = GccRow(15);
  for (int i = 420; i <= kGccLast; ++i) rows[k++] = GccRow(i);
  rows[k++] = SesRow(180);
  rows[k++] = GridRow<24>();
  rows[k++] = GridRow<278>();
  rows[k++] = GridRow<26>();
  rows[k++] = GridRow<83>();
  rows[k++] = GridRow<25>();
  return rows;
}();

// Refers to kSecondHalfRows without owning it, which works because both have static storage.
constexpr AwardFamily kSecondHalfFamily{.club = Club_FT8DMC, .viewPrefix = "FT8DMC ", .sanctionClub = Club_FT8DMC, .rows = kSecondHalfRows};

// ================================================================ band ranges
// A range of indexes evaluated once for all bands and once per band: the view
// and the label are the base code, "-" and the member's code.
struct BandRange {
  int first, last;
  std::string_view fixedBase;  // the base of views and labels whatever the first code ("" = its code)
  RowColumns columns;
  int64_t n;
  std::string_view unit;
  bool ownSanction;   // looked up under the member's code (else the base code)
  bool clearsAll;     // a sanction clears every class (else the member's own)
  bool usStates;      // "DC" rows do not count; the five-band member at 70
};
// The ranges must not overlap, since RangeOf takes the first match. Both ends are included, and
// the last index also marks where the summary gets its extra line break.
constexpr BandRange kRanges[] = {
    {57, 68, "", {{5, 5}, {7, 4}, {6, 0}}, 40, "/40 CQ zones", false, true, false},
    {110, 121, "", L_A, 15, "/15 Benelux call signs", false, false, false},
    {122, 134, "", L_A, 15, "/15 baltic call signs", false, false, false},
    {96, 109, "WSCA", L_A, 25, "/25 scandinavian call signs", true, true, false},
    {69, 81, "", {{5, 5}, {6, 4}, {7, 0}}, 50, "/50 US States", false, false, true},
};
constexpr int kUsFiveBandIndex = 70;

// RangeStep and RangePlan dereference the result unchecked; they are registered only for indexes
// inside these ranges.
const BandRange* RangeOf(int index) {
  for (const BandRange& r : kRanges)
    if (index >= r.first && index <= r.last) return &r;
  return nullptr;
}

std::string RangeBase(const BandRange& r) {
  // A fixed base wins. Otherwise the code of the range's first member serves all members, and an
  // absent panel gives an empty base.
  if (!r.fixedBase.empty()) return std::string(r.fixedBase);
  const panel* base = AwardPanel(*Clubs, Club_FT8DMC, r.first);
  return base ? base->award : std::string();
}

// The six further bands of the five-band US-state class: rows of each band view, capped at 50.
constexpr std::string_view kUsFurther[] = {"6", "12", "17", "30", "60", "160"};

void UsFiveBandLines(EvalRun& run, panel& a, const std::string& base, const std::string& bandText) {
  std::array<int64_t, 6> further{};
  // One query per further band. The cap in the SQL turns a count of 53 into 50, so the progress
  // never reads more than 50 and the test for a full band can ask for equality.
  for (size_t k = 0; k < further.size(); ++k)
    further[k] = Ft8dmcScalar(run, "Select CASE WHEN Count(states)>49 THEN 50 ELSE Count(states) END From \"FT8DMC WAS-" +
                                       std::string(kUsFurther[k]) + "M\"");
  const std::string text = Decimal(a.score) + "/250 US States" + bandText;
  run.ResultLines[0] = CodeField("", base, a.award, 20) + text;
  run.ResultLines[1] = CodeField(kFt8dmcPrefix, base, a.award, 30) + text;
  for (size_t k = 0; k < further.size(); ++k) {
    const std::string b(kUsFurther[k]);
    run.ResultLines[1] += std::string(CRLF) + CodeField(kFt8dmcPrefix, base, "5BAND+" + b + "M", 30) + text + " + " +
                          Decimal(further[k]) + "/50 US States on " + b + "M";
  }
  // The caller must have set the status of the five-band class before this call. Without that
  // class the further bands get no status here and appear in the summary text only.
  if (a.Status[std::string(a.award)] != 1) return;
  for (size_t k = 0; k < further.size(); ++k) {
    const std::string b(kUsFurther[k]);
    const bool full = further[k] == 50;
    a.Status["5BAND+" + b + "M"] = full ? 1 : 0;
    if (full) run.ResultLines[0] += std::string(CRLF) + CodeField("", base, "5BAND+" + b, 20) + text + " + " + b + "M";
  }
}

// Evaluates one member of a range by itself and not through the shared row code: it counts rows,
// sets the status, composes the lines, applies the sanction and adds to the summary. A missing
// panel ends the step before anything is touched.
void RangeStep(EvalRun& run, int club, int index) {
  const BandRange& r = *RangeOf(index);
  panel* a = AwardPanel(*Clubs, club, index);
  panel* summary = AwardPanel(*Clubs, club, 0);
  if (!a || !summary) return;
  const std::string base = RangeBase(r);
  const std::string label = base + "-" + a->award;
  // Empty for all but the last member. It is appended on the not-checked path as well, so the
  // block closes properly whichever state the last member is in.
  const std::string_view separator = index == r.last ? CRLF : std::string_view();
  StartAwardStep(run, a->award);
  std::string& summaryText = summary->Text["0"];
  if (a->check != 0) {
    summaryText.append(CodeField(kFt8dmcPrefix, r.fixedBase.empty() ? label : a->award, "", 30))
        .append(kNotChecked)
        .append(CRLF)
        .append(separator);
    PostProgress(run);
    return;
  }
  ++run.stepsEvaluated;
  FastStringBuffer report = FastString_New("");
  QueryView(run, "FT8DMC " + label, [&](const ViewRowReader& row) {
    // Leaves before both the count and the report, so such a row appears in neither.
    if (r.usStates && row.Text(6) == "DC") return;
    ++a->score;
    AppendResultRow(run, report, r.columns, row);
  });
  a->Text["0"] = FastString_Get(report);

  // Decided by the member's code, while the detailed lines further down depend on the index as
  // well.
  const bool fiveBand = r.usStates && a->award == "5BAND";
  std::string bandText;
  if (fiveBand)
    bandText = " on 5 Bands";
  else if (a->award != base && !a->award.empty())
    bandText = " on " + a->award.substr(0, a->award.size() - 1) + (r.usStates ? "m Band" : "m band");
  // The five-band class asks for exactly 250, which is 50 states on each of five bands; all other
  // members need at least n. The status must be set before the lines, because the five-band code
  // reads it.
  a->Status[a->award] = (fiveBand ? a->score == 250 : a->score >= r.n) ? 1 : 0;
  if (fiveBand && index == kUsFiveBandIndex) {
    UsFiveBandLines(run, *a, base, bandText);
  } else if (fiveBand) {
    // The further counts exist only while the member at index 70 is evaluated.
    const std::string text = Decimal(a->score) + "/250 US States" + bandText;
    run.ResultLines[0] = CodeField("", base, a->award, 20) + text;
    run.ResultLines[1] = CodeField(kFt8dmcPrefix, base, a->award, 30) + text;
    for (std::string_view b : kUsFurther)
      run.ResultLines[1] += std::string(CRLF) + CodeField(kFt8dmcPrefix, base, "5BAND+" + std::string(b) + "M", 30) + text +
                            " + 0/50 US States on " + std::string(b) + "M";
    if (a->Status[a->award] == 1)
      for (std::string_view b : kUsFurther) a->Status["5BAND+" + std::string(b) + "M"] = 0;
  } else {
    const std::string text = Decimal(a->score) + std::string(r.unit) + bandText;
    run.ResultLines[0] = CodeField("", label, "", 20) + text;
    run.ResultLines[1] = CodeField(kFt8dmcPrefix, label, "", 30) + text;
  }

  // Comes after the lines are composed, so it changes the status values only and not the wording.
  if (GetSanctionStatus(UserData->RazE, r.ownSanction ? a->award : base, Club_FT8DMC) == 3) {
    if (r.clearsAll)
      for (auto& [key, value] : a->Status) value = 0;
    else
      a->Status[a->award] = 0;
  }
  std::string& text = a->Text["0"];
  // Without rows the report stays empty and gets no heading, though the summary line is still
  // written.
  if (!text.empty())
    text = "\r\nResults for " + std::string(kFt8dmcPrefix) + base + run.CheckedForText + text + "\r\nResult:\r\n\r\n" +
           run.ResultLines[0] + "\r\n";
  summaryText.append(run.ResultLines[1]).append(CRLF).append(separator);
  // These fields are shared by all steps of the run, so they are emptied for the next award once
  // their content has been copied.
  run.ResultLines[0].clear();
  run.ResultLines[1].clear();
  run.BestThreshold = 0;
  PostProgress(run);
}

void RangePlan(EvalRun&, int club, int index, std::vector<std::string>& views) {
  const BandRange& r = *RangeOf(index);
  const panel* a = AwardPanel(*Clubs, club, index);
  // Builds the same view name as RangeStep and uses the same check, so the plan names just the
  // view the step will read.
  if (a && a->check == 0) views.push_back("FT8DMC " + RangeBase(r) + "-" + a->award);
}

// ================================================================ the Cook ladder (436)
struct CookClass {
  std::string_view key;
  std::string_view head;
  int64_t required;
};
// Each number counts the places of that class alone. Added up they give the totals 5, 11, 16 and
// 19 used in CookStep, so changing one here means changing those numbers as well.
constexpr CookClass kCook[] = {{"SAILOR", "+++ Class Sailor +++", 5},
                               {"OFFICER", "+++ Class Officer +++", 6},
                               {"COMMANDER", "+++ Class Commander +++", 5},
                               {"ADMIRAL", "+++ Class Admiral +++", 3}};
constexpr std::string_view kCookUnit = " areas where Cook stopped during his expeditions";

// Shared by the count, the list and the plan, which keeps all three on the same view.
std::string CookView(const panel& a, const CookClass& c) { return "FT8DMC " + a.award + "-" + std::string(c.key); }

// The class's places, numbered, and an empty numbered slot up to its number of places.
std::string CookList(EvalRun& run, const panel& a, const CookClass& c) {
  FastStringBuffer list = FastString_New("");
  int64_t number = 0;
  QueryView(run, CookView(a, c), [&](const ViewRowReader& row) {
    const std::string no = FastString_Get(FastString_RSet(FastString_New(Decimal(++number)), 2, U' '));
    FastString_AppendColumns(list, {{no, 4}, {row.Text(0), 30}, {row.Text(1), 15}, {row.Text(3), 12}, {row.Text(4), 7},
                                    {row.Text(5), 6}, {row.Text(6), 0}, {CRLF, 0}});
  });
  std::string text = FastString_Get(list);
  // Continues after the last number printed: with 3 rows and 5 places it adds the empty slots 4
  // and 5, and with 5 rows or more it adds none.
  for (++number; number <= c.required; ++number)
    text += FastString_Get(FastString_LSet(FastString_RSet(FastString_New(Decimal(number)), 2, U' '), 4, U' ')) +
            std::string(CRLF);
  return text + std::string(CRLF);
}

// The user's own record of a class: granted from status 20 on.
bool CookGranted(const panel& a, std::string_view key) {
  // Each level is looked up with find, so a user without such a record gets false and no empty
  // entries are created.
  auto awards = UserData->Awards.find("FT8DMC");
  if (awards == UserData->Awards.end()) return false;
  auto award = awards->second.Award.find(a.award);
  if (award == awards->second.Award.end()) return false;
  auto cls = award->second.Class.find(key);
  return cls != award->second.Class.end() && cls->second.status >= 20;
}

void CookStep(EvalRun& run, int club, int index) {
  panel* a = AwardPanel(*Clubs, club, index);
  panel* summary = AwardPanel(*Clubs, club, 0);
  if (!a || !summary) return;
  StartAwardStep(run, a->award);
  if (a->check != 0) {
    summary->Text["0"].append(CodeField("FT8DMC ", a->award, "", 30)).append(kNotChecked).append(CRLF2);
    PostProgress(run);
    return;
  }
  ++run.stepsEvaluated;
  std::array<int64_t, 4> n{};
  std::array<bool, 4> granted{};
  std::array<std::string, 4> list;
  // Counts, grants and lists are gathered for all four classes first, because the choice of the
  // stage looks at later classes too.
  for (size_t c = 0; c < 4; ++c) {
    std::string view = CookView(*a, kCook[c]);
    std::string quoted;
    for (char ch : view) quoted.append(ch == '"' ? "\"\"" : std::string(1, ch));
    n[c] = Ft8dmcScalar(run, "Select count(callsign) From \"" + quoted + "\"");
    granted[c] = CookGranted(*a, kCook[c].key);
    list[c] = CookList(run, *a, kCook[c]);
  }
  bool complete = true;
  for (size_t c = 0; c < 4; ++c) {
    // A class holds only together with all classes before it. Counts of 5, 4, 5 and 3 give SAILOR
    // alone, although the last two meet their own numbers. Grants play no part here.
    complete = complete && n[c] >= kCook[c].required;
    a->Status[std::string(kCook[c].key)] = complete ? 1 : 0;
  }
  const int64_t sailorOfficer = n[0] + n[1], toCommander = sailorOfficer + n[2], toAdmiral = toCommander + n[3];
  // The stage: the lists from the class worked on (`from`) up to `to`, labelled
  // with the class `to` once it is complete, the progress and its total.
  struct Stage {
    size_t from, to;
    bool reached;
    int64_t value, total;
  };
  // The values index kCook and the arrays above, so their order has to follow that table.
  enum : size_t { S, O, C, A };
  const bool officerToAdmiral = n[O] >= 6 && n[C] >= 5 && n[A] == 3;
  Stage s{};
  // The first class not yet granted starts the stage, which then extends over each following class
  // that is complete as well. With nothing granted and counts of 5, 6, 2 and 0 it runs from Sailor
  // to Officer, shows both lists and reads "11/11" under the key OFFICER.
  if (!granted[S]) {
    if (n[S] < 5)
      s = {S, S, false, n[S], 5};
    else if (!granted[O] && !granted[C] && !granted[A] && officerToAdmiral)
      s = {S, A, true, toAdmiral, 19};
    else if (!granted[O] && !granted[C] && n[O] >= 6 && n[C] >= 5 && n[A] < 3)
      s = {S, C, true, toCommander, 16};
    else if (!granted[O] && n[O] >= 6 && n[C] < 5)
      s = {S, O, true, sailorOfficer, 11};
    else
      s = {S, S, true, n[S], 5};
  } else if (!granted[O]) {
    // The granted Sailor class counts as its full five places whatever its present count: 4
    // Officer places read "9/11".
    if (n[O] < 6)
      s = {O, O, false, n[O] + 5, 11};
    else if (!granted[C] && !granted[A] && n[C] >= 5 && n[A] == 3)
      s = {O, A, true, toAdmiral, 19};
    else if (!granted[C] && n[C] >= 5 && n[A] < 3)
      s = {O, C, true, toCommander, 16};
    else
      s = {O, O, true, sailorOfficer, 11};
  } else if (!granted[C]) {
    if (n[C] < 5)
      s = {C, C, false, toCommander, 16};
    else if (!granted[A] && n[A] == 3)
      s = {C, A, true, toAdmiral, 19};
    else
      s = {C, C, true, n[C] + 11, 16};
  } else {
    // Commander granted: the Admiral places, counted on from the sixteen before
    // them; the score stays the Commander count.
    s = {A, A, n[A] == 3, n[A] + 16, 19};
  }
  // The score is the count of a single class, the one the stage ends with, and not the running
  // value shown in the text.
  a->score = granted[C] ? n[C] : n[s.to];
  std::string text;
  // Headings are needed only when several lists follow each other; a single list stands without
  // one.
  if (s.from == s.to)
    text = list[s.from];
  else
    for (size_t c = s.from; c <= s.to; ++c) text += std::string(kCook[c].head) + std::string(CRLF) + list[c];
  // Empty while the class is still in progress, so the lines then carry the award's code without a
  // class.
  const std::string key = s.reached ? std::string(kCook[s.to].key) : std::string();
  const std::string tail = Decimal(s.value) + "/" + Decimal(s.total) + std::string(kCookUnit);
  run.ResultLines[0] = CodeField("", a->award, key, 30) + tail;
  run.ResultLines[1] = CodeField("FT8DMC ", a->award, key, 30) + tail;
  if (GetSanctionStatus(UserData->RazE, a->award, Club_FT8DMC) == 3)
    for (auto& [k, value] : a->Status) value = 0;
  // No test for an empty text is needed, as in RangeStep, because each list holds at least its
  // numbered slots.
  a->Text["0"] = "\r\nResults for FT8DMC " + a->award + run.CheckedForText + text + "Result:\r\n\r\n" +
                 run.ResultLines[0] + "\r\n";
  summary->Text["0"].append(run.ResultLines[1]).append(CRLF2);
  run.ResultLines[0].clear();
  run.ResultLines[1].clear();
  PostProgress(run);
}

void CookPlan(EvalRun&, int club, int index, std::vector<std::string>& views) {
  const panel* a = AwardPanel(*Clubs, club, index);
  if (!a || a->check != 0) return;
  // Four views for one award, in the order in which CookStep reads them.
  for (const CookClass& c : kCook) views.push_back(CookView(*a, c));
}

constexpr int kCookIndex = 436;

}  // namespace

// Links each index to its step and its plan: the shared family first, then the dated awards, the
// members of the ranges and the Cook ladder, which need functions of their own. A new range is
// picked up from kRanges, but a new kind of award needs a line here.
void RegisterFt8dmcSteps2(ClubSteps& steps) {
  RegisterFamily(steps, kSecondHalfFamily);
  steps.stepViewPrefix = "FT8DMC ";
  for (const AwardRow& r : kSesRows) RegisterStep(steps, r.index, DatedStep, DatedPlan);
  for (const BandRange& r : kRanges)
    for (int i = r.first; i <= r.last; ++i) RegisterStep(steps, i, RangeStep, RangePlan);
  RegisterStep(steps, kCookIndex, CookStep, CookPlan);
}
