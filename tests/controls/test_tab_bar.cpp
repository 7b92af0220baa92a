// Tab bar: records and the selection history, layout at two display scales,
// redraw requests, pointer input, wheel, auto-repeat, in-place editing, pixels.
#include <chrono>
#include <cmath>
#include <functional>

#include "ControlsTestEnv.h"
#include "foundation/FastString.h"

namespace {

// Every bar in these tests is created under this one number, so a test that makes several bars in
// a row must free the old gadget or reset the toolkit in between.
constexpr int kBar = 30;

struct TabBarTest : ControlsTest {
  void SetUp() override { Open(1.0); }

  // A bar of the given device-pixel width; height 25 device pixels like the program's bars.
  TabBar* Make(int64_t flags, int deviceWidth = 600, int deviceHeight = 25) {
    // Only the width is converted to logical units; the height goes to TabBar_Create as given.
    // Rounding can miss the requested width: 400 at scale 1.5 becomes 267 logical units, or 400.5
    // device pixels. Tests that depend on the exact edge therefore read CanvasWidth instead of
    // assuming their argument.
    const int logical = int(std::lround(deviceWidth / DpiScale()));
    TabBar_Create(kBar, 0, 0, logical, deviceHeight, flags, kTestWindow);
    Settle();
    return TabBar_Of(kBar);
  }
  void Add(std::initializer_list<const char*> texts) {
    for (const char* t : texts) TabBar_AddItem(kBar, -1, t, 0, 0);
  }
  // Gives an item an exact length: no text, and a picture that fills all but the margins.
  static void SetLength(TabBarItem& item, int64_t length) {
    // The item's earlier picture is freed first because its number is overwritten below; a second
    // SetLength on the same item would otherwise leak it.
    if (item.Image) FreeImage(int(item.Image));
    item.Text = item.ShownText = "";
    item.Image = CreateImage(Gui_Any, int(length - 2 * TabBarGlobals.MarginAlong), 8, ImageDepth_32, 0);
  }
  // TabBar_GetItem returns the item's address as an integer, so the cast gives the live record,
  // and writes through it change the bar itself.
  static TabBarItem& At(TabBar* bar, int index) {
    return *reinterpret_cast<TabBarItem*>(TabBar_GetItem(int(bar->Gadget), index));
  }
  // Needed after tests write to records or to Shift directly: the update asks for a new layout,
  // and Settle lets it happen before the test goes on.
  void Relayout() {
    TabBar_Update(kBar);
    Settle();
  }
  // Reads by the selected position, which yields an empty text when nothing is selected; the table
  // cases with state -1 rely on that.
  std::string SelectedText() { return TabBar_GetItemText(kBar, TabBar_SelectedPosition); }
};

// ---------------------------------------------------------------- records

struct RecordCase {
  const char* name;
  std::function<void()> steps;
  // Expected index after the steps, counted in the list as it then stands; -1 means no selection.
  int64_t state;
  const char* selected;
};

TEST_F(TabBarTest, SelectionHistoryAndPositions) {
  const RecordCase cases[] = {
      {"removing the selected item returns to the one selected before",
       [] {
         // Selecting A, B and C in turn builds the history that the removal falls back on: once C
         // is gone, B at index 1 is selected again.
         for (int i : {0, 1, 2}) TabBar_SetState(kBar, i);
         TabBar_RemoveItem(kBar, TabBar_SelectedPosition);
       },
       1, "B"},
      {"removing twice walks the history back",
       [] {
         for (int i : {0, 1, 2}) TabBar_SetState(kBar, i);
         TabBar_RemoveItem(kBar, TabBar_SelectedPosition);
         // The first removal selects B, so this one removes B and goes back one step further, to A
         // at index 0.
         TabBar_RemoveItem(kBar, TabBar_SelectedPosition);
       },
       0, "A"},
      {"without history the next neighbour is selected",
       [] {
         TabBar_SetState(kBar, 1);
         // B is the only item ever selected, so there is no earlier one to return to. C moves down
         // into index 1, which is why the expected index stays the same while the text changes.
         TabBar_RemoveItem(kBar, 1);
       },
       1, "C"},
      {"without history the last item hands over to its previous",
       [] {
         TabBar_SetState(kBar, 3);
         // D has no next neighbour, so the selection goes to C at index 2.
         TabBar_RemoveItem(kBar, 3);
       },
       2, "C"},
      {"removing every item leaves no selection",
       [] {
         TabBar_SetState(kBar, 0);
         // The remaining items move down after each removal, so index 0 is removed four times
         // rather than 0 to 3.
         for (int i = 0; i < 4; ++i) TabBar_RemoveItem(kBar, 0);
       },
       -1, ""},
      {"set by text takes the first of equal texts", [] { TabBar_SetStateByText(kBar, "A2"); }, 0, "A2"},
      {"set by an unknown text selects nothing",
       [] {
         TabBar_SetState(kBar, 2);
         // An unknown text clears the selection instead of keeping it, unlike an index without an
         // item, which leaves it as it was.
         TabBar_SetStateByText(kBar, "Z");
       },
       -1, ""},
      {"position -3 keeps the selected item",
       [] {
         TabBar_SetState(kBar, 2);
         TabBar_SetState(kBar, TabBar_SelectedPosition);
       },
       2, "C"},
      {"an index without item keeps the selection",
       [] {
         TabBar_SetState(kBar, 2);
         TabBar_SetState(kBar, 9);
       },
       2, "C"},
      {"position -1 clears the selection",
       [] {
         TabBar_SetState(kBar, 2);
         TabBar_SetState(kBar, TabBar_None);
       },
       -1, ""},
      {"inserting before the selected item keeps it selected",
       [] {
         TabBar_SetState(kBar, 1);
         // A symbolic position is returned as it was passed, not as an index. X takes index 1 and
         // pushes B to 2, and the selection follows the item rather than the number.
         EXPECT_EQ(TabBar_AddItem(kBar, TabBar_SelectedPosition, "X", 0, 0), TabBar_SelectedPosition);
       },
       2, "B"},
      {"a reference names the item",
       [] { TabBar_SetState(kBar, TabBar_GetItem(kBar, 3)); }, 3, "D"},
  };
  for (const RecordCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A full reset for each row keeps the selection history of one case from deciding the fallback
    // in the next.
    Gui_ResetForTests();
    Open(1.0);
    Make(TabBarFlag_BaseLine | TabBarFlag_FixedOrder);
    Add({"A", "B", "C", "D"});
    // The extra setup is chosen by a word in the case name, so renaming that case would drop it.
    // Items 0 and 2 both become "A2", and the search must stop at index 0.
    if (std::string(c.name).find("equal") != std::string::npos) {
      TabBar_SetItemText(kBar, 0, "A2");
      TabBar_SetItemText(kBar, 2, "A2");
    }
    c.steps();
    EXPECT_EQ(TabBar_GetState(kBar), c.state);
    EXPECT_EQ(SelectedText(), c.selected);
  }
}

TEST_F(TabBarTest, AddingReturnsPositionsAndTheNewTabItemStandsApart) {
  Make(TabBarFlag_BaseLine);
  Add({"A", "B"});
  EXPECT_EQ(TabBar_AddItem(kBar, 0, "first", 0, 0), 0);
  // The list is now first, A, B, so appending gives index 3. The next call asks for 17, which is
  // past the end, and is appended at 4 in the same way.
  EXPECT_EQ(TabBar_AddItem(kBar, -1, "last", 0, 0), 3);
  EXPECT_EQ(TabBar_AddItem(kBar, 17, "beyond", 0, 0), 4);
  EXPECT_EQ(TabBar_GetItemText(kBar, 0), "first");
  EXPECT_EQ(TabBar_AddItem(kBar, TabBar_NewTabPosition, "new", 0, 0), TabBar_NewTabPosition);
  TabBar* bar = TabBar_Of(kBar);
  EXPECT_TRUE(bar->Flags & TabBarFlag_NewTab);
  EXPECT_EQ(bar->NewTabItem.Flags, 0);
  // The new-tab item lives in its own record, NewTabItem, and does not count among the five
  // ordinary items.
  EXPECT_EQ(TabBar_CountItems(kBar), 5);
  TabBar_RemoveItem(kBar, TabBar_NewTabPosition);
  EXPECT_FALSE(bar->Flags & TabBarFlag_NewTab);
  // Removing the new-tab item clears its flag but leaves the record in place, so its text can
  // still be read.
  EXPECT_EQ(TabBar_GetItemText(kBar, TabBar_NewTabPosition), "new");
  // Reading an item that does not exist yields zero or an empty text instead of failing.
  EXPECT_EQ(TabBar_GetItemData(kBar, 42), 0);
  EXPECT_EQ(TabBar_GetItemText(kBar, 42), "");
}

TEST_F(TabBarTest, ColoursFallBackToTheDefaults) {
  TabBar* bar = Make(TabBarFlag_BaseLine);
  Add({"A"});
  Settle();
  TabBar_SetItemColor(kBar, 0, 2, 0x80C080);
  // The colour is passed without alpha and stored opaque: 0x80C080 becomes 0xFF80C080.
  EXPECT_EQ(At(bar, 0).FaceColor, 0xFF80C080);
  TabBar_SetItemColor(kBar, 0, 2, -1);
  EXPECT_EQ(At(bar, 0).FaceColor, TabBarGlobals.FaceColor);
  // The redraw from the earlier colour changes must be handled first. While one is pending no
  // further one is posted, and the count below would be 0.
  Settle();
  Gui_SpyOnPostedEvents(true);
  TabBar_SetItemColor(kBar, 0, 3, 0x123456);  // no such colour: nothing changes, still a redraw
  EXPECT_EQ(At(bar, 0).FaceColor, TabBarGlobals.FaceColor);
  EXPECT_EQ(Spied(kBar, TabBarEvent_Redraw).size(), 1u);
}

TEST_F(TabBarTest, TheEventsItemIsReadThroughPositionFourInsideTheHandler) {
  // Static because the handler is a lambda without captures; it is set again at the start since a
  // static keeps its value when the test is repeated.
  static int64_t seen;
  seen = 0;
  TabBar* bar = Make(TabBarFlag_BaseLine | TabBarFlag_FixedOrder);
  for (int i = 0; i < 3; ++i) TabBar_AddItem(kBar, -1, "tab " + std::to_string(i), 100 + i, 200 + i);
  TabBar_SetState(kBar, 0);
  Settle();
  // Bound after the initial selection has settled, so the value seen can come only from the click
  // below.
  BindGadgetEvent(kBar, [] { seen = TabBar_GetItemData(kBar, TabBar_EventPosition); }, TabBarEvent_Selected);
  const TabBarItem& third = At(bar, 2);
  Click(kBar, third.X + 5, third.Y + 5);
  EXPECT_EQ(seen, 102);
  // Read after the click has returned: the event position still names the third item, whose second
  // value is 202.
  EXPECT_EQ(TabBar_GetItemData2(kBar, TabBar_EventPosition), 202);
}

TEST_F(TabBarTest, ClearingWhileHoveredLeavesNoReference) {
  TabBar* bar = Make(TabBarFlag_BaseLine);
  Add({"A", "B"});
  Settle();
  Mouse(kBar, EventType_MouseMove, At(bar, 0).X + 3, At(bar, 0).Y + 3);
  // The test is meaningful only if an item is really hovered before the clear; HoverItem is a
  // plain pointer into the records and would dangle if it were kept.
  ASSERT_NE(bar->HoverItem, nullptr);
  TabBar_ClearItems(kBar);
  EXPECT_EQ(bar->HoverItem, nullptr);
  EXPECT_EQ(bar->SelectedItem, nullptr);
  Add({"C"});
  Settle();
  Mouse(kBar, EventType_MouseMove, At(bar, 0).X + 3, At(bar, 0).Y + 3);
  // Hovering works again with the new records: the pointer must be the address of the new first
  // item, not a leftover one.
  EXPECT_EQ(bar->HoverItem, &At(bar, 0));
}

TEST_F(TabBarTest, VerticalBarsTurnItemImages) {
  struct Case {
    const char* name;
    int64_t flags;
    int redColumn;
  };
  const int size = int(TabBarGlobals.ImageSize);
  // The source picture has its red row on top. A clockwise quarter turn carries the top row to the
  // right-hand column, size - 1, and an anticlockwise one carries it to column 0.
  const Case cases[] = {{"mirrored turns clockwise", TabBarFlag_Vertical | TabBarFlag_Mirrored, size - 1},
                        {"otherwise anticlockwise", TabBarFlag_Vertical, 0}};
  // Created once and used in both rounds, so the test depends on Gui_ResetForTests leaving images
  // alone.
  const int picture = CreateImage(Gui_Any, 16, 16, ImageDepth_32, RGBA(0, 0, 255, 255));
  StartDrawing(ImageOutput(picture));
  Box(0, 0, 16, 1, RGBA(255, 0, 0, 255));
  StopDrawing();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Gui_ResetForTests();
    Open(1.0);
    TabBar* bar = Make(c.flags, 40, 300);
    TabBar_AddItem(kBar, -1, "x", 0, 0, picture);
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(ReadImagePixels(int(At(bar, 0).DrawnImage), px, w, h));
    for (int y = 0; y < h; ++y) EXPECT_EQ(Red(px[size_t(y * w + c.redColumn)]), 255) << "row " << y;
    // The middle of the top row must be blue. An image left unturned would still be red here, so
    // this separates a turned picture from a plain copy.
    EXPECT_EQ(Red(px[size_t(w / 2)]), 0);
  }
  FreeImage(picture);
}

