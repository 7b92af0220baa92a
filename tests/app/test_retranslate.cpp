// Switching the language at run time: the language menu, the texts of open
// windows before and after, and the language window (offscreen platform).
#include "../core/TestHome.h"
#include "../net/Standin.h"
#include "foundation/SiteConfig.h"
#include "platform/gui/Gui.h"
#include "platform/gui/Requesters.h"
#include "app/LanguageMenu.h"
#include "app/MainLoop.h"
#include "controls/ItemBar.h"
#include "controls/TabBar.h"
#include "ui/MainWindow.h"
#include "core/Utilities.h"
#include "core/GlobalRecords.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A result tab bar of the main window holding these items.
void SetTabs(int bar, const std::vector<std::string>& texts) {
  // The bar is created only on the first call for its number. A later call would keep the bar and
  // replace its items, so item i is texts[i] either way.
  if (!TabBar_Of(bar)) TabBar_Create(bar, 0, 40, 600, 25, TabBarFlag_FixedOrder, Window_Main);
  TabBar_ClearItems(bar);
  for (const std::string& text : texts) TabBar_AddItem(bar, -1, text, 0, 0);
}
std::vector<std::string> Tabs(int bar) {
  std::vector<std::string> texts;
  for (int i = 0; i < TabBar_CountItems(bar); ++i) texts.push_back(TabBar_GetItemText(bar, i));
  return texts;
}
// The main window's item bar with every toolbar button, as built, and a
// button's tooltip.
void BuildToolbar() {
  // Tooltip reads the bar through this handle, and Window_Main must be open before it is created
  // here.
  ProgramState->hTb = IBG_Create(0, 0, 600, 30, 0, Window_Main);
  ASSERT_NE(ProgramState->hTb, 0);
  // Buttons go in by the order of ToolbarItems(), while Tooltip finds them by ToolbarButtonNumber,
  // so both must number them alike. A button whose number is negative has no place on the bar and
  // is skipped.
  for (const ToolbarItem& item : ToolbarItems())
    if (item.kind == Toolbar_Button && ToolbarButtonNumber(item.menuId) >= 0)
      IBG_AddButton(ProgramState->hTb, "?", 0, 0, item.menuId);
}
std::string Tooltip(int menuId) { return IBG_GetItemText(ProgramState->hTb, ToolbarButtonNumber(menuId), 1); }

// Each test starts in English with a fresh GUI and its own language folder. The tests change
// shared records such as UserData, Lists and CurrentLogSource, so a new test sets the values it
// depends on itself.
class Retranslate : public ::testing::Test {
 protected:
  TestHome env;
  void SetUp() override {
    // This comes first because the language files below are copied to Paths->LanguageDir.
    // copy_file without options throws when the target exists, so that folder must not hold these
    // files yet.
    env.Start();
    Gui_ResetForTests();
    Requester_Script(true);
    TabBar_Initialize();
    // Only English and German get a language file. French has none here, which is why the tests
    // count one entry in AllLanguages while German is installed.
    for (const char* f : {"en.lan", "de.lan", "language.txt"})
      fs::copy_file(fs::path(TC_FIXTURES) / "language" / f, Paths->LanguageDir + f);
    UserData->LanguageID = "en";
    UserData->Language = "English";
    ReloadLanguage("en");
  }
  void TearDown() override {
    // The reset below ends the toolbar along with its window, so the handle is cleared for tests
    // that build no toolbar.
    ProgramState->hTb = 0;
    Requester_Script(false);
    Gui_ResetForTests();
    env.Stop();
  }
  // Simulated clicks, keys and menu picks take effect in the main loop. Several turns without
  // waiting also let through events that were posted while handling an earlier one.
  static void Pump() {
    for (int i = 0; i < 20; ++i) MainLoop_Turn(0);
  }
  // Menu ids exist once BuildLanguageMenu has filled the two lists, so call that first. An unknown
  // code gives -1.
  static int IdOf(const std::string& code) {
    for (const auto* list : {&Lists->InstalledLanguages, &Lists->AllLanguages})
      for (const LanguageEntry& l : *list)
        if (l.Code == code) return static_cast<int>(l.MenuId);
    return -1;
  }

