// Where a 4-character square lies on the base maps: fixed tables calibrated to
// the base map pictures (tools/make-pictures draws them to this geometry).
#include "platform/gui/Drawing.h"
#include "ui/GridMaps.h"
#include "ui/Images.h"

#include <array>
#include <span>

namespace {

// Regional maps: western edge of a longitude field (US column, Russia column).
struct FieldX {
  char letter;
  int us, ru;
};
constexpr FieldX kRegionalX[] = {
    {'A', 1107, 8977}, {'B', 2215, 2215}, {'C', 3323, 3323}, {'D', 4431, 4431}, {'E', 5539, 5539},
    {'F', 6647, 6647}, {'J', -995, -995}, {'K', 113, 113},   {'L', 1221, 1221}, {'M', 2329, 2329},
    {'N', 3437, 3437}, {'O', 4545, 4545}, {'P', 5656, 5656}, {'Q', 6761, 6761}, {'R', 3, 7869},
};
// Regional maps: northern edge of a latitude field; A to J stay at 0.
constexpr FieldX kRegionalY[] = {
    {'K', 2880, 2880}, {'L', 2326, 2326}, {'M', 1772, 1772}, {'N', 1218, 1775},
    {'O', 664, 1221},  {'P', 110, 667},   {'Q', -444, 113},  {'R', -441, -441},
};
// Regional maps by digit: x offset, width, y offset (digit 9 at the field's northern edge), height.
struct DigitBox {
  int dx, w, dy, h;
};
constexpr std::array<DigitBox, 10> kRegionalDigits = {{
    {0, 108, 498, 51}, {111, 106, 443, 52}, {220, 108, 387, 53}, {331, 108, 332, 52}, {442, 108, 276, 53},
    {553, 108, 221, 52}, {664, 108, 165, 53}, {775, 108, 110, 52}, {886, 108, 54, 53}, {997, 106, 0, 51},
}};

// World map: western edge of fields B to R, southern edge of fields A to R.
constexpr std::array<int, 18> kWorldX = {0,    139,  416,  693,  970,  1247, 1524, 1801, 2078,
                                         2355, 2632, 2909, 3186, 3463, 3740, 4017, 4294, 4571};
constexpr std::array<int, 18> kWorldY = {2493, 2354, 2215, 2077, 1939, 1801, 1662, 1523, 1384,
                                         1246, 1108, 969,  831,  692,  554,  415,  277,  138};
// Field A: its eastern half (digits 5-9) at the left edge, its western half again after field R.
constexpr int kWorldAEast = -137, kWorldAWest = 4848;
constexpr int kWorldBoxWidth = 28;
// World map by digit: x offset, y offset (subtracted from the southern edge), height.
constexpr std::array<std::array<int, 3>, 10> kWorldDigits = {{
    {0, 13, 13}, {27, 27, 14}, {55, 41, 14}, {82, 54, 13}, {110, 68, 13},
    {138, 82, 14}, {166, 96, 14}, {193, 110, 14}, {221, 124, 14}, {249, 138, 14},
}};

char At(std::string_view s, size_t i) { return i < s.size() ? s[i] : '\0'; }
// A character that is not a digit counts as 0.
int Digit(char c) { return c >= '0' && c <= '9' ? c - '0' : 0; }
int LastDigit(std::string_view s) { return s.empty() ? 0 : Digit(s.back()); }

int RegionalEdge(std::span<const FieldX> table, char letter, bool russia) {
  for (const FieldX& f : table)
    if (f.letter == letter) return russia ? f.ru : f.us;
  return 0;
}

GridBox Scaled(GridBox b) { return {ScaledSize(b.x), ScaledSize(b.y), ScaledSize(b.w), ScaledSize(b.h)}; }

}  // namespace

GridBox RegionalGridSquareBox(std::string_view square, std::string_view award) {
  const bool russia = award == "RGSPA";
  const DigitBox& lon = kRegionalDigits[size_t(Digit(At(square, 2)))];
  const DigitBox& lat = kRegionalDigits[size_t(LastDigit(square))];
  return Scaled({RegionalEdge(kRegionalX, At(square, 0), russia) + lon.dx,
                 RegionalEdge(kRegionalY, At(square, 1), russia) + lat.dy, lon.w, lat.h});
}

GridBox WorldGridSquareBox(std::string_view square) {
  const char lonField = At(square, 0), latField = At(square, 1);
  const int lonDigit = Digit(At(square, 2));
  int x = 0, y = 0;
  if (lonField == 'A') x = lonDigit >= 5 ? kWorldAEast : kWorldAWest;
  else if (lonField > 'A' && lonField <= 'R') x = kWorldX[size_t(lonField - 'A')];
  if (latField >= 'A' && latField <= 'R') y = kWorldY[size_t(latField - 'A')];
  const auto& lat = kWorldDigits[size_t(LastDigit(square))];
  return Scaled({x + kWorldDigits[size_t(lonDigit)][0], y - lat[1], kWorldBoxWidth, lat[2]});
}

int DrawRegionalGridSquare(const std::string& square, uint32_t colour, const std::string& award) {
  const GridBox b = RegionalGridSquareBox(square, award);
  Box(b.x, b.y, b.w, b.h, colour);
  return 0;
}

int DrawWorldGridSquare(const std::string& square, uint32_t colour) {
  const GridBox b = WorldGridSquareBox(square);
  Box(b.x, b.y, b.w, b.h, colour);
  return 0;
}
