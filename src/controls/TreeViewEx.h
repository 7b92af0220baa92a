#pragma once
// Canvas-drawn tree control (statistics, the operator's own awards).

// Size-window handler of windows 5 and 9.
void TreeViewEx_OnSizeWindow();