// ---------------------------------------------------------------- layout, at two scales

struct TabBarLayoutTest : TabBarTest, ::testing::WithParamInterface<double> {
  void SetUp() override { Open(GetParam()); }
};

TEST_P(TabBarLayoutTest, ItemsShareTheirBorderPixel) {
  TabBar* bar = Make(TabBarFlag_BaseLine | TabBarFlag_FixedOrder, 600);
  Add({"a", "b", "c"});
  for (auto [i, length] : {std::pair{0, 100}, {1, 80}, {2, 60}}) SetLength(At(bar, i), length);
  Relayout();
  EXPECT_EQ(At(bar, 0).Position, 0);
  // Each item starts on the last pixel of the one before: 0 + 100 - 1 = 99, then 99 + 80 - 1 =
  // 178, and the run ends on pixel 178 + 60 - 1 = 237.
  EXPECT_EQ(At(bar, 1).Position, 99);
  EXPECT_EQ(At(bar, 2).Position, 178);
  EXPECT_EQ(At(bar, 2).Position + At(bar, 2).Length - 1, 237);
  EXPECT_FALSE(bar->Flags & (TabBarFlag_PreviousArrow | TabBarFlag_NextArrow));
  EXPECT_EQ(bar->RowThickness, CanvasHeight(kBar));
  // An item reaches one pixel beyond its row, although the row already fills the whole canvas
  // height.
  EXPECT_EQ(At(bar, 0).Height, bar->RowThickness + 1);
}

