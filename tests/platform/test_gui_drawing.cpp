// Drawing modes on images and canvases, and the image codecs.
#include <gtest/gtest.h>

#include "TempFolder.h"

#include <cstdio>
#include <filesystem>
#include <thread>
#include <vector>

#include <jpeglib.h>

#include "platform/gui/Drawing.h"
#include "platform/gui/Gui.h"

namespace {

// Draws into images and canvases, reads single pixels back with Point, and sends images through
// the PNG and JPEG codecs. The drawing calls name no target: they go to the output opened by
// StartDrawing until StopDrawing ends it, so the two have to be paired. DrawingTest does this
// around each of its tests, on a fresh opaque white image of 100 by 40. The other tests open and
// close their outputs themselves, and the canvas ones need a window with a canvas first.
struct DrawingTest : ::testing::Test {
  int img = -1;
  void SetUp() override {
    Gui_ResetForTests();
    img = CreateImage(Gui_Any, 100, 40, ImageDepth_32, RGBA(255, 255, 255, 255));
    ASSERT_TRUE(StartDrawing(ImageOutput(img)));
  }
  void TearDown() override {
    // The drawing ends before its image is freed, as the output belongs to that image.
    StopDrawing();
    FreeImage(img);
  }
};

// Channels within one step of rounding.
::testing::AssertionResult Near(uint32_t got, uint32_t want) {
  // Compares the four bytes one by one, because a difference of one in a high channel is a large
  // difference between the packed numbers.
  for (int shift = 0; shift < 32; shift += 8) {
    int a = int(got >> shift & 255), b = int(want >> shift & 255);
    if (std::abs(a - b) > 1) return ::testing::AssertionFailure() << std::hex << got << " != " << want;
  }
  return ::testing::AssertionSuccess();
}

TEST_F(DrawingTest, ReplaceWritesTheColoursAlpha) {
  Box(0, 0, 10, 10, RGBA(10, 20, 30, 0x80));
  EXPECT_EQ(Point(5, 5), RGBA(10, 20, 30, 0x80));
  // Alpha 0 is stored like any other value in this mode; with blending on, the same colour would
  // change nothing.
  Plot(50, 5, RGBA(1, 2, 3, 0));
  EXPECT_EQ(Point(50, 5), RGBA(1, 2, 3, 0));
  EXPECT_EQ(Point(10, 10), RGBA(255, 255, 255, 255));  // the box is 10 wide: x 0..9
}

TEST_F(DrawingTest, AlphaBlendMixesWithWhatIsThere) {
  DrawingMode(DrawingMode_AlphaBlend);
  Box(0, 0, 10, 10, RGBA(255, 0, 0, 0x80));
  // Red at 128 of 255 over white leaves green and blue 255 - 128 = 127, and the opaque ground
  // keeps alpha at 255.
  EXPECT_TRUE(Near(Point(5, 5), RGBA(255, 127, 127, 255)));
  Plot(20, 5, RGBA(0, 0, 255, 0x80));
  EXPECT_TRUE(Near(Point(20, 5), RGBA(127, 127, 255, 255)));
  Box(30, 0, 10, 10, RGB(0, 0, 0));  // alpha 0 leaves the pixels alone
  EXPECT_EQ(Point(35, 5), RGBA(255, 255, 255, 255));
}

TEST_F(DrawingTest, XorInvertsColourAndKeepsAlpha) {
  Box(0, 0, 20, 20, RGBA(0x10, 0x20, 0x30, 0xC0));
  // With both modes set, XOr decides: 0x10 ^ 0xFF gives 0xEF, and the alpha of 0xC0 stays although
  // the colour drawn has 255.
  DrawingMode(DrawingMode_XOr | DrawingMode_AlphaBlend);
  Box(5, 5, 1, 10, RGBA(255, 255, 255, 255));  // a caret
  EXPECT_EQ(Point(5, 7), RGBA(0xEF, 0xDF, 0xCF, 0xC0));
  EXPECT_EQ(Point(6, 7), RGBA(0x10, 0x20, 0x30, 0xC0));
  Box(5, 5, 1, 10, RGBA(255, 255, 255, 255));  // twice restores
  EXPECT_EQ(Point(5, 7), RGBA(0x10, 0x20, 0x30, 0xC0));
}

TEST_F(DrawingTest, GradientTakesItsEndColoursBeyondTheLine) {
  DrawingMode(DrawingMode_Gradient);
  LinearGradient(20, 0, 79, 0);
  ResetGradientColors();
  GradientColor(0.0, RGBA(255, 0, 0, 255));
  GradientColor(1.0, RGBA(0, 0, 255, 0x40));
  // The colour argument plays no part in gradient mode; the stops set above give the colours.
  Box(0, 0, 100, 40, 0);
  EXPECT_TRUE(Near(Point(0, 10), RGBA(255, 0, 0, 255)));
  EXPECT_TRUE(Near(Point(20, 10), RGBA(255, 0, 0, 255)));
  EXPECT_TRUE(Near(Point(79, 10), RGBA(0, 0, 255, 0x40)));
  EXPECT_TRUE(Near(Point(99, 10), RGBA(0, 0, 255, 0x40)));
  // (50 - 20) / 59 is about 0.51, so both end colours take part. The bounds are loose and do not
  // fix the exact mix.
  uint32_t mid = Point(50, 10);
  EXPECT_GT(Red(mid), 60);
  EXPECT_GT(Blue(mid), 60);
}

TEST_F(DrawingTest, OutlinesAndLinesCoverExactlyTheirPixels) {
  DrawingMode(DrawingMode_Outlined);
  // The outline lies inside the box: 10 + 10 - 1 = 19 is its last row and column, and 20 is
  // untouched.
  Box(10, 10, 10, 10, RGBA(0, 0, 0, 255));
  EXPECT_EQ(Point(10, 10), RGBA(0, 0, 0, 255));
  EXPECT_EQ(Point(19, 19), RGBA(0, 0, 0, 255));
  EXPECT_EQ(Point(15, 15), RGBA(255, 255, 255, 255));
  EXPECT_EQ(Point(20, 15), RGBA(255, 255, 255, 255));
  // A mode stays set until the next DrawingMode call, so the outline mode is taken back before the
  // lines.
  DrawingMode(DrawingMode_Default);
  struct Case {
    // lastX and lastY name the final pixel of the line, pastX and pastY the one just behind it,
    // which must stay white.
    int x, y, w, h, lastX, lastY, pastX, pastY;
  } cases[] = {
      {40, 5, 5, 1, 44, 5, 45, 5},     // positive extent ends at start + extent - 1
      {60, 5, -3, 1, 58, 5, 57, 5},    // negative extent ends at start + extent + 1
      {70, 5, 1, 6, 70, 10, 70, 11},
  };
  for (const Case& c : cases) {
    Line(c.x, c.y, c.w, c.h, RGBA(0, 128, 0, 255));
    EXPECT_EQ(Point(c.x, c.y), RGBA(0, 128, 0, 255)) << c.x;
    EXPECT_EQ(Point(c.lastX, c.lastY), RGBA(0, 128, 0, 255)) << c.x;
    EXPECT_EQ(Point(c.pastX, c.pastY), RGBA(255, 255, 255, 255)) << c.x;
  }
}

TEST_F(DrawingTest, TextBackgroundOpaqueUnlessTransparent) {
  int w = TextWidth("Wg");
  EXPECT_GT(w, 0);
  // DrawText returns the x just behind the text, so a caller can go on writing from there.
  EXPECT_EQ(DrawText(2, 2, "Wg", RGBA(0, 0, 0, 255), RGBA(0, 255, 0, 255)), 2 + w);
  EXPECT_EQ(Point(2, 2), RGBA(0, 255, 0, 255));  // top-left corner of the text box: background
  DrawingMode(DrawingMode_Transparent);
  DrawText(50, 2, "Wg", RGBA(0, 0, 0, 255), RGBA(0, 255, 0, 255));
  // In transparent mode the background colour passed in is ignored and the white image shows
  // through.
  EXPECT_EQ(Point(50, 2), RGBA(255, 255, 255, 255));
}

TEST_F(DrawingTest, VectorImageParagraphAndClip) {
  int black = CreateImage(Gui_Any, 10, 10, ImageDepth_24, RGB(0, 0, 0));
  VectorImage(black, 0.0, 0.0, 62);  // faint: 62 of 255
  // Black at 62 of 255 over white leaves 255 - 62 = 193.
  EXPECT_TRUE(Near(Point(5, 5), RGBA(193, 193, 193, 255)));
  EXPECT_EQ(Point(15, 5), RGBA(255, 255, 255, 255));  // placed once, not repeated
  FreeImage(black);
  std::string text = "Thanks to all who helped with translations and testing";
  double wide = VectorParagraphHeight(text, 1000), narrow = VectorParagraphHeight(text, 60);
  EXPECT_GT(wide, 0);
  EXPECT_GT(narrow, 2 * wide);  // wraps into several lines
  VectorClip(20, 0, 10, 40);
  // The box spans the whole image, but the clip lets it through only in the 10 columns from x =
  // 20.
  VectorBox(0, 0, 100, 40, RGBA(0, 0, 255, 255));
  EXPECT_EQ(Point(25, 5), RGBA(0, 0, 255, 255));
  EXPECT_EQ(Point(50, 5), RGBA(255, 255, 255, 255));
}

TEST(DrawingCanvas, CanvasKeepsItsPictureBetweenDrawings) {
  Gui_ResetForTests();
  ASSERT_TRUE(OpenWindow(5, 0, 0, 200, 100, "c"));
  ASSERT_TRUE(CanvasGadget(9, 0, 0, 100, 50, CanvasFlag_Keyboard));
  ASSERT_TRUE(StartDrawing(CanvasOutput(9)));
  EXPECT_FALSE(StartDrawing(CanvasOutput(9)));  // one output at a time per thread
  // The output is measured in device pixels while the gadget's size is not, hence the scaling.
  EXPECT_EQ(OutputWidth(), DesktopScaled(100));
  Box(0, 0, 10, 10, RGB(255, 0, 0));            // alpha is meaningless on a canvas
  StopDrawing();
  Gui_Delay(20);
  ASSERT_TRUE(StartDrawing(CanvasOutput(9)));
  // RGB gives alpha 0, yet the pixel reads back opaque.
  EXPECT_EQ(Point(5, 5), RGBA(255, 0, 0, 255));
  EXPECT_EQ(Point(50, 5), RGBA(255, 255, 255, 255));
  StopDrawing();
  ResizeGadget(9, Gui_Ignore, Gui_Ignore, 150, Gui_Ignore);
  ASSERT_TRUE(StartDrawing(CanvasOutput(9)));
  EXPECT_EQ(OutputWidth(), DesktopScaled(150));
  EXPECT_EQ(Point(5, 5), RGBA(255, 0, 0, 255));  // kept after growing
  StopDrawing();
  CloseWindow(5);
}

TEST(DrawingCanvas, FreeingOrResizingTheCanvasEndsAnOpenDrawing) {
  Gui_ResetForTests();
  ASSERT_TRUE(OpenWindow(5, 0, 0, 200, 100, "c"));
  ASSERT_TRUE(CanvasGadget(9, 0, 0, 100, 50));
  ASSERT_TRUE(StartDrawing(CanvasOutput(9)));
  ResizeGadget(9, Gui_Ignore, Gui_Ignore, 120, 60);
  Box(0, 0, 10, 10, RGB(1, 2, 3));  // nothing open any more: no effect, no crash
  EXPECT_EQ(OutputWidth(), 0);
  // This start can succeed only because the resize released the earlier output; a drawing still
  // open would refuse it.
  ASSERT_TRUE(StartDrawing(CanvasOutput(9)));
  FreeGadget(9);
  Box(0, 0, 10, 10, RGB(1, 2, 3));
  // Gadget 9 is gone, so there is no output to open.
  EXPECT_FALSE(StartDrawing(CanvasOutput(9)));
  CloseWindow(5);
}

TEST(DrawingCanvas, DrawingOnACanvasFromAWorkerIsRefused) {
  Gui_ResetForTests();
  ASSERT_TRUE(OpenWindow(5, 0, 0, 200, 100, "c"));
  ASSERT_TRUE(CanvasGadget(9, 0, 0, 100, 50));
  bool started = true;
  // started begins as true, so false can come only from the refusal; join makes it readable here
  // without a race.
  std::thread([&] { started = StartDrawing(CanvasOutput(9)); }).join();
  EXPECT_FALSE(started);
  CloseWindow(5);
}

// ---------------------------------------------------------------- codecs
std::vector<unsigned char> EncodeJpeg(int w, int h, unsigned char r, unsigned char g, unsigned char b) {
  jpeg_compress_struct info;
  jpeg_error_mgr err;
  // The error handler has to be in place before jpeg_create_compress, which already reports
  // through it.
  info.err = jpeg_std_error(&err);
  jpeg_create_compress(&info);
  // A null buffer of size 0 makes libjpeg allocate one and enlarge it as needed; freeing it is
  // left to the caller.
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &out, &size);
  info.image_width = JDIMENSION(w);
  info.image_height = JDIMENSION(h);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // The defaults depend on in_color_space, so that is set first.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  jpeg_start_compress(&info, TRUE);
  // A single row serves for the whole picture, as all its pixels are the same.
  std::vector<unsigned char> row(size_t(w) * 3);
  for (int x = 0; x < w; ++x) {
    row[size_t(x) * 3] = r;
    row[size_t(x) * 3 + 1] = g;
    row[size_t(x) * 3 + 2] = b;
  }
  // jpeg_write_scanlines advances next_scanline, which ends this loop.
  while (info.next_scanline < info.image_height) {
    JSAMPROW p = row.data();
    jpeg_write_scanlines(&info, &p, 1);
  }
  jpeg_finish_compress(&info);
  // out and size are final only after jpeg_finish_compress has written the rest.
  std::vector<unsigned char> bytes(out, out + size);
  // jpeg_destroy_compress does not release this buffer.
  free(out);
  jpeg_destroy_compress(&info);
  return bytes;
}

