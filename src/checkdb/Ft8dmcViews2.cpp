// FT8DMC award views, second part; the statements are in views/ft8dmc2.sql.
// Band matrices carry one 0/1 flag per band and a sum view of the flags; quota
// views join slices of a temp view, each slice cut at its quota; the special-event,
// UK and manager views take their lists from the reference maps when the
// database is made.
#include "checkdb/FamilyBands.h"
#include "checkdb/ViewFamilies.h"
#include "core/Constants.h"
#include "core/GlobalRecords.h"

#include <initializer_list>
#include <string>

namespace {

// Gives the full quoted name by which one view reads another. The prefix must match the club field
// of Ft8dmcViews2, or sum and quota views would name sources that do not exist.
SqlPiece View(std::string_view code) { return SqlIdent("FT8DMC " + std::string(code)); }

// Turns a band list into bare quoted text: {"2M", "6M"} becomes '2M','6M', with no comma in front
// and no parentheses around it.
SqlPiece BandList(Bands bands) {
  std::string s;
  for (const char* b : bands) s.append(s.empty() ? "'" : ",'").append(b).append("'");
  return SqlFixed(s);
}

// The lists come in pairs with equal bands in different orders, such as kSixUpNo60 and
// kTenUpSixNo60. One orders the flag columns of a matrix and the other the columns of its sum
// view.
const auto kSixUpNo60 = {"6M", "10M", "12M", "15M", "17M", "20M", "30M", "40M", "80M", "160M"};
const auto kTenUpSixNo60 = {"10M", "12M", "15M", "17M", "20M", "30M", "40M", "80M", "160M", "6M"};
const auto kTenUpSixTwo = {"10M", "12M", "15M", "17M", "20M", "30M", "40M", "60M", "80M", "160M", "6M", "2M"};
const auto kTwoUpNo4 = {"2M", "6M", "10M", "12M", "15M", "17M", "20M", "30M", "40M", "60M", "80M", "160M"};
const auto k160To2No4 = {"160M", "80M", "60M", "40M", "30M", "20M", "17M", "15M", "12M", "10M", "6M", "2M"};

// Returns a copy of the stored text, or an empty string if Dictionaries is null or lacks the key.
// Using find keeps a failed lookup from adding an entry to the map.
std::string UkPrefixes(const char* key) {
  if (!Dictionaries) return {};
  auto it = Dictionaries->UkPrefixes.find(key);
  return it == Dictionaries->UkPrefixes.end() ? std::string() : it->second;
}

// Works as UkPrefixes does, but an entry of SesDates is a record, of which only the SES text is
// taken.
std::string SesList(const char* key) {
  if (!Dictionaries) return {};
  auto it = Dictionaries->SesDates.find(key);
  return it == Dictionaries->SesDates.end() ? std::string() : it->second.SES;
}

struct MatrixRows {
  std::vector<ViewRow> v;

  void Add(ViewRow r) { v.push_back(std::move(r)); }

  // A band matrix and its sum view: the flags of the list view, the sums in
  // their own order and the item counted over all bands.
  void Matrix(const char* code, std::string_view prefix, Bands flags, Bands sums, const char* item,
              const char* count = "bandbasic", ClauseForm form = ClauseAnd, std::vector<ViewSlot> slots = {},
              bool capped = false) {
    // The flags join any slots the caller gave, such as ukall for WAGB. The same prefix goes to
    // BandFlags and FlagSums, which is what makes the summed column names exist in the source
    // view.
    slots.push_back({"flags", BandFlags(prefix, flags)});
    Add({.code = code, .form = form, .slots = std::move(slots)});
    Sum(code, FlagSums(prefix, sums, capped), item, count);
  }
  // The sums are read from the view of this code, while the item may be counted in another view
  // named by counted. Left empty, counted falls back to the code itself; WTCAA passes its temp
  // view instead.
  void Sum(const std::string& code, SqlPiece sums, const char* item, const char* count,
           const std::string& counted = {}) {
    Add({.code = code + "sum", .tmpl = "sum_count", .form = ClauseNone,
         .slots = {{"sums", std::move(sums)}, {"item", SqlFixed(item)}, {"count", SqlFixed(count)},
                   {"counted", View(counted.empty() ? code : counted)}, {"source", View(code)}}});
  }

