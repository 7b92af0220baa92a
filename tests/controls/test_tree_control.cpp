// The tree control: rows and cells, layout numbers, the progress picture, row
// lookups, the completion toggle, closing, and the switch-off when the canvas
// cannot be drawn on.
#include "ControlsTestEnv.h"
#include "TempDataDir.h"

#include "controls/TreeControl.h"
#include "core/Constants.h"
#include "core/GlobalRecords.h"
#include "core/Settings.h"
#include "core/gui/GuiRecords.h"
#include "platform/Process.h"

namespace {

std::vector<std::string> g_started;
int g_ends = 0;

struct TreeTest : ControlsTest {
  TempDataDir dir;
  void SetUp() override {
    dir.Create("tree");
    setenv("XDG_DATA_HOME", (dir.root / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (dir.root / "config").c_str(), 1);
    dir.Load(dir.WriteConf("{}"));
    Open(1.0);
    delete GuiMetrics;
    GuiMetrics = CreateGuiMetrics();
    delete Fonts;
    Fonts = CreateFontSet();
    g_started.clear();
    g_ends = 0;
    Process_SetRunner([](const std::vector<std::string>& argv) {
      g_started.push_back(argv.front());
      return true;
    });
    TreeViewEx_EndProcess = [] { ++g_ends; };
  }
  void TearDown() override {
    Process_SetRunner(nullptr);
    ProgramState->TVE_trees.clear();
    ControlsTest::TearDown();
    dir.Stop();
  }
  ct_main* Tree(int mode, int window = Window_MyAwards) {
    if (!IsWindow(window)) OpenWindow(window, 0, 0, 300, 400, "tree", WindowFlag_SystemMenu | WindowFlag_SizeGadget);
    return TreeViewEx_Create(window, 0, 0, GuiMetrics->ScrollBarWidth + 202, 304, TreeFlag_FitColumns, "Award\tStatus",
                             mode);
  }
  // Award rows "R0".. each with two class rows.
  void Rows(ct_main* t, int n, const char* percent = "50.00") {
    for (int i = 0; i < n; ++i) {
      ct_entry* r = TreeViewEx_AddItem(t, nullptr, "R" + std::to_string(i) + "\t" + percent, percent, (i + 1) % 2, 0,
                                       std::string(percent) == "100.00", 0);
      for (int k = 0; k < 2; ++k) TreeViewEx_AddItem(t, r, "c" + std::to_string(k) + "\tx", "R|c|", k % 2, 0, 0, 0);
    }
  }
};

TEST_F(TreeTest, ItemTextsSplitIntoCells) {
  ct_main* t = Tree(TreeMode_Statistics);
  struct {
    const char* name;
    const char* text;
    std::vector<std::string> cells;
    int64_t headerCount;
  } cases[] = {{"no tab", "plain", {}, 0}, {"one cell", "A\tB", {"B"}, 1}, {"empty first cell", "A\t\tB", {"", "B"}, 2}};
  for (const auto& c : cases) {
    ct_entry* e = TreeViewEx_AddItem(t, nullptr, c.text, "", 0, 3, 0, 0);
    std::vector<std::string> cells;
    for (const ct_column& col : e->columns) {
      cells.push_back(col.text);
      EXPECT_EQ(col.itemDataPtr, 3) << c.name;
    }
    EXPECT_EQ(cells, c.cells) << c.name;
    EXPECT_EQ(t->headerCount, c.headerCount) << c.name;
  }
}

TEST_F(TreeTest, NewTreeButtonsAndHeader) {
  OpenWindow(Window_ContinentStatistics, 0, 0, 300, 400, "tree");
  ct_main* t = TreeViewEx_Create(Window_ContinentStatistics, 0, 0, 10, 304, TreeFlag_FitColumns, "One", TreeMode_Statistics);
  EXPECT_GE(t->btnWidth, 80);
  EXPECT_EQ(t->width, t->btnWidth + t->btnWidth1 + 30);
  EXPECT_EQ(t->header[0].text, "One");
  EXPECT_EQ(t->header[1].text, "");
  EXPECT_EQ(t->header[2].position, 200);
  EXPECT_EQ(t->lineHeight, 20);
  EXPECT_EQ(t->SwitchId, 0);
  EXPECT_EQ(GadgetX(static_cast<int>(t->ButtonId)), (t->width - t->btnWidth) / 2);
}

TEST_F(TreeTest, LayoutNumbersOfADrawing) {
  ct_main* t = Tree(TreeMode_Awards);
  TreeViewEx_Redraw(t, 0);  // no rows: no header row, nothing counted
  EXPECT_EQ(t->lineCount, 0);
  EXPECT_EQ(t->treeHeight, 0);
  Rows(t, 20);
  t->childs[0]->status = 1;
  TreeViewEx_Redraw(t, 0);
  const int bar = static_cast<int>(t->vScrollId);
  EXPECT_EQ(GetGadgetAttribute(bar, GadgetAttr_PageLength), 14);  // 304 / 20 - 1
  EXPECT_EQ(t->lineCount, 22);
  EXPECT_EQ(GetGadgetAttribute(bar, GadgetAttr_Maximum), 22);
  EXPECT_EQ(t->treeHeight, 20 + 22 * 20);
  // The fit made the columns as wide as their content and the window follows.
  EXPECT_GT(t->header[0].maxWidth, 0);
  EXPECT_EQ(t->header[1].position, t->header[0].width);
  EXPECT_EQ(t->width, t->header[0].width + t->header[1].width + t->scbW);
  EXPECT_EQ(WindowWidth(Window_MyAwards), t->width);
  EXPECT_EQ(WindowHeight(Window_MyAwards), 304 + GuiMetrics->ButtonHeight + 20);
  // Rows: one after the other below the header, children of a collapsed row not displayed.
  EXPECT_EQ(t->childs[0]->y, 20);
  EXPECT_EQ(t->childs[0]->childs[1]->y, 60);
  EXPECT_EQ(t->childs[1]->y, 80);
  EXPECT_EQ(t->childs[1]->childs[0]->y, -1);
  EXPECT_EQ(t->childs[12]->y, 300);  // partly visible
  EXPECT_EQ(t->childs[13]->y, -1);   // below the canvas
}

TEST_F(TreeTest, ProgressPictureFill) {
  ct_main* t = Tree(TreeMode_Awards);
  const uint32_t white = 0xFFFFFFFF;
  struct {
    const char* name;
    double percent;
    int firstTrackX;  // first track pixel of the middle row; w = 100, h = 20: bar 90 px from x = 5
  } cases[] = {{"37.5 %", 37.5, 5 + 33}, {"0 %", 0, 6}, {"100 %", 100, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int image = TreeViewEx_MakeProgressImage(t, 100, 20, c.percent, 0);
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(ReadImagePixels(image, px, w, h));
    auto at = [&](int x) { return px[10 * w + x] | 0xFF000000u; };
    for (int x = 6; x < 94; ++x) EXPECT_EQ(at(x) == white, c.firstTrackX >= 0 && x >= c.firstTrackX) << x;
    FreeImage(image);
  }
}

TEST_F(TreeTest, RowLookupsByMousePosition) {
  ct_main* t = Tree(TreeMode_Statistics, Window_ContinentStatistics);
  Rows(t, 3);
  t->childs[1]->status = 1;
  TreeViewEx_Redraw(t, 0);
  struct {
    const char* name;
    int y;
    const ct_entry* walk;
    const ct_entry* find;
  } cases[] = {
      {"top row", 25, t->childs[0].get(), t->childs[1]->childs[0].get()},
      {"boundary between rows", 40, t->childs[0].get(), nullptr},
      {"child row", 65, t->childs[1]->childs[0].get(), t->childs[1]->childs[0].get()},
      {"below every row", 250, nullptr, nullptr},
  };
  // FindRow looks below the top level only; at y 25 no child is there.
  cases[0].find = nullptr;
  for (const auto& c : cases) {
    EXPECT_EQ(TreeViewEx_WalkRows(t, t->childs, 5, c.y), c.walk) << c.name;
    EXPECT_EQ(TreeViewEx_FindRow(t, t->childs, 5, c.y), c.find) << c.name;
  }
}

TEST_F(TreeTest, TheCompletionToggleShowsTheOtherSetFromTheTop) {
  ct_main* t = Tree(TreeMode_Awards);
  Rows(t, 30);
  TreeViewEx_AddItem(t, nullptr, "Done\t100.00", "100.00", 1, 0, 1, 0);
  TreeViewEx_Redraw(t, 0);
  SetGadgetState(static_cast<int>(t->vScrollId), 5);
  t->scrollY = 100;
  const int toggle = static_cast<int>(t->SwitchId);
  Gui_ClickForTests(toggle);
  Settle();
  EXPECT_EQ(GetGadgetText(toggle), "<100% ");
  EXPECT_EQ(t->lineCount, 1);
  EXPECT_EQ(t->scrollY, 0);
  EXPECT_EQ(GetGadgetState(static_cast<int>(t->vScrollId)), 0);
  EXPECT_EQ(TreeViewEx_WalkRows(t, t->childs, 5, 25), t->childs.back().get());
  Gui_ClickForTests(toggle);
  Settle();
  EXPECT_EQ(GetGadgetText(toggle), "100% ");
  EXPECT_EQ(t->lineCount, 30);
}

TEST_F(TreeTest, ClosingOneTreeKeepsTheOther) {
  ct_main* a = Tree(TreeMode_Awards);
  ct_main* b = Tree(TreeMode_Statistics, Window_ContinentStatistics);
  Gui_SpyOnPostedEvents(true);
  Gui_ClickForTests(static_cast<int>(a->ButtonId));
  Settle();
  ASSERT_EQ(ProgramState->TVE_trees.size(), 1u);
  EXPECT_EQ(ProgramState->TVE_trees[0].get(), b);
  bool posted = false;
  for (const SpiedEvent& e : Gui_SpiedEvents()) posted |= e.kind == Event_CloseWindow && e.window == Window_MyAwards;
  EXPECT_TRUE(posted);
  // The title bar's close takes the record too.
  PostEvent(Event_CloseWindow, Window_ContinentStatistics);
  Settle();
  EXPECT_TRUE(ProgramState->TVE_trees.empty());
}

TEST_F(TreeTest, HoverTipsOfAnAwardsTree) {
  Dictionaries->LangTexts["[myawards]_tooltiphead"] = "%s%% of %s";
  Dictionaries->LangTexts["[myawards]_tooltiptext"] = "right click: rules";
  Dictionaries->LangTexts["[myawards]_requested"] = "requested";
  Dictionaries->LangTexts["[myawards]_tooltiphead2"] = "sent";
  Dictionaries->LangTexts["[myawards]_tooltiptext2"] = "waiting";
  Dictionaries->LangTexts["[myawards]_worked"] = "worked";
  UserData->krvcdg = 0;
  ct_main* t = Tree(TreeMode_Awards);
  ct_entry* award = TreeViewEx_AddItem(t, nullptr, "WAZ\t50.00", "50.00", 1, 0, 0, 0);
  award->status = 1;
  TreeViewEx_AddItem(t, award, "40\trequested", "WAZ|40|requested", 1, 2, 0, 0);
  TreeViewEx_AddItem(t, award, "80\tworked", "WAZ|80|worked", 0, 1, 0, 0);
  TreeViewEx_Redraw(t, 0);
  const int canvas = static_cast<int>(t->gadgetId);
  struct {
    const char* name;
    int y;
    const char* tip;
  } cases[] = {{"award row", 25, "50.00% of WAZ\nright click: rules"},
               {"requested class", 45, "sent\nwaiting"},
               {"worked class keeps the tip", 65, "sent\nwaiting"},
               {"no row clears it", 200, ""},
               {"the same row again", 25, "50.00% of WAZ\nright click: rules"}};
  for (const auto& c : cases) {
    Mouse(canvas, EventType_MouseMove, 30, c.y);
    EXPECT_EQ(Gui_ToolTipForTests(canvas), c.tip) << c.name;
  }
}

TEST_F(TreeTest, OneTipForAllTreesInTheDesktopTipColoursForFiveSeconds) {
  ct_main* a = Tree(TreeMode_Statistics);
  ct_main* b = Tree(TreeMode_Statistics, Window_ContinentStatistics);
  // The tips of a statistics tree belong to the rows below the top level.
  for (auto [tree, top, row, data] : {std::tuple{a, "EU\t1", "DL\t12", "12 of 50 & more"},
                                      std::tuple{b, "AS\t1", "JA\t3", "3 of 40"}}) {
    ct_entry* parent = TreeViewEx_AddItem(tree, nullptr, top, "", 1, 0, 0, 0);
    parent->status = 1;
    TreeViewEx_AddItem(tree, parent, row, data, 1, 0, 0, 0);
  }
  TreeViewEx_Redraw(a, 0);
  TreeViewEx_Redraw(b, 0);
  Settle(200);  // the windows' activation, which would take a tip away
  const int canvasA = static_cast<int>(a->gadgetId), canvasB = static_cast<int>(b->gadgetId);
  Mouse(canvasA, EventType_MouseMove, 30, 45);
  Gui_ToolTipRequestForTests(canvasA, 30, 45);
  ShownToolTipForTests tip = Gui_ShownToolTipForTests();
  ASSERT_TRUE(tip.visible);
  EXPECT_EQ(tip.text, "DL\n12 of 50 & more");
  EXPECT_EQ(tip.textColor, Gui_SystemColor(SysColor_InfoText));
  EXPECT_EQ(tip.backColor, Gui_SystemColor(SysColor_InfoBack));
  EXPECT_EQ(Gui_ToolTipLifetimeForTests(canvasA), 5000);
  // The tip put up for the other tree is the one tip there is; the first tree keeps none.
  Mouse(canvasB, EventType_MouseMove, 30, 45);
  Gui_ToolTipRequestForTests(canvasB, 30, 45);
  EXPECT_EQ(Gui_ShownToolTipForTests().text, "JA\n3 of 40");
  EXPECT_EQ(Gui_ToolTipForTests(canvasA), "");
  EXPECT_EQ(Gui_ToolTipLifetimeForTests(canvasB), 5000);
  // No row under the pointer: no tip.
  Mouse(canvasB, EventType_MouseMove, 30, 200);
  EXPECT_TRUE(Gui_PumpUntil([] { return !Gui_ShownToolTipForTests().visible; }, 30000));
}

TEST_F(TreeTest, TheWheelStopsAtTheScrollBarsLimits) {
  ct_main* t = Tree(TreeMode_Statistics, Window_ContinentStatistics);
  Rows(t, 20);
  TreeViewEx_Redraw(t, 0);
  const int canvas = static_cast<int>(t->gadgetId), bar = static_cast<int>(t->vScrollId);
  struct {
    const char* name;
    int notches;
    int64_t position;
  } cases[] = {{"down three", -3, 3}, {"far down", -50, 20 - 14 + 1}, {"far up", 90, 0}};
  for (const auto& c : cases) {
    Gui_CanvasMouseForTests(canvas, EventType_MouseWheel, 10, 30, c.notches * 120);
    Settle();
    EXPECT_EQ(GetGadgetState(bar), c.position) << c.name;
    EXPECT_EQ(t->scrollY, c.position * 20) << c.name;
  }
}

TEST_F(TreeTest, ADrawingFailureSwitchesTheControlOffAndRestarts) {
  std::filesystem::create_directories(std::filesystem::path(Paths->SettingsFile).parent_path());
  CreateDefaultSettings();
  ct_main* t = Tree(TreeMode_Awards);
  const int other = CreateImage(Gui_Any, 4, 4);
  ASSERT_TRUE(StartDrawing(ImageOutput(other)));  // drawing is open already: the canvas cannot start
  TreeViewEx_Redraw(t, 0);
  StopDrawing();
  nlohmann::ordered_json settings;
  ASSERT_TRUE(Settings_Load(settings));
  EXPECT_EQ(settings["TVE"], 1);
  EXPECT_EQ(g_started, std::vector<std::string>{Process_SelfPath()});
  EXPECT_EQ(g_ends, 1);
}

}  // namespace
