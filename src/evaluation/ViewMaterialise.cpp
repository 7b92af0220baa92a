// Bases of many views computed once per check. Figures are the time the base's
// readers spend on a generated log of 1,000,000 contacts with the base as a view,
// against the one run that fills the table (Release build).
#include "evaluation/ViewMaterialise.h"

#include "evaluation/AwardRows.h"
#include "evaluation/CheckLog.h"

#include <sqlite3.h>

#include <algorithm>
#include <string>

namespace {

constexpr MaterialisedBase kBases[] = {
    // Temp views cut into slices: every slice groups the contacts again.
    {"FT8DMC WSCAtemp", "the all-band and 13 band views, five slices each: 5.2 s against 0.7 s"},
    {"FT8DMC WBAtemp", "the all-band and 11 band views, three slices each: 1.9 s against 0.2 s"},
    {"FT8DMC WAGCCtemp", "the all-band view, nine band views and their sum views, six slices each: 0.9 s against 0.1 s"},
    {"FT8DMC WANZtemp", "44 quota slices, run three times with the sum view: 4.8 s against 0.1 s"},
    {"FT8DMC WUAEStemp", "13 slices, run three times with the sum view: 3.0 s against 0.1 s"},
    {"FT8DMC WPAtemp", "11 slices, run three times with the sum view: 2.4 s against 0.1 s"},
    {"FT4DMC WNZtemp", "the quota slices of its list view, run again by the sum view: 0.45 s against 0.07 s"},
    // List views that their sum view runs twice more (the sums and the count of distinct items).
    {"ERC WAGB", "its step and twice in the sum view: 4.2 s against 1.4 s"},
    {"FT8DMC WGCS", "its step and twice in the sum view: 2.1 s against 0.7 s"},
    {"FT8DMC WAC", "its step and twice in the sum view: 2.1 s against 0.7 s"},
    {"FT4DMC WAC", "its step and twice in the sum view: 1.35 s against 0.46 s"},
    {"FT4DMC WAZ", "its step and twice in the sum view: 1.25 s against 0.42 s"},
};

// Below this many contacts the readers' repeated runs cost less than replacing
// the views (each replacement also rewrites the schema of some 5,600 views, a
// few milliseconds): at 10,000 contacts the readers take 0.13 s of the helpers'
// time against 0.06 s of replacement before the run, at 100,000 3.5 s against 0.25 s.
constexpr int64_t kMinContacts = 30000;

bool Exec(sqlite3* db, const std::string& sql) { return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK; }

bool IsView(sqlite3* db, std::string_view name) {
  sqlite3_stmt* st = nullptr;
  bool view = false;
  if (sqlite3_prepare_v2(db, "SELECT 1 FROM main.sqlite_master WHERE type = 'view' AND name = ?1", -1, &st, nullptr) ==
      SQLITE_OK) {
    sqlite3_bind_text(st, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    view = sqlite3_step(st) == SQLITE_ROW;
  }
  sqlite3_finalize(st);
  return view;
}

// The view's rows in its own order go to a scratch table, then a table of the
// view's name is made from them: CREATE TABLE AS gives each column the
// affinity of the view's column, so the readers compare its values as before.
// (Renaming the scratch table instead would re-check every view of the schema.)
bool Replace(sqlite3* db, std::string_view view) {
  const std::string name = "main." + QuotedViewName(view);
  return Exec(db, "DROP TABLE IF EXISTS temp.materialise_scratch") &&
         Exec(db, "CREATE TEMP TABLE materialise_scratch AS SELECT * FROM " + name) &&
         Exec(db, "DROP VIEW " + name) &&
         Exec(db, "CREATE TABLE " + name + " AS SELECT * FROM temp.materialise_scratch") &&
         Exec(db, "DROP TABLE temp.materialise_scratch");
}

}  // namespace

std::span<const MaterialisedBase> MaterialisedBases() { return kBases; }

int MaterialiseViews(sqlite3* db, std::span<const MaterialisedBase> bases, std::string* error) {
  if (error) error->clear();
  if (!db) return 0;
  int failed = 0;
  // One transaction for all; each view is whole or left as it was.
  if (!Exec(db, "SAVEPOINT materialise_all")) {
    if (error) *error = sqlite3_errmsg(db);
    return static_cast<int>(bases.size());
  }
  for (const MaterialisedBase& base : bases) {
    if (Evaluation_Cancelled()) break;
    if (!IsView(db, base.view)) continue;
    if (Exec(db, "SAVEPOINT materialise_one") && Replace(db, base.view)) {
      Exec(db, "RELEASE materialise_one");
      continue;
    }
    ++failed;
    if (error && error->empty()) *error = sqlite3_errmsg(db);  // the statement that failed was the last one
    // An interrupted statement rolls the whole transaction back: nothing of
    // this call is left, and nothing half done may stay.
    if (!Exec(db, "ROLLBACK TO materialise_one")) {
      if (!sqlite3_get_autocommit(db)) Exec(db, "ROLLBACK");
      return failed;
    }
    Exec(db, "RELEASE materialise_one");
  }
  if (!Exec(db, "RELEASE materialise_all")) {
    // The commit of the whole failed (a full disk): nothing of it stays.
    if (!failed && error) *error = sqlite3_errmsg(db);
    if (!sqlite3_get_autocommit(db)) Exec(db, "ROLLBACK");
    return std::max(failed, 1);
  }
  return failed;
}

int MaterialiseBaseViews(sqlite3* db, int64_t contacts, std::string* error) {
  if (error) error->clear();
  if (contacts < kMinContacts) return 0;
  return MaterialiseViews(db, kBases, error);
}