TEST_P(TabBarLayoutTest, ArrowsAppearOnePixelOverTheRow) {
  struct Case {
    const char* name;
    int64_t over;
    bool arrows;
  };
  for (const Case& c : {Case{"run equals the row", 0, false}, Case{"one pixel more", 1, true}}) {
    SCOPED_TRACE(c.name);
    TabBar* bar = Make(TabBarFlag_BaseLine | TabBarFlag_FixedOrder, 300);
    const int64_t width = CanvasWidth(kBar);
    Add({"a", "b"});
    // Two items of a run of width + over: 1 + (L1 - 1) + (L2 - 1).
    SetLength(At(bar, 0), 150);
    // The run is L1 + L2 - 1 because of the shared pixel. For a width of 300 the second length is
    // 151 and the run exactly 300; with one pixel over it is 152 and the run 301.
    SetLength(At(bar, 1), width + c.over + 1 - 150 + 1 - 1);
    Relayout();
    EXPECT_EQ(bool(bar->Flags & TabBarFlag_PreviousArrow), c.arrows);
    EXPECT_EQ(bool(bar->Flags & TabBarFlag_NextArrow), c.arrows);
    if (c.arrows) {
      EXPECT_EQ(bar->Shift, 0);
      EXPECT_EQ(At(bar, 0).Position, TabBarGlobals.ArrowZone);  // the previous arrow's zone stays reserved
    }
    // The next round creates a bar under the same number, so this one has to go first.
    FreeGadget(kBar);
  }
}

