// Grid maps: where a square lands on the base maps (tables and the real
// pictures), the worker on small generated maps, the two map windows, the
// worked-grid exports and the Google Earth places file.
#include "UiTestEnv.h"

#include "core/Utilities.h"
#include "core/gui/Workers.h"
#include "evaluation/CheckLog.h"
#include "platform/Process.h"
#include "platform/gui/WorkerQueue.h"
#include "ui/GridMaps.h"
#include "ui/Images.h"

#include <atomic>
#include <memory>
#include <chrono>
#include <fstream>
#include <thread>

namespace {

namespace fs = std::filesystem;

// The stream is a temporary, so the file is flushed and closed when the statement ends and can be
// read at once. Binary mode keeps line ends as given, and an existing file is truncated. It does
// not create folders, so tests create the parent folder first.
void Spit(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

// ---------------------------------------------------------------- placement

struct PlacementCase {
  const char* name;
  const char* square;
  const char* award;  // nullptr: the world map
  double scale;
  GridBox box;
};
// Expected boxes are x, y, width and height in device pixels. Each scale 2 row doubles all four
// numbers of its scale 1 row: KO85 goes from 999, 1442, 108, 52 to 1998, 2884, 216, 104. The rows
// with odd squares (GA19, KOx5) fix what comes out when part of the square has no table value: a
// box near the left or top edge, not an error.
const PlacementCase kPlacements[] = {
    {"russia", "KO85", "RGSPA", 1.0, {999, 1442, 108, 52}},
    {"russia_scale2", "KO85", "RGSPA", 2.0, {1998, 2884, 216, 104}},
    {"russia_field_a_east", "AO09", "RGSPA", 1.0, {8977, 1221, 108, 51}},
    {"us", "FN31", "WUGSA", 1.0, {6978, 1661, 108, 52}},
    {"us_west_of_180", "RO63", "WUGSA", 1.0, {667, 996, 108, 52}},
    {"us_other_code", "FN31", "WGA", 1.0, {6978, 1661, 108, 52}},
    {"regional_no_entry", "GA19", "RGSPA", 1.0, {111, 0, 106, 51}},
    {"regional_not_a_digit", "KOx5", "RGSPA", 1.0, {113, 1442, 108, 52}},
    {"world", "JO60", nullptr, 1.0, {2521, 541, 28, 13}},
    {"world_scale2", "JO60", nullptr, 2.0, {5042, 1082, 56, 26}},
    {"world_left_edge", "AP56", nullptr, 1.0, {1, 319, 28, 14}},
    {"world_right_edge", "AL09", nullptr, 1.0, {4848, 831, 28, 14}},
};

// The box functions take no scale argument and read the global one, so it is set before each
// lookup and put to 0 after the loop, so that the last case's scale does not stay in force for
// later tests.
TEST(GridPlacement, BoxesFollowTheTables) {
  for (const PlacementCase& c : kPlacements) {
    SCOPED_TRACE(c.name);
    SetDpiScale(c.scale);
    const GridBox box = c.award ? RegionalGridSquareBox(c.square, c.award) : WorldGridSquareBox(c.square);
    EXPECT_EQ(box, c.box) << box.x << "," << box.y << " " << box.w << "x" << box.h;
  }
  SetDpiScale(0);
}

// The base map pictures: the box of a square lies on land or sea as the square does.
struct TerrainCase {
  const char* square;
  bool land;
};
struct BaseMapCase {
  const char* picture;
  const char* award;  // nullptr: the world map
  int width, height;
  std::vector<TerrainCase> squares;
};

// Pixels are compared with these two colours exactly. Any other colour, such as that of a line or
// a letter, counts neither as land nor as sea.
constexpr uint32_t kLand = RGBA(238, 232, 213, 255);
constexpr uint32_t kSea = RGBA(178, 212, 236, 255);

// This ties the placement tables to the embedded pictures. At scale 1 a box is measured in picture
// pixels, so it can index the decoded picture directly. A picture replaced by one of another size
// fails at the size checks, before any square is looked at.
TEST(GridPlacement, BoxesLandOnTheirSquaresOfTheBaseMaps) {
  SetDpiScale(1.0);
  const BaseMapCase maps[] = {
      {"RGSPA", "RGSPA", 9641, 2329,
       {{"KO85", true}, {"NO15", true}, {"PP42", true}, {"KN73", false}, {"QO55", false}, {"LR21", false}}},
      {"USGS", "WUGSA", 7753, 2988,
       {{"DM79", true}, {"EM12", true}, {"FN31", true}, {"EL55", false}, {"CM55", false}, {"EP70", false},
        {"RO63", false}}},
      {"WGA", nullptr, 4986, 2494,
       {{"JO60", true}, {"PG75", true}, {"AP65", true}, {"HM00", false}, {"BJ50", false}, {"AK55", false},
        {"AL09", false}}},
  };
  for (const BaseMapCase& m : maps) {
    SCOPED_TRACE(m.picture);
    const std::string_view png = EmbeddedPictureData(m.picture);
    const int image = CatchImage(Gui_Any, png.data(), png.size());
    ASSERT_NE(image, 0);
    std::vector<uint32_t> pixels;
    int w = 0, h = 0;
    // The pixels are copied into the vector, so the image can be freed right away and the squares
    // are checked on the copy.
    ASSERT_TRUE(ReadImagePixels(image, pixels, w, h));
    FreeImage(image);
    ASSERT_EQ(w, m.width);
    ASSERT_EQ(h, m.height);
    for (const TerrainCase& t : m.squares) {
      SCOPED_TRACE(t.square);
      const GridBox b = m.award ? RegionalGridSquareBox(t.square, m.award) : WorldGridSquareBox(t.square);
      // The loops below index the pixel vector without a check of their own, so a box that leaves
      // the picture has to end the test here.
      ASSERT_TRUE(b.x >= 0 && b.y >= 0 && b.x + b.w <= w && b.y + b.h <= h);
      int land = 0, sea = 0;
      // The outermost pixel on each side is left out, so a line drawn along the square's edge or a
      // neighbour's colour does not count.
      for (int y = b.y + 1; y < b.y + b.h - 1; ++y)
        for (int x = b.x + 1; x < b.x + b.w - 1; ++x) {
          land += pixels[size_t(y) * size_t(w) + size_t(x)] == kLand;
          sea += pixels[size_t(y) * size_t(w) + size_t(x)] == kSea;
        }
      // More than half of the inner pixels must have the expected colour. For KO85 the box of 108
      // x 52 leaves 106 x 50 = 5300 pixels, so at least 2651 must be land. The rest may be border
      // lines, lettering or coast.
      const int inside = (b.w - 2) * (b.h - 2);
      EXPECT_GT(t.land ? land : sea, inside / 2) << "land " << land << " sea " << sea;
    }
  }
  SetDpiScale(0);
}

// ---------------------------------------------------------------- worker

TEST(GridLegend, CountsArePaddedToTheAwardsField) {
  // The count is right-aligned after one space, five columns wide for RGSPA and four for WUGSA. So
  // 0 becomes four blanks and a digit in the first, and 7 becomes three blanks and a digit in the
  // second. "valid" has one more leading blank than "worked", which makes both lines equally long.
  struct Case {
    const char* name;
    const char* award;
    bool worked;
    size_t count;
    const char* line;
  } cases[] = {
      {"russia_valid", "RGSPA", false, 1234, "  valid russian Gridsquares:  1234 "},
      {"russia_worked_zero", "RGSPA", true, 0, " worked russian Gridsquares:     0 "},
      {"us_valid", "WUGSA", false, 1234, "  valid US Gridsquares: 1234 "},
      {"us_worked", "WUGSA", true, 7, " worked US Gridsquares:    7 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(GridLegendLine(c.award, c.worked, c.count), c.line);
  }
}

struct Rgb {
  int r, g, b;
};
// Reads the whole image on each call, which is fine for these small maps. A failed read or a point
// past the right or bottom edge gives -1 in all channels, which also passes a "below 128" check,
// so tests that look for dark pixels should first know that the image exists. Coordinates must not
// be negative.
Rgb PixelAt(int image, int x, int y) {
  std::vector<uint32_t> pixels;
  int w = 0, h = 0;
  if (!ReadImagePixels(image, pixels, w, h) || x >= w || y >= h) return {-1, -1, -1};
  const uint32_t c = pixels[size_t(y) * size_t(w) + size_t(x)];
  return {Red(c), Green(c), Blue(c)};
}
int AlphaAt(int image, int x, int y) {
  std::vector<uint32_t> pixels;
  int w = 0, h = 0;
  if (!ReadImagePixels(image, pixels, w, h) || x >= w || y >= h) return -1;
  return Alpha(pixels[size_t(y) * size_t(w) + size_t(x)]);
}

struct GridWorkerTest : UiTest {
  void SetUp() override {
    UiTest::SetUp();
    // Small white base maps; squares of field letters without an entry lie at the corner.
    Dictionaries->ImageNumbers["RGSPA"] = Base(400, 200);
    // Large enough to contain the legend at (1107, 1300), which the first test looks for.
    Dictionaries->ImageNumbers["WUGSA"] = Base(1400, 1500);
    Dictionaries->ImageNumbers["WGA"] = Base(120, 60);
    Dictionaries->RuLocators = {{"GA09", ""}, {"GA19", ""}, {"GA29", ""}};
    Dictionaries->WorkedRuGrids = {{"GA19", ""}, {"KO85", ""}};  // KO85 is not in the list
    Dictionaries->UsLocators = {{"GA09", ""}};
    Dictionaries->WorkedUsGrids.clear();
    // A world map without worked squares is not drawn, so all lists are emptied before award 24
    // gets its one square. Leftovers from the test data would make other maps appear.
    for (auto& m : Dictionaries->WorkedGrids) m.clear();
    *WorkedGridsOf(Club_FT8DMC, 24) = {{"AR59", ""}};  // WGA: the box at (1, 0)
    // The queue has to exist before a worker posts to it. The spy then keeps the posted commands
    // for the test to inspect.
    ThreadToGUI_Init(Event_ThreadToGUI);
    ThreadToGUI_SpyForTests(true);
  }
  void TearDown() override {
    ThreadToGUI_SpyForTests(false);
    ThreadToGUI_Shutdown();
    // Finished maps live under fixed image numbers that outlast a test. Without this, a later test
    // could find a map that its own worker run never drew.
    ForgetGridMapImages();
    UiTest::TearDown();
  }
  static ImageNumber Base(int w, int h) {
    const int image = CreateImage(Gui_Any, w, h, ImageDepth_24, RGB(255, 255, 255));
    return ImageNumber{image, image};
  }
  // Runs the worker on a real second thread and waits for it, so all maps are finished on return.
  // The calling thread handles no events while it waits, so the worker must be able to finish
  // without the GUI's help.
  static void RunWorker() {
    std::thread worker([] { GridStatisticsThread(0); });
    worker.join();
  }
};

TEST_F(GridWorkerTest, PaintsEveryMapAtItsSizeAndColours) {
  RunWorker();
  // Regional maps reduced to (W div 10) x (H div 5); world maps full and half size.
  EXPECT_EQ(ImageWidth(GridImage_Rgspa), 40);
  EXPECT_EQ(ImageHeight(GridImage_Rgspa), 40);
  EXPECT_EQ(ImageWidth(GridImage_Wugsa), 140);
  EXPECT_EQ(ImageHeight(GridImage_Wugsa), 300);
  ASSERT_TRUE(GridMapImageReady(0));
  EXPECT_EQ(ImageWidth(0), 120);
  EXPECT_EQ(ImageHeight(0), 60);
  EXPECT_EQ(ImageWidth(1), 60);
  EXPECT_EQ(ImageHeight(1), 30);
  // World maps come in pairs: an even number for the full size and the next odd number for the
  // half size. Only award 24, with images 0 and 1, has a worked square here.
  for (int image = 2; image <= 17; ++image) EXPECT_FALSE(GridMapImageReady(image)) << image;

  // GA09 not worked: light red (alpha 24 over white); GA19 worked: green (alpha 92).
  const Rgb red = PixelAt(GridImage_Rgspa, 5, 5);
  // Red over white at alpha 24 leaves 255 - 24 = 231 in green and blue. The worked square's green
  // (0, 128, 0) at alpha 92 gives 255 - 92 = 163 in red and blue, and 128 * 92 / 255 + 163 = 209
  // in green. The tolerance of 3 allows for rounding and for the reduction of the map.
  EXPECT_EQ(red.r, 255);
  EXPECT_NEAR(red.g, 231, 3);
  EXPECT_NEAR(red.b, 231, 3);
  // GA19 starts at x = 111 on the base map, so it covers about 11 to 21 after division by 10. Its
  // height of 51 becomes about 10 after division by 5, so (16, 5) is close to its middle.
  const Rgb green = PixelAt(GridImage_Rgspa, 16, 5);
  EXPECT_NEAR(green.r, 163, 3);
  EXPECT_NEAR(green.g, 209, 3);
  EXPECT_NEAR(green.b, 163, 3);
  // Between the squares and below them the base map stays.
  const Rgb plain = PixelAt(GridImage_Rgspa, 35, 30);
  EXPECT_EQ(plain.r + plain.g + plain.b, 3 * 255);
  // World: AR59 green at alpha 192.
  const Rgb world = PixelAt(0, 14, 6);
  // Same green at alpha 192: 255 - 192 = 63 in red and blue, and 128 * 192 / 255 + 63 = 159 in
  // green.
  EXPECT_NEAR(world.r, 63, 3);
  EXPECT_NEAR(world.g, 159, 3);
  EXPECT_NEAR(world.b, 63, 3);
  // The US legend at (1107, 1300) replaces the map and its alpha by the line's colour.
  EXPECT_LT(AlphaAt(GridImage_Wugsa, 111, 261), 128);
  EXPECT_EQ(AlphaAt(GridImage_Wugsa, 50, 200), 255);

  // Button 402 is disabled first and enabled last.
  const auto commands = ThreadToGUI_SpiedForTests();
  // With at least two commands, the first and the last are different entries, so the disabling and
  // the enabling cannot be the same command.
  ASSERT_GE(commands.size(), 2u);
  EXPECT_EQ(commands.front().Command, GuiCmd_DisableGadget);
  EXPECT_EQ(commands.front().Object, Gadget_GridMap);
  EXPECT_EQ(commands.front().Value1, 1);
  EXPECT_EQ(commands.back().Command, GuiCmd_DisableGadget);
  EXPECT_EQ(commands.back().Object, Gadget_GridMap);
  EXPECT_EQ(commands.back().Value1, 0);
}

// Each world map shows the squares that its own award's evaluation kept.
TEST_F(GridWorkerTest, EachWorldMapShowsItsOwnAwardsSquares) {
  struct Award {
    int club;
    int64_t index;
    int k;
  } const awards[] = {{Club_FT8DMC, 24, 0}, {Club_KRV, 88, 4},    {Club_FT8DMC, 25, 6},  {Club_FT8DMC, 83, 8},
                      {Club_FT8DMC, 26, 10}, {Club_FT4DMC, 38, 12}, {Club_FT4DMC, 34, 14}, {Club_FT4DMC, 35, 16}};
  // One square per award, all in the corner that the small base map covers.
  const char* squares[] = {"AR59", "AR69", "AR79", "AR89", "AR58", "AR68", "AR78", "AR88"};
  // A square outside the small base map would leave no green to find, so the boxes are checked
  // before the worker runs.
  for (size_t i = 0; i < std::size(awards); ++i) {
    const GridBox box = WorldGridSquareBox(squares[i]);
    ASSERT_LE(box.x + box.w, 120) << squares[i];
    ASSERT_LE(box.y + box.h, 60) << squares[i];
    *WorkedGridsOf(awards[i].club, awards[i].index) = {{squares[i], ""}};
  }
  RunWorker();
  for (size_t i = 0; i < std::size(awards); ++i) {
    SCOPED_TRACE(awards[i].k);
    // Without this check a missing image would read as -1 and look like a dark square below.
    ASSERT_TRUE(GridMapImageReady(awards[i].k + 1));
    const int half = awards[i].k + 1;
    // Its own square green, the others' squares white.
    for (size_t j = 0; j < std::size(awards); ++j) {
      const GridBox box = WorldGridSquareBox(squares[j]);
      // The box is in full-size pixels, so its centre is halved for the half-size image. AR59 at
      // (1, 0) and 28 wide gives x = (1 + 14) / 2 = 7.
      const Rgb c = PixelAt(half, (box.x + box.w / 2) / 2, (box.y + box.h / 2) / 2);
      EXPECT_EQ(c.r < 128, i == j) << "square of award " << j;
    }
  }
}

// An empty list must not wipe a world map drawn earlier, while the regional maps follow the new
// data. The second run therefore has to leave image 1 alone and still repaint GA19.
TEST_F(GridWorkerTest, WithoutWorkedSquaresTheWorldMapsStayAsTheyWere) {
  RunWorker();
  const Rgb before = PixelAt(1, 7, 3);
  WorkedGridsOf(Club_FT8DMC, 24)->clear();
  Dictionaries->WorkedRuGrids.clear();
  RunWorker();
  const Rgb after = PixelAt(1, 7, 3);
  EXPECT_EQ(std::tie(before.r, before.g, before.b), std::tie(after.r, after.g, after.b));
  EXPECT_LT(after.r, 128);  // still the green square
  // The regional maps are drawn again: GA19 now red.
  EXPECT_EQ(PixelAt(GridImage_Rgspa, 16, 5).r, 255);
}

// The divisors double and the result is scaled up again, so the final size equals that at scale 1:
// 400 / 20 = 20, scaled to 40, and 1500 / 10 = 150, scaled to 300. The finer detail of the larger
// picture is not used.
TEST_F(GridWorkerTest, RegionalMapsAreReducedFurtherAboveScaleOne) {
  SetDpiScale(2.0);
  RunWorker();
  // ScaledX(W div 20) x ScaledY(H div 10).
  EXPECT_EQ(ImageWidth(GridImage_Rgspa), 40);
  EXPECT_EQ(ImageHeight(GridImage_Rgspa), 40);
  EXPECT_EQ(ImageWidth(GridImage_Wugsa), 140);
  EXPECT_EQ(ImageHeight(GridImage_Wugsa), 300);
}

// ---------------------------------------------------------------- windows

TEST(GridMapZoom, HalvingAndDoublingRoundToEven) {
  // 301 and 303 are needed together. Their halves are 150.5 and 151.5, and only rounding to even
  // gives 150 and 152: cutting off would give 150 and 151, rounding up 151 and 152.
  struct Case {
    int scroll;
    float ratio;
    int expected;
  } cases[] = {{150, 2.0f, 300}, {301, 0.5f, 150}, {303, 0.5f, 152}, {0, 0.5f, 0}, {77, 0.0f, 0}};
  for (const Case& c : cases) EXPECT_EQ(ZoomedScroll(c.scroll, c.ratio), c.expected) << c.scroll;
}

struct GridWindowTest : UiTest {
  void SetUp() override {
    UiTest::SetUp();
    Dictionaries->LangTexts["[buttons]_map"] = "%s map";
    SetTexts({"[buttons]_up", "[buttons]_down", "[buttons]_saveimage"});
    OpenWindow(Window_Main, 0, 0, 400, 300, "main");
    // The button must exist although most tests do not click it, because OpenGridMapForAward takes
    // the award number from its gadget data.
    ButtonGadget(Gadget_GridMap, 0, 0, 100, 25, "map");
    UserData->Zoomfaktor = 1;
  }
  void TearDown() override {
    CloseWindow(Window_GridMapLarge);
    ForgetGridMapImages();
    UiTest::TearDown();
  }
  // Calls the handler directly in place of a click and then lets pending events run, so the window
  // is ready to be checked on return.
  static void Press(int award) {
    SetGadgetData(Gadget_GridMap, award);
    OpenGridMapForAward();
    Settle();
  }
  static int64_t Scroll(int attribute) { return GetGadgetAttribute(Gadget_GridMapScrollArea, attribute); }
};

TEST_F(GridWindowTest, WorldMapOpensAtHalfSizeAndZooms) {
  // The two levels have different solid colours, so a single canvas pixel tells which picture is
  // shown.
  CreateImage(4, 2800, 1600, ImageDepth_32, RGBA(0, 0, 255, 255));
  CreateImage(5, 1400, 800, ImageDepth_32, RGBA(0, 255, 0, 255));
  Press(88);
  ASSERT_TRUE(IsWindow(Window_GridMapLarge));
  EXPECT_EQ(GetWindowTitle(Window_GridMapLarge), "MGSPA map");
  EXPECT_FALSE(IsGadgetDisabled(Gadget_GridMapSaveImage));
  EXPECT_EQ(GadgetX(Gadget_GridMapSaveImage) + GadgetWidth(Gadget_GridMapSaveImage), 988);
  struct Step {
    const char* name;
    int button;  // 0: the state right after opening
    int scrollBefore, zoom, scrollAfter, width, inner;
    uint32_t pixel;
  } steps[] = {
      // The inner area keeps its creation size (the half-size map at scale 1) until a zoom step.
      {"opened_at_half_size", 0, 0, 5, 0, 1400, 2493, RGBA(0, 255, 0, 255)},
      {"zoom_in_doubles_the_view", Gadget_GridMapZoomIn, 150, 4, 300, 2800, 2800, RGBA(0, 0, 255, 255)},
      {"zoom_out_halves_to_even", Gadget_GridMapZoomOut, 301, 5, 150, 1400, 1400, RGBA(0, 255, 0, 255)},
      {"zoom_out_at_the_limit", Gadget_GridMapZoomOut, 303, 5, 303, 1400, 1400, RGBA(0, 255, 0, 255)},
  };
  // The steps build on each other: each one starts from the level the previous one left.
  // Zoomfaktor holds the number of the image shown, 4 for full size and 5 for half size, and the
  // button that would lead past either end is disabled. The last step clicks such a button, so
  // neither the level nor the scroll position of 303 may change.
  for (const Step& st : steps) {
    SCOPED_TRACE(st.name);
    if (st.button) {
      SetGadgetAttribute(Gadget_GridMapScrollArea, GadgetAttr_ScrollX, st.scrollBefore);
      Gui_ClickForTests(st.button);
      Settle();
    }
    EXPECT_EQ(UserData->Zoomfaktor, st.zoom);
    EXPECT_EQ(IsGadgetDisabled(Gadget_GridMapZoomIn), st.zoom == 4);
    EXPECT_EQ(IsGadgetDisabled(Gadget_GridMapZoomOut), st.zoom == 5);
    EXPECT_EQ(GadgetWidth(Gadget_GridMapCanvas), st.width);
    EXPECT_EQ(Scroll(GadgetAttr_InnerWidth), st.inner);
    EXPECT_EQ(Scroll(GadgetAttr_ScrollX), st.scrollAfter);
    EXPECT_EQ(Gui_CanvasPixelForTests(Gadget_GridMapCanvas, 10, 10), st.pixel);
  }

  // Another award while the window is open rebuilds it at the new award's half-size image.
  Press(34);
  EXPECT_EQ(GetWindowTitle(Window_GridMapLarge), "GSA2 map");
  // Award 34 uses images 14 and 15, and neither exists in this test. The window still switches to
  // the new award and starts at its half-size number.
  EXPECT_EQ(UserData->Zoomfaktor, 15);
}

TEST_F(GridWindowTest, WheelAndDragMoveTheView) {
  CreateImage(1, 2400, 1200, ImageDepth_32, RGBA(255, 255, 255, 255));
  Press(24);
  SetGadgetAttribute(Gadget_GridMapScrollArea, GadgetAttr_ScrollX, 200);
  SetGadgetAttribute(Gadget_GridMapScrollArea, GadgetAttr_ScrollY, 200);
  Gui_CanvasMouseForTests(Gadget_GridMapCanvas, EventType_MouseWheel, 300, 300, -120);
  Settle();
  // One wheel notch of -120 moves the view down by 10 pixels.
  EXPECT_EQ(Scroll(GadgetAttr_ScrollY), 210);
  Gui_CanvasMouseForTests(Gadget_GridMapCanvas, EventType_LeftButtonDown, 400, 300);
  Gui_CanvasMouseForTests(Gadget_GridMapCanvas, EventType_MouseMove, 440, 300);
  Gui_CanvasMouseForTests(Gadget_GridMapCanvas, EventType_LeftButtonUp, 440, 300);
  Settle();
  // The map follows the pointer: dragging 40 pixels to the right lowers the scroll position from
  // 200 to 160. The vertical position stays, as the drag was purely horizontal.
  EXPECT_EQ(Scroll(GadgetAttr_ScrollX), 160);
  EXPECT_EQ(Scroll(GadgetAttr_ScrollY), 210);
  // Without the button held, moving does nothing.
  Gui_CanvasMouseForTests(Gadget_GridMapCanvas, EventType_MouseMove, 500, 300);
  Settle();
  EXPECT_EQ(Scroll(GadgetAttr_ScrollX), 160);
}

TEST_F(GridWindowTest, SavesTheShownLevelAsAnEightBitPalettePng) {
  CreateImage(1, 300, 150, ImageDepth_32, RGBA(0, 128, 0, 192));
  Press(24);
  // An empty answer stands for a cancelled request, after which no file may appear under the
  // suggested name.
  Requester_PushFileAnswer("", 0);
  Gui_ClickForTests(Gadget_GridMapSaveImage);
  Settle();
  EXPECT_FALSE(fs::exists(dir.root / "grid.png"));
  const fs::path file = dir.root / "mymap";  // used as typed, no extension added
  Requester_PushFileAnswer(file.string(), 0);
  Gui_ClickForTests(Gadget_GridMapSaveImage);
  Settle();
  const auto asked = Requester_Asked();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1].title, "Save");
  EXPECT_EQ(asked[1].text, "grid.png");
  const std::string png = Slurp(file);
  // Guards the two header bytes read below. In a PNG the 8-byte signature, the chunk's length and
  // type, and the width and height fill bytes 0 to 23, so bit depth and colour type are bytes 24
  // and 25.
  ASSERT_GT(png.size(), 26u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  EXPECT_EQ(int(png[24]), 8);  // bit depth
  EXPECT_EQ(int(png[25]), 3);  // colour type: palette
  const int reloaded = LoadImage(Gui_Any, file.string());
  ASSERT_NE(reloaded, 0);
  EXPECT_EQ(ImageWidth(reloaded), 300);
  // Semi-transparent green composed onto white.
  const Rgb c = PixelAt(reloaded, 5, 5);
  EXPECT_NEAR(c.r, 63, 4);
  EXPECT_NEAR(c.g, 159, 4);
  FreeImage(reloaded);
}

// Whether the canvas shows anything but white in the rectangle (device pixels).
bool CanvasHasInk(int x0, int y0, int x1, int y1) {
  // Only the red channel is tested, so black text and the green of worked squares (red about 63)
  // count as ink, but a light tint does not. The right and bottom edges are not included.
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (Red(Gui_CanvasPixelForTests(Gadget_GridMapCanvas, x, y)) < 128) return true;
  return false;
}
std::vector<std::string> Messages() {
  std::vector<std::string> out;
  // Requester_Asked hands over the requests recorded so far and starts anew, so each call lists
  // what happened since the last one. Tests also call it just to drop older entries.
  for (const RequesterRecord& r : Requester_Asked()) out.push_back(r.kind + ": " + r.text);
  return out;
}

// The map button pressed while the worker still draws: the window says so, then
// shows the map by itself; saving before that says there is nothing yet.
TEST_F(GridWindowTest, MapStillBeingDrawnShowsWhenTheWorkerIsDone) {
  Dictionaries->ImageNumbers["WGA"] = ImageNumber{CreateImage(Gui_Any, 120, 60, ImageDepth_24, RGB(255, 255, 255)), 0};
  Dictionaries->ImageNumbers["RGSPA"] = ImageNumber{CreateImage(Gui_Any, 40, 20, ImageDepth_24, RGB(255, 255, 255)), 0};
  Dictionaries->ImageNumbers["WUGSA"] = ImageNumber{CreateImage(Gui_Any, 40, 20, ImageDepth_24, RGB(255, 255, 255)), 0};
  *WorkedGridsOf(Club_FT8DMC, 24) = {{"AR59", ""}};
  ThreadToGUI_Init(Event_ThreadToGUI);
  // Shared with the worker, which outlives the test body when an assertion ends it early.
  const auto go = std::make_shared<std::atomic<bool>>(false);
  // The worker waits for the flag before it draws, which holds the "still being drawn" state for
  // as long as the first checks need it.
  ASSERT_TRUE(Worker_Start(Worker_GridStatistics, [go] {
    while (!*go) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    GridStatisticsThread(0);
  }));
  BindGadgetEvent(Gadget_GridMap, OpenGridMapForAward);
  SetGadgetData(Gadget_GridMap, 24);
  Gui_ClickForTests(Gadget_GridMap);
  Settle();
  ASSERT_TRUE(IsWindow(Window_GridMapLarge));
  EXPECT_TRUE(CanvasHasInk(0, 0, 400, 60));  // the note
  Requester_Asked();
  Gui_ClickForTests(Gadget_GridMapSaveImage);
  Settle();
  EXPECT_EQ(Messages(), std::vector<std::string>{"message: There is no map to save yet."});

  *go = true;
  const GridBox square = WorldGridSquareBox("AR59");
  const int x = (square.x + square.w / 2) / 2, y = (square.y + square.h / 2) / 2;  // on the half-size map
  // Events have to be handled while waiting, as the finished map reaches the window through them.
  // The centre of AR59 is white on the base map, so ink there proves that the drawn map is shown.
  // The wait ends after ten seconds at the latest.
  EXPECT_TRUE(Gui_PumpUntil([&] { return !Worker_IsAlive(Worker_GridStatistics) && CanvasHasInk(x, y, x + 1, y + 1); },
                            10000));
  EXPECT_FALSE(CanvasHasInk(0, 20, 60, 30));  // the note is gone, the white base map shows
  EXPECT_EQ(GadgetWidth(Gadget_GridMapCanvas), 60);
  const fs::path file = dir.root / "map.png";
  Requester_PushFileAnswer(file.string(), 0);
  Gui_ClickForTests(Gadget_GridMapSaveImage);
  Settle();
  EXPECT_EQ(Messages(), std::vector<std::string>{"save: grid.png"});
  EXPECT_TRUE(fs::exists(file));
  // Workers stop before the queue is shut down, since they post to it.
  Worker_StopAll();
  ThreadToGUI_Shutdown();
}

// Zooming to a level without its picture keeps the view and says why; a save
// that fails says so.
TEST_F(GridWindowTest, MissingLevelAndFailedSaveAreReported) {
  // The map is solid black, so the strip from y = 100 to 150 shows whether the map is on the
  // canvas, while the top 60 rows are where the note appears.
  CreateImage(1, 300, 150, ImageDepth_32, RGBA(0, 0, 0, 255));
  Press(24);
  const int64_t inner = Scroll(GadgetAttr_InnerWidth);
  Gui_ClickForTests(Gadget_GridMapZoomIn);  // image 0 was never drawn
  Settle();
  // The level number moves on although its picture is missing, so zooming out leads back to image
  // 1. The inner width must stay as it was.
  EXPECT_EQ(UserData->Zoomfaktor, 0);
  EXPECT_EQ(Scroll(GadgetAttr_InnerWidth), inner);
  EXPECT_TRUE(CanvasHasInk(0, 0, 400, 60));
  EXPECT_FALSE(CanvasHasInk(0, 100, 300, 150));  // no longer the black map
  Gui_ClickForTests(Gadget_GridMapZoomOut);
  Settle();
  EXPECT_TRUE(CanvasHasInk(0, 100, 300, 150));
  Requester_Asked();
  // The parent folder does not exist, which makes writing the file fail.
  const fs::path file = dir.root / "no-such-folder" / "map.png";
  Requester_PushFileAnswer(file.string(), 0);
  Gui_ClickForTests(Gadget_GridMapSaveImage);
  Settle();
  EXPECT_EQ(Messages(), (std::vector<std::string>{"save: grid.png", "message: The map could not be saved as " +
                                                                         file.string() + "."}));
  EXPECT_FALSE(fs::exists(file));
}

TEST_F(GridWindowTest, RegionalMapsShareWindow20) {
  // The sizes are those of the real base maps after reduction: 7753 / 10 = 775 and 2988 / 5 = 597
  // here, 9641 / 10 = 964 and 2329 / 5 = 465 for the other. The window must take the size of its
  // picture, also when it is reused for the second award.
  CreateImage(GridImage_Wugsa, 775, 597, ImageDepth_32, RGBA(1, 2, 3, 255));
  CreateImage(GridImage_Rgspa, 964, 465, ImageDepth_32, RGBA(1, 2, 3, 255));
  Press(278);
  ASSERT_TRUE(IsWindow(Window_GridMap));
  EXPECT_FALSE(IsWindowHidden(Window_GridMap));
  EXPECT_EQ(GetWindowTitle(Window_GridMap), "WUGSA map");
  EXPECT_EQ(WindowWidth(Window_GridMap), 775);
  EXPECT_EQ(WindowHeight(Window_GridMap), 597);
  EXPECT_EQ(GetGadgetState(Gadget_GridMapImage), GridImage_Wugsa);
  Press(115);
  EXPECT_EQ(GetWindowTitle(Window_GridMap), "RGSPA map");
  EXPECT_EQ(WindowWidth(Window_GridMap), 964);
  EXPECT_EQ(WindowHeight(Window_GridMap), 465);
  EXPECT_EQ(GetGadgetState(Gadget_GridMapImage), GridImage_Rgspa);
}

// ---------------------------------------------------------------- exports

struct GridExportTest : UiTest {
  void SetUp() override {
    UiTest::SetUp();
    // 130 panels per club make the indexes 88 and 126 valid. The worked squares are read from
    // panel 88, the combinations from panel 126.
    Clubs->AwardPanels.assign(ClubCount, std::vector<panel>(130));
    Clubs->AwardPanels[Club_KRV][88].Text["1"] = "JO60\r\nJO61\r\nKO85\r\n";
    Clubs->AwardPanels[Club_KRV][126].Text["1"] = "JO;20M;CW\r\nJO;40M;CW\r\n";
    OpenWindow(Window_Main, 0, 0, 400, 300, "main");
    ButtonGadget(Gadget_WorkedGrids, 0, 0, 100, 25, "grids");
    // A fixed clock makes the suggested names predictable: 5 March 2024, 14:07:09 becomes
    // 20240305140709.
    SetClockForTests(MakeDate(2024, 3, 5, 14, 7, 9));
  }
  void TearDown() override {
    SetClockForTests(0);
    UiTest::TearDown();
  }
};

TEST_F(GridExportTest, WritesTheGridTextAsItStands) {
  struct Case {
    const char* name;
    int gadgetData;
    void (*handler)();
    const char* defaultFile;
    std::string expected;
  } cases[] = {
      {"worked_grids", 88, ExportWorkedGrids, "grid-20240305140709.wkd", "JO60\r\nJO61\r\nKO85\r\n"},
      {"combinations", 88, ExportGridCombinations, "psfa-20240305140709.csv", "JO;20M;CW\r\nJO;40M;CW\r\n"},
      {"award_without_text", 12, ExportWorkedGrids, "grid-20240305140709.wkd", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir.root / c.name;  // typed without extension
    // The old content is there to be replaced completely. The award without text must still leave
    // an empty file, not the old one.
    Spit(file, "old content that is longer");
    SetGadgetData(Gadget_WorkedGrids, c.gadgetData);
    Requester_PushFileAnswer(file.string(), 0);
    c.handler();
    const auto asked = Requester_Asked();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].title, "");
    EXPECT_EQ(asked[0].text, c.defaultFile);
    EXPECT_EQ(Slurp(file), c.expected);
  }
}

TEST_F(GridExportTest, CancelWritesNothing) {
  Requester_PushFileAnswer("", 0);
  ExportGridCombinations();
  // Looks for the start of the suggested name anywhere in the folder, so a file written under the
  // default name after a cancel would be noticed.
  for (const auto& e : fs::directory_iterator(dir.root))
    EXPECT_EQ(e.path().filename().string().find("psfa"), std::string::npos);
}

// ---------------------------------------------------------------- Google Earth

const std::string kAddress = "https://krv.example.org/download/krv.kmz";
// The link text brings its own closing tags, because it takes the place of the three closing lines
// and the document has to end properly after it.
const std::string kLink =
    "<NetworkLink><name>KRV</name><description>All known KRV members With GRID And Website</description><Link>"
    "<href>https://krv.example.org/download/krv.kmz</href></Link></NetworkLink></Folder></Document></kml>";
const std::string kPlaces = "<kml>\n<Document>\n<Folder>\n<name>My Places</name>\n</Folder>\n</Document>\n</kml>\n";

TEST(GoogleEarthPlaces, LinkGoesInPlaceOfTheClosingLinesOnce) {
  // This is kPlaces up to its closing lines. An expected nullopt means that there is nothing to
  // write: the address already occurs somewhere in the text, the closing lines do not match with
  // plain line feeds, or no address is set.
  const std::string head = "<kml>\n<Document>\n<Folder>\n<name>My Places</name>\n";
  struct Case {
    const char* name;
    std::string places;
    std::string address;
    std::optional<std::string> expected;
  } cases[] = {
      {"added", kPlaces, kAddress, head + kLink},
      {"byte_order_mark_kept", "\xEF\xBB\xBF" + kPlaces, kAddress, "\xEF\xBB\xBF" + head + kLink},
      {"already_there", head + "<x>" + kAddress + "</x>\n</Folder>\n</Document>\n</kml>", kAddress, std::nullopt},
      {"crlf_left_alone", "<kml>\r\n<Document>\r\n<Folder>\r\n</Folder>\r\n</Document>\r\n</kml>\r\n", kAddress,
       std::nullopt},
      {"empty_file", "", kAddress, std::nullopt},
      {"no_address_setting", kPlaces, "", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PlacesWithMembersLink(c.places, c.address), c.expected);
  }
}

struct GoogleEarthTest : ::testing::Test {
  TempDataDir dir;
  std::string oldPath, oldHome;
  fs::path places, program;
  void SetUp() override {
    dir.Create("earth");
    dir.Load(dir.WriteConf(R"({"KrvMembersDownloadHost": "krv.example.org"})"));
    // A std::string must not be built from the null pointer that getenv returns for an unset
    // variable, so that case is kept as an empty string.
    oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    // HOME and PATH point into the temporary folder, so the test neither edits the user's own
    // places file nor finds an installed Google Earth. The recording runner keeps the command
    // lines and starts nothing.
    setenv("HOME", dir.root.c_str(), 1);
    setenv("PATH", (dir.root / "bin").c_str(), 1);
    places = dir.root / ".googleearth" / "myplaces.kml";
    program = dir.root / "bin" / "google-earth-pro";
    g_startedCommands.clear();
    Process_SetRunner(RecordCommand);
  }
  void TearDown() override {
    Process_SetRunner(nullptr);
    setenv("PATH", oldPath.c_str(), 1);
    setenv("HOME", oldHome.c_str(), 1);
    dir.Stop();
  }
  void InstallProgram() {
    fs::create_directories(program.parent_path());
    Spit(program, "#!/bin/sh\n");
    // The file gets execute permission so that it can pass for a program on the PATH. Its content
    // is never run here.
    fs::permissions(program, fs::perms::owner_all);
  }
};

TEST_F(GoogleEarthTest, AddsTheLinkOnceAndStartsGoogleEarth) {
  InstallProgram();
  fs::create_directories(places.parent_path());
  Spit(places, kPlaces);
  OpenGoogleEarth();
  const std::string once = Slurp(places);
  EXPECT_EQ(once, "<kml>\n<Document>\n<Folder>\n<name>My Places</name>\n" + kLink);
  // The second call finds the address in the file and must leave it byte for byte the same, yet it
  // starts the program again, hence two recorded commands.
  OpenGoogleEarth();
  EXPECT_EQ(Slurp(places), once);
  ASSERT_EQ(g_startedCommands.size(), 2u);
  EXPECT_EQ(g_startedCommands[0], std::vector<std::string>{program.string()});
  // No temporary file is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(places.parent_path()), fs::directory_iterator()), 1);
}

TEST_F(GoogleEarthTest, WithoutPlacesFileOnlyStarts) {
  InstallProgram();
  OpenGoogleEarth();
  EXPECT_FALSE(fs::exists(places));
  EXPECT_EQ(g_startedCommands.size(), 1u);
}

// The places file is present and could take the link, so its unchanged content shows that it is
// edited only if the program is found.
TEST_F(GoogleEarthTest, WithoutGoogleEarthNothingHappens) {
  fs::create_directories(places.parent_path());
  Spit(places, kPlaces);
  OpenGoogleEarth();
  EXPECT_EQ(Slurp(places), kPlaces);
  EXPECT_TRUE(g_startedCommands.empty());
}

}  // namespace