  // The main window with its result area and start page, two popup menus,
  // the award filter and the About window: every kind of target the switch writes.
  static void OpenWindows() {
    // A failed ASSERT here leaves only this helper, and the calling test goes on. Every text
    // starts as "?", so one that the switch did not write can be told from a translated one.
    ASSERT_TRUE(OpenWindow(Window_Main, 0, 0, 600, 400, "Trophycheck"));
    BuildToolbar();
    CreateStatusBar(StatusBar_Main, Window_Main);
    AddStatusBarField(100);
    for (int g : {Gadget_SaveResults, Gadget_Apply, Gadget_Check, Gadget_AwardRules, Gadget_SaveResultList})
      ButtonGadget(g, 0, 0, 80, 20, "?");
    TextGadget(Gadget_OperatingTime, 0, 0, 80, 20, "?");
    TextGadget(8, 0, 0, 80, 20, "?");
    TextGadget(9, 0, 0, 80, 20, "?");
    TextGadget(20, 0, 0, 80, 20, "?");
    // Gadgets 6 and 7 are created inside container 4. CloseGadgetList ends the nesting, so later
    // gadgets do not land in the container.
    ContainerGadget(4, 0, 0, 300, 100);
    TextGadget(6, 0, 0, 80, 20, "?");
    TextGadget(7, 0, 0, 80, 20, "?");
    CloseGadgetList();
    CreatePopupMenu(PopupMenu_Export);
    MenuItem(Menu_ExportAdif, "?");
    MenuItem(Menu_ExportAdx, "?");
    CreatePopupMenu(PopupMenu_Club);
    for (int id = 1; id <= 10; ++id) MenuItem(id, "?");
    BuildLanguageMenu();
    ASSERT_TRUE(OpenWindow(Window_AwardFilter, 0, 0, 300, 200, "Filter"));
    PanelGadget(514, 0, 0, 300, 200);
    // Each added tab opens a gadget list of its own, which has to be closed before the next tab is
    // added. The tabs are numbered 0 to 8.
    for (int i = 0; i < 9; ++i) {
      AddGadgetItem(514, -1, "?");
      CloseGadgetList();
    }
    ASSERT_TRUE(OpenWindow(Window_About, 0, 0, 300, 200, "About"));
    TextGadget(505, 0, 0, 80, 20, "?");
    TextGadget(507, 0, 0, 80, 20, "?");
  }
};