TEST_P(TabBarLayoutTest, EmptyBarAndNewTabItem) {
  TabBar* bar = Make(TabBarFlag_BaseLine);
  TabBar_AddItem(kBar, TabBar_NewTabPosition, "", 0, 0);
  Settle();
  EXPECT_EQ(bar->LastShift, 0);
  EXPECT_FALSE(bar->Flags & TabBarFlag_NextArrow);
  // Without ordinary items the new-tab item starts at the edge gap, whereas a first ordinary item
  // starts at 0.
  EXPECT_EQ(bar->NewTabItem.Position, TabBarGlobals.EdgeGap);
  EXPECT_EQ(bar->NewTabItem.Length, 2 * TabBarGlobals.MarginAlong + 16);
}

TEST_P(TabBarLayoutTest, RowsStretchAllButTheLastAndTheCanvasFollows) {
  TabBar* bar = Make(TabBarFlag_BaseLine | TabBarFlag_Rows, 300);
  // The stretched lengths below are worked out for exactly 300 pixels, so another width would make
  // them meaningless.
  ASSERT_EQ(CanvasWidth(kBar), 300);
  Gui_SpyOnPostedEvents(true);
  Add({"a", "b", "c"});
  // The first two items run to 199 pixels; the third would bring that to 348, more than 300, so it
  // starts a second row.
  for (auto [i, length] : {std::pair{0, 100}, {1, 100}, {2, 150}}) SetLength(At(bar, i), length);
  Relayout();
  EXPECT_EQ(bar->RowCount, 2);
  EXPECT_EQ(At(bar, 0).Length, 150);
  // The first row lacks 101 pixels, split as 50 and 51: 150 + 151 - 1 fills exactly 300. The last
  // row keeps its natural length of 150.
  EXPECT_EQ(At(bar, 1).Length, 151);
  EXPECT_EQ(At(bar, 2).Length, 150);
  EXPECT_EQ(At(bar, 2).Row, 1);
  EXPECT_EQ(CanvasHeight(kBar), 2 * bar->RowThickness);
  EXPECT_FALSE(Spied(kBar, TabBarEvent_Resized).empty());
}

TEST_P(TabBarLayoutTest, TheSelectedItemIsScrolledIntoView) {
  TabBar* bar = Make(TabBarFlag_BaseLine | TabBarFlag_FixedOrder, 400);
  for (int i = 0; i < 20; ++i) TabBar_AddItem(kBar, -1, "", 0, 0);
  for (int i = 0; i < 20; ++i) SetLength(At(bar, i), 60);
  // No Relayout is needed after the direct writes, because changing the selection leads to a
  // layout with the new lengths.
  TabBar_SetState(kBar, 15);
  Settle();
  const TabBarItem& right = At(bar, 15);
  EXPECT_TRUE(right.Visible);
  // The usable end of the row lies before the arrow's zone and the fade, so an item that merely
  // fits the canvas is not yet in view.
  EXPECT_LE(right.Position + right.Length - 1, CanvasWidth(kBar) - TabBarGlobals.ArrowZone - TabBarGlobals.FadeLength);
  // One step less would leave it under the end fade.
  EXPECT_GT(right.Position + right.Length - 1 + 59,
            CanvasWidth(kBar) - TabBarGlobals.ArrowZone - TabBarGlobals.FadeLength);
  TabBar_SetState(kBar, 2);
  Settle();
  // Scrolling back stops as soon as the item is the first one shown, so the shift equals its
  // index.
  EXPECT_EQ(bar->Shift, 2);
}

// Test name suffixes may hold only letters, digits and underscores, so the scale is written as a
// percentage instead of 1.5.
INSTANTIATE_TEST_SUITE_P(Scales, TabBarLayoutTest, ::testing::Values(1.0, 1.5),
                         [](const auto& info) { return info.param == 1.0 ? "100" : "150"; });