  // A quota view: one slice per value, each at most `quota` rows of the temp view.
  void Quota(const std::string& code, const std::string& temp, const std::vector<SqlPiece>& conds, const char* station,
             int quota, std::string_view sliceTmpl, std::vector<ViewPart> tail) {
    // For n conditions this gives n slices with n-1 joins between them, then the tail. The three
    // WBA entities make 3 slices, 2 joins and 1 tail part.
    std::vector<ViewPart> parts;
    for (const SqlPiece& c : conds) {
      if (!parts.empty()) parts.push_back({"slice_join"});
      parts.push_back({sliceTmpl, {{"temp", View(temp)}, {"cond", c}, {"station", SqlFixed(station)},
                                   {"quota", SqlNumber(quota)}}});
    }
    // The tail was taken by value, so its parts can be moved out while the caller's vector stays
    // whole for the next call.
    for (ViewPart& p : tail) parts.push_back(std::move(p));
    // No clause is added here: the slices read the temp view, whose own row carries the clause and
    // the lookup code.
    Add({.code = code, .form = ClauseNone, .parts = std::move(parts)});
  }
};

// "dxccdmc = 'LA'" [+ " AND band='20M'"] for each entity.
std::vector<SqlPiece> EntitySlices(Bands entities, const char* band = nullptr) {
  std::vector<SqlPiece> out;
  for (const char* e : entities) {
    // SqlText quotes the value before it is joined into the condition, which SqlFixed then takes
    // as finished SQL text.
    std::string c = "dxccdmc = " + SqlText(e).sql;
    if (band) c += " AND band=" + SqlText(band).sql;
    out.push_back(SqlFixed(c));
  }
  return out;
}

std::vector<SqlPiece> BandSlices(Bands bands) {
  std::vector<SqlPiece> out;
  for (const char* b : bands) out.push_back(SqlFixed("band = " + SqlText(b).sql));
  return out;
}

// Each matrix needs the same bands in its flags and its sums, in whatever order. A band found only
// in the sums would refer to a column that the matrix view does not have.
void MatrixViews(MatrixRows& r) {
  r.Matrix("WAA", "band", kSixUp, kSixUp, "pfx");
  r.Matrix("WAAA", "band", kSixUpNo60, kSixUpNo60, "px");
  r.Matrix("WABA", "band", kSixUp, kSixUp, "callsign");
  r.Matrix("WAC", "band", kTenUpSix, kSixUp, "contdmc");
  r.Matrix("WAGB", "band", kSixUp, kSixUp, "dxccdmc", "bandbasic", ClauseAnd,
           {{"ukall", SqlStoredList(UkPrefixes("ALL"))}});
  // The braced lists exist only until this call ends. That is enough, because Matrix turns them
  // into text at once and keeps no Bands.
  r.Matrix("WAGP", "band", {"10M", "15M", "80M", "160M"}, {"10M", "15M", "80M", "160M"}, "pfx1");
  r.Matrix("WAICA", "band", kSixUp, kSixUp, "px");
  r.Matrix("WAJCA", "band", kTenUpSixNo60, kSixUpNo60, "pfx1");
  r.Matrix("WAIP", "band", {"10M", "15M", "40M", "80M"}, {"10M", "15M", "40M", "80M"}, "pfx1");
  r.Matrix("WICA", "band", kTenUpSix, kSixUp, "pfx1");
  r.Matrix("WASCA", "band", kTenUpSix, kSixUp, "pfx1");
  // The flag columns are named cis160, cis80 and so on, and the count column changes with them
  // from the default bandbasic to cis.
  r.Matrix("WCIS", "cis", kTenUpSix, kSixUp, "dx", "cis");
  r.Matrix("WACCA", "band", kTenUpToTwo, kTenUpToTwo, "pfx1");
  r.Matrix("WAKA", "band", kTenUpToTwo, kTenUpToTwo, "pfx1");
  r.Matrix("WSEAA", "sea", kTenUpSix, kSixUp, "dx", "sea");
  r.Matrix("WABP", "band", kSixUp, kSixUp, "pfx");
  // The empty slots argument is there only to reach the last one, which caps each band's sum at 6.
  r.Matrix("WGCS", "gcs", kTenUpSix, kSixUp, "callsign_bare", "gcsbasic", ClauseAND, {}, true);
}

// Five (or three) stations per country, over all bands and per band.
struct CountryQuota {
  const char* code;
  const char* station;
  // An initializer_list only points at its elements. The arrays written inside the countries table
  // live as long as that table, so a CountryQuota must not be kept after it is gone.
  Bands entities;
  std::string_view bands;
  Bands perBand;  // empty: no per-band views
};

void QuotaViews(MatrixRows& r) {
  // The two tails differ in the column that orders the stations, which has to be the station
  // column of the slices they follow.
  const std::vector<ViewPart> byCall = {{"quota_tail", {{"order", SqlFixed("dxccdmc,callsign")}}}};
  const std::vector<ViewPart> byCut = {{"quota_tail", {{"order", SqlFixed("dxccdmc,callsign_cut")}}}};
  const CountryQuota countries[] = {
      {"WSCA", "callsign", {"LA", "OH", "OZ", "SM", "TF"}, Bands23cmTo160, {"2M", "4M", "6M", "10M", "12M", "15M",
                                                                          "17M", "20M", "30M", "40M", "60M", "80M", "160M"}},
      {"WBA", "callsign", {"LX", "ON", "PA"}, Bands6to160, kSixUp},
      {"WBSA", "callsign_cut", {"ES", "LY", "YL"}, "'2M','6M','10M','12M','15M','17M','20M','30M','40M','60M','80M','160M'",
       kTwoUpNo4},
      {"WABSA", "callsign_cut", {"4L", "LZ", "UA", "UR", "TA", "YO"},
       "'6M','4M','10M','12M','15M','17M','20M','30M','40M','80M','160M'", {}},
  };
  // Each country row becomes a temp view, one view over its bands and one for each entry of
  // perBand. WSCA gives 1 + 1 + 13 = 15 rows.
  for (const CountryQuota& c : countries) {
    const std::string code = c.code, temp = code + "temp";
    std::string list;
    // The first entity brings the opening parenthesis and the others a comma; the closing one is
    // added where the slot is filled. WBA ends up with ('LX','ON','PA').
    for (const char* e : c.entities) list.append(list.empty() ? "(" : ",").append(SqlText(e).sql);
    r.Add({.code = temp, .tmpl = "country_temp", .form = ClauseAnd, .lookup = code,
           .slots = {{"station", SqlFixed(c.station)}, {"list", SqlFixed(list + ")")}, {"bands", SqlFixed(c.bands)}}});
    // The string_view makes this compare the characters; comparing two const char* values would
    // compare addresses. The tail is held by reference and copied by each Quota call.
    const auto& tail = std::string_view(c.station) == "callsign" ? byCall : byCut;
    const bool perBand = c.perBand.size() > 0;
    // With per-band views the overall one is named "WBA-WBA" beside "WBA-6M"; without them the
    // bare code is used, as for WABSA. Five stations from each of WBA's three entities allow at
    // most 15 rows.
    r.Quota(perBand ? code + "-" + code : code, temp, EntitySlices(c.entities), c.station, 5, "quota_slice_lower", tail);
    for (const char* b : c.perBand)
      r.Quota(code + "-" + b, temp, EntitySlices(c.entities, b), c.station, 5, "quota_slice_lower", tail);
  }
  const auto danube = {"9A", "DL", "ER", "HA", "LZ", "OE", "OM", "YO", "YU", "UR"};
  r.Add({.code = "WDRAtemp", .form = ClauseAnd, .lookup = "WDRA"});
  // Ten entities at three stations each allow at most 30 rows. The quota of 3 and a temp view with
  // its own statement keep this award out of the table above.
  r.Quota("WDRA", "WDRAtemp", EntitySlices(danube), "callsign", 3, "quota_slice_lower", byCall);

  // Twenty stations of each GCC state; the per-band sums read the temp view.
  const auto gcc = {"A4", "A6", "A7", "A9", "9K", "HZ"};
  r.Add({.code = "WAGCCtemp", .form = ClauseAnd, .lookup = "WAGCC"});
  // Six states at 20 stations each allow at most 120 rows here, and as many again in each per-band
  // view, since those apply the quota anew to one band.
  r.Quota("WAGCC", "WAGCCtemp", EntitySlices(gcc), "callsign", 20, "quota_slice_lower", byCall);
  r.Add({.code = "WAGCCsum", .tmpl = "gcc_sum", .form = ClauseNone,
         .slots = {{"source", View("WAGCC")}, {"where", SqlFixed("")}}});
  for (const char* b : {"10M", "12M", "15M", "17M", "20M", "30M", "40M", "80M", "160M"}) {
    const std::string code = "WAGCC" + BandDigits(b);
    r.Quota(code, "WAGCCtemp", EntitySlices(gcc, b), "callsign", 20, "quota_slice_lower", byCall);
    // The where slot holds the entire clause, keyword and leading space included. For 20M it is "
    // WHERE band='20M'".
    r.Add({.code = code + "sum", .tmpl = "gcc_sum", .form = ClauseNone,
           .slots = {{"source", View("WAGCCtemp")}, {"where", SqlFixed(" WHERE band=" + SqlText(b).sql)}}});
  }

  // Ten stations per band.
  struct PerBand {
    const char* code;
    const char* cond;
    // Decides whether 4M takes part, and must steer four choices alike: the flag columns, the band
    // filter, the slices and the sums. If only one of them changed, a sum could name a missing
    // flag or a slice could ask for a band that the temp view leaves out.
    bool withFour;
  };
  const PerBand perBand[] = {{"WLSA", "dxccdmc='OD'", false},  {"WKS", "dxccdmc='9K'", false},
                             {"WSSA", "dxccdmc='HZ'", false},  {"WISA", "dxccdmc IN ('VU','VU4','VU7')", false},
                             {"WUAES", "dxccdmc='A6'", true},  {"WOS", "dxccdmc='A4'", true},
                             {"WQSA", "dxccdmc='A7'", true},   {"WTS", "dxccdmc='TA'", true}};
  const std::vector<ViewPart> end = {{"quota_end"}};
  for (const PerBand& p : perBand) {
    const std::string code = p.code, temp = code + "temp";
    r.Add({.code = temp, .tmpl = "station_band_temp", .form = ClauseAnd, .lookup = code,
           .slots = {{"flags", BandFlags("ls", p.withFour ? kTenUpToTwo : kTenUpSixTwo)},
                     {"cond", SqlFixed(p.cond)},
                     {"bands", SqlFixed(p.withFour ? Bands2to160 : BandList(kTwoUpNo4).sql)}}});
    // One slice of ten per band: 13 slices and at most 130 rows with 4M, 12 slices and at most 120
    // rows without.
    r.Quota(code, temp, BandSlices(p.withFour ? k160To2 : k160To2No4), "callsign_cut", 10, "quota_slice", end);
    r.Sum(code, FlagSums("ls", p.withFour ? kTwoUp : kTwoUpNo4), "callsign_cut", "ls");
  }
  r.Add({.code = "WTCAAtemp", .form = ClauseAnd, .lookup = "WTCAA", .slots = {{"flags", BandFlags("ls", kTenUpToTwo)}}});
  r.Quota("WTCAA", "WTCAAtemp", BandSlices(k160To2), "callsign_cut", 10, "quota_slice", end);
  // The item is counted in WTCAAtemp, before the ten-per-band cut, while the sums still come from
  // the WTCAA view.
  r.Sum("WTCAA", FlagSums("ls", kTenUpToTwo), "pfx1", "ls", "WTCAAtemp");

  // Five Philippine stations per band.
  r.Add({.code = "WPAtemp", .form = ClauseAnd, .lookup = "WPA", .slots = {{"flags", BandFlags("band", kSixUp)}}});
  // Assembled by hand because wpa_slice takes just a band, where Quota would pass a temp view,
  // condition, station and quota. Eleven bands give 11 slices, 10 joins and the tail, 22 parts.
  std::vector<ViewPart> wpa;
  for (const char* b : k160ToSix) {
    if (!wpa.empty()) wpa.push_back({"slice_join"});
    wpa.push_back({"wpa_slice", {{"band", SqlText(b)}}});
  }
  wpa.push_back({"wpa_tail"});
  r.Add({.code = "WPA", .form = ClauseNone, .parts = std::move(wpa)});
  r.Sum("WPA", FlagSums("band", kSixUp), "callsign", "bandbasic");

  // New Zealand: 4 ZL1, 3 ZL2, 2 ZL3 and 1 ZL4 station on each band.
  r.Add({.code = "WANZtemp", .form = ClauseAnd, .lookup = "WANZ", .slots = {{"flags", BandFlags("band", kSixUp)}}});
  std::vector<ViewPart> wanz;
  // The slices run band by band, with the four areas inside each. That gives 44 slices, 43 joins
  // and a tail, and at most 4 + 3 + 2 + 1 = 10 stations on a band.
  for (const char* b : k160ToSix)
    for (const auto& [area, quota] : {std::pair{"ZL1", 4}, {"ZL2", 3}, {"ZL3", 2}, {"ZL4", 1}}) {
      // Tests the whole list and not the inner loop, so a join also stands between the last area
      // of one band and the first of the next.
      if (!wanz.empty()) wanz.push_back({"slice_join"});
      wanz.push_back({"wanz_slice", {{"band", SqlText(b)}, {"area", SqlText(area)}, {"quota", SqlNumber(quota)}}});
    }
  wanz.push_back({"wanz_tail"});
  r.Add({.code = "WANZ", .form = ClauseNone, .parts = std::move(wanz)});
  r.Add({.code = "WANZsum", .form = ClauseNone, .slots = {{"sums", FlagSums("band", kSixUp)}}});
}

// Slices straight from the log, the date clause in each: NZTD and the CJCA classes.
void LogSliceViews(MatrixRows& r) {
  // The area is a select expression that names its result pfx1; cond and group may then use that
  // name, so the alias must stay the same in all three.
  struct Slice {
    const char* area;
    const char* cond;
    const char* group;
  };
  // In the first slice a pfx of ZL1 stays ZL1, one starting with ZM becomes ZM, and ZL5 becomes an
  // empty text that pfx1<>'' drops. In the last slice ZL5 and ZL9 both turn into 'ZL5/ZL9' and so
  // fall into one group.
  static constexpr Slice kNztd[] = {
      {"CASE WHEN substr(pfx,1,2)='ZL' AND Length(pfx)=3 AND pfx IN ('ZL1','ZL2','ZL3','ZL4','ZL6') THEN pfx "
       "WHEN substr(pfx,1,2)='ZM' THEN 'ZM' ELSE '' END AS pfx1",
       "dxccdmc ='ZL' AND pfx1<>'' and mm=0 And valid_ft8dmc = 1", "pfx1"},
      {"pfx As pfx1", "dxccdmc in ('ZL7','ZL8','ZK3','E6') And mm=0 And valid_ft8dmc = 1", "dxccdmc"},
      {"substr(pfx,1,2) As pfx1", "dxccdmc in ('E5/s','E5/n') And mm=0 And valid_ft8dmc = 1", "pfx1"},
      {"Case WHEN substr(pfx,1,2)='ZL' THEN 'ZL5/ZL9' Else '' End As pfx1",
       "dxccdmc in ('ZL9','CE9') And pfx1<>'' And mm=0 And valid_ft8dmc = 1", "pfx1"},
  };
  std::vector<ViewPart> nztd;
  for (const Slice& s : kNztd) {
    if (!nztd.empty()) nztd.push_back({"nztd_join"});
    nztd.push_back({"nztd_slice", {{"area", SqlFixed(s.area)}, {"cond", SqlFixed(s.cond)}, {"group", SqlFixed(s.group)}}});
  }
  nztd.push_back({"nztd_tail"});
  r.Add({.code = "NZTD", .form = ClauseAnd, .parts = std::move(nztd)});

  struct Place {
    const char* label;
    const char* cond;
  };
  struct CjcaClass {
    const char* code;
    // The places are not copied into the class; their arrays last as long as the classes table
    // that is initialised with them.
    std::initializer_list<Place> places;
  };
  // Where only part of an entity counts, the condition tests the length and third character of
  // pfx, so VK2 passes for New South Wales and VK3 does not. The Canadian places need a list of
  // prefixes instead, as several letter pairs share an area.
  const CjcaClass classes[] = {
      {"CJCA-SAILOR",
       {{"England (M)", "dxccdmc='M'"},
        {"French Polynesia (FO)", "dxccdmc='FO'"},
        {"Hawaii (KH6)", "dxccdmc='KH6'"},
        {"New South Wales (VK2)", "dxccdmc='VK' and length(pfx)=3 And substr(pfx,3,1)='2'"},
        {"New Zealand (ZL2)", "dxccdmc='ZL' and length(pfx)=3 And substr(pfx,3,1)='2'"}}},
      {"CJCA-OFFICER",
       {{"New Zealand (ZL1)", "dxccdmc='ZL' and length(pfx)=3 And substr(pfx,3,1)='1'"},
        {"New Zealand (ZL3)", "dxccdmc='ZL' and length(pfx)=3 And substr(pfx,3,1)='3'"},
        {"New Zealand (ZL4)", "dxccdmc='ZL' and length(pfx)=3 And substr(pfx,3,1)='4'"},
        {"Victoria (VK3)", "dxccdmc='VK' and length(pfx)=3 And substr(pfx,3,1)='3'"},
        {"Queensland (VK4)", "dxccdmc='VK' and length(pfx)=3 And substr(pfx,3,1)='4'"},
        {"Papua New Guinea (P2)", "dxccdmc='P2'"}}},
      {"CJCA-COMMANDER",
       {{"Alaska (KL)", "dxccdmc='KL'"},
        {"New Caledonia (FK)", "dxccdmc='FK'"},
        {"Newfoundland/Labrador (VO)",
         "dxccdmc='VE' And length(pfx)=3 And pfx IN ('CH1','CH2','CY1','CY2','VD1','VD2','VO1','VO2','XJ1','XJ2','XN1','XN2')"},
        {"Quebec (VE2)",
         "dxccdmc='VE' And length(pfx)=3 And pfx IN ('VA2','VB2','VC2','VE2','VG2','VX2','CF2','CG2','CK2','CJ2','XL2','XM2')"},
        {"Tonga (A3)", "dxccdmc='A3'"}}},
      {"CJCA-ADMIRAL",
       {{"Antarctica (CE9)", "dxccdmc='CE9'"},
        {"Magallanes Region (CE8)", "dxccdmc='CE' And length(pfx)=3 And substr(pfx,3,1)='8'"},
        {"Vanuatu (YJ)", "dxccdmc='YJ'"}}},
  };
  for (const CjcaClass& c : classes) {
    std::vector<ViewPart> parts;
    for (const Place& p : c.places) {
      if (!parts.empty()) parts.push_back({"cjca_join"});
      // The label is data and is quoted by SqlText, while cond is SQL already and goes in
      // unchanged. No tail follows: the five places of CJCA-SAILOR give 5 slices and 4 joins.
      parts.push_back({"cjca_slice", {{"label", SqlText(p.label)}, {"cond", SqlFixed(p.cond)}}});
    }
    // The four classes share the lookup code CJCA, and the clause is set on these rows because
    // their slices read no temp view.
    r.Add({.code = c.code, .form = ClauseAnd, .lookup = "CJCA", .parts = std::move(parts)});
  }
}

// Views of the reference maps and the manager table.
void MapViews(MatrixRows& r) {
  // If Dictionaries is null no year views are made, but the rows after this loop still are, with
  // lists built from empty strings.
  if (Dictionaries)
    for (const auto& [year, f] : Dictionaries->FtaaDates) {
      // A year without its dates gets no view (its statement could not stand).
      if (SqlDigits(f.Startdate).sql.empty() || SqlDigits(f.Enddate).sql.empty()) continue;
      const std::string code = "FTDMC_" + year;
      r.Add({.code = code, .tmpl = "ftdmc_year", .form = ClauseAnd,
             .slots = {{"start", SqlDigits(f.Startdate)}, {"end", SqlDigits(f.Enddate)}, {"ses", SqlStoredList(f.SES)}}});
    }
  // The entity does double duty: quoted, it fills the E slot, and as it stands it is the key for
  // the prefix list.
  for (const auto& [code, entity] : {std::pair{"SSA", "MM"}, {"WESA", "M"}, {"WWSA", "MW"}})
    r.Add({.code = code, .tmpl = "uk_stations", .form = ClauseAND,
           .slots = {{"E", SqlText(entity)}, {"uk", SqlStoredList(UkPrefixes(entity))}}});
  r.Add({.code = "WABCS", .form = ClauseAnd, .slots = {{"ses", SqlStoredList(SesList("E7"))}}});
  // The list is looked up once and then copied into 12 rows, WMSC and its 11 per-band views, so
  // they cannot differ in their stations.
  const SqlPiece moroccan = SqlStoredList(SesList("CN"));
  r.Add({.code = "WMSC", .tmpl = "wmsc", .form = ClauseAnd,
         .slots = {{"ses", moroccan}, {"bands", SqlFixed("band in (" + std::string(Bands6to160) + ")")}}});
  for (const char* b : k160ToSix)
    r.Add({.code = "WMSC" + BandDigits(b), .tmpl = "wmsc", .form = ClauseAnd,
           .slots = {{"ses", moroccan}, {"bands", SqlFixed("band = " + SqlText(b).sql)}}});
  r.Add({.code = "WAAM", .form = ClauseAND});
}

std::vector<ViewRow> Ft8dmcMatrixRows() {
  MatrixRows r;
  MatrixViews(r);
  QuotaViews(r);
  LogSliceViews(r);
  MapViews(r);
  return std::move(r.v);
}

}  // namespace

// Shares its prefix, club and valid column with Ft8dmcViews and differs in statement file and row
// builder. MapViews and WAGB read Dictionaries when that builder runs, so the maps must be loaded
// before it is called.
const ViewFamily Ft8dmcViews2{.file = "ft8dmc2.sql", .club = {"FT8DMC ", Club_FT8DMC}, .valid = "valid_ft8dmc",
                              .rows = Ft8dmcMatrixRows};
