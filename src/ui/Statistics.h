#pragma once
// Statistics windows; the grid maps and Google Earth are in GridMaps.h.
#include "ui/GridMaps.h"
#include <cstdint>
#include <string>

int BuildMyAwardsWindow();
int BuildStatisticsWindow();
// The statistics windows on the screen count for the club selected now: a shown
// window 8 is filled again (with the worked rows of that club) and an open
// continent window follows it with its continent.
void RefillStatisticsWindows();
// Window 8 hidden and window 9 closed; the toolbar button is left as it is.
void CloseStatisticsWindows();
// Window 9: the statistics tree of one continent.
int BuildContinentStatisticsWindow(const std::string& title);