TEST_F(TabBarTest, MeasuringCutsAndShortensTexts) {
  TabBar* bar = Make(TabBarFlag_BaseLine | TabBarFlag_ShortenTexts, 200);
  Add({"Worked All Continents", "DXCC Challenge", "IOTA"});
  Settle();
  for (const TabBarItem& item : bar->Items) {
    // Texts that fit are left whole; the checks below concern the shortened ones.
    if (item.ShownText == item.Text) continue;
    // Counts characters, not bytes: three that are kept plus the two dots make five.
    EXPECT_GE(Utf8Length(item.ShownText), 5u) << "at least three characters before ..";
    EXPECT_EQ(item.ShownText.substr(item.ShownText.size() - 2), "..");
  }
  EXPECT_LE(bar->TotalLength, CanvasWidth(kBar));
  bar->MaxItemLength = 40;
  // The limit was written directly into the bar, so setting the same text again serves to have the
  // item measured under it.
  TabBar_SetItemText(kBar, 0, "Worked All Continents");
  Settle();
  EXPECT_LE(At(bar, 0).Length, 40);
}

// ---------------------------------------------------------------- redraws, input

TEST_F(TabBarTest, TenChangesQueueOneRedraw) {
  TabBar* bar = Make(TabBarFlag_BaseLine);
  Add({"A"});
  Settle();
  Gui_SpyOnPostedEvents(true);
  for (int i = 0; i < 10; ++i) TabBar_SetItemText(kBar, 0, "text " + std::to_string(i));
  // The first change posts a redraw and marks it as pending; the other nine find the mark and post
  // nothing.
  EXPECT_EQ(Spied(kBar, TabBarEvent_Redraw).size(), 1u);
  Settle();
  EXPECT_EQ(bar->RedrawPending, 0);
  TabBar_SetItemText(kBar, 0, "again");
  // The list of spied events is never emptied in this test, so 2 means one new redraw, posted
  // because Settle had cleared the mark.
  EXPECT_EQ(Spied(kBar, TabBarEvent_Redraw).size(), 2u);
}

TEST_F(TabBarTest, PressesSelectOtherItemsOnly) {
  TabBar* bar = Make(TabBarFlag_BaseLine | TabBarFlag_FixedOrder);
  Add({"one", "two", "three"});
  TabBar_SetState(kBar, 0);
  Settle();
  Gui_SpyOnPostedEvents(true);
  Click(kBar, At(bar, 0).X + 4, At(bar, 0).Y + 4);
  EXPECT_TRUE(Spied(kBar, TabBarEvent_Selected).empty());
  // The shared border pixel belongs to the next item.
  const TabBarItem& second = At(bar, 1);
  Mouse(kBar, EventType_LeftButtonDown, second.X, second.Y + 4);
  // A double click arrives as a second press. By then the item is already selected, so the whole
  // sequence must report one selection, not two.
  Mouse(kBar, EventType_LeftDoubleClick, second.X, second.Y + 4);
  Mouse(kBar, EventType_LeftButtonUp, second.X, second.Y + 4);
  const auto selected = Spied(kBar, TabBarEvent_Selected);
  ASSERT_EQ(selected.size(), 1u);
  EXPECT_EQ(selected[0].data, 1);
  EXPECT_EQ(TabBar_GetState(kBar), 1);
}

TEST_F(TabBarTest, MultiMarkAndCloseAndCheckBoxes) {
  TabBar* bar = Make(TabBarFlag_MultiMark | TabBarFlag_CloseButton | TabBarFlag_CheckBox | TabBarFlag_FixedOrder);
  Add({"one", "two"});
  TabBar_SetState(kBar, 0);
  Settle();
  Gui_SpyOnPostedEvents(true);
  // Aims at the text so that the press misses the item's check box and close button, which handle
  // clicks on their own.
  Click(kBar, At(bar, 1).TextX + 2, At(bar, 1).Y + 4, Modifier_Control);
  EXPECT_TRUE(At(bar, 0).Selected && At(bar, 1).Selected);
  EXPECT_EQ(Spied(kBar, TabBarEvent_Selected).size(), 1u);
  // A check box click reports first, then toggles; a press on it selects nothing.
  const TabBarItem& first = At(bar, 0);
  Click(kBar, first.CheckX + 2, first.CheckY + 2);
  ASSERT_EQ(Spied(kBar, TabBarEvent_Checked).size(), 1u);
  EXPECT_EQ(At(bar, 0).Checked, 1);
  EXPECT_EQ(Spied(kBar, TabBarEvent_Selected).size(), 1u);
  // Pressing a close button and releasing elsewhere posts nothing; a full click posts the close.
  Mouse(kBar, EventType_LeftButtonDown, first.CloseX + 3, first.CloseY + 3);
  // The release lands on another item, so the close begun by the press is dropped.
  Mouse(kBar, EventType_LeftButtonUp, At(bar, 1).TextX, first.CloseY + 3);
  EXPECT_TRUE(Spied(kBar, TabBarEvent_Close).empty());
  Click(kBar, first.CloseX + 3, first.CloseY + 3);
  ASSERT_EQ(Spied(kBar, TabBarEvent_Close).size(), 1u);
  EXPECT_EQ(Spied(kBar, TabBarEvent_Close)[0].data, 0);
}

