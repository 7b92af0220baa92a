// The award request window and My awards across a change of club, as a user
// meets them: the main window's toolbar and club menu, My awards with its
// class rows and request menu, all dispatched by the main loop, and the club
// changed between opening the request window and pressing its button.
#include "MainLoopRun.h"
#include "UiTestEnv.h"

#include "controls/TreeControl.h"
#include "core/Utilities.h"
#include "core/Settings.h"
#include "profile/Profile.h"
#include "profile/ProfileProtect.h"
#include "profile/ProfileWindow.h"
#include "ui/AwardRequestWindow.h"

#include <algorithm>

namespace {

constexpr int kUnlockCodeField = 509;  // the unlock-code field
const char* const kClubWindowsSecret = "secret-of-the-club-windows-test";

struct ClubWindowsTest : UiTest {
  void SetUp() override {
    UiTest::SetUp();
    SiteConfig_Reload(dir.WriteConf(std::string("{\"UnlockCodeSecret\": \"") + kClubWindowsSecret + "\"}"));
    SetTexts({"[myawards]_worked", "[myawards]_requested", "[myawards]_received", "[myawards]_award",
              "[myawards]_status", "[start]_tbbtnmyawards", "[buttons]_close", "[myawards]_restext",
              "[buttons]_activate", "[buttons]_pastecb", "[buttons]_cancel", "[windows]_winrequest",
              "[windows]_winerror", "[messages]_msguc3", "[messages]_msguc4", "[start]_txtinfo2", "[start]_txtinfo3"});
    Dictionaries->LangTexts["[menu]_ctxrequest"] = "request %s";
    Dictionaries->LangTexts["[menu]_ctxreset"] = "reset %s";
    NameEveryClub();
    UserData->RazE = UserData->ZizIreri = "DL9QXZ";
    UserData->CDGNr = "1001";
    const std::string recent = FormatDate("%yyyy%mm%dd", DateNow() - 3 * 86400);
    Class("CDG", "WAC", "WAC") = {20, recent, 1};
    Class("CDG", "WAC", "EU") = {21, recent, 2};
    Class("FT8DMC", "WAC", "WAC") = {10, recent, 1};
    Class("KRV", "WAZ", "40") = {30, recent, 1};
    ASSERT_EQ(WriteUserProfileFile(*UserData), 1);
    FilePictures();
    BuildMainWindow();
    Settle();
    IBG_DisableItem(Bar(), -2, 0);  // as after the start-up checks
    ChooseClub(Club_CDG);
    ClickButton(Menu_MyAwards);
    TurnUntilQuiet();
    ASSERT_NE(Tree(), nullptr);
    Requester_Asked();
  }
  void TearDown() override {
    CloseWindow(Window_AwardRequest);
    CloseWindow(Window_MyAwards);
    CloseWindow(Window_Main);
    ProgramState->TVE_trees.clear();
    UiTest::TearDown();
  }

