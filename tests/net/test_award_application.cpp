// Award applications: the award fields, the form and its post to the six
// application servers of the stand-in (one listener each).
#include "net/AwardApplication.h"

#include "NetFixture.h"
#include "core/Constants.h"
#include "core/Utilities.h"

#include <functional>

namespace {

// Filled by the callback given to SubmitAwardApplication. It is global because RecordThanks is a
// plain function with nowhere else to keep state; tests that submit several times clear it in
// between.
std::vector<std::string> g_thanked;
int RecordThanks(const std::string& award) {
  g_thanked.push_back(award);
  return 0;
}

// Creates the club, award and class on the way if they are missing and leaves the other class
// fields at their defaults.
void SetClass(const std::string& club, const std::string& award, const std::string& cls, int64_t status) {
  UserData->Awards[club].Award[award].Class[cls].status = status;
}

// The club is its number as text, such as "6" for FT8DMC, and awards is a list separated by
// commas.
man Manager(int64_t id, const std::string& club, const std::string& awards, const std::string& email) {
  man m;
  m.ID = id;
  m.krvcdg = club;
  m.Awards = awards;
  m.email = email;
  return m;
}

}  // namespace

// Gives the program six servers that can be told apart in the log, a table of 150 awards per club
// and a user whose details pass the checks, so that a test only has to spoil the one thing it is
// about.
class AwardApplicationTest : public NetTest {
 protected:
  // Set in the constructor because NetTest::SetUp hands serverArgs to Start. This replaces the
  // default "--proxy".
  AwardApplicationTest() { serverArgs = {"--listeners", "6"}; }

  void SetUp() override {
    NetTest::SetUp();
    // A failed ASSERT in the base leaves only the base function, so without this line the set-up
    // would go on with no server running.
    if (HasFatalFailure()) return;
    // ListenerHost below throws for a listener that is not there; this gives a readable failure
    // instead.
    ASSERT_EQ(srv.listenerPorts.size(), 6u);
    nlohmann::json hosts = nlohmann::json::array();
    for (size_t k = 1; k <= 6; ++k) hosts.push_back(srv.ListenerHost(k));
    // Writes the same configuration file a second time, now with the six hosts in listener order,
    // and makes the program read it again.
    SiteConfig_Reload(srv.WriteConfig({{"ApplicationServerHosts", hosts}, {"ManagerMailDomain30MDG", "30mdg.test"}}));
    // The position is the club number: KRV is 0, 30MDG is 5 and FT4DMC is 9, the same numbers that
    // index AwardPanels.
    const char* codes[] = {"KRV", "CDG", "NDG", "BCS", "YB6DXC", "30MDG", "FT8DMC", "ERC", "AGB", "FT4DMC"};
    for (int c = 0; c < ClubCount; ++c) Clubs->ClubCodes[static_cast<size_t>(c)].code = codes[c];
    Clubs->AwardPanels.assign(ClubCount, std::vector<panel>(150));
    // The highest index of the 150 rows above; the two have to be changed together.
    ProgramState->award_max = 149;
    ProgramState->UED = "1700000000";
    ProgramState->OSVersion = "Linux 6.1";
    UserData->Email = "op@example.org";
    UserData->FullName = "Otto Operator";
    UserData->KRVNr = "1234";
    for (const char* key : {"[messages]_msgoutdate", "[messages]_msgno3server", "[messages]_msgno3server1",
                            "[messages]_email0"})
      Dictionaries->LangTexts[key] = std::string(key).substr(std::string(key).find('_') + 1);
    Dictionaries->LangTexts["[messages]_msgtransfer"] = "Sending XX ...";
    g_thanked.clear();
  }

  // Award index of club with text award, a report and a manager in charge of it.
  void Award(int club, int64_t index, const std::string& text, const std::string& report = "report") {
    // Also makes this club the current one, which Submit relies on. Every call adds one more
    // manager and removes none, so a loop that calls this has to clear Managers first.
    UserData->krvcdg = club;
    panel& p = Clubs->AwardPanels[static_cast<size_t>(club)][static_cast<size_t>(index)];
    p.award = text;
    p.Text["0"] = report;
    Clubs->Managers.push_back(Manager(77, std::to_string(club), text, "manager@example.org"));
  }