TEST_F(TabBarTest, DraggingAnItemMovesItPastOthers) {
  TabBar* bar = Make(TabBarFlag_BaseLine, 600);
  Add({"a", "b", "c", "d"});
  for (int i = 0; i < 4; ++i) SetLength(At(bar, i), 100);
  Relayout();
  // SetLength emptied all texts, so this one marks the dragged item and lets the test find it at
  // its new index.
  At(bar, 0).Text = "first";
  Gui_SpyOnPostedEvents(true);
  const int64_t y = At(bar, 0).Y + 5;
  Mouse(kBar, EventType_LeftButtonDown, 50, y);
  Mouse(kBar, EventType_MouseMove, 54, y + 4);  // 4 pixels: no move yet
  EXPECT_EQ(bar->MovedItem, nullptr);
  // The items start at 0, 99, 198 and 297, so x = 270 lies in the third slot. One pointer event
  // jumps there from 54, past two neighbours.
  Gui_CanvasMouseForTests(kBar, EventType_MouseMove, 270, int(y), 0, 0);
  Settle();
  Mouse(kBar, EventType_LeftButtonUp, 270, y);
  EXPECT_EQ(At(bar, 2).Text, "first");
  const auto moved = Spied(kBar, TabBarEvent_Moved);
  // The move is reported once for the whole drag, with the final index, although the item passed
  // two others.
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(moved[0].data, 2);
  EXPECT_EQ(bar->MovedItem, nullptr);
}

TEST_F(TabBarTest, WheelNotchesScrollWithinTheRange) {
  TabBar* bar = Make(TabBarFlag_BaseLine | TabBarFlag_FixedOrder, 300);
  for (int i = 0; i < 12; ++i) TabBar_AddItem(kBar, -1, "", 0, 0);
  for (int i = 0; i < 12; ++i) SetLength(At(bar, i), 60);
  Relayout();
  // The cases scroll to 3 before they turn back; with a shorter range the limit would hide a wrong
  // step count.
  ASSERT_GT(bar->LastShift, 3);
  struct Case {
    const char* name;
    int delta;
    int64_t shift;
  };
  // The cases run in order on one bar, each from the shift the last one left. A notch is 120, so
  // -240 gives 2, the first -60 is kept as a remainder, and the second completes a step to 3. Then
  // 720 is more than enough to reach 0, and -4800 runs into the upper limit.
  const Case cases[] = {{"two notches toward the user", -240, 2},
                        {"half a notch is carried", -60, 2},
                        {"the other half completes it", -60, 3},
                        {"three away, not below 0", 360 * 2, 0},
                        {"far toward the user stops at the last shift", -120 * 40, bar->LastShift}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Gui_CanvasMouseForTests(kBar, EventType_MouseWheel, 100, 10, c.delta);
    Settle();
    EXPECT_EQ(bar->Shift, c.shift);
  }
}

TEST_F(TabBarTest, HeldArrowRepeats) {
  TabBar* bar = Make(TabBarFlag_BaseLine | TabBarFlag_FixedOrder, 300);
  for (int i = 0; i < 40; ++i) TabBar_AddItem(kBar, -1, "", 0, 0);
  for (int i = 0; i < 40; ++i) SetLength(At(bar, i), 60);
  Relayout();
  ASSERT_TRUE(bar->Flags & TabBarFlag_NextArrow);
  static int64_t pressed;
  // Takes the time when the press is handled, as the starting point for the first delay.
  BindGadgetEvent(kBar, [] { pressed = Gui_SteadyMs(); }, EventType_LeftButtonDown);
  Mouse(kBar, EventType_MouseMove, bar->NextArrowX, bar->NextArrowY);
  Gui_SpyOnPostedEvents(true);
  Gui_CanvasMouseForTests(kBar, EventType_LeftButtonDown, int(bar->NextArrowX), int(bar->NextArrowY));
  // The repeat thread's own timing: when it posts its ticks.
  ASSERT_TRUE(Gui_PumpUntil([] { return Spied(kBar, TabBarEvent_Repeat).size() >= 5; }, 30000));
  // Read before the release, which scrolls one step of its own and would blur what the ticks
  // achieved.
  const int64_t shiftWhileHeld = bar->Shift;
  Mouse(kBar, EventType_LeftButtonUp, bar->NextArrowX, bar->NextArrowY);
  const auto ticks = Spied(kBar, TabBarEvent_Repeat);
  EXPECT_EQ(ticks[0].data, TabBarControl_Next);
  // A loaded machine only stretches the waits: each interval is held to its lower
  // bound, the rhythm to the fastest interval, the first delay to a hang bound.
  const double first = double(ticks[0].postedMs - pressed);
  double fastest = 1e9;
  for (size_t i = 1; i < 5; ++i) {
    const double spacing = double(ticks[i].postedMs - ticks[i - 1].postedMs);
    // Waiting can only make an interval longer, so a short one would mean the repeat really runs
    // too fast.
    EXPECT_GE(spacing, 140) << i;
    fastest = std::min(fastest, spacing);
  }
  EXPECT_GE(first, 245);
  EXPECT_LE(first, 5000);
  EXPECT_LE(fastest, 200);
  // Five ticks have been posted, but the last may still be waiting to be handled, so four steps
  // are enough.
  EXPECT_GE(shiftWhileHeld, 4);
  EXPECT_GE(bar->Shift, shiftWhileHeld + 1);  // the release over the arrow adds its own step
  // After the release the ticks stop.
  const size_t after = Spied(kBar, TabBarEvent_Repeat).size();
  Gui_Delay(400);
  Settle();
  // One tick may already be under way when the button is released. In 400 ms a repeat still
  // running at 200 ms or faster would post more than that.
  EXPECT_LE(Spied(kBar, TabBarEvent_Repeat).size(), after + 1);
  EXPECT_LE(bar->Shift, bar->LastShift);
}

