#pragma once
// Canvas-drawn tab bars.
#include <string>

// Start-up: default colours and sizes, the module's lock and its auto-repeat thread.
void TabBar_Initialize();
// Item texts of a tab bar (position from 0; a position without an item changes nothing / gives "").
int TabBar_SetItemText(int gadget, int position, const std::string& text);
std::string TabBar_GetItemText(int gadget, int position);
int TabBar_CountItems(int gadget);
