// The picture catalogue: every name at its size, scaling rules, padding,
// framing, unknown names, and base maps that agree with the grid tables.
#include "platform/gui/Drawing.h"
#include "ui/Images.h"

#include "UiTestHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

struct ImagesTest : ::testing::Test {
  UiTestHome home;
  void SetUp() override { home.StartUi(); }
  void TearDown() override { home.StopUi(); }
};

struct Size {
  const char* name;
  int width, height;
};

// Every name with the size it must have at scale 1 (framed pictures are 150-pixel squares).
std::vector<Size> ExpectedSizes() {
  std::vector<Size> out;
  for (const char* n : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}) out.push_back({n, 150, 150});
  for (const char* n : {"g10", "g10grey", "g11", "g11grey", "g12", "g12grey", "g13", "g13grey", "g14",
                        "g14grey", "g15", "g15grey", "g16", "g16grey", "g17", "g17grey", "g18", "g18grey", "g19",
                        "g19grey"})
    out.push_back({n, 150, 150});
  out.push_back({"trck", 48, 48});
  for (const char* n : {"Standard", "Open", "Exit", "ADIF", "User", "Update", "MyAwards", "Statistic", "Award",
                        "GoogleEarth", "Help", "Link", "About", "Donate", "Manager", "AwardDownload", "Language",
                        "CheckGrey", "CheckYellow", "CheckGreen", "CheckBlue", "CheckRed", "krv24", "cdg24",
                        "yb6dxc24", "ndg24", "30mdg24", "ft8dmc24", "erc24", "bcs24", "agb24", "ft4dmc24", "Star",
                        "Stargrey"})
    out.push_back({n, 24, 24});
  for (const char* n : {"null", "bdm16", "sim3116", "krv16", "cdg16", "ndg16", "30mdg16", "ft8dmc16", "erc16",
                        "bcs16", "yb6dxc16", "agb16", "ft4dmc16"})
    out.push_back({n, 16, 16});
  out.push_back({"Trophycheck", 512, 512});
  out.push_back({"RGSPA", 9641, 2329});
  out.push_back({"USGS", 7753, 2988});
  out.push_back({"WUGSA", 7753, 2988});
  out.push_back({"WGA", 4986, 2494});
  for (const char* n : {"info", "warn", "stop", "quest"}) out.push_back({n, 64, 64});
  for (const char* n : {"bg", "cn", "cz", "de", "dk", "ee", "el", "en", "es", "fi", "fr", "hk", "hr", "hu", "id",
                        "is", "it", "kz", "lt", "lv", "md", "mk", "nl", "no", "pl", "pt", "ro", "rs", "ru", "se",
                        "si", "sk", "tr", "ua"})
    out.push_back({n, 16, 16});
  return out;
}

