// The award table of the sample data ties award indexes to view codes: every
// index with a code must name a view that the check database creates.
#include "../catalogue/CatalogueTestSupport.h"

#include "checkdb/CheckDatabase.h"
#include "evaluation/AwardRows.h"

#include <sqlite3.h>

#include <set>

using namespace cattest;

namespace {

struct AwardViewsTest : DataFolderTest {};

TEST_F(AwardViewsTest, EveryCodedIndexNamesAnExistingView) {
  CopySamplePacks();
  ImportAwardData(0);
  UserData->RazE = "DL9QXZ";
  UserData->ZizIreri = "DL9QXZ";
  ASSERT_EQ(CreateCheckDatabase(), 0) << CheckDatabaseError();
  std::set<std::string> views;
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(ProgramState->ldb, "select name from sqlite_master where type='view'", -1, &st, nullptr),
            SQLITE_OK);
  while (sqlite3_step(st) == SQLITE_ROW) views.insert(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
  sqlite3_finalize(st);
  CloseCheckDatabase(true);

  auto clubHasViews = [&](int club) {
    if (club == Club_KRV) return true;
    std::string prefix = std::string(samplepacks::ClubCode(club)) + "-";
    for (const auto& v : views)
      if (v.rfind(prefix, 0) == 0) return true;
    return false;  // that club's views are not created yet
  };
  int checked = 0;
  for (const auto& row : samplepacks::ReadAwardTable(TC_FIXTURES "/sample-data/award-table.tsv")) {
    const panel* p = AwardPanel(*Clubs, row.club, row.index);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->award, row.code);
    if (!clubHasViews(row.club)) continue;
    // The name the run itself queries: every coded KRV award has one.
    const std::string view = AwardViewName(row.club, row.index, row.code);
    EXPECT_FALSE(row.club == Club_KRV && view.empty()) << "club " << row.club << " index " << row.index;
    EXPECT_EQ(views.count(view), 1u) << "club " << row.club << " index " << row.index << ": no view " << view;
    ++checked;
  }
  EXPECT_GE(checked, 9);  // at least every KRV row
}

}  // namespace