TEST_F(TabBarTest, QuickReleaseGivesOneStepAndNoTick) {
  TabBar* bar = Make(TabBarFlag_BaseLine | TabBarFlag_FixedOrder, 300);
  for (int i = 0; i < 10; ++i) TabBar_AddItem(kBar, -1, "", 0, 0);
  for (int i = 0; i < 10; ++i) SetLength(At(bar, i), 60);
  Relayout();
  Gui_SpyOnPostedEvents(true);
  Click(kBar, bar->NextArrowX, bar->NextArrowY);
  // Waits past the repeat's first delay, so a repeat that survived the release would have posted a
  // tick by now.
  Gui_Delay(350);
  Settle();
  EXPECT_EQ(bar->Shift, 1);
  EXPECT_TRUE(Spied(kBar, TabBarEvent_Repeat).empty());
  // At the start the previous arrow cannot scroll: a click changes nothing and it is not hot.
  bar->Shift = 0;
  Relayout();
  Click(kBar, bar->PrevArrowX, bar->PrevArrowY);
  EXPECT_EQ(bar->Shift, 0);
  EXPECT_EQ(bar->HoverControl, 0);
}

// ---------------------------------------------------------------- in-place editing

struct EditStep {
  enum Kind { Key, Text, DoubleClick } kind;
  int key = 0;
  int modifiers = 0;
  const char* text = "";
};

struct EditCase {
  const char* name;
  std::vector<EditStep> steps;
  // Read through TabBar_GetItemText even while editing goes on, so typed text must already show in
  // the item before it is committed.
  const char* result;
  size_t editedEvents;
  bool stillEditing;
};

TEST_F(TabBarTest, InPlaceEditingKeys) {
  using S = EditStep;
  // Editing starts with all of "Alpha" selected. In the backspace case End and Left put the caret
  // at 4, Back removes the h to give "Alpa", and Delete removes the a after the caret, leaving
  // "Alp". Home moves the caret but keeps five characters selected, so Delete then empties the
  // text. A plain Left drops the selection, so the "<" typed at the start is inserted and replaces
  // nothing.
  const EditCase cases[] = {
      {"typing replaces the whole selected text", {{S::Text, 0, 0, "X"}, {S::Key, Key_Return}}, "X", 1, false},
      {"escape restores and posts nothing", {{S::Text, 0, 0, "X"}, {S::Key, Key_Escape}}, "Alpha", 0, false},
      {"return without a change posts nothing", {{S::Key, Key_Return}}, "Alpha", 0, false},
      {"left drops the selection and moves by one", {{S::Key, Key_End}, {S::Key, Key_Left}, {S::Text, 0, 0, "!"}},
       "Alph!a", 0, true},
      {"shift-left at the start changes nothing",
       {{S::Key, Key_Home}, {S::Key, Key_Left}, {S::Key, Key_Left, Modifier_Shift}, {S::Text, 0, 0, "<"}},
       "<Alpha", 0, true},
      {"backspace and delete", {{S::Key, Key_End}, {S::Key, Key_Left}, {S::Key, Key_Back}, {S::Key, Key_Delete}},
       "Alp", 0, true},
      {"home keeps the selection length",
       {{S::Key, Key_Home}, {S::Key, Key_Delete}, {S::Key, Key_Return}}, "", 1, false},
      {"copy and paste through the clipboard",
       {{S::Key, 'C', Modifier_Control}, {S::Key, Key_End}, {S::Key, 'V', Modifier_Control}, {S::Key, Key_Return}},
       "AlphaAlpha", 1, false},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    Gui_ResetForTests();
    Open(1.0);
    TabBar* bar = Make(TabBarFlag_EditableText | TabBarFlag_FixedOrder);
    Add({"Alpha", "Beta"});
    Settle();
    // Starts from an empty clipboard so that the paste can only bring back what the copy step put
    // there.
    SetClipboardText("");
    Gui_SpyOnPostedEvents(true);
    const TabBarItem& item = At(bar, 0);
    Mouse(kBar, EventType_LeftButtonDown, item.X + 5, item.Y + 5);
    Mouse(kBar, EventType_LeftDoubleClick, item.X + 5, item.Y + 5);
    Mouse(kBar, EventType_LeftButtonUp, item.X + 5, item.Y + 5);
    // Without an open editor the steps would go nowhere, so the test stops here instead of
    // reporting misleading texts.
    ASSERT_EQ(bar->Editor.Item, &item);
    EXPECT_EQ(bar->Editor.SelLength, 5);
    EXPECT_EQ(GetGadgetAttribute(kBar, GadgetAttr_Cursor), Cursor_IBeam);
    for (const EditStep& s : c.steps) {
      if (s.kind == EditStep::Key) Gui_CanvasKeyForTests(kBar, s.key, s.modifiers);
      else Gui_CanvasTextForTests(kBar, s.text);
      // Each input is handled completely before the next, since later keys depend on the caret and
      // selection left by earlier ones.
      Settle();
    }
    EXPECT_EQ(TabBar_GetItemText(kBar, 0), c.result);
    EXPECT_EQ(Spied(kBar, TabBarEvent_TextEdited).size(), c.editedEvents);
    EXPECT_EQ(bar->Editor.Item != nullptr, c.stillEditing);
  }
}

