// The popup menus: every item's id, text, picture and state, the clubs that
// are switched off, the help and managers menus with their bound callbacks,
// and the award-download menu with its submenu.
#include "UiTestEnv.h"

#include <algorithm>
#include <map>

namespace {

// One expected entry: id (0 for a separator), text, picture name ("" none), disabled, depth.
struct Entry {
  int id;
  std::string text;
  std::string image;
  bool disabled = false;
  // Zero for an entry of the menu itself, 1 for an entry inside a submenu, such as the two old
  // clubs of the award-download menu.
  int depth = 0;
};
// A submenu's title also has id 0, so only its text tells it from a separator in a comparison.
const Entry kSeparator{0, "", ""};

std::string T(const std::string& key) { return "T:" + key; }

// Reads the built menu back in the form of the expected lists. Image numbers are turned back into
// picture names, so the tests need not know the numbers given out at load time.
std::vector<Entry> Actual(int menu) {
  std::map<int64_t, std::string> names;
  // The dictionary maps name to number; this inverts it. If two names shared a number, the later
  // one in iteration order would win.
  for (const auto& [name, entry] : Dictionaries->ImageNumbers) names[entry.Image] = name;
  std::vector<Entry> out;
  for (const MenuEntryForTests& e : Gui_MenuEntriesForTests(menu))
    out.push_back(Entry{e.separator ? 0 : e.id, e.text, e.image > 0 ? names[e.image] : "", e.disabled, e.depth});
  return out;
}

// Compares entry by entry after the sizes match. The ASSERT leaves only this helper, not the
// calling test, which goes on with its next check.
void ExpectMenu(int menu, const std::vector<Entry>& expected) {
  const std::vector<Entry> actual = Actual(menu);
  // Has to come before the loop, which indexes both lists up to the expected size.
  ASSERT_EQ(actual.size(), expected.size()) << "menu " << menu;
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("menu " + std::to_string(menu) + " entry " + std::to_string(i));
    EXPECT_EQ(actual[i].id, expected[i].id);
    EXPECT_EQ(actual[i].text, expected[i].text);
    EXPECT_EQ(actual[i].image, expected[i].image);
    EXPECT_EQ(actual[i].disabled, expected[i].disabled);
    EXPECT_EQ(actual[i].depth, expected[i].depth);
  }
}

// What the items chosen opened: a help page's text, or a mail link.
std::vector<std::string> g_opened;
// Stands in for the process runner, so choosing an item starts no program. The target is the last
// argument; a help page arrives as a file path and is recorded by its contents, so tests can
// compare the page's text without knowing the path.
bool RecordOpened(const std::vector<std::string>& argv) {
  const std::string& target = argv.back();
  g_opened.push_back(target.rfind("mailto:", 0) == 0 ? target : Slurp(target));
  return true;
}

struct PopupMenuTest : UiTest {
  void SetUp() override {
    UiTest::SetUp();
    FilePictures();
    std::vector<std::string> keys = {"[menu]_ctxadix", "[menu]_ctxham", "[menu]_ctxswl", "[menu]_ctxall",
                                     "[menu]_oldclub", "[start]_czech", "[start]_france", "[start]_kazakhstan",
                                     "[start]_poland", "[start]_russia", "[start]_ukraine"};
    // Each club yields two keys: "krv" gives [menu]_ctxkrv for the club menu and [menu]_ctxkrvdown
    // for the award-download menu.
    for (const char* club : {"krv", "cdg", "ndg", "bcs", "yb6dxc", "ft8dmc", "erc", "agb", "ft4dmc", "bdm", "sim31"}) {
      keys.push_back(std::string("[menu]_ctx") + club);
      keys.push_back(std::string("[menu]_ctx") + club + "down");
    }
    SetTexts(keys);
    // A text conversion in the text is resolved with an empty text.
    Dictionaries->LangTexts["[menu]_ctxadif"] = "ADIF %s export";
    // The list is global and outlives a test, so it has to start empty for the exact comparisons
    // of what was opened.
    g_opened.clear();
    Process_SetRunner(RecordOpened);
  }
  void TearDown() override {
    // The runner is global too; left in place, it would go on recording for tests outside this
    // fixture.
    Process_SetRunner(nullptr);
    UiTest::TearDown();
  }
};

// The expected club menu, with the given ids greyed. Entries stand in menu order, not id order: 7,
// 8 and 9 come between 3 and 4.
std::vector<Entry> ClubMenu(const std::vector<int>& disabledIds) {
  std::vector<Entry> entries = {
      {1, T("[menu]_ctxkrv"), "krv16"},   {2, T("[menu]_ctxcdg"), "cdg16"},       {3, T("[menu]_ctxndg"), "ndg16"},
      {7, T("[menu]_ctxft8dmc"), "ft8dmc16"}, {8, T("[menu]_ctxerc"), "erc16"},   {9, T("[menu]_ctxagb"), "agb16"},
      {4, T("[menu]_ctxbcs"), "bcs16"},   {5, T("[menu]_ctxyb6dxc"), "yb6dxc16"}, {10, T("[menu]_ctxft4dmc"), "ft4dmc16"},
  };
  for (Entry& e : entries)
    e.disabled = std::find(disabledIds.begin(), disabledIds.end(), e.id) != disabledIds.end();
  return entries;
}

