#pragma once
// Beside the result editor: the apply button and the pending-application text
// of the shown award, and the date/grid order of FT8DMC's "WGA" report.
#include <cstdint>
#include <string>

// Awards whose apply button reads "[buttons]_check": usable before a class is newly reached.
bool IsCheckAward(int club, int award);
// Caret to the start, the status text in field 2, and the apply button 396 by
// state (the award's new), BadNews, the program versions and the club's award check.
int UpdateApplyButton(int8_t state, const std::string& statusText, int club, int award);
// Button 403: switches the editor between the date order ("0") and the grid order ("1") of FT8DMC award 24.
int ToggleResultSort();
void OnToggleResultSort();
// The caption of 403 in the date state.
std::string DateSortCaption();