// The embedded files themselves: the sizes the pictures are made at.
TEST_F(ImagesTest, EmbeddedFilesHaveTheirSizes) {
  struct Case {
    const char* file;
    int width, height;
  } cases[] = {{"0", 150, 150}, {"8", 150, 149}, {"g10", 130, 130}, {"g18grey", 130, 129}, {"trck", 48, 48},
               {"Open", 24, 24}, {"null", 16, 16}, {"Trophycheck", 512, 512}, {"info", 64, 64}, {"en", 16, 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string_view png = EmbeddedPictureData(c.file);
    const int image = CatchImage(Gui_Any, png.data(), png.size());
    ASSERT_NE(image, 0);
    EXPECT_EQ(ImageWidth(image), c.width);
    EXPECT_EQ(ImageHeight(image), c.height);
  }
  EXPECT_TRUE(EmbeddedPictureData("WUGSA").empty());  // made from the "USGS" file
  EXPECT_EQ(EmbeddedPictures().size(), 120u);
}

TEST_F(ImagesTest, EveryNameIsFiledAtItsSize) {
  CatchAllImages();
  const std::vector<Size> sizes = ExpectedSizes();
  ASSERT_EQ(sizes.size(), 121u);
  EXPECT_EQ(Dictionaries->ImageNumbers.size(), 121u);
  for (const Size& s : sizes) {
    SCOPED_TRACE(s.name);
    const ImageNumber entry = ImageByName(s.name);
    ASSERT_NE(entry.Image, 0);
    EXPECT_EQ(entry.Handle, entry.Image);
    EXPECT_EQ(ImageWidth(int(entry.Image)), s.width);
    EXPECT_EQ(ImageHeight(int(entry.Image)), s.height);
  }
  // One picture file, two images of their own.
  EXPECT_NE(ImageByName("USGS").Image, ImageByName("WUGSA").Image);

  // A name never filed gives no picture.
  for (const char* name : {"10", "stargrey", ""}) {
    SCOPED_TRACE(name);
    const ImageNumber entry = ImageByName(name);
    EXPECT_EQ(entry.Image, 0);
    EXPECT_EQ(entry.Handle, 0);
  }

  // A 130-pixel tile fills the top-left of its square; the menu colour shows right and below.
  const uint32_t menu = Gui_SystemColor(SysColor_Menu) & 0xFFFFFFu;
  ASSERT_TRUE(StartDrawing(ImageOutput(int(ImageByName("g10").Image))));
  EXPECT_EQ(Point(140, 10) & 0xFFFFFFu, menu);
  EXPECT_EQ(Point(10, 140) & 0xFFFFFFu, menu);
  EXPECT_EQ(Point(149, 149) & 0xFFFFFFu, menu);
  EXPECT_NE(Point(65, 65) & 0xFFFFFFu, menu);
  StopDrawing();
}

// The resting (grey) tiles of the start page are equally light, whatever the
// club's colours: a light one reads as a club that is down. Colour pictures
// still differ, so the grey is not one flat card either.
TEST_F(ImagesTest, GreyTilesAreEquallyLight) {
  CatchAllImages();
  auto lightness = [](const std::string& name, double* spread) {
    const int image = int(ImageByName(name).Image);
    EXPECT_TRUE(StartDrawing(ImageOutput(image))) << name;
    double sum = 0, sumSq = 0;
    int n = 0;
    // The card inside its rounded corners.
    for (int y = 8; y < 122; y += 2)
      for (int x = 8; x < 122; x += 2) {
        const uint32_t c = Point(x, y);
        const double v = (Red(c) + Green(c) + Blue(c)) / 3.0;
        sum += v, sumSq += v * v, ++n;
      }
    StopDrawing();
    const double mean = sum / n;
    if (spread) *spread = std::sqrt(sumSq / n - mean * mean);
    return mean;
  };
  double lightest = 0, darkest = 255, colourLightest = 0, colourDarkest = 255;
  for (int club = 0; club < 10; ++club) {
    const std::string name = "g" + std::to_string(10 + club);
    SCOPED_TRACE(name);
    double spread = 0;
    const double grey = lightness(name + "grey", &spread);
    EXPECT_GT(spread, 10.0);  // logo and code still show
    lightest = std::max(lightest, grey), darkest = std::min(darkest, grey);
    const double colour = lightness(name, nullptr);
    colourLightest = std::max(colourLightest, colour), colourDarkest = std::min(colourDarkest, colour);
  }
  EXPECT_LE(lightest - darkest, 4.0);
  EXPECT_GT(colourLightest - colourDarkest, 30.0);
}

// At 144 dpi icons grow by half, 16-pixel-wide pictures stay, framed squares are 225.
TEST_F(ImagesTest, ScaleOneAndAHalf) {
  SetDpiScale(1.5);
  CatchAllImages();
  struct Case {
    const char* name;
    int width, height;
  } cases[] = {{"Open", 36, 36},      {"krv24", 36, 36},    {"trck", 72, 72},      {"info", 96, 96},
               {"en", 16, 16},        {"ua", 16, 16},       {"krv16", 16, 16},     {"null", 16, 16},
               {"0", 225, 225},       {"g18", 225, 225},    {"WGA", 7479, 3741}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int image = int(ImageByName(c.name).Image);
    EXPECT_EQ(ImageWidth(image), c.width);
    EXPECT_EQ(ImageHeight(image), c.height);
  }
}

// The grid workers ask for a map from their own threads, maybe two at once and
// while the window asks too: each map is decoded once, under the number it was filed with.
TEST_F(ImagesTest, AMapAskedForFromSeveralThreadsComesOutWhole) {
  CatchAllImages();
  const ImageNumber filed = Dictionaries->ImageNumbers.at("WGA");
  ASSERT_NE(filed.Image, 0);
  std::vector<ImageNumber> seen(4);
  std::vector<std::thread> askers;
  for (ImageNumber& s : seen) askers.emplace_back([&s] { s = ImageByName("WGA"); });
  for (std::thread& t : askers) t.join();
  for (const ImageNumber& s : seen) EXPECT_EQ(s.Image, filed.Image);
  EXPECT_EQ(ImageWidth(int(filed.Image)), 4986);
  EXPECT_EQ(ImageHeight(int(filed.Image)), 2494);
}

TEST_F(ImagesTest, PadImageTo16PutsThePictureTwoPixelsDown) {
  const int flag = CreateImage(Gui_Any, 16, 11, ImageDepth_32, RGBA(200, 10, 10, 255));
  const int padded = PadImageTo16(flag);
  ASSERT_NE(padded, 0);
  std::vector<uint32_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(ReadImagePixels(padded, px, w, h));
  ASSERT_EQ(w, 16);
  ASSERT_EQ(h, 16);
  auto at = [&](int x, int y) { return px[size_t(y) * 16 + size_t(x)]; };
  EXPECT_EQ(Alpha(at(5, 1)), 0);
  EXPECT_EQ(at(0, 2), RGBA(200, 10, 10, 255));
  EXPECT_EQ(at(15, 12), RGBA(200, 10, 10, 255));
  EXPECT_EQ(Alpha(at(5, 13)), 0);
  EXPECT_EQ(ImageHeight(flag), 11);  // the given image stays as it was
  EXPECT_EQ(PadImageTo16(0), 0);
}

// The grid tables place a square's box at fixed pixels; the base maps must show
// land or sea there as the square's place on the earth has it.
TEST_F(ImagesTest, BaseMapsAgreeWithTheGridTables) {
  struct Case {
    const char* what;
    const char* map;
    int x, y, w, h;  // the box the tables give
    bool land;
  } cases[] = {
      {"KO85 Moscow", "RGSPA", 999, 1442, 108, 52, true},
      {"QO55 Sea of Okhotsk", "RGSPA", 7314, 1442, 108, 52, false},
      {"LP63 Komi", "RGSPA", 1221 + 664, 667 + 332, 108, 52, true},
      {"FN31 New York", "USGS", 6978, 1661, 108, 52, true},
      {"EL53 Gulf of Mexico", "USGS", 6092, 2658, 108, 52, false},
      {"DM79 Colorado", "USGS", 4431 + 775, 1772 + 0, 108, 51, true},
      {"JO60 Saxony", "WGA", 2521, 541, 28, 13, true},
      {"HD55 South Atlantic", "WGA", 1939, 1995, 28, 14, false},
      {"AL09 Pacific at the right edge", "WGA", 4848, 831, 28, 14, false},
      {"PM96 Gunma", "WGA", 4017 + 249, 831 - 96, 28, 14, true},
  };
  for (const char* map : {"RGSPA", "USGS", "WGA"}) {
    const std::string_view png = EmbeddedPictureData(map);
    const int image = CatchImage(Gui_Any, png.data(), png.size());
    ASSERT_TRUE(StartDrawing(ImageOutput(image)));
    for (const Case& c : cases) {
      if (std::string(c.map) != map) continue;
      SCOPED_TRACE(c.what);
      // The box's centre shows the land (sand) or sea (blue) colour of the maps.
      const uint32_t centre = Point(c.x + c.w / 2, c.y + c.h / 2);
      const bool blue = Blue(centre) > Red(centre) + 30;
      EXPECT_EQ(!blue, c.land) << std::hex << centre;
    }
    StopDrawing();
    FreeImage(image);
  }
}

}  // namespace