TEST(Images, PngRoundTripKeepsAlphaAndPaletteFlattensOnWhite) {
  std::string dir = MakeTempFolder("platform_png").string();
  int src = CreateImage(Gui_Any, 8, 4, ImageDepth_32, RGBA(0, 0, 0, 0));
  ASSERT_TRUE(StartDrawing(ImageOutput(src)));
  // Fills the left half only, so the right half keeps alpha 0 and both cases are in one image.
  Box(0, 0, 4, 4, RGBA(200, 100, 50, 0x80));
  StopDrawing();
  ASSERT_TRUE(SaveImagePNG(src, dir + "/a.png"));
  ASSERT_TRUE(SaveImagePNG(src, dir + "/p.png", ImageSave_Palette8));
  int a = LoadImage(Gui_Any, dir + "/a.png"), p = LoadImage(Gui_Any, dir + "/p.png");
  ASSERT_TRUE(IsImage(a));
  ASSERT_TRUE(IsImage(p));
  ASSERT_TRUE(StartDrawing(ImageOutput(a)));
  EXPECT_EQ(Point(1, 1), RGBA(200, 100, 50, 0x80));
  EXPECT_EQ(Alpha(Point(6, 1)), 0);
  StopDrawing();
  ASSERT_TRUE(StartDrawing(ImageOutput(p)));
  EXPECT_TRUE(Near(Point(6, 1), RGBA(255, 255, 255, 255)));  // transparent became white
  // 200 * 128 / 255 is about 100, plus 127 of white makes 227; likewise 50 + 127 = 177 and 25 +
  // 127 = 152.
  EXPECT_TRUE(Near(Point(1, 1), RGBA(227, 177, 152, 255)));  // half over white
  StopDrawing();
  for (int n : {src, a, p}) FreeImage(n);
  std::filesystem::remove_all(dir);
}

