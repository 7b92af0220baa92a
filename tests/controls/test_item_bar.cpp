// Item bar: numbering, layout at two display scales, disabling, text
// preparation, attributes, pointer events and the hover look.
#include <cmath>
#include <array>
#include <functional>

#include "ControlsTestEnv.h"
#include "controls/ItemBar.h"

namespace {

// Each test gets a freshly reset GUI, one image and no bar. Tests add their own bars with Make and
// reach them by handle. Open resets the GUI, so the image has to be created after it.
struct ItemBarTest : ControlsTest {
  int image = 0;
  void Start(double scale) {
    Open(scale);
    // Item sizes in the tests follow from these 24 pixels: with the default padding of 3 on both
    // sides a button is 24 + 3 + 3 = 30 square. Another image size would shift nearly all expected
    // positions and click points.
    image = CreateImage(Gui_Any, 24, 24, ImageDepth_32, RGBA(200, 30, 30, 255));
  }
  void SetUp() override { Start(1.0); }
  // The width is in logical units and the canvas scales it, so 400 gives 600 pixels at scale 1.5.
  // Each call puts another bar at the same spot of the window, which is why tests that loop over
  // cases free the canvas at the end of each round.
  int64_t Make(int logicalWidth = 400) {
    UseGadgetList(kTestWindow);
    return IBG_Create(0, 0, logicalWidth, 30, 0, kTestWindow);
  }
  // Takes a list position, which counts separators and spacers too, not a button number. Nothing
  // is range checked here, so the handle and the position must exist; IBG_FindItem turns a button
  // number into a position.
  static const ItemBarItem& Item(int64_t bar, int position) { return IBG_Of(bar)->items[size_t(position)]; }
  static int Canvas(int64_t bar) { return int(IBG_GetAttribute(bar, IBG_Canvas)); }
};

// Adding returns a list position, while lookups such as IBG_GetItemText take a button number that
// skips separators and spacers. After the first four adds the positions are 0 to 3, but "three" is
// button 2.
TEST_F(ItemBarTest, PositionsAndButtonNumbers) {
  const int64_t bar = Make();
  ASSERT_NE(bar, 0);
  EXPECT_EQ(IBG_AddButton(bar, "one", image, 0, 25), 0);
  EXPECT_EQ(IBG_AddButton(bar, "two", image, 0, 26), 1);
  EXPECT_EQ(IBG_AddSeparator(bar), 2);
  EXPECT_EQ(IBG_AddButton(bar, "three", image, 0, 27), 3);
  EXPECT_EQ(Item(bar, 3).number, 2);
  // The last argument is the wanted position; 6 lies past the end of a list of four. The refused
  // button must leave no trace: after the spacer and "zero" the list holds six items, so "no
  // picture" below lands at 6.
  EXPECT_EQ(IBG_AddButton(bar, "beyond", image, 0, 0, 6), -1);
  EXPECT_EQ(IBG_AddSpacer(bar, 5, 0), 0);  // before the first button: numbers stay
  EXPECT_EQ(IBG_FindItem(bar, 0), 1);
  EXPECT_EQ(IBG_AddButton(bar, "zero", image, 0, 24, 0), 0);  // a button first: every number moves up
  EXPECT_EQ(IBG_GetItemText(bar, 0, 0), "zero");
  EXPECT_EQ(IBG_GetItemText(bar, 1, 1), "one");  // display mode 0: the text is the tooltip
  EXPECT_EQ(IBG_GetItemText(bar, -1, 0), "three");
  // An unknown image does not stop the button from being added; its image is stored as -1, the
  // same value that stands for no image.
  EXPECT_EQ(IBG_AddButton(bar, "no picture", 987654, 0, 0), 6);
  EXPECT_EQ(Item(bar, 6).image, -1);
  EXPECT_EQ(IBG_GetItemText(0, 0, 0), "");
  // An unknown button number gives 0, which is also the x of a real item at the left edge, so the
  // result alone does not tell the two apart.
  EXPECT_EQ(IBG_GetItemX(bar, 42), 0);
  EXPECT_EQ(IBG_AddButton(0, "x", image, 0, 0), -1);
}

// A separator is not a button, so both -1 (the last button) and -2 (all buttons) find nothing to
// act on and report that instead of touching the separator.
TEST_F(ItemBarTest, NoButtonsNoLastButton) {
  const int64_t bar = Make();
  IBG_AddSeparator(bar);
  EXPECT_EQ(IBG_GetItemText(bar, -1, 0), "");
  EXPECT_EQ(IBG_DisableItem(bar, -2, 1), -1);
  EXPECT_EQ(IBG_DisableItem(bar, -1, 1), -1);
}

// A button of -1 means the last one and -2 all of them; a state of 1 disables, 0 enables and -2
// inverts. The expected flags are listed by button number, not by list position.
struct DisableCase {
  const char* name;
  std::function<void(int64_t)> before;
  int button, state, result;
  std::vector<bool> disabled;
};

TEST_F(ItemBarTest, DisablingButtons) {
  const DisableCase cases[] = {
      {"one button", nullptr, 1, 1, 1, {false, true, false}},
      {"the last button by -1", nullptr, -1, 1, 1, {false, false, true}},
      {"toggle all inverts each", [](int64_t b) { IBG_DisableItem(b, 0, 1); }, -2, -2, 1, {false, true, true}},
      {"a number past the last changes nothing", nullptr, 3, 1, -1, {false, false, false}},
      {"enable again", [](int64_t b) { IBG_DisableItem(b, 2, 1); }, 2, 0, 0, {false, false, false}},
  };
  for (const DisableCase& c : cases) {
    SCOPED_TRACE(c.name);
    const int64_t bar = Make();
    for (const char* t : {"a", "b", "c"}) IBG_AddButton(bar, t, image, 0, -1);
    // The separator goes in at position 1, so the list is a, separator, b, c. Button 1 is then at
    // position 2, and code that mixed up numbers and positions would fail here.
    IBG_AddSeparator(bar, 1);
    // Cases without preparation hold an empty function, and calling that would throw.
    if (c.before) c.before(bar);
    EXPECT_EQ(IBG_DisableItem(bar, c.button, c.state), c.result);
    for (int n = 0; n < 3; ++n)
      EXPECT_EQ(bool(Item(bar, int(IBG_FindItem(bar, n))).itemState & IBG_ItemDisabled), c.disabled[size_t(n)])
          << "button " << n;
    FreeGadget(Canvas(bar));
  }
}

// ---------------------------------------------------------------- layout at two scales

struct LayoutCase {
  const char* name;
  // The lambdas capture nothing, so the fixture's image is handed in as an argument.
  std::function<void(int64_t bar, int image)> build;
  std::vector<std::array<int64_t, 2>> xw;  // per list position: itemX, itemWidth (-1: from the canvas)
};

// This SetUp replaces the one of the base, so the GUI is opened once, directly at the scale of the
// parameter.
struct ItemBarLayoutTest : ItemBarTest, ::testing::WithParamInterface<double> {
  void SetUp() override { Start(GetParam()); }
};

// The expected pixels are the same at both scales: the image's own pixels, padding, separators,
// fixed spacers, spacing and margin are not scaled, only the canvas is.
TEST_P(ItemBarLayoutTest, ItemsTakeTheirPlaces) {
  const LayoutCase cases[] = {
      {"buttons of 24-pixel images are 30 square, side by side",
       [](int64_t b, int img) {
         for (int i = 0; i < 3; ++i) IBG_AddButton(b, "b", img, 0, -1);
       },
       {{0, 30}, {30, 30}, {60, 30}}},
      {"a separator is 7 wide",
       [](int64_t b, int img) {
         IBG_AddButton(b, "b", img, 0, -1);
         IBG_AddSeparator(b);
         IBG_AddButton(b, "b", img, 0, -1);
       },
       {{0, 30}, {30, 7}, {37, 30}}},
      {"a fixed spacer takes no padding",
       [](int64_t b, int img) {
         IBG_AddButton(b, "b", img, 0, -1);
         IBG_AddSpacer(b, 20);
         IBG_AddButton(b, "b", img, 0, -1);
       },
       {{0, 30}, {30, 20}, {50, 30}}},
      {"no gap before a spacer, one after it",
       [](int64_t b, int img) {
         // With a spacing of 4 the spacer still starts at 30, where the button ends. It runs to
         // 40, and only then does the gap come: 40 + 4 = 44.
         IBG_SetAttribute(b, IBG_Spacing, 4);
         IBG_AddButton(b, "b", img, 0, -1);
         IBG_AddSpacer(b, 10);
         IBG_AddButton(b, "b", img, 0, -1);
       },
       {{0, 30}, {30, 10}, {44, 30}}},
      {"a margin on every side",
       [](int64_t b, int img) {
         IBG_SetAttribute(b, IBG_Margin, 2);
         IBG_AddButton(b, "b", img, 0, -1);
       },
       {{2, 30}}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    const int64_t bar = Make();
    c.build(bar, image);
    for (size_t i = 0; i < c.xw.size(); ++i) {
      EXPECT_EQ(Item(bar, int(i)).itemX, c.xw[i][0]) << "item " << i;
      EXPECT_EQ(Item(bar, int(i)).itemWidth, c.xw[i][1]) << "item " << i;
      EXPECT_EQ(Item(bar, int(i)).itemHeight, 30) << "every item as tall as the tallest";
      EXPECT_EQ(Item(bar, int(i)).itemY, IBG_GetAttribute(bar, IBG_Margin));
    }
    FreeGadget(Canvas(bar));
  }
}

TEST_P(ItemBarLayoutTest, FlexibleSpacersShareTheFreeRoom) {
  const int64_t bar = Make();
  const int64_t width = IBG_GetAttribute(bar, IBG_CanvasWidth);
  EXPECT_EQ(width, int64_t(400 * GetParam()));
  IBG_AddButton(bar, "a", image, 0, -1);
  IBG_AddSpacer(bar, IBG_AutoSize);
  IBG_AddButton(bar, "b", image, 0, -1);
  IBG_AddSpacer(bar, IBG_AutoSize);
  // The two buttons take 60, so at scale 1.0 this spacer is 400 - 71 = 329 wide. The 11 pixels
  // left do not halve evenly: the first flexible spacer gets 5 and the later one the remaining 6,
  // so no pixel is lost.
  IBG_AddSpacer(bar, int(width - 60 - 11));  // leaves 11 pixels for the two flexible spacers
  EXPECT_EQ(Item(bar, 1).itemWidth, 5);
  EXPECT_EQ(Item(bar, 3).itemWidth, 6);
  // The main window's pattern: the last buttons stand at the right edge.
  const int64_t top = Make();
  IBG_AddButton(top, "a", image, 0, -1);
  IBG_AddSpacer(top, IBG_AutoSize);
  IBG_AddButton(top, "b", image, 0, -1);
  IBG_AddButton(top, "c", image, 0, -1);
  const int64_t w = IBG_GetAttribute(top, IBG_CanvasWidth);
  EXPECT_EQ(IBG_GetItemX(top, 1), w - 60);
  EXPECT_EQ(IBG_GetItemX(top, 2), w - 30);
  // No free room: the spacer stays 0 wide and the buttons follow at once.
  IBG_Resize(top, 50, Gui_Ignore, Gui_Ignore, Gui_Ignore);
  // Three buttons need 90 pixels, more than the bar now has. The negative rest must be held at 0,
  // or the buttons after the spacer would slide over the first one.
  EXPECT_EQ(Item(top, 1).itemWidth, 0);
  EXPECT_EQ(IBG_GetItemX(top, 1), 30);
}

TEST_P(ItemBarLayoutTest, FrozenSizesStayUntilUnfrozen) {
  const int64_t bar = Make();
  for (int i = 0; i < 2; ++i) IBG_AddButton(bar, "b", image, 0, -1);
  EXPECT_EQ(IBG_Freeze(bar, 1), 1);
  IBG_SetAttribute(bar, IBG_Padding, 10);
  EXPECT_EQ(Item(bar, 0).itemWidth, 30);
  EXPECT_EQ(Item(bar, 1).itemX, 30);
  // The required width is worked out with the new padding even while the items are frozen: 2 * (24
  // + 10 + 10) = 88.
  EXPECT_EQ(IBG_GetAttribute(bar, IBG_RequiredWidth), 88);
  // Here -2 flips the frozen state, and thawing lays the items out at once with the padding set in
  // between.
  EXPECT_EQ(IBG_Freeze(bar, -2), 0);
  EXPECT_EQ(Item(bar, 0).itemWidth, 44);
  EXPECT_EQ(Item(bar, 1).itemX, 44);
}

// Test names may hold only letters, digits and underscores, so 1.5 cannot be used as it is. Every
// value other than 1.0 is named 150; a third scale needs its own name, since names must be unique.
INSTANTIATE_TEST_SUITE_P(Scales, ItemBarLayoutTest, ::testing::Values(1.0, 1.5),
                         [](const auto& info) { return info.param == 1.0 ? "100" : "150"; });

TEST_F(ItemBarTest, CaptionsAreNormalisedAndMeasured) {
  const int64_t bar = Make();
  IBG_SetAttribute(bar, IBG_DisplayMode, 1);
  // A CR LF pair counts as one break and a lone CR as another, so this makes three lines, not
  // four.
  IBG_AddButton(bar, "one\r\ntwo\rthree", -1, 0, -1);
  IBG_AddButton(bar, "\ta b ", -1, 0, -1);
  // Tooltips follow another rule than captions: LF becomes a space while a lone CR stays.
  IBG_SetItemText(bar, "tip\nwith\rbreaks", 1, 1);
  const ItemBarItem& three = Item(bar, 0);
  EXPECT_EQ(three.lineCount, 3);
  EXPECT_EQ(three.caption, "one\ntwo\nthree");
  EXPECT_EQ(Item(bar, 1).caption, "a b");
  EXPECT_EQ(Item(bar, 1).tooltip, "tip with\rbreaks");
  EXPECT_EQ(IBG_GetItemText(bar, 0, 1), "");  // mode 1: the caption is no tooltip
  EXPECT_EQ(three.itemWidth, three.contentWidth + 6);
  // The tallest caption decides: three lines plus the padding of 3 above and below.
  EXPECT_EQ(IBG_GetAttribute(bar, IBG_RequiredHeight), 3 * IBG_Of(bar)->lineHeight + 6);
}

TEST_F(ItemBarTest, AttributesKeepTheirRanges) {
  const int64_t bar = Make();
  struct Case {
    const char* name;
    int attribute;
    int64_t value, read;
  };
  // The cases share one bar and run in order: padding goes from 3 to 5, and -1 then brings back 3.
  // Moving a row can change what the next one proves.
  const Case cases[] = {{"negative padding is ignored", IBG_Padding, -5, 3},
                        {"padding set", IBG_Padding, 5, 5},
                        {"-1 is the default padding", IBG_Padding, -1, 3},
                        {"display mode 3 is ignored", IBG_DisplayMode, 3, 0},
                        {"user value keeps -1", IBG_UserValue, -1, -1},
                        {"selected out of range is none", IBG_Selected, 9, -1},
                        {"hover events read as 1", IBG_HoverEvents, 7, 1},
                        {"the canvas is read only", IBG_Canvas, 5, Canvas(bar)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IBG_SetAttribute(bar, c.attribute, c.value);
    EXPECT_EQ(IBG_GetAttribute(bar, c.attribute), c.read);
  }
  // An unknown attribute and a null handle both read as -1, but so does a user value of -1, so -1
  // is not a sure sign of failure.
  EXPECT_EQ(IBG_GetAttribute(bar, 0x123), -1);
  EXPECT_EQ(IBG_GetAttribute(0, IBG_Padding), -1);
  // Without items the required size is 0: auto size keeps the canvas.
  const int64_t height = IBG_GetAttribute(bar, IBG_CanvasHeight);
  EXPECT_EQ(IBG_Resize(bar, IBG_AutoSize, IBG_AutoSize, Gui_Ignore, Gui_Ignore), height);
}

TEST_F(ItemBarTest, DerivedColoursMixFrameAndBack) {
  const ItemBar* bar = IBG_Of(Make());
  // The shift binds tighter than the mask, so this is (c >> s) & 255. A frame channel of 100 over
  // a back channel of 200 mixes to 20 + 160 = 180.
  auto channel = [](int64_t c, int s) { return c >> s & 255; };
  for (int s : {0, 8, 16}) {
    EXPECT_EQ(channel(bar->hoverColor, s),
              std::lround(0.2 * double(channel(bar->frameColor, s)) + 0.8 * double(channel(bar->backColor, s))));
    // All three channels are equal, so the disabled text is a pure grey.
    EXPECT_EQ(channel(bar->disabledTextColor, s), channel(bar->disabledTextColor, 0));
  }
}

// ---------------------------------------------------------------- pointer

TEST_F(ItemBarTest, ClickPostsTheGadgetEventThenTheMenuEvent) {
  const int64_t bar = Make();
  IBG_AddButton(bar, "open", image, 7, 25);
  IBG_AddButton(bar, "quiet", image, 8, -1);
  IBG_AddButton(bar, "off", image, 9, 27);
  IBG_DisableItem(bar, 2, 1);
  const int canvas = Canvas(bar);
  Gui_SpyOnPostedEvents(true);
  // The buttons start at 0, 30 and 60, so x values of 10, 40 and 70 hit one each.
  Click(canvas, 10, 10);
  Click(canvas, 40, 10);
  Click(canvas, 70, 10);  // disabled: nothing
  std::vector<std::array<int64_t, 3>> seen;
  for (const SpiedEvent& e : Gui_SpiedEvents()) {
    if (e.kind == Event_Menu) seen.push_back({Event_Menu, e.object, 0});
    if (e.kind == Event_Gadget && e.object == canvas) seen.push_back({Event_Gadget, e.type, e.data});
  }
  // The order matters as well as the content: the gadget event comes before the menu event. The
  // second button has -1 for its menu event and posts the gadget event alone.
  EXPECT_EQ(seen, (std::vector<std::array<int64_t, 3>>{{Event_Gadget, EventType_LeftClick, 0},
                                                       {Event_Menu, 25, 0},
                                                       {Event_Gadget, EventType_LeftClick, 1}}));
}

TEST_F(ItemBarTest, PressMovedOffAndReleasedPostsNothing) {
  const int64_t bar = Make();
  IBG_AddButton(bar, "a", image, 0, 25);
  IBG_AddButton(bar, "b", image, 0, 26);
  const int canvas = Canvas(bar);
  Gui_SpyOnPostedEvents(true);
  Mouse(canvas, EventType_MouseMove, 10, 10);
  Mouse(canvas, EventType_LeftButtonDown, 10, 10);
  Mouse(canvas, EventType_MouseMove, 40, 10);
  Mouse(canvas, EventType_LeftButtonUp, 40, 10);
  EXPECT_TRUE(Gui_SpiedEvents().empty() ||
              std::none_of(Gui_SpiedEvents().begin(), Gui_SpiedEvents().end(),
                           [](const SpiedEvent& e) { return e.kind == Event_Menu; }));
  // Back onto the pressed button before the release: the click counts.
  Mouse(canvas, EventType_MouseMove, 10, 10);
  Mouse(canvas, EventType_LeftButtonDown, 10, 10);
  Mouse(canvas, EventType_MouseMove, 40, 10);
  Mouse(canvas, EventType_MouseMove, 12, 10);
  Mouse(canvas, EventType_LeftButtonUp, 12, 10);
  // Leaving the canvas while held ends the press without a click.
  Mouse(canvas, EventType_LeftButtonDown, 12, 10);
  Mouse(canvas, EventType_MouseLeave, 12, 10);
  Mouse(canvas, EventType_LeftButtonUp, 12, 10);
  std::vector<int> menus;
  for (const SpiedEvent& e : Gui_SpiedEvents())
    if (e.kind == Event_Menu) menus.push_back(e.object);
  // The spy runs through all three gestures, so the single 25 comes from the second one; the first
  // and third must add nothing.
  EXPECT_EQ(menus, std::vector<int>{25});
}

// The pointer comes onto a button while it is off (a box over the window has
// gone while a read keeps the button off) and stays there: once the button is
// on again, a press and release there click it, with no move first, and a
// button turned off under the pointer takes no press.
TEST_F(ItemBarTest, AButtonTurnedOnUnderTheRestingPointerTakesItsPress) {
  const int64_t bar = Make();
  IBG_AddButton(bar, "standard", image, 0, 25);
  IBG_AddButton(bar, "open", image, 0, 26);
  const int canvas = Canvas(bar);
  // Unlike Click, this sends no move first, so the bar has to rely on where it last saw the
  // pointer. Switching the spy on again starts an empty list, so each call returns only its own
  // menu events.
  const auto press = [canvas] {
    Gui_SpyOnPostedEvents(true);
    Mouse(canvas, EventType_LeftButtonDown, 10, 10);
    Mouse(canvas, EventType_LeftButtonUp, 10, 10);
    std::vector<int> menus;
    for (const SpiedEvent& e : Gui_SpiedEvents())
      if (e.kind == Event_Menu) menus.push_back(e.object);
    return menus;
  };
  IBG_DisableItem(bar, 0, 1);
  Mouse(canvas, EventType_MouseEnter, 10, 10);
  EXPECT_EQ(press(), std::vector<int>{});
  IBG_DisableItem(bar, 0, 0);
  EXPECT_EQ(press(), std::vector<int>{25});
  // A second press without a move checks that the release leaves the button ready under the
  // pointer.
  EXPECT_EQ(press(), std::vector<int>{25});
  IBG_DisableItem(bar, 0, 1);
  EXPECT_EQ(press(), std::vector<int>{});
}

TEST_F(ItemBarTest, HoverShowsColourAndTooltip) {
  const int64_t bar = Make();
  IBG_AddButton(bar, "Open a log", image, 0, 25);
  IBG_AddButton(bar, "Disabled", image, 0, 26);
  IBG_DisableItem(bar, 1, 1);
  const int canvas = Canvas(bar);
  const ItemBar* rec = IBG_Of(bar);
  // The mask drops the alpha byte, so only the colour is compared.
  const uint32_t back = uint32_t(rec->backColor) & 0xFFFFFFu;
  EXPECT_EQ(Gui_CanvasPixelForTests(canvas, 1, 1) & 0xFFFFFFu, back);
  Mouse(canvas, EventType_MouseMove, 10, 10);
  EXPECT_EQ(Gui_CanvasPixelForTests(canvas, 1, 1) & 0xFFFFFFu, uint32_t(rec->hoverColor));
  EXPECT_EQ(Gui_CanvasPixelForTests(canvas, 0, 10) & 0xFFFFFFu, uint32_t(rec->frameColor));
  EXPECT_EQ(Gui_ToolTipForTests(canvas), "Open a log");
  Mouse(canvas, EventType_MouseMove, 40, 10);  // disabled: no highlight, no tip
  // The second button starts at x 30 and its outermost column would carry the frame, so 31 is the
  // first column where a highlight would show.
  EXPECT_EQ(Gui_CanvasPixelForTests(canvas, 31, 1) & 0xFFFFFFu, back);
  EXPECT_EQ(Gui_ToolTipForTests(canvas), "");
  Mouse(canvas, EventType_LeftButtonDown, 40, 10);
  EXPECT_EQ(rec->pointerState, 0);
}

}  // namespace
