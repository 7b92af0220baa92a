// The picture catalogue: 121 names over the embedded picture files.
#include "ui/Images.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "core/GlobalRecords.h"
#include "platform/gui/Drawing.h"
#include "platform/gui/Gui.h"

extern "C" {
// The table that tools/make-pictures writes in assembler: name, first byte, end, per file.
struct EmbeddedPictureRow {
  const char* name;
  const char* begin;
  const char* end;
};
extern const EmbeddedPictureRow tc_embedded_pictures[];
extern const int64_t tc_embedded_picture_count;
}

namespace {

// Framed pictures become 150-pixel squares in the menu colour; icons keep their size (scaled).
// Maps are icons of millions of pixels that only the grid maps draw: decoded when first asked for,
// so that the start neither waits for them nor holds them.
enum class Rule { Framed, Icon, Map };

struct CatalogueRow {
  const char* name;
  Rule rule;
  const char* file = nullptr;  // when the name shares another's picture file
};

// Filing order as the start-up fills the map.
constexpr CatalogueRow kCatalogue[] = {
    {"0", Rule::Framed}, {"1", Rule::Framed}, {"2", Rule::Framed}, {"3", Rule::Framed}, {"4", Rule::Framed},
    {"5", Rule::Framed}, {"6", Rule::Framed}, {"7", Rule::Framed}, {"8", Rule::Framed}, {"9", Rule::Framed},
    {"g10", Rule::Framed}, {"g10grey", Rule::Framed}, {"g11", Rule::Framed}, {"g11grey", Rule::Framed},
    {"g12", Rule::Framed}, {"g12grey", Rule::Framed}, {"g13", Rule::Framed}, {"g13grey", Rule::Framed},
    {"g14", Rule::Framed}, {"g14grey", Rule::Framed}, {"g15", Rule::Framed}, {"g15grey", Rule::Framed},
    {"g16", Rule::Framed}, {"g16grey", Rule::Framed}, {"g17", Rule::Framed}, {"g17grey", Rule::Framed},
    {"g18", Rule::Framed}, {"g18grey", Rule::Framed}, {"g19", Rule::Framed}, {"g19grey", Rule::Framed},
    {"trck", Rule::Icon},
    {"Standard", Rule::Icon}, {"Open", Rule::Icon}, {"Exit", Rule::Icon}, {"ADIF", Rule::Icon},
    {"User", Rule::Icon}, {"Update", Rule::Icon}, {"MyAwards", Rule::Icon}, {"Statistic", Rule::Icon},
    {"Award", Rule::Icon}, {"GoogleEarth", Rule::Icon}, {"Help", Rule::Icon}, {"Link", Rule::Icon},
    {"About", Rule::Icon}, {"Donate", Rule::Icon}, {"Manager", Rule::Icon}, {"AwardDownload", Rule::Icon},
    {"Language", Rule::Icon},
    {"CheckGrey", Rule::Icon}, {"CheckYellow", Rule::Icon}, {"CheckGreen", Rule::Icon}, {"CheckBlue", Rule::Icon},
    {"CheckRed", Rule::Icon},
    {"krv24", Rule::Icon}, {"cdg24", Rule::Icon}, {"yb6dxc24", Rule::Icon}, {"ndg24", Rule::Icon},
    {"30mdg24", Rule::Icon}, {"ft8dmc24", Rule::Icon}, {"erc24", Rule::Icon}, {"bcs24", Rule::Icon},
    {"agb24", Rule::Icon}, {"ft4dmc24", Rule::Icon},
    {"null", Rule::Icon}, {"Star", Rule::Icon}, {"Stargrey", Rule::Icon},
    {"bdm16", Rule::Icon}, {"sim3116", Rule::Icon}, {"krv16", Rule::Icon}, {"cdg16", Rule::Icon},
    {"ndg16", Rule::Icon}, {"30mdg16", Rule::Icon}, {"ft8dmc16", Rule::Icon}, {"erc16", Rule::Icon},
    {"bcs16", Rule::Icon}, {"yb6dxc16", Rule::Icon}, {"agb16", Rule::Icon}, {"ft4dmc16", Rule::Icon},
    {"Trophycheck", Rule::Icon},
    {"RGSPA", Rule::Map}, {"USGS", Rule::Map}, {"WUGSA", Rule::Map, "USGS"}, {"WGA", Rule::Map},
    {"info", Rule::Icon}, {"warn", Rule::Icon}, {"stop", Rule::Icon}, {"quest", Rule::Icon},
    {"bg", Rule::Icon}, {"cn", Rule::Icon}, {"cz", Rule::Icon}, {"de", Rule::Icon}, {"dk", Rule::Icon},
    {"ee", Rule::Icon}, {"el", Rule::Icon}, {"en", Rule::Icon}, {"es", Rule::Icon}, {"fi", Rule::Icon},
    {"fr", Rule::Icon}, {"hk", Rule::Icon}, {"hr", Rule::Icon}, {"hu", Rule::Icon}, {"id", Rule::Icon},
    {"is", Rule::Icon}, {"it", Rule::Icon}, {"kz", Rule::Icon}, {"lt", Rule::Icon}, {"lv", Rule::Icon},
    {"md", Rule::Icon}, {"mk", Rule::Icon}, {"nl", Rule::Icon}, {"no", Rule::Icon}, {"pl", Rule::Icon},
    {"pt", Rule::Icon}, {"ro", Rule::Icon}, {"rs", Rule::Icon}, {"ru", Rule::Icon}, {"se", Rule::Icon},
    {"si", Rule::Icon}, {"sk", Rule::Icon}, {"tr", Rule::Icon}, {"ua", Rule::Icon},
};
static_assert(std::size(kCatalogue) == 121);

int CatchPng(int image, std::string_view png) { return png.empty() ? 0 : CatchImage(image, png.data(), png.size()); }

// Smooth resize to the scaled size; nothing to do at scale 1.
void ScaleImage(int image) {
  const int w = ImageWidth(image), h = ImageHeight(image);
  if (ScaledSize(w) != w || ScaledSize(h) != h) ResizeImage(image, ScaledSize(w), ScaledSize(h), true);
}

// Icon rule: 16-pixel-wide pictures are never scaled; anything lower than 16 is padded to 16 x 16.
int CatchIcon(std::string_view png) {
  const int image = CatchPng(Gui_Any, png);
  if (!image) return 0;
  // The decoded picture is scaled in place rather than decoded a second time (the maps are large).
  if (ImageWidth(image) != 16) ScaleImage(image);
  if (ImageHeight(image) < 16) {
    const int padded = PadImageTo16(image);
    FreeImage(image);
    return padded;
  }
  return image;
}

// A map filed under a number of its own whose picture is decoded on the first ask.
struct DeferredMap {
  std::string name;
  std::string_view png;
  int image = 0;
  std::once_flag decoded;
};
std::vector<std::unique_ptr<DeferredMap>> g_maps;

// Decodes into the filed number; a picture that fails leaves no image under it.
void DecodeMap(DeferredMap& map) {
  if (!CatchPng(map.image, map.png)) {
    FreeImage(map.image);
    return;
  }
  ScaleImage(map.image);
}

}  // namespace

