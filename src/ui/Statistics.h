#pragma once
// Statistics windows, grid maps and Google Earth.
#include <cstdint>
#include <string>

int BuildMyAwardsWindow();
int BuildStatisticsWindow();
int OpenGoogleEarth();
// Handlers of the large grid-map window 23 (gadgets 516, 517, 518, 520).
void OnGridMapFilterA();
void OnGridMapFilterB();
void SaveGridMapImage();
void OnGridMapCanvas();
// Worker thread started when an evaluation is done; parameter not used.
int GridStatisticsThread(int64_t parameter);
// Window 9: the statistics tree of one continent.
int BuildContinentStatisticsWindow(const std::string& title);