TEST_F(Retranslate, PickingALanguageRewritesTheOpenWindows) {
  OpenWindows();
  // Twelve panels for each club make index 11 valid. The reference below is taken after assign,
  // because assign would invalidate an earlier one; it later shows the record changed in place.
  Clubs->AwardPanels.assign(ClubCount, std::vector<panel>(12));
  panel& pending = Clubs->AwardPanels[Club_CDG][11];
  pending.award = "CDG-WAC";
  pending.apply = "CDG-WAC requested: 2024-05-01";
  // One code for each tab, in order: 0 is the summary, 1 the new EU awards, -1 an award item that
  // keeps its name, 5 the errors. The bar below, number 26, holds four items to match.
  CurrentLogSource->TabStates[Club_CDG] = "0;1;-1;5;";
  SetTabs(25 + Club_CDG, {"Summary", "EU new*", "CDG-WAC", "Errors*"});
  // 3661 seconds are 1 hour, 1 minute and 1 second, shown below as "0 days 1:01:01".
  CurrentLogSource->OperatingSeconds = 3661;
  UserData->RazE = UserData->ZizIreri = "DL9QXZ";
  const std::string profile = Paths->DataDir + "DL9QXZ.json";
  // Grid has nothing to do with the language. It is there to show that storing the new language
  // keeps the other members of the profile.
  WriteText(profile, R"({"RazE":"DL9QXZ","Language":"English","LanguageID":"en","Grid":"JO62QM"})");

  // This first pass replaces the "?" texts with English ones. The German pass then starts from
  // real texts, which matters for entries that German leaves empty.
  RetranslateUI("en");
  EXPECT_EQ(GetGadgetText(Gadget_SaveResults), "Save");
  EXPECT_EQ(GetGadgetText(6), "Welcome to Trophycheck\nTrophycheck Desk");
  EXPECT_EQ(GetMenuItemText(PopupMenu_Club, 2), LangText("[menu]_ctxcdg"));
  EXPECT_EQ(Tooltip(Menu_OpenLog), "Open log");
  EXPECT_EQ(Tabs(26)[0], "Summary");
  EXPECT_EQ(GetGadgetText(Gadget_OperatingTime), "Time 0 days 1:01:01");

  // The user picks German from the language menu.
  const int german = IdOf("de");
  ASSERT_GE(german, Menu_LanguageFirst);
  Gui_ChooseMenuItemForTests(PopupMenu_Language, german);
  Pump();

  EXPECT_EQ(UserData->LanguageID, "de");
  EXPECT_EQ(UserData->Language, "Deutsch");
  const auto stored = nlohmann::json::parse(ReadText(profile));
  EXPECT_EQ(stored["Language"], "Deutsch");
  EXPECT_EQ(stored["LanguageID"], "de");
  EXPECT_EQ(stored["Grid"], "JO62QM");

  EXPECT_EQ(GetGadgetText(Gadget_SaveResults), "Speichern");
  EXPECT_EQ(GetGadgetText(Gadget_SaveResultList), "Speichern");
  EXPECT_EQ(GetGadgetText(Gadget_Apply), "Apply");  // German leaves it empty: English stays
  EXPECT_EQ(GetGadgetText(6), "Willkommen\nTrophycheck Desk");
  EXPECT_EQ(GetGadgetText(20), "");  // only with 30MDG selected
  EXPECT_EQ(GetMenuItemText(PopupMenu_Club, 2), "CDG-Diplome");
  EXPECT_EQ(GetMenuItemText(PopupMenu_Export, Menu_ExportAdif), "ADIF-Export speichern");
  EXPECT_EQ(GetGadgetItemText(514, 1), "CDG-Diplome");
  EXPECT_EQ(GetGadgetItemText(514, 3), LangText("[menu]_ctxbcs"));  // the fourth tab names BCS
  // The literal is split because f is a hex digit and would otherwise be read as part of the
  // escape \xB6. The same holds for the b and the e in the literals further down.
  EXPECT_EQ(Tooltip(Menu_OpenLog), "Log \xC3\xB6" "ffnen");
  EXPECT_EQ(Tooltip(Menu_Star), "?");  // a button without a tooltip keeps what it has
  // Only the word between the award name and the date is translated; both of these stay as they
  // were.
  EXPECT_EQ(pending.apply, "CDG-WAC beantragt: 2024-05-01");
  // Tabs: a new-award mark stays, an error tab never gets one, an award item keeps its name.
  EXPECT_EQ(Tabs(26), (std::vector<std::string>{"\xC3\x9C" "bersicht", LangText("[tabs]_eun") + "*", "CDG-WAC",
                                                 LangText("[tabs]_taberror")}));
  EXPECT_EQ(GetGadgetText(505), LangText("[about]_txt1"));
  // The credits list was rebuilt in the new language.
  ASSERT_FALSE(Lists->CreditLines.empty());
  EXPECT_EQ(Lists->CreditLines[0].Text, LangText("[about]_txt3"));
  // The menu was built again: German is still installed, French still to download.
  EXPECT_EQ(IdOf("de"), german);
  EXPECT_EQ(Lists->AllLanguages.size(), 1u);
}

TEST_F(Retranslate, BeforeAnyLogNoTabIsTouched) {
  ASSERT_TRUE(OpenWindow(Window_Main, 0, 0, 600, 400, "Trophycheck"));
  SetTabs(25, {"x*"});
  RetranslateUI("de");
  EXPECT_EQ(Tabs(25), std::vector<std::string>{"x*"});
  // The German text shows that the language did change, so the untouched tab above is not the
  // result of a switch that failed.
  EXPECT_EQ(LangText("[buttons]_close"), "Schlie\xC3\x9F" "en");
}

TEST_F(Retranslate, AgbErrorTabsCountFromTheEnd) {
  CurrentLogSource->TabStates[Club_AGB] = "0;5;-1;6;-1;";
  ASSERT_TRUE(OpenWindow(Window_Main, 0, 0, 600, 400, "Trophycheck"));
  // Seven items stand against five codes, so counting from the front and from the end differ. From
  // the front, code 5 would hit item 1 and code 6 item 3. The summary, code 0, is still item 0.
  SetTabs(25 + Club_AGB, {"a", "b", "c", "d", "e", "f", "g"});
  RetranslateUI("en");
  const std::string error = LangText("[tabs]_taberror");
  // Code 5 is followed by three entries: item 7 - 1 - 3; code 6 by one entry: item 5.
  EXPECT_EQ(Tabs(33), (std::vector<std::string>{LangText("[tabs]_tabsum"), "b", "c", error, "e", error + " CQ", "g"}));
}

