// AGB award views: mode and region awards, area awards, CQ-zone awards, member,
// zodiac and activation-day awards. The statements are in views/agb.sql; the
// rows here are generated from the tables below in creation order. Every view of
// one award carries the award's sanction clause (the lookup by the award code).
#include "checkdb/ViewFamilies.h"
#include "core/Constants.h"

#include <span>
#include <string>
#include <vector>

namespace {

// Expands small tables of modes, regions, areas, zones, entities and dates into the list of view
// rows for one club. AgbRows calls one builder after another and appends to a single vector, so
// the order of calls and of table entries is the order of the rows. A row names a template or its
// parts and carries the slot values to put into it. The AgbViews record at the end hands out
// AgbRows as a function, together with the statement file.
constexpr const char* kShortBands[] = {"160M", "80M", "60M", "40M", "30M", "20M", "17M", "15M", "12M", "10M"};
// The short list plus 6M, 4M and 2M: 13 bands against 10.
constexpr const char* kLongBands[] = {"160M", "80M", "60M", "40M", "30M", "20M", "17M",
                                      "15M",  "12M", "10M", "6M",  "4M",  "2M"};

struct AgbMode {
  const char* mode;
  bool longBands;  // per-band views down to 2M, else to 10M
};
// The order here sets the order of the rows and differs from kSuffixModes, which has JT9 before
// JT65; swapping one table for the other would reorder the views.
constexpr AgbMode kModes[] = {{"FT4", true}, {"FT8", false}, {"JS8", true},
                              {"JT65", false}, {"JT9", false}, {"T10", true}};

// The continent fills slot C of the continent templates. World and Basic use templates of their
// own, chosen by name in ModeRegionRows, so their empty value is not used.
struct AgbRegion {
  const char* name;
  const char* continent;  // "" for World and Basic
};
constexpr AgbRegion kRegions[] = {{"Africa", "AF"}, {"Antarctica", "AN"}, {"Asia", "AS"},
                                  {"Europe", "EU"}, {"NorthAmerica", "NA"}, {"Oceania", "OC"},
                                  {"SouthAmerica", "SA"}, {"World", ""},  {"Basic", ""}};

// View suffixes of the area and zone awards: all modes, each mode, each band.
constexpr const char* kSuffixModes[] = {"FT4", "FT8", "JS8", "JT9", "JT65", "T10"};
// The leading space is needed, because ZoneRows appends this text directly after " AND".
constexpr const char* kSixModes = " mode in ('FT8','JT9','JT65','T10','FT4','JS8')";

// Takes the slots by value and returns the extended copy, so the caller's common slots can be
// reused for the next row.
std::vector<ViewSlot> With(std::vector<ViewSlot> slots, std::initializer_list<ViewSlot> more) {
  slots.insert(slots.end(), more.begin(), more.end());
  return slots;
}

// Adds one row over all bands and then one per band. FT8 with Europe gives "FT8_Europe" followed
// by "FT8_Europe-160M" to "FT8_Europe-10M", 11 rows; a mode with long bands gives 14.
void ModeRegionRows(std::vector<ViewRow>& rows, const AgbMode& m, const AgbRegion& r) {
  const std::string code = std::string(m.mode) + "_" + r.name;
  const std::string_view region = r.name;
  const bool ft8 = std::string_view(m.mode) == "FT8";
  // FT8's all-band views of Africa and World keep the plain date and their own order; FT8_Basic groups "dxccdmc,band".
  const char* first = ft8 && (region == "Africa" || region == "World") ? "qsodate" : "min(qsodate)";
  const char* order = "dxccdmc,callsign_cut,qsodate asc;";
  if (ft8 && region == "Africa") order = "dxccdmc,callsign_cut,band,qsodate asc;";
  if (ft8 && region == "World") order = "cont, dxccdmc,callsign_cut,qsodate asc;";
  // Slots put in here reach both the all-band row and the band rows; the first, order and group
  // slots go to the all-band row alone.
  std::vector<ViewSlot> common = {{"mode", SqlText(m.mode)}};
  std::string_view all = "mode_continent", band = "mode_continent_band";
  std::vector<ViewSlot> allSlots;
  if (region == "Basic") {
    all = "mode_basic", band = "mode_basic_band";
    allSlots = With(common, {{"group", SqlFixed(ft8 ? "callsign_cut, dxccdmc,band" : "callsign_cut, dxccdmc, band")}});
  } else {
    if (region == "World") {
      all = "mode_world", band = "mode_world_band";
    } else {
      // Added before allSlots is built, since With copies the slots as they are at that moment.
      common.push_back({"C", SqlText(r.continent)});
    }
    allSlots = With(common, {{"first", SqlFixed(first)}, {"order", SqlFixed(order)}});
  }
  // The lookup is the code without a band, and the band rows below use the same one, so they share
  // the sanction lookup of their award.
  rows.push_back({.code = code, .tmpl = all, .form = ClauseAnd, .lookup = code, .slots = allSlots});
  const std::span<const char* const> bands = m.longBands ? std::span<const char* const>(kLongBands)
                                                         : std::span<const char* const>(kShortBands);
  for (const char* b : bands)
    rows.push_back({.code = code + "-" + b, .tmpl = band, .form = ClauseAnd, .lookup = code,
                    .slots = With(common, {{"band", SqlText(b)}})});
}

// Area awards: the templates of each, a head and the three tails.
struct AgbArea {
  const char* award;
  const char* head;
  const char* all;
  const char* mode;
  const char* band;
};
// Builds the five names from one word: AGB_AREA(YLSA) gives "YLSA", "YLSA_head", "YLSA_all",
// "YLSA_mode" and "YLSA_band". The templates have to carry exactly these names.
#define AGB_AREA(name) {#name, #name "_head", #name "_all", #name "_mode", #name "_band"}
constexpr AgbArea kAreasBeforeZones[] = {AGB_AREA(BalticSea), AGB_AREA(BlackSea), AGB_AREA(Countries),
                                         AGB_AREA(Europe),    AGB_AREA(Locators), AGB_AREA(Prefixes),
                                         AGB_AREA(Scandinavia)};
// Kept apart from the other areas because their rows come near the end, after the zodiac views.
constexpr AgbArea kLatvianAreas[] = {AGB_AREA(YLSA), AGB_AREA(YLLA)};
#undef AGB_AREA

// Adds 20 rows per area: BASIC, six modes and 13 bands. Each joins the area's head with the tail
// for its kind, and the lookup is the plain award name, as in "Europe" for "Europe_FT8".
void AreaRows(std::vector<ViewRow>& rows, const AgbArea& a) {
  const std::string award = a.award;
  // Locators alone takes the other clause form; the choice hangs on the name, so renaming that
  // award would change its clause.
  const ClauseForm form = award == "Locators" ? ClauseAND : ClauseAnd;
  auto add = [&](const char* suffix, const char* tail, std::vector<ViewSlot> slots) {
    rows.push_back({.code = award + "_" + suffix, .form = form, .lookup = award, .slots = std::move(slots),
                    .parts = {{a.head}, {tail}}});
  };
  add("BASIC", a.all, {});
  for (const char* m : kSuffixModes) add(m, a.mode, {{"mode", SqlText(m)}});
  for (const char* b : kLongBands) add(b, a.band, {{"band", SqlText(b)}});
}

// Zone awards: the template and its own values per zone.
struct AgbZone {
  int zone;
  const char* tmpl;
  std::vector<std::string> regions;  // zone_regions only
};

// All 20 zones start with the general template, then four are changed. Indexes are one below the
// zone number, so z[15] is zone 16 and z[17] is zone 18.
std::vector<AgbZone> Zones() {
  std::vector<AgbZone> z;
  for (int n = 1; n <= 20; ++n) z.push_back({n, "zone_entities", {}});
  z[15].tmpl = "zone16";
  z[16].tmpl = "zone17";
  z[17] = {18, "zone_regions", {"TO", "NS", "KE", "AL", "GA", "KK", "BU", "IR", "CT", "HA"}};
  z[18] = {19, "zone_regions", {"HK", "EA", "SL", "MG", "AM", "CK", "PK", "YA", "KT"}};
  return z;
}

void ZoneRows(std::vector<ViewRow>& rows, const AgbZone& z) {
  // Pads to two digits, so zone 7 gives "07" and the award "Zone07". The same text fills the zone
  // slot.
  const std::string digits = (z.zone < 10 ? "0" : "") + std::to_string(z.zone);
  const std::string award = "Zone" + digits;
  auto add = [&](const std::string& suffix, SqlPiece selection) {
    std::vector<ViewSlot> slots = {{"selection", std::move(selection)}};
    // The templates zone16 and zone17 get no zone slot; the regions slot is added only where the
    // zone lists regions.
    if (std::string_view(z.tmpl) == "zone_entities" || std::string_view(z.tmpl) == "zone_regions")
      slots.push_back({"zone", SqlText(digits)});
    if (!z.regions.empty()) slots.push_back({"regions", SqlTextList(z.regions)});
    rows.push_back({.code = award + "_" + suffix, .tmpl = z.tmpl, .form = ClauseAnd, .lookup = award,
                    .slots = std::move(slots)});
  };
  // BASIC restricts the modes only, a mode row sets one mode, and a band row sets the band and
  // keeps the six-mode condition. The selection is built as finished SQL text, with the values
  // going through SqlText.
  add("BASIC", SqlFixed(kSixModes));
  for (const char* m : kSuffixModes) {
    SqlPiece sel = SqlFixed(" mode = ");
    sel.sql += SqlText(m).sql;
    add(m, std::move(sel));
  }
  for (const char* b : kLongBands) {
    SqlPiece sel = SqlFixed(" band = ");
    sel.sql.append(SqlText(b).sql).append(" AND").append(kSixModes);
    add(b, std::move(sel));
  }
}

// Member awards WAGBM_<code>: the continent awards first, then the entities.
struct AgbMemberCountry {
  const char* code;
  const char* tmpl;
  std::vector<std::string> entities;
};

std::vector<AgbMemberCountry> MemberCountries() {
  std::vector<AgbMemberCountry> m;
  const std::pair<const char*, const char*> continents[] = {{"CAF", "AF"}, {"CANT", "AN"}, {"CAS", "AS"}, {"CEU", "EU"},
                                                            {"CNA", "NA"}, {"COC", "OC"},  {"CSA", "SA"}};
  // Continent awards store their continent code in entities, so AgbRows can read the value of
  // either kind from the same field.
  for (const auto& [code, cont] : continents) m.push_back({code, "member_continent", {cont}});
  constexpr const char* kEntities[] = {
      "EW", "LU", "LY", "OK", "SP", "UA", "UA2", "UA9", "ES", "YL",  "UN",  "DL", "EA",  "F",  "I",  "ON",  "PA",  "SV",
      "K",  "PY", "UR", "YB", "YO", "9A", "BY",  "CM",  "G",  "HA",  "KP4", "OE", "TA",  "4J", "4L", "4X",  "9M2", "9M6",
      "A4", "A6", "A7", "CE", "CN", "CT", "CX",  "DU",  "E7", "EA8", "EI",  "ER", "HB9", "HC", "HI", "HK",  "HL",  "HS",
      "HZ", "GI", "GJ", "GM", "IS", "JA", "KL",  "LA",  "LZ", "OA",  "OH",  "OM", "OZ",  "S5", "SM", "SV9", "V5",  "VE",
      "VK", "VU", "XE", "YU", "YV", "Z3", "ZS"};
  // Codes whose entity value differs from the code, or that take several entities.
  const std::pair<const char*, std::vector<std::string>> special[] = {
      {"EW", {"EU"}}, {"EA", {"EA", "EA6", "EA8", "EA9"}}, {"SV", {"SV", "SV5", "SV9"}}, {"K", {"K", "KL", "KH6"}},
      {"G", {"M"}},   {"GI", {"MI"}},                       {"GJ", {"MJ"}},              {"GM", {"MM"}}};
  for (const char* code : kEntities) {
    // By default the code is its own entity. The special table replaces that list: "G" becomes the
    // single entity "M" and keeps member_entity, while "K" becomes three entities and moves to
    // member_entities.
    AgbMemberCountry c{code, "member_entity", {code}};
    for (const auto& [s, list] : special)
      if (std::string_view(s) == code) c.entities = list;
    if (c.entities.size() > 1) c.tmpl = "member_entities";
    m.push_back(std::move(c));
  }
  return m;
}

struct AgbZodiac {
  const char* sign;
  const char* from;
  const char* to;
};
// Month and day as four digits, so text order is calendar order. The ranges join without a gap
// from 0121 to 1222; the days left, 1223 to 0120, cross the turn of the year and have no entry
// here.
constexpr AgbZodiac kZodiac[] = {{"Aquarius", "0121", "0219"}, {"Pisces", "0220", "0320"},
                                 {"Aries", "0321", "0420"},    {"Taurus", "0421", "0521"},
                                 {"Gemini", "0522", "0621"},   {"Cancer", "0622", "0722"},
                                 {"Leo", "0723", "0821"},      {"Virgo", "0822", "0923"},
                                 {"Libra", "0924", "1023"},    {"Scorpio", "1024", "1122"},
                                 {"Sagittarius", "1123", "1222"}};

// Dates are numbers in year, month, day order, as in 20180418, and a year can have one or several.
struct AgbActivationDay {
  int year;
  std::vector<long long> dates;
};

std::vector<ViewRow> AgbRows() {
  std::vector<ViewRow> rows;
  // Enough to avoid regrowth: 675 mode and region rows, 180 area rows, 400 zone rows, 87 member
  // rows, 12 zodiac rows and 8 activation rows make 1362.
  rows.reserve(1400);
  for (const AgbMode& m : kModes)
    for (const AgbRegion& r : kRegions) ModeRegionRows(rows, m, r);
  for (const AgbArea& a : kAreasBeforeZones) AreaRows(rows, a);
  for (const AgbZone& z : Zones()) ZoneRows(rows, z);
  rows.push_back({.code = "WAGBM", .tmpl = "member_all"});
  for (const AgbMemberCountry& c : MemberCountries()) {
    const std::string code = std::string("WAGBM_") + c.code;
    // A continent or a single entity becomes one text value, several entities a list. The slot
    // name has to suit the template: C for member_continent, E for the two entity templates.
    const SqlPiece value = std::string_view(c.tmpl) == "member_continent" ? SqlText(c.entities[0])
                           : c.entities.size() > 1                       ? SqlTextList(c.entities)
                                                                         : SqlText(c.entities[0]);
    rows.push_back({.code = code, .tmpl = c.tmpl,
                    .slots = {{std::string_view(c.tmpl) == "member_continent" ? "C" : "E", value}}});
  }
  for (const AgbZodiac& z : kZodiac)
    rows.push_back({.code = std::string("ZZP_") + z.sign, .tmpl = "member_days",
                    .slots = {{"from", SqlText(z.from)}, {"to", SqlText(z.to)}}});
  // Carries a code only, with neither template nor date slots, and keeps its place after the other
  // signs.
  rows.push_back({.code = "ZZP_Capricorn"});
  for (const AgbArea& a : kLatvianAreas) AreaRows(rows, a);
  const AgbActivationDay days[] = {{2018, {20180418}},           {2019, {20190418, 20190419}},
                                   {2020, {20200418, 20200419}}, {2021, {20210418, 20210419}},
                                   {2022, {20220417, 20220418}}, {2023, {20230418}},
                                   {2024, {20240418, 20240419}}, {2025, {20250418, 20250419}}};
  for (const AgbActivationDay& d : days) {
    SqlPiece dates;
    for (long long date : d.dates) {
      // The comma goes in only once something is there, so 2019 gives "20190418,20190419" and 2018
      // a single date without a comma.
      if (!dates.sql.empty()) dates.sql += ',';
      dates.sql += SqlNumber(date).sql;
    }
    rows.push_back({.code = "AD_" + std::to_string(d.year), .tmpl = "activation_day", .slots = {{"dates", dates}}});
  }
  return rows;
}

}  // namespace

const ViewFamily AgbViews{.file = "agb.sql", .club = {"AGB ", Club_AGB}, .rows = AgbRows};
