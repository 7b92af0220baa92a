// ERC award views; every statement is a template of views/erc.sql. Two
// families share the file: the general awards (entity lists, band matrices,
// grids, states, members, timed events and the worked-stations lists) and the
// country awards, one station list per entity on all bands and per band.
#include "checkdb/CheckDatabase.h"
#include "checkdb/FamilyBands.h"
#include "checkdb/ViewFamilies.h"
#include "core/Constants.h"
#include "core/GlobalRecords.h"
#include "core/Utilities.h"
#include "foundation/SiteConfig.h"

#include <algorithm>
#include <string>

namespace {

// The per-band views of an award take the first n of these, in this order.
constexpr const char* kBands[] = {"160M", "80M", "60M", "40M", "30M", "20M", "17M",
                                  "15M",  "12M", "10M", "6M",  "4M",  "2M"};

// The set goes into the SQL as it stands, so it must already be a quoted, comma-separated list.
// The second argument changes just the letter case of the keyword, not what the test selects.
SqlPiece AllBands(std::string_view set, std::string_view in = "in") {
  return SqlFixed("And band " + std::string(in) + " (" + std::string(set) + ")");
}
// Starts with "And" like AllBands, so either piece fits the same "bands" slot after a condition.
SqlPiece OneBand(std::string_view band) { return SqlFixed("And band = " + SqlText(band).sql); }

// The closing semicolon ends the statement, so this piece has to fill the last slot of a template.
// The upper-case form below differs in letter case alone.
const char* const kGroupBy = "Group by callsign_cut Order by callsign_cut,qsodate asc;";
const char* const kGroupByUpper = "GROUP BY callsign_cut ORDER BY callsign_cut,qsodate asc;";

// ------------------------------------------------------------------ general

ViewRow BandEntityList(std::string code, const char* list, std::string_view band = {}) {
  // The bandtest slot is supplied even without a band; it is then an empty piece and the list
  // counts on every band. A band of 2M adds the test for that one band.
  return {.code = std::move(code), .tmpl = "entity_list", .form = ClauseAnd,
          .slots = {{"list", SqlFixed(list)},
                    {"bandtest", band.empty() ? SqlPiece{} : SqlFixed(" and band=" + SqlText(band).sql)}}};
}

// The sum view of a band matrix; DCM caps each band's count at 5.
ViewRow MatrixSum(const std::string& code, const char* key, const char* basic, bool capped) {
  // Builds one sum per band of kTwoUp, named like the flag column it adds up. With capping a sum
  // of 7 gives 5 and a sum of 3 stays 3. The flag prefix, "dcm" or "band", must be the one given
  // to BandFlags for the matrix view, or the sum names columns that are not there.
  std::string sums;
  for (const char* b : kTwoUp) {
    if (!sums.empty()) sums += ',';
    const std::string flag = (capped ? "dcm" : "band") + BandDigits(b);
    if (capped)
      sums.append("case when sum(").append(flag).append(")>5 then 5 else sum(").append(flag).append(") end as ").append(flag);
    else
      sums.append("sum(").append(flag).append(") as ").append(flag);
  }
  // The sum reads the finished matrix view by its full name, so "ERC " here must stay equal to the
  // club prefix in ErcViews at the end of the file.
  return {.code = code + "sum", .tmpl = "sum", .form = ClauseNone,
          .slots = {{"sums", SqlFixed(sums)}, {"key", SqlFixed(key)}, {"basic", SqlFixed(basic)},
                    {"source", SqlIdent("ERC " + code)}}};
}

// An all-band view and its per-band views of one template; bands slot filled per view.
void AllAndPerBand(std::vector<ViewRow>& rows, ViewRow all, SqlPiece allBands, int perBand) {
  const std::string code = all.code;
  // Copied before the bands slot is added and before the row is moved away, so that each per-band
  // row starts without a bands slot and gets exactly one.
  ViewRow base = all;
  all.slots.push_back({"bands", std::move(allBands)});
  rows.push_back(std::move(all));
  // perBand may be 13 at most, the length of kBands. 12 stops at 4M and 11 stops at 6M.
  for (int i = 0; i < perBand; ++i) {
    ViewRow r = base;
    r.code = code + BandDigits(kBands[i]);
    r.slots.push_back({"bands", OneBand(kBands[i])});
    rows.push_back(std::move(r));
  }
}

// ---------------------------------------------------------- country template

enum Variant : unsigned {
  // Bits that may be combined: V_A | V_H is 17. V_Y, V_A, V_D and V_G choose another template and
  // are tested in that order; V_F and V_H just change the letter case of a slot's text.
  V_None = 0,
  V_A = 1,   // all-band view without the hyphen test, clause form And
  V_D = 2,   // per-band views without the mm test
  V_F = 4,   // "From log"
  V_G = 8,   // the 10 m view of its own text
  V_H = 16,  // upper-case grouping
  V_Y = 32,  // DII
};

// The kind is looked at before the variant. For a kind other than Kind_Station, V_H is the one
// variant bit that can still have an effect, and just where the template takes a group slot.
enum Kind : uint8_t { Kind_Station, Kind_Grid, Kind_GridMin, Kind_Mm, Kind_Officer, Kind_Mema };

// An entry with a code and a condition alone is a station award with one all-band view and 11 band
// views, 160M to 6M. perBand and allBands are independent and have to be matched by hand: WDOC
// pairs Bands4to160 with 11, so it has no 4M view of its own.
struct CountryAward {
  const char* code;
  const char* condition;
  // Both grid kinds must set this, because CountryView passes it on without testing for null.
  const char* table = nullptr;  // grid awards: the locator table
  Kind kind = Kind_Station;
  // 0 leaves just the all-band view, as for MEMA.
  int perBand = 11;
  std::string_view allBands = Bands6to160;
  unsigned variant = V_None;
};

// Runs for every OFFICER view, so the setting is read 12 times in one build: once for all bands
// and once for each of 11 bands.
SqlPiece OfficerCalls() { return SqlTextList(KrvSettingCalls("ErcOfficerCalls")); }

// Gives the call only when the setting is a string that passes IsCallSignText, otherwise an empty
// string. The tests run in this order because looking up a key in something that is not an object,
// or reading a non-string as a string, throws.
std::string MemaCall() {
  const nlohmann::json& conf = SiteConfig();
  if (conf.is_object() && conf.contains("ErcMemaCall") && conf.at("ErcMemaCall").is_string()) {
    std::string c = conf.at("ErcMemaCall").get<std::string>();
    if (IsCallSignText(c)) return c;
  }
  return {};
}

// Makes one view of an award; an empty band means the all-band view. The kind is settled first,
// then the variants, and what is left uses the template "country". A branch that assigns slots
// anew drops the condition and group set at the start, so it must list everything its template
// needs.
ViewRow CountryView(const CountryAward& a, std::string code, const std::string& band) {
  const bool all = band.empty();
  const std::string_view group = (a.variant & V_H) ? kGroupByUpper : kGroupBy;
  ViewRow r{.code = std::move(code), .tmpl = "country",
            .slots = {{"condition", SqlFixed(a.condition)}, {"group", SqlFixed(group)}}};
  // Gives the whole set for the all-band view and a single band otherwise, so the branches below
  // need not tell the two apart.
  auto bands = [&](std::string_view in = "in") { return all ? AllBands(a.allBands, in) : OneBand(band); };
  switch (a.kind) {
    case Kind_Grid:
    case Kind_GridMin:
      r.tmpl = "grid";
      // GridMin differs from Grid just in taking the earliest qsodate instead of the plain column.
      // The grid template gets no group slot, so V_H would do nothing here.
      r.slots = {{"condition", SqlFixed(a.condition)}, {"table", SqlFixed(a.table)},
                 {"date", SqlFixed(a.kind == Kind_GridMin ? "min(qsodate)" : "qsodate")}, {"bands", bands()}};
      return r;
    case Kind_Mm:
      r.tmpl = "mm";
      r.slots = {{"group", SqlFixed(group)}, {"bands", bands()}};
      return r;
    case Kind_Officer:
      r.tmpl = "station_days";
      // OFFICER shares the template "station_days" with the timed events. Its window is empty, so
      // no date range limits it.
      r.slots = {{"window", SqlPiece{}}, {"calls", OfficerCalls()}, {"bands", bands("IN")}};
      return r;
    case Kind_Mema:
      r.tmpl = "MEMA";
      // Without a usable setting the list stays empty and the view counts nobody.
      r.slots = {{"call", MemaCall().empty() ? SqlPiece{} : SqlText(MemaCall())}, {"group", SqlFixed(group)}};
      return r;
    case Kind_Station: break;
  }
  // The slots are replaced without the condition, so the condition text in the DII entry never
  // reaches these views; changing the entity there changes nothing.
  if ((a.variant & V_Y)) {
    r.tmpl = all ? "country_y" : "country_y_band";
    r.slots = {{"group", SqlFixed(group)}};
    if (!all) r.slots.push_back({"B", SqlText(band)});
    return r;
  }
  // Just the all-band view leaves here. It gets no bands slot, so the entry's allBands has no
  // effect on it, and it is the one branch that sets the clause form. The per-band views of the
  // same award go on to the template "country".
  if ((a.variant & V_A) && all) {
    r.tmpl = "country_a";
    r.form = ClauseAnd;
    return r;
  }
  // The reverse of V_A: the per-band views leave here, with the band as slot B, while the all-band
  // view of the award goes on to "country".
  if ((a.variant & V_D) && !all) {
    r.tmpl = "country_d";
    r.slots.push_back({"B", SqlText(band)});
    return r;
  }
  // This template receives the condition and group but no band, so it can serve 10M alone.
  if ((a.variant & V_G) && band == "10M") {
    r.tmpl = "country_g";
    return r;
  }
  // SQL reads both spellings alike; the choice changes just the text of the view.
  r.slots.push_back({"from", SqlFixed((a.variant & V_F) ? "From" : "from")});
  r.slots.push_back({"bands", bands()});
  return r;
}

void AddCountry(std::vector<ViewRow>& rows, const CountryAward& a) {
  rows.push_back(CountryView(a, a.code, {}));
  // The band digits are appended to the code, so the codes of one award are WDBR, WDBR160, WDBR80
  // and so on. perBand has the same limit of 13 as in AllAndPerBand.
  for (int i = 0; i < a.perBand; ++i) rows.push_back(CountryView(a, a.code + BandDigits(kBands[i]), kBands[i]));
}

// The general awards counted by the station template (each with 12 per-band views).
constexpr CountryAward kDirDii[] = {
    {"DIR", "substr(dxccdmc,1,2) in ('UA','R1')", nullptr, Kind_Station, 12, Bands4to160, V_D},
    {"DII", "dxccdmc = 'YB'", nullptr, Kind_Station, 12, Bands4to160, V_Y},
};
// Each entry gives 13 views. A variant touches some of them: V_G changes just the 10M view of
// WDGB, and V_A just the all-band views of WDCHI, WDBV and DIAF.
constexpr CountryAward kWorkedStations[] = {
    {"WDDL", "dxccdmc = 'DL'", nullptr, Kind_Station, 12, Bands4to160},
    {"WDEA", "substr(dxccdmc,1,2) = 'EA'", nullptr, Kind_Station, 12, Bands4to160},
    {"WDFR", "dxccdmc = 'F'", nullptr, Kind_Station, 12, Bands4to160, V_F},
    {"WDGB", "substr(dxccdmc,1,2) in ('M','MD','MI','MJ','MM','MU','MW')", nullptr, Kind_Station, 12, Bands4to160, V_G},
    {"WDIK", "substr(dxccdmc,1,1) = 'I'", nullptr, Kind_Station, 12, Bands4to160},
    {"WDJA", "dxccdmc = 'JA'", nullptr, Kind_Station, 12, Bands4to160},
    {"WDLU", "dxccdmc = 'LU'", nullptr, Kind_Station, 12, Bands4to160},
    {"WDUS", "dxccdmc IN ('K','KH6','KL')", nullptr, Kind_Station, 12, Bands4to160},
    {"WDVK", "dxccdmc = 'VK'", nullptr, Kind_Station, 12, Bands4to160},
    {"WDSP", "dxccdmc = 'SP'", nullptr, Kind_Station, 12, Bands4to160},
    {"WDCHI", "dxccdmc = 'BY'", nullptr, Kind_Station, 12, Bands4to160, V_A},
    {"WDBV", "dxccdmc = 'BV'", nullptr, Kind_Station, 12, Bands4to160, V_A},
    {"DIAF", "contdmc = 'AF'", nullptr, Kind_Station, 12, Bands4to160, V_A},
};
// GeneralRows adds these two after the timed events, whereas kWorkedStations comes before them.
constexpr CountryAward kWdyvWdca[] = {
    {"WDYV", "dxccdmc = 'YV'", nullptr, Kind_Station, 12, Bands4to160, V_A},
    {"WDCA", "dxccdmc = 'CE'", nullptr, Kind_Station, 12, Bands4to160, V_A},
};
// V_A moves just the all-band view to "country_a", while V_H reaches all 13 views through the
// group slot.
constexpr CountryAward kWdhc{"WDHC", "dxccdmc = 'HC'", nullptr, Kind_Station, 12, Bands4to160, V_A | V_H};
constexpr CountryAward kWdea8{"WDEA8", "dxccdmc = 'EA8'", nullptr, Kind_Station, 12, Bands4to160, V_A};

// Shared by DPUE-DPUE and its 13 band views, so a change here alters all 14. The quotes belong to
// the text because it is inserted as fixed SQL.
const char* const kDpue = "'DL','OE','ON','LZ','5B','9A','OZ','OM','S5','EA','ES','OH','F','SV','HA','EI','I','LY','YL','LX','9H','PA','SP','CT','OK','YO','SM'";

void AddEvents(std::vector<ViewRow>& rows) {
  // Without dictionaries the event views are left out and the rest of the family is still built.
  if (!Dictionaries) return;
  // The map keeps no order of its own: the events are created in key order. An
  // open event ends today; the map itself is left as the data pack gave it.
  std::vector<std::string> keys;
  for (const auto& [key, event] : Dictionaries->ErcaaDates) keys.push_back(key);
  std::sort(keys.begin(), keys.end());
  // Taken once, so all open events of a build end on the same day. The date is written into the
  // view text and does not move on while the database stays open.
  const std::string today = FormatDate("%yyyy%mm%dd", DateNow());
  for (const std::string& key : keys) {
    const ftaa& e = Dictionaries->ErcaaDates.at(key);
    // A view into either string is enough, since both today and the map's entry outlive this pass
    // of the loop.
    const std::string_view end = e.Enddate.empty() ? std::string_view(today) : std::string_view(e.Enddate);
    // BETWEEN includes the first and the last day. The trailing AND joins the window to the
    // condition that follows it in the template, which is why the window can also be left empty.
    const SqlPiece window =
        SqlFixed("(qsodate BETWEEN " + SqlDigits(e.Startdate).sql + " And " + SqlDigits(end).sql + ") AND ");
    ViewRow all{.code = key, .tmpl = "station_days", .slots = {{"window", window}, {"calls", SqlStoredList(e.SES)}}};
    // 13 takes in every band of kBands, so an event gives 14 views.
    AllAndPerBand(rows, std::move(all), AllBands(Bands2to160, "IN"), 13);
  }
}

// Stations of a continent on 2 m to 160 m and on the first perBand bands.
void AddContinent(std::vector<ViewRow>& rows, const char* code, const char* continent, int perBand) {
  // The all-band test uses Bands2to160 whatever perBand is, so WDSA with 11 has no band view for
  // 4M or 2M.
  AllAndPerBand(rows, {.code = code, .tmpl = "continent", .slots = {{"C", SqlText(continent)}}}, AllBands(Bands2to160),
                perBand);
}

// Rows come out in the order they are added here. Each sum row stands right after the matrix row
// it reads, with the same code; DEA is a matrix without a sum.
std::vector<ViewRow> GeneralRows() {
  std::vector<ViewRow> rows;
  rows.push_back(BandEntityList("DCA", "'HP','HR','TG','TI','V3','XE','YN','YS'"));
  rows.push_back(BandMatrixRow("DCM", BandFlags("dcm", kTwoUp)));
  rows.push_back(MatrixSum("DCM", "conti", "dcmbasic", true));
  // Leaves out contacts with no entity: an empty text is in the list, and for NULL the NOT IN test
  // gives NULL, which does not select the row.
  rows.push_back({.code = "DPT", .tmpl = "dpt", .form = ClauseAnd, .slots = {{"condition", SqlFixed("dxccdmc not in ('')")}}});
  rows.push_back({.code = "DPTROS", .tmpl = "dpt", .form = ClauseAnd,
                  .slots = {{"condition", SqlFixed("mode='ROS' AND dxccdmc not in ('')")}}});
  rows.push_back({.code = "DIM"});
  rows.push_back(BandEntityList("DPA", "'3B8','3C','3DA','3V','3X','5A','5H','5N','5R','5T','5U','5V','5X','5Z','6W','7P','7Q',"
                                       "'7X','9G','9J','9L','9Q','9U','9X','A2','C5','C9','CN','D2','D4','D6','E3','EL','ET',"
                                       "'J2','J5','S7','S9','ST','SU','T5','TJ','TL','TN','TR','TT','TU','TY','TZ','V5','XT',"
                                       "'Z2','Z8','ZS'"));
  rows.push_back(BandEntityList("DPUE-DPUE", kDpue));
  // These names keep the M, as in DPUE-2M, and run from 2M upwards, so the loop has its own list
  // instead of using kBands and BandDigits.
  for (const char* band : {"2M", "4M", "6M", "10M", "12M", "15M", "17M", "20M", "30M", "40M", "60M", "80M", "160M"})
    rows.push_back(BandEntityList(std::string("DPUE-") + band, kDpue, band));
  rows.push_back(BandEntityList("DSA", "'8R','CE','CX','CP','LU','HC','HK','OA','PY','PZ','YV','ZP'"));
  // 75M counts in the all-band view but has no view of its own, because kBands does not hold it.
  // The same goes for 2M, as 12 stops at 4M.
  AllAndPerBand(rows, {.code = "WAS", .tmpl = "was", .form = ClauseAnd},
                AllBands("'2M','4M','6M','10M','12M','15M','17M','20M','30M','40M','60M','75M','80M','160M'"), 12);
  rows.push_back(BandMatrixRow("DEA", BandFlags("dea", kTwoUp)));
  // MERC looks up its own code: a sanction of MERC restricts MERC.
  rows.push_back({.code = "MERC", .form = ClauseAnd});
  rows.push_back(BandMatrixRow("WAACA", BandFlags("band", kTwoUp)));
  rows.push_back(MatrixSum("WAACA", "pfx1", "bandbasic", false));
  // MatrixSum names a flag for each band of kTwoUp, so kTenUpToTwo must hold those bands too. Its
  // order may differ, since the sum finds the columns by name.
  rows.push_back(BandMatrixRow("WAICA", BandFlags("band", kTenUpToTwo)));
  rows.push_back(MatrixSum("WAICA", "pfx1", "bandbasic", false));
  rows.push_back(BandMatrixRow("WAJCA", BandFlags("band", kTenUpToTwo)));
  rows.push_back(MatrixSum("WAJCA", "pfx1", "bandbasic", false));
  AllAndPerBand(rows, {.code = "WGA", .tmpl = "wga"}, AllBands(Bands4to160), 12);
  for (const CountryAward& a : kDirDii) AddCountry(rows, a);
  rows.push_back(BandMatrixRow("WAGB", BandFlags("band", kTwoUp)));
  // Groups by entity, where the other uncapped sums group by pfx1.
  rows.push_back(MatrixSum("WAGB", "dxccdmc", "bandbasic", false));
  for (const CountryAward& a : kWorkedStations) AddCountry(rows, a);
  AddEvents(rows);
  for (const CountryAward& a : kWdyvWdca) AddCountry(rows, a);
  AllAndPerBand(rows, {.code = "WGUSA", .tmpl = "wgusa", .form = ClauseAnd}, AllBands(Bands4to160), 12);
  AddCountry(rows, kWdhc);
  // Covers all of kBands, 2M included. No all-band view is made under the code DXCC.
  for (int i = 0; i < 13; ++i) {
    const std::string band = kBands[i];
    rows.push_back({.code = "DXCC" + BandDigits(band), .tmpl = "dxcc_band", .form = ClauseAnd, .slots = {{"B", SqlText(band)}}});
  }
  AddContinent(rows, "WDAS", "AS", 12);
  AddContinent(rows, "WDEU", "EU", 12);
  AddCountry(rows, kWdea8);
  AddContinent(rows, "WDSA", "SA", 11);
  return rows;
}

// ---------------------------------------------------------- country awards

#define S(code, entity) {code, "dxccdmc = '" entity "'"}
// S joins string literals, so both arguments must be literals; the code need not match the entity,
// as WDCO selects CM. Codes must stay unique with band digits appended, across both ERC families:
// WDEA already gives WDEA6 for 6M, beside the award WD_EA6, and a perBand of 13 for WDKP would
// make a second WDKP2. Awards of kind Mm, Officer and Mema leave the condition empty because
// CountryView does not use it.
constexpr CountryAward kCountries[] = {
    // group 1
    {"WDBR", "dxccdmc = 'PY'", nullptr, Kind_Station, 12, Bands4to160},
    S("WDVE", "VE"), S("WDTA", "TA"), S("WDYO", "YO"),
    {"WDOC", "contdmc = 'OC'", nullptr, Kind_Station, 11, Bands4to160},
    {"WD9M", "dxccdmc IN ('9M2','9M6')"},
    S("WDV8", "V8"), S("WD9V", "9V"), S("WD4W", "4W"), S("WDZL", "ZL"), S("WDVU", "VU"), S("WDHS", "HS"),
    S("WDCO", "CM"), S("WDZS", "ZS"),
    {"WDSV", "dxccdmc IN ('SV','SV5','SV9')"},
    S("WDUR", "UR"), S("WD9K", "9K"), S("WDA6", "A6"),
    {"WDYB9", "dxccdmc = 'YB' And state IN ('BA','NB','NT','PA','PB')"},
    {"WGYB", "dxccdmc = 'YB'", "YBloc", Kind_Grid},
    S("WDHP", "HP"), S("WDOE", "OE"), S("WDTI", "TI"), S("WDKP", "KP4"), S("WDLX", "LX"), S("WDOH", "OH"),
    S("WDON", "ON"), S("WDCT", "CT"), S("WD4X", "4X"), S("WDCX", "CX"), S("WDZP", "ZP"), S("WDHK", "HK"),
    S("WDDU", "DU"), S("WDHL", "HL"), S("WDVR", "VR"),
    {"GRIDEA", "dxccdmc IN ('EA','EA6','EA8','EA9')", "EAloc", Kind_Grid},
    S("WDHI", "HI"), S("WD4S", "4S"), S("WDA9", "A9"), S("WDKH6", "KH6"), S("WDKL", "KL"), S("WDCN", "CN"),
    S("WDGI", "MI"), S("WDHZ", "HZ"), S("WDOK", "OK"), S("WDPA", "PA"),
    // group 2
    S("WDSU", "SU"),
    {"GRIDJA", "dxccdmc IN ('JA','JD/o')", "JAloc", Kind_Grid},
    S("WDV5", "V5"), S("WDOD", "OD"), S("WDHB", "HB"), S("WD5T", "5T"), S("WDLA", "LA"), S("WDXE", "XE"),
    S("WD9A", "9A"), S("WDE7", "E7"), S("WD5Z", "5Z"), S("WD9G", "9G"), S("WDGM", "MM"), S("WDOZ", "OZ"),
    S("WDTZ", "TZ"), S("WDUN", "UN"), S("WD9H", "9H"), S("WDHA", "HA"), S("WDGW", "MW"), S("WDOM", "OM"),
    S("WDG", "M"), S("WD_EA6", "EA6"), S("WDUA9", "UA9"), S("WD9M2", "9M2"), S("WD3W", "3W"), S("WD9Y", "9Y"),
    S("WD9X", "9X"),
    {"WDIT9", "waedmc = 'IT9'"},
    S("WDEP", "EP"), S("WDJ6", "J6"), S("WDZD7", "ZD7"), S("WDLZ", "LZ"),
    {"WDMM", "", nullptr, Kind_Mm},
    S("WDEK", "EK"), S("WD5H", "5H"), S("WD5X", "5X"), S("WD5B", "5B"), S("WD9N", "9N"),
    {"OFFICER", "", nullptr, Kind_Officer, 11, Bands2to160},
    S("WD7Q", "7Q"), S("WDGU", "MU"),
    {"WDARP", "substr(callsign,-2) = '/P'"},
    S("WDEV", "EU"), S("WDA7", "A7"), S("WDYL", "YL"), S("WDJ7", "J7"),
    // group 3
    S("WDFM", "FM"), S("WDER", "ER"), S("WDLY", "LY"), S("WDAP", "AP"), S("WDES", "ES"), S("WD5N", "5N"),
    S("WD7X", "7X"), S("WD4L", "4L"), S("WD6W", "6W"), S("WDPZ", "PZ"),
    {"WDQRP", "substr(callsign,-4) = '/QRP'"},
    S("WDOA", "OA"), S("WDSV5", "SV5"), S("WDC3", "C3"), S("WD7P", "7P"), S("WDHB0", "HB0"), S("WDJT", "JT"),
    {"MEMA", "", nullptr, Kind_Mema, 0},
    S("WDHR", "HR"), S("WDIS", "IS"), S("WD4J", "4J"), S("WDANT", "CE9"), S("WD8P", "8P"), S("WD8Q", "8Q"),
    S("WDCT3", "CT3"), S("WDEI", "EI"), S("WDGJ", "MJ"), S("WDYI", "YI"), S("WDGD", "MD"), S("WDA4", "A4"),
    S("WDZA", "ZA"), S("WDA2", "A2"), S("WDCU", "CU"), S("WD3D2", "3D2"), S("WDOX", "OX"), S("WDPJ4", "PJ4"),
    S("WDS5", "S5"), S("WD3A", "3A"), S("WD5V", "5V"), S("WD3B8", "3B8"), S("WDHH", "HH"), S("WDE4", "E4"),
    S("WD5R", "5R"), S("WDC9", "C9"), S("WD_FR", "FR"), S("WDYU", "YU"),
    // group 4
    {"GRIDDL", "dxccdmc = 'DL'", "DLloc", Kind_GridMin},
    S("WDSV9", "SV9"), S("WDXU", "XU"), S("WDXW", "XW"), S("WD5W", "5W"), S("WDS7", "S7"), S("WDYS", "YS"),
    S("WDTF", "TF"), S("WDD2", "D2"), S("WD3C", "3C"), S("WDUA2", "UA2"), S("WDOH0", "OH0"), S("WDD4", "D4"),
    S("WD4O", "4O"), S("WD6Y", "6Y"), S("WDC5", "C5"), S("WDCP", "CP"), S("WDEA9", "EA9"), S("WDEX", "EX"),
    S("WDFH", "FH"), S("WDA3", "A3"), S("WDFG", "FG"), S("WDFK", "FK"), S("WDJ2", "J2"), S("WDYN", "YN"),
    S("WD3V", "3V"), S("WD5U", "5U"), S("WD9U", "9U"),
    {"GRIDLU", "dxccdmc = 'LU'", "LUloc", Kind_Grid},
    S("WDTN", "TN"), S("WDS0", "S0"), S("WD3B9", "3B9"), S("WDZF", "ZF"), S("WDEY", "EY"), S("WDS2", "S2"),
    S("WDJY", "JY"), S("WDOY", "OY"), S("WD7O", "7O"), S("WD8R", "8R"), S("WDC2", "C2"), S("WDKP2", "KP2"),
    S("WD9J", "9J"), S("WD9Q", "9Q"), S("WDEZ", "EZ"), S("WDFW", "FW"), S("WDYJ", "YJ"),
};
#undef S

// The rows follow the order of the table, each award's all-band view ahead of its band views.
std::vector<ViewRow> CountryRows() {
  std::vector<ViewRow> rows;
  for (const CountryAward& a : kCountries) AddCountry(rows, a);
  return rows;
}

}  // namespace

// rows is the function, not a finished list, so the dictionaries and today's date are read when it
// is called and not at program start.
const ViewFamily ErcViews{.file = "erc.sql", .club = {"ERC ", Club_ERC}, .valid = "valid_erc", .rows = GeneralRows};
// Has the same statement file and name prefix as ErcViews, so a code used in one family must not
// appear in the other.
const ViewFamily ErcCountryViews{.file = "erc.sql", .club = {"ERC ", Club_ERC}, .valid = "valid_erc", .rows = CountryRows};
