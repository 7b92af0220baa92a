// Statistics: the member rows of a continent (groups by club rule, special
// rows, worked marking, order), the count texts of window 8 on a check
// database, and the continent tree of window 9.
#include "MainLoopRun.h"
#include "UiTestEnv.h"

#include "app/GadgetHandlers.h"
#include "checkdb/CheckDatabase.h"
#include "controls/TreeControl.h"
#include "ui/Statistics.h"
#include "ui/StatisticsRows.h"

#include <sqlite3.h>

namespace {

// Number, call, entity and continent are given in this order; both areas default to empty. Tests
// pass "" on purpose for a number, an entity or a continent, since the row builder treats such
// members in its own way.
Member Krv(std::string number, std::string call, std::string dxcc, std::string cont, std::string area = "",
           std::string newarea = "") {
  Member m;
  m.krv = std::move(number), m.call = std::move(call), m.dxcc = std::move(dxcc), m.cont = std::move(cont);
  m.area = std::move(area), m.newarea = std::move(newarea);
  return m;
}
// The same order as Krv, but the cdg record keeps its number in nr.
cdg Cdg(std::string number, std::string call, std::string dxcc, std::string cont) {
  cdg m;
  m.nr = std::move(number), m.call = std::move(call), m.dxcc = std::move(dxcc), m.cont = std::move(cont);
  return m;
}

// A worked row as window 8 leaves it in WorkedRows.
TextRow28 Worked(std::string call, std::string number, std::string dxcc, std::string cont, std::string key,
                 std::string info, std::string area = "") {
  // The braces start the row with empty cells, so a column not set below compares as an empty
  // text.
  TextRow28 r{};
  r[Stat_Call] = std::move(call), r[Stat_Number] = std::move(number), r[Stat_Dxcc] = std::move(dxcc);
  r[Stat_Continent] = std::move(cont), r[Stat_SortKey] = std::move(key), r[Stat_WorkedInfo] = std::move(info);
  r[Stat_Area] = std::move(area);
  return r;
}

// "cont|dxcc|call|number|area|newarea|worked|info" per member row, in list order.
std::vector<std::string> MemberRows() {
  // Flattens Lists->StatisticsRows, the list BuildStatisticsRows fills, so that one comparison
  // checks the cells, the number of rows and their order together.
  std::vector<std::string> out;
  for (const TextRow28& r : Lists->StatisticsRows)
    out.push_back(r[Stat_Continent] + "|" + r[Stat_Dxcc] + "|" + r[Stat_Call] + "|" + r[Stat_Number] + "|" +
                  r[Stat_Area] + "|" + r[Stat_NewArea] + "|" + r[Stat_Worked] + "|" + r[Stat_WorkedInfo]);
  return out;
}

// Common ground of the tests here: the KRV club chosen, a main window open and placeholder texts
// loaded. No check database is opened at this level, so the tests on this fixture feed member and
// worked rows in by hand.
struct StatisticsTest : UiTest {
  void SetUp() override {
    UiTest::SetUp();
    SetTexts({"[statistics]_africa", "[statistics]_asia", "[statistics]_europe", "[statistics]_northamerica",
              "[statistics]_oceania", "[statistics]_southamerica", "[statistics]_world", "[statistics]_statistics",
              "[statistics]_statisticsfor", "[statistics]_members", "[myawards]_worked", "[buttons]_close"});
    // A real wording in place of the "T:" placeholder, because this text is copied into the rows
    // and tree entries that the tests compare.
    Dictionaries->LangTexts["[statistics]_notworked"] = "not worked";
    OpenWindow(Window_Main, 0, 0, 600, 400, "main");
    Clubs->ClubCodes[Club_KRV].code = "KRV";
    Clubs->ClubCodes[Club_30MDG].code = "30MDG";
    UserData->krvcdg = Club_KRV;
  }
  // Both statistics windows are closed and their trees dropped before the database and the base
  // fixture go. The database is closed only if one is open, as some tests close it themselves.
  void TearDown() override {
    CloseWindow(Window_ContinentStatistics);
    CloseWindow(Window_Statistics);
    ProgramState->TVE_trees.clear();
    if (ProgramState->ldb) CloseCheckDatabase(true);
    UiTest::TearDown();
  }
  // krvAnz holds the last index, not the count: three members give 2 and an empty list gives -1.
  // Replacing MembersKrv without it would make the walk stop early or run past the end.
  void SetKrv(std::vector<Member> members) {
    Clubs->MembersKrv = std::move(members);
    ProgramState->krvAnz = static_cast<int64_t>(Clubs->MembersKrv.size()) - 1;
  }
};

// ---------------------------------------------------------------- member rows

TEST_F(StatisticsTest, MemberRowsByModeAndContinent) {
  // The members differ in what decides their row. 101L and 109L are listeners, while L102 is a
  // station because its L is in front. 1B1AB and 1B9ZZ have no entity and become (1B) rows in Asia
  // with area X; 1B2CD has entity 5B and stays an ordinary row. UF6VX becomes a (UF6V) row, but
  // UF6AA, also without entity, gets none. W1AW has no continent and gets none either.
  SetKrv({Krv("100", "OK1AA", "OK", "EU", "CZ01"), Krv("101L", "OK1BB", "OK", "EU", "CZ02", "CZ05"),
          Krv("", "OK1CC", "OK", "EU"), Krv("L102", "DL1AA", "DL", "EU"), Krv("103", "1B1AB", "", "EU", "CZ03", "N1"),
          Krv("104", "1B2CD", "5B", "AS"), Krv("105", "UF6AA", "", "AS"), Krv("106", "UF6VX", "", "AS"),
          Krv("107", "W1AW", "K", ""), Krv("108", "W2AA", "K", "NA"), Krv("109L", "1B9ZZ", "", "EU")});
  // swl selects the members: 0 all, 1 listeners, 2 stations. An empty continent means the world.
  struct Case {
    const char* name;
    int64_t swl;
    const char* continent;
    std::vector<std::string> rows;
  } cases[] = {
      {"station members of Europe; the 1B member without entity lands in Asia",
       2,
       "EU",
       {"AS|(1B)|1B1AB|103|X|N1|0|not worked", "EU|DL|DL1AA|L102|||0|not worked", "EU|OK|OK1AA|100|CZ01||0|not worked",
        "EU|OK|OK1CC||||0|not worked"}},
      {"listener members of Europe: no special row", 1, "EU", {"EU|OK|OK1BB|101L|CZ02|CZ05|0|not worked"}},
      {"all members of the world; no continent, no row",
       0,
       "",
       {"AS|(1B)|1B1AB|103|X|N1|0|not worked", "AS|(1B)|1B9ZZ|109L|X||0|not worked",
        "AS|(UF6V)|UF6VX|106|X||0|not worked", "AS|5B|1B2CD|104|||0|not worked", "EU|DL|DL1AA|L102|||0|not worked",
        "EU|OK|OK1AA|100|CZ01||0|not worked", "EU|OK|OK1BB|101L|CZ02|CZ05|0|not worked",
        "EU|OK|OK1CC||||0|not worked", "NA|K|W2AA|108|||0|not worked"}},
      {"an unknown mode takes nobody", 7, "", {}},
  };
  // The cases run on one list without clearing it, so each build has to replace the rows of the
  // one before; the last case, with no rows, shows that nothing is left over.
  for (const Case& c : cases) {
    ProgramState->swl = c.swl;
    BuildStatisticsRows(c.continent);
    EXPECT_EQ(MemberRows(), c.rows) << c.name;
  }
  // The last-index field bounds the walk.
  ProgramState->krvAnz = 0;
  // With last index 0 only the first member is visited, although MembersKrv still holds the
  // others.
  ProgramState->swl = 0;
  BuildStatisticsRows("");
  EXPECT_EQ(MemberRows(), (std::vector<std::string>{"EU|OK|OK1AA|100|CZ01||0|not worked"}));
  // With no club chosen the build still empties the list, so the row of the previous build must
  // not survive.
  UserData->krvcdg = -1;
  BuildStatisticsRows("");
  EXPECT_TRUE(Lists->StatisticsRows.empty());
}

TEST_F(StatisticsTest, ListenerMarkerOfEachClub) {
  // Station and listener are separate answers, not opposites: a 30MDG member whose temp is neither
  // 0 nor 1 belongs to neither and appears only when all members are asked for.
  struct Case {
    const char* name;
    int64_t club;
    const char* number;
    const char* temp;
    bool station, listener;
  } cases[] = {
      {"KRV L at the end", Club_KRV, "12L", "", false, true},
      {"KRV L at the front", Club_KRV, "L12", "", true, false},
      {"KRV lower-case l", Club_KRV, "12l", "", true, false},
      {"NDG L at the end", Club_NDG, "12L", "", false, true},
      {"BCS R at the front", Club_BCS, "R12", "", false, true},
      {"BCS R at the end", Club_BCS, "12R", "", true, false},
      {"YB6DXC R at the front", Club_YB6DXC, "R12", "", false, true},
      {"ERC R at the end", Club_ERC, "12R", "", false, true},
      {"ERC L at the end", Club_ERC, "12L", "", true, false},
      {"30MDG temp 1", Club_30MDG, "12", "1", false, true},
      {"30MDG temp 0, L in the number", Club_30MDG, "12L", "0", true, false},
      {"30MDG other temp", Club_30MDG, "12", "", false, false},
  };
  for (const Case& c : cases) {
    // These are the rules for the member rows. The counts of window 8 follow rules of their own:
    // ClubsWithoutListenerLetter expects every YB6DXC member in both modes there.
    const ListenerTest& rows = StatisticsRulesOf(c.club)->rows;
    EXPECT_EQ(MemberInStatisticsMode(rows, 2, c.number, c.temp), c.station) << c.name;
    EXPECT_EQ(MemberInStatisticsMode(rows, 1, c.number, c.temp), c.listener) << c.name;
    EXPECT_TRUE(MemberInStatisticsMode(rows, 0, c.number, c.temp)) << c.name;
  }
}

TEST_F(StatisticsTest, WorkedMarkingAndOrder) {
  // The lower-case call is here for two reasons: it sorts after OK1DD, since the order compares
  // character codes, and it must not match a contact with OK1BB.
  SetKrv({Krv("100", "OK1AA", "OK", "EU", "CZ01"), Krv("101", "ok1bb", "OK", "EU"), Krv("102", "OK1DD", "OK", "EU")});
  ProgramState->swl = 0;
  BuildStatisticsRows("EU");
  EXPECT_EQ(MemberRows(), (std::vector<std::string>{"EU|OK|OK1AA|100|CZ01||0|not worked", "EU|OK|OK1DD|102|||0|not worked",
                                                    "EU|OK|ok1bb|101|||0|not worked"}));
  // Keys run number, call, area, entity, continent, as in 100 OK1AA CZ01 OK EU. The rows are
  // already in key order, so a repeated key stands next to its first row.
  Lists->WorkedRows = {
      Worked("OK1AA", "100", "OK", "EU", "100OK1AACZ01OKEU", "first of a repeated key", "CZ01"),
      Worked("OK1AA", "100", "OK", "EU", "100OK1AACZ01OKEU", "repeat: dropped", "CZ01"),
      Worked("OK1AA", "100", "OK", "EU", "100OK1AACZ09OKEU", "other area, later in key order", "CZ09"),
      Worked("OK1BB", "101", "OK", "EU", "101OK1BBOKEU", "case differs"),
      Worked("OK1DD", "102", "", "EU", "102OK1DDEU", "no entity"),
      Worked("OK1DD", "102", "OK", "", "102OK1DDOK", "no continent"),
      Worked("W9XX", "555", "K", "EU", "555W9XXKEU", "no such member"),
  };
  // OK1AA matches two contacts by call and number; the area takes no part, and the later one,
  // CZ09, supplies the info while the row keeps the member's own CZ01. OK1DD stays not worked
  // because its contacts lack an entity or a continent.
  BuildStatisticsRows("EU");
  EXPECT_EQ(MemberRows(), (std::vector<std::string>{"EU|OK|OK1AA|100|CZ01||1|other area, later in key order",
                                                    "EU|OK|OK1DD|102|||0|not worked", "EU|OK|ok1bb|101|||0|not worked"}));
  // StatisticsRows2 is the worked side of the match, with keys rebuilt to start with the call. It
  // holds no repeats and no rows without entity or continent, but it keeps W9XX, which no member
  // row uses.
  std::vector<std::string> worked;
  for (const TextRow28& r : Lists->StatisticsRows2) worked.push_back(r[Stat_SortKey] + "=" + r[Stat_WorkedInfo]);
  EXPECT_EQ(worked, (std::vector<std::string>{"OK1AA|100|CZ01|=first of a repeated key",
                                              "OK1AA|100|CZ09|=other area, later in key order",
                                              "OK1BB|101||=case differs", "W9XX|555||=no such member"}));
}

// ---------------------------------------------------------------- window 8 on a check database

// KRV contacts: member 100 three times (two keys), listener 101L, 102 in Asia,
// a contact whose continent is "AN", one not valid and one with no member.
const char* const kContacts =
    "INSERT INTO log (callsign,callsign_cut,qsodate,qsodateformatted,time_on,band,mode,cont,dxcc,area,krvno,"
    "valid_krv) VALUES "
    "('OK1AA','OK1AA',20240101,'01.01.2024','1200','20M','CW','EU','OK','CZ01','100',1),"
    "('OK1AA','OK1AA',20240102,'02.01.2024','1300','40M','FT8','EU','OK','CZ01','100',1),"
    "('OK1AA/P','OK1AA',20240103,'03.01.2024','1400','20M','CW','EU','OK','CZ02','100',1),"
    "('OK1BB','OK1BB',20240104,'04.01.2024','0800','15M','CW','EU','OK','CZ03','101L',1),"
    "('JA1AA','JA1AA',20240105,'05.01.2024','0900','20M','CW','AS','JA','','102',1),"
    "('KC4AAA','KC4AAA',20240106,'06.01.2024','1000','20M','CW','AN','CE9','','103',1),"
    "('DL1XX','DL1XX',20240107,'07.01.2024','1100','20M','CW','EU','DL','','104',0),"
    "('G4ZZZ','G4ZZZ',20240108,'08.01.2024','1200','20M','CW','EU','G','','99999',1)";

// Adds a real check database with the contacts above and a member list made to fit them, so window
// 8 can be built from its own query. The base SetUp has to run first, as it sets the club and the
// texts.
struct StatisticsWindowTest : StatisticsTest {
  void SetUp() override {
    StatisticsTest::SetUp();
    UserData->ZizIreri = "DL1ABC";
    std::filesystem::create_directories(Paths->DataDir);
    ASSERT_EQ(CreateCheckDatabase(), 0) << CheckDatabaseError();
    ASSERT_EQ(sqlite3_exec(ProgramState->ldb, kContacts, nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(ProgramState->ldb);
    // The number of contacts inserted above; it has to follow kContacts when rows are added there.
    ProgramState->ldbrows = 8;
    for (std::string& tabs : CurrentLogSource->TabStates) tabs = "0;";  // as once the check's results are built
    // The order matters for the counts. The two 105 stand next to each other and count once in
    // Europe, giving 3 with 100 and 101L; the two 106 are apart and count twice in Africa. 103
    // lies in AN, which has no count of its own and is left out of the world's 9 as well.
    SetKrv({Krv("100", "OK1AA", "OK", "EU", "CZ01"), Krv("101L", "OK1BB", "OK", "EU"), Krv("105", "OK1EE", "OK", "EU"),
            Krv("105", "OK1EF", "OK", "EU"), Krv("102", "JA1AA", "JA", "AS"), Krv("106", "ZS1A", "ZS", "AF"),
            Krv("103", "KC4AAA", "CE9", "AN"), Krv("107", "VK2A", "VK", "OC"), Krv("108L", "W1AW", "K", "NA"),
            Krv("109", "LU1A", "LU", "SA"), Krv("106", "ZS2B", "ZS", "AF")});
  }
  // The count gadgets 492 to 498 stand in the order Africa, Asia, Europe, North America, Oceania,
  // South America, world. The matching name links are 485 to 491, so a link's count is seven
  // higher.
  std::vector<std::string> Counts() {
    std::vector<std::string> texts;
    for (int g = 492; g <= 498; ++g) texts.push_back(GetGadgetText(g));
    return texts;
  }
};

TEST_F(StatisticsWindowTest, CountTextsPerFilter) {
  struct Case {
    const char* name;
    int64_t swl;
    std::vector<std::string> texts;  // AF AS EU NA OC SA World
  } cases[] = {
      // Members: 105 twice in a row counts once, 106 apart counts twice, AN nowhere.
      {"all", 0, {"0/2", "1/1", "2/3", "0/1", "0/1", "0/1", "3/9"}},
      {"listeners", 1, {"0/0", "0/0", "1/1", "0/1", "0/0", "0/0", "1/2"}},
      {"stations", 2, {"0/2", "1/1", "1/2", "0/0", "0/1", "0/1", "2/7"}},
  };
  // Each text is worked/members. For all members Europe has 100 and 101L worked out of 3 and Asia
  // 102 out of 1, which makes 3/9 for the world; 103 is worked too but lies in AN.
  for (const Case& c : cases) {
    ProgramState->swl = c.swl;
    BuildStatisticsWindow();
    EXPECT_EQ(Counts(), c.texts) << c.name;
  }
  EXPECT_TRUE(IsWindow(Window_Statistics));
  EXPECT_FALSE(IsWindowHidden(Window_Statistics));
  EXPECT_EQ(GetGadgetText(485), "T:[statistics]_africa:");
  EXPECT_EQ(GetGadgetText(491), "T:[statistics]_world:");
  // One row per key: member 100's two areas, 101L, 102 and 103; repeated fills add nothing.
  std::vector<std::string> keys;
  // The last build was for stations, yet 101L is in the list: the mode narrows the counts, not
  // WorkedRows. The contact not marked valid and the one with number 99999 are missing. OK1AA/P
  // comes first because the slash sorts before the letters.
  for (const TextRow28& r : Lists->WorkedRows) keys.push_back(r[Stat_SortKey]);
  EXPECT_EQ(keys, (std::vector<std::string>{"100OK1AA/PCZ02OKEU", "100OK1AACZ01OKEU", "101LOK1BBCZ03OKEU",
                                            "102JA1AAJAAS", "103KC4AAACE9AN"}));
  // A key's first contact in the view's order stands for it.
  const TextRow28& second = Lists->WorkedRows[1];
  EXPECT_EQ(second[Stat_Call], "OK1AA");
  // The contacts of 1 and 2 January share this key, and the first one stays. The info is date,
  // time, mode and band, with the stored time 1200 shown as 12:00.
  EXPECT_EQ(second[Stat_WorkedInfo], "01.01.2024 12:00 CW 20M");
  EXPECT_EQ(second[Stat_QsoTime], "12:00");
  EXPECT_EQ(second[Stat_Band], "20M");
}

TEST_F(StatisticsWindowTest, WithoutContactsOrClubOnlyMembersCount) {
  // Without a database there is nothing to compare with, so the texts are plain member counts such
  // as "2" instead of "0/2".
  CloseCheckDatabase(true);
  ProgramState->swl = 0;
  BuildStatisticsWindow();
  EXPECT_EQ(Counts(), (std::vector<std::string>{"2", "1", "3", "1", "1", "1", "9"}));
  UserData->krvcdg = -1;
  BuildStatisticsWindow();
  EXPECT_EQ(Counts(), (std::vector<std::string>(7, "0")));
}

TEST_F(StatisticsWindowTest, ClubsWithoutListenerLetter) {
  Clubs->MembersYb6dxc = {Cdg("R1", "YB1A", "YB", "OC"), Cdg("2", "YB2B", "YB", "OC")};
  ProgramState->yb6dxcAnz = 1;
  Clubs->MembersCdg = {Cdg("1L", "DL1A", "DL", "EU"), Cdg("2", "DL2B", "DL", "EU")};
  // The last index again: two members give 1.
  ProgramState->cdgAnz = 1;
  // The seventh value is temp, which decides here instead of the number: 1 is a listener, 0 a
  // station, and the empty one is counted only among all, hence 1, 1 and 3 for Europe.
  Clubs->Members30Mdg = {mdg{"1L", "DL3A", "", "", "DL", "EU", "1", ""}, mdg{"2", "DL3B", "", "", "DL", "EU", "0", ""},
                         mdg{"3", "DL3C", "", "", "DL", "EU", "", ""}};
  ProgramState->mdg30Anz = 2;
  CloseCheckDatabase(true);
  struct Case {
    const char* name;
    int64_t club, swl;
    const char* europe;
    const char* oceania;
  } cases[] = {
      {"YB6DXC listeners: every member", Club_YB6DXC, 1, "0", "2"},
      {"YB6DXC stations: every member", Club_YB6DXC, 2, "0", "2"},
      {"CDG listeners: none", Club_CDG, 1, "0", "0"},
      {"CDG stations: all", Club_CDG, 2, "2", "0"},
      {"30MDG listeners by temp", Club_30MDG, 1, "1", "0"},
      {"30MDG stations by temp", Club_30MDG, 2, "1", "0"},
      {"30MDG all: also the other temp", Club_30MDG, 0, "3", "0"},
  };
  for (const Case& c : cases) {
    UserData->krvcdg = c.club;
    ProgramState->swl = c.swl;
    BuildStatisticsWindow();
    // Gadget 494 is the count of Europe and 496 that of Oceania, the only continents these members
    // come from.
    EXPECT_EQ(GetGadgetText(494), c.europe) << c.name;
    EXPECT_EQ(GetGadgetText(496), c.oceania) << c.name;
  }
}

TEST_F(StatisticsWindowTest, OpenWindowDisablesItsButtonAndAnotherClubForgetsTheWorkedRows) {
  FilePictures();
  BuildMainWindow();
  Settle();
  // Reads the toolbar anew at each call, so the same check serves before and after the window
  // opens.
  const auto off = [this] {
    const std::vector<int> d = DisabledButtons();
    return std::find(d.begin(), d.end(), ToolbarButtonNumber(Menu_Statistics)) != d.end();
  };
  SelectClub(Club_KRV);
  EXPECT_FALSE(off());
  BuildStatisticsWindow();
  EXPECT_TRUE(off());
  EXPECT_FALSE(Lists->WorkedRows.empty());
  // The worked rows carry KRV member numbers in their keys, so they must not be kept for CDG.
  SelectClub(Club_CDG);
  EXPECT_TRUE(Lists->WorkedRows.empty());
}

TEST_F(StatisticsWindowTest, ANewLanguageShowsAtTheNextOpening) {
  // The first build creates the window with the old texts; the second has to set the texts again
  // and not just show what is there.
  BuildStatisticsWindow();
  Dictionaries->LangTexts["[buttons]_close"] = "Zavřít";
  Dictionaries->LangTexts["[statistics]_europe"] = "Evropa";
  Dictionaries->LangTexts["[statistics]_statistics"] = "Statistika";
  BuildStatisticsWindow();
  EXPECT_EQ(GetGadgetText(499), "Zavřít");
  EXPECT_EQ(GetGadgetText(487), "Evropa:");
  EXPECT_EQ(GetWindowTitle(Window_Statistics), "Statistika");
}

// ---------------------------------------------------------------- window 9

std::vector<std::string> TreeRowsOf(const ct_main* t) {
  // An entity row reads name|members|worked/oddline, so "OK|3|2/0" is three members, two of them
  // worked, on an even line. A member row is indented and reads call|number|area, then 1 or 0 for
  // worked and the text kept for its tooltip.
  std::vector<std::string> out;
  for (const auto& e : t->childs) {
    std::string line = e->text;
    for (const ct_column& c : e->columns) line += "|" + c.text;
    out.push_back(line + "/" + std::to_string(e->oddline));
    for (const auto& m : e->childs) {
      std::string child = "  " + m->text;
      for (const ct_column& c : m->columns) child += "|" + c.text;
      out.push_back(child + " " + std::to_string(m->itemDataPtr) + " " + m->itemDataStr);
    }
  }
  return out;
}

TEST_F(StatisticsWindowTest, ContinentTreeFromTheLink) {
  // This list replaces the fixture's. OK1BB has both an area and a new area, and the tree shows
  // the new one, CZ07. OK1AA takes its info from the OK1AA/P contact of 3 January: it matches
  // without the suffix, and its area CZ02 comes after CZ01 in key order.
  SetKrv({Krv("100", "OK1AA", "OK", "EU", "CZ01"), Krv("101L", "OK1BB", "OK", "EU", "CZ03", "CZ07"),
          Krv("105", "OK1EE", "OK", "EU"), Krv("110", "DL1ZZ", "DL", "EU"), Krv("111", "1B1AB", "", "EU", "CZ04"),
          Krv("102", "JA1AA", "JA", "AS")});
  ProgramState->swl = 0;
  BuildStatisticsWindow();
  HandleGadgetEvent(Window_Statistics, 487, EventType_LeftClick);
  ct_main* t = TreeViewEx_OfWindow(Window_ContinentStatistics);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(GetWindowTitle(Window_ContinentStatistics), "T:[statistics]_statisticsfor T:[statistics]_europe");
  EXPECT_EQ(t->header[0].text, "DXCC ");
  EXPECT_EQ(t->header[1].text, "T:[statistics]_members");
  // The (1B) row sits in Asia: Europe's tree has no group for it.
  EXPECT_EQ(TreeRowsOf(t), (std::vector<std::string>{
                               "DL|1|0/1",
                               "  DL1ZZ|110| 0 not worked",
                               "OK|3|2/0",
                               "  OK1AA|100|CZ01 1 03.01.2024 14:00 CW 20M",
                               "  OK1BB|101L|CZ07 1 04.01.2024 08:00 CW 15M",
                               "  OK1EE|105| 0 not worked",
                           }));
  // The two row lists serve only while the tree is built and are emptied afterwards. WorkedRows
  // has to stay, because the next link takes its worked marks from it without building window 8
  // again.
  EXPECT_TRUE(Lists->StatisticsRows.empty());
  EXPECT_TRUE(Lists->StatisticsRows2.empty());
  EXPECT_FALSE(Lists->WorkedRows.empty());

  // Hovering a member shows his call above the contact (or the not-worked text).
  t->childs[1]->status = 1;
  // The OK group is opened first and the tree redrawn, so that its member rows have a place on the
  // canvas before their y is used below.
  TreeViewEx_Redraw(t, 0);
  const int canvas = static_cast<int>(t->gadgetId);
  struct {
    const char* name;
    const ct_entry* row;
    const char* tip;
  } hovers[] = {{"worked member", t->childs[1]->childs[0].get(), "OK1AA\n03.01.2024 14:00 CW 20M"},
                {"member not worked", t->childs[1]->childs[2].get(), "OK1EE\nnot worked"},
                {"entity row", t->childs[1].get(), ""}};
  for (const auto& h : hovers) {
    // Half a line below the row's top puts the pointer in the middle of the row. The entity row
    // comes last, so its empty tip also shows that the member's tip is taken away.
    Gui_CanvasMouseForTests(canvas, EventType_MouseMove, 40, static_cast<int>(h.row->y + t->lineHeight / 2));
    Settle();
    EXPECT_EQ(Gui_ToolTipForTests(canvas), h.tip) << h.name;
  }

  // A second link replaces the window and its tree; the world holds the (1B) row, entities across continents by name.
  HandleGadgetEvent(Window_Statistics, 491, EventType_LeftClick);
  // One tree left means the first was dropped with its window. The pointer is fetched again below,
  // and neither the old one nor the rows in hovers may be used from here on.
  ASSERT_EQ(ProgramState->TVE_trees.size(), 1u);
  t = TreeViewEx_OfWindow(Window_ContinentStatistics);
  EXPECT_EQ(TreeRowsOf(t), (std::vector<std::string>{"(1B)|1|0/1", "  1B1AB|111|X 0 not worked", "DL|1|0/0",
                                                     "  DL1ZZ|110| 0 not worked", "JA|1|1/1",
                                                     "  JA1AA|102| 1 05.01.2024 09:00 CW 20M", "OK|3|2/0",
                                                     "  OK1AA|100|CZ01 1 03.01.2024 14:00 CW 20M",
                                                     "  OK1BB|101L|CZ07 1 04.01.2024 08:00 CW 15M",
                                                     "  OK1EE|105| 0 not worked"}));
  ResizeWindow(Window_ContinentStatistics, Gui_Ignore, Gui_Ignore, Gui_Ignore, WindowHeight(Window_ContinentStatistics) + 40);
  // The tree grows with the window and leaves a strip for the button, its height plus 20.
  EXPECT_EQ(t->height, WindowHeight(Window_ContinentStatistics) - (GuiMetrics->ButtonHeight + 20));
  // No member in the continent: one empty entity row.
  HandleGadgetEvent(Window_Statistics, 490, EventType_LeftClick);
  EXPECT_EQ(TreeRowsOf(TreeViewEx_OfWindow(Window_ContinentStatistics)), (std::vector<std::string>{"|0|0/1"}));
  // While TVE is set a link does nothing: the click is on Asia, but the title stays that of South
  // America from the click before.
  ProgramState->TVE = 1;
  HandleGadgetEvent(Window_Statistics, 486, EventType_LeftClick);
  EXPECT_EQ(GetWindowTitle(Window_ContinentStatistics), "T:[statistics]_statisticsfor T:[statistics]_southamerica");
}

// The continent window opens centred over the main window, at the size its tree gave it.
TEST_F(StatisticsWindowTest, ContinentTreeOpensCentredOverTheMainWindow) {
  // Moves the main window off the origin and gives it a new size, so a window centred on anything
  // else would miss the expected middle.
  ResizeWindow(Window_Main, 130, 90, 900, 640);
  ProgramState->swl = 0;
  BuildStatisticsWindow();
  HandleGadgetEvent(Window_Statistics, 487, EventType_LeftClick);
  Settle();
  ASSERT_FALSE(IsWindowHidden(Window_ContinentStatistics));
  const int mainX = WindowX(Window_Main) + WindowWidth(Window_Main) / 2;
  const int mainY = WindowY(Window_Main) + WindowHeight(Window_Main) / 2;
  // Halving whole numbers can lose a pixel on either side, hence the tolerance of 2.
  EXPECT_NEAR(WindowX(Window_ContinentStatistics) + WindowWidth(Window_ContinentStatistics) / 2, mainX, 2);
  EXPECT_NEAR(WindowY(Window_ContinentStatistics) + WindowHeight(Window_ContinentStatistics) / 2, mainY, 2);
}

// Windows 8 and 9 left open while another club is chosen in the club menu
// count that club's members and worked members; window 9 keeps its continent,
// also while window 8 is closed.
TEST_F(StatisticsWindowTest, OpenWindowsFollowTheClubChosen) {
  NameEveryClub();
  Clubs->MembersCdg = {Cdg("7", "DL7A", "DL", "EU"), Cdg("8", "JA8B", "JA", "AS"), Cdg("9", "DL9C", "DL", "EU")};
  ProgramState->cdgAnz = 2;
  FilePictures();
  BuildMainWindow();
  Settle();
  IBG_DisableItem(Bar(), -2, 0);  // as after the start-up checks
  // Goes the way a user does: the button opens the popup menu, the loop runs until that has
  // settled, and only then is the item chosen and its effects awaited.
  const auto choose = [&](int button, int menu, int item) {
    ClickButton(button);
    TurnUntilQuiet();
    Gui_ChooseMenuItemForTests(menu, item);
    TurnUntilQuiet();
  };
  const auto statisticsOff = [this] {
    const std::vector<int> d = DisabledButtons();
    return std::find(d.begin(), d.end(), ToolbarButtonNumber(Menu_Statistics)) != d.end();
  };
  const auto tree = [] { return TreeRowsOf(TreeViewEx_OfWindow(Window_ContinentStatistics)); };
  // The tree lists both members with number 105, so the group says 4 where the count text for
  // Europe says 3.
  const std::vector<std::string> krvEurope = {"OK|4|2/1",
                                              "  OK1AA|100|CZ01 1 03.01.2024 14:00 CW 20M",
                                              "  OK1BB|101L| 1 04.01.2024 08:00 CW 15M",
                                              "  OK1EE|105| 0 not worked",
                                              "  OK1EF|105| 0 not worked"};
  choose(Menu_SelectClub, PopupMenu_Club, Menu_ClubFirst + Club_KRV);
  choose(Menu_Statistics, PopupMenu_Statistics, Menu_StatisticsAll);
  ASSERT_EQ(Counts(), (std::vector<std::string>{"0/2", "1/1", "2/3", "0/1", "0/1", "0/1", "3/9"}));
  Gui_ClickForTests(487);  // Europe
  TurnUntilQuiet();
  ASSERT_EQ(tree(), krvEurope);

  choose(Menu_SelectClub, PopupMenu_Club, Menu_ClubFirst + Club_CDG);
  // The database is still open, but its contacts carry only KRV numbers. With nothing worked for
  // CDG the texts fall back to plain member counts.
  EXPECT_EQ(Counts(), (std::vector<std::string>{"0", "1", "2", "0", "0", "0", "3"}));
  EXPECT_EQ(tree(), (std::vector<std::string>{"DL|2|0/1", "  DL7A|7| 0 not worked", "  DL9C|9| 0 not worked"}));
  EXPECT_EQ(GetWindowTitle(Window_ContinentStatistics), "T:[statistics]_statisticsfor T:[statistics]_europe");
  EXPECT_TRUE(statisticsOff());

  Gui_ClickForTests(499);  // window 8 closes, window 9 stays
  TurnUntilQuiet();
  ASSERT_TRUE(IsWindowHidden(Window_Statistics));
  choose(Menu_SelectClub, PopupMenu_Club, Menu_ClubFirst + Club_KRV);
  // Choosing CDG had dropped the KRV worked rows. The marks are back here with window 8 closed, so
  // the refresh of window 9 has to read them again by itself.
  EXPECT_EQ(tree(), krvEurope);
  // Refreshing window 9 must not bring window 8 back, so its toolbar button stays usable.
  EXPECT_FALSE(statisticsOff());
}

// The code is found by comparing the title with the continent names in the current language. World
// and an unknown title both give an empty code, so the result cannot tell them apart.
TEST_F(StatisticsTest, ContinentOfTitle) {
  struct {
    const char* name;
    std::string title;
    const char* code;
  } cases[] = {{"Africa", "T:[statistics]_africa", "AF"},
               {"South America", "T:[statistics]_southamerica", "SA"},
               {"World", "T:[statistics]_world", ""},
               {"unknown title", "Antarctica", ""}};
  for (const auto& c : cases) EXPECT_EQ(StatisticsContinentOfTitle(c.title), c.code) << c.name;
  // Two continents now share one name; Asia is found before Oceania.
  Dictionaries->LangTexts["[statistics]_oceania"] = "T:[statistics]_asia";
  EXPECT_EQ(StatisticsContinentOfTitle("T:[statistics]_asia"), "AS");
}

}  // namespace
