#pragma once
// My awards window 5 (BuildMyAwardsWindow in Statistics.h): its rows.
#include <cstdint>
#include <string>

// Fills Lists->MyAwardsList (award, state "0"/"1"/"2", completion) and
// Lists->MyAwardsList2 (class, award, status text, sort key) for the selected club.
int TreeViewEx_BuildMyAwardsRows();
// An open My awards window shows the awards of the club selected now.
void RefillMyAwardsWindow();
// received of classes as a percentage with two decimals; "0.00" for no classes.
std::string MyAwardPercent(int64_t received, int64_t classes);
