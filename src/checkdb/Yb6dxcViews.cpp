// YB6DXC award views: every view is the one station-list statement of
// views/yb6dxc.sql with the award's condition. The prefix lists come from the
// reference map YbPrefixes as SQL literal lists; they are parsed, checked and
// quoted again, so a list that does not parse gives the empty list (no rows).
#include "checkdb/ViewFamilies.h"
#include "core/Constants.h"
#include "core/GlobalRecords.h"

#include <initializer_list>

namespace {

SqlPiece Joined(std::initializer_list<SqlPiece> pieces) {
  SqlPiece p;
  for (const SqlPiece& q : pieces) p.sql += q.sql;
  return p;
}

std::string StoredPrefixes(const std::string& key) {
  if (!Dictionaries) return {};
  auto it = Dictionaries->YbPrefixes.find(key);
  return it == Dictionaries->YbPrefixes.end() ? std::string() : it->second;
}

ViewRow Station(std::string code, SqlPiece condition) {
  return {.code = std::move(code), .tmpl = "station", .form = ClauseAnd, .slots = {{"condition", std::move(condition)}}};
}

ViewRow Entity(std::string code, std::string_view entity) {
  return Station(std::move(code), Joined({SqlFixed("dxccdmc="), SqlText(entity)}));
}

// substr(pfx,1,n) IN (the stored list of the key)
ViewRow Prefixes(std::string code, int n, const std::string& key) {
  return Station(std::move(code), Joined({SqlFixed("substr(pfx,1,"), SqlNumber(n), SqlFixed(") IN ("),
                                          SqlStoredList(StoredPrefixes(key)), SqlFixed(")")}));
}

struct WdmAward {
  const char* code;
  const char* entity;
};
constexpr WdmAward kBeforeIg20a[] = {
    {"WDM4J", "4J"}, {"WDM9M2", "9M2"}, {"WDMA4", "A4"}, {"WDMBU", "BV"}, {"WDM9K", "9K"},
    {"WDMA9", "A9"}, {"WDMHL", "HL"},   {"WDMJA", "JA"}, {"WDM9V", "9V"}, {"WDMS2", "S2"},
    {"WDMXU", "XU"}, {"WDMXW", "XW"},   {"WDMYA", "YA"},
};
// WDMTAA (Turkey in Asia) stands third in this list, with its own condition.
constexpr WdmAward kAfterIg20a[] = {
    {"WDM9N", "9N"},   {"WDMEK", "EK"},   {"WDMTAA", nullptr}, {"WDMVR", "VR"},   {"WDM4L", "4L"},
    {"WDM4S", "4S"},   {"WDMB", "BY"},    {"WDMVU4", "VU4"},   {"WDM3DA", "3DA"}, {"WDMA5", "A5"},
    {"WDMBS7", "BS7"}, {"WDMEA", "EA"},   {"WDMHZ", "HZ"},     {"WDMUA9", "UA9"}, {"WDM3X", "3X"},
    {"WDM4X", "4X"},   {"WDMET", "ET"},   {"WDMEX", "EX"},     {"WDMJY", "JY"},   {"WDMP5", "P5"},
    {"WDMUN", "UN"},   {"WDMVU7", "VU7"}, {"WDM4O", "4O"},     {"WDM9G", "9G"},   {"WDMEP", "EP"},
    {"WDMEY", "EY"},   {"WDMHS", "HS"},   {"WDMYI", "YI"},     {"WDM5A", "5A"},   {"WDM5R", "5R"},
    {"WDM9U", "9U"},   {"WDMAP", "AP"},   {"WDME4", "E4"},     {"WDMEA8", "EA8"}, {"WDMJD1", "JD1/o"},
    {"WDMXY", "XY"},
};

std::vector<ViewRow> Yb6dxcRows() {
  std::vector<ViewRow> rows;
  rows.push_back(Station("IARA", SqlFixed("dxccdmc = 'YB'")));
  for (char d = '0'; d <= '9'; ++d) rows.push_back(Prefixes(std::string("ICAA") + d, 3, std::string(1, d)));
  for (const char* k : {"YB", "YC", "YD"}) rows.push_back(Prefixes(std::string("IPA") + k, 2, k));
  for (const WdmAward& w : kBeforeIg20a) rows.push_back(Entity(w.code, w.entity));
  rows.push_back(Prefixes("IG20A", 3, "9"));  // the list of call area 9, as ICAA9
  for (const WdmAward& w : kAfterIg20a)
    rows.push_back(w.entity ? Entity(w.code, w.entity) : Station(w.code, SqlFixed("dxccdmc='TA' And contdmc = 'AS'")));
  return rows;
}

}  // namespace

const ViewFamily Yb6dxcViews{.file = "yb6dxc.sql", .club = {"YB6DXC ", Club_YB6DXC}, .valid = "valid_yb6dxc", .rows = Yb6dxcRows};