TEST_F(PopupMenuTest, MenusHoldTheirItemsInOrder) {
  BuildPopupMenus();
  BuildAwardDownloadMenu();
  // "ADIF %s export" with an empty text for %s keeps the blanks on both sides, hence two of them.
  ExpectMenu(PopupMenu_Export, {{57, "ADIF  export", ""}, kSeparator, {59, T("[menu]_ctxadix"), ""}});
  ExpectMenu(PopupMenu_Statistics,
             {{54, T("[menu]_ctxham"), ""}, {55, T("[menu]_ctxswl"), ""}, {56, T("[menu]_ctxall"), ""}});
  std::vector<int> logIds;
  for (const Entry& e : Actual(PopupMenu_LogTypes)) logIds.push_back(e.id);
  EXPECT_EQ(logIds, (std::vector<int>{61, 62, 83, 63, 81, 82, 64, 65, 66, 67, 80, 68,
                                      69, 70, 71, 84, 72, 73, 74, 75, 76, 77, 78, 79}));
  EXPECT_EQ(Actual(PopupMenu_LogTypes)[0].text, "ADIF (*.adi*)");
  EXPECT_EQ(Actual(PopupMenu_LogTypes)[23].text, "VQlog (log.mdb)");
  ExpectMenu(PopupMenu_Club, ClubMenu({}));
  ExpectMenu(PopupMenu_Links,
             {{91, "KRV", ""}, {101, "KRV " + T("[start]_czech"), ""}, {103, "KRV " + T("[start]_france"), ""},
              {98, "KRV " + T("[start]_kazakhstan"), ""}, {102, "KRV " + T("[start]_poland"), ""},
              {93, "KRV " + T("[start]_russia"), ""}, {94, "KRV " + T("[start]_ukraine"), ""}, kSeparator,
              {97, "KRV-MC", ""}, kSeparator, {95, "CDG", ""}, {96, "NDG", ""}, {105, "FT8DMC", ""},
              {106, "ERC", ""}, {108, "AGB", ""}, {99, "BCS", ""}, {100, "VA6_DAD/AR", ""}, {109, "FT4DMC", ""}});
  ExpectMenu(PopupMenu_AwardRequest, {{110, "", ""}, {111, "", ""}});
  // The old clubs' title has id 0 and a text, and its two items follow it at depth 1, which makes
  // twelve entries in all.
  ExpectMenu(PopupMenu_AwardDownload,
             {{11, T("[menu]_ctxkrvdown"), "krv16"}, {12, T("[menu]_ctxcdgdown"), "cdg16"},
              {13, T("[menu]_ctxndgdown"), "ndg16"}, {16, T("[menu]_ctxft8dmcdown"), "ft8dmc16"},
              {17, T("[menu]_ctxercdown"), "erc16"}, {19, T("[menu]_ctxagbdown"), "agb16"},
              {18, T("[menu]_ctxbcsdown"), "bcs16"}, {22, T("[menu]_ctxyb6dxcdown"), "yb6dxc16"},
              {15, T("[menu]_ctxft4dmcdown"), "ft4dmc16"}, {0, T("[menu]_oldclub"), ""},
              {20, T("[menu]_ctxbdmdown"), "bdm16", false, 1}, {21, T("[menu]_ctxsim31down"), "sim3116", false, 1}});
}

TEST_F(PopupMenuTest, MissingPicturesAndTextsLeaveItemsPlain) {
  Dictionaries->ImageNumbers.clear();
  Dictionaries->LangTexts.clear();
  BuildPopupMenus();
  for (const Entry& e : Actual(PopupMenu_Club)) {
    EXPECT_EQ(e.image, "") << e.id;
    EXPECT_EQ(e.text, "") << e.id;
  }
}

struct DownCase {
  const char* name;
  const char* down;  // nullptr: no entry
  std::vector<int> disabledIds;
};
// The text lists club indexes counted from 0, and an item's id is the index plus one: "2,7" greys
// items 3 and 8. In "5,0" the 0 greys item 1, while 5 would be item 6, which the menu does not
// have.
const DownCase kDownCases[] = {
    {"NoEntry", nullptr, {}},
    {"Empty", "", {}},
    {"NdgAndErc", "2,7", {3, 8}},
    {"LeadingBlankDoesNotMatch", " 2", {}},
    {"NoClubIndex", "15,x,", {}},
    {"ThirtyMdgHasNoItem", "5,0", {1}},
};

