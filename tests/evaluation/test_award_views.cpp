// The award table of the sample data ties award indexes to view codes: every
// index with a code must name a view that the check database creates.
#include "../catalogue/CatalogueTestSupport.h"

#include "checkdb/CheckDatabase.h"
#include "checkdb/ViewFamilies.h"
#include "evaluation/AwardRows.h"
#include "SqlQuery.h"

#include <sqlite3.h>

#include <cstdlib>
#include <map>
#include <set>

using namespace cattest;

namespace {

struct AwardViewsTest : DataFolderTest {
  // Imports the packs of the data folder and returns the views of a check database made with them.
  std::set<std::string> ImportAndListViews() {
    ImportAwardData(0);
    UserData->RazE = "DL9QXZ";
    UserData->ZizIreri = "DL9QXZ";
    std::set<std::string> views;
    if (CreateCheckDatabase() != 0) {
      ADD_FAILURE() << CheckDatabaseError();
      return views;
    }
    for (auto& name : QueryColumn(ProgramState->ldb, "select name from sqlite_master where type='view'")) {
      EXPECT_NE(name, "<error>");
      views.insert(std::move(name));
    }
    CloseCheckDatabase(true);
    return views;
  }
};

// The views a step reads: a step of its own names them through its plan, any
// other reads the view the run names after the award.
std::vector<std::string> ViewsRead(int club, int index, const std::string& code) {
  const ClubSteps& steps = AllClubSteps()[static_cast<size_t>(club)];
  const auto i = static_cast<size_t>(index);
  std::vector<std::string> named;
  if (i < steps.plan.size() && steps.plan[i]) {
    EvalRun run;
    steps.plan[i](run, club, index, named);
  } else {
    named.push_back(AwardViewName(club, index, code));
  }
  return named;
}

TEST_F(AwardViewsTest, EveryCodedIndexNamesAnExistingView) {
  CopySamplePacks();
  const std::set<std::string> views = ImportAndListViews();
  std::map<std::string, int> columnsRead;
  const auto table = samplepacks::ReadAwardTable(TC_FIXTURES "/sample-data/award-table.tsv");
  ASSERT_FALSE(table.empty());
  for (const auto& row : table) {
    const panel* p = AwardPanel(*Clubs, row.club, row.index);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->award, row.code);
    if (row.club == Club_KRV && row.index == 87) continue;  // AwardMaster counts the own award list
    // The name the run itself queries: every coded KRV award has one.
    const std::string view = AwardViewName(row.club, row.index, row.code);
    EXPECT_FALSE(row.club == Club_KRV && view.empty()) << "club " << row.club << " index " << row.index;
    for (const std::string& read : ViewsRead(row.club, row.index, row.code))
      EXPECT_EQ(views.count(read), 1u) << "club " << row.club << " index " << row.index << ": no view " << read;
    // A step of the award families counts and flags by column position: the view has those columns.
    const auto& steps = AllClubSteps()[static_cast<size_t>(row.club)];
    if (static_cast<size_t>(row.index) < steps.rows.size() && steps.rows[row.index].row)
      columnsRead[view] = AwardRowColumnsNeeded(*steps.rows[row.index].row);
  }
  EXPECT_GE(columnsRead.size(), 100u);
  ASSERT_EQ(CreateCheckDatabase(), 0) << CheckDatabaseError();
  for (const auto& [view, read] : columnsRead) {
    sqlite3_stmt* st = nullptr;
    const std::string sql = "select * from " + SqlIdent(view).sql;
    ASSERT_EQ(sqlite3_prepare_v2(ProgramState->ldb, sql.c_str(), -1, &st, nullptr), SQLITE_OK) << view;
    EXPECT_GE(sqlite3_column_count(st), read) << view;
    sqlite3_finalize(st);
  }
  CloseCheckDatabase(true);
}

// The large generated set (gen-reference-data, used by the benchmarks) carries
// the sample table's codes, every one naming a view, and a record at each index
// of a club's real range and nowhere past it.
TEST_F(AwardViewsTest, GeneratedLargeSetUsesRealCodesAndRanges) {
  const fs::path large = root / "large";
  const std::string cmd = std::string("'") + TC_TOOLS_DIR + "/gen-reference-data' '" + large.string() + "' >/dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  for (const char* p : {"awdn.zBin", "zones.zBin", "krvmdb2.zBin"}) fs::copy_file(large / p, Paths->DataDir + p);
  const std::set<std::string> views = ImportAndListViews();
  ASSERT_EQ(Clubs->AwardPanels.size(), 10u);
  EXPECT_EQ(ProgramState->award_max, 2584);

  std::map<std::pair<int, int>, std::string> table;
  for (const auto& row : samplepacks::ReadAwardTable(TC_FIXTURES "/sample-data/award-table.tsv"))
    table[{row.club, row.index}] = row.code;
  const int lastIndex[] = {197, 13, 12, 28, 73, 0, 530, 2584, 751, 53};  // 30MDG has no awards
  for (int club = 0; club < 10; ++club) {
    const auto& row = Clubs->AwardPanels[club];
    for (int i = 1; i < static_cast<int>(row.size()); ++i) {
      const panel& p = row[i];
      auto coded = table.find({club, i});
      EXPECT_EQ(p.award, coded == table.end() ? "" : coded->second) << "club " << club << " index " << i;
      if (i >= 10) {
        EXPECT_EQ(!p.Rules.empty(), i <= lastIndex[club]) << "club " << club << " index " << i;
      }
      if (p.award.empty() || (club == Club_KRV && i == 87)) continue;
      for (const std::string& view : ViewsRead(club, i, p.award))
        EXPECT_EQ(views.count(view), 1u) << "club " << club << " index " << i << ": no view " << view;
    }
  }
}

}  // namespace
