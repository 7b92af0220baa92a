// Granted awards: the award check of one club on the application server
// (stand-in), their record in the profile, auto-exclusion, and the whole
// check-my-awards command against the club database (MariaDB) and its fallbacks.
#include "AwardFixture.h"

#include "net/AwardCheck.h"
#include "profile/Profile.h"

#include <filesystem>

namespace {

// Adds to the shared fixture a way to plant one club's reply on the test server and to read the
// result list back as plain text, so a test can compare the whole list, order included, in one
// expectation.
class AwardCheck : public AwardTest {
 protected:
  // The path is built from the club text and the fixed call DL1ABC, so a test has to check that
  // same call and pass the same club text for its planted reply to be found.
  void Grant(const std::string& club, const std::string& xml) const { srv.Put("/awardcheck/" + club + "/DL1ABC.xml", xml); }
  // Joins the fields of each row with bars: award A-1 of 2025-02-03 with a download count of 0
  // becomes "A-1|2025-02-03|0". The order of the list is kept.
  static std::vector<std::string> Results() {
    std::vector<std::string> out;
    for (const AwardCheckResult& r : Lists->AwardCheckResults)
      out.push_back(r.award + "|" + r.date + "|" + std::to_string(r.down));
    return out;
  }
  static std::string ProfilePath() { return Paths->DataDir + "DL1ABC.json"; }
};

TEST_F(AwardCheck, ReplyOfOneClubIsReadAndCounted) {
  // The rows mix a and b elements, a comment, two spellings of one code that differ only in case,
  // a missing download count and one that is no number. Each of these takes its own path through
  // the reader.
  Grant("CDG", R"(<?xml version="1.0"?><awards>
      <a award="ITU-70" date="2025-01-02" down="0"/>
      <!-- no award -->
      <a award="Vanity-1" date="2025-01-02" down="0"/>
      <a award="vanity-1" date="2025-01-02" down="1"/>
      <b award="A-1" date="2025-02-03" down="0"/>
      <b award="B-1" date="2025-02-03"/>
      <b award="A-1" date="2025-02-03" down="x"/>
    </awards>)");
  CheckAwardsForClub("DL1ABC", "CDG", Club_CDG);
  // Six elements give five rows. "ITU-70" is renamed to "ITU-ALL", "Vanity-1" is dropped while the
  // lower-case "vanity-1" stays, and a download count that is absent or "x" reads as 0.
  EXPECT_EQ(Results(), (std::vector<std::string>{"ITU-ALL|2025-01-02|0", "vanity-1|2025-01-02|1", "A-1|2025-02-03|0",
                                                 "B-1|2025-02-03|0", "A-1|2025-02-03|0"}));
  // ITU-ALL, A, B, A: only a repeat of the code counted just before is passed over.
  EXPECT_EQ(UserData->newAwards[Club_CDG], "4");
  // A count above zero turns the club blue and marks it as checked, but the check button is still
  // yellow after a single club. It has its final colour only after the whole command, as the
  // CheckMyAwards tests show.
  EXPECT_EQ(UserData->imgNewAwards[Club_CDG], Image("CheckBlue"));
  EXPECT_EQ(UserData->checked[Club_CDG], 1);
  EXPECT_EQ(ButtonImage(CheckButtonNumber), Image("CheckYellow"));
  EXPECT_EQ(AwardCheckClubs(), std::vector<std::string>{"club=CDG"});
}

TEST_F(AwardCheck, NewAwardsCountOncePerRunOfOneCode) {
  struct Case {
    const char* name;
    std::vector<AwardCheckResult> rows;
    int64_t count;
  };
  // Rows with a positive download count are skipped and do not end a run. In A(0), A(1), A(0) the
  // first row counts, the second is skipped and the third repeats the code last counted, which
  // gives 1. In A, B, A each row differs from the one counted before it, which gives 3. An empty
  // code in the first row counts as a repeat, and a negative download count is treated as not
  // downloaded.
  const Case cases[] = {
      {"A, B, A none downloaded", {{"A", "", 0}, {"B", "", 0}, {"A", "", 0}}, 3},
      {"three of one code, one not downloaded", {{"A", "", 1}, {"A", "", 0}, {"A", "", 1}}, 1},
      {"three of one code, all downloaded", {{"A", "", 1}, {"A", "", 1}, {"A", "", 1}}, 0},
      {"A, A downloaded, A not", {{"A", "", 0}, {"A", "", 1}, {"A", "", 0}}, 1},
      {"empty code at the start", {{"", "", 0}}, 0},
      {"negative download count", {{"A", "", -1}}, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(CountNewAwards(c.rows), c.count) << c.name;
}

TEST_F(AwardCheck, FailedRepliesTurnTheClubRed) {
  // The ways a check can fail: the server answers with the body of the case, the configured port
  // has no server, or the certificate authority is left out of the configuration so the server's
  // certificate is not accepted.
  enum Road { Reply, NoServer, UntrustedCertificate };
  struct Case {
    const char* name;
    Road road;
    const char* body;
    const char* message;
  };
  // Only the two known sentences reach the user word for word, and whatever else goes wrong is
  // reported as a server failure. The last two cases carry a valid empty reply, so their failure
  // can come only from the connection.
  const Case cases[] = {
      {"server word", Reply, "Could not connect the server!", "Could not connect the server!"},
      {"database word", Reply, "Could not connect the database!", "Could not connect the database!"},
      {"page in capitals", Reply, "<HTML><BODY>Error</BODY></HTML>", "Could not connect the server!"},
      {"broken XML", Reply, "<awards><a award=", "Could not connect the server!"},
      {"empty body", Reply, "", "Could not connect the server!"},
      {"no server", NoServer, "<awards/>", "Could not connect the server!"},
      {"certificate not trusted", UntrustedCertificate, "<awards/>", "Could not connect the server!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Grant("NDG", c.body);
    // The configuration is written afresh for each case, so neither the dead port nor the missing
    // certificate file carries over into the next one.
    SiteConfig_Reload(srv.WriteConfig({{"ApplicationServerHosts", {c.road == NoServer ? "127.0.0.1:1" : srv.Host()}},
                                       {"NetCaFile", c.road == UntrustedCertificate ? "" : standin::CertDir() + "/cert.pem"}}));
    UserData->checked[Club_NDG] = 0;
    // The old count and the old result row are planted so that the expectations below can tell
    // clearing from never having been filled.
    UserData->newAwards[Club_NDG] = "7";
    Lists->AwardCheckResults = {{"X-1", "", 0}};
    CheckAwardsForClub("DL1ABC", "NDG", Club_NDG);
    // Every pass expects exactly one message, which also relies on Messages() emptying the list
    // when it is read.
    EXPECT_EQ(Messages(), std::vector<std::string>{std::string("Error NDG|") + c.message + "|" + std::to_string(16 | 256)});
    EXPECT_EQ(UserData->imgNewAwards[Club_NDG], Image("CheckRed"));
    EXPECT_EQ(UserData->checked[Club_NDG], 0);
    EXPECT_EQ(UserData->newAwards[Club_NDG], "");
    EXPECT_TRUE(Lists->AwardCheckResults.empty());
    EXPECT_TRUE(UserData->Awards.empty()) << "nothing is recorded after a failure";
  }
}

TEST_F(AwardCheck, ClubsOutOfServiceAreNotAsked) {
  // The entry is a comma-separated list of club numbers. NDG is among them, so its check ends
  // before any request is sent.
  Dictionaries->DownClubs["down"] = "2,6";
  UserData->checked[Club_NDG] = 1;
  UserData->newAwards[Club_NDG] = "3";
  CheckAwardsForClub("DL1ABC", "NDG", Club_NDG);
  CheckAwardsForClub("DL1ABC", "", Club_KRV);
  EXPECT_EQ(UserData->imgNewAwards[Club_NDG], Image("CheckRed"));
  EXPECT_EQ(UserData->checked[Club_NDG], 0);
  // The old count survives here, whereas a failed reply clears it. Only the checked mark is taken
  // back, so the club does not pass for fetched.
  EXPECT_EQ(UserData->newAwards[Club_NDG], "3");
  // KRV is not listed; its address ends with an empty club.
  EXPECT_EQ(AwardCheckClubs(), std::vector<std::string>{"club="});
  EXPECT_EQ(UserData->imgNewAwards[Club_KRV], Image("CheckGreen"));
  EXPECT_EQ(UserData->newAwards[Club_KRV], "0");
}

TEST_F(AwardCheck, GrantedCodesSplitIntoAwardAndClass) {
  struct Case {
    const char* code;
    const char* award;  // "" with cls "": neither recorded nor reported
    const char* cls;
  };
  // The split does not always fall at the same dash: "ABC-300-GOLD" keeps the number in the award,
  // "ABCDEF-300-GOLD" moves it into the class, and "WAS-1-X" loses its third part. A backslash in
  // the code is stored as a slash.
  const Case cases[] = {
      {"ABC-300-GOLD", "ABC-300", "GOLD"}, {"ABCDEF-300-GOLD", "ABCDEF", "300-GOLD"}, {"ABC-GOLD", "ABC", "GOLD"},
      {"WAS-1-X", "WAS", "1"},             {"A\\B-1", "A/B", "1"},                   {"RUSM-1", "RUSM", "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    UserData->Awards.clear();
    // The class has to exist beforehand, because CheckMissingNodes updates known classes and adds
    // none. A match raises the status from 20 to 30 and stores the date without dashes, so
    // 2025-12-24 becomes 20251224.
    ClassOf("AGB", c.award, c.cls).status = 20;
    Lists->AwardCheckResults = {{c.code, "2025-12-24", 1}};
    CheckMissingNodes(Club_AGB);
    EXPECT_EQ(ClassOf("AGB", c.award, c.cls).status, 30);
    EXPECT_EQ(ClassOf("AGB", c.award, c.cls).datum, "20251224");
  }
  // Checked once after the loop: had any code been split differently, its node would not have been
  // found and a message would be waiting here.
  EXPECT_EQ(Messages(), std::vector<std::string>{});
}

TEST_F(AwardCheck, MissingNodesAreReportedNotAdded) {
  // This name differs from the call sign on purpose, since the message has to build the file name
  // from this field.
  UserData->ZizIreri = "DL1ABC_P";
  ClassOf("AGB", "WAS", "1").status = 10;
  // The first four codes have no node either, yet they are passed over in silence. WAS-2 lacks
  // only its class and NEW-1 lacks the whole award; both are reported in one message, in the order
  // of the rows.
  Lists->AwardCheckResults = {{"KRVAA-1", "", 0}, {"ETPA-1", "", 0}, {"FAA-1", "", 0}, {"RUDX-1", "", 0},
                              {"WAS-1", "2025-01-01", 0}, {"WAS-2", "2025-01-01", 0}, {"NEW-1", "2025-01-01", 0}};
  CheckMissingNodes(Club_AGB);
  EXPECT_EQ(ClassOf("AGB", "WAS", "1").status, 30);
  // count() is used because indexing the map would create the very entry whose absence is being
  // checked.
  EXPECT_EQ(UserData->Awards["AGB"].Award["WAS"].Class.count("2"), 0u);
  EXPECT_EQ(UserData->Awards["AGB"].Award.count("KRVAA"), 0u);
  EXPECT_EQ(Messages(), std::vector<std::string>{"winerror|The WAS-2,NEW-1 nodes are missing in your DL1ABC_P.json!\n"
                                                 "You should delete the file and restart TRCK.|" +
                                                 std::to_string(16 | 256)});
  // A single missing code switches the wording from "nodes are" to "node is".
  Lists->AwardCheckResults = {{"NEW-1", "", 0}};
  CheckMissingNodes(Club_AGB);
  EXPECT_EQ(Messages(), std::vector<std::string>{"winerror|The NEW-1 node is missing in your DL1ABC_P.json!\n"
                                                 "You should delete the file and restart TRCK.|" +
                                                 std::to_string(16 | 256)});
}

TEST_F(AwardCheck, AutoExclusionDeselectsFullyReceivedAwards) {
  UserData->RazE = "DL1ABC";
  SetAward(Club_AGB, 20, "FULL");
  SetAward(Club_AGB, 21, "PART");
  SetAward(Club_CDG, 30, "CDG-WAC");
  SetAward(Club_KRV, 132, "KRVCZ");
  SetAward(Club_KRV, 140, "CZ7");
  // Two panel entries share one name, which shows further down that the search by name stops at
  // the first of them.
  SetAward(Club_KRV, 67, "BQPA-A");
  SetAward(Club_KRV, 68, "BQPA-A");
  for (const char* cls : {"1", "2", "3"}) ClassOf("AGB", "FULL", cls).status = 30;
  ClassOf("AGB", "PART", "1").status = 30;
  ClassOf("AGB", "PART", "2").status = 30;
  ClassOf("AGB", "PART", "3").status = 20;
  // Indexing creates an award without classes. It must not count as fully received merely because
  // none of its classes is open.
  UserData->Awards["AGB"].Award["EMPTY"];
  ClassOf("CDG", "WAC", "1").status = 30;

  // With the option off, neither the deselection nor the profile file may come into being,
  // although FULL already qualifies.
  UserData->AutoExclude = 0;
  ExcludeReceivedAwards(Club_AGB);
  EXPECT_TRUE(UserData->Status.empty());
  EXPECT_FALSE(std::filesystem::exists(ProfilePath()));

  ASSERT_EQ(WriteUserProfileFile(*UserData), 1);  // the operator's profile, as it was loaded
  UserData->AutoExclude = 1;
  ExcludeReceivedAwards(Club_AGB);
  ExcludeReceivedAwards(Club_CDG);
  // All three classes of FULL stand at 30, so it is deselected both in the profile and on its
  // panel. PART has one class at 20 and stays selected.
  EXPECT_EQ(UserData->Status["8"].ex["FULL"].Status, 1);
  EXPECT_EQ(UserData->Status["8"].ex.count("PART"), 0u);
  EXPECT_EQ(UserData->Status["8"].ex.count("EMPTY"), 0u);
  EXPECT_EQ(Clubs->AwardPanels[Club_AGB][20].check, 1);
  EXPECT_EQ(Clubs->AwardPanels[Club_AGB][21].check, 0);
  // The panel and the deselection use "CDG-WAC" while the profile node is just "WAC", so for this
  // club the prefix has to be put in front before the names are compared.
  EXPECT_EQ(UserData->Status["1"].ex["CDG-WAC"].Status, 1);
  EXPECT_EQ(Clubs->AwardPanels[Club_CDG][30].check, 1);

  // KRVCZ: a received "CZ" class is an award of its own; five others make the family's first entry.
  UserData->Status["0"].ex["CZ7"].AwdsIndex = 140;
  ClassOf("KRV", "KRVCZ", "CZ7").status = 30;
  // Together with CZ7 five classes now stand at 30, but CZ7 does not count towards the family.
  // Only class "e", added later, makes the fifth.
  for (const char* cls : {"a", "b", "c", "d"}) ClassOf("KRV", "KRVCZ", cls).status = 30;
  ClassOf("KRV", "BQPA", "BQPA-A").status = 30;
  ExcludeReceivedAwards(Club_KRV);
  EXPECT_EQ(Clubs->AwardPanels[Club_KRV][140].check, 1);
  EXPECT_EQ(UserData->Status["0"].ex.count("KRVCZ"), 0u) << "four classes are not five";
  EXPECT_EQ(Clubs->AwardPanels[Club_KRV][67].check, 1);
  EXPECT_EQ(Clubs->AwardPanels[Club_KRV][68].check, 0) << "only the first entry named like the class";
  ClassOf("KRV", "KRVCZ", "e").status = 30;
  ExcludeReceivedAwards(Club_KRV);
  EXPECT_EQ(UserData->Status["0"].ex["KRVCZ"].Status, 1);
  EXPECT_EQ(Clubs->AwardPanels[Club_KRV][132].check, 1);

  // The profile file holds the deselection.
  _userdata_ stored;
  // Reading into a separate structure proves that the values came from the file and not from the
  // live profile.
  ASSERT_EQ(ReadUserProfileFile("DL1ABC", stored), 1);
  EXPECT_EQ(stored.Status["8"].ex["FULL"].Status, 1);
  EXPECT_EQ(stored.Awards["KRV"].Award["KRVCZ"].Class["e"].status, 30);
}

// The whole command against the club database.
TEST_F(AwardCheck, CheckMyAwardsFromTheClubDatabase) {
  TC_NEED_MARIADB();
  StartDatabase();
  UserData->RazE = "DL1ABC";
  UserData->AutoExclude = 1;
  ASSERT_EQ(WriteUserProfileFile(*UserData), 1);  // the operator's profile, as it was loaded
  SetAward(Club_KRV, 20, "DXCC");
  SetAward(Club_KRV, 64, "UKPA-64");
  SetAward(Club_CDG, 30, "CDG-WAC");
  // Both DXCC classes start below 30 and each has a grant in the table, so the award becomes
  // complete. WAC's class 3 has no grant and keeps its 12, which leaves that award incomplete.
  ClassOf("KRV", "DXCC", "100").status = 10;
  ClassOf("KRV", "DXCC", "200").status = 20;
  ClassOf("CDG", "WAC", "1").status = 10;
  ClassOf("CDG", "WAC", "2").status = 11;
  ClassOf("CDG", "WAC", "3").status = 12;
  // DXCC-300 differs in the last column and DXCC-400 belongs to another call. If either were read,
  // it would raise KRV's count or show up as a missing node. Dropping AwardBCS makes that one
  // query fail while the connection itself works.
  Sql("INSERT INTO Mails VALUES ('DL1ABC', 64, 'A', 0, '2026-01-05 08:00:00');"
      "INSERT INTO `Award` VALUES ('DXCC-100', '2025-03-01', 0, 'DL1ABC', 0), ('DXCC-200', '2025-03-02', 1, 'DL1ABC', 0),"
      " ('VORED-UDAVA', '2025-03-03', 0, 'DL1ABC', 0), ('DXCC-300', '2025-03-03', 0, 'DL1ABC', 1),"
      " ('DXCC-400', '2025-03-03', 0, 'DL2XYZ', 0);"
      "INSERT INTO AwardCDG VALUES ('WAC-1', '2025-04-01', 0, 'DL1ABC', 0), ('WAC-2', '2025-04-01', 0, 'DL1ABC', 0),"
      " ('VORED-UDAVA', '2025-04-01', 0, 'DL1ABC', 0);"
      "DROP TABLE AwardBCS;");
  // Answers are used up in the order they are pushed, so the one for the missing-node message must
  // come before the 6, which agrees to the download question.
  Requester_PushAnswer("1");  // the missing-node message of CDG's VORED-UDAVA row
  Requester_PushAnswer("6");
  CheckMyAwards();

  EXPECT_EQ(ClassOf("KRV", "UKPA", "A").status, 20) << "applied-for awards come first";
  EXPECT_EQ(ClassOf("KRV", "DXCC", "100").status, 30);
  EXPECT_EQ(ClassOf("KRV", "DXCC", "100").datum, "20250301");
  EXPECT_EQ(ClassOf("KRV", "DXCC", "200").status, 30);
  EXPECT_EQ(UserData->Status["0"].ex["DXCC"].Status, 1);
  EXPECT_EQ(UserData->Awards["KRV"].Award.count("VORED"), 0u) << "KRV's VORED-UDAVA rows are not read";
  EXPECT_EQ(ClassOf("CDG", "WAC", "3").status, 12);
  EXPECT_EQ(UserData->Status["1"].ex.count("CDG-WAC"), 0u) << "two of three classes received";

  // Only DXCC-100 counts as new, since DXCC-200 was already downloaded. Its status still rises to
  // 30, because receiving an award and downloading it are tracked apart.
  EXPECT_EQ(UserData->newAwards[Club_KRV], "1");
  EXPECT_EQ(UserData->newAwards[Club_CDG], "3") << "WAC-1, WAC-2 and CDG's own VORED-UDAVA row";
  EXPECT_EQ(UserData->newAwards[Club_NDG], "0");
  EXPECT_EQ(UserData->imgNewAwards[Club_KRV], Image("CheckBlue"));
  EXPECT_EQ(UserData->imgNewAwards[Club_NDG], Image("CheckGreen"));
  // A failed query is no success: the club is red and not taken for fetched.
  EXPECT_EQ(UserData->imgNewAwards[Club_BCS], Image("CheckRed"));
  EXPECT_EQ(UserData->checked[Club_BCS], 0);
  EXPECT_EQ(UserData->newAwards[Club_BCS], "");
  // 30MDG takes no part.
  EXPECT_EQ(UserData->imgNewAwards[Club_30MDG], Image("CheckGrey"));
  EXPECT_EQ(UserData->newAwards[Club_30MDG], "");
  EXPECT_EQ(ButtonImage(CheckButtonNumber), Image("CheckBlue"));
  EXPECT_EQ(ButtonImage(StarButtonNumber()), Image("Stargrey"));
  EXPECT_TRUE(AwardCheckClubs().empty()) << "the application server is not asked";

  EXPECT_EQ(Messages(), (std::vector<std::string>{
                            "winerror|The VORED-UDAVA node is missing in your DL1ABC.json!\n"
                            "You should delete the file and restart TRCK.|" + std::to_string(16 | 256),
                            "Download awards|A new award of KRV is ready.\n\n"
                            "3 new awards of CDG are ready.|" + std::to_string(0x40 | 4 | 0x100)}));
  // One page is opened for each club that has new awards, in the order of the clubs in the
  // message.
  EXPECT_EQ(opened, (std::vector<std::string>{"https://awards.example.org/krv.php?call=DL1ABC&id=id42",
                                              "https://awards.example.org/cdg.php?call=DL1ABC&id=id42"}));
  _userdata_ stored;
  ASSERT_EQ(ReadUserProfileFile("DL1ABC", stored), 1);
  EXPECT_EQ(stored.Awards["KRV"].Award["DXCC"].Class["100"].status, 30);

  // Once KRV has been fetched, the command does nothing until the profile is applied again.
  opened.clear();
  // The grey image serves as a marker: a second full run would paint NDG green again.
  UserData->imgNewAwards[Club_NDG] = Image("CheckGrey");
  CheckMyAwards();
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(UserData->imgNewAwards[Club_NDG], Image("CheckGrey"));
  EXPECT_EQ(Messages(), std::vector<std::string>{});
}

// Without a reachable club database every club but 30MDG asks the application
// server in turn; an outdated program turns every club red.
TEST_F(AwardCheck, ClosedDatabasePortFallsBackToTheApplicationServer) {
  // Nothing is expected to listen on port 1, so the connection to the database fails and the
  // fallback takes over.
  UseDatabaseAt(1);
  ProgramState->SWVInt = "";
  Grant("YB6DXC", R"(<awards><a award="WAE-1" date="2025-01-01" down="0"/></awards>)");
  UserData->Awards["YB6DXC"].Award["WAE"].Class["1"].status = 10;
  // The 7 declines the download question, so the new award is announced but no page is opened.
  Requester_PushAnswer("7");
  CheckMyAwards();
  EXPECT_EQ(AwardCheckClubs(), (std::vector<std::string>{"club=", "club=CDG", "club=NDG", "club=BCS", "club=YB6DXC",
                                                         "club=FT8DMC", "club=ERC", "club=AGB", "club=FT4DMC"}));
  EXPECT_EQ(ClassOf("YB6DXC", "WAE", "1").status, 30);
  // Red images do not mean that the replies were thrown away: the grant above is recorded, and KRV
  // is marked as checked.
  EXPECT_EQ(UserData->checked[Club_KRV], 1);
  for (int club = 0; club < ClubCount; ++club) EXPECT_EQ(UserData->imgNewAwards[static_cast<size_t>(club)], Image("CheckRed"));
  EXPECT_EQ(ButtonImage(CheckButtonNumber), Image("CheckRed"));
  // The message shows the club as VA6_DAD/AR, although the request and the profile use YB6DXC.
  EXPECT_EQ(Messages(), std::vector<std::string>{"Download awards|A new award of VA6_DAD/AR is ready.|" +
                                                 std::to_string(0x40 | 4 | 0x100)});
  EXPECT_TRUE(opened.empty()) << "No opens no page";
}

// With a proxy nothing goes to the database: applications and grants come through the proxy.
TEST_F(AwardCheck, WithAProxyEverythingGoesThroughTheApplicationServer) {
  TC_NEED_MARIADB();
  // The database is running and holds matching rows, so their absence from the profile proves that
  // it was not asked, not that it could not be reached.
  StartDatabase();
  UserData->RazE = "DL1ABC";
  SetAward(Club_KRV, 64, "UKPA-64");
  SetAward(Club_KRV, 73, "KRV73");
  Sql("INSERT INTO Mails VALUES ('DL1ABC', 73, '1', 0, '2026-01-05 08:00:00');"
      "INSERT INTO AwardCDG VALUES ('WAC-1', '2025-04-01', 0, 'DL1ABC', 0);");
  // This answer is the only source of the application for award 64, class A. The row for award 73
  // exists only in the database and must not appear.
  srv.Script({{"/awardprecheck.php", {{"body", R"([{"award_id":64,"class":"A","club_id":0,"datum":"20260301"}])"}}}});
  UserData->UseProxy = 1;
  UserData->ProxyType = 0;
  UserData->ProxyServer = "127.0.0.1";
  UserData->ProxyPort = std::to_string(srv.proxyPort);
  CheckMyAwards();
  EXPECT_EQ(ClassOf("KRV", "UKPA", "A").status, 20);
  EXPECT_EQ(UserData->Awards["KRV"].Award.count("KRV73"), 0u);
  EXPECT_EQ(UserData->Awards.count("CDG"), 0u);
  EXPECT_EQ(AwardCheckClubs().size(), 9u);
  size_t tunnels = 0;
  // Each comparison adds 0 or 1. A CONNECT request shows that traffic really passed through the
  // proxy; one is enough, as a connection may serve several requests.
  for (const auto& r : srv.Requests()) tunnels += r["method"] == "CONNECT";
  EXPECT_GE(tunnels, 1u);
  EXPECT_EQ(UserData->newAwards[Club_CDG], "0");
}

}  // namespace