std::span<const EmbeddedPicture> EmbeddedPictures() {
  static const std::vector<EmbeddedPicture> files = [] {
    std::vector<EmbeddedPicture> out;
    for (int64_t i = 0; i < tc_embedded_picture_count; ++i) {
      const EmbeddedPictureRow& row = tc_embedded_pictures[i];
      out.push_back({row.name, std::string_view(row.begin, size_t(row.end - row.begin))});
    }
    return out;
  }();
  return files;
}

std::string_view EmbeddedPictureData(std::string_view file) {
  for (const EmbeddedPicture& p : EmbeddedPictures())
    if (p.file == file) return p.data;
  return {};
}

int ScaledSize(int value) { return int(std::lround(value * DpiScale())); }

int CatchScaledImage(int image, std::string_view png) {
  const int result = CatchPng(image, png);
  if (!result) return 0;
  ScaleImage(image == Gui_Any ? result : image);
  return result;
}

int CatchSquareImage(std::string_view png) {
  const int side = ScaledSize(150);
  const int square = CreateImage(Gui_Any, side, side, ImageDepth_24, Gui_SystemColor(SysColor_Menu));
  if (!square) return 0;
  if (const int picture = CatchScaledImage(Gui_Any, png)) {
    if (StartDrawing(ImageOutput(square))) {
      DrawingMode(DrawingMode_AlphaBlend);
      DrawAlphaImage(picture, 0, 0);
      StopDrawing();
    }
    FreeImage(picture);
  }
  return square;
}

int PadImageTo16(int image) {
  if (!IsImage(image)) return 0;
  const int padded = CreateImage(Gui_Any, 16, 16, ImageDepth_32, RGBA(0, 0, 0, 0));
  if (!padded) return 0;
  if (StartDrawing(ImageOutput(padded))) {
    DrawingMode(DrawingMode_AlphaBlend);
    DrawAlphaImage(image, 0, 2);
    StopDrawing();
  }
  return padded;
}

int CatchAllImages() {
  g_maps.clear();
  for (const CatalogueRow& row : kCatalogue) {
    const std::string_view png = EmbeddedPictureData(row.file ? row.file : row.name);
    int image = 0;
    if (row.rule == Rule::Map) {
      // A one-pixel stand-in holds the number until the picture replaces it.
      image = png.empty() ? 0 : CreateImage(Gui_Any, 1, 1, ImageDepth_32, RGBA(0, 0, 0, 0));
      if (image) {
        auto map = std::make_unique<DeferredMap>();
        map->name = row.name;
        map->png = png;
        map->image = image;
        g_maps.push_back(std::move(map));
      }
    } else {
      image = row.rule == Rule::Framed ? CatchSquareImage(png) : CatchIcon(png);
    }
    Dictionaries->ImageNumbers[row.name] = {image, image};
  }
  return 0;
}

ImageNumber ImageByName(const std::string& name) {
  for (const auto& map : g_maps)
    if (map->name == name) std::call_once(map->decoded, DecodeMap, *map);
  const auto it = Dictionaries->ImageNumbers.find(name);
  return it == Dictionaries->ImageNumbers.end() ? ImageNumber{} : it->second;
}
