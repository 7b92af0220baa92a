// The grid statistics worker: after every evaluation it paints the regional
// maps of RGSPA and WUGSA (every reference square tinted, with a legend) and the
// world maps of the eight world-wide grid awards into fixed image numbers.
// It draws on images only, one map at a time; a full-size world map is kept
// PNG-compressed until a window shows it, so a run holds at most one large
// image of its own besides the base maps.
#include "core/Constants.h"
#include "core/GlobalRecords.h"
#include "evaluation/CheckLog.h"
#include "platform/gui/Drawing.h"
#include "platform/gui/Gui.h"
#include "platform/gui/WorkerQueue.h"
#include "ui/GridMaps.h"
#include "ui/Images.h"

#include <array>
#include <mutex>

namespace {

constexpr uint32_t kNotWorked = RGBA(255, 0, 0, 24);
constexpr uint32_t kRegionalWorked = RGBA(0, 128, 0, 92);
constexpr uint32_t kWorldWorked = RGBA(0, 128, 0, 192);
constexpr uint32_t kLegendText = RGBA(0, 0, 0, 255);
constexpr int kWorkerFont = 0;

struct RegionalMap {
  std::string_view award;  // also the base map's picture name
  int image;
  TextMap AppDictionaries::*reference;
  TextMap AppDictionaries::*worked;
  int points;
  int countWidth;
  std::string_view validLabel, workedLabel;
  int x, y1, y2;  // legend: line 2 sits at y2 + the line height
};
constexpr RegionalMap kRegionalMaps[] = {
    {"RGSPA", GridImage_Rgspa, &AppDictionaries::RuLocators, &AppDictionaries::WorkedRuGrids, 70, 5,
     "  valid russian Gridsquares: ", " worked russian Gridsquares: ", 7869, 1940, 1950},
    {"WUGSA", GridImage_Wugsa, &AppDictionaries::UsLocators, &AppDictionaries::WorkedUsGrids, 80, 4,
     "  valid US Gridsquares: ", " worked US Gridsquares: ", 1107, 1300, 1310},
};

struct WorldMap {
  std::string_view award;
  int k;  // full size k, half size k + 1
  int club;
  int64_t index;  // the award's squares are those its evaluation kept
};
constexpr WorldMap kWorldMaps[] = {
    {"WGA", 0, Club_FT8DMC, 24},   {"MGSPA", 4, Club_KRV, 88},   {"WVGA2", 6, Club_FT8DMC, 25},
    {"WVGA4", 8, Club_FT8DMC, 83}, {"WVGA6", 10, Club_FT8DMC, 26}, {"GSA", 12, Club_FT4DMC, 38},
    {"GSA2", 14, Club_FT4DMC, 34}, {"GSA6", 16, Club_FT4DMC, 35},
};

// PNG bytes of the full-size world maps by image number; the GUI thread unpacks one at a time.
struct PackedMap {
  std::string png;
  int width = 0, height = 0;
};
std::mutex g_packLock;
std::array<PackedMap, GridImage_Last + 1> g_packed;
int g_unpacked = -1;

void SetPacked(int image, PackedMap packed) {
  std::lock_guard lock(g_packLock);
  g_packed[size_t(image)] = std::move(packed);
}

int BaseMap(std::string_view name) { return int(ImageByName(std::string(name)).Image); }

void DrawRegionalMap(const RegionalMap& m) {
  const int base = BaseMap(m.award);
  const int w = ImageWidth(base), h = ImageHeight(base);
  if (!CreateImage(m.image, w, h, ImageDepth_32)) return;
  LoadFont(kWorkerFont, "Ubuntu Mono", m.points);
  const TextMap& reference = Dictionaries->*m.reference;
  const TextMap& worked = Dictionaries->*m.worked;
  if (IsImage(m.image) && StartDrawing(ImageOutput(m.image))) {
    DrawingMode(DrawingMode_Default);
    DrawImage(base, 0, 0);
    DrawingMode(DrawingMode_AlphaBlend);
    for (const auto& [square, unused] : reference)
      DrawRegionalGridSquare(square, worked.count(square) ? kRegionalWorked : kNotWorked, std::string(m.award));
    DrawingMode(DrawingMode_AllChannels);
    DrawingFont(kWorkerFont);
    const int lineHeight = TextHeight("Gq");
    DrawText(m.x, m.y1, GridLegendLine(m.award, false, reference.size()), kLegendText, kNotWorked);
    DrawText(m.x, m.y2 + lineHeight, GridLegendLine(m.award, true, worked.size()), kLegendText, kRegionalWorked);
    StopDrawing();
  }
  FreeFont(kWorkerFont);
  // The stored map is half as wide, relative to its height, as the base map.
  if (DpiScale() > 1.0) ResizeImage(m.image, ScaledSize(w / 20), ScaledSize(h / 10));
  else ResizeImage(m.image, ScaledSize(w / 10), ScaledSize(h / 5));
}

void DrawWorldMap(const WorldMap& m) {
  const TextMap* squares = WorkedGridsOf(m.club, m.index);
  if (!squares || squares->empty()) return;
  const TextMap& worked = *squares;  // an earlier run's pictures stay
  const int base = BaseMap("WGA");
  const int w = ImageWidth(base), h = ImageHeight(base);
  FreeImage(m.k);
  SetPacked(m.k, {});
  if (CreateImage(m.k, w, h, ImageDepth_32) && StartDrawing(ImageOutput(m.k))) {
    DrawingMode(DrawingMode_Default);
    DrawImage(base, 0, 0);
    DrawingMode(DrawingMode_AlphaBlend);
    for (const auto& [square, unused] : worked) DrawWorldGridSquare(square, kWorldWorked);
    StopDrawing();
  }
  if (!IsImage(m.k)) return;  // the half-size picture keeps what an earlier run drew
  std::string png = EncodeImagePNG(m.k);
  if (png.empty()) {  // kept unpacked
    if (CopyImage(m.k, m.k + 1)) ResizeImage(m.k + 1, w / 2, h / 2);
    return;
  }
  // The full-size pixels live on as PNG bytes: the image itself becomes the half-size map.
  PackedMap packed{std::move(png), ImageWidth(m.k), ImageHeight(m.k)};
  ResizeImage(m.k, w / 2, h / 2);
  CopyImage(m.k, m.k + 1);
  FreeImage(m.k);
  SetPacked(m.k, std::move(packed));
}

}  // namespace

