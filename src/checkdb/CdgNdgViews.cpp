// CDG and NDG award views. Both clubs name their views by the award code alone
// ("CDG-DXCA", "NDG-WAB"), which is also the sanction lookup code; the
// statements are in views/cdg.sql and views/ndg.sql.
#include "checkdb/ViewFamilies.h"
#include "core/Constants.h"

namespace {

// The clause that stands in for a view's whole WHERE: " where qsodate>=date" or nothing.
constexpr ClauseForm ClauseWhere{" where qsodate>=", "", ""};

std::vector<ViewRow> CdgRows() {
  return {
      {.code = "CDG-DXCA", .tmpl = "DXCA", .form = ClauseAnd},
      {.code = "CDG-ECA", .tmpl = "ECA", .form = ClauseAnd},
      {.code = "CDG-WAC", .tmpl = "WAC", .form = ClauseAnd},
      {.code = "CDG-CDGFA", .tmpl = "CDGFA", .form = ClauseAnd},
  };
}

std::vector<ViewRow> NdgRows() {
  return {
      {.code = "NDG", .form = ClauseNone},
      {.code = "NDG-WAB", .tmpl = "WAB", .form = ClauseAnd},
      {.code = "NDG-WARB", .tmpl = "WARB", .form = ClauseWhere},
      {.code = "NDG-WASA", .tmpl = "WASA", .form = ClauseAnd},
  };
}

}  // namespace

const ViewFamily CdgViews{.file = "cdg.sql", .club = {"", Club_CDG}, .valid = "valid_cdg", .rows = CdgRows};
const ViewFamily NdgViews{.file = "ndg.sql", .club = {"", Club_NDG}, .valid = "valid_ndg", .rows = NdgRows};
