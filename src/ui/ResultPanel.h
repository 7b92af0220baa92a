#pragma once
// The result panel: after a check every club's tab bars are filled from the
// award table (summary, layout, error items), newly worked awards are reported
// in the club's summary and on the star button, and the result area is shown.
#include <cstdint>

#include "platform/gui/Drawing.h"

// Background of an item with a newly worked award below it.
inline constexpr uint32_t Colour_NewAward = RGB(128, 192, 128);

int BuildResultPanel();
