// FT8DMC award views; the statements are in views/ft8dmc.sql. Many awards have
// an all-band view and one view per band of the same statement: those rows are
// made from the band lists here, each with its band condition.
#include "checkdb/FamilyBands.h"
#include "checkdb/ViewFamilies.h"
#include "core/Constants.h"

#include <initializer_list>
#include <string>

namespace {

// Adds the parentheses itself, so the set must be a bare list of quoted bands such as kTenBands.
// The entity lists further down differ: they carry their own parentheses and go into a slot
// directly.
SqlPiece BandIn(std::string_view set) { return SqlFixed("band in (" + std::string(set) + ")"); }
SqlPiece BandIs(std::string_view band) { return SqlFixed("band = '" + std::string(band) + "'"); }

// With auto, a braced list becomes an initializer_list, the same type as Bands. At namespace scope
// the array behind it lasts as long as the program, so passing the list around by value is sound.
const auto kSixTo160No60 = {"6M", "10M", "12M", "15M", "17M", "20M", "30M", "40M", "80M", "160M"};
// Holds the same ten bands as kSixTo160No60, but as SQL text. One feeds the all-band condition and
// the other the per-band views, so a band added to one usually belongs in the other too.
constexpr std::string_view kTenBands = "'6M','10M','12M','15M','17M','20M','30M','40M','80M','160M'";
constexpr std::string_view kTwoTo160with75 = "'2M','6M','10M','12M','15M','17M','20M','30M','40M','60M','75M','80M','160M'";

constexpr std::string_view kCaribbean =
    "('6Y','8P','9Y','C6','CM','FG','FJ','FM','FS','HH','HI','J3','J6','J7','J8','KG4','KP1','KP2','KP4','KP5','P4',"
    "'PJ2','PJ4','PJ5','PJ7','V2','V4','VP2E','VP2M','VP2V','VP5','YV0','ZF')";
constexpr std::string_view kArabLeague =
    "('3V','5A','5T','7O','7X','9K','A4','A6','A7','A9','CN','D6','E4','HZ','J2','JY','OD','ST','SU','T5','YI','YK')";
constexpr std::string_view kAfricanArabLeague = "('3V', '5A', '5T', '7O', '7X', 'CN', 'D6', 'J2', 'SU', 'ST', 'T5')";

// Collects the rows in the order they are added. The helpers differ in what they fill in: Banded
// adds a bands slot, PerBand and WithBands go through Banded, and Entity sets only the E slot.
struct ListRows {
  std::vector<ViewRow> v;

