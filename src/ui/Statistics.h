#pragma once
// Statistics windows; the grid maps and Google Earth are in GridMaps.h.
#include "ui/GridMaps.h"
#include <cstdint>
#include <string>

int BuildMyAwardsWindow();
int BuildStatisticsWindow();
// Window 9: the statistics tree of one continent.
int BuildContinentStatisticsWindow(const std::string& title);