TEST_F(Retranslate, LanguageWindowOffersOnlyDeletableLanguages) {
  ASSERT_TRUE(OpenWindow(Window_Main, 0, 0, 600, 400, "Trophycheck"));
  BuildLanguageMenu();
  // With German in use, neither German nor English may be deleted, so the list holds just the
  // entry "none".
  UserData->Language = "Deutsch";
  OpenLanguageWindow();
  EXPECT_TRUE(IsWindowDisabled(Window_Main));
  EXPECT_FALSE(IsWindowDisabled(Window_Language));  // owned by the main window, still usable
  ASSERT_EQ(CountGadgetItems(406), 1);
  EXPECT_EQ(GetGadgetItemText(406, 0), "none");
  Gui_ClickForTests(408);  // Delete without a choice closes the window
  Pump();
  // The window is hidden, not destroyed, and the main window must be enabled again or the program
  // could not be used.
  EXPECT_TRUE(IsWindowHidden(Window_Language));
  EXPECT_FALSE(IsWindowDisabled(Window_Main));
  EXPECT_TRUE(fs::exists(Paths->LanguageDir + "de.lan"));

  UserData->Language = "English";
  OpenLanguageWindow();
  ASSERT_EQ(CountGadgetItems(406), 1);
  EXPECT_EQ(GetGadgetItemText(406, 0), "Deutsch");
  // Without this choice the click on Delete would only close the window, as in the first half.
  // After a real deletion it stays open with an empty list.
  SetGadgetState(406, 0);
  Gui_ClickForTests(408);
  Pump();
  EXPECT_FALSE(fs::exists(Paths->LanguageDir + "de.lan"));
  EXPECT_TRUE(fs::exists(Paths->LanguageDir + "en.lan"));
  EXPECT_EQ(CountGadgetItems(406), 0);
  EXPECT_FALSE(IsWindowHidden(Window_Language));
  ASSERT_EQ(Lists->AllLanguages.size(), 2u);  // German can be downloaded again
  EXPECT_EQ(Lists->AllLanguages[0].Code, "de");
}

// Escape ends the language window as its Cancel does, as the close box does
// too; an open list of its combo box takes the first Escape for itself.
TEST_F(Retranslate, LanguageWindowEndsByEscapeAsByItsCancel) {
  ASSERT_TRUE(OpenWindow(Window_Main, 0, 0, 600, 400, "Trophycheck"));
  BuildLanguageMenu();
  // The second round also shows that the window can be opened again after Escape has hidden it.
  for (bool escape : {true, false}) {
    SCOPED_TRACE(escape ? "Escape" : "close box");
    OpenLanguageWindow();
    SetActiveWindow(Window_Language);
    Pump();
    ASSERT_EQ(GetActiveWindow(), Window_Language);
    if (escape) {
      Gui_ClickForTests(406);
      Pump();
      ASSERT_TRUE(Gui_PopupOpenForTests());
      Gui_KeyForTests(Key_Escape);
      Pump();
      EXPECT_FALSE(Gui_PopupOpenForTests());
      EXPECT_FALSE(IsWindowHidden(Window_Language));
      // The second Escape must reach the language window, so the test waits until that window is
      // active again before sending the key.
      ASSERT_TRUE(Gui_PumpUntil([] { return GetActiveWindow() == Window_Language; }));  // the list gave it back
      Gui_KeyForTests(Key_Escape);
    } else {
      Gui_CloseRequestForTests(Window_Language);
    }
    Pump();
    EXPECT_TRUE(IsWindowHidden(Window_Language));
    EXPECT_FALSE(IsWindowDisabled(Window_Main));
    EXPECT_EQ(GetActiveWindow(), Window_Main);
  }
}

