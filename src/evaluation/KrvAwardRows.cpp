// KRV awards (club 0) as families of like steps on the shared block.
#include "evaluation/KrvAwardRows.h"

#include "core/Constants.h"
#include "core/GlobalRecords.h"
#include "foundation/SiteConfig.h"

#include <iterator>
#include <string>

namespace {

// Award 99 is for operators whose membership number does not end in "L".
bool IsLifeMember(EvalRun&) { return KrvLifeMember(); }

// Award 132 needs the club's own station (member number 1) among the worked members.
void NoteClubStation(EvalRun& run, const ViewRowReader& row) {
  // A match sets the flag and other rows leave it alone, so neither row order nor duplicates
  // matter: members 17, 1, 1, 250 leave it at 1.
  if (row.Integer(6) == 1) run.WorkNumbers[0] = 1;
}
// Answers from the flag NoteClubStation left behind and clears it in the same call. Award 132
// therefore has to ask after its rows have been read and only once: a second call with no new rows
// in between returns false.
bool ClubStationWorked(EvalRun& run) {
  const bool worked = run.WorkNumbers[0] == 1;
  // The slot is shared scratch, used by PtpaClubStations for its band count too. Without the
  // reset, a later evaluation of award 132 could pass on an old hit.
  run.WorkNumbers[0] = 0;
  return worked;
}

// The pairs are not in column order: column 6 comes last and is the one with 0 as its second
// number. The other column lists in this file also end with a 0 pair.
constexpr RowColumns L_Municipality{{5, 9}, {7, 8}, {8, 11}, {6, 0}};
// Differs from L_5_7w10_6 only in the second number for column 7, 8 here against 10 there.
constexpr RowColumns L_5_7_6{{5, 9}, {7, 8}, {6, 0}};
constexpr RowColumns L_Qrp{{5, 9}, {6, 4}, {7, 0}};

// Threshold-walk awards, in evaluation order.
constexpr AwardRow kThresholdWalk[] = {
    {.index = 11, .countColumn = 7, .columns = L_5_6_7, .entry = 100, .unit = " pts with AF stations"},
    {.index = 106, .columns = {{5, 9}, {6, 6}, {7, 0}}, .entry = 25, .unit = "/25 Scottish WAB", .keyUnit = " Scottish WAB"},
    {.index = 182, .columns = L_5_6_7, .entry = 50, .unit = " Argentinian Departments worked", .summaryPrefix = "ARGPA-"},
    {.index = 174, .columns = L_5_6_7, .entry = 50, .unit = " asian areas"},
    {.index = 12, .countColumn = 7, .columns = L_5_6_7, .entry = 100, .unit = " pts with AS stations"},
    {.index = 177, .columns = L_5_6_7, .entry = 25, .unit = " Mesoregions of Brazil worked", .summaryPrefix = "BRPA-",
     .summaryEnd = CRLF, .notChecked = kNotChecked, .notCheckedEnd = CRLF},
    {.index = 178, .columns = L_5_6_7, .entry = 50, .unit = " Microregions of Brazil worked", .summaryPrefix = "BRPA-",
     .summaryEnd = CRLF, .notCheckedEnd = CRLF},
    {.index = 179, .columns = L_5_6_7, .entry = 100, .unit = " Municipalities of Brazil worked", .summaryPrefix = "BRPA-"},
    {.index = 166, .columns = L_Municipality, .entry = 50, .unit = " Municipalities of Alberta worked", .summaryEnd = CRLF,
     .notCheckedEnd = CRLF},
    {.index = 163, .columns = L_Municipality, .entry = 25, .unit = " Municipalities of British Columbia worked",
     .summaryEnd = CRLF, .notCheckedEnd = CRLF},
    {.index = 162, .columns = L_Municipality, .entry = 20, .unit = " Municipalities of Manitoba worked", .summaryEnd = CRLF,
     .notCheckedEnd = CRLF},
    {.index = 161, .columns = L_Municipality, .entry = 20, .unit = " Municipalities of New Brunswick worked",
     .summaryEnd = CRLF, .notCheckedEnd = CRLF},
    {.index = 167, .columns = L_Municipality, .entry = 50, .unit = " Municipalities of Newfoundland and Labrador worked",
     .summaryEnd = CRLF, .notCheckedEnd = CRLF},
    {.index = 160, .columns = L_Municipality, .entry = 10, .unit = " Municipalities of Nova Scotia worked",
     .summaryEnd = CRLF, .notCheckedEnd = CRLF},
    {.index = 168, .columns = L_Municipality, .entry = 5, .unit = " Municipalities of Northwest Territories worked",
     .summaryEnd = CRLF, .notCheckedEnd = CRLF},
    {.index = 170, .columns = L_Municipality, .entry = 5, .unit = " Municipalities of Nunavut worked", .summaryEnd = CRLF,
     .notCheckedEnd = CRLF},
    {.index = 158, .columns = L_Municipality, .entry = 50, .unit = " Municipalities of Ontario worked", .summaryEnd = CRLF,
     .notCheckedEnd = CRLF},
    {.index = 164, .columns = L_Municipality, .entry = 10, .unit = " Municipalities of Prince Edward Island worked",
     .summaryEnd = CRLF, .notCheckedEnd = CRLF},
    {.index = 159, .columns = L_Municipality, .entry = 100, .unit = " Municipalities of Quebec worked", .summaryEnd = CRLF,
     .notCheckedEnd = CRLF},
    {.index = 165, .columns = L_Municipality, .entry = 100, .unit = " Municipalities of Saskatchewan worked",
     .summaryEnd = CRLF, .notCheckedEnd = CRLF},
    {.index = 169, .columns = L_Municipality, .entry = 3, .unit = " Municipalities of Yukon worked"},
    {.index = 197, .columns = L_5_6, .entry = 100, .unit = " county-level divisions of China worked", .notChecked = kNotChecked},
    {.index = 196, .columns = L_5_6_7, .entry = 25, .unit = " prefecture-level divisions of China worked", .notChecked = kNotChecked},
    {.index = 73, .columns = L_5_7_6, .entry = 10, .unit = " CQ zones"},
    {.index = 99, .columns = L_Qrp, .entry = 25, .unit = " DXCC wrkd in QRP", .skipAfterStart = IsLifeMember},
    {.index = 156, .columns = L_Municipality, .entry = 100, .unit = " US Counties worked"},
    {.index = 130, .columns = {{5, 9}, {6, 10}, {7, 10}, {8, 0}}, .entry = 20, .unit = "/20 danish areas",
     .keyUnit = " danish areas", .summaryPrefix = "DKPA-"},
    {.index = 128, .columns = L_5_6_7, .entry = 100, .unit = " DX Territories worked"},
    {.index = 112, .columns = L_5_6, .entry = 25, .unit = " european IOTAs"},
    {.index = 132, .columns = L_5_6, .entry = 50, .unit = " KRV-CZ members worked", .summaryEnd = CRLF,
     .onRow = NoteClubStation, .classesAllowed = ClubStationWorked,
     .deniedUnit = " KRV-CZ members worked, but OK5KRV is missing"},
    {.index = 149, .columns = {{5, 9}, {6, 10}, {7, 8}, {8, 0}}, .entry = 25, .unit = " WWFF worked"},
    {.index = 83, .columns = L_5_6_7, .entry = 100, .unit = " EU-Areas"},
    {.index = 13, .columns = L_5_6, .entry = 100, .unit = " pts with EU stations"},
    {.index = 25, .columns = {{5, 9}, {7, 10}, {6, 0}}, .entry = 25, .unit = " french areas"},
    {.index = 95, .columns = L_Qrp, .entry = 25, .unit = " DXCC in QRP"},
    {.index = 85, .columns = L_5_7_6, .entry = 50, .unit = " IOTAs"},
};

// ---------------------------------------------------------------- fixed tiers and single classes
constexpr RowColumns L_5_7w10_6{{5, 9}, {7, 10}, {6, 0}};
// Award 96 uses this list and also names column 8 as its countColumn, so both places have to
// follow if the view's columns move.
constexpr RowColumns L_Points8{{5, 9}, {6, 6}, {7, 10}, {8, 0}};
constexpr RowColumns L_CanadianProvinces{{5, 9}, {6, 10}, {7, 4}, {8, 0}};
constexpr RowColumns L_Areas2{{5, 9}, {7, 8}, {8, 7}, {6, 0}};
// Same as the list written out in award 130 except for column 7, which has 8 here and 10 there.
// Award 149 spells out these very values inline.
constexpr RowColumns L_Danish7{{5, 9}, {6, 10}, {7, 8}, {8, 0}};
// For award 57, which lists its rows but takes its count from a second view.
constexpr RowColumns L_Mode{{5, 0}};

// Thresholds rise while the class numerals fall, so the easiest class stands first. The first
// threshold, 8, is repeated as plain text in award 181 ("needed 8 areas"); change both together.
constexpr ClassTier T_Arg[] = {{8, "III"}, {16, "II"}, {24, "I"}};
constexpr ClassTier T_Benelux[] = {{15, "III"}, {20, "II"}, {25, "I"}};
// The lowest threshold, 9, is also written into the unit text of award 176.
constexpr ClassTier T_Brazil[] = {{9, "III"}, {18, "II"}, {27, "I"}};
constexpr ClassTier T_Baltic[] = {{20, "BRONZE"}, {30, "SILVER"}, {40, "GOLD"}, {50, "PLATINUM"}, {60, "DIAMOND"}};
// The lowest threshold, 11, is also written into the unit text of award 195.
constexpr ClassTier T_China[] = {{11, "III"}, {22, "II"}, {33, "I"}};
constexpr ClassTier T_Danube[] = {{30, "BRONZE"}, {35, "SILVER"}, {40, "GOLD"}, {45, "PLATINUM"}, {50, "DIAMOND"}};
constexpr ClassTier T_Capitals[] = {{20, "III"}, {30, "II"}, {40, "I"}};
// Each class needs twice the members of the one before, from 100 up to 1600.
constexpr ClassTier T_Members[] = {{100, "BRONZE"}, {200, "SILVER"}, {400, "GOLD"}, {800, "PLATINUM"}, {1600, "DIAMOND"}};
constexpr ClassTier T_GreekIota[] = {{4, "III"}, {8, "II"}, {12, "I"}};
// The fourth class has no numeral of its own; its key is the threshold written as text, "1000".
constexpr ClassTier T_Points[] = {{100, "III"}, {300, "II"}, {500, "I"}, {1000, "1000"}};

// Rows that carry both unit and tierNoun (181, 176 and 195) name the lowest threshold in unit.
// That number is typed by hand and does not follow the tier table. Award 96 is the one row here
// that sets a countColumn.
constexpr AwardRow kFixedTiers[] = {
    {.index = 181, .columns = L_5_6_7, .unit = " Argentinian Provinces worked, needed 8 areas",
     .tierNoun = " Argentinian Provinces worked", .summaryPrefix = "ARGPA-", .summaryEnd = CRLF, .notChecked = kNotChecked,
     .notCheckedEnd = CRLF, .rule = Class_FixedTiers, .tiers = T_Arg},
    {.index = 114, .columns = L_5_6_7, .tierNoun = " Benelux areas", .rule = Class_FixedTiers, .tiers = T_Benelux},
    {.index = 176, .columns = L_5_6_7, .unit = " states from Brazil worked, needed 9 areas",
     .tierNoun = " states from Brazil worked", .summaryPrefix = "BRPA-", .summaryEnd = CRLF, .notChecked = kNotChecked,
     .notCheckedEnd = CRLF, .rule = Class_FixedTiers, .tiers = T_Brazil},
    {.index = 103, .columns = L_5_7w10_6, .tierNoun = " baltic sea EU areas", .rule = Class_FixedTiers, .tiers = T_Baltic},
    {.index = 195, .columns = L_5_6_7, .unit = " top-level administrative divisions of China worked, needed 11",
     .tierNoun = " top-level administrative divisions of China worked", .summaryEnd = CRLF, .notChecked = kNotChecked,
     .notCheckedEnd = CRLF, .rule = Class_FixedTiers, .tiers = T_China},
    {.index = 102, .columns = L_5_7w10_6, .tierNoun = " danubian EU areas", .rule = Class_FixedTiers, .tiers = T_Danube},
    {.index = 111, .columns = L_5_6, .tierNoun = " capital cities worked", .rule = Class_FixedTiers, .tiers = T_Capitals},
    {.index = 75, .columns = L_5_6, .tierNoun = " KRV members", .rule = Class_FixedTiers, .tiers = T_Members},
    {.index = 127, .columns = L_5_6, .tierNoun = " greek IOTAs", .rule = Class_FixedTiers, .tiers = T_GreekIota},
    {.index = 96, .countColumn = 8, .columns = L_Points8, .tierNoun = " pts", .rule = Class_FixedTiers, .tiers = T_Points},
};

// Single classes keyed by the award code. Lines A name the class ("code-code:");
// lines B always show prefix + code, only the Status entry tells the class.

constexpr AwardRow SingleA(int index, RowColumns columns, std::span<const ClassTier> tier, std::string_view unit,
                           std::string_view summaryPrefix, std::string_view end, int countColumn = CountRows) {
  // The same end goes into summaryEnd and notCheckedEnd, so the spacing of the summary does not
  // depend on whether the award is checked. Award 147 is the one caller that passes a countColumn,
  // 7, because it counts points instead of rows.
  return {.index = index, .countColumn = countColumn, .columns = columns, .unit = unit, .summaryPrefix = summaryPrefix,
          .summaryEnd = end, .notChecked = kNotChecked, .notCheckedEnd = end, .rule = Class_Single, .tiers = tier};
}
// Unlike SingleA, the columns are fixed and countColumn has no default, so each call states
// whether it counts rows or a column. The prefix goes into ownPrefix, not summaryPrefix, and is
// paired with Hide_OwnLine and NotChecked_OwnPrefix.
constexpr AwardRow SingleB(int index, int countColumn, std::span<const ClassTier> tier, std::string_view unit,
                           std::string_view prefix, std::string_view end) {
  return {.index = index, .countColumn = countColumn, .columns = L_5_6, .unit = unit, .ownPrefix = prefix,
          .summaryEnd = end, .notChecked = kNotChecked, .notCheckedEnd = end, .notCheckedLabel = NotChecked_OwnPrefix,
          .rule = Class_Single, .tiers = tier, .hideClass = Hide_OwnLine};
}
// SingleA has no parameter for hideClass, so the finished row is adjusted here. That keeps the
// exception with award 129 and leaves the other SingleA rows as they are.
constexpr AwardRow DanishRegions() {
  AwardRow r = SingleA(129, L_Danish7, kOwnCode<7>, "/7 areas", "DKPA-", CRLF);
  r.hideClass = Hide_SummaryLine;
  return r;
}

// The number stands twice in each row, as the kOwnCode argument and inside the text, as in
// kOwnCode<13> and "/13 canadian Provinces"; nothing ties the two together. CRLF2 marks the end of
// a run of related rows (72, 100, 147, 82), so a row added behind one of these has to take it
// over.
constexpr AwardRow kSingleClass[] = {
    SingleA(180, L_5_6_7, kOwnCode<6>, "/6 regions", "ARGPA-", CRLF),
    SingleB(67, 7, kOwnCode<1000>, "/1000 pts", "BQPA-", CRLF),
    SingleB(68, 7, kOwnCode<1000>, "/1000 pts", "BQPA-", CRLF),
    SingleB(69, 7, kOwnCode<1000>, "/1000 pts", "BQPA-", CRLF),
    SingleB(70, 7, kOwnCode<1000>, "/1000 pts", "BQPA-", CRLF),
    SingleB(71, 7, kOwnCode<1000>, "/1000 pts", "BQPA-", CRLF),
    SingleB(72, 7, kOwnCode<1000>, "/1000 pts", "BQPA-", CRLF2),
    SingleA(175, L_5_6_7, kOwnCode<5>, "/5 regions", "BRPA-", CRLF),
    SingleA(157, L_CanadianProvinces, kOwnCode<13>, "/13 canadian Provinces", {}, CRLF),
    SingleA(100, L_Areas2, kOwnCode<2>, "/2 areas", {}, CRLF2),
    DanishRegions(),
    SingleA(147, L_5_6_7, kOwnCode<100>, "/100 pts", {}, CRLF2, 7),
    SingleB(76, CountRows, kOwnCode<100>, "/100 WW-KRV members", "KRVMA-", CRLF),
    SingleB(77, CountRows, kOwnCode<5>, "/5 AF-KRV members", "KRVMA-", CRLF),
    SingleB(78, CountRows, kOwnCode<15>, "/15 AS-KRV members", "KRVMA-", CRLF),
    SingleB(79, CountRows, kOwnCode<50>, "/50 EU-KRV members", "KRVMA-", CRLF),
    SingleB(80, CountRows, kOwnCode<20>, "/20 NA-KRV members", "KRVMA-", CRLF),
    SingleB(81, CountRows, kOwnCode<5>, "/5 OC-KRV members", "KRVMA-", CRLF),
    SingleB(82, CountRows, kOwnCode<10>, "/10 SA-KRV members", "KRVMA-", CRLF2),
};

// ---------------------------------------------------------------- capped special rows
bool NotMainland(const ViewRowReader& row, int column) { return row.Text(column).substr(0, 2) != "CT"; }

// The bounds 15, 25 and 35 are the class thresholds of T_ItPfx, which award 31 combines with these
// bands. The bands run from high to low and meet without a gap, each lower bound being the upper
// bound of the next. A changed threshold has to be changed here as well.
constexpr CapBand B_ItalianPfx[] = {{25, 35, 4}, {15, 25, 3}, {0, 15, 2}};
// One band from 0 up to 9, the top threshold of T_3_6_9 used by award 34.
constexpr CapBand B_Sicily[] = {{0, 9, 3}};
// The bounds 10, 15 and 20 repeat the thresholds of T_PtPfx for award 59, again from high to low
// without a gap.
constexpr CapBand B_PortuguesePfx[] = {{15, 20, 3}, {10, 15, 2}, {0, 10, 1}};
constexpr SpecialRows S_ItalianPfx{.flagColumn = 7, .special = FlagSet, .separatorWidth = 60, .bands = B_ItalianPfx};
// The flag is in column 8 here, not in column 7 as for the two prefix awards, and this is the one
// special-row set that chooses its own atStop.
constexpr SpecialRows S_Sicily{
    .flagColumn = 8, .special = FlagSet, .separatorWidth = 70, .bands = B_Sicily, .atStop = Special_Skip};
// Matches S_ItalianPfx in everything but the bands.
constexpr SpecialRows S_PortuguesePfx{.flagColumn = 7, .special = FlagSet, .separatorWidth = 60, .bands = B_PortuguesePfx};
// Regions outside mainland Portugal: listed apart, counted in WorkNumbers[1].
constexpr SpecialRows S_PortugueseRegions{.flagColumn = 8, .special = NotMainland, .separatorWidth = 68};

// ---------------------------------------------------------------- national groups
// A group member: its lines in the club summary carry the group prefix, one
// line each, and the last member closes the group with an empty line.
constexpr AwardRow Member(AwardRow r, std::string_view prefix, bool last) {
  // Prefix and both line ends are overwritten, so whatever a row builder put into these three
  // fields is lost. Member therefore goes around the finished row, outside WithSpecial and the
  // builders. The row is a by-value copy.
  r.summaryPrefix = prefix;
  r.summaryEnd = last ? CRLF2 : CRLF;
  // Reads the field set just above, so it has to come second. An award that is not checked then
  // takes up the same space in the group as a checked one, and the closing empty line is kept.
  r.notCheckedEnd = r.summaryEnd;
  return r;
}
// Tier list (kind L); codeKey: one tier keyed by a code, the summary line without class.
constexpr AwardRow TierList(int index, RowColumns columns, std::string_view noun, std::span<const ClassTier> tiers,
                         std::string_view notChecked = kNotChecked, bool codeKey = false) {
  // codeKey is not worked out from the table: a caller with a one-tier table keyed by the code,
  // such as T_Bapa for award 38, has to pass true itself. As the parameter follows notChecked,
  // such calls also have to spell out kNotChecked.
  return {.index = index, .columns = columns, .tierNoun = noun, .notChecked = notChecked, .rule = Class_FixedTiers,
          .tiers = tiers, .hideClass = codeKey ? Hide_SummaryLine : Hide_None};
}

// Nine classes in steps of 10, with the numeral falling as the threshold rises: 10 is IX and 90 is
// I.
constexpr ClassTier T_ItAreas[] = {{10, "IX"}, {20, "VIII"}, {30, "VII"}, {40, "VI"}, {50, "V"},
                                   {60, "IV"}, {70, "III"}, {80, "II"}, {90, "I"}};
constexpr ClassTier T_ItRegions[] = {{10, "III"}, {15, "II"}, {20, "I"}};
// First of the one-tier tables whose key is the award code. TierList calls with such a table pass
// codeKey = true.
constexpr ClassTier T_Eutia[] = {{2, "EUTIA"}};
constexpr ClassTier T_5_10_15[] = {{5, "III"}, {10, "II"}, {15, "I"}};
// These thresholds are also the bounds in B_ItalianPfx; keep the two in step.
constexpr ClassTier T_ItPfx[] = {{15, "III"}, {25, "II"}, {35, "I"}};
constexpr ClassTier T_ItIota[] = {{5, "SILVER"}, {10, "GOLD"}};
constexpr ClassTier T_Sardinia[] = {{2, "III"}, {4, "II"}, {5, "I"}};
// Shared by awards 34, 41 and 56. For award 34 the 9 is also the upper bound in B_Sicily, so a
// change for one award affects the others and the band.
constexpr ClassTier T_3_6_9[] = {{3, "III"}, {6, "II"}, {9, "I"}};
constexpr ClassTier T_Arpa[] = {{4, "ARPA"}};
constexpr ClassTier T_Avpa[] = {{2, "AVPA"}};
constexpr ClassTier T_3_6[] = {{3, "II"}, {6, "I"}};
constexpr ClassTier T_Bapa[] = {{2, "BAPA"}};
// Shared by awards 39, 40, 43 and 46; if one of them gets other limits it needs a table of its
// own.
constexpr ClassTier T_3_5[] = {{3, "II"}, {5, "I"}};
constexpr ClassTier T_Fvgpa[] = {{4, "FVGPA"}};
constexpr ClassTier T_Lipa[] = {{4, "LIPA"}};
constexpr ClassTier T_4_8_12[] = {{4, "III"}, {8, "II"}, {12, "I"}};
constexpr ClassTier T_Mlpa[] = {{2, "MLPA"}};
constexpr ClassTier T_Piedmont[] = {
    {3, "III"}, {6, "II"}, {8, "I", "/8 areas within Piedmonts", "/8 areas within Piedmont"}};
constexpr ClassTier T_Taapa[] = {{2, "TAAPA"}};
constexpr ClassTier T_4_7_10[] = {{4, "III"}, {7, "II"}, {10, "I"}};
constexpr ClassTier T_Umpa[] = {{2, "UMPA"}};
constexpr ClassTier T_4_7[] = {{4, "II"}, {7, "I"}};

constexpr std::string_view It = "ITPA-";
// Only the final row, award 52, passes last = true. A row appended below it has to take over that
// flag, or the empty line falls inside the group.
constexpr AwardRow kItalianGroup[] = {
    Member(TierList(27, L_5_6_7, " italian areas", T_ItAreas), It, false),
    Member(TierList(28, L_5_6_7, " italian regions", T_ItRegions), It, false),
    Member(TierList(29, L_5_6, " unique territories", T_Eutia, kNotChecked, true), It, false),
    Member(TierList(30, L_5_6_7, " special pfxs", T_5_10_15), It, false),
    Member(WithSpecial(TierList(31, L_5_6, " italian pfxs", T_ItPfx), S_ItalianPfx), It, false),
    Member(TierList(32, L_5_6, " italian IOTAs", T_ItIota), It, false),
    Member(TierList(33, L_5_6_7, " areas within Sardinian", T_Sardinia), It, false),
    Member(WithSpecial(TierList(34, L_5_6_7, " areas within Sicily", T_3_6_9), S_Sicily), It, false),
    Member(TierList(35, L_5_6_7, " areas within Abruzzo", T_Arpa, kNotChecked, true), It, false),
    Member(TierList(36, L_5_6_7, " stations from Aosta Valley", T_Avpa, kNotChecked, true), It, false),
    Member(TierList(37, L_5_6_7, " areas within Apulia", T_3_6), It, false),
    Member(TierList(38, L_5_6_7, " areas within Basilicata", T_Bapa, kNotChecked, true), It, false),
    Member(TierList(39, L_5_6_7, " areas within Calabria", T_3_5), It, false),
    Member(TierList(40, L_5_6_7, " areas within Campania", T_3_5), It, false),
    Member(TierList(41, L_5_6_7, " areas within Emilia-Romagna", T_3_6_9), It, false),
    Member(TierList(42, L_5_6_7, " areas within Friuli-Venezia Giulia", T_Fvgpa, kNotChecked, true), It, false),
    Member(TierList(43, L_5_6_7, " areas within Lazio", T_3_5), It, false),
    Member(TierList(44, L_5_6_7, " areas within Liguria", T_Lipa, kNotChecked, true), It, false),
    Member(TierList(45, L_5_6_7, " areas within Lombardy", T_4_8_12), It, false),
    Member(TierList(46, L_5_6_7, " areas within Marche", T_3_5), It, false),
    Member(TierList(47, L_5_6_7, " areas within Molise", T_Mlpa, kNotChecked, true), It, false),
    Member(TierList(48, L_5_6_7, " areas within Piedmont", T_Piedmont), It, false),
    Member(TierList(49, L_5_6_7, " areas within Trentino-Alto Adige", T_Taapa, kNotChecked, true), It, false),
    Member(TierList(50, L_5_6_7, " areas within Tuscany", T_4_7_10), It, false),
    Member(TierList(51, L_5_6_7, " areas within Umbria", T_Umpa, kNotChecked, true), It, false),
    Member(TierList(52, L_5_6_7, " areas within Veneto", T_4_7), It, true),
};

// PTPA 57: the club stations' rows are listed, the "sum" view counts; the
// classes follow the number of bands of its last row.
constexpr ClassTier T_ClubStations[] = {{1, "III", "worked 3 different CT/CT3 KRV clubstations on 1 band"},
                                        {2, "II", "worked 3 different CT/CT3 KRV clubstations each on 2 bands"},
                                        {3, "I", "worked 3 different CT/CT3 KRV clubstations each on 3 bands"}};
// Award 57 is declared with CountNothing, so its score is made here: one point for each row of the
// view named prefix + award + "sum". The points are added to whatever a.score holds on entry.
void PtpaClubStations(EvalRun& run, const AwardFamily& f, const AwardRow& b, panel& a) {
  QueryView(run, std::string(f.viewPrefix) + a.award + "sum", [&](const ViewRowReader& row) {
    ++a.score;
    // Overwritten by each row, so the last row decides and the order of the view matters: band
    // counts 3, 3, 2 leave 2. A view without rows leaves the old value in the slot, which is why
    // the score is tested before the slot is read.
    run.WorkNumbers[0] = row.Integer(0);
  });
  // Fills the award's own line and the group summary line with the same text; only the prefix and
  // the width differ. Both are assigned, not appended, so a later call replaces an earlier one.
  auto lines = [&](std::string_view key, std::string_view text) {
    run.ResultLines[0] = CodeField("", a.award, key, b.w0).append(text);
    run.ResultLines[1] = CodeField(b.summaryPrefix, a.award, key, b.w1).append(text);
  };
  // Leaves before the loop, so the Status entries are not written in this case.
  if (a.score < 3) return lines("", "at least one CT/CT3 KRV clubstation is still missing");
  for (const ClassTier& t : T_ClubStations) {
    const bool reached = run.WorkNumbers[0] >= t.threshold;
    a.Status[std::string(t.key)] = reached ? 1 : 0;
    if (reached) lines(t.key, t.unit);
  }
}

// PTPA 60: regions of mainland Portugal count; each class also needs regions
// outside it (the top class exactly three).
constexpr ClassTier T_PtRegions[] = {{6, "III"}, {12, "II"}, {18, "I"}};
// Needs two counts that reading the rows has to produce first: a.score for the mainland regions
// and WorkNumbers[1] for those outside, which S_PortugueseRegions keeps apart.
void PtpaRegions(EvalRun& run, const AwardFamily&, const AwardRow& b, panel& a) {
  const int64_t apart = run.WorkNumbers[1];
  // Builds the text from the threshold in use, so 6 gives "/6 portuguese regions" and the wording
  // follows the table.
  auto unit = [&](int64_t t) { return "/" + std::to_string(t) + std::string(b.tierNoun); };
  // Covers exactly the cases in which the loop below reaches no class. With 6 mainland regions and
  // one outside, class III is reached there, so the line without a class and the lines with one
  // never both appear.
  if (a.score < T_PtRegions[0].threshold || apart == 0) WriteAwardLines(run, b, a, "", unit(T_PtRegions[0].threshold));
  for (size_t i = 0; i < std::size(T_PtRegions); ++i) {
    const ClassTier& t = T_PtRegions[i];
    const bool islands = i + 1 < std::size(T_PtRegions) ? apart >= static_cast<int64_t>(i + 1) : apart == 3;
    const bool reached = a.score >= t.threshold && islands;
    // Written for reached and missed classes alike, so a class held from an earlier evaluation
    // falls back to 0.
    a.Status[std::string(t.key)] = reached ? 1 : 0;
    if (reached) WriteAwardLines(run, b, a, t.key, unit(t.threshold));
  }
}

constexpr AwardRow Own(int index, RowColumns columns, int countColumn, std::string_view noun,
                       void (*classes)(EvalRun&, const AwardFamily&, const AwardRow&, panel&)) {
  // No tiers are set, since the callback keeps its own table. It is a plain function pointer and
  // cannot carry state; what it needs comes through the run, the family, the row and the panel.
  return {.index = index, .countColumn = countColumn, .columns = columns, .tierNoun = noun, .notChecked = kNotChecked,
          .rule = Class_Own, .classes = classes};
}
// Walk member (kind W): the catalogue's keys.
constexpr AwardRow WalkMember(int index, int64_t entry, std::string_view unit) {
  // Leaves notChecked and rule at the defaults of AwardRow, unlike CodeMember and Own, which set
  // both.
  return {.index = index, .columns = L_5_6_7, .entry = entry, .unit = unit};
}
// Single class keyed by the code (kind C).
constexpr AwardRow CodeMember(int index, std::span<const ClassTier> tier, std::string_view unit) {
  // Unlike SingleA it sets neither prefix nor line ends, because Member supplies them. The rows
  // using it are all wrapped that way.
  return {.index = index, .columns = L_5_6_7, .unit = unit, .notChecked = kNotChecked, .rule = Class_Single, .tiers = tier};
}
// UKPA member (kind U): one line with the group prefix, never naming the class.
constexpr AwardRow Uk(int index, std::span<const ClassTier> tier, std::string_view unit, bool last,
                      NotCheckedLabel label = NotChecked_OwnPrefix) {
  // Sets prefix and line ends itself, so these rows are not passed through Member. Award 61 is the
  // one that replaces the default label.
  return {.index = index, .columns = L_5_6_7, .unit = unit, .ownPrefix = "UKPA-", .summaryEnd = last ? CRLF2 : CRLF,
          .notCheckedEnd = last ? CRLF2 : CRLF, .notCheckedLabel = label, .rule = Class_Single, .tiers = tier,
          .hideClass = Hide_OwnLine};
}

constexpr ClassTier T_Azpa[] = {{3, "AZPA"}};
constexpr ClassTier T_Pipa[] = {{5, "PIPA"}};
// These thresholds are also the bounds in B_PortuguesePfx; change both together.
constexpr ClassTier T_PtPfx[] = {{10, "III"}, {15, "II"}, {20, "I"}};
// The lowest threshold, 9, is repeated in the unit text that Smolensk sets.
constexpr ClassTier T_Smolensk[] = {{9, "BRONZE"}, {18, "SILVER"}, {27, "GOLD"}};
// The steps are uneven, 4 and then 5. The lowest threshold, 8, is repeated in the unit text of
// KoreanDivisions.
constexpr ClassTier T_Korea[] = {{8, "III"}, {12, "II"}, {17, "I"}};
constexpr ClassTier T_England[] = {{30, "", "/30 areas from England"}};

// A group of one, so it is its own last member. TierList has no parameter for unit or the label;
// both are set afterwards, and Member does not touch them.
constexpr AwardRow Smolensk() {
  AwardRow r = Member(TierList(148, L_5_6_7, " areas from region Smolensk worked", T_Smolensk, "not checked"), "RUPA-", true);
  r.unit = " areas from region Smolensk worked, needed 9 areas";
  r.notCheckedLabel = NotChecked_Code;
  return r;
}
// Carries the closing empty line of the SKPA- group, so it has to stay behind the other South
// Korean rows.
constexpr AwardRow KoreanDivisions() {
  AwardRow r = Member(TierList(191, L_5_6_7, " major administrative divisions of South Korea worked", T_Korea), "SKPA-", true);
  r.unit = " major administrative divisions of South Korea worked, needed 8 areas";
  return r;
}

constexpr std::string_view Pt = "PTPA-", Sa = "RSAPA-", Sk = "SKPA-";
// Several groups stand one after another, each closed by its own last row: 60, 187, 148, 191 and
// 66. Keep the rows of a group together, and move the last flag when a row is added at its end.
constexpr AwardRow kNationalGroups[] = {
    Member(TierList(55, L_5_6, " Island Groups", T_Azpa, kNotChecked, true), Pt, false),
    Member(TierList(56, L_5_6_7, " members of the CPLP", T_3_6_9), Pt, false),
    Member(Own(57, L_Mode, CountNothing, {}, PtpaClubStations), Pt, false),
    Member(TierList(58, L_5_6_7, " portuguese IOTAs", T_Pipa, kNotChecked, true), Pt, false),
    Member(WithSpecial(TierList(59, L_5_6, " portuguese prefixes", T_PtPfx, "not checked"), S_PortuguesePfx), Pt, false),
    Member(WithSpecial(Own(60, L_5_6_7, CountRows, " portuguese regions", PtpaRegions), S_PortugueseRegions), Pt, true),
    Member(WalkMember(184, 10, " Districts of RSA worked"), Sa, false),
    Member(CodeMember(185, kOwnCode<8>, "/8 Metropolitan Areas"), Sa, false),
    Member(WalkMember(186, 50, " Municipalities of RSA worked"), Sa, false),
    Member(CodeMember(187, kOwnCode<9>, "/9 Provinces"), Sa, true),
    Smolensk(),
    Member(WalkMember(192, 10, " Cities of South Korea worked"), Sk, false),
    Member(WalkMember(193, 10, " Districts of South Korea worked"), Sk, false),
    Member(CodeMember(188, kOwnCode<9>, "/9 Provinces"), Sk, false),
    Member(CodeMember(189, kOwnCode<8>, "/9 Special Cities"), Sk, false),
    Member(WalkMember(194, 10, " Counties of South Korea worked"), Sk, false),
    Member(CodeMember(190, kOwnCode<1>, "/1 of the South Korean Antarctic Stations"), Sk, false),
    KoreanDivisions(),
    Uk(61, kOwnCode<100>, "/100 areas from the United Kingdom", false, NotChecked_Code),
    Uk(62, kOwnCode<3>, "/3 areas from the British Crowndependencies", false),
    Uk(63, T_England, "/30 areas from the England", false),
    Uk(64, kOwnCode<10>, "/10 areas from Northern Ireland", false),
    Uk(65, kOwnCode<10>, "/10 areas from Scotland", false),
    Uk(66, kOwnCode<10>, "/10 areas from Wales", true),
};

// The families are namespace constants because RegisterKrvSteps takes their addresses. A new table
// needs a family here and an entry in the list there, or its awards are not registered.
constexpr AwardFamily kThresholdWalkFamily = KrvFamily(kThresholdWalk);
constexpr AwardFamily kFixedTierFamily = KrvFamily(kFixedTiers);
constexpr AwardFamily kSingleClassFamily = KrvFamily(kSingleClass);
constexpr AwardFamily kItalianFamily = KrvFamily(kItalianGroup);
constexpr AwardFamily kNationalFamily = KrvFamily(kNationalGroups);

// ---------------------------------------------------------------- ADIF upload awards
// KRV 124 and 131: for members with an "L" number, the contacts that carry a
// remark as an ADIF text to upload to the club; 131 tells the others where to
// apply. No score, no classes, no summary line; the check flag is not read.
void AdifUploadStep(EvalRun& run, int club, int index) {
  panel* a = AwardPanel(*Clubs, club, index);
  // Without a panel the step ends before it has started, and no progress is posted either.
  if (!a) return;
  StartAwardStep(run, a->award);
  // Without an "L" number, award 124 ends with its Text untouched, while 131 gets the hint where
  // to apply.
  if (!IsLifeMember(run)) {
    if (index == 131)
      a->Text["0"] = "\r\nFor ETHA application visit " + SiteConfig_String("KrvWebSiteUrl", "https://krv.example.org") +
                     " and have a look at the menu ETHA.\r\n";
    // This path returns early, so it has to post the progress itself.
    PostProgress(run);
    return;
  }
  std::string text;
  QueryView(run, AwardViewName(club, index, a->award), [&](const ViewRowReader& row) {
    const std::string_view remark = row.Text(5);
    // Tested before anything is appended, so a contact without a remark leaves no partial record.
    if (remark.empty()) return;
    // Copied into a string of its own because the next step may insert a letter.
    std::string mode(row.Text(4));
    // Applies to award 124 only and looks at just the first letter, so PSK63 becomes BPSK63 as
    // well. Award 131 passes the mode on as stored.
    if (index == 124 && !mode.empty() && mode[0] == 'P') mode.insert(0, "B");  // PSK31 is sent as BPSK31
    AppendAdifField(text, "CALL", row.Text(1));
    // The lengths 8 and 4 are fixed in the tags, so column 0 has to hold exactly eight characters
    // (YYYYMMDD) and column 2 four (HHMM). An ADIF reader takes as many characters as the tag
    // says, and another length would garble the field.
    text.append("<QSO_DATE:8>").append(row.Text(0)).append("<TIME_ON:4>").append(row.Text(2));
    AppendAdifField(text, "BAND", row.Text(3));
    AppendAdifField(text, "MODE", mode);
    AppendAdifField(text, "COMMENT", remark);
    text.append("<EOR>\r\n");
  });
  // The heading and the ADIF head are added only when there is at least one record. The right side
  // is built completely before the assignment, so using text on both sides works.
  if (!text.empty())
    text = "\r\nPlease save this ADIF and upload the saved file at " +
           SiteConfig_String("KrvAdifUploadUrl", "https://krv.example.org/upload") + "\r\n\r\n" + std::string(kAdifHead) + text;
  // Assigned even when no contact qualified, so the text of an earlier run is replaced by an empty
  // one.
  a->Text["0"] = std::move(text);
  PostProgress(run);
}

}  // namespace

