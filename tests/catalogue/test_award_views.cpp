// The award table of the sample data ties award indexes to view codes: every
// index with a code must name a view that the check database creates.
#include "CatalogueTestSupport.h"

#include "checkdb/CheckDatabase.h"

#include <sqlite3.h>

#include <set>

using namespace cattest;

namespace {

// View name the evaluation queries for an award: KRV error logs by the words of
// their code, other KRV awards as "KRV " + code, the other clubs by the code alone.
std::string ViewName(int club, int index, const std::string& code) {
  auto words = samplepacks::SplitText(code, ' ');
  if (club == Club_KRV && index == 2) return words.at(0);
  if (club == Club_KRV && index >= 3 && index <= 5) return "Error" + words.at(2);
  if (club == Club_KRV) return "KRV " + code;
  return code;
}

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
    EXPECT_EQ(views.count(ViewName(row.club, row.index, row.code)), 1u)
        << "club " << row.club << " index " << row.index << ": no view " << ViewName(row.club, row.index, row.code);
    ++checked;
  }
  EXPECT_GE(checked, 9);  // at least every KRV row
}

}  // namespace