  // The application of award index of the current club with the fields the
  // award table gives now (an index outside the table: none).
  static int Submit(int64_t index) {
    const int club = static_cast<int>(UserData->krvcdg);
    const auto& row = Clubs->AwardPanels[static_cast<size_t>(club)];
    // An index outside the table must still reach SubmitAwardApplication, whose refusal is under
    // test. Only the building of the fields, which looks the award up, is skipped.
    const bool inTable = index >= 0 && static_cast<size_t>(index) < row.size();
    const ApplicationAwardFields fields = inTable ? BuildApplicationAwardFields(club, index) : ApplicationAwardFields{};
    return SubmitAwardApplication(club, index, fields, RecordThanks);
  }

  // Listeners (1-6) that received a post, in order.
  std::vector<std::string> Tried() const {
    std::vector<std::string> out;
    // The log names the listener as "listener3"; cutting the 8 letters of "listener" leaves "3".
    // Requests other than posts do not count.
    for (const auto& r : srv.Requests())
      if (r["method"] == "POST") out.push_back(r["via"].get<std::string>().substr(8));
    return out;
  }
  std::vector<nlohmann::json> Posts() const {
    std::vector<nlohmann::json> out;
    for (const auto& r : srv.Requests())
      if (r["method"] == "POST") out.push_back(r);
    return out;
  }
};

// ---------------------------------------------------------------- award fields