  void Add(ViewRow r) { v.push_back(std::move(r)); }
  // One view of a template with a band condition and its own slots.
  void Banded(std::string code, std::string_view tmpl, ClauseForm form, SqlPiece bands,
              std::vector<ViewSlot> slots = {}, std::string lookup = {}) {
    // The slots parameter is a copy, so this addition stays within one row. PerBand relies on
    // that: it hands the same slots to each band, and a shared vector would gather one bands entry
    // after another.
    slots.push_back({"bands", std::move(bands)});
    Add({.code = std::move(code), .tmpl = tmpl, .form = form, .lookup = std::move(lookup), .slots = std::move(slots)});
  }
  // One view per band, named code + the band's digits (or code + "-" + band with a
  // separate lookup code, as the WAS and WAZ views).
  void PerBand(const std::string& code, std::string_view tmpl, ClauseForm form, Bands bands,
               const std::vector<ViewSlot>& slots = {}, bool dashed = false) {
    // For 160M, code WPX gives "WPX160" with an empty lookup, while a dashed WAS gives "WAS-160M"
    // with lookup "WAS". The dashed form keeps the whole band name, M included.
    for (const char* b : bands)
      Banded(dashed ? code + "-" + b : code + BandDigits(b), tmpl, form, BandIs(b), slots, dashed ? code : "");
  }
  // The all-band view of a code and its per-band views.
  void WithBands(const std::string& code, std::string_view tmpl, ClauseForm form, std::string_view set, Bands bands,
                 const std::vector<ViewSlot>& slots = {}) {
    // The set and the band list are independent and nothing here compares them. WCPA, for
    // instance, gets one view over Bands23cmTo160 and 13 more from k160To2, "WCPA160" down to
    // "WCPA2", which makes 14 rows.
    Banded(code, tmpl, form, BandIn(set), slots);
    PerBand(code, tmpl, form, bands, slots);
  }
  // Passes no band condition, so whatever limit on bands such a view has must come from its
  // template.
  void Entity(const char* code, std::string_view tmpl, ClauseForm form, const char* entity) {
    Add({.code = code, .tmpl = tmpl, .form = form, .slots = {{"E", SqlText(entity)}}});
  }
};

// Entity, zone and area lists.
void EntityViews(ListRows& r) {
  r.Banded("AAA", "continent", ClauseAnd,
           BandIn("'23CM','70CM','2M','6M','10M','12M','15M','17M','20M','30M','40M','60M','75M','80M','160M'"),
           {{"C", SqlText("AS")}});
  // Only the first element names std::pair; the type of the list is deduced from it, and the plain
  // braces after it are converted. Dropping the name from the first element would stop the loop
  // from compiling.
  for (const auto& [code, c] : {std::pair{"WAAC", "AF"}, {"WAOA", "OC"}, {"WASA", "SA"}, {"WANA", "NA"}})
    r.Banded(code, "continent", ClauseAnd, BandIn(kTwoTo160with75), {{"C", SqlText(c)}});
  r.Banded("OHCA", "ohca", ClauseAnd, BandIn(Bands23cmTo160with75));
  r.Banded("OHCAWARC", "ohca", ClauseAnd, BandIn("'12M','17M','30M'"));
  r.PerBand("OHCA", "ohca", ClauseAnd, kSixUp);
  r.Add({.code = "CA", .form = ClauseAnd});
  // The five-band award: at most 100 entities per band, each slice with the clause.
  std::vector<ViewPart> slices;
  for (const char* b : {"10M", "15M", "20M", "40M", "80M"}) {
    // The join goes in before each slice but the first. Five bands give 5 slices, 4 union_all
    // parts and the order part, 10 in all.
    if (!slices.empty()) slices.push_back({"union_all"});
    slices.push_back({"ohca5band_slice", {{"bands", BandIs(b)}}});
  }
  slices.push_back({"ohca5band_order"});
  r.Add({.code = "OHCA5BAND", .form = ClauseAnd, .parts = std::move(slices)});
  r.Add({.code = "WFOSA", .tmpl = "entity_list", .form = ClauseAnd,
         .slots = {{"list", SqlFixed("('FG','FH','FJ','FK','FK/c','FM','FO','FO/a','FO/c','FO/m','FP','FR','FR/g',"
                                     "'FR/j','FR/t','FS','FT/w','FT/x','FT/z','FW','FY')")}}});
  r.Add({.code = "WCARA", .tmpl = "entity_list", .form = ClauseAnd, .slots = {{"list", SqlFixed(kCaribbean)}}});
  // The all-band and per-band views use different templates here, so WithBands, which applies one
  // template to both, does not fit. WAIA and WIIA are split in the same way, with a plain row
  // followed by PerBand.
  r.PerBand("WCARA", "wcara_band", ClauseAnd, k160ToSix, {{"list", SqlFixed(kCaribbean)}});
  r.Add({.code = "TCAN", .tmpl = "entity_list_from", .form = ClauseAnd,
         .slots = {{"list", SqlFixed("('5A','5T','5U','7X','A4','A6','BV','BY','C6','HZ','KH6','SU','S0','S2','TZ',"
                                     "'VU','XE','XZ')")}}});
  r.Add({.code = "TCAP", .tmpl = "entity_list_from", .form = ClauseAnd,
         .slots = {{"list", SqlFixed("('5R','A2','CE','C9','LU','PY','VK','V5','ZP','ZS')")}}});
  r.Add({.code = "ALA", .form = ClauseAnd, .slots = {{"arab", SqlFixed(kArabLeague)}}});
  for (const char* code : {"WLCA", "WSA", "WAE", "WSOHCA", "WR1A", "WR2A", "WR3A"}) r.Add({.code = code, .form = ClauseAnd});
  // United States and CQ zones: the per-band views look their date up under the base code.
  const std::vector<ViewSlot> byState = {{"group", SqlFixed("states")}};
  r.Banded("WAS-WAS", "us_states", ClauseAnd, BandIn(Bands23cmTo160), byState, "WAS");
  r.PerBand("WAS", "us_states", ClauseAnd, kSixUp, byState, true);
  // The group slot names the band as well as the state, so the same state on two bands falls into
  // two groups. WAS-WAS and the single-band views group by state alone.
  r.Banded("WAS-5BAND", "us_states", ClauseAnd, BandIn("'10M','15M','20M','40M','80M'"), {{"group", SqlFixed("states,band")}}, "WAS");
  r.Banded("WAS-WARC", "us_states", ClauseAnd, BandIn("'12M','17M','30M'"), {{"group", SqlFixed("states,band")}}, "WAS");
  r.Banded("WAZ-WAZ", "cq_zones", ClauseAnd, BandIn(Bands23cmTo160with75), {}, "WAZ");
  r.PerBand("WAZ", "cq_zones", ClauseAnd, kSixUp, {}, true);
  r.WithBands("WARA", "ar_provinces", ClauseAnd, kTenBands, kSixTo160No60);
  // ClauseAND and ClauseAnd are two different names, and C++ tells them apart by case. When adding
  // a row, copy the form from a row that uses the same template.
  r.Add({.code = "WBS", .form = ClauseAND});
  r.Add({.code = "WCPT", .form = ClauseAnd});
  r.Banded("WAIPA", "it_areas", ClauseAND, BandIn(Bands23cmTo160with75));
  // Uses Banded and not PerBand because the code ends in 144; PerBand would have named this 2M
  // view "WAIPA2".
  r.Banded("WAIPA144", "it_areas", ClauseAND, BandIs("2M"));
  // The bands are those of kTenBands in falling order, written out because k160ToSix would also
  // add a 60M view.
  r.WithBands("WIPA", "in_areas", ClauseAND, kTenBands,
              {"160M", "80M", "40M", "30M", "20M", "17M", "15M", "12M", "10M", "6M"});
  r.WithBands("WCPA", "cn_areas", ClauseAND, Bands23cmTo160, k160To2);
}

// Prefix, call-area, island, grid and member lists.
void PrefixViews(ListRows& r) {
  r.WithBands("WPX", "prefixes", ClauseAnd, kTenBands, kSixUp);
  r.Add({.code = "WAIA", .form = ClauseAnd});
  r.PerBand("WAIA", "waia_band", ClauseAnd, kSixTo160No60);
  r.Banded("WBPA", "entity_prefixes", ClauseAnd, BandIn(Bands23cmTo160), {{"E", SqlText("PY")}});
  r.WithBands("WCP", "entity_prefixes", ClauseAnd, Bands23cmTo160, k160To2, {{"E", SqlText("BY")}});
  // The dxcc slot holds a whole condition, not just a value. That lets one template serve both a
  // list of entities, as here, and a single one such as "dxcc = 'CN'" for WAMP. The E slot, by
  // contrast, takes one quoted entity.
  r.WithBands("WPPA", "dxcc_prefixes", ClauseAND, Bands23cmTo160, k160To2,
              {{"dxcc", SqlFixed("dxcc in ('CT','CT3','CU')")}});
  r.WithBands("WAMP", "dxcc_prefixes", ClauseAND, Bands23cmTo160, k160ToSix, {{"dxcc", SqlFixed("dxcc = 'CN'")}});
  r.Add({.code = "WTPA", .form = ClauseAnd});
  r.Add({.code = "ALPA", .form = ClauseAnd, .slots = {{"arab", SqlFixed(kArabLeague)}}});
  r.Add({.code = "AALPA", .form = ClauseAnd, .slots = {{"africanArab", SqlFixed(kAfricanArabLeague)}}});
  r.Add({.code = "WRPA"});
  r.Add({.code = "WATCA", .form = ClauseAnd});
  for (const char* code : {"WIA", "BIA", "GIA"}) r.Add({.code = code});
  r.Add({.code = "WIIA", .form = ClauseAnd});
  r.PerBand("WIIA", "wiia_band", ClauseAnd, kSixTo160No60);
  r.Banded("WGA", "grid_squares", ClauseAND, BandIn(Bands10to160));
  // Makes WVGA2, WVGA4 and WVGA6 from the statement that WGA uses, with no all-band view of that
  // code.
  r.PerBand("WVGA", "grid_squares", ClauseAND, {"2M", "4M", "6M"});
  for (const char* code : {"ZLGS", "WAJGS"}) r.Add({.code = code});
  r.Add({.code = "WUGSA", .form = ClauseAnd});
  r.Add({.code = "WAMA"});
}

// Pairs a view code with the entity its view selects. The entity is stored without quotes, since
// Entity passes it through SqlText.
struct CountryRow {
  const char* code;
  const char* entity;
};
// These rows use country_stations with ClauseAnd, while those in kCountryCut use country_cut with
// ClauseAND. Moving a row to the other table changes both its statement and its clause form.
constexpr CountryRow kCountryStations[] = {
    {"ALGSA", "7X"}, {"COMSA", "D6"}, {"CYPSA", "5B"}, {"DJISA", "J2"}, {"EGYSA", "SU"},   {"LIBSA", "5A"},
    {"MALSA", "5R"}, {"MAURSA", "3B8"}, {"MAUSA", "5T"}, {"NAMSA", "V5"}, {"RSASA", "ZS"}, {"SEYSA", "S7"},
    {"SOMSA", "T5"}, {"TUNSA", "3V"}, {"BASSA", "7P"}, {"SAHSA", "S0"}, {"UGSA", "5X"},   {"BENSA", "TY"},
    {"BURSA", "XT"}, {"GHASA", "9G"}, {"SIESA", "9L"}, {"TOGSA", "5V"}, {"ERISA", "E3"},  {"ETHSA", "ET"},
    {"KENSA", "5Z"}, {"SUDSA", "ST"}, {"WAFA", "3D2"}, {"WAMIA", "V6"}, {"WANIA", "E6"},  {"WAPAA", "T8"},
    {"WASOA", "H4"}, {"WAAFA", "YA"}, {"WAARA", "EK"}, {"WAAZA", "4J"}, {"WAGA", "4L"},   {"WAKAA", "UN"},
    {"WAKYA", "EX"}, {"WAPA", "AP"}, {"WATA", "EY"},  {"WAUA", "UK"},  {"WACA", "VK9X"}, {"WACKA", "VK9C"},
    {"NCA", "FK"},   {"WANOA", "VK9N"}, {"WATLA", "4W"}, {"BESA", "V3"}, {"CRISA", "TI"},  {"GUSA", "TG"},
    {"HOSA", "HR"},  {"NSA", "YN"},   {"PASA", "HP"},  {"SASA", "YS"},  {"NMSA", "Z3"},   {"WCSA", "HK"},
};
// A code must be new to both tables and to Ft8dmcViews2 as well, since both families put "FT8DMC "
// before their codes and a repeated code would name the same view twice.
constexpr CountryRow kCountryCut[] = {
    {"BSA", "ON"},    {"CRSA", "OK"},   {"SRSA", "OM"},   {"WJSA", "JY"},   {"ISA", "4X"},    {"WBUSA", "LZ"},
    {"WDSA", "PA"},   {"WPOSA", "SP"},  {"WROSA", "YO"},  {"WUSA", "UR"},   {"WFSA", "F"},    {"GSA", "DL"},
    {"PSA", "E4"},    {"WIS", "YI"},    {"URSA", "CX"},   {"WMSA", "XE"},   {"WVSA", "YV"},   {"WFISA", "VP8"},
    {"WHKSA", "VR"},  {"WHSA", "KH6"},  {"WLISA", "HB0"}, {"ASA", "C3"},    {"BHUSA", "A5"},  {"GISA", "ZB"},
    {"WCUSA", "CM"},  {"WMOSA", "4O"},  {"WSMSA", "T7"},  {"BHSA", "E7"},   {"CSA", "9A"},    {"HSA", "HA"},
    {"MOSA", "ER"},   {"SESA", "YU"},   {"SLSA", "S5"},   {"SWSA", "HB"},   {"WBESA", "EU"},  {"WCASA", "VE"},
    {"WFASA", "OY"},  {"WGRSA", "OX"},  {"WSVSA", "JW"},  {"WALISA", "OH0"}, {"WMRSA", "OJ0"}, {"WFINSA", "OH"},
    {"WCOSA", "TK"},  {"WMASA", "9H"},  {"SARSA", "IS"},  {"YLSA", "YL"},
};

// Station lists.
void StationViews(ListRows& r) {
  for (const CountryRow& c : kCountryStations) r.Entity(c.code, "country_stations", ClauseAnd, c.entity);
  for (const CountryRow& c : kCountryCut) r.Entity(c.code, "country_cut", ClauseAND, c.entity);
  // The first element spells out CountryRow so that the list's type can be deduced; the others are
  // then built from bare braces.
  for (const CountryRow& c : {CountryRow{"DSA", "OZ"}, {"LSA", "LX"}, {"KSA", "UA2"}, {"WIRSA", "EI"}, {"WNISA", "MI"},
                              {"WTHS", "HS"}})
    r.Entity(c.code, "country_any_band", ClauseAnd, c.entity);
  r.Entity("WZLS", "country_2_to_160", ClauseAnd, "ZL");
  r.Entity("WTTSA", "country_2_to_160", ClauseAnd, "9Y");
  r.Add({.code = "MORSA", .form = ClauseAnd});
  for (const char* code : {"AUSA", "WAISA", "WALSA"}) r.Add({.code = code});
  r.Add({.code = "BSC", .form = ClauseAnd});
  r.Entity("JSA", "country_no_hyphen", ClauseAND, "JA");
  r.Entity("CHISA", "country_no_hyphen", ClauseAND, "BY");
  // These rows set no form and so keep the default of ViewRow, unlike the country rows above,
  // which name theirs.
  for (const auto& [code, c] : {std::pair{"AFSA", "AF"}, {"ASSA", "AS"}, {"EUSA", "EU"}})
    r.Add({.code = code, .tmpl = "continent_no_hyphen", .slots = {{"C", SqlText(c)}}});
  for (const char* code : {"WUSSA", "WAASA", "WGSA"}) r.Add({.code = code});
  r.Add({.code = "AALA", .form = ClauseAnd, .slots = {{"africanArab", SqlFixed(kAfricanArabLeague)}}});
  for (const char* code : {"WACEA", "WOSA"}) r.Add({.code = code, .form = ClauseAnd});
  // The E slot is copied into each of the 12 rows made here: the all-band view and the 11 bands of
  // k160ToSix.
  r.WithBands("WDRS", "bare_stations", ClauseAnd, Bands6to160, k160ToSix, {{"E", SqlText("HI")}});
  r.WithBands("WNSA", "bare_stations", ClauseAnd, Bands6to160, k160ToSix, {{"E", SqlText("9N")}});
  r.WithBands("WKSA", "dxcc_stations", ClauseAND, Bands23cmTo160, k160To2, {{"dxcc", SqlFixed("dxcc = 'HL'")}});
  r.WithBands("WTSA", "dxcc_stations", ClauseAND, Bands23cmTo160, k160To2, {{"dxcc", SqlFixed("dxcc = 'BV'")}});
  r.WithBands("WPSA", "dxcc_stations", ClauseAND, Bands23cmTo160, k160To2,
              {{"dxcc", SqlFixed("dxcc in ('CT','CT3','CU')")}});
  // This is k160To2 without 4M, so WPS and WMS get 12 per-band views each where WPSA gets 13.
  const auto k160To2No4 = {"160M", "80M", "60M", "40M", "30M", "20M", "17M", "15M", "12M", "10M", "6M", "2M"};
  r.WithBands("WPS", "portable", ClauseAnd, Bands23cmTo160, k160To2No4);
  r.WithBands("WMS", "mobile", ClauseAnd, Bands23cmTo160, k160To2No4);
  r.Add({.code = "WRSA"});
  for (const char* code : {"WSAT", "WMMS"}) r.Add({.code = code, .form = ClauseAnd});
  r.Add({.code = "WQRPA"});
  r.Add({.code = "WAICS", .form = ClauseAnd});
}

std::vector<ViewRow> Ft8dmcListRows() {
  ListRows r;
  EntityViews(r);
  PrefixViews(r);
  StationViews(r);
  // A member of a local object is not moved implicitly on return, so without std::move the whole
  // vector of rows would be copied.
  return std::move(r.v);
}

}  // namespace

// The row builder is stored as a function, so the band and entity lists are not turned into rows
// until it is called.
const ViewFamily Ft8dmcViews{.file = "ft8dmc.sql", .club = {"FT8DMC ", Club_FT8DMC}, .valid = "valid_ft8dmc",
                             .rows = Ft8dmcListRows};