TEST_F(Retranslate, PickingADownloadableLanguageFetchesIt) {
  ASSERT_FALSE(standin::CertDir().empty()) << "openssl could not make a certificate";
  standin::Server srv;
  ASSERT_TRUE(srv.Start());
  SiteConfig_Reload(srv.WriteConfig());
  const std::string path = "/download/trck/trck_lang/de.lan";
  // This text differs from the "Schließen" of the copied German file, so the comparison below
  // proves that the file came from the server.
  srv.Put(path, "[buttons]\nclose=Zu\n");
  ASSERT_TRUE(OpenWindow(Window_Main, 0, 0, 600, 400, "Trophycheck"));
  // The file has to go before the menu is built. Otherwise German would count as installed, and
  // picking it would switch the language instead of fetching the file.
  fs::remove(Paths->LanguageDir + "de.lan");
  BuildLanguageMenu();
  Gui_ChooseMenuItemForTests(PopupMenu_Language, IdOf("de"));
  Pump();
  std::vector<std::string> fetched;
  // Requests with other methods are left out. The comparison then demands exactly one GET, for
  // this path.
  for (const auto& r : srv.Requests())
    if (r["method"] == "GET") fetched.push_back(r["path"].get<std::string>());
  EXPECT_EQ(fetched, std::vector<std::string>{path});
  EXPECT_EQ(ReadText(Paths->LanguageDir + "de.lan"), "[buttons]\nclose=Zu\n");
  EXPECT_EQ(UserData->LanguageID, "en");  // the interface stays as it is
  EXPECT_EQ(Lists->InstalledLanguages.size(), 2u);
  EXPECT_EQ(LangText("[buttons]_close"), "Close");
}

// A language offered for download that does not come says why, once.
TEST_F(Retranslate, ALanguageThatDoesNotComeSaysWhy) {
  ASSERT_FALSE(standin::CertDir().empty()) << "openssl could not make a certificate";
  const std::string path = "/download/trck/trck_lang/fr.lan";
  // The expected texts are looked up once, while English is loaded. They hold for every case
  // because no case changes the interface language.
  const std::string damaged = "message: " + LangText("[windows]_winerror") + " | " + LangText("[messages]_msgcrc32") +
                              "\n" + LangText("[messages]_msgcrc322");
  const std::string noConnection = "message: " + LangText("[windows]_winerror") + " | " +
                                   LangText("[messages]_msgnoinet") + "\n" + LangText("[messages]_msgnoserver");
  const struct {
    const char* name;
    bool onServer;
    nlohmann::json script;
    std::vector<std::string> asked;
    bool installed;
  } cases[] = {
      {"on_the_server", true, nlohmann::json::object(), {}, true},
      {"not_on_the_server",
       false,
       nlohmann::json::object(),
       {"message: " + LangText("[start]_tbbtnlanguage") + " | The server has no language file for Français (fr.lan)."},
       false},
      {"cut_short", true, {{path, {{"truncate", 3}, {"only", "GET"}}}}, {damaged}, false},
      {"server_gone", true, {{path, {{"drop", true}}}}, {noConnection}, false},
  };
  ASSERT_TRUE(OpenWindow(Window_Main, 0, 0, 600, 400, "Trophycheck"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new server for each case keeps files and scripts of one case out of the next. The
    // configuration is therefore loaded again each time.
    standin::Server srv;
    ASSERT_TRUE(srv.Start());
    SiteConfig_Reload(srv.WriteConfig());
    if (c.onServer) srv.Put(path, "[buttons]\nclose=Fermer\n");
    srv.Script(c.script);
    // The first case installs French, so its file is removed to make the language downloadable
    // again. Removing a file that is not there is no error.
    fs::remove(Paths->LanguageDir + "fr.lan");
    BuildLanguageMenu();
    // Reading the recorded messages also empties the record, so only those of this pick are
    // compared below.
    Requester_Asked();
    Gui_ChooseMenuItemForTests(PopupMenu_Language, IdOf("fr"));
    Pump();
    std::vector<std::string> asked;
    for (const RequesterRecord& r : Requester_Asked()) asked.push_back(r.kind + ": " + r.title + " | " + r.text);
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(fs::exists(Paths->LanguageDir + "fr.lan"), c.installed);
    EXPECT_EQ(UserData->LanguageID, "en");
  }
}

}  // namespace
