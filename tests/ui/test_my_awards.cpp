// My awards window: the order of awards and classes, completion and state of
// each award, and a requested class row leading to the request window.
#include "UiTestEnv.h"

#include "app/MainLoop.h"
#include "controls/TreeControl.h"
#include "ui/MyAwardsWindow.h"
#include "ui/Statistics.h"

namespace {

// Writes awards straight into the shared user record, lets the program build its lists, tree and
// window from them, and compares the results with values worked out by hand. The fixture ties the
// data together: the club index in UserData picks a club code, and that code is the key under
// which Award() stores. A test must therefore call Award() before it builds the rows or the
// window. The last test goes on from the built tree by sending mouse clicks at row coordinates,
// then chooses a menu item and turns the main loop.
struct MyAwardsTest : UiTest {
  void SetUp() override {
    UiTest::SetUp();
    // Each key listed here reads back as itself with "T:" in front, so the tests can tell which
    // text was looked up.
    SetTexts({"[myawards]_worked", "[myawards]_requested", "[myawards]_received", "[myawards]_award",
              "[myawards]_status", "[start]_tbbtnmyawards", "[buttons]_close", "[myawards]_reqtext",
              "[buttons]_apply", "[windows]_winrequest"});
    // The %s takes award and class, so a click on class 40 of WAZ gives "request WAZ-40".
    Dictionaries->LangTexts["[menu]_ctxrequest"] = "request %s";
    Dictionaries->LangTexts["[menu]_ctxreset"] = "reset %s";
    OpenWindow(Window_Main, 0, 0, 600, 400, "main");
    Clubs->ClubCodes[0].code = "KRV";
    // Index 0 selects the "KRV" entry set above; -1 stands for no club.
    UserData->krvcdg = 0;
  }
  void TearDown() override {
    CloseWindow(Window_AwardRequest);
    CloseWindow(Window_MyAwards);
    // Cleared after the windows are closed, so no tree of this test stays in the shared state.
    ProgramState->TVE_trees.clear();
    UiTest::TearDown();
  }
  // Each tuple is class name, status, position. Indexing creates the award even when the class
  // list is empty, which is how EMPTY comes to exist.
  void Award(const std::string& name, std::vector<std::tuple<std::string, int64_t, int64_t>> classes) {
    auto& award = UserData->Awards["KRV"].Award[name];
    for (const auto& [klass, status, pos] : classes) award.Class[klass] = _classes{status, "20240101", pos};
  }
  ct_main* Tree() { return TreeViewEx_OfWindow(Window_MyAwards); }
};

TEST_F(MyAwardsTest, AwardsInOrderWithTheirCompletionAndState) {
  // Only status 30 counts towards completion: WAZ has 1 of 3, so 33.33, and WAE 2 of 3, so 66.67.
  Award("WAZ", {{"c1", 30, 1}, {"c2", 0, 2}, {"c3", 0, 3}});
  Award("WAE", {{"c1", 30, 1}, {"c2", 30, 2}, {"c3", 5, 3}});
  Award("Class 1", {{"x", 21, 1}, {"y", 11, 2}});
  Award("DONE", {{"only", 30, 1}});
  Award("EMPTY", {});
  Award("ab", {{"k", 25, 1}});
  // By name "ten" would come before "two"; the positions 10 and 2 demand the reverse.
  Award("Ab", {{"ten", 0, 10}, {"two", 0, 2}});
  TreeViewEx_BuildMyAwardsRows();
  struct Row {
    std::string name, state, percent;
    bool operator==(const Row&) const = default;
  };
  std::vector<Row> rows;
  for (const auto& r : Lists->MyAwardsList) rows.push_back({r[0], r[1], r[2]});
  // Names sort by character code, capitals first, so "ab" comes last. EMPTY has no classes and
  // still gives 0.00.
  const std::vector<Row> expected = {{"Ab", "0", "0.00"},   {"Class 1", "1", "0.00"}, {"DONE", "0", "100.00"},
                                     {"EMPTY", "0", "0.00"}, {"WAE", "2", "66.67"},    {"WAZ", "0", "33.33"},
                                     {"ab", "2", "0.00"}};
  EXPECT_EQ(rows, expected);
  // Classes by position within their award: 02 before 10.
  std::vector<std::string> abClasses;
  for (const auto& c : Lists->MyAwardsList2)
    if (c[1] == "Ab") abClasses.push_back(c[0] + "/" + c[3]);
  EXPECT_EQ(abClasses, (std::vector<std::string>{"two/Ab|02", "ten/Ab|10"}));

  BuildMyAwardsWindow();
  ct_main* t = Tree();
  ASSERT_NE(t, nullptr);
  std::vector<std::string> shown;
  for (const auto& e : t->childs) shown.push_back(e->text + "=" + e->itemDataStr + "/" + std::to_string(e->oddline));
  // The tree moves the completed DONE to the end, behind "ab", and the odd-line flag alternates by
  // that final order.
  EXPECT_EQ(shown, (std::vector<std::string>{"Ab=0.00/1", "Europa Class 1=0.00/0", "EMPTY=0.00/1", "WAE=66.67/0",
                                             "WAZ=33.33/1", "ab=0.00/0", "DONE=100.00/1"}));
  const ct_entry& done = *t->childs.back();
  EXPECT_EQ(done.fullfilled, 1);
  EXPECT_EQ(done.childs.at(0)->itemDataPtr, RowColour_NotWorked);
  const ct_entry& europa = *t->childs[1];
  // On an award row this holds the state, here 1 as in the list; on a class row it holds a colour.
  EXPECT_EQ(europa.itemDataPtr, 1);
  EXPECT_EQ(europa.childs.at(0)->itemDataStr, "Europa Class 1|x|T:[myawards]_requested");
  EXPECT_EQ(europa.childs.at(0)->itemDataPtr, RowColour_Applied);
  EXPECT_GT(europa.columns.at(0).imageId, 0);
}

// The window opens centred over the main window, at the size its tree gave it.
TEST_F(MyAwardsTest, OpensCentredOverTheMainWindow) {
  Award("WAZ", {{"c1", 30, 1}, {"c2", 0, 2}});
  // Moved off the origin, so the expected centre is 130 + 450 = 580 across and 90 + 320 = 410
  // down.
  ResizeWindow(Window_Main, 130, 90, 900, 640);
  BuildMyAwardsWindow();
  Settle();
  ASSERT_FALSE(IsWindowHidden(Window_MyAwards));
  ASSERT_GT(WindowWidth(Window_MyAwards), 0);
  const int mainX = WindowX(Window_Main) + WindowWidth(Window_Main) / 2;
  const int mainY = WindowY(Window_Main) + WindowHeight(Window_Main) / 2;
  EXPECT_NEAR(WindowX(Window_MyAwards) + WindowWidth(Window_MyAwards) / 2, mainX, 2);
  EXPECT_NEAR(WindowY(Window_MyAwards) + WindowHeight(Window_MyAwards) / 2, mainY, 2);
}

TEST_F(MyAwardsTest, NoClubGivesAnEmptyTreeWithItsHeader) {
  Award("WAZ", {{"c1", 30, 1}});
  // The award stays stored, so the empty tree comes from the club index alone.
  UserData->krvcdg = -1;
  BuildMyAwardsWindow();
  ASSERT_NE(Tree(), nullptr);
  EXPECT_TRUE(Tree()->childs.empty());
  EXPECT_EQ(Tree()->header[0].text, "T:[myawards]_award");
  EXPECT_EQ(Tree()->header[1].text, "T:[myawards]_status");
}

// A click on a requested class row offers menu 48; its request item opens window 22.
TEST_F(MyAwardsTest, ARequestedClassRowLeadsToTheRequestWindow) {
  Award("WAZ", {{"40", 21, 1}, {"80", 30, 2}});
  CreatePopupMenu(PopupMenu_AwardRequest);
  // Both items start without text, so the texts checked later were set by the click.
  MenuItem(Menu_AwardRequestNew, "");
  MenuItem(Menu_AwardRequestAgain, "");
  BuildMyAwardsWindow();
  ct_main* t = Tree();
  ASSERT_NE(t, nullptr);
  const int canvas = static_cast<int>(t->gadgetId);
  auto click = [&](int64_t x, int64_t y) {
    Gui_CanvasMouseForTests(canvas, EventType_LeftButtonDown, static_cast<int>(x), static_cast<int>(y));
    Gui_CanvasMouseForTests(canvas, EventType_LeftButtonUp, static_cast<int>(x), static_cast<int>(y));
    Settle();
  };
  ct_entry* award = t->childs.at(0).get();
  click(award->x + 2, award->y + 5);  // expands it
  ASSERT_EQ(award->status, 1);
  const ct_entry* requested = award->childs.at(0).get();
  // A y of -1 would mean the row is not shown, and the click below would miss it.
  ASSERT_NE(requested->y, -1);
  click(requested->x + 2, requested->y + 5);
  EXPECT_EQ(UserData->unAwd, "WAZ-40|T:[myawards]_requested");
  EXPECT_EQ(GetMenuItemText(PopupMenu_AwardRequest, Menu_AwardRequestNew), "request WAZ-40");
  EXPECT_EQ(GetMenuItemText(PopupMenu_AwardRequest, Menu_AwardRequestAgain), "reset WAZ-40");
  Gui_ChooseMenuItemForTests(PopupMenu_AwardRequest, Menu_AwardRequestNew);
  // The turn limit makes a window that never opens fail the test instead of hanging it.
  for (int i = 0; i < 2000 && !IsWindow(Window_AwardRequest); ++i) MainLoop_Turn(5);
  EXPECT_TRUE(IsWindow(Window_AwardRequest));
  EXPECT_EQ(GetGadgetText(Gadget_AwardRequestApply), "T:[buttons]_apply");
}

}  // namespace
