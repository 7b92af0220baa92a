// KRV award views IV: South Africa, Korea, United Kingdom, Ukraine, USA and the
// remaining awards. The statements are in views/krv4.sql; the rows here name
// them in creation order.
#include "checkdb/ViewFamilies.h"
#include "core/Constants.h"

#include <string>

namespace {

std::vector<ViewRow> KrvRemainingRows() {
  std::vector<ViewRow> rows;
  for (const char* code : {"RUSM", "DRSAPA", "MARSAPA", "MRSAPA", "PRSAPA", "SCLPA", "SHIFT", "SHPA", "WASKPA", "SKSPA",
                           "PSKPA", "SCSKPA"})
    rows.push_back({.code = code});
  // Joined with skpa under the alias a.
  for (const char* code : {"CSKPA", "DSKPA", "SKCPA"}) rows.push_back({.code = code, .form = ClauseA_AND});
  rows.push_back({.code = "SOPA"});
  for (const char* x : {"BD", "EN", "NI", "SC", "WL"})
    rows.push_back({.code = std::string(x) + "PA", .tmpl = "uk_area", .slots = {{"X", SqlText(x)}}});
  for (const char* code : {"UKPA", "UCPA", "URPA"}) rows.push_back({.code = code});
  rows.push_back({.code = "USPA", .form = ClauseAnd});
  rows.push_back({.code = "WACPA"});
  rows.push_back({.code = "WACPAsum", .form = ClauseNone});
  for (const char* code : {"WHPA", "WLA", "WOTA", "WPA", "YLPA", "PHASE"}) rows.push_back({.code = code});
  for (const char* code : {"PHPA", "BEPA", "ECC", "CNPA", "CNPPA", "CNCPA"}) rows.push_back({.code = code, .form = ClauseAnd});
  return rows;
}

}  // namespace

const ViewFamily KrvViews4{.file = "krv4.sql", .club = {"KRV ", Club_KRV}, .valid = "valid_krv", .rows = KrvRemainingRows};