TEST_F(AwardApplicationTest, AwardFieldsFollowTheClubAndFamilyRules) {
  // The club and the index choose the rule; the award text, the class statuses and the managers
  // supply the values. Statuses 10, 11 and 12 count as reached and are sent as classes, 20 and 30
  // are not sent again. Each case builds just the state its rule looks at.
  struct Case {
    const char* name;
    int club;
    int64_t index;
    const char* text;
    std::function<void()> setUp;
    ApplicationAwardFields want;
  };
  // The expected values are award key, manager id, classes, manager mail and report. A manager id
  // of "-1" means that none was found.
  const Case cases[] = {
      {"krv family reached", Club_KRV, 64, "UKPA-EU",
       [] {
         // The award key stays "UKPA-EU", but the class and the manager are looked up under the
         // family "UKPA", here the second name in the manager's list.
         SetClass("KRV", "UKPA", "UKPA-EU", 11);
         Clubs->Managers.push_back(Manager(7, "0", "BQPA,UKPA", "ukpa@example.org"));
       },
       {"UKPA-EU", "7", "UKPA-EU", "ukpa@example.org", "rep"}},
      {"krv family already requested", Club_KRV, 64, "UKPA-EU", [] { SetClass("KRV", "UKPA", "UKPA-EU", 20); },
       {"UKPA-EU", "-1", "", "", "rep"}},
      {"ft8dmc five-band rule", Club_FT8DMC, 70, "WAS-5B",
       [] {
         // Only classes of the 5BAND kind are looked at. 5BAND-A is reached and sent, 5BAND-B is
         // past that with 30, and WAS-20M is reached but belongs to a single band.
         SetClass("FT8DMC", "WAS", "5BAND-A", 10);
         SetClass("FT8DMC", "WAS", "5BAND-B", 30);
         SetClass("FT8DMC", "WAS", "WAS-20M", 12);
         Clubs->Managers.push_back(Manager(9, "6", "WAZ,WAS", "was@example.org"));
       },
       {"WAS", "9", "5BAND-A", "was@example.org", "rep"}},
      {"ft8dmc single rule names the family", Club_FT8DMC, 72, "WAS-40M",
       [] { SetClass("FT8DMC", "WAS", "WAS-40M", 10); }, {"WAS", "-1", "WAS-40M", "", "rep"}},
      {"krvcz whole award lists every reached class", Club_KRV, 132, "KRVCZ",
       [] {
         // A and B are reached and joined to "A,B"; C has been requested already and is left out.
         SetClass("KRV", "KRVCZ", "A", 10);
         SetClass("KRV", "KRVCZ", "B", 12);
         SetClass("KRV", "KRVCZ", "C", 20);
       },
       {"KRVCZ", "-1", "A,B", "", "rep"}},
      {"krvcz single entry names the last reached class", Club_KRV, 140, "KRVCZ-5",
       [] {
         // The same two reached classes as for the whole award, but index 140 sends a single one,
         // the last: "B".
         SetClass("KRV", "KRVCZ", "A", 10);
         SetClass("KRV", "KRVCZ", "B", 12);
       },
       {"KRVCZ-5", "-1", "B", "", "rep"}},
      {"cdg text without dash", Club_CDG, 20, "CDGAWARD", [] {}, {"", "-1", "", "", "rep"}},
      {"cdg key between the dashes", Club_CDG, 20, "CDG-dld-100",
       [] {
         // The id and the mail come from two searches. The id needs the exact "dld" and finds
         // manager 3; the mail is searched in capitals and finds manager 4 under "DLD".
         SetClass("CDG", "dld", "x", 10);
         Clubs->Managers.push_back(Manager(3, "1", "dld", "low@example.org"));
         Clubs->Managers.push_back(Manager(4, "1", "DLD", "up@example.org"));
       },
       {"dld", "3", "x", "up@example.org", "rep"}},
      {"blank after the comma does not match", Club_FT8DMC, 90, "WAS",
       [] { Clubs->Managers.push_back(Manager(5, "6", "WAZ, WAS", "m@example.org")); }, {"WAS", "-1", "", "", "rep"}},
      {"empty manager club counts as KRV, earlier manager wins", Club_KRV, 90, "DXCC",
       [] {
         // Both managers match, the first through its empty club; the search stops at the first
         // match for the id as well as for the mail.
         Clubs->Managers.push_back(Manager(1, "", "DXCC", "first@example.org"));
         Clubs->Managers.push_back(Manager(2, "0", "DXCC", "second@example.org"));
       },
       {"DXCC", "1", "", "first@example.org", "rep"}},
      {"krv lower-case award finds the mail only", Club_KRV, 90, "waz-x",
       [] { Clubs->Managers.push_back(Manager(6, "0", "WAZ-X", "w@example.org")); },
       {"waz-x", "-1", "", "w@example.org", "rep"}},
      {"yb6dxc keeps the case for the mail", Club_YB6DXC, 20, "waz-x",
       [] { Clubs->Managers.push_back(Manager(6, "4", "WAZ-X", "w@example.org")); }, {"waz-x", "-1", "", "", "rep"}},
      {"30mdg mail from the award and the setting", Club_30MDG, 20, "MDG-1",
       [] { Clubs->AwardPanels[5][20].Text["email"] = "awards"; },
       {"MDG-1", "-1", "", "awards@30mdg.test", "rep"}},
      {"30mdg without a local part", Club_30MDG, 20, "MDG-1", [] {}, {"MDG-1", "-1", "", "@30mdg.test", "rep"}},
      {"ft4dmc 42 drops every comma", Club_FT4DMC, 42, "F4",
       [] { Clubs->AwardPanels[9][42].Text["0"] = "1,234 QSOs, ok"; }, {"F4", "-1", "", "", "1234 QSOs ok"}},
      {"mmpa sends the zone report", Club_KRV, 10, "MMPA-10",
       [] {
         // This award takes its report from Text["1"], so "zones" is sent and not the "rep" in
         // Text["0"]. Class 30 has status 0 and is left out, which gives "10,20".
         Clubs->AwardPanels[0][10].Text["1"] = "zones";
         SetClass("KRV", "MMPA", "10", 10);
         SetClass("KRV", "MMPA", "20", 11);
         SetClass("KRV", "MMPA", "30", 0);
       },
       {"MMPA", "-1", "10,20", "", "zones"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UserData->Awards.clear();
    Clubs->Managers.clear();
    // Also wipes what an earlier case wrote into its panel, such as a mail name or a second
    // report.
    Clubs->AwardPanels.assign(ClubCount, std::vector<panel>(150));
    UserData->krvcdg = c.club;
    panel& p = Clubs->AwardPanels[static_cast<size_t>(c.club)][static_cast<size_t>(c.index)];
    p.award = c.text;
    p.Text["0"] = "rep";
    // Runs after the defaults are in place, because some cases overwrite the report or add to the
    // panel; run earlier, their values would be lost.
    c.setUp();
    const ApplicationAwardFields f = BuildApplicationAwardFields(c.club, c.index);
    EXPECT_EQ(f.AwardKey, c.want.AwardKey);
    EXPECT_EQ(f.ManagerId, c.want.ManagerId);
    EXPECT_EQ(f.Classes, c.want.Classes);
    EXPECT_EQ(f.ManagerEmail, c.want.ManagerEmail);
    EXPECT_EQ(f.ResultText, c.want.ResultText);
  }
}

// Building the fields is not a pure read: looking up a class that is not in the profile adds it
// with status 0. The award and class are read with at(), which, unlike [], would not add them
// itself and so hide a missing entry.
TEST_F(AwardApplicationTest, BuildingTheFieldsAddsTheMissingAwardEntries) {
  UserData->krvcdg = Club_KRV;
  Clubs->AwardPanels[0][64].award = "UKPA-EU";
  BuildApplicationAwardFields(Club_KRV, 64);
  ASSERT_EQ(UserData->Awards.count("KRV"), 1u);
  const auto& award = UserData->Awards["KRV"].Award;
  ASSERT_EQ(award.count("UKPA"), 1u);
  EXPECT_EQ(award.at("UKPA").Class.at("UKPA-EU").status, 0);
}

// A club with its own number uses that one. NDG and FT8DMC fall back to the KRV number, and FT8DMC
// sends five zeros when that is empty too. 30MDG and ERC give no line at all here, whereas KRV
// keeps its label even in front of an empty number.
TEST_F(AwardApplicationTest, ClubNumberLines) {
  struct Case {
    const char* name;
    int club;
    std::function<void()> setUp;
    const char* want;
  };
  const Case cases[] = {
      {"krv", Club_KRV, [] {}, "KRV NUMBER:\t1234"},
      {"cdg own number", Club_CDG, [] { UserData->CDGNr = "77"; }, "CDG NUMBER:\t77"},
      {"ndg falls back to krv", Club_NDG, [] {}, "KRV NUMBER:\t1234"},
      {"30mdg without number", Club_30MDG, [] {}, ""},
      {"ft8dmc zeros", Club_FT8DMC, [] { UserData->KRVNr.clear(); }, "FT8DMC NUMBER:\t00000"},
      {"ft8dmc krv", Club_FT8DMC, [] {}, "KRV NUMBER:\t1234"},
      {"erc empty", Club_ERC, [] {}, ""},
      {"agb own", Club_AGB, [] { UserData->AGBNr = "5"; }, "AGB NUMBER:\t5"},
      {"krv empty number", Club_KRV, [] { UserData->KRVNr.clear(); }, "KRV NUMBER:\t"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cases clear or set these numbers, so each one starts again from a KRV number alone.
    UserData->KRVNr = "1234";
    UserData->CDGNr = UserData->AGBNr = "";
    c.setUp();
    EXPECT_EQ(ApplicationClubNumberLine(c.club), c.want);
  }
}

// ---------------------------------------------------------------- submission

TEST_F(AwardApplicationTest, ThePostCarriesEveryValueEncodedOnItsOwn) {
  // The award text holds a blank, "&" and "=". Sent as they are, the last two would split the form
  // into other fields.
  Award(Club_30MDG, 20, "MDG A&B=1");
  Clubs->AwardPanels[5][20].Text["email"] = "awards";
  // For 30MDG the call sign, the name and the used calls come from these fields of their own; the
  // general call sign DL1ABC must not show up in the body.
  UserData->RazE30MDG = "DL1ABC/P";
  UserData->Name30MDG = "Jörg+Ann";
  UserData->PreCS30MDG = "DA0X";
  ASSERT_EQ(Submit(20), 1);
  const auto posts = Posts();
  ASSERT_EQ(posts.size(), 1u);
  // A blank becomes %20, so a plus sign has to be sent as %2B, and the umlaut is sent as its two
  // UTF-8 bytes. The report is followed by lines with program and system, each ended by %0D%0A.
  // KRVNUMBER is empty although the user has a number, as this club has no number line.
  const std::string want =
      "KRVAWARDS=MDG%20A%26B%3D1&CALLSIGN=DL1ABC%2FP&MDGNAME=J%C3%B6rg%2BAnn&FULLNAME=Otto%20Operator"
      "&KRVNUMBER=&VALIDEMAIL=op%40example.org&OS=WIN&MAN_MAIL=awards%4030mdg.test&MAN_ID=77&CLUB_ID=5"
      "&AWARD_ID=20&CLASS=&RESULT=report%0D%0A-%20Trophycheck%20%2864%29%20V2.7.32%20%28" +
      PercentEncode(PackDateText("1700000000")) +
      "%29%20-%0D%0A-%20Linux%206.1%20-%0D%0A&VERSION=2.7.32&USEDCALLS=DA0X";
  EXPECT_EQ(posts[0]["body"], want);
  // The length counts the encoded bytes that are sent, not the characters of the original values.
  EXPECT_EQ(posts[0]["headers"]["content-length"], std::to_string(want.size()));
  EXPECT_EQ(posts[0]["headers"]["content-type"], "application/x-www-form-urlencoded");
  EXPECT_EQ(posts[0]["path"], "/awdapp/process.php");
  // The callback receives the award text as it was before encoding.
  EXPECT_EQ(g_thanked, std::vector<std::string>{"MDG A&B=1"});
  // A club other than 30MDG sends no name field.
  srv.ClearRequests();
  // Switches the current club to KRV; the log was emptied before, so the first post found below is
  // this second application.
  Award(Club_KRV, 90, "DXCC");
  ASSERT_EQ(Submit(90), 1);
  const std::string body = Posts().at(0)["body"];
  EXPECT_EQ(body.find("MDGNAME"), std::string::npos);
  // The bars of "&" on both sides make sure that the whole value is the general call sign, not the
  // DL1ABC/P kept for 30MDG.
  EXPECT_NE(body.find("&CALLSIGN=DL1ABC&"), std::string::npos);
}

// A reply with a known word ends the search, either with success or with a message; an unknown
// reply moves on to the next server. The words depend on case, and a thank-you is looked for
// before the error words, so "Problem? Thank you" succeeds.
TEST_F(AwardApplicationTest, ReplyWordsDecideResultMessageAndNextServer) {
  struct Case {
    const char* name;
    std::vector<nlohmann::json> rules;  // listener 1, 2, ... (missing: the stand-in's confirmation)
    int result;
    std::string message;  // "" : none
    std::vector<std::string> tried;
  };
  auto body = [](const std::string& text) { return nlohmann::json{{"body", text}}; };
  // The server gives no reply at all here, which is handled differently from a reply that is not
  // understood.
  const nlohmann::json drop = {{"drop", true}};
  // If a server does not answer, the reply before it is judged once more. At the third server that
  // is "x2", which is unknown, so the fourth is tried and confirms; at the first server there is
  // no earlier reply and the attempt ends without a message. The time-out text has to match
  // exactly: one blank at its end makes it an unknown reply. After six unknown replies the message
  // quotes the last, "r6".
  const Case cases[] = {
      {"thank", {body("Thank you")}, 1, "", {"1"}},
      {"danke", {body("Danke schoen")}, 1, "", {"1"}},
      {"thank in lower case is no word", {body("thank you")}, 1, "", {"1", "2"}},
      {"thank beats problem", {body("Problem? Thank you")}, 1, "", {"1"}},
      {"outdated", {body("Outdated program")}, 0, "winerror|msgoutdate", {"1"}},
      {"problem", {body("A Problem here")}, 0, "winerror|A Problem here", {"1"}},
      {"database error", {body("DB-Error 7")}, 0, "winerror|DB-Error 7", {"1"}},
      {"mailer fault", {body("Mailer Fault")}, 0, "winerror|Mailer Fault", {"1"}},
      {"status line", {body("HTTP/1.1 500 Oops")}, 0, "winerror|HTTP/1.1 500 Oops", {"1"}},
      {"gateway time-out", {body("HTTP 504 - Gateway Timeout")}, 0, "winerror|Server Timeout", {"1"}},
      {"gateway time-out with a blank", {body("HTTP 504 - Gateway Timeout ")}, 1, "", {"1", "2"}},
      {"error page leads on", {{{"status", 500}, {"body", "<p>down</p>"}}}, 1, "", {"1", "2"}},
      {"no answer at the first server", {drop}, 0, "", {"1"}},
      {"failed third server meets the second reply again",
       {body("x1"), body("x2"), drop},
       1,
       "",
       {"1", "2", "3", "4"}},
      {"six unrecognised replies",
       {body("r1"), body("r2"), body("r3"), body("r4"), body("r5"), body("r6")},
       0,
       "wininfo|msgno3server\nmsgno3server1\nr6",
       {"1", "2", "3", "4", "5", "6"}},
  };
  Award(Club_KRV, 90, "DXCC");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    nlohmann::json script = nlohmann::json::object();
    // Rules count from 0 and listeners from 1. A listener without a rule confirms, which is why
    // "x" cases with one rule end at listener 2.
    for (size_t k = 0; k < c.rules.size(); ++k)
      script["listener" + std::to_string(k + 1) + " /awdapp/process.php"] = c.rules[k];
    srv.Script(script);
    srv.ClearRequests();
    // Called for its side effect: it discards the boxes of the case before.
    Messages();
    g_thanked.clear();
    // With no preferred server the attempts start at listener 1, as the expected lists assume.
    UserData->AppServer.clear();
    EXPECT_EQ(Submit(90), c.result);
    std::vector<std::string> shown;
    // Cuts the style after the last bar: "winerror|msgoutdate|272" becomes "winerror|msgoutdate".
    for (const std::string& m : Messages()) shown.push_back(m.substr(0, m.rfind('|')));
    EXPECT_EQ(shown, c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
    EXPECT_EQ(Tried(), c.tried);
    // The result is 1 or 0, so this also checks that the callback runs once on success and not at
    // all otherwise.
    EXPECT_EQ(g_thanked.size(), static_cast<size_t>(c.result));
  }
}

// The preferred server is moved to the front and not tried a second time in its old place: with
// listener 3 preferred the order is 3, 1, 2, 4, 5, 6.
TEST_F(AwardApplicationTest, ThePreferredServerGoesFirst) {
  Award(Club_KRV, 90, "DXCC");
  nlohmann::json script = nlohmann::json::object();
  // "busy" is none of the known words, so all six servers get their turn and the full order can be
  // seen.
  for (int k = 1; k <= 6; ++k) script["listener" + std::to_string(k) + " /awdapp/process.php"] = {{"body", "busy"}};
  srv.Script(script);
  UserData->AppServer = srv.ListenerHost(3);
  EXPECT_EQ(Submit(90), 0);
  EXPECT_EQ(Tried(), (std::vector<std::string>{"3", "1", "2", "4", "5", "6"}));
  // Empty: the first host becomes the preferred one.
  srv.ClearRequests();
  UserData->AppServer.clear();
  EXPECT_EQ(Submit(90), 0);
  EXPECT_EQ(UserData->AppServer, srv.ListenerHost(1));
  EXPECT_EQ(Tried(), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
  // A host that is none of the six: nothing is sent, nothing shown.
  srv.ClearRequests();
  // Discards the boxes of the two failed rounds above, so that the check for no message sees only
  // this submission.
  Messages();
  UserData->AppServer = "elsewhere.example";
  EXPECT_EQ(Submit(90), 0);
  EXPECT_TRUE(Tried().empty());
  EXPECT_TRUE(Messages().empty());
}

// Each case breaks one condition of an application that would otherwise be sent. The checks come
// before any server is chosen, so no post goes out and the preferred server stays empty.
TEST_F(AwardApplicationTest, RefusedApplicationsSendNothing) {
  struct Case {
    const char* name;
    int64_t index;
    std::function<void()> setUp;
    const char* message;
  };
  // The indexes 9 and 150 lie just outside the accepted 10 to 149. Index 9 exists in the table and
  // is refused all the same.
  const Case cases[] = {
      {"award index below the range", 9, [] {}, "msgnoinet\nmsgcrc322"},
      {"award index above the range", 150, [] {}, "msgnoinet\nmsgcrc322"},
      {"no award key and no call: the key is named", 20,
       [] {
         // "CDGAWARD" has no dash and gives an empty award key. The call sign is missing as well,
         // and the message shows that the key is checked first.
         UserData->krvcdg = Club_CDG;
         UserData->RazE.clear();
       },
       "Only class, no award"},
      {"no call sign", 90, [] { UserData->RazE.clear(); }, "No CallSign"},
      {"no manager mail", 90, [] { Clubs->Managers.clear(); }, "Invalid manager email"},
      {"bad own mail", 90, [] { UserData->Email = "nobody"; }, "email0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Clubs->Managers.clear();
    UserData->RazE = "DL1ABC";
    UserData->Email = "op@example.org";
    UserData->AppServer.clear();
    // Makes KRV the current club again after the case that switched to CDG, and adds the one
    // manager that the cleared list needs.
    Award(Club_KRV, 90, "DXCC");
    Clubs->AwardPanels[Club_CDG][20].award = "CDGAWARD";
    // Has to follow the defaults, since each case works by taking one of them away.
    c.setUp();
    srv.ClearRequests();
    Messages();
    EXPECT_EQ(Submit(c.index), 0);
    const auto shown = Messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], std::string("winerror|") + c.message + "|272");
    EXPECT_TRUE(Tried().empty());
    // A submission that gets as far as the servers would have stored the first host here.
    EXPECT_TRUE(UserData->AppServer.empty());
  }
}
