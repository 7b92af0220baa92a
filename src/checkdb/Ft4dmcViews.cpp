// FT4DMC award views; the statements are in views/ft4dmc.sql. The band-matrix
// views carry one flag column per band and a sum view of those flags; the
// quota views join slices of their temp views.
#include "checkdb/FamilyBands.h"
#include "checkdb/ViewFamilies.h"
#include "core/Constants.h"
#include "core/GlobalRecords.h"

#include <initializer_list>

namespace {

SqlPiece Slot(std::string text) { return SqlFixed(text); }

// Makes the row that sums a band matrix. The source is the matrix view's full name, so the literal
// prefix here must stay equal to the one in the club field of Ft4dmcViews. With an item the row
// takes the sum_basic template and gets one slot more; without it, the plain sum template has no
// item slot to fill.
ViewRow Sum(const std::string& code, SqlPiece sums, const char* item = nullptr) {
  ViewRow r{.code = code + "sum", .tmpl = item ? "sum_basic" : "sum", .form = ClauseNone,
            .slots = {{"sums", std::move(sums)}, {"source", SqlIdent("FT4DMC " + code)}}};
  if (item) r.slots.push_back({"item", Slot(item)});
  return r;
}

ViewRow Continent(const char* code, const char* c) {
  return {.code = code, .tmpl = "continent", .form = ClauseAnd, .slots = {{"C", SqlText(c)}}};
}

// The list goes into the statement as it stands, so it must bring its own parentheses and quotes.
ViewRow EntityList(const char* code, const char* list) {
  return {.code = code, .tmpl = "entity_list", .form = ClauseAnd, .slots = {{"list", Slot(list)}}};
}

// One row of the call_area template: low and high become number slots, while area and entity are
// quoted as text. WVK, for example, passes 'VK', 1, 8 and 'VK'.
struct CallArea {
  const char* code;
  const char* area;
  int low, high;
  const char* entity;
};
constexpr CallArea kCallAreas[] = {{"WVK", "VK", 1, 8, "VK"}, {"BPA", "A9", 1, 3, "A9"}, {"APA", "CU", 1, 9, "CU"},
                                   {"WSA", "ZS", 1, 6, "ZS"}, {"WFA", "OH", 1, 9, "OH"}, {"WDA", "OZ", 0, 9, "OZ"},
                                   {"SMA", "SM", 0, 7, "SM"}};

// Gives an empty string when Dictionaries is null or has no "ALL" entry. The lookup uses find, so
// a missing key is not added to the shared map.
std::string UkPrefixesAll() {
  if (!Dictionaries) return {};
  auto it = Dictionaries->UkPrefixes.find("ALL");
  return it == Dictionaries->UkPrefixes.end() ? std::string() : it->second;
}

// Puts a slice_join between neighbouring slices and the order part last. The four WNZ slices thus
// give 4 slices, 3 joins and 1 order, 8 parts in all. The emptiness test must come before the
// slice is pushed, or a join would lead the statement.
std::vector<ViewPart> Slices(const char* tmpl, std::initializer_list<std::pair<const char*, int>> slices,
                             const char* order) {
  std::vector<ViewPart> parts;
  for (const auto& [slice, quota] : slices) {
    if (!parts.empty()) parts.push_back({"slice_join"});
    parts.push_back({tmpl, {{"slice", SqlText(slice)}, {"quota", SqlNumber(quota)}}});
  }
  parts.push_back({order});
  return parts;
}

std::vector<ViewRow> Ft4dmcRows() {
  // The flags and sums of one matrix may list their bands in different orders because the sums
  // refer to columns by name, but both lists must hold the same bands.
  std::vector<ViewRow> rows = {
      BandMatrixRow("DXEA", BandFlags("band", kTenUpToTwo)),
      Sum("DXEA", FlagSums("band", kTwoUp)),
      BandMatrixRow("WAC", BandFlags("band", kTenUpSix)),
      Sum("WAC", FlagSums("band", kSixUp), "contdmc"),
      BandMatrixRow("WAS", BandFlags("band", kTenUpSix)),
      Sum("WAS", FlagSums("band", kSixUp), "states"),
      BandMatrixRow("WAZ", BandFlags("band", kTenUpSix)),
      Sum("WAZ", FlagSums("band", kSixUp), "cq"),
      Continent("OCA", "OC"),
      Continent("SAC", "SA"),
      Continent("AAA", "AS"),
      Continent("NAC", "NA"),
      {.code = "ACA", .form = ClauseAnd},
      {.code = "NCA", .form = ClauseAnd},
      EntityList("FOA", "('FG','FH','FJ','FK','FK/c','FM','FO','FO/a','FO/c','FO/m','FP','FR','FR/g','FR/j','FR/t','FS',"
                        "'FT/w','FT/x','FT/z','FW','FY')"),
      EntityList("CCA", "('6Y','8P','9Y','C6','CM','FG','FJ','FM','FS','HH','HI','J3','J6','J7','J8','KG4','KP1','KP2',"
                        "'KP4','KP5','P4','PJ2','PJ4','PJ5','PJ7','V2','V4','VP2E','VP2M','VP2V','VP5','YV0','ZF')"),
      {.code = "WAE", .form = ClauseAnd},
      {.code = "SIXTY", .form = ClauseAnd},
      {.code = "CA", .form = ClauseAnd},
      {.code = "DXEAQO", .form = ClauseAnd},
      {.code = "WAB", .form = ClauseAnd, .slots = {{"ukall", SqlStoredList(UkPrefixesAll())}}},
      {.code = "AA", .form = ClauseAnd},
  };
  for (const CallArea& a : kCallAreas)
    rows.push_back({.code = a.code, .tmpl = "call_area", .form = ClauseAnd,
                    .slots = {{"area", SqlText(a.area)}, {"low", SqlNumber(a.low)}, {"high", SqlNumber(a.high)},
                              {"E", SqlText(a.entity)}}});
  // Several entities share these call areas, so a ready list replaces the single entity slot, and
  // there is no high slot.
  rows.push_back({.code = "SPA", .tmpl = "call_area_list", .form = ClauseAnd,
                  .slots = {{"area", SqlText("EA")}, {"low", SqlNumber(1)}, {"list", Slot("('EA','EA6','EA8','EA9')")}}});
  rows.push_back({.code = "WTA", .tmpl = "call_area_list", .form = ClauseAnd,
                  .slots = {{"area", SqlText("TA")}, {"low", SqlNumber(0)}, {"list", Slot("('TA','TA1')")}}});
  for (const char* code : {"WAA", "JCA", "WAG", "WVE", "WAI", "WPX", "WIA"}) rows.push_back({.code = code, .form = ClauseAnd});
  rows.push_back({.code = "GSA", .tmpl = "grid", .slots = {{"bands", Slot("band in (" + std::string(Bands10to160) + ")")}}});
  rows.push_back({.code = "GSA2", .tmpl = "grid", .slots = {{"bands", Slot("band = '2M'")}}});
  rows.push_back({.code = "GSA6", .tmpl = "grid", .slots = {{"bands", Slot("band = '6M'")}}});
  rows.push_back({.code = "WWI"});
  rows.push_back({.code = "WMM", .form = ClauseAnd});
  rows.push_back({.code = "WAM"});
  rows.push_back({.code = "WBM"});
  rows.push_back({.code = "LDA", .form = ClauseAnd});
  // The clause sits on the temp view, with its lookup under the award's own code. The quota view
  // made from its slices therefore takes ClauseNone; its parts carry only a slice value and a
  // quota.
  rows.push_back({.code = "WNZtemp", .form = ClauseAnd, .lookup = "WNZ"});
  rows.push_back({.code = "WNZ", .form = ClauseNone,
                  .parts = Slices("wnz_slice", {{"ZL1", 5}, {"ZL2", 5}, {"ZL3", 3}, {"ZL4", 2}}, "wnz_order")});
  rows.push_back({.code = "WNZsum", .form = ClauseNone});
  rows.push_back({.code = "BSAtemp", .form = ClauseAnd, .lookup = "BSA"});
  rows.push_back({.code = "BSA", .form = ClauseNone,
                  .parts = Slices("bsa_slice", {{"ES", 3}, {"LY", 3}, {"YL", 3}}, "bsa_order")});
  return rows;
}

}  // namespace

// The rows field gets the function and not its result, so Dictionaries is read when the rows are
// asked for. It has to be filled by then for WAB to get its prefixes.
const ViewFamily Ft4dmcViews{.file = "ft4dmc.sql", .club = {"FT4DMC ", Club_FT4DMC}, .valid = "valid_ft4dmc", .rows = Ft4dmcRows};