int GridMapIndexOfCode(std::string_view code) {
  for (const WorldMap& m : kWorldMaps)
    if (m.award == code) return m.k;
  return -1;
}

std::string_view GridMapCodeOfIndex(int k) {
  for (const WorldMap& m : kWorldMaps)
    if (m.k == k) return m.award;
  return {};
}

std::string GridLegendLine(std::string_view award, bool worked, size_t count) {
  for (const RegionalMap& m : kRegionalMaps) {
    if (m.award != award) continue;
    std::string number = std::to_string(count);
    if (number.size() < size_t(m.countWidth)) number.insert(0, size_t(m.countWidth) - number.size(), ' ');
    return std::string(worked ? m.workedLabel : m.validLabel) + number + " ";
  }
  return {};
}

int GridStatisticsThread(int64_t) {
  ThreadToGUI_PostDisableGadget(Gadget_GridMap, 1);
  for (const RegionalMap& m : kRegionalMaps) DrawRegionalMap(m);
  for (const WorldMap& m : kWorldMaps) DrawWorldMap(m);
  ThreadToGUI_PostDisableGadget(Gadget_GridMap, 0);
  return 0;
}

bool GridMapImageReady(int image) {
  if (image < 0 || image > GridImage_Last) return false;
  if (IsImage(image)) return true;
  std::string png;
  int previous = -1;
  {
    std::lock_guard lock(g_packLock);
    if (g_packed[size_t(image)].png.empty()) return false;
    png = g_packed[size_t(image)].png;
    if (g_unpacked != image && g_unpacked >= 0 && !g_packed[size_t(g_unpacked)].png.empty()) previous = g_unpacked;
    g_unpacked = image;
  }
  if (previous >= 0) FreeImage(previous);
  return CatchImage(image, png.data(), png.size()) != 0;
}

bool GridMapImageSize(int image, int& width, int& height) {
  width = height = 0;
  if (image < 0 || image > GridImage_Last) return false;
  if (IsImage(image)) {
    width = ImageWidth(image);
    height = ImageHeight(image);
    return true;
  }
  std::lock_guard lock(g_packLock);
  const PackedMap& p = g_packed[size_t(image)];
  if (p.png.empty()) return false;
  width = p.width;
  height = p.height;
  return true;
}

void ForgetGridMapImages() {
  CloseGridMapWindows();
  for (int image = 0; image <= GridImage_Last; ++image) {
    SetPacked(image, {});
    if (IsImage(image)) FreeImage(image);
  }
  std::lock_guard lock(g_packLock);
  g_unpacked = -1;
}
