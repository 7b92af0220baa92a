// KRV award views II: member, area, island and prefix awards. The statements are
// in views/krv2.sql; the rows here name them in creation order.
#include "checkdb/ViewFamilies.h"
#include "checkdb/CheckDatabase.h"
#include "core/Constants.h"
#include "foundation/SiteConfig.h"

#include <cstdio>
#include <string>

namespace {

// The six continent views of the award KRVMA share its lookup with KRVDX.
ViewRow MemberContinent(const char* c) {
  // "EU" gives the view KRVEU.
  return {.code = std::string("KRV") + c, .tmpl = "krv_member_continent", .lookup = "KRVMA", .slots = {{"C", SqlText(c)}}};
}

// The number is padded to two digits: 3 gives "CZ03", which serves as view code, as Rcol and as
// the text R. This is the same spelling as the columns of the table czcount in
// ReferenceTables.cpp, so both must change together.
ViewRow CzechRegion(int k) {
  char r[16];  // room for any int: GCC cannot always tell that k stays below 100
  std::snprintf(r, sizeof r, "CZ%02d", k);
  return {.code = r, .tmpl = "cz_region", .slots = {{"Rcol", SqlFixed(r)}, {"R", SqlText(r)}}};
}

// A missing or unusable setting reaches SqlTextList as an empty list.
SqlPiece SettingCalls(std::string_view key) { return SqlTextList(KrvSettingCalls(key)); }

std::vector<ViewRow> KrvMemberAndAreaRows() {
  std::vector<ViewRow> rows;
  rows.push_back({.code = "CUSPA", .form = ClauseAnd});
  for (const char* code : {"DANA", "DKCPA", "DKRPA", "DXDA", "RERI", "ECSA", "EIPA", "KRV30", "KRVAA", "KRVAZ",
                           "KRVCRO", "KRVCZ"})
    rows.push_back({.code = code});
  // The range 1 to 14 matches the columns that CreateAreaTables gives czcount.
  for (int k = 1; k <= 14; ++k) rows.push_back(CzechRegion(k));
  for (const char* code : {"KRVDL", "KRVFF"}) rows.push_back({.code = code});
  rows.push_back({.code = "KRVDX", .lookup = "KRVMA"});
  for (const char* c : {"AF", "AS", "EU", "NA", "OC", "SA"}) rows.push_back(MemberContinent(c));
  rows.push_back({.code = "KRVRU"});
  rows.push_back({.code = "ESPANA", .slots = {{"KrvEspanaSpecialCalls", SettingCalls("KrvEspanaSpecialCalls")}}});
  for (const char* code : {"ETHA", "EUAPA"}) rows.push_back({.code = code});
  // EUROPA and EUROPAsum are built around the same part europa_classes and differ there just in
  // the slot D, so an edit to that part changes both views.
  rows.push_back({.code = "EUROPA",
                  .parts = {{"europa_head"}, {"europa_classes", {{"D", SqlFixed("D.")}}}, {"europa_tail"}}});
  rows.push_back({.code = "EUROPAsum", .form = ClauseNone,
                  .parts = {{"europasum_head"}, {"europa_classes", {{"D", SqlFixed("")}}}, {"europasum_tail"}}});
  for (const char* code : {"FPXPA", "FRPA", "GIOPA", "GNOME", "GRPA", "IOPA", "ITUPSK", "ITPA", "ITRPA"})
    rows.push_back({.code = code});
  rows.push_back({.code = "EUTIA", .slots = {{"KrvEutiaBaseCalls", SettingCalls("KrvEutiaBaseCalls")}}});
  for (const char* code : {"ICESA", "IPXPA", "ITIPA", "SDPA"}) rows.push_back({.code = code});
  return rows;
}

}  // namespace

// Returns the accepted entries in the order of the setting, duplicates included. A missing key or
// a value that is not an array gives an empty list, and entries that fail the test are dropped
// without a message. Entries are not trimmed, unlike the station call in KrvCesaStationCall.
std::vector<std::string> KrvSettingCalls(std::string_view key) {
  std::vector<std::string> calls;
  const nlohmann::json& conf = SiteConfig();
  if (!conf.is_object() || !conf.contains(key)) return calls;
  const nlohmann::json& v = conf.at(std::string(key));
  if (!v.is_array()) return calls;
  // is_string() must stand first: the short circuit keeps get<std::string>() from throwing on a
  // number or null in the array.
  for (const nlohmann::json& c : v)
    if (c.is_string() && IsCallSignText(c.get<std::string>())) calls.push_back(c.get<std::string>());
  return calls;
}

// The row function is named here, not called, so the settings are not read while this constant is
// initialised.
const ViewFamily KrvViews2{.file = "krv2.sql", .club = {"KRV ", Club_KRV}, .valid = "valid_krv", .rows = KrvMemberAndAreaRows};