TEST(Images, JpegDecodesAndBadDataIsRefused) {
  std::vector<unsigned char> jpeg = EncodeJpeg(16, 8, 40, 160, 220);
  int img = CatchImage(Gui_Any, jpeg.data(), jpeg.size());
  ASSERT_TRUE(IsImage(img));
  EXPECT_EQ(ImageWidth(img), 16);
  EXPECT_EQ(ImageHeight(img), 8);
  ASSERT_TRUE(StartDrawing(ImageOutput(img)));
  uint32_t c = Point(8, 4);
  StopDrawing();
  // JPEG is lossy, so the colours come back only nearly as they went in.
  EXPECT_NEAR(Red(c), 40, 4);
  EXPECT_NEAR(Green(c), 160, 4);
  EXPECT_NEAR(Blue(c), 220, 4);
  jpeg.resize(jpeg.size() / 3);  // truncated: decoded as far as it goes or refused, never a crash
  int cut = CatchImage(Gui_Any, jpeg.data(), jpeg.size());
  // cut may be 0 here, when the data was refused.
  FreeImage(cut);
  // Begins like a PNG signature and then departs from it, so the first bytes alone must not be
  // enough.
  const unsigned char junk[] = {0x89, 'P', 'N', 'G', 1, 2, 3};
  EXPECT_EQ(CatchImage(Gui_Any, junk, sizeof junk), 0);
  FreeImage(img);
}

TEST(Images, WorkersDrawIntoImagesWhileOthersCopyAndResize) {
  Gui_ResetForTests();  // text needs the application's fonts, made on this thread
  int img = CreateImage(Gui_Any, 64, 64, ImageDepth_32);
  std::vector<std::thread> workers;
  for (int t = 0; t < 3; ++t)
    workers.emplace_back([img, t] {
      for (int i = 0; i < 50; ++i) {
        // A round whose start is refused goes on without drawing; the test asks for no number of
        // successes.
        if (StartDrawing(ImageOutput(img))) {
          Box(t * 10, 0, 10, 10, RGBA(255, 0, 0, 255));
          DrawText(0, 20, "grid", RGBA(0, 0, 0, 255));
          StopDrawing();
        }
        int copy = CopyImage(img, Gui_Any);
        // Only the thread's own copy is resized, which is why the shared image must still be 64
        // wide at the end.
        ResizeImage(copy, 32, 32);
        FreeImage(copy);
      }
    });
  // All workers must be done before the image they share is freed.
  for (auto& w : workers) w.join();
  EXPECT_EQ(ImageWidth(img), 64);
  FreeImage(img);
}

}  // namespace
