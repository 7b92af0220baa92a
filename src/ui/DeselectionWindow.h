#pragma once
// Award deselection window 14 (BuildDeselectAwardsWindow in AwardActions.h):
// its measures and box places, shared with the tests.
#include <cstdint>
#include <string>
#include <utility>

struct DeselectionGeometry {
  int boxWidth = 0;   // W: width of "JT65_SouthAmerica", of a box and a column
  int boxHeight = 0;  // CBH: check-box height, of a box and a row
  int columns = 0;    // K: columns the awards from index 10 on need
  int tabWidth = 0;   // PW = K * W + 10
  int height = 0;     // inner window height: 30 rows, margins and a scroll bar
};
DeselectionGeometry DeselectionGeometryNow();
// The box text of an award: its name, with the group prefix in a prefixed range.
std::string DeselectionLabel(int club, int64_t index, const std::string& award);
// Window position of the n-th box (from 0) of the club's tab.
std::pair<int, int> DeselectionBoxPlace(int club, int n, const DeselectionGeometry& g);
