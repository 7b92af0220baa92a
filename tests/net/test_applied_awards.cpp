// Applied-for awards: the award families, the pre-check of the application
// server (stand-in) and the applications table of the club database (MariaDB).
#include "AwardFixture.h"

#include "net/AppliedAwards.h"

namespace {

// Puts awards at ids on both sides of the edges where the key rule changes, so that each case
// below can name a first, a last or an in-between id.
class AppliedAwards : public AwardTest {
 protected:
  void SetUp() override {
    AwardTest::SetUp();
    SetAward(Club_KRV, 64, "UKPA-64");
    SetAward(Club_KRV, 73, "KRV73");
    SetAward(Club_KRV, 132, "KRVCZ-A");
    SetAward(Club_KRV, 146, "KRVCZ-B");
    SetAward(Club_CDG, 11, "CDG-WAC");
    SetAward(Club_CDG, 12, "CDGWAE");
    SetAward(Club_FT8DMC, 82, "FT82");
    SetAward(Club_ERC, 12, "ERC12");
    SetAward(Club_ERC, 13, "DPUE-13");
    SetAward(Club_ERC, 25, "DPUE-25");
    SetAward(Club_ERC, 26, "ERC26");
  }
  // "club/award/class=status@date" of every class in the profile, in map order.
  static std::vector<std::string> Marks() {
    // Walks all three map levels, so a mark under a wrong club, award or class shows up as an
    // extra entry instead of going unnoticed.
    std::vector<std::string> out;
    for (const auto& [club, awards] : UserData->Awards)
      for (const auto& [award, entry] : awards.Award)
        for (const auto& [cls, c] : entry.Class)
          out.push_back(club + "/" + award + "/" + cls + "=" + std::to_string(c.status) + "@" + c.datum);
    return out;
  }
  // The rule stays in force for later requests to that path until the next Script call replaces
  // it.
  void PreCheckReplies(const std::string& body) const { srv.Script({{"/awardprecheck.php", {{"body", body}}}}); }
};

// The id decides how the award text becomes the key. Id 64 cuts "UKPA-64" to "UKPA", while 73 lies
// outside the ranges and keeps "KRV73". CDG takes what follows the dash, so "CDG-WAC" gives "WAC"
// and "CDGWAE" gives an empty key. The class list is split at commas with blanks kept: "A, B"
// marks "A" and " B".
TEST_F(AppliedAwards, MarksEachRecordUnderItsAwardKey) {
  struct Case {
    const char* name;
    int club, awardId;
    const char* classes;
    std::vector<std::string> marks;
  };
  // The last three cases expect no mark at all: an id past the table, an id whose award is not
  // set, and a club number of 10.
  const Case cases[] = {
      {"family range, two classes", Club_KRV, 64, "A,B", {"KRV/UKPA/A=20@20260105", "KRV/UKPA/B=20@20260105"}},
      {"blank after the comma stays", Club_KRV, 64, "A, B", {"KRV/UKPA/ B=20@20260105", "KRV/UKPA/A=20@20260105"}},
      {"between two ranges: own code", Club_KRV, 73, "1", {"KRV/KRV73/1=20@20260105"}},
      {"first of a range", Club_KRV, 132, "CZ1", {"KRV/KRVCZ/CZ1=20@20260105"}},
      {"last of a range", Club_KRV, 146, "CZ2", {"KRV/KRVCZ/CZ2=20@20260105"}},
      {"FT8DMC between ranges", Club_FT8DMC, 82, "x", {"FT8DMC/FT82/x=20@20260105"}},
      {"ERC below the range", Club_ERC, 12, "x", {"ERC/ERC12/x=20@20260105"}},
      {"ERC range start", Club_ERC, 13, "x", {"ERC/DPUE/x=20@20260105"}},
      {"ERC range end", Club_ERC, 25, "x", {"ERC/DPUE/x=20@20260105"}},
      {"ERC above the range", Club_ERC, 26, "x", {"ERC/ERC26/x=20@20260105"}},
      {"CDG prefix removed", Club_CDG, 11, "5", {"CDG/WAC/5=20@20260105"}},
      {"CDG code without dash: empty key", Club_CDG, 12, "5", {"CDG//5=20@20260105"}},
      {"empty class list: one empty class", Club_KRV, 73, "", {"KRV/KRV73/=20@20260105"}},
      {"award id beyond the table", Club_KRV, 400, "1", {}},
      {"award id without an award", Club_KRV, 74, "1", {}},
      {"club outside 0..9", 10, 64, "1", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Marks lists the whole profile, so what an earlier case marked has to go first.
    UserData->Awards.clear();
    MarkAppliedAward(c.club, c.awardId, c.classes, "20260105");
    std::vector<std::string> marks = Marks();
    // The expected lists are written in sorted order; the blank in " B" puts it before "A".
    std::sort(marks.begin(), marks.end());
    EXPECT_EQ(marks, c.marks);
  }
}

// An application is recorded as status 20. A class at 20 or below takes the new status and date,
// so a repeated application moves the date; 21, 22 and 30 keep both. The third field, 7 here, is
// left alone in either case.
TEST_F(AppliedAwards, OnlyStatusesUpToRequestedAreReplaced) {
  for (int64_t before : {0, 10, 11, 12, 20, 21, 22, 30}) {
    SCOPED_TRACE(before);
    UserData->Awards.clear();
    ClassOf("KRV", "KRV73", "1") = _classes{before, "20200101", 7};
    MarkAppliedAward(Club_KRV, 73, "1", "20260105");
    const _classes& c = ClassOf("KRV", "KRV73", "1");
    EXPECT_EQ(c.status, before <= 20 ? 20 : before);
    EXPECT_EQ(c.datum, before <= 20 ? "20260105" : "20200101");
    EXPECT_EQ(c.pos, 7);
  }
}

// The records arrive with the newest one first. Since a class at status 20 takes each later mark's
// date, they have to be applied oldest first: class A gets 20250101, then 20260301, and keeps the
// latter. Applied in the order received, A would end at 20250101.
TEST_F(AppliedAwards, PreCheckMarksInDateOrderWithTheLatestDateLast) {
  // A call sign with a slash shows whether the query encodes it.
  UserData->RazE = "DL1ABC/P";
  PreCheckReplies(R"([{"award_id":64,"class":"A","club_id":0,"datum":"20260301","extra":1},
                      {"award_id":64,"class":"A,B","club_id":0,"datum":"20250101"},
                      {"award_id":"73","class":"1","club_id":0,"datum":"20250101"},
                      {"award_id":11,"class":"5","club_id":1,"datum":"20240101"}])");
  QueryApplicationsHttp();
  EXPECT_EQ(ClassOf("KRV", "UKPA", "A").datum, "20260301");
  EXPECT_EQ(ClassOf("KRV", "UKPA", "B").datum, "20250101");
  EXPECT_EQ(ClassOf("CDG", "WAC", "5").status, 20);
  EXPECT_EQ(UserData->Awards["KRV"].Award.count("KRV73"), 0u) << "an award id sent as text is id 0";
  EXPECT_EQ(Messages(), std::vector<std::string>{});
  // The call sign goes into the query as it stands.
  EXPECT_EQ(Requests(), std::vector<std::string>{"GET /awardprecheck.php?call=DL1ABC/P"});
}

// Only text that fails to parse brings up a message. A page starting with "<!DOCTYPE html>" is
// passed over silently, even with a record inside it, and so is valid JSON that is an object and
// not a list.
TEST_F(AppliedAwards, PreCheckRepliesThatMarkNothing) {
  struct Case {
    const char* name;
    const char* body;
    bool message;  // the JSON reader's error shown
  };
  const Case cases[] = {
      {"empty list", "[]", false},
      {"a web page", "<!DOCTYPE html><html><body>[{\"award_id\":64}]</body></html>", false},
      {"a page in capitals is no page and no JSON", "<HTML><BODY>down</BODY></HTML>", true},
      {"empty body", "", true},
      {"an object", R"({"award_id":64,"class":"A","club_id":0,"datum":"20260301"})", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UserData->Awards.clear();
    PreCheckReplies(c.body);
    QueryApplicationsHttp();
    EXPECT_TRUE(UserData->Awards.empty());
    EXPECT_TRUE(Clubs->PreCheckEntries.empty());
    const std::vector<std::string> shown = Messages();
    // An ASSERT, because shown[0] is read below.
    ASSERT_EQ(shown.size(), c.message ? 1u : 0u);
    if (c.message) {
      EXPECT_NE(shown[0].find("parse error"), std::string::npos) << shown[0];
    }
  }
}

// An award id no integer holds reads as id 0, which is no award: nothing is
// marked (and no cast out of range happens on the way).
TEST_F(AppliedAwards, PreCheckAwardIdsBeyondAnyIntegerMarkNothing) {
  SetAward(Club_KRV, 0, "KRV-SUMMARY");  // what a wrapped or clamped id must not reach either
  // The third id is 2^64 + 64: cut to 64 bits it would be 64, a real award, and would mark class
  // A. The last record is valid and shows that the bad ones do not stop the rest.
  PreCheckReplies(R"([{"award_id":99999999999999999999999,"class":"A","club_id":0,"datum":"20260301"},
                      {"award_id":-1e300,"class":"A","club_id":0,"datum":"20260301"},
                      {"award_id":18446744073709551680,"class":"A","club_id":0,"datum":"20260301"},
                      {"award_id":64,"class":"B","club_id":0,"datum":"20260301"}])");
  QueryApplicationsHttp();
  // Records with an unusable id stay in the list with id 0; they are not dropped.
  ASSERT_EQ(Clubs->PreCheckEntries.size(), 4u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(Clubs->PreCheckEntries[i].award_id, 0) << i;
  std::vector<std::string> marks = Marks();
  EXPECT_EQ(marks, std::vector<std::string>{"KRV/UKPA/B=20@20260301"});
  EXPECT_EQ(Messages(), std::vector<std::string>{});
}

// The first query leaves a record in PreCheckEntries. The failing second one must empty that list
// before anything is marked, or the old record would bring back the class just cleared.
TEST_F(AppliedAwards, UnreachableServerAfterAGoodPreCheckMarksNothing) {
  PreCheckReplies(R"([{"award_id":64,"class":"A","club_id":0,"datum":"20260301"}])");
  QueryApplicationsHttp();
  ASSERT_EQ(ClassOf("KRV", "UKPA", "A").status, 20);
  UserData->Awards.clear();
  // The list is replaced by a single address where no server of this test listens, so there is no
  // other host to fall back on.
  SiteConfig_Reload(srv.WriteConfig({{"ApplicationServerHosts", {"127.0.0.1:1"}}}));
  QueryApplicationsHttp();
  EXPECT_TRUE(UserData->Awards.empty());
  EXPECT_TRUE(Clubs->PreCheckEntries.empty());
  // The two message texts are joined by a line break; the number after the last bar is the style,
  // 48 | 256 = 304.
  EXPECT_EQ(Messages(), std::vector<std::string>{"winerror|msgnoinet\nmsgnoserver|" + std::to_string(48 | 256)});
}

// Award 64 gets class B from three rows and keeps the latest date, 20260301, although that row was
// inserted first. Class A already has status 30 and stays without a date. The row with award -1
// and the row of the other call sign mark nothing. The empty class list gives one empty class, and
// 23:59:59 is cut from the date without moving the day.
TEST_F(AppliedAwards, ApplicationsTableOfTheClubDatabase) {
  TC_NEED_MARIADB();
  StartDatabase();
  UserData->RazE = "DL1ABC";
  ClassOf("KRV", "UKPA", "A").status = 30;
  Sql("INSERT INTO Mails VALUES"
      " ('DL1ABC', 64, 'A,B', 0, '2026-03-01 10:00:00'),"
      " ('DL1ABC', 64, 'B', 0, '2025-01-01 10:00:00'),"
      " ('DL1ABC', 64, 'B', 0, '2026-02-01 10:00:00'),"
      " ('DL1ABC', -1, 'C', 0, '2026-02-01 10:00:00'),"
      " ('DL2XYZ', 73, '1', 0, '2026-02-01 10:00:00'),"
      " ('DL1ABC', 11, '', 1, '2024-05-06 23:59:59');");
  QueryApplications();
  EXPECT_EQ(Marks(), (std::vector<std::string>{"CDG/WAC/=20@20240506", "KRV/UKPA/A=30@", "KRV/UKPA/B=20@20260301"}));
  EXPECT_EQ(Messages(), std::vector<std::string>{});
}

// Unlike the query over HTTP, a failed database connection shows no message box.
TEST_F(AppliedAwards, NoDatabaseConnectionChangesNothingAndSaysNothing) {
  UseDatabaseAt(1);
  QueryApplications();
  EXPECT_TRUE(UserData->Awards.empty());
  EXPECT_EQ(Messages(), std::vector<std::string>{});
}

}  // namespace
