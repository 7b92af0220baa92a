#pragma once
// Main window, About window and the shared dialogs.
#include <string>

// Builds and shows the main window 0 (item bar, status bar 405, result area, popup menus).
int BuildMainWindow();
// Builds the hidden list dialog window 13 used by the log-source pickers.
int BuildListDialog(const std::string& title);
// Makes club index 0..9 the selected club; an open award question of another
// club is withdrawn.
int SelectClub(int club);
// 1 disables, 0 enables the item-bar buttons that must not be used during a
// check; the buttons of windows on the screen stay disabled.
int SetToolbarBusy(int state);
// Shows the About window 2.
int BuildAboutWindow();
// Popup menu 53 built afresh from the language map.
int BuildAwardDownloadMenu();
