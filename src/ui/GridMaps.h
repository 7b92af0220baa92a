#pragma once
// Grid-square maps: placing a 4-character square on the base map pictures,
// the worker that paints the award maps after every evaluation, the two map
// windows, the worked-grid exports and the Google Earth members link.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// ---------------------------------------------------------------- placement
// A filled box on a map image, in pixels of the loaded (desktop-scaled) base map.
struct GridBox {
  int x, y, w, h;
  bool operator==(const GridBox&) const = default;
};
// Box of a square on the map of Russia (award "RGSPA") or of the United States (any other code).
GridBox RegionalGridSquareBox(std::string_view square, std::string_view award);
// Box of a square on the world map; field A is shown at both edges.
GridBox WorldGridSquareBox(std::string_view square);
// Fill the square's box in the current drawing mode of the open image output.
int DrawRegionalGridSquare(const std::string& square, uint32_t colour, const std::string& award);
int DrawWorldGridSquare(const std::string& square, uint32_t colour);

// ---------------------------------------------------------------- grid map images
// Fixed image numbers: 20 RGSPA, 18 WUGSA, and for a world award with map index k
// the full-size map k and the half-size map k + 1.
inline constexpr int GridImage_Rgspa = 20;
inline constexpr int GridImage_Wugsa = 18;
inline constexpr int GridImage_Last = 20;

// The map index k of a world award's code, -1 for other codes.
int GridMapIndexOfCode(std::string_view code);
std::string_view GridMapCodeOfIndex(int k);

// The two legend lines of a regional map ("RGSPA" or "WUGSA"): label + count
// right-aligned in the award's field width + one blank.
std::string GridLegendLine(std::string_view award, bool worked, size_t count);

// Worker thread started when an evaluation is done; parameter not used. Paints
// images 0 to 20 and disables button 402 while it runs.
int GridStatisticsThread(int64_t parameter);

// Full-size world maps are kept compressed after the worker has painted them,
// so a run never holds eight of them at once. Makes image n usable (unpacking
// it when needed, on the GUI thread); false when there is no such map. Only one
// unpacked full-size map is kept at a time.
bool GridMapImageReady(int image);
// The size of image n, also of a packed one; false (0 x 0) when there is none.
bool GridMapImageSize(int image, int& width, int& height);
// Frees images 0 to 20 and their packed forms, and closes the map windows (new log).
void ForgetGridMapImages();

// ---------------------------------------------------------------- windows (GUI thread)
// Opens the map of the award shown (the map button's data) for the club selected.
void OpenGridMapForAward();
// The map windows on the screen close through their close events.
void CloseGridMapWindows();
// ... when the club selected is not the one their map was opened for.
void CloseGridMapWindowsOfOtherClub();
int OpenGridMapLargeWindow(int k);
int OpenGridMapWindow();
int DrawGridMapImage(int canvas, int image, int x, int y);
void OnGridMapZoomIn();
void OnGridMapZoomOut();
void OnGridMapCanvas();
void SaveGridMapImage();
// The scroll position after a zoom step: position × ratio, ties to the even integer.
int ZoomedScroll(int scroll, float ratio);

// ---------------------------------------------------------------- exports
void ExportWorkedGrids();
void ExportGridCombinations();

// ---------------------------------------------------------------- Google Earth
// The members' map address from the setting KrvMembersDownloadHost, empty without one.
std::string GoogleEarthMembersAddress();
// The places file with the members link added, or nothing when the file must stay as it is
// (empty, the address already in it, no closing sequence as written).
std::optional<std::string> PlacesWithMembersLink(const std::string& places, const std::string& address);
// Adds the link to ~/.googleearth/myplaces.kml once and starts Google Earth; nothing without it.
int OpenGoogleEarth();
