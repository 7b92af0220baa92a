// BCS award views; the statements are in views/bcs.sql.
#include "checkdb/ViewFamilies.h"
#include "core/Constants.h"

namespace {

std::vector<ViewRow> BcsRows() {
  // MBCSA and LBCSA share the template "members" and differ just in the swl slot, 0 against 1.
  std::vector<ViewRow> rows = {
      {.code = "WAC", .form = ClauseAnd},
      {.code = "WACBCS", .form = ClauseAnd},
      {.code = "CHA", .form = ClauseAnd},
      {.code = "PHA", .form = ClauseAnd},
      {.code = "MBCSA", .tmpl = "members", .slots = {{"swl", SqlNumber(0)}}},
      {.code = "LBCSA", .tmpl = "members", .slots = {{"swl", SqlNumber(1)}}},
  };
  // One continent code gives two rows with the same C slot: AF makes AFBCSA from
  // "continent_members" and AFSA from "continent_others", so a new continent is one more entry
  // here.
  for (const char* c : {"AF", "AS", "EU", "NA", "OC", "SA"}) {
    rows.push_back({.code = std::string(c) + "BCSA", .tmpl = "continent_members", .slots = {{"C", SqlText(c)}}});
    rows.push_back({.code = std::string(c) + "SA", .tmpl = "continent_others", .slots = {{"C", SqlText(c)}}});
  }
  rows.push_back({.code = "BPA", .form = ClauseAnd});
  return rows;
}

}  // namespace

const ViewFamily BcsViews{.file = "bcs.sql", .club = {"BCS ", Club_BCS}, .valid = "valid_bcs", .rows = BcsRows};