TEST_F(PopupMenuTest, ClubsThatAreDownAreGreyed) {
  for (const DownCase& c : kDownCases) {
    SCOPED_TRACE(c.name);
    // All cases share one fixture, so the entry of the case before must go; otherwise a case with
    // nullptr would not run without an entry.
    Dictionaries->DownClubs.clear();
    if (c.down) Dictionaries->DownClubs["down"] = c.down;
    // The greyed state is checked on a menu built anew for each case, so items greyed by an
    // earlier case must come back enabled.
    BuildPopupMenus();
    ExpectMenu(PopupMenu_Club, ClubMenu(c.disabledIds));
  }
}

// Settles after the choice so that the item's callback has run before the caller looks at
// g_opened.
void Choose(int menu, int id) {
  Gui_ChooseMenuItemForTests(menu, id);
  Settle();
}

TEST_F(PopupMenuTest, HelpItemsReachTheHelpPageOnceEach) {
  // Entry 1 has no text in the language files: an item with id 0 and no title.
  Clubs->HelpMenu = {{142, "Start", "<p>start</p>"}, {0, "", ""}, {144, "Logs", "<p>logs</p>"}};
  BuildHelpMenu();
  ExpectMenu(PopupMenu_Help, {{142, "Start", ""}, {0, "", ""}, {144, "Logs", ""}});
  Choose(PopupMenu_Help, 144);
  // Rebuilding keeps the items' bindings single.
  BuildHelpMenu();
  // A second binding left by the rebuild would open the page twice, and g_opened would then hold
  // three entries instead of two.
  Choose(PopupMenu_Help, 142);
  EXPECT_EQ(g_opened, (std::vector<std::string>{"<p>logs</p>", "<p>start</p>"}));
}

// The club is passed as text because the record keeps it so, which lets the tests give empty and
// non-numeric values. The id becomes the menu item's id.
man Manager(int64_t id, const std::string& cs, const std::string& club, const std::string& awards) {
  man m;
  m.mID = id;
  m.cs = cs;
  m.mgr = cs + " manager";
  m.krvcdg = club;
  m.Awards = awards;
  m.email = cs + "@example.org";
  return m;
}

TEST_F(PopupMenuTest, ManagersOfTheSelectedClubSortedByCall) {
  Clubs->ClubCodes[Club_NDG].code = "NDG";
  // Manager 503 belongs to the same club as 501 and 502 but has no awards, and is expected to be
  // left out of the menu.
  Clubs->Managers = {Manager(501, "OK2B", "1", "CDG-A"), Manager(502, "DL1A", "1", "CDG-B"),
                     Manager(503, "AA1X", "1", ""),      Manager(504, "OK1K", "", "KRV-1"),
                     Manager(505, "G0XX", "x", "KRV-2"), Manager(506, "ok1z", "0", "KRV-3"),
                     Manager(507, "EA1Q", "2", "NDG-1")};
  UserData->krvcdg = Club_CDG;
  BuildManagersMenu();
  ExpectMenu(PopupMenu_Managers, {{502, "DL1A manager", ""}, {501, "OK2B manager", ""}});
  // Empty or non-numeric club texts count as KRV; lower case sorts after upper case.
  UserData->krvcdg = Club_KRV;
  BuildManagersMenu();
  ExpectMenu(PopupMenu_Managers, {{505, "G0XX manager", ""}, {504, "OK1K manager", ""}, {506, "ok1z manager", ""}});
  // No manager has this club, so the rebuild must also remove the items of the club shown before.
  UserData->krvcdg = Club_BCS;
  BuildManagersMenu();
  ExpectMenu(PopupMenu_Managers, {});
  // Items of every club were bound once, on the first build.
  UserData->krvcdg = Club_NDG;
  BuildManagersMenu();
  Choose(PopupMenu_Managers, 507);
  // The subject takes the code set for the club at the start of the test, and the body is left
  // empty.
  EXPECT_EQ(g_opened, std::vector<std::string>{"mailto:EA1Q@example.org?subject=[NDG] Award question&body="});
}

TEST_F(PopupMenuTest, AwardDownloadMenuIsBuiltAfreshInTheNewLanguage) {
  BuildAwardDownloadMenu();
  Dictionaries->LangTexts["[menu]_ctxkrvdown"] = "KRV Urkunden";
  Dictionaries->LangTexts["[menu]_oldclub"] = "Alte Clubs";
  BuildAwardDownloadMenu();
  const std::vector<Entry> entries = Actual(PopupMenu_AwardDownload);
  // Still twelve after the second build: items added to the old ones would give 24.
  ASSERT_EQ(entries.size(), 12u);
  EXPECT_EQ(entries[0].text, "KRV Urkunden");
  EXPECT_EQ(entries[9].text, "Alte Clubs");
}

}  // namespace
