#pragma once
// Embedded pictures: filed by name in Dictionaries->ImageNumbers at start-up
// and decoded once (the large maps on their first ask); every window, menu and
// bar asks by name.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "core/Structures.h"

// One picture file compiled into the program (made by tools/make-pictures).
struct EmbeddedPicture {
  std::string_view file;  // file name without ".png"
  std::string_view data;  // the PNG bytes
};
std::span<const EmbeddedPicture> EmbeddedPictures();
// The PNG bytes of a picture file, empty when there is none.
std::string_view EmbeddedPictureData(std::string_view file);

// Decodes every picture of the catalogue and files it; a picture that fails is filed as (0, 0).
// A map is filed under its own number now and decoded by its first ImageByName (a map that
// then fails leaves no image under its number).
int CatchAllImages();
// The filed entry of a picture name; (0, 0) for a name that was never filed. Any thread after start-up.
ImageNumber ImageByName(const std::string& name);

// A scaled size: value times the desktop scale, halves away from zero.
int ScaledSize(int value);
// Decodes a picture into image (or a new number with Gui_Any) and resizes it smoothly to its
// scaled size. Returns what the decoding returned, 0 when it failed.
int CatchScaledImage(int image, std::string_view png);
// A new opaque square of the scaled side 150 in the menu colour with the scaled picture drawn at
// its top-left corner (nothing when the picture does not decode). 0 when the square cannot be made.
int CatchSquareImage(std::string_view png);
// A new transparent 16 x 16 image with the given image drawn at (0, 2); 0 when it cannot be made.
int PadImageTo16(int image);