// The empty test has to come first, because back() on an empty string is undefined. Only a capital
// L at the very end counts: "123L" passes, "123l" and "L123" do not.
bool KrvLifeMember() { return !UserData->KRVNr.empty() && UserData->KRVNr.back() == 'L'; }

// Fixes the width argument at 20 and leaves the prefix empty, where PtpaClubStations takes the
// width from its row.
std::string KrvField(std::string_view code, std::string_view key) { return CodeField({}, code, key, 20); }

// Any value other than 0 counts as set, negative ones included. The signature matches NotMainland,
// so either can serve as the special test of a SpecialRows.
bool FlagSet(const ViewRowReader& row, int column) { return row.Integer(column) != 0; }

// Hands reached back unchanged, so a caller can store the status and branch on it in one
// expression. A missed class is written as 0, not left out.
bool SetClass(panel& a, std::string_view key, bool reached) {
  a.Status[key] = reached ? 1 : 0;
  return reached;
}

void KrvClearScratch(EvalRun& run) {
  // The bound is inclusive: slots 0 to 12 are cleared in both arrays, so each needs at least 13
  // entries. Higher slots, if there are any, keep their values.
  for (size_t i = 0; i <= 12; ++i) {
    run.WorkNumbers[i] = 0;
    run.WorkTexts[i].clear();
  }
}

void RegisterKrvSteps(ClubSteps& steps) {
  // Holds pointers to avoid copying the families; they point to constants that live as long as the
  // program.
  for (const AwardFamily* f : {&kThresholdWalkFamily, &kFixedTierFamily, &kSingleClassFamily, &kItalianFamily,
                               &kNationalFamily})
    RegisterFamily(steps, *f);
  steps.stepViewPrefix = "KRV ";
  // Both awards share one function, which receives the index and uses it to tell them apart.
  for (int index : {124, 131}) RegisterStep(steps, index, AdifUploadStep);
  RegisterKrvPlainSteps(steps);
  RegisterKrvAreaSteps(steps);
  RegisterKrvCompositeSteps(steps);
}