  static _classes& Class(const std::string& club, const std::string& award, const std::string& klass) {
    return UserData->Awards[club].Award[award].Class[klass];
  }
  void ChooseClub(int club) {
    ClickButton(Menu_SelectClub);
    TurnUntilQuiet();
    Gui_ChooseMenuItemForTests(PopupMenu_Club, Menu_ClubFirst + club);
    TurnUntilQuiet();
  }
  static ct_main* Tree() { return TreeViewEx_OfWindow(Window_MyAwards); }
  static void ClickRow(const ct_entry* row) {
    ASSERT_NE(row->y, -1);
    const int canvas = static_cast<int>(Tree()->gadgetId), x = static_cast<int>(row->x + 2),
              y = static_cast<int>(row->y + 5);
    Gui_CanvasMouseForTests(canvas, EventType_LeftButtonDown, x, y);
    Gui_CanvasMouseForTests(canvas, EventType_LeftButtonUp, x, y);
    TurnUntilQuiet();
  }
  // A click on the class row of the first award of the tree (opened first when closed).
  static void ClickClassRow(const std::string& klass) {
    ct_entry* award = Tree()->childs.at(0).get();
    if (award->status != 1) ClickRow(award);
    const auto row = std::find_if(award->childs.begin(), award->childs.end(),
                                  [&](const auto& c) { return c->text == klass; });
    ASSERT_NE(row, award->childs.end()) << klass;
    ClickRow(row->get());
  }
  // The reset item of the class row's menu: the request window in activation mode.
  void OpenActivation(const std::string& klass) {
    ClickClassRow(klass);
    Gui_ChooseMenuItemForTests(PopupMenu_AwardRequest, Menu_AwardRequestAgain);
    TurnUntilQuiet();
    ASSERT_TRUE(IsWindow(Window_AwardRequest));
    ASSERT_EQ(GetGadgetText(Gadget_AwardRequestApply), "T:[buttons]_activate");
  }
  static std::string TodaysCode(const std::string& awardAndClass) {
    return UnlockCode(kClubWindowsSecret, awardAndClass, FormatDate("%yyyy%mm%dd", DateNow()));
  }
  static std::vector<std::string> AwardRows() {
    std::vector<std::string> out;
    for (const auto& row : Tree()->childs) out.push_back(row->text);
    return out;
  }
  bool Disabled(int menuId) {
    const std::vector<int> off = DisabledButtons();
    return std::find(off.begin(), off.end(), ToolbarButtonNumber(menuId)) != off.end();
  }
};

// The code typed for CDG's class, then another club chosen, then Activate:
// the window went with the club, so no club's class changes and no club gains
// an award; My awards shows the club now selected.
TEST_F(ClubWindowsTest, AClubChosenAfterOpeningClosesTheRequestWindowUnused) {
  struct {
    const char* name;
    int club;
    std::vector<std::string> awards;  // the rows of My awards afterwards
  } cases[] = {{"FT8DMC, which has the award", Club_FT8DMC, {"WAC"}},
               {"KRV, which lacks it", Club_KRV, {"WAZ"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ChooseClub(Club_CDG);
    ASSERT_EQ(AwardRows(), std::vector<std::string>{"WAC"});
    OpenActivation("WAC");
    Gui_TypeForTests(kUnlockCodeField, TodaysCode("WAC-WAC"));
    TurnUntilQuiet();
    ChooseClub(c.club);
    EXPECT_FALSE(IsWindow(Window_AwardRequest));
    Gui_ClickForTests(Gadget_AwardRequestApply);
    TurnUntilQuiet();
    EXPECT_TRUE(Requester_Asked().empty());
    EXPECT_EQ(Class("CDG", "WAC", "WAC").status, 20);
    EXPECT_EQ(UserData->Awards.at("FT8DMC").Award.at("WAC").Class.at("WAC").status, 10);
    EXPECT_EQ(UserData->Awards.at("KRV").Award.count("WAC"), 0u);
    _userdata_ stored;
    ASSERT_EQ(ReadUserProfileFile("DL9QXZ", stored), 1);
    EXPECT_EQ(stored.Awards.at("FT8DMC").Award.at("WAC").Class.at("WAC").status, 10);
    EXPECT_EQ(stored.Awards.at("KRV").Award.count("WAC"), 0u);
    // My awards follows the choice, and its button stays off while it is open.
    EXPECT_EQ(AwardRows(), c.awards);
    EXPECT_TRUE(Disabled(Menu_MyAwards));
  }
}

// The window acts on the class it was opened for: neither choosing the same
// club again nor a click on another requested row (whose menu is left) moves it.
TEST_F(ClubWindowsTest, TheSameClubAgainKeepsTheWindowOnItsClass) {
  OpenActivation("WAC");
  ClickClassRow("EU");
  ChooseClub(Club_CDG);
  ASSERT_TRUE(IsWindow(Window_AwardRequest));
  Gui_TypeForTests(kUnlockCodeField, TodaysCode("WAC-WAC"));
  TurnUntilQuiet();
  Gui_ClickForTests(Gadget_AwardRequestApply);
  TurnUntilQuiet();
  const auto asked = Requester_Asked();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, "T:[messages]_msguc4");
  EXPECT_FALSE(IsWindow(Window_AwardRequest));
  EXPECT_EQ(Class("CDG", "WAC", "WAC").status, 11);
  EXPECT_EQ(Class("CDG", "WAC", "EU").status, 21);
}

// Saving the profile leaves no club selected: the request window goes and
// My awards shows no club's awards.
TEST_F(ClubWindowsTest, SavingTheProfileClosesTheRequestWindow) {
  Protect_SetKeyFile((dir.root / "profile.key").string());
  CreateDefaultSettings();
  Profile_Hooks.ResetMainWindow = ResetMainWindow;
  OpenActivation("WAC");
  Gui_TypeForTests(kUnlockCodeField, TodaysCode("WAC-WAC"));
  ClickButton(Menu_UserData);
  TurnUntilQuiet();
  ASSERT_TRUE(IsWindow(Window_UserData));
  Gui_TypeForTests(Gadget_FullName, "Dana Q");
  Gui_TypeForTests(Gadget_Email, "dana@example.org");
  TurnUntilQuiet();
  Gui_ClickForTests(Gadget_Save);
  TurnUntilQuiet();
  Profile_Hooks = {};
  ASSERT_FALSE(IsWindow(Window_UserData) && !IsWindowHidden(Window_UserData));
  ASSERT_EQ(UserData->RazE, "DL9QXZ");
  ASSERT_EQ(UserData->Email, "dana@example.org");  // saved
  EXPECT_EQ(UserData->krvcdg, -1);
  EXPECT_FALSE(IsWindow(Window_AwardRequest));
  EXPECT_EQ(AwardRows(), std::vector<std::string>{});
  EXPECT_EQ(Class("CDG", "WAC", "WAC").status, 20);
}

}  // namespace