TEST_F(TabBarTest, ClickingElsewhereSelectsThenCommits) {
  TabBar* bar = Make(TabBarFlag_EditableText | TabBarFlag_FixedOrder);
  Add({"Alpha", "Beta"});
  TabBar_SetState(kBar, 0);
  Settle();
  Gui_SpyOnPostedEvents(true);
  const TabBarItem& item = At(bar, 0);
  Mouse(kBar, EventType_LeftDoubleClick, item.X + 5, item.Y + 5);
  Gui_CanvasTextForTests(kBar, "Z");
  Settle();
  // A press halfway across the first character puts the caret after it.
  Click(kBar, At(bar, 1).TextX + 3, At(bar, 1).Y + 4);
  std::vector<int> order;
  // Redraws and other events are filtered out, so only the relative order of the two reports
  // counts: the new selection comes before the commit of the old item's text.
  for (const SpiedEvent& e : Gui_SpiedEvents())
    if (e.type == TabBarEvent_Selected || e.type == TabBarEvent_TextEdited) order.push_back(e.type);
  EXPECT_EQ(order, (std::vector<int>{TabBarEvent_Selected, TabBarEvent_TextEdited}));
  EXPECT_EQ(TabBar_GetItemText(kBar, 0), "Z");
  EXPECT_EQ(bar->Editor.Item, nullptr);
  EXPECT_EQ(GetGadgetAttribute(kBar, GadgetAttr_Cursor), Cursor_Default);
}

// ---------------------------------------------------------------- pixels

TEST_F(TabBarTest, PaintsBackgroundBaseLineAndSelectedFace) {
  TabBar* bar = Make(TabBarFlag_BaseLine | TabBarFlag_FixedOrder, 300);
  Add({"one", "two"});
  TabBar_SetState(kBar, 1);
  Settle();
  const int64_t H = CanvasHeight(kBar);
  // The background colour of the bar itself, not of a tab. Alpha is masked off here and in the
  // pixels, so only the colour is compared.
  const uint32_t face = uint32_t(TabBarGlobals.BarColor) & 0xFFFFFFu;
  // Column 299 is the last one, well to the right of the two short tabs, so nothing but the bar is
  // painted there.
  EXPECT_EQ(Gui_CanvasPixelForTests(kBar, 299, 2) & 0xFFFFFFu, face);
  EXPECT_EQ(Gui_CanvasPixelForTests(kBar, 299, int(H - 1)) & 0xFFFFFFu, uint32_t(TabBarGlobals.BorderColor) & 0xFFFFFFu);
  // The selected tab covers the base line; its face is lighter than the unselected one's at the same height.
  const TabBarItem& selected = At(bar, 1);
  const TabBarItem& other = At(bar, 0);
  const int y = int(H / 2);
  EXPECT_NE(Gui_CanvasPixelForTests(kBar, int(selected.X + selected.Width / 2), int(H - 1)) & 0xFFFFFFu,
            uint32_t(TabBarGlobals.BorderColor) & 0xFFFFFFu);
  // Two pixels in from the left avoids both border and text. The green channel serves as the
  // measure of brightness.
  EXPECT_GT(Green(Gui_CanvasPixelForTests(kBar, int(selected.X + 2), y)),
            Green(Gui_CanvasPixelForTests(kBar, int(other.X + 2), y)));
  (void)bar;
}

TEST(TabBarColours, LightenAndDarkenClampPerChannel) {
  // F0 + 20 would be 110, so each channel stops at FF instead of carrying into its neighbour; the
  // alpha of 80 is kept.
  EXPECT_EQ(TabBar_LightenColor(0x80F0F0F0, 0x202020), 0x80FFFFFF);
  EXPECT_EQ(TabBar_DarkenColor(0xFF101010, 0x303030), 0xFF000000);
  // Subtracting exactly the channel's value is the boundary of the lower limit and gives 0, not a
  // wrapped value.
  EXPECT_EQ(TabBar_DarkenColor(0xFF303030, 0x303030), 0xFF000000);
  // The alpha of the second colour is ignored: 10 + 01, 20 + 02 and 30 + 03 are added channel by
  // channel, and the first colour's alpha stays.
  EXPECT_EQ(TabBar_LightenColor(0xFF102030, 0xFF010203), 0xFF112233);
}

}  // namespace
